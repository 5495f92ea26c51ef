/*
 * Hands out ticket posts and maze points to HedgeMazeBehaviour, which does the walking and timing.
 * Posts come from the list that UpdateLevels rebuilds, so until its first run no post can be
 * found.
 */
#include "stations/HedgeMaze.h"

#include "simulation/Customer.h"
#include "stations/Line.h"
#include "stations/StationFieldTypes.h"
#include "stations/StationRandom.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void HedgeMaze::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    // Emptied first, or every level change would list the same posts again.
    m_TicketLines.clear();
    for (Line* line : GetGameObject()->GetComponentsInChildren<Line>(false))
        if (line->GetGameObject()->GetActiveInHierarchy() && line->GetLineType() == Line::LineType::Ticket)
        {
            line->SetMaxPerLine(1);
            m_TicketLines.push_back(line);
        }
}

// Adding the customer at once reserves the post: it counts as taken while the customer is still
// walking to it.
Line* HedgeMaze::FindHedgeMazeLine(Customer* customer)
{
    std::vector<Line*> free;
    for (Line* line : m_TicketLines)
        if (line->GetNumPeopleInLine() == 0)
            free.push_back(line);
    Line* post = StationRandom::Pick(free);
    if (post != nullptr)
        post->AddCustomerToLine(customer, {});
    return post;
}

// With points A and B and B excluded, A is returned; with A alone and A excluded, A is returned
// again. A null exclusion leaves all points open.
Waypoint* HedgeMaze::GetRandomWaypoint(const Waypoint* exclusionWaypoint) const
{
    std::vector<Waypoint*> all;
    std::vector<Waypoint*> others;
    for (const auto& entry : m_hedgeMazeWaypoints)
        if (Waypoint* waypoint = entry.Get())
        {
            all.push_back(waypoint);
            if (waypoint != exclusionWaypoint)
                others.push_back(waypoint);
        }
    return StationRandom::Pick(others.empty() ? all : others);
}

Waypoint* HedgeMaze::GetHedgeMazeExit() const
{
    return m_hedgeMazeExit.Get();
}

void HedgeMaze::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<HedgeMaze>("HedgeMaze");
    Station::RegisterFields<HedgeMaze>(builder);
    builder.Field("m_hedgeMazeExit", &HedgeMaze::m_hedgeMazeExit)
        .Field("m_hedgeMazeWaypoints", &HedgeMaze::m_hedgeMazeWaypoints);
}
