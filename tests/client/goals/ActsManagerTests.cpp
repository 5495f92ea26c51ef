#include "support/MapsTestWorld.h"

#include "goals/ActsManager.h"
#include "ui/TheaterSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ActsManagerTest : public MapsTestWorld::MapsTest
{
};

TEST_F(ActsManagerTest, ActQueriesReadTheTeamAndTheScript)
{
    EXPECT_EQ(ActsManager::GetClaimedActsCount(), 0);
    Call("CommandClaimAct", {"act_1"});
    EXPECT_EQ(ActsManager::GetClaimedActsCount(), 1);
    EXPECT_FALSE(ActsManager::HasClaimableActs());
    EXPECT_EQ(TheaterSelect::MapsList(), (std::vector<std::string>{"Map_001", "Map_002", "Map_Custom"}));
}
} // namespace
