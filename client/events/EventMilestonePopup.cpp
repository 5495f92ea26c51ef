/*
 * Builds and runs the milestone ladder of the active event. OnPush reads the event's tuning,
 * creates the rows with their dividers and subscribes to the game event that matches the threshold
 * type. PushedIn then sizes the scroll content and places the dividers; CheckCompletion must come
 * after that, because it turns divider positions into the fill height and picks the divider to
 * scroll to. While the screen is up, the subscribed event leads back to CheckCompletion, directly
 * or through a coroutine that waits for popups above. OnPopOut stops that wait and destroys the
 * rows and dividers.
 */
#include "events/EventMilestonePopup.h"

#include "events/EventsManager.h"
#include "events/MilestonePanel.h"
#include "events/MilestonePanelUnique.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/IScreenHandler.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// Wraps a callable in the typed delegate that AddListener takes. The lambdas passed in this file
// capture a raw this, so the returned handle has to be kept and removed before the screen is
// destroyed.
template <class E, class F> EventManager::EventListenerHandle Listen(F&& f)
{
    return EventManager::AddListener<E>(EventManager::EventDelegate<E>(std::forward<F>(f)));
}

// A negative time is shown as zero. OnFrame returns before it gets here with such a value, so the
// clamp matters for OnPush, which may open the screen when the event's time is already over.
std::string TimerText(std::int64_t seconds)
{
    return TimerUtils::TimeSpanToStringModified(TimeSpan::FromWholeSeconds(std::max<std::int64_t>(0, seconds)),
                                                false);
}

std::string Upper(std::string text)
{
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127. The conversion works byte by byte, so in the
    // default C locale the bytes of accented letters in UTF-8 stay as they are.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Gives 0 for a row that is gone or has no RectTransform, so SetUpScroll can use the result in its
// sums without a special case.
float RowHeight(const Engine::WeakRef<MilestonePanel>& row)
{
    const MilestonePanel* panel = row.Get();
    const auto* rect =
        panel != nullptr ? panel->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    return rect != nullptr ? rect->GetHeight() : 0.0f;
}
} // namespace

// These two listeners live from Awake to OnDestroy, not from push to pop: the first one is what
// opens the screen, so it has to be in place while the screen is not shown. The listener for the
// threshold type is held apart in m_ThresholdHandle because it changes with each push.
void EventMilestonePopup::Awake()
{
    m_Handles.push_back(Listen<GameEvents::ShowEventMilestoneEvent>(
        [this](const GameEvents::ShowEventMilestoneEvent&)
        {
            if (ScreenManager* screens = ScreenManager::Instance())
                screens->PushPopup(ScreenID(), {});
        }));
    m_Handles.push_back(Listen<GameEvents::ShowToolTip>(
        [this](const GameEvents::ShowToolTip&)
        {
            // A tooltip stops the list where it is, so the content does not glide on beneath it.
            if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
                scroll->StopMovement();
        }));
}

// The listeners and the waiting coroutine all use this object through a raw this, so they are
// ended here before the base class finishes the teardown.
void EventMilestonePopup::OnDestroy()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    m_ThresholdHandle.Remove();
    StopCoroutine(m_PopupWait);
    ScreenBase::OnDestroy();
}

// Returns the thresholds in tuning order, first milestone at index 0. The length is the smaller of
// the tuning list and m_TotalMilestoneCount, so with 4 entries and a total of 5 it is 4, and with
// 6 entries it is 5. The total must therefore be set before the call. The initial total of -1 is
// raised to 0 and gives an empty list.
std::vector<std::int64_t> EventMilestonePopup::Thresholds() const
{
    std::vector<std::int64_t> thresholds;
    const QSDK::JSONNode milestones = EventsManager::GetEventTuningNode(m_EventKey).Get("milestones");
    const int count = milestones != nullptr && milestones.IsArray() ? static_cast<int>(milestones.GetChildCount()) : 0;
    if (count < m_TotalMilestoneCount)
        GameDebug::LogWarning("EventMilestonePopup: the event \"" + m_EventKey + "\" lists " +
                              std::to_string(count) + " milestones of " + std::to_string(m_TotalMilestoneCount) +
                              "; the screen uses the shorter list");
    for (int i = 0; i < std::min(count, std::max(0, m_TotalMilestoneCount)); ++i)
    {
        const QSDK::JSONNode threshold = milestones.Get(i).Get("threshold");
        // An entry without a numeric threshold still takes its place as 0. Skipping it would shift
        // the later indices, which OnPush also uses to look up the rewards of the same milestone.
        thresholds.push_back(threshold.IsNumber() ? threshold.GetLong() : 0);
    }
    return thresholds;
}

