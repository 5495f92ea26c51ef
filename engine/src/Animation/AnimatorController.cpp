/*
 * Turns an animator controller's authored parameters, layers, states and transitions into a
 * compiled form in which names are resolved to hashes and indices. Build feeds a Builder the
 * parameters first and the layers second, because conditions are stored as indices into the
 * compiled parameter list. Bad input never aborts the build: the entry is dropped or its value
 * replaced, and an error is logged. The result is held through a shared pointer to const data;
 * when it is replaced, or the controller is destroyed, its Superseded flag is set so that anyone
 * still holding it can tell it is out of date.
 */
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Animation/NameHash.h"
#include "Engine/Animation/StateMachineBehaviour.h"
#include "Engine/Debug.h"

#include "CompiledController.h"
#include "EnumNames.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
using namespace AnimationDetail;

// Both name tables serve two purposes: they are passed to ReadEnum when fields are read and to
// EnumName when errors are worded. Changing an entry therefore touches both the accepted input and
// the log text.
constexpr std::string_view kParameterTypeNames[] = {"Float", "Int", "Bool", "Trigger"};
constexpr std::string_view kConditionModeNames[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

// Equals and NotEqual accept Int only, so an Equals test on a Float parameter is rejected, while
// Greater and Less take both number types. A mode value outside the enumerators falls through to
// false and fits nothing.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorControllerParameterType type)
{
    switch (mode)
    {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return type == AnimatorControllerParameterType::Bool ||
               type == AnimatorControllerParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorControllerParameterType::Float || type == AnimatorControllerParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == AnimatorControllerParameterType::Int;
    }
    return false;
}

// Accumulates one CompiledController. Call AddParameters before any AddLayer, then Take once; Take
// moves the result out, so the builder must not be used afterwards, not even for Fail, which reads
// the name stored in it.
class Builder
{
public:
    explicit Builder(std::string name) { m_Out.Name = std::move(name); }

    void Fail(const std::string& what)
    {
        Debug::LogError("AnimatorController '" + m_Out.Name + "': " + what);
    }

    void AddParameters(const std::vector<AnimatorControllerParameter>& parameters)
    {
        for (const AnimatorControllerParameter& parameter : parameters)
        {
            if (parameter.Name.empty())
            {
                Fail("a parameter without a name is left out");
                continue;
            }
            const std::int32_t hash = Animation::StringToHash(parameter.Name);
            // Lookup goes by hash, so two different names with the same hash count as duplicates
            // too. Keeping only the first means each hash identifies exactly one parameter.
            if (m_Out.FindParameter(hash) >= 0)
            {
                Fail("parameter '" + parameter.Name +
                     "' is declared twice (or its name hash is taken); the "
                     "first is kept");
                continue;
            }
            m_Out.Parameters.push_back({parameter.Name, hash, parameter.Type, parameter.DefaultFloat,
                                        parameter.DefaultInt, parameter.DefaultBool});
        }
    }

    // Compiles in two passes, states and then transitions, so a transition may point to a state
    // declared later in the list. The layer is added even if it ends up with no states, which
    // keeps compiled layer positions equal to the source positions.
    void AddLayer(const AnimatorControllerLayer& source)
    {
        CompiledLayer layer;
        layer.Name = source.Name;
        layer.NameHash = Animation::StringToHash(source.Name);
        layer.Behaviours = source.Behaviours;
        // Transitions name states, so they are compiled once every state of the layer is known.
        std::vector<int> compiledIndex;
        for (const AnimatorState& state : source.States)
        {
            // Maps source positions to compiled ones, with -1 for a rejected state. For sources
            // "A", "" and "B" it holds 0, -1, 1, so the transitions of "B" land on compiled state
            // 1.
            compiledIndex.push_back(AddState(layer, state) ? static_cast<int>(layer.States.size()) - 1 : -1);
        }
        for (std::size_t i = 0; i < source.States.size(); ++i)
        {
            // A rejected duplicate loses its transitions as well; they are not merged into the
            // first state of that name.
            if (compiledIndex[i] < 0)
            {
                continue;
            }
            const AnimatorState& state = source.States[i];
            for (const AnimatorStateTransition& transition : state.Transitions)
            {
                CompiledTransition compiled;
                if (Compile(layer, "state '" + state.Name + "'", transition, false, compiled))
                {
                    layer.States[static_cast<std::size_t>(compiledIndex[i])].Transitions.push_back(
                        std::move(compiled));
                }
            }
        }
        for (const AnimatorStateTransition& transition : source.AnyStateTransitions)
        {
            CompiledTransition compiled;
            if (Compile(layer, "any state", transition, true, compiled))
            {
                layer.AnyStateTransitions.push_back(std::move(compiled));
            }
        }
        if (!layer.States.empty())
        {
            // An empty default name silently picks state 0, whereas a name that isn't found is
            // reported before falling back to 0. The enclosing check matters because index 0 is
            // valid only when at least one state was compiled.
            layer.DefaultState = source.DefaultState.empty() ? 0 : FindState(layer, source.DefaultState);
            if (layer.DefaultState < 0)
            {
                Fail("layer '" + layer.Name + "': default state '" + source.DefaultState +
                     "' does not exist; the first state is used");
                layer.DefaultState = 0;
            }
        }
        m_Out.Layers.push_back(std::move(layer));
    }

    CompiledController Take() { return std::move(m_Out); }

private:
    // Returns the index within this layer, or -1 if absent. AddState refuses a hash that is
    // already present, so at most one state can match.
    static int FindState(const CompiledLayer& layer, const std::string& name)
    {
        const std::int32_t hash = Animation::StringToHash(name);
        for (std::size_t i = 0; i < layer.States.size(); ++i)
        {
            if (layer.States[i].ShortNameHash == hash)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Appends the state only on success, so the caller can take the last index as its own.
    // Transitions are not copied here.
    bool AddState(CompiledLayer& layer, const AnimatorState& source)
    {
        const std::string where = "layer '" + layer.Name + "'";
        if (source.Name.empty())
        {
            Fail(where + ": a state without a name is left out");
            return false;
        }
        if (FindState(layer, source.Name) >= 0)
        {
            Fail(where + ": state '" + source.Name +
                 "' is declared twice (or its name hash is taken); the "
                 "first is kept");
            return false;
        }
        CompiledState state;
        state.Name = source.Name;
        state.ShortNameHash = Animation::StringToHash(source.Name);
        // The full path joins layer and state with a dot, so state "Run" in layer "Base" hashes
        // "Base.Run". This tells apart equally named states of different layers.
        state.FullPathHash = Animation::StringToHash(layer.Name + "." + source.Name);
        // A live clip takes precedence over the state's inline length, loop flag and events, which
        // are then ignored.
        if (const AnimationClip* clip = source.Motion.Get())
        {
            state.Length = clip->GetLength();
            state.Loop = clip->IsLooping();
            state.Events = clip->GetEvents();
        }
        else
        {
            // An instance ID without an object means a clip was assigned but can no longer be
            // reached. A state that never had one uses its inline values without an error.
            if (source.Motion.GetInstanceID())
            {
                Fail(where + ": the clip of state '" + source.Name + "' is gone; its inline length is used");
            }
            state.Length = source.Length;
            state.Loop = source.Loop;
            state.Events = source.Events;
        }
        // Must come before the events are checked: std::clamp below needs an upper bound that is
        // not less than 0 and not NaN.
        if (!std::isfinite(state.Length) || state.Length < 0.0f)
        {
            Fail(where + ": state '" + source.Name + "' has length " + std::to_string(state.Length) +
                 "; 0 is used");
            state.Length = 0.0f;
        }
        for (AnimationEvent& event : state.Events)
        {
            // Written as a negated range test so that NaN, for which every comparison is false, is
            // caught as well. With a length of 2, an event at 2.5 moves to 2, one at -1 moves to
            // 0, and NaN becomes 0.
            if (!(event.Time >= 0.0f && event.Time <= state.Length))
            {
                Fail(where + ": event '" + event.FunctionName + "' of state '" + source.Name +
                     "' lies outside its clip; it is moved into it");
                event.Time = std::isnan(event.Time) ? 0.0f : std::clamp(event.Time, 0.0f, state.Length);
            }
        }
        // Sorting follows the clamping because moved events may change places. The sort is stable,
        // so events at the same time keep their authored order.
        std::stable_sort(state.Events.begin(), state.Events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
        state.Speed = source.Speed;
        if (!std::isfinite(state.Speed) || state.Speed < 0.0f)
        {
            Fail(where + ": state '" + source.Name + "' has speed " + std::to_string(state.Speed) +
                 "; 1 is used");
            state.Speed = 1.0f;
        }
        state.Behaviours = source.Behaviours;
        layer.States.push_back(std::move(state));
        return true;
    }

    // Fills out and returns true if the transition is usable. On false, out may be partly filled
    // and must be discarded, as AddLayer does.
    bool Compile(const CompiledLayer& layer, const std::string& from, const AnimatorStateTransition& source,
                 bool anyState, CompiledTransition& out)
    {
        const std::string where = "layer '" + layer.Name + "', transition from " + from + " to " +
                                  (source.IsExit ? std::string("exit") : "'" + source.To + "'");
        if (source.IsExit)
        {
            if (anyState)
            {
                Fail(where + ": an any-state transition cannot exit; left out");
                return false;
            }
            // -1 marks an exit. FindState also returns -1 for a missing state, which is why that
            // case is rejected below and never stored.
            out.Destination = -1;
        }
        else
        {
            out.Destination = FindState(layer, source.To);
            if (out.Destination < 0)
            {
                Fail(where + ": no such state; left out");
                return false;
            }
        }
        for (const AnimatorCondition& condition : source.Conditions)
        {
            const int parameter = m_Out.FindParameter(Animation::StringToHash(condition.Parameter));
            // One bad condition drops the whole transition. Skipping just the condition would
            // leave a transition that fires on fewer tests than authored.
            if (parameter < 0)
            {
                Fail(where + ": condition on unknown parameter '" + condition.Parameter + "'; left out");
                return false;
            }
            const AnimatorControllerParameterType type =
                m_Out.Parameters[static_cast<std::size_t>(parameter)].Type;
            if (!ModeFitsType(condition.Mode, type))
            {
                Fail(where + ": mode " +
                     std::string(AnimationDetail::EnumName(condition.Mode, kConditionModeNames)) +
                     " cannot test the " + std::string(AnimationDetail::EnumName(type, kParameterTypeNames)) +
                     " parameter '" + condition.Parameter + "'; left out");
                return false;
            }
            out.Conditions.push_back({parameter, type, condition.Mode, condition.Threshold});
        }
        out.HasExitTime = source.HasExitTime;
        // Exit time has a lower bound but no upper one: -0.5 becomes 0, 2.5 stays, and NaN or
        // infinity becomes 1. Offset is held within 0 to 1, so 1.3 becomes 1.
        out.ExitTime = std::isfinite(source.ExitTime) ? std::max(0.0f, source.ExitTime) : 1.0f;
        out.Offset = std::isfinite(source.Offset) ? std::clamp(source.Offset, 0.0f, 1.0f) : 0.0f;
        // The flag is kept only for any-state transitions; on a transition from a named state it
        // is always false, whatever the source says.
        out.CanTransitionToSelf = anyState && source.CanTransitionToSelf;
        if (out.Conditions.empty() && !out.HasExitTime)
        {
            Fail(where + ": neither conditions nor an exit time, so it would fire every frame; left out");
            return false;
        }
        return true;
    }

    CompiledController m_Out;
};
} // namespace

// Building right away gives even a fresh controller a compiled form; OnAfterLoad builds again once
// loading is done.
AnimatorController::AnimatorController()
{
    Build();
}

AnimatorController::~AnimatorController()
{
    if (m_Compiled)
    {
        m_Compiled->Superseded = true;
    }
}

// Replaces the compiled form as a whole instead of editing it, so holders of the old one keep
// consistent data. Changes to the parameters or layers have no effect on the compiled form until
// this runs again.
void AnimatorController::Build()
{
    std::string name = GetResourcePath().empty() ? GetName() : GetResourcePath();
    Builder builder(name.empty() ? std::string("(unnamed controller)") : name);
    builder.AddParameters(m_Parameters);
    for (const AnimatorControllerLayer& layer : m_Layers)
    {
        builder.AddLayer(layer);
    }
    // The old form must be flagged before the assignment below, which drops this controller's
    // reference to it.
    if (m_Compiled)
    {
        m_Compiled->Superseded = true;
    }
    m_Compiled = std::make_shared<const CompiledController>(builder.Take());
}

void AnimatorController::OnAfterLoad()
{
    Build();
}

// Flags the compiled form but keeps the pointer. The destructor may set the flag a second time,
// which changes nothing.
void AnimatorController::OnDestroy()
{
    if (m_Compiled)
    {
        m_Compiled->Superseded = true;
    }
}

bool FieldTraits<AnimatorControllerParameterType>::Read(const FieldValue& value,
                                                        AnimatorControllerParameterType& out,
                                                        FieldReadContext&, std::string& error)
{
    return AnimationDetail::ReadEnum(value, out, kParameterTypeNames, error);
}

bool FieldTraits<AnimatorConditionMode>::Read(const FieldValue& value, AnimatorConditionMode& out,
                                              FieldReadContext&, std::string& error)
{
    return AnimationDetail::ReadEnum(value, out, kConditionModeNames, error);
}
} // namespace Engine
