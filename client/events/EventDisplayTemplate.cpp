/*
 * Fills and runs one event card. Initialize turns the state string into a display type, stores its
 * inputs and calls SetData, which fills either the coming/running layout from the event's tuning
 * or the ended layout from the data passed in. From then on Update calls Tick each frame, which
 * rewrites the countdown and moves the type forward when time runs out. The display type therefore
 * decides both what SetData shows and which clock Tick reads. Map and reward pictures are
 * delegated to EventCardPictures.
 */
#include "events/EventDisplayTemplate.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "events/EventCardPictures.h"
#include "events/EventPlaceText.h"
#include "events/EventsManager.h"
#include "tuning/MapsTuning.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "world/MapLoader.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// Writes only when the text differs, because Tick comes here every frame while the countdown text
// changes far less often.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get(); shown != nullptr && shown->GetText() != text)
        shown->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* go = object.Get())
        go->SetActive(shown);
}

// A label is shown or hidden through its game object, so its text is kept while it is hidden.
void SetShown(const Engine::WeakRef<Engine::UI::Text>& label, bool shown)
{
    if (Engine::UI::Text* text = label.Get())
        text->GetGameObject()->SetActive(shown);
}

std::string StringOf(const QSDK::JSONNode& node, const char* key)
{
    return EventCardPictures::StringOf(node, key);
}
} // namespace

// Gives the card's parent the width and height of the card's content, so the parent takes up as
// much room as the content. Does nothing when the content, the parent or either RectTransform is
// missing.
void EventDisplayTemplate::Awake()
{
    Engine::GameObject* content = m_ContentParent.Get();
    Engine::Transform* parent = GetTransform()->GetParent();
    if (content == nullptr || parent == nullptr)
        return;
    auto* from = content->GetComponent<Engine::UI::RectTransform>();
    auto* to = parent->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (from == nullptr || to == nullptr)
        return;
    // The rectangle is read once, before the parent is resized, so that setting the width cannot
    // alter the height used in the second call, should the content's size depend on its parent.
    const Engine::Rect rect = from->GetRect();
    to->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, rect.width);
    to->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, rect.height);
}

// May be called again to refill a card. Only "active" and "coming" are recognised; any other state
// string gives an ended card, which takes its contents from ended_data instead of the tuning.
void EventDisplayTemplate::Initialize(const std::string& eventKey, const std::string& eventState,
                                      const QSDK::JSONNode& ended_data, std::function<void()> closeClbk)
{
    if (eventState == "active")
        m_DisplayType = EventDisplayType::EventStarted;
    else if (eventState == "coming")
        m_DisplayType = EventDisplayType::EventComingSoon;
    else
        m_DisplayType = EventDisplayType::EventEnded;
    m_EventKey = eventKey;
    m_EventEndedData = ended_data;
    m_CloseCallback = std::move(closeClbk);
    // Comes last because SetData reads the type, key and ended data stored above.
    SetData();
}

// Gathers image i and its outline, with nullptr for an index outside either list, so a card set up
// with fewer images than rewards asked for still works. Passes false for strict managers, which
// lets a manager without a portrait fall back to the catalog icon.
void EventDisplayTemplate::SetRewardPicture(std::size_t i)
{
    const EventCardPictures::Lookups lookups{m_CatalogAssetLookup.Get(), m_CollectibleIconsAssets.Get(),
                                             m_MapIcons.Get(), m_ManagerIcons.Get()};
    Engine::UI::Image* image = i < m_RewardImages.size() ? m_RewardImages[i].Get() : nullptr;
    Engine::UI::Image* outline = i < m_RewardImageOutlines.size() ? m_RewardImageOutlines[i].Get() : nullptr;
    EventCardPictures::SetRewardPicture(lookups, m_EventKey, m_EventTuning, m_UniqueMilestone, i, image,
                                        outline, false);
}

