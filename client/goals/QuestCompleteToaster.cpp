/*
 * Holds claimable quests in a queue and shows them one by one on this screen. Listeners set up in
 * Awake feed the queue or start DisplayConditionStep, which runs the display rule; the rule calls
 * OfferStep, which shows the screen with one record, and OnPush takes that quest off the queue.
 * Offering and removing are thus separate steps, joined by the record passed as the first init
 * value. The handles and the live rule both reach back to this object, so OnDestroy releases them.
 */
#include "goals/QuestCompleteToaster.h"

#include "boot/GameManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "goals/ActsManager.h"
#include "goals/GoalsDisplay.h"
#include "goals/QuestPanel.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Resources.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

void QuestCompleteToaster::Awake()
{
    ScreenBase::Awake();
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_Handles.push_back(EventManager::AddListener<GameEvents::RefreshQuestClaimEvent>(
        EventManager::EventDelegate<GameEvents::RefreshQuestClaimEvent>(
            [this](const GameEvents::RefreshQuestClaimEvent&)
            {
                // The queue is emptied before the check because the check can announce quests that
                // refill it; clearing afterwards would lose them.
                m_CompletedQueue.clear();
                QuestManager::CheckActiveQuestConditions();
                DisplayConditionStep();
            })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::ShowQuestClaimEvent>(
        EventManager::EventDelegate<GameEvents::ShowQuestClaimEvent>(
            [this](const GameEvents::ShowQuestClaimEvent& e) { OnShowQuestClaim(e.m_questData); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::CurrencyEnableUpdates>(
        EventManager::EventDelegate<GameEvents::CurrencyEnableUpdates>(
            [this](const GameEvents::CurrencyEnableUpdates&) { DisplayConditionStep(); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::PostOfflineEarnings>(
        EventManager::EventDelegate<GameEvents::PostOfflineEarnings>(
            [this](const GameEvents::PostOfflineEarnings&)
            {
                QuestManager::CheckActiveQuestConditions();
                DisplayConditionStep();
            })));
    // A claim made on the toaster can end the map's quest line while the goals screen is closed;
    // the goals screen, when shown, presents the map's end itself.
    m_Handles.push_back(EventManager::AddListener<GameEvents::MapUnlockedEvent>(
        EventManager::EventDelegate<GameEvents::MapUnlockedEvent>(
            [this](const GameEvents::MapUnlockedEvent&) { OnMapEnd(true); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::MapCompleteEvent>(
        EventManager::EventDelegate<GameEvents::MapCompleteEvent>(
            [this](const GameEvents::MapCompleteEvent&) { OnMapEnd(false); })));
    // This first run evaluates the display rule at once, so that an unmet rule is already live
    // when the first quest is queued.
    DisplayConditionStep();
}

void QuestCompleteToaster::OnMapEnd(bool nextMapUnlocked)
{
    // Claims made elsewhere can raise the same events, so only a pushed toaster goes on.
    if (!IsPushed())
        return;
    auto* goals = Engine::Resources::Load<ScreenIDObject>(GOALS_SCREEN_ID);
    const GoalsDisplay* display = goals != nullptr ? goals->GetScreen<GoalsDisplay>() : nullptr;
    if (display != nullptr && display->IsPushed())
        return;
    ActsManager::ShowMapComplete(nextMapUnlocked);
}

void QuestCompleteToaster::OnShowQuestClaim(const QuestManager::QuestRecord& record)
{
    if (!record)
        return;
    const std::string& id = record->m_questID;
    // Matching is by id, so a repeated announcement keeps the first record and its place in the
    // queue.
    const bool queued = std::any_of(m_CompletedQueue.begin(), m_CompletedQueue.end(),
                                    [&](const auto& entry) { return entry.first == id; });
    if (!queued)
        m_CompletedQueue.emplace_back(id, record);
    if (!IsPushed())
        DisplayConditionStep();
}

void QuestCompleteToaster::DisplayConditionStep()
{
    // Once held, the live rule offers by itself at each re-check that finds it met.
    if (m_DisplayConditions)
        return;
    const QSDK::JSONNode rule = GameManager::GetTuning("game").Get("QuestClaimDisplayConditions");
    // m_DisplayConditions is handed over to be filled when the rule has to stay live; while it is
    // set, later calls return above.
    UnlockConditions<std::string>::CheckConditions(
        DISPLAY_TARGET, rule, [this](const std::string&) { OfferStep(); }, m_DisplayConditions);
}

// Shows the first queued quest that is still active and leaves the rest for a later step. With a
// and b queued and only b active, a is passed over and b is shown. The entry stays queued here, so
// a quest whose screen is never pushed can be offered again.
void QuestCompleteToaster::OfferStep()
{
    const QuestManager::QuestList& active = QuestManager::GetAllActiveQuests();
    for (const auto& [id, record] : m_CompletedQueue)
    {
        // A queued quest no longer active stays queued until the next refresh empties the queue.
        const bool isActive =
            std::any_of(active.begin(), active.end(), [&](const auto& entry) { return entry.first == id; });
        if (!isActive)
            continue;
        if (ScreenIDObject* screenID = ScreenID())
            screenID->Show({record});
        return;
    }
}

void QuestCompleteToaster::OnPush(const ScreenInitInfo& screenInitInfo)
{
    if (screenInitInfo.empty())
        return;
    // The pointer form of any_cast gives null instead of throwing when the value has another type,
    // so it must be passed as exactly a QuestRecord, as OfferStep does.
    const auto* record = std::any_cast<QuestManager::QuestRecord>(&screenInitInfo[0]);
    if (record == nullptr || !*record)
        return;
    if (QuestPanel* panel = m_QuestPanel.Get())
        panel->Initialize(*record, nullptr);
    const std::string id = (*record)->m_questID;
    std::erase_if(m_CompletedQueue, [&](const auto& entry) { return entry.first == id; });
}

std::vector<std::string> QuestCompleteToaster::QueuedIDs() const
{
    std::vector<std::string> ids;
    for (const auto& entry : m_CompletedQueue)
        ids.push_back(entry.first);
    return ids;
}

void QuestCompleteToaster::OnDestroy()
{
    // The callbacks capture this, so they have to be gone before the object is; the same holds for
    // the rule reset below.
    for (EventManager::EventListenerHandle& handle : m_Handles)
        if (handle.IsValid())
            handle.Remove();
    m_Handles.clear();
    m_CompletedQueue.clear();
    m_DisplayConditions.reset();
    ScreenBase::OnDestroy();
}

void QuestCompleteToaster::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<QuestCompleteToaster>("QuestCompleteToaster"))
        .Field("m_QuestPanel", &QuestCompleteToaster::m_QuestPanel);
    Engine::UI::EventMethodRegistry::Register<QuestCompleteToaster>("Close", &QuestCompleteToaster::Close);
}
