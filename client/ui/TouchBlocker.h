#pragma once

// TouchBlocker: an invisible full-screen image in front of a layer's screens that catches every touch
// while any named lock is held. The layer locks it while its screens animate in and out (the screen
// object's name + ": In" / ": Out"), ScreenManager while it waits before a delayed push ("Waiting
// for: " + the id's name); the server-error scene and the tutorials hold their own keys.
//
//   blocker->Lock("Store: In");
//   blocker->Release("Store: In");        // the image stops catching touches when no key is left
//
// A key is held at most once: one release frees it however many times it was locked. Releasing a key
// that is not held changes nothing. Waking drops every lock.

#include "Engine/Behaviour.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine::UI
{
class Image;
}

class TouchBlocker : public Engine::Behaviour, public Engine::UI::IViewDescriber
{
public:
    void Lock(const std::string& key);
    void Release(const std::string& key);
    // A lock is held.
    bool Active() const { return !m_Locks.empty(); }
    const std::vector<std::string>& Locks() const { return m_Locks; }

    Engine::UI::Image* GetBlocker() const;
    void SetBlocker(Engine::UI::Image* image);

    // The view tree lists the held keys as "TouchBlocker.Locks" (joined with ", ").
    void DescribeView(std::map<std::string, std::string>& extra) const override;

    // Registers the component type "TouchBlocker" and its field for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;

private:
    void Apply() const;

    Engine::WeakRef<Engine::UI::Image> m_Blocker;
    std::vector<std::string> m_Locks;
};
