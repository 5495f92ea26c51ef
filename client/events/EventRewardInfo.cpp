/*
 * Fills a popup from the last event record it received. A listener copies the record into members
 * and calls Show; OnPush ignores its argument, reads those members, resets the widgets, writes the
 * header for the info type and hands over to SetBoostPanel or SetRewardPanel. For EventReward_Info
 * the chosen panel points m_EventTimer at its own label, and Update rewrites that label until the
 * event ends. OnPopOut then runs the stored close callback. Since the members alone carry a
 * record's values to the panels, they have to be set before Show.
 */
#include "events/EventRewardInfo.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "store/CatalogItem.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::UI::Text>& label, bool shown)
{
    if (Engine::UI::Text* text = label.Get())
        text->GetGameObject()->SetActive(shown);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* made = object.Get())
        made->SetActive(shown);
}

// The limitation line of a threshold type: its variant for the counted types with the threshold
// grouped in thousands, else the plain id with the threshold as a big number.
std::string ThresholdLine(const std::string& plainID, const char* const (&variants)[4],
                          const std::string& thresholdType, std::int64_t threshold)
{
    // The index pairs a type with its text, so each caller's variants must keep this order:
    // upgrades, stations, managers, customers. "ManagersOwned" is index 2 and takes variants[2].
    static constexpr const char* TYPES[4] = {"UpgradesPurchased", "StationsOwned", "ManagersOwned",
                                             "CustomersServed"};
    for (int i = 0; i < 4; ++i)
        if (thresholdType == TYPES[i])
            return StringExtension::FormatSafe(LocalizationManager::Get(variants[i]),
                                               NumberFormat::ToFixed(static_cast<double>(threshold), 0, true));
    // Reached by any type outside the table, including the empty type that a boost record leaves
    // behind.
    return StringExtension::FormatSafe(LocalizationManager::Get(plainID),
                                       BigNumber(static_cast<double>(threshold)).ToString());
}
} // namespace

void EventRewardInfo::Awake()
{
    // The subscription is attempted once, here: an object that wakes before the boot flow has
    // completed returns without listeners, and no other method in this class adds them.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_ProdBoostInfoHandle = EventManager::AddListener<GameEvents::ProdBoostInfoEvent>(
        EventManager::EventDelegate<GameEvents::ProdBoostInfoEvent>(
            [this](const GameEvents::ProdBoostInfoEvent& e)
            {
                m_RewardInfoType = e.m_BoostInfoType;
                m_RewardID = e.m_BoostID;
                // A boost record carries no catalog item. Clearing the one left by an earlier
                // reward lets the null test in OnPush choose the boost panel; the threshold type
                // is cleared so that it can't select an old variant.
                m_RewardItem = nullptr;
                m_ThresholdType.clear();
                m_CloseCallback = e.m_CloseCallback;
                Show({});
            }));
    m_EventRewardInfoHandle = EventManager::AddListener<GameEvents::EventRewardInfoEvent>(
        EventManager::EventDelegate<GameEvents::EventRewardInfoEvent>(
            [this](const GameEvents::EventRewardInfoEvent& e)
            {
                // All values are stored before Show, because the panels read them from the members
                // and not from the record.
                m_RewardInfoType = e.m_RewardInfoType;
                m_ThresholdType = e.m_thresholdType;
                m_RewardID = e.m_RewardID;
                m_RewardItem = e.m_RewardItem;
                m_Threshold = e.m_Threshold;
                m_CloseCallback = e.m_CloseCallback;
                Show({});
            }));
}

void EventRewardInfo::OnDestroy()
{
    // Both listeners capture this, so they have to go before the object does; a record raised
    // later would otherwise call into a destroyed screen.
    m_ProdBoostInfoHandle.Remove();
    m_EventRewardInfoHandle.Remove();
    ScreenBase::OnDestroy();
}

