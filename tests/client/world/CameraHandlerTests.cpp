// The park camera played with recorded touch sequences through the event system: taps that select by
// priority through stacked colliders, panning with inertia inside the rig's bounds, pinch and wheel
// zoom with their limits, glides, following and focus targets, and the faults that must stay defined.

#include "support/WorldViewTest.h"

#include "world/CameraFocus.h"
#include "world/CameraFocusBounds.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/InputHandler.h"

#include "core/EventManager.h"
#include "core/GameEvents/CameraEvents.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/Camera.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::PointerInput;
using Engine::UI::PointerScript;
using WorldViewTests::WorldViewTest;

// Selectors are engine components with no link to the fixture, so they report through this
// pointer. It points at the fixture's m_Selected between SetUp and TearDown and is null otherwise.
std::vector<std::string>* g_Selected = nullptr;

// A tappable world object that notes its selection.
class TestSelector : public Engine::Behaviour, public IWorldSelector
{
public:
    bool CanSelect() const override { return m_CanSelect; }
    int Priority() const override { return m_Priority; }
    void OnWorldSelect() override
    {
        // A selector called outside a test's SetUp and TearDown finds null here and records
        // nothing.
        if (g_Selected != nullptr)
            g_Selected->push_back(GetGameObject()->GetName());
    }

    // Both fields are read through the virtual getters when asked for, so a test can set them
    // after the component has been added.
    int m_Priority = CameraHandler::WORLD_SELECT_PRIORITY_STATION;
    bool m_CanSelect = true;
};

// A focus target that is not an engine object.
class PlainFocus final : public ICameraFocus
{
public:
    // The point is fixed at construction and Focus does nothing, so whatever the camera does with
    // this target comes from the handler reading Position and ZoomLevel.
    explicit PlainFocus(Vector3 position) : m_Point(position) {}
    Vector3 Position() const override { return m_Point; }
    float ZoomLevel() const override { return 12.0f; }
    void Focus(float) override {}
    Vector3 m_Point;
};

// Compares by straight-line distance, so the tolerance covers the three axes together. A distance
// equal to the tolerance still counts as near.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f)
{
    return (a - b).Magnitude() <= tolerance;
}

// Each test starts with a fresh input handler and camera rig. The expected numbers below rely on
// the rig standing at the origin with an orthographic size of 10.
class CameraHandlerTest : public WorldViewTest
{
protected:
    void SetUp() override
    {
        WorldViewTest::SetUp();
        g_Selected = &m_Selected;
        m_Input = MakeWorldInput();
        m_Handler = MakeCameraRig();
        m_Camera = m_Handler->GetCamera();
        m_Rig = m_Handler->GetTransform();
        // One frame passes before the test body, so that a test begins with a rig that has already
        // been through an update.
        Frames(1);
    }
    void TearDown() override
    {
        // The pointer is cleared before the base class tears the world down, and it must not
        // outlive m_Selected, which goes with the fixture.
        g_Selected = nullptr;
        WorldViewTest::TearDown();
    }

    // The point at a distance along the camera's view axis through the screen centre.
    Vector3 OnViewAxis(float distance) const
    {
        // The forward vector has unit length, so the distance is in world units. Of two points
        // made here, the one with the larger distance lies behind the other for a tap at the
        // screen centre.
        const Engine::Transform* eye = m_Camera->GetTransform();
        return eye->GetPosition() + eye->GetForward() * distance;
    }

    // A selector with a one-unit box collider on the view axis (or at a given point).
    TestSelector* MakeSelector(const std::string& name, int priority, Vector3 at, bool canSelect = true,
                               float size = 1.0f)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<Engine::World::BoxCollider>()->SetSize({size, size, size});
        auto* selector = go->AddComponent<TestSelector>();
        selector->m_Priority = priority;
        selector->m_CanSelect = canSelect;
        return selector;
    }

    // Presses at the centre, drags down the screen and, unless held, lets go.
    void Swipe(Vector2 by, int frames, bool release = true)
    {
        // The offset is in screen pixels with y growing upwards, so a negative y drags down the
        // screen. More frames for the same offset make a slower drag.
        PointerScript script;
        script.Press(Centre()).MoveTo(Centre() + by, frames);
        if (release)
            script.Release();
        script.Run(Runtime());
    }

    std::vector<std::string> m_Selected;
    InputHandler* m_Input = nullptr;
    CameraHandler* m_Handler = nullptr;
    Engine::World::Camera* m_Camera = nullptr;
    Engine::Transform* m_Rig = nullptr;
};

