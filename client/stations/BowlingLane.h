#pragma once

// BowlingLane: one lane of a bowling alley with its own small simulation of a throw: the ball rolls
// from the throw position towards a random pin, spinning; once it is within 5 units of the head pin
// the pins within the throw's knock distance of the ball fall away from it, each at most once; once
// the ball is more than 10 units past the head pin the throw ends, the ball goes back to the alley's
// pool, the bowler is told (its OnStateComplete) and the pins stand up again with the reset effect.
// The fall is only visual. The lane ticks only during a throw.

#include "core/Updateable.h"

#include "Engine/Coroutine.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class BowlingAlley;
class Customer;
class WorldRadialFill;

namespace Engine
{
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine

class BowlingLane : public Updateable
{
public:
    static constexpr float KNOCK_START_DISTANCE = 5.0f;
    static constexpr float THROW_END_DISTANCE = 10.0f;

    void PlayBowlingSimulation(Engine::GameObject* ball);
    void ThrowBall();
    void UpdateBallMovement();
    void KnockPins();
    void ResetPins();
    // Shows the bowling-time ring only for pct > 0.
    void UpdateRadialFill(float pct, bool fast);
    void OnUpdate() override;

    Engine::Transform* GetBallPickupPosition() const;
    Engine::Transform* GetThrowPosition() const;
    Engine::GameObject* GetBallInPlay() const;
    bool IsBallRolling() const { return m_moveBall; }
    bool IsKnockPhase() const { return m_knockPins; }
    float GetDistanceToKnockPin() const { return m_distanceToKnockPin; }
    Customer* GetActiveCustomer() const;

    void RegisterUpdate();
    void DeregisterUpdate();

    // Registers the component type "BowlingLane" and its fields for scene and prefab files.
    static void RegisterType();

    bool IsOccupied = false;
    Engine::WeakRef<Customer> ActiveCustomer;

    // Scene-set.
    Engine::WeakRef<BowlingAlley> m_bowlingAlley;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_pins;
    Engine::WeakRef<Engine::GameObject> m_frontPin;
    Engine::WeakRef<Engine::Transform> m_throwPosition;
    Engine::WeakRef<Engine::Transform> m_ballPickupPosition;
    float m_ballMovementSpeed = 25.0f;
    float m_ballRotationSpeed = 4.0f;
    float m_minDistanceToKnockPin = 0.5f;
    float m_maxDistanceToKnockPin = 1.0f;
    Engine::WeakRef<Engine::ParticleSystem> m_pinResetPoof;
    Engine::WeakRef<WorldRadialFill> m_RadialFill;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void EndThrow();
    void RequestUpdateChange();
    Engine::Coroutine ApplyUpdateRequest();

    std::vector<Engine::WeakRef<Engine::GameObject>> m_pinsToKnock;
    Engine::WeakRef<Engine::GameObject> m_bowlingBall;
    Engine::Vector3 m_ballDirection;
    float m_ballRotation = 0.0f;
    float m_distanceToKnockPin = 1.0f;
    bool m_moveBall = false;
    bool m_knockPins = false;
    bool m_WantsUpdate = false;
    bool m_Registered = false;
    bool m_RequestPending = false;
};
