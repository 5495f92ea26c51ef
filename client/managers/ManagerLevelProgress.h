#pragma once

// ManagerLevelProgress: the duplicate bar of an owned manager towards its next level. Below the
// maximum level the bar shows the duplicates collected beyond the current level's running total
// against the next level's need ({0} of {1} in the progress text); at the maximum level it is full
// (1 of 1) with the maximum-level text. For a manager not owned the bar is hidden and nothing else
// changes. `unlocked` shows the manager one duplicate short (right after a duplicate arrived).
//
//   progress->Initialize(manager, false, false);

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine::UI
{
class Text;
}
class UIProgressBar;

class ManagerLevelProgress final : public Engine::Behaviour
{
public:
    void Initialize(const MapsTuning::Manager* manager, bool unlocked, bool showInfo);

    std::int64_t StartDupes() const { return m_StartDupes; }
    std::int64_t EndDupes() const { return m_EndDupes; }
    std::int64_t DupesRequired() const { return m_EndDupesRequired; }
    bool AtMaxLevel() const { return m_EndPreviousLevel == m_EndNextLevel; }

    // Registers the component type "ManagerLevelProgress" and its fields.
    static void RegisterType();

    Engine::WeakRef<UIProgressBar> m_ProgressBar;
    Engine::WeakRef<Engine::UI::Text> m_LevelUpLabel;
    std::string m_LevelUpTextID;
    std::string m_MaxLevelTextID;

private:
    std::string m_ManagerName;
    std::int64_t m_StartPreviousLevel = 0;
    std::int64_t m_StartNextLevel = 0;
    std::int64_t m_EndPreviousLevel = 0;
    std::int64_t m_EndNextLevel = 0;
    std::int64_t m_StartDupes = 0;
    std::int64_t m_EndDupes = 0;
    std::int64_t m_StartDupesRequired = 0;
    std::int64_t m_EndDupesRequired = 0;
    const MapsTuning::Manager* m_Manager = nullptr;
};
