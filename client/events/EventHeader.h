#pragma once

// EventHeader: the HUD strip shown while the player is on a live-event map: the time left, a progress
// bar with one marker per milestone, the progress text "value/next" by the event's threshold type, and
// the leaderboard button. It claims each reached milestone by itself through
// EventsManager::ClaimMilestoneReward, one milestone per reward presentation and never while an event
// reward popup is shown, and switches back to the last normal map when the event's time runs out (and,
// for the curated first event, once its last milestone is reached), exactly once.
//
// It lives across map changes and reads everything again on each GameEvents::MapChangedEvent. Progress
// values and thresholds are whole numbers of 64 bits; the fill is computed in double. With N milestones
// and k reached the fill runs from (k - 0.5)/N to (k + 0.5)/N of the bar while the value goes from
// threshold k - 1 to threshold k; an event without milestones shows an empty bar and claims nothing,
// and two equal thresholds in a row count the second as reached at once.
//
// At most one wait for the popup layer and one wait for the event-reward layer run at a time; both
// stop with the header.

#include "core/EventManager.h"
#include "simulation/CustomerType.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class ContentSizeFitter;
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class ToolTipButton;

class EventHeader : public Engine::Behaviour
{
public:
    // Shows or hides the content by EventsManager::IsInEvent and reads the event again.
    void RefreshHeader();
    // The leaderboard button's click: opens the leaderboard once no screen is shown.
    void ShowLeaderboard();
    // The per-frame work (its Update): the countdown, and the switch back at the event's end.
    void OnFrame();

    const std::string& EventKey() const { return m_EventKey; }
    const std::string& ThresholdType() const { return m_EventThresholdType; }
    int TotalMilestoneCount() const { return m_TotalMilestoneCount; }
    int NumMilestonesReached() const { return m_NumMilestonesReached; }
    std::int64_t NextMilestoneAmount() const { return m_NextMilestoneAmount; }
    std::int64_t ProgressValue() const { return m_TotalEarningsValue; }
    // The bar's fill as a fraction of its full width, as last drawn.
    double FillFraction() const { return m_Fill; }
    bool ProgressDisabled() const { return m_DisableProgress; }
    bool UpdatesEnabled() const { return m_EnableUpdates; }
    bool SwitchingMap() const { return m_EventOverSwitchingMap; }
    bool IsWaitingForPopups() const { return m_PopupWait.IsRunning(); }
    bool IsWaitingForRewardScreens() const { return m_ClaimWait.IsRunning(); }

    // Where the switch back to a normal map goes (the map data key); empty: the map loader's
    // SwitchToMap. Worlds without a map loader set it.
    static void SetMapSwitch(std::function<void(const std::string& mapDataKey)> switchToMap);

    // Registers the component type "EventHeader", its fields and the two buttons' event methods.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMapChanged();
    void CheckIsEvent();
    void AddHandles();
    void SetData();
    void SubscribeThresholdType();
    void SetUpLeaderboardButton();
    void RefreshData(bool alreadyClaimedMilestoneRewards);
    void SetProgress(bool alreadyClaimedMilestoneRewards);
    void SetProgressText();
    void ClaimMilestoneRewards(bool alreadyClaimedMilestoneRewards);
    void SetTimer(const std::string& text);
    void SwitchBack();
    void WaitCheckCompletion();
    void UnlockLeaderboardButton();
    std::int64_t ReadProgressValue() const;
    // The thresholds of the player document's "milestones" of the event, at most the milestone count
    // (a shorter list is used as it is, with a warning).
    std::vector<std::int64_t> Thresholds() const;

    Engine::Coroutine WaitForIt();
    Engine::Coroutine WaitForPopups();
    Engine::Coroutine WaitForScreensClose();
    Engine::Coroutine WaitToShowLeaderboard();

    Engine::WeakRef<Engine::GameObject> m_Content;
    Engine::WeakRef<Engine::UI::RectTransform> m_TimerBacking;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_TimerContentFitter;
    Engine::WeakRef<Engine::UI::Text> m_EventTimer;
    Engine::WeakRef<Engine::UI::RectTransform> m_ProgressBG;
    Engine::WeakRef<Engine::UI::RectTransform> m_ProgressForeground;
    Engine::WeakRef<Engine::UI::RectTransform> m_ProgressFGRight;
    Engine::WeakRef<Engine::UI::RectTransform> m_MarkerContainer;
    Engine::WeakRef<Engine::GameObject> m_MilestoneMarkerPrefab;
    Engine::WeakRef<Engine::UI::Text> m_ProgressText;
    Engine::WeakRef<AnimatedButton> m_LeaderboardDisplayButton;
    Engine::WeakRef<Engine::UI::Image> m_LeaderboardButtonBacking;
    Engine::Color m_GreyoutColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::WeakRef<ToolTipButton> m_LeaderboardTooltip;

    std::vector<EventManager::EventListenerHandle> m_Handles;
    EventManager::EventListenerHandle m_MapChangedHandle;
    EventManager::EventListenerHandle m_ThresholdTypeHandles;
    EventManager::EventListenerHandle m_LeaderboardFetchHandle;
    std::string m_EventKey;
    std::string m_EventThresholdType;
    int m_TotalMilestoneCount = -1;
    int m_NumMilestonesReached = -1;
    // The thresholds the player document lists, at most m_TotalMilestoneCount (as last refreshed).
    int m_ThresholdCount = 0;
    std::int64_t m_PrevMilestoneAmount = -1;
    std::int64_t m_DeltaMilestoneAmount = -1;
    double m_PctPerMilestone = 0.0;
    double m_CompletedProgress = 0.0;
    std::int64_t m_TotalEarningsValue = 0;
    std::int64_t m_NextMilestoneAmount = 0;
    double m_Fill = 0.0;
    bool m_DisableProgress = false;
    bool m_EventOverSwitchingMap = false;
    bool m_EnableUpdates = true;
    CustomerType m_SpecialCustomerType = CustomerType::Normal;
    std::string m_SpecialCustomerTypeAsString;
    std::string m_ShownTimer;
    Engine::RoutineHandle m_LeaderboardWait;
    Engine::RoutineHandle m_ClaimWait;
    Engine::RoutineHandle m_PopupWait;
    static inline std::function<void(const std::string&)> s_MapSwitch;
};
