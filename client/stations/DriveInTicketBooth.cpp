/*
 * Queues cars at the ticket booth and books their sales. UpdateLevels must have run before cars
 * can be queued, since it is what fills m_VehicleLines; arriving cars are then spread by
 * GetShortestVehicleLine. Once a car's booth wait is over, OnActionTimerComplete draws its group
 * size, sends one transaction and passes the answer on to the map's counters and to event
 * listeners. The ticket count is recomputed from the drive-ins each time rather than kept as a
 * running total.
 */
#include "stations/DriveInTicketBooth.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowVehicleLine.h"
#include "stations/DriveIn.h"
#include "stations/StationFieldTypes.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/World/TextMesh.h"

#include <cstdint>
#include <limits>
#include <string>

std::vector<TrafficFlowVehicleLine*> DriveInTicketBooth::s_ShortestLines;

bool DriveInTicketBooth::TicketsAvailable() const
{
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr)
        return false;
    int places = 0;
    // Free places count on top of the total, leaving a whole further showing to queue for. One
    // drive-in with 10 places, 3 of them free, gives 13: a car is still accepted with 12 queued,
    // but not with 13.
    for (const DriveIn* driveIn : sim->GetDriveIns())
        if (driveIn->IsUnlocked())
            places += driveIn->GetAvailableCapacity() + driveIn->GetTotalCapacity();
    int queued = 0;
    for (const auto& entry : m_VehicleLines)
        if (const TrafficFlowVehicleLine* line = entry.Get())
            queued += line->NumVehiclesInLine();
    return queued < places;
}

bool DriveInTicketBooth::IsAtCapacity()
{
    // One live line with room is enough; references that have gone are passed over, so a booth
    // with only those counts as full.
    for (const auto& entry : m_VehicleLines)
        if (const TrafficFlowVehicleLine* line = entry.Get();
            line != nullptr && line->GetAvailableCapacity() > 0)
            return false;
    return true;
}

TrafficFlowVehicleLine* DriveInTicketBooth::GetShortestVehicleLine()
{
    s_ShortestLines.clear();
    int fewest = std::numeric_limits<int>::max();
    for (const auto& entry : m_VehicleLines)
    {
        TrafficFlowVehicleLine* line = entry.Get();
        if (line == nullptr)
            continue;
        const int count = line->NumVehiclesInLine();
        // A new minimum discards the ties gathered so far, and the check below then adds this line
        // as the first of the new set. Counts of 2, 1 and 1 leave the second and third lines.
        if (count < fewest)
        {
            fewest = count;
            s_ShortestLines.clear();
        }
        if (count == fewest)
            s_ShortestLines.push_back(line);
    }
    if (s_ShortestLines.empty())
        return nullptr;
    // The upper bound is the list's size, so the draw relies on Range excluding it for integers.
    TrafficFlowVehicleLine* line = s_ShortestLines[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(s_ShortestLines.size())))];
    // The list is static and holds raw pointers, so it is emptied before returning and none
    // outlive the call.
    s_ShortestLines.clear();
    return line;
}

TrafficFlowVehicleLine* DriveInTicketBooth::AddVehicleToLine(TrafficFlowVehicle* vehicle)
{
    TrafficFlowVehicleLine* line = GetShortestVehicleLine();
    if (line == nullptr)
    {
        Engine::Debug::LogError(m_StationID + ": a car was queued at a booth without car lines");
        return nullptr;
    }
    line->AddVehicleToLine(vehicle);
    return line;
}

// Takes the car from finished wait to booked sale. The sign is refreshed first, so that happens
// even when the sale ends early. Both failure paths return 0 before any event about money or
// customers is raised.
double DriveInTicketBooth::OnActionTimerComplete(TrafficFlowVehicle* vehicle)
{
    UpdateTicketText();
    auto* car = dynamic_cast<TrafficFlowCustomerVehicle*>(vehicle);
    SimManager* sim = SimManager::Instance();
    if (car == nullptr || sim == nullptr)
    {
        Engine::Debug::LogError(m_StationID + ": a ticket sale without a customer car books nothing");
        return 0.0;
    }
    const int group = sim->CalculateNumberOfCustomersInVehicle();
    // The car gets its group before the booking is sent, and the same number goes into the
    // transaction, so the people who get out match the tickets requested.
    car->SetNumberOfCustomersToSpawn(group);
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStationTransaction"), QSDK::Param(m_StationID),
                                       QSDK::Param(static_cast<std::int64_t>(m_StationIndex)),
                                       QSDK::Param(false), QSDK::Param(false),
                                       QSDK::Param(static_cast<std::int64_t>(group)))
            .GetJSONNode();
    if (answer == nullptr)
    {
        Engine::Debug::LogError("CommandStationTransaction for " + m_StationID + " " +
                                std::to_string(m_StationIndex) +
                                " gave no answer; the tickets are not booked");
        return 0.0;
    }
    // Each total is checked for on its own, so one missing from the answer leaves the map's
    // current value alone instead of resetting it.
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap(); map != nullptr)
    {
        if (answer.HasKey("total_customers_served"))
            map->SetCustomersServed(static_cast<int>(answer.Get("total_customers_served").GetLong()));
        if (answer.HasKey("total_special_customers_served"))
            map->SetSpecialCustomersServed(
                static_cast<int>(answer.Get("total_special_customers_served").GetLong()));
    }
    // A missing or non-numeric amount pays 0, but the sale still counts as booked and the service
    // event below is raised.
    const QSDK::JSONNode earned = answer.Get("Currencies_Delta").Get("Regular");
    const double payout = earned.IsNumber() ? earned.GetDouble() : 0.0;
    // A balance the answer does not carry is unknown: the HUD keeps what it shows.
    if (const QSDK::JSONNode balance = answer.Get("Currencies").Get("Regular"); balance.IsNumber())
        EventManager::Raise(GameEvents::CurrencyUpdated(balance.GetDouble()));
    EventManager::Raise(GameEvents::ServiceBookedEvent(m_StationID, group));
    return payout;
}

void DriveInTicketBooth::UpdateTicketText()
{
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr)
        return;
    // The booth sells drive-in places: the free places of the unlocked drive-ins.
    int free = 0;
    for (const DriveIn* driveIn : sim->GetDriveIns())
        if (driveIn->IsUnlocked())
            free += driveIn->GetAvailableCapacity();
    // The event object is a member, so GetShownTicketCount can read the last announced number
    // without counting again.
    m_TicketCountEvent.SetCount(free);
    EventManager::Raise(m_TicketCountEvent);
    if (Engine::World::TextMesh* label = m_TicketText.Get())
        label->SetText(std::to_string(free));
}

void DriveInTicketBooth::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    UpdateTicketText();
    // Rebuilt from scratch at each level change, because an upgrade can change which lines are
    // active. Inactive children are fetched as well and then dropped by the hierarchy check, so
    // only usable lines receive cars and a new limit.
    m_VehicleLines.clear();
    for (TrafficFlowVehicleLine* line :
         GetGameObject()->GetComponentsInChildren<TrafficFlowVehicleLine>(true))
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        line->SetMaxPerLine(GetMaxPerLine());
        m_VehicleLines.emplace_back(line);
    }
}

void DriveInTicketBooth::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<DriveInTicketBooth>("DriveInTicketBooth");
    // The fields shared by stations go on the same builder, ahead of the booth's own label.
    Station::RegisterFields<DriveInTicketBooth>(builder);
    builder.Field("m_TicketText", &DriveInTicketBooth::m_TicketText);
}
