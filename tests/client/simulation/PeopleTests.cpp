// What every person shares: colour rows and taps, the seek-steering mover, the human model's arms and
// props, emoji bubbles and the effect pools.

#include "support/ParkTestWorld.h"

#include "core/GameEvents/CameraEvents.h"
#include "simulation/Customer.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/HumanModel.h"
#include "simulation/ParticlePools.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "simulation/SteeringMovement.h"
#include "simulation/VIP.h"
#include "simulation/VisualRandomizer.h"
#include "world/ObjectPool.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Replaces the screen opening with a counter, so a tap test can tell that the tap reached the
// visit's component without any screen being involved.
class CountingVIP final : public VIP
{
public:
    void SelectScreen() override { ++m_Selected; }
    int m_Selected = 0;
};

// Both hooks fire from inside UpdateMovement, so a test can read the counters right after each
// call, without running frames.
class Seeker final : public SteeringMovement
{
public:
    void OnReachedTarget() override { ++m_Reached; }
    void OnCollision() override { ++m_Collisions; }
    int m_Reached = 0;
    int m_Collisions = 0;
};

class PeopleTest : public ParkTest::ParkTestWorld
{
protected:
    // The row is read from the renderer's own property block, not from its material, so two
    // renderers sharing one material can still report different rows.
    static float RowOf(Engine::World::MeshRenderer* renderer)
    {
        Engine::World::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetFloat("_uvOffset");
    }

    // A rig with both bodies, their arms and hands.
    HumanModel* MakeModel(bool withSeatedBody = true)
    {
        Engine::GameObject* root = Engine::GameObject::Create("Model");
        // The root stays inactive until every body, arm and hand field is set. Activating it
        // earlier would start HumanModel on a half-filled rig.
        root->SetActive(false);
        const auto make = [](const char* name, Engine::Transform* parent)
        { return Engine::GameObject::Create(name, parent); };
        Engine::GameObject* standing = make("StandingBody", root->GetTransform());
        Engine::GameObject* leftStanding = make("LeftArm", standing->GetTransform());
        Engine::GameObject* rightStanding = make("RightArm", standing->GetTransform());
        Engine::GameObject* leftHand = make("LeftHand", leftStanding->GetTransform());
        Engine::GameObject* rightHand = make("RightHand", rightStanding->GetTransform());
        leftHand->GetTransform()->SetLocalPosition({-0.5f, 1.0f, 0.0f});
        rightHand->GetTransform()->SetLocalPosition({0.5f, 1.0f, 0.0f});
        auto* model = root->AddComponent<HumanModel>();
        model->m_Standing = standing;
        model->m_LeftArmStanding = leftStanding;
        model->m_RightArmStanding = rightStanding;
        model->m_LeftArmStandingHandTransform = leftHand->GetTransform();
        model->m_RightArmStandingHandTransform = rightHand->GetTransform();
        // Without a seated body all the m_Sitting fields and hand transforms stay null, which is
        // the rig that the test of sitting without one depends on.
        if (withSeatedBody)
        {
            Engine::GameObject* sitting = make("SeatedBody", root->GetTransform());
            Engine::GameObject* leftSitting = make("LeftArm", sitting->GetTransform());
            Engine::GameObject* rightSitting = make("RightArm", sitting->GetTransform());
            model->m_Sitting = sitting;
            model->m_LeftArmSitting = leftSitting;
            model->m_RightArmSitting = rightSitting;
            model->m_LeftArmSittingHandTransform =
                make("LeftHand", leftSitting->GetTransform())->GetTransform();
            model->m_RightArmSittingHandTransform =
                make("RightHand", rightSitting->GetTransform())->GetTransform();
            // The rig starts standing: the seated body is hidden before the root is switched on.
            sitting->SetActive(false);
        }
        root->SetActive(true);
        return model;
    }
    static float Pitch(Engine::GameObject* arm) { return arm->GetTransform()->GetLocalEulerAngles().x; }
    // Turns an Euler angle read back in 0 to 360 into a signed one, so poses can be compared with
    // negative pitches: 310 becomes -50, while 30 and 180 stay as they are.
    static float Degrees(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }
};

