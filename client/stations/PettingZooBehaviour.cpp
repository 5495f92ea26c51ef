/*
 * Runs one visit as a state machine driven from two sides: OnStateComplete handles the arrival at
 * a spot, OnUpdate the end of the petting time there. Init checks the zoo and the route, counts
 * the customer in and starts the first walk. Arrival and timer then alternate until the route is
 * used up and Leave counts the customer out and hands it back. The zoo and the spots are held as
 * weak references and looked up again at each use.
 */
#include "stations/PettingZooBehaviour.h"

#include "simulation/Customer.h"
#include "stations/PettingZoo.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

void PettingZooBehaviour::Init(Station* pettingZoo, Customer* customer,
                               Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(pettingZoo, customer, behaviourType);
    m_pettingZoo = dynamic_cast<PettingZoo*>(pettingZoo);
    m_pettingWaypoints.clear();
    m_currentWaypoint = nullptr;
    m_waypointIndex = 0;
    m_onSpot = false;
    PettingZoo* zoo = m_pettingZoo.Get();
    if (zoo == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "PettingZooBehaviour was handed a customer for a station that is no petting zoo");
        if (customer != nullptr)
            customer->RemoveFromLine();
        HandBack();
        return;
    }
    for (Waypoint* spot : zoo->GetPettingWaypoints())
        m_pettingWaypoints.emplace_back(spot);
    if (m_pettingWaypoints.empty())
    {
        Engine::Debug::LogError(zoo->StationID() + " has no petting spots; the customer leaves unbooked");
        // The failing paths take the customer out of the line as well, since handing it back is a
        // separate step.
        customer->RemoveFromLine();
        HandBack();
        return;
    }
    zoo->ChangeNumberOfCustomers(1);
    // Remembers that the zoo's count includes this visit, so that CountOut lowers it once at most.
    m_counted = true;
    // The route is known not to be empty here, so the division is sound: an action time of 6 gives
    // 3 at each of two spots.
    m_waypointTime = zoo->GetActionTime() / static_cast<float>(m_pettingWaypoints.size());
    m_timer = m_waypointTime;
    m_currentWaypoint = m_pettingWaypoints.front();
    m_state = EPettingZooState::AtFirstWaypoint;
    WalkTo(m_currentWaypoint.Get());
    customer->RemoveFromLine();
    BookService();
}

// Uses the customer unchecked; OnStateComplete has tested it before either call.
void PettingZooBehaviour::FaceCurrentSpot()
{
    if (const Waypoint* spot = m_currentWaypoint.Get())
        GetCustomer()->GetTransform()->SetRotation(spot->GetTransform()->GetRotation());
}

void PettingZooBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    PettingZoo* zoo = m_pettingZoo.Get();
    if (customer == nullptr || zoo == nullptr)
        return;
    switch (m_state)
    {
    case EPettingZooState::AtFirstWaypoint:
        FaceCurrentSpot();
        // AtFirstWaypoint covers both the walk to the first spot and the stay there; this flag
        // tells them apart, so the petting time does not run during the walk. Later spots have a
        // state for each.
        m_onSpot = true;
        RegisterUpdate();
        return;
    case EPettingZooState::MovingToWaypoint:
        customer->ShowEmoji(zoo->GetHappyEmoji());
        FaceCurrentSpot();
        m_state = EPettingZooState::AtWaypoint;
        // The first spot uses the timer set in Init; each later one gets a fresh share on arrival.
        m_timer = m_waypointTime;
        return;
    case EPettingZooState::AtWaypoint:
    case EPettingZooState::Leaving:
        return;
    }
}

void PettingZooBehaviour::OnUpdate()
{
    if (!IsInControl())
        return;
    const bool petting =
        (m_state == EPettingZooState::AtFirstWaypoint && m_onSpot) || m_state == EPettingZooState::AtWaypoint;
    if (!petting)
        return;
    m_timer -= Engine::Time::GetDeltaTime();
    if (m_timer > 0.0f)
        return;
    // With a route of two, the first expiry makes the index 1 and starts a walk; the second makes
    // it 2, the route's size, and the visit ends.
    ++m_waypointIndex;
    if (m_waypointIndex < static_cast<int>(m_pettingWaypoints.size()))
    {
        m_currentWaypoint = m_pettingWaypoints[static_cast<std::size_t>(m_waypointIndex)];
        m_state = EPettingZooState::MovingToWaypoint;
        WalkTo(m_currentWaypoint.Get());
        return;
    }
    Leave();
}

void PettingZooBehaviour::Leave()
{
    m_state = EPettingZooState::Leaving;
    m_currentWaypoint = nullptr;
    CountOut();
    HandBack();
}

// Reached from Leave and from OnDisable. Whichever comes first clears the flag, so a customer
// switched off after a normal visit is not subtracted a second time.
void PettingZooBehaviour::CountOut()
{
    if (!m_counted)
        return;
    m_counted = false;
    if (PettingZoo* zoo = m_pettingZoo.Get())
        zoo->ChangeNumberOfCustomers(-1);
}

void PettingZooBehaviour::OnDisable()
{
    CountOut();
    StationBehaviour::OnDisable();
}

Waypoint* PettingZooBehaviour::GetCurrentWaypoint() const
{
    return m_currentWaypoint.Get();
}

void PettingZooBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PettingZooBehaviour>("PettingZooBehaviour");
}
