/*
 * Runs the leaderboard screen from one push and three bus listeners. OnPush stores the event key,
 * threshold type and board id, which the later steps read back, and sets the panels to locked or
 * loading. The queue post it sends comes back as a completion that starts FetchLater, and the
 * fetched board reaches OnRefreshComplete, which replaces the loading icon with rows or the
 * failure message. The milestone count is asked again when a result arrives, so the locked look
 * and the handling of results follow the same rule.
 */
#include "events/LeaderboardDisplay.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "events/EventsManager.h"
#include "tuning/detail/Documents.h"
#include "ui/LeaderboardEntry.h"
#include "ui/LeaderboardEntryInitializer.h"
#include "ui/LeaderboardEntryPooledList.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <memory>

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    // An unset or destroyed label is skipped, so the screen also works with only some of its
    // fields bound.
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* made = object.Get())
        made->SetActive(shown);
}
} // namespace

void LeaderboardDisplay::Awake()
{
    const GameManager* game = GameManager::Instance();
    // Returning here leaves the object without listeners for its whole life, since nothing else in
    // the class subscribes.
    if (game == nullptr || !game->BootflowComplete)
        return;
    TuningDetail::CallScript(COMMAND_CLEAR_EXPIRED_LEADERBOARD);
    m_RefreshHandle = EventManager::AddListener<GameEvents::LeaderboardRefreshed>(
        EventManager::EventDelegate<GameEvents::LeaderboardRefreshed>(
            [this](const GameEvents::LeaderboardRefreshed& e) { OnRefreshComplete(e.Success, e.Entries); }));
    m_ShowHandle = EventManager::AddListener<GameEvents::ShowLeaderboardEvent>(
        EventManager::EventDelegate<GameEvents::ShowLeaderboardEvent>(
            [this](const GameEvents::ShowLeaderboardEvent&) { ShowNew(false); }));
    // The event's content is not looked at, so a post sent by other code leads to a fetch too, for
    // the board id the last push stored.
    m_PostHandle = EventManager::AddListener<GameEvents::PostBulkCommandCompleted>(
        EventManager::EventDelegate<GameEvents::PostBulkCommandCompleted>(
            [this](const GameEvents::PostBulkCommandCompleted&)
            {
                // Every completion while the object is active starts its own wait and fetch.
                if (GetGameObject()->GetActiveInHierarchy())
                    StartCoroutine(FetchLater());
            }));
}

LeaderboardEntryPooledList* LeaderboardDisplay::Entries() const
{
    return m_LeaderboardEntries.Get();
}

void LeaderboardDisplay::OnDestroy()
{
    // The listeners capture this, so they must go before the object does; otherwise a later event
    // would call into a destroyed screen.
    m_RefreshHandle.Remove();
    m_ShowHandle.Remove();
    m_PostHandle.Remove();
    ScreenBase::OnDestroy();
}

bool LeaderboardDisplay::NoMilestoneReached() const
{
    // m_EventKey is empty until the first push, yet a result can arrive earlier; the active map's
    // key stands in for it then. With no key at all the answer is true, which keeps the board
    // locked.
    const std::string key = m_EventKey.empty() ? EventsManager::GetActiveMapDataKey() : m_EventKey;
    return key.empty() || EventsManager::GetNumMilestonesReached(key) <= 0;
}

void LeaderboardDisplay::OnPush(const ScreenInitInfo&)
{
    m_EventKey = EventsManager::GetActiveMapDataKey();
    m_EventThresholdType = EventsManager::GetEventThresholdType(m_EventKey);
    // Only these two threshold types have a text; with any other the label keeps what it showed
    // before.
    if (m_EventThresholdType == EVENT_THRESHOLD_CUSTOMERS_SERVED)
        SetText(m_EventType, LocalizationManager::Get("TOTAL_CUSTOMERS_ACHIEVED"));
    else if (m_EventThresholdType == EVENT_THRESHOLD_EARNINGS)
        SetText(m_EventType, LocalizationManager::Get("TOTAL_EARNINGS_ACHIEVED"));

    // Each push starts from the locked look, so nothing of an earlier, unlocked push stays visible
    // when the method returns early below.
    SetShown(m_LockedTitle, true);
    if (LeaderboardEntry* pinned = m_CurrentRankEntry.Get())
        pinned->GetGameObject()->SetActive(false);
    SetShown(m_LeaderboardPanelsCtrl, false);
    const QSDK::JSONNode tuning = EventsManager::GetEventTuningNode(m_EventKey);
    // The null test comes before the type test. A missing node, or a title that is not a string,
    // ends as an empty localization key instead of a failed read.
    const QSDK::JSONNode title = tuning != nullptr && tuning.IsObject() ? tuning.Get("title") : QSDK::JSONNode();
    SetText(m_EventName, LocalizationManager::Get(title != nullptr && title.IsString() ? title.GetString() : ""));

    if (EventsManager::GetNumMilestonesReached(m_EventKey) <= 0)
        return;
    SetShown(m_LeaderboardPanelsCtrl, true);
    SetShown(m_LockedTitle, false);
    SetShown(m_LeaderboardPanel, false);
    SetShown(m_LoadingIcon, true);
    SetShown(m_LeaderboardFailed, false);
    // Stored before the post, because the fetch that follows the post's completion reads it.
    m_LeaderboardID = EventsManager::GetEventLeaderboardId();
    if (GameManager* game = GameManager::Instance())
        game->PostBulkCommandQueue(POST_BULK_COMMAND_REASON, POST_BULK_COMMAND_SESSION, false);
}

