/*
 * Picks an animation number at random on entering a state machine and writes it to the Animator.
 */
#include "ui/RandomAnimBehaviour.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"

void RandomAnimBehaviour::OnStateMachineEnter(Engine::Animator& animator, std::int32_t)
{
    // The upper bound is exclusive: the default of 3 yields 0, 1 or 2.
    animator.SetInteger(parameterName, Engine::Random::Range(0, numTotalAnims));
}

void RandomAnimBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<RandomAnimBehaviour>("RandomAnimBehaviour")
        .Field("parameterName", &RandomAnimBehaviour::parameterName)
        .Field("numTotalAnims", &RandomAnimBehaviour::numTotalAnims);
}
