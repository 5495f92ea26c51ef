#include "ui/CurrencyDisplayNew.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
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
#include "ui/AnimatedButton.h"
#include "ui/DynamicHorizontalList.h"
#include "ui/DynamicListItem.h"
#include "ui/HideScreenList.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "world/AssetManager.h"
#include "world/MapLoader.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
constexpr const char* CUSTOMERS_SERVED = "CustomersServed";
constexpr const char* SPECIAL_CUSTOMERS_SERVED = "SpecialCustomersServed";
constexpr const char* MOVIES_SHOWN = "MoviesShown";
constexpr double SECONDS_PER_HOUR = 3600.0;

template <class T, class Handler> EventManager::EventListenerHandle Listen(Handler handler)
{
    return EventManager::AddListener<T>(EventManager::EventDelegate<T>(std::move(handler)));
}

// A node that can be read: not the empty handle, and valid.
bool Present(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// The string at the key of an object node; "" when there is none.
std::string StringAt(const QSDK::JSONNode& node, const char* key)
{
    if (!Present(node) || !node.IsObject())
        return {};
    const QSDK::JSONNode child = node.Get(key);
    return Present(child) && child.IsString() ? child.GetString() : std::string();
}

// A child of the record that is a finite number; none otherwise.
std::optional<double> RateOf(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode child = node.Get(key);
    if (!child.IsValid() || !child.IsNumber())
        return std::nullopt;
    return child.GetDouble();
}
} // namespace

void CurrencyDisplayNew::Start()
{
    if (m_TakeLayers)
        TakeLayers();
    try
    {
        StartReading();
    }
    catch (const QSDK::QSDKException& failure)
    {
        // Without the SDK (a UI world of its own) the header stays as placed.
        Engine::Debug::LogWarning(std::string("CurrencyDisplayNew: the SDK cannot be read (") +
                                  failure.what() + "); the header stays as placed");
    }
}

void CurrencyDisplayNew::StartReading()
{
    const QSDK::JSONNode game = GameManager::GetTuning("game");
    const QSDK::JSONNode tokens =
        Present(game) && game.IsObject() ? game.Get("AdPassTokensActive") : QSDK::JSONNode();
    m_AdPassTokensEnabled = !Present(tokens) || !tokens.IsBool() || tokens.GetBool();
    ReadAdPassOwnership();
    if (DynamicListItem* item = m_AdPassListItem.Get())
        item->Enable(false);
    if (DynamicListItem* item = m_ManagerTokenListItem.Get())
        item->Enable(false);
    if (DynamicListItem* item = m_PremiumListItem.Get())
        item->SetInList(true);
    if (Engine::UI::RectTransform* backing = m_CurrencyRateBacking.Get())
        m_CurrencyRateBackingOffsetMaxXOriginal = backing->GetOffsetMax().x;
    Subscribe();
    m_Started = true;
    RefreshForMap();
}

void CurrencyDisplayNew::TakeLayers()
{
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    for (int layer = 0; layer <= static_cast<int>(ScreenManager::Layer::DebugScreen); ++layer)
    {
        auto* handler =
            dynamic_cast<ScreenHandler*>(screens->GetLayer(static_cast<ScreenManager::Layer>(layer)));
        if (handler != nullptr && handler->CurrencyDisplay() == nullptr)
            handler->SetCurrencyDisplay(this);
    }
}

void CurrencyDisplayNew::OnEnable()
{
    // Disabling removed the subscriptions; a header shown again follows the events again and shows
    // what changed while it was away.
    if (m_Started && m_Handles.empty())
    {
        Subscribe();
        RefreshForMap();
    }
}

void CurrencyDisplayNew::OnDisable()
{
    RemoveSubscriptions();
}

