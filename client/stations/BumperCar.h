#pragma once

// BumperCar: one car of a bumper-car station, a steering mover that wanders to random points of the
// arena while the station's ride runs and stands still otherwise. When the steering finds another
// car closer than its collision distance the car is bumped instead: for 1 / m_bumpForce seconds it
// slides m_bumpDistance along the bump direction (straight back when it drove into the other car more
// squarely than the other into it, else along the other car's heading), then steers to a new point.
// Every tick the car's local position is clamped into the arena rectangle.

#include "simulation/SteeringMovement.h"

#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

class BumperCarsStation;
class Customer;

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class BumperCar : public SteeringMovement
{
public:
    void OnUpdate() override;
    void OnCollision() override;
    void OnReachedTarget() override;
    Engine::Vector3 GetBumpDirection(const BumperCar& other) const;
    void DoBump();
    void AddObstacle(Engine::GameObject* object);
    Engine::Transform* GetSeatMount() const;
    bool IsBumping() const { return !m_updateMovement; }
    Engine::Vector3 GetTarget() const { return m_target; }

    // Registers the component type "BumperCar" and its fields for scene and prefab files.
    static void RegisterType();

    // The rider, or the customer walking to the car.
    Engine::WeakRef<Customer> CurrentCustomer;

    // Scene-set.
    Engine::WeakRef<BumperCarsStation> m_bumperCarStation;
    float m_bumpForce = 5.0f;
    float m_bumpDistance = 3.0f;
    Engine::WeakRef<Engine::Transform> m_seatMount;

protected:
    void Start() override;

private:
    void ClampIntoArena();

    Engine::Vector2 m_areaBounds;
    Engine::Vector3 m_centerOfBounds;
    Engine::Vector3 m_currentPos;
    Engine::Vector3 m_targetPos;
    Engine::Vector3 m_bumpDirection;
    float m_bumpTime = 0.0f;
    bool m_bumpStart = true;
    bool m_updateMovement = true;
};
