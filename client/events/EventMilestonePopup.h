#pragma once

// EventMilestonePopup: the milestones screen of the event being played, a ladder read from the bottom
// up: a filler row, the milestones from the first upwards and the final milestone on top in a large
// row, beside a vertical bar with one divider per row labelled with its threshold. It shows the
// event's title, the time left and the progress value, fills the bar to the last reached milestone
// plus the share of the way to the next one, refreshes the rows when the script's reached count
// changes, and opens scrolled to the last reached milestone.
//
// Shown on GameEvents::ShowEventMilestoneEvent (popup layer). A row claims only a reached milestone
// that is still unclaimed (the header claims the others). Thresholds and the progress value are whole
// numbers of 64 bits; fractions are computed in double. The customer and manager counts refresh the
// screen once no popup is shown above it (the screen itself does not count); at most one such wait
// runs, and it stops with the screen.

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class ContentSizeFitter;
class RectTransform;
class ScrollRect;
class Text;
} // namespace Engine::UI
class MilestonePanel;
class MilestonePanelUnique;
class VerticalList;

class EventMilestonePopup : public ScreenBase
{
public:
    // Reads the reached count and the progress value and redraws the rows and the fill.
    void CheckCompletion();
    // The per-frame timer (its Update while shown).
    void OnFrame();

    const std::string& EventKey() const { return m_EventKey; }
    int CurMilestonesAchieved() const { return m_CurMilestonesAchieved; }
    std::int64_t ProgressValue() const { return m_TotalEarningsValue; }
    // The fill's height as last sized, and the divider it starts from.
    float FillHeight() const { return m_FillHeight; }
    Engine::GameObject* CompletedPanel() const { return m_CompletedPanel.Get(); }
    std::vector<MilestonePanel*> Rows() const;
    std::vector<Engine::GameObject*> Dividers() const;
    bool IsWaitingForPopups() const { return m_PopupWait.IsRunning(); }

    // Registers the component type "EventMilestonePopup" and its fields.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void PushedIn() override;
    void OnPopOut() override;
    void Close() override;

private:
    void ResetTransforms();
    void AddPanel(bool unique, std::int64_t threshold, int index);
    void SetUpScroll();
    void SubscribeThresholdType();
    void WaitCheckCompletion();
    bool HasLargeReward(const std::vector<std::string>& rewards) const;
    std::vector<std::int64_t> Thresholds() const;
    std::int64_t ReadProgressValue() const;
    void SetTimer(const std::string& text);
    Engine::Coroutine WaitForPopupsAbove();

    Engine::WeakRef<Engine::UI::Text> m_EventName;
    Engine::WeakRef<Engine::UI::RectTransform> m_TimerBacking;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_TimerContentFitter;
    Engine::WeakRef<Engine::UI::Text> m_EventTimer;
    Engine::WeakRef<VerticalList> m_PanelList;
    Engine::WeakRef<MilestonePanel> m_PanelPrefab;
    Engine::WeakRef<MilestonePanelUnique> m_UniquePanelPrefab;
    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::WeakRef<Engine::UI::RectTransform> m_ScrollContentRect;
    Engine::WeakRef<Engine::UI::RectTransform> m_ProgressGroupRectTransform;
    Engine::WeakRef<Engine::UI::RectTransform> m_ProgressRectTransform;
    Engine::WeakRef<Engine::UI::RectTransform> m_ProgressFG;
    Engine::WeakRef<Engine::UI::Text> m_CurrentProgressValue;
    Engine::WeakRef<Engine::UI::RectTransform> m_PartitionContainer;
    Engine::WeakRef<Engine::GameObject> m_Divider;

    std::vector<EventManager::EventListenerHandle> m_Handles;
    EventManager::EventListenerHandle m_ThresholdHandle;
    std::string m_EventKey;
    std::string m_EventThresholdType;
    int m_TotalMilestoneCount = -1;
    int m_CurMilestonesAchieved = -1;
    std::int64_t m_PrevMilestoneAmount = -1;
    std::int64_t m_DeltaMilestoneAmount = -1;
    std::int64_t m_TotalEarningsValue = 0;
    float m_FillHeight = 0.0f;
    Engine::WeakRef<Engine::GameObject> m_CompletedPanel;
    std::vector<Engine::WeakRef<MilestonePanel>> m_Rows;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Dividers;
    std::string m_ShownTimer;
    Engine::RoutineHandle m_PopupWait;
};
