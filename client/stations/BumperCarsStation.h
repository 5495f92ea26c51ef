#pragma once

// BumperCarsStation: runs bumper-car rides. Customers queue in the station's first line; the one at
// the head takes a free car (and is booked at that moment), walks to it and sits in it. The first
// seated rider starts a countdown (plain time); the ride begins once the countdown has run out and
// nobody is still walking to a car, or at once when every car is taken. The ride lasts the service
// time (sped up by a manager), during which the cars wander and bump inside the arena; then every
// rider gets out and walks to the exit, and the head of the line is tried again.

#include "stations/Station.h"

#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class BumperCar;
class Waypoint;
class WorldRadialFill;

class BumperCarsStation : public Station
{
public:
    enum class EStationState : int
    {
        WaitingForCustomers = 0,
        CountingDown = 1,
        Active = 2,
    };

    // The base tick, then the ride cycle.
    void OnUpdate() override;
    bool IsStationActive() const { return m_state == EStationState::Active; }
    EStationState GetState() const { return m_state; }
    // The first car, in list order, without a customer; null when none.
    BumperCar* GetAvailableCar() const;
    void PopFrontOfLine();
    // The front customer of the first line, when there is one, is told to try for a car.
    void TryStartNextCustomerInLine();
    void IncrementCustomersReady() { ++m_numberOfCustomersWaitingToStart; }
    // Some car has a customer who is not seated yet.
    bool AreCustomersMovingToBumperCar() const;
    int GetCustomersReady() const { return m_numberOfCustomersWaitingToStart; }
    float GetStationTimer() const { return m_stationTimer; }
    float GetCountdownTimer() const { return m_countdownTimer; }
    Waypoint* GetExitWaypoint() const;
    Engine::Vector2 GetBounds() const { return {m_bumperAreaWidth, m_bumperAreaHeight}; }
    Engine::Vector3 GetCenter() const { return m_center; }
    const std::vector<Engine::WeakRef<BumperCar>>& GetCars() const { return m_bumperCars; }

    // Registers the component type "BumperCarsStation" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    float m_bumperAreaWidth = 60.0f;
    float m_bumperAreaHeight = 40.0f;
    Engine::Vector3 m_center;
    std::vector<Engine::WeakRef<BumperCar>> m_bumperCars;
    Engine::WeakRef<WorldRadialFill> m_radialFill;
    Engine::WeakRef<Waypoint> m_exitWaypoint;
    // Replaced by tuning "gameplay" -> "bumperCars" -> "waitForCustomersTimer".
    float m_waitForCustomersTime = 10.0f;

protected:
    void Awake() override;

private:
    void StartRide();
    void EndRide();
    int CarsWithCustomers() const;

    EStationState m_state = EStationState::WaitingForCustomers;
    int m_numberOfCustomersWaitingToStart = 0;
    float m_stationTimer = 0.0f;
    float m_countdownTimer = 0.0f;
};