void EventRewardInfo::OnPush(const ScreenInitInfo&)
{
    // The same object serves one record after another, so whatever a previous type showed or hid
    // is put back first. Without this the limitation line of an EventReward_Info would still be
    // there for a milestone.
    SetShown(m_LimitationText, false);
    SetShown(m_InfoHeader, true);
    SetShown(m_BoostPanel, false);
    SetShown(m_RewardPanel, false);
    // With no timer label Update does nothing. The label and its remembered text are reset
    // together, and a panel sets them up again for EventReward_Info.
    m_EventTimer = nullptr;
    m_EventTimerText.clear();
    // Taken once per push, so the event title and the countdown refer to the same event. An empty
    // key means neither is shown.
    m_EventKey = EventsManager::GetActiveMapDataKey();
    switch (m_RewardInfoType)
    {
    case EventRewardInfoType::Milestone_Achieved:
        SetText(m_InfoTitle, LocalizationManager::Get("EVENT_REWARD"));
        SetText(m_InfoHeader, LocalizationManager::Get("READY"));
        break;
    case EventRewardInfoType::EventReward_Received:
        SetText(m_InfoTitle, LocalizationManager::Get("EVENT_REWARD"));
        SetText(m_InfoHeader, LocalizationManager::Get("RECEIVED"));
        SetText(m_BoostBody, LocalizationManager::Get(BoostManager::ProdBoostType() == BoostManager::EARNINGS_BOOSTS
                                                          ? "INCREASE_PROFIT"
                                                          : "DECREASE_TIMER"));
        break;
    // The title is left to SetBoostPanel, which has the boost's formatted name at hand.
    case EventRewardInfoType::GachaBoostInfo:
        SetShown(m_InfoHeader, false);
        break;
    case EventRewardInfoType::EventReward_Info:
    {
        SetText(m_InfoTitle, LocalizationManager::Get("EVENT_REWARD"));
        SetText(m_InfoHeader, LocalizationManager::Get("LIMITED_TIME"));
        SetShown(m_LimitationText, true);
        static constexpr const char* const VARIANTS[4] = {"LIMITATION_TEXT_UPGRADES", "LIMITATION_TEXT_STATIONS",
                                                          "LIMITATION_TEXT_MANAGERS", "LIMITATION_TEXT_CUSTOMERS"};
        SetText(m_LimitationText, ThresholdLine("LIMITATION_TEXT", VARIANTS, m_ThresholdType, m_Threshold));
        break;
    }
    }
    // The null test has to come first, as Type() is called through the pointer. GachaBoostInfo
    // takes the boost panel even when an item of another type is set.
    if (m_RewardItem == nullptr || m_RewardInfoType == EventRewardInfoType::GachaBoostInfo ||
        m_RewardItem->Type() == "Boost")
        SetBoostPanel();
    else
        SetRewardPanel();
}

