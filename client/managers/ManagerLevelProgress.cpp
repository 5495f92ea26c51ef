/*
 * Shows how far an owned manager is towards its next level and animates the bar. Initialize takes
 * a snapshot of start and end figures and draws the start; FillProgressbar then moves the bar from
 * start to end using only that snapshot. DrainProgressbar empties the bar, takes a new snapshot
 * from the stored manager and runs the fill. Initialize therefore has to come before either
 * coroutine.
 */
#include "managers/ManagerLevelProgress.h"

#include "core/StringExtension.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/AnimationCurveObject.h"
#include "core/AnimationKey.h"
#include "ui/UIProgressBar.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Text.h"

#include <algorithm>

#include <vector>

// With unlocked set, the bar starts one duplicate back so that the fill can show the newest one
// arriving.
void ManagerLevelProgress::Initialize(const MapsTuning::Manager* manager, bool unlocked, bool /*showInfo*/)
{
    // Kept for DrainProgressbar, which initializes again from it; the manager must live as long as
    // that can run.
    m_Manager = manager;
    UIProgressBar* bar = m_ProgressBar.Get();
    const bool owned = manager != nullptr && manager->Owned();
    if (bar != nullptr)
        bar->GetGameObject()->SetActive(owned);
    if (!owned)
        return;

    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    const std::vector<MapsTuning::ManagerLevel>& levels = manager->GetMap().ManagerLevels();
    const std::int64_t level = stats.Level;
    m_ManagerName = manager->Title();
    m_StartPreviousLevel = level;
    // An owned manager is at level 1 or above; below the maximum the level list holds its next level.
    // A level outside the list is reported and shown as the last level.
    const bool belowMax = level < stats.MaxLevel;
    // The next level's entry sits at index level, so that index must exist too. With 10 entries,
    // level 9 reads indices 8 and 9.
    const bool listed = !belowMax || (level >= 1 && static_cast<std::size_t>(level) < levels.size());
    if (!listed)
        Engine::Debug::LogError("ManagerLevelProgress: " + manager->ManagerID() + " at level " +
                                std::to_string(level) + " outside the level list; shown at its last level");
    std::string label;
    if (belowMax && listed)
    {
        m_StartNextLevel = level + 1;
        m_EndPreviousLevel = level;
        m_EndNextLevel = level + 1;
        // The running total of the current level is taken off. At level 3 with a total of 6, 8
        // duplicates leave 2 towards level 4.
        const std::int64_t collected =
            stats.DupeCount - levels[static_cast<std::size_t>(level - 1)].TotalDupesRequired;
        // Those 2 give a start of 1 when unlocked; if level 4 needs 4, the bar goes from 25% to
        // 50%. A count of 0 stays 0 rather than becoming -1.
        m_StartDupes = !unlocked ? collected : collected > 0 ? collected - 1 : 0;
        m_EndDupes = collected;
        m_StartDupesRequired = m_EndDupesRequired = levels[static_cast<std::size_t>(level)].DupesRequired;
        label = StringExtension::FormatSafe(LocalizationManager::Get(m_LevelUpTextID), m_StartDupes,
                                            m_EndDupesRequired);
    }
    else
    {
        // Equal end levels are the sign by which SetFinalLabel knows the maximum, and 1 of 1 draws
        // a full bar with nothing left to animate.
        m_StartNextLevel = m_EndPreviousLevel = m_EndNextLevel = level;
        m_StartDupes = m_EndDupes = m_StartDupesRequired = m_EndDupesRequired = 1;
        label = LocalizationManager::Get(m_MaxLevelTextID);
    }
    if (Engine::UI::Text* text = m_LevelUpLabel.Get())
        text->SetText(label);
    // A level that needs nothing reads as full rather than as a division by zero.
    if (bar != nullptr)
        bar->SetPercent(m_EndDupesRequired > 0
                            ? static_cast<float>(m_StartDupes) / static_cast<float>(m_EndDupesRequired)
                            : 1.0f);
}

void ManagerLevelProgress::SetBar(float share) const
{
    if (UIProgressBar* bar = m_ProgressBar.Get())
        bar->SetPercent(share);
}

