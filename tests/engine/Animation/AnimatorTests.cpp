// Animators playing controllers: the name hash, parameters, transitions by condition and exit time,
// playing states, animation events delivered by method name, state-machine behaviours, culling,
// frames, and controllers read from files.

#include "../EngineTestSupport.h"
#include "CaseNames.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/StateMachineBehaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

#include <gmock/gmock.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using namespace EngineTests;
using Engine::AnimatorConditionMode;
using Engine::AnimatorControllerParameterType;
using ::testing::ElementsAre;

namespace
{
// The name hash is CRC-32: known values, and a known colliding pair.
static_assert(Engine::Animation::StringToHash("") == 0);
// The value is above the int32 maximum, so the cast makes the expected hash negative: hashes are
// signed, and a negative one is valid.
static_assert(Engine::Animation::StringToHash("123456789") == static_cast<std::int32_t>(0xCBF43926u));
static_assert(Engine::Animation::StringToHash("plumless") == Engine::Animation::StringToHash("buckeroo"));
static_assert(Engine::Animator::StringToHash("Walking") == Engine::Animation::StringToHash("Walking"));

// Records the animation events and state-machine moments it receives, as "<what>".
std::vector<std::string>* g_Heard = nullptr;

// Writes to whatever list g_Heard points at, so it may only receive events between the fixture's
// SetUp and TearDown.
class EventListener : public Engine::Behaviour
{
public:
    std::function<void()> m_OnStep;
    void OnStep()
    {
        // The entry is written before the hook runs, so a hook that plays another state or
        // destroys this object still leaves its trace in the list.
        g_Heard->push_back("OnStep");
        if (m_OnStep)
        {
            m_OnStep();
        }
    }
    void OnHit(const Engine::AnimationEvent& event)
    {
        g_Heard->push_back("OnHit(" + event.StringParameter + "," + std::to_string(event.IntParameter) + ")");
    }
};

// Its method has another name but is registered for the same "OnStep" event as the base's. Being
// an EventListener too, it matches both registrations, which lets a test see which of them is
// used.
class SpecialListener : public EventListener
{
public:
    void OnStepSpecial() { g_Heard->push_back("Special.OnStep"); }
};

// Has no receiver registered, so it stands for the components an event has to pass over without a
// warning.
class Bystander : public Engine::Behaviour
{
};

// Put on a layer and on a single state under different tags, so that one list shows which of the
// two heard a moment and in what order.
class Journaling : public Engine::StateMachineBehaviour
{
public:
    std::string m_Tag;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int layer) override
    {
        g_Heard->push_back(m_Tag + ".Enter(" + animator.GetCurrentStateName(layer) + ")");
    }
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int) override
    {
        (void)animator;
        // The state left is read from the info passed in, not from the animator. The info is asked
        // by name here, so every state but Idle is written as "other".
        g_Heard->push_back(m_Tag + ".Exit(" + std::string(state.IsName("Idle") ? "Idle" : "other") + ")");
    }
    // Since each start adds one to Variant, the parameter also counts the starts: 1 after the
    // controller is set, 2 after the first restart.
    void OnStateMachineEnter(Engine::Animator& animator, std::int32_t) override
    {
        g_Heard->push_back(m_Tag + ".MachineEnter");
        // What an idle randomiser does: pick a variant for the state machine's next round.
        animator.SetInteger("Variant", animator.GetInteger("Variant") + 1);
    }
    void OnStateMachineExit(Engine::Animator&, std::int32_t) override
    {
        g_Heard->push_back(m_Tag + ".MachineExit");
    }
};

Engine::AnimatorCondition When(const char* parameter, AnimatorConditionMode mode, float threshold = 0.0f)
{
    return {parameter, mode, threshold};
}

// Leaves the exit time off, so the transition depends on its conditions alone and can fire in the
// middle of a clip.
Engine::AnimatorStateTransition To(const char* state, std::vector<Engine::AnimatorCondition> conditions)
{
    Engine::AnimatorStateTransition transition;
    transition.To = state;
    transition.Conditions = std::move(conditions);
    return transition;
}

// The exit time is a share of the clip, not seconds: 1.0 on the 0.5 s Pulse state means after half
// a second. With no conditions, the time alone decides.
Engine::AnimatorStateTransition AfterExitTime(const char* state, float exitTime)
{
    Engine::AnimatorStateTransition transition;
    transition.To = state;
    transition.HasExitTime = true;
    transition.ExitTime = exitTime;
    return transition;
}

