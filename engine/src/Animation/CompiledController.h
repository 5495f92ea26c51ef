#pragma once
// The checked, index-based form of an AnimatorController that Animators step through. Built by
// AnimatorController::Build; immutable afterwards except for the Superseded flag, which the
// controller sets when it is rebuilt or destroyed so that Animators holding it bind again.

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::AnimationDetail
{
struct CompiledParameter
{
    std::string Name;
    std::int32_t Hash = 0;
    AnimatorControllerParameterType Type = AnimatorControllerParameterType::Float;
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false;
};

struct CompiledCondition
{
    int Parameter = 0;
    AnimatorControllerParameterType Type = AnimatorControllerParameterType::Float;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;
};

struct CompiledTransition
{
    int Destination = -1; // state index; -1 for an exit transition
    std::vector<CompiledCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    float Offset = 0.0f;
    bool CanTransitionToSelf = false;
};

struct CompiledState
{
    std::string Name;
    std::int32_t ShortNameHash = 0;
    std::int32_t FullPathHash = 0; // "<layer name>.<state name>"
    float Length = 0.0f;
    bool Loop = false;
    float Speed = 1.0f;
    std::vector<AnimationEvent> Events;
    std::vector<CompiledTransition> Transitions;
    std::vector<WeakRef<StateMachineBehaviour>> Behaviours;
};

struct CompiledLayer
{
    std::string Name;
    std::int32_t NameHash = 0;
    int DefaultState = -1; // -1 only for a layer without states
    std::vector<CompiledState> States;
    std::vector<CompiledTransition> AnyStateTransitions;
    std::vector<WeakRef<StateMachineBehaviour>> Behaviours;
};

struct CompiledController
{
    std::string Name;
    std::vector<CompiledParameter> Parameters;
    std::vector<CompiledLayer> Layers;
    mutable bool Superseded = false;

    int FindParameter(std::int32_t hash) const
    {
        for (std::size_t i = 0; i < Parameters.size(); ++i)
        {
            if (Parameters[i].Hash == hash)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};
} // namespace Engine::AnimationDetail