// Decides whether a milestone below the final one gets the unique row prefab: one Manager or
// Collectible among its rewards is enough, and an empty list gives the normal row.
bool EventMilestonePopup::HasLargeReward(const std::vector<std::string>& rewards) const
{
    for (const std::string& id : rewards)
    {
        const std::string type = Catalog::GetItem(id)->Type();
        if (type == "Manager" || type == "Collectible")
            return true;
    }
    return false;
}

// The order matters: the event key comes first because the later reads go through it, then the
// counts and threshold type, then the old rows are cleared and the new ones built. Sizes and
// positions are left to PushedIn.
void EventMilestonePopup::OnPush(const ScreenInitInfo&)
{
    m_EventKey = EventsManager::GetActiveMapDataKey();
    m_ShownTimer.clear();
    SetTimer(TimerText(EventsManager::TimeUntilEnd(m_EventKey)));
    const QSDK::JSONNode node = EventsManager::GetEventTuningNode(m_EventKey);
    const QSDK::JSONNode title = node != nullptr && node.IsObject() ? node.Get("title") : QSDK::JSONNode();
    if (Engine::UI::Text* name = m_EventName.Get())
        name->SetText(Upper(LocalizationManager::Get(title.IsString() ? title.GetString() : std::string())));

    // Thresholds needs the total, AddPanel hands these three values to each new row, and
    // SubscribeThresholdType picks its event by the type, so they are read before any of that
    // runs.
    m_TotalMilestoneCount = EventsManager::GetNumMilestones(m_EventKey);
    m_EventThresholdType = EventsManager::GetEventThresholdType(m_EventKey);
    m_CurMilestonesAchieved = static_cast<int>(EventsManager::GetNumMilestonesReached(m_EventKey));

    // Removes what an earlier push may have left, as AddPanel only appends to m_Rows and
    // m_Dividers.
    ResetTransforms();
    m_PrevMilestoneAmount = 0;

    // Rows top-down: the final milestone, the others from the last but one down to the first, the filler.
    const std::vector<std::int64_t> thresholds = Thresholds();
    const int n = static_cast<int>(thresholds.size());
    const QSDK::JSONNode milestones = node != nullptr && node.IsObject() ? node.Get("milestones") : QSDK::JSONNode();
    // The final milestone takes the unique prefab whatever its rewards are. With five milestones
    // the rows are made for the indices 4, 3, 2, 1, 0 and then -1 for the filler. CheckCompletion
    // relies on this order when it turns a reached count into a divider index.
    if (n > 0)
        AddPanel(true, thresholds[n - 1], n - 1);
    for (int i = n - 2; i >= 0; --i)
    {
        std::vector<std::string> rewards;
        const QSDK::JSONNode items = milestones.Get(i).Get("reward_items");
        for (int j = 0; items != nullptr && items.IsArray() && j < items.GetChildCount(); ++j)
            if (items.Get(j).IsString())
                rewards.push_back(items.Get(j).GetString());
        AddPanel(HasLargeReward(rewards), thresholds[i], i);
    }
    // The filler has index -1 and threshold 0. Its divider is the starting point of the fill while
    // no milestone has been reached.
    AddPanel(false, 0, -1);
    if (VerticalList* list = m_PanelList.Get())
        list->Reposition();
    SubscribeThresholdType();
}

