/*
 * Runs the start popup from record to close. Awake subscribes to the show and check records, and a
 * show record stores the event key and close callback before Show, because OnPush reads the key to
 * fill pictures, texts and timer. Update then keeps the countdown current. EnterButtonPressed
 * drops the callback before closing, so that OnPopOut has nothing left to run, while another close
 * leaves it in place. The static count s_Listening tells the fallback answer whether a popup has
 * subscribed.
 */
#include "events/EventStartPopup.h"

#include "boot/GameManager.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "events/EventCardPictures.h"
#include "events/EventsManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ToolTipButton.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/MapLoader.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// Writes only a changed text, which matters because Update comes through here each time; a label
// that is not set is passed over.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get(); shown != nullptr && shown->GetText() != text)
        shown->SetText(text);
}

std::string StringOf(const QSDK::JSONNode& node, const char* key)
{
    return EventCardPictures::StringOf(node, key);
}
} // namespace

void EventStartPopup::Awake()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_ShowHandle = EventManager::AddListener<GameEvents::ShowEventStartedPresentation>(
        EventManager::EventDelegate<GameEvents::ShowEventStartedPresentation>(
            [this](const GameEvents::ShowEventStartedPresentation& e)
            { OnShowEventStartedPresentation(e.m_eventKey, e.m_closeCallback); }));
    m_CheckHandle = EventManager::AddListener<GameEvents::CheckForEventStarted>(
        EventManager::EventDelegate<GameEvents::CheckForEventStarted>(
            [](const GameEvents::CheckForEventStarted&) { EventsManager::ShowEventToJoin(); }));
    // Set only after both subscriptions, so a popup that left Awake early does not lower the
    // shared count in OnDestroy.
    m_Listening = true;
    ++s_Listening;
}

void EventStartPopup::OnDestroy()
{
    m_ShowHandle.Remove();
    m_CheckHandle.Remove();
    if (m_Listening)
    {
        m_Listening = false;
        --s_Listening;
    }
    ScreenBase::OnDestroy();
}

void EventStartPopup::OnShowEventStartedPresentation(const std::string& eventKey,
                                                     std::function<void()> closeCallback)
{
    // A record that arrives while the popup is up is dropped whole: the shown event keeps its key
    // and its close callback.
    if (IsPushed() || GetGameObject()->GetActiveInHierarchy())
        return;
    m_EventKey = eventKey;
    m_CloseCallback = std::move(closeCallback);
    Show({});
}

void EventStartPopup::OnPush(const ScreenInitInfo&)
{
    m_TimerStr = LocalizationManager::Get("ENDS_IN");
    m_EventTuning = EventsManager::GetEventTuningNode(m_EventKey);
    // Worked out before the pictures, since both reward slots below choose from this list.
    m_UniqueMilestone = EventCardPictures::UniqueMilestones(m_EventTuning);
    const EventCardPictures::Lookups lookups{m_CatalogAssetLookup.Get(), m_CollectibleIconsAssets.Get(),
                                             m_MapIcons.Get(), m_ManagerIcons.Get()};
    EventCardPictures::SetMapPicture(lookups, m_MapImage.Get(), m_EventTuning);
    // Two slots are handled whatever the lists hold. With one entry in m_RewardImages, slot 1
    // passes a null image instead of reading past the end.
    for (std::size_t i = 0; i < 2; ++i)
        EventCardPictures::SetRewardPicture(
            lookups, m_EventKey, m_EventTuning, m_UniqueMilestone, i,
            i < m_RewardImages.size() ? m_RewardImages[i].Get() : nullptr,
            i < m_RewardImageOutlines.size() ? m_RewardImageOutlines[i].Get() : nullptr, true);
    SetText(m_EventName, LocalizationManager::Get(StringOf(m_EventTuning, "title")));
    // The text key is built from the tuning: a threshold_type of "Score" asks for
    // "Score_Event_SubTitle".
    SetText(m_EventSubTitle,
            LocalizationManager::Get(StringOf(m_EventTuning, "threshold_type") + "_Event_SubTitle"));
    SetText(m_EventQuote, LocalizationManager::Get(StringOf(m_EventTuning, "quote")));
    if (ToolTipButton* tooltip = m_ToolTipButton.Get())
        tooltip->Initialize("Info", "EventStartPopup");
    if (::UIRegister* enter = m_EnterRegister.Get())
        enter->SetDynamicKeys({AnimationKey(m_EventKey)});
    // Fills the countdown at once, so the popup does not open with the timer text of an earlier
    // event.
    Update();
}

void EventStartPopup::Update()
{
    // Both are empty until a first push, and without the format text there is nothing to put the
    // time into.
    if (m_EventKey.empty() || m_TimerStr.empty())
        return;
    const std::int64_t seconds = EventsManager::TimeUntilEnd(m_EventKey);
    SetText(m_EventTimerText,
            StringExtension::FormatSafe(m_TimerStr, TimerUtils::TimeSpanToStringModified(
                                                        TimeSpan::FromWholeSeconds(seconds), false)));
}

void EventStartPopup::EnterButtonPressed()
{
    m_CloseCallback = nullptr;
    // A copy, so that whatever runs during Close cannot change which event is entered.
    const std::string eventKey = m_EventKey;
    Close();
    if (MapLoader* loader = MapLoader::Instance())
        loader->SwitchToEvent(eventKey);
}

void EventStartPopup::OnClose()
{
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    ScreenBase::OnClose();
}

void EventStartPopup::OnPopOut()
{
    ScreenBase::OnPopOut();
    // Taken out of the member before the call, so a callback that leads to a new presentation can
    // store its own callback without it being cleared here.
    std::function<void()> callback = std::move(m_CloseCallback);
    m_CloseCallback = nullptr;
    if (callback)
        callback();
}

void EventStartPopup::RegisterType()
{
    // The quoted names stand apart from the C++ names: renaming a member does not rename what is
    // registered, and other users of the name depend on the string.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<EventStartPopup>("EventStartPopup"))
        .Field("m_CatalogAssetLookup", &EventStartPopup::m_CatalogAssetLookup)
        .Field("m_CollectibleIconsAssets", &EventStartPopup::m_CollectibleIconsAssets)
        .Field("m_MapIcons", &EventStartPopup::m_MapIcons)
        .Field("m_ManagerIcons", &EventStartPopup::m_ManagerIcons)
        .Field("m_MapImage", &EventStartPopup::m_MapImage)
        .Field("m_RewardImages", &EventStartPopup::m_RewardImages)
        .Field("m_RewardImageOutlines", &EventStartPopup::m_RewardImageOutlines)
        .Field("m_EventTimerText", &EventStartPopup::m_EventTimerText)
        .Field("m_EventName", &EventStartPopup::m_EventName)
        .Field("m_EventSubTitle", &EventStartPopup::m_EventSubTitle)
        .Field("m_EventQuote", &EventStartPopup::m_EventQuote)
        .Field("m_ToolTipButton", &EventStartPopup::m_ToolTipButton)
        .Field("m_EnterRegister", &EventStartPopup::m_EnterRegister);
    Engine::UI::EventMethodRegistry::Register<EventStartPopup>("EnterButtonPressed",
                                                               &EventStartPopup::EnterButtonPressed);
    Engine::UI::EventMethodRegistry::Register<EventStartPopup>("Close", &EventStartPopup::Close);
}
