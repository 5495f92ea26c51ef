#pragma once

// RandomAnimBehaviour: a state-machine behaviour of an animation controller: each time an Animator
// enters the state machine that carries it, the Animator's integer parameter parameterName gets a
// uniform random value from 0 to numTotalAnims - 1 (an idle chosen at random).

#include "Engine/Animation/StateMachineBehaviour.h"

#include <cstdint>
#include <string>

class RandomAnimBehaviour final : public Engine::StateMachineBehaviour
{
public:
    void OnStateMachineEnter(Engine::Animator& animator, std::int32_t stateMachinePathHash) override;

    // Registers the asset type "RandomAnimBehaviour".
    static void RegisterType();

    std::string parameterName = "idleAnimID";
    std::int32_t numTotalAnims = 3;
};