// Appends one row and, where the template and container exist, one divider for the same milestone.
// Built in step, entry j of m_Rows and entry j of m_Dividers belong together, which SetUpScroll
// uses to align them. A negative index marks the filler.
void EventMilestonePopup::AddPanel(bool unique, std::int64_t threshold, int index)
{
    VerticalList* list = m_PanelList.Get();
    // The cast gives both branches of the conditional the same pointer type; from here on the
    // unique row is handled as a plain MilestonePanel.
    MilestonePanel* prefab = unique ? static_cast<MilestonePanel*>(m_UniquePanelPrefab.Get()) : m_PanelPrefab.Get();
    if (list == nullptr || prefab == nullptr)
        return;
    Engine::GameObject* row = Engine::Instantiate(prefab->GetGameObject(), list->GetTransform());
    const std::string name = index < 0 ? std::string("Filler") : std::to_string(index);
    row->SetName("Milestone_" + name);
    row->SetActive(true);
    auto* panel = row->GetComponent<MilestonePanel>();
    panel->Initialize(m_EventKey, threshold, index, m_CurMilestonesAchieved, m_TotalMilestoneCount,
                      m_EventThresholdType);
    m_Rows.emplace_back(panel);
    Engine::GameObject* template_ = m_Divider.Get();
    Engine::UI::RectTransform* container = m_PartitionContainer.Get();
    if (template_ == nullptr || container == nullptr)
        return;
    Engine::GameObject* divider = Engine::Instantiate(template_, container->GetTransform());
    divider->SetName("Divider_" + name);
    divider->SetActive(true);
    if (auto* label = divider->GetComponentInChildren<Engine::UI::Text>(true))
        label->SetText(BigNumber(static_cast<double>(threshold)).ToString(true, true, true));
    m_Dividers.emplace_back(divider);
}

// Returns the screen to an empty ladder. It runs before a build in OnPush and again in OnPopOut,
// so it has to cope with rows that are already gone, hence the check of each weak reference.
void EventMilestonePopup::ResetTransforms()
{
    for (const Engine::WeakRef<MilestonePanel>& row : m_Rows)
        if (MilestonePanel* panel = row.Get())
            Engine::DestroyImmediate(panel->GetGameObject());
    for (const Engine::WeakRef<Engine::GameObject>& divider : m_Dividers)
        if (Engine::GameObject* object = divider.Get())
            Engine::DestroyImmediate(object);
    m_Rows.clear();
    m_Dividers.clear();
    // The completed panel is one of the dividers just destroyed, so it is dropped with them until
    // CheckCompletion chooses a new one.
    m_CompletedPanel = nullptr;
    if (Engine::UI::RectTransform* content = m_ScrollContentRect.Get())
        content->SetSizeDelta({0.0f, 0.0f});
    if (Engine::UI::RectTransform* group = m_ProgressGroupRectTransform.Get())
    {
        group->SetSizeDelta({0.0f, 0.0f});
        // Only the vertical offset is reset, since SetUpScroll computes that anew; the horizontal
        // one is kept as it was laid out.
        group->SetAnchoredPosition({group->GetAnchoredPosition().x, 0.0f});
    }
}

// Chooses the one event that can move the progress value for this threshold type. Station events
// and the currency fallback refresh at once, while the manager and customer types go through
// WaitCheckCompletion. A type not named here counts as a currency type.
void EventMilestonePopup::SubscribeThresholdType()
{
    // This runs on every push, so the previous listener is removed first; otherwise a change of
    // event could leave two of them calling into the screen.
    m_ThresholdHandle.Remove();
    const std::string& kind = m_EventThresholdType;
    if (kind == "UpgradesPurchased" || kind == "StationsOwned")
        m_ThresholdHandle = Listen<GameEvents::UpdateStationEvent>(
            [this](const GameEvents::UpdateStationEvent&) { CheckCompletion(); });
    else if (kind == "ManagersOwned")
        m_ThresholdHandle = Listen<GameEvents::CheckMilestoneProgressEvent>(
            [this](const GameEvents::CheckMilestoneProgressEvent&) { WaitCheckCompletion(); });
    else if (kind == "CustomersServed")
        m_ThresholdHandle = Listen<GameEvents::CustomersServedUpdatedEvent>(
            [this](const GameEvents::CustomersServedUpdatedEvent&) { WaitCheckCompletion(); });
    else if (kind == "SpecialCustomersServed")
        m_ThresholdHandle = Listen<GameEvents::SpecialCustomersServedUpdatedEvent>(
            [this](const GameEvents::SpecialCustomersServedUpdatedEvent&) { WaitCheckCompletion(); });
    else
        m_ThresholdHandle =
            Listen<GameEvents::CurrencyUpdated>([this](const GameEvents::CurrencyUpdated&) { CheckCompletion(); });
}

