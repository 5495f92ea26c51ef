/*
 * Populates an area once, when the component starts, by tossing a coin for each seated figure and
 * each waypoint. A waypoint that wins gets at most one walker from the pool, and nothing is
 * spawned again later.
 */
#include "simulation/AmbientPeopleArea.h"

#include "simulation/AmbientPerson.h"
#include "simulation/AmbientPersonPool.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

void AmbientPeopleArea::Start()
{
    // Of the numbers 1 to 100 half are even, so each figure is shown with a chance of 50 percent.
    // The call is made for both results, so a figure that was visible in the scene can be switched
    // off.
    for (const auto& seated : m_SeatedPeople)
        if (Engine::GameObject* figure = seated.Get())
            figure->SetActive(Engine::Random::Range(1, 101) % 2 == 0);
    for (const auto& entry : m_ambientWaypoints)
        if (Engine::Random::Range(1, 101) % 2 == 0)
            SpawnPerson(entry.Get());
}

void AmbientPeopleArea::SpawnPerson(Waypoint* waypoint)
{
    AmbientPersonPool* pool = m_personPool.Get();
    if (pool == nullptr || waypoint == nullptr)
        return;
    AmbientPerson* person = pool->RequestObject();
    if (person == nullptr)
        return;
    // A walker that cannot be placed goes back to the pool before Init, so it does not stay
    // borrowed.
    if (!person->Warp(waypoint->GetTransform()->GetPosition(), 1.0f))
    {
        pool->ReturnObject(person);
        return;
    }
    person->Init(waypoint, true);
}

void AmbientPeopleArea::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AmbientPeopleArea>("AmbientPeopleArea")
        .Field("m_personPool", &AmbientPeopleArea::m_personPool)
        .Field("m_ambientWaypoints", &AmbientPeopleArea::m_ambientWaypoints)
        .Field("m_SeatedPeople", &AmbientPeopleArea::m_SeatedPeople);
}
