/*
 * Runs the native currency, price and inventory classes against a live script and compares their
 * answers with the team's data. Tests change the team through RunCommand, then read it back
 * through native calls, so a stale balance or quantity shows up as a failure. Where the question
 * itself matters, RunScript registers a replacement script function that records or refuses it,
 * and this must happen before the native call under test. Expected balances build on the starting
 * team, so changing the starting tuning changes many of the numbers here.
 */
#include "EconomyTestWorld.h"

#include "core/Cost.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/Inventory.h"
#include "core/InventoryItem.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/LogCapture.h"
#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using EconomyTestWorld::Parse;
using Types = std::vector<std::string>;
using Amounts = std::vector<double>;

// A new team starts with the balances of tuning "currencies" -> "Starting" (Regular 500,
// Premium 25) and one "ticket_silver".
class EconomyTest : public EconomyTestWorld::TeamTest
{
protected:
    // Records the texts "has_currency" receives, then answers as the feature does.
    void RecordAffordabilityQuestions()
    {
        // The replacement passes the question on to the economy feature, so recording does not
        // alter the answers. The second function exists because the list lives in the script and
        // can be read from here only through a call.
        RunScript(R"(
asked = []
from features import economy
@qsdk.function("has_currency")
def _recorded_has_currency(types, amounts):
    asked.append(types + "|" + amounts)
    return economy.has_currency(types, amounts)
@qsdk.function("test_affordability_questions")
def _questions():
    return list(asked)
)");
    }
    // Returns the whole list since recording began, so callers compare sizes before and after.
    // RecordAffordabilityQuestions must have run first, as it registers the function called here.
    std::vector<std::string> AffordabilityQuestions()
    {
        std::vector<std::string> questions;
        const QSDK::JSONNode list =
            QSDK::Plugin::CallQSDKFunction("test_affordability_questions").GetJSONNode();
        for (int64_t i = 0; list != nullptr && i < list.GetChildCount(); ++i)
        {
            questions.push_back(list.Get(i).GetString());
        }
        return questions;
    }
};

// Records the balance events raised on the empty channel, in order.
struct BalanceEvents
{
    // The listeners capture this, so the object must stay where it was built: a copy or move would
    // leave them writing to the old address.
    BalanceEvents()
    {
        m_Handles.push_back(EventManager::AddListener<GameEvents::CurrencyUpdated>(
            [this](const GameEvents::CurrencyUpdated& e)
            { m_Seen.push_back("Regular=" + Amount(e.m_Value)); }));
        m_Handles.push_back(EventManager::AddListener<GameEvents::PremiumUpdated>(
            [this](const GameEvents::PremiumUpdated& e)
            { m_Seen.push_back("Premium=" + Amount(e.m_Value)); }));
        m_Handles.push_back(EventManager::AddListener<GameEvents::FranchiseUpdated>(
            [this](const GameEvents::FranchiseUpdated& e)
            { m_Seen.push_back("Franchise=" + Amount(e.m_Value)); }));
        m_Handles.push_back(EventManager::AddListener<GameEvents::AdPassTokenUpdated>(
            [this](const GameEvents::AdPassTokenUpdated& e)
            { m_Seen.push_back("AdPassToken=" + Amount(e.m_Value)); }));
        m_Handles.push_back(EventManager::AddListener<GameEvents::ManagerTokenUpdated>(
            [this](const GameEvents::ManagerTokenUpdated& e)
            { m_Seen.push_back("ManagerToken=" + Amount(e.m_Value)); }));
    }
    ~BalanceEvents()
    {
        // Removing the handles keeps later events from calling into a destroyed object. It also
        // lets a test use one recorder per scope without the first hearing the second's events.
        for (auto& handle : m_Handles)
        {
            handle.Remove();
        }
    }
    // Cuts off any fraction, so 2.9 would read 2. The tests that use it raise whole amounts.
    static std::string Amount(double value) { return std::to_string(static_cast<long long>(value)); }

    std::vector<std::string> m_Seen;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};

