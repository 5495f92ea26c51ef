/*
 * Reads the current live event into members and redraws or claims whenever a record arrives.
 * SetData takes key, counts and threshold type from EventsManager, subscribes to the record that
 * moves this type's progress and, one frame later, lets RefreshData work out the current
 * milestone's slot. SetProgress then either draws the bar inside that slot or, at its end, hands
 * over to ClaimMilestoneRewards, which moves the local count m_NumMilestonesReached on by one and
 * refreshes again. The end of the reward presentation triggers the next claim. An empty m_EventKey
 * means no event and turns drawing, claiming and the countdown into no-ops.
 */
#include "events/EventHeader.h"

#include "events/EventsManager.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/AnimatedButton.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenManager.h"
#include "ui/ToolTipButton.h"
#include "world/MapLoader.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

namespace
{
// The caller has to keep the returned handle and Remove it: the callbacks passed in below capture
// the header's this pointer.
template <class E, class F> EventManager::EventListenerHandle Listen(F&& f)
{
    return EventManager::AddListener<E>(EventManager::EventDelegate<E>(std::forward<F>(f)));
}

// A missing layer counts as empty, so the waits below end instead of running on when there are no
// screens.
bool LayerEmpty(const IScreenHandler* layer)
{
    return layer == nullptr || layer->ActiveScreen() == nullptr;
}

bool PopupsEmpty()
{
    const ScreenManager* screens = ScreenManager::Instance();
    return screens == nullptr || LayerEmpty(screens->Popups());
}

// A different layer from PopupsEmpty: this one holds back claims, the other one progress checks.
bool EventRewardPopupsEmpty()
{
    const ScreenManager* screens = ScreenManager::Instance();
    return screens == nullptr || LayerEmpty(screens->EventRewardPopups());
}

// Asks the screen manager as a whole, not one layer; the leaderboard opens on this condition.
bool NoScreenShown()
{
    const ScreenManager* screens = ScreenManager::Instance();
    return screens == nullptr || screens->ActiveScreen() == nullptr;
}

// The value goes through double, which holds whole numbers exactly up to 2^53.
std::string N0(std::int64_t value)
{
    return NumberFormat::ToFixed(static_cast<double>(value), 0, true);
}

// The name becomes the sprite name in the progress text, so the spelling matters. A value outside
// the listed ones reads as "Normal".
const char* CustomerTypeName(CustomerType type)
{
    switch (type)
    {
    case CustomerType::Alien:
        return "Alien";
    case CustomerType::Fantasy:
        return "Fantasy";
    case CustomerType::Normal:
        break;
    }
    return "Normal";
}

// Clamps at zero, so an event already past its end shows a zero time and not a negative one.
std::string TimerText(std::int64_t seconds)
{
    return TimerUtils::TimeSpanToStringModified(TimeSpan::FromWholeSeconds(std::max<std::int64_t>(0, seconds)),
                                                false);
}
} // namespace

// Before the boot flow has completed only the map-change subscription is made; the first
// MapChangedEvent then does the reading and subscribing that is skipped here.
void EventHeader::Awake()
{
    if (const GameManager* game = GameManager::Instance(); game != nullptr && game->BootflowComplete)
    {
        CheckIsEvent();
        AddHandles();
    }
    m_MapChangedHandle =
        Listen<GameEvents::MapChangedEvent>([this](const GameEvents::MapChangedEvent&) { OnMapChanged(); });
}

// Picks up progress made while the header was inactive, when WaitCheckCompletion starts no wait.
// With no event read yet the key is empty and nothing happens.
void EventHeader::OnEnable()
{
    SetProgress(false);
}

// Every subscription and wait refers to this object, so all of them have to end here; a new handle
// or routine member needs its line as well.
void EventHeader::OnDestroy()
{
    m_MapChangedHandle.Remove();
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    m_ThresholdTypeHandles.Remove();
    m_LeaderboardFetchHandle.Remove();
    StopCoroutine(m_LeaderboardWait);
    StopCoroutine(m_ClaimWait);
    StopCoroutine(m_PopupWait);
}

void EventHeader::OnMapChanged()
{
    // Lifts a pause left by CurrencyCustomersDisableUpdates on the previous map; otherwise the new
    // map's bar would stay still until an enable record came.
    m_EnableUpdates = true;
    EventsManager::IsInEvents();
    AddHandles();
    CheckIsEvent();
}

