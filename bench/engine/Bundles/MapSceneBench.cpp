// Loading a map scene of 200 objects from a bundle in the engine's cache: the cached download (read
// and content check on the worker), the bundle, and the scene built through the registry with its
// references into the bundle. Goal: under 20 ms.

#include "support/TestBundleServer.h"

#include "Engine/AsyncOperation.h"
#include "Engine/Behaviour.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/Bundles/Caching.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/DataAsset.h"
#include "Engine/Debug.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"
#include "Engine/WeakRef.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Times the load of a scene from a bundle that is built in memory and written straight to the path
// the engine's cache gives for its url and hash. Each iteration downloads the bundle, loads the
// scene additively and checks the result, then unloads both with the clock paused so that the next
// one starts without them. The type and field names in the scene text must match those registered
// in LoadCachedMapScene.
class StationLook : public Engine::DataAsset
{
public:
    float m_Scale = 1.0f;
};

// The component on each child of the map. Every spot refers to the same look asset, so the load
// also has to resolve references into the bundle.
class StationSpot : public Engine::Behaviour
{
public:
    int m_Index = 0;
    float m_Speed = 0.0f;
    Engine::WeakRef<StationLook> m_Look;
};

// Writes the scene as JSON, with one root holding objects - 1 children. The root counts as an
// object: 200 gives Map_200 with Spot0 to Spot198.
std::string MapScene(int objects)
{
    std::string scene = R"({"objects": [{"name": "Map_200", "children": [)";
    for (int i = 0; i < objects - 1; ++i)
    {
        const std::string n = std::to_string(i);
        // The comma goes before every child but the first, as JSON allows none after the last. The
        // index serves as name, x position and m_Index, so child 7 is Spot7 at (7, 0, 1).
        scene += (i == 0 ? "" : ",") + std::string(R"({"name": "Spot)") + n +
                 R"(", "transform": {"position": [)" + n +
                 R"(, 0, 1], "euler": [0, 90, 0], "scale": [1, 1, 1]},
                 "components": [{"type": "StationSpot", "fields": {"m_Index": )" +
                 n + R"(, "m_Speed": 1.5, "m_Look": {"asset": "Assets/Looks/Look.asset"}}}]})";
    }
    return scene + "]}]}";
}

void LoadCachedMapScene(benchmark::State& state)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("marquee-bundle-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "package");
    Engine::Debug::SetConsoleOutput(false);
    {
        Engine::RuntimeOptions options;
        options.PackagePath = (root / "package").string();
        options.DataPath = (root / "data").string();
        Engine::Runtime runtime(options);
        Engine::SceneManager::CreateScene("Main"); // the map is loaded beside it
        Engine::ComponentRegistry::RegisterAsset<StationLook>("StationLook")
            .Field("m_Scale", &StationLook::m_Scale);
        Engine::ComponentRegistry::RegisterComponent<StationSpot>("StationSpot")
            .Field("m_Index", &StationSpot::m_Index)
            .Field("m_Speed", &StationSpot::m_Speed)
            .Field("m_Look", &StationSpot::m_Look);

        // The look's path here must stay the same as the asset path written by MapScene, or the
        // references find nothing.
        const std::string bytes = BundleTests::MakeBundle(
            {{"Assets/Maps/Map_200/Map_200.scene", MapScene(200)},
             {"Assets/Looks/Look.asset", R"({"type": "StationLook", "fields": {"m_Scale": 2.0}})"}});
        // Hashed from the very bytes stored below, since the cached file's content is checked when
        // it is read.
        Engine::Hash128 hash = Engine::Hash128::OfContent(bytes);
        // Nothing listens there: the bundle can only come from the cache.
        const std::string url = "http://127.0.0.1:1/bundles/" + hash.ToString();
        const std::filesystem::path cached = Engine::Caching::GetCachedFilePath(url, hash);
        std::filesystem::create_directories(cached.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the first download asks for it.
        std::ofstream(cached, std::ios::binary) << bytes;

        for (auto _ : state)
        {
            auto download = Engine::AssetBundleDownload::Get(url, hash);
            while (!download->IsDone())
            {
                // Waiting on the worker before each frame keeps this loop from spinning through
                // empty ticks while the file is read.
                Engine::AssetBundleDownload::WaitForWorker(1.0);
                runtime.Tick(1.0f / 60.0f);
            }
            std::shared_ptr<Engine::AssetBundle> bundle = download->GetAssetBundle();
            auto load = Engine::SceneManager::LoadSceneAsync("Map_200", Engine::LoadSceneMode::Additive);
            // A null operation ends the wait at once, and the check below then reports the scene
            // as not loaded.
            while (load != nullptr && !load->IsDone())
                runtime.Tick(1.0f / 60.0f);
            if (bundle == nullptr || !download->IsFromCache() ||
                !Engine::SceneManager::GetSceneByName("Map_200").IsLoaded())
            {
                state.SkipWithError("the cached map did not load");
                break;
            }
            state.PauseTiming();
            // The scene goes before its bundle, so no spot is left pointing at a look that was
            // unloaded under it.
            if (!Engine::SceneManager::UnloadScene("Map_200"))
            {
                state.SkipWithError("the map scene did not unload");
                break;
            }
            bundle->Unload(true);
            runtime.Tick(1.0f / 60.0f);
            state.ResumeTiming();
        }
    }
    // The runtime ended with the block above, so its data directory is removed only after the
    // engine has shut down.
    std::filesystem::remove_all(root);
}
BENCHMARK(LoadCachedMapScene)->Unit(benchmark::kMillisecond);
} // namespace