TEST_F(EconomyTest, BalancesComeFromTheTeamDocument)
{
    EXPECT_EQ(Currency::GetCurrency(Currency::REGULAR), 500.0);
    EXPECT_EQ(Currency::GetCurrency(Currency::PREMIUM), 25.0);
    EXPECT_EQ(Currency::GetCurrency("NoSuchCurrency"), 0.0);

    // The starting balance was already read above, so this shows that a later read follows the
    // document and not a remembered value.
    RunCommand(R"(team["Currencies"]["Regular"] = 1234.5)");
    EXPECT_EQ(Currency::GetCurrency(Currency::REGULAR), 1234.5);
    EXPECT_EQ(Currency::GetAllCurrency().Get(Currency::REGULAR).GetDouble(), 1234.5);
}

TEST_F(EconomyTest, RealMoneyHasNoBalanceAndAsksNothing)
{
    // The replacement raises on any call. A balance of zero together with an empty error record
    // therefore proves that the script was not asked, not merely that it answered zero.
    RunScript(R"(
@qsdk.function("get_currency_by_type")
def _refuse(currency_type):
    raise RuntimeError("asked for " + currency_type)
)");
    EXPECT_EQ(Currency::GetCurrency(Currency::IAP), 0.0);
    EXPECT_EQ(QSDKTest_GetRecords("errors"), std::string("[]"));
}

TEST_F(EconomyTest, RaisesOneRecordPerKnownBalanceInTheFixedOrder)
{
    {
        BalanceEvents events;
        // A given node is used as it is: balances it lacks raise nothing, and BoostToken, which it
        // does hold, has no event among those recorded.
        Currency::RaiseCurrencyEvents(Parse(R"({"Regular": 10, "BoostToken": 3})"));
        EXPECT_EQ(events.m_Seen, (std::vector<std::string>{"Regular=10"}));
    }
    {
        // Without a node the balances are fetched; the node's key order does not matter.
        RunCommand(
            R"(team["Currencies"] = {"ManagerToken": 4, "Premium": 25, "AdPassToken": 2, "Regular": 500, "Franchise": 7})");
        BalanceEvents events;
        // A null node means the balances are fetched from the script. The events then come in the
        // fixed order Regular, Premium, Franchise, AdPassToken, ManagerToken, although the
        // document starts with ManagerToken.
        Currency::RaiseCurrencyEvents(QSDK::JSONNode());
        EXPECT_EQ(events.m_Seen, (std::vector<std::string>{"Regular=500", "Premium=25", "Franchise=7",
                                                           "AdPassToken=2", "ManagerToken=4"}));
    }
}

TEST_F(EconomyTest, AffordabilityTable)
{
    RecordAffordabilityQuestions();
    struct Case
    {
        const char* name;
        Cost cost;
        bool affordable;
        const char* sent; // what "has_currency" receives, or "" when it is not asked
    };
    // Types and amounts are paired up to the shorter list, so two types with one amount ask only
    // about Regular. Having exactly the price is enough: 500 of 500 passes, 500.01 fails. A price
    // containing real money passes unasked, even next to a billion Premium against a balance of
    // 25. Amounts travel as general number text, which is why 1.5e20 becomes 1.5E+20.
    const std::vector<Case> cases = {
        {"exact balance", Cost(Currency::REGULAR, 500), true, "Regular|500"},
        {"a cent too much", Cost(Currency::REGULAR, 500.01), false, "Regular|500.01"},
        {"two currencies", Cost(Types{"Regular", "Premium"}, Amounts{300, 25}), true,
         "Regular,Premium|300,25"},
        {"one of two short", Cost(Types{"Regular", "Premium"}, Amounts{300, 26}), false,
         "Regular,Premium|300,26"},
        {"more types than amounts", Cost(Types{"Regular", "Premium"}, Amounts{1}), true, "Regular|1"},
        {"unknown currency", Cost("Gems", 1), false, "Gems|1"},
        {"zero of an unheld currency", Cost(Currency::FRANCHISE, 0), true, "Franchise|0"},
        {"huge amount in exponent form", Cost(Currency::REGULAR, 1.5e20), false, "Regular|1.5E+20"},
        {"real money", Cost(Currency::IAP, 0.99), true, ""},
        {"real money with another type", Cost(Types{"Premium", "USD"}, Amounts{1e9, 4.99}), true, ""},
    };
    for (const Case& c : cases)
    {
        // The list keeps growing over the rows, so each row checks only what its own call added.
        const size_t before = AffordabilityQuestions().size();
        EXPECT_EQ(c.cost.CanAfford(), c.affordable) << c.name;
        const std::vector<std::string> questions = AffordabilityQuestions();
        if (std::string(c.sent).empty())
        {
            EXPECT_EQ(questions.size(), before) << c.name;
        }
        else
        {
            // This has to stop the test on failure, because calling back() on an empty vector is
            // undefined.
            ASSERT_EQ(questions.size(), before + 1) << c.name;
            EXPECT_EQ(questions.back(), c.sent) << c.name;
        }
    }
}

