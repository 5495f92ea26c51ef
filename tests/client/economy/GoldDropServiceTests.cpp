// The drop cards over the script's rules: interval states and due times on a fixed calendar and on a
// chained one, the orders the store and the HUD read, buying, claiming once per interval, the repeat
// bonus, and retiring a card that can grant nothing more.
#include "EconomyServiceWorld.h"

#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "economy/GoldDropManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace EconomyTest
{
namespace
{
using State = GoldDropManager::GD_Interval_State;
constexpr std::int64_t DAY = 86400;

// Adds card helpers to the economy world. The cards live in the script's team['GoldDrops']: tests
// write them there, then read them back through GoldDropManager or act on them by command.
class GoldDropServiceTest : public EconomyServiceWorld
{
protected:
    void SetUp() override
    {
        EconomyServiceWorld::SetUp();
        if (HasFatalFailure())
            return;
        Script().Record({"CommandFinalizeGoldDrop", "CommandClaimGoldDrop"});
    }

    // Replaces the owned cards: `cards` is a Python dict literal in which `now` is the server time.
    void SetCards(const std::string& cards) { RunCommand("now = qsdk.now()\nteam['GoldDrops'] = " + cards); }

    static double Premium() { return Call("get_currency_by_type", {QSDK::Param("Premium")}).GetDouble(); }

    // Sells the catalog's drop cards for premium so that a test can buy them through the catalog.
    void SellCardsForPremium()
    {
        // The whole Products object is read, changed and handed back, because PatchTuning replaces
        // top-level keys: a patch holding just these two cards would drop the other products.
        const std::filesystem::path file = std::filesystem::path(PackageFolder()) / "tuning" / "catalog.json";
        nlohmann::json products = nlohmann::json::parse(std::ifstream(file))["Products"];
        products["dropcard_week"]["Cost"] = {{"Premium", 1}};
        products["dropcard_month"]["Cost"] = {{"Premium", 1}};
        PatchTuning("catalog", {{"Products", products}});
    }

    // No interval is passed: the script picks the one to grant. A refusal shows as an answer
    // without RewardData, which is what the tests check for.
    static QSDK::JSONNode Claim(const std::string& id)
    {
        return Call("CommandClaimGoldDrop", {QSDK::Param(id)}).GetJSONNode();
    }

    static std::vector<State> States(const std::string& id, int count)
    {
        std::vector<State> states;
        for (int i = 0; i < count; ++i)
            states.push_back(GoldDropManager::GetGoldDropIntervalState(id, i));
        return states;
    }
};

TEST_F(GoldDropServiceTest, AFixedCalendarDaysOutClaimedMissedReadyAndPending)
{
    // The start lies 172810 seconds back, and 172810 / 86400 gives 2, so interval 2 is current.
    // The ten extra seconds put the time inside that day and not on its edge.
    SetCards("{'m1': {'DropId': 'dropcard_month', 'StartDate': now - 2 * 86400 - 10, 'Remaining': 29,"
             " 'LastClaim': now - 2 * 86400, 'Claimed': [0]}}");
    EXPECT_EQ(GoldDropManager::GetGoldDropCurrentIntervalIdx("m1"), 2);
    EXPECT_EQ(States("m1", 4),
              (std::vector<State>{State::Claimed, State::Missed, State::Ready, State::Pending}));
    // Interval 3 falls due at the start of the fourth day: 86400 - 10 seconds from now.
    EXPECT_EQ(GoldDropManager::GetGoldDropIdxTimeRemaining("m1", 3), DAY - 10);
    // An interval already due has an empty time text; one still to come has some text.
    EXPECT_EQ(GoldDropManager::GetGoldDropIdxTime("m1", 2), "");
    EXPECT_FALSE(GoldDropManager::GetGoldDropIdxTime("m1", 3).empty());

    // Claimed today, then a day on: today's interval is missed once the next one is current.
    EXPECT_EQ(Claim("m1").Get({"RewardData", "Premium"}).GetLong(), 100);
    EXPECT_EQ(GoldDropManager::GetGoldDropIntervalState("m1", 2), State::Claimed);
    // Now 345610 seconds have passed since the start, which makes interval 4 current: 3 went by
    // unclaimed and is missed, 5 is pending.
    MoveServerTime(2 * DAY);
    EXPECT_EQ(States("m1", 6), (std::vector<State>{State::Claimed, State::Missed, State::Claimed,
                                                   State::Missed, State::Ready, State::Pending}));
}

TEST_F(GoldDropServiceTest, AChainedCardHasADueTimeOnlyForItsNextGrant)
{
    // Three days since the start would make interval 3 current on a fixed calendar. A chained card
    // goes by its grants instead: two are claimed, so interval 2 is next, due one day after
    // LastClaim.
    SetCards("{'w1': {'DropId': 'dropcard_week', 'StartDate': now - 3 * 86400, 'Remaining': 5,"
             " 'LastClaim': now - 3600, 'Claimed': [0, 1]}}");
    EXPECT_EQ(GoldDropManager::GetGoldDropCurrentIntervalIdx("w1"), 2);
    const std::unique_ptr<ServerTimer> timer = GoldDropManager::CreateDropTimer("w1", 2);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(static_cast<std::int64_t>(timer->GetTimeRemaining().TotalSeconds()), DAY - 3600);
    // Interval 3 cannot be timed before interval 2 is claimed, so the timer is null and the
    // remaining time is -1; callers have to check for both.
    EXPECT_EQ(GoldDropManager::CreateDropTimer("w1", 3), nullptr);
    EXPECT_EQ(GoldDropManager::GetGoldDropIdxTimeRemaining("w1", 3), -1);
    EXPECT_EQ(States("w1", 4),
              (std::vector<State>{State::Claimed, State::Claimed, State::Pending, State::Pending}));

    // Early claims are refused by the script and grant nothing; once due, the grant comes once.
    const double before = Premium();
    // The balance was read before this refused claim, so the check for before + 40 below covers
    // all three claims: early, due and repeated.
    EXPECT_FALSE(Claim("w1").HasKey("RewardData"));
    // Moves on by exactly the 82800 seconds left, so the grant counts as ready from the moment it
    // falls due.
    MoveServerTime(DAY - 3600);
    EXPECT_EQ(GoldDropManager::GetGoldDropIntervalState("w1", 2), State::Ready);
    EXPECT_EQ(Claim("w1").Get({"RewardData", "Premium"}).GetLong(), 40);
    EXPECT_FALSE(Claim("w1").HasKey("RewardData"));
    EXPECT_EQ(Premium(), before + 40);
    EXPECT_EQ(GoldDropManager::GetGoldDropData("w1").Get("Remaining").GetLong(), 4);
    EXPECT_EQ(GoldDropManager::GetGoldDropIdxTimeRemaining("w1", 3), DAY);
}

TEST_F(GoldDropServiceTest, TheStoreAndHudOrdersFollowClaimsAndRemainingGrants)
{
    // The unique list keeps one card per DropId, the one with the fewest claims; the ordered list
    // keeps all cards, sorted by Remaining from high to low. In the last case A and C share a
    // product with two claims each, so A stands for both. The unique list is not sorted by
    // Remaining: A with 5 comes before B with 9.
    const struct
    {
        const char* name;
        const char* cards;
        std::vector<std::string> unique;
        std::vector<std::string> ordered;
    } cases[] = {
        {"fewer claims replace the earlier card",
         "{'a': {'DropId': 'dropcard_week', 'Remaining': 4, 'Claimed': [0, 1, 2]},"
         " 'b': {'DropId': 'dropcard_week', 'Remaining': 6, 'Claimed': [0]}}",
         {"b"},
         {"b", "a"}},
        {"equal claims keep the earlier card",
         "{'a': {'DropId': 'dropcard_week', 'Remaining': 6, 'Claimed': [0]},"
         " 'b': {'DropId': 'dropcard_week', 'Remaining': 6, 'Claimed': [1]}}",
         {"a"},
         {"a", "b"}},
        {"most remaining first, ties in the script's order",
         "{'A': {'DropId': 'dropcard_week', 'Remaining': 5, 'Claimed': [0, 1]},"
         " 'B': {'DropId': 'dropcard_month', 'Remaining': 9, 'Claimed': []},"
         " 'C': {'DropId': 'dropcard_week', 'Remaining': 5, 'Claimed': [0, 1]}}",
         {"A", "B"},
         {"B", "A", "C"}},
    };
    for (const auto& c : cases)
    {
        SetCards(c.cards);
        EXPECT_EQ(GoldDropManager::GetUniqueActiveGoldIDs(), c.unique) << c.name;
        EXPECT_EQ(GoldDropManager::GetActiveGoldIdsInOrder(), c.ordered) << c.name;
    }
}

TEST_F(GoldDropServiceTest, BuyingGrantsTheInstantPremiumAndARepeatPurchaseCarriesTheBonus)
{
    SellCardsForPremium();
    EXPECT_EQ(GoldDropManager::GetAvailabelGoldIDs(),
              (std::vector<std::string>{"dropcard_month", "dropcard_week"}));
    const double start = Premium();
    ASSERT_TRUE(Call("CommandPurchaseProduct", {QSDK::Param("dropcard_week")})
                    .GetJSONNode()
                    .Get("success")
                    .GetBool());
    // The price of 1 goes out and the instant 100 comes in; the first daily grant is not part of
    // it.
    EXPECT_EQ(Premium(), start - 1 + 100);
    const std::vector<std::string> first = GoldDropManager::GetActiveGoldIds();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(GoldDropManager::GetGoldDropData(first[0]).Get("Remaining").GetLong(), 7);
    // A chained card's first grant falls due one interval after the purchase.
    EXPECT_EQ(GoldDropManager::GetGoldDropIntervalState(first[0], 0), State::Pending);
    EXPECT_EQ(GoldDropManager::GetGoldDropIdxTimeRemaining(first[0], 0), DAY);

    MoveServerTime(DAY);
    EXPECT_EQ(Claim(first[0]).Get({"RewardData", "Premium"}).GetLong(), 40);

    // Bought again while the first runs: the repeat boost on top, and its first six days pay twice.
    const double beforeRepeat = Premium();
    ASSERT_TRUE(Call("CommandPurchaseProduct", {QSDK::Param("dropcard_week")})
                    .GetJSONNode()
                    .Get("success")
                    .GetBool());
    // The repeat adds 50 to the instant 100, for a net gain of 149 after the price.
    EXPECT_EQ(Premium(), beforeRepeat - 1 + 100 + 50);
    const std::vector<std::string> both = GoldDropManager::GetActiveGoldIds();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], first[0]);
    // The first card has given one of its 7 grants, so 6 are left, and as many grants of the new
    // card are doubled.
    EXPECT_EQ(GoldDropManager::GetGoldDropData(both[1]).Get("repeat_bonus_count").GetLong(), 6);
    MoveServerTime(DAY);
    // Twice the daily 40. This claim also brings the new card to 6 remaining, level with the
    // first, so the order checked next is a tie settled by the script's order.
    EXPECT_EQ(Claim(both[1]).Get({"RewardData", "Premium"}).GetLong(), 80);
    // The HUD and the store show the card with the more grants left first.
    EXPECT_EQ(GoldDropManager::GetActiveGoldIdsInOrder(), (std::vector<std::string>{both[0], both[1]}));
}

