/*
 * Splits the station's service time into order and pickup stages and spreads cars over the
 * windows. UpdateLevels collects the windows that IsAtCapacity, GetWindowPath and GetWindow work
 * on, so until it has run the station reports itself full and hands out no path.
 */
#include "stations/DriveThru.h"

#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "stations/DriveThruWindow.h"
#include "stations/StationFieldTypes.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

namespace
{
// The map's order percentage, the tuning default without a simulation manager.
constexpr float kDefaultOrderPercentage = 0.4f;
} // namespace

float DriveThru::OrderPercentage() const
{
    const SimManager* sim = SimManager::Instance();
    return sim != nullptr ? sim->GetDriveThruOrderPercentage() : kDefaultOrderPercentage;
}

float DriveThru::GetOrderTime() const
{
    return m_ActionTime * OrderPercentage();
}

// The complement of the order stage, so the two add up to the action time: with 10 and a share of
// 0.4, ordering takes 4 and pickup 6.
float DriveThru::GetPickupTime() const
{
    return m_ActionTime * (1.0f - OrderPercentage());
}

void DriveThru::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    m_Windows.clear();
    for (DriveThruWindow* window : GetGameObject()->GetComponentsInChildren<DriveThruWindow>(false))
        m_Windows.emplace_back(window);
    // A single window keeps its path links as they were set; only with a second one are the first
    // window's paths cut off from what follows.
    if (m_Windows.size() < 2)
        return;
    if (const DriveThruWindow* first = m_Windows.front().Get())
        for (TrafficFlowPath* path : first->GetPathToWindow())
            path->SetLinkedPath(nullptr);
}

// A full window is left out of both sums, so its queue can't use up room elsewhere. With a limit
// of 3, queues of 3 and 1 and one car ordering, cars is 2 and room 3, so another fits; a second
// car ordering makes it 3 >= 3. Without windows 0 >= 0 holds.
bool DriveThru::IsAtCapacity()
{
    int cars = 0;
    for (const auto& entry : m_OrderPathes)
        if (const TrafficFlowPath* path = entry.Get())
            cars += path->GetNumberOfCarsOnPath();
    int room = 0;
    for (const auto& entry : m_Windows)
    {
        const DriveThruWindow* window = entry.Get();
        if (window == nullptr)
            continue;
        const int queued = window->GetNumVehiclessInQueue();
        if (queued >= m_MaxPerLine)
            continue;
        cars += queued;
        room += m_MaxPerLine;
    }
    return cars >= room;
}

std::vector<TrafficFlowPath*> DriveThru::GetWindowPath(TrafficFlowCustomerVehicle* vehicle)
{
    DriveThruWindow* best = nullptr;
    int fewest = 0;
    for (const auto& entry : m_Windows)
    {
        DriveThruWindow* window = entry.Get();
        if (window == nullptr)
            continue;
        const int queued = window->GetNumVehiclessInQueue();
        // The strict comparison keeps the earliest window among equals: queues of 2, 1 and 1
        // choose the second.
        if (best == nullptr || queued < fewest)
        {
            best = window;
            fewest = queued;
        }
    }
    if (best == nullptr)
        return {};
    // Asking for the path also joins the queue, so call this once per car, when it leaves the
    // order point.
    best->AddVehicleToQueue(vehicle);
    return best->GetPathToWindow();
}

DriveThruWindow* DriveThru::GetWindow(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Windows.size()))
        return nullptr;
    return m_Windows[static_cast<std::size_t>(index)].Get();
}

void DriveThru::TriggerFoodDeliveryParticle(int index)
{
    if (DriveThruWindow* window = GetWindow(index))
        window->TriggerFoodDeliveryParticle();
}

void DriveThru::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<DriveThru>("DriveThru");
    Station::RegisterFields<DriveThru>(builder);
    builder.Field("m_OrderPathes", &DriveThru::m_OrderPathes);
}