// One row of the stacked collider table. Expected holds the names in the order of selection and is
// empty when the tap should select nothing.
struct StackCase
{
    const char* Name;
    // Name, priority, distance along the view axis, whether it can be selected.
    std::vector<std::tuple<const char*, int, float, bool>> Objects;
    std::vector<std::string> Expected;
};

// Priority decides first and distance only among equals. In the fourth case the manager at 38
// beats the person at 28 and the station at 33, although its collider is hit last.
TEST_F(CameraHandlerTest, ATapReachesTheHighestPrioritySelectorThroughStackedColliders)
{
    constexpr int kManager = CameraHandler::WORLD_SELECT_PRIORITY_MANAGER;
    constexpr int kStation = CameraHandler::WORLD_SELECT_PRIORITY_STATION;
    constexpr int kPerson = CameraHandler::WORLD_SELECT_PRIORITY_PERSON;
    const std::vector<StackCase> cases = {
        {"a person in front of a station: the station",
         {{"Person", kPerson, 30.0f, true}, {"Station", kStation, 38.0f, true}},
         {"Station"}},
        {"two stations: the nearer",
         {{"Far", kStation, 38.0f, true}, {"Near", kStation, 32.0f, true}},
         {"Near"}},
        {"an unselectable nearer station is skipped for the next nearer one",
         {{"Off", kStation, 28.0f, false}, {"Middle", kStation, 33.0f, true}, {"Far", kStation, 38.0f, true}},
         {"Middle"}},
        {"a manager's figure behind a person and a station wins",
         {{"Person", kPerson, 28.0f, true},
          {"Station", kStation, 33.0f, true},
          {"Manager", kManager, 38.0f, true}},
         {"Manager"}},
        {"nothing selectable: nothing", {{"Off", kStation, 33.0f, false}}, {}},
    };
    for (const StackCase& c : cases)
    {
        std::vector<Engine::GameObject*> made;
        for (const auto& [name, priority, distance, canSelect] : c.Objects)
            made.push_back(MakeSelector(name, priority, OnViewAxis(distance), canSelect)->GetGameObject());
        // The record is cleared for each case, since the fixture keeps one list for the whole
        // test.
        m_Selected.clear();
        PointerScript().Press(Centre()).Release().Run(Runtime());
        // Comparing the whole list also fails when one tap selects a second object besides the
        // expected one.
        EXPECT_EQ(m_Selected, c.Expected) << c.Name;
        // The objects go at once rather than at the end of a frame, because a collider left on the
        // view axis would be hit by the next case's tap.
        for (Engine::GameObject* go : made)
            Engine::DestroyImmediate(go);
    }
}

TEST_F(CameraHandlerTest, TheSelectorOfAColliderIsFoundOnItsNearestAncestor)
{
    TestSelector* station =
        MakeSelector("Station", CameraHandler::WORLD_SELECT_PRIORITY_STATION, OnViewAxis(36.0f));
    // With the station's own collider gone, the tap can only hit the roof's. The roof has no
    // selector itself, so the search has to climb to its parent.
    Engine::DestroyImmediate(station->GetGameObject()->GetComponent<Engine::World::BoxCollider>());
    Engine::GameObject* part = Engine::GameObject::Create("Roof", station->GetTransform());
    part->AddComponent<Engine::World::BoxCollider>();
    PointerScript().Press(Centre()).Release().Run(Runtime());
    EXPECT_EQ(m_Selected, (std::vector<std::string>{"Station"}));
}

