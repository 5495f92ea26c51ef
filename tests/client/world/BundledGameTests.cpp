// The bundled game's maps as bundles: the first map ships in the package, the second is fetched from
// the content server on first play; both load, switch and switch back with their station icons.

#include "support/AssetTestWorld.h"

#include "audio/SceneMusic.h"
#include "boot/GameManager.h"
#include "hud/OfficeManager.h"
#include "simulation/HelicopterVIP.h"
#include "simulation/Person.h"
#include "simulation/SimManager.h"
#include "simulation/VIP.h"
#include "simulation/traffic/TrafficFlowBus.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowVIPVehicle.h"
#include "stations/DriveIn.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/DriveThru.h"
#include "stations/Line.h"
#include "stations/ParkTypes.h"
#include "stations/Station.h"
#include "stations/StationBehaviour.h"
#include "stations/Teleporter.h"
#include "stations/Theater.h"
#include "stations/Waypoint.h"
#include "tuning/MapsTuning.h"
#include "ui/ScreenIDObject.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookupAssetLookup.h"

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Application.h"
#include "Engine/Audio/AudioTypes.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace AssetTestWorld;

namespace
{
class BundledGameTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        SceneMusic::RegisterType();     // every bundled map's root plays its music
        Engine::Audio::RegisterTypes(); // the stations' sound emitters
        Engine::Animation::RegisterTypes(); // the teleporter's pad effects, the stations' animators
        ParkTypes::Register();          // the first map's simulation, roads and parking lot
        UseBundledGame();
    }

    MapStationIconsLookup* MapIcons()
    {
        return m_Assets->Load<MapStationIconsLookup>("Assets/Lookups/MapStationIcons.asset");
    }

    // The bundles of a map: its own and those of its station icons.
    std::vector<std::string> BundlesOf(const std::string& map)
    {
        std::vector<std::string> bundles{map == "Map_001" ? "map_001" : "map_002"};
        for (const std::string& bundle : MapIcons()->GetBundlesNeeded({MapIcons()->GetLookupID(map)}))
            if (std::find(bundles.begin(), bundles.end(), bundle) == bundles.end())
                bundles.push_back(bundle);
        return bundles;
    }

    bool LoadMapScene(const std::string& map)
    {
        auto operation = Engine::SceneManager::LoadSceneAsync(map, Engine::LoadSceneMode::Additive);
        return operation != nullptr && PumpUntil([&] { return operation->IsDone(); }) &&
               Engine::SceneManager::GetSceneByName(map).IsLoaded();
    }

    // The sprite a map shows for a station.
    Engine::World::Sprite* StationIcon(const std::string& map, const std::string& station)
    {
        SpriteAssetLookup* icons = MapIcons()->GetLookup(map);
        return icons != nullptr ? icons->Get(station) : nullptr;
    }
};

