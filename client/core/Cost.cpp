/*
 * Holds a price as an ordered list of type and amount pairs, filled through Add by the
 * constructors, and turns it into questions for the script and into display text. An affordability
 * check first settles the prices that need no question, those in real money and the empty ones,
 * then writes the entries as two parallel texts and sends them. The batch check packs the
 * remaining prices into one call and maps the answers back by position.
 */
#include "core/Cost.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/NumberFormat.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// The script reads amounts as general decimal texts with a point and no group separators.
constexpr int SCRIPT_SIGNIFICANT_DIGITS = 15;
} // namespace

Cost::Cost(const QSDK::JSONNode& costs)
{
    // No node (or a node that is not an object) is an empty price, which nothing can afford.
    if (costs == nullptr || !costs.IsObject())
    {
        return;
    }
    for (const std::string& type : costs.GetKeys())
    {
        Add(type, costs.Get(type).GetDouble());
    }
}

Cost::Cost(const std::string& type, double amount)
{
    Add(type, amount);
}

Cost::Cost(const std::vector<std::string>& types, const std::vector<double>& amounts)
{
    const size_t count = std::min(types.size(), amounts.size());
    for (size_t i = 0; i < count; ++i)
    {
        Add(types[i], amounts[i]);
    }
}

// The check comes before the append, and the constructors let the exception through, so no Cost
// with a repeated type comes out of them.
void Cost::Add(const std::string& type, double amount)
{
    if (Has(type))
    {
        throw std::invalid_argument("Cost has the currency type twice: " + type);
    }
    m_Data.emplace_back(type, amount);
}

bool Cost::ScriptTexts(std::string& types, std::string& amounts) const
{
    // The comma depends on this flag and not on the texts being empty, because CanAffordEach
    // passes in texts that already hold earlier prices. With "Regular;" going in, a price in
    // Premium and Franchise gives "Regular;Premium,Franchise", with no stray comma after the
    // semicolon.
    bool first = true;
    for (const auto& [type, amount] : m_Data)
    {
        if (!first)
        {
            types += ',';
            amounts += ',';
        }
        first = false;
        types += type;
        amounts += NumberFormat::ToGeneral(amount, SCRIPT_SIGNIFICANT_DIGITS);
    }
    return !m_Data.empty();
}

bool Cost::CanAfford() const
{
    // Tested before the empty check and before any script call; one USD entry settles the whole
    // price, whatever else it holds.
    if (IsIAP())
    {
        return true;
    }
    std::string types;
    std::string amounts;
    if (!ScriptTexts(types, amounts))
    {
        Engine::Debug::LogError("Currency Data Missing!");
        return false;
    }
    return QSDK::Plugin::CallQSDKFunction(HAS_CURRENCY, types, amounts).GetBool();
}

std::vector<bool> Cost::CanAffordEach(const std::vector<Cost>& prices)
{
    std::vector<bool> answers(prices.size(), false);
    // Maps a position in the question to an index in prices. For a USD, a Regular, an empty and a
    // Premium price it ends as {1, 3}, so the script's second answer belongs to prices[3].
    std::vector<std::size_t> asked;
    std::string types;
    std::string amounts;
    for (std::size_t i = 0; i < prices.size(); ++i)
    {
        const Cost& price = prices[i];
        if (price.IsIAP())
        {
            answers[i] = true;
            continue;
        }
        if (price.m_Data.empty())
        {
            Engine::Debug::LogError("Currency Data Missing!");
            continue;
        }
        // Tests asked and not i, so skipped prices leave no empty group and the number of groups
        // matches asked.size(), which the answer is checked against.
        if (!asked.empty())
        {
            types += ';';
            amounts += ';';
        }
        price.ScriptTexts(types, amounts);
        asked.push_back(i);
    }
    if (asked.empty())
    {
        return answers;
    }
    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction(HAS_CURRENCY_EACH, types, amounts).GetJSONNode();
    if (answer == nullptr || !answer.IsArray() || answer.GetChildCount() != static_cast<std::int64_t>(asked.size()))
    {
        // Nothing is shown as affordable on an answer that cannot be read.
        Engine::Debug::LogError(std::string("\"") + HAS_CURRENCY_EACH + "\" answered " +
                                (answer != nullptr && answer.IsValid() ? answer.WriteJson(false)
                                                                       : std::string("nothing")) +
                                " for " + std::to_string(asked.size()) + " prices; none is affordable");
        return answers;
    }
    for (std::size_t k = 0; k < asked.size(); ++k)
    {
        const QSDK::JSONNode entry = answer.Get(static_cast<std::int64_t>(k));
        // An entry that is not a boolean counts as not affordable, and the other prices keep their
        // own answers.
        answers[asked[k]] = entry.IsBool() && entry.GetBool();
    }
    return answers;
}

bool Cost::IsIAP() const
{
    return Has(Currency::IAP);
}

bool Cost::IsPremium() const
{
    return Has(Currency::PREMIUM);
}

bool Cost::IsFranchise() const
{
    return Has(Currency::FRANCHISE);
}

bool Cost::Has(const std::string& type) const
{
    return std::any_of(m_Data.begin(), m_Data.end(),
                       [&type](const auto& entry) { return entry.first == type; });
}

double Cost::GetValue(const std::string& type) const
{
    for (const auto& [entryType, amount] : m_Data)
    {
        if (entryType == type)
        {
            return amount;
        }
    }
    return 0.0;
}

double Cost::GetTotalValue() const
{
    double total = 0.0;
    for (const auto& entry : m_Data)
    {
        total += entry.second;
    }
    return total;
}

std::string Cost::GetCurrencyType() const
{
    return IsPremium() ? Currency::PREMIUM : Currency::REGULAR;
}

// Amounts of different currencies are summed as plain numbers, so 0 means equal totals and not
// equal prices: 5 Premium against 5 Regular gives 0.
int Cost::CompareTo(const Cost& other) const
{
    const double mine = GetTotalValue();
    const double theirs = other.GetTotalValue();
    if (mine < theirs)
    {
        return -1;
    }
    if (mine > theirs)
    {
        return 1;
    }
    return 0;
}

std::string Cost::ToString() const
{
    if (IsIAP())
    {
        Engine::Debug::LogError("Cost is IAP.  Use IAP product from IAPManager.");
        return std::string();
    }
    std::string text;
    for (const auto& [type, amount] : m_Data)
    {
        if (!text.empty())
        {
            text += ", ";
        }
        const auto& prefixes = Currency::PREFIXES();
        const auto prefix = prefixes.find(type);
        if (prefix != prefixes.end())
        {
            text += prefix->second;
        }
        // Decimals are asked for only with Regular amounts; a type without an icon tag still gets
        // its amount here.
        text += BigNumber(amount).ToString(type == Currency::REGULAR, false, false);
    }
    return text;
}
