#include "ui/CurrencyDisplay.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostActiveGlow.h"
#include "economy/BoostManager.h"
#include "economy/ProductionRateData.h"
#include "events/EventsManager.h"
#include "offers/FranchiseManager.h"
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
constexpr const char* CUSTOMERS_SERVED = "CustomersServed";
constexpr double SECONDS_PER_HOUR = 3600.0;

template <class T, class Handler> EventManager::EventListenerHandle Listen(Handler handler)
{
    return EventManager::AddListener<T>(EventManager::EventDelegate<T>(std::move(handler)));
}

bool Present(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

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

void CurrencyDisplay::StartReading()
{
    const QSDK::JSONNode game = GameManager::GetTuning("game");
    const QSDK::JSONNode tokens =
        Present(game) && game.IsObject() ? game.Get("AdPassTokensActive") : QSDK::JSONNode();
    m_AdPassTokensEnabled = !Present(tokens) || !tokens.IsBool() || tokens.GetBool();
    ReadAdPassOwnership();
    if (Engine::UI::RectTransform* rect = m_AdPassTokenRect.Get())
        rect->GetGameObject()->SetActive(false);
    if (Engine::UI::RectTransform* rect = m_ManagerTokenRect.Get())
        rect->GetGameObject()->SetActive(false);
    SetBalance(Currency::GetCurrency("Regular"));
    SetRate(ProductionRateData::Fetch());
    SetCounter(Premium(), Currency::GetCurrency("Premium"), false, false);
    if (AdTokensShown())
        SetCounter(AdPassToken(), Currency::GetCurrency("AdPassToken"), false, true);
    SetCounter(ManagerToken(), Currency::GetCurrency("ManagerToken"), false, true);
    Subscribe();
    m_Started = true;
    SetCustomersCounter();
    Reposition(m_LeftList);
    Reposition(m_ExtraCurrencyList);
}

void CurrencyDisplay::OnEnable()
{
    // Disabling removed the subscriptions; enabled again, the header follows the events again.
    if (m_Started && m_Handles.empty())
        Subscribe();
}

void CurrencyDisplay::OnDisable()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void CurrencyDisplay::Subscribe()
{
    m_Handles.push_back(Listen<GameEvents::CurrencyUpdated>([this](const GameEvents::CurrencyUpdated& e)
                                                            { SetBalance(e.m_Value); }));
    m_Handles.push_back(Listen<GameEvents::CurrencyDisableUpdates>(
        [this](const GameEvents::CurrencyDisableUpdates&) { m_EnableUpdates = false; }));
    m_Handles.push_back(Listen<GameEvents::CurrencyEnableUpdates>(
        [this](const GameEvents::CurrencyEnableUpdates&)
        {
            m_EnableUpdates = true;
            SetBalance(Currency::GetCurrency("Regular"));
        }));
    m_Handles.push_back(
        Listen<GameEvents::CurrencyZeroOut>([this](const GameEvents::CurrencyZeroOut&) { SetBalance(0.0); }));
    m_Handles.push_back(Listen<GameEvents::CurrencyRateUpdated>(
        [this](const GameEvents::CurrencyRateUpdated& e)
        {
            SetRate(e.m_productionRateData);
            SetGlow();
        }));
    m_Handles.push_back(Listen<GameEvents::CollectibleLevelChanged>(
        [this](const GameEvents::CollectibleLevelChanged&) { SetRate(ProductionRateData::Fetch()); }));
    m_Handles.push_back(Listen<GameEvents::PremiumUpdated>(
        [this](const GameEvents::PremiumUpdated& e) { SetCounter(Premium(), e.m_Value, false, false); }));
    if (m_AdPassTokensEnabled)
        m_Handles.push_back(Listen<GameEvents::AdPassTokenUpdated>(
            [this](const GameEvents::AdPassTokenUpdated& e)
            {
                if (AdTokensShown())
                    SetCounter(AdPassToken(), e.m_Value, false, true);
            }));
    m_Handles.push_back(
        Listen<GameEvents::ManagerTokenUpdated>([this](const GameEvents::ManagerTokenUpdated& e)
                                                { SetCounter(ManagerToken(), e.m_Value, false, true); }));
    m_Handles.push_back(Listen<GameEvents::ManagersDataChanged>(
        [this](const GameEvents::ManagersDataChanged& e)
        {
            if (e.m_isBoostActive)
                m_ActiveManagerBoosts.insert(e.m_managerId);
            else
                m_ActiveManagerBoosts.erase(e.m_managerId);
        }));
    m_Handles.push_back(Listen<GameEvents::MapChangedEvent>(
        [this](const GameEvents::MapChangedEvent&)
        {
            if (m_AdPassTokensEnabled)
            {
                ReadAdPassOwnership();
                if (AdTokensShown())
                    SetCounter(AdPassToken(), Currency::GetCurrency("AdPassToken"), false, true);
            }
            SetCustomersCounter();
            Reposition(m_LeftList);
        }));
    m_Handles.push_back(Listen<GameEvents::DisplayAdPassTokenEvent>(
        [this](const GameEvents::DisplayAdPassTokenEvent& e)
        {
            ReadAdPassOwnership();
            if (Engine::UI::RectTransform* rect = m_AdPassTokenRect.Get())
                rect->GetGameObject()->SetActive(AdTokensShown() && e.shouldShow);
            Reposition(m_ExtraCurrencyList);
        }));
    m_Handles.push_back(Listen<GameEvents::DisplayManagerTokenEvent>(
        [this](const GameEvents::DisplayManagerTokenEvent& e)
        {
            if (Engine::UI::RectTransform* rect = m_ManagerTokenRect.Get())
                rect->GetGameObject()->SetActive(e.shouldShow);
            Reposition(m_ExtraCurrencyList);
        }));
    const bool franchises = FranchiseManager::Instance().IsEnabled();
    if (Engine::GameObject* franchise = m_FranchiseObject.Get())
        franchise->SetActive(franchises);
    if (franchises)
    {
        SetCounter(Franchise(), Currency::GetCurrency("Franchise"), false, false);
        m_Handles.push_back(
            Listen<GameEvents::FranchiseUpdated>([this](const GameEvents::FranchiseUpdated& e)
                                                 { SetCounter(Franchise(), e.m_Value, false, false); }));
    }
}

void CurrencyDisplay::SetCustomersCounter()
{
    bool shown = false;
    if (MapsTuning::CurrentMapInEvent())
        shown = StringAt(EventsManager::GetEventTuningNode(MapsTuning::CurrentMapDataID()),
                         "threshold_type") == CUSTOMERS_SERVED;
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

void CurrencyDisplay::SetBalance(double value)
{
    if (m_EnableUpdates)
        SetCounter(Balance(), value, true, false);
}

void CurrencyDisplay::SetCounter(Counter counter, double value, bool decimals, bool keepActive)
{
    Engine::UI::Text* label = counter.Label.Get();
    if (label == nullptr)
        return;
    Engine::UI::RectTransform* rect = counter.Rect.Get();
    const bool wasActive = rect != nullptr && rect->GetGameObject()->GetActiveSelf();
    if (keepActive && rect != nullptr)
        rect->GetGameObject()->SetActive(true);
    const BigNumber number(value);
    label->SetText(decimals ? number.ToString()
                            : number.ToString(value > BigNumber::THRESHOLD, false, false));
    if (Engine::UI::ContentSizeFitter* fitter = counter.Fitter.Get())
        fitter->SetLayoutHorizontal();
    if (rect != nullptr)
    {
        const Engine::UI::RectTransform* labelRect = Engine::UI::RectTransform::Of(label);
        if (labelRect != nullptr && labelRect != rect)
            rect->SetSizeDelta({labelRect->GetRect().width, rect->GetSizeDelta().y});
        if (keepActive)
            rect->GetGameObject()->SetActive(wasActive);
    }
}

void CurrencyDisplay::SetRate(const QSDK::JSONNode& productionRateData)
{
    const std::optional<ProductionRateData> record = ProductionRateData::FromNode(productionRateData);
    if (!record)
        return;
    if (Engine::UI::Text* label = m_RateLabel.Get())
    {
        const auto prefix = Currency::PREFIXES().find("Regular");
        label->SetText((prefix != Currency::PREFIXES().end() ? prefix->second : std::string()) +
                       BigNumber(record->Map).ToString());
        if (Engine::UI::ContentSizeFitter* fitter = m_RateSizeFilter.Get())
            fitter->SetLayoutHorizontal();
    }
    const QSDK::JSONNode customers = productionRateData.Get(ProductionRateData::CAPACITY_PER_SEC);
    if (Present(customers) && customers.IsNumber())
        CustomersServedRateUpdated(customers.GetDouble() * SECONDS_PER_HOUR);
}

void CurrencyDisplay::CustomersServedRateUpdated(double perHour)
{
    SetCounter(CustomersServed(), perHour, false, true);
    Reposition(m_LeftList);
}

void CurrencyDisplay::SetGlow()
{
    if (BoostActiveGlow* glow = m_CurrencyRateBoostFX.Get())
        glow->EnableBoostFX(BoostManager::IsProdBoostActive() ||
                            BoostManager::GetRemainingVidMultBoostTime() > 0.0f ||
                            !m_ActiveManagerBoosts.empty());
}

void CurrencyDisplay::ReadAdPassOwnership()
{
    m_AdPassAssistantOwned = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS)
                                 .Get(AssistantsManager::HAS_ITEM)
                                 .GetBool();
}

void CurrencyDisplay::Reposition(const Engine::WeakRef<VerticalList>& list)
{
    if (VerticalList* shown = list.Get())
        shown->Reposition();
}

void CurrencyDisplay::OnPremiumClick()
{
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
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->Push(m_TheaterSelectID.Get(), {std::string("GoToFranchise")});
}

void CurrencyDisplay::RegisterType()
{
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
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplay>("OnPremiumClick",
                                                               &CurrencyDisplay::OnPremiumClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplay>("OnAdPassTokenClick",
                                                               &CurrencyDisplay::OnAdPassTokenClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplay>("OnManagerTokenClick",
                                                               &CurrencyDisplay::OnManagerTokenClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplay>("OnFranchiseClick",
                                                               &CurrencyDisplay::OnFranchiseClick);
}