TEST_F(PeopleTest, APersonShowsOneColourRowOnEveryPart)
{
    Customer* first = SpawnCustomer();
    Customer* second = SpawnCustomer();
    first->InitVisuals();
    second->InitVisuals();
    // Passing true includes renderers on inactive objects, so parts that are hidden at the moment
    // must carry the row too.
    const auto renderers = first->GetGameObject()->GetComponentsInChildren<Engine::World::MeshRenderer>(true);
    // With a single renderer the loop below would only compare it with itself and prove nothing.
    ASSERT_GE(renderers.size(), 2u);
    for (auto* renderer : renderers)
        EXPECT_FLOAT_EQ(RowOf(renderer), RowOf(renderers.front()));
    const auto others = second->GetGameObject()->GetComponentsInChildren<Engine::World::MeshRenderer>(true);
    EXPECT_NE(RowOf(others.front()), RowOf(renderers.front())) << "another person, another row";
}

TEST_F(PeopleTest, AVehicleGetsARowPerPartAndAPersonOneRow)
{
    Engine::GameObject* car = Engine::GameObject::Create("Car");
    car->SetActive(false);
    for (int i = 0; i < 3; ++i)
        Engine::GameObject::Create("Part", car->GetTransform())->AddComponent<Engine::World::MeshRenderer>();
    // The type is set while the car is still inactive, so it is in place when the activation below
    // starts the randomizer. Set after that, it would come too late for the rows being picked.
    car->AddComponent<VisualRandomizer>()->m_PrefabType = VisualRandomizer::EPrefabType::Vehicle;
    car->SetActive(true);
    const auto parts = car->GetComponentsInChildren<Engine::World::MeshRenderer>();
    // Fails only when all three parts share one row. Two parts may draw the same row by chance, so
    // rows such as 1, 1, 2 still pass.
    EXPECT_FALSE(RowOf(parts[0]) == RowOf(parts[1]) && RowOf(parts[1]) == RowOf(parts[2]));

    Engine::GameObject* person = Engine::GameObject::Create("Walker");
    person->SetActive(false);
    for (int i = 0; i < 3; ++i)
        Engine::GameObject::Create("Part", person->GetTransform())
            ->AddComponent<Engine::World::MeshRenderer>();
    // m_PrefabType is left at its default here, which is what makes the object count as a person
    // with one row for all parts.
    person->AddComponent<VisualRandomizer>();
    person->SetActive(true);
    const auto body = person->GetComponentsInChildren<Engine::World::MeshRenderer>();
    EXPECT_FLOAT_EQ(RowOf(body[0]), RowOf(body[2]));
}

TEST_F(PeopleTest, TappingAPersonOpensItsVisitsScreenAndFocusesOnIt)
{
    Customer* plain = SpawnCustomer();
    EXPECT_TRUE(plain->CanSelect());
    EXPECT_EQ(plain->Priority(), 2);
    // Recording starts before the first tap, so the count of 0 covers that tap and the later count
    // of 1 belongs to the visitor's tap alone.
    Bus().Record<GameEvents::FocusCameraEvent>();
    plain->OnWorldSelect();
    EXPECT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), 0u) << "no visit: nothing";

    Engine::GameObject* visit = Engine::GameObject::Create("Visit");
    auto* vip = visit->AddComponent<CountingVIP>();
    Customer* visitor = SpawnCustomer();
    // Parenthood is the only link made here between the customer and its visit, so the tap has to
    // find the VIP component by going up from the customer.
    visitor->GetTransform()->SetParent(visit->GetTransform());
    Engine::GameObject* focusPoint = Engine::GameObject::Create("Focus", visitor->GetTransform());
    visitor->m_CameraFocus = focusPoint->AddComponent<CameraFocus>();
    visitor->OnWorldSelect();
    EXPECT_EQ(vip->m_Selected, 1);
    ASSERT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), 1u);
    EXPECT_FLOAT_EQ(Bus().Records<GameEvents::FocusCameraEvent>()[0].m_Time, 0.0f);
}

