#pragma once

#include <map>
#include <string>

namespace QSDK
{
class JSONNode;
}

// The currency types, the script's balances and the balance-changed records of the event bus. The
// client keeps no balance of its own: every question goes to the script.
class Currency
{
public:
    static constexpr const char* REGULAR = "Regular";
    static constexpr const char* PREMIUM = "Premium";
    static constexpr const char* FRANCHISE = "Franchise";
    static constexpr const char* BOOST_TOKEN = "BoostToken";
    static constexpr const char* MANAGER_TOKEN = "ManagerToken";
    static constexpr const char* AD_PASS_TOKEN = "AdPassToken";
    // Real money: a price in this type is paid in the platform store.
    static constexpr const char* IAP = "USD";
    static constexpr const char* CUSTOMERS = "Customers";
    static constexpr const char* CUSTOMERS_DARK = "CustomersDark";
    static constexpr const char* SPECIAL_CUSTOMERS = "SpecialCustomers";
    static constexpr const char* MOVIES_SHOWN = "MoviesShown";
    static constexpr const char* GET_CURRENCY = "get_currency_by_type";
    static constexpr const char* GET_ALL_CURRENCY = "get_all_currency_amounts";

    // Rich-text tags that draw a currency icon: <sprite name="Premium"> and so on.
    static const std::string PREMIUM_INLINE;
    static const std::string REGULAR_INLINE;
    static const std::string FRANCHISE_INLINE;
    static const std::string BOOST_TOKEN_INLINE;
    static const std::string MANAGER_TOKEN_INLINE;
    static const std::string ADPASS_TOKEN_INLINE;
    static const std::string CUSTOMERS_INLINE;
    static const std::string CUSTOMERS_DARK_INLINE;
    static const std::string MOVIES_SHOWN_INLINE;
    // Icon key to its tag ("SpecialCustomers" and "USD" have none).
    static const std::map<std::string, std::string>& PREFIXES();

    static void Initialize();
    // The script's balance of the type; 0 for "USD" without asking.
    static double GetCurrency(const std::string& type);
    // The script's balances: an object of currency type to amount.
    static QSDK::JSONNode GetAllCurrency();
    // Raises on "" the balance record of each of "Regular", "Premium", "Franchise", "AdPassToken"
    // and "ManagerToken" (in that order) that the amounts node holds; a null node is fetched first.
    static void RaiseCurrencyEvents(const QSDK::JSONNode& currencies);
};
