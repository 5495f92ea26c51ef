/*
 * Runs the arena's match cycle over two teams that share the same TeamData logic. Each tick
 * OnUpdate either checks whether a match may start or advances the running one, with StartMatch
 * and EndMatch switching between the two. Players come in through AssignCustomerToTeam and draw
 * guns and covers from their team; ClearTeam gives all of these back after the match. Covers are
 * searched through a shuffled list of indices, so which one is found first varies from match to
 * match. Awake has to build those lists before any cover can be found.
 */
#include "stations/LaserTag.h"

#include "simulation/Customer.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/LaserTagBehaviour.h"
#include "stations/LaserTagGun.h"
#include "stations/LaserTagWaypoint.h"
#include "stations/Line.h"
#include "world/WorldRadialFill.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"

#include <algorithm>
#include <utility>

// ---- teams -------------------------------------------------------------------------------------------

void LaserTag::TeamData::Init()
{
    // The indices stand in for the covers, so shuffling them leaves the scene's own list in its
    // order. With 3 covers the list starts as 0, 1, 2.
    WaypointIndices.clear();
    for (int i = 0; i < static_cast<int>(Waypoints.size()); ++i)
        WaypointIndices.push_back(i);
    for (const auto& entry : Guns)
        if (LaserTagGun* gun = entry.Get())
            gun->GetGameObject()->SetActive(false);
    ShuffleWaypointIndices();
}

void LaserTag::TeamData::ShuffleWaypointIndices()
{
    const int count = static_cast<int>(WaypointIndices.size());
    // Swaps each position with a randomly drawn one, which may be itself. Entries only trade
    // places, so every index stays in the list exactly once.
    for (int i = 0; i < count; ++i)
        std::swap(WaypointIndices[static_cast<std::size_t>(i)],
                  WaypointIndices[static_cast<std::size_t>(Engine::Random::Range(0, count))]);
}

LaserTagGun* LaserTag::TeamData::GetGun()
{
    // FreeGunIndex moves on even past an empty entry, so no entry is tried twice. With entries
    // gun, empty, gun, the second call skips the gap, returns the third entry and leaves the index
    // at 3. Guns become available again only when ClearTeam resets the index.
    while (FreeGunIndex < static_cast<int>(Guns.size()))
        if (LaserTagGun* gun = Guns[static_cast<std::size_t>(FreeGunIndex++)].Get())
            return gun;
    Engine::Debug::LogError("Not enough laser tag guns!");
    return nullptr;
}

// Returns the team to its state before the first player. Covers, players and guns are reset
// together: a gun index set back to 0 while guns were still in use would hand the same gun out
// twice.
void LaserTag::TeamData::ClearTeam()
{
    for (const auto& entry : Waypoints)
        if (LaserTagWaypoint* cover = entry.Get())
            cover->SetOccupyingPlayer(nullptr);
    ShuffleWaypointIndices();
    Customers.clear();
    for (const auto& entry : Guns)
        if (LaserTagGun* gun = entry.Get())
            gun->PutAway();
    FreeGunIndex = 0;
}

// Builds a new list on each call, so a caller can loop over it while Customers changes.
std::vector<LaserTagBehaviour*> LaserTag::TeamData::GetPlayers() const
{
    std::vector<LaserTagBehaviour*> players;
    for (const auto& entry : Customers)
        if (LaserTagBehaviour* player = entry.Get())
            players.push_back(player);
    return players;
}

// Removes every entry that resolves to the given player. Passing null would remove the entries
// whose player no longer exists.
void LaserTag::TeamData::RemovePlayer(const LaserTagBehaviour* player)
{
    std::erase_if(Customers, [player](const Engine::WeakRef<LaserTagBehaviour>& entry)
                  { return entry.Get() == player; });
}

// ---- station -------------------------------------------------------------------------------------------

void LaserTag::Awake()
{
    Station::Awake();
    CounterActionTime = AttractionTuning::ReadSeconds("laserTag", "counterTimer", CounterActionTime);
    m_WaitForCustomersTime =
        AttractionTuning::ReadSeconds("laserTag", "waitForCustomersTimer", m_WaitForCustomersTime);
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(false);
    // A mismatch is only reported. Each team goes on with its own number of covers, which is also
    // its size limit.
    if (m_Team1Data.Waypoints.size() != m_Team2Data.Waypoints.size())
        Engine::Debug::LogError(GetName() + ": the laser-tag teams have different numbers of covers");
    m_Team1Data.Init();
    m_Team2Data.Init();
    RegisterForTicks();
}

int LaserTag::TeamNumber(const TeamData* teamData) const
{
    // Teams are told apart by address, so a copy of a team's data yields 0.
    if (teamData == &m_Team1Data)
        return 1;
    if (teamData == &m_Team2Data)
        return 2;
    return 0;
}