TEST_F(GoldDropServiceTest, ACardIsRetiredOnlyWhenNothingIsLeftToGrant)
{
    // A chained card waits for its owner, so one remaining grant keeps it even nine days after the
    // last claim. On a fixed calendar days pass unclaimed, so a card can be spent with Remaining
    // still at 1, while 3 left after the same two days keep it.
    const struct
    {
        const char* name;
        const char* card;
        bool finalized;
    } cases[] = {
        {"chained, last grant given",
         "{'DropId': 'dropcard_week', 'Remaining': 0, 'LastClaim': now, 'Claimed': []}", true},
        {"chained, one grant left",
         "{'DropId': 'dropcard_week', 'Remaining': 1, 'LastClaim': now - 9 * 86400, 'Claimed': []}", false},
        {"fixed calendar, one left, last claim two intervals ago",
         "{'DropId': 'dropcard_month', 'StartDate': now - 31 * 86400, 'Remaining': 1,"
         " 'LastClaim': now - 2 * 86400, 'Claimed': []}",
         true},
        {"fixed calendar, three left, last claim two intervals ago",
         "{'DropId': 'dropcard_month', 'StartDate': now - 20 * 86400, 'Remaining': 3,"
         " 'LastClaim': now - 2 * 86400, 'Claimed': []}",
         false},
    };
    for (const auto& c : cases)
    {
        SetCards(std::string("{'x': ") + c.card + "}");
        // Drops the calls of the earlier case, so that the count below belongs to this card alone.
        Script().Clear();
        GoldDropManager::TryFinalizeGoldDrop("x");
        EXPECT_EQ(Sent("CommandFinalizeGoldDrop").size(), c.finalized ? 1u : 0u) << c.name;
        EXPECT_EQ(GoldDropManager::GetActiveGoldIds().empty(), c.finalized) << c.name;
    }
}

TEST_F(GoldDropServiceTest, AnUnknownCardReadsAsNoCurrentIntervalAndCannotBeClaimed)
{
    SetCards("{}");
    // -1 is no valid index, so callers must test for it before asking for a state or a time.
    EXPECT_EQ(GoldDropManager::GetGoldDropCurrentIntervalIdx("gone"), -1);
    const double before = Premium();
    EXPECT_FALSE(Claim("gone").HasKey("RewardData"));
    EXPECT_EQ(Premium(), before);
    EXPECT_TRUE(GoldDropManager::GetActiveGoldIds().empty());
}
} // namespace
} // namespace EconomyTest
