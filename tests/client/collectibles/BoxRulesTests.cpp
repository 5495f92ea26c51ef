// The boxes' rules as the bundled scripts keep them, on a new team of the bundled game: "GetOdds" shares
// an entry's chance among its ids and sums an id over the entries, matching what openings draw; a
// product's box is found from its full store id; a bought poster box answers its draws, and the team's
// posters follow them; the tutorial's box costs nothing; the report of a bought box groups its posters.

#include "EconomyTestWorld.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{
class BoxRulesTest : public EconomyTestWorld::TeamTest
{
protected:
    static QSDK::Param Call(const std::string& function, std::initializer_list<QSDK::Param> args = {})
    {
        std::vector<QSDK::Param> all{QSDK::Param(function)};
        all.insert(all.end(), args.begin(), args.end());
        return QSDK::Plugin::CallQSDKFunction(std::span<const QSDK::Param>(all));
    }
    static std::map<std::string, double> Odds(const std::string& box)
    {
        std::map<std::string, double> odds;
        const QSDK::JSONNode answer = Call("GetOdds", {QSDK::Param(box)}).GetJSONNode();
        EXPECT_TRUE(answer.IsArray()) << box;
        for (std::int64_t i = 0; i < answer.GetChildCount(); ++i)
            odds[answer.Get(i).Get(std::int64_t{0}).GetString()] += answer.Get(i).Get(std::int64_t{1}).GetDouble();
        return odds;
    }
    void SetUp() override
    {
        TeamTest::SetUp();
        if (HasFatalFailure())
            return;
        RunScript("@qsdk.function('TestBoxOpenings')\n"
                  "def _openings(box_id, count):\n"
                  "    from features import gacha\n"
                  "    drawn = {}\n"
                  "    for _ in range(count):\n"
                  "        for item in gacha.roll(box_id):\n"
                  "            drawn[item] = drawn.get(item, 0) + 1\n"
                  "    return drawn\n"
                  "@qsdk.function('TestAppIdentifier')\n"
                  "def _app():\n"
                  "    from qsdk import backend\n"
                  "    return backend.app_identifier()\n"
                  "@qsdk.function('TestPosterLevel')\n"
                  "def _level(poster_id):\n"
                  "    from features import collectibles\n"
                  "    return collectibles.state(qsdk.team(), poster_id)[0]\n"
                  "@qsdk.function('TestBalance')\n"
                  "def _balance(currency):\n"
                  "    return float(qsdk.team()['Currencies'].get(currency, 0))\n");
    }
};

TEST_F(BoxRulesTest, OddsShareEachEntrysChanceAmongItsIdsAndAddUpTo100)
{
    const struct
    {
        const char* m_Box;
        std::map<std::string, double> m_Odds;
    } boxes[] = {
        // Whole percents, one id per entry.
        {"ManagerBox_Legendary", {{"Manager_mgr_cy", 75.0}, {"Manager_mgr_dee", 25.0}}},
        // 80 shared by two, 20 shared by two; Haunted is in both entries.
        {"Gacha_Posters_Rookie", {{"Poster_Popcorn", 40.0}, {"Poster_Haunted", 50.0}, {"Poster_Space", 10.0}}},
        // Weights 30 and 20 are normalised over their sum of 50.
        {"Event_Boost_Box", {{"earnings_2x", 30.0 + 40.0}, {"speed_2x", 30.0}}},
        {"Gacha_Posters_Tutorial", {{"Poster_Popcorn", 100.0}}},
    };
    for (const auto& box : boxes)
    {
        SCOPED_TRACE(box.m_Box);
        const std::map<std::string, double> odds = Odds(box.m_Box);
        ASSERT_EQ(odds.size(), box.m_Odds.size());
        double total = 0.0;
        for (const auto& [id, chance] : box.m_Odds)
        {
            ASSERT_EQ(odds.count(id), 1u) << id;
            EXPECT_NEAR(odds.at(id), chance, 1e-9) << id;
            total += odds.at(id);
        }
        EXPECT_NEAR(total, 100.0, 1e-9);
    }
}

