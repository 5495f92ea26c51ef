#include "support/MapsTestWorld.h"

#include "offers/FranchiseManager.h"

#include <gtest/gtest.h>

namespace
{
class FranchiseManagerTest : public MapsTestWorld::MapsTest
{
};

TEST_F(FranchiseManagerTest, FranchiseCooldownsComeFromTheScriptManager)
{
    FranchiseManager& franchise = FranchiseManager::Instance();
    franchise.Initialize();
    EXPECT_EQ(franchise.GetCooldown("Map_001"), 0);
    Call("CommandFranchiseMap", {"Map_001"});
    EXPECT_LE(franchise.GetCooldown("Map_001"), 0) << "a new franchise's first reward is ready";
    Call("CommandClaimFranchiseReward", {"Map_001"});
    EXPECT_EQ(franchise.GetCooldown("Map_001"), 8 * 3600);
    MoveServerTime(3600);
    EXPECT_EQ(franchise.GetCooldown("Map_001"), 7 * 3600);
    // The bundled game has no "FranchiseActive": the feature is off and no map counts as franchised.
    EXPECT_FALSE(franchise.IsMapFranchised("Map_001"));
}
} // namespace
