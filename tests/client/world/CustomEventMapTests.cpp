// Event-map objects: which set a map takes, where each kind of object goes and how the simulation is
// told, the authoring tool's leftovers, and the callbacks that wait for the navigation mesh rebuild.

#include "support/ClientTestSession.h"

#include "world/CustomEventMapData.h"
#include "world/CustomEventMapPrefabManager.h"

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshSource.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Transform.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using Type = ECustomEventPrefabType;

namespace
{
// The fixture builds a small map by hand, replaces the simulation's two hooks with recorders, and
// lets each test fill the prefab set before it creates a manager.
class CustomEventMapTest : public MarqueeTest::ClientTest
{
protected:
    void SetUp() override
    {
        MarqueeTest::ClientTest::SetUp();
        m_Set = Engine::DataAsset::Create<CustomEventMapPrefabData>();
        m_Data = Engine::DataAsset::Create<CustomEventMapData>();
        // One set is listed under two keys, so a test can load the same objects as Event_Beach or
        // as Map_002.
        m_Data->m_mapData.push_back({{"Event_Beach", "Map_002"}, m_Set});

        Engine::GameObject* map = Engine::GameObject::Create("Map");
        m_Surface = map->AddComponent<Engine::Navigation::NavMeshSurface>();
        m_Surface->SetRegion({0, 0, 0}, {60, 10, 60});
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->GetTransform()->SetParent(map->GetTransform());
        // The ground is a 40 by 40 slab 0.1 thick. Its centre lies at -0.05, so the walkable top
        // is at height 0, inside the surface's region.
        ground->AddComponent<Engine::Navigation::NavMeshSource>()->SetBox({0, -0.05f, 0}, {40, 0.1f, 40});
        // MakeManager looks these parents up by name, so the names here and there must agree.
        for (const char* parent : {"Stations", "ParkingLots", "Scenery"})
            Engine::GameObject::Create(parent)->GetTransform()->SetParent(map->GetTransform());

        // The hooks are shared by all managers and capture this fixture. They record the name and
        // kind of each object in the order of the calls.
        CustomEventMapPrefabManager::Simulation().SetCustomEventMapPrefabData =
            [this](Engine::GameObject* placed, Type type) { m_Registered.emplace_back(Name(placed), type); };
        CustomEventMapPrefabManager::Simulation().RemoveCustomEventMapPrefabData =
            [this](Engine::GameObject* placed, Type type)
        { m_Unregistered.emplace_back(Name(placed), type); };
    }

    void TearDown() override
    {
        // The hooks must be reset before the fixture goes away, or a later call would reach a
        // destroyed object through the captured pointer.
        CustomEventMapPrefabManager::ResetSimulation();
        MarqueeTest::ClientTest::TearDown();
    }

    // A copy named Stand(Clone) gives Stand. Without the suffix find returns npos, and substr then
    // keeps the whole name, so authored objects work too.
    static std::string Name(const Engine::GameObject* object)
    {
        const std::string name = object->GetName();
        return name.substr(0, name.find("(Clone)"));
    }

    // A template (in no parent, inactive so that it is not part of the map) and its set entry.
    void AddTemplate(const std::string& name, Type type, Engine::Vector3 position, bool inDictionary = true)
    {
        Engine::GameObject* prefab = Engine::GameObject::Create(name);
        prefab->SetActive(false);
        const std::string path = "Assets/Event/" + name + ".prefab";
        // The path links the two halves: the set entry names it and the template map is keyed by
        // it. With inDictionary false the entry stays in the set but has no template to copy.
        m_Set->m_prefabData.push_back({type, position, path});
        if (inDictionary)
            m_Templates[path] = prefab;
    }

    CustomEventMapPrefabManager* MakeManager(std::vector<std::pair<Engine::GameObject*, Type>> authored = {})
    {
        Engine::GameObject* object = Engine::GameObject::Create("EventMap");
        // The object stays inactive while its fields are filled, so that the manager's start-up
        // work sees the data, the parents and the authored objects.
        object->SetActive(false);
        auto* manager = object->AddComponent<CustomEventMapPrefabManager>();
        manager->m_customEventMapData = m_Data;
        manager->m_navMeshBuilder = m_Surface;
        manager->m_stationParent = Engine::GameObject::Find("Stations");
        manager->m_parkingLotParent = Engine::GameObject::Find("ParkingLots");
        manager->m_enviromentParent = Engine::GameObject::Find("Scenery");
        for (auto& [placed, type] : authored)
        {
            // The two lists run in parallel: the type at an index belongs to the object at the
            // same index, so both must grow together.
            manager->m_instaniatedObjects.emplace_back(placed);
            manager->m_instaniatedObjectsType.push_back(type);
        }
        object->SetActive(true); // created as its scene loads
        return manager;
    }

