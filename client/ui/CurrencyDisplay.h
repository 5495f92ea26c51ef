#pragma once

// CurrencyDisplay: the older currency header, for main scenes laid out in the older style. The same
// balances, rate, glow and store links as CurrencyDisplayNew and the same events, with a simpler
// layout: counters are switched on and off directly and stacked by vertical lists; it cannot hide
// itself for screens, has no add-cash button, no movies counter and no special-customer icon, and its
// customers-per-hour counter shows beside the rate (never in its place) on an event map counting
// customers or a challenge run counting them. The rate label carries the cash icon's inline sprite.
// A map change re-reads the ad tokens and the customers counter, not the balances or the rate.

#include "qsdk/JSONNode.h"
#include "ui/CurrencyCounter.h"
#include "ui/CurrencyHeaderFeed.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstddef>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class ContentSizeFitter;
class RectTransform;
class Text;
} // namespace Engine::UI
class BoostActiveGlow;
class ScreenIDObject;
class VerticalList;

class CurrencyDisplay : public Engine::Behaviour, private CurrencyHeaderFeed::Sink
{
public:
    void CustomersServedRateUpdated(double perHour);
    void SetRate(const QSDK::JSONNode& productionRateData);

    void OnPremiumClick();
    void OnAdPassTokenClick();
    void OnManagerTokenClick();
    void OnFranchiseClick();

    std::size_t SubscriptionCount() const { return m_Feed.SubscriptionCount(); }

    // Registers the component type "CurrencyDisplay", its fields and its button methods.
    static void RegisterType();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Counter = CurrencyCounter;
    Counter Balance() { return {m_BalanceRect, m_BalanceSizeFilter, m_BalanceLabel}; }
    Counter Premium() { return {m_PremiumRect, m_PremiumSizeFilter, m_PremiumLabel}; }
    Counter Franchise() { return {m_FranchiseRect, m_FranchiseSizeFilter, m_FranchiseLabel}; }
    Counter AdPassToken() { return {m_AdPassTokenRect, m_AdPassTokenSizeFilter, m_AdPassTokenLabel}; }
    Counter ManagerToken() { return {m_ManagerTokenRect, m_ManagerTokenSizeFilter, m_ManagerTokenLabel}; }
    Counter CustomersServed()
    {
        return {m_CustomersServedRect, m_CustomersServedFilter, m_CustomersServedLabel};
    }

    // What the feed passes on.
    void ShowBalance(double value) override;
    void ShowRate(const QSDK::JSONNode& productionRateData) override { SetRate(productionRateData); }
    void ShowRateGlow(bool boosted) override;
    void ShowPremium(double value) override { Premium().Show(value, false); }
    void ShowAdPassTokens(double value) override { AdPassToken().ShowKeepingActive(value); }
    void ShowManagerTokens(double value) override { ManagerToken().ShowKeepingActive(value); }
    void ShowFranchise(double value) override { Franchise().Show(value, false); }
    void ShowAdPassTokenCounter(bool shown) override;
    void ShowManagerTokenCounter(bool shown) override;
    void ShowFranchiseCounter(bool shown) override;
    void MapChanged() override;

    void StartReading();
    void SetCustomersCounter();
    void Reposition(const Engine::WeakRef<VerticalList>& list);

    CurrencyHeaderFeed m_Feed;
    bool m_Started = false;

    Engine::WeakRef<Engine::UI::RectTransform> m_BalanceRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_BalanceSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_BalanceLabel;
    Engine::WeakRef<Engine::UI::RectTransform> m_RateRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_RateSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_RateLabel;
    Engine::WeakRef<Engine::UI::RectTransform> m_PremiumRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_PremiumSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_PremiumLabel;
    Engine::WeakRef<Engine::GameObject> m_FranchiseObject;
    Engine::WeakRef<Engine::UI::RectTransform> m_FranchiseRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_FranchiseSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_FranchiseLabel;
    Engine::WeakRef<VerticalList> m_ExtraCurrencyList;
    Engine::WeakRef<VerticalList> m_LeftList;
    Engine::WeakRef<Engine::UI::RectTransform> m_AdPassTokenRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_AdPassTokenSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_AdPassTokenLabel;
    Engine::WeakRef<Engine::UI::RectTransform> m_ManagerTokenRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_ManagerTokenSizeFilter;
    Engine::WeakRef<Engine::UI::Text> m_ManagerTokenLabel;
    Engine::WeakRef<Engine::UI::RectTransform> m_CustomersServedRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_CustomersServedFilter;
    Engine::WeakRef<Engine::UI::Text> m_CustomersServedLabel;
    Engine::WeakRef<ScreenIDObject> m_StoreID;
    Engine::WeakRef<ScreenIDObject> m_TheaterSelectID;
    Engine::WeakRef<BoostActiveGlow> m_CurrencyRateBoostFX;
};
