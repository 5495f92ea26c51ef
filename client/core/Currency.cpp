/*
 * Builds the rich-text icon tags, asks the script for balances and passes them on as events.
 * Nothing is cached: reading a balance is a script call, and RaiseCurrencyEvents takes the amounts
 * it is given or fetches them, then raises one typed record per balance it finds. Listeners run
 * during that call, so one record is delivered before the next is raised.
 */
#include "core/Currency.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

namespace
{
std::string SpriteTag(const char* key)
{
    return std::string("<sprite name=\"") + key + "\">";
}
} // namespace

// The keys are compile-time constants, but these strings are built at startup, so a static
// initialiser in another source file may run before them; such code can take its tags from
// PREFIXES().
const std::string Currency::PREMIUM_INLINE = SpriteTag(Currency::PREMIUM);
const std::string Currency::REGULAR_INLINE = SpriteTag(Currency::REGULAR);
const std::string Currency::FRANCHISE_INLINE = SpriteTag(Currency::FRANCHISE);
const std::string Currency::BOOST_TOKEN_INLINE = SpriteTag(Currency::BOOST_TOKEN);
const std::string Currency::MANAGER_TOKEN_INLINE = SpriteTag(Currency::MANAGER_TOKEN);
const std::string Currency::ADPASS_TOKEN_INLINE = SpriteTag(Currency::AD_PASS_TOKEN);
const std::string Currency::CUSTOMERS_INLINE = SpriteTag(Currency::CUSTOMERS);
const std::string Currency::CUSTOMERS_DARK_INLINE = SpriteTag(Currency::CUSTOMERS_DARK);
const std::string Currency::MOVIES_SHOWN_INLINE = SpriteTag(Currency::MOVIES_SHOWN);

const std::map<std::string, std::string>& Currency::PREFIXES()
{
    // Built from the keys rather than the tag statics, so that it is safe to use from other
    // static initialisers.
    static const std::map<std::string, std::string> prefixes = {
        {PREMIUM, SpriteTag(PREMIUM)},
        {REGULAR, SpriteTag(REGULAR)},
        {FRANCHISE, SpriteTag(FRANCHISE)},
        {BOOST_TOKEN, SpriteTag(BOOST_TOKEN)},
        {MANAGER_TOKEN, SpriteTag(MANAGER_TOKEN)},
        {AD_PASS_TOKEN, SpriteTag(AD_PASS_TOKEN)},
        {CUSTOMERS, SpriteTag(CUSTOMERS)},
        {CUSTOMERS_DARK, SpriteTag(CUSTOMERS_DARK)},
        {MOVIES_SHOWN, SpriteTag(MOVIES_SHOWN)},
    };
    return prefixes;
}

void Currency::Initialize() {}

double Currency::GetCurrency(const std::string& type)
{
    if (type == IAP)
    {
        return 0.0;
    }
    return QSDK::Plugin::CallQSDKFunction(GET_CURRENCY, type).GetDouble();
}

QSDK::JSONNode Currency::GetAllCurrency()
{
    return QSDK::Plugin::CallQSDKFunction(GET_ALL_CURRENCY).GetJSONNode();
}

void Currency::RaiseCurrencyEvents(const QSDK::JSONNode& currencies)
{
    const QSDK::JSONNode amounts = currencies == nullptr ? GetAllCurrency() : currencies;
    if (amounts == nullptr)
    {
        return;
    }
    // The record type appears in no parameter and cannot be deduced, which is why the calls below
    // spell out operator() with it.
    const auto raise = [&amounts]<typename Record>(const char* type)
    {
        const QSDK::JSONNode amount = amounts.Get(type);
        // A missing key raises nothing, so a partial node, such as one with only Premium, leaves
        // listeners of the other balances alone instead of sending them 0.
        if (amount.IsValid())
        {
            EventManager::Raise(Record(amount.GetDouble()));
        }
    };
    raise.operator()<GameEvents::CurrencyUpdated>(REGULAR);
    raise.operator()<GameEvents::PremiumUpdated>(PREMIUM);
    raise.operator()<GameEvents::FranchiseUpdated>(FRANCHISE);
    raise.operator()<GameEvents::AdPassTokenUpdated>(AD_PASS_TOKEN);
    raise.operator()<GameEvents::ManagerTokenUpdated>(MANAGER_TOKEN);
}