// The length is in seconds. Speed, motion and behaviours keep their defaults; a test that needs
// them sets them on the returned state.
Engine::AnimatorState State(const char* name, float length, bool loop,
                            std::vector<Engine::AnimatorStateTransition> transitions = {},
                            std::vector<Engine::AnimationEvent> events = {})
{
    Engine::AnimatorState state;
    state.Name = name;
    state.Length = length;
    state.Loop = loop;
    state.Transitions = std::move(transitions);
    state.Events = std::move(events);
    return state;
}

// The time is in seconds from the start of the clip, unlike a transition's exit time.
Engine::AnimationEvent Event(float time, const char* function, const char* text = "", int number = 0)
{
    Engine::AnimationEvent event;
    event.Time = time;
    event.FunctionName = function;
    event.StringParameter = text;
    event.IntParameter = number;
    return event;
}

class AnimatorTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the registrations follow before any test builds an
        // object or fires an event.
        EngineTest::SetUp();
        g_Heard = &m_Heard;
        Engine::Animation::RegisterTypes();
        Engine::AnimationEventRegistry::Register<EventListener>("OnStep", &EventListener::OnStep);
        Engine::AnimationEventRegistry::Register<EventListener>("OnHit", &EventListener::OnHit);
        // Registered under the same event name as the base's receiver, to set up the choice
        // between a type's own method and an inherited one.
        Engine::AnimationEventRegistry::Register<SpecialListener>("OnStep", &SpecialListener::OnStepSpecial);
    }
    void TearDown() override
    {
        // The list stays reachable until the base has torn down, so anything still heard while its
        // objects go has somewhere to be written.
        EngineTest::TearDown();
        g_Heard = nullptr;
    }

    // A customer-like controller: Idle <-> Walk by "Walking", Dance by "DanceFloor" == 1 and back
    // after its clip, Pulse from any state on the trigger, High / Low by "Blend".
    Engine::AnimatorController* MakeCustomerController()
    {
        auto* controller = Engine::DataAsset::Create<Engine::AnimatorController>();
        controller->SetName("Customer");
        controller->GetParameters() = {
            {"Walking", AnimatorControllerParameterType::Bool},
            {"Pulse", AnimatorControllerParameterType::Trigger},
            {"DanceFloor", AnimatorControllerParameterType::Int},
            {"Blend", AnimatorControllerParameterType::Float, 0.5f},
            {"Variant", AnimatorControllerParameterType::Int},
        };
        Engine::AnimatorControllerLayer layer;
        layer.Name = "Base Layer";
        layer.DefaultState = "Idle";
        // Order matters within a state: Walk lists its way to Idle before its way to Run, so a
        // test that wants Run has to keep Walking true. High, Low, Sit, Run, Hold and Stepping
        // have no way out of their own, which makes them good places to read a clock undisturbed.
        layer.States = {
            State("Idle", 2.0f, true,
                  {To("Walk", {When("Walking", AnimatorConditionMode::If)}),
                   To("Dance", {When("DanceFloor", AnimatorConditionMode::Equals, 1.0f)}),
                   To("Sit", {When("DanceFloor", AnimatorConditionMode::Less, 0.0f)})}),
            State("Walk", 1.0f, true,
                  {To("Idle", {When("Walking", AnimatorConditionMode::IfNot)}),
                   To("Run", {When("DanceFloor", AnimatorConditionMode::NotEqual, 0.0f)})}),
            State("Dance", 1.0f, false, {AfterExitTime("Idle", 1.0f)}, {Event(0.5f, "OnStep")}),
            State("Pulse", 0.5f, false, {AfterExitTime("Idle", 1.0f)}),
            State("High", 1.0f, true),
            State("Low", 1.0f, true),
            State("Sit", 1.0f, true),
            State("Run", 1.0f, true),
            State("Hold", 1.0f, false),
            State("Stepping", 1.0f, true, {}, {Event(0.0f, "OnHit", "start", 1), Event(0.5f, "OnStep")}),
        };
        // These are tested in whatever state is playing. Blend starts at 0.5, between the limits
        // 0.2 and 0.8, so neither High nor Low pulls an animator away until a test moves it.
        layer.AnyStateTransitions = {To("Pulse", {When("Pulse", AnimatorConditionMode::If)}),
                                     To("High", {When("Blend", AnimatorConditionMode::Greater, 0.8f)}),
                                     To("Low", {When("Blend", AnimatorConditionMode::Less, 0.2f)})};
        controller->GetLayers() = {layer};
        // Called once the parameters and layers are filled in. Later edits to them need another
        // Build, which restarts the animators playing the controller.
        controller->Build();
        return controller;
    }

    // Every call makes a controller of its own, so a test may edit or destroy one without touching
    // another animator's. It also moves m_Listener to the new object.
    Engine::Animator* MakeAnimator(const std::string& name = "Customer")
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        m_Listener = go->AddComponent<EventListener>();
        auto* animator = go->AddComponent<Engine::Animator>();
        animator->SetController(MakeCustomerController());
        return animator;
    }

    // Shared by all listeners and behaviours of a test through g_Heard, so entries from several
    // objects stand in the order they were heard. Tests clear it between steps.
    std::vector<std::string> m_Heard;
    // The listener of the animator made last; it belongs to its game object and dangles once that
    // object is destroyed.
    EventListener* m_Listener = nullptr;
};

