#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"

#include "support/ClientTestSession.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"

#include <gtest/gtest.h>

namespace
{
class GameEventsNodeTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.CreateTeam = false;
        return options;
    }
};

TEST_F(GameEventsNodeTest, RecordsBuiltFromNodes)
{
    const GameEvents::CurrencyRateUpdated rate(QSDK::JSONNode::ParseJSON(R"({"map": 12.5, "S1": 3})"));
    EXPECT_EQ(rate.m_Rate, 12.5);
    EXPECT_EQ(rate.m_RatePerSecond, "12.5");
    EXPECT_TRUE(rate.m_productionRateData.HasKey("S1")) << "the node travels with the record";

    const GameEvents::CurrencyRateUpdated noMap(QSDK::JSONNode::ParseJSON(R"({"S1": 3})"));
    EXPECT_EQ(noMap.m_Rate, 0.0);

    const GameEvents::LeaderboardRefreshed board(QSDK::Param(
        QSDK::JSONNode::ParseJSON(R"({"success": true, "entries": [{"rank": 1}, {"rank": 2}]})")));
    EXPECT_TRUE(board.Success);
    EXPECT_EQ(board.Entries.GetChildCount(), 2);

    const GameEvents::LeaderboardRefreshed failed(
        QSDK::Param(QSDK::JSONNode::ParseJSON(R"({"success": false})")));
    EXPECT_FALSE(failed.Success);
    EXPECT_FALSE(failed.Entries.IsValid());

    const GameEvents::LeaderboardRefreshed notANode(QSDK::Param(3));
    EXPECT_FALSE(notANode.Success);
    EXPECT_TRUE(notANode.Entries == nullptr);
}
} // namespace