    // The placed copy of a template (the templates are inactive, and so are their copies).
    static Engine::GameObject* Placed(const CustomEventMapPrefabManager* manager, const std::string& name)
    {
        // Searches the manager's own list, where an entry may have become null, and returns the
        // first copy whose name matches without its suffix.
        for (const auto& placed : manager->PlacedObjects())
            if (placed.Get() != nullptr && Name(placed.Get()) == name)
                return placed.Get();
        return nullptr;
    }

    static std::string ParentOf(const CustomEventMapPrefabManager* manager, const std::string& name)
    {
        // The text for a missing copy makes a comparison fail with a readable message instead of
        // following a null pointer. A copy that exists is expected to have a parent.
        Engine::GameObject* placed = Placed(manager, name);
        return placed != nullptr ? placed->GetTransform()->GetParent()->GetGameObject()->GetName() : "(none)";
    }

    CustomEventMapPrefabData* m_Set = nullptr;
    CustomEventMapData* m_Data = nullptr;
    Engine::Navigation::NavMeshSurface* m_Surface = nullptr;
    // Filled by AddTemplate and handed to LoadPrefabs by the test, in place of templates loaded
    // from assets.
    CustomEventMapPrefabManager::TemplateMap m_Templates;
    std::vector<std::pair<std::string, Type>> m_Registered;
    std::vector<std::pair<std::string, Type>> m_Unregistered;
};

// The first entry matches but has no set, so the search goes on to the second, which lists the key
// in two spellings. The third is never reached by the search and answers only when asked directly.
TEST_F(CustomEventMapTest, AMapTakesTheFirstSetThatListsItsKeyExactly)
{
    auto* other = Engine::DataAsset::Create<CustomEventMapPrefabData>();
    CustomEventMapData data;
    data.m_mapData.push_back({{"Map_003"}, nullptr}); // lists the key, but has no set
    data.m_mapData.push_back({{"map_003", "Map_003"}, m_Set});
    data.m_mapData.push_back({{"Map_003"}, other});
    EXPECT_EQ(data.TryGetCustomEventPrefabData("Map_003"), m_Set);
    // Only the case differs from a listed key, and that is enough for no match.
    EXPECT_EQ(data.TryGetCustomEventPrefabData("MAP_003"), nullptr);
    EXPECT_EQ(data.m_mapData[2].GetCustomEventMapPrefabData("Map_003"), other);
    EXPECT_EQ(data.m_mapData[2].GetCustomEventMapPrefabData("Map_002"), nullptr);
}

// Each kind goes under its parent at its position; the simulation is told of every placed object
// with its kind (it takes the ones it has lists for); a template the dictionary lacks is skipped.
TEST_F(CustomEventMapTest, ObjectsArePlacedUnderTheParentOfTheirKindAndHandedToTheSimulation)
{
    // One template for each kind, so that the table of parents below covers the whole choice,
    // including None.
    const std::pair<const char*, Type> kinds[] = {
        {"Stand", Type::Station},         {"Coaster", Type::SpecialStation},
        {"Cinema", Type::SpecialTheater}, {"Booth", Type::SpecialTicketBooth},
        {"Lot", Type::ParkingLot},        {"Palms", Type::Enviroment},
        {"Portal", Type::Teleporter},     {"Fountain", Type::Prop},
        {"Office", Type::ManagersOffice}, {"Marker", Type::None},
    };
    for (const auto& [name, type] : kinds)
        AddTemplate(name, type, {1, 0, 2});
    // This entry makes eleven in the set, but only ten can be placed.
    AddTemplate("NotLoaded", Type::Prop, {0, 0, 0}, false);
    CustomEventMapPrefabManager* manager = MakeManager();
    manager->LoadPrefabs("Map_002", m_Templates);

    // Props and objects of kind None have no parent of their own and stay under the manager's
    // object. The special kinds, the teleporter and the office share the stations' parent.
    const std::pair<const char*, const char*> parents[] = {
        {"Stand", "Stations"},  {"Coaster", "Stations"}, {"Cinema", "Stations"}, {"Booth", "Stations"},
        {"Lot", "ParkingLots"}, {"Palms", "Scenery"},    {"Portal", "Stations"}, {"Fountain", "EventMap"},
        {"Office", "Stations"}, {"Marker", "EventMap"},
    };
    for (const auto& [name, parent] : parents)
        EXPECT_EQ(ParentOf(manager, name), parent) << name;
    EXPECT_EQ(Placed(manager, "Lot")->GetTransform()->GetLocalPosition(), Engine::Vector3(1, 0, 2));
    EXPECT_EQ(Placed(manager, "NotLoaded"), nullptr);
    ASSERT_EQ(m_Registered.size(), 10u);
    // Lot is the fifth entry of the set, so finding it at index 4 shows that the simulation is
    // told in the set's order.
    EXPECT_EQ(m_Registered[4], std::make_pair(std::string("Lot"), Type::ParkingLot));
    EXPECT_EQ(manager->PlacedObjects().size(), 10u);

    // A second load with the same key must neither add copies nor replace the list.
    manager->LoadPrefabs("Map_002", m_Templates);
    EXPECT_EQ(manager->PlacedObjects().size(), 10u) << "placed once per scene";
}

TEST_F(CustomEventMapTest, TheAuthoringToolsObjectsAreRemovedWhenTheManagerIsCreated)
{
    Engine::GameObject* stand = Engine::GameObject::Create("PreviewStand");
    Engine::GameObject* lot = Engine::GameObject::Create("PreviewLot");
    MakeManager({{stand, Type::Station}, {lot, Type::ParkingLot}});
    // The simulation is told while the manager is being activated, before any frame has run, and
    // in the order of the authored lists.
    EXPECT_THAT(m_Unregistered, ElementsAre(std::make_pair(std::string("PreviewStand"), Type::Station),
                                            std::make_pair(std::string("PreviewLot"), Type::ParkingLot)));
    // The objects are looked for only after a frame, which leaves room for a removal that takes
    // effect at the frame's end.
    Session().PumpFrames(1);
    EXPECT_EQ(Engine::GameObject::Find("PreviewStand"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("PreviewLot"), nullptr);
}

// Callbacks registered before the rebuild wait for it and run in order; one registered later runs at
// once. A map the data does not list starts no rebuild and lets its waiting callbacks run at once.
TEST_F(CustomEventMapTest, CallbacksRunWhenTheRebuiltMeshIsInPlace)
{
    AddTemplate("Deck", Type::Enviroment, {5, 0, 5});
    CustomEventMapPrefabManager* manager = MakeManager();
    std::vector<std::string> ran;
    manager->RegisterOnNavmeshComplete([&] { ran.push_back("first"); });
    manager->RegisterOnNavmeshComplete([&] { ran.push_back("second"); });
    manager->LoadPrefabs("Event_Beach", m_Templates);
    // The rebuild is still running when LoadPrefabs returns. If it finished inside the call, the
    // callbacks would already have run and the next check would fail.
    EXPECT_FALSE(manager->IsDynamicNavmeshLoaded());
    EXPECT_TRUE(ran.empty());
    // Frames are pumped until the manager reports the mesh, with a limit so that a rebuild that
    // never ends fails the test instead of hanging it.
    ASSERT_TRUE(Session().PumpUntil([&] { return manager->IsDynamicNavmeshLoaded(); }, 10));
    EXPECT_THAT(ran, ElementsAre("first", "second"));
    EXPECT_TRUE(m_Surface->HasData());
    // The mesh is already in place, so this callback has to run inside the call. No frame is
    // pumped before the check.
    manager->RegisterOnNavmeshComplete([&] { ran.push_back("late"); });
    EXPECT_THAT(ran, ElementsAre("first", "second", "late"));

    // A second manager is needed because the first has already loaded its objects. Map_001 is in
    // none of the data's keys, so there is nothing to place or wait for.
    CustomEventMapPrefabManager* unlisted = MakeManager();
    bool populated = false;
    unlisted->RegisterOnNavmeshComplete([&] { populated = true; });
    unlisted->LoadPrefabs("Map_001", m_Templates);
    EXPECT_TRUE(populated) << "the world is populated with the scene's own mesh";
    EXPECT_TRUE(unlisted->PlacedObjects().empty());
}
} // namespace
