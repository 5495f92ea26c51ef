/*
 * Tracks a bar's seats, its two special lines and its waypoints, and answers where a customer can
 * go. Awake finds the lines and waypoints once; the seat lists are rebuilt there and after every
 * level refresh, then shared with the bartenders. Asking for a free seat does not reserve it: it
 * stays free until someone is added to its line. One customer can stand in several of these lines
 * at once, so people are gathered without duplicates.
 */
#include "stations/Bar.h"

#include "simulation/Customer.h"
#include "stations/BarLine.h"
#include "stations/Bartender.h"
#include "stations/StationFieldTypes.h"
#include "stations/StationRandom.h"
#include "stations/StationTimerSplit.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <limits>

namespace
{
// Keeps the order in which customers are first seen, and ignores null.
void AddUnique(std::vector<Customer*>& customers, Customer* customer)
{
    if (customer != nullptr && std::find(customers.begin(), customers.end(), customer) == customers.end())
        customers.push_back(customer);
}

void AddLine(std::vector<Customer*>& customers, const Line* line)
{
    if (line == nullptr)
        return;
    for (const Line::CustomerAction& entry : line->GetCustomers())
        AddUnique(customers, entry.GetCustomer());
}
} // namespace

void Bar::Awake()
{
    Station::Awake();
    m_actionTimerSplitRatio = StationTimerSplit::Read("bar", 0.5f);
    m_waypoints.clear();
    for (Waypoint* waypoint : GetGameObject()->GetComponentsInChildren<Waypoint>(false))
        m_waypoints.emplace_back(waypoint);
    // When several lines have the same type, the last one found is kept.
    for (BarLine* line : GetGameObject()->GetComponentsInChildren<BarLine>(false))
    {
        if (line->GetLineType() == Line::LineType::WaitingForBar)
            m_barWaitingLine = line;
        else if (line->GetLineType() == Line::LineType::AtBar)
            m_barInteractionLine = line;
    }
    // Has to follow the search above, because the bartenders are given the interaction line found
    // there.
    RebuildSeatsAndStaff();
}

void Bar::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    RebuildSeatsAndStaff();
}

void Bar::RebuildSeatsAndStaff()
{
    // The seats are plain pointers that are renewed only here, so they must stay alive until the
    // next rebuild.
    m_tableSeats.clear();
    m_barCounterSeats.clear();
    for (Line* line : GetGameObject()->GetComponentsInChildren<Line>(false))
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        if (line->GetLineType() == Line::LineType::Seat)
            m_tableSeats.push_back(line);
        else if (line->GetLineType() == Line::LineType::BarCounterSeat)
            m_barCounterSeats.push_back(line);
    }
    for (Bartender* bartender : GetGameObject()->GetComponentsInChildren<Bartender>(true))
    {
        bartender->SetLine(m_barInteractionLine.Get());
        // Bartenders get the address of the list, not a copy. They see later rebuilds through it,
        // and it is valid only as long as this bar exists.
        bartender->SetBarCounterSeats(&m_barCounterSeats);
    }
}

// A seat is a line, and it is free when nobody is in it. Callers treat null as no free seat.
Line* Bar::PickFreeSeat(const std::vector<Line*>& seats)
{
    std::vector<Line*> available;
    for (Line* seat : seats)
        if (seat->GetNumPeopleInLine() == 0)
            available.push_back(seat);
    return StationRandom::Pick(available);
}

Line* Bar::GetAvailableTableSeat()
{
    return PickFreeSeat(m_tableSeats);
}

Line* Bar::GetAvailableBarCounterSeat()
{
    return PickFreeSeat(m_barCounterSeats);
}

// A customer at the counter also holds a table seat, so a standing place is offered only while a
// table seat is free. The seat found here is only a test and is not kept for the customer.
Waypoint* Bar::GetAvailableStandingAtBarWaypoint()
{
    if (GetAvailableTableSeat() == nullptr)
        return nullptr;
    const BarLine* counter = m_barInteractionLine.Get();
    return counter != nullptr ? counter->GetAvailableWaypoint() : nullptr;
}

Waypoint* Bar::GetCustomerWaypoint(const Customer* customer) const
{
    if (customer == nullptr)
        return nullptr;
    const Engine::Vector3 at = customer->GetTransform()->GetPosition();
    Waypoint* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& entry : m_waypoints)
    {
        Waypoint* waypoint = entry.Get();
        if (waypoint == nullptr)
            continue;
        const float distance = Engine::Vector3::Distance(waypoint->GetTransform()->GetPosition(), at);
        // The strict comparison keeps the first of two equally near waypoints. Without any live
        // waypoint the result stays null.
        if (distance < best)
        {
            best = distance;
            nearest = waypoint;
        }
    }
    return nearest;
}

bool Bar::IsAtCapacity()
{
    // A customer at the counter also holds its table seat: count people, not places.
    std::vector<Customer*> customers;
    AddLine(customers, m_barInteractionLine.Get());
    AddLine(customers, m_barWaitingLine.Get());
    for (const Line* seat : m_tableSeats)
        AddLine(customers, seat);
    for (const Line* seat : m_barCounterSeats)
        AddLine(customers, seat);
    // With 4 table seats and 2 counter seats the bar is full at 6 different people; someone both
    // at the counter and on a table seat counts once. A bar without seats is always full, since 0
    // >= 0.
    return customers.size() >= m_tableSeats.size() + m_barCounterSeats.size();
}

// Seated customers come first, then the waiting and counter lines, then the ordinary lines. A
// customer found in several of them is passed on once, at its first place.
void Bar::StationCompletePresentation()
{
    std::vector<Customer*> customers;
    for (const Line* seat : m_tableSeats)
        AddLine(customers, seat);
    for (const Line* seat : m_barCounterSeats)
        AddLine(customers, seat);
    AddLine(customers, m_barWaitingLine.Get());
    AddLine(customers, m_barInteractionLine.Get());
    for (Customer* customer : GetPeopleInLines())
        AddUnique(customers, customer);
    Station::StationCompletePresentation(std::move(customers));
}

BarLine* Bar::GetInteractionLine() const
{
    return m_barInteractionLine.Get();
}

BarLine* Bar::GetWaitingLine() const
{
    return m_barWaitingLine.Get();
}

void Bar::RegisterType()
{
    // Only the station base's fields are registered; the lines, seats and waypoints are found at
    // run time.
    auto builder = Engine::ComponentRegistry::RegisterComponent<Bar>("Bar");
    Station::RegisterFields<Bar>(builder);
}
