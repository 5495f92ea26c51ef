/*
 * Presents the result of an ended event and hands out its rewards. A ShowEventEndedPresentation
 * event stores the key and close callback and shows the screen; OnPush then runs InternalInit,
 * directly or, for a leaderboard event, after its own command post has succeeded. InternalInit
 * sends the completion command, reads the answer through ReadCompletion and collects reward items.
 * CloseButtonPressed either closes or first plays the reward presentation and closes when that
 * ends. A process-wide set of sent keys, the push number and m_Initialized keep the completion
 * from being repeated.
 */
#include "events/EventEndedDisplay.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "events/EventPlaceText.h"
#include "events/EventsManager.h"
#include "platform/AnalyticsManager.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ToolTipButton.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>
#include <set>

namespace
{
// The events whose completion was sent in this process: the command goes out at most once per event.
std::set<std::string>& CompletionsSent()
{
    // Shared by every instance and kept across pushes, so neither reopening the screen nor
    // creating it again makes an event eligible for a second completion.
    static std::set<std::string> sent;
    return sent;
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* made = object.Get())
        made->SetActive(shown);
}

// A null handle, a node that is no object, a missing key and a non-string value all read as an
// empty string.
std::string StringOf(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode value = node != nullptr && node.IsObject() ? node.Get(key) : QSDK::JSONNode();
    return value != nullptr && value.IsString() ? value.GetString() : std::string();
}

// The ids of an array of the answer; a missing key or another kind reads as none.
std::vector<std::string> IdsOf(const QSDK::JSONNode& node, const char* key)
{
    // Unlike StringOf, does not check the node itself, so the caller must pass an object;
    // ReadCompletion has checked that before it gets here.
    std::vector<std::string> ids;
    const QSDK::JSONNode list = node.Get(key);
    if (list == nullptr || !list.IsArray())
        return ids;
    // Entries that are not strings are dropped and the order of the others is kept.
    for (std::int64_t i = 0; i < list.GetChildCount(); ++i)
        if (const QSDK::JSONNode id = list.Get(i); id != nullptr && id.IsString())
            ids.push_back(id.GetString());
    return ids;
}
} // namespace

// Gives nullopt only when the answer is not an object. Bad or missing fields inside an object do
// not reject it; each one just keeps its default or reads as empty.
std::optional<EventEndedDisplay::Completion> EventEndedDisplay::ReadCompletion(const QSDK::JSONNode& answer)
{
    if (answer == nullptr || !answer.IsObject())
        return std::nullopt;
    Completion completion;
    completion.Title = StringOf(answer, "title");
    completion.ThresholdType = StringOf(answer, "threshold_type");
    const QSDK::JSONNode total = answer.Get("total_earnings");
    // An infinite or NaN total is ignored, so it does not reach the number formatting.
    if (total != nullptr && total.IsNumber() && std::isfinite(total.GetDouble()))
        completion.TotalEarnings = total.GetDouble();
    const QSDK::JSONNode rank = answer.Get("leaderboard_rank");
    if (rank != nullptr && rank.IsNumber())
    {
        // The number is read as a double so that a fraction is noticed instead of cut off. 3 is
        // accepted as place 3; 2.5 fails the floor test and is logged; -1 is taken as "no place"
        // without a warning. The range test comes before the cast, which would be undefined for a
        // value too large for the integer type.
        const double value = rank.GetDouble();
        if (value >= 0.0 && value <= static_cast<double>(MAX_RANK) && value == std::floor(value))
            completion.LeaderboardRank = static_cast<std::int64_t>(value);
        else if (value != -1.0)
            GameDebug::LogWarning("EventEndedDisplay: the completion's rank " + std::to_string(value) +
                                  " is not a place from 0 to " + std::to_string(MAX_RANK) + "; no place is shown");
    }
    completion.LeaderboardID = StringOf(answer, "leaderboard_id");
    completion.UnclaimedMilestoneRewards = IdsOf(answer, "unclaimed_milestone_rewards");
    completion.LeaderboardRewards = IdsOf(answer, "leaderboard_rewards");
    return completion;
}

