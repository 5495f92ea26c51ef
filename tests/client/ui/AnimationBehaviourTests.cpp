// The small animation behaviours on a fresh runtime, frames of 1/60 s: the scale pulse and its
// physics-step clock, bobbing, swinging, spinning and rocking (a zero period rocks nothing), the image
// flicker, random starts and idles, the curtain's waits and callbacks, and the HUD pips' wiggles with
// their bounded stagger.

#include "ui/AnimatedButtonIconPip.h"
#include "ui/AnimationRandomStartTime.h"
#include "ui/AutoRotate.h"
#include "ui/BobUpDown.h"
#include "ui/CurtainAnimator.h"
#include "ui/ImageFlicker.h"
#include "ui/OscillatingRotation.h"
#include "ui/RandomAnimBehaviour.h"
#include "ui/RockingChair.h"
#include "ui/RotatingControl.h"
#include "ui/UIBounce.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Quaternion.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Frame counts convert to seconds through this step: 18 frames are 0.3 s, 60 are 1 s. The physics
// step is 0.02 s, longer than a frame, so a frame may run no physics step.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265f;

// Gives each test its own started runtime. Helpers return raw pointers to objects in it, so a
// pointer is of use only within the test that made it.
class AnimationBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime = std::make_unique<Engine::Runtime>();
        m_Runtime->Start();
        // The fixed seed makes the random draws repeat from run to run, so a range or set check
        // cannot pass once and fail the next time.
        Engine::Random::InitState(7);
    }

    void Frames(int count) { m_Runtime->AdvanceFrames(count, kFrame); }
    // The component is attached before the test writes its fields. Tests whose component must see
    // its fields on enable therefore switch it off and on again, or add it to an inactive holder.
    template <class T> T* Make(const std::string& name = "Object")
    {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    // The angle of a rotation about one axis, from the rotation of a unit vector (degrees, -180..180).
    static float AngleAboutZ(Engine::Quaternion q)
    {
        // Following the x axis is enough while the turn is about z: at 90 degrees it lands on (0,
        // 1), and atan2(1, 0) gives pi / 2, so 90. A tilt about x can go unnoticed here.
        const Engine::Vector3 x = q * Engine::Vector3{1, 0, 0};
        return std::atan2(x.y, x.x) * 180.0f / kPi;
    }

    // Builds a one-layer controller whose parameters are all triggers. The first state is the one
    // played at the start, so the list must not be empty and its order matters.
    static Engine::AnimatorController* MakeController(std::vector<std::string> triggers,
                                                      std::vector<Engine::AnimatorState> states)
    {
        auto* controller = Engine::DataAsset::Create<Engine::AnimatorController>();
        for (std::string& trigger : triggers)
            controller->GetParameters().push_back(
                {trigger, Engine::AnimatorControllerParameterType::Trigger});
        Engine::AnimatorControllerLayer layer;
        layer.Name = "Base Layer";
        // The name has to be read before the next line moves the states out of the vector;
        // afterwards front() would no longer be valid.
        layer.DefaultState = states.front().Name;
        layer.States = std::move(states);
        controller->GetLayers().push_back(std::move(layer));
        // Build comes after the parameters and the layer are in place, so that it works on the
        // finished set.
        controller->Build();
        return controller;
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
};

TEST_F(AnimationBehaviourTest, APulseStartsAfterTheIntervalAndTheWaitStandsStillDuringIt)
{
    auto* bounce = Make<UIBounce>();
    bounce->m_TargetScale = {0.8f, 0.8f, 0.8f};
    bounce->m_LerpSpeed = 25.0f; // half way per 0.02 s step
    int steps = 0;
    // The limit of 1000 steps turns a pulse that never begins into a failed count below instead of
    // an endless loop.
    while (bounce->GetState() == UIBounce::BounceState::Pause && steps < 1000)
    {
        bounce->Step(UIBounce::PHYSICS_STEP);
        ++steps;
    }
    // 5 / 0.02 = 250 steps fill the wait and one more leaves Pause. The tolerance of 1 covers the
    // rounding of 0.02 summed 250 times.
    EXPECT_NEAR(steps, 251, 1) << "5 s of 0.02 s steps, then one step to begin";
    // Read after Pause has been left, so this is the value that has to stand still until the pulse
    // is over.
    const float waited = bounce->GetIntervalCount();
    EXPECT_GE(waited, 5.0f);

    int pulse = 0;
    bool reachedTarget = false;
    while (bounce->GetState() != UIBounce::BounceState::Pause && pulse < 1000)
    {
        bounce->Step(UIBounce::PHYSICS_STEP);
        // ScaleUp follows ScaleDown once the target scale is reached, so seeing it once proves
        // that the pulse went all the way.
        reachedTarget = reachedTarget || bounce->GetState() == UIBounce::BounceState::ScaleUp;
        // The step that ends the pulse also clears the count, so that last step must be kept out
        // of the comparison.
        if (bounce->GetState() != UIBounce::BounceState::Pause)
        {
            EXPECT_EQ(bounce->GetIntervalCount(), waited) << "the wait does not advance during a pulse";
        }
        ++pulse;
    }
    EXPECT_TRUE(reachedTarget);
    // Shows that the loop ended because the state came back to Pause, not because the limit was
    // hit.
    EXPECT_LT(pulse, 1000);
    // The comparison is exact: the return has to end at one itself, not merely close to it, or
    // small errors would remain after a pulse.
    EXPECT_EQ(bounce->GetTransform()->GetLocalScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(bounce->GetIntervalCount(), 0.0f) << "after the return the wait starts from 0";
}

TEST_F(AnimationBehaviourTest, APulseFollowsThePhysicsClockAndADisableResetsIt)
{
    auto* bounce = Make<UIBounce>();
    bounce->m_TargetScale = {1.2f, 1.2f, 1.0f};
    bounce->m_LerpSpeed = 5.0f;
    // 4.9 s is just short of the 5 s wait, and the 0.3 s below bring the clock to 5.2 s. The
    // margins on both sides absorb the mismatch between frames and physics steps.
    m_Runtime->AdvanceSeconds(4.9f, kFrame);
    EXPECT_EQ(bounce->GetState(), UIBounce::BounceState::Pause);
    m_Runtime->AdvanceSeconds(0.3f, kFrame);
    // ScaleDown means the way toward the target, even with a target of 1.2 that makes the object
    // larger. At speed 5 a step covers 5 * 0.02 = 0.1 of the remaining distance, so the pulse is
    // still under way after 0.2 s.
    ASSERT_EQ(bounce->GetState(), UIBounce::BounceState::ScaleDown);
    EXPECT_GT(bounce->GetTransform()->GetLocalScale().x, 1.0f);

    bounce->SetEnabled(false);
    EXPECT_EQ(bounce->GetTransform()->GetLocalScale(), (Engine::Vector3{1, 1, 1})) << "back at scale one";
    bounce->SetEnabled(true);
    EXPECT_EQ(bounce->GetState(), UIBounce::BounceState::Pause);
    EXPECT_EQ(bounce->GetIntervalCount(), 0.0f) << "a full interval again";
    // Had the wait from before the disable been kept, a pulse would begin within these 4.9 s.
    m_Runtime->AdvanceSeconds(4.9f, kFrame);
    EXPECT_EQ(bounce->GetState(), UIBounce::BounceState::Pause);
}

TEST_F(AnimationBehaviourTest, BobbingStaysBetweenTheStartAndTwiceDeltaAboveIt)
{
    Engine::GameObject* target = Engine::GameObject::Create("Balloon");
    target->GetTransform()->SetLocalPosition({3, 4, 5});
    auto* bob = Make<BobUpDown>();
    // Switched off while the target, delta and speed are written, so that the enable below already
    // finds them and the target's start position.
    bob->SetEnabled(false);
    bob->delta = 10.0f;
    bob->speed = kPi; // a period of 2 s
    bob->BobMe = target;
    bob->SetEnabled(true);
    float low = 1e9f, high = -1e9f;
    // 150 frames are 2.5 s, more than the 2 s period, so both extremes are passed whatever the
    // phase at the start. A frame turns the phase by pi / 60, which misses a peak by less than
    // 0.01, well inside the 0.05 allowed.
    for (int i = 0; i < 150; ++i)
    {
        Frames(1);
        const Engine::Vector3 p = target->GetTransform()->GetLocalPosition();
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        ASSERT_EQ(p.x, 3.0f);
        ASSERT_EQ(p.z, 5.0f);
    }
    EXPECT_GE(low, 4.0f - 1e-4f);
    EXPECT_NEAR(low, 4.0f, 0.05f);
    EXPECT_NEAR(high, 24.0f, 0.05f);
    // Disabling has to put the target back exactly where it was, or each switch off and on would
    // start from a shifted height.
    bob->SetEnabled(false);
    EXPECT_EQ(target->GetTransform()->GetLocalPosition(), (Engine::Vector3{3, 4, 5}));
}

TEST_F(AnimationBehaviourTest, TheSwingStandsAtItsMaximumAtTimeZeroAndAtItsMinimumHalfAPeriodLater)
{
    auto* swing = Make<OscillatingRotation>();
    swing->m_MaxRotation = {0, 0, 90};
    // The tick is tiny so that the timer is still practically 0 when the angle is read, while the
    // component gets its update.
    m_Runtime->Tick(1e-4f);
    EXPECT_NEAR(AngleAboutZ(swing->GetTransform()->GetLocalRotation()), 90.0f, 0.01f);
    // With a rate of 1 half a period is pi * pi, about 9.87 s. The timer is set one tick short of
    // it because the tick below adds the missing 1e-4.
    swing->m_Timer = kPi * kPi - 1e-4f; // half of 2 pi^2 / rate
    m_Runtime->Tick(1e-4f);
    EXPECT_NEAR(AngleAboutZ(swing->GetTransform()->GetLocalRotation()), 0.0f, 0.01f);

    Engine::GameObject* holder = Engine::GameObject::Create("Random");
    // The holder stays inactive until the flag and the rate are set; activating it then draws the
    // random start with these values.
    holder->SetActive(false);
    auto* random = holder->AddComponent<OscillatingRotation>();
    random->m_RandomStart = true;
    random->m_Rate = 3.0f;
    holder->SetActive(true);
    // The timer is read right after activation with no frame in between, so it is the drawn value
    // itself: between 0 and 6 for a rate of 3.
    EXPECT_GE(random->m_Timer, 0.0f);
    EXPECT_LE(random->m_Timer, 6.0f);
}

TEST_F(AnimationBehaviourTest, SpinnersTurnByTheirRateInTheirTime)
{
    auto* scaled = Make<AutoRotate>("Scaled");
    scaled->m_RotationRate = {0, 0, 45};
    auto* unscaled = Make<AutoRotate>("Unscaled");
    unscaled->m_RotationRate = {0, 0, 45};
    unscaled->m_UnscaledTime = true;
    auto* control = Make<RotatingControl>("Control");
    control->m_Rotation = 90.0f;
    // A tilt about x is given beforehand to show that the control replaces the whole rotation
    // rather than adding to it.
    control->GetTransform()->SetLocalEulerAngles({30, 0, 0});

    Frames(60);
    EXPECT_NEAR(AngleAboutZ(scaled->GetTransform()->GetLocalRotation()), 45.0f, 0.05f);
    EXPECT_NEAR(AngleAboutZ(control->GetTransform()->GetLocalRotation()), 90.0f, 0.05f);
    // The angle about z would read 90 even if the 30 degree tilt about x were still there, so the
    // whole rotation is compared with a pure turn about z.
    EXPECT_NEAR(Engine::Quaternion::Angle(control->GetTransform()->GetLocalRotation(),
                                          Engine::Quaternion::Euler(0, 0, 90)),
                0.0f, 0.05f)
        << "about z alone";

    // One second has passed at 45 degrees a second. With the scale at 0 the second one reaches the
    // unscaled spinner alone, which goes from 45 to 90.
    Engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(AngleAboutZ(scaled->GetTransform()->GetLocalRotation()), 45.0f, 0.05f) << "game time stands";
    EXPECT_NEAR(AngleAboutZ(unscaled->GetTransform()->GetLocalRotation()), 90.0f, 0.05f) << "real time runs";
}

TEST_F(AnimationBehaviourTest, TheChairRocksAroundItsStartAndAZeroPeriodRocksNothing)
{
    auto* chair = Make<RockingChair>();
    chair->m_Speed = 2.0f;
    chair->m_RockingSize = {0, 0, 10};
    // Set before the first frame, so the chair takes 5 degrees as its rest angle and swings
    // between -5 and 15.
    chair->GetTransform()->SetLocalEulerAngles({0, 0, 5});
    Frames(30);
    EXPECT_NEAR(AngleAboutZ(chair->GetTransform()->GetLocalRotation()), 15.0f, 0.05f)
        << "0.5 s: 10 degrees on";
    Frames(30);
    EXPECT_NEAR(AngleAboutZ(chair->GetTransform()->GetLocalRotation()), 5.0f, 0.05f)
        << "1 s: back at the start";
    Frames(30);
    EXPECT_NEAR(AngleAboutZ(chair->GetTransform()->GetLocalRotation()), -5.0f, 0.05f)
        << "1.5 s: 10 degrees back";
    // 2.5 s is half a second into the second period of 2 s, so the angle must match the one at 0.5
    // s: 5 + 10 = 15.
    Frames(60);
    EXPECT_NEAR(AngleAboutZ(chair->GetTransform()->GetLocalRotation()), 15.0f, 0.05f) << "2.5 s: past a wrap";

    Engine::LogCapture log;
    // The speed is left at its default, which is the zero period this case is about. The capture
    // is already open, so a warning from the first frame on is counted.
    auto* still = Make<RockingChair>("Still");
    still->m_RockingSize = {0, 0, 10};
    Frames(10);
    const Engine::Quaternion q = still->GetTransform()->GetLocalRotation();
    // Dividing the time by a zero period would give a value that is not a number, and it would
    // spread into the quaternion's components.
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w));
    EXPECT_EQ(Engine::Quaternion::Angle(q, Engine::Quaternion::Identity()), 0.0f);
    // Ten frames ran, so a count of one shows that the warning is not repeated per frame.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u) << "reported once";
}

