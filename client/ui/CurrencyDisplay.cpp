/*
 * Fills a currency header once at start and then keeps it current through m_Feed, which calls back
 * into the Sink overrides. StartReading shows each figure first, subscribes after that, and
 * decides last whether the customers counter is visible. Disabling drops the subscriptions and
 * enabling restores them, but only once m_Started is set. Figures go to the labels through
 * CurrencyCounter, except the rate, which needs a prefix. Whatever changes the size or visibility
 * of a stacked counter is followed by Reposition on its list.
 */
#include "ui/CurrencyDisplay.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameEvents/StoreEvents.h"
#include "economy/BoostActiveGlow.h"
#include "economy/ProductionRateData.h"
#include "events/EventsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKException.h"
#include "store/EStoreSection.h"
#include "tuning/MapsTuning.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// Compared both with an event's "threshold_type" and with a challenge's "condition_type".
constexpr const char* CUSTOMERS_SERVED = "CustomersServed";
// Turns a per-second rate into the hourly one shown: 0.5 customers per second reads as 1800.
constexpr double SECONDS_PER_HOUR = 3600.0;

bool Present(const QSDK::JSONNode& node)
{
    // The empty handle is tested first, so IsValid is asked only of a handle that holds a node.
    return node != nullptr && node.IsValid();
}

// Gives an empty string for a missing node, a node that is no object, or a child that is no
// string, so callers can compare the result without checks of their own.
std::string StringAt(const QSDK::JSONNode& node, const char* key)
{
    if (!Present(node) || !node.IsObject())
        return {};
    const QSDK::JSONNode child = node.Get(key);
    return Present(child) && child.IsString() ? child.GetString() : std::string();
}
} // namespace

void CurrencyDisplay::Start()
{
    // Only SDK failures are caught; any other exception passes through. Figures set before the
    // failure stay on their labels.
    try
    {
        StartReading();
    }
    catch (const QSDK::QSDKException& failure)
    {
        Engine::Debug::LogWarning(std::string("CurrencyDisplay: the SDK cannot be read (") + failure.what() +
                                  "); the header stays as placed");
    }
}

// The tuning is read before anything asks the feed for UpdatesEnabled or AdTokensShown.
void CurrencyDisplay::StartReading()
{
    m_Feed.ReadTuning();
    // Both token counters start hidden. The reads below fill them through ShowKeepingActive, which
    // puts the hidden state back, so they appear only when ShowAdPassTokenCounter or
    // ShowManagerTokenCounter is called with true.
    if (Engine::UI::RectTransform* rect = m_AdPassTokenRect.Get())
        rect->GetGameObject()->SetActive(false);
    if (Engine::UI::RectTransform* rect = m_ManagerTokenRect.Get())
        rect->GetGameObject()->SetActive(false);
    ShowBalance(Currency::GetCurrency("Regular"));
    SetRate(ProductionRateData::Fetch());
    ShowPremium(Currency::GetCurrency("Premium"));
    if (m_Feed.AdTokensShown())
        ShowAdPassTokens(Currency::GetCurrency("AdPassToken"));
    ShowManagerTokens(Currency::GetCurrency("ManagerToken"));
    m_Feed.Subscribe(*this);
    // Set only after the reads and Subscribe went through: if one of them throws, OnEnable will
    // not subscribe a header that was never filled.
    m_Started = true;
    // SetRate has already laid out the left list, but this call may show or hide a counter in the
    // header, so the lists are laid out again after it.
    SetCustomersCounter();
    Reposition(m_LeftList);
    Reposition(m_ExtraCurrencyList);
}

void CurrencyDisplay::OnEnable()
{
    // Disabling removed the subscriptions; enabled again, the header follows the events again.
    if (m_Started && !m_Feed.Subscribed())
        m_Feed.Subscribe(*this);
}

// m_Started stays true, which is what lets the next OnEnable subscribe again.
void CurrencyDisplay::OnDisable()
{
    m_Feed.Unsubscribe();
}

void CurrencyDisplay::ShowAdPassTokenCounter(bool shown)
{
    if (Engine::UI::RectTransform* rect = m_AdPassTokenRect.Get())
        rect->GetGameObject()->SetActive(shown);
    // Runs after the switch, so the list is laid out with the counter's new state.
    Reposition(m_ExtraCurrencyList);
}

