// The bundled game's maps as bundles: the first map ships in the package, the second is fetched from
// the content server on first play; both load, switch and switch back with their station icons.

#include "support/AssetTestWorld.h"

#include "audio/SceneMusic.h"
#include "boot/GameManager.h"
#include "managers/SimManager.h"
#include "stations/ParkTypes.h"
#include "stations/Station.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/Application.h"
#include "Engine/Audio/AudioTypes.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"

#include <gmock/gmock.h>

#include <cstdint>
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
    EXPECT_THAT(ids, ::testing::IsSupersetOf({"TicketBooth", "GiftShop", "Bar", "Washroom"}));
    EXPECT_NE(sim->GetTicketBooth(), nullptr) << "a movie park's first station sells the tickets";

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
}

} // namespace