// Further events during a running wait can be dropped without loss, because CheckCompletion reads
// the current values when the wait ends. Nothing is started while the object is inactive in the
// hierarchy.
void EventMilestonePopup::WaitCheckCompletion()
{
    if (m_PopupWait.IsRunning() || !GetGameObject()->GetActiveInHierarchy())
        return;
    m_PopupWait = StartCoroutine(WaitForPopupsAbove());
}

Engine::Coroutine EventMilestonePopup::WaitForPopupsAbove()
{
    // The screen waits only for popups shown above itself on its layer.
    for (;;)
    {
        // The screen manager and the active popup are looked up again each frame, so nothing is
        // held across the co_await that could change meanwhile.
        const ScreenManager* screens = ScreenManager::Instance();
        const IScreenHandler* popups = screens != nullptr ? screens->Popups() : nullptr;
        const ScreenBase* active = popups != nullptr ? popups->ActiveScreen() : nullptr;
        if (active == nullptr || active == this)
            break;
        co_await Engine::NextFrame{};
    }
    // The handle is cleared before the refresh, so that an event arriving from then on can start a
    // new wait.
    m_PopupWait = {};
    CheckCompletion();
}

// Runs once the rows exist. SetUpScroll places the dividers, CheckCompletion sets m_CompletedPanel
// and the fill from those places, and the scroll offset is then worked out from that panel. The
// scroll rect is switched off meanwhile so that it does not move the content during these steps.
void EventMilestonePopup::PushedIn()
{
    ScreenBase::PushedIn();
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    if (scroll != nullptr)
        scroll->SetEnabled(false);
    SetUpScroll();
    CheckCompletion();
    Engine::GameObject* completed = m_CompletedPanel.Get();
    Engine::UI::RectTransform* container = m_PartitionContainer.Get();
    Engine::UI::RectTransform* content = m_ScrollContentRect.Get();
    if (scroll != nullptr && completed != nullptr && container != nullptr && content != nullptr)
    {
        // Both points are brought into the space of the scroll view, so their difference is in the
        // view's own units. With the container at 0, the completed divider at -800 and a divider
        // height of 40, the content is set to a local y of 0 + 800 + 20 = 820.
        const Engine::Transform* view = scroll->GetTransform();
        const float a = view->InverseTransformPoint(container->GetPosition()).y;
        const float b = view->InverseTransformPoint(completed->GetTransform()->GetPosition()).y;
        const auto* rect = completed->GetComponent<Engine::UI::RectTransform>();
        const float h = rect != nullptr ? rect->GetHeight() : 0.0f;
        Engine::Transform* moved = content->GetTransform();
        const Engine::Vector3 local = moved->GetLocalPosition();
        moved->SetLocalPosition({local.x, a - b + 0.5f * h, local.z});
    }
    if (scroll != nullptr)
        scroll->SetEnabled(true);
}

// Needs the list to have been repositioned by OnPush, since it reads the list height and the row
// positions.
void EventMilestonePopup::SetUpScroll()
{
    VerticalList* list = m_PanelList.Get();
    if (list == nullptr || m_Rows.empty())
        return;
    const float height = list->Height();
    if (Engine::UI::RectTransform* content = m_ScrollContentRect.Get())
        content->SetSizeDelta({0.0f, height});
    // The front row is the top one and the back row the bottom one, following the order in which
    // OnPush added them.
    const float first = RowHeight(m_Rows.front());
    const float last = RowHeight(m_Rows.back());
    if (Engine::UI::RectTransform* group = m_ProgressGroupRectTransform.Get())
    {
        // With a list height of 1500, a bottom buffer of 50, a top row of 300 and a bottom row of
        // 100, the group becomes 1150 high and its anchored y is 30 - 300 = -270.
        group->SetSizeDelta({0.0f, height - list->BottomBuffer() - first});
        group->SetAnchoredPosition({group->GetAnchoredPosition().x, 0.3f * last - first});
    }
    Engine::UI::RectTransform* container = m_PartitionContainer.Get();
    for (std::size_t j = 0; j < m_Dividers.size() && j < m_Rows.size() && container != nullptr; ++j)
    {
        Engine::GameObject* divider = m_Dividers[j].Get();
        const MilestonePanel* row = m_Rows[j].Get();
        if (divider == nullptr || row == nullptr)
            continue;
        // Each divider takes its x from the container and sits three quarters of the row height
        // below the row's position: a row at y 500 with height 200 puts it at 350. World positions
        // are used because rows and dividers have different parents.
        const Engine::Vector3 at = row->GetTransform()->GetPosition();
        divider->GetTransform()->SetPosition(
            {container->GetPosition().x, at.y - 0.75f * RowHeight(m_Rows[j]), 0.0f});
    }
    if (Engine::GameObject* first_ = m_Dividers.front().Get())
        if (Engine::UI::RectTransform* bar = m_ProgressRectTransform.Get())
        {
            // This reads the position that the loop above has just given the top divider, so it
            // has to follow that loop.
            const float y0 = first_->GetTransform()->GetLocalPosition().y;
            bar->SetSizeDelta({0.0f, y0});
            bar->GetTransform()->SetLocalPosition({bar->GetTransform()->GetLocalPosition().x, y0, 0.0f});
        }
}

