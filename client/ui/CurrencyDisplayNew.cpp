/*
 * Runs the newer currency header: it picks which rate figure suits the current map, fills the
 * counters, and slides the header out while screens ask for it to be hidden. RefreshForMap is the
 * central step, run at start and on each re-enable that subscribes again; it chooses the figure
 * first and reads the values afterwards, because SetRate depends on the choice. Between refreshes
 * m_Feed delivers single changes to the Show methods. Counters that sit in horizontal lists have
 * their list laid out after the value is set. ShowHeader works apart from all this, from
 * m_HideScreens and the animator's state.
 */
#include "ui/CurrencyDisplayNew.h"

#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "economy/BoostActiveGlow.h"
#include "economy/ProductionRateData.h"
#include "events/EventsManager.h"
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
// A kind counted by events as well as by challenges.
constexpr const char* CUSTOMERS_SERVED = "CustomersServed";
// Looked for only in an event's threshold type, where it also selects a different rate in SetRate.
constexpr const char* SPECIAL_CUSTOMERS_SERVED = "SpecialCustomersServed";
// Looked for only in a challenge's condition type.
constexpr const char* MOVIES_SHOWN = "MoviesShown";
// Turns per-second rates into the hourly figures shown: 0.02 movies per second reads as 72.
constexpr double SECONDS_PER_HOUR = 3600.0;

// A node that can be read: not the empty handle, and valid.
bool Present(const QSDK::JSONNode& node)
{
    // The order matters: IsValid is asked only of a handle that is not empty.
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
    // No value, rather than 0, lets the caller keep the figure shown instead of overwriting it
    // with a zero.
    if (!child.IsValid() || !child.IsNumber())
        return std::nullopt;
    return child.GetDouble();
}
} // namespace

void CurrencyDisplayNew::Start()
{
    // Done outside the try and before any SDK read, so the layers get their header even when the
    // SDK cannot be read.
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
    m_Feed.ReadTuning();
    // Both token items start disabled and wait for the feed to call ShowAdPassTokenCounter or
    // ShowManagerTokenCounter. The premium item goes into its list at once.
    if (DynamicListItem* item = m_AdPassListItem.Get())
        item->Enable(false);
    if (DynamicListItem* item = m_ManagerTokenListItem.Get())
        item->Enable(false);
    if (DynamicListItem* item = m_PremiumListItem.Get())
        item->SetInList(true);
    // Must be recorded before RefreshForMap, because SetAddCashButton moves this very offset and
    // computes the new one from the recorded value.
    if (Engine::UI::RectTransform* backing = m_CurrencyRateBacking.Get())
        m_CurrencyRateBackingOffsetMaxXOriginal = backing->GetOffsetMax().x;
    m_Feed.Subscribe(*this);
    // Set before the refresh, so a refresh that throws still leaves a subscribed header that
    // OnEnable and OnDisable treat as started.
    m_Started = true;
    RefreshForMap();
}

// Offers this header to the screen layers, so that their handlers can reach it. Without a
// ScreenManager nothing is done.
void CurrencyDisplayNew::TakeLayers()
{
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    // Covers the layer values from 0 up to and including DebugScreen; a layer numbered after
    // DebugScreen would not be reached.
    for (int layer = 0; layer <= static_cast<int>(ScreenManager::Layer::DebugScreen); ++layer)
    {
        // The cast gives null for an empty layer and for one that is not a ScreenHandler; both are
        // passed over.
        auto* handler =
            dynamic_cast<ScreenHandler*>(screens->GetLayer(static_cast<ScreenManager::Layer>(layer)));
        // A handler that already has a header keeps it, so the first header to arrive wins.
        if (handler != nullptr && handler->CurrencyDisplay() == nullptr)
            handler->SetCurrencyDisplay(this);
    }
}

