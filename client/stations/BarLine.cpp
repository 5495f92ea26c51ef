/*
 * Manages a standing line whose places are scene waypoints, picked at random, while the order of
 * customers stays with the base line. Place and line entry are separate: callers must set the
 * waypoint's flag and join the line themselves.
 */
#include "stations/BarLine.h"

#include "simulation/Customer.h"
#include "stations/StationFieldTypes.h"
#include "stations/StationRandom.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void BarLine::Awake()
{
    // The base runs first so that the slot count set below is the one that stays; four waypoints
    // give m_MaxPerLine 4.
    Line::Awake();
    m_linePositions.clear();
    for (Waypoint* waypoint : GetGameObject()->GetComponentsInChildren<Waypoint>(true))
        m_linePositions.emplace_back(waypoint);
    m_customersWaitingToBeServed = 0;
    m_MaxPerLine = static_cast<int>(m_linePositions.size());
}

Waypoint* BarLine::GetAvailableWaypoint() const
{
    std::vector<Waypoint*> available;
    for (const auto& position : m_linePositions)
        if (Waypoint* waypoint = position.Get(); waypoint != nullptr && !waypoint->IsOccupied())
            available.push_back(waypoint);
    return StationRandom::Pick(available);
}

// Returns the caller's own vector, so the call can stand directly in a range-for. Entries whose
// customer no longer exists are skipped.
std::vector<Customer*>& BarLine::GetCustomersInLine(std::vector<Customer*>& customers) const
{
    customers.clear();
    for (const CustomerAction& entry : m_Customers)
        if (Customer* customer = entry.GetCustomer())
            customers.push_back(customer);
    return customers;
}

void BarLine::DecrementCustomersWaitingToBeServed()
{
    if (m_customersWaitingToBeServed > 0)
        --m_customersWaitingToBeServed;
}

bool BarLine::IsHeadOfLine(const Person* person) const
{
    switch (m_LineType)
    {
    case LineType::WaitingForBar:
        return Line::IsHeadOfLine(person);
    case LineType::AtBar:
        return true;
    default:
        return false;
    }
}

void BarLine::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<BarLine>("BarLine");
    Line::RegisterFields<BarLine>(builder);
}
