#include "support/MapsTestWorld.h"

#include "events/EventsManager.h"

#include <gtest/gtest.h>

namespace
{
class EventsManagerTest : public MapsTestWorld::MapsTest
{
};

TEST_F(EventsManagerTest, MapAndEventQueriesReadTheTeamAndTheScript)
{
    EXPECT_EQ(EventsManager::GetActiveMapTuningKey(), "Map_001");
    Call("CommandSetCurrentMap", {"Map_002"});
    EXPECT_EQ(EventsManager::GetActiveMapTuningKey(), "Map_002");
    // Nothing is scheduled or joined before the events manager has read the schedule.
    EXPECT_TRUE(EventsManager::GetAllActiveNonMidWeekEventKeys(true).empty());
    EXPECT_TRUE(EventsManager::GetAllParticipatingNonMidWeekEventKeys().empty());
}
} // namespace
