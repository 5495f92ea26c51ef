/*
 * Moves one customer through a ride as a state machine: Init starts it waiting and tries for a car
 * at once, and after that OnStateComplete takes one step per call, chosen by m_state. Two of the
 * steps depend on the station rather than on a walk, namely the retry for a car and getting out
 * when the ride ends. The car's CurrentCustomer and the station's count of seated riders are what
 * the two classes share.
 */
#include "stations/BumperCarsBehaviour.h"

#include "simulation/Customer.h"
#include "stations/BumperCar.h"
#include "stations/BumperCarsStation.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

void BumperCarsBehaviour::Init(Station* station, Customer* customer,
                               Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_bumperCars = GetStation<BumperCarsStation>();
    m_bumperCar = nullptr;
    m_seatMount = nullptr;
    if (m_bumperCars.Get() == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "BumperCarsBehaviour was handed a customer for a station that is no bumper-car station");
        HandBack();
        return;
    }
    m_state = EBumperCarState::WaitForCar;
    m_originalParent = customer->GetTransform()->GetParent();
    TryGetBumperCar();
}

void BumperCarsBehaviour::TryGetBumperCar()
{
    BumperCarsStation* station = m_bumperCars.Get();
    // Refusing during a ride keeps the set of claimed cars fixed until EndRide releases them.
    if (!IsInControl() || station == nullptr || station->IsStationActive())
        return;
    BumperCar* car = station->GetAvailableCar();
    if (car == nullptr)
        return;
    Customer* customer = GetCustomer();
    BookService();
    m_state = EBumperCarState::MoveToCar;
    // The claim is made before the walk, so GetAvailableCar passes this car over and the station's
    // countdown waits for the customer to sit down.
    car->CurrentCustomer = customer;
    m_bumperCar = car;
    m_seatMount = car->GetSeatMount();
    const Engine::Transform* mount = m_seatMount.Get();
    WalkTo(mount != nullptr ? mount->GetPosition() : car->GetTransform()->GetPosition());
    // The customer leaves the head of its line: the next one moves up and tries in turn.
    customer->RemoveFromLine();
}

void BumperCarsBehaviour::OnStateComplete()
{
    BumperCarsStation* station = m_bumperCars.Get();
    if (!IsInControl() || station == nullptr)
        return;
    Customer* customer = GetCustomer();
    Engine::Transform* transform = customer->GetTransform();
    switch (m_state)
    {
    case EBumperCarState::MoveToCar:
        if (Engine::Transform* mount = m_seatMount.Get())
        {
            transform->SetParent(mount, false);
            transform->SetRotation(mount->GetRotation());
        }
        customer->Sit();
        customer->DisableAllProps();
        transform->SetLocalPosition(Engine::Vector3::Zero());
        station->IncrementCustomersReady();
        // Set while the customer sits down: the next completion is the one EndRide sends to the
        // rider.
        m_state = EBumperCarState::MoveToExit;
        return;
    case EBumperCarState::WaitForCar:
        TryGetBumperCar();
        return;
    case EBumperCarState::MoveToExit:
        // Undoes the attachment to the seat mount, so the customer no longer moves with the car
        // when it walks off.
        transform->SetParent(m_originalParent.Get(), true);
        customer->Stand();
        m_bumperCar = nullptr;
        m_seatMount = nullptr;
        m_state = EBumperCarState::Exit;
        if (Waypoint* exit = station->GetExitWaypoint())
            WalkTo(exit);
        else
            HandBack();
        return;
    case EBumperCarState::Exit:
        HandBack();
        return;
    }
}

void BumperCarsBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BumperCarsBehaviour>("BumperCarsBehaviour");
}

BumperCar* BumperCarsBehaviour::GetCar() const
{
    return m_bumperCar.Get();
}
