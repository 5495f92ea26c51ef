// The shared hold of the game clock: however several holders overlap, the clock stops with the first
// and runs again, at the scale it had before the first hold, only when the last lets go; a name that
// holds nothing cannot start or stop it.

#include "core/GameClockHold.h"

#include "Engine/Runtime.h"
#include "Engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(GameClockHoldTest, TheLastHolderToLetGoBringsBackTheScaleFromBeforeTheFirstHold)
{
    Engine::Runtime runtime;
    Engine::Time::SetTimeScale(2.0f);
    GameClockHold::Release("IAPManager");
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 2.0f) << "a release without a hold changes nothing";

    GameClockHold::Hold("IAPManager");
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 0.0f);
    GameClockHold::Hold("SupportItemsManager");
    GameClockHold::Hold("IAPManager");
    EXPECT_EQ(GameClockHold::Holders(), (std::vector<std::string>{"IAPManager", "SupportItemsManager"}))
        << "a holder that holds again is counted once";
    EXPECT_FLOAT_EQ(GameClockHold::SavedTimeScale(), 2.0f)
        << "the second hold does not save the stopped scale";

    GameClockHold::Release("IAPManager");
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 0.0f) << "another holder still holds it";
    EXPECT_TRUE(GameClockHold::IsHeldBy("SupportItemsManager"));
    GameClockHold::Release("IAPManager");
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 0.0f) << "a second release by the same name does nothing";
    GameClockHold::Release("SupportItemsManager");
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 2.0f);
    EXPECT_FALSE(GameClockHold::IsHeld());
}

TEST(GameClockHoldTest, ANewRuntimeStartsWithNoHold)
{
    {
        Engine::Runtime runtime;
        GameClockHold::Hold("IAPManager");
        EXPECT_TRUE(GameClockHold::IsHeld());
    }
    Engine::Runtime runtime;
    EXPECT_FALSE(GameClockHold::IsHeld());
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.0f);
}
} // namespace