// Forgets which events were completed, so one process can run several completions of the same key.
void EventEndedDisplay::ResetForTests()
{
    CompletionsSent().clear();
}

// Subscribes only once the boot flow is complete; an instance woken earlier gets no listeners and
// so does not answer the show event.
void EventEndedDisplay::Awake()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    // The listeners capture this, so the handles must be kept and removed in OnDestroy; otherwise
    // an event raised later would call into a destroyed screen.
    m_ShowHandle = EventManager::AddListener<GameEvents::ShowEventEndedPresentation>(
        EventManager::EventDelegate<GameEvents::ShowEventEndedPresentation>(
            [this](const GameEvents::ShowEventEndedPresentation& e)
            { OnShowEventEndedPresentation(e.m_eventKey, e.m_closeCallback); }));
    m_PostHandle = EventManager::AddListener<GameEvents::PostBulkCommandCompleted>(
        EventManager::EventDelegate<GameEvents::PostBulkCommandCompleted>(
            [this](const GameEvents::PostBulkCommandCompleted&) { OnEventsDataChanged(); }));
    m_RefreshHandle = EventManager::AddListener<GameEvents::EventsDataRefreshed>(
        EventManager::EventDelegate<GameEvents::EventsDataRefreshed>(
            [this](const GameEvents::EventsDataRefreshed&) { OnEventsDataChanged(); }));
}

void EventEndedDisplay::OnDestroy()
{
    m_ShowHandle.Remove();
    m_PostHandle.Remove();
    m_RefreshHandle.Remove();
    // Still subscribed if the screen is destroyed while the reward presentation is running.
    m_PresentationEndedHandle.Remove();
    m_RewardItems.clear();
    ScreenBase::OnDestroy();
}

void EventEndedDisplay::OnShowEventEndedPresentation(const std::string& eventKey,
                                                     std::function<void()> closeCallback)
{
    // A request that arrives while the screen is in use is dropped, not queued: neither its key
    // nor its callback replaces those of the event being shown.
    if (IsPushed() || GetGameObject()->GetActiveInHierarchy())
        return;
    // Both are stored before Show because OnPush reads m_EventKey and closes the screen when it is
    // empty.
    m_CloseCallback = std::move(closeCallback);
    m_EventKey = eventKey;
    Show({});
}

// Resets the per-push state, then chooses between completing at once and waiting for the server.
// The init info is unused, as the event key comes from the member set before Show.
void EventEndedDisplay::OnPush(const ScreenInitInfo&)
{
    m_Initialized = false;
    m_RewardItems.clear();
    // Makes answers to posts from earlier pushes recognisable as outdated.
    ++m_PushNumber;
    if (m_EventKey.empty())
    {
        Close();
        return;
    }
    SetShown(m_LoadingMask, false);
    // With a leaderboard, the loading mask covers the screen until the queued commands have been
    // posted; without one there is no final score to wait for and the event is completed directly.
    if (EventsManager::IsInEventLeaderboard(m_EventKey))
    {
        SetShown(m_LoadingMask, true);
        if (GameManager* game = GameManager::Instance())
        {
            // Only this post's own answer completes the event: the board then holds the final score.
            const Engine::WeakRef<EventEndedDisplay> self(this);
            // Copied by value into the callback. If the screen is closed and pushed again while a
            // post is running, say from push 1 to push 2, the answer for push 1 no longer matches
            // and is ignored.
            const int push = m_PushNumber;
            game->PostBulkCommandQueue(POST_BULK_COMMAND_REASON, POST_BULK_COMMAND_SESSION,
                                       [self, push](bool success)
                                       {
                                           EventEndedDisplay* display = self.Get();
                                           // The weak reference is tested before any use of
                                           // display, since the screen may be gone by the time the
                                           // answer arrives.
                                           if (!success || display == nullptr || display->m_PushNumber != push ||
                                               !display->GetGameObject()->GetActiveInHierarchy())
                                               return;
                                           // Brings the event data up to date before InternalInit
                                           // completes the event.
                                           EventsManager::Initialize();
                                           display->InternalInit();
                                       });
        }
    }
    else
        InternalInit();
    if (ToolTipButton* tooltip = m_ToolTipButton.Get())
        tooltip->Initialize("Info", "EventEndedPopup");
}