TEST_F(BundledGameTest, TheSecondMapIsFetchedOnFirstPlayAndTheMapsSwitchBothWays)
{
    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    EXPECT_THAT(m_Assets->MandatoryList(), ::testing::ElementsAre("common", "library", "map_001"));
    EXPECT_TRUE(m_Assets->IsBundleDownloaded("map_001")) << "the first map ships in the package";
    EXPECT_FALSE(m_Assets->IsBundleDownloaded("map_002")) << "the second is on the content server";
    EXPECT_EQ(init.Download->Progress(), 1.0f) << "nothing of the boot download needed the network";

    ASSERT_TRUE(LoadMapScene("Map_001"));
    EXPECT_NE(Engine::GameObject::Find("Map_001"), nullptr);
    Engine::World::Sprite* bar = StationIcon("Map_001", "Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRect().width, 64.0f);

    // Switch: the new map's bundles, its scene, then the old scene and the bundles only it needed.
    const std::vector<std::string> second = BundlesOf("Map_002");
    EXPECT_THAT(second, ::testing::ElementsAre("map_002"));
    std::shared_ptr<BundleRequest> fetch = m_Assets->LoadAssetBundles(second);
    ASSERT_TRUE(PumpUntil([&] { return fetch->IsDone(); }));
    ASSERT_FALSE(fetch->IsError()) << fetch->Error();
    EXPECT_TRUE(m_Assets->IsBundleDownloaded("map_002"));
    ASSERT_TRUE(LoadMapScene("Map_002"));
    ASSERT_TRUE(Engine::SceneManager::UnloadScene("Map_001"));
    m_Assets->UnloadAssetBundle("map_001");
    EXPECT_TRUE(m_Assets->IsBundleLoaded("common")) << "a bundle both maps need stays loaded";
    EXPECT_FALSE(Engine::SceneManager::SceneExists("Map_001"));
    Engine::GameObject* buffet = Engine::GameObject::Find("Buffet");
    ASSERT_NE(buffet, nullptr);
    ASSERT_NE(StationIcon("Map_002", "Buffet"), nullptr);
    EXPECT_EQ(StationIcon("Map_404", "Buffet"), StationIcon(MapStationIconsLookup::DEFAULT, "Buffet"))
        << "a map without icons of its own shows the default icons";

    // And back, with the network gone: the first map is still in the package.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    std::shared_ptr<BundleRequest> back = m_Assets->LoadAssetBundles(BundlesOf("Map_001"));
    ASSERT_TRUE(PumpUntil([&] { return back->IsDone(); }));
    ASSERT_FALSE(back->IsError()) << back->Error();
    ASSERT_TRUE(LoadMapScene("Map_001"));
    ASSERT_TRUE(Engine::SceneManager::UnloadScene("Map_002"));
    m_Assets->UnloadAssetBundle("map_002");
    EXPECT_NE(Engine::GameObject::Find("Washroom"), nullptr);
    EXPECT_NE(StationIcon("Map_001", "Washroom"), nullptr);

    // On the next play the second map comes from the cache, without the network.
    std::shared_ptr<BundleRequest> cached = m_Assets->LoadAssetBundles({"map_002"});
    EXPECT_EQ(cached->Progress(), 1.0f);
    ASSERT_TRUE(PumpUntil([&] { return cached->IsDone(); }));
    EXPECT_FALSE(cached->IsError()) << cached->Error();
}
// The package holds a baked navigation mesh for each bundled map, and a map loaded on its own puts it in
// place as it is and walks exactly as the mesh built at load does. (With baked meshes in the package, a
// surface that builds its mesh at load says so in a line: a missing, stale or unreadable file.)
TEST_F(BundledGameTest, EachBundledMapLoadsTheMeshBakedIntoThePackageAndWalksAsTheMeshBuiltAtLoad)
{
    namespace fs = std::filesystem;
    std::set<std::string> maps;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(MARQUEE_SOURCE_DIR "/content/bundles"))
    {
        if (entry.path().extension() != ".scene")
            continue;
        std::ifstream file(entry.path());
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (text.find("\"NavMeshSurface\"") != std::string::npos)
            maps.insert(entry.path().stem().string());
    }
    EXPECT_THAT(maps, ::testing::IsSupersetOf({"Map_001", "Map_002"}));
    std::set<std::string> baked;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(MARQUEE_PACKAGE_DIR "/navmesh"))
        if (entry.is_regular_file())
            baked.insert(fs::relative(entry.path(), MARQUEE_PACKAGE_DIR "/navmesh").string());
    std::set<std::string> expected;
    for (const std::string& map : maps)
        expected.insert(map + "/" + map + ".navmesh");
    EXPECT_EQ(baked, expected) << "one file for each bundled map, and nothing else";

    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    // The area the game's start-up names before its first scene (this harness runs no start-up hooks).
    Engine::Navigation::NavMesh::DefineArea(OfficeManager::AREA_NAME);
    for (const std::string map : {"Map_001", "Map_002"})
    {
        std::shared_ptr<BundleRequest> fetch = m_Assets->LoadAssetBundles(BundlesOf(map));
        ASSERT_TRUE(PumpUntil([&] { return fetch->IsDone(); })) << map;
        ASSERT_FALSE(fetch->IsError()) << fetch->Error();
        Engine::LogCapture log;
        ASSERT_TRUE(LoadMapScene(map));
        for (const Engine::LogLine& line : log.GetLines())
            EXPECT_EQ(line.Text.find("navigation mesh"), std::string::npos) << map << ": " << line.Text;
        ASSERT_TRUE(Engine::Navigation::NavMesh::HasData()) << map;

        // From the first waypoint to every other, and across the ground's diagonals.
        std::vector<Engine::Vector3> points{{-18, 0, -18}, {18, 0, 18}, {-18, 0, 18}, {18, 0, -18}};
        for (const Waypoint* waypoint : Engine::FindObjectsOfType<Waypoint>())
            points.push_back(waypoint->GetTransform()->GetPosition());
        auto walks = [&]
        {
            std::vector<std::vector<Engine::Vector3>> all;
            for (std::size_t i = 1; i < points.size(); ++i)
            {
                Engine::Navigation::NavMeshPath path;
                Engine::Navigation::NavMesh::CalculatePath(points[0], points[i],
                                                           Engine::Navigation::NavMesh::kAllAreas, path);
                all.push_back(path.GetCorners());
            }
            return all;
        };
        const std::vector<std::vector<Engine::Vector3>> fromTheFile = walks();
        EXPECT_GT(std::count_if(fromTheFile.begin(), fromTheFile.end(), [](const auto& c) { return c.size() > 1; }), 4)
            << map;
        auto* surface = Engine::FindObjectOfType<Engine::Navigation::NavMeshSurface>();
        ASSERT_NE(surface, nullptr) << map;
        ASSERT_TRUE(surface->BuildNavMesh()) << map;
        const std::vector<std::vector<Engine::Vector3>> built = walks();
        ASSERT_EQ(fromTheFile.size(), built.size());
        for (std::size_t i = 0; i < built.size(); ++i)
        {
            ASSERT_EQ(fromTheFile[i].size(), built[i].size()) << map << " walk " << i;
            for (std::size_t k = 0; k < built[i].size(); ++k)
                EXPECT_TRUE(fromTheFile[i][k].x == built[i][k].x && fromTheFile[i][k].y == built[i][k].y &&
                            fromTheFile[i][k].z == built[i][k].z)
                    << map << " walk " << i << " corner " << k;
        }
        ASSERT_TRUE(Engine::SceneManager::UnloadScene(map));
    }
}

