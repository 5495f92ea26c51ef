#pragma once

// LaserTagBehaviour: a customer's visit of a laser-tag arena, from the head of its line until its
// match ends. It joins a team (gun and cover reserved at once) unless a match runs or both teams are
// full, in which case it waits at the head of its line (ticking) until it can; is served at the
// counter for the counter time; is booked; takes its gun and walks to its cover. There it faces its
// target until the match starts, then fires at occupied enemy covers it can see, switches targets
// now and then and moves to another cover when it has nobody to shoot at. The match's end hands it
// back. A customer for whom the team has no gun left leaves at once, unserved.

#include "stations/StationBehaviour.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

class LaserTag;
class LaserTagGun;
class LaserTagWaypoint;

class LaserTagBehaviour : public StationBehaviour
{
public:
    enum class ELaserTagState : int
    {
        AtCounter = 0,
        MoveToCover = 1,
        WaitForMatchStart = 2,
        FireAtTarget = 3,
        MatchComplete = 4,
        WaitForNextMatch = 5,
    };

    static constexpr float SHOT_INTERVAL_MIN = 1.0f;
    static constexpr float SHOT_INTERVAL_MAX = 1.5f;
    static constexpr float TARGET_SWITCH_TIME_MIN = 3.5f;
    static constexpr float TARGET_SWITCH_TIME_MAX = 7.0f;
    static constexpr Engine::Vector3 GUN_ROTATION{45.0f, 0.0f, 0.0f};
    // Radians per second.
    static constexpr float ANGULAR_SPEED = 6.283185307179586f;

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    // Joins a team with a gun and a cover; false when the teams are full or no gun is left.
    bool RegisterWithTeam();
    void OnStateComplete() override;
    void OnUpdate() override;
    void SetCoverAndTarget(LaserTagWaypoint* waypoint, LaserTagWaypoint* target);
    void FindTarget();
    // Turns towards the aim point (at most ANGULAR_SPEED per second) and answers the unit direction.
    Engine::Vector3 FaceTarget();
    void OnTargetFound();
    void OnMatchStart();
    void OnMatchEnd();

    bool IsReadyToStartMatch() const { return m_State == ELaserTagState::WaitForMatchStart; }
    LaserTagWaypoint* CoverWaypoint() const;
    LaserTagWaypoint* GetEnemyTarget() const;
    LaserTagGun* GetGun() const;
    ELaserTagState GetState() const { return m_State; }
    // 1 or 2 while on a team, else 0.
    int GetTeam() const { return m_Team; }

    // Registers the component type "LaserTagBehaviour" for prefab files.
    static void RegisterType();

private:
    void StartCounter();
    void Leave();

    Engine::WeakRef<LaserTag> m_LaserTag;
    int m_Team = 0;
    ELaserTagState m_State = ELaserTagState::AtCounter;
    Engine::WeakRef<LaserTagWaypoint> m_CoverWaypoint;
    Engine::WeakRef<LaserTagWaypoint> m_EnemyTarget;
    Engine::WeakRef<LaserTagGun> m_Gun;
    float m_ShotInterval = SHOT_INTERVAL_MIN;
    float m_TimeToNextShot = SHOT_INTERVAL_MIN;
    float m_TimeToTargetSwitch = TARGET_SWITCH_TIME_MIN;
    // The last join failed for want of a gun.
    bool m_NoGun = false;
};