void CurrencyDisplayNew::Subscribe()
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
        [this](const GameEvents::PremiumUpdated& e)
        {
            SetCounter(Premium(), e.m_Value, false);
            RepositionPremiumList();
        }));
    m_Handles.push_back(Listen<GameEvents::ManagerTokenUpdated>(
        [this](const GameEvents::ManagerTokenUpdated& e)
        {
            SetCounter(ManagerToken(), e.m_Value, false);
            RepositionExtraList();
        }));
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
                    SetCounter(AdPassToken(), Currency::GetCurrency("AdPassToken"), false);
            }
            RefreshForMap();
        }));
    m_Handles.push_back(Listen<GameEvents::DisplayAdPassTokenEvent>(
        [this](const GameEvents::DisplayAdPassTokenEvent& e)
        {
            ReadAdPassOwnership();
            if (DynamicListItem* item = m_AdPassListItem.Get())
                item->Enable(AdTokensShown() && e.shouldShow);
        }));
    m_Handles.push_back(Listen<GameEvents::DisplayManagerTokenEvent>(
        [this](const GameEvents::DisplayManagerTokenEvent& e)
        {
            if (DynamicListItem* item = m_ManagerTokenListItem.Get())
                item->Enable(e.shouldShow);
        }));
    if (m_AdPassTokensEnabled)
        m_Handles.push_back(Listen<GameEvents::AdPassTokenUpdated>(
            [this](const GameEvents::AdPassTokenUpdated& e)
            {
                if (!AdTokensShown())
                    return;
                SetCounter(AdPassToken(), e.m_Value, false);
                RepositionExtraList();
            }));
    const bool franchises = FranchiseManager::Instance().IsEnabled();
    if (DynamicListItem* item = m_FranchiseListItem.Get())
        item->SetInList(franchises);
    if (franchises)
    {
        SetCounter(Franchise(), Currency::GetCurrency("Franchise"), false);
        m_Handles.push_back(Listen<GameEvents::FranchiseUpdated>(
            [this](const GameEvents::FranchiseUpdated& e)
            {
                SetCounter(Franchise(), e.m_Value, false);
                RepositionPremiumList();
            }));
    }
}

void CurrencyDisplayNew::RemoveSubscriptions()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void CurrencyDisplayNew::RefreshForMap()
{
    m_CustomersChosen = false;
    m_MoviesChosen = false;
    if (MapsTuning::CurrentMapInEvent())
    {
        m_EventThresholdType =
            StringAt(EventsManager::GetEventTuningNode(MapsTuning::CurrentMapDataID()), "threshold_type");
        m_CustomersChosen =
            m_EventThresholdType == CUSTOMERS_SERVED || m_EventThresholdType == SPECIAL_CUSTOMERS_SERVED;
        if (m_CustomersChosen)
            LoadCustomersServedIcon();
    }
    else
    {
        // A threshold type of an event map shown before would choose the special customers' rate on
        // a challenge map that counts plain customers.
        m_EventThresholdType.clear();
        if (MapsTuning::CurrentMapInChallengeMode())
        {
            const QSDK::JSONNode answer =
                QSDK::Plugin::CallQSDKFunction("GetChallengeTuningAndData", MapsTuning::CurrentMapDataID())
                    .GetJSONNode();
            const std::string kind = Present(answer) && answer.IsObject() && answer.HasKey("tuning")
                                         ? StringAt(answer.Get("tuning"), "condition_type")
                                         : std::string();
            m_CustomersChosen = kind == CUSTOMERS_SERVED;
            m_MoviesChosen = kind == MOVIES_SHOWN;
        }
    }
    if (Engine::UI::Text* label = m_RateLabel.Get())
        label->GetGameObject()->SetActive(!m_CustomersChosen && !m_MoviesChosen);
    if (Engine::UI::RectTransform* rect = m_CustomersServedRect.Get())
        rect->GetGameObject()->SetActive(m_CustomersChosen);
    if (Engine::UI::RectTransform* rect = m_MoviesPerHourRect.Get())
        rect->GetGameObject()->SetActive(m_MoviesChosen);

    SetBalance(Currency::GetCurrency("Regular"));
    SetRate(ProductionRateData::Fetch());
    SetCounter(Premium(), Currency::GetCurrency("Premium"), false);
    RepositionPremiumList();
    if (AdTokensShown())
        SetCounter(AdPassToken(), Currency::GetCurrency("AdPassToken"), false);
    SetCounter(ManagerToken(), Currency::GetCurrency("ManagerToken"), false);
    SetAddCashButton();
    RepositionExtraList();
    if (UIAnimator* animator = m_HeaderAnimator.Get())
        animator->EndAnim(m_HeaderIn);
}

