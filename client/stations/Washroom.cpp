/*
 * Sorts the station's active lines into stalls and sinks and hands them out at random.
 * UpdateLevels fills the two lists and both finders draw on them, so a finder knows only the lines
 * of the last level update. A finder adds the customer to the line it returns, which is what makes
 * that line count as taken while the customer is still on the way.
 */
#include "stations/Washroom.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "simulation/Customer.h"
#include "stations/Line.h"
#include "stations/StationFieldTypes.h"
#include "stations/StationRandom.h"
#include "stations/Waypoint.h"
#include "tuning/TuningValue.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <cmath>

namespace
{
std::vector<Line*> FreeOf(const std::vector<Line*>& lines)
{
    std::vector<Line*> free;
    for (Line* line : lines)
        if (line->GetNumPeopleInLine() == 0)
            free.push_back(line);
    return free;
}
} // namespace

void Washroom::Awake()
{
    Station::Awake();
    if (GameManager::Instance() == nullptr)
        return;
    // The member is its own fallback, so without a tuning entry the default of 2 seconds stands.
    m_SinkTimer = static_cast<float>(
        TuningValue("gameplay", {"washroom", "sinkTimer"}).Number(m_SinkTimer, TuningValue::SECONDS));
}

void Washroom::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    // Emptied first because this runs on every level change: a line listed twice would be picked
    // twice as often.
    m_Stalls.clear();
    m_Sinks.clear();
    for (Line* line : GetGameObject()->GetComponentsInChildren<Line>(false))
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        if (line->GetLineType() == Line::LineType::Stall)
        {
            line->SetMaxPerLine(1);
            m_Stalls.push_back(line);
        }
        else if (line->GetLineType() == Line::LineType::Sink)
        {
            line->SetMaxPerLine(1);
            m_Sinks.push_back(line);
        }
    }
}

Line* Washroom::FindStall(Customer* customer)
{
    Line* stall = StationRandom::Pick(FreeOf(m_Stalls));
    if (stall != nullptr)
        stall->AddCustomerToLine(customer, {});
    return stall;
}

Line* Washroom::FindSinkPosition(Customer* customer)
{
    std::vector<Line*> free = FreeOf(m_Sinks);
    // With two sinks and one taken the pick has one candidate; with both taken it is between both.
    Line* sink = StationRandom::Pick(free.empty() ? m_Sinks : free);
    if (sink != nullptr)
        sink->AddCustomerToLine(customer, {});
    return sink;
}

void Washroom::StationCompletePresentation()
{
    std::vector<Customer*> customers;
    for (const std::vector<Line*>* lines : {&m_Stalls, &m_Sinks})
        for (const Line* line : *lines)
            for (const Line::CustomerAction& entry : line->GetCustomers())
                if (Customer* customer = entry.GetCustomer())
                    customers.push_back(customer);
    // Customers in stalls and sinks have left the station's queue, so the queue is added
    // separately.
    for (Customer* customer : GetPeopleInLines())
        customers.push_back(customer);
    Station::StationCompletePresentation(std::move(customers));
}

Waypoint* Washroom::GetWashroomExit() const
{
    return m_WashroomExit.Get();
}

void Washroom::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Washroom>("Washroom");
    Station::RegisterFields<Washroom>(builder);
    builder.Field("m_WashroomExit", &Washroom::m_WashroomExit);
}
