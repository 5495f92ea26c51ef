#pragma once

// AmbientManager: sends small groups of passers-by from random ambient waypoints along the map's
// waypoint graph, one group per spawn interval (tuning "gameplay"."ambientpeople": "MaxTotalPeople"
// fills the pool, "WalkingSpeed", "SpawnTime"). Each walker goes to one next waypoint and returns to
// the pool. The first group comes on the first frame after set-up; without ambient waypoints single
// walkers go from an off-screen exit to another.
//
//   ambient->Init();                        // SimManager's set-up, once the boot flow has completed
//   float speed = ambient->GetAmbientWalkingSpeed();

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class AmbientPerson;
class AmbientPersonPool;
class Waypoint;

class AmbientManager : public Engine::Behaviour
{
public:
    // Fills the pool and reads the tuning; nothing while the boot flow is unfinished.
    void Init();
    // One group at a random waypoint (see the class comment).
    void SpawnPerson();
    // A uniformly random ambient waypoint; an off-screen exit of the map without them.
    Waypoint* GetWaypoint() const;
    void ReleasePerson(AmbientPerson* person);
    float GetAmbientWalkingSpeed() const { return m_AmbientWalkSpeed; }
    float GetSpawnTime() const { return m_SpawnTime; }
    bool IsInitialised() const { return m_Initialised; }
    AmbientPersonPool* GetPersonPool() const;

    // Registers the component type "AmbientManager" and its fields for scene files.
    static void RegisterType();

    Engine::WeakRef<AmbientPersonPool> m_PersonPool;
    std::vector<Engine::WeakRef<Waypoint>> m_AmbientWaypoints;
    float m_GroupRadius = 3.0f;
    float m_MinDistance = 1.0f;

protected:
    // The spawn clock.
    void Update() override;

private:
    float m_Timer = 0.0f;
    float m_SpawnTime = 0.0f;
    float m_AmbientWalkSpeed = 3.5f;
    bool m_Initialised = false;

    // Positions of the group being placed; shared by every manager, used only inside one SpawnPerson.
    static std::vector<Engine::Vector3> s_Positions;
};