void EventHeader::RefreshHeader()
{
    CheckIsEvent();
}

// SetData runs outside events too, because it is what clears the key and so stops the other
// methods.
void EventHeader::CheckIsEvent()
{
    if (Engine::GameObject* content = m_Content.Get())
        content->SetActive(EventsManager::IsInEvent());
    SetData();
}

void EventHeader::AddHandles()
{
    // A filled list marks the subscriptions as made, so a later map change does not double them
    // and each record is handled once.
    if (!m_Handles.empty())
        return;
    // Carries the chain of claims on: when one reward presentation ends, the next reached
    // milestone is claimed. It calls the claim directly because m_DisableProgress keeps
    // SetProgress from claiming in the meantime.
    m_Handles.push_back(Listen<GameEvents::MilestoneRewardPresentationEndedEvent>(
        [this](const GameEvents::MilestoneRewardPresentationEndedEvent&) { ClaimMilestoneRewards(false); }));
    // Records that arrive during a pause are not queued. The bar catches up by reading the current
    // value once when updates come back.
    m_Handles.push_back(Listen<GameEvents::CurrencyCustomersEnableUpdates>(
        [this](const GameEvents::CurrencyCustomersEnableUpdates&)
        {
            m_EnableUpdates = true;
            SetProgress(false);
        }));
    m_Handles.push_back(Listen<GameEvents::CurrencyCustomersDisableUpdates>(
        [this](const GameEvents::CurrencyCustomersDisableUpdates&) { m_EnableUpdates = false; }));
    m_Handles.push_back(
        Listen<GameEvents::EventsDataRefreshed>([this](const GameEvents::EventsDataRefreshed&) { SetData(); }));
    m_ThresholdTypeHandles.Remove();
    SetData();
}

// Can run any number of times for the same event: it rebuilds the markers, the subscription and
// the button state from EventsManager. The button starts grey with its tooltip hidden, and
// SetUpLeaderboardButton decides the rest.
void EventHeader::SetData()
{
    if (Engine::UI::Image* backing = m_LeaderboardButtonBacking.Get())
        backing->SetColor(m_GreyoutColor);
    if (ToolTipButton* tooltip = m_LeaderboardTooltip.Get())
        tooltip->GetGameObject()->SetActive(false);
    // Allows the next switch back. SwitchBack sets this flag, and OnFrame does nothing while it is
    // set.
    m_EventOverSwitchingMap = false;

    if (!MapsTuning::CurrentMapInEvent())
    {
        m_EventKey.clear();
        m_EventThresholdType.clear();
        return;
    }
    m_EventKey = EventsManager::GetActiveMapDataKey();
    m_ShownTimer.clear();
    SetTimer(TimerText(EventsManager::TimeUntilEnd(m_EventKey)));
    m_NumMilestonesReached = static_cast<int>(EventsManager::GetNumMilestonesReached(m_EventKey));

    m_SpecialCustomerType = EventsManager::GetSpecialCustomerType();
    if (m_SpecialCustomerType != CustomerType::Normal)
        m_SpecialCustomerTypeAsString = CustomerTypeName(m_SpecialCustomerType);

    m_TotalMilestoneCount = EventsManager::GetNumMilestones(m_EventKey);
    if (Engine::UI::RectTransform* container = m_MarkerContainer.Get())
    {
        Engine::Transform* parent = container->GetTransform();
        // The loop relies on DestroyImmediate taking the child off its parent at once; with a
        // deferred destroy the count would not fall and the loop would not end.
        while (parent->GetChildCount() > 0)
            Engine::DestroyImmediate(parent->GetChild(parent->GetChildCount() - 1)->GetGameObject());
        if (const Engine::GameObject* marker = m_MilestoneMarkerPrefab.Get())
            for (int i = 0; i < m_TotalMilestoneCount; ++i)
                Engine::Instantiate(marker, parent)->SetActive(true);
    }
    // Without milestones there is no slot to fill: the bar stays empty and nothing is claimed.
    m_PctPerMilestone = m_TotalMilestoneCount > 0 ? 1.0 / m_TotalMilestoneCount : 0.0;

    // RefreshData needs the threshold type, which is read only below; the routine yields a frame
    // first, so the type is set by the time it runs.
    if (GetGameObject()->GetActiveInHierarchy())
        StartCoroutine(WaitForIt());

    m_EventThresholdType = EventsManager::GetEventThresholdType(m_EventKey);
    // Has to come before SetUpLeaderboardButton: it removes the leaderboard-unlock subscription,
    // which that method may make anew.
    SubscribeThresholdType();
    SetUpLeaderboardButton();
}