// A switch loads the next map while the one it replaces may still be there: the second map loaded beside
// the first puts its baked mesh in place without a word, and with the first map gone it walks exactly as
// the mesh its own scene builds, with nothing of the first map's walkable areas (its office's manager
// pose, which stands elsewhere) left in it.
TEST_F(BundledGameTest, TheSecondMapLoadedBesideTheFirstLoadsItsBakedMeshAndKeepsNothingOfTheFirst)
{
    namespace Nav = Engine::Navigation;
    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    const int pose = Nav::NavMesh::DefineArea(OfficeManager::AREA_NAME);
    for (const std::string map : {"Map_001", "Map_002"})
    {
        std::shared_ptr<BundleRequest> fetch = m_Assets->LoadAssetBundles(BundlesOf(map));
        ASSERT_TRUE(PumpUntil([&] { return fetch->IsDone(); })) << map;
        ASSERT_FALSE(fetch->IsError()) << fetch->Error();
    }
    ASSERT_TRUE(LoadMapScene("Map_001"));
    // The first map's manager pose, which the second map's office does not cover.
    const Engine::Vector3 firstPose{-14, 0, -24};
    const auto poseAt = [&](Engine::Vector3 at)
    {
        Nav::NavMeshHit hit;
        return Nav::NavMesh::SamplePosition(at, hit, 0.5f, Nav::NavMesh::kAllAreas) && hit.mask == (1 << pose);
    };
    ASSERT_TRUE(poseAt(firstPose));

    {
        Engine::LogCapture log;
        ASSERT_TRUE(LoadMapScene("Map_002"));
        for (const Engine::LogLine& line : log.GetLines())
            EXPECT_EQ(line.Text.find("navigation mesh"), std::string::npos) << line.Text;
    }
    ASSERT_TRUE(Engine::SceneManager::UnloadScene("Map_001"));
    ASSERT_TRUE(Nav::NavMesh::HasData());
    EXPECT_FALSE(poseAt(firstPose)) << "the first map's manager pose went with it";

    std::vector<Engine::Vector3> points{{-18, 0, -18}, {18, 0, 18}, {-18, 0, 18}, {18, 0, -18}, firstPose};
    for (const Waypoint* waypoint : Engine::FindObjectsOfType<Waypoint>())
        points.push_back(waypoint->GetTransform()->GetPosition());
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
    const std::vector<std::vector<Engine::Vector3>> beside = walks();
    auto* surface = Engine::FindObjectOfType<Nav::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    const int polygons = surface->GetPolygonCount();
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(surface->GetPolygonCount(), polygons) << "the mesh the second map's own scene builds";
    const std::vector<std::vector<Engine::Vector3>> alone = walks();
    ASSERT_EQ(beside.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
    {
        ASSERT_EQ(beside[i].size(), alone[i].size()) << "walk " << i;
        for (std::size_t k = 0; k < alone[i].size(); ++k)
            EXPECT_TRUE(beside[i][k].x == alone[i][k].x && beside[i][k].y == alone[i][k].y &&
                        beside[i][k].z == alone[i][k].z)
                << "walk " << i << " corner " << k;
    }
}

TEST_F(BundledGameTest, TheFirstMapsSimulationListsItsStationsAndTheMapStartsWithEach)
{
    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    ASSERT_TRUE(LoadMapScene("Map_001"));
    const SimManager* sim = SimManager::Instance();
    ASSERT_NE(sim, nullptr);

    std::vector<std::string> ids;
    for (int index = 0; const Station* station = sim->GetStation(index); ++index)
        ids.push_back(station->GetStationID());
    EXPECT_THAT(ids, ::testing::IsSupersetOf({"TicketBooth", "GiftShop", "Bar", "Washroom", "ConcessionStand"}));
    EXPECT_NE(sim->GetTicketBooth(), nullptr) << "a movie park's first station sells the tickets";
    // Cars are served at the drive-thru; the deluxe theater is one of the map's theaters.
    ASSERT_NE(sim->GetDriveThru(), nullptr);
    ids.push_back(sim->GetDriveThru()->GetStationID());
    std::vector<std::string> theaters;
    for (int index = 0; const Theater* theater = sim->GetTheater(index); ++index)
        theaters.push_back(theater->GetStationID());
    EXPECT_THAT(theaters, ::testing::IsSupersetOf({"MovieTheater", "DeluxeTheater"}));
    ids.insert(ids.end(), theaters.begin(), theaters.end());
    // Cars with drive-in tickets buy them at the booth and park at the drive-in, whose film the tech
    // tower projects and whose cars the VIP service serves.
    ASSERT_EQ(sim->GetDriveIns().size(), 1U);
    ASSERT_NE(sim->GetDriveInTicketBooth(), nullptr);
    ids.push_back(sim->GetDriveIns().front()->GetStationID());
    ids.push_back(sim->GetDriveInTicketBooth()->GetStationID());
    for (const Station* station : Engine::FindObjectsOfType<Station>())
        if (const std::string& id = station->GetStationID(); id == "TechTower" || id == "VIPService")
            ids.push_back(id);
    EXPECT_THAT(ids, ::testing::IsSupersetOf({"DriveIn", "DriveInTicketBooth", "TechTower", "VIPService"}));

    // Alien visitors come through a teleporter, buy their tickets at a display and visit their own
    // stations and theater; every one of those needs figures and an instance to own as well.
    std::vector<std::string> alienIds;
    for (int index = 0; const Teleporter* teleporter = sim->GetTeleporter(index); ++index)
        alienIds.push_back(teleporter->GetStationID());
    EXPECT_EQ(alienIds, std::vector<std::string>{"Alien_Teleporter"});
    EXPECT_NE(sim->GetRandomSpecialDisplay(), nullptr) << "alien visitors buy their tickets at a display";
    // (The simulation's own lists hold only owned stations, and no team owns anything here.)
    for (const Station* station : Engine::FindObjectsOfType<Station>())
        if (const std::string& id = station->GetStationID();
            id == "AlienSpa" || id == "SpaceStation" || id == "MonsterPettingZoo" || id == "AlienTheater")
            alienIds.push_back(id);
    EXPECT_THAT(alienIds, ::testing::IsSupersetOf({"AlienSpa", "SpaceStation", "MonsterPettingZoo", "AlienTheater"}));
    ids.insert(ids.end(), alienIds.begin(), alienIds.end());

    // A station the map's tuning does not list, or lists with no instance to buy, can never be owned,
    // and one without figures serves nobody.
    const QSDK::JSONNode allowed = GameManager::GetTuning("maps").Get("Map_001").Get("Stations");
    for (const std::string& id : ids)
    {
        EXPECT_TRUE(GameManager::GetTuning("stations").Get(id).Get("BaseStats").IsObject()) << id;
        ASSERT_TRUE(allowed.HasKey(id)) << id;
        EXPECT_GE(allowed.Get(id).Get("MinMax").Get(std::int64_t{1}).GetLong(), 1)
            << id << " can never be built";
    }
    // The park opens with these, so a new player's customers have somewhere to go.
    for (const char* id : {"TicketBooth", "GiftShop", "MovieTheater", "StaffRoom"})
        EXPECT_GE(allowed.Get(id).Get("MinMax").Get(std::int64_t{0}).GetLong(), 1)
            << id << " is not owned at the start";
    for (const std::string& id : alienIds)
        EXPECT_GE(allowed.Get(id).Get("MinMax").Get(std::int64_t{0}).GetLong(), 1)
            << id << " is not owned at the start";
    // The map's menus show its own icon for each of the stations it starts with.
    std::vector<std::string> shown = alienIds;
    shown.insert(shown.end(), {"DriveThru", "DeluxeTheater", "ConcessionStand", "DriveIn", "DriveInTicketBooth",
                               "TechTower", "VIPService"});
    for (const std::string& id : shown)
    {
        EXPECT_NE(StationIcon("Map_001", id), nullptr) << id;
        EXPECT_NE(StationIcon("Map_001", id), StationIcon(MapStationIconsLookup::DEFAULT, id)) << id;
    }
}

TEST_F(BundledGameTest, TheFirstMapsWalkInStationsAreServedWithItsOwnBundlesOnly)
{
    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    ASSERT_TRUE(LoadMapScene("Map_001"));
    const SimManager* sim = SimManager::Instance();
    ASSERT_NE(sim, nullptr);

    // Every station a customer visits hands the customer to a behaviour the customer carries.
    auto* customer = m_Assets->Load<Engine::GameObject>("Assets/People/Customer.prefab");
    ASSERT_NE(customer, nullptr);
    std::vector<std::string> carried;
    for (const StationBehaviour* behaviour : customer->GetComponents<StationBehaviour>())
        carried.push_back(behaviour->GetTypeName());
    std::vector<std::string> ids;
    for (int index = 0; const Station* station = sim->GetStation(index); ++index)
    {
        ids.push_back(station->GetStationID());
        for (auto moment :
             {Station::StationBehaviourType::HeadToStation, Station::StationBehaviourType::JoinLine,
              Station::StationBehaviourType::HeadOfLine})
        {
            if (const std::string name = station->GetStationBehaviour(moment); !name.empty())
            {
                EXPECT_THAT(carried, ::testing::Contains(name)) << station->GetStationID();
            }
        }
    }
    const std::vector<std::string> owned{"Arcade",  "Karaoke",     "PettingZoo",
                                         "Fishing", "TargetRange", "BumperCars"};
    const std::vector<std::string> locked{"HedgeMaze", "Trampoline", "Buffet",
                                          "LaserTag",  "BoatBattle", "BowlingAlley"};
    std::vector<std::string> walkIns = owned;
    walkIns.insert(walkIns.end(), locked.begin(), locked.end());
    EXPECT_THAT(ids, ::testing::IsSupersetOf(walkIns));

    // Half of them are open from the start; the others are bought for Regular, as the bar is.
    const QSDK::JSONNode allowed = GameManager::GetTuning("maps").Get("Map_001").Get("Stations");
    for (const std::string& id : owned)
        EXPECT_GE(allowed.Get(id).Get("MinMax").Get(std::int64_t{0}).GetLong(), 1) << id;
    for (const std::string& id : locked)
    {
        EXPECT_EQ(allowed.Get(id).Get("MinMax").Get(std::int64_t{0}).GetLong(), 0) << id;
        EXPECT_GT(allowed.Get(id).Get("Costs").Get(std::int64_t{0}).Get("Regular").GetLong(), 0) << id;
    }

    // The map shows its own icon for each, and neither its station icons nor any upgrade icons of its
    // stations lie in another map's bundle: the first map plays offline from the package.
    for (const std::string& id : walkIns)
    {
        EXPECT_NE(StationIcon("Map_001", id), nullptr) << id;
        EXPECT_NE(StationIcon("Map_001", id), StationIcon(MapStationIconsLookup::DEFAULT, id)) << id;
    }
    const std::vector<std::string> stationIDs = MapsTuning::GetStationIDs("Map_001");
    auto* upgrades = m_Assets->Load<SpriteLookupAssetLookup>("Assets/Lookups/StationUpgradeIcons.asset");
    ASSERT_NE(upgrades, nullptr);
    SpriteAssetLookup* icons = MapIcons()->GetLookup("Map_001");
    ASSERT_NE(icons, nullptr);
    for (const std::vector<std::string>& bundles :
         {upgrades->GetBundlesNeeded(stationIDs), icons->GetBundlesNeeded(stationIDs)})
        EXPECT_THAT(bundles, ::testing::Each(::testing::AnyOf("common", "library", "map_001")));
}

TEST_F(BundledGameTest, EveryStationOfTheFirstMapCanBeWalkedToFromTheEntranceAndEachOfItsLines)
{
    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    ASSERT_TRUE(LoadMapScene("Map_001"));
    const SimManager* sim = SimManager::Instance();
    ASSERT_NE(sim, nullptr);
    ASSERT_TRUE(Engine::Navigation::NavMesh::HasData()) << "the map's ground builds its walking mesh";
    const Waypoint* entrance = sim->GetBuildingEntrance();
    ASSERT_NE(entrance, nullptr);
    const int walkable = Engine::Navigation::NavMesh::GetAreaMask("Walkable");

    // A customer walks from the entrance to a station's waypoint and on to its lines; a station that
    // covers either with something not walkable, or stands off the ground, leaves its customers stuck.
    auto reachable = [&](Engine::Vector3 target)
    {
        Engine::Navigation::NavMeshPath path;
        return Engine::Navigation::NavMesh::CalculatePath(entrance->GetTransform()->GetPosition(), target,
                                                          walkable, path) &&
               path.GetStatus() == Engine::Navigation::NavMeshPathStatus::PathComplete &&
               !path.GetCorners().empty() &&
               Engine::Vector3::Distance(path.GetCorners().back(), target) < 0.5f;
    };
    int checked = 0;
    for (int index = 0; const Station* station = sim->GetStation(index); ++index)
    {
        const Waypoint* waypoint = station->GetStationWaypoint();
        ASSERT_NE(waypoint, nullptr) << station->GetStationID();
        EXPECT_TRUE(reachable(waypoint->GetTransform()->GetPosition())) << station->GetStationID();
        for (const auto& entry : station->GetLines())
            if (const Line* line = entry.Get())
            {
                EXPECT_TRUE(reachable(line->GetTransform()->GetPosition()))
                    << station->GetStationID() << " line " << line->GetGameObject()->GetName();
            }
        ++checked;
    }
    EXPECT_GE(checked, 16) << "the booth, the gift shop, the bar, the washroom and the walk-in stations";
}

// Buying an instance of a station owns the scene object that stands for it: without one the purchase
// is paid for but nothing opens in the park, the office finds nothing at the instance's registry path
// and the instance's customers have nowhere to go.
TEST_F(BundledGameTest, EveryInstanceTheFirstMapSellsHasItsOwnStationInThePark)
{
    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    ASSERT_TRUE(LoadMapScene("Map_001"));
    const SimManager* sim = SimManager::Instance();
    ASSERT_NE(sim, nullptr);
    const std::vector<Station*> stations = Engine::FindObjectsOfType<Station>(true);
    const QSDK::JSONNode allowed = GameManager::GetTuning("maps").Get("Map_001").Get("Stations");
    const Waypoint* entrance = sim->GetBuildingEntrance();
    ASSERT_NE(entrance, nullptr);
    const int walkable = Engine::Navigation::NavMesh::GetAreaMask("Walkable");
    auto reachable = [&](Engine::Vector3 target)
    {
        Engine::Navigation::NavMeshPath path;
        return Engine::Navigation::NavMesh::CalculatePath(entrance->GetTransform()->GetPosition(), target,
                                                          walkable, path) &&
               path.GetStatus() == Engine::Navigation::NavMeshPathStatus::PathComplete &&
               !path.GetCorners().empty() &&
               Engine::Vector3::Distance(path.GetCorners().back(), target) < 0.5f;
    };
    int instances = 0;
    for (const std::string& id : allowed.GetKeys())
    {
        const QSDK::JSONNode entry = allowed.Get(id);
        if (!entry.IsObject() || !entry.HasKey("MinMax"))
            continue;
        const Station* origin = nullptr;
        for (std::int64_t index = 0, count = entry.Get("MinMax").Get(std::int64_t{1}).GetLong(); index < count; ++index)
        {
            ++instances;
            const auto found = std::find_if(stations.begin(), stations.end(), [&](const Station* station)
                                            { return station->GetStationID() == id && station->GetStationIndex() == index; });
            ASSERT_NE(found, stations.end()) << id << " instance " << index << " has no station in the map";
            const Station* station = *found;
            if (index == 0)
            {
                origin = station;
                continue;
            }
            EXPECT_FALSE(station->GetTransform()->GetPosition() == origin->GetTransform()->GetPosition())
                << id << " " << index << " stands on its first instance";
            // Its customers walk to it from the entrance, to its waypoint and its lines.
            EXPECT_TRUE(reachable(station->GetStationWaypoint()->GetTransform()->GetPosition())) << id << " " << index;
            for (const auto& line : station->GetLines())
                if (line.Get() != nullptr)
                {
                    EXPECT_TRUE(reachable(line.Get()->GetTransform()->GetPosition())) << id << " " << index;
                }
        }
    }
    EXPECT_GE(instances, 30);
}

TEST_F(BundledGameTest, TheFirstMapsBusAndVIPTemplatesComeFromTheBundledGame)
{
    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    ASSERT_TRUE(LoadMapScene("Map_001"));

    // The map's tuning names the templates the simulation loads from the sim resources.
    const QSDK::JSONNode map = GameManager::GetTuning("maps").Get("Map_001");
    const std::string busName = map.Get({"BusService", "prefab"}).GetString();
    const std::string vipName = map.Get({"vip", "prefab"}).GetString();
    auto* bus = m_Assets->Load<Engine::GameObject>("Assets/SimResources/Cars/" + busName + ".prefab");
    auto* car = m_Assets->Load<Engine::GameObject>("Assets/SimResources/VIP/" + vipName + ".prefab");
    auto* heli = m_Assets->Load<Engine::GameObject>("Assets/SimResources/VIP/VIPHeli.prefab");
    ASSERT_NE(bus, nullptr) << busName;
    ASSERT_NE(car, nullptr) << vipName;
    ASSERT_NE(heli, nullptr);
    const TrafficFlowBus* trafficBus = bus->GetComponent<TrafficFlowBus>();
    ASSERT_NE(trafficBus, nullptr);
    EXPECT_NE(trafficBus->m_BusDoor.Get(), nullptr) << "the passengers step out at its door";
    EXPECT_NE(trafficBus->m_BusServiceDisplayID.Get(), nullptr) << "its popup says when the bus waits";
    const VIP* vip = car->GetComponent<VIP>();
    ASSERT_NE(vip, nullptr);
    EXPECT_NE(vip->m_Vehicle.Get(), nullptr);
    EXPECT_NE(vip->m_Person.Get(), nullptr);
    EXPECT_NE(vip->m_VIPScreen.Get(), nullptr);
    EXPECT_NE(heli->GetComponent<HelicopterVIP>(), nullptr);

    // Both come in on the VIP road and the VIP walks to its spot; a flying VIP has its three waypoints.
    const SimManager* sim = SimManager::Instance();
    ASSERT_NE(sim, nullptr);
    const TrafficFlowParkingLot* lot = sim->GetTrafficFlowParkingLot();
    ASSERT_NE(lot, nullptr);
    ASSERT_NE(lot->GetTrafficFlowManager(), nullptr);
    EXPECT_FALSE(lot->GetTrafficFlowManager()->GetPathToVipParking().empty());
    EXPECT_FALSE(lot->GetTrafficFlowManager()->GetPathToExitParkingLotFromVIPParking().empty());
    EXPECT_EQ(lot->m_helicopterVIPWaypoints.size(), 3u);
    EXPECT_NE(Engine::GameObject::Find("VIPSpot"), nullptr);
}

} // namespace
