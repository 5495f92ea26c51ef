#pragma once

// BumperCarsBehaviour: a customer's visit of a bumper-car station, from the head of its line until it
// has left the ride by the exit. While a ride runs, or with every car taken, it waits at the head of
// the line; otherwise it takes a free car, is booked at that moment, leaves the line, walks to the
// car and sits in it fixed to the seat mount until the ride ends, then walks to the exit.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class BumperCar;
class BumperCarsStation;

namespace Engine
{
class Transform;
}

class BumperCarsBehaviour : public StationBehaviour
{
public:
    enum class EBumperCarState : int
    {
        MoveToCar = 0,
        WaitForCar = 1,
        // Seated; waits for the ride to end.
        MoveToExit = 2,
        Exit = 3,
    };

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    // Takes a free car unless a ride runs or none is free (the customer then keeps waiting).
    void TryGetBumperCar();
    void OnStateComplete() override;
    EBumperCarState GetState() const { return m_state; }
    BumperCar* GetCar() const;

    // Registers the component type "BumperCarsBehaviour" for prefab files.
    static void RegisterType();

private:
    Engine::WeakRef<BumperCarsStation> m_bumperCars;
    EBumperCarState m_state = EBumperCarState::WaitForCar;
    Engine::WeakRef<BumperCar> m_bumperCar;
    Engine::WeakRef<Engine::Transform> m_seatMount;
    Engine::WeakRef<Engine::Transform> m_originalParent;
};