TEST_F(EconomyTest, AnEmptyCostIsNeverAffordable)
{
    Engine::LogCapture log;
    // An empty pair of lists and an empty JSON object both make a price without currencies. It is
    // refused and logged as an error, not treated as free.
    EXPECT_FALSE(Cost(Types{}, Amounts{}).CanAfford());
    EXPECT_FALSE(Cost(Parse("{}")).CanAfford());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Currency Data Missing!"));
}

// Many prices asked at once answer as each asked alone, from one script question; an answer that
// cannot be read shows none of the asked prices as affordable.
TEST_F(EconomyTest, SeveralPricesAreAnsweredInOneQuestionAsEachAlone)
{
    // Three functions are registered: the replacement that records and passes on, one that returns
    // how many questions came, and one that returns the first question's text.
    RunScript(R"(
asked_each = []
from features import economy
@qsdk.function("has_currency_each")
def _recorded_has_currency_each(types, amounts):
    asked_each.append(types + "|" + amounts)
    return economy.has_currency_each(types, amounts)
@qsdk.function("test_each_questions")
def _each_questions():
    return len(asked_each)
@qsdk.function("test_first_each_question")
def _first_each_question():
    return asked_each[0]
)");
    Engine::LogCapture log;
    // The order matters, because later checks use positions: index 3 is real money, 4 is empty and
    // 5 is the price that lacks one Premium. Six of the eight are left to ask.
    const std::vector<Cost> prices = {
        Cost(Currency::REGULAR, 500),
        Cost(Currency::REGULAR, 500.01),
        Cost(Types{"Regular", "Premium"}, Amounts{300, 25}),
        Cost(Currency::IAP, 0.99),
        Cost(Types{}, Amounts{}),
        Cost(Types{"Regular", "Premium"}, Amounts{300, 26}),
        Cost("Gems", 1),
        Cost(Currency::FRANCHISE, 0),
    };
    const std::vector<bool> together = Cost::CanAffordEach(prices);
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction("test_each_questions").GetLong(), 1);
    // The asked prices joined by ';', the currencies of one price by ','; the real-money and the
    // empty price are not asked.
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction("test_first_each_question").GetString(),
              "Regular;Regular;Regular,Premium;Regular,Premium;Gems;Franchise|500;500.01;300,25;300,26;1;0");
    // The answers are read by index below, so a wrong length must end the test here. The result
    // has one entry per price, including the two that were not asked.
    ASSERT_EQ(together.size(), prices.size());
    for (std::size_t i = 0; i < prices.size(); ++i)
        EXPECT_EQ(together[i], prices[i].CanAfford()) << "price " << i << ": " << prices[i].ToString();
    EXPECT_EQ(together, (std::vector<bool>{true, false, true, true, false, false, false, true}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Currency Data Missing!"));

    RunCommand(R"(team["Currencies"]["Premium"] = 26)");
    // Index 5 needs 300 Regular and 26 Premium. It was refused at 25 Premium and passes now, so
    // the batch answer is not kept between calls.
    EXPECT_EQ(Cost::CanAffordEach(prices)[5], true) << "the balance after a command";
    EXPECT_TRUE(Cost::CanAffordEach({}).empty());
    // The two questions are the first batch and the one after the balance change. The empty list
    // adds none, nor do the single CanAfford calls in the loop, which ask has_currency instead.
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction("test_each_questions").GetLong(), 2) << "nothing asked for no price";

    // One answer for six asked prices cannot be matched to them, so even index 0, affordable
    // before, turns false. Index 3 stays true because real money does not depend on the script's
    // answer.
    RunScript(R"(
@qsdk.function("has_currency_each")
def _unreadable(types, amounts):
    return [True]
)");
    EXPECT_EQ(Cost::CanAffordEach(prices), (std::vector<bool>{false, false, false, true, false, false, false, false}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "\"has_currency_each\" answered [true] for 6 prices"));
}

