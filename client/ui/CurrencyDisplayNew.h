#pragma once

// CurrencyDisplayNew: the currency header at the top of the main screen. It shows the cash ("Regular")
// balance and rate, premium, franchise, ad tokens and manager tokens, and on event and challenge maps
// whose goal counts customers or movies a per-hour counter in place of the rate; it glows while any
// boost raises production, links each balance to its store section, and slides out while a screen
// that hides it is shown (ShowHeader, called by the screen layers at each push and pop). It changes no
// state of the player: balances come from currency events and Currency, the rate from the
// production-rate record (CurrencyRateUpdated, or "GetProductionRateData" at start, map change and
// collectible level change).
//
// Labels are set at once: cash balance and rate with two decimals up to 999,999, other counters whole,
// everything above abbreviated with the "NUMBER_ABRV_" texts (BigNumber). The cash balance freezes
// between CurrencyDisableUpdates and CurrencyEnableUpdates. Subscriptions are made at start and again
// whenever the header is enabled again after being disabled (which removes them); an invalid rate
// record is logged and leaves the figures shown.

#include "core/AnimationKey.h"
#include "qsdk/JSONNode.h"
#include "ui/CurrencyCounter.h"
#include "ui/CurrencyHeaderFeed.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class ContentSizeFitter;
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class BoostActiveGlow;
class DynamicHorizontalList;
class DynamicListItem;
class ScreenBase;
class ScreenIDObject;
class SpriteAssetLookup;
class UIAnimator;

class CurrencyDisplayNew : public Engine::Behaviour, private CurrencyHeaderFeed::Sink
{
public:
    // Takes the screen out of the hiding screens when it is there, else adds it when it has
    // HideHeader. Then plays m_HeaderOut while any screen hides the header and the animator is in
    // m_HeaderIn, or m_HeaderIn when none does and the animator is in m_HeaderOut; otherwise nothing.
    void ShowHeader(ScreenBase* screen);
    // The shown screens that hide the header.
    std::vector<ScreenBase*> HideScreens() const;

    // The per-hour counters (rates per hour); a hidden counter is kept current.
    void CustomersServedRateUpdated(double perHour);
    void MoviesShownRateUpdated(double perHour);
    // The rate label and per-hour counters from a production-rate record.
    void SetRate(const QSDK::JSONNode& productionRateData);

    // Buttons: GoToStoreLink at Premium, CashAdvancePacks, AdPassTokens and SAO; the franchise balance
    // opens the map selection at its franchises.
    void OnPremiumClick();
    void OnRegularClick();
    void OnAdPassTokenClick();
    void OnManagerTokenClick();
    void OnFranchiseClick();

    // The threshold type of the last event map shown; "" once a map that is not an event map is shown.
    const std::string& EventThresholdType() const { return m_EventThresholdType; }
    bool UpdatesEnabled() const { return m_Feed.UpdatesEnabled(); }
    std::size_t SubscriptionCount() const { return m_Feed.SubscriptionCount(); }

    void SetHeaderAnimator(UIAnimator* animator, AnimationKey headerIn, AnimationKey headerOut);

    // Registers the component type "CurrencyDisplayNew", its fields and its button methods.
    static void RegisterType();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Counter = CurrencyCounter;
    Counter Balance() { return {m_BalanceRect, m_BalanceSizeFilter, m_BalanceLabel}; }
    Counter Rate() { return {m_RateRect, m_RateSizeFilter, m_RateLabel}; }
    Counter Premium() { return {m_PremiumRect, m_PremiumSizeFilter, m_PremiumLabel}; }
    Counter Franchise() { return {m_FranchiseRect, m_FranchiseSizeFilter, m_FranchiseLabel}; }
    Counter AdPassToken() { return {m_AdPassTokenRect, m_AdPassTokenSizeFilter, m_AdPassTokenLabel}; }
    Counter ManagerToken() { return {m_ManagerTokenRect, m_ManagerTokenSizeFilter, m_ManagerTokenLabel}; }
    Counter CustomersServed()
    {
        return {m_CustomersServedRect, m_CustomersServedFilter, m_CustomersServedLabel};
    }
    Counter MoviesPerHour() { return {m_MoviesPerHourRect, m_MoviesPerHourFilter, m_MoviesPerHourLabel}; }

