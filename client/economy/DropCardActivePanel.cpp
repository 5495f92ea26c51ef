/*
 * Binds one owned drop card to its store panel and keeps it current through claims and countdowns.
 * Initialize stores the card id and leads to SetState, which asks GoldDropManager for the next
 * claimable interval and sets labels, icons and timer. An expanded panel goes through
 * RefreshExpanded, which runs SetState first and then fills the calendar. Update and OnClaim
 * return to the same two methods, so the card's state is read afresh instead of being patched
 * here. OnPress, OnClaim and SetToActiveDay rely on the m_NextClaimableIndex that the last
 * SetState left.
 */
#include "economy/DropCardActivePanel.h"

#include "audio/AudioManagerBehaviour.h"
#include "audio/UIAudioLookup.h"
#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/NumberFormat.h"
#include "core/ServerTimer.h"
#include "economy/DropCardDay.h"
#include "economy/GoldDropManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "ui/ColorObject.h"
#include "ui/DropCardDayList.h"
#include "ui/UIGradient.h"
#include "ui/UIGreyscale.h"
#include "ui/VerticalGrid.h"

#include "Engine/ColorUtility.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

namespace
{
using State = GoldDropManager::GD_Interval_State;

// A reference that resolves to null is passed over, so a layout can leave a part unbound; the
// collapsed and expanded layouts share this code.
void Show(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

// Switches the label's whole game object, not just its Text component, so anything attached to
// that object goes with it.
void ShowLabel(const Engine::WeakRef<Engine::UI::Text>& label, bool shown)
{
    if (Engine::UI::Text* text = label.Get())
        text->GetGameObject()->SetActive(shown);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// A value that is not a number counts as 0 and a fraction is cut off, so 2.9 gives 2; callers need
// no check of their own for an absent key.
int64_t Whole(const QSDK::JSONNode& node)
{
    return node.IsNumber() ? static_cast<int64_t>(node.GetDouble()) : 0;
}
} // namespace

const std::vector<AnimationKey>& DropCardActivePanel::ON_CLAIM_AUDIO_EVENT_PATH()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<AnimationKey> path{AnimationKey("DropCard")};
    return path;
}

// Constructor and destructor are defined here because the header only forward-declares
// ServerTimer, and the unique_ptr member needs the complete type to delete it.
DropCardActivePanel::DropCardActivePanel() = default;
DropCardActivePanel::~DropCardActivePanel() = default;

// Colours come from the tuning first, then from the defaults. Two entries, red and blue, give red
// at the top and blue at the bottom; a single entry fills the whole gradient, and entries past the
// second are not used.
void DropCardActivePanel::ApplyBackingColours(UIGradient* gradient, const QSDK::JSONNode& tuning,
                                              const std::vector<Engine::WeakRef<ColorObject>>& defaults)
{
    if (gradient == nullptr)
        return;
    std::vector<Engine::Color> colours;
    // Unreadable entries are dropped and the rest move up: a bad first entry followed by blue
    // makes blue both top and bottom. When the node is no array the loop does not run.
    const QSDK::JSONNode listed = tuning.Get(BACKING_COLOURS);
    for (int64_t i = 0; listed.IsArray() && i < listed.GetChildCount(); ++i)
    {
        Engine::Color colour;
        if (listed.Get(i).IsString() &&
            Engine::ColorUtility::TryParseHtmlString(listed.Get(i).GetString(), colour))
            colours.push_back(colour);
        else
            Engine::Debug::LogWarning("DropCardActivePanel: \"BackingColours\" entry " + std::to_string(i) +
                                      " is no colour; it is left out");
    }
    // The defaults step in only when no listed colour could be read; they are never mixed with
    // listed ones.
    if (colours.empty())
        for (const auto& colour : defaults)
            colours.push_back(ColorObject::ToColor(colour.Get()));
    if (colours.empty())
        return;
    const Engine::Color top = colours[0];
    const Engine::Color bottom = colours.size() > 1 ? colours[1] : colours[0];
    gradient->SetColors(top, top, bottom, bottom);
}

void DropCardActivePanel::ShowIcons(bool overlapping)
{
    Show(m_OverlappingIcon, overlapping);
    Show(m_Icon, !overlapping);
}

// Stops the scroll view and puts its content back at the origin while the cells are rebuilt.
// SetToActiveDay switches scrolling on again once the list is in place.
void DropCardActivePanel::HoldScrolling()
{
    if (Engine::UI::ScrollRect* scroll = m_CalendarScroll.Get())
    {
        scroll->SetEnabled(false);
        if (Engine::UI::RectTransform* content = scroll->GetContent())
            content->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void DropCardActivePanel::Initialize(const std::string& goldDropID, bool fireAnalytics)
{
    m_GoldDropId = goldDropID;
    if (!m_IsExpanded)
    {
        SetState();
        return;
    }
    HoldScrolling();
    // Cells of the card bound before are cleared first, as RefreshExpanded then fills the list for
    // the new id.
    if (DropCardDayList* days = m_DayCardList.Get())
        days->Clear();
    RefreshExpanded(fireAnalytics);
}

void DropCardActivePanel::SetState()
{
    // Dropped before anything else, so that neither the early return nor a ready grant leaves an
    // old countdown running in Update.
    m_Timer.reset();
    const int current = GoldDropManager::GetGoldDropCurrentIntervalIdx(m_GoldDropId);
    m_NextClaimableIndex = current;
    if (current < 0)
    {
        // The card is gone (retired, or never owned): the store rebuilds its panels without it.
        EventManager::Raise(GameEvents::StoreRefreshEvent());
        return;
    }
    State state = GoldDropManager::GetGoldDropIntervalState(m_GoldDropId, current);
    // A current interval that is already settled cannot be claimed, so the panel looks one ahead:
    // with interval 4 claimed, the next claimable index is 5 and the state is that of 5.
    if (state == State::Claimed || state == State::Missed)
    {
        m_NextClaimableIndex = current + 1;
        state = GoldDropManager::GetGoldDropIntervalState(m_GoldDropId, m_NextClaimableIndex);
    }
    Show(m_Pip, state == State::Ready);
    // Both texts are hidden first, so at most one of them shows after the branches below, whatever
    // the previous state was.
    ShowLabel(m_ClaimText, false);
    ShowLabel(m_NextText, false);
    const std::shared_ptr<CatalogProduct> product = GoldDropManager::GetGoldDropProduct(m_GoldDropId);
    const std::shared_ptr<CatalogItem> item = product != nullptr ? product->CatalogItem() : nullptr;
    SetText(m_Title, item != nullptr ? item->Name() : std::string());
    if (state == State::Pending)
    {
        ShowLabel(m_NextText, true);
        // The label gets its first text from the manager at once; after that, Update rewrites it
        // from this timer.
        m_Timer = GoldDropManager::CreateDropTimer(m_GoldDropId, m_NextClaimableIndex);
        const std::string due = GoldDropManager::GetGoldDropIdxTime(m_GoldDropId, m_NextClaimableIndex);
        SetText(m_TimerLabel, due);
        ShowLabel(m_TimerLabel, !due.empty());
    }
    else if (state == State::Ready)
    {
        ShowLabel(m_ClaimText, true);
        ShowLabel(m_TimerLabel, false);
    }
    // Counts from one and follows the current interval, not the next claimable one: with interval
    // 4 already claimed the number stays 5, although the countdown is for interval 5.
    if (!m_IsExpanded)
        SetText(m_DayText, NumberFormat::ToFixed(static_cast<double>(std::max(current, 0) + 1), 0, true));
    const QSDK::JSONNode record = GoldDropManager::GetGoldDropData(m_GoldDropId);
    ShowIcons(Whole(record.Get(REPEAT_BONUS_COUNT)) > 0);
    // Only a ready grant takes the grey off the button. A grey button still answers a tap, since
    // OnPress then toggles the panel.
    if (UIGreyscale* grey = m_ButtonGreyscale.Get())
        grey->SetGreyscale(state == State::Ready ? 0.0f : 1.0f);
    // The tuning is looked up by the drop id in the card's record, not by m_GoldDropId, which
    // identifies the owned card.
    ApplyBackingColours(
        m_BackingGradient.Get(),
        GoldDropManager::GetGoldDropTuning(record.Get(GoldDropManager::DROP_ID).ConvertToString()),
        m_DefaultBackingColors);
}

void DropCardActivePanel::RefreshExpanded(bool fireAnalytics)
{
    if (!m_IsExpanded)
        return;
    HoldScrolling();
    // Must come first, as it sets the index tested next. A negative index means that SetState has
    // already asked for a store refresh, so there is no calendar to fill.
    SetState();
    if (m_NextClaimableIndex < 0)
        return;
    const QSDK::JSONNode record = GoldDropManager::GetGoldDropData(m_GoldDropId);
    const QSDK::JSONNode tuning =
        GoldDropManager::GetGoldDropTuning(record.Get(GoldDropManager::DROP_ID).ConvertToString());
    // A negative count is raised to 0, which leaves an empty calendar and a total of 0.
    const int drops = static_cast<int>(std::max<int64_t>(Whole(tuning.Get("Drops")), 0));
    const int perDay = static_cast<int>(Whole(tuning.Get({"IntervalCurrency", Currency::PREMIUM})));
    DropCardDayList* days = m_DayCardList.Get();
    int64_t claimedSum = 0;
    int claimed = 0;
    int missed = 0;
    for (int i = 0; i < drops; ++i)
    {
        const State state = GoldDropManager::GetGoldDropIntervalState(m_GoldDropId, i);
        DropCardDay* day = days != nullptr ? days->Item(i) : nullptr;
        // The cell may be null, but the interval's state is still counted below, so the tally and
        // the analytics do not depend on the list being bound.
        if (day != nullptr)
        {
            // Starts every cell without the bonus look and with its bonus set back to 0; the bonus
            // pass further down can therefore run on each refresh without adding up.
            day->Initialize(i, perDay, false, state == State::Claimed, state == State::Missed);
            day->GetGameObject()->SetActive(true);
        }
        if (state == State::Claimed)
        {
            ++claimed;
            claimedSum += perDay;
        }
        else if (state == State::Missed)
            ++missed;
    }
    // A pool grown for a longer card keeps its cells: those past this card's days are hidden.
    for (int i = drops; days != nullptr && i < days->Count(); ++i)
        if (DropCardDay* day = days->Item(i))
            day->GetGameObject()->SetActive(false);
    // Comes after cells are shown and hidden, and before SetToActiveDay, which reads the cells'
    // positions.
    if (VerticalGrid* grid = m_CalendarGrid.Get())
        grid->Reposition();
    if (record.HasKey(REPEAT_BONUS_COUNT))
    {
        // The bonus covers the first days and is capped at the card's length: a count of 40 on a
        // card of 30 drops marks 30 cells.
        const int64_t bonus = std::min<int64_t>(Whole(record.Get(REPEAT_BONUS_COUNT)), drops);
        for (int i = 0; days != nullptr && i < bonus; ++i)
            if (DropCardDay* day = days->Item(i))
                day->AddQuantity(perDay);
        ShowIcons(bonus > 0);
    }
    else
        ShowIcons(false);
    // With 50 a day, 30 drops and 3 claimed intervals, the two sides are 150 and 1500. The total
    // is multiplied as a double, so it cannot overflow an int.
    SetText(m_PremiumTallyText,
            Currency::PREMIUM_INLINE + NumberFormat::ToFixed(static_cast<double>(claimedSum), 0, true) + "/" +
                BigNumber(static_cast<double>(drops) * perDay).ToString(false, false, false));
    SetToActiveDay();
    if (fireAnalytics)
        AnalyticsManager::ViewDropCardScreen(claimed, missed,
                                             static_cast<int>(Whole(record.Get(GoldDropManager::REMAINING))));
}

void DropCardActivePanel::SetToActiveDay()
{
    if (m_NextClaimableIndex < 0)
    {
        EventManager::Raise(GameEvents::StoreRefreshEvent());
        return;
    }
    Engine::UI::RectTransform* list = m_CalendarList.Get();
    VerticalGrid* grid = m_CalendarGrid.Get();
    Engine::Transform* cells = grid != nullptr ? grid->GetTransform() : nullptr;
    const int children = cells != nullptr ? cells->GetChildCount() : 0;
    // Without a cell there is nothing to aim at; the test also keeps the upper bound of the clamp
    // from falling below 0.
    if (list != nullptr && children > 0)
    {
        // The day before the next claimable one, so that the claimable day shows below it; the first
        // day has none before it and is its own target.
        const int target = std::clamp(m_NextClaimableIndex - 1, 0, children - 1);
        // With 30 cells, a next index of 0 or 1 gives cell 0, 5 gives cell 4, and 31 gives cell
        // 29.
        Engine::Transform* child = cells->GetChild(target);
        if (auto* cell = child != nullptr ? child->GetGameObject()->GetComponent<Engine::UI::RectTransform>()
                                          : nullptr)
        {
            const float y = cell->GetAnchoredPosition().y;
            const float h = cell->GetRect().height;
            // Keeps x and moves the list up by the cell's offset, but no further than its end. A
            // cell at y -300 and 100 high asks for 250; with a list of 1200 and a view of 800 the
            // cap is 400, so 250 stands, while a cell at -900 would ask for 850 and get 400.
            const Engine::Vector2 at = list->GetAnchoredPosition();
            list->SetAnchoredPosition(
                {at.x, std::min(-(y + h / 2.0f), list->GetRect().height - m_ScrollHeight)});
        }
    }
    // Done last, so the view does not scroll while the list is being placed.
    if (Engine::UI::ScrollRect* scroll = m_CalendarScroll.Get())
        scroll->SetEnabled(true);
}

void DropCardActivePanel::OnPress()
{
    // No card has been bound yet, so there is nothing to claim or toggle.
    if (m_GoldDropId.empty())
        return;
    // The state is asked for again at the tap instead of being remembered from the last refresh.
    // After the claim the panel asks to be expanded, whether or not the claim was granted, as
    // OnClaim returns no result.
    if (GoldDropManager::GetGoldDropIntervalState(m_GoldDropId, m_NextClaimableIndex) == State::Ready)
    {
        OnClaim();
        EventManager::Raise(GameEvents::DropCardToggled(m_GoldDropId, true));
        return;
    }
    // This only asks for the opposite view; m_IsExpanded itself is not changed here.
    EventManager::Raise(GameEvents::DropCardToggled(m_GoldDropId, !m_IsExpanded));
}

void DropCardActivePanel::OnClaim()
{
    // Copies keep the log and the analytics on the interval that was claimed, even if an event
    // raised in between rebinds or refreshes this panel.
    const std::string id = m_GoldDropId;
    const int claimedIndex = m_NextClaimableIndex;
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_CLAIM_GOLD_DROP), QSDK::Param(id)).GetJSONNode();
    // Only a missing answer or an explicit false refuses the claim. An answer without a boolean
    // "success" counts as granted.
    const bool refused =
        answer == nullptr || (answer.Get("success").IsBool() && !answer.Get("success").GetBool());
    const QSDK::JSONNode reward = answer != nullptr ? answer.Get("RewardData") : QSDK::JSONNode();
    if (refused)
    {
        // A refused claim (a second tap, a card already retired) grants nothing: nothing is shown.
        Engine::Debug::LogWarning("DropCardActivePanel: the claim of " + id + " was refused (" +
                                  (answer != nullptr && answer.Get("Reason").IsString()
                                       ? answer.Get("Reason").GetString()
                                       : std::string("no answer")) +
                                  ")");
    }
    else
    {
        if (UIAudioLookup* audio = AudioManagerBehaviour::GetUIAudioLookup())
            audio->PlayEvent(AnimationKey("RewardPremium"), ON_CLAIM_AUDIO_EVENT_PATH());
        if (!reward.IsObject())
            Engine::Debug::LogWarning("DropCardActivePanel: the claim of " + id +
                                      " answered no \"RewardData\"; no reward is shown");
        // Without reward data the event still goes out, carrying an empty object, so its listeners
        // hear of the claim in either case.
        EventManager::Raise(
            GameEvents::ShowRewardsEvent(reward.IsObject() ? reward : QSDK::JSONNode::ParseJSON("{}"), true));
        EventManager::Raise(GameEvents::GoldDropTimerRefreshed());
        AnalyticsManager::OnClaimDailyDrop(claimedIndex,
                                           static_cast<int>(Whole(reward.Get(Currency::PREMIUM))));
        // Goes through all the active cards the manager lists, not just the one claimed.
        for (const std::string& owned : GoldDropManager::GetActiveGoldIds())
            GoldDropManager::TryFinalizeGoldDrop(owned);
    }
    // The panel shows the claim at once, so a second tap finds nothing ready.
    if (m_IsExpanded)
        RefreshExpanded(false);
    else
        SetState();
}

void DropCardActivePanel::OnEnable()
{
    const GameManager* game = GameManager::Instance();
    // The visible height is measured only on an expanded panel and after the boot flow.
    // SetToActiveDay subtracts it from the list's height to find the furthest scroll position.
    if (m_IsExpanded && game != nullptr && game->BootflowComplete)
        if (Engine::UI::ScrollRect* scroll = m_CalendarScroll.Get())
            if (auto* view = scroll->GetGameObject()->GetComponent<Engine::UI::RectTransform>())
                m_ScrollHeight = view->GetRect().height;
}

void DropCardActivePanel::OnDisable()
{
    // Only the expanded panel fills the day list, so only it has cells to give back.
    if (m_IsExpanded)
        if (DropCardDayList* days = m_DayCardList.Get())
            days->Clear();
}

void DropCardActivePanel::Update()
{
    if (m_Timer == nullptr)
        return;
    // Written before the elapsed test, so the label also gets the timer's final text.
    SetText(m_TimerLabel, m_Timer->ToStringModified(false));
    if (!m_Timer->Elapsed())
        return;
    // The refresh below may create a timer for the following interval, so the finished one must
    // not be used past this point.
    m_Timer.reset();
    if (m_IsExpanded)
        RefreshExpanded(false);
    else
        SetState();
}

void DropCardActivePanel::RegisterType()
{
    // Each field is registered under a text beside its member pointer, and the compiler does not
    // check that the two agree when a member is renamed. The card id, index, timer and scroll
    // height are run-time state and stay out.
    Engine::ComponentRegistry::RegisterComponent<DropCardActivePanel>("DropCardActivePanel")
        .Field("m_IsExpanded", &DropCardActivePanel::m_IsExpanded)
        .Field("m_ClaimText", &DropCardActivePanel::m_ClaimText)
        .Field("m_NextText", &DropCardActivePanel::m_NextText)
        .Field("m_TimerLabel", &DropCardActivePanel::m_TimerLabel)
        .Field("m_ButtonGreyscale", &DropCardActivePanel::m_ButtonGreyscale)
        .Field("m_Pip", &DropCardActivePanel::m_Pip)
        .Field("m_DayText", &DropCardActivePanel::m_DayText)
        .Field("m_Title", &DropCardActivePanel::m_Title)
        .Field("m_Icon", &DropCardActivePanel::m_Icon)
        .Field("m_OverlappingIcon", &DropCardActivePanel::m_OverlappingIcon)
        .Field("m_BackingGradient", &DropCardActivePanel::m_BackingGradient)
        .Field("m_DefaultBackingColors", &DropCardActivePanel::m_DefaultBackingColors)
        .Field("m_DayCardList", &DropCardActivePanel::m_DayCardList)
        .Field("m_CalendarGrid", &DropCardActivePanel::m_CalendarGrid)
        .Field("m_PremiumTallyText", &DropCardActivePanel::m_PremiumTallyText)
        .Field("m_CalendarScroll", &DropCardActivePanel::m_CalendarScroll)
        .Field("m_CalendarList", &DropCardActivePanel::m_CalendarList);
    Engine::UI::EventMethodRegistry::Register<DropCardActivePanel>("OnPress", &DropCardActivePanel::OnPress);
}