TEST_F(CameraHandlerTest, OnlyATouchThatPansLessThanTheDeadZoneSelects)
{
    // A box of 30 units around the origin stays under the finger even after the camera has moved,
    // so the pan distance alone decides whether the touch selects.
    MakeSelector("Station", CameraHandler::WORLD_SELECT_PRIORITY_STATION, Vector3::Zero(), true, 30.0f);
    Swipe({0.0f, -5.0f}, 1);
    EXPECT_EQ(m_Selected, (std::vector<std::string>{"Station"})) << "a small shift below the drag threshold";
    EXPECT_LT(m_Handler->GetDeltaPan(), CameraHandler::DEADZONE);

    m_Selected.clear();
    // The 40 pixels are dragged over two frames and must bring the pan up to the dead zone or
    // beyond. The comparison is inclusive, so a pan equal to DEADZONE already counts as a pan.
    Swipe({0.0f, -40.0f}, 2);
    EXPECT_GE(m_Handler->GetDeltaPan(), CameraHandler::DEADZONE);
    EXPECT_TRUE(m_Selected.empty()) << "a pan is not a tap";
}

// A quick tap after a pan, its press and release arriving in one frame, is seen only as an ended touch:
// it still selects, as the pan before it is over.
TEST_F(CameraHandlerTest, ATapWithinOneFrameAfterAPanSelects)
{
    MakeSelector("Station", CameraHandler::WORLD_SELECT_PRIORITY_STATION, Vector3::Zero(), true, 30.0f);
    Swipe({0.0f, -40.0f}, 2);
    PointerScript().Wait(120).Run(Runtime()); // the pan's inertia runs out
    // The pan itself must have selected nothing, otherwise the name found after the tap could be
    // left over from the swipe.
    ASSERT_TRUE(m_Selected.empty());
    // The rig has moved, so the origin is no longer at the screen centre. The tap goes to where
    // the origin is seen now.
    PointerScript().Tap(ScreenOf(*m_Camera, Vector3::Zero())).Wait(1).Run(Runtime());
    EXPECT_EQ(m_Selected, (std::vector<std::string>{"Station"}));
}

TEST_F(CameraHandlerTest, TheFloorPointUnderTheFingerChasesTheFingerAndTheInertiaRunsOut)
{
    // The finger ends 120 pixels to the right and 300 down. The camera lags behind it, so the
    // script holds the finger still for 90 frames to let the rig catch up before the floor point
    // is compared.
    const Vector2 finger = Centre() + Vector2{120.0f, -300.0f};
    PointerScript().Press(Centre()).MoveTo(finger, 10).Wait(90).Run(Runtime());
    // The floor point where the finger came down (the origin) is under the finger again.
    EXPECT_LT((ScreenOf(*m_Camera, Vector3::Zero()) - finger).Magnitude(), 2.0f);
    EXPECT_GT(m_Rig->GetPosition().z, 0.0f) << "a finger moving down the screen moves the camera forward";
    EXPECT_LT(m_Rig->GetPosition().x, 0.0f) << "a finger moving right moves the camera left";
    // The touch is let go and given 60 frames, so that the flick below starts from a rig at rest.
    PointerScript().Release().Wait(60).Run(Runtime());

    // A fast flick: the last speed goes on when the finger lifts, slowing each frame until it stops.
    PointerScript().Press(Centre()).MoveTo(Centre() + Vector2{0.0f, -400.0f}, 4).Release().Run(Runtime());
    float speed = m_Handler->GetSpeed();
    ASSERT_GT(speed, 0.0f);
    Vector3 last = m_Rig->GetPosition();
    int moving = 0;
    // The limit of 120 frames keeps a speed that never reaches zero from hanging the test. The
    // check after the loop then fails instead.
    for (int frame = 0; frame < 120 && m_Handler->GetSpeed() > 0.0f; ++frame)
    {
        Frames(1);
        // Equality is allowed, so a frame may keep the speed of the one before but may not raise
        // it.
        EXPECT_LE(m_Handler->GetSpeed(), speed) << "frame " << frame;
        speed = m_Handler->GetSpeed();
        // Counts the frames in which the rig really changed place, since a falling speed alone
        // would not show that it coasted.
        moving += m_Rig->GetPosition() == last ? 0 : 1;
        last = m_Rig->GetPosition();
    }
    EXPECT_EQ(m_Handler->GetSpeed(), 0.0f);
    EXPECT_GT(moving, 5) << "the rig coasted after the finger lifted";
    Frames(5);
    EXPECT_EQ(m_Rig->GetPosition(), last) << "and then stays";
}

