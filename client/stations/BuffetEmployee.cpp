/*
 * Keeps a waiter's round going as a chain of coroutines and walk callbacks that meet in
 * OnStateComplete. m_state tells that method which step has just ended, and m_cycleRunning keeps a
 * second chain from starting beside the first. The waits add up to 5.5 to 8.5 s a round, walks not
 * included, when a spot is free on the first try.
 */
#include "stations/BuffetEmployee.h"

#include "simulation/PersonFieldTypes.h"
#include "stations/Buffet.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

void BuffetEmployee::Awake()
{
    Employee::Awake();
    m_startPos = GetTransform()->GetPosition();
    m_startRot = GetTransform()->GetRotation();
}

// The object may be enabled before UpdateWaypoints has set the buffet; the cycle then starts from
// there.
void BuffetEmployee::OnEnable()
{
    Employee::OnEnable();
    if (m_buffet.Get() != nullptr)
        StartCycle();
}

// Clearing m_cycleRunning also makes OnStateComplete ignore a walk callback that still arrives.
void BuffetEmployee::OnDisable()
{
    // Routines end with the object; the spot held is given back and a new cycle starts on enable.
    m_cycleRunning = false;
    ReleaseWaypoint();
    Employee::OnDisable();
}

// A station that is not a Buffet clears m_buffet, and a running cycle then stops after its next
// wait at home.
void BuffetEmployee::UpdateWaypoints(Station* station)
{
    m_buffet = dynamic_cast<Buffet*>(station);
    StartCycle();
}

void BuffetEmployee::StartCycle()
{
    if (m_cycleRunning || m_buffet.Get() == nullptr || !GetGameObject()->GetActiveInHierarchy())
        return;
    m_cycleRunning = true;
    StartCoroutine(MoveToWaypoint());
}

void BuffetEmployee::ReleaseWaypoint()
{
    if (Waypoint* spot = m_currentWaypoint.Get())
        spot->SetIsOccupied(false);
    m_currentWaypoint = nullptr;
}

Engine::Coroutine BuffetEmployee::MoveToWaypoint()
{
    for (;;)
    {
        co_await Engine::WaitForSeconds{Engine::Random::Range(3.5f, 5.0f)};
        const Buffet* buffet = m_buffet.Get();
        if (buffet == nullptr)
        {
            m_cycleRunning = false;
            co_return;
        }
        if (Waypoint* spot = buffet->GetAvailableWaiterWaypoint())
        {
            m_currentWaypoint = spot;
            // Occupied from the start of the walk, so that no other waiter picks the same spot
            // meanwhile.
            spot->SetIsOccupied(true);
            m_state = EEmployeeState::MovingToWaypoint;
            MoveTo(spot->GetTransform()->GetPosition(), [this] { OnStateComplete(); });
            co_return;
        }
    }
}

Engine::Coroutine BuffetEmployee::WaitAtWaypoint()
{
    co_await Engine::WaitForSeconds{Engine::Random::Range(2.0f, 3.5f)};
    m_state = EEmployeeState::WaitingAtWaypoint;
    OnStateComplete();
}

void BuffetEmployee::OnStateComplete()
{
    if (!m_cycleRunning)
        return;
    switch (m_state)
    {
    case EEmployeeState::MovingToWaypoint:
        if (const Waypoint* spot = m_currentWaypoint.Get())
            GetTransform()->SetRotation(spot->GetTransform()->GetRotation());
        StartCoroutine(WaitAtWaypoint());
        return;
    case EEmployeeState::WaitingAtWaypoint:
        ReleaseWaypoint();
        // Set for the walk home, so the arrival lands in the case below, which restores the home
        // rotation and starts the next wait.
        m_state = EEmployeeState::WaitingAtBuffet;
        MoveTo(m_startPos, [this] { OnStateComplete(); });
        return;
    case EEmployeeState::WaitingAtBuffet:
        GetTransform()->SetRotation(m_startRot);
        StartCoroutine(MoveToWaypoint());
        return;
    }
}

Waypoint* BuffetEmployee::GetCurrentWaypoint() const
{
    return m_currentWaypoint.Get();
}

void BuffetEmployee::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<BuffetEmployee>("BuffetEmployee");
    Employee::RegisterFields<BuffetEmployee>(builder);
}
