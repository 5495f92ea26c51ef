// Ambient life of the bundled first map: its ski hill, rink, animals and decorations load from the
// map's bundle, stay in their corner of the park and live on their own once the map runs.

#include "support/AssetTestWorld.h"

#include "audio/SceneMusic.h"
#include "simulation/AmbientSkier.h"
#include "simulation/Animal.h"
#include "simulation/DecorationAnimationPlayer.h"
#include "simulation/SkatingRink.h"
#include "simulation/SkiHill.h"
#include "stations/ParkTypes.h"
#include "stations/Waypoint.h"

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioTypes.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AssetTestWorld;

namespace
{
// Sets up a session on the bundled game and gives the test its steps: load a map, run it for a
// while and tell whether a place lies in the scenery's corner.
class BundledAmbientMapTest : public AssetTest
{
protected:
    // The base set-up comes first, and the types are registered before a scene is loaded, so that
    // the components stored in the map can be created.
    void SetUp() override
    {
        AssetTest::SetUp();
        SceneMusic::RegisterType();
        Engine::Audio::RegisterTypes();
        Engine::Animation::RegisterTypes();
        ParkTypes::Register();
        UseBundledGame();
    }

    // Loads the map beside the scenes already open and pumps until the operation ends. False if no
    // operation was started, the pumping gave up, or the operation ended without the scene being
    // loaded.
    bool LoadMapScene(const std::string& map)
    {
        auto operation = Engine::SceneManager::LoadSceneAsync(map, Engine::LoadSceneMode::Additive);
        return operation != nullptr && PumpUntil([&] { return operation->IsDone(); }) &&
               Engine::SceneManager::GetSceneByName(map).IsLoaded();
    }

    // Advances in fixed steps of a sixtieth of a second. The cast drops any part of a frame, so 60
    // seconds come to about 3600 frames, possibly one fewer through float rounding.
    void RunSeconds(float seconds)
    {
        constexpr float step = 1.0f / 60.0f;
        Session().GetRuntime().AdvanceFrames(static_cast<int>(seconds / step), step);
    }