TEST_F(CameraHandlerTest, PanningAndInertiaNeverLeaveTheRigsRectangle)
{
    // The rectangle is small and not centred on the origin, so mixing up two limits or their signs
    // would show.
    m_Handler->m_xMin = -2.0f;
    m_Handler->m_xMax = 3.0f;
    m_Handler->m_zMin = -1.0f;
    m_Handler->m_zMax = 4.0f;
    // The rig moves against the finger. The first swipe drives it towards the largest x and z, the
    // second towards the smallest, and the third mostly towards the smallest x.
    for (const Vector2 by : {Vector2{-500.0f, -900.0f}, Vector2{500.0f, 900.0f}, Vector2{900.0f, -200.0f}})
    {
        // The 20 frames of waiting test the chase with the finger still down, and the 60 frames
        // after the release test the inertia.
        PointerScript().Press(Centre()).MoveTo(Centre() + by, 3).Wait(20).Release().Run(Runtime());
        for (int frame = 0; frame < 60; ++frame)
        {
            Frames(1);
            const Vector3 p = m_Rig->GetPosition();
            // An assertion rather than an expectation, so the first frame outside the rectangle
            // ends the test instead of printing one failure for each frame. The height must stay
            // exactly 0 too.
            ASSERT_TRUE(p.x >= -2.0f && p.x <= 3.0f && p.z >= -1.0f && p.z <= 4.0f && p.y == 0.0f)
                << "(" << p.x << ", " << p.y << ", " << p.z << ")";
        }
    }
    EXPECT_NEAR(m_Rig->GetPosition().x, -2.0f, 1e-5f)
        << "the last swipe, to the right, ended against the left edge";
}

TEST_F(CameraHandlerTest, APinchZoomsFromItsSecondFrameWithinThePlayersRange)
{
    // The range is set explicitly around the starting size of 10, so that both limits can be
    // reached in one gesture.
    m_Handler->m_fovMin = 5.0f;
    m_Handler->m_fovMax = 15.0f;
    PointerScript script;
    // The two touches start 340 pixels apart. The last argument is the pointer's id, and only
    // pointer 0 moves later.
    script.Press({540.0f, 1000.0f}, 0).Press({540.0f, 1340.0f}, 1);
    script.Run(Runtime());
    EXPECT_EQ(m_Camera->GetOrthographicSize(), 10.0f) << "the first frame with two touches only records";

    // Moving from 1000 to 970 widens the gap from 340 to 370 pixels. At 0.1 for each pixel the
    // size falls by 3, from 10 to 7.
    PointerScript().MoveTo({540.0f, 970.0f}, 3, 0).Run(Runtime());
    EXPECT_NEAR(m_Camera->GetOrthographicSize(), 7.0f, 1e-4f) << "30 pixels of spread at 0.1";
    EXPECT_NEAR(m_Handler->GetUserZoom(), 7.0f, 1e-4f);

    // Another 470 pixels of spread would take 47 off the size, so the lower limit decides the
    // result and the comparison can be exact.
    PointerScript().MoveTo({540.0f, 500.0f}, 5, 0).Run(Runtime());
    EXPECT_EQ(m_Camera->GetOrthographicSize(), 5.0f) << "spread far: the nearest zoom";
    // The gap shrinks from 840 to 10 pixels without the fingers crossing. That would add 83 to the
    // size, far past the upper limit of 15.
    PointerScript().MoveTo({540.0f, 1330.0f}, 8, 0).Run(Runtime());
    EXPECT_EQ(m_Camera->GetOrthographicSize(), 15.0f) << "pinched in: the farthest zoom";
    PointerScript().Release(0).Release(1).Run(Runtime());
}

