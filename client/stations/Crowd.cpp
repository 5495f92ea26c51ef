/*
 * Hands out line slots at random: GetNextLinePosition picks an area, draws a point in it and looks
 * for a nearby point on the navigation mesh. Awake resolves the area name into the mask that this
 * search uses.
 */
#include "stations/Crowd.h"

#include "simulation/RandomPoint.h"
#include "ui/ActiveToggler.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <algorithm>

void Crowd::Awake()
{
    Line::Awake();
    if (m_AreaMaskString.empty())
        return;
    // The navigation stand-in reports an unknown name itself and answers no bit for it.
    const int mask = Engine::Navigation::NavMesh::GetAreaMask(m_AreaMaskString);
    // A mask of 0 would allow no area at all, so the default of -1, with all bits set, stays.
    if (mask != 0)
        m_AreaMask = mask;
}

Engine::Vector3 Crowd::GetNextLinePosition()
{
    const Engine::Vector3 origin = GetTransform()->GetPosition();
    if (m_CrowdAreas.empty())
    {
        Engine::Debug::LogError(GetName() + ": a crowd needs at least one area");
        return origin;
    }
    // The pick ignores the size of the areas, so a small one fills more densely than a large one.
    const CrowdArea& area = m_CrowdAreas[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(m_CrowdAreas.size())))];
    Engine::Vector3 candidate;
    float searchDistance = 0.0f;
    if (area.m_Radius > 0.0f)
    {
        const Engine::Vector2 r = RandomPoint::InsideUnitCircle() * area.m_Radius;
        candidate = origin + Engine::Vector3{r.x, 0.0f, r.y};
        searchDistance = area.m_Radius;
    }
    else
    {
        // The rectangle is an offset along the world axes: x from -2 to 2 around a crowd at x 10
        // gives 8 to 12.
        candidate.x = origin.x + Engine::Random::Range(area.m_Rect.XMin(), area.m_Rect.XMax());
        candidate.z = origin.z + Engine::Random::Range(area.m_Rect.YMin(), area.m_Rect.YMax());
        candidate.y = origin.y;
        searchDistance = std::max(area.m_Rect.width, area.m_Rect.height);
    }
    Engine::Navigation::NavMeshHit hit;
    if (Engine::Navigation::NavMesh::SamplePosition(candidate, hit, searchDistance, m_AreaMask))
        return hit.position;
    // With no mesh point in reach, the caller still gets the drawn point.
    return candidate;
}

void Crowd::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<CrowdArea>("Crowd.CrowdArea")
        .Field("m_Radius", &CrowdArea::m_Radius)
        .Field("m_Rect", &CrowdArea::m_Rect);
    auto builder = Engine::ComponentRegistry::RegisterComponent<Crowd>("Crowd");
    Line::RegisterFields<Crowd>(builder);
    builder.Field("m_CrowdAreas", &Crowd::m_CrowdAreas).Field("m_AreaMaskString", &Crowd::m_AreaMaskString);
}
