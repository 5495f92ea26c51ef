// Physics: ray casts against boxes, spheres and capsules (hits sorted, masks and triggers honoured,
// the buffer keeping the nearest), plane casts, bounds, and the bad inputs that hit nothing.

#include "../EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/Plane.h"
#include "Engine/Resources.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/CapsuleCollider.h"
#include "Engine/World/LayerMask.h"
#include "Engine/World/Physics.h"
#include "Engine/World/SphereCollider.h"
#include "Engine/World/WorldTypes.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <limits>

using namespace EngineTests;
using namespace Engine::World;

namespace
{
// Casts rays at a few simply placed colliders and compares the hits with distances that can be
// worked out by hand. Most tests use the same row of shapes along the z axis, built by MakeRow,
// and look down it with one shared ray; they differ in mask, distance, trigger setting or which
// colliders are switched on. Others build a single shape to test its geometry, or feed in bad
// input and count the warnings. Planes are cast against directly, without any collider.
class PhysicsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterTypes();
    }

    // Creates an object holding one collider of type T and returns the collider, so that the
    // caller can go on to shape it. The object can be found later by its name.
    template <class T> T* At(const std::string& name, Engine::Vector3 position, int layer = 0)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->SetLayer(layer);
        return go->AddComponent<T>();
    }

    // Along +z from the origin: a box at 10 (its face at 9.5), a sphere at 5 (surface at 4.5), a
    // capsule lying across at 15 (surface at 14.5), a trigger box at 7 and a box on layer 4 at 3.
    void MakeRow()
    {
        At<BoxCollider>("Box", {0, 0, 10});
        At<SphereCollider>("Sphere", {0, 0, 5});
        auto* capsule = At<CapsuleCollider>("Capsule", {0, 0, 15});
        // Direction 0 lays the capsule along x, so the ray meets its side at 15 - 0.5 = 14.5.
        // Along z, the same height of 4 would put its cap at 15 - 2 = 13.
        capsule->SetDirection(0);
        capsule->SetHeight(4.0f);
        At<BoxCollider>("Trigger", {0, 0, 7})->SetIsTrigger(true);
        At<BoxCollider>("Water", {0, 0, 3}, 4);
    }

    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits)
    {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits)
        {
            names.push_back(hit.GetGameObject()->GetName());
        }
        return names;
    }

    const Engine::Ray m_Forward{Engine::Vector3{0, 0, 0}, Engine::Vector3{0, 0, 1}};
};

TEST_F(PhysicsTest, HitsOfMixedCollidersComeNearestFirstUnderTheMask)
{
    MakeRow();
    struct Case
    {
        const char* Name;
        float MaxDistance;
        int Mask;
        QueryTriggerInteraction Triggers;
        std::vector<std::string> Expected;
    };
    // The row is listed out of distance order when built, so the expected lists also prove the
    // sorting. With a limit of 10 the box still counts, its face being at 9.5, while the capsule
    // at 14.5 does not.
    const Case cases[] = {
        {"every layer",
         Physics::kInfinity,
         Physics::kAllLayers,
         QueryTriggerInteraction::UseGlobal,
         {"Water", "Sphere", "Trigger", "Box", "Capsule"}},
        {"default mask skips nothing on layer 4",
         Physics::kInfinity,
         Physics::kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         {"Water", "Sphere", "Trigger", "Box", "Capsule"}},
        {"layer 0 only",
         Physics::kInfinity,
         1 << 0,
         QueryTriggerInteraction::UseGlobal,
         {"Sphere", "Trigger", "Box", "Capsule"}},
        {"triggers ignored",
         Physics::kInfinity,
         1 << 0,
         QueryTriggerInteraction::Ignore,
         {"Sphere", "Box", "Capsule"}},
        {"within 10",
         10.0f,
         Physics::kAllLayers,
         QueryTriggerInteraction::UseGlobal,
         {"Water", "Sphere", "Trigger", "Box"}},
        {"layer 4 only", Physics::kInfinity, 1 << 4, QueryTriggerInteraction::UseGlobal, {"Water"}},
        {"no layer", Physics::kInfinity, 0, QueryTriggerInteraction::UseGlobal, {}},
    };
    for (const Case& c : cases)
    {
        const std::vector<RaycastHit> hits =
            Physics::RaycastAll(m_Forward, c.MaxDistance, c.Mask, c.Triggers);
        EXPECT_EQ(Names(hits), c.Expected) << c.Name;
        for (std::size_t i = 1; i < hits.size(); ++i)
        {
            // Equal distances are allowed, as no order is promised between them.
            EXPECT_LE(hits[i - 1].distance, hits[i].distance) << c.Name;
        }
    }
}

