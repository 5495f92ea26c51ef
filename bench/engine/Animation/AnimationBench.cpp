// Animation costs per frame: evaluating 10,000 curves (goal: under 200 us) and advancing 1,000
// animators through a frame of the engine (goal: under 300 us).

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// 10,000 curves of the shapes UI motion uses (ease, overshoot, steps, loops), evaluated at the
// frame's time, as every animated element of a busy screen would be.
void BM_EvaluateCurves(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Engine::AnimationCurve> curves;
    curves.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // The four shapes are interleaved, so 10,000 curves hold 2,500 of each and neighbouring
        // evaluations take different paths.
        switch (i % 4)
        {
        case 0:
            curves.push_back(Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, 1.0f));
            break;
        case 1:
            // Overshoot: climbs to 1.2 at 0.2 s, dips to 0.95 at 0.35 s and settles on 1 at 0.5 s.
            curves.push_back(Engine::AnimationCurve(
                {{0.0f, 0.0f, 0.0f, 4.0f}, {0.2f, 1.2f, 0.0f, 0.0f}, {0.35f, 0.95f}, {0.5f, 1.0f}}));
            break;
        case 2:
        {
            Engine::AnimationCurve pulse({{0.0f, 1.0f}, {0.5f, 1.1f}, {1.0f, 1.0f}});
            // Past the last key the time wraps, so 1.5 s reads as 0.5 s and gives 1.1.
            pulse.SetPostWrapMode(Engine::WrapMode::Loop);
            curves.push_back(pulse);
            break;
        }
        default:
        {
            Engine::Keyframe start(0.0f, 0.0f);
            start.OutWeight = 0.6f;
            // The weight counts only on the side the mode names, so OutWeight needs Out here.
            start.Mode = Engine::WeightedMode::Out;
            Engine::AnimationCurve weighted({start, {0.4f, 1.0f}});
            // Runs back and forth over its 0.4 s: 0.6 s reads as 0.2 s.
            weighted.SetPostWrapMode(Engine::WrapMode::PingPong);
            curves.push_back(weighted);
            break;
        }
        }
    }
    float time = 0.0f;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Engine::AnimationCurve& curve : curves)
        {
            sum += curve.Evaluate(time);
        }
        // Uses the sum, so the compiler cannot drop the evaluations.
        benchmark::DoNotOptimize(sum);
        time += 1.0f / 60.0f;
        // The clock restarts after about 120 iterations. Two seconds is longer than any of the
        // curves, so times inside the keys and times past the last one are both measured.
        if (time > 2.0f)
        {
            time = 0.0f;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EvaluateCurves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Receives the footstep events of the Walk state. It sits on the same object as the animator, and
// its method is reached through the name registered in BM_AdvanceAnimators.
class FootstepListener : public Engine::Behaviour
{
public:
    int m_Steps = 0;
    void OnStep() { ++m_Steps; }
};

// Builds the one controller that all the animators share: a single layer with looping Idle, Walk
// and Dance states and a one-shot Pulse. Build() comes last, once parameters, states, transitions
// and events are all in place.
Engine::AnimatorController* MakeCustomerController()
{
    using Mode = Engine::AnimatorConditionMode;
    using Type = Engine::AnimatorControllerParameterType;
    auto* controller = Engine::DataAsset::Create<Engine::AnimatorController>();
    controller->GetParameters() = {{"Walking", Type::Bool},
                                   {"Dance", Type::Bool},
                                   {"DanceFloor", Type::Int},
                                   {"Pulse", Type::Trigger},
                                   {"Blend", Type::Float}};
    auto state = [](const char* name, float length, bool loop)
    {
        Engine::AnimatorState s;
        s.Name = name;
        s.Length = length;
        s.Loop = loop;
        return s;
    };
    auto when = [](const char* to, const char* parameter, Mode mode, float threshold = 0.0f)
    {
        Engine::AnimatorStateTransition t;
        t.To = to;
        t.Conditions = {{parameter, mode, threshold}};
        return t;
    };
    Engine::AnimatorControllerLayer layer;
    layer.Name = "Base Layer";
    layer.States = {state("Idle", 2.0f, true), state("Walk", 1.0f, true), state("Dance", 1.5f, true),
                    state("Pulse", 0.5f, false)};
    // Transitions are attached by index, in the order of the list above: 0 Idle, 1 Walk, 2 Dance,
    // 3 Pulse. Reordering the states without these indices would give them each other's
    // transitions.
    layer.States[0].Transitions = {when("Walk", "Walking", Mode::If),
                                   when("Dance", "DanceFloor", Mode::Equals, 1.0f)};
    layer.States[1].Transitions = {when("Idle", "Walking", Mode::IfNot)};
    // Walk lasts 1 s, so a walking customer takes two steps per cycle, or two calls of OnStep in
    // about 60 frames.
    for (float time : {0.25f, 0.75f})
    {
        Engine::AnimationEvent step;
        step.Time = time;
        step.FunctionName = "OnStep";
        layer.States[1].Events.push_back(step);
    }
    // The exact opposite of the condition that enters Dance, so the two can never hold together
    // and make the animator flip between the states.
    layer.States[2].Transitions = {when("Idle", "DanceFloor", Mode::NotEqual, 1.0f)};
    Engine::AnimatorStateTransition back;
    back.To = "Idle";
    // This transition has no conditions; reaching the exit time is what returns Pulse to Idle.
    back.HasExitTime = true;
    layer.States[3].Transitions = {back};
    // These are open from whichever state the layer is in, so Pulse can interrupt Idle as well as
    // Walk.
    layer.AnyStateTransitions = {when("Pulse", "Pulse", Mode::If),
                                 when("Walk", "Blend", Mode::Greater, 2.0f)};
    // The list copies the layer, so later changes to the local one would not reach the controller.
    controller->GetLayers() = {layer};
    controller->Build();
    return controller;
}

// 1,000 customers' animators through whole engine frames; every 30 frames a tenth of them change
// what they do, so transitions, triggers and footstep events are part of the cost.
void BM_AdvanceAnimators(benchmark::State& state)
{
    // Keeps console writes out of the measured frames.
    Engine::Debug::SetConsoleOutput(false);
    Engine::Runtime runtime;
    // The name must equal the FunctionName of the Walk events, which is how an event finds this
    // method.
    Engine::AnimationEventRegistry::Register<FootstepListener>("OnStep", &FootstepListener::OnStep);
    Engine::AnimatorController* controller = MakeCustomerController();
    const int count = static_cast<int>(state.range(0));
    std::vector<Engine::Animator*> animators;
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Customer");
        go->AddComponent<FootstepListener>();
        auto* animator = go->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        // Even customers start with Walking set and odd ones without, so both states and the
        // footstep events are in play from the start.
        animator->SetBool("Walking", i % 2 == 0);
        animators.push_back(animator);
    }
    // One frame before the timing starts, so the first-frame work of the new objects is not
    // counted.
    runtime.Tick(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state)
    {
        if (++frame % 30 == 0)
        {
            for (int i = frame % 10; i < count; i += 10)
            {
                Engine::Animator* animator = animators[static_cast<std::size_t>(i)];
                // Inverting the current value means each visit changes the condition, so a
                // customer in Idle is sent to Walk and one in Walk back to Idle.
                animator->SetBool("Walking", !animator->GetBool("Walking"));
                if (i % 20 == 0)
                {
                    animator->SetTrigger("Pulse");
                }
            }
        }
        runtime.Tick(1.0f / 60.0f);
    }
    // An item is one animator advanced by one frame.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceAnimators)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