// Does nothing until StartReading has subscribed once, since the first refresh belongs to it. The
// Subscribed check keeps an enable without a disable before it from subscribing twice.
void CurrencyDisplayNew::OnEnable()
{
    // Disabling removed the subscriptions; a header shown again follows the events again and shows
    // what changed while it was away.
    if (m_Started && !m_Feed.Subscribed())
    {
        m_Feed.Subscribe(*this);
        RefreshForMap();
    }
}

void CurrencyDisplayNew::OnDisable()
{
    // Keeps m_Started and the figures shown; the next OnEnable brings both subscriptions and
    // values up to date.
    m_Feed.Unsubscribe();
}

void CurrencyDisplayNew::ShowPremium(double value)
{
    // Show may widen the counter's rect to its label, so the list is laid out after it, not
    // before. The other list counters follow the same order.
    Premium().Show(value, false);
    RepositionPremiumList();
}

void CurrencyDisplayNew::ShowAdPassTokens(double value)
{
    AdPassToken().Show(value, false);
    RepositionExtraList();
}

void CurrencyDisplayNew::ShowManagerTokens(double value)
{
    ManagerToken().Show(value, false);
    RepositionExtraList();
}

void CurrencyDisplayNew::ShowFranchise(double value)
{
    Franchise().Show(value, false);
    RepositionPremiumList();
}

// Visibility goes through the list item, not the counter's rect, so value and visibility can
// arrive from the feed in either order.
void CurrencyDisplayNew::ShowAdPassTokenCounter(bool shown)
{
    if (DynamicListItem* item = m_AdPassListItem.Get())
        item->Enable(shown);
}

void CurrencyDisplayNew::ShowManagerTokenCounter(bool shown)
{
    if (DynamicListItem* item = m_ManagerTokenListItem.Get())
        item->Enable(shown);
}

void CurrencyDisplayNew::ShowFranchiseCounter(bool shown)
{
    // The franchise counter is taken in or out of its list with SetInList, as the premium one is,
    // where the token counters use Enable.
    if (DynamicListItem* item = m_FranchiseListItem.Get())
        item->SetInList(shown);
}

void CurrencyDisplayNew::RefreshForMap()
{
    // Both choices are cleared first, so nothing chosen for the previous map survives on a map
    // with neither an event nor a challenge.
    m_CustomersChosen = false;
    m_MoviesChosen = false;
    if (MapsTuning::CurrentMapInEvent())
    {
        // Kept in a member because SetRate needs it again for each later rate record, not just
        // during this refresh.
        m_EventThresholdType =
            StringAt(EventsManager::GetEventTuningNode(MapsTuning::CurrentMapDataID()), "threshold_type");
        m_CustomersChosen =
            m_EventThresholdType == CUSTOMERS_SERVED || m_EventThresholdType == SPECIAL_CUSTOMERS_SERVED;
        // Also called for plain customers; the method itself returns early when the customer type
        // is Normal.
        if (m_CustomersChosen)
            LoadCustomersServedIcon();
    }
    else
    {
        // A threshold type of an event map shown before would choose the special customers' rate on
        // a challenge map that counts plain customers.
        m_EventThresholdType.clear();
        // Asked only outside events, so an event map never takes its figure from a challenge.
        if (MapsTuning::CurrentMapInChallengeMode())
        {
            const QSDK::JSONNode answer =
                QSDK::Plugin::CallQSDKFunction("GetChallengeTuningAndData", MapsTuning::CurrentMapDataID())
                    .GetJSONNode();
            // An answer without readable tuning gives an empty kind. Neither choice is then set,
            // and the cash rate shows.
            const std::string kind = Present(answer) && answer.IsObject() && answer.HasKey("tuning")
                                         ? StringAt(answer.Get("tuning"), "condition_type")
                                         : std::string();
            m_CustomersChosen = kind == CUSTOMERS_SERVED;
            m_MoviesChosen = kind == MOVIES_SHOWN;
        }
    }
    // One of the three figures is switched on. The two choices exclude each other, as one kind
    // cannot equal both names: for "MoviesShown" the rate label and the customers counter go off
    // and the movies counter comes on.
    if (Engine::UI::Text* label = m_RateLabel.Get())
        label->GetGameObject()->SetActive(!m_CustomersChosen && !m_MoviesChosen);
    if (Engine::UI::RectTransform* rect = m_CustomersServedRect.Get())
        rect->GetGameObject()->SetActive(m_CustomersChosen);
    if (Engine::UI::RectTransform* rect = m_MoviesPerHourRect.Get())
        rect->GetGameObject()->SetActive(m_MoviesChosen);

    ShowBalance(Currency::GetCurrency("Regular"));
    // Has to follow the choice above: SetRate reads m_EventThresholdType to decide which customers
    // rate to show.
    SetRate(ProductionRateData::Fetch());
    Premium().Show(Currency::GetCurrency("Premium"), false);
    RepositionPremiumList();
    // The token counters are filled directly instead of through ShowAdPassTokens and
    // ShowManagerTokens, so the extra list is laid out once below and not after each value.
    if (m_Feed.AdTokensShown())
        AdPassToken().Show(Currency::GetCurrency("AdPassToken"), false);
    ManagerToken().Show(Currency::GetCurrency("ManagerToken"), false);
    SetAddCashButton();
    RepositionExtraList();
    if (UIAnimator* animator = m_HeaderAnimator.Get())
        animator->EndAnim(m_HeaderIn);
}