// Keeps one progress subscription at a time, chosen by threshold type. Customer and manager counts
// go through WaitCheckCompletion and wait for open popups; the other types update at once. Total
// earnings and unknown types share the last branch and follow currency changes.
void EventHeader::SubscribeThresholdType()
{
    m_ThresholdTypeHandles.Remove();
    m_LeaderboardFetchHandle.Remove();
    const std::string& kind = m_EventThresholdType;
    if (kind == "CustomersServed")
        m_ThresholdTypeHandles = Listen<GameEvents::CustomersServedUpdatedEvent>(
            [this](const GameEvents::CustomersServedUpdatedEvent&) { WaitCheckCompletion(); });
    else if (kind == "SpecialCustomersServed")
        m_ThresholdTypeHandles = Listen<GameEvents::SpecialCustomersServedUpdatedEvent>(
            [this](const GameEvents::SpecialCustomersServedUpdatedEvent&) { WaitCheckCompletion(); });
    else if (kind == "UpgradesPurchased" || kind == "StationsOwned")
        m_ThresholdTypeHandles = Listen<GameEvents::UpdateStationEvent>(
            [this](const GameEvents::UpdateStationEvent&) { SetProgress(false); });
    else if (kind == "ManagersOwned")
        m_ThresholdTypeHandles = Listen<GameEvents::CheckMilestoneProgressEvent>(
            [this](const GameEvents::CheckMilestoneProgressEvent&) { WaitCheckCompletion(); });
    else
        m_ThresholdTypeHandles = Listen<GameEvents::CurrencyUpdated>(
            [this](const GameEvents::CurrencyUpdated&) { SetProgress(false); });
}

// Three outcomes: no leaderboard gives a disabled button with the "unavailable" tooltip; a
// leaderboard with a milestone reached gives an enabled button and a fetch of the board; with none
// reached the button stays disabled with the "locked" tooltip until the unlock record arrives.
void EventHeader::SetUpLeaderboardButton()
{
    AnimatedButton* button = m_LeaderboardDisplayButton.Get();
    ToolTipButton* tooltip = m_LeaderboardTooltip.Get();
    const auto showTooltip = [tooltip](const char* id)
    {
        if (tooltip == nullptr)
            return;
        tooltip->GetGameObject()->SetActive(true);
        tooltip->Initialize("info", id);
    };
    if (!EventsManager::IsInEventLeaderboard())
    {
        if (Engine::UI::Image* backing = m_LeaderboardButtonBacking.Get())
            backing->SetColor(m_GreyoutColor);
        if (button != nullptr)
            button->SetInteractive(false, true);
        showTooltip("LEADERBOARD_UNAVAILABLE");
        return;
    }
    if (m_NumMilestonesReached != 0)
    {
        if (Engine::UI::Image* backing = m_LeaderboardButtonBacking.Get())
            backing->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        if (button != nullptr)
            button->SetInteractive(true, true);
        if (tooltip != nullptr)
            tooltip->GetGameObject()->SetActive(false);
        QSDK::Plugin::CallQSDKFunction("FetchLeaderboard", EventsManager::GetEventLeaderboardId());
        return;
    }
    if (button != nullptr)
        button->SetInteractive(false, true);
    showTooltip("LEADERBOARD_LOCKED");
    m_LeaderboardFetchHandle = Listen<GameEvents::EventLeaderboardUnlockedEvent>(
        [this](const GameEvents::EventLeaderboardUnlockedEvent&)
        {
            // A second unlock record during the wait is dropped, so the leaderboard opens once.
            // The wait shares its handle with ShowLeaderboard.
            if (!m_LeaderboardWait.IsRunning() && GetGameObject()->GetActiveInHierarchy())
                m_LeaderboardWait = StartCoroutine(WaitToShowLeaderboard());
        });
}