TEST_F(AnimationBehaviourTest, TheFlickerFadesOutFirstThenBackIn)
{
    auto* rect = Engine::UI::RectTransform::Create("Light");
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    auto* flicker = rect->GetGameObject()->AddComponent<ImageFlicker>();
    Frames(1);
    EXPECT_FALSE(flicker->IsOn()) << "the first frame starts the fade out";
    Frames(17); // 0.3 s
    // 18 frames have run, the length of one fade. The limit of 0.07 leaves room for one frame's
    // share of it, 1 / 18 or about 0.056.
    EXPECT_LT(image->GetRendererColor().a, 0.07f);
    Frames(1);
    EXPECT_TRUE(flicker->IsOn()) << "hidden for 0.3 s, then fading in";
    // About half of the 18 frame fade in, so the alpha must lie clearly between its ends; a sudden
    // switch to full would fail here.
    Frames(8);
    EXPECT_GT(image->GetRendererColor().a, 0.2f);
    EXPECT_LT(image->GetRendererColor().a, 0.8f);
    Frames(10); // 0.6 s
    EXPECT_GT(image->GetRendererColor().a, 0.93f);
}

TEST_F(AnimationBehaviourTest, ARandomStartPlaysTheStateFromItsStartAndDrawsAgain)
{
    Engine::AnimatorState idle;
    idle.Name = "Idle";
    idle.Length = 1.0f;
    idle.Loop = true;
    Engine::AnimatorState wave;
    wave.Name = "Wave";
    // Far longer than the test, so the state cannot run out before it is checked.
    wave.Length = 100.0f;
    Engine::GameObject* holder = Engine::GameObject::Create("Fan");
    auto* animator = holder->AddComponent<Engine::Animator>();
    animator->SetController(MakeController({}, {idle, wave}));
    auto* start = holder->AddComponent<AnimationRandomStartTime>();
    start->AnimName = "Wave";
    start->minStartTime = 1.0f;
    start->maxStartTime = 2.0f;
    start->animator = animator;

    Frames(1);
    // The frame that draws the time may also count itself off, hence one frame less at the lower
    // end.
    EXPECT_GE(start->timer, 1.0f - kFrame);
    EXPECT_LE(start->timer, 2.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // 126 frames in all are 2.1 s, past the longest possible wait of 2 s, so the state must have
    // started whatever was drawn.
    Frames(125);
    EXPECT_EQ(animator->GetCurrentStateName(), "Wave");
    // The lower limit is 0 and not 1 because the new draw has been running since the first wait
    // ended, which may be over a second ago.
    EXPECT_GE(start->timer, 0.0f);
    EXPECT_LE(start->timer, 2.0f) << "drawn again";
}

TEST_F(AnimationBehaviourTest, ARandomIdleIsAlwaysBelowTheCount)
{
    auto* random = Engine::DataAsset::Create<RandomAnimBehaviour>();
    Engine::AnimatorState idle;
    idle.Name = "Idle";
    idle.Length = 1.0f;
    // Built by hand because MakeController knows triggers only, while this needs an int parameter
    // and a behaviour on the layer.
    auto* controller = Engine::DataAsset::Create<Engine::AnimatorController>();
    controller->GetParameters().push_back({"idleAnimID", Engine::AnimatorControllerParameterType::Int});
    Engine::AnimatorControllerLayer layer;
    layer.Name = "Base Layer";
    layer.DefaultState = "Idle";
    layer.States = {idle};
    layer.Behaviours.push_back(random);
    controller->GetLayers().push_back(layer);
    controller->Build();
    auto* animator = Make<Engine::Animator>();
    animator->SetController(controller);

    std::set<int> seen;
    // With 200 draws from three values it is practically certain that each appears, so a missing
    // value points to a wrong range and not to bad luck.
    for (int i = 0; i < 200; ++i)
    {
        animator->Rebind(); // enters the state machine again
        seen.insert(animator->GetInteger("idleAnimID"));
    }
    // Comparing the whole set checks both sides: 3, the count itself, must never come up, and 0, 1
    // and 2 all must.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

class CurtainTest : public AnimationBehaviourTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the objects below are created in the runtime it starts.
        AnimationBehaviourTest::SetUp();
        Engine::AnimatorState closed;
        closed.Name = "Closed";
        closed.Length = 1.0f;
        Engine::AnimatorState open;
        open.Name = "Opened";
        open.Length = 1.0f;
        closed.Transitions.push_back({"Opened", false, {{"Open", Engine::AnimatorConditionMode::If}}});
        // The way back to Closed listens to the trigger \"Closed\". \"Close\" is declared below as
        // a parameter too, but no transition here uses it.
        open.Transitions.push_back({"Closed", false, {{"Closed", Engine::AnimatorConditionMode::If}}});
        Engine::GameObject* holder = Engine::GameObject::Create("Curtain");
        m_Animator = holder->AddComponent<Engine::Animator>();
        m_Animator->SetController(MakeController({"Open", "Close", "Closed"}, {closed, open}));
        m_Curtain = holder->AddComponent<CurtainAnimator>();
        m_Curtain->m_CurtainAnimator = m_Animator;
        // The clips set the length of the waits: 0.5 s is 30 frames for a trigger and 1 s is 60
        // frames for the closed state. The different lengths let the tests tell the two apart.
        m_Curtain->m_CurtainAnim = Clip(0.5f);
        m_Curtain->m_CurtainClosedAnim = Clip(1.0f);
        // One frame lets the components start before a test fires its first trigger.
        Frames(1);
    }
    static Engine::AnimationClip* Clip(float seconds)
    {
        auto* clip = Engine::DataAsset::Create<Engine::AnimationClip>();
        clip->SetLength(seconds);
        return clip;
    }

    Engine::Animator* m_Animator = nullptr;
    CurtainAnimator* m_Curtain = nullptr;
};

