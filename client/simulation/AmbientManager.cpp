/*
 * Spawns walkers on a countdown. Init has to succeed first, because Update does nothing until it
 * has read the tuning and set m_Initialised. Each time the timer runs out, SpawnPerson picks a
 * waypoint, borrows walkers from the pool, spreads them around a common centre and starts them; a
 * walker that cannot be placed goes back through ReleasePerson.
 */
#include "simulation/AmbientManager.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "simulation/AmbientPerson.h"
#include "simulation/AmbientPersonPool.h"
#include "simulation/AmbientWaypoint.h"
#include "simulation/RandomPoint.h"
#include "simulation/SimManager.h"
#include "tuning/TuningValue.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

std::vector<Engine::Vector3> AmbientManager::s_Positions;

AmbientPersonPool* AmbientManager::GetPersonPool() const
{
    return m_PersonPool.Get();
}

void AmbientManager::Init()
{
    // Leaving early keeps m_Initialised false, so Init must be called again once the boot flow is
    // complete.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    if (AmbientPersonPool* pool = m_PersonPool.Get())
        pool->InitPool(static_cast<int>(
            TuningValue("gameplay", {"ambientpeople", "MaxTotalPeople"}).Integer(0, SimManager::POOL_SIZE)));
    m_AmbientWalkSpeed = static_cast<float>(TuningValue("gameplay", {"ambientpeople", "WalkingSpeed"})
                                                .Number(m_AmbientWalkSpeed, SimManager::WALKING_SPEED));
    m_SpawnTime = static_cast<float>(
        TuningValue("gameplay", {"ambientpeople", "SpawnTime"}).Number(m_SpawnTime, TuningValue::SECONDS));
    // Zero makes the first frame with a positive delta time spawn a group instead of waiting a
    // full interval.
    m_Timer = 0.0f;
    m_Initialised = true;
}

void AmbientManager::Update()
{
    if (!m_Initialised)
        return;
    m_Timer -= Engine::Time::GetDeltaTime();
    if (m_Timer >= 0.0f)
        return;
    SpawnPerson();
    // The countdown restarts from the full interval and drops any overshoot, so one long frame
    // spawns one group at most. With an interval of 5, a frame of 12 seconds still gives a single
    // group.
    m_Timer = m_SpawnTime;
}

Waypoint* AmbientManager::GetWaypoint() const
{
    if (m_AmbientWaypoints.empty())
    {
        const SimManager* sim = SimManager::Instance();
        return sim != nullptr ? sim->GetOffscreenExit() : nullptr;
    }
    // The upper bound is exclusive: four waypoints give an index from 0 to 3. The entry is a weak
    // reference, so the result can be null, which SpawnPerson checks.
    return m_AmbientWaypoints[static_cast<std::size_t>(
                                  Engine::Random::Range(0, static_cast<int>(m_AmbientWaypoints.size())))]
        .Get();
}

void AmbientManager::SpawnPerson()
{
    AmbientPersonPool* pool = m_PersonPool.Get();
    Waypoint* waypoint = GetWaypoint();
    if (pool == nullptr || waypoint == nullptr)
        return;
    // A waypoint of another kind, such as the off-screen exit, has no group size and sends one
    // walker.
    const auto* ambientWaypoint = dynamic_cast<const AmbientWaypoint*>(waypoint);
    const int size = ambientWaypoint != nullptr ? ambientWaypoint->GetNumPeopleToSpawn() : 1;

    Engine::Vector3 centre = waypoint->GetTransform()->GetPosition();
    const float radius = waypoint->GetRadius();
    if (radius > 0.0f)
    {
        // The centre of a group is drawn from a circle smaller by m_GroupRadius, to leave room for
        // its members: radius 10 and group radius 3 give 7. The y of the flat offset goes to z,
        // since walkers spread over the ground plane.
        const Engine::Vector2 offset = RandomPoint::InsideUnitCircle() * (size > 1 ? radius - m_GroupRadius : radius);
        centre.x += offset.x;
        centre.z += offset.y;
    }

    // Clearing keeps the vector's capacity, so later groups can reuse its memory.
    s_Positions.clear();
    for (int i = 0; i < size; ++i)
    {
        AmbientPerson* person = pool->RequestObject();
        // A pool with nobody to give makes the group smaller; it does not cancel it.
        if (person == nullptr)
            continue;
        Engine::Vector3 position = centre;
        if (i > 0)
        {
            // The first walker takes the centre, the others get up to five tries to keep
            // m_MinDistance from those placed before. With a distance of 1, a spot 0.6 away is
            // rejected and one exactly 1 away is accepted. After the fifth try the last spot is
            // used even if it is crowded.
            for (int attempt = 0; attempt < 5; ++attempt)
            {
                const Engine::Vector2 offset = RandomPoint::InsideUnitCircle() * m_GroupRadius;
                position.x += offset.x;
                position.z += offset.y;
                bool clear = true;
                for (const Engine::Vector3& other : s_Positions)
                    if (Engine::Vector3::Distance(other, position) < m_MinDistance)
                        clear = false;
                if (clear)
                    break;
            }
        }
        s_Positions.push_back(position);
        // A walker that cannot stand on the mesh would never arrive anywhere: it goes back at once.
        if (!person->Warp(position, radius > 0.0f ? radius : 0.5f))
        {
            ReleasePerson(person);
            continue;
        }
        person->Init(waypoint, false);
    }
}

void AmbientManager::ReleasePerson(AmbientPerson* person)
{
    if (AmbientPersonPool* pool = m_PersonPool.Get())
        pool->ReturnObject(person);
    else if (person != nullptr)
        person->GetGameObject()->SetActive(false);
}

void AmbientManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AmbientManager>("AmbientManager")
        .Field("m_PersonPool", &AmbientManager::m_PersonPool)
        .Field("m_AmbientWaypoints", &AmbientManager::m_AmbientWaypoints)
        .Field("m_GroupRadius", &AmbientManager::m_GroupRadius)
        .Field("m_MinDistance", &AmbientManager::m_MinDistance);
}
