#pragma once

// AnimationRandomStartTime: plays an animation controller's state from its start at random moments,
// each wait drawn uniformly from [minStartTime, maxStartTime] seconds of game time (the first when the
// object starts), so that a crowd of copies does not move in step.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class Animator;
}

class AnimationRandomStartTime final : public Engine::Behaviour
{
public:
    // Registers the component type "AnimationRandomStartTime".
    static void RegisterType();

    // The state to play.
    std::string AnimName;
    float minStartTime = 10.0F;
    float maxStartTime = 60.0F;
    // Seconds left.
    float timer = 0.0F;
    Engine::WeakRef<Engine::Animator> animator;

protected:
    void Start() override;
    void Update() override;
};