TEST_F(CurtainTest, TheCallbackComesOnceTwoFramesAndTheClipAfterTheTrigger)
{
    int calls = 0;
    m_Curtain->Trigger([&calls] { ++calls; }, true);
    Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Opened") << "the trigger is the key's name hash";
    // 27 frames have run by now, while the callback is due after 2 + 30 = 32. The ten frames
    // further down bring the total to 37, past that point.
    Frames(1 + 25);
    EXPECT_EQ(calls, 0) << "two frames and 0.5 s have not passed yet";
    Frames(10);
    EXPECT_EQ(calls, 1);
    // Two more seconds, longer than either clip, would bring out a second call.
    Frames(120);
    EXPECT_EQ(calls, 1) << "called once";
    EXPECT_FALSE(m_Curtain->HasPendingCallback());

    m_Curtain->TriggerClosed();
    Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Closed");
    Frames(120);
    EXPECT_EQ(calls, 1) << "the closed state calls nothing once the callback was used";
}

TEST_F(CurtainTest, TheClosedStateWaitsForItsOwnClipAndKeepsTheStoredCallback)
{
    std::vector<std::string> calls;
    m_Curtain->Trigger([&calls] { calls.push_back("open"); }, true);
    // Both routines now wait side by side over one stored callback. The shorter clip ends first
    // and uses it up, so the longer one finds nothing to call.
    m_Curtain->TriggerClosed();
    Frames(2 + 33); // both routines past two frames and 0.55 s
    EXPECT_EQ(calls, std::vector<std::string>{"open"}) << "the first routine to end takes the callback";

    m_Curtain->Trigger(
        [this, &calls]
        {
            calls.push_back("closed");
            // This stores a new callback while the old one is still running. The curtain must have
            // let go of the old one before calling it; clearing the store afterwards would lose
            // \"again\".
            m_Curtain->Trigger([&calls] { calls.push_back("again"); }, true);
        },
        false);
    Frames(2 + 33);
    // The second stretch is for the callback stored from within the first: it needs another 2 + 30
    // frames of its own, and 35 are given.
    Frames(2 + 33);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "closed", "again"}))
        << "a callback may store the next one";
}
class PipTest : public AnimationBehaviourTest
{
protected:
    void SetUp() override
    {
        AnimationBehaviourTest::SetUp();
        AnimatedButtonIconPip::RegisterType();
        Engine::AnimatorState idle;
        idle.Name = "Idle";
        idle.Length = 1.0f;
        Engine::AnimatorState wiggle;
        wiggle.Name = "IconWiggle";
        wiggle.Length = 0.5f;
        Engine::AnimationEvent end;
        // The event sits at the very end of the 0.5 s state and calls the pip's function by name.
        // That is how the pip learns that its wiggle is over and the next wait can begin.
        end.Time = 0.5f;
        end.FunctionName = "StopPipAnimationWaitAndPlay";
        wiggle.Events.push_back(end);
        m_Controller = MakeController({}, {idle, wiggle});
    }