// Replaces the customers counter's icon with that of the event's special customer. A lock is held
// on the map loader from here until the sprite has arrived or turned out not to be needed, so each
// way out has to release it.
void CurrencyDisplayNew::LoadCustomersServedIcon()
{
    static constexpr const char* LOCK = "loadingCustomerServeIcon";
    MapLoader* loader = MapLoader::Instance();
    if (loader != nullptr)
        loader->Lock(LOCK);
    // Looks the loader up again instead of keeping the pointer from above, because it may run much
    // later, from the load callback, when that loader could be gone.
    const auto release = []
    {
        if (MapLoader* current = MapLoader::Instance())
            current->Release(LOCK);
    };
    const CustomerType type = EventsManager::GetSpecialCustomerType();
    const char* name = type == CustomerType::Alien ? "Alien" : type == CustomerType::Fantasy ? "Fantasy" : "";
    SpriteAssetLookup* lookup = m_SpecialCustomersSpriteLookup.Get();
    std::string key;
    // Tested from left to right: Normal needs no lookup, a missing lookup is never dereferenced,
    // and TryGetValue fills key only for the last case. Only a special type without an icon is
    // worth the warning.
    if (type == CustomerType::Normal || lookup == nullptr || !lookup->Dictionary().TryGetValue(name, key))
    {
        if (type != CustomerType::Normal)
            GameDebug::LogWarning(std::string("CurrencyDisplayNew: no icon of the special customer \"") +
                                  name + "\"; the customers counter keeps its icon");
        // No load is started on this path, so no callback would release the lock.
        release();
        return;
    }
    // The callback holds a weak reference to the image and not the header itself, so a header
    // destroyed during the load is simply not updated.
    Engine::WeakRef<Engine::UI::Image> icon = m_CustomersServedIcon;
    AssetManager::EnsureInstance()->LoadAsync<Engine::World::Sprite>(
        key,
        [icon, release](Engine::World::Sprite* sprite)
        {
            // A failed load gives no sprite and keeps the old icon; the release below runs in
            // either case.
            if (Engine::UI::Image* shown = icon.Get(); shown != nullptr && sprite != nullptr)
                shown->SetSprite(sprite);
            release();
        });
}

void CurrencyDisplayNew::ShowBalance(double value)
{
    // A value that comes while updates are off is not remembered; the label keeps its text until
    // the next call.
    if (m_Feed.UpdatesEnabled())
        Balance().Show(value, true);
}

