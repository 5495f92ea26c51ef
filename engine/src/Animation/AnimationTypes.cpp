/*
 * Registers the animation structs, assets and components with ComponentRegistry, tying each field
 * name to a member. The names are what field data must use, so renaming one changes the data
 * format, while renaming a member does not. Runtime state, such as an Animator's current layers
 * and parameter values, is not listed.
 */
#include "Engine/Animation/AnimationTypes.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Animation/StateMachineBehaviour.h"
#include "Engine/ComponentRegistry.h"

namespace Engine::Animation
{
void RegisterTypes()
{
    // Clips and states both hold lists of these, so a change here reaches both.
    ComponentRegistry::RegisterStruct<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::Time)
        .Field("functionName", &AnimationEvent::FunctionName)
        .Field("stringParameter", &AnimationEvent::StringParameter)
        .Field("floatParameter", &AnimationEvent::FloatParameter)
        .Field("intParameter", &AnimationEvent::IntParameter);
    ComponentRegistry::RegisterAsset<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::m_Length)
        .Field("loop", &AnimationClip::m_Loop)
        .Field("events", &AnimationClip::m_Events);

    // There is one default for each kind of value. Animator::Bind uses defaultBool for Bool
    // parameters only, so a Trigger starts unset whatever it says.
    ComponentRegistry::RegisterStruct<AnimatorControllerParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::Name)
        .Field("type", &AnimatorControllerParameter::Type)
        .Field("defaultFloat", &AnimatorControllerParameter::DefaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::DefaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::DefaultBool);
    // The threshold matters only to the number comparisons; If and IfNot look at the Boolean
    // alone.
    ComponentRegistry::RegisterStruct<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::Parameter)
        .Field("mode", &AnimatorCondition::Mode)
        .Field("threshold", &AnimatorCondition::Threshold);
    // Both exitTime and offset are in normalised time, so 0.5 means half of a state's length.
    // Animator reads exitTime only when hasExitTime is set, and checks canTransitionToSelf only
    // for transitions from any state.
    ComponentRegistry::RegisterStruct<AnimatorStateTransition>("AnimatorStateTransition")
        .Field("to", &AnimatorStateTransition::To)
        .Field("isExit", &AnimatorStateTransition::IsExit)
        .Field("conditions", &AnimatorStateTransition::Conditions)
        .Field("hasExitTime", &AnimatorStateTransition::HasExitTime)
        .Field("exitTime", &AnimatorStateTransition::ExitTime)
        .Field("offset", &AnimatorStateTransition::Offset)
        .Field("canTransitionToSelf", &AnimatorStateTransition::CanTransitionToSelf);
    // Time in a state advances by the step times this speed, on top of the Animator's own speed.
    ComponentRegistry::RegisterStruct<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::Name)
        .Field("motion", &AnimatorState::Motion)
        .Field("length", &AnimatorState::Length)
        .Field("loop", &AnimatorState::Loop)
        .Field("events", &AnimatorState::Events)
        .Field("speed", &AnimatorState::Speed)
        .Field("transitions", &AnimatorState::Transitions)
        .Field("behaviours", &AnimatorState::Behaviours);
    // Behaviours at this level hear about each state of the layer and are called before the
    // state's own. They also receive the state machine's enter and exit calls.
    ComponentRegistry::RegisterStruct<AnimatorControllerLayer>("AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::Name)
        .Field("defaultState", &AnimatorControllerLayer::DefaultState)
        .Field("states", &AnimatorControllerLayer::States)
        .Field("anyStateTransitions", &AnimatorControllerLayer::AnyStateTransitions)
        .Field("behaviours", &AnimatorControllerLayer::Behaviours);
    // Animator plays a compiled form of this asset rather than these fields themselves.
    ComponentRegistry::RegisterAsset<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::m_Parameters)
        .Field("layers", &AnimatorController::m_Layers);

    // The speed is a plain member here, so its checks in SetSpeed belong to that setter, not to
    // this binding.
    ComponentRegistry::RegisterComponent<Animator>("Animator")
        .Field("controller", &Animator::m_Controller)
        .Field("speed", &Animator::m_Speed)
        .Field("cullingMode", &Animator::m_CullingMode)
        .Field("updateMode", &Animator::m_UpdateMode)
        .Field("keepStateOnDisable", &Animator::m_KeepStateOnDisable);

    // Registered ahead of ParticleSystem, whose bursts are a list of these.
    ComponentRegistry::RegisterStruct<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::Time)
        .Field("count", &ParticleBurst::Count);
    ComponentRegistry::RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::m_Duration)
        .Field("loop", &ParticleSystem::m_Loop)
        .Field("startDelay", &ParticleSystem::m_StartDelay)
        .Field("startLifetime", &ParticleSystem::m_StartLifetime)
        .Field("rateOverTime", &ParticleSystem::m_RateOverTime)
        .Field("bursts", &ParticleSystem::m_Bursts)
        .Field("maxParticles", &ParticleSystem::m_MaxParticles)
        .Field("playOnAwake", &ParticleSystem::m_PlayOnAwake)
        .Field("simulationSpeed", &ParticleSystem::m_SimulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::m_UseUnscaledTime)
        .Field("randomSeed", &ParticleSystem::m_RandomSeed);
}
} // namespace Engine::Animation