TEST_F(CameraHandlerTest, TheWheelZoomsInWhenTurnedForward)
{
    // Two notches at 0.5 each take 1 off the starting size of 10.
    PointerScript().Scroll(Centre(), {0.0f, 2.0f}).Run(Runtime());
    EXPECT_NEAR(m_Camera->GetOrthographicSize(), 9.0f, 1e-5f) << "2 at 0.5";
    // Turning back by 100 would add 50, so the size stops exactly at the maximum.
    PointerScript().Scroll(Centre(), {0.0f, -100.0f}).Run(Runtime());
    EXPECT_EQ(m_Camera->GetOrthographicSize(), m_Handler->m_fovMax);
}

TEST_F(CameraHandlerTest, LockedPanningStopsPansPinchesTheWheelAndInertiaButNotTaps)
{
    MakeSelector("Station", CameraHandler::WORLD_SELECT_PRIORITY_STATION,
                 Vector3::Zero() + Vector3{0.0f, 0.0f, 0.0f}, true, 40.0f);
    // The finger is left down and the panning is locked in the middle of the drag, so the release
    // that follows would start the inertia if the lock did not hold it back.
    PointerScript().Press(Centre()).MoveTo(Centre() + Vector2{0.0f, -300.0f}, 3).Run(Runtime());
    m_Handler->SetLockPanning(true);
    PointerScript().Release().Run(Runtime());
    Frames(10);
    // The position is taken after the lock and ten idle frames. Whatever the swipe below does is
    // measured against it.
    const Vector3 held = m_Rig->GetPosition();
    EXPECT_EQ(m_Handler->GetSpeed(), 0.0f) << "no inertia while locked";

    m_Selected.clear();
    PointerScript().Press(Centre()).MoveTo(Centre() + Vector2{200.0f, -300.0f}, 5).Release().Run(Runtime());
    EXPECT_EQ(m_Rig->GetPosition(), held);
    EXPECT_EQ(m_Selected, (std::vector<std::string>{"Station"})) << "a locked swipe is a tap where it ends";

    // Unlocked, the wheel would take 1.5 off the size and the 400 pixels of spread another 40, so
    // an unchanged size shows that neither came through.
    PointerScript()
        .Scroll(Centre(), {0.0f, 3.0f})
        .Press({540.0f, 1000.0f}, 0)
        .Press({540.0f, 1340.0f}, 1)
        .MoveTo({540.0f, 600.0f}, 4, 0)
        .Release(0)
        .Release(1)
        .Run(Runtime());
    EXPECT_EQ(m_Camera->GetOrthographicSize(), 10.0f);
}

TEST_F(CameraHandlerTest, AFocusEventGlidesWithAnEaseThatIsHalfwayAtSineOfAQuarterTurn)
{
    const Vector3 goal{6.0f, 0.0f, 8.0f};
    EventManager::Raise(GameEvents::FocusCameraEvent(goal, 20.0f, 1.0f));
    EXPECT_TRUE(m_Handler->IsLerping());
    // Thirty frames are half of the one-second glide.
    Frames(30);
    // The ease is the sine of the elapsed share times a quarter turn. At one half it is about
    // 0.707, which puts the rig near (4.24, 0, 5.66) and the size near 17.07.
    const float e = std::sin(3.14159265f / 4.0f);
    EXPECT_TRUE(Near(m_Rig->GetPosition(), goal * e))
        << m_Rig->GetPosition().x << ", " << m_Rig->GetPosition().z;
    EXPECT_NEAR(m_Camera->GetOrthographicSize(), 10.0f + 10.0f * e, 1e-3f);
    // One frame more than the remaining thirty, so that rounding in the summed frame times cannot
    // leave the glide unfinished.
    Frames(31);
    EXPECT_FALSE(m_Handler->IsLerping());
    EXPECT_TRUE(Near(m_Rig->GetPosition(), goal));

    // The glide of 0.25 seconds takes 15 frames and is over after 20. The requested size of 100 is
    // cut to m_focusFovMax.
    EventManager::Raise(GameEvents::FocusCameraEvent(Vector3::Zero(), 100.0f, 0.25f));
    Frames(20);
    EXPECT_EQ(m_Camera->GetOrthographicSize(), m_Handler->m_focusFovMax)
        << "a focus zoom ends at its maximum";
}