// Works in three layers: defaults for every type, then the switch that overrides them for the
// current type, then the info line, which depends on whether an event is running. m_RewardID
// serves as the boost id.
void EventRewardInfo::SetBoostPanel()
{
    SetShown(m_BoostPanel, true);
    const BoostInfo info = BoostManager::GetBoostInfo(m_RewardID, "");
    if (Engine::UI::Image* icon = m_BoostIcon.Get())
        icon->SetSprite(info.Icon);
    const std::string name =
        StringExtension::FormatSafe(LocalizationManager::Get("BOOST_NAME"), info.MultiplierText);
    SetText(m_BoostName, name);
    SetShown(m_CountText, false);
    SetShown(m_BoostCollectButton, false);
    SetShown(m_BoostBody, true);
    SetShown(m_BoostBody_info, true);
    SetShown(m_BoostBody_EventInfo, false);
    // Default footer; EventReward_Info replaces it below with the threshold line.
    SetText(m_BoostFooterText, LocalizationManager::Get("BOOST_INFO_FOOTER"));
    const bool earnings = BoostManager::ProdBoostType() == BoostManager::EARNINGS_BOOSTS;
    const std::string body = LocalizationManager::Get(earnings ? "INCREASE_PROFIT" : "DECREASE_TIMER");
    switch (m_RewardInfoType)
    {
    case EventRewardInfoType::Milestone_Achieved:
        SetText(m_BoostBody, body);
        SetShown(m_BoostCollectButton, true);
        break;
    case EventRewardInfoType::EventReward_Received:
        SetText(m_BoostBody, body);
        break;
    case EventRewardInfoType::GachaBoostInfo:
        SetText(m_InfoTitle, name);
        SetShown(m_InfoHeader, false);
        SetShown(m_BoostBody, false);
        break;
    case EventRewardInfoType::EventReward_Info:
        // Update writes the countdown into this label. It starts blank to agree with the
        // m_EventTimerText that OnPush cleared, since Update compares against that copy and not
        // against the label.
        m_EventTimer = m_BoostBody_EventInfo;
        SetShown(m_BoostBody_EventInfo, true);
        SetText(m_BoostBody_EventInfo, std::string());
        SetText(m_BoostBody, body);
        SetText(m_BoostFooterText, GetThresholdString());
        break;
    }
    // Without a running event and its key there is no title to name, so the line states just the
    // multiplier and duration.
    if (!EventsManager::IsInEvent() || m_EventKey.empty())
    {
        SetText(m_BoostBody_info,
                StringExtension::FormatSafe(LocalizationManager::Get(earnings ? "INCREASE_PROFIT_AVAILABLE"
                                                                              : "DECREASE_TIMER_AVAILABLE"),
                                            info.MultiplierText, info.TimerText));
        return;
    }
    const QSDK::JSONNode node = EventsManager::GetEventTuningNode(m_EventKey);
    // GetString is reached only for a title that exists and is a string; otherwise an empty id is
    // looked up.
    const QSDK::JSONNode title = node != nullptr ? node.Get("title") : QSDK::JSONNode();
    std::string eventTitle =
        LocalizationManager::Get(title != nullptr && title.IsString() ? title.GetString() : std::string());
    // std::toupper is defined for unsigned char values and EOF, so the parameter type keeps bytes
    // above 127, as in UTF-8 text, from arriving as negative numbers.
    std::transform(eventTitle.begin(), eventTitle.end(), eventTitle.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetText(m_BoostBody_info, StringExtension::FormatSafe(LocalizationManager::Get("BOOST_INFO_DESC"),
                                                          info.MultiplierText, info.TimerText, eventTitle));
}

// Sets its defaults before the item is checked, so a call without an item still leaves the collect
// button and countdown hidden. EventReward_Received keeps these defaults.
void EventRewardInfo::SetRewardPanel()
{
    SetShown(m_RewardPanel, true);
    SetShown(m_RewardCollectButton, false);
    SetShown(m_RewardEventInfo, false);
    SetText(m_RewardLimitationText, LocalizationManager::Get("BOOST_INFO_FOOTER"));
    if (m_RewardItem == nullptr)
        return;
    // A gacha item is looked up by its icon name first and by its item id if that finds nothing;
    // other types go straight to the item id. The sprite stays null when there is no lookup, and
    // null is then passed to the image.
    Engine::World::Sprite* sprite = nullptr;
    if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get())
    {
        if (m_RewardItem->Type() == CatalogItem::TYPE_GACHA)
            lookup->TryGetValue(m_RewardItem->Icon(), sprite);
        if (sprite == nullptr)
            lookup->TryGetValue(m_RewardItem->ItemID(), sprite);
    }
    if (Engine::UI::Image* icon = m_RewardIcon.Get())
        icon->SetSprite(sprite);
    SetText(m_RewardName, m_RewardItem->Name());
    if (m_RewardInfoType == EventRewardInfoType::Milestone_Achieved)
        SetShown(m_RewardCollectButton, true);
    else if (m_RewardInfoType == EventRewardInfoType::EventReward_Info)
    {
        // Same arrangement as in SetBoostPanel: the blank label matches the cleared
        // m_EventTimerText.
        m_EventTimer = m_RewardEventInfo;
        SetShown(m_RewardEventInfo, true);
        SetText(m_RewardEventInfo, std::string());
        SetText(m_RewardLimitationText, GetThresholdString());
    }
}