void CurrencyDisplayNew::LoadCustomersServedIcon()
{
    static constexpr const char* LOCK = "loadingCustomerServeIcon";
    MapLoader* loader = MapLoader::Instance();
    if (loader != nullptr)
        loader->Lock(LOCK);
    const auto release = []
    {
        if (MapLoader* current = MapLoader::Instance())
            current->Release(LOCK);
    };
    const CustomerType type = EventsManager::GetSpecialCustomerType();
    const char* name = type == CustomerType::Alien ? "Alien" : type == CustomerType::Fantasy ? "Fantasy" : "";
    SpriteAssetLookup* lookup = m_SpecialCustomersSpriteLookup.Get();
    std::string key;
    if (type == CustomerType::Normal || lookup == nullptr || !lookup->Dictionary().TryGetValue(name, key))
    {
        if (type != CustomerType::Normal)
            GameDebug::LogWarning(std::string("CurrencyDisplayNew: no icon of the special customer \"") +
                                  name + "\"; the customers counter keeps its icon");
        release();
        return;
    }
    Engine::WeakRef<Engine::UI::Image> icon = m_CustomersServedIcon;
    AssetManager::EnsureInstance()->LoadAsync<Engine::World::Sprite>(
        key,
        [icon, release](Engine::World::Sprite* sprite)
        {
            if (Engine::UI::Image* shown = icon.Get(); shown != nullptr && sprite != nullptr)
                shown->SetSprite(sprite);
            release();
        });
}

void CurrencyDisplayNew::SetBalance(double value)
{
    if (!m_EnableUpdates)
        return;
    SetCounter(Balance(), value, true);
}

void CurrencyDisplayNew::SetCounter(Counter counter, double value, bool decimals)
{
    Engine::UI::Text* label = counter.Label.Get();
    if (label == nullptr)
        return;
    const BigNumber number(value);
    label->SetText(decimals ? number.ToString()
                            : number.ToString(value > BigNumber::THRESHOLD, false, false));
    if (Engine::UI::ContentSizeFitter* fitter = counter.Fitter.Get())
        fitter->SetLayoutHorizontal();
    if (Engine::UI::RectTransform* rect = counter.Rect.Get())
    {
        const Engine::UI::RectTransform* labelRect = Engine::UI::RectTransform::Of(label);
        if (labelRect != nullptr && labelRect != rect)
            rect->SetSizeDelta({labelRect->GetRect().width, rect->GetSizeDelta().y});
    }
}

void CurrencyDisplayNew::SetRate(const QSDK::JSONNode& productionRateData)
{
    // The record is checked whole first: a bad one keeps every figure shown.
    const std::optional<ProductionRateData> record = ProductionRateData::FromNode(productionRateData);
    if (!record)
    {
        if (Present(productionRateData))
            Engine::Debug::LogWarning("CurrencyDisplayNew: the production-rate record is not valid; the rate "
                                      "shown stays");
        return;
    }
    SetCounter(Rate(), record->Map, true);
    const char* customersKey = m_EventThresholdType == SPECIAL_CUSTOMERS_SERVED
                                   ? ProductionRateData::SPECIAL_CAPACITY_PER_SEC
                                   : ProductionRateData::CAPACITY_PER_SEC;
    if (const std::optional<double> customers = RateOf(productionRateData, customersKey))
        CustomersServedRateUpdated(*customers * SECONDS_PER_HOUR);
    if (record->MoviesPerSec)
        MoviesShownRateUpdated(*record->MoviesPerSec * SECONDS_PER_HOUR);
}

void CurrencyDisplayNew::CustomersServedRateUpdated(double perHour)
{
    SetPerHour(CustomersServed(), perHour);
}

void CurrencyDisplayNew::MoviesShownRateUpdated(double perHour)
{
    SetPerHour(MoviesPerHour(), perHour);
}

void CurrencyDisplayNew::SetPerHour(Counter counter, double perHour)
{
    Engine::UI::RectTransform* rect = counter.Rect.Get();
    const bool wasActive = rect != nullptr && rect->GetGameObject()->GetActiveSelf();
    if (rect != nullptr)
        rect->GetGameObject()->SetActive(true);
    SetCounter(counter, perHour, false);
    if (rect != nullptr)
        rect->GetGameObject()->SetActive(wasActive);
}

