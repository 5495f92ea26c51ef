#pragma once
// NavMeshBaker: bakes the navigation meshes of a loaded scene into files of the package, so that its
// load puts them in place instead of building them (NavMeshSurface's build-on-enable). The package
// build runs it through the navmesh_bake tool over every bundled scene; a file is made from the
// geometry and settings a surface collects, and a load uses it only while they are still the same.
//
//   std::vector<std::string> written;
//   std::string problem;
//   if (!Engine::Navigation::NavMeshBaker::BakeScene(scene, packageDir + "/navmesh", written, problem)) ...
//   // written: "Map_001/Map_001.navmesh", one file per build-on-enable surface of the scene

#include <string>
#include <vector>

namespace Engine
{
class Scene;
}

namespace Engine::Navigation
{
class NavMeshBaker
{
public:
    // Builds the mesh of every surface of the scene that builds on enable (active or not) and writes
    // it under folder as "<scene>/<surface's object>.navmesh" (the paths are added to written). False
    // with the problem when a surface's mesh cannot be built or written, or two surfaces of the scene
    // share a name; the files written before stay.
    static bool BakeScene(const Scene& scene, const std::string& folder, std::vector<std::string>& written,
                          std::string& problem);
};
} // namespace Engine::Navigation