// Switches the text from the start count to the end count once the bar has come to rest.
void ManagerLevelProgress::SetFinalLabel() const
{
    Engine::UI::Text* text = m_LevelUpLabel.Get();
    if (text == nullptr)
        return;
    text->SetText(m_EndPreviousLevel == m_EndNextLevel
                      ? LocalizationManager::Get(m_MaxLevelTextID)
                      : StringExtension::FormatSafe(LocalizationManager::Get(m_LevelUpTextID), m_EndDupes,
                                                    m_StartDupesRequired));
}

Engine::Coroutine ManagerLevelProgress::FillProgressbar()
{
    // A level that needs nothing reads as full (see Initialize).
    const float required = static_cast<float>(m_StartDupesRequired);
    const float start = required > 0.0f ? static_cast<float>(m_StartDupes) / required : 1.0f;
    const float change = required > 0.0f ? static_cast<float>(m_EndDupes) / required - start : 0.0f;
    // The sound plays only when the bar will move.
    if (change != 0.0f)
        if (UIRegister* reg = m_UIRegister.Get(); reg != nullptr && !m_AudioEvent.empty())
            reg->PlayEvent(AnimationKey(m_AudioEvent));
    // No curve means length 0: the loop is skipped, so the curve is not dereferenced, and the bar
    // jumps to its end value below.
    const AnimationCurveObject* curve = m_ProgressFillSpeed.Get();
    const float length = curve != nullptr ? curve->Length() : 0.0f;
    float timer = length;
    while (timer > 0.0f && change != 0.0f)
    {
        // Unscaled time keeps the bar moving while the game's time scale is 0. Clamping at 0 makes
        // the last step evaluate the curve at exactly 1; with length 0.5 and 0.2 left, it is read
        // at 0.6.
        timer = std::max(0.0f, timer - Engine::Time::GetUnscaledDeltaTime());
        SetBar(start + change * curve->Evaluate(1.0f - timer / length));
        co_await Engine::NextFrame{};
    }
    if (change != 0.0f && length <= 0.0f)
        SetBar(start + change);
    SetFinalLabel();
}

// Runs the bar down linearly: with a drain time of 0.4 and 0.1 left it stands at 25%. A drain time
// of 0 skips the loop and with it the division.
Engine::Coroutine ManagerLevelProgress::DrainProgressbar()
{
    if (UIRegister* reg = m_UIRegister.Get(); reg != nullptr && !m_AudioEvent.empty())
        reg->PlayEvent(AnimationKey(m_AudioEvent));
    float timer = m_DrainTime;
    while (timer > 0.0f)
    {
        timer = std::max(0.0f, timer - Engine::Time::GetUnscaledDeltaTime());
        SetBar(timer / m_DrainTime);
        co_await Engine::NextFrame{};
    }
    SetFinalLabel();
    // The manager's stats are read afresh here, so the fill runs on the figures of the level it
    // has now. This must precede FillProgressbar, which reads only the snapshot.
    Initialize(m_Manager, true, false);
    co_await FillProgressbar();
}

// The snapshot figures are not registered, as Initialize derives them.
void ManagerLevelProgress::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerLevelProgress>("ManagerLevelProgress")
        .Field("m_ProgressBar", &ManagerLevelProgress::m_ProgressBar)
        .Field("m_LevelUpLabel", &ManagerLevelProgress::m_LevelUpLabel)
        .Field("m_LevelUpTextID", &ManagerLevelProgress::m_LevelUpTextID)
        .Field("m_MaxLevelTextID", &ManagerLevelProgress::m_MaxLevelTextID)
        .Field("m_ProgressFillSpeed", &ManagerLevelProgress::m_ProgressFillSpeed)
        .Field("m_DrainWaitTime", &ManagerLevelProgress::m_DrainWaitTime)
        .Field("m_DrainTime", &ManagerLevelProgress::m_DrainTime)
        .Field("m_UIRegister", &ManagerLevelProgress::m_UIRegister)
        .Field("m_AudioEvent", &ManagerLevelProgress::m_AudioEvent);
}