TEST_F(CameraHandlerTest, LerpToTimesJumpsAndNoOpGlides)
{
    // Half a second is 30 frames, so the glide must still run after 29 and be over after 31.
    m_Handler->m_WorldSelectTime = 0.5f;
    m_Handler->LerpTo({4.0f, 0.0f, 4.0f}, 12.0f, 0.0f);
    Frames(29);
    EXPECT_TRUE(m_Handler->IsLerping()) << "time 0 glides for the default glide time";
    Frames(2);
    EXPECT_FALSE(m_Handler->IsLerping());

    // No frame passes before the checks, so the move has to happen inside the call. The size of 2
    // is raised to m_fovMin.
    m_Handler->LerpTo({-4.0f, 0.0f, 2.0f}, 2.0f, -1.0f);
    EXPECT_FALSE(m_Handler->IsLerping());
    EXPECT_TRUE(Near(m_Rig->GetPosition(), {-4.0f, 0.0f, 2.0f})) << "a negative time jumps";
    EXPECT_EQ(m_Camera->GetOrthographicSize(), m_Handler->m_fovMin) << "clamped to the focus range";

    // A glide to where the camera is, at its size, starts nothing but still stops the inertia.
    PointerScript().Press(Centre()).MoveTo(Centre() + Vector2{0.0f, -400.0f}, 4).Release().Run(Runtime());
    // Without speed left from the flick, the check for stopped inertia below would prove nothing.
    ASSERT_GT(m_Handler->GetSpeed(), 0.0f);
    m_Handler->LerpTo(m_Rig->GetPosition(), m_Camera->GetOrthographicSize(), 1.0f);
    EXPECT_FALSE(m_Handler->IsLerping());
    EXPECT_EQ(m_Handler->GetSpeed(), 0.0f);

    // Without a default glide time a time-0 request moves at once instead of never.
    m_Handler->m_WorldSelectTime = 0.0f;
    m_Handler->LerpTo({1.0f, 0.0f, 1.0f}, 10.0f, 0.0f);
    EXPECT_FALSE(m_Handler->IsLerping());
    EXPECT_TRUE(Near(m_Rig->GetPosition(), {1.0f, 0.0f, 1.0f}));
}