TEST_F(AnimatorTest, ParametersByNameAndByHashAreTheSameAndStartAtTheirDefaults)
{
    Engine::Animator* animator = MakeAnimator();
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    animator->SetBool("Walking", true);
    EXPECT_TRUE(animator->GetBool(Engine::Animator::StringToHash("Walking")));
    animator->SetInteger(Engine::Animator::StringToHash("DanceFloor"), 4);
    EXPECT_EQ(animator->GetInteger("DanceFloor"), 4);
    animator->SetFloat("Blend", 0.25f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Engine::Animator::StringToHash("Blend")), 0.25f);
    EXPECT_TRUE(animator->HasParameter(Engine::Animator::StringToHash("Pulse")));
    EXPECT_FALSE(animator->HasParameter(Engine::Animator::StringToHash("Nope")));

    // Rebind goes back to the declared defaults, not to zero: Blend returns to 0.5 while
    // DanceFloor, declared without a value, returns to 0.
    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("Walking"));
    EXPECT_EQ(animator->GetInteger("DanceFloor"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BadParameterUseIsLoggedAndChangesNothing)
{
    Engine::Animator* animator = MakeAnimator();
    // 2 is neither the default 0 nor what a bool true would become, so the check at the end
    // catches both a reset and a wrongly accepted write.
    animator->SetInteger("DanceFloor", 2);
    struct Case
    {
        const char* Name;
        std::function<void()> Act;
        const char* Warning;
    };
    const Case cases[] = {
        {"unknown name", [&] { animator->SetBool("Runing", true); }, "parameter 'Runing' does not exist"},
        {"unknown hash", [&] { animator->SetTrigger(12345); }, "parameter with hash 12345 does not exist"},
        {"bool setter on an int", [&] { animator->SetBool("DanceFloor", true); },
         "'DanceFloor' is a Int, not a Bool"},
        {"trigger setter on a bool", [&] { animator->SetTrigger("Walking"); },
         "'Walking' is a Bool, not a Trigger"},
        {"float getter on an int", [&] { EXPECT_EQ(animator->GetFloat("DanceFloor"), 0.0f); },
         "'DanceFloor' is a Int, not a Float"},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case, so a warning from an earlier case cannot satisfy a later
        // one.
        Engine::LogCapture log;
        c.Act();
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.Warning)) << c.Name;
        EXPECT_EQ(log.CountErrors(), 0u) << c.Name;
    }
    EXPECT_EQ(animator->GetInteger("DanceFloor"), 2);
    EXPECT_FALSE(animator->GetBool("Walking"));

    Engine::LogCapture log;
    // Without a controller, setting and playing warn, and stepping does nothing. Reading still
    // gives an answer: an empty state name and false.
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<Engine::Animator>();
    bare->SetBool("Walking", true);
    bare->Play("Idle");
    bare->Advance(1.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no controller; cannot set parameter 'Walking'"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no controller; cannot play state 'Idle'"));
    EXPECT_EQ(bare->GetCurrentStateName(), "");
    EXPECT_FALSE(bare->GetBool("Walking"));
}

// Setup gets the animator in its starting state, Idle, and may play another one first. Expected is
// the state after a single short step.
struct TransitionCase
{
    const char* Name;
    std::function<void(Engine::Animator&)> Setup;
    const char* Expected;
};

class AnimatorTransitions : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase>
{
};