// Only refreshes the event data while the screen is visible. It does not call InternalInit,
// because a post made by someone else does not show that this event's final score has been sent.
void EventEndedDisplay::OnEventsDataChanged()
{
    if (GetGameObject()->GetActiveInHierarchy())
        EventsManager::Initialize();
}

// Completes the event and fills the screen, at most once per push: m_Initialized is cleared in
// OnPush and set here before any work is done.
void EventEndedDisplay::InternalInit()
{
    if (m_Initialized)
        return;
    m_Initialized = true;
    SetShown(m_LoadingMask, false);

    QSDK::JSONNode answer;
    // insert reports true only for a key not yet in the set, so one call both tests and records.
    // The key is recorded before the command runs, so an attempt that gets no usable answer is not
    // repeated in this process either.
    if (CompletionsSent().insert(m_EventKey).second)
        answer = TuningDetail::CallScript(COMMAND_COMPLETE_EVENT, {m_EventKey}).GetJSONNode();
    else
        GameDebug::LogWarning("EventEndedDisplay: the event \"" + m_EventKey +
                              "\" was already completed in this session; it is not completed again");
    // Without a usable answer m_RewardItems stays empty, so the button is labelled as a plain
    // close and CloseButtonPressed acts as one.
    if (answer == nullptr || !answer.IsObject())
    {
        if (answer != nullptr)
            GameDebug::LogWarning("EventEndedDisplay: the completion of \"" + m_EventKey +
                                  "\" answered something that is not an object; nothing is presented");
        else
            GameDebug::LogWarning("EventEndedDisplay: the completion of \"" + m_EventKey +
                                  "\" was refused; nothing is presented");
        // The title normally comes from the answer; here the event's tuning supplies it, and the
        // label is left as it was if that has none either.
        const std::string title = StringOf(EventsManager::GetEventTuningNode(m_EventKey), "title");
        if (!title.empty())
            SetText(m_EventName, LocalizationManager::Get(title));
        SetText(m_ButtonText, LocalizationManager::Get("CLOSE_LABEL"));
        return;
    }

    // The dereference relies on the check above: an object is the one thing ReadCompletion needs
    // to return a value.
    const Completion completion = *ReadCompletion(answer);
    SetText(m_EventName, LocalizationManager::Get(completion.Title));
    if (completion.ThresholdType == "CustomersServed")
        SetText(m_TotalEarnings,
                Currency::CUSTOMERS_DARK_INLINE + BigNumber(completion.TotalEarnings).ToString(false, false, false));
    else
        SetText(m_TotalEarnings, Currency::REGULAR_INLINE + BigNumber(completion.TotalEarnings).ToString());

    // The ranking is reported to analytics only when there is a valid place; other events show the
    // subtitle for their threshold type in the same label.
    if (completion.LeaderboardRank)
    {
        const std::int64_t rank = *completion.LeaderboardRank;
        SetText(m_LeaderboardRank, EventPlaceText::Text(rank));
        AnalyticsManager::LeaderboardRanking(m_EventKey, completion.LeaderboardID, static_cast<int>(rank),
                                             answer.Get("leaderboard_rewards"));
    }
    else
        SetText(m_LeaderboardRank, LocalizationManager::Get(completion.ThresholdType + "_Event_SubTitle"));

    // Milestone rewards go in before leaderboard rewards, and CloseButtonPressed hands them on in
    // this order.
    for (const std::string& id : completion.UnclaimedMilestoneRewards)
        m_RewardItems.push_back(Catalog::GetItem(id));
    for (const std::string& id : completion.LeaderboardRewards)
        m_RewardItems.push_back(Catalog::GetItem(id));
    // The label follows the same test as CloseButtonPressed, so it tells the player whether the
    // press will claim or just close.
    SetText(m_ButtonText, LocalizationManager::Get(m_RewardItems.empty() ? "CLOSE_LABEL" : "CLAIM_ALL"));
}