TEST_F(PhysicsTest, HitsGiveDistancePointNormalAndTheirObject)
{
    MakeRow();
    // The mask drops Water on layer 4 and leaves four hits. The trigger's face is at 7 - 0.5 =
    // 6.5.
    const std::vector<RaycastHit> hits = Physics::RaycastAll(m_Forward, Physics::kInfinity, 1 << 0);
    ASSERT_EQ(hits.size(), 4u);
    const float expected[] = {4.5f, 6.5f, 9.5f, 14.5f};
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        EXPECT_NEAR(hits[i].distance, expected[i], 1e-4f) << Names(hits)[i];
        EXPECT_NEAR(hits[i].point.z, expected[i], 1e-4f) << Names(hits)[i];
        // The normals point back towards the ray's start, against its direction, on flat and
        // curved surfaces alike.
        EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-4f) << Names(hits)[i];
        EXPECT_EQ(hits[i].GetTransform(), hits[i].collider->GetTransform());
    }
    RaycastHit first;
    // The single cast must agree with the first entry of the full list under the same mask.
    ASSERT_TRUE(Physics::Raycast(m_Forward, first, Physics::kInfinity, 1 << 0));
    EXPECT_EQ(first.GetGameObject()->GetName(), "Sphere");
}

TEST_F(PhysicsTest, ABufferKeepsTheNearestHitsInOrder)
{
    MakeRow();
    std::array<RaycastHit, 3> buffer{};
    // Five colliders lie on the ray but only three fit. The result is the number of entries
    // written, and those must be the nearest three, not the first three found.
    EXPECT_EQ(Physics::RaycastNonAlloc(m_Forward, buffer, Physics::kInfinity, Physics::kAllLayers), 3);
    EXPECT_EQ(buffer[0].GetGameObject()->GetName(), "Water");
    EXPECT_EQ(buffer[1].GetGameObject()->GetName(), "Sphere");
    EXPECT_EQ(buffer[2].GetGameObject()->GetName(), "Trigger");
    std::array<RaycastHit, 8> roomy{};
    // With room to spare the count is 5, and it is the count, not the buffer's size, that tells
    // how many entries hold hits.
    EXPECT_EQ(Physics::RaycastNonAlloc(m_Forward, roomy), 5);
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHitUntilBack)
{
    MakeRow();
    // The collider is kept in a variable because it is enabled again below.
    auto* sphere = Engine::GameObject::Find("Sphere")->GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    Engine::GameObject::Find("Water")->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(m_Forward, hit));
    // Water at 2.5 and Sphere at 4.5 are both out, so the trigger at 6.5 is the nearest left. This
    // covers a disabled component and an inactive object in one cast.
    EXPECT_EQ(hit.GetGameObject()->GetName(), "Trigger");
    sphere->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(m_Forward, hit));
    EXPECT_EQ(hit.GetGameObject()->GetName(), "Sphere");
}