    AnimatedButtonIconPip* MakePip()
    {
        Engine::GameObject* holder = Engine::GameObject::Create("Pip");
        auto* animator = holder->AddComponent<Engine::Animator>();
        animator->SetController(m_Controller);
        // The animator begins switched off, so that finding it enabled later means the pip started
        // a wiggle. The tests rely on this.
        animator->SetEnabled(false);
        auto* pip = holder->AddComponent<AnimatedButtonIconPip>();
        pip->m_Animator = animator;
        return pip;
    }
    // The stagger that follows this one.
    static float NextStagger(float stagger)
    {
        // Rounded and not cut off, because the division may give a value just under a whole number
        // and the step would then come out one too low.
        const int step = static_cast<int>(std::lround(stagger / AnimatedButtonIconPip::START_DELAY_STEP));
        return static_cast<float>((step + 1) % AnimatedButtonIconPip::START_DELAY_STEPS) *
               AnimatedButtonIconPip::START_DELAY_STEP;
    }

    Engine::AnimatorController* m_Controller = nullptr;
};

TEST_F(PipTest, EachFirstEnableAddsTheNextStaggerAndTheStaggerStartsAgainAfterTenPips)
{
    // The stagger is static and lives on from test to test, so its current value is read instead
    // of assuming 0.
    float stagger = AnimatedButtonIconPip::GetAnimStartDelay();
    bool wrapped = false;
    // Twelve pips are more than the ten steps, so the return to 0 is passed wherever the stagger
    // stood at the start.
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        AnimatedButtonIconPip* pip = MakePip();
        pip->EnablePip(true);
        EXPECT_FLOAT_EQ(pip->m_AnimationLoopDelay, 5.0f + stagger);
        EXPECT_LT(pip->m_AnimationLoopDelay, 5.0f + 1.75f) << "bounded for the life of the process";
        pip->EnablePip(false);
        pip->EnablePip(true);
        EXPECT_FLOAT_EQ(pip->m_AnimationLoopDelay, 5.0f + stagger) << "only the first enable adds it";
        wrapped = wrapped || NextStagger(stagger) == 0.0f;
        stagger = NextStagger(stagger);
        // The first enable already moved the shared stagger on, and the second one left it alone;
        // otherwise it would be two steps ahead here.
        EXPECT_FLOAT_EQ(AnimatedButtonIconPip::GetAnimStartDelay(), stagger);
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(PipTest, AnEnabledVisiblePipWigglesOnceEveryLoopDelay)
{
    AnimatedButtonIconPip* pip = MakePip();
    // Has to be read before EnablePip, which adds this stagger to the pip and moves the shared
    // value on.
    const float delay = 5.0f + AnimatedButtonIconPip::GetAnimStartDelay();
    auto* animator = pip->GetGameObject()->GetComponent<Engine::Animator>();
    pip->EnablePip(true);
    std::vector<float> starts;
    bool wasEnabled = false;
    const float begin = Engine::Time::GetTime();
    // The second wiggle starts at twice the delay plus 0.5 s, at most 2 * 6.75 + 0.5 = 14 s. A
    // third needs at least 3 * 5 + 1 = 16 s, so exactly two fall into this span.
    for (int frame = 0; frame < 60 * 14; ++frame)
    {
        Frames(1);
        // Counts the change from off to on, so a wiggle lasting many frames is entered once.
        if (animator->GetEnabled() && !wasEnabled)
            starts.push_back(Engine::Time::GetTime() - begin);
        wasEnabled = animator->GetEnabled();
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0], delay, 2 * kFrame);
    EXPECT_NEAR(starts[1], delay + 0.5f + delay, 3 * kFrame) << "the loop delay after the wiggle's end";
    EXPECT_EQ(animator->GetCurrentStateName(), "IconWiggle");
}

TEST_F(PipTest, AHiddenPipWaitsForItsButtonAndStopsWhenHiddenAgain)
{
    AnimatedButtonIconPip* pip = MakePip();
    auto* animator = pip->GetGameObject()->GetComponent<Engine::Animator>();
    pip->SetVisible(false);
    // Read after hiding and before enabling, to show that an enable while hidden leaves the shared
    // value untouched.
    const float stagger = AnimatedButtonIconPip::GetAnimStartDelay();
    pip->EnablePip(true);
    EXPECT_EQ(AnimatedButtonIconPip::GetAnimStartDelay(), stagger) << "a hidden pip takes no stagger";
    Frames(2);
    EXPECT_FALSE(animator->GetEnabled());
    pip->SetVisible(true);
    Frames(1);
    EXPECT_TRUE(animator->GetEnabled()) << "shown again: it wiggles at once";
    pip->SetVisible(false);
    EXPECT_FALSE(animator->GetEnabled());
    // Disabled while still hidden, so that showing it next tests the enabled flag alone and not a
    // wiggle that was already running.
    pip->EnablePip(false);
    pip->SetVisible(true);
    Frames(2);
    EXPECT_FALSE(animator->GetEnabled()) << "a disabled pip does not wiggle";
}
} // namespace
