#pragma once

// CashPack: what the cash packs share (the cash advance entry and popup, the older store's hourly
// cash item). A cash pack sells hours of the current map's production without boosts, paid with
// premium currency: its item's "HourlyEarnings" seconds count in whole hours (the remainder dropped),
// and its cash is shown as the hours times the script's "GetProductionRateDataIgnoreBoosts"."map".
// After a purchase the pack presents and reports the cash the purchase answer says was granted
// ("Granted"."Currencies"."Regular"), never a second computation of its own.
//
//   const std::int64_t hours = CashPack::Hours(*product->CatalogItem());
//   label->SetText(CashPack::AmountText(CashPack::GetCurrencyRateByHour(hours)));

#include <cstdint>
#include <string>

namespace QSDK
{
class JSONNode;
}
class CatalogItem;
class Cost;

class CashPack
{
public:
    static constexpr const char* HOURLY_EARNINGS = "HourlyEarnings";
    static constexpr const char* PRODUCTION_RATE = "GetProductionRateDataIgnoreBoosts";
    static constexpr const char* CURRENCY_DATA = "get_currency_data_json";
    // Amounts above this are written with decimals.
    static constexpr double THRESHOLD = 999999.0;

    CashPack() = delete;

    // The item's "HourlyEarnings" seconds in whole hours.
    static std::int64_t Hours(const CatalogItem& item);
    // "map" x hours; 0 when the answer has no "map".
    static double GetCurrencyRateByHour(double totalHours);
    // BigNumber text with decimals only above THRESHOLD, no thousands shorthand, not shortened.
    static std::string AmountText(double amount);
    // The "Regular" the purchase answer granted (0 when it names none).
    static double GrantedCash(const QSDK::JSONNode& answer);
    // After a successful purchase: the premium balance's event, the reward presentation of the granted
    // cash ("get_currency_data_json"("Regular", cash)) and the report, with the premium price paid.
    static void PresentPurchase(const QSDK::JSONNode& answer, const Cost& cost);
};