TEST_P(AnimatorTransitions, FireWhenTheirConditionsHold)
{
    Engine::Animator* animator = MakeAnimator();
    GetParam().Setup(*animator);
    // One step of 0.1 s is shorter than every clip in the controller, the shortest being 0.5 s, so
    // no exit time can pass and only conditions decide.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(), GetParam().Expected) << GetParam().Name;
}

// The cases that expect no change matter as much as the others: Blend at exactly 0.8 must not
// count as greater than 0.8, and DanceFloor at 2 must not pass for 1.
const TransitionCase kTransitionCases[] = {
    {"nothing set stays", [](Engine::Animator&) {}, "Idle"},
    {"If on a bool", [](Engine::Animator& a) { a.SetBool("Walking", true); }, "Walk"},
    {"IfNot on a bool",
     [](Engine::Animator& a)
     {
         // Idle has no IfNot transition, so the case has to begin in Walk.
         a.Play("Walk");
         a.SetBool("Walking", false);
     },
     "Idle"},
    {"Equals on an int", [](Engine::Animator& a) { a.SetInteger("DanceFloor", 1); }, "Dance"},
    {"Equals misses another int", [](Engine::Animator& a) { a.SetInteger("DanceFloor", 2); }, "Idle"},
    {"Less on an int", [](Engine::Animator& a) { a.SetInteger("DanceFloor", -1); }, "Sit"},
    {"NotEqual on an int",
     [](Engine::Animator& a)
     {
         a.Play("Walk");
         // Walking has to be true here, or the earlier transition back to Idle would be taken
         // before the one to Run is tested.
         a.SetBool("Walking", true);
         a.SetInteger("DanceFloor", 3);
     },
     "Run"},
    {"NotEqual holds not for the value itself",
     [](Engine::Animator& a)
     {
         // DanceFloor keeps its default 0, the very value that NotEqual tests against, and Walking
         // true holds back the way to Idle. Nothing is left to fire.
         a.Play("Walk");
         a.SetBool("Walking", true);
     },
     "Walk"},
    {"Greater on a float", [](Engine::Animator& a) { a.SetFloat("Blend", 0.9f); }, "High"},
    {"Greater is strict", [](Engine::Animator& a) { a.SetFloat("Blend", 0.8f); }, "Idle"},
    {"Less on a float", [](Engine::Animator& a) { a.SetFloat("Blend", 0.1f); }, "Low"},
    {"a trigger from any state", [](Engine::Animator& a) { a.SetTrigger("Pulse"); }, "Pulse"},
    {"any-state transitions come before the state's own",
     [](Engine::Animator& a)
     {
         // Either setting alone would fire from Idle, to Walk or to Pulse. With both set, the
         // result shows which list is tested first.
         a.SetBool("Walking", true);
         a.SetTrigger("Pulse");
     },
     "Pulse"},
    {"a reset trigger fires nothing",
     [](Engine::Animator& a)
     {
         a.SetTrigger("Pulse");
         a.ResetTrigger("Pulse");
     },
     "Idle"},
};