std::string EventRewardInfo::GetThresholdString() const
{
    static constexpr const char* const VARIANTS[4] = {
        "BOOST_INFO_FOOTER_LIMITATION_UPGRADE", "BOOST_INFO_FOOTER_LIMITATION_STATIONS",
        "BOOST_INFO_FOOTER_LIMITATION_MANAGERS", "BOOST_INFO_FOOTER_LIMITATION_CUSTOMERS"};
    return ThresholdLine("BOOST_INFO_FOOTER_LIMITATION", VARIANTS, m_ThresholdType, m_Threshold);
}

// Does work only while a panel has chosen a label and the event key is set.
void EventRewardInfo::Update()
{
    Engine::UI::Text* timer = m_EventTimer.Get();
    if (timer == nullptr || m_EventKey.empty())
        return;
    const std::int64_t seconds = EventsManager::TimeUntilEnd(m_EventKey);
    std::string text;
    // Clearing the key ends the countdown for good: at 0 seconds the text stays empty, differs
    // from the last one shown, and blanks the label once; the next call returns early.
    if (seconds <= 0)
        m_EventKey.clear();
    else
        text = StringExtension::FormatSafe(
            LocalizationManager::Get("BOOST_INFO_EVENT"),
            TimerUtils::TimeSpanToStringModified(TimeSpan::FromSeconds(static_cast<double>(seconds)), false));
    // The label is touched only when the formatted text changes, not on each call.
    if (text != m_EventTimerText)
    {
        m_EventTimerText = text;
        timer->SetText(text);
    }
}

void EventRewardInfo::OnPopOut()
{
    ScreenBase::OnPopOut();
    // The type is copied and the callback moved out before it runs, because it may raise another
    // record that overwrites both members. Clearing the member afterwards instead would lose the
    // new record's callback, and clearing it now keeps the old one from running twice.
    const EventRewardInfoType type = m_RewardInfoType;
    std::function<void()> callback = std::move(m_CloseCallback);
    m_CloseCallback = nullptr;
    if (callback)
        callback();
    // Tests the copied type, so the event still matches the popup that closed, and follows the
    // callback so that listeners see its effects.
    if (type == EventRewardInfoType::Milestone_Achieved)
        EventManager::Raise(GameEvents::MilestoneRewardPresentationEndedEvent());
}

void EventRewardInfo::RegisterType()
{
    // The strings are the registered names and are independent of the C++ identifiers: renaming a
    // member leaves its registered name as it was unless the string is changed too.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<EventRewardInfo>("EventRewardInfo"))
        .Field("m_CatalogAssetLookup", &EventRewardInfo::m_CatalogAssetLookup)
        .Field("m_InfoTitle", &EventRewardInfo::m_InfoTitle)
        .Field("m_InfoHeader", &EventRewardInfo::m_InfoHeader)
        .Field("m_LimitationText", &EventRewardInfo::m_LimitationText)
        .Field("m_CountText", &EventRewardInfo::m_CountText)
        .Field("m_BoostName", &EventRewardInfo::m_BoostName)
        .Field("m_BoostBody", &EventRewardInfo::m_BoostBody)
        .Field("m_BoostBody_info", &EventRewardInfo::m_BoostBody_info)
        .Field("m_BoostBody_EventInfo", &EventRewardInfo::m_BoostBody_EventInfo)
        .Field("m_BoostFooterText", &EventRewardInfo::m_BoostFooterText)
        .Field("m_RewardName", &EventRewardInfo::m_RewardName)
        .Field("m_RewardLimitationText", &EventRewardInfo::m_RewardLimitationText)
        .Field("m_RewardEventInfo", &EventRewardInfo::m_RewardEventInfo)
        .Field("m_BoostPanel", &EventRewardInfo::m_BoostPanel)
        .Field("m_BoostCollectButton", &EventRewardInfo::m_BoostCollectButton)
        .Field("m_RewardPanel", &EventRewardInfo::m_RewardPanel)
        .Field("m_RewardCollectButton", &EventRewardInfo::m_RewardCollectButton)
        .Field("m_BoostIcon", &EventRewardInfo::m_BoostIcon)
        .Field("m_RewardIcon", &EventRewardInfo::m_RewardIcon);
    Engine::UI::EventMethodRegistry::Register<EventRewardInfo>("Close", &EventRewardInfo::Close);
}
