#pragma once
// StateMachineBehaviour: a data asset attached to an animator controller's layer (its state machine)
// or to one of its states, told when an Animator enters and leaves them. Derive from it, register the
// type with ComponentRegistry::RegisterAsset, and name the asset file in the controller's
// "behaviours" lists. One asset serves every Animator that plays the controller, so keep per-animator
// data on the Animator (its parameters), not in the behaviour.
//
//   class RandomIdle : public Engine::StateMachineBehaviour {
//   public:
//       void OnStateMachineEnter(Engine::Animator& animator, std::int32_t) override {
//           animator.SetInteger("idleAnimID", Engine::Random::Range(0, 3));
//       }
//   };
//
// When the callbacks run: a layer's state machine is entered when the Animator starts it (the first
// time it is enabled, and after Rebind or a new controller) and each time an exit transition sends
// the layer back to its default state (OnStateMachineExit first). A layer's behaviours also hear
// OnStateEnter / OnStateExit of every state of the layer; a state's behaviours hear only their own
// state's. Exceptions thrown by a callback are logged; the animator goes on.

#include "Engine/DataAsset.h"

#include <cstdint>

namespace Engine
{
class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour : public DataAsset
{
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex)
    {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex)
    {
        (void)animator, (void)state, (void)layerIndex;
    }
    // stateMachinePathHash: the name hash of the layer's name.
    virtual void OnStateMachineEnter(Animator& animator, std::int32_t stateMachinePathHash)
    {
        (void)animator, (void)stateMachinePathHash;
    }
    virtual void OnStateMachineExit(Animator& animator, std::int32_t stateMachinePathHash)
    {
        (void)animator, (void)stateMachinePathHash;
    }
};
} // namespace Engine