// The case names become test names, and googletest needs those unique, so two cases must not share
// a name.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTransitions, ::testing::ValuesIn(kTransitionCases),
                         [](const ::testing::TestParamInfo<TransitionCase>& param)
                         { return CaseName(param.param.Name); });

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesItAndIsTakenOnce)
{
    Engine::Animator* animator = MakeAnimator();
    // Play enters Pulse without using the trigger. The one set next therefore has no transition to
    // take it and stays pending.
    animator->Play("Pulse");
    animator->SetTrigger("Pulse");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Pulse")
        << "an any-state transition does not re-enter its own state";
    animator->Advance(0.5f);  // Pulse ends -> Idle
    animator->Advance(0.01f); // the pending trigger takes Idle -> Pulse
    EXPECT_EQ(animator->GetCurrentStateName(), "Pulse");
    // Pulse runs out a second time and falls back to Idle. If the trigger were still set, the
    // short step after this would enter Pulse again.
    animator->Advance(0.5f);
    animator->Advance(0.01f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "the trigger was consumed by the transition";
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndNormalisedTimeKeepsGrowing)
{
    Engine::Animator* animator = MakeAnimator();
    animator->SetInteger("DanceFloor", 1);
    animator->Advance(0.1f);
    ASSERT_EQ(animator->GetCurrentStateName(), "Dance");
    // Dance has no condition on DanceFloor, so clearing it does not cut the dance short. It does
    // keep Idle from starting the dance again at the end.
    animator->SetInteger("DanceFloor", 0);
    for (int i = 0; i < 3; ++i)
    {
        animator->Advance(0.25f);
    }
    EXPECT_EQ(animator->GetCurrentStateName(), "Dance");
    // Three steps of 0.25 s over a 1 s clip. The 0.1 s step that made the transition is not
    // counted into Dance, or this would read 0.85.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.75f);
    // Quarters add up exactly in binary, so the clock lands on 1.0 itself: reaching the exit time
    // is enough, and the transition is made in that same step.
    animator->Advance(0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    animator->Play("Hold");
    animator->Advance(2.5f);
    const Engine::AnimatorStateInfo hold = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(hold.IsName("Hold"));
    // A state answers to its short name and to the name with its layer in front.
    EXPECT_TRUE(hold.IsName("Base Layer.Hold"));
    EXPECT_FALSE(hold.Loop);
    EXPECT_FLOAT_EQ(hold.NormalizedTime, 2.5f) << "a clip that does not loop reads past 1 once it has ended";
}

TEST_F(AnimatorTest, PlayJumpsAtOnceToAStateAtANormalisedTime)
{
    Engine::Animator* animator = MakeAnimator();
    // The third argument is a share of the clip. The new state and its time can be read straight
    // away, with no Advance between.
    animator->Play("Walk", 0, 0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Walk");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.25f);
    // Without a time the state starts from 0, whatever the time of the state before.
    animator->Play(Engine::Animator::StringToHash("Sit"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Sit");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.0f);
    EXPECT_TRUE(animator->HasState(0, Engine::Animator::StringToHash("Dance")));
    EXPECT_EQ(animator->GetLayerIndex("Base Layer"), 0);

    struct Case
    {
        std::function<void()> Act;
        const char* Warning;
    };
    // An unknown name, an unknown hash and a layer out of range. Each is refused with a warning
    // that repeats what was asked for, and Sit keeps playing.
    const Case cases[] = {
        {[&] { animator->Play("Jump"); }, "state 'Jump' does not exist"},
        {[&] { animator->Play(42, 0); }, "state with hash 42 does not exist on layer 0"},
        {[&] { animator->Play("Walk", 3); }, "no layer 3 to play state 'Walk'"},
    };
    for (const Case& c : cases)
    {
        Engine::LogCapture log;
        c.Act();
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.Warning)) << c.Warning;
        EXPECT_EQ(animator->GetCurrentStateName(), "Sit") << c.Warning;
    }
}

TEST_F(AnimatorTest, SpeedsScaleTheStateClock)
{
    Engine::Animator* animator = MakeAnimator();
    animator->Play("Hold");
    animator->SetSpeed(2.0f);
    // 0.25 s at speed 2 is 0.5 s of a 1 s clip.
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.5f);
    Engine::LogCapture log;
    // A negative speed is refused outright: the 2 set before stays, neither clamped to 0 nor put
    // back to 1.
    animator->SetSpeed(-1.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "speed -1.000000 refused"));
    EXPECT_FLOAT_EQ(animator->GetSpeed(), 2.0f);
}

TEST_F(AnimatorTest, EventsReachTheirReceiversOncePerPassAndAtEntry)
{
    Engine::Animator* animator = MakeAnimator();
    animator->Play("Stepping");
    animator->Advance(0.25f); // entry: the event at 0 fires
    EXPECT_THAT(m_Heard, ElementsAre("OnHit(start,1)"));
    animator->Advance(0.25f); // reaches 0.5
    // The step before ended exactly on 0.5 and fired OnStep there. This one starts at 0.5 and must
    // not fire it again, so a step includes its end but not its start.
    animator->Advance(0.25f);
    EXPECT_THAT(m_Heard, ElementsAre("OnHit(start,1)", "OnStep"));
    m_Heard.clear();
    animator->Advance(1.0f); // 0.75 -> 1.75: the loop's start, then 1.5
    EXPECT_THAT(m_Heard, ElementsAre("OnHit(start,1)", "OnStep"));
    m_Heard.clear();
    animator->Advance(3.0f); // 1.75 -> 4.75: three more rounds
    // The times passed are 2.0, 2.5, 3.0, 3.5, 4.0 and 4.5. One long step delivers every event of
    // each round, not just those of the last.
    EXPECT_EQ(m_Heard.size(), 6u);
}

TEST_F(AnimatorTest, EventsGoToEveryReceivingComponentOnceAndWarnWithoutOne)
{
    Engine::Animator* animator = MakeAnimator();
    Engine::GameObject* go = animator->GetGameObject();
    go->AddComponent<SpecialListener>();
    go->AddComponent<Bystander>();
    // True means at least one component received the event. EventListener was added in
    // MakeAnimator and so comes first, the SpecialListener answers once with its own method, and
    // the Bystander adds nothing.
    EXPECT_TRUE(animator->FireEvent("OnStep"));
    EXPECT_THAT(m_Heard, ElementsAre("OnStep", "Special.OnStep"))
        << "the derived type's own receiver wins over its base's";

    m_Heard.clear();
    Engine::LogCapture log;
    // With no receiver at all the result is false and a warning is logged, but no error.
    EXPECT_FALSE(animator->FireEvent("OnPark"));
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Warning, "Animation event 'OnPark' on 'Customer' has no receiver"));

    // This object has no listener. Dance passes its event at 0.5 on the way to 0.75, and the
    // warning then names the state as well, since the event came from a clip and not from
    // FireEvent.
    auto* lonely = Engine::GameObject::Create("Lonely")->AddComponent<Engine::Animator>();
    lonely->SetController(MakeCustomerController());
    lonely->Play("Dance");
    lonely->Advance(0.75f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Animation event 'OnStep' of state 'Dance' on 'Lonely' has no receiver"));
    // The first object's listeners heard nothing: events stay on the animator's own object.
    EXPECT_TRUE(m_Heard.empty());
}

