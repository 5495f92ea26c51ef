/*
 * Keeps the cars of one line in arrival order as weak references: new cars join at the back, and
 * PopFront drops the one that has waited longest. The size of that list is what the capacity in
 * the header is worked out from. The enter and exit paths are scene-set references, turned into
 * plain pointers on each call.
 */
#include "simulation/traffic/TrafficFlowVehicleLine.h"

#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/ComponentRegistry.h"

void TrafficFlowVehicleLine::AddVehicleToLine(TrafficFlowVehicle* vehicle)
{
    if (vehicle == nullptr)
        return;
    for (const auto& entry : m_Vehicles)
        if (entry.Get() == vehicle)
            return;
    m_Vehicles.emplace_back(vehicle);
}

void TrafficFlowVehicleLine::RemoveVehicleToLine(TrafficFlowVehicle* vehicle)
{
    // A null entry means its car no longer exists; it goes too, so it stops taking up capacity.
    // The cars left keep their order.
    std::erase_if(m_Vehicles,
                  [vehicle](const auto& entry) { return entry.Get() == vehicle || entry.Get() == nullptr; });
}

void TrafficFlowVehicleLine::PopFront()
{
    if (!m_Vehicles.empty())
        m_Vehicles.erase(m_Vehicles.begin());
}

int TrafficFlowVehicleLine::NumVehiclesInLine() const
{
    return static_cast<int>(m_Vehicles.size());
}

std::vector<TrafficFlowPath*> TrafficFlowVehicleLine::GetEnterPath() const
{
    return TrafficFlowManager::Resolve(m_EnterPath);
}

std::vector<TrafficFlowPath*> TrafficFlowVehicleLine::GetExitPath() const
{
    return TrafficFlowManager::Resolve(m_ExitPath);
}

void TrafficFlowVehicleLine::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TrafficFlowVehicleLine>("TrafficFlowVehicleLine")
        .Field("m_EnterPath", &TrafficFlowVehicleLine::m_EnterPath)
        .Field("m_ExitPath", &TrafficFlowVehicleLine::m_ExitPath)
        .Field("m_NeighbourLines", &TrafficFlowVehicleLine::m_NeighbourLines)
        .Field("m_MaxPerLine", &TrafficFlowVehicleLine::m_MaxPerLine);
}