TEST_F(CameraHandlerTest, FollowingGlidesThenTracksIgnoresTouchesAndEndsOnFocusOrDestruction)
{
    // The focus offset is set to zero, so the point to follow is the walker's own position.
    Engine::GameObject* walker = Engine::GameObject::Create("Walker");
    walker->GetTransform()->SetPosition({5.0f, 0.0f, 5.0f});
    auto* focus = walker->AddComponent<CameraFocus>();
    focus->m_Position = Vector3::Zero();
    focus->m_ZoomLevel = 12.0f;
    focus->Follow(0.5f);
    Frames(31);
    EXPECT_FALSE(m_Handler->IsLerping());
    EXPECT_TRUE(m_Handler->IsFollowing());
    EXPECT_TRUE(Near(m_Rig->GetPosition(), {5.0f, 0.0f, 5.0f}));
    EXPECT_NEAR(m_Camera->GetOrthographicSize(), 12.0f, 1e-4f);

    // The walker steps 4 units along x. One frame covers a tenth of that, from 5 to 5.4, and the
    // next a tenth of what is left.
    walker->GetTransform()->SetPosition({9.0f, 0.0f, 5.0f});
    Frames(1);
    EXPECT_TRUE(Near(m_Rig->GetPosition(), {5.4f, 0.0f, 5.0f})) << "a tenth of the way each frame";
    Swipe({300.0f, 0.0f}, 3);
    // The gap shrinks to nine tenths each frame, so after 80 frames the remaining 3.6 units are
    // below 0.001. The wider tolerance of 0.01 leaves room for that tail.
    Frames(80);
    EXPECT_TRUE(Near(m_Rig->GetPosition(), {9.0f, 0.0f, 5.0f}, 1e-2f))
        << "touches do not move a following camera";

    EventManager::Raise(GameEvents::FocusCameraEvent({0.0f, 0.0f, 0.0f}, 10.0f, -1.0f));
    EXPECT_FALSE(m_Handler->IsFollowing()) << "a focus event ends following";
    // The walker moves away after the focus event, so a rig that still tracked it would leave the
    // origin within these frames.
    walker->GetTransform()->SetPosition({20.0f, 0.0f, 20.0f});
    Frames(5);
    EXPECT_TRUE(Near(m_Rig->GetPosition(), Vector3::Zero()));

    // A followed transform that is destroyed ends the following; touches work again.
    m_Handler->FollowTarget(walker->GetTransform(), 10.0f, -1.0f);
    // The target is destroyed while it is being followed. The frames after it let the handler's
    // update notice that and end the following.
    Engine::DestroyImmediate(walker);
    Frames(2);
    EXPECT_FALSE(m_Handler->IsFollowing());
    const Vector3 before = m_Rig->GetPosition();
    Swipe({0.0f, -300.0f}, 3);
    EXPECT_FALSE(m_Rig->GetPosition() == before);
}

TEST_F(CameraHandlerTest, APlainFocusTargetIsFollowedAtThePointItHadAndUnfocusReturnsToThePlayersZoom)
{
    {
        // The target lives only in this block and is gone before the first frame of the glide. The
        // handler therefore has to take the point and the zoom while the event is raised and may
        // not keep the pointer.
        PlainFocus target({3.0f, 0.0f, -2.0f});
        EventManager::Raise(GameEvents::FollowCameraEvent(&target, 0.25f));
    }
    Frames(40);
    EXPECT_TRUE(m_Handler->IsFollowing());
    EXPECT_TRUE(Near(m_Rig->GetPosition(), {3.0f, 0.0f, -2.0f}));
    EXPECT_NEAR(m_Camera->GetOrthographicSize(), 12.0f, 1e-4f);

    // No pinch or wheel has changed the player's zoom in this test, so it is still the starting
    // size of 10 and the camera glides back to it from 12.
    m_Handler->OnUnfocusCamera();
    EXPECT_FALSE(m_Handler->IsFollowing());
    Frames(40);
    EXPECT_NEAR(m_Camera->GetOrthographicSize(), 10.0f, 1e-4f) << "the player's own zoom";
}

TEST_F(CameraHandlerTest, FocusTargetsNameTheirPointsAndZooms)
{
    Engine::GameObject* booth = Engine::GameObject::Create("Booth");
    // The offset gives x 12 - 5 = 7 and z 7 - 5 = 2. The booth's height of 3 does not carry over,
    // as the point lies on the floor.
    booth->GetTransform()->SetPosition({12.0f, 3.0f, 7.0f});
    auto* focus = booth->AddComponent<CameraFocus>();
    EXPECT_EQ(focus->Position(), (Vector3{7.0f, 0.0f, 2.0f})) << "the default offset (-5, 0, -5)";
    EXPECT_EQ(focus->ZoomLevel(), 10.0f);
    focus->Focus(-1.0f);
    EXPECT_TRUE(Near(m_Rig->GetPosition(), {7.0f, 0.0f, 2.0f}));

    // Here the handler's own offset is tested. The box of 6 by 8 has a diagonal of 10, so the
    // offset of 0.5 becomes 5 and is subtracted from the box's centre, which gives x = -5.
    m_Handler->m_FocusOffset = {0.5f, 0.0f, 0.0f};
    CameraFocusBounds bounds(Engine::Bounds({0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 8.0f}));
    EXPECT_NEAR(bounds.ZoomLevel(), 10.0f, 1e-5f) << "the box's diagonal";
    bounds.Focus(-1.0f);
    EXPECT_TRUE(Near(m_Rig->GetPosition(), {-5.0f, 0.0f, 0.0f})) << "the offset, scaled by the zoom, applies";
}