TEST_F(AnimatorTest, AReceiverMayDestroyTheObjectOrPlayAnotherStateDuringAStep)
{
    Engine::Animator* animator = MakeAnimator();
    // Starting at 0.25 passes over the event at 0, so OnStep is the first one the step meets.
    animator->Play("Stepping", 0, 0.25f);
    m_Listener->m_OnStep = [&] { animator->Play("Hold"); };
    animator->Advance(1.0f); // 0.25 -> 1.25 would pass OnStep at 0.5, then OnHit at 1.0
    EXPECT_THAT(m_Heard, ElementsAre("OnStep")) << "the rest of the old state's step is dropped";
    EXPECT_EQ(animator->GetCurrentStateName(), "Hold");

    m_Heard.clear();
    // MakeAnimator has moved m_Listener to the new object, so the hook set below belongs to Doomed
    // and not to the first animator.
    Engine::Animator* doomed = MakeAnimator("Doomed");
    doomed->Play("Stepping", 0, 0.25f);
    // The animator is destroyed inside its own Advance, which must then drop the OnHit still due
    // at 1.0. The doomed pointer must not be used after the step.
    m_Listener->m_OnStep = [&] { Engine::DestroyImmediate(doomed->GetGameObject()); };
    doomed->Advance(1.0f);
    EXPECT_THAT(m_Heard, ElementsAre("OnStep"));
    // Two more frames show that the engine keeps running after an animator went away in the middle
    // of its step.
    Frame(2);
}

TEST_F(AnimatorTest, StateMachineBehavioursHearEntriesExitsAndTheMachineRestarting)
{
    auto* machine = Engine::DataAsset::Create<Journaling>();
    machine->m_Tag = "layer";
    auto* own = Engine::DataAsset::Create<Journaling>();
    own->m_Tag = "walk";
    auto* controller = Engine::DataAsset::Create<Engine::AnimatorController>();
    controller->GetParameters() = {{"Walking", AnimatorControllerParameterType::Bool},
                                   {"Variant", AnimatorControllerParameterType::Int}};
    // DefaultState is left unset, so the layer starts at its first state, Idle.
    Engine::AnimatorControllerLayer layer;
    layer.Name = "Base Layer";
    layer.States = {State("Idle", 1.0f, false, {To("Walk", {When("Walking", AnimatorConditionMode::If)})}),
                    State("Walk", 1.0f, false)};
    // An exit names no target state. It leaves the state machine, which then starts over at the
    // layer's default state.
    Engine::AnimatorStateTransition exit;
    exit.IsExit = true;
    exit.HasExitTime = true;
    layer.States[1].Transitions = {exit};
    // The behaviour on the state hears Walk alone; the one on the layer hears every state and the
    // machine's own start and end.
    layer.States[1].Behaviours = {own};
    layer.Behaviours = {machine};
    controller->GetLayers() = {layer};
    controller->Build();

    auto* animator = Engine::GameObject::Create("Idler")->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    // Setting the controller starts the machine at once, without a frame. The machine's entry
    // comes before that of its first state.
    EXPECT_THAT(m_Heard, ElementsAre("layer.MachineEnter", "layer.Enter(Idle)"));
    EXPECT_EQ(animator->GetInteger("Variant"), 1);

    m_Heard.clear();
    animator->SetBool("Walking", true);
    animator->Advance(0.1f);
    // Cleared before Walk ends, so that the restarted machine stays in Idle instead of walking
    // again.
    animator->SetBool("Walking", false);
    animator->Advance(1.0f); // Walk ends: exit, and the machine starts again at Idle
    // The old state's exit comes before the new one's entry, and for each moment the layer's
    // behaviour is told before the state's own. The machine's exit follows the exits of its last
    // state.
    EXPECT_THAT(m_Heard, ElementsAre("layer.Exit(Idle)", "layer.Enter(Walk)", "walk.Enter(Walk)",
                                     "layer.Exit(other)", "walk.Exit(other)", "layer.MachineExit",
                                     "layer.MachineEnter", "layer.Enter(Idle)"));
    // A restart keeps the parameters. Had they gone back to their defaults, Variant would be 1
    // again.
    EXPECT_EQ(animator->GetInteger("Variant"), 2);
}