void CurrencyDisplayNew::SetGlow()
{
    BoostActiveGlow* glow = m_CurrencyRateBoostFX.Get();
    if (glow == nullptr)
        return;
    glow->EnableBoostFX(BoostManager::IsProdBoostActive() ||
                        BoostManager::GetRemainingVidMultBoostTime() > 0.0f ||
                        !m_ActiveManagerBoosts.empty());
}

void CurrencyDisplayNew::SetAddCashButton()
{
    const bool active = QSDK::Plugin::CallQSDKFunction("are_hourly_earnings_offers_active").GetBool();
    Engine::GameObject* icon = m_AddCurrencyButtonIcon.Get();
    if (icon != nullptr)
        icon->SetActive(active);
    if (AnimatedButton* button = m_AddCurrencyButton.Get())
        button->SetInteractive(active, false);
    Engine::UI::RectTransform* backing = m_CurrencyRateBacking.Get();
    if (active || backing == nullptr)
        return;
    const Engine::UI::RectTransform* iconRect =
        icon != nullptr ? Engine::UI::RectTransform::Of(icon) : nullptr;
    const float width = iconRect != nullptr ? iconRect->GetRect().width : 0.0f;
    backing->SetOffsetMax({m_CurrencyRateBackingOffsetMaxXOriginal - width, backing->GetOffsetMax().y});
}

void CurrencyDisplayNew::ReadAdPassOwnership()
{
    m_AdPassAssistantOwned = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS)
                                 .Get(AssistantsManager::HAS_ITEM)
                                 .GetBool();
}

void CurrencyDisplayNew::RepositionExtraList()
{
    if (DynamicHorizontalList* list = m_ExtraCurrencyList.Get())
        list->Reposition();
}

void CurrencyDisplayNew::RepositionPremiumList()
{
    if (DynamicHorizontalList* list = m_PremiumCurrencyList.Get())
        list->Reposition();
}

void CurrencyDisplayNew::ShowHeader(ScreenBase* screen)
{
    if (screen == nullptr)
        return;
    HideScreenList::Toggle(m_HideScreens, screen, screen->HideHeader());
    UIAnimator* animator = m_HeaderAnimator.Get();
    if (animator == nullptr)
        return;
    if (!m_HideScreens.empty() && animator->IsInState(m_HeaderIn))
        animator->PlayAnim(m_HeaderOut);
    else if (m_HideScreens.empty() && animator->IsInState(m_HeaderOut))
        animator->PlayAnim(m_HeaderIn);
}

std::vector<ScreenBase*> CurrencyDisplayNew::HideScreens() const
{
    return HideScreenList::Live(m_HideScreens);
}

void CurrencyDisplayNew::OnPremiumClick()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void CurrencyDisplayNew::OnRegularClick()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::CashAdvancePacks));
}

void CurrencyDisplayNew::OnAdPassTokenClick()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::AdPassTokens));
}

void CurrencyDisplayNew::OnManagerTokenClick()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::SAO));
}

void CurrencyDisplayNew::OnFranchiseClick()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(m_TheaterSelectID.Get(), true, {std::string("GoToFranchise")});
    EventManager::Raise(GameEvents::UIInteractionEvent("click-franchise-gold"));
}

void CurrencyDisplayNew::SetHeaderAnimator(UIAnimator* animator, AnimationKey headerIn,
                                           AnimationKey headerOut)
{
    m_HeaderAnimator = animator;
    m_HeaderIn = std::move(headerIn);
    m_HeaderOut = std::move(headerOut);
}

