#pragma once

// UIRegister: the UI registry entry of a screen or widget: its registry path, a list of animation
// keys. Here: the path, its comparison with a path read from tuning, and the path helpers; the
// registry itself (registering, dynamic keys) arrives with the UI framework.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"

#include <string>
#include <vector>

namespace QSDK
{
class JSONNode;
}

class UIRegister : public Engine::Behaviour
{
public:
    // The entry's full registry path.
    const std::vector<AnimationKey>& FullPath() const { return m_Path; }
    void SetPath(std::vector<AnimationKey> path) { m_Path = std::move(path); }

    // False for no list; true when the list has the same length as the full path and equals it key
    // by key (keys compare by hash).
    bool Compare(const std::vector<AnimationKey>* path) const;

    // One key per string of the array, in order.
    static std::vector<AnimationKey> ParsePathJSON(const QSDK::JSONNode& path);
    // The keys' texts joined with "/" ("/" only after text that is not empty or blank).
    static std::string PathToString(const std::vector<AnimationKey>& path);

private:
    std::vector<AnimationKey> m_Path;
};
