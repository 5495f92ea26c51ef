#pragma once

// UIBounce: a periodic scale pulse of a UI element. It waits m_BounceIntervalSecs, eases the element's
// scale to m_TargetScale, eases it back to (1, 1, 1), and waits again; the wait does not advance during
// a pulse. Stepped in physics steps of PHYSICS_STEP seconds of game time (the frame's scaled time is
// cut into whole steps; at most MAX_STEP_TIME of it per frame, as a physics clock would).
//
//   Pause (waiting out the interval) -> ScaleDown (to the target) -> ScaleUp (to one) -> Pause
//
// Enabling restarts the cycle from Pause with an empty wait and puts the element at scale one;
// disabling puts it back at scale one.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class Transform;
}

class UIBounce final : public Engine::Behaviour
{
public:
    enum class BounceState
    {
        ScaleDown = 0,
        ScaleUp = 1,
        Pause = 2,
    };

    static constexpr float PHYSICS_STEP = 0.02F;
    static constexpr float MAX_STEP_TIME = 1.0F / 3.0F;
    // Squared distance under which a scale counts as arrived.
    static constexpr float ARRIVED = 1e-10F;

    BounceState GetState() const { return m_BounceState; }
    float GetIntervalCount() const { return m_IntervalCount; }
    // One physics step of dt seconds (the frame calls it for each whole step of its time).
    void Step(float dt);

    // Registers the component type "UIBounce".
    static void RegisterType();

    Engine::Vector3 m_TargetScale{1.0F, 1.0F, 1.0F};
    float m_LerpSpeed = 1.0F;
    float m_BounceIntervalSecs = 5.0F;
    // The element that pulses; its own transform when none is set.
    Engine::WeakRef<Engine::Transform> m_Transform;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Transform* Target() const;

    BounceState m_BounceState = BounceState::Pause;
    float m_IntervalCount = 0.0F;
    float m_StepTime = 0.0F; // game time not yet stepped
};
