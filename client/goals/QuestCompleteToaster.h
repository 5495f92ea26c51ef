#pragma once

// QuestCompleteToaster: the toaster that offers a completed quest for claiming, one at a time, in a
// QuestPanel row. The quest manager announces claimable quests (ShowQuestClaimEvent); the toaster
// queues them in arrival order (a quest once) and offers the first queued one that is still active
// whenever tuning "game"."QuestClaimDisplayConditions" (an unlock rule, target "QuestCompleted") is met.
// A rule not met at the first check is kept live, and offers each time a re-check finds it met.
//
// The queue is emptied and the active quests checked again when the goals screen closes
// (RefreshQuestClaimEvent); offline earnings re-check the quests; the end of a reward presentation
// (CurrencyEnableUpdates) runs the display step again. A quest announced while the toaster is shown
// waits for the next of these. A claim on the shown toaster that ends the map's quest line
// (MapUnlockedEvent, MapCompleteEvent) shows the map-complete presentation when the goals screen,
// which otherwise shows it, is not shown.
//
// Made before the boot flow has completed, it subscribes to nothing.

#include "core/EventManager.h"
#include "goals/QuestManager.h"
#include "tuning/UnlockConditions.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QuestPanel;

class QuestCompleteToaster : public ScreenBase
{
public:
    static constexpr const char* DISPLAY_TARGET = "QuestCompleted";
    static constexpr const char* GOALS_SCREEN_ID = "ui/ids/GoalsDisplay";

    // The queued quest ids, in arrival order.
    std::vector<std::string> QueuedIDs() const;

    // Registers the component type "QuestCompleteToaster" and its fields.
    static void RegisterType();

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnDestroy() override;

private:
    void DisplayConditionStep();
    void OfferStep();
    void OnShowQuestClaim(const QuestManager::QuestRecord& record);
    // The map's end reached by a claim on the shown toaster: the map-complete presentation, unless
    // the goals screen is shown and presents it.
    void OnMapEnd(bool nextMapUnlocked);

    Engine::WeakRef<QuestPanel> m_QuestPanel;
    std::vector<std::pair<std::string, QuestManager::QuestRecord>> m_CompletedQueue;
    std::unique_ptr<UnlockConditions<std::string>> m_DisplayConditions;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
