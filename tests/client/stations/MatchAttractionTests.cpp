// The match attractions from their bundled prefabs: laser tag (teams, guns, covers and matches) and
// the alien spa (tables in order, waiting heads woken when a table frees).

#include "AttractionWorld.h"

#include "simulation/Customer.h"
#include "stations/AlienSpa.h"
#include "stations/AlienSpaBehaviour.h"
#include "stations/LaserTag.h"
#include "stations/LaserTagBehaviour.h"
#include "stations/LaserTagGun.h"
#include "stations/LaserTagWaypoint.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class MatchAttractionTest : public AttractionWorld
{
};

// Three covers a team: six customers fill both teams (the smaller team first); full teams in cover
// start the match whatever the countdown, and the seventh waits at the head of its line until the
// match is over and plays in the next one (with an eighth). While a match runs a cover is occupied
// exactly by its player, the players fire and change covers.
TEST_F(MatchAttractionTest, LaserTagFillsTwoTeamsPlaysAMatchAndTheNextCustomerWaitsForTheNext)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    // A long countdown: the match starts only when both teams are full and in cover.
    arena->m_WaitForCustomersTime = 60.0f;
    std::vector<Customer*> customers;
    std::vector<LaserTagBehaviour*> players;
    for (int i = 0; i < 7; ++i)
    {
        customers.push_back(Send());
        players.push_back(dynamic_cast<LaserTagBehaviour*>(BehaviourOf(customers.back(), arena)));
        ASSERT_NE(players.back(), nullptr);
    }
    ASSERT_TRUE(RunUntil([&] { return arena->IsMatchInProgress(); }, 90.0f));
    EXPECT_EQ(arena->GetTeam(1).GetPlayers().size(), 3u);
    EXPECT_EQ(arena->GetTeam(2).GetPlayers().size(), 3u);
    int waiting = 0;
    for (const LaserTagBehaviour* player : players)
        waiting += player->IsInControl() &&
                   player->GetState() == LaserTagBehaviour::ELaserTagState::WaitForNextMatch;
    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(Bookings("LaserTag"), 6);

    // A lone player waits for an opponent: one more customer comes for the next match.
    arena->m_WaitForCustomersTime = 2.0f;
    customers.push_back(Send());

    int shots = 0;
    while (arena->IsMatchInProgress())
    {
        RunFrames(1);
        for (const int team : {1, 2})
            for (const auto& entry : arena->GetTeam(team).Waypoints)
            {
                const LaserTagWaypoint* cover = entry.Get();
                ASSERT_EQ(cover->IsOccupied(), cover->GetOccupyingPlayer() != nullptr);
                if (const LaserTagBehaviour* holder = cover->GetOccupyingPlayer())
                {
                    ASSERT_EQ(holder->CoverWaypoint(), cover) << "a cover is held by the player who has it";
                }
            }
    }
    for (const int team : {1, 2})
        for (const auto& gun : arena->GetTeam(team).Guns)
            shots += gun.Get()->GetShotsFired();
    EXPECT_GT(shots, 0);
    EXPECT_GE(arena->GetCoverSwaps(), 1) << "12 s of match force a cover change every 4 to 7 s";
    ASSERT_TRUE(RunUntilHandedBack(customers, arena, 90.0f));
    EXPECT_EQ(Bookings("LaserTag"), 8);
    RunSeconds(1.0f);
    EXPECT_EQ(LeakedSpots(arena), std::vector<std::string>{});
}

// A lone player whose opponent never comes: once nobody queues and the countdown has run out it plays
// alone, so it is handed back instead of waiting for good.
TEST_F(MatchAttractionTest, LaserTagLonePlayerPlaysAloneOnceNobodyQueues)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    arena->m_WaitForCustomersTime = 2.0f;
    std::vector<Customer*> customers{Send()};
    auto* player = dynamic_cast<LaserTagBehaviour*>(BehaviourOf(customers[0], arena));
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player->IsReadyToStartMatch(); }, 60.0f));
    RunSeconds(1.0f);
    EXPECT_FALSE(arena->IsMatchInProgress()) << "the countdown had not run out";
    ASSERT_TRUE(RunUntil([&] { return arena->IsMatchInProgress(); }, 5.0f))
        << "a lone player with nobody queuing waits for good";
    EXPECT_EQ(arena->GetTeam(1).GetPlayers().size() + arena->GetTeam(2).GetPlayers().size(), 1u);
    ASSERT_TRUE(RunUntilHandedBack(customers, arena, 90.0f));
    EXPECT_EQ(Bookings("LaserTag"), 1);
    RunSeconds(1.0f);
    EXPECT_EQ(LeakedSpots(arena), std::vector<std::string>{});
}