TEST_F(PhysicsTest, TheIgnoreRaycastLayerIsLeftOutByDefault)
{
    At<BoxCollider>("Placing", {0, 0, 4}, LayerMask::kIgnoreRaycastLayer);
    // The default mask leaves out layer 2, the only one occupied here; the next cast asks for all
    // layers and finds the box.
    EXPECT_FALSE(Physics::Raycast(m_Forward));
    EXPECT_TRUE(Physics::Raycast(m_Forward, Physics::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    // Default is layer 0 and UI is layer 5, so the mask is 1 + 32 = 33.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), (1 << 0) | (1 << 5));
}

TEST_F(PhysicsTest, ShapesFollowTheirTransform)
{
    struct Case
    {
        const char* Name;
        Engine::Vector3 Origin;
        Engine::Vector3 Direction;
        float Distance; // negative: a miss
    };
    // A 2 x 1 x 2 box scaled by 2 and turned 45 degrees about y at (0, 0, 10): its corner points at
    // the origin, 2 * sqrt(2) * 2 / 2 = 2.83 before its centre.
    auto* box = At<BoxCollider>("Box", {0, 0, 10});
    box->SetSize({2, 1, 2});
    box->GetTransform()->SetLocalScale({2, 2, 2});
    box->GetTransform()->SetEulerAngles({0, 45, 0});
    // The scaled box is 2 high, so its top is at y = 1: the ray at 1.1 passes over it, and the one
    // from y = 5 travels 4. A ray that starts inside does not hit the box it starts in.
    const Case cases[] = {
        {"towards the turned corner", {0, 0, 0}, {0, 0, 1}, 10.0f - 2.0f * std::sqrt(2.0f)},
        {"above the box", {0, 1.1f, 0}, {0, 0, 1}, -1.0f},
        {"down onto its top", {0, 5, 10}, {0, -1, 0}, 4.0f},
        {"from inside", {0, 0, 10}, {0, 0, 1}, -1.0f},
        {"away from it", {0, 0, 0}, {0, 0, -1}, -1.0f},
    };
    for (const Case& c : cases)
    {
        RaycastHit hit;
        const bool found = Physics::Raycast(Engine::Ray(c.Origin, c.Direction), hit);
        EXPECT_EQ(found, c.Distance >= 0.0f) << c.Name;
        // The distance is compared only when a hit was both found and expected; a mismatch has
        // already been reported above.
        if (found && c.Distance >= 0.0f)
        {
            EXPECT_NEAR(hit.distance, c.Distance, 1e-3f) << c.Name;
        }
    }
    const Engine::Bounds bounds = box->GetBounds();
    // The scaled box reaches 2 from its centre along each of its own axes. Turned by 45 degrees
    // that becomes 2 * 0.707 + 2 * 0.707 = 2.83 along x, so the bounds grow with the rotation. The
    // height is not affected by a turn about y.
    EXPECT_NEAR(bounds.extents.x, 2.0f * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, CapsulesAreHitOnTheirSideAndCaps)
{
    auto* capsule = At<CapsuleCollider>("Capsule", {0, 0, 0});
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f); // caps' centres at y = -1 and y = 1
    // The edge case passes 0.3 above the upper cap's centre, where the cap is sqrt(0.25 - 0.09) =
    // 0.4 deep, so the hit is at 5 - 0.4 = 4.6. A plain cylinder would give 4.5. The last ray
    // passes at x = 0.6, outside the radius of 0.5.
    const struct
    {
        const char* Name;
        Engine::Ray Ray;
        float Distance;
    } cases[] = {
        {"side", Engine::Ray({0, 0, -5}, {0, 0, 1}), 4.5f},
        {"top cap from above", Engine::Ray({0, 5, 0}, {0, -1, 0}), 3.5f},
        {"cap's edge", Engine::Ray({0, 1.3f, -5}, {0, 0, 1}), 5.0f - std::sqrt(0.25f - 0.09f)},
        {"beside it", Engine::Ray({0.6f, 0, -5}, {0, 0, 1}), -1.0f},
    };
    for (const auto& c : cases)
    {
        RaycastHit hit;
        // Asks the collider itself, so neither masks nor other colliders play a part.
        const bool found = capsule->Raycast(c.Ray, hit, Physics::kInfinity);
        EXPECT_EQ(found, c.Distance >= 0.0f) << c.Name;
        if (found)
        {
            EXPECT_NEAR(hit.distance, c.Distance, 1e-3f) << c.Name;
        }
    }
    const Engine::Bounds bounds = capsule->GetBounds();
    EXPECT_NEAR(bounds.extents.y, 1.5f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-4f);
}

// Covers two kinds of bad input. A bad ray or distance makes the whole cast miss, while a shape
// without volume is skipped and the cast goes on to what lies behind it.
TEST_F(PhysicsTest, BadRaysAndDegenerateShapesHitNothing)
{
    At<BoxCollider>("Box", {0, 0, 10});
    auto* flat = At<BoxCollider>("Flat", {0, 0, 5});
    // All three flawed shapes stand between the origin and the good box, so a cast that reaches
    // the box has passed each of them.
    flat->SetSize({0, 0, 1});
    At<SphereCollider>("Point", {0, 0, 6})->SetRadius(0.0f);
    At<BoxCollider>("Squashed", {0, 0, 7})->GetTransform()->SetLocalScale({1, 0, 1});

    Engine::LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Engine::Ray({0, 0, 0}, {0, 0, 0}), hit));
    EXPECT_FALSE(Physics::Raycast(Engine::Ray({0, 0, 0}, {std::nanf(""), 0, 1}), hit));
    EXPECT_FALSE(Physics::Raycast(m_Forward, hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast(m_Forward, hit, std::nanf("")));
    // One warning for each of the four bad casts. None comes from the flawed shapes, so these
    // casts are turned away before any collider is looked at.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 4u);

    // The three degenerate shapes are passed through, each named once.
    log.Clear();
    ASSERT_TRUE(Physics::Raycast(m_Forward, hit));
    EXPECT_EQ(hit.GetGameObject()->GetName(), "Box");
    ASSERT_TRUE(Physics::Raycast(m_Forward, hit));
    // Two casts pass three flawed shapes each, yet the count stays at 3 and not 6, since a shape
    // is reported only the first time.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "\"Flat\" is degenerate"));
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(PhysicsTest, PlaneCastsAnswerTheDistanceInFront)
{
    const Engine::Plane floor(Engine::Vector3::Up(), Engine::Vector3::Zero());
    const struct
    {
        const char* Name;
        Engine::Ray Ray;
        bool Hit;
        // Set on a miss as well: negative when the plane lies behind the ray, zero when the ray is
        // parallel to it or has no direction.
        float Enter;
    } cases[] = {
        {"straight down", Engine::Ray({1, 10, 2}, {0, -1, 0}), true, 10.0f},
        {"at 45 degrees", Engine::Ray({0, 10, -10}, {0, -1, 1}), true, 10.0f * std::sqrt(2.0f)},
        {"pointing away", Engine::Ray({0, 10, 0}, {0, 1, 0}), false, -10.0f},
        {"parallel", Engine::Ray({0, 10, 0}, {1, 0, 0}), false, 0.0f},
        {"no direction", Engine::Ray({0, 10, 0}, {0, 0, 0}), false, 0.0f},
    };
    for (const auto& c : cases)
    {
        // A value no case expects, so a cast that returns without writing to it is caught.
        float enter = 123.0f;
        EXPECT_EQ(floor.Raycast(c.Ray, enter), c.Hit) << c.Name;
        EXPECT_NEAR(enter, c.Enter, 1e-4f) << c.Name;
    }
}

TEST_F(PhysicsTest, CollidersComeFromPrefabFilesAndClones)
{
    m_Package.Write("resources/Prefabs/Stand.json", R"({"prefab": {"name": "Stand", "components": [
        {"type": "BoxCollider", "fields": {"m_Size": [2, 2, 2], "m_Center": [0, 1, 0], "m_IsTrigger": true}}]}})");
    Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>("Prefabs/Stand");
    ASSERT_NE(prefab, nullptr);
    // The loaded prefab is only a template, and its collider must not be hit until a copy has been
    // made from it.
    EXPECT_FALSE(Physics::Raycast(Engine::Ray({0, 1, -5}, {0, 0, 1})));
    Engine::GameObject* stand =
        Engine::Instantiate(prefab, Engine::Vector3{0, 0, 0}, Engine::Quaternion::Identity());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Engine::Ray({0, 1, -5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.GetGameObject(), stand);
    // The centre is raised by 1, so the ray at y = 1 goes through the middle of the box. Its near
    // face is at z = -1, which is 4 from the start at -5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_TRUE(hit.collider->GetIsTrigger());
}
} // namespace
