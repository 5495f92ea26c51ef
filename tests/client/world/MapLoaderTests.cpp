// The map loader over the bundled game and its content server: the boot load, switches both ways,
// the per-map re-initialisation order, one load at a time, the download question off Wi-Fi, the
// local-then-server fallback and the failure paths of a switch, and the checks after a load.

#include "support/EventRecorder.h"
#include "support/MapWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "goals/ChallengesManager.h"
#include "goals/GameStatsManager.h"
#include "hud/OfficeManager.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "ui/ConfirmPopup.h"
#include "ui/ScreenManager.h"
#include "ui/UIProgressBar.h"
#include "world/AssetManager.h"
#include "world/CustomEventMapPrefabManager.h"
#include "world/DownloadProgress.h"
#include "world/MapLoader.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/GarbageCollector.h"
#include "Engine/LogCapture.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

using MarqueeTest::BootTestSession;
using MarqueeTest::EventRecorder;
using MarqueeTest::MapWorld;
using ::testing::ElementsAre;

namespace
{
bool SceneLoaded(const std::string& name)
{
    return Engine::SceneManager::GetSceneByName(name).IsLoaded();
}

// The template names of what the map's decorations loader placed, in order.
std::vector<std::string> Decorations()
{
    std::vector<std::string> names;
    Engine::GameObject* dressing = Engine::GameObject::Find("Decorations");
    if (dressing == nullptr)
        return names;
    for (Engine::Transform* child : dressing->GetTransform()->GetChildren())
    {
        const std::string name = child->GetGameObject()->GetName();
        names.push_back(name.substr(0, name.find("(Clone)")));
    }
    return names;
}

int Commands(const std::string& name)
{
    return BootTestSession::CountInRecords("commands", "\"" + name + "\"");
}

// The texts of the errors reported to the backend so far.
std::vector<std::string> ReportedErrors()
{
    std::vector<std::string> texts;
    const std::string records = BootTestSession::GetRecords("commands");
    const std::string key = "\"CommandStrataWarning\",\"args\":[";
    for (std::size_t at = records.find(key); at != std::string::npos; at = records.find(key, at + 1))
        texts.push_back(records.substr(at, records.find(']', at) - at));
    return texts;
}

void SetReachability(Engine::NetworkReachability reachability)
{
    Engine::Application::SetInternetReachability(reachability);
}

TEST(MapLoaderTest, TheBundledMapsDownloadLoadSwitchAndSwitchBackWithTheirDecorationsAndEventObjects)
{
    MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    AssetManager* assets = AssetManager::Instance();
    ASSERT_NE(assets, nullptr);
    EXPECT_THAT(assets->MandatoryList(), ElementsAre("common", "library", "map_001"))
        << "the boot's asset start-up asks for the current map's bundles";
    MapLoader& loader = world.Loader();
    EXPECT_TRUE(SceneLoaded("Map_001"));
    EXPECT_THAT(Decorations(), ElementsAre("Bench", "Bench", "Balloons"));
    EXPECT_EQ(Engine::GameObject::Find("Balloons(Clone)")->GetTransform()->GetLocalScale(),
              Engine::Vector3(1, 1, 1));
    EXPECT_TRUE(loader.LoadingLocks().empty());
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(Engine::GarbageCollector::GetMode(), Engine::GarbageCollector::Mode::Enabled)
        << "the boot load switches collection back on";
    EXPECT_EQ(world.Server().RequestCount(world.ServerPath("map_002")), 0);

    // The bundles of a map: the script's, then those of its station and upgrade icons.
    EXPECT_THAT(MapLoader::GetAssetBundlesForMap("Map_002", "Map_002", "Map_002", false),
                ElementsAre("map_002"));
    const std::vector<std::string> withIcons =
        MapLoader::GetAssetBundlesForMap("Map_002", "Map_002", "Map_002", true);
    EXPECT_THAT(withIcons, ::testing::IsSupersetOf({"map_002", "common"}));
    EXPECT_FALSE(MapLoader::HasAssetBundlesForMap("Map_002", "Map_002", "Map_002"));
    EXPECT_TRUE(MapLoader::HasAssetBundlesForMap());

    // First visit of the second map: fetched from the content server, behind the default screen.
    EventRecorder<GameEvents::MapChangedEvent> changed;
    EventRecorder<GameEvents::LoadScreenUp> screenUp;
    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_002");
    EXPECT_TRUE(SceneLoaded("Map_002"));
    EXPECT_FALSE(SceneLoaded("Map_001"));
    EXPECT_EQ(changed.Count(), 1u);
    EXPECT_EQ(screenUp.Count(), 1u);
    EXPECT_EQ(world.Server().RequestCount(world.ServerPath("map_002")), 1) << "one fetch for the map";
    EXPECT_TRUE(assets->IsBundleLoaded("map_002"));
    EXPECT_FALSE(assets->IsBundleLoaded("map_001")) << "a bundle only the old map needed is unloaded";
    EXPECT_TRUE(assets->IsBundleLoaded("common")) << "a bundle both maps need stays loaded";
    EXPECT_THAT(Decorations(), ElementsAre("LampPost", "LampPost"));
    EXPECT_EQ(Engine::GameObject::Find("LampPost(Clone)")->GetTransform()->GetLocalScale(),
              Engine::Vector3(1, 1.5f, 1));
    EXPECT_EQ(loader.SelectedDownloadProgress()->GetGameObject()->GetName(), "Default")
        << "the map's own screen is in a bundle that was not downloaded yet";
    // Its event-map objects, from templates the loader loaded, with the navigation mesh rebuilt.
    ASSERT_NE(loader.CustomEventMapPrefabs(), nullptr);
    EXPECT_EQ(loader.CustomEventMapPrefabs()->size(), 4u);
    auto* eventMap = Engine::FindObjectOfType<CustomEventMapPrefabManager>();
    ASSERT_NE(eventMap, nullptr);
    EXPECT_TRUE(eventMap->IsDynamicNavmeshLoaded());
    std::vector<std::string> placed;
    for (const auto& object : eventMap->PlacedObjects())
        placed.push_back(object.Get() != nullptr ? object.Get()->GetName() : "(destroyed)");
    // The map's own office stands in its scene: none is placed over it.
    EXPECT_THAT(placed, ElementsAre("Fountain(Clone)", "Trees(Clone)", "ParkingLot(Clone)", "PopcornStand(Clone)"));
    EXPECT_EQ(Engine::GameObject::Find("AuthoringPopcornStand"), nullptr)
        << "the authoring tool's object goes";
    EXPECT_TRUE(eventMap->m_navMeshBuilder.Get()->HasData());
    EXPECT_TRUE(loader.WasNewMap());
    EXPECT_FALSE(loader.IsLoading());

    // Back, without any network: the first map ships in the package.
    SetReachability(Engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(world.SwitchToMap("Map_001"));
    EXPECT_TRUE(world.Recorded().ConfirmPopups.empty());
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_001");
    EXPECT_TRUE(SceneLoaded("Map_001"));
    EXPECT_FALSE(SceneLoaded("Map_002"));
    EXPECT_FALSE(assets->IsBundleLoaded("map_002"));
    EXPECT_THAT(Decorations(), ElementsAre("Bench", "Bench", "Balloons"));
    EXPECT_EQ(loader.CustomEventMapPrefabs(), nullptr) << "the first map has no event-map objects";
    EXPECT_EQ(Engine::FindObjectOfType<CustomEventMapPrefabManager>(), nullptr);
    EXPECT_FALSE(loader.WasNewMap());

    // Again, on Wi-Fi: the map comes from the cache, and so does its own loading screen now.
    SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_TRUE(SceneLoaded("Map_002"));
    EXPECT_EQ(world.Server().RequestCount(world.ServerPath("map_002")), 1);
    EXPECT_EQ(loader.SelectedDownloadProgress()->GetGameObject()->GetName(), "LoadingScreen_Map_002(Clone)");
    EXPECT_TRUE(loader.m_DownloadProgressDictionary.ContainsKey("Map_002")) << "made once, kept by key";
    EXPECT_EQ(changed.Count(), 3u);
    EXPECT_THAT(ReportedErrors(), ::testing::Each(::testing::HasSubstr("UIAudioLookup")))
        << "nothing of the loads was reported as an error (the sound table's asset is not content of the "
           "maps)";
}

// A switch loads the next map while the one it replaces is still there. The next map puts the mesh
// baked into the package in place without a word (no build at load, no stale file), and once the old
// map is gone the mesh is the one the map's own scene builds: none of the old map's walkable areas (its
// office's manager pose stands elsewhere) is left in it.
TEST(MapLoaderTest, ASwitchPutsTheNextMapsBakedMeshInPlaceAndKeepsNothingOfTheOldMap)
{
    namespace Nav = Engine::Navigation;
    MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    const int pose = Nav::NavMesh::GetAreaMask(OfficeManager::AREA_NAME);
    ASSERT_NE(pose, 0);
    // Where each map's office puts its manager pose.
    const std::map<std::string, Engine::Vector3> poses{{"Map_001", {-14, 0, -24}}, {"Map_002", {0, 0, -16}}};
    const auto poseAt = [&](Engine::Vector3 at)
    {
        Nav::NavMeshHit hit;
        return Nav::NavMesh::SamplePosition(at, hit, 0.5f, Nav::NavMesh::kAllAreas) && hit.mask == pose;
    };
    ASSERT_TRUE(poseAt(poses.at("Map_001")));
    ASSERT_FALSE(poseAt(poses.at("Map_002")));

    const std::vector<Engine::Vector3> points{{-18, 0, -18}, {18, 0, 18}, {-18, 0, 18}, {18, 0, -18},
                                              {-14, 0, -24}, {0, 0, -16},  {30, 0, 30},  {-30, 0, 10}};
    const auto walks = [&]
    {
        std::vector<std::vector<Engine::Vector3>> all;
        for (std::size_t i = 1; i < points.size(); ++i)
        {
            Nav::NavMeshPath path;
            Nav::NavMesh::CalculatePath(points[0], points[i], Nav::NavMesh::kAllAreas, path);
            all.push_back(path.GetCorners());
        }
        return all;
    };
    for (const std::string map : {"Map_002", "Map_001"})
    {
        Engine::LogCapture log;
        ASSERT_TRUE(world.SwitchToMap(map));
        ASSERT_TRUE(SceneLoaded(map));
        for (const Engine::LogLine& line : log.GetLines())
            EXPECT_EQ(line.Text.find("NavMeshSurface"), std::string::npos) << map << ": " << line.Text;
        for (const auto& [other, at] : poses)
            EXPECT_EQ(poseAt(at), other == map) << "on " << map << ", the manager pose of " << other;

        auto* surface = Engine::FindObjectOfType<Nav::NavMeshSurface>();
        ASSERT_NE(surface, nullptr) << map;
        const int polygons = surface->GetPolygonCount();
        const std::vector<std::vector<Engine::Vector3>> switched = walks();
        ASSERT_TRUE(surface->BuildNavMesh()) << map;
        EXPECT_EQ(surface->GetPolygonCount(), polygons) << map << ": the mesh its own scene builds now";
        EXPECT_EQ(walks(), switched) << map;
    }
}

// Each switch re-initialises the per-map managers in one fixed order, then raises the map change;
// the live events only when entering an event. The new-map reward is never an event's.
TEST(MapLoaderTest, TheManagersAreReinitialisedInTheirFixedOrderForEveryKindOfSwitch)
{
    struct Case
    {
        const char* Name;
        std::function<void(MapLoader&)> Request;
        bool Event;
        std::pair<std::string, std::string> Report;
        const char* Unlocked;
    };
    const Case cases[] = {
        {"Map",
         [](MapLoader& loader) { loader.SwitchToMap("Map_002"); },
         false,
         {"Map_001", "Map_002"},
         "Map_002"},
        {"Challenge",
         [](MapLoader& loader) { loader.SwitchToChallenge("Map_002", "ch1"); },
         false,
         {"Map_001", "Map_002_ch1"},
         "Map_002"},
        {"Event",
         [](MapLoader& loader) { loader.SwitchToEvent("evt_spring"); },
         true,
         {"Map_001", "event:evt_spring"},
         "evt_spring"},
    };
    for (const Case& c : cases)
    {
        MapWorld world;
        ASSERT_TRUE(world.BootToMap()) << c.Name;
        MapWorld::RunScript(
            "import qsdk\n"
            "from features import maps\n"
            "@qsdk.command\n"
            "def CommandSetCurrentEvent(key):\n"
            "    team = qsdk.team()\n"
            "    tuning = team['Events']['Registered'][key]['tuning']\n"
            "    team['ActiveMapData'] = {'Data': key, 'Tuning': tuning, 'Scene': tuning,\n"
            "                             'IsEvent': True, 'InChallenge': False}\n"
            "@qsdk.command\n"
            "def CommandSetCurrentMapChallengeMode(challenge, key):\n"
            "    team = qsdk.team()\n"
            "    maps.ensure_map(team, key)\n"
            "    team['ActiveMapData'] = {'Data': key, 'Tuning': key, 'Scene': key,\n"
            "                             'IsEvent': False, 'InChallenge': True}\n"
            "@qsdk.command\n"
            "def CommandJoinTestEvent(key, tuning):\n"
            "    qsdk.team().setdefault('Events', {}).setdefault('Registered', {})[key] = \\\n"
            "        {'tuning': tuning}\n");
        QSDK::Plugin::CallQSDKFunction("CommandJoinTestEvent", "evt_spring", "Map_002");
        MapLoader::GetServices().EndOfMapPresentation = [] { return true; };
        auto& order = world.Recorded().ReinitialisedManagers;
        EventManager::EventListenerHandle changed = EventManager::AddListener<GameEvents::MapChangedEvent>(
            EventManager::EventDelegate<GameEvents::MapChangedEvent>(
                [&order](const GameEvents::MapChangedEvent&, Engine::Object*)
                { order.push_back("MapChanged"); }));
        const int statsRuns = GameStatsManager::InitializeCount();

        ASSERT_TRUE(world.RunSwitch(c.Request)) << c.Name;
        changed.Remove();
        std::vector<std::string> expected = {"Currency",           "Catalog",         "Inventory",
                                             "SalesOffersManager", "BoostManager",    "GameStatsManager",
                                             "QuestManager",       "GoldDropManager", "PiggyBankManager"};
        if (c.Event)
            expected.push_back("EventsManager");
        for (const char* name :
             {"AssistantsManager", "CollectiblesManager", "ChallengesManager", "MapChanged"})
            expected.push_back(name);
        EXPECT_EQ(order, expected) << c.Name;
        EXPECT_EQ(GameStatsManager::InitializeCount(), statsRuns + 1) << c.Name;
        EXPECT_THAT(world.Recorded().SwitchReports, ElementsAre(c.Report)) << c.Name;
        EXPECT_THAT(world.Recorded().UnlockedMaps, ElementsAre(c.Unlocked)) << c.Name;
        EXPECT_EQ(world.Recorded().NewMapRewards, c.Event ? 0 : 1) << c.Name;
        EXPECT_TRUE(SceneLoaded("Map_002")) << c.Name;
        EXPECT_EQ(MapsTuning::CurrentMapInEvent(), c.Event) << c.Name;
    }
}

// A switch asked for while the boot load or another switch runs is refused with a log line; the
// running one ends alone.
TEST(MapLoaderTest, OneLoadAtATime)
{
    MapWorld world;
    ASSERT_TRUE(world.Session().BootToCompletion());
    ASSERT_TRUE(world.Session().PumpUntil(
        [] { return MapLoader::Instance() != nullptr && MapLoader::Instance()->IsBusy(); }));
    world.Loader().SwitchToMap("Map_002");
    EXPECT_EQ(world.Session().CountLog("is refused: another map load is still running"), 1);
    ASSERT_TRUE(world.BootToMap());
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_001");

    world.Loader().SwitchToMap("Map_002");
    world.Loader().SwitchToMap("Map_001");
    world.Loader().SwitchToMap("Map_002");
    ASSERT_TRUE(world.Session().PumpUntil([&] { return !world.Loader().IsBusy(); }));
    EXPECT_EQ(world.Session().CountLog("is refused: another map load is still running"), 3);
    EXPECT_EQ(Commands("CommandSetCurrentMap"), 1);
    EXPECT_EQ(world.Recorded().ReinitialisedManagers.size(), 12u) << "one re-initialisation";
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_002");
    EXPECT_TRUE(SceneLoaded("Map_002"));
    EXPECT_FALSE(SceneLoaded("Map_001"));

    // A request for a map without a scene does nothing.
    world.Loader().SwitchToMap("Map_404");
    EXPECT_FALSE(world.Loader().IsBusy());
    EXPECT_EQ(world.Session().CountLog("No scene for map Map_404"), 1);
}

// Off Wi-Fi, a map whose bundles must be fetched asks first; no answer, or cancel, fetches nothing.
TEST(MapLoaderTest, OffWifiTheDownloadIsAskedForFirst)
{
    MapWorld world;
    SetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(world.BootToMap());
    world.AnswerDownloadQuestion(false);
    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    ASSERT_EQ(world.Recorded().ConfirmPopups.size(), 1u);
    EXPECT_EQ(world.Recorded().ConfirmPopups[0], std::make_pair(std::string("MAP_REQUIRES_DOWNLOAD_TITLE"),
                                                                std::string("MAP_REQUIRES_DOWNLOAD_DESC")));
    EXPECT_EQ(world.Server().RequestCount(world.ServerPath("map_002")), 0);
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_001");
    EXPECT_FALSE(world.Loader().IsLoading());

    world.AnswerDownloadQuestion(true);
    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_EQ(world.Recorded().ConfirmPopups.size(), 2u);
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_002");
    EXPECT_EQ(world.Server().RequestCount(world.ServerPath("map_002")), 1);

    // Back and again: both maps are on the device now, so nothing is asked.
    ASSERT_TRUE(world.SwitchToMap("Map_001"));
    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_EQ(world.Recorded().ConfirmPopups.size(), 2u);
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_002");
}

// In the game the question is the screen manager's confirmation popup in the main scene.
TEST(MapLoaderTest, TheDownloadQuestionIsTheMainScenesConfirmationPopup)
{
    MapWorld world;
    MapLoader::GetServices().ShowConfirmPopup = MapLoader::DefaultServices().ShowConfirmPopup;
    SetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(world.BootToMap());
    ASSERT_NE(ScreenManager::Instance(), nullptr) << "the main scene holds the screens";
    world.Loader().SwitchToMap("Map_002");
    ConfirmPopup* question = nullptr;
    ASSERT_TRUE(world.Session().PumpUntil(
        [&]
        {
            question = dynamic_cast<ConfirmPopup*>(ScreenManager::Instance()->TopScreen());
            return question != nullptr;
        },
        120));
    EXPECT_FALSE(world.Loader().IsBusy()) << "nothing is fetched before the answer";
    world.Session().PumpFrames(60); // the popup's entrance
    EXPECT_EQ(world.Server().RequestCount(world.ServerPath("map_002")), 0);
    question->OnYes();
    ASSERT_TRUE(world.Session().PumpUntil([] { return MapsTuning::CurrentMapDataID() == "Map_002"; }));
    ASSERT_TRUE(world.Session().PumpUntil([&] { return !world.Loader().IsBusy(); }));
    EXPECT_TRUE(SceneLoaded("Map_002"));
}

// The way back to the first map when its package file is damaged: the content server serves it, or
// the switch fails (404, a dropped connection, wrong bytes): the notice, the current map stays, the
// new-map flag describes the map that stays, and the switch works once the server does.
TEST(MapLoaderTest, ADamagedLocalBundleComesFromTheServerOrTheSwitchFailsAndCanBeRetried)
{
    struct Case
    {
        const char* Name;
        bool DamageLocal;
        std::function<void(MapWorld&)> Server;
        bool Succeeds;
    };
    const Case cases[] = {
        {"LocalFile", false, [](MapWorld&) {}, true},
        {"ServerInsteadOfADamagedFile", true, [](MapWorld&) {}, true},
        {"ServerAnswers404", true, [](MapWorld& w) { w.Server().Fail(w.ServerPath("map_001"), 404); }, false},
        {"ConnectionDrops", true,
         [](MapWorld& w) { w.Server().Drop(w.ServerPath("map_001"), w.BundleBytes("map_001"), 100); }, false},
        {"WrongBytes", true,
         [](MapWorld& w) { w.Server().Serve(w.ServerPath("map_001"), w.BundleBytes("map_002")); }, false},
    };
    for (const Case& c : cases)
    {
        MapWorld world;
        MapLoader::GetServices().EndOfMapPresentation = [] { return true; };
        ASSERT_TRUE(world.BootToMap()) << c.Name;
        ASSERT_TRUE(world.SwitchToMap("Map_002")) << c.Name;
        ASSERT_EQ(world.Recorded().NewMapRewards, 1) << c.Name;
        if (c.DamageLocal)
            std::ofstream(world.LocalFile("map_001"), std::ios::binary | std::ios::trunc) << "not a bundle";
        c.Server(world);

        ASSERT_TRUE(world.SwitchToMap("Map_001")) << c.Name;
        EXPECT_EQ(world.Server().RequestCount(world.ServerPath("map_001")), c.DamageLocal ? 1 : 0) << c.Name;
        EXPECT_EQ(world.Session().CountLog("Failed to download local bundle, try server: map_001"),
                  c.DamageLocal ? 1 : 0)
            << c.Name;
        EXPECT_EQ(MapsTuning::CurrentMapDataID(), c.Succeeds ? "Map_001" : "Map_002") << c.Name;
        EXPECT_TRUE(SceneLoaded(c.Succeeds ? "Map_001" : "Map_002")) << c.Name;
        EXPECT_FALSE(SceneLoaded(c.Succeeds ? "Map_002" : "Map_001")) << c.Name;
        EXPECT_EQ(world.Recorded().OkPopups.size(), c.Succeeds ? 0u : 1u) << c.Name;
        EXPECT_FALSE(world.Loader().WasNewMap()) << c.Name << ": the flag is that of the map entered or kept";
        EXPECT_EQ(world.Recorded().NewMapRewards, 1) << c.Name << ": no second new-map reward";
        EXPECT_FALSE(world.Loader().IsLoading()) << c.Name;
        if (c.Succeeds)
            continue;
        EXPECT_EQ(world.Recorded().OkPopups[0], std::make_pair(std::string("MAP_DOWNLOAD_FAILED_TITLE"),
                                                               std::string("MAP_DOWNLOAD_FAILED_DESC")));
        EXPECT_EQ(Commands("CommandSetCurrentMap"), 1) << c.Name << ": the failed switch sends nothing";

        world.Server().Serve(world.ServerPath("map_001"), world.BundleBytes("map_001"));
        ASSERT_TRUE(world.SwitchToMap("Map_001")) << c.Name;
        EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_001") << c.Name << ": a failed fetch is tried again";
        EXPECT_TRUE(SceneLoaded("Map_001")) << c.Name;
    }
}

// Content out of step with the client: a loading screen the library does not know falls back to the
// default screen; a map whose bundles the manifest does not list, or whose bundles hold no scene, is
// not entered (the notice, the current map stays).
TEST(MapLoaderTest, ContentOutOfStepTakesTheFallbackOrTheFailurePath)
{
    MapWorld world(
        [](const std::filesystem::path& package)
        {
            const std::filesystem::path maps = package / "tuning" / "maps.json";
            std::ifstream in(maps);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string key = "\"LoadingScreenKey\": \"Map_002\"";
            text.replace(text.find(key), key.size(), "\"LoadingScreenKey\": \"NoSuchScreen\"");
            // A map that no bundle holds.
            text.insert(text.find('{') + 1, "\"Map_003\": {\"Scene\": \"Map_003\", \"Stations\": {}},");
            std::ofstream(maps, std::ios::trunc) << text;
        });
    ASSERT_TRUE(world.BootToMap());
    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_TRUE(SceneLoaded("Map_002"));
    EXPECT_EQ(world.Loader().SelectedDownloadProgress()->GetGameObject()->GetName(), "Default");

    MapWorld::RunScript("import qsdk\n"
                        "from qsdk import runtime\n"
                        "_original = runtime.FUNCTIONS['GetBundlesForMap']\n"
                        "def _bundles(data_key, tuning_key, scene):\n"
                        "    return _original(data_key, tuning_key, scene) + ['nowhere']\n"
                        "qsdk.function('GetBundlesForMapWithAnUnknownBundle')(_bundles)\n");
    struct Case
    {
        const char* Name;
        const char* Map;
        const char* Script;
    };
    const Case cases[] = {
        {"NoSceneInTheBundles", "Map_003", ""},
        {"UnknownBundle", "Map_001",
         "qsdk.function('GetBundlesForMap')(runtime.FUNCTIONS['GetBundlesForMapWithAnUnknownBundle'])\n"},
    };
    for (const Case& c : cases)
    {
        const std::size_t notices = world.Recorded().OkPopups.size();
        MapWorld::RunScript(std::string("import qsdk\nfrom qsdk import runtime\n") + c.Script);
        ASSERT_TRUE(world.SwitchToMap(c.Map)) << c.Name;
        EXPECT_EQ(world.Recorded().OkPopups.size(), notices + 1) << c.Name;
        EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_002") << c.Name;
        EXPECT_TRUE(SceneLoaded("Map_002")) << c.Name;
        EXPECT_FALSE(SceneLoaded(c.Map)) << c.Name;
        EXPECT_FALSE(world.Loader().IsLoading()) << c.Name;
        EXPECT_EQ(Commands("CommandSetCurrentMap"), 1) << c.Name;
    }
}

// A failed switch enters no map: the current map's flag is read again, and neither the new-map
// reward nor the new map's offers follow, even when the map that stays has no saved stations.
TEST(MapLoaderTest, AFailedSwitchShowsNoNewMapRewardAndNoNewMapOffers)
{
    MapWorld world;
    MapLoader::GetServices().EndOfMapPresentation = [] { return true; };
    std::vector<std::string> offers;
    MapLoader::GetServices().TriggerAndDisplayOffers = [&offers](const std::string& context)
    { offers.push_back(context); };
    ASSERT_TRUE(world.BootToMap());
    MapWorld::RunScript("import qsdk\n"
                        "@qsdk.command\n"
                        "def CommandForgetStations(key):\n"
                        "    del qsdk.team()[key]['Stations']\n");
    QSDK::Plugin::CallQSDKFunction("CommandForgetStations", "Map_001");
    world.Server().Fail(world.ServerPath("map_002"), 404);

    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_EQ(world.Recorded().OkPopups.size(), 1u);
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_001");
    EXPECT_TRUE(world.Loader().WasNewMap()) << "the flag describes the map that stays";
    EXPECT_EQ(world.Recorded().NewMapRewards, 0);
    EXPECT_TRUE(offers.empty());
    EXPECT_TRUE(world.Recorded().SwitchReports.empty());
}

// The loader is marked busy only by a switch that runs: a switch the engine cannot start (the
// map-load object is inactive) leaves the next one free to run.
TEST(MapLoaderTest, ASwitchThatCannotStartLeavesTheLoaderFree)
{
    MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    Engine::GameObject* object = world.Loader().GetGameObject();
    object->SetActive(false);
    world.Loader().SwitchToMap("Map_002");
    EXPECT_EQ(world.Session().CountLog("couldn't be started"), 1);
    EXPECT_FALSE(world.Loader().IsBusy());
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_001");

    object->SetActive(true);
    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_EQ(world.Session().CountLog("is refused: another map load is still running"), 0);
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_002");
    EXPECT_TRUE(SceneLoaded("Map_002"));
}

// The loading screen follows the switch's download: the indicator until bytes arrive, then the bar
// filled to the share received while they arrive, and only the indicator for bundles already on the
// device; its text shows the player's team id.
TEST(MapLoaderTest, TheLoadingScreenShowsTheDownloadsProgress)
{
    MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    const std::string bytes = world.BundleBytes("map_002");
    world.Server().Hold(world.ServerPath("map_002"), bytes, bytes.size() / 2);

    world.Loader().SwitchToMap("Map_002");
    DownloadProgress* screen = world.Loader().SelectedDownloadProgress();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->m_ProgressBar.Get(), nullptr);
    ASSERT_NE(screen->m_Loading.Get(), nullptr);
    Engine::GameObject* bar = screen->m_ProgressBar.Get();
    Engine::GameObject* indicator = screen->m_Loading.Get();
    EXPECT_TRUE(indicator->GetActiveSelf()) << "nothing fetched yet";
    EXPECT_FALSE(bar->GetActiveSelf());
    // Until the first bytes are in, then one frame for the screen to show them (waiting on the
    // worker again would only wait out the held half).
    ASSERT_TRUE(world.Session().PumpUntil(
        [&]
        {
            const auto& request = screen->GetBundleRequest();
            return request != nullptr && request->Progress() > 0.0f && request->Progress() < 1.0f;
        }));
    world.Session().PumpFrames(1);
    ASSERT_TRUE(bar->GetActiveSelf());
    EXPECT_FALSE(indicator->GetActiveSelf());
    EXPECT_GT(screen->ShownProgress(), 0.0f);
    EXPECT_LT(screen->ShownProgress(), 1.0f);
    ASSERT_NE(screen->ProgressBar(), nullptr);
    ASSERT_NE(screen->ProgressBar()->Filling(), nullptr);
    EXPECT_FLOAT_EQ(screen->ProgressBar()->Filling()->GetFillAmount(), screen->ShownProgress());
    ASSERT_NE(screen->m_TeamIDText.Get(), nullptr);
    EXPECT_EQ(screen->m_TeamIDText.Get()->GetText(), world.Session().Manager().CipheredTeamID());
    EXPECT_FALSE(world.Session().Manager().CipheredTeamID().empty());

    world.Server().Release(world.ServerPath("map_002"));
    ASSERT_TRUE(world.Session().PumpUntil([&] { return !world.Loader().IsBusy(); }));
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_002");
    EXPECT_FALSE(screen->GetGameObject()->GetActiveSelf()) << "hidden with the overlay";

    // Both maps on the device now: the bar never shows.
    ASSERT_TRUE(world.SwitchToMap("Map_001"));
    bool barSeen = false;
    ASSERT_TRUE(world.RunSwitch(
        [&](MapLoader& loader)
        {
            loader.SwitchToMap("Map_002");
            world.Session().PumpUntil(
                [&]
                {
                    const DownloadProgress* shown = loader.SelectedDownloadProgress();
                    barSeen = barSeen || (shown != nullptr && shown->m_ProgressBar.Get() != nullptr &&
                                          shown->m_ProgressBar.Get()->GetActiveSelf());
                    return !loader.IsBusy();
                });
        }));
    EXPECT_FALSE(barSeen);
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_002");
}

// After a load: an ended event is presented first; otherwise the offline earnings: none, the screen
// past the tuned time, or granted silently below it.
TEST(MapLoaderTest, TheChecksAfterALoadPresentAnEndedEventOrTheOfflineEarnings)
{
    MapWorld world(
        [](const std::filesystem::path& package)
        {
            const std::filesystem::path game = package / "tuning" / "game.json";
            std::ifstream in(game);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            text.insert(text.find('{') + 1, "\"offline_earnings\": {\"min_time_show_popup\": 3600},");
            std::ofstream(game, std::ios::trunc) << text;
        });
    ASSERT_TRUE(world.BootToMap());
    MapWorld::RunScript(
        "import qsdk\n"
        "qsdk.test_state = {'time': 0, 'amount': 0.0, 'expired': ''}\n"
        "qsdk.function('GetOfflineEarningsTime')(lambda: qsdk.test_state['time'])\n"
        "qsdk.function('GetOfflineEarningsAmount')(lambda m: qsdk.test_state['amount'])\n"
        "def _expired(key):\n"
        "    qsdk.log('asked expired ' + key)\n"
        "    return key == qsdk.test_state['expired']\n"
        "qsdk.function('CanDisplayEventExpired')(_expired)\n"
        "@qsdk.command\n"
        "def CommandRewardOfflineEarnings():\n"
        "    return {'CurrencyData': {'Regular': 1234.0}, 'ProductionRateData': {'map': 2.0}}\n");
    MapLoader& loader = world.Loader();

    struct Case
    {
        const char* Name;
        int Time;
        double Amount;
        int Screens;
        int Posts;
        int Started;
        int Rewards;
    };
    const Case cases[] = {
        {"NoneAway", 0, 0.0, 0, 1, 0, 0},
        {"PastTheTunedTime", 7200, 10.0, 1, 0, 0, 0},
        // A short absence ends on the started-event check, whose answer (no event to offer) ends
        // the offline-earnings step.
        {"GrantedSilently", 60, 10.0, 0, 1, 1, 1},
        {"NothingToGrant", 60, 0.0, 0, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        MapWorld::RunScript("qsdk.test_state['time'] = " + std::to_string(c.Time) +
                            "\nqsdk.test_state['amount'] = " + std::to_string(c.Amount) + "\n");
        world.Recorded().OfflineEarningsScreens = 0;
        const int rewardsBefore = Commands("CommandRewardOfflineEarnings");
        EventRecorder<GameEvents::PostOfflineEarnings> posts;
        EventRecorder<GameEvents::CheckForEventStarted> started;
        EventRecorder<GameEvents::CurrencyUpdated> currency;
        loader.CheckForMapPopups(false, false, false);
        EXPECT_EQ(world.Recorded().OfflineEarningsScreens, c.Screens) << c.Name;
        EXPECT_EQ(static_cast<int>(posts.Count()), c.Posts) << c.Name;
        EXPECT_EQ(static_cast<int>(started.Count()), c.Started) << c.Name;
        EXPECT_EQ(Commands("CommandRewardOfflineEarnings") - rewardsBefore, c.Rewards) << c.Name;
        if (c.Rewards > 0)
        {
            ASSERT_EQ(currency.Count(), 1u) << c.Name;
            EXPECT_EQ(currency.Records()[0].m_Value, 1234.0) << c.Name;
        }
    }

    // Two events taken part in, the second ended: it is presented, the earnings wait; its closing
    // runs the checks again.
    MapLoader::GetServices().GetAllParticipatingEventKeys = [] {
        return std::vector<std::string>{"evt_a", "evt_b"};
    };
    MapWorld::RunScript("qsdk.test_state.update(expired='evt_b', time=60, amount=10.0)\n");
    EventRecorder<GameEvents::ShowEventEndedPresentation> ended;
    EventRecorder<GameEvents::CheckForEventStarted> started;
    loader.CheckForMapPopups(false, false, false);
    ASSERT_EQ(ended.Count(), 1u);
    EXPECT_EQ(ended.Records()[0].m_eventKey, "evt_b");
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "asked expired evt_a"), 1);
    EXPECT_EQ(started.Count(), 0u) << "the offline earnings wait for the presentation";
    ended.Records()[0].m_closeCallback();
    EXPECT_EQ(ended.Count(), 2u);
}
} // namespace