// The seventh customer, come while a full match runs, plays the next match even when nobody else comes
// (alone, after the countdown), so every one of the seven is handed back.
TEST_F(MatchAttractionTest, LaserTagCustomerWhoCameDuringAMatchPlaysTheNextOneWithNobodyElseComing)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    arena->m_WaitForCustomersTime = 2.0f;
    std::vector<Customer*> customers;
    for (int i = 0; i < 7; ++i)
        customers.push_back(Send());
    ASSERT_TRUE(RunUntil([&] { return arena->IsMatchInProgress(); }, 90.0f));
    ASSERT_TRUE(RunUntil([&] { return !arena->IsMatchInProgress(); }, 90.0f));
    ASSERT_TRUE(RunUntilHandedBack(customers, arena, 120.0f))
        << "the customer who came during the match never played";
    EXPECT_EQ(Bookings("LaserTag"), 7);
    RunSeconds(1.0f);
    EXPECT_EQ(LeakedSpots(arena), std::vector<std::string>{});
}

// A team with a single gun for three covers: the customer for whom its team has no gun left is not
// given one past the end; it leaves unserved while the others play.
TEST_F(MatchAttractionTest, LaserTagWithoutAFreeGunTurnsTheCustomerAwayUnserved)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    for (const int team : {1, 2})
        arena->GetTeam(team).Guns.resize(1);
    Engine::LogCapture log;
    std::vector<Customer*> customers{Send(), Send(), Send()};
    ASSERT_TRUE(RunUntilHandedBack(customers, arena, 120.0f));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Not enough laser tag guns!"));
    int served = 0;
    for (Customer* customer : customers)
        served += BehaviourOf(customer, arena)->HasBookedService() ? 1 : 0;
    EXPECT_EQ(served, 2);
    EXPECT_EQ(Bookings("LaserTag"), 2);
    for (const int team : {1, 2})
        EXPECT_LE(arena->GetTeam(team).FreeGunIndex, 1);
}

// Tables fill in list order; with both taken, the next customer waits at the head of its line
// (whichever line it is) and takes the first table that frees, 0.3 s after its customer got up.
TEST_F(MatchAttractionTest, AlienSpaFillsTablesInOrderAndWakesTheWaitingHeadWhenOneFrees)
{
    auto* spa = Place<AlienSpa>("AlienSpa");
    ASSERT_NE(spa, nullptr);
    Customer* first = Send();
    auto* firstVisit = dynamic_cast<AlienSpaBehaviour*>(BehaviourOf(first, spa));
    ASSERT_TRUE(RunUntil([&] { return firstVisit->IsInControl(); }, 30.0f));
    EXPECT_EQ(firstVisit->GetTableIndex(), 0);

    std::vector<Customer*> customers{first, Send(), Send()};
    auto* third = dynamic_cast<AlienSpaBehaviour*>(BehaviourOf(customers[2], spa));
    ASSERT_TRUE(RunUntil([&] { return third->IsInControl(); }, 30.0f));
    EXPECT_EQ(third->GetState(), AlienSpaBehaviour::EAlienSpaState::WaitForTable);
    ASSERT_TRUE(RunUntil([&] { return !firstVisit->IsInControl(); }, 30.0f));
    EXPECT_NE(third->GetState(), AlienSpaBehaviour::EAlienSpaState::WaitForTable) << "woken at once";
    EXPECT_EQ(third->GetTableIndex(), 0);
    ASSERT_TRUE(RunUntilHandedBack(customers, spa, 60.0f));
    EXPECT_EQ(Bookings("AlienSpa"), 3);
}
} // namespace