    // Inside the map's south-west corner, which ambient life has to itself.
    static bool InCorner(Engine::Vector3 p)
    {
        // Height is ignored and the edges count as inside: x -40, z -10 is in the corner at any
        // height, x -40, z 5 is not.
        return p.x >= -50.0f && p.x <= -30.0f && p.z >= -25.0f && p.z <= 0.0f;
    }
};

// First checks where the loaded scenery stands, then runs the map for a minute and checks that it
// moved without leaving the corner.
TEST_F(BundledAmbientMapTest, TheFirstMapsSceneryLivesInItsCorner)
{
    // The map's bundle must be ready before its scene can be loaded, so a failure here ends the
    // test with the reason given.
    InitResult& init = InitializeAndWait({"map_001"});
    ASSERT_TRUE(init.Success) << init.Error;
    ASSERT_TRUE(LoadMapScene("Map_001"));

    const std::vector<SkiHill*> hills = Engine::FindObjectsOfType<SkiHill>();
    const std::vector<SkatingRink*> rinks = Engine::FindObjectsOfType<SkatingRink>();
    const std::vector<Animal*> animals = Engine::FindObjectsOfType<Animal>();
    const std::vector<DecorationAnimationPlayer*> decorations =
        Engine::FindObjectsOfType<DecorationAnimationPlayer>();
    // These counts end the test when they fail, because front() is called on the hills and rinks
    // below and must not meet an empty list.
    ASSERT_EQ(hills.size(), 1u);
    ASSERT_EQ(rinks.size(), 1u);
    ASSERT_GE(animals.size(), 2u);
    ASSERT_GE(decorations.size(), 3u);

    // Every place of the corner's scenery is in the corner and on walkable ground where it is walked to.
    SkiHill* hill = hills.front();
    for (const SkiHill::SkiHillWaypoints& stage : hill->m_skiHillWaypoints)
        for (const auto& point : stage.m_waypoints)
            EXPECT_TRUE(InCorner(point.Get()->GetPosition())) << point.Get()->GetName();
    EXPECT_TRUE(InCorner(hill->GetSpawnPoint()->GetPosition()));
    // Gathers the places someone walks to, starting with the chairlift; only these are held
    // against the walkable ground, not the ski run's points or the spawn point.
    std::vector<const Waypoint*> walkedTo{hill->GetChairliftWaypoint()};
    for (const Animal* animal : animals)
    {
        EXPECT_TRUE(InCorner(animal->GetTransform()->GetPosition())) << animal->GetName();
        // An animal may have no walkable area, which is skipped here; a null entry among its
        // waypoints is kept and fails the assertion below.
        if (animal->m_walkableArea.Get() != nullptr)
            walkedTo.push_back(animal->m_walkableArea.Get());
        for (const auto& waypoint : animal->m_waypoints)
            walkedTo.push_back(waypoint.Get());
    }
    for (const Waypoint* waypoint : walkedTo)
    {
        ASSERT_NE(waypoint, nullptr);
        const Engine::Vector3 at = waypoint->GetTransform()->GetPosition();
        EXPECT_TRUE(InCorner(at)) << waypoint->GetName();
        Engine::Navigation::NavMeshHit hit;
        // Walkable ground within 0.5 units is enough, so a waypoint may stand slightly above or
        // beside it.
        EXPECT_TRUE(Engine::Navigation::NavMesh::SamplePosition(at, hit, 0.5f,
                                                                Engine::Navigation::NavMesh::kAllAreas))
            << waypoint->GetName() << " is off the walkable ground";
    }
    for (const DecorationAnimationPlayer* decoration : decorations)
        EXPECT_TRUE(InCorner(decoration->GetTransform()->GetPosition())) << decoration->GetName();

    // Positions are noted in the order of the animals list, so the same index finds the same
    // animal after the run.
    std::vector<Engine::Vector3> animalsAt;
    for (const Animal* animal : animals)
        animalsAt.push_back(animal->GetTransform()->GetPosition());
    RunSeconds(60.0f);

    std::size_t out = 0;
    // Only skiers whose object is active count as out; the list may also hold inactive ones.
    for (const auto& skier : hill->GetAllSkiers())
        out += skier.Get()->GetGameObject()->GetActiveSelf() ? 1 : 0;
    EXPECT_GT(out, 0u) << "skiers are on the hill";
    bool moved = false;
    // One active skier more than 1 unit from the spawn point is enough, since others may only just
    // have set off.
    for (const auto& skier : hill->GetAllSkiers())
        moved =
            moved ||
            (skier.Get()->GetGameObject()->GetActiveSelf() &&
             (skier.Get()->GetTransform()->GetPosition() - hill->GetSpawnPoint()->GetPosition()).Magnitude() >
                 1.0f);
    EXPECT_TRUE(moved) << "skiers ski down from the top";
    // Asks for the state on the animator's first layer, so a skater left in another state after
    // the minute fails.
    for (const auto& skater : rinks.front()->m_animators)
        EXPECT_TRUE(skater.Get()->GetCurrentAnimatorStateInfo(0).IsName("Skate"));
    for (std::size_t i = 0; i < animals.size(); ++i)
    {
        const Engine::Vector3 now = animals[i]->GetTransform()->GetPosition();
        // Measures start against end, not the path walked, so an animal back within 0.1 units of
        // its start would count as not having moved.
        EXPECT_GT((now - animalsAt[i]).Magnitude(), 0.1f) << animals[i]->GetName() << " has walked";
        EXPECT_TRUE(InCorner(now)) << animals[i]->GetName();
    }
    // A timer still at 0 after the minute would mean that the decoration's player never ran.
    for (const DecorationAnimationPlayer* decoration : decorations)
        EXPECT_GT(decoration->GetTimer(), 0.0f) << decoration->GetName() << " has played";
}
} // namespace
