/*
 * Answers what a buffet visit asks of its station: which seat, tray or waiter spot is free, and
 * whether another customer fits. The seats are the child lines of type Seat, cached by
 * RebuildSeats and shared by the seat search, the capacity count and the completion presentation.
 * The searches only pick; the caller has to mark what it takes.
 */
#include "stations/Buffet.h"

#include "simulation/Customer.h"
#include "stations/FoodTray.h"
#include "stations/Line.h"
#include "stations/StationFieldTypes.h"
#include "stations/StationRandom.h"
#include "stations/StationTimerSplit.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <algorithm>

namespace
{
// Searching the whole list first keeps a customer who stands in two lines from being added twice.
void AddLine(std::vector<Customer*>& customers, const Line* line)
{
    if (line == nullptr)
        return;
    for (const Line::CustomerAction& entry : line->GetCustomers())
        if (Customer* customer = entry.GetCustomer();
            customer != nullptr && std::find(customers.begin(), customers.end(), customer) == customers.end())
            customers.push_back(customer);
}
} // namespace

void Buffet::Awake()
{
    Station::Awake();
    // An action time of 20 at ratio 0.95 gives 1 for the cash stage and 19 for the meal.
    m_actionTimerSplitRatio = StationTimerSplit::Read("buffet", 0.95f);
    RebuildSeats();
}

void Buffet::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    // m_tableSeats holds plain pointers, so it is refilled after the base class has handled the
    // level change, when the child lines may differ.
    RebuildSeats();
}

void Buffet::RebuildSeats()
{
    m_tableSeats.clear();
    for (Line* line : GetGameObject()->GetComponentsInChildren<Line>(true))
        if (line->GetLineType() == Line::LineType::Seat)
            m_tableSeats.push_back(line);
}

Waypoint* Buffet::GetAvailableWaiterWaypoint() const
{
    std::vector<Waypoint*> available;
    for (const auto& entry : m_waiterWaypoints)
        if (Waypoint* waypoint = entry.Get(); waypoint != nullptr && !waypoint->IsOccupied())
            available.push_back(waypoint);
    return StationRandom::Pick(available);
}

Line* Buffet::GetAvailableTableSeat() const
{
    std::vector<Line*> available;
    for (Line* seat : m_tableSeats)
        if (seat->GetNumPeopleInLine() == 0)
            available.push_back(seat);
    return StationRandom::Pick(available);
}

FoodTray* Buffet::GetFoodTray() const
{
    std::vector<FoodTray*> available;
    // An active tray object means in use; the tray returned stays on offer until it is activated.
    for (const auto& entry : m_foodTrays)
        if (FoodTray* tray = entry.Get(); tray != nullptr && !tray->GetGameObject()->GetActiveSelf())
            available.push_back(tray);
    return StationRandom::Pick(available);
}

bool Buffet::IsAtCapacity()
{
    // Everyone queueing will need a seat and a tray; a customer at the cash already holds its seat and
    // is counted once.
    std::vector<Customer*> customers;
    int walking = 0;
    for (const auto& entry : GetLines())
        if (const Line* line = entry.Get())
        {
            AddLine(customers, line);
            walking += line->GetNumOfPeopleInLineAndMovingToLine() - line->GetNumPeopleInLine();
        }
    for (const Line* seat : m_tableSeats)
        AddLine(customers, seat);
    std::size_t trays = 0;
    for (const auto& tray : m_foodTrays)
        if (tray.Get() != nullptr)
            ++trays;
    // The scarcer of the two sets the limit: 6 seats and 5 trays make 5 places, filled by 3
    // queueing, 1 walking and 1 seated customer. Without seats or trays the limit is 0 and the
    // buffet counts as full.
    const std::size_t places = std::min(m_tableSeats.size(), trays);
    return customers.size() + static_cast<std::size_t>(std::max(walking, 0)) >= places;
}

void Buffet::StationCompletePresentation()
{
    // Seat holders come first; a customer still at the cash is in both groups and is passed on
    // once.
    std::vector<Customer*> customers;
    for (const Line* seat : m_tableSeats)
        AddLine(customers, seat);
    for (Customer* customer : GetPeopleInLines())
        if (std::find(customers.begin(), customers.end(), customer) == customers.end())
            customers.push_back(customer);
    Station::StationCompletePresentation(std::move(customers));
}

void Buffet::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Buffet>("Buffet");
    Station::RegisterFields<Buffet>(builder);
    builder.Field("m_buffetWaypoints", &Buffet::m_buffetWaypoints)
        .Field("m_waiterWaypoints", &Buffet::m_waiterWaypoints)
        .Field("m_foodTrays", &Buffet::m_foodTrays);
}