bool LaserTag::AreTeamsEmpty() const
{
    return m_Team1Data.GetPlayers().empty() && m_Team2Data.GetPlayers().empty();
}

bool LaserTag::AreTeamsFull() const
{
    return m_Team1Data.IsTeamFull() && m_Team2Data.IsTeamFull();
}

bool LaserTag::BothTeamsHavePlayers() const
{
    return !m_Team1Data.GetPlayers().empty() && !m_Team2Data.GetPlayers().empty();
}

// Also true when there are no players at all, which is why OnUpdate asks BothTeamsHavePlayers
// first.
bool LaserTag::ArePlayersReady() const
{
    for (const TeamData* team : {&m_Team1Data, &m_Team2Data})
        for (const LaserTagBehaviour* player : team->GetPlayers())
            if (!player->IsReadyToStartMatch())
                return false;
    return true;
}

bool LaserTag::AreLinesEmpty() const
{
    for (const auto& entry : GetLines())
        if (const Line* line = entry.Get(); line != nullptr && line->GetNumPeopleInLine() > 0)
            return false;
    return true;
}

void LaserTag::OnUpdate()
{
    Station::OnUpdate();
    const float dt = Engine::Time::GetDeltaTime();
    switch (m_State)
    {
    case ELaserTagState::WaitForPeople:
        // A lone team waits for an opponent, however long: a match is two teams.
        if (!BothTeamsHavePlayers() || !ArePlayersReady())
            return;
        // Full teams skip the countdown, since nobody else could join.
        if (AreTeamsFull())
        {
            StartMatch();
            return;
        }
        // While somebody queues the countdown stands still without being reset: with 2 s left, it
        // resumes at 2 s once the lines are empty.
        if (!AreLinesEmpty())
            return;
        m_TimeUntilMatchStart -= dt;
        if (m_TimeUntilMatchStart <= 0.0f)
            StartMatch();
        return;
    case ELaserTagState::InMatch:
        // Only the match clock is scaled by the modifier; the cover swaps below use plain time, so
        // a faster match sees fewer of them.
        m_StationTimer -= dt * m_DeltaTimeModifier;
        if (WorldRadialFill* ring = m_RadialFill.Get())
        {
            // The ring is turned with the camera each tick so that it keeps facing the screen.
            if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
                ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
            // Fills as time passes: with an action time of 20 and 5 left, (20 - 5) / 20 gives
            // 0.75. An action time of 0 shows a full ring instead of dividing by zero.
            ring->SetFill(m_ActionTime > 0.0f ? (m_ActionTime - m_StationTimer) / m_ActionTime : 1.0f);
            ring->SetFast(HasManagerAssigned());
        }
        m_TimeUntilCoverSwap -= dt;
        if (m_TimeUntilCoverSwap <= 0.0f)
            SwapRandomPlayerCover();
        if (m_StationTimer <= 0.0f)
        {
            if (WorldRadialFill* ring = m_RadialFill.Get())
                ring->GetGameObject()->SetActive(false);
            EndMatch();
        }
        return;
    }
}

// Callers decide whether the teams may play; this method checks only each player's own readiness
// before sending it into the match.
void LaserTag::StartMatch()
{
    m_State = ELaserTagState::InMatch;
    m_StationTimer = m_ActionTime;
    m_TimeUntilCoverSwap = Engine::Random::Range(COVER_SWAP_INTERVAL_MIN, COVER_SWAP_INTERVAL_MAX);
    for (TeamData* team : {&m_Team1Data, &m_Team2Data})
        for (LaserTagBehaviour* player : team->GetPlayers())
            if (player->IsReadyToStartMatch())
                player->OnMatchStart();
    if (WorldRadialFill* ring = m_RadialFill.Get())
    {
        ring->GetGameObject()->SetActive(true);
        ring->SetFill(0.0f);
        ring->SetFast(HasManagerAssigned());
    }
}

void LaserTag::EndMatch()
{
    // The state changes before any player is told, so code reached from OnMatchEnd finds no match
    // in progress.
    m_State = ELaserTagState::WaitForPeople;
    m_StationTimer = 0.0f;
    // Lists are copied: a player handed back may start its next visit (even of this arena) at once.
    for (TeamData* team : {&m_Team1Data, &m_Team2Data})
        for (LaserTagBehaviour* player : team->GetPlayers())
            player->OnMatchEnd();
    // Emptied only after the loop, because GetPlayers reads the very lists that ClearTeam wipes.
    m_Team1Data.ClearTeam();
    m_Team2Data.ClearTeam();
}

void LaserTag::SwapRandomPlayerCover()
{
    // The next swap is scheduled before anything can return early. If the drawn team is empty, the
    // arena waits a full interval again instead of retrying every tick.
    m_TimeUntilCoverSwap = Engine::Random::Range(COVER_SWAP_INTERVAL_MIN, COVER_SWAP_INTERVAL_MAX);
    ++m_CoverSwaps;
    TeamData& team = Engine::Random::Range(0, 2) == 0 ? m_Team1Data : m_Team2Data;
    const std::vector<LaserTagBehaviour*> players = team.GetPlayers();
    if (players.empty())
        return;
    ChangePlayerCover(
        players[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(players.size())))], team,
        true);
}

