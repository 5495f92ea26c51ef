/*
 * Keeps a window's queue as weak references, so a car may be destroyed while it waits without
 * telling the window. Both queue readers first purge dead entries, which is why the queue is
 * mutable and the purge const.
 */
#include "stations/DriveThruWindow.h"

#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowPath.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"

#include <algorithm>

std::vector<TrafficFlowPath*> DriveThruWindow::GetPathToWindow() const
{
    std::vector<TrafficFlowPath*> paths;
    paths.reserve(m_PathToWindow.size());
    // Dead entries are left out without a gap, so an index into the result need not match one in
    // m_PathToWindow.
    for (const auto& entry : m_PathToWindow)
        if (TrafficFlowPath* path = entry.Get())
            paths.push_back(path);
    return paths;
}

void DriveThruWindow::TriggerFoodDeliveryParticle()
{
    if (Engine::ParticleSystem* effect = m_FoodDelivery.Get())
        effect->Play();
}

void DriveThruWindow::DropGoneVehicles() const
{
    std::erase_if(m_Vehicles, [](const Engine::WeakRef<TrafficFlowCustomerVehicle>& car) { return car.Get() == nullptr; });
}

int DriveThruWindow::GetNumVehiclessInQueue() const
{
    DropGoneVehicles();
    return static_cast<int>(m_Vehicles.size());
}

void DriveThruWindow::AddVehicleToQueue(TrafficFlowCustomerVehicle* vehicle)
{
    if (vehicle != nullptr)
        m_Vehicles.emplace_back(vehicle);
}

TrafficFlowCustomerVehicle* DriveThruWindow::GetFrontVehicle() const
{
    // With a queue of a destroyed car, B and C, the purge makes B the front.
    DropGoneVehicles();
    return m_Vehicles.empty() ? nullptr : m_Vehicles.front().Get();
}

void DriveThruWindow::RemoveVehicleToQueue(TrafficFlowCustomerVehicle* vehicle)
{
    // The search can also hit a dead entry when vehicle is null, since both compare as null; the
    // check below keeps that from erasing anything. Just the first match goes.
    const auto found = std::find_if(m_Vehicles.begin(), m_Vehicles.end(),
                                    [vehicle](const auto& car) { return car.Get() == vehicle; });
    if (vehicle != nullptr && found != m_Vehicles.end())
        m_Vehicles.erase(found);
}

void DriveThruWindow::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DriveThruWindow>("DriveThruWindow")
        .Field("m_FoodDelivery", &DriveThruWindow::m_FoodDelivery)
        .Field("m_PathToWindow", &DriveThruWindow::m_PathToWindow);
}