TEST_F(CameraHandlerTest, TheHandlerIsPublishedWhileEnabled)
{
    auto* reference = Engine::Resources::Load<CameraHandlerReference>("World/CameraHandlerReference");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->Reference(), m_Handler);
    m_Handler->SetEnabled(false);
    EXPECT_EQ(reference->Reference(), nullptr);
    // A negative time would jump at once, so the unchanged position needs no frames to show that
    // the event was not heard.
    EventManager::Raise(GameEvents::FocusCameraEvent({5.0f, 0.0f, 5.0f}, 10.0f, -1.0f));
    EXPECT_EQ(m_Rig->GetPosition(), Vector3::Zero()) << "a disabled handler does not listen";
}

TEST_F(CameraHandlerTest, RaysThatMissTheFloorAreLoggedAndAnsweredAsStated)
{
    // Pitched up by 30 degrees, the ray from the screen centre never comes down to the floor.
    // ScreenToFloor then answers the origin, while PositionToFloor keeps the x and z it was given
    // and sets the height to 0.
    m_Camera->GetTransform()->SetLocalEulerAngles({-30.0f, 0.0f, 0.0f}); // looking up
    EXPECT_EQ(m_Handler->ScreenToFloor(Centre()), Vector3::Zero());
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "NO POINT FOUND 1: "));
    EXPECT_EQ(m_Handler->PositionToFloor({2.0f, 5.0f, 3.0f}), (Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "NO POINT FOUND 3: "));
    m_Camera->GetTransform()->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    EXPECT_EQ(m_Handler->PositionToFloor({2.0f, 0.0f, 3.0f}), (Vector3{2.0f, 0.0f, 3.0f})) << "on the floor";
    // A level view runs parallel to the floor. The point 5 below it is again answered by its own x
    // and z, and the number in the message tells this case from the one above.
    m_Camera->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f}); // level
    EXPECT_EQ(m_Handler->PositionToFloor({2.0f, -5.0f, 3.0f}), (Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "NO POINT FOUND 2: "));
}

TEST_F(CameraHandlerTest, ACameraOfZeroSizeKeepsTheRigFiniteAndStill)
{
    // The lower limit goes to 0 as well, so that a size of 0 lies within the allowed range.
    m_Handler->m_fovMin = 0.0f;
    m_Camera->SetOrthographicSize(0.0f);
    Swipe({200.0f, -300.0f}, 5);
    Frames(30);
    const Vector3 p = m_Rig->GetPosition();
    // Checked apart from the position, so that a division by the zero size shows up as such and
    // not just as a wrong place.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_EQ(p, Vector3::Zero()) << "every screen point maps to the view's centre";
    EXPECT_GE(m_Log->Count(Engine::LogType::Warning), 1u) << "the degenerate projection is reported";
}

TEST_F(CameraHandlerTest, ARigWithoutACameraReportsItAndStaysStill)
{
    // This rig stands beside the fixture's complete one, and the missing camera must be logged as
    // soon as the component is added.
    Engine::GameObject* bare = Engine::GameObject::Create("BareRig");
    auto* handler = bare->AddComponent<CameraHandler>();
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "has no camera among its children"));
    // The glide and the swipe both need a camera. Each must leave the bare rig where it is,
    // without a crash.
    handler->LerpTo({3.0f, 0.0f, 3.0f}, 10.0f, 1.0f);
    Swipe({0.0f, -200.0f}, 3);
    Frames(5);
    EXPECT_EQ(bare->GetTransform()->GetPosition(), Vector3::Zero());
    EXPECT_EQ(handler->GetCamera(), nullptr);
}
} // namespace
