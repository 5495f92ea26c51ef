/*
 * Turns an item's seconds into hours, hours into cash and a purchase answer into the reward the
 * player sees. The class keeps no state: rates are asked from the script at each call, so two
 * calls may differ as production changes.
 */
#include "store/CashPack.h"

#include "core/BigNumber.h"
#include "core/Cost.h"
#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/CatalogItem.h"

std::int64_t CashPack::Hours(const CatalogItem& item)
{
    // Integer division: 9000 seconds give 2 hours, and anything under 3600 gives 0.
    return item.AmountOf(HOURLY_EARNINGS) / 3600;
}

double CashPack::GetCurrencyRateByHour(double totalHours)
{
    const QSDK::JSONNode rate = QSDK::Plugin::CallQSDKFunction(PRODUCTION_RATE).GetJSONNode();
    if (rate == nullptr || !rate.IsObject() || !rate.HasKey("map"))
        return 0.0;
    return rate.Get("map").GetDouble() * totalHours;
}

std::string CashPack::AmountText(double amount)
{
    // The comparison is strict, so 999999 is still written without decimals and 1000000 with them.
    return BigNumber(amount).ToString(amount > THRESHOLD, false, false);
}

double CashPack::GrantedCash(const QSDK::JSONNode& answer)
{
    if (answer == nullptr || !answer.IsObject() || !answer.HasKey("Granted"))
        return 0.0;
    // Follows the three keys inward in one call. A result that is not a number counts as no cash.
    const QSDK::JSONNode granted = answer.Get({"Granted", "Currencies", Currency::REGULAR});
    return granted.IsNumber() ? granted.GetDouble() : 0.0;
}

void CashPack::PresentPurchase(const QSDK::JSONNode& answer, const Cost& cost)
{
    const double cash = GrantedCash(answer);
    EventManager::Raise(GameEvents::PremiumUpdated(Currency::GetCurrency(Currency::PREMIUM)));
    const QSDK::JSONNode rewards =
        QSDK::Plugin::CallQSDKFunction(CURRENCY_DATA, Currency::REGULAR, cash).GetJSONNode();
    EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, true));
    const QSDK::JSONNode piggy = answer != nullptr && answer.IsObject() && answer.HasKey("PiggyBankData")
                                     ? answer.Get("PiggyBankData")
                                     : QSDK::JSONNode();
    // The casts drop fractions for the report only: 1234.9 is reported as 1234, while the reward
    // event above was built from the full amount.
    AnalyticsManager::PurchaseHourlyCash(static_cast<std::int64_t>(cash),
                                         static_cast<std::int64_t>(cost.GetValue(Currency::PREMIUM)), piggy);
}
