#pragma once

// ExoticVehicleAnimation: the extra driving animation of a vehicle with an exotic model. Its vehicle
// calls PlayAnimation on every tick (true while it drives); the animator's bool "ExoticAnim" is written
// only when that changes. Enabling the component forgets the last state.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class Animator;
}

class ExoticVehicleAnimation : public Engine::Behaviour
{
public:
    void PlayAnimation(bool play);
    bool IsPlaying() const { return m_currentPlayState; }

    static void RegisterType();

    Engine::WeakRef<Engine::Animator> m_animator;

protected:
    // Finds the animator in the model when it is not set.
    void Awake() override;
    void OnEnable() override;

private:
    bool m_currentPlayState = false;
};
