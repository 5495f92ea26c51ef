// navmesh_bake --bundles DIR --out DIR [--package DIR] [--area NAME]...
// Bakes the navigation mesh of every surface that builds on enable in every scene of the asset
// bundles in DIR (each file there an archive, as the content server's folder holds them) into OUT,
// as "<scene>/<surface's object>.navmesh" (NavMeshBaker), replacing what OUT held. The package build
// runs it with OUT the package's "navmesh" folder. Scenes are read for their geometry only: every
// component but surfaces, sources and mesh filters is left out, so the game's own types need not be
// known. --area names an area the game defines before its first scene, in the game's order, so that
// the areas number as they do in the game. A bundle, scene or mesh that cannot be read or built, and
// any error or warning while a scene loads, fails the bake (exit 1), naming it.

#include "ComponentFilter.h"

#include "Engine/Bundles/AssetBundle.h"
#include "Engine/LogCapture.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshBaker.h"
#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Runtime.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/World/WorldTypes.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{
int Usage()
{
    std::cerr << "usage: navmesh_bake --bundles DIR --out DIR [--package DIR] [--area NAME]...\n";
    return 2;
}

// The first error or warning line, or empty.
std::string Trouble(const Engine::LogCapture& log)
{
    for (const Engine::LogLine& line : log.GetLines())
    {
        if (line.Type != Engine::LogType::Log)
        {
            return line.Text;
        }
    }
    return {};
}

int Fail(const std::string& what)
{
    std::cerr << "navmesh_bake: " << what << "\n";
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    std::string bundles;
    std::string out;
    std::string package;
    std::vector<std::string> areas;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc)
        {
            return Usage();
        }
        const std::string value = argv[++i];
        if (flag == "--bundles")
            bundles = value;
        else if (flag == "--out")
            out = value;
        else if (flag == "--package")
            package = value;
        else if (flag == "--area")
            areas.push_back(value);
        else
            return Usage();
    }
    if (bundles.empty() || out.empty())
    {
        return Usage();
    }

    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(out, error);
    if (error)
    {
        return Fail("cannot clear " + out + ": " + error.message());
    }
    const fs::path data = fs::temp_directory_path() / ("navmesh_bake-" + std::to_string(::getpid()));
    int status = 0;
    {
        Engine::RuntimeOptions options;
        options.PackagePath = package;
        options.DataPath = data.string();
        Engine::Runtime runtime(options);
        Engine::Debug::SetConsoleOutput(false);
        Engine::Navigation::RegisterTypes();
        Engine::World::RegisterTypes();
        Engine::detail::SetComponentFilter(
            [](std::string_view type)
            { return type == "NavMeshSurface" || type == "NavMeshSource" || type == "MeshFilter"; });
        for (const std::string& area : areas)
        {
            if (Engine::Navigation::NavMesh::DefineArea(area) < 0)
            {
                return Fail("the area \"" + area + "\" cannot be defined");
            }
        }

        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(bundles, error))
        {
            if (entry.is_regular_file())
            {
                files.push_back(entry.path());
            }
        }
        if (error)
        {
            return Fail("cannot list " + bundles + ": " + error.message());
        }
        std::sort(files.begin(), files.end());
        std::vector<std::shared_ptr<Engine::AssetBundle>> loaded;
        std::set<std::string> scenes;
        for (const fs::path& file : files)
        {
            Engine::LogCapture log;
            std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromFile(file.string());
            if (bundle == nullptr || !Trouble(log).empty())
            {
                return Fail("the bundle " + file.string() + " cannot be loaded: " + Trouble(log));
            }
            for (const std::string& path : bundle->GetAllScenePaths())
            {
                scenes.insert(fs::path(path).stem().string());
            }
            loaded.push_back(std::move(bundle));
        }

        int baked = 0;
        for (const std::string& name : scenes)
        {
            Engine::LogCapture log;
            const Engine::Scene scene = Engine::SceneManager::LoadScene(name);
            if (!scene.IsLoaded() || !Trouble(log).empty())
            {
                status = Fail("the scene \"" + name + "\" cannot be loaded: " + Trouble(log));
                break;
            }
            std::vector<std::string> written;
            std::string problem;
            if (!Engine::Navigation::NavMeshBaker::BakeScene(scene, out, written, problem))
            {
                status = Fail(problem);
                break;
            }
            for (const std::string& path : written)
            {
                std::cout << "navmesh_bake: " << path << "\n";
                ++baked;
            }
        }
        if (status == 0)
        {
            std::cout << "navmesh_bake: " << baked << " meshes from " << scenes.size() << " scenes\n";
        }
        Engine::detail::SetComponentFilter({});
    }
    fs::remove_all(data, error);
    return status;
}