TEST_F(AnimatorTest, FramesStepEnabledAnimatorsByGameTimeUnlessCulledOrUnscaled)
{
    Engine::Animator* animator = MakeAnimator();
    animator->Play("Hold");
    Frame(30); // 0.5 s
    // Thirty float steps of 1/60 s do not add up to exactly 0.5, hence the tolerance.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.5f, 1e-4f);

    // Being off screen matters only together with the culling mode. The default mode goes on
    // stepping, so the clock reaches 1.0 before culling is turned on.
    animator->SetVisible(false);
    Frame(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 1.0f, 1e-4f)
        << "AlwaysAnimate steps off screen";
    animator->SetCullingMode(Engine::AnimatorCullingMode::CullCompletely);
    Frame(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 1.0f, 1e-4f) << "culled completely";
    // Visible again, so that culling cannot be what holds the clock still in the checks that
    // follow.
    animator->SetVisible(true);

    Engine::Time::SetTimeScale(0.0f);
    Frame(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 1.0f, 1e-4f)
        << "game time stands still";
    animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    Frame(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 1.5f, 1e-4f) << "unscaled time runs";
    // The time scale belongs to the whole engine and not to this animator, so it is put back.
    Engine::Time::SetTimeScale(1.0f);

    animator->SetEnabled(false);
    Frame(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 1.5f, 1e-4f) << "disabled";
}

TEST_F(AnimatorTest, DeactivatingTheObjectRestartsTheAnimatorUnlessItKeepsItsState)
{
    Engine::Animator* animator = MakeAnimator();
    animator->SetBool("Walking", true);
    animator->Advance(0.1f);
    // Switching the component off and on is the mild case: the state survives. Deactivating the
    // whole object below is what restarts it.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk") << "disabling the component keeps the state";

    Engine::GameObject* go = animator->GetGameObject();
    go->SetActive(false);
    go->SetActive(true);
    // The restart is seen at once, without a step, and takes the parameters back to their defaults
    // too.
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Walking"));

    animator->SetKeepStateOnDisable(true);
    // The restart above cleared Walking, so it has to be set again to get back to Walk before the
    // second round.
    animator->SetBool("Walking", true);
    animator->Advance(0.1f);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_TRUE(animator->GetBool("Walking"));
}

TEST_F(AnimatorTest, ARebuiltControllerRestartsItsAnimatorsAndADestroyedOneStopsThem)
{
    Engine::Animator* animator = MakeAnimator();
    animator->Play("Walk");
    Engine::AnimatorController* controller = animator->GetController();
    // Editing the layers alone is not enough; Build has to follow. The animator is in Walk when
    // this happens, and the check after the next step finds it in the new default state.
    controller->GetLayers()[0].DefaultState = "Sit";
    controller->Build();
    animator->Advance(0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Sit");

    // The animator does not keep its controller alive. Afterwards it reports none and an empty
    // state name, and stepping it does nothing.
    Engine::DestroyImmediate(controller);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->GetController(), nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(), "");
}

class AnimatorFileTest : public AnimatorTest
{
};

