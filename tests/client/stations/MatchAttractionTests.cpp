// The match attractions from their bundled prefabs: laser tag (teams, guns, covers and matches) and
// the alien spa (tables in order, waiting heads woken when a table frees).

#include "AttractionWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/ManagerEvents.h"
#include "simulation/Customer.h"
#include "stations/AlienSpa.h"
#include "stations/AlienSpaBehaviour.h"
#include "stations/LaserTag.h"
#include "stations/LaserTagBehaviour.h"
#include "stations/LaserTagGun.h"
#include "stations/LaserTagWaypoint.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Time.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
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

// A lone team waits for an opponent however long nobody comes: the countdown never starts a match for
// it. The customer who then takes the other team starts the countdown as it reaches cover, and so does
// every player who reaches cover later: the match starts the countdown's length after the last of them.
TEST_F(MatchAttractionTest, LaserTagLoneTeamWaitsForAnOpponentAndTheCountdownRunsFromTheLastPlayerInCover)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    arena->m_WaitForCustomersTime = 8.0f;
    std::vector<Customer*> customers{Send()};
    auto* lone = dynamic_cast<LaserTagBehaviour*>(BehaviourOf(customers[0], arena));
    ASSERT_NE(lone, nullptr);
    ASSERT_TRUE(RunUntil([&] { return lone->IsReadyToStartMatch(); }, 60.0f));
    RunSeconds(30.0f);
    EXPECT_FALSE(arena->IsMatchInProgress()) << "a lone team played with nobody queuing";
    EXPECT_TRUE(lone->IsReadyToStartMatch()) << "it waits in cover";
    EXPECT_EQ(Bookings("LaserTag"), 1) << "paid at the counter";

    // A player reaching cover: the match starts the countdown's length later, unless another one
    // reaches cover meanwhile.
    const auto reachCover = [&](LaserTagBehaviour* player) -> float
    {
        EXPECT_TRUE(
            RunUntil([&] { return player->IsReadyToStartMatch() || arena->IsMatchInProgress(); }, 60.0f));
        EXPECT_FALSE(arena->IsMatchInProgress()) << "the match started before the player was in cover";
        return Engine::Time::GetTime();
    };
    customers.push_back(Send());
    auto* opponent = dynamic_cast<LaserTagBehaviour*>(BehaviourOf(customers[1], arena));
    const float opponentInCover = reachCover(opponent);
    EXPECT_EQ(opponent->GetTeam(), 3 - lone->GetTeam()) << "the newcomer takes the empty team";

    // A third customer, sent while the countdown runs, restarts it as it reaches cover.
    RunSeconds(1.0f);
    customers.push_back(Send());
    auto* third = dynamic_cast<LaserTagBehaviour*>(BehaviourOf(customers[2], arena));
    const float thirdInCover = reachCover(third);
    EXPECT_GT(thirdInCover - opponentInCover, 3.0f) << "the countdown had run a while";
    ASSERT_TRUE(RunUntil([&] { return arena->IsMatchInProgress(); }, 20.0f));
    EXPECT_NEAR(Engine::Time::GetTime() - thirdInCover, arena->m_WaitForCustomersTime, 0.1f)
        << "the match starts the countdown's length after the last player reached cover";

    ASSERT_TRUE(RunUntilHandedBack(customers, arena, 90.0f));
    EXPECT_EQ(Bookings("LaserTag"), 3);
    RunSeconds(1.0f);
    EXPECT_EQ(LeakedSpots(arena), std::vector<std::string>{});
}

// The seventh customer, come while a full match runs, joins a team once it is over and waits in cover
// for an opponent while nobody else comes; the six who played are handed back.
TEST_F(MatchAttractionTest, LaserTagCustomerWhoCameDuringAMatchWaitsInCoverForAnOpponentForTheNext)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    arena->m_WaitForCustomersTime = 2.0f;
    std::vector<Customer*> customers;
    for (int i = 0; i < 7; ++i)
        customers.push_back(Send());
    ASSERT_TRUE(RunUntil([&] { return arena->IsMatchInProgress(); }, 90.0f));
    Customer* seventh = nullptr;
    for (Customer* customer : customers)
        if (dynamic_cast<LaserTagBehaviour*>(BehaviourOf(customer, arena))->GetState() ==
            LaserTagBehaviour::ELaserTagState::WaitForNextMatch)
            seventh = customer;
    ASSERT_NE(seventh, nullptr) << "one customer waits for the next match";
    std::erase(customers, seventh);
    ASSERT_TRUE(RunUntilHandedBack(customers, arena, 90.0f));

    auto* waiting = dynamic_cast<LaserTagBehaviour*>(BehaviourOf(seventh, arena));
    ASSERT_TRUE(RunUntil([&] { return waiting->IsReadyToStartMatch(); }, 30.0f));
    RunSeconds(30.0f);
    EXPECT_FALSE(arena->IsMatchInProgress());
    EXPECT_TRUE(waiting->IsInControl() && waiting->IsReadyToStartMatch()) << "it waits in cover";
    EXPECT_EQ(Bookings("LaserTag"), 7);
}

