#pragma once

// LaserTag: an arena that plays matches between two teams. A customer at the head of a line joins a
// team (which hands it a gun and a cover at once), is served at the counter for the counter time, is
// booked, takes its gun and walks to its cover (LaserTagBehaviour). A match starts when both teams
// have players and every registered player waits in cover: at once when both teams are full,
// otherwise once nobody queues and the countdown since the last arrival in cover has run out. It
// lasts the service time (sped up by a manager); every 4 to 7 s (plain time) one random player is
// sent to another cover. Then every player leaves and both teams are emptied, their covers freed and
// their cover order reshuffled. Customers who come during a match, or to full teams, wait at the head
// of their line; one for whom no gun is left leaves without being served.

#include "stations/Station.h"

#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <vector>

class LaserTagBehaviour;
class LaserTagGun;
class LaserTagWaypoint;
class WorldRadialFill;

class LaserTag : public Station
{
public:
    static constexpr float COVER_SWAP_INTERVAL_MIN = 4.0f;
    static constexpr float COVER_SWAP_INTERVAL_MAX = 7.0f;

    enum class ELaserTagState : int
    {
        WaitForPeople = 0,
        InMatch = 1,
    };

    // One team: its covers and guns (scene data), the order its covers are searched in and its
    // players.
    struct TeamData
    {
        std::vector<Engine::WeakRef<LaserTagWaypoint>> Waypoints;
        std::vector<Engine::WeakRef<LaserTagGun>> Guns;
        std::vector<int> WaypointIndices;
        int FreeGunIndex = 0;
        std::vector<Engine::WeakRef<LaserTagBehaviour>> Customers;

        bool IsTeamFull() const { return Customers.size() >= Waypoints.size(); }
        void Init();
        // The next gun, or null (error "Not enough laser tag guns!") when every gun is handed out.
        LaserTagGun* GetGun();
        void ClearTeam();
        void ShuffleWaypointIndices();
        // Players still there (a despawned customer's entry is skipped).
        std::vector<LaserTagBehaviour*> GetPlayers() const;
        void RemovePlayer(const LaserTagBehaviour* player);
    };

    // The base tick, then the match.
    void OnUpdate() override;

    bool AreTeamsEmpty() const;
    bool AreTeamsFull() const;
    bool BothTeamsHavePlayers() const;
    bool IsMatchInProgress() const { return m_State == ELaserTagState::InMatch; }
    // Every registered player of both teams waits in cover.
    bool ArePlayersReady() const;
    bool AreLinesEmpty() const;
    void StartMatch();
    void EndMatch();
    void SwapRandomPlayerCover();
    bool ChangePlayerCover(LaserTagBehaviour* player, TeamData& teamData, bool allowSwapWithTeammate);
    // Both full: null. Both empty: a random team. Otherwise the smaller (team 1 on a tie).
    TeamData* AssignCustomerToTeam(LaserTagBehaviour* player);
    LaserTagWaypoint* GetFreeWaypoint(TeamData& teamData);
    LaserTagWaypoint* GetFreeWaypointWithOccupiedTarget(TeamData& teamData, LaserTagWaypoint*& target);
    // A player reached its cover outside a match: the countdown starts again.
    void OnCustomerReadyToStartMatch() { m_TimeUntilMatchStart = m_WaitForCustomersTime; }

    float GetCounterActionTime() const { return CounterActionTime; }
    ELaserTagState GetState() const { return m_State; }
    float GetStationTimer() const { return m_StationTimer; }
    float GetTimeUntilMatchStart() const { return m_TimeUntilMatchStart; }
    float GetTimeUntilCoverSwap() const { return m_TimeUntilCoverSwap; }
    int GetCoverSwaps() const { return m_CoverSwaps; }
    TeamData& GetTeam(int team) { return team == 2 ? m_Team2Data : m_Team1Data; }
    const TeamData& GetTeam(int team) const { return team == 2 ? m_Team2Data : m_Team1Data; }
    // 1 or 2 for a team of this station, 0 otherwise.
    int TeamNumber(const TeamData* teamData) const;

    // Registers the component type "LaserTag" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    TeamData m_Team1Data;
    TeamData m_Team2Data;
    Engine::WeakRef<WorldRadialFill> m_RadialFill;
    // Replaced by tuning "gameplay" -> "laserTag" -> "waitForCustomersTimer" and "counterTimer".
    float m_WaitForCustomersTime = 5.0f;
    float CounterActionTime = 2.0f;

protected:
    void Awake() override;

private:
    ELaserTagState m_State = ELaserTagState::WaitForPeople;
    float m_StationTimer = 0.0f;
    float m_TimeUntilMatchStart = 0.0f;
    float m_TimeUntilCoverSwap = 0.0f;
    int m_CoverSwaps = 0;
};

ENGINE_STRUCT_FIELDS(LaserTag::TeamData)