TEST_F(EconomyTest, AffordabilityFollowsTheBalanceAfterACommand)
{
    // Premium is covered from the start, 25 against 5, so Regular alone decides: 500 is short of
    // 800 until the command. The same Cost object is asked twice and must not remember its first
    // answer.
    const Cost price(Parse(R"({"Regular": 800, "Premium": 5})"));
    EXPECT_FALSE(price.CanAfford());
    RunCommand(R"(team["Currencies"]["Regular"] = 800)");
    EXPECT_TRUE(price.CanAfford());
}

TEST_F(EconomyTest, CostsDescribeAndCompareThemselves)
{
    // The order of the JSON keys is kept, so Premium comes first in GetCosts and in the text.
    const Cost price(Parse(R"({"Premium": 100, "Regular": 2500000})"));
    ASSERT_EQ(price.GetCosts().size(), 2u);
    EXPECT_EQ(price.GetCosts()[0].first, "Premium");
    EXPECT_EQ(price.ToString(), "<sprite name=\"Premium\">100, <sprite name=\"Regular\">2.500M") << "the bundled English abbreviation of millions";
    // This currency has no sprite tag and is rounded to a whole number, half away from zero, while
    // Regular on the next line keeps its tag and two decimals.
    EXPECT_EQ(Cost("SpecialCustomers", 1234.5).ToString(), "1,235");
    EXPECT_EQ(Cost(Currency::REGULAR, 1234.5).ToString(), "<sprite name=\"Regular\">1,234.50");
    EXPECT_TRUE(price.IsPremium());
    EXPECT_FALSE(price.IsFranchise());
    // Premium is reported when the price contains it. A Franchise price reports Regular, so this
    // value does not tell those two apart; IsFranchise does.
    EXPECT_EQ(price.GetCurrencyType(), Currency::PREMIUM);
    EXPECT_EQ(Cost(Currency::FRANCHISE, 1).GetCurrencyType(), Currency::REGULAR);
    EXPECT_EQ(price.GetValue("Regular"), 2.5e6);
    EXPECT_EQ(price.GetValue("Franchise"), 0.0);
    // The amounts are added without any exchange rate: 100 Premium + 2500000 Regular = 2500100.
    // CompareTo ranks by this sum, so 5 Premium sorts below 6 Regular.
    EXPECT_EQ(price.GetTotalValue(), 2500100.0);

    // Only the totals count, whatever the currencies.
    EXPECT_LT(Cost(Currency::PREMIUM, 5).CompareTo(Cost(Currency::REGULAR, 6)), 0);
    EXPECT_EQ(Cost(Currency::PREMIUM, 6).CompareTo(Cost(Currency::REGULAR, 6)), 0);
    EXPECT_GT(price.CompareTo(Cost(Currency::REGULAR, 6)), 0);

    Engine::LogCapture log;
    const Cost realMoney(Currency::IAP, 4.99);
    EXPECT_TRUE(realMoney.IsIAP());
    // Real money has no text of its own here: the result is empty and an error is logged, so
    // screens must take such a price from the store product.
    EXPECT_EQ(realMoney.ToString(), "");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Cost is IAP.  Use IAP product from IAPManager."));

    // A currency named twice is rejected in the constructor; the amounts are not merged into 3.
    EXPECT_THROW(Cost(Types{"Regular", "Regular"}, Amounts{1, 2}), std::invalid_argument);
}

