#include "RunSummary.h"

#include "core/Currency.h"
#include "core/GameEvents/SimulationEvents.h"
#include "managers/SimManager.h"
#include "simulation/traffic/TrafficFlowVehicle.h"
#include "stations/Station.h"

#include "Engine/GameObject.h"

#include <cstdio>
#include <utility>

namespace Marquee
{
namespace
{
constexpr const char* BALANCE = "Regular";
}

RunSummary::~RunSummary()
{
    m_Handle.Remove();
    m_TeleportedHandle.Remove();
    m_VIPHandle.Remove();
    m_BusHandle.Remove();
}

void RunSummary::Start()
{
    m_Handle.Remove();
    m_Handle = EventManager::AddListener<GameEvents::CostomerActionAtStation>(
        EventManager::EventDelegate<GameEvents::CostomerActionAtStation>(
            [this](const GameEvents::CostomerActionAtStation& e) { OnServed(e); }));
    m_TeleportedHandle.Remove();
    m_TeleportedHandle = EventManager::AddListener<GameEvents::SpecialCustomerSpawned>(
        EventManager::EventDelegate<GameEvents::SpecialCustomerSpawned>(
            [this](const GameEvents::SpecialCustomerSpawned&) { ++m_Teleported; }));
    // A visit and a bus each say once that they began (and again, false, when they end).
    m_VIPHandle.Remove();
    m_VIPHandle = EventManager::AddListener<GameEvents::VIPActiveEvent>(
        EventManager::EventDelegate<GameEvents::VIPActiveEvent>(
            [this](const GameEvents::VIPActiveEvent& e) { m_VIPVisits += e.m_Active ? 1 : 0; }));
    m_BusHandle.Remove();
    m_BusHandle = EventManager::AddListener<GameEvents::BusServiceAvailableEvent>(
        EventManager::EventDelegate<GameEvents::BusServiceAvailableEvent>(
            [this](const GameEvents::BusServiceAvailableEvent& e) { m_Buses += e.m_Available ? 1 : 0; }));
}

void RunSummary::OnServed(const GameEvents::CostomerActionAtStation& e)
{
    const Station* station = e.m_Station.Get();
    ++m_Served[station != nullptr && !station->GetStationID().empty() ? station->GetStationID()
                                                                      : "(unknown)"];
}

void RunSummary::OnFrame()
{
    if (SimManager::Instance() == nullptr)
        return;
    if (!m_OpeningBalance)
        m_OpeningBalance = Currency::GetCurrency(BALANCE);
    if (m_Frames++ % PARKED_CHECK_FRAMES == 0)
        CountParkedCars();
}

void RunSummary::CountParkedCars()
{
    std::set<Engine::InstanceID> parked;
    for (const TrafficFlowVehicle* vehicle : Engine::FindObjectsOfType<TrafficFlowVehicle>())
    {
        if (!vehicle->IsParked())
            continue;
        parked.insert(vehicle->GetInstanceID());
        // A pooled car comes back as the same object: it counts again once it has left its place.
        if (!m_Parked.contains(vehicle->GetInstanceID()))
            ++m_CarsParked;
    }
    m_Parked = std::move(parked);
}

void RunSummary::Finish()
{
    m_Handle.Remove();
    m_TeleportedHandle.Remove();
    m_VIPHandle.Remove();
    m_BusHandle.Remove();
    if (m_OpeningBalance && SimManager::Instance() != nullptr)
    {
        CountParkedCars();
        m_ClosingBalance = Currency::GetCurrency(BALANCE);
    }
}

std::vector<std::string> RunSummary::Lines() const
{
    std::vector<std::string> lines;
    std::string served;
    int total = 0;
    for (const auto& [station, count] : m_Served)
    {
        served += (served.empty() ? "" : ", ") + station + " " + std::to_string(count);
        total += count;
    }
    lines.push_back("marquee: customers served " + std::to_string(total) +
                    (served.empty() ? "" : " (" + served + ")"));
    char earnings[96];
    if (m_OpeningBalance && m_ClosingBalance)
        std::snprintf(earnings, sizeof earnings, "marquee: earnings %.0f %s (balance %.0f to %.0f)",
                      *m_ClosingBalance - *m_OpeningBalance, BALANCE, *m_OpeningBalance, *m_ClosingBalance);
    else
        std::snprintf(earnings, sizeof earnings, "marquee: earnings unknown (no park came up)");
    lines.emplace_back(earnings);
    lines.push_back("marquee: cars parked " + std::to_string(m_CarsParked));
    lines.push_back("marquee: arrivals: " + std::to_string(m_Teleported) + " teleported, " +
                    std::to_string(m_VIPVisits) + " VIP visits, " + std::to_string(m_Buses) + " buses at the stop");
    return lines;
}
} // namespace Marquee