// Gives an empty list without a game manager or an event, which RefreshData treats like an event
// without milestones.
std::vector<std::int64_t> EventHeader::Thresholds() const
{
    std::vector<std::int64_t> thresholds;
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || m_EventKey.empty())
        return thresholds;
    const QSDK::JSONNode milestones =
        game->GetTeamDoc().Get({"Events", "Registered", m_EventKey.c_str(), "milestones"});
    const int count = milestones.IsArray() ? static_cast<int>(milestones.GetChildCount()) : 0;
    if (count < m_TotalMilestoneCount)
        GameDebug::LogWarning("EventHeader: the event \"" + m_EventKey + "\" lists " + std::to_string(count) +
                              " milestones of " + std::to_string(m_TotalMilestoneCount) +
                              "; the header uses the shorter list");
    // Uses the smaller of the two counts: 5 listed with a milestone count of 3 gives 3 thresholds,
    // 2 listed gives 2. The inner max turns the initial count of -1 into 0.
    const int used = std::min(count, std::max(0, m_TotalMilestoneCount));
    for (int i = 0; i < used; ++i)
    {
        const QSDK::JSONNode threshold = milestones.Get(i).Get("threshold");
        // An entry that is not a number still takes its place as 0, so later thresholds keep their
        // index.
        thresholds.push_back(threshold.IsNumber() ? threshold.GetLong() : 0);
    }
    return thresholds;
}

Engine::Coroutine EventHeader::WaitForIt()
{
    co_await Engine::NextFrame{};
    RefreshData(false);
}

// Works out the slot between the last reached threshold and the next, then draws it. The flag is
// passed down to ClaimMilestoneRewards, where true means redraw without claiming.
void EventHeader::RefreshData(bool alreadyClaimedMilestoneRewards)
{
    if (m_EventKey.empty())
        return;
    const std::vector<std::int64_t> thresholds = Thresholds();
    const int usable = static_cast<int>(thresholds.size());
    m_ThresholdCount = usable;
    // Fill at the start of the slot, half a milestone back. With 4 milestones and 2 reached it is
    // 0.25 * 1.5 = 0.375, and the slot ends at 0.625. With none reached it is negative, which
    // SetProgress clamps.
    m_CompletedProgress = m_PctPerMilestone * (m_NumMilestonesReached - 0.5);
    m_PrevMilestoneAmount = 0;
    if (m_NumMilestonesReached >= 0 && m_NumMilestonesReached < usable)
    {
        // With thresholds 100, 250, 600 and one milestone reached, the previous amount is 100 and
        // the delta 150. The first slot starts from 0.
        m_PrevMilestoneAmount = m_NumMilestonesReached > 0 ? thresholds[m_NumMilestonesReached - 1] : 0;
        m_DeltaMilestoneAmount = thresholds[m_NumMilestonesReached] - m_PrevMilestoneAmount;
    }

    if (m_NumMilestonesReached < usable)
    {
        m_NextMilestoneAmount = EventsManager::GetNextMilestoneAmount(m_EventKey);
        SetProgress(alreadyClaimedMilestoneRewards);
    }
    else
    {
        m_NextMilestoneAmount = EventsManager::GetFinalMilestoneAmount(m_EventKey);
        m_TotalEarningsValue = ReadProgressValue();
        // An event without milestones keeps an empty bar; with every milestone reached it is full.
        m_Fill = usable > 0 ? 1.0 : 0.0;
        const float full = m_ProgressBG.Get() != nullptr ? m_ProgressBG.Get()->GetWidth() : 0.0f;
        if (Engine::UI::RectTransform* right = m_ProgressFGRight.Get())
            right->GetGameObject()->SetActive(usable > 0);
        if (Engine::UI::RectTransform* fill = m_ProgressForeground.Get())
            fill->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal,
                                            static_cast<float>(m_Fill * full));
        // The flag check keeps a further refresh from asking for the map switch again while one is
        // under way.
        if (usable > 0 && EventsManager::IsFirstTimeUserEvent(m_EventKey) && !m_EventOverSwitchingMap)
            SwitchBack();
    }
    // SetProgress returns before writing the text while updates are paused, so the new next amount
    // is written here in either case.
    SetProgressText();
}

// Depends on both the key and the threshold type, so SetData must have read the two for the same
// event.
std::int64_t EventHeader::ReadProgressValue() const
{
    return EventsManager::ProgressValue(m_EventKey, m_EventThresholdType);
}