Engine::Coroutine LeaderboardDisplay::FetchLater()
{
    // The board id is read after the wait, not when the coroutine starts, so a push during the
    // wait changes which board is fetched. Waits are not merged: completions at 0 s and 1 s fetch
    // at about 2 s and 3 s.
    co_await Engine::WaitForSecondsRealtime{FETCH_DELAY};
    TuningDetail::CallScript(COMMAND_FETCH_LEADERBOARD, {m_LeaderboardID});
}

void LeaderboardDisplay::OnRefreshComplete(bool success, const QSDK::JSONNode& entries)
{
    // Leaves before any panel is touched, so the locked look set by OnPush stays.
    if (NoMilestoneReached())
        return;
    SetShown(m_LoadingIcon, false);
    const bool any = entries != nullptr && entries.IsArray() && entries.GetChildCount() > 0;
    if (!success || !any)
    {
        SetShown(m_LeaderboardFailed, true);
        return;
    }
    SetShown(m_LeaderboardFailed, false);
    SetShown(m_LeaderboardPanel, true);
    LeaderboardEntry* pinned = m_CurrentRankEntry.Get();
    if (pinned != nullptr)
        pinned->GetGameObject()->SetActive(true);
    LeaderboardEntryPooledList* list = m_LeaderboardEntries.Get();
    if (list != nullptr)
        list->BeginRefill();
    const std::int64_t count = entries.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode entry = entries.Get(i);
        // An invalid entry leaves no gap: ten entries with one invalid give nine rows, still in
        // received order.
        if (!LeaderboardEntryInitializer::IsValidEntry(entry))
            continue;
        auto row = std::make_unique<LeaderboardEntryInitializer>(entry, m_EventThresholdType);
        // The player's row is used twice, for the pinned entry and in the list. The pinned entry
        // has to be filled first, because Add takes the row over and leaves the pointer null. If
        // several entries were the player's, the last would stay pinned.
        if (row->IsUser && pinned != nullptr)
            row->Initialize(*pinned);
        if (list != nullptr)
            list->Add(std::move(row));
    }
    if (list != nullptr)
    {
        // Done once after the last row is added, and still inside the refill that BeginRefill
        // opened.
        list->ResetList();
        list->Reposition();
        list->EndRefill();
    }
}

void LeaderboardDisplay::ShowRewards()
{
    if (ScreenIDObject* rewards = m_RewardsScreen.Get())
        rewards->ShowNew(false);
}

void LeaderboardDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<LeaderboardDisplay>("LeaderboardDisplay"))
        .Field("m_EventName", &LeaderboardDisplay::m_EventName)
        .Field("m_EventType", &LeaderboardDisplay::m_EventType)
        .Field("m_LockedTitle", &LeaderboardDisplay::m_LockedTitle)
        .Field("m_CurrentRankEntry", &LeaderboardDisplay::m_CurrentRankEntry)
        .Field("m_LeaderboardPanel", &LeaderboardDisplay::m_LeaderboardPanel)
        .Field("m_LeaderboardEntries", &LeaderboardDisplay::m_LeaderboardEntries)
        .Field("m_LoadingIcon", &LeaderboardDisplay::m_LoadingIcon)
        .Field("m_LeaderboardPanelsCtrl", &LeaderboardDisplay::m_LeaderboardPanelsCtrl)
        .Field("m_LeaderboardFailed", &LeaderboardDisplay::m_LeaderboardFailed)
        .Field("m_RewardsScreen", &LeaderboardDisplay::m_RewardsScreen);
    // Registered by name so that UI events can call them; Close is inherited, not declared in this
    // class.
    Engine::UI::EventMethodRegistry::Register<LeaderboardDisplay>("ShowRewards", &LeaderboardDisplay::ShowRewards);
    Engine::UI::EventMethodRegistry::Register<LeaderboardDisplay>("Close", &LeaderboardDisplay::Close);
}