std::int64_t EventMilestonePopup::ReadProgressValue() const
{
    return EventsManager::ProgressValue(m_EventKey, m_EventThresholdType);
}

// Can be called at any time while the screen is up, as it derives everything from the event's
// current state. Rows are refreshed only when the reached count differs from the stored one; the
// progress text and the fill are updated on each call.
void EventMilestonePopup::CheckCompletion()
{
    const int reached = static_cast<int>(EventsManager::GetNumMilestonesReached(m_EventKey));
    if (reached != m_CurMilestonesAchieved)
    {
        m_CurMilestonesAchieved = reached;
        for (const Engine::WeakRef<MilestonePanel>& row : m_Rows)
            if (MilestonePanel* panel = row.Get())
                panel->Refresh(reached);
    }
    if (m_EventKey.empty())
        return;
    m_TotalEarningsValue = ReadProgressValue();
    const std::vector<std::int64_t> thresholds = Thresholds();
    const int n = static_cast<int>(thresholds.size());
    // With thresholds 100 and 250 and one milestone reached, the previous amount is 100 and the
    // delta 150, so a progress of 175 is half of the way. When every milestone is reached there is
    // no next threshold and the old amounts stay; the fill does not depend on them then, as both
    // indices below are clamped to the same divider.
    if (reached >= 0 && reached < n)
    {
        m_PrevMilestoneAmount = reached > 0 ? thresholds[reached - 1] : 0;
        m_DeltaMilestoneAmount = thresholds[reached] - m_PrevMilestoneAmount;
    }
    if (Engine::UI::Text* value = m_CurrentProgressValue.Get())
        value->SetText(BigNumber(static_cast<double>(m_TotalEarningsValue)).ToString(true, true, true));
    if (m_Dividers.empty())
        return;
    // Dividers run from the top down while reached counts from the bottom up. With n = 5 and 2
    // reached, the next one is divider 2 and the completed one divider 3. With none reached, the
    // completed one is divider 5, the filler; with all 5 reached, both become 0.
    const int last = static_cast<int>(m_Dividers.size()) - 1;
    const int nextIndex = std::clamp(n - 1 - reached, 0, last);
    const int completedIndex = std::clamp(n - reached, 0, last);
    Engine::GameObject* next = m_Dividers[nextIndex].Get();
    Engine::GameObject* completed = m_Dividers[completedIndex].Get();
    m_CompletedPanel = completed;
    Engine::UI::RectTransform* container = m_PartitionContainer.Get();
    if (next == nullptr || completed == nullptr || container == nullptr)
        return;
    // Two equal thresholds leave no way to go: the next one counts as reached.
    const double t = m_DeltaMilestoneAmount > 0 ? static_cast<double>(m_TotalEarningsValue - m_PrevMilestoneAmount) /
                                                      static_cast<double>(m_DeltaMilestoneAmount)
                                                : 1.0;
    const float completedY = completed->GetTransform()->GetLocalPosition().y;
    const float nextY = next->GetTransform()->GetLocalPosition().y;
    // The base is the part of the container below the completed divider, with local y taken as the
    // distance from the top. For a height of 1000, the completed divider at -800, the next at -600
    // and t = 0.25, the fill is 200 + 0.25 * 200 = 250.
    const double base = container->GetHeight() - std::fabs(completedY);
    const double fill = t >= 1.0 ? base : base + t * std::fabs(nextY - completedY);
    m_FillHeight = static_cast<float>(std::max(0.0, fill));
    if (Engine::UI::RectTransform* bar = m_ProgressFG.Get())
        bar->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, m_FillHeight);
}