// Shows progress over target, such as 175/250, with an inline icon for earnings and customers. For
// special customers the icon is the sprite named after the type, for example Alien; the remaining
// types show plain counts.
void EventHeader::SetProgressText()
{
    Engine::UI::Text* text = m_ProgressText.Get();
    if (text == nullptr)
        return;
    const std::string& kind = m_EventThresholdType;
    const BigNumber value(static_cast<double>(m_TotalEarningsValue));
    const BigNumber next(static_cast<double>(m_NextMilestoneAmount));
    std::string shown;
    if (kind == "TotalEarnings")
        shown = Currency::REGULAR_INLINE + value.ToString() + "/" + next.ToString();
    else if (kind == "CustomersServed")
        shown = Currency::CUSTOMERS_INLINE + value.ToString() + "/" + next.ToString();
    else if (kind == "SpecialCustomersServed")
        shown = StringExtension::FormatSafe("<sprite name=\"{0}\">", m_SpecialCustomerTypeAsString) +
                value.ToString(false, false, false) + "/" + next.ToString(false, false, false);
    else
        shown = N0(m_TotalEarningsValue) + "/" + N0(m_NextMilestoneAmount);
    text->SetText(shown);
}

// Reads the value afresh on each call, so callers need not pass it and missed records do no harm.
// The text is updated even where the bar is not, for example once all milestones are reached.
void EventHeader::SetProgress(bool alreadyClaimedMilestoneRewards)
{
    if (!m_EnableUpdates || m_EventKey.empty())
        return;
    m_TotalEarningsValue = ReadProgressValue();
    SetProgressText();
    // Past the thresholds the document lists there is no slot to fill and nothing to reach.
    if (m_TotalMilestoneCount <= 0 || m_NumMilestonesReached < 0 || m_NumMilestonesReached >= m_ThresholdCount)
        return;
    // Two equal thresholds in a row leave no way to go: the milestone counts as reached at once.
    const double t = m_DeltaMilestoneAmount > 0
                         ? static_cast<double>(m_TotalEarningsValue - m_PrevMilestoneAmount) /
                               static_cast<double>(m_DeltaMilestoneAmount)
                         : 1.0;
    // At the end of the slot the bar is not drawn here: the claim's own refresh draws the next
    // slot. While m_DisableProgress is set, a claim is still being presented and nothing more is
    // started.
    if (t >= 1.0)
    {
        if (!m_DisableProgress)
            ClaimMilestoneRewards(alreadyClaimedMilestoneRewards);
        return;
    }
    // With thresholds 100 and 250, 4 milestones, one reached and a value of 175, t is 0.5 and the
    // fill is 0.125 + 0.5 * 0.25 = 0.25. In the first slot the clamp keeps the bar empty until t
    // passes 0.5.
    m_Fill = std::max(0.0, m_CompletedProgress + t * m_PctPerMilestone);
    const Engine::UI::RectTransform* background = m_ProgressBG.Get();
    const double w = m_Fill * (background != nullptr ? background->GetWidth() : 0.0);
    // The right-hand piece appears once the fill is wider than 1.75 times that piece: at a width
    // of 20 it stays hidden up to a fill of 35.
    if (Engine::UI::RectTransform* right = m_ProgressFGRight.Get())
        right->GetGameObject()->SetActive(right->GetWidth() * 1.75 < w);
    if (Engine::UI::RectTransform* fill = m_ProgressForeground.Get())
        fill->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, static_cast<float>(w));
}

