/*
 * Plays an AnimatorController: keeps one current state per layer, advances its time, delivers the
 * events passed and takes transitions when their conditions hold. Bind copies parameter defaults
 * from the compiled controller and enters each layer; afterwards Step moves each layer in turn
 * through StepLayer and TryTransitions. Behaviour callbacks and event receivers may call back into
 * the Animator at any of these points. Methods therefore hold their own shared pointer to the
 * compiled controller, and note m_ChangeCount before a callback and stop when it has moved.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/StateMachineBehaviour.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

#include "AnimationModule.h"
#include "CompiledController.h"
#include "EnumNames.h"

#include <cmath>
#include <exception>

namespace Engine
{
namespace
{
using namespace AnimationDetail;

constexpr std::string_view kCullingNames[] = {"AlwaysAnimate", "CullUpdateTransforms", "CullCompletely"};
constexpr std::string_view kUpdateModeNames[] = {"Normal", "UnscaledTime"};
constexpr std::string_view kParameterTypeNames[] = {"Float", "Int", "Bool", "Trigger"};

// More loops than this in one step deliver the events of the last loops only.
constexpr int kMaxEventLoopsPerStep = 8;

// A static string lets GetCurrentStateName return a reference even when there is no state.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

// The result is not wrapped: 3 s into a looping 2 s state gives 1.5, one and a half passes. A
// state without length counts as finished at once, so exit times up to 1 are met immediately.
float NormalizedTimeOf(float time, const CompiledState& state)
{
    return state.Length > 0.0f ? time / state.Length : 1.0f;
}

// Behaviours to tell about a state of a layer: the layer's, then the state's. Copied, so that a
// callback that rebuilds the controller cannot pull the list from under the loop.
std::vector<WeakRef<StateMachineBehaviour>> BehavioursOf(const CompiledLayer& layer,
                                                         const CompiledState* state)
{
    // The references are weak, so a behaviour destroyed by an earlier callback turns up as null in
    // the caller's loop and is skipped.
    std::vector<WeakRef<StateMachineBehaviour>> all = layer.Behaviours;
    if (state != nullptr)
    {
        all.insert(all.end(), state->Behaviours.begin(), state->Behaviours.end());
    }
    return all;
}

// An exception from one callback is logged and goes no further, so the remaining behaviours are
// still told and the state change completes.
template <class F> void CallSafely(F&& call)
{
    try
    {
        call();
    }
    catch (...)
    {
        Debug::LogException(std::current_exception());
    }
}
} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    // Matches either the state's own name or its full path, by hash alone.
    const std::int32_t hash = Animation::StringToHash(name);
    return hash == ShortNameHash || hash == FullPathHash;
}

Animator::Animator() = default;

Animator::~Animator()
{
    // The module holds a plain pointer to this object, so it must leave the list before its memory
    // goes. The slot is -1 once OnDisable or OnDestroy has taken it out.
    if (m_ModuleSlot >= 0)
    {
        if (auto* module = RuntimeModule::Find<AnimationModule>())
        {
            module->RemoveAnimator(*this);
        }
    }
}

AnimatorController* Animator::GetController() const
{
    return m_Controller.Get();
}

// Binds even when the same controller is set again, which resets the parameters and restarts the
// layers.
void Animator::SetController(AnimatorController* controller)
{
    m_Controller = controller;
    Bind();
}

void Animator::Rebind()
{
    Bind();
}

// Starts over from the controller's current build: parameters return to their defaults and each
// layer enters its default state. With no controller, or no build, the Animator is left empty and
// stepping does nothing.
void Animator::Bind()
{
    AnimatorController* controller = m_Controller.Get();
    m_Compiled = controller != nullptr ? controller->GetCompiled() : nullptr;
    m_NeedsBind = false;
    m_Parameters.clear();
    m_Layers.clear();
    // Tells callback loops further up the call stack that the layers they were working on are
    // gone.
    ++m_ChangeCount;
    if (!m_Compiled)
    {
        return;
    }
    // A callback may set another controller and so replace m_Compiled; this copy keeps the build
    // alive while the loop reads it.
    const std::shared_ptr<const CompiledController> compiled = m_Compiled;
    for (const CompiledParameter& parameter : compiled->Parameters)
    {
        // Only a Bool takes its Boolean default. A Trigger shares the same storage but starts
        // unset.
        m_Parameters.push_back(
            {parameter.DefaultFloat, parameter.DefaultInt,
             parameter.Type == AnimatorControllerParameterType::Bool && parameter.DefaultBool});
    }
    // All layers exist before the first callback runs, so a callback can ask about or play a state
    // on any layer.
    m_Layers.resize(compiled->Layers.size());
    for (std::size_t i = 0; i < compiled->Layers.size(); ++i)
    {
        if (!EnterStateMachine(static_cast<int>(i)))
        {
            return; // a callback changed the Animator
        }
    }
}

// Announces the layer's state machine and then enters its default state. Returns false when a
// callback changed the Animator, in which case the caller must stop too, since its view of the
// layers is out of date.
bool Animator::EnterStateMachine(int layerIndex)
{
    const std::shared_ptr<const CompiledController> compiled = m_Compiled;
    const CompiledLayer& layer = compiled->Layers[static_cast<std::size_t>(layerIndex)];
    // Until the default state is entered the layer has none, so callbacks that ask for its state
    // get an empty answer.
    m_Layers[static_cast<std::size_t>(layerIndex)].State = -1;
    // The pattern used around callbacks: raise the count, remember it, and compare after each
    // call. Any nested bind or state change raises it again and shows up as a difference.
    const std::uint64_t change = ++m_ChangeCount;
    for (const WeakRef<StateMachineBehaviour>& behaviour : BehavioursOf(layer, nullptr))
    {
        if (StateMachineBehaviour* b = behaviour.Get())
        {
            CallSafely([&] { b->OnStateMachineEnter(*this, layer.NameHash); });
            if (Interrupted(change))
            {
                return false;
            }
        }
    }
    // A negative default means that the layer has no state to start in. That counts as success,
    // and StepLayer skips the layer.
    return layer.DefaultState < 0 || EnterState(layerIndex, layer.DefaultState, 0.0f);
}

// Leaves the layer's current state and tells its behaviours. A layer with no state returns true
// without any callback. False means that a callback took over, and the caller must not go on to
// enter its own target.
bool Animator::ExitState(int layerIndex)
{
    LayerState& current = m_Layers[static_cast<std::size_t>(layerIndex)];
    if (current.State < 0)
    {
        return true;
    }
    const std::shared_ptr<const CompiledController> compiled = m_Compiled;
    const CompiledLayer& layer = compiled->Layers[static_cast<std::size_t>(layerIndex)];
    // Taken while the state is still set, because MakeStateInfo returns an empty result once it is
    // -1.
    const AnimatorStateInfo info = MakeStateInfo(layerIndex);
    const auto behaviours = BehavioursOf(layer, &layer.States[static_cast<std::size_t>(current.State)]);
    // Cleared before the callbacks, so one that calls Play does not exit the same state a second
    // time.
    current.State = -1;
    const std::uint64_t change = ++m_ChangeCount;
    for (const WeakRef<StateMachineBehaviour>& behaviour : behaviours)
    {
        if (StateMachineBehaviour* b = behaviour.Get())
        {
            CallSafely([&] { b->OnStateExit(*this, info, layerIndex); });
            if (Interrupted(change))
            {
                return false;
            }
        }
    }
    return true;
}

// Exits the current state, sets the new one and then tells the behaviours, so a callback already
// sees the new state as current. If an exit callback changed the Animator, the new state is not
// entered and the callback's change stands.
bool Animator::EnterState(int layerIndex, int stateIndex, float normalizedTime)
{
    const std::shared_ptr<const CompiledController> compiled = m_Compiled;
    if (!ExitState(layerIndex))
    {
        return false;
    }
    const CompiledLayer& layer = compiled->Layers[static_cast<std::size_t>(layerIndex)];
    const CompiledState& state = layer.States[static_cast<std::size_t>(stateIndex)];
    LayerState& current = m_Layers[static_cast<std::size_t>(layerIndex)];
    current.State = stateIndex;
    // Turns normalised time into seconds: 0.5 in a state 4 s long starts at 2 s.
    current.Time = normalizedTime * state.Length;
    // Lets the first step include an event lying exactly at the entry time, which later steps
    // would exclude.
    current.Fresh = true;
    const std::uint64_t change = ++m_ChangeCount;
    const AnimatorStateInfo info = MakeStateInfo(layerIndex);
    for (const WeakRef<StateMachineBehaviour>& behaviour : BehavioursOf(layer, &state))
    {
        if (StateMachineBehaviour* b = behaviour.Get())
        {
            CallSafely([&] { b->OnStateEnter(*this, info, layerIndex); });
            if (Interrupted(change))
            {
                return false;
            }
        }
    }
    return true;
}

// True when something changed state or bound again since the count was noted, or when the Animator
// was destroyed. The caller's layer and state references may then no longer fit.
bool Animator::Interrupted(std::uint64_t changeCount) const
{
    return m_ChangeCount != changeCount || IsDestroyed();
}

// Binds again only when the build in use was replaced. That runs behaviour callbacks, so even a
// parameter setter can trigger them. The m_NeedsBind flag is left to OnEnable.
bool Animator::EnsureBound()
{
    if (m_Compiled && m_Compiled->Superseded)
    {
        // The controller was rebuilt or destroyed: start its current build (or stop).
        Bind();
    }
    return m_Compiled != nullptr;
}

void Animator::StepFrame()
{
    // A culled Animator's time stands still; the skipped frames are not made up when it becomes
    // visible.
    if (m_CullingMode == AnimatorCullingMode::CullCompletely && !m_Visible)
    {
        return;
    }
    const float delta = m_UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::GetUnscaledDeltaTime()
                                                                         : Time::GetDeltaTime();
    Step(delta * m_Speed);
}

// Steps by hand, regardless of visibility and update mode but still scaled by m_Speed. Negative
// time is refused because event delivery looks at the interval from the old time forwards.
void Animator::Advance(float seconds)
{
    if (!std::isfinite(seconds) || seconds < 0.0f)
    {
        Debug::LogWarning("Animator on '" + GetName() + "': cannot advance by " + std::to_string(seconds) +
                          " s");
        return;
    }
    Step(seconds * m_Speed);
}

void Animator::Step(float seconds)
{
    if (!EnsureBound())
    {
        return;
    }
    // Event receivers can replace the controller in the middle of this loop, so the build is held
    // here and compared before each layer.
    const std::shared_ptr<const CompiledController> compiled = m_Compiled;
    for (std::size_t i = 0; i < compiled->Layers.size(); ++i)
    {
        // A layer of another build must not be stepped with this one's data, so the rest of the
        // step is dropped. The new build starts with the next step.
        if (m_Compiled != compiled || IsDestroyed() || i >= m_Layers.size())
        {
            return;
        }
        StepLayer(*compiled, static_cast<int>(i), seconds);
    }
}

// Advances the time, then delivers the events passed, then looks for a transition. Events
// therefore still fire in the step in which their state is left.
void Animator::StepLayer(const CompiledController& compiled, int layerIndex, float seconds)
{
    const CompiledLayer& layer = compiled.Layers[static_cast<std::size_t>(layerIndex)];
    LayerState& current = m_Layers[static_cast<std::size_t>(layerIndex)];
    if (current.State < 0)
    {
        return;
    }
    const CompiledState& state = layer.States[static_cast<std::size_t>(current.State)];
    const double from = current.Time;
    const bool fresh = current.Fresh;
    current.Fresh = false;
    // The sum is made in double but stored as float, and the end of the interval is read back from
    // the stored value. The next step starts from exactly that number, so no event falls between
    // two steps or fires in both.
    current.Time = static_cast<float>(from + static_cast<double>(seconds) * state.Speed);
    const double to = current.Time;
    const std::uint64_t change = m_ChangeCount;

    if (!state.Events.empty())
    {
        const double length = state.Length;
        // The interval leaves out its start and includes its end. Steps from 0.9 to 1.0 and from
        // 1.0 to 1.1 fire an event at 1.0 once, in the first. Only a freshly entered state
        // includes the start as well.
        auto passes = [&](double at) { return (at > from || (fresh && at >= from)) && at <= to; };
        if (length <= 0.0 || !state.Loop)
        {
            for (const AnimationEvent& event : state.Events)
            {
                // In a state of zero length all events count as lying at time 0, so they fire in
                // the first step after entry and not again.
                if (passes(length <= 0.0 ? 0.0 : event.Time))
                {
                    DeliverEvent(event, state.Name);
                    if (Interrupted(change))
                    {
                        return;
                    }
                }
            }
        }
        else
        {
            // Example: with length 2, a step from 1.5 to 4.5 covers loops 0 to 2. An event at 0.5
            // has the times 0.5, 2.5 and 4.5, of which the last two lie in the interval and fire.
            const auto lastLoop = static_cast<long long>(std::floor(to / length));
            auto loop = static_cast<long long>(std::floor(from / length));
            // Keeps a huge step from flooding the receivers: with length 1, a step from 0 to 100
            // begins at loop 92. The state's time is not affected, only the events delivered.
            if (lastLoop - loop > kMaxEventLoopsPerStep)
            {
                loop = lastLoop - kMaxEventLoopsPerStep;
            }
            for (; loop <= lastLoop; ++loop)
            {
                for (const AnimationEvent& event : state.Events)
                {
                    if (passes(static_cast<double>(loop) * length + event.Time))
                    {
                        DeliverEvent(event, state.Name);
                        // A receiver may have played another state, so the remaining events and
                        // the transitions of this one no longer apply.
                        if (Interrupted(change))
                        {
                            return;
                        }
                    }
                }
            }
        }
    }
    TryTransitions(compiled, layerIndex);
}

// All conditions must hold. An empty list holds too, so a transition without conditions depends on
// its exit time alone, and without that either it is taken at the first chance.
bool Animator::ConditionsHold(const CompiledTransition& transition) const
{
    for (const CompiledCondition& condition : transition.Conditions)
    {
        // The condition stores an index, which works because Bind fills m_Parameters in the order
        // of the compiled parameters.
        const ParameterValue& value = m_Parameters[static_cast<std::size_t>(condition.Parameter)];
        const bool isInt = condition.Type == AnimatorControllerParameterType::Int;
        // Integers are compared as floats, since one threshold field serves both number types.
        // Bool and Trigger conditions use the Boolean and ignore this number.
        const float number = isInt ? static_cast<float>(value.Int) : value.Float;
        bool holds = false;
        switch (condition.Mode)
        {
        case AnimatorConditionMode::If:
            holds = value.Bool;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !value.Bool;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > condition.Threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < condition.Threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = number == condition.Threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = number != condition.Threshold;
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

// Picks the first transition that holds, those from any state ahead of the state's own, each list
// in its order. One call takes one transition at most, so passing through several states needs
// several steps.
void Animator::TryTransitions(const CompiledController& compiled, int layerIndex)
{
    const CompiledLayer& layer = compiled.Layers[static_cast<std::size_t>(layerIndex)];
    const LayerState& current = m_Layers[static_cast<std::size_t>(layerIndex)];
    if (current.State < 0)
    {
        return;
    }
    const CompiledState& state = layer.States[static_cast<std::size_t>(current.State)];
    // Normalised time keeps growing over loops, so an exit time stays met once reached: 0.75 in a
    // 2 s state holds from 1.5 s onwards, in later loops too.
    const float normalized = NormalizedTimeOf(current.Time, state);
    const CompiledTransition* chosen = nullptr;
    for (const CompiledTransition& transition : layer.AnyStateTransitions)
    {
        // Without the check against the current state, an any-state transition whose conditions
        // stay true would restart its own destination step after step.
        if ((transition.Destination != current.State || transition.CanTransitionToSelf) &&
            (!transition.HasExitTime || normalized >= transition.ExitTime) && ConditionsHold(transition))
        {
            chosen = &transition;
            break;
        }
    }
    for (std::size_t i = 0; chosen == nullptr && i < state.Transitions.size(); ++i)
    {
        const CompiledTransition& transition = state.Transitions[i];
        if ((!transition.HasExitTime || normalized >= transition.ExitTime) && ConditionsHold(transition))
        {
            chosen = &transition;
        }
    }
    if (chosen == nullptr)
    {
        return;
    }
    // Only the triggers of the chosen transition are used up; those that other transitions wait
    // for stay set. Clearing them before the state changes means that a callback can set one again
    // and have it count.
    for (const CompiledCondition& condition : chosen->Conditions)
    {
        if (condition.Type == AnimatorControllerParameterType::Trigger)
        {
            m_Parameters[static_cast<std::size_t>(condition.Parameter)].Bool = false;
        }
    }
    // A negative destination marks an exit transition, handled below.
    if (chosen->Destination >= 0)
    {
        EnterState(layerIndex, chosen->Destination, chosen->Offset);
        return;
    }
    // Exit: leave the state and the layer's state machine, then enter it again at its default state.
    if (!ExitState(layerIndex))
    {
        return;
    }
    // Read after ExitState, which raises the count itself. Taken any earlier, it would look like
    // an interruption.
    const std::uint64_t change = m_ChangeCount;
    for (const WeakRef<StateMachineBehaviour>& behaviour : BehavioursOf(layer, nullptr))
    {
        if (StateMachineBehaviour* b = behaviour.Get())
        {
            CallSafely([&] { b->OnStateMachineExit(*this, layer.NameHash); });
            if (Interrupted(change))
            {
                return;
            }
        }
    }
    EnterStateMachine(layerIndex);
}

// Used for events reached during playback. Having no receiver is only worth a warning, which names
// the state so that the event can be found in its controller.
void Animator::DeliverEvent(const AnimationEvent& event, const std::string& stateName)
{
    GameObject* target = GetGameObject();
    if (target == nullptr)
    {
        return;
    }
    if (AnimationEventRegistry::Deliver(*target, event) == 0)
    {
        Debug::LogWarning("Animation event '" + event.FunctionName + "' of state '" + stateName + "' on '" +
                          GetName() + "' has no receiver");
    }
}

// Sends an event directly, without touching the layers or needing a controller. Returns true if at
// least one component received it, even if that receiver threw.
bool Animator::FireEvent(const AnimationEvent& event)
{
    GameObject* target = GetGameObject();
    if (target == nullptr || AnimationEventRegistry::Deliver(*target, event) == 0)
    {
        Debug::LogWarning("Animation event '" + event.FunctionName + "' on '" + GetName() +
                          "' has no receiver");
        return false;
    }
    return true;
}

bool Animator::FireEvent(std::string_view functionName)
{
    // The other fields keep the defaults of AnimationEvent, so the receiver sees no particular
    // time or parameters.
    AnimationEvent event;
    event.FunctionName = std::string(functionName);
    return FireEvent(event);
}

std::string Animator::DescribeParameter(std::int32_t id, std::string_view name) const
{
    return name.empty() ? "with hash " + std::to_string(id) : "'" + std::string(name) + "'";
}

// Shared by the getters and setters: finds the parameter's index, or logs what is wrong and
// returns -1. The name serves only the message and is empty when the caller passed a hash.
int Animator::FindParameter(std::int32_t id, std::string_view name, int type, const char* action) const
{
    if (!m_Compiled)
    {
        Debug::LogWarning("Animator on '" + GetName() + "' has no controller; cannot " + action +
                          " parameter " + DescribeParameter(id, name));
        return -1;
    }
    const int index = m_Compiled->FindParameter(id);
    if (index < 0)
    {
        Debug::LogWarning("Animator on '" + GetName() + "': parameter " + DescribeParameter(id, name) +
                          " does not exist");
        return -1;
    }
    const AnimatorControllerParameterType actual =
        m_Compiled->Parameters[static_cast<std::size_t>(index)].Type;
    // The type must match exactly. SetBool on a Trigger is refused, although both keep their value
    // in the same Boolean.
    if (static_cast<int>(actual) != type)
    {
        Debug::LogWarning(
            "Animator on '" + GetName() + "': parameter " + DescribeParameter(id, name) + " is a " +
            std::string(EnumName(actual, kParameterTypeNames)) + ", not a " +
            std::string(EnumName(static_cast<AnimatorControllerParameterType>(type), kParameterTypeNames)));
        return -1;
    }
    return index;
}

// Writes two setters and two getters per value type, by name and by hash. Setters first move to
// the controller's current build, so that the value is not lost to a later bind. Getters are const
// and cannot do so, so they read the build in use. A failed lookup changes nothing, and a getter
// then returns false or zero.
#define ENGINE_ANIMATOR_PARAMETER(Setter, Getter, ValueType, Member, Kind)                                   \
    void Animator::Setter(std::string_view name, ValueType value)                                            \
    {                                                                                                        \
        EnsureBound();                                                                                       \
        const int index = FindParameter(StringToHash(name), name, static_cast<int>(Kind), "set");            \
        if (index >= 0)                                                                                      \
        {                                                                                                    \
            m_Parameters[static_cast<std::size_t>(index)].Member = value;                                    \
        }                                                                                                    \
    }                                                                                                        \
    void Animator::Setter(std::int32_t id, ValueType value)                                                  \
    {                                                                                                        \
        EnsureBound();                                                                                       \
        const int index = FindParameter(id, {}, static_cast<int>(Kind), "set");                              \
        if (index >= 0)                                                                                      \
        {                                                                                                    \
            m_Parameters[static_cast<std::size_t>(index)].Member = value;                                    \
        }                                                                                                    \
    }                                                                                                        \
    ValueType Animator::Getter(std::string_view name) const                                                  \
    {                                                                                                        \
        const int index = FindParameter(StringToHash(name), name, static_cast<int>(Kind), "read");           \
        return index >= 0 ? m_Parameters[static_cast<std::size_t>(index)].Member : ValueType{};              \
    }                                                                                                        \
    ValueType Animator::Getter(std::int32_t id) const                                                        \
    {                                                                                                        \
        const int index = FindParameter(id, {}, static_cast<int>(Kind), "read");                             \
        return index >= 0 ? m_Parameters[static_cast<std::size_t>(index)].Member : ValueType{};              \
    }

ENGINE_ANIMATOR_PARAMETER(SetBool, GetBool, bool, Bool, AnimatorControllerParameterType::Bool)
ENGINE_ANIMATOR_PARAMETER(SetInteger, GetInteger, int, Int, AnimatorControllerParameterType::Int)
ENGINE_ANIMATOR_PARAMETER(SetFloat, GetFloat, float, Float, AnimatorControllerParameterType::Float)
#undef ENGINE_ANIMATOR_PARAMETER

void Animator::SetTrigger(std::string_view name)
{
    EnsureBound();
    const int index = FindParameter(StringToHash(name), name,
                                    static_cast<int>(AnimatorControllerParameterType::Trigger), "set");
    if (index >= 0)
    {
        // Stays set until a transition that tests it is taken, or until ResetTrigger or a bind
        // clears it. Setting it twice before then has the effect of one.
        m_Parameters[static_cast<std::size_t>(index)].Bool = true;
    }
}

void Animator::SetTrigger(std::int32_t id)
{
    EnsureBound();
    const int index =
        FindParameter(id, {}, static_cast<int>(AnimatorControllerParameterType::Trigger), "set");
    if (index >= 0)
    {
        m_Parameters[static_cast<std::size_t>(index)].Bool = true;
    }
}

// Withdraws a trigger that no transition has used yet; one that is not set simply stays unset.
void Animator::ResetTrigger(std::string_view name)
{
    EnsureBound();
    const int index = FindParameter(StringToHash(name), name,
                                    static_cast<int>(AnimatorControllerParameterType::Trigger), "reset");
    if (index >= 0)
    {
        m_Parameters[static_cast<std::size_t>(index)].Bool = false;
    }
}

void Animator::ResetTrigger(std::int32_t id)
{
    EnsureBound();
    const int index =
        FindParameter(id, {}, static_cast<int>(AnimatorControllerParameterType::Trigger), "reset");
    if (index >= 0)
    {
        m_Parameters[static_cast<std::size_t>(index)].Bool = false;
    }
}

bool Animator::HasParameter(std::int32_t id) const
{
    // Asks without logging and for any type, so callers can probe before using a setter that would
    // warn.
    return m_Compiled && m_Compiled->FindParameter(id) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    PlayState(StringToHash(stateName), stateName, layer, normalizedTime);
}

void Animator::Play(std::int32_t stateNameHash, int layer, float normalizedTime)
{
    PlayState(stateNameHash, {}, layer, normalizedTime);
}

// Enters the first state whose short or full hash matches. Layer -1 searches the layers in order,
// so a short name used on several layers finds the lowest; a full path hash can tell them apart. A
// state that is already playing is exited and started again.
void Animator::PlayState(std::int32_t hash, std::string_view name, int layer, float normalizedTime)
{
    const std::string described =
        name.empty() ? "with hash " + std::to_string(hash) : "'" + std::string(name) + "'";
    if (!EnsureBound())
    {
        Debug::LogWarning("Animator on '" + GetName() + "' has no controller; cannot play state " +
                          described);
        return;
    }
    const std::shared_ptr<const CompiledController> compiled = m_Compiled;
    const int layerCount = static_cast<int>(compiled->Layers.size());
    // Only -1 stands for all layers; other negative numbers are refused.
    if (layer < -1 || layer >= layerCount)
    {
        Debug::LogWarning("Animator on '" + GetName() + "': no layer " + std::to_string(layer) +
                          " to play state " + described);
        return;
    }
    // With three layers, -1 walks 0 to 2, while layer 1 gives the range from 1 up to but not
    // including 2, a single pass.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount : layer + 1); ++l)
    {
        const CompiledLayer& candidate = compiled->Layers[static_cast<std::size_t>(l)];
        for (std::size_t s = 0; s < candidate.States.size(); ++s)
        {
            if (candidate.States[s].ShortNameHash == hash || candidate.States[s].FullPathHash == hash)
            {
                // Negative, NaN and infinite start times all begin at 0. Values above 1 are kept,
                // and start a looping state in a later pass.
                const float start =
                    std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
                EnterState(l, static_cast<int>(s), start);
                return;
            }
        }
    }
    Debug::LogWarning("Animator on '" + GetName() + "': state " + described + " does not exist" +
                      (layer < 0 ? std::string() : " on layer " + std::to_string(layer)));
}

// A silent test, matching by the same two hashes as PlayState. Here -1 is not a wildcard and gives
// false.
bool Animator::HasState(int layer, std::int32_t stateNameHash) const
{
    if (!m_Compiled || layer < 0 || static_cast<std::size_t>(layer) >= m_Compiled->Layers.size())
    {
        return false;
    }
    for (const CompiledState& state : m_Compiled->Layers[static_cast<std::size_t>(layer)].States)
    {
        if (state.ShortNameHash == stateNameHash || state.FullPathHash == stateNameHash)
        {
            return true;
        }
    }
    return false;
}

// Describes the layer's current state. With no build, no such layer or no state, it returns a
// default AnimatorStateInfo without a warning, which suits callers in the middle of a state
// change.
AnimatorStateInfo Animator::MakeStateInfo(int layerIndex) const
{
    AnimatorStateInfo info;
    if (!m_Compiled || layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= m_Layers.size())
    {
        return info;
    }
    const LayerState& current = m_Layers[static_cast<std::size_t>(layerIndex)];
    if (current.State < 0)
    {
        return info;
    }
    const CompiledState& state = m_Compiled->Layers[static_cast<std::size_t>(layerIndex)]
                                     .States[static_cast<std::size_t>(current.State)];
    info.ShortNameHash = state.ShortNameHash;
    info.FullPathHash = state.FullPathHash;
    info.NormalizedTime = NormalizedTimeOf(current.Time, state);
    info.Length = state.Length;
    info.Speed = state.Speed;
    info.Loop = state.Loop;
    return info;
}

// The public form, which warns about a bad layer. A valid layer that has no state still gives the
// default result silently.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (!m_Compiled || layer < 0 || static_cast<std::size_t>(layer) >= m_Layers.size())
    {
        Debug::LogWarning("Animator on '" + GetName() + "': no layer " + std::to_string(layer));
        return {};
    }
    return MakeStateInfo(layer);
}

// The reference points into the compiled build, so a caller that needs the name beyond a bind
// should copy it. A bad layer gives the empty name without a warning.
const std::string& Animator::GetCurrentStateName(int layer) const
{
    if (!m_Compiled || layer < 0 || static_cast<std::size_t>(layer) >= m_Layers.size())
    {
        return EmptyName();
    }
    const int state = m_Layers[static_cast<std::size_t>(layer)].State;
    return state < 0 ? EmptyName()
                     : m_Compiled->Layers[static_cast<std::size_t>(layer)]
                           .States[static_cast<std::size_t>(state)]
                           .Name;
}

int Animator::GetLayerCount() const
{
    return m_Compiled ? static_cast<int>(m_Compiled->Layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const
{
    if (!m_Compiled)
    {
        return -1;
    }
    for (std::size_t i = 0; i < m_Compiled->Layers.size(); ++i)
    {
        if (m_Compiled->Layers[i].Name == layerName)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A refused speed leaves the old one in place. Zero is allowed: time then stands still, but
// transitions are still tried, so parameters can still move the Animator to another state.
void Animator::SetSpeed(float speed)
{
    if (!std::isfinite(speed) || speed < 0.0f)
    {
        Debug::LogWarning("Animator on '" + GetName() + "': speed " + std::to_string(speed) + " refused");
        return;
    }
    m_Speed = speed;
}

void Animator::OnEnable()
{
    // Joins the module before binding, so a callback run by Bind that disables the Animator finds
    // it listed and can take it out again.
    RuntimeModule::Get<AnimationModule>().AddAnimator(*this);
    if (m_NeedsBind)
    {
        Bind();
    }
}

void Animator::OnDisable()
{
    if (auto* module = RuntimeModule::Find<AnimationModule>())
    {
        module->RemoveAnimator(*this);
    }
    // The component still enabled means its game object went inactive: like a model switched off and
    // on, it starts again from its defaults, unless told to keep its state.
    if (GetEnabled() && !m_KeepStateOnDisable)
    {
        // Only noted here and carried out by the next OnEnable, so the old state can still be
        // queried meanwhile. Disabling just the component does not get here, so it resumes where
        // it stopped.
        m_NeedsBind = true;
    }
}

// Repeats the removal for an Animator that is still listed. After OnDisable the slot is already
// -1, and removing it again does nothing.
void Animator::OnDestroy()
{
    if (auto* module = RuntimeModule::Find<AnimationModule>())
    {
        module->RemoveAnimator(*this);
    }
}

bool FieldTraits<AnimatorCullingMode>::Read(const FieldValue& value, AnimatorCullingMode& out,
                                            FieldReadContext&, std::string& error)
{
    return ReadEnum(value, out, kCullingNames, error);
}

bool FieldTraits<AnimatorUpdateMode>::Read(const FieldValue& value, AnimatorUpdateMode& out,
                                           FieldReadContext&, std::string& error)
{
    return ReadEnum(value, out, kUpdateModeNames, error);
}
} // namespace Engine