// The bundled challenge through the loader and the challenge rules: the run is entered under a map data
// key of its own on the map it replays (no new-map reward: the map is not new), the loader's challenge
// hooks answer from the challenge manager, and leaving the run takes the player back to the last normal
// map.
TEST(MapLoaderTest, AChallengeRunIsEnteredUnderItsOwnKeyAndLeftForTheLastNormalMap)
{
    MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    // The bundled challenge opens once the first map is complete; the test opens it at once.
    MapWorld::RunScript("from features import challenges\nchallenges.offered = lambda team, map_id: True\n");
    MapLoader::GetServices().EndOfMapPresentation = [] { return true; };

    ASSERT_TRUE(world.RunSwitch([](MapLoader&) { ChallengesManager::StartChallengeMode("Map_001", "CH_Map001_Rush"); }));
    const std::string run = MapsTuning::CurrentMapDataID();
    EXPECT_TRUE(ChallengesManager::IsInChallengeMode());
    EXPECT_TRUE(MapLoader::GetServices().IsInChallengeMode());
    EXPECT_NE(run, "Map_001");
    EXPECT_EQ(MapsTuning::CurrentMapTuningID(), "Map_001");
    EXPECT_TRUE(SceneLoaded("Map_001"));
    EXPECT_EQ(world.Recorded().NewMapRewards, 0);
    EXPECT_THAT(world.Recorded().SwitchReports,
                ElementsAre(std::pair<std::string, std::string>{"Map_001", "Map_001_CH_Map001_Rush"}));
    EXPECT_TRUE(MapLoader::GetServices().IsLoadingNewChallenge())
        << "the start offer waits for the challenges tutorial, which the bundled game has not completed";

    ASSERT_TRUE(world.RunSwitch([&run](MapLoader&) { ChallengesManager::ExitChallenge(run); }));
    EXPECT_FALSE(ChallengesManager::IsInChallengeMode());
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_001");
    EXPECT_TRUE(QSDK::Plugin::CallQSDKFunction("HasChallengeDataForMap", "Map_001", "")
                    .GetJSONNode()
                    .Get("data")
                    .IsNull());
}
