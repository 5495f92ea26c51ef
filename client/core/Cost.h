#pragma once

#include <string>
#include <utility>
#include <vector>

namespace QSDK
{
class JSONNode;
}

// A price: currency type to amount, in the order the price was given. It asks the script whether
// the player can afford it and never changes after construction.
//
//   Cost price(Currency::REGULAR, 1500.0);
//   if (price.CanAfford()) ...
class Cost
{
public:
    using Entries = std::vector<std::pair<std::string, double>>;

    static constexpr const char* HAS_CURRENCY = "has_currency";
    static constexpr const char* HAS_CURRENCY_EACH = "has_currency_each";

    // One entry per key of the object, in key order, each value read as a double; no node, or a
    // node that is not an object, gives an empty price.
    explicit Cost(const QSDK::JSONNode& costs);
    Cost(const std::string& type, double amount);
    // Pairs up to the shorter list.
    Cost(const std::vector<std::string>& types, const std::vector<double>& amounts);
    virtual ~Cost() = default;

    // A price in real money is affordable at once (the platform store decides); an empty price
    // never is (it logs "Currency Data Missing!"); otherwise the script answers "has_currency".
    bool CanAfford() const;
    // CanAfford of each price, in order, with one "has_currency_each" question for all the prices
    // it would ask about; an answer that cannot be read leaves every asked price unaffordable.
    static std::vector<bool> CanAffordEach(const std::vector<Cost>& prices);
    bool IsIAP() const;
    bool IsPremium() const;
    bool IsFranchise() const;
    bool Has(const std::string& type) const;
    const Entries& GetCosts() const { return m_Data; }
    // 0 without an entry for the type.
    double GetValue(const std::string& type) const;
    // The sum of all amounts, whatever their types.
    double GetTotalValue() const;
    // "Premium" when the price has a "Premium" entry, else "Regular".
    std::string GetCurrencyType() const;
    // Compares the total values only: negative, zero or positive.
    virtual int CompareTo(const Cost& other) const;
    // Each entry as its currency's icon tag and amount, joined by ", "; "" (and an error line) for
    // a price in real money.
    std::string ToString() const;

private:
    // Appends the price's types and amounts as the script reads them, each list joined by ','
    // whatever the texts already hold; false for an empty price.
    bool ScriptTexts(std::string& types, std::string& amounts) const;
    // A type given twice is the caller's error: std::invalid_argument.
    void Add(const std::string& type, double amount);

    Entries m_Data;
};