// The seek reports the target only strictly inside the reached distance, and steers within its limits.
TEST_F(PeopleTest, TheSeekReachesItsTargetStrictlyInsideTheDistance)
{
    Engine::GameObject* object = Engine::GameObject::Create("Boat");
    auto* boat = object->AddComponent<Seeker>();
    // The boat starts at the origin, so the target is exactly 2 away, the reached distance itself.
    // That must not count as reached yet.
    boat->m_target = {2.0f, 0.0f, 0.0f};
    boat->UpdateMovement();
    EXPECT_EQ(boat->m_Reached, 0) << "exactly at the reached distance";
    EXPECT_LE(boat->m_steeringForce.Magnitude(), boat->m_maxForce + 1e-4f);

    // From x = 0.5 the target at x = 2 is 1.5 away, inside the distance, so the next update
    // reports it.
    object->GetTransform()->SetLocalPosition({0.5f, 0.0f, 0.0f});
    boat->UpdateMovement();
    EXPECT_EQ(boat->m_Reached, 1);

    // Many updates give the velocity time to build up, so the speed limit is checked after long
    // steering and not just after a first small step. The 1e-4 leaves room for float rounding.
    for (int i = 0; i < 200; ++i)
        boat->UpdateMovement();
    EXPECT_LE(boat->m_currentVeloctiy.Magnitude(), boat->m_speed + 1e-4f);

    Engine::GameObject* rock = Engine::GameObject::Create("Rock");
    // The rock is placed relative to where the boat is now, because the updates above have moved
    // it. A fixed position could be out of its range.
    rock->GetTransform()->SetLocalPosition(object->GetTransform()->GetLocalPosition() +
                                           Engine::Vector3{1, 0, 0});
    boat->m_obstacles.emplace_back(rock);
    boat->UpdateMovement();
    EXPECT_EQ(boat->m_Collisions, 1);
    EXPECT_EQ(boat->m_collisionObject.Get(), rock);
}

// A prop in the right hand keeps that arm straight; free arms are posed; props go back to the pool.
TEST_F(PeopleTest, PropsAreHeldInOneHandAndGivenBack)
{
    HumanModel* model = MakeModel();
    model->EnableProp("Popcorn", true);
    Engine::GameObject* prop = model->GetProp("Popcorn");
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->GetActiveSelf());
    model->EnableProp("Popcorn", true);
    EXPECT_EQ(model->GetProp("Popcorn"), prop) << "one prop per key";
    // The model picks the hand itself, so the test asks which one it took and derives the expected
    // arms and hands from that. The side also holds after Sit, where only the body changes.
    const bool right = model->GetArmWithProp() == HumanModel::EArms::RightArm;
    Engine::GameObject* holding = right ? model->m_RightArmStanding.Get() : model->m_LeftArmStanding.Get();
    Engine::GameObject* free = right ? model->m_LeftArmStanding.Get() : model->m_RightArmStanding.Get();
    EXPECT_NEAR(Degrees(Pitch(holding)), -50.0f, 1e-3f);
    EXPECT_EQ(prop->GetTransform()->GetParent(), right ? model->m_RightArmStandingHandTransform.Get()
                                                       : model->m_LeftArmStandingHandTransform.Get());
    EXPECT_EQ(model->GetFreeArm(), right ? HumanModel::EArms::LeftArm : HumanModel::EArms::RightArm);

    // Turning both arms must move only the free one. The holding arm is checked again afterwards
    // because it keeps the -50 set when the prop was taken.
    model->RotateArms(30.0f);
    EXPECT_NEAR(Degrees(Pitch(free)), 30.0f, 1e-3f);
    EXPECT_NEAR(Degrees(Pitch(holding)), -50.0f, 1e-3f) << "the arm with the prop keeps its pose";

    model->Sit();
    EXPECT_EQ(prop->GetTransform()->GetParent(), right ? model->m_RightArmSittingHandTransform.Get()
                                                       : model->m_LeftArmSittingHandTransform.Get());

    model->EnableProp("Sparkler", false); // not held: nothing
    model->DisableAllProps();
    EXPECT_EQ(model->GetProp("Popcorn"), nullptr);
    // The pointer is still valid after the model has let go of the prop, since the pool
    // deactivates the object and does not destroy it.
    EXPECT_FALSE(prop->GetActiveSelf()) << "back in the pool";
    EXPECT_EQ(model->GetArmWithProp(), HumanModel::EArms::None);
    // The standing arm is straightened again although the model is sitting by now, so a later
    // visit does not begin with a raised empty arm.
    EXPECT_NEAR(Degrees(Pitch(holding)), 0.0f, 1e-3f);
    EXPECT_EQ(model->GetProp("Unknown"), nullptr);
}