// With rewards waiting, the press starts their presentation and the screen stays open until the
// end event arrives.
void EventEndedDisplay::CloseButtonPressed()
{
    if (m_RewardItems.empty())
    {
        Close();
        return;
    }
    // A live handle means the presentation is already running, so further presses do not start it
    // a second time.
    if (m_PresentationEndedHandle.IsSubscribed())
        return;
    std::vector<std::string> rewards;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // A manager item whose first manager is on the current map is replaced by the ids of its
    // contents; anything else is passed as its own item id. An item holding managers a and b thus
    // adds two entries when a is on the map, and one entry, the item's id, when it is not.
    for (const std::shared_ptr<CatalogItem>& item : m_RewardItems)
    {
        const std::vector<std::string> contents = item->Items();
        if (item->Type() == "Manager" && !contents.empty() && map != nullptr &&
            map->Managers().ContainsKey(contents.front()))
            rewards.insert(rewards.end(), contents.begin(), contents.end());
        else
            rewards.push_back(item->ItemID());
    }
    // Subscribed before the presentation is raised, so an end event sent during that Raise is
    // heard too.
    m_PresentationEndedHandle = EventManager::AddListener<GameEvents::MilestoneRewardPresentationEndedEvent>(
        EventManager::EventDelegate<GameEvents::MilestoneRewardPresentationEndedEvent>(
            [this](const GameEvents::MilestoneRewardPresentationEndedEvent&) { OnMilestoneRewardPresentationEnded(); }));
    EventManager::Raise(GameEvents::GachaPresentationEvent(std::move(rewards), false, false, "", ""));
}

void EventEndedDisplay::OnMilestoneRewardPresentationEnded()
{
    // Dropping the subscription also lets CloseButtonPressed work again on a later push, since it
    // tests this handle.
    m_PresentationEndedHandle.Remove();
    Close();
}

// The opener's callback runs here, not in CloseButtonPressed, so it follows the screen leaving
// whichever way it was closed, and after the base class has done its part.
void EventEndedDisplay::OnPopOut()
{
    ScreenBase::OnPopOut();
    if (m_CloseCallback)
        m_CloseCallback();
}

void EventEndedDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<EventEndedDisplay>("EventEndedDisplay"))
        .Field("m_EventName", &EventEndedDisplay::m_EventName)
        .Field("m_TotalEarnings", &EventEndedDisplay::m_TotalEarnings)
        .Field("m_ButtonText", &EventEndedDisplay::m_ButtonText)
        .Field("m_LeaderboardRank", &EventEndedDisplay::m_LeaderboardRank)
        .Field("m_LoadingMask", &EventEndedDisplay::m_LoadingMask)
        .Field("m_ToolTipButton", &EventEndedDisplay::m_ToolTipButton)
        .Field("m_MapIcons", &EventEndedDisplay::m_MapIcons)
        .Field("m_MapImage", &EventEndedDisplay::m_MapImage);
    Engine::UI::EventMethodRegistry::Register<EventEndedDisplay>("CloseButtonPressed",
                                                                 &EventEndedDisplay::CloseButtonPressed);
    // Close is registered next to CloseButtonPressed, so a UI event can also dismiss the screen
    // directly, without the reward presentation.
    Engine::UI::EventMethodRegistry::Register<EventEndedDisplay>("Close", &EventEndedDisplay::Close);
}
