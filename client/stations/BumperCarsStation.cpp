/*
 * Runs the ride as a cycle of three states, stepped once per tick by OnUpdate: waiting, counting
 * down, active. It compares two numbers, the cars claimed through CurrentCustomer and the riders
 * who reported themselves seated, to tell whether somebody is still on the way. EndRide releases
 * the cars, resets the seated count and prompts the head of the line, which starts the next cycle.
 */
#include "stations/BumperCarsStation.h"

#include "simulation/Customer.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/BumperCar.h"
#include "stations/Line.h"
#include "world/WorldRadialFill.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"

void BumperCarsStation::Awake()
{
    Station::Awake();
    for (const auto& entry : m_bumperCars)
    {
        BumperCar* car = entry.Get();
        if (car == nullptr)
            continue;
        // Each car is given the other cars but not itself as obstacles; with three cars in the
        // list, each gets two.
        for (const auto& other : m_bumperCars)
            if (BumperCar* obstacle = other.Get(); obstacle != nullptr && obstacle != car)
                car->AddObstacle(obstacle->GetGameObject());
    }
    if (WorldRadialFill* ring = m_radialFill.Get())
        ring->GetGameObject()->SetActive(false);
    m_waitForCustomersTime =
        AttractionTuning::ReadSeconds("bumperCars", "waitForCustomersTimer", m_waitForCustomersTime);
    m_stationTimer = m_ActionTime;
    RegisterForTicks();
}

BumperCar* BumperCarsStation::GetAvailableCar() const
{
    for (const auto& entry : m_bumperCars)
        if (BumperCar* car = entry.Get(); car != nullptr && car->CurrentCustomer.Get() == nullptr)
            return car;
    return nullptr;
}

int BumperCarsStation::CarsWithCustomers() const
{
    int count = 0;
    for (const auto& entry : m_bumperCars)
        if (const BumperCar* car = entry.Get(); car != nullptr && car->CurrentCustomer.Get() != nullptr)
            ++count;
    return count;
}

bool BumperCarsStation::AreCustomersMovingToBumperCar() const
{
    // Claimed cars against seated riders: with three cars claimed and two riders seated the counts
    // differ, so one customer is still walking.
    return CarsWithCustomers() != m_numberOfCustomersWaitingToStart;
}

void BumperCarsStation::PopFrontOfLine()
{
    const auto& lines = GetLines();
    if (Line* line = lines.empty() ? nullptr : lines.front().Get())
        line->PopFrontOfLine();
}

void BumperCarsStation::TryStartNextCustomerInLine()
{
    const auto& lines = GetLines();
    const Line* line = lines.empty() ? nullptr : lines.front().Get();
    if (Customer* front = line != nullptr ? line->GetFrontCustomer() : nullptr)
        front->OnStateComplete();
}

void BumperCarsStation::OnUpdate()
{
    Station::OnUpdate();
    switch (m_state)
    {
    case EStationState::WaitingForCustomers:
        if (m_numberOfCustomersWaitingToStart > 0)
        {
            m_countdownTimer = m_waitForCustomersTime;
            m_state = EStationState::CountingDown;
        }
        return;
    case EStationState::CountingDown:
    {
        m_countdownTimer -= Engine::Time::GetDeltaTime();
        int cars = 0;
        // Counts only the entries that still resolve to a car, so an empty list entry cannot keep
        // the full-house start from happening.
        for (const auto& entry : m_bumperCars)
            cars += entry.Get() != nullptr ? 1 : 0;
        // With four cars, two riders seated and a third walking, the countdown runs on below zero
        // and the ride starts on the tick after the third sits down. A fourth seated rider starts
        // it without waiting for the countdown.
        if ((m_countdownTimer < 0.0f && !AreCustomersMovingToBumperCar()) ||
            m_numberOfCustomersWaitingToStart == cars)
            StartRide();
        return;
    }
    case EStationState::Active:
    {
        // A modifier of 2 ends a 60-second ride after 30 seconds of game time.
        m_stationTimer -= Engine::Time::GetDeltaTime() * m_DeltaTimeModifier;
        if (WorldRadialFill* ring = m_radialFill.Get())
        {
            if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
                ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
            // With an action time of 20 and 5 left on the timer the ring is filled to 0.75. An
            // action time of zero shows a full ring instead of dividing by zero.
            ring->SetFill(m_ActionTime > 0.0f ? (m_ActionTime - m_stationTimer) / m_ActionTime : 1.0f);
            ring->SetFast(HasManagerAssigned());
        }
        if (m_stationTimer <= 0.0f)
            EndRide();
        return;
    }
    }
}

void BumperCarsStation::StartRide()
{
    m_stationTimer = m_ActionTime;
    if (WorldRadialFill* ring = m_radialFill.Get())
    {
        ring->SetFill(0.0f);
        ring->GetGameObject()->SetActive(true);
    }
    m_state = EStationState::Active;
}

void BumperCarsStation::EndRide()
{
    for (const auto& entry : m_bumperCars)
    {
        BumperCar* car = entry.Get();
        if (car == nullptr)
            continue;
        // The rider is told through the car's reference, so this has to come before the reference
        // is cleared.
        if (Customer* rider = car->CurrentCustomer.Get())
            rider->OnStateComplete();
        car->CurrentCustomer = nullptr;
    }
    if (WorldRadialFill* ring = m_radialFill.Get())
        ring->GetGameObject()->SetActive(false);
    // The state must leave Active before the line is prompted, because TryGetBumperCar refuses
    // while the station is active and the head of the line would go on waiting. The cars are
    // already free at this point for the same reason.
    m_state = EStationState::WaitingForCustomers;
    m_numberOfCustomersWaitingToStart = 0;
    TryStartNextCustomerInLine();
}

void BumperCarsStation::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<BumperCarsStation>("BumperCarsStation");
    Station::RegisterFields<BumperCarsStation>(builder);
    builder.Field("m_bumperAreaWidth", &BumperCarsStation::m_bumperAreaWidth)
        .Field("m_bumperAreaHeight", &BumperCarsStation::m_bumperAreaHeight)
        .Field("m_center", &BumperCarsStation::m_center)
        .Field("m_bumperCars", &BumperCarsStation::m_bumperCars)
        .Field("m_radialFill", &BumperCarsStation::m_radialFill)
        .Field("m_exitWaypoint", &BumperCarsStation::m_exitWaypoint)
        .Field("m_waitForCustomersTime", &BumperCarsStation::m_waitForCustomersTime);
}

Waypoint* BumperCarsStation::GetExitWaypoint() const
{
    return m_exitWaypoint.Get();
}