// Each branch sets the same five shown/hidden parts to opposite values, so a card that changes
// layout keeps nothing visible from the earlier one. A part added to one branch needs its
// counterpart in the other.
void EventDisplayTemplate::SetData()
{
    // Only a running event can be entered; coming and ended cards get a button that does not
    // react.
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(m_DisplayType == EventDisplayType::EventStarted, false);
    if (m_DisplayType == EventDisplayType::EventStarted || m_DisplayType == EventDisplayType::EventComingSoon)
    {
        const bool coming = m_DisplayType == EventDisplayType::EventComingSoon;
        SetShown(m_ClosedBanner, false);
        SetShown(m_EventTotalEarnings, false);
        SetShown(m_EventRewardLabel, true);
        SetShown(m_EventTimerContainer, true);
        SetShown(m_EventQuote, true);
        // Holds the localized format that Tick puts the remaining time into. It must be set before
        // the Tick call below, which returns at once while it is empty.
        m_TimerStr = LocalizationManager::Get(coming ? "BEGINS_IN" : "ENDS_IN");
        // The order matters: the milestones are read from this node, and SetRewardPicture uses
        // both members.
        m_EventTuning = EventsManager::GetEventTuningNode(m_EventKey);
        m_UniqueMilestone = EventCardPictures::UniqueMilestones(m_EventTuning);
        const EventCardPictures::Lookups lookups{m_CatalogAssetLookup.Get(), m_CollectibleIconsAssets.Get(),
                                                 m_MapIcons.Get(), m_ManagerIcons.Get()};
        EventCardPictures::SetMapPicture(lookups, m_MapImage.Get(), m_EventTuning);
        SetRewardPicture(0);
        SetRewardPicture(1);
        SetText(m_EventName, LocalizationManager::Get(StringOf(m_EventTuning, "title")));
        // The subtitle key is built from the threshold type: "CustomersServed" gives
        // "CustomersServed_Event_SubTitle".
        SetText(m_EventSubTitle,
                LocalizationManager::Get(StringOf(m_EventTuning, "threshold_type") + "_Event_SubTitle"));
        SetText(m_EventQuote, LocalizationManager::Get(StringOf(m_EventTuning, "quote")));
        SetText(m_ButtonText, LocalizationManager::Get(coming ? "COMING_SOON" : "PLAY_LABEL"));
        // Fills the countdown now, so a reused card does not show its previous time until the next
        // Update. It can also move the type on at once if the time is already up.
        Tick();
        return;
    }
    SetShown(m_ClosedBanner, true);
    SetShown(m_EventTotalEarnings, true);
    SetShown(m_EventRewardLabel, false);
    SetShown(m_EventTimerContainer, false);
    SetShown(m_EventQuote, false);
    SetText(m_EventName, LocalizationManager::Get(StringOf(m_EventEndedData, "title")));
    const std::string thresholdType = StringOf(m_EventEndedData, "threshold_type");
    // A missing or non-numeric total is shown as 0.
    const double earnings =
        static_cast<double>(EventCardPictures::NumberOf(m_EventEndedData, "earnings").value_or(0));
    // The threshold type picks the inline symbol and number format: customers served are counted
    // with the customer symbol, and other types are shown as regular currency.
    if (thresholdType == "CustomersServed")
        SetText(m_EventTotalEarnings,
                Currency::CUSTOMERS_DARK_INLINE + BigNumber(earnings).ToString(false, false, false));
    else
        SetText(m_EventTotalEarnings, Currency::REGULAR_INLINE + BigNumber(earnings).ToString());
    const std::optional<std::int64_t> rank =
        EventCardPictures::NumberOf(m_EventEndedData, "leaderboard_rank");
    // Place 0 is a real rank and is shown. A missing or negative rank, such as -1, falls back to
    // the subtitle for the threshold type.
    if (rank && *rank >= 0)
        SetText(m_EventSubTitle, EventPlaceText::Text(*rank));
    else
        SetText(m_EventSubTitle, LocalizationManager::Get(thresholdType + "_Event_SubTitle"));
    SetText(m_ButtonText, LocalizationManager::Get("RECENTLY_ENDED"));
}