TEST_F(PeopleTest, SittingWithoutASeatedBodyHidesTheStandingOneAndLeavesHeldThings)
{
    HumanModel* model = MakeModel(false);
    Engine::GameObject* cup = Engine::GameObject::Create("Cup");
    // The cup is attached directly and is not a keyed prop, so it does not come from a pool.
    model->AttachObject(cup, HumanModel::EArms::LeftArm);
    EXPECT_EQ(cup->GetTransform()->GetParent(), model->m_LeftArmStandingHandTransform.Get());
    model->RotateArm(30.0f, HumanModel::EArms::None);
    EXPECT_NEAR(Degrees(Pitch(model->m_LeftArmStanding.Get())), 30.0f, 1e-3f) << "None turns the left arms";
    model->Sit();
    EXPECT_FALSE(model->m_Standing.Get()->GetActiveSelf());
    // There is no seated hand to move the cup to, so it stays on the standing hand and is hidden
    // together with that body.
    EXPECT_EQ(cup->GetTransform()->GetParent(), model->m_LeftArmStandingHandTransform.Get());
}

// An emoji shows for its time after a successful chance draw; a disabled one never shows; clearing
// hides the bubble at once while the countdown runs on.
TEST_F(PeopleTest, EmojisShowOnTheirChanceForTheirTime)
{
    Customer* customer = SpawnCustomer();
    EmojiDisplay* display = customer->m_Emoji.Get();
    ASSERT_NE(display, nullptr);
    EmojiData* emoji = SimManager::Instance()->GetEmojiDataByID("generic_happy");
    ASSERT_NE(emoji, nullptr);

    // The chance is set to 1 so that a failed draw cannot be the reason nothing shows; only the
    // disabled flag can.
    emoji->m_IsEnabled = false;
    emoji->m_Chance = 1.0f;
    display->ShowEmoji(emoji, false);
    EXPECT_FALSE(display->IsShowing());

    emoji->m_IsEnabled = true;
    emoji->m_Chance = 0.5f;
    int shown = 0;
    for (int i = 0; i < 400; ++i)
    {
        // Each round forgets the last emoji first. Otherwise one successful draw would be counted
        // again in rounds whose own draw failed.
        display->ClearEmoji();
        display->ShowEmoji(emoji, false);
        // Asks for this emoji by pointer, because IsShowing without an argument follows the
        // countdown, which clearing leaves running from an earlier round.
        shown += display->IsShowing(emoji) ? 1 : 0;
    }
    // 400 draws at 0.5 give 200 on average with a standard deviation of 10, so the margin of 40 is
    // four deviations and a chance failure is very rare.
    EXPECT_NEAR(shown, 200, 40);

    emoji->m_Chance = 1.0f;
    emoji->m_Timer = 1.0f;
    display->ShowEmoji(emoji, true);
    EXPECT_TRUE(display->IsShowing(emoji));
    display->ClearEmoji();
    EXPECT_FALSE(display->IsShowing(emoji)) << "the emoji is forgotten at once";
    EXPECT_TRUE(display->IsShowing()) << "the countdown runs on";
    // Slightly longer than the 1 second timer, so the countdown has surely ended whatever the
    // frame boundaries.
    RunSeconds(1.1f);
    EXPECT_FALSE(display->IsShowing());
}

TEST_F(PeopleTest, TheEffectPoolsAreSizedFromTuning)
{
    ParticlePools* pools = ParticlePools::Instance();
    ASSERT_NE(pools, nullptr);
    ObjectPool* upgrade = pools->m_UpgradePoofEffects.Get();
    EXPECT_EQ(upgrade->GetNumberAvailable(), 4) << "\"particlePools\" -> \"Upgrade\"";
    std::vector<Engine::GameObject*> taken;
    // Takes effects until the pool refuses with null. The loop relies on the pool having an upper
    // limit: it starts with 4 and may grow to 8.
    for (Engine::GameObject* fx = pools->RequestUpgradeFX(); fx != nullptr; fx = pools->RequestUpgradeFX())
        taken.push_back(fx);
    EXPECT_EQ(taken.size(), 8u) << "at most twice the start";
    for (Engine::GameObject* fx : taken)
        pools->ReleaseUpgradeFX(fx);

    Engine::GameObject* angry = pools->RequestAngryFX();
    ASSERT_NE(angry, nullptr);
    // Detaches the effect as if it had been moved elsewhere in the scene, so the check below
    // proves that releasing it puts it back under its pool.
    angry->GetTransform()->SetParent(nullptr);
    pools->ReleaseAngryFX(angry);
    EXPECT_EQ(angry->GetTransform()->GetParent(), pools->m_AngryEmojiEffects.Get()->GetTransform());
}
} // namespace