// Compares the local count with EventsManager's and claims at most one milestone per presentation.
// If the local count is 1 and the manager's is 3, this call claims index 1 and sets the count to
// 2; the presentation-ended record brings the call for index 2.
void EventHeader::ClaimMilestoneRewards(bool alreadyClaimedMilestoneRewards)
{
    // Breaks the cycle: the RefreshData(true) below can reach this method again through
    // SetProgress, and it must not claim from there.
    if (alreadyClaimedMilestoneRewards || m_EventKey.empty())
        return;
    // One wait is enough for several calls, since the claim reads the counts again when the layer
    // is empty.
    if (!EventRewardPopupsEmpty())
    {
        if (!m_ClaimWait.IsRunning() && GetGameObject()->GetActiveInHierarchy())
            m_ClaimWait = StartCoroutine(WaitForScreensClose());
        return;
    }
    StopCoroutine(m_ClaimWait);
    m_ClaimWait = {};
    const int held = m_NumMilestonesReached;
    const int reached = static_cast<int>(EventsManager::GetNumMilestonesReached(m_EventKey));
    if (reached == held)
    {
        // Nothing new to claim. This is also how progress is released after a presentation: the
        // flag falls back to false unless the last milestone has been reached.
        m_DisableProgress = reached == m_TotalMilestoneCount;
    }
    else if (QSDK::Plugin::CallQSDKFunction("IsMilestoneReached", m_EventKey, static_cast<std::int64_t>(held))
                 .GetBool())
    {
        // Holds SetProgress back from another claim until the presentation-ended record comes.
        m_DisableProgress = true;
        const QSDK::JSONNode rewards =
            QSDK::Plugin::CallQSDKFunction("GetEventMilestoneRewards", m_EventKey, static_cast<std::int64_t>(held))
                .GetJSONNode();
        // Only the first reward of the milestone is claimed; a missing list or an entry that is
        // not a string gives an empty id.
        const std::string itemID = rewards != nullptr && rewards.IsArray() && rewards.GetChildCount() > 0 &&
                                           rewards.Get(0).IsString()
                                       ? rewards.Get(0).GetString()
                                       : std::string();
        const std::shared_ptr<CatalogItem> item = Catalog::GetItem(itemID);
        const bool wasEnabled = m_EnableUpdates;
        // Records raised during the claim would otherwise enter SetProgress while the count still
        // names the milestone being claimed. The earlier setting is put back afterwards, not
        // simply true, so a pause that was already running lasts.
        m_EnableUpdates = false;
        const bool sent = EventsManager::ClaimMilestoneReward(m_EventKey, itemID, item->Type(), held, true,
                                                              m_EventThresholdType, nullptr);
        m_EnableUpdates = wasEnabled;
        // The local count moves even when no claim was sent, so the call below goes on to the
        // following milestone instead of repeating this one.
        m_NumMilestonesReached = std::min(m_TotalMilestoneCount, held + 1);
        if (!sent)
        {
            // Nothing is presented, so no presentation-ended record will come: go on as if it had.
            GameDebug::LogWarning("EventHeader: milestone " + std::to_string(held) + " of \"" + m_EventKey +
                                  "\" sent no claim; the header goes on with the next one");
            RefreshData(true);
            ClaimMilestoneRewards(false);
            return;
        }
    }
    else
    {
        // The counts differ but the milestone at the local index is not reached, so the local
        // count gives way to the manager's.
        m_DisableProgress = held == m_TotalMilestoneCount;
        m_NumMilestonesReached = reached;
    }
    // Recomputes the slot for the new count and draws it without starting another claim.
    RefreshData(true);
}

Engine::Coroutine EventHeader::WaitForScreensClose()
{
    while (!EventRewardPopupsEmpty())
        co_await Engine::NextFrame{};
    // Cleared before the claim, which stops m_ClaimWait: without this the routine would stop
    // itself halfway. A popup opened in the same frame can then start a new wait.
    m_ClaimWait = {};
    ClaimMilestoneRewards(false);
}

// Records that arrive during a wait can be dropped, because SetProgress reads the current value
// when the wait ends. On an inactive header OnEnable does the catching up.
void EventHeader::WaitCheckCompletion()
{
    if (m_PopupWait.IsRunning())
        return;
    if (PopupsEmpty())
    {
        SetProgress(false);
        return;
    }
    if (GetGameObject()->GetActiveInHierarchy())
        m_PopupWait = StartCoroutine(WaitForPopups());
}

Engine::Coroutine EventHeader::WaitForPopups()
{
    while (!PopupsEmpty())
        co_await Engine::NextFrame{};
    // Cleared first, so a progress record raised from within SetProgress finds no wait running and
    // is not dropped.
    m_PopupWait = {};
    SetProgress(false);
}

// Clicks during a running wait are ignored, so several clicks open one leaderboard.
void EventHeader::ShowLeaderboard()
{
    if (!m_LeaderboardWait.IsRunning())
        m_LeaderboardWait = StartCoroutine(WaitToShowLeaderboard());
}

Engine::Coroutine EventHeader::WaitToShowLeaderboard()
{
    while (!NoScreenShown())
        co_await Engine::NextFrame{};
    // Matters when the wait came from the unlock record, where the button is still grey and
    // disabled; after a click it changes nothing.
    UnlockLeaderboardButton();
    m_LeaderboardWait = {};
    EventManager::Raise(GameEvents::ShowLeaderboardEvent());
}