    // What the feed passes on.
    void ShowBalance(double value) override;
    void ShowRate(const QSDK::JSONNode& productionRateData) override { SetRate(productionRateData); }
    void ShowRateGlow(bool boosted) override;
    void ShowPremium(double value) override;
    void ShowAdPassTokens(double value) override;
    void ShowManagerTokens(double value) override;
    void ShowFranchise(double value) override;
    void ShowAdPassTokenCounter(bool shown) override;
    void ShowManagerTokenCounter(bool shown) override;
    void ShowFranchiseCounter(bool shown) override;
    void MapChanged() override { RefreshForMap(); }

    // Becomes the header of every screen layer that has none (a header made from a prefab, which
    // scene data cannot name).
    void TakeLayers();
    // Start's reading of tuning, balances and rate, and its subscriptions.
    void StartReading();
    void RefreshForMap();
    // The special customer's icon of an event map on the customers counter, loaded under the map
    // loader's lock "loadingCustomerServeIcon", which is released once the load has ended.
    void LoadCustomersServedIcon();
    void SetAddCashButton();
    void RepositionExtraList();
    void RepositionPremiumList();

    CurrencyHeaderFeed m_Feed;
    std::string m_EventThresholdType;
    float m_CurrencyRateBackingOffsetMaxXOriginal = 0.0f;
    std::vector<Engine::WeakRef<ScreenBase>> m_HideScreens;
    bool m_TakeLayers = false;
    bool m_Started = false;
    bool m_CustomersChosen = false;
    bool m_MoviesChosen = false;

    Engine::WeakRef<Engine::UI::RectTransform> m_BalanceRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_BalanceSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_BalanceLabel;
    Engine::WeakRef<Engine::UI::RectTransform> m_RateRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_RateSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_RateLabel;
    Engine::WeakRef<Engine::UI::RectTransform> m_CurrencyRateBacking;
    Engine::WeakRef<BoostActiveGlow> m_CurrencyRateBoostFX;
    Engine::WeakRef<Engine::GameObject> m_AddCurrencyButtonIcon;
    Engine::WeakRef<AnimatedButton> m_AddCurrencyButton;
    Engine::WeakRef<DynamicListItem> m_PremiumListItem;
    Engine::WeakRef<DynamicHorizontalList> m_PremiumCurrencyList;
    Engine::WeakRef<Engine::UI::RectTransform> m_PremiumRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_PremiumSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_PremiumLabel;
    Engine::WeakRef<DynamicListItem> m_FranchiseListItem;
    Engine::WeakRef<Engine::UI::RectTransform> m_FranchiseRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_FranchiseSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_FranchiseLabel;
    Engine::WeakRef<DynamicListItem> m_AdPassListItem;
    Engine::WeakRef<DynamicHorizontalList> m_ExtraCurrencyList;
    Engine::WeakRef<Engine::UI::RectTransform> m_AdPassTokenRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_AdPassTokenSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_AdPassTokenLabel;
    Engine::WeakRef<DynamicListItem> m_ManagerTokenListItem;
    Engine::WeakRef<Engine::UI::RectTransform> m_ManagerTokenRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_ManagerTokenSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_ManagerTokenLabel;
    Engine::WeakRef<Engine::UI::RectTransform> m_CustomersServedRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_CustomersServedFilter;
    Engine::WeakRef<Engine::UI::Text> m_CustomersServedLabel;
    Engine::WeakRef<Engine::UI::Image> m_CustomersServedIcon;
    // Special customer type name ("Alien", "Fantasy") -> the asset key of its sprite.
    Engine::WeakRef<SpriteAssetLookup> m_SpecialCustomersSpriteLookup;
    Engine::WeakRef<Engine::UI::RectTransform> m_MoviesPerHourRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_MoviesPerHourFilter;
    Engine::WeakRef<Engine::UI::Text> m_MoviesPerHourLabel;
    Engine::WeakRef<UIAnimator> m_HeaderAnimator;
    AnimationKey m_HeaderIn;
    AnimationKey m_HeaderOut;
    Engine::WeakRef<ScreenIDObject> m_TheaterSelectID;
};
