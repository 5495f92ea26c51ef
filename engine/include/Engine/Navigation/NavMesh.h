#pragma once
// NavMesh: the navigation meshes of the loaded scenes (built by NavMeshSurface components), their
// named areas and their queries.
//
//   int area = Engine::Navigation::NavMesh::GetAreaFromName("EscalatorUp");   // 5
//   int mask = Engine::Navigation::NavMesh::GetAreaMask("DanceFloor");        // 1 << 7
//   Engine::Navigation::NavMeshHit hit;
//   if (Engine::Navigation::NavMesh::SamplePosition(p, hit, 3.0f, NavMesh::kAllAreas)) { hit.position ... }
//   Engine::Navigation::NavMesh::SetPathfindingIterationsPerFrame(250);
//
// Areas: 0 "Walkable", 1 "Not Walkable" (geometry that blocks and is never walked), 2 "Jump",
// 3 "WalkablePreMovie", 4 "TheaterSeats", 5 "EscalatorUp", 6 "EscalatorDown", 7 "DanceFloor",
// 8 "DanceMachine"; DefineArea adds more, up to 16 areas. An area mask has bit 1 << area set for
// each area it allows (-1: all). Where surfaces of different areas meet at the same height the
// higher area number wins, so an area is painted onto a floor with a thin source laid on it.
// Areas, costs and the iteration budget are reset by each new Runtime.
//
// Sampling finds the nearest mesh point within a distance of a point, heights being forgiven by the
// mesh's height accuracy (two voxel heights); a distance that is negative or NaN, a point that is not
// finite or a mask of no area is refused with a warning and finds nothing.

#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/Vector3.h"

#include <string>
#include <string_view>

namespace Engine::Navigation
{
class NavMesh
{
public:
    static constexpr int kAllAreas = -1;
    static constexpr int kMaxAreas = 16;

    // The area number of a name; -1 with an error line for an unknown name (not a number to shift).
    static int GetAreaFromName(std::string_view name);
    // The mask of a single named area; 0 with an error line for an unknown name.
    static int GetAreaMask(std::string_view name);
    // Empty for an unused area number.
    static std::string GetAreaName(int area);
    // Adds an area (or answers the number of one already so named); -1 with an error line when all
    // 16 are used or the name is empty.
    static int DefineArea(std::string name, float cost = 1.0f);
    static float GetAreaCost(int area);
    // Costs of at least 1 multiply the length of paths through the area; others are refused with an
    // error line.
    static void SetAreaCost(int area, float cost);

    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    // A path between the mesh points nearest source and target (within 1 unit across and 2 up or
    // down), through the allowed areas. False, with an invalid path, when either end is off the mesh.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

    // The search steps that agents' path requests may take per frame, shared in request order.
    static int GetPathfindingIterationsPerFrame();
    // Values below 1 are taken as 1.
    static void SetPathfindingIterationsPerFrame(int iterations);

    // Whether any enabled surface holds a mesh.
    static bool HasData();
};
} // namespace Engine::Navigation