void EventHeader::UnlockLeaderboardButton()
{
    if (Engine::UI::Image* backing = m_LeaderboardButtonBacking.Get())
        backing->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    if (AnimatedButton* button = m_LeaderboardDisplayButton.Get())
        button->SetInteractive(true, true);
    if (ToolTipButton* tooltip = m_LeaderboardTooltip.Get())
        tooltip->GetGameObject()->SetActive(false);
}

// Remembers the text even when no text component is set, so OnFrame does not come back here each
// frame for the same text.
void EventHeader::SetTimer(const std::string& text)
{
    m_ShownTimer = text;
    if (Engine::UI::Text* timer = m_EventTimer.Get())
        timer->SetText(text);
    Engine::UI::ContentSizeFitter* fitter = m_TimerContentFitter.Get();
    Engine::UI::RectTransform* backing = m_TimerBacking.Get();
    if (fitter == nullptr || backing == nullptr)
        return;
    // The fitter must lay out the new text before its width is read, or the backing would take the
    // old text's size. A fitted width of 180 gives a backing of 280.
    fitter->SetLayoutHorizontal();
    const auto* fitted = fitter->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (fitted != nullptr)
        backing->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, fitted->GetWidth() + 100.0f);
}

// Static, so it holds for every header until replaced; passing an empty function goes back to the
// map loader.
void EventHeader::SetMapSwitch(std::function<void(const std::string&)> switchToMap)
{
    s_MapSwitch = std::move(switchToMap);
}

void EventHeader::SwitchBack()
{
    // Set before the switch: if the map change is raised within the call, SetData clears the flag
    // for the new map, and setting it afterwards would stop that map's countdown. It also limits
    // the missing-loader warning to one instead of one per frame.
    m_EventOverSwitchingMap = true;
    if (s_MapSwitch)
        s_MapSwitch(MapsTuning::LastNonEventMapDataID());
    else if (MapLoader* loader = MapLoader::Instance())
        loader->SwitchToMap(MapsTuning::LastNonEventMapDataID());
    else
        GameDebug::LogWarning("EventHeader: no map loader to switch back from \"" + m_EventKey + "\"");
}

void EventHeader::Update()
{
    OnFrame();
}

// Rewrites the timer only when its text changes, which spares the layout pass in SetTimer on the
// other frames.
void EventHeader::OnFrame()
{
    if (m_EventOverSwitchingMap || m_EventKey.empty())
        return;
    const std::int64_t r = EventsManager::TimeUntilEnd(m_EventKey);
    if (r <= 0)
    {
        SwitchBack();
        return;
    }
    if (std::string text = TimerText(r); text != m_ShownTimer)
        SetTimer(text);
}

// The strings are registered apart from the C++ names, so renaming a member here does not change
// the name it is registered under.
void EventHeader::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EventHeader>("EventHeader")
        .Field("m_Content", &EventHeader::m_Content)
        .Field("m_TimerBacking", &EventHeader::m_TimerBacking)
        .Field("m_TimerContentFitter", &EventHeader::m_TimerContentFitter)
        .Field("m_EventTimer", &EventHeader::m_EventTimer)
        .Field("m_ProgressBG", &EventHeader::m_ProgressBG)
        .Field("m_ProgressForeground", &EventHeader::m_ProgressForeground)
        .Field("m_ProgressFGRight", &EventHeader::m_ProgressFGRight)
        .Field("m_MarkerContainer", &EventHeader::m_MarkerContainer)
        .Field("m_MilestoneMarkerPrefab", &EventHeader::m_MilestoneMarkerPrefab)
        .Field("m_ProgressText", &EventHeader::m_ProgressText)
        .Field("m_LeaderboardDisplayButton", &EventHeader::m_LeaderboardDisplayButton)
        .Field("m_LeaderboardButtonBacking", &EventHeader::m_LeaderboardButtonBacking)
        .Field("m_GreyoutColor", &EventHeader::m_GreyoutColor)
        .Field("m_LeaderboardTooltip", &EventHeader::m_LeaderboardTooltip);
    Engine::UI::EventMethodRegistry::Register<EventHeader>("ShowLeaderboard", &EventHeader::ShowLeaderboard);
    Engine::UI::EventMethodRegistry::Register<EventHeader>("RefreshHeader", &EventHeader::RefreshHeader);
}