// Each customer joins the team with fewer players, team 1 when both have as many (the first one a
// random team), whatever team the first one took: the teams never differ by more than one player.
TEST_F(MatchAttractionTest, LaserTagCustomersJoinTheSmallerTeamAndTeamOneOnATie)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    arena->m_WaitForCustomersTime = 60.0f;
    std::vector<int> teams;
    for (int i = 0; i < 6; ++i)
    {
        auto* player = dynamic_cast<LaserTagBehaviour*>(BehaviourOf(Send(), arena));
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(RunUntil([&] { return player->GetTeam() != 0; }, 60.0f)) << "customer " << i;
        teams.push_back(player->GetTeam());
    }
    const int first = teams[0];
    EXPECT_EQ(teams, (std::vector<int>{first, 3 - first, 1, 2, 1, 2}));
    EXPECT_EQ(arena->GetTeam(1).GetPlayers().size(), 3u);
    EXPECT_EQ(arena->GetTeam(2).GetPlayers().size(), 3u);
}

// A manager's speed-up shortens the match (its clock runs at the delta-time modifier) but not the
// rhythm of the forced cover changes, which runs on plain time.
TEST_F(MatchAttractionTest, LaserTagManagerShortensTheMatchButNotTheCoverChangeRhythm)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    RunScript(R"(@qsdk.function
def GetStationStatsImpactedByManagers(power_data, station_id, index):
    return {"Duration": 2.0} if station_id == "LaserTag" else {}
)");
    EventManager::Raise(GameEvents::ManagersDataUpdated());
    ASSERT_FLOAT_EQ(arena->GetDeltaTimeModifier(), 2.0f);
    arena->m_WaitForCustomersTime = 60.0f;
    std::vector<Customer*> customers;
    for (int i = 0; i < 6; ++i)
        customers.push_back(Send());
    ASSERT_TRUE(RunUntil([&] { return arena->IsMatchInProgress(); }, 90.0f));
    const float started = Engine::Time::GetTime();
    const float matchClock = arena->GetStationTimer();
    const float swapClock = arena->GetTimeUntilCoverSwap();
    EXPECT_FLOAT_EQ(matchClock, arena->GetActionTime());
    EXPECT_GE(swapClock, LaserTag::COVER_SWAP_INTERVAL_MIN);
    RunSeconds(1.0f);
    EXPECT_NEAR(matchClock - arena->GetStationTimer(), 2.0f, 0.05f) << "the match clock runs twice as fast";
    EXPECT_NEAR(swapClock - arena->GetTimeUntilCoverSwap(), 1.0f, 0.05f) << "the cover changes do not";
    ASSERT_TRUE(RunUntil([&] { return !arena->IsMatchInProgress(); }, 20.0f));
    EXPECT_NEAR(Engine::Time::GetTime() - started, arena->GetActionTime() / 2.0f, 0.1f);
    ASSERT_TRUE(RunUntilHandedBack(customers, arena, 30.0f));
}

// With every cover of its team taken, a player sent to another cover trades covers with a teammate:
// each ends in the other's cover, holding it. Without trading (the player's own search for a cover
// that sees an enemy) it keeps its cover.
TEST_F(MatchAttractionTest, LaserTagPlayerWithoutAFreeCoverTradesCoversWithATeammate)
{
    auto* arena = Place<LaserTag>("LaserTag");
    ASSERT_NE(arena, nullptr);
    arena->m_WaitForCustomersTime = 60.0f;
    std::vector<LaserTagBehaviour*> players;
    for (int i = 0; i < 6; ++i)
        players.push_back(dynamic_cast<LaserTagBehaviour*>(BehaviourOf(Send(), arena)));
    ASSERT_TRUE(RunUntil([&] { return arena->IsMatchInProgress(); }, 90.0f));

    LaserTagBehaviour* player = players[0];
    LaserTag::TeamData& team = arena->GetTeam(player->GetTeam());
    std::map<const LaserTagBehaviour*, LaserTagWaypoint*> before;
    for (LaserTagBehaviour* member : team.GetPlayers())
        before[member] = member->CoverWaypoint();
    ASSERT_EQ(before.size(), team.Waypoints.size()) << "every cover of the team is taken";

    EXPECT_FALSE(arena->ChangePlayerCover(player, team, false));
    EXPECT_EQ(player->CoverWaypoint(), before[player]);

    ASSERT_TRUE(arena->ChangePlayerCover(player, team, true));
    LaserTagWaypoint* taken = player->CoverWaypoint();
    ASSERT_NE(taken, before[player]);
    const LaserTagBehaviour* teammate = nullptr;
    for (const auto& [member, cover] : before)
        if (cover == taken)
            teammate = member;
    ASSERT_NE(teammate, nullptr) << "the player took a teammate's cover";
    EXPECT_EQ(teammate->CoverWaypoint(), before[player]) << "the teammate took the player's";
    EXPECT_EQ(taken->GetOccupyingPlayer(), player);
    EXPECT_EQ(before[player]->GetOccupyingPlayer(), teammate);
    for (const auto& [member, cover] : before)
    {
        if (member != player && member != teammate)
        {
            EXPECT_EQ(member->CoverWaypoint(), cover);
        }
    }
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
