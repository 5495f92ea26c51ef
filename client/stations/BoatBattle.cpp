/*
 * Sorts the attraction's lines by kind and hands customers a ticket line or a boat control line.
 * Awake collects the lines once, and both searches then draw at random among the empty ones. A
 * successful draw joins the customer to the line at once, so the caller must not add it again.
 */
#include "stations/BoatBattle.h"

#include "boot/GameManager.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/Line.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"

namespace
{
Line* PickRandom(const std::vector<Line*>& lines)
{
    return lines.empty()
               ? nullptr
               : lines[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(lines.size())))];
}
} // namespace

// The timers keep their present values when there is no GameManager. Only lines active in the
// hierarchy at this moment are collected; one switched on later is not picked up.
void BoatBattle::Awake()
{
    Station::Awake();
    if (GameManager::Instance() != nullptr)
    {
        m_TicketTimer = AttractionTuning::ReadSeconds("boatBattle", "ticketTimer", m_TicketTimer);
        m_PrizesTimer = AttractionTuning::ReadSeconds("boatBattle", "prizeTimer", m_PrizesTimer);
    }
    m_TicketLines.clear();
    m_BoatControlLines.clear();
    for (Line* line : GetGameObject()->GetComponentsInChildren<Line>(false))
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        if (line->GetLineType() == Line::LineType::Ticket)
        {
            // One person per line: an empty line is a free place, which is what the searches and
            // the capacity check rely on.
            line->SetMaxPerLine(1);
            m_TicketLines.emplace_back(line);
        }
        else if (line->GetLineType() == Line::LineType::BoatControl)
        {
            line->SetMaxPerLine(1);
            m_BoatControlLines.emplace_back(line);
        }
    }
}

// Counts customers on their way as well as those in line, so a control line somebody is walking to
// is not free. With three lines holding 1, 1 and 0 the attraction still has room; with no control
// lines it counts as full.
bool BoatBattle::IsAtCapacity()
{
    for (const auto& entry : m_BoatControlLines)
        if (const Line* line = entry.Get();
            line != nullptr && line->GetNumOfPeopleInLineAndMovingToLine() == 0)
            return false;
    return true;
}

// Returns null when no ticket line is empty, and the customer has then joined nothing.
Line* BoatBattle::FindTicketLine(Customer* customer)
{
    m_AvailableTicketLines.clear();
    for (const auto& entry : m_TicketLines)
        if (Line* line = entry.Get(); line != nullptr && line->GetNumPeopleInLine() == 0)
            m_AvailableTicketLines.push_back(line);
    Line* chosen = PickRandom(m_AvailableTicketLines);
    if (chosen != nullptr)
        chosen->AddCustomerToLine(customer, nullptr);
    return chosen;
}

Line* BoatBattle::FindBoatControlLine(Customer* customer)
{
    m_AvailableBoatControlLines.clear();
    std::vector<Line*> all;
    for (const auto& entry : m_BoatControlLines)
    {
        if (Line* line = entry.Get())
        {
            all.push_back(line);
            if (line->GetNumPeopleInLine() == 0)
                m_AvailableBoatControlLines.push_back(line);
        }
    }
    if (Line* chosen = PickRandom(m_AvailableBoatControlLines))
    {
        chosen->AddCustomerToLine(customer, nullptr);
        return chosen;
    }
    // With every control line taken, a random one is returned without adding the customer, so a
    // non-null result does not prove that it got a place. Null means there are no control lines.
    return PickRandom(all);
}

void BoatBattle::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<BoatBattle>("BoatBattle");
    Station::RegisterFields<BoatBattle>(builder);
    builder.Field("m_TicketTimer", &BoatBattle::m_TicketTimer)
        .Field("m_PrizesTimer", &BoatBattle::m_PrizesTimer)
        .Field("m_boatAreaWidth", &BoatBattle::m_boatAreaWidth)
        .Field("m_boatAreaHeight", &BoatBattle::m_boatAreaHeight)
        .Field("m_center", &BoatBattle::m_center)
        .Field("m_PrizesLine", &BoatBattle::m_PrizesLine)
        .Field("m_BoatBattleExit", &BoatBattle::m_BoatBattleExit);
}

// Plain access to the line set in the scene data; unlike the two searches above, it joins nobody.
Line* BoatBattle::FindPrizesLine() const
{
    return m_PrizesLine.Get();
}

Waypoint* BoatBattle::GetBoatBattleExit() const
{
    return m_BoatBattleExit.Get();
}
