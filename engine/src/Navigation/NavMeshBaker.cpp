/*
 * Builds the mesh of each surface in a scene that builds on enable and writes it to a file under a
 * folder. A surface passes through naming, Collect, BuildNavMeshData and Write in turn, and the
 * first failure ends the whole bake.
 */
#include "Engine/Navigation/NavMeshBaker.h"

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Scene.h"

#include "NavMeshBakedData.h"
#include "NavigationModule.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace Engine::Navigation
{
// Appends to written the paths relative to folder, without clearing it. After a failure, files
// finished earlier stay on disk and in that list.
bool NavMeshBaker::BakeScene(const Scene& scene, const std::string& folder, std::vector<std::string>& written,
                             std::string& problem)
{
    NavigationModule& navigation = NavigationModule::Get();
    std::set<std::string> names;
    for (GameObject* root : scene.GetRootGameObjects())
    {
        for (NavMeshSurface* surface : root->GetComponentsInChildren<NavMeshSurface>(true))
        {
            // Skipped before the name checks, so such a surface may share a name or have one that
            // fits no file.
            if (!surface->GetBuildOnEnable())
            {
                continue;
            }
            const std::string name = surface->GetName();
            // "navmesh/<scene>/<object>.navmesh": the package path less its folder.
            const std::string path = NavMeshBakedData::PackagePath(scene.GetName(), name);
            if (path.empty())
            {
                problem = "the surface \"" + name + "\" of scene \"" + scene.GetName() + "\" names no file";
                return false;
            }
            // The file is named after the object, so a second surface of the same name would
            // replace the first one's mesh. The set covers all roots of the scene.
            if (!names.insert(name).second)
            {
                problem = "two surfaces of scene \"" + scene.GetName() + "\" are named \"" + name + "\"";
                return false;
            }
            const BuildInput input = navigation.Collect(*surface);
            const BuildOutput output = BuildNavMeshData(input);
            // Must come before Write, which needs an output that holds data.
            if (!output.Problem.empty())
            {
                problem = "the mesh of \"" + name + "\" in scene \"" + scene.GetName() + "\": " + output.Problem;
                return false;
            }
            // "navmesh/Level1/Floor.navmesh" becomes "Level1/Floor.navmesh".
            const std::string relative = path.substr(std::string("navmesh/").size());
            const std::filesystem::path file = std::filesystem::path(folder) / relative;
            std::error_code error;
            // The error is not tested here: without the folder, opening the file below fails and
            // is reported there.
            std::filesystem::create_directories(file.parent_path(), error);
            // Writing under a temporary name means that a write failing below leaves an earlier
            // file at the final name untouched.
            const std::filesystem::path partial = file.string() + ".tmp";
            {
                std::ofstream out(partial, std::ios::binary | std::ios::trunc);
                // The fingerprint comes from the same input as the mesh, which is what lets Read
                // match the two later.
                const std::string bytes = NavMeshBakedData::Write(BuildFingerprint(input), output);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                if (!out)
                {
                    problem = "could not write " + partial.string();
                    return false;
                }
            }
            // The block above has closed the stream by now, so its buffered bytes are written out
            // before the file is renamed.
            std::filesystem::rename(partial, file, error);
            if (error)
            {
                problem = "could not write " + file.string() + ": " + error.message();
                return false;
            }
            written.push_back(relative);
        }
    }
    return true;
}
} // namespace Engine::Navigation