void CurrencyDisplayNew::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CurrencyDisplayNew>("CurrencyDisplayNew")
        .Field("m_BalanceRect", &CurrencyDisplayNew::m_BalanceRect)
        .Field("m_BalanceSizeFilter", &CurrencyDisplayNew::m_BalanceSizeFilter)
        .Field("m_BalanceLabel", &CurrencyDisplayNew::m_BalanceLabel)
        .Field("m_RateRect", &CurrencyDisplayNew::m_RateRect)
        .Field("m_RateSizeFilter", &CurrencyDisplayNew::m_RateSizeFilter)
        .Field("m_RateLabel", &CurrencyDisplayNew::m_RateLabel)
        .Field("m_PremiumRect", &CurrencyDisplayNew::m_PremiumRect)
        .Field("m_PremiumSizeFilter", &CurrencyDisplayNew::m_PremiumSizeFilter)
        .Field("m_PremiumLabel", &CurrencyDisplayNew::m_PremiumLabel)
        .Field("m_FranchiseRect", &CurrencyDisplayNew::m_FranchiseRect)
        .Field("m_FranchiseSizeFilter", &CurrencyDisplayNew::m_FranchiseSizeFilter)
        .Field("m_FranchiseLabel", &CurrencyDisplayNew::m_FranchiseLabel)
        .Field("m_AdPassTokenRect", &CurrencyDisplayNew::m_AdPassTokenRect)
        .Field("m_AdPassTokenSizeFilter", &CurrencyDisplayNew::m_AdPassTokenSizeFilter)
        .Field("m_AdPassTokenLabel", &CurrencyDisplayNew::m_AdPassTokenLabel)
        .Field("m_ManagerTokenRect", &CurrencyDisplayNew::m_ManagerTokenRect)
        .Field("m_ManagerTokenSizeFilter", &CurrencyDisplayNew::m_ManagerTokenSizeFilter)
        .Field("m_ManagerTokenLabel", &CurrencyDisplayNew::m_ManagerTokenLabel)
        .Field("m_CustomersServedRect", &CurrencyDisplayNew::m_CustomersServedRect)
        .Field("m_CustomersServedFilter", &CurrencyDisplayNew::m_CustomersServedFilter)
        .Field("m_CustomersServedLabel", &CurrencyDisplayNew::m_CustomersServedLabel)
        .Field("m_MoviesPerHourRect", &CurrencyDisplayNew::m_MoviesPerHourRect)
        .Field("m_MoviesPerHourFilter", &CurrencyDisplayNew::m_MoviesPerHourFilter)
        .Field("m_MoviesPerHourLabel", &CurrencyDisplayNew::m_MoviesPerHourLabel)
        .Field("m_CurrencyRateBacking", &CurrencyDisplayNew::m_CurrencyRateBacking)
        .Field("m_CurrencyRateBoostFX", &CurrencyDisplayNew::m_CurrencyRateBoostFX)
        .Field("m_AddCurrencyButtonIcon", &CurrencyDisplayNew::m_AddCurrencyButtonIcon)
        .Field("m_AddCurrencyButton", &CurrencyDisplayNew::m_AddCurrencyButton)
        .Field("m_PremiumListItem", &CurrencyDisplayNew::m_PremiumListItem)
        .Field("m_PremiumCurrencyList", &CurrencyDisplayNew::m_PremiumCurrencyList)
        .Field("m_FranchiseListItem", &CurrencyDisplayNew::m_FranchiseListItem)
        .Field("m_AdPassListItem", &CurrencyDisplayNew::m_AdPassListItem)
        .Field("m_ExtraCurrencyList", &CurrencyDisplayNew::m_ExtraCurrencyList)
        .Field("m_ManagerTokenListItem", &CurrencyDisplayNew::m_ManagerTokenListItem)
        .Field("m_CustomersServedIcon", &CurrencyDisplayNew::m_CustomersServedIcon)
        .Field("m_SpecialCustomersSpriteLookup", &CurrencyDisplayNew::m_SpecialCustomersSpriteLookup)
        .Field("m_HeaderAnimator", &CurrencyDisplayNew::m_HeaderAnimator)
        .Field("m_HeaderIn", &CurrencyDisplayNew::m_HeaderIn)
        .Field("m_HeaderOut", &CurrencyDisplayNew::m_HeaderOut)
        .Field("m_TheaterSelectID", &CurrencyDisplayNew::m_TheaterSelectID)
        .Field("m_TakeLayers", &CurrencyDisplayNew::m_TakeLayers);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplayNew>("OnPremiumClick",
                                                                  &CurrencyDisplayNew::OnPremiumClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplayNew>("OnRegularClick",
                                                                  &CurrencyDisplayNew::OnRegularClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplayNew>("OnAdPassTokenClick",
                                                                  &CurrencyDisplayNew::OnAdPassTokenClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplayNew>("OnManagerTokenClick",
                                                                  &CurrencyDisplayNew::OnManagerTokenClick);
    Engine::UI::EventMethodRegistry::Register<CurrencyDisplayNew>("OnFranchiseClick",
                                                                  &CurrencyDisplayNew::OnFranchiseClick);
}