void CurrencyDisplay::ShowManagerTokenCounter(bool shown)
{
    if (Engine::UI::RectTransform* rect = m_ManagerTokenRect.Get())
        rect->GetGameObject()->SetActive(shown);
    Reposition(m_ExtraCurrencyList);
}

// The franchise counter is switched through an object of its own, not its rect, and no list is
// laid out here.
void CurrencyDisplay::ShowFranchiseCounter(bool shown)
{
    if (Engine::GameObject* franchise = m_FranchiseObject.Get())
        franchise->SetActive(shown);
}

// Both the event and the challenge checks depend on the current map, so the counter's visibility
// is decided anew.
void CurrencyDisplay::MapChanged()
{
    SetCustomersCounter();
    Reposition(m_LeftList);
}

void CurrencyDisplay::SetCustomersCounter()
{
    // Starts hidden, so a map that is in neither an event nor challenge mode shows no customers
    // counter.
    bool shown = false;
    if (MapsTuning::CurrentMapInEvent())
        shown = StringAt(EventsManager::GetEventTuningNode(MapsTuning::CurrentMapDataID()),
                         "threshold_type") == CUSTOMERS_SERVED;
    // Not an else: a map may pass both checks, and either one is enough. The "shown ||" below
    // keeps a yes from the event when the challenge counts something else.
    if (MapsTuning::CurrentMapInChallengeMode())
    {
        const QSDK::JSONNode answer =
            QSDK::Plugin::CallQSDKFunction("GetChallengeTuningAndData", MapsTuning::CurrentMapDataID())
                .GetJSONNode();
        if (Present(answer) && answer.IsObject() && answer.HasKey("tuning"))
            shown = shown || StringAt(answer.Get("tuning"), "condition_type") == CUSTOMERS_SERVED;
    }
    if (Engine::UI::RectTransform* rect = m_CustomersServedRect.Get())
        rect->GetGameObject()->SetActive(shown);
}

void CurrencyDisplay::ShowBalance(double value)
{
    // While updates are off the value is dropped, not stored, so the label keeps its last text
    // until a later call.
    if (m_Feed.UpdatesEnabled())
        Balance().Show(value, true);
}

void CurrencyDisplay::SetRate(const QSDK::JSONNode& productionRateData)
{
    // A record that does not parse leaves both the rate and the customers figure as they are.
    const std::optional<ProductionRateData> record = ProductionRateData::FromNode(productionRateData);
    if (!record)
        return;
    if (Engine::UI::Text* label = m_RateLabel.Get())
    {
        // The prefix goes in front of the number; when "Regular" has none, the number stands
        // alone. The fitter runs after SetText because the width depends on the new text.
        const auto prefix = Currency::PREFIXES().find("Regular");
        label->SetText((prefix != Currency::PREFIXES().end() ? prefix->second : std::string()) +
                       BigNumber(record->Map).ToString());
        if (Engine::UI::ContentSizeFitter* fitter = m_RateSizeFilter.Get())
            fitter->SetLayoutHorizontal();
    }
    // Read from the node itself, and optional: without a numeric value the customers figure stays.
    // A value of 0.25 per second is passed on as 900 per hour.
    const QSDK::JSONNode customers = productionRateData.Get(ProductionRateData::CAPACITY_PER_SEC);
    if (Present(customers) && customers.IsNumber())
        CustomersServedRateUpdated(customers.GetDouble() * SECONDS_PER_HOUR);
}

void CurrencyDisplay::CustomersServedRateUpdated(double perHour)
{
    // The counter may be hidden on this map. It is filled all the same, so it is already right
    // when SetCustomersCounter shows it.
    CustomersServed().ShowKeepingActive(perHour);
    Reposition(m_LeftList);
}

void CurrencyDisplay::ShowRateGlow(bool boosted)
{
    if (BoostActiveGlow* glow = m_CurrencyRateBoostFX.Get())
        glow->EnableBoostFX(boosted);
}

