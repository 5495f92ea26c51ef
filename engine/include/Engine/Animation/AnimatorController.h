#pragma once
// AnimatorController: the data asset an Animator plays: named parameters (float, int, bool, trigger)
// and layers, each a state machine of named states with transitions between them. A state plays an
// AnimationClip (or an inline length, loop flag and events) at a speed; a transition leaves its state
// (or any state of the layer) when all its conditions on parameters hold and, if it has one, once the
// state's normalised time has reached its exit time. A transition switches state at once (the
// headless engine blends nothing); the destination starts at the transition's offset (normalised).
//
// Asset file (fields in the order shown; everything but names is optional):
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Walking", "type": "Bool"}, {"name": "Pulse", "type": "Trigger"},
//                    {"name": "DanceFloor", "type": "Int", "defaultInt": 0},
//                    {"name": "Blend", "type": "Float", "defaultFloat": 0.5}],
//     "layers": [{"name": "Base Layer", "defaultState": "Idle",
//       "behaviours": [{"resource": "Animation/RandomIdle"}],
//       "anyStateTransitions": [{"to": "Pulse", "conditions": [{"parameter": "Pulse", "mode": "If"}]}],
//       "states": [
//         {"name": "Idle", "length": 2.0, "loop": true,
//          "transitions": [{"to": "Walk", "conditions": [{"parameter": "Walking", "mode": "If"}]}]},
//         {"name": "Walk", "motion": {"resource": "Animation/Walk"}, "speed": 1.2,
//          "transitions": [{"to": "Idle", "conditions": [{"parameter": "Walking", "mode": "IfNot"}]}]},
//         {"name": "Pulse", "length": 0.5,
//          "events": [{"time": 0.5, "functionName": "OnStateComplete"}],
//          "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0}]}]}]}}
// Parameter types: "Float", "Int", "Bool", "Trigger". Condition modes: "If" / "IfNot" (bool or
// trigger set / not set), "Greater" / "Less" (float or int against "threshold"), "Equals" /
// "NotEqual" (int against "threshold"). A transition: "to" (a state of the layer) or "isExit": true
// (back to the default state), "conditions", "hasExitTime", "exitTime" (normalised, default 1),
// "offset" (normalised start of the destination), "canTransitionToSelf" (any-state transitions only,
// default false). Transitions are tried any-state first, then the state's own, in file order; the
// first that holds is taken, at most one per layer and frame, and consumes the triggers it tests.
//
// Build() checks and compiles the data; it runs after a file is read. Code that builds or edits a
// controller calls Build() afterwards; Animators playing it pick the new build up at their next step
// (and restart from their default states). Bad data is logged with the controller's name and left
// out: a nameless or repeated parameter or state, a transition to an unknown state, a condition on an
// unknown parameter or of a mode its type cannot take, a transition with neither conditions nor exit
// time (it would fire every frame), an unknown default state (the first state is used).

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationTypes.h"
#include "Engine/DataAsset.h"
#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class StateMachineBehaviour;

enum class AnimatorControllerParameterType
{
    Float,
    Int,
    Bool,
    Trigger,
};

enum class AnimatorConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct AnimatorControllerParameter
{
    std::string Name;
    AnimatorControllerParameterType Type = AnimatorControllerParameterType::Float;
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false;
};

struct AnimatorCondition
{
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;
};

struct AnimatorStateTransition
{
    std::string To;
    bool IsExit = false;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    float Offset = 0.0f;
    bool CanTransitionToSelf = false;
};

struct AnimatorState
{
    std::string Name;
    // The clip played; without one, the inline length, loop flag and events below stand for it.
    WeakRef<AnimationClip> Motion;
    float Length = 0.0f;
    bool Loop = false;
    std::vector<AnimationEvent> Events;
    float Speed = 1.0f;
    std::vector<AnimatorStateTransition> Transitions;
    std::vector<WeakRef<StateMachineBehaviour>> Behaviours;
};

struct AnimatorControllerLayer
{
    std::string Name;
    std::string DefaultState;
    std::vector<AnimatorState> States;
    std::vector<AnimatorStateTransition> AnyStateTransitions;
    std::vector<WeakRef<StateMachineBehaviour>> Behaviours;
};

namespace AnimationDetail
{
struct CompiledController;
}

class AnimatorController : public DataAsset
{
public:
    AnimatorController();
    ~AnimatorController() override;

    std::vector<AnimatorControllerParameter>& GetParameters() { return m_Parameters; }
    const std::vector<AnimatorControllerParameter>& GetParameters() const { return m_Parameters; }
    std::vector<AnimatorControllerLayer>& GetLayers() { return m_Layers; }
    const std::vector<AnimatorControllerLayer>& GetLayers() const { return m_Layers; }

    // Checks and compiles the parameters and layers (see above); logs what it leaves out.
    void Build();

    // The last build, shared with the Animators that play it.
    const std::shared_ptr<const AnimationDetail::CompiledController>& GetCompiled() const
    {
        return m_Compiled;
    }

protected:
    void OnAfterLoad() override;
    void OnDestroy() override;

private:
    friend void Animation::RegisterTypes();

    std::vector<AnimatorControllerParameter> m_Parameters;
    std::vector<AnimatorControllerLayer> m_Layers;
    std::shared_ptr<const AnimationDetail::CompiledController> m_Compiled;
};

template <> struct FieldTraits<AnimatorControllerParameterType>
{
    static bool Read(const FieldValue& value, AnimatorControllerParameterType& out, FieldReadContext& context,
                     std::string& error);
    static void Remap(AnimatorControllerParameterType&, const ObjectRemap&) {}
};

template <> struct FieldTraits<AnimatorConditionMode>
{
    static bool Read(const FieldValue& value, AnimatorConditionMode& out, FieldReadContext& context,
                     std::string& error);
    static void Remap(AnimatorConditionMode&, const ObjectRemap&) {}
};
} // namespace Engine

ENGINE_STRUCT_FIELDS(Engine::AnimatorControllerParameter)
ENGINE_STRUCT_FIELDS(Engine::AnimatorCondition)
ENGINE_STRUCT_FIELDS(Engine::AnimatorStateTransition)
ENGINE_STRUCT_FIELDS(Engine::AnimatorState)
ENGINE_STRUCT_FIELDS(Engine::AnimatorControllerLayer)