// Progress events are cut off as soon as closing begins; the next OnPush subscribes again.
void EventMilestonePopup::Close()
{
    ScreenBase::Close();
    m_ThresholdHandle.Remove();
}

// The wait is stopped before the rows go, so it cannot end in a CheckCompletion on an emptied
// ladder.
void EventMilestonePopup::OnPopOut()
{
    ScreenBase::OnPopOut();
    StopCoroutine(m_PopupWait);
    m_PopupWait = {};
    ResetTransforms();
}

// Stores the text as well as showing it, because OnFrame compares against m_ShownTimer to decide
// whether anything has changed.
void EventMilestonePopup::SetTimer(const std::string& text)
{
    m_ShownTimer = text;
    if (Engine::UI::Text* timer = m_EventTimer.Get())
        timer->SetText(text);
    Engine::UI::ContentSizeFitter* fitter = m_TimerContentFitter.Get();
    Engine::UI::RectTransform* backing = m_TimerBacking.Get();
    if (fitter == nullptr || backing == nullptr)
        return;
    // The fitter is run here so that the width read next belongs to the new text. The backing is
    // 100 wider than that: a text of 240 gives 340.
    fitter->SetLayoutHorizontal();
    if (const auto* fitted = fitter->GetGameObject()->GetComponent<Engine::UI::RectTransform>())
        backing->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, fitted->GetWidth() + 100.0f);
}

void EventMilestonePopup::Update()
{
    OnFrame();
}

// Touches the label only when the formatted text changes, which also saves resizing the backing
// each frame. Once the time is up, the last text stays.
void EventMilestonePopup::OnFrame()
{
    if (!IsPushed() || m_EventKey.empty())
        return;
    const std::int64_t r = EventsManager::TimeUntilEnd(m_EventKey);
    if (r <= 0)
        return;
    if (std::string text = TimerText(r); text != m_ShownTimer)
        SetTimer(text);
}

// The result keeps one entry per stored row, so a destroyed row appears as a null pointer and the
// indices still match those of Dividers.
std::vector<MilestonePanel*> EventMilestonePopup::Rows() const
{
    std::vector<MilestonePanel*> rows;
    for (const Engine::WeakRef<MilestonePanel>& row : m_Rows)
        rows.push_back(row.Get());
    return rows;
}

std::vector<Engine::GameObject*> EventMilestonePopup::Dividers() const
{
    std::vector<Engine::GameObject*> dividers;
    for (const Engine::WeakRef<Engine::GameObject>& divider : m_Dividers)
        dividers.push_back(divider.Get());
    return dividers;
}

// The methods above read these references but do not assign them; they are exposed here by name.
// The event key, counts and amounts are left out because OnPush and CheckCompletion set them.
void EventMilestonePopup::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<EventMilestonePopup>("EventMilestonePopup"))
        .Field("m_EventName", &EventMilestonePopup::m_EventName)
        .Field("m_TimerBacking", &EventMilestonePopup::m_TimerBacking)
        .Field("m_TimerContentFitter", &EventMilestonePopup::m_TimerContentFitter)
        .Field("m_EventTimer", &EventMilestonePopup::m_EventTimer)
        .Field("m_PanelList", &EventMilestonePopup::m_PanelList)
        .Field("m_PanelPrefab", &EventMilestonePopup::m_PanelPrefab)
        .Field("m_UniquePanelPrefab", &EventMilestonePopup::m_UniquePanelPrefab)
        .Field("m_ScrollRect", &EventMilestonePopup::m_ScrollRect)
        .Field("m_ScrollContentRect", &EventMilestonePopup::m_ScrollContentRect)
        .Field("m_ProgressGroupRectTransform", &EventMilestonePopup::m_ProgressGroupRectTransform)
        .Field("m_ProgressRectTransform", &EventMilestonePopup::m_ProgressRectTransform)
        .Field("m_ProgressFG", &EventMilestonePopup::m_ProgressFG)
        .Field("m_CurrentProgressValue", &EventMilestonePopup::m_CurrentProgressValue)
        .Field("m_PartitionContainer", &EventMilestonePopup::m_PartitionContainer)
        .Field("m_Divider", &EventMilestonePopup::m_Divider);
    Engine::UI::EventMethodRegistry::Register<EventMilestonePopup>("Close", &EventMilestonePopup::Close);
}