TEST_F(BoxRulesTest, ABoxWithoutTuningOrWhoseChancesAddUpTo0HasNoOdds)
{
    Engine::LogCapture log;
    EXPECT_EQ(Call("GetOdds", {QSDK::Param("Gacha_Missing")}).GetJSONNode().GetChildCount(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Gacha_Missing"));
    // Entries of weight 0 are left out; a box of only such entries answers no odds and divides by nothing.
    RunScript("from features import gacha\n"
              "gacha._saved_box_tuning = gacha.box_tuning\n"
              "def _zero(box_id):\n"
              "    if box_id == 'Gacha_Zero':\n"
              "        return {'probabilityData': [{'probability': 0, 'randomItems': ['Poster_Popcorn']}]}\n"
              "    return gacha._saved_box_tuning(box_id)\n"
              "gacha.box_tuning = _zero\n");
    const QSDK::JSONNode zero = Call("GetOdds", {QSDK::Param("Gacha_Zero")}).GetJSONNode();
    RunScript("from features import gacha\ngacha.box_tuning = gacha._saved_box_tuning\n");
    EXPECT_TRUE(zero.IsArray());
    EXPECT_EQ(zero.GetChildCount(), 0);
}

// The odds are what openings draw: 20,000 openings of a bundled box (two draws each, one id listed by
// both entries) give each id's frequency within 4 standard deviations of its chance.
TEST_F(BoxRulesTest, OddsMatchTheFrequenciesOf20000Openings)
{
    const std::string box = "Gacha_Posters_Rookie";
    const std::map<std::string, double> odds = Odds(box);
    const QSDK::JSONNode drawn =
        Call("TestBoxOpenings", {QSDK::Param(box), QSDK::Param(std::int64_t{20000})}).GetJSONNode();
    double draws = 0.0;
    for (const std::string& id : drawn.GetKeys())
    {
        EXPECT_EQ(odds.count(id), 1u) << id << " is drawn but has no odds";
        draws += drawn.Get(id).GetDouble();
    }
    ASSERT_EQ(draws, 40000.0) << "two draws per opening";
    for (const auto& [id, chance] : odds)
    {
        const double p = chance / 100.0;
        const double expected = draws * p;
        const double sd = std::sqrt(draws * p * (1.0 - p));
        EXPECT_NEAR(drawn.Get(id).GetDouble(), expected, 4.0 * sd) << id;
    }
}

TEST_F(BoxRulesTest, TheBoxOfAProductIsFoundFromItsFullStoreID)
{
    const std::string app = Call("TestAppIdentifier").GetString();
    ASSERT_FALSE(app.empty());
    const struct
    {
        std::string m_StoreID;
        const char* m_Box;
    } cases[] = {
        {app + ".Gacha_Posters_Basic", "Gacha_Posters_Basic"},
        {app + ".Gacha_Posters_Tutorial", "Gacha_Posters_Tutorial"},
        {"Gacha_Posters_Expert", "Gacha_Posters_Expert"},
        {app + ".gems_80", ""},
        {app + ".no_such_product", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("GetGachaID", {QSDK::Param(c.m_StoreID)}).GetString(), c.m_Box) << c.m_StoreID;
}

// A bought poster box answers the box and the posters it drew ("numProbabilityPasses" of them); the
// posters' levels in the team follow the copies drawn, and the next box costs the ladder's next rung.
TEST_F(BoxRulesTest, ABoughtPosterBoxAnswersItsDrawsAndTheTeamsPostersFollowThem)
{
    RunCommand("team['Currencies']['Premium'] = 500");
    std::map<std::string, int> copies;
    const double paid[] = {50.0, 60.0, 75.0, 75.0};
    double balance = 500.0;
    for (double price : paid)
    {
        const QSDK::JSONNode answer = Call("CommandPurchaseProduct", {QSDK::Param("Gacha_Posters_Basic")}).GetJSONNode();
        ASSERT_TRUE(answer.Get("success").GetBool());
        EXPECT_EQ(answer.Get("GachaId").GetString(), "Gacha_Posters_Basic");
        const QSDK::JSONNode rewards = answer.Get("RewardData");
        ASSERT_EQ(rewards.GetChildCount(), 3);
        for (std::int64_t i = 0; i < 3; ++i)
            ++copies[rewards.Get(i).GetString()];
        balance -= price;
        EXPECT_DOUBLE_EQ(Call("TestBalance", {QSDK::Param("Premium")}).GetDouble(), balance);
    }
    // Levels from copies: the first copy unlocks level 1; then 2, 3 and 4 more copies level it up.
    for (const auto& [poster, count] : copies)
    {
        int level = 1;
        int left = count - 1;
        for (int need = 2; need <= 4 && left >= need; ++need)
        {
            left -= need;
            ++level;
        }
        EXPECT_EQ(Call("TestPosterLevel", {QSDK::Param(poster)}).GetLong(), level) << poster << " x" << count;
    }
}

TEST_F(BoxRulesTest, TheTutorialsPosterBoxCostsNothingAndAFailedPurchaseDrawsNothing)
{
    RunCommand("team['Currencies']['Premium'] = 0");
    const QSDK::JSONNode free = Call("CommandPurchaseProduct", {QSDK::Param("Gacha_Posters_Tutorial")}).GetJSONNode();
    ASSERT_TRUE(free.Get("success").GetBool());
    EXPECT_EQ(free.Get("GachaId").GetString(), "Gacha_Posters_Tutorial");
    EXPECT_EQ(free.Get("RewardData").GetChildCount(), 3);
    EXPECT_EQ(Call("TestPosterLevel", {QSDK::Param("Poster_Popcorn")}).GetLong(), 2) << "three copies";

    const QSDK::JSONNode last = Call("GetGachaRewards").GetJSONNode();
    const QSDK::JSONNode refused = Call("CommandPurchaseProduct", {QSDK::Param("Gacha_Posters_Expert")}).GetJSONNode();
    EXPECT_FALSE(refused.Get("success").GetBool());
    EXPECT_FALSE(refused.Get("RewardData").IsValid());
    EXPECT_FALSE(refused.Get("GachaId").IsValid());
    EXPECT_EQ(Call("GetGachaRewards").GetJSONNode().GetChildCount(), last.GetChildCount());
    EXPECT_EQ(Call("TestPosterLevel", {QSDK::Param("Poster_Space")}).GetLong(), 0);
}

TEST_F(BoxRulesTest, TheReportOfABoughtBoxGroupsItsPostersInDrawOrder)
{
    RunCommand("from features import store\nfor _ in range(3): store.grant_item(team, 'Poster_Haunted')");
    const QSDK::JSONNode data = EconomyTestWorld::Parse(
        R"(["Poster_Haunted", "Poster_Popcorn", "Poster_Haunted", "gems_80"])");
    const QSDK::JSONNode report = Call("ProcessPosterGachaRewards", {QSDK::Param(data)}).GetJSONNode();
    ASSERT_EQ(report.Get("Posters").GetChildCount(), 2);
    const QSDK::JSONNode first = report.Get("Posters").Get(std::int64_t{0});
    EXPECT_EQ(first.Get("PosterId").GetString(), "Poster_Haunted");
    EXPECT_EQ(first.Get("Rarity").GetString(), "Rare");
    EXPECT_EQ(first.Get("Copies").GetLong(), 2);
    EXPECT_EQ(first.Get("Level").GetLong(), 2) << "three copies granted before";
    EXPECT_EQ(report.Get("Posters").Get(std::int64_t{1}).Get("PosterId").GetString(), "Poster_Popcorn");
    EXPECT_EQ(report.Get("Rarities").Get("Rare").GetLong(), 2);
    EXPECT_EQ(report.Get("Rarities").Get("Common").GetLong(), 1);
    EXPECT_EQ(report.Get("Other").GetLong(), 1);
    EXPECT_EQ(report.Get("Count").GetLong(), 4);

    Engine::LogCapture log;
    const QSDK::JSONNode none =
        Call("ProcessPosterGachaRewards", {QSDK::Param(EconomyTestWorld::Parse(R"({"a": 1})"))}).GetJSONNode();
    EXPECT_EQ(none.Get("Posters").GetChildCount(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ProcessPosterGachaRewards"));
}
} // namespace