TEST_F(AnimatorFileTest, ControllersClipsAndAnimatorsComeFromFiles)
{
    // The event sits exactly at the end of a clip that does not loop, the edge case for delivering
    // it at all.
    m_Package.Write("resources/Animation/Cut.json",
                    R"({"type": "AnimationClip", "fields": {"length": 1.5, "loop": false,
                        "events": [{"time": 1.5, "functionName": "OnHit", "stringParameter": "cut",
                                    "intParameter": 7}]}})");
    // Cut gives no length of its own; the 1.5 s read back below come from the clip it names as its
    // motion.
    m_Package.Write("resources/Animation/Ribbon.json", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Cut", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle", "length": 1, "loop": true,
                                "transitions": [{"to": "Cut", "conditions": [{"parameter": "Cut", "mode": "If"}]}]},
                               {"name": "Cut", "motion": {"resource": "Animation/Cut"}}]}]}})");
    m_Package.Write("scenes/Ribbon.json", R"({"objects": [{"name": "Ribbon", "components": [
        {"type": "Animator", "fields": {"controller": {"resource": "Animation/Ribbon"},
                                        "cullingMode": "CullCompletely"}}]}]})");
    Engine::SceneManager::LoadScene("Ribbon");
    Engine::GameObject* ribbon = Engine::GameObject::Find("Ribbon");
    ASSERT_NE(ribbon, nullptr);
    // A scene file could not name this test's listener type here, so it is added by hand before
    // the trigger, in time for the event.
    ribbon->AddComponent<EventListener>();
    auto* animator = ribbon->GetComponent<Engine::Animator>();
    EXPECT_EQ(animator->GetCullingMode(), Engine::AnimatorCullingMode::CullCompletely);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    auto* clip = Engine::Resources::Load<Engine::AnimationClip>("Animation/Cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->GetLength(), 1.5f);

    animator->SetTrigger("Cut");
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Cut");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).Length, 1.5f);
    // The event is due at 1.5 s, which is 90 frames. One more avoids depending on how the float
    // steps round, and the event still comes only once.
    Frame(91);
    EXPECT_THAT(m_Heard, ElementsAre("OnHit(cut,7)"));
}

TEST_F(AnimatorFileTest, BadControllerDataIsLoggedAndLeftOut)
{
    // Every entry but a few is faulty in its own way, and each fault has a line in the expected
    // list. Of the five transitions out of A only the last is sound.
    m_Package.Write("resources/Animation/Broken.json", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Go", "type": "Bool"}, {"name": "Go", "type": "Int"}, {"name": ""}],
        "layers": [{"name": "Base Layer", "defaultState": "Nowhere",
                    "states": [{"name": "A", "length": -1,
                                "transitions": [{"to": "Missing", "conditions": [{"parameter": "Go", "mode": "If"}]},
                                                {"to": "B", "conditions": [{"parameter": "Gone", "mode": "If"}]},
                                                {"to": "B", "conditions": [{"parameter": "Go", "mode": "Greater"}]},
                                                {"to": "B"},
                                                {"to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
                               {"name": "B", "length": 1, "speed": -2},
                               {"name": "A", "length": 5}]}]}})");
    // The capture has to exist before the load, since the faults are reported while the controller
    // is being read.
    Engine::LogCapture log;
    auto* controller = Engine::Resources::Load<Engine::AnimatorController>("Animation/Broken");
    // Faulty entries do not fail the load: the controller is still made from what remains.
    ASSERT_NE(controller, nullptr);
    const char* expected[] = {
        "parameter 'Go' is declared twice",
        "a parameter without a name is left out",
        "state 'A' is declared twice",
        "state 'A' has length -1.000000; 0 is used",
        "state 'B' has speed -2.000000; 1 is used",
        "transition from state 'A' to 'Missing': no such state",
        "condition on unknown parameter 'Gone'",
        "mode Greater cannot test the Bool parameter 'Go'",
        "neither conditions nor an exit time",
        "default state 'Nowhere' does not exist; the first state is used",
    };
    for (const char* line : expected)
    {
        // Faults in data are logged as errors, while wrong calls on an animator give warnings.
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, line)) << line;
    }
    auto* animator = Engine::GameObject::Create("Broken")->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    EXPECT_EQ(animator->GetCurrentStateName(), "A");
    // The first A is kept and its length of -1 became 0. A share of a zero length cannot be
    // computed, so such a state reads as finished.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 1.0f) << "a state of length 0";
    // Setting a bool works because the first declaration of Go was kept and the later Int one left
    // out.
    animator->SetBool("Go", true);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(), "B") << "the one sound transition still works";
}
} // namespace