TEST_F(EconomyTest, InventoryItemsComeFromTuningAndHoldingsFromTheScript)
{
    const auto card = Inventory::GetItem("card_mgr_ava");
    ASSERT_NE(card, nullptr);
    // Without "Limit" and "Duration" in tuning.
    EXPECT_EQ(card->Limit(), 1);
    EXPECT_EQ(card->Duration(), 0);
    EXPECT_EQ(card->Type(), Inventory::MANAGER);
    EXPECT_EQ(card->NameID(), "mgr_ava_NAME");
    // The name is the bundled string table's text of the id.
    EXPECT_EQ(card->Name(), "Ava");
    // The comparison is of pointers: asking again for the same id gives the same shared item, not
    // an equal copy.
    EXPECT_EQ(Inventory::GetItem("card_mgr_ava"), card);

    const auto boost = Inventory::GetItem("boost_double_earnings");
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->Limit(), 10);
    EXPECT_EQ(boost->Duration(), 3600);

    const auto silver = Inventory::GetItem("ticket_silver");
    ASSERT_NE(silver, nullptr);
    EXPECT_TRUE(silver->HasItem());
    EXPECT_EQ(silver->Quantity(), 1);
    // The optional count asks for at least that many, and only one silver ticket is held.
    EXPECT_FALSE(Inventory::HasItem("ticket_silver", 2));
    EXPECT_FALSE(Inventory::GetItem("ticket_gold")->HasItem());

    // The silver item was fetched before this command and must still report 1 + 4 = 5 afterwards,
    // so Quantity follows the script instead of a value stored in the item. Gold is added far
    // beyond its limit and stops at 99.
    RunCommand(R"(
from features import economy
economy.add_item(team, "ticket_silver", 4)
economy.add_item(team, "ticket_gold", 500)
)");
    EXPECT_EQ(silver->Quantity(), 5);
    EXPECT_TRUE(Inventory::HasItem("ticket_silver", 2));
    // Held up to the item's limit.
    EXPECT_EQ(Inventory::GetQuantity("ticket_gold"), 99);

    // An id that tuning lacks still gives an item (no type or texts, the default limit and duration).
    Engine::LogCapture log;
    // Callers get a usable item instead of null for an unknown id. The mistake shows in the log,
    // so the capture has to be open before this call.
    const auto missing = Inventory::GetItem("no_such_item");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Inventory item not in tuning: no_such_item"));
    EXPECT_EQ(missing->InventoryID(), "no_such_item");
    EXPECT_EQ(missing->Type(), "");
    EXPECT_EQ(missing->Name(), "");
    EXPECT_EQ(missing->Limit(), 1);
    EXPECT_EQ(missing->Duration(), 0);
    EXPECT_FALSE(missing->HasItem());
}

TEST_F(EconomyTest, ItemListsWalkNestedNodesInOrder)
{
    // Reduces the items to their ids, so a failure prints readable text and the order is compared
    // too.
    const auto ids = [](const std::vector<std::shared_ptr<InventoryItem>>& items)
    {
        std::vector<std::string> result;
        for (const auto& item : items)
        {
            result.push_back(item->InventoryID());
        }
        return result;
    };
    // Strings are ids, arrays are entered, and in an object a key with a number is an id while a
    // key with a nested object is entered: more yields boost_double_earnings and is no id itself.
    // Repeated ids stay in the list, and so does an id that tuning lacks.
    const QSDK::JSONNode node = Parse(R"(["ticket_gold", ["ticket_silver", "card_mgr_ava"],
        {"card_mgr_bo": 1, "more": {"boost_double_earnings": 2}}, "ticket_gold", "no_such_item"])");
    EXPECT_EQ(ids(Inventory::GetItems(node)),
              (std::vector<std::string>{"ticket_gold", "ticket_silver", "card_mgr_ava", "card_mgr_bo",
                                        "boost_double_earnings", "ticket_gold", "no_such_item"}));
    EXPECT_EQ(ids(Inventory::GetItemsFromType(Inventory::MANAGER)),
              (std::vector<std::string>{"card_mgr_ava", "card_mgr_bo"}));
    // A type that no item has gives an empty list, not an error.
    EXPECT_TRUE(Inventory::GetItemsFromType("NoSuchType").empty());
}
} // namespace