void CurrencyDisplay::Reposition(const Engine::WeakRef<VerticalList>& list)
{
    if (VerticalList* shown = list.Get())
        shown->Reposition();
}

void CurrencyDisplay::OnPremiumClick()
{
    // The header opens no store itself; it raises an event naming the section, as the other token
    // buttons do.
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void CurrencyDisplay::OnAdPassTokenClick()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::AdPassTokens));
}

void CurrencyDisplay::OnManagerTokenClick()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::SAO));
}

void CurrencyDisplay::OnFranchiseClick()
{
    // Map selection is a general full screen: pushed on the layer that makes it, not on the main layer,
    // which has no such screen.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(m_TheaterSelectID.Get(), true, {std::string("GoToFranchise")});
}

void CurrencyDisplay::RegisterType()
{
    // Each string is the name the member is registered under. It is independent of the C++ name,
    // so renaming a member does not rename the field for data that refers to it.
    Engine::ComponentRegistry::RegisterComponent<CurrencyDisplay>("CurrencyDisplay")
        .Field("m_BalanceRect", &CurrencyDisplay::m_BalanceRect)
        .Field("m_BalanceSizeFilter", &CurrencyDisplay::m_BalanceSizeFilter)
        .Field("m_BalanceLabel", &CurrencyDisplay::m_BalanceLabel)
        .Field("m_RateRect", &CurrencyDisplay::m_RateRect)
        .Field("m_RateSizeFilter", &CurrencyDisplay::m_RateSizeFilter)
        .Field("m_RateLabel", &CurrencyDisplay::m_RateLabel)
        .Field("m_PremiumRect", &CurrencyDisplay::m_PremiumRect)
        .Field("m_PremiumSizeFilter", &CurrencyDisplay::m_PremiumSizeFilter)
        .Field("m_PremiumLabel", &CurrencyDisplay::m_PremiumLabel)
        .Field("m_FranchiseObject", &CurrencyDisplay::m_FranchiseObject)
        .Field("m_FranchiseRect", &CurrencyDisplay::m_FranchiseRect)
        .Field("m_FranchiseSizeFilter", &CurrencyDisplay::m_FranchiseSizeFilter)
        .Field("m_FranchiseLabel", &CurrencyDisplay::m_FranchiseLabel)
        .Field("m_ExtraCurrencyList", &CurrencyDisplay::m_ExtraCurrencyList)
        .Field("m_LeftList", &CurrencyDisplay::m_LeftList)
        .Field("m_AdPassTokenRect", &CurrencyDisplay::m_AdPassTokenRect)
        .Field("m_AdPassTokenSizeFilter", &CurrencyDisplay::m_AdPassTokenSizeFilter)
        .Field("m_AdPassTokenLabel", &CurrencyDisplay::m_AdPassTokenLabel)
        .Field("m_ManagerTokenRect", &CurrencyDisplay::m_ManagerTokenRect)
        .Field("m_ManagerTokenSizeFilter", &CurrencyDisplay::m_ManagerTokenSizeFilter)
        .Field("m_ManagerTokenLabel", &CurrencyDisplay::m_ManagerTokenLabel)
        .Field("m_CustomersServedRect", &CurrencyDisplay::m_CustomersServedRect)
        .Field("m_CustomersServedFilter", &CurrencyDisplay::m_CustomersServedFilter)
        .Field("m_CustomersServedLabel", &CurrencyDisplay::m_CustomersServedLabel)
        .Field("m_StoreID", &CurrencyDisplay::m_StoreID)
        .Field("m_TheaterSelectID", &CurrencyDisplay::m_TheaterSelectID)
        .Field("m_CurrencyRateBoostFX", &CurrencyDisplay::m_CurrencyRateBoostFX);
    // Registers the click handlers by name for UI events; a new button method needs its own entry
    // here.
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplay>("OnPremiumClick",
                                                               &CurrencyDisplay::OnPremiumClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplay>("OnAdPassTokenClick",
                                                               &CurrencyDisplay::OnAdPassTokenClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplay>("OnManagerTokenClick",
                                                               &CurrencyDisplay::OnManagerTokenClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplay>("OnFranchiseClick",
                                                               &CurrencyDisplay::OnFranchiseClick);
}
