// The SDK's answer for the hire screen's boxes: "GetBoxPurchaseCost" reads the box's price from tuning
// and says whether the box can still award anything, from the team's managers on the current map. The
// bundled legendary box draws mgr_cy and mgr_dee; with five levels of 1, 2, 4, 8 and 16 duplicates a
// manager is complete at 31.

#include "support/GameScreenWorld.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace
{
class ManagerBoxTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        RunFrames(2);
    }

    void Own(const std::string& manager, int dupes)
    {
        RunCommand("team['Map_StationTest']['managers']['data']['" + manager +
                   "'] = {'station_info': ['', -1], 'level': 5, 'dupes': " + std::to_string(dupes) + "}");
    }

    static QSDK::JSONNode Answer(const std::string& box)
    {
        return Call("GetBoxPurchaseCost", {QSDK::Param(box)}).GetJSONNode();
    }
};

TEST_F(ManagerBoxTest, EachBoxAnswersItsPriceFromTuning)
{
    const struct
    {
        const char* m_Box;
        const char* m_Currency;
        double m_Amount;
    } boxes[] = {{"ManagerBox_Cash", "Regular", 500},
                 {"ManagerBox_Premium", "Premium", 100},
                 {"ManagerBox_Legendary", "Premium", 400}};
    for (const auto& box : boxes)
    {
        SCOPED_TRACE(box.m_Box);
        const QSDK::JSONNode answer = Answer(box.m_Box);
        EXPECT_DOUBLE_EQ(answer.Get("Cost").Get(box.m_Currency).GetDouble(), box.m_Amount);
        EXPECT_TRUE(answer.Get("CanAward").GetBool());
    }
}

// The legendary box awards while one of its managers still takes a duplicate.
TEST_F(ManagerBoxTest, ABoxWhoseManagersAreCompleteCanNoLongerAward)
{
    Own("mgr_cy", 31);
    Own("mgr_dee", 30);
    EXPECT_TRUE(Answer("ManagerBox_Legendary").Get("CanAward").GetBool());
    Own("mgr_dee", 31);
    EXPECT_FALSE(Answer("ManagerBox_Legendary").Get("CanAward").GetBool());
    // The cash box still draws managers that take duplicates.
    EXPECT_TRUE(Answer("ManagerBox_Cash").Get("CanAward").GetBool());
}

TEST_F(ManagerBoxTest, ABoxWithoutTuningCostsNothingAndAwardsNothing)
{
    Engine::LogCapture log;
    const QSDK::JSONNode answer = Answer("ManagerBox_Missing");
    EXPECT_FALSE(answer.Get("CanAward").GetBool());
    EXPECT_TRUE(answer.Get("Cost").IsObject());
    EXPECT_EQ(answer.Get("Cost").GetKeys().size(), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ManagerBox_Missing")) << log.GetLines().size();
}

// A box that cannot be paid, a box without tuning and an assignment of a manager the team does not own
// are refused: the answer is invalid and the team document is as it was.
TEST_F(ManagerBoxTest, RefusedCommandsAnswerInvalidAndChangeNothing)
{
    RunCommand("team['Currencies']['Regular'] = 10\nteam['Currencies']['Premium'] = 0\n"
               "team['Currencies']['ManagerToken'] = 0");
    const auto standing = [] {
        return Call("GetStationManager", {QSDK::Param("MovieTheater"), QSDK::Param(std::int64_t{0})}).GetString();
    };
    const std::string before = standing();
    const struct
    {
        const char* m_Name;
        const char* m_Function;
        std::vector<QSDK::Param> m_Args;
    } refusals[] = {
        {"cash box unpaid", "CommandPurchaseManagerBox", {QSDK::Param("ManagerBox_Cash")}},
        {"legendary box without a token or premium", "CommandPurchaseManagerBox", {QSDK::Param("ManagerBox_Legendary")}},
        {"box without tuning", "CommandPurchaseManagerBox", {QSDK::Param("ManagerBox_Missing")}},
        {"an assignment to a slot the team does not have", "CommandAssignManager",
         {QSDK::Param("mgr_ava"), QSDK::Param("MovieTheater"), QSDK::Param(std::int64_t{0})}},
        {"unassign of a manager not owned", "CommandUnassignManager", {QSDK::Param("mgr_dee"), QSDK::Param("")}},
    };
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(refusal.m_Name);
        std::vector<QSDK::Param> call{QSDK::Param(refusal.m_Function)};
        call.insert(call.end(), refusal.m_Args.begin(), refusal.m_Args.end());
        EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(std::span<const QSDK::Param>(call)).GetJSONNode(), nullptr);
        EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {QSDK::Param("Regular")}).GetDouble(), 10);
        EXPECT_EQ(Call("GetGachaRewards").GetJSONNode().GetChildCount(), 0);
    }
    EXPECT_EQ(standing(), before);
}

// A paid box takes its price and grants what it draws; a held token pays the legendary box.
TEST_F(ManagerBoxTest, APurchaseAnswersTheBoxItsRewardsAndTheNewBalances)
{
    RunCommand("team['Currencies']['Premium'] = 50\nteam['Currencies']['ManagerToken'] = 2");
    const QSDK::JSONNode answer =
        Call("CommandPurchaseManagerBox", {QSDK::Param("ManagerBox_Legendary")}).GetJSONNode();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer.Get("GachaId").GetString(), "ManagerBox_Legendary");
    EXPECT_DOUBLE_EQ(answer.Get("CurrencyData").Get("Currencies").Get("ManagerToken").GetDouble(), 1);
    EXPECT_DOUBLE_EQ(answer.Get("CurrencyData").Get("Currencies").Get("Premium").GetDouble(), 50);
    ASSERT_EQ(answer.Get("RewardData").GetChildCount(), 1);
    const std::string reward = answer.Get("RewardData").Get(std::int64_t{0}).GetString();
    EXPECT_TRUE(reward == "Manager_mgr_cy" || reward == "Manager_mgr_dee") << reward;
    EXPECT_EQ(Call("GetGachaRewards").GetJSONNode().Get(std::int64_t{0}).GetString(), reward);
    EXPECT_TRUE(answer.Get("PiggyBankData").IsValid());
}
} // namespace