// Prefers a free cover that has an enemy to aim at. Failing that, and if allowed, the player
// trades places with a random teammate. A false result means that nobody was moved.
bool LaserTag::ChangePlayerCover(LaserTagBehaviour* player, TeamData& teamData, bool allowSwapWithTeammate)
{
    LaserTagWaypoint* target = nullptr;
    LaserTagWaypoint* cover = GetFreeWaypointWithOccupiedTarget(teamData, target);
    if (cover == nullptr && allowSwapWithTeammate)
    {
        std::vector<LaserTagBehaviour*> teammates = teamData.GetPlayers();
        // The player is taken out of the draw so that it cannot be picked to trade with itself.
        std::erase(teammates, player);
        LaserTagWaypoint* own = player->CoverWaypoint();
        if (!teammates.empty() && own != nullptr)
        {
            LaserTagBehaviour* teammate = teammates[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(teammates.size())))];
            cover = teammate->CoverWaypoint();
            if (cover != nullptr)
            {
                // The teammate's cover and its target are noted before the teammate is sent off.
                // With the player at cover 1 and the teammate at cover 3, the teammate goes to 1
                // and the player to 3.
                target = cover->GetTargetByPriority();
                teammate->SetCoverAndTarget(own, own->GetTargetByPriority());
            }
        }
    }
    if (cover == nullptr)
        return false;
    player->SetCoverAndTarget(cover, target);
    return true;
}

LaserTag::TeamData* LaserTag::AssignCustomerToTeam(LaserTagBehaviour* player)
{
    if (AreTeamsFull())
        return nullptr;
    TeamData* team = nullptr;
    // Sizes count players still present, while IsTeamFull counts every entry. The smaller team by
    // this measure can therefore be full, and the check further down moves the player to the other
    // team.
    const std::size_t first = m_Team1Data.GetPlayers().size();
    const std::size_t second = m_Team2Data.GetPlayers().size();
    if (first == 0 && second == 0)
        team = Engine::Random::Range(0, 2) == 0 ? &m_Team1Data : &m_Team2Data;
    else
        team = second < first ? &m_Team2Data : &m_Team1Data;
    if (team->IsTeamFull())
        team = team == &m_Team1Data ? &m_Team2Data : &m_Team1Data;
    // The player is registered here, so the next customer already sees the new team sizes.
    team->Customers.emplace_back(player);
    return team;
}

// Takes the first unoccupied cover in the shuffled order and does not mark it as occupied; that is
// left to the caller. Null means that no cover is free.
LaserTagWaypoint* LaserTag::GetFreeWaypoint(TeamData& teamData)
{
    for (const int index : teamData.WaypointIndices)
        if (LaserTagWaypoint* cover = teamData.Waypoints[static_cast<std::size_t>(index)].Get();
            cover != nullptr && !cover->IsOccupied())
            return cover;
    return nullptr;
}

LaserTagWaypoint* LaserTag::GetFreeWaypointWithOccupiedTarget(TeamData& teamData, LaserTagWaypoint*& target)
{
    // Cleared first, so a failed search leaves the caller without a target from before.
    target = nullptr;
    for (const int index : teamData.WaypointIndices)
    {
        LaserTagWaypoint* cover = teamData.Waypoints[static_cast<std::size_t>(index)].Get();
        if (cover == nullptr || cover->IsOccupied())
            continue;
        // A free cover with no enemy in reach of it is passed over, even if it is the only free
        // one.
        if (LaserTagWaypoint* enemy = cover->GetRandomOccupiedTarget())
        {
            target = enemy;
            return cover;
        }
    }
    return nullptr;
}

void LaserTag::RegisterType()
{
    // Only covers and guns are scene data. The index order, the gun index and the players belong
    // to the running game and are filled by Init and the matches.
    Engine::ComponentRegistry::RegisterStruct<TeamData>("LaserTag.TeamData")
        .Field("Waypoints", &TeamData::Waypoints)
        .Field("Guns", &TeamData::Guns);
    auto builder = Engine::ComponentRegistry::RegisterComponent<LaserTag>("LaserTag");
    Station::RegisterFields<LaserTag>(builder);
    builder.Field("m_Team1Data", &LaserTag::m_Team1Data)
        .Field("m_Team2Data", &LaserTag::m_Team2Data)
        .Field("m_RadialFill", &LaserTag::m_RadialFill)
        .Field("m_WaitForCustomersTime", &LaserTag::m_WaitForCustomersTime)
        .Field("CounterActionTime", &LaserTag::CounterActionTime);
}
