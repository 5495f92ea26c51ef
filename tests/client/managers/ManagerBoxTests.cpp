// The SDK's answer for the hire screen's boxes: "GetBoxPurchaseCost" reads the box's price from tuning
// and says whether the box can still award anything, from the team's managers on the current map. The
// bundled legendary box draws mgr_cy and mgr_dee; with five levels of 1, 2, 4, 8 and 16 duplicates a
// manager is complete at 31.

#include "support/GameScreenWorld.h"

#include "qsdk/JSONNode.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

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
    } boxes[] = {{"ManagerBox_Cash", "Regular", 5000},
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
} // namespace
