#include "support/ParkTestWorld.h"

#include "core/GameEvents/ManagerEvents.h"
#include "goals/GameStatsManager.h"
#include "goals/ManagerQuestData.h"
#include "simulation/SimManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Manager quests on a loaded park (a SimManager exists): the managers standing at stations of the map.
class ManagerQuestTest : public ParkTest::ParkTestWorld
{
protected:
    void TearDown() override
    {
        GameStatsManager::ResetForTests();
        ParkTestWorld::TearDown();
    }
    static QSDK::JSONNode Json(const std::string& text) { return QSDK::JSONNode::ParseJSON(text); }
    // Assigns through the script, then tells the map record and the quests as the game does.
    void Assign(const std::string& manager, const std::string& station)
    {
        Call("CommandGrantManager", {manager});
        ASSERT_EQ(Call("CommandAssignManager", {manager, station, 0}).GetParamType(),
                  QSDK::ParamType::JSONNode)
            << manager;
        EventManager::Raise(GameEvents::ManagerAvailabilityChanged());
        EventManager::Raise(GameEvents::ManagersDataChanged());
    }
};

TEST_F(ManagerQuestTest, ManagerQuestsCountTheManagersAtTheirStations)
{
    ASSERT_NE(SimManager::Instance(), nullptr);
    GameStatsManager::Initialize();
    ManagerQuestData atStand(
        "q1", Json(R"({"stat": "managerAssigned", "station_id": "TestStand", "count": 1})"), Json("[]"), "Q");
    ManagerQuestData loving("q2", Json(R"({"stat": "lovingManagerAssigned", "station_id": " ", "count": 1})"),
                            Json("[]"), "Q");
    ManagerQuestData everywhere("q3", Json(R"({"stat": "allStationsAssigned"})"), Json("[]"), "Q");
    ManagerQuestData odd("q4", Json(R"({"stat": "managerFired", "count": 1})"), Json("[]"), "Q");
    EXPECT_EQ(atStand.GetQuestProgress("").ToString(), "0/1");
    const std::string copies = std::to_string(GameStatsManager::GetAllStationsCount());

    // A manager who does not like the stand: assigned, not loving.
    Assign("mgr_ava", "TestStand");
    EXPECT_TRUE(atStand.m_conditionsSatisfied);
    EXPECT_EQ(loving.GetQuestProgress("").ToString(), "0/1");
    EXPECT_FALSE(loving.m_conditionsSatisfied);
    EXPECT_EQ(everywhere.GetQuestProgress("").ToString(), "1/" + copies);
    // One who likes every station takes the stand over.
    Assign("mgr_cy", "TestStand");
    EXPECT_TRUE(loving.m_conditionsSatisfied);
    EXPECT_EQ(atStand.GetQuestProgress("").ToString(), "1/1");
    EXPECT_EQ(odd.GetQuestProgress("").ToString(), "-1/-1");
    EXPECT_FALSE(odd.m_conditionsSatisfied);
}
} // namespace
