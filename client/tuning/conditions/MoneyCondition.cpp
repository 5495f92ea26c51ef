/*
 * Reads a money threshold once, then compares the live regular balance with it whenever it is
 * evaluated.
 */
#include "tuning/conditions/MoneyCondition.h"

#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"

#include <utility>

namespace
{
std::string FormatNumber(float number)
{
    // Dropping the fraction makes 500 print as "500"; std::to_string on the float itself would
    // give "500.000000".
    return std::to_string(static_cast<long long>(number));
}
} // namespace

Conditions::MoneyCondition::MoneyCondition(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_MoneyNeeded = static_cast<float>(static_cast<int>(value.GetLong()));
    ListenTo<GameEvents::CurrencyUpdated>();
}

bool Conditions::MoneyCondition::Met() const
{
    // The threshold itself is enough, since the comparison is inclusive.
    return Currency::GetCurrency(Currency::REGULAR) >= m_MoneyNeeded;
}

std::string Conditions::MoneyCondition::ToString() const
{
    return std::string(TUNING_KEY) + ": " + FormatNumber(m_MoneyNeeded) + " " + BoolText(Met());
}