void CurrencyDisplayNew::SetRate(const QSDK::JSONNode& productionRateData)
{
    // The record is checked whole first: a bad one keeps every figure shown.
    const std::optional<ProductionRateData> record = ProductionRateData::FromNode(productionRateData);
    if (!record)
    {
        // An absent record is passed over quietly; only one that is present but does not parse is
        // logged.
        if (Present(productionRateData))
            Engine::Debug::LogWarning("CurrencyDisplayNew: the production-rate record is not valid; the rate "
                                      "shown stays");
        return;
    }
    Rate().Show(record->Map, true);
    // The special rate is used only when the event counts special customers. Any other map,
    // including one without an event, uses the plain customers rate.
    const char* customersKey = m_EventThresholdType == SPECIAL_CUSTOMERS_SERVED
                                   ? ProductionRateData::SPECIAL_CAPACITY_PER_SEC
                                   : ProductionRateData::CAPACITY_PER_SEC;
    // A record without this key leaves the customers figure alone. With 0.5 per second the counter
    // gets 1800.
    if (const std::optional<double> customers = RateOf(productionRateData, customersKey))
        CustomersServedRateUpdated(*customers * SECONDS_PER_HOUR);
    // Optional in the record, so a valid record may leave the movies figure unchanged.
    if (record->MoviesPerSec)
        MoviesShownRateUpdated(*record->MoviesPerSec * SECONDS_PER_HOUR);
}

void CurrencyDisplayNew::CustomersServedRateUpdated(double perHour)
{
    // Hidden on maps that do not count customers, yet still filled, so the figure is current
    // whenever RefreshForMap shows the counter. The movies counter works the same way.
    CustomersServed().ShowKeepingActive(perHour);
}

void CurrencyDisplayNew::MoviesShownRateUpdated(double perHour)
{
    MoviesPerHour().ShowKeepingActive(perHour);
}

void CurrencyDisplayNew::ShowRateGlow(bool boosted)
{
    if (BoostActiveGlow* glow = m_CurrencyRateBoostFX.Get())
        glow->EnableBoostFX(boosted);
}

// Shows the add-cash icon and lets its button react only while the SDK reports hourly earnings
// offers as active.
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
    // Without an icon the width is 0 and the backing gets its recorded offset.
    const float width = iconRect != nullptr ? iconRect->GetRect().width : 0.0f;
    // Computed from the recorded offset, not the current one, so repeated refreshes do not add up:
    // with 200 recorded and an icon 60 wide, the result is 140 each time. The vertical offset is
    // kept.
    backing->SetOffsetMax({m_CurrencyRateBackingOffsetMaxXOriginal - width, backing->GetOffsetMax().y});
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

// Called with a screen whose HideHeader answer says whether the header should be away for it. The
// list is updated even without an animator; only the movement is then left out.
void CurrencyDisplayNew::ShowHeader(ScreenBase* screen)
{
    if (screen == nullptr)
        return;
    HideScreenList::Toggle(m_HideScreens, screen, screen->HideHeader());
    UIAnimator* animator = m_HeaderAnimator.Get();
    if (animator == nullptr)
        return;
    // The header moves only if the list and the animator's state disagree. With two screens in the
    // list, dropping one leaves it non-empty and the header stays out; it returns once the list is
    // empty.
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
    // The cash counter leads to the cash packs section; the other counters differ only in the
    // section they name.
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
    // Raised even when there is no ScreenManager to push the screen, so it records the click, not
    // the opening.
    EventManager::Raise(GameEvents::UIInteractionEvent("click-franchise-gold"));
}

// Sets the animator and its two keys together, since ShowHeader compares the animator's state with
// these keys and plays them on it.
void CurrencyDisplayNew::SetHeaderAnimator(UIAnimator* animator, AnimationKey headerIn,
                                           AnimationKey headerOut)
{
    m_HeaderAnimator = animator;
    m_HeaderIn = std::move(headerIn);
    m_HeaderOut = std::move(headerOut);
}

void CurrencyDisplayNew::RegisterType()
{
    // Members are registered under fixed strings, so data that refers to a field keeps working
    // only as long as its string stays the same. m_TakeLayers is among them, which lets the layout
    // decide whether Start claims the layers.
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
    // Makes the click handlers available to UI events by name; each new button method needs an
    // entry of its own.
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