void EventDisplayTemplate::Update()
{
    Tick();
}

void EventDisplayTemplate::Tick()
{
    // Update may run before Initialize has given the card a key and a format; there is nothing to
    // count until then.
    if (m_EventKey.empty() || m_TimerStr.empty())
        return;
    std::int64_t seconds = 0;
    switch (m_DisplayType)
    {
    case EventDisplayType::EventComingSoon:
        seconds = EventsManager::TimeUntilStart(m_EventKey);
        break;
    case EventDisplayType::EventStarted:
        seconds = EventsManager::TimeUntilEnd(m_EventKey);
        break;
    // Ended and unset cards have no clock, so their texts are left alone.
    case EventDisplayType::EventEnded:
    case EventDisplayType::None:
        return;
    }
    // Written before the check for zero, so the label also gets the final value before the type
    // changes.
    SetText(m_EventTimerText,
            StringExtension::FormatSafe(m_TimerStr, TimerUtils::TimeSpanToStringModified(
                                                        TimeSpan::FromWholeSeconds(seconds), false)));
    if (seconds > 0)
        return;
    // Moves one step per call. A coming card whose start has passed becomes started here, and the
    // next Tick then reads the time until the end.
    m_DisplayType = m_DisplayType == EventDisplayType::EventComingSoon ? EventDisplayType::EventStarted
                                                                       : EventDisplayType::EventEnded;
}

void EventDisplayTemplate::EnterButtonPressed()
{
    // The callback is moved out and the member cleared before it runs, so a second press, or one
    // made from within the callback, cannot run it twice.
    std::function<void()> callback = std::move(m_CloseCallback);
    m_CloseCallback = nullptr;
    if (callback)
        callback();
    // When the player is already on this event's map, running the close callback is all that is
    // needed and no map switch is started.
    if (MapsTuning::CurrentMapDataID() == m_EventKey)
        return;
    if (MapLoader* loader = MapLoader::Instance())
        loader->SwitchToEvent(m_EventKey);
}

// Registers the public reference fields under their own names. The private state is left out
// because Initialize and SetData build it at run time.
void EventDisplayTemplate::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EventDisplayTemplate>("EventDisplayTemplate")
        .Field("m_CatalogAssetLookup", &EventDisplayTemplate::m_CatalogAssetLookup)
        .Field("m_CollectibleIconsAssets", &EventDisplayTemplate::m_CollectibleIconsAssets)
        .Field("m_MapIcons", &EventDisplayTemplate::m_MapIcons)
        .Field("m_ManagerIcons", &EventDisplayTemplate::m_ManagerIcons)
        .Field("m_MapImage", &EventDisplayTemplate::m_MapImage)
        .Field("m_RewardImages", &EventDisplayTemplate::m_RewardImages)
        .Field("m_RewardImageOutlines", &EventDisplayTemplate::m_RewardImageOutlines)
        .Field("m_EventRewardLabel", &EventDisplayTemplate::m_EventRewardLabel)
        .Field("m_EventTimerContainer", &EventDisplayTemplate::m_EventTimerContainer)
        .Field("m_ClosedBanner", &EventDisplayTemplate::m_ClosedBanner)
        .Field("m_ContentParent", &EventDisplayTemplate::m_ContentParent)
        .Field("m_EventTimerText", &EventDisplayTemplate::m_EventTimerText)
        .Field("m_EventName", &EventDisplayTemplate::m_EventName)
        .Field("m_EventSubTitle", &EventDisplayTemplate::m_EventSubTitle)
        .Field("m_EventQuote", &EventDisplayTemplate::m_EventQuote)
        .Field("m_EventTotalEarnings", &EventDisplayTemplate::m_EventTotalEarnings)
        .Field("m_ButtonText", &EventDisplayTemplate::m_ButtonText)
        .Field("m_Button", &EventDisplayTemplate::m_Button);
    Engine::UI::EventMethodRegistry::Register<EventDisplayTemplate>(
        "EnterButtonPressed", &EventDisplayTemplate::EnterButtonPressed);
}
