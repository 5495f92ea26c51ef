#pragma once

// ManagerLevelProgress: the duplicate bar of an owned manager towards its next level. Below the
// maximum level the bar shows the duplicates collected beyond the current level's running total
// against the next level's need ({0} of {1} in the progress text); at the maximum level it is full
// (1 of 1) with the maximum-level text. For a manager not owned the bar is hidden and nothing else
// changes. `unlocked` shows the manager one duplicate short (right after a duplicate arrived).
// FillProgressbar moves the bar from the start to the end share along the fill curve; DrainProgressbar
// empties it over m_DrainTime, reads the manager again at its new level (one duplicate short) and fills.
// Both run on unscaled time, started by the host on its own component:
//
//   progress->Initialize(manager, false, false);
//   host->StartCoroutine(progress->DrainProgressbar());

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine::UI
{
class Text;
}
class AnimationCurveObject;
class UIProgressBar;
class UIRegister;

class ManagerLevelProgress final : public Engine::Behaviour
{
public:
    void Initialize(const MapsTuning::Manager* manager, bool unlocked, bool showInfo);
    Engine::Coroutine FillProgressbar();
    Engine::Coroutine DrainProgressbar();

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
    Engine::WeakRef<AnimationCurveObject> m_ProgressFillSpeed;
    float m_DrainWaitTime = 0.0f;
    float m_DrainTime = 0.0f;
    Engine::WeakRef<UIRegister> m_UIRegister;
    std::string m_AudioEvent;

private:
    void SetBar(float share) const;
    void SetFinalLabel() const;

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
