/*
 * Sends a customer whose car holds drive-in tickets round the stations and back to that car, while
 * any other customer runs the plain Customer logic. Init, InitRepopulate or RepopulateDriveIn
 * settles m_AtDriveIn, and the later overrides branch on it. Arrivals and timer ends then reach
 * OnStateComplete, which books services and asks GetNextStation for the next stop, until the list
 * is done and WalkToCar leads to Despawn. OnUpdate adds a watchdog for a customer that stands
 * idle.
 */
#include "simulation/DriveInCustomer.h"

#include "core/EventManager.h"
#include "simulation/CustomerWaveAnimData.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "stations/DriveInRow.h"
#include "stations/Line.h"
#include "stations/StationBehaviour.h"
#include "stations/StationFieldTypes.h"
#include "stations/TicketBooth.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

namespace
{
// A car at a drive-in bought its tickets there or stands in one of a drive-in's rows.
bool HoldsDriveInTickets(const TrafficFlowVehicle* vehicle)
{
    // The cast gives null both for no vehicle and for one of another kind; either way the customer
    // counts as a plain one.
    const auto* car = dynamic_cast<const TrafficFlowCustomerVehicle*>(vehicle);
    if (car == nullptr)
        return false;
    if (car->GetDriveIn() != nullptr)
        return true;
    const TrafficFlowParkingRow* row = car->GetParkingRow();
    return row != nullptr && row->GetComponent<DriveInRow>() != nullptr;
}
} // namespace

void DriveInCustomer::Init(CustomerType customerType, TrafficFlowVehicle* vehicle, Teleporter* teleporter)
{
    // The object is pooled, so the flag still holds the last visit's value; it must be settled
    // before the base start, whose virtual calls could reach overrides that read it.
    m_AtDriveIn = HoldsDriveInTickets(vehicle);
    m_StuckTimer = 0.0f;
    if (!m_AtDriveIn)
    {
        Customer::Init(customerType, vehicle, teleporter);
        return;
    }
    // The plain start announces a spawned customer; a drive-in customer's car was announced instead,
    // so nothing raised during it is delivered.
    const bool ignoring = EventManager::IgnoreRaisedEvents();
    EventManager::IgnoreRaisedEvents(true);
    Customer::Init(customerType, vehicle, teleporter);
    // Puts back the earlier value rather than false, so an ignore already in force around this
    // call stays in force.
    EventManager::IgnoreRaisedEvents(ignoring);
    m_PreviousPos = GetTransform()->GetPosition();

    if (SimManager* sim = SimManager::Instance())
        sim->GetStations(m_Stations, m_CustomerType);
    else
        m_Stations.clear();
    // The car bought the tickets: a theater ticket from the building's booth would hold a seat that
    // nobody comes to.
    std::erase_if(m_Stations, [](const Engine::WeakRef<Station>& entry)
                  { return dynamic_cast<const TicketBooth*>(entry.Get()) != nullptr; });
    // The whole list is shuffled: no station comes first on these maps.
    ShuffleStations();
    if (m_Stations.empty())
    {
        Engine::Debug::LogWarning(GetName() +
                                  ": no unlocked station on this drive-in map; it walks back to its car");
        m_StationIndex = 0;
        WalkToCar();
        return;
    }
    m_Station = m_Stations.front();
    // The index names the station after the current one: with three entries, entry 0 is walked to
    // now and entries 1 and 2 remain.
    m_StationIndex = 1;
    SetState(CustomerState::WalkToStation);
    WalkToStationWaypoint(m_Station.Get());
    m_StopOverride = 2.0f;
}

void DriveInCustomer::InitRepopulate(CustomerType customerType, TrafficFlowCustomerVehicle* customerVehicle,
                                     Teleporter* teleporter, bool isParkedUnderground)
{
    m_AtDriveIn = HoldsDriveInTickets(customerVehicle);
    m_StuckTimer = 0.0f;
    Customer::InitRepopulate(customerType, customerVehicle, teleporter, isParkedUnderground);
    m_PreviousPos = GetTransform()->GetPosition();
}

bool DriveInCustomer::RepopulateDriveIn()
{
    // Placed at a station of a drive-in map: it goes back to its car as a drive-in customer does.
    m_AtDriveIn = true;
    m_PreviousPos = GetTransform()->GetPosition();
    return Customer::RepopulateDriveIn();
}

void DriveInCustomer::OnUpdate()
{
    Customer::OnUpdate();
    if (!m_AtDriveIn)
        return;
    // The base tick can end the visit and return the customer to its pool, deactivated; the
    // watchdog must not count for it or despawn it again.
    if (!GetGameObject()->GetActiveInHierarchy())
        return;
    const StationBehaviour* behaviour = m_StationBehaviour.Get();
    // Being served, queueing and being under a behaviour's control are legitimate reasons to stand
    // still, so the timer is left as it is meanwhile.
    if (m_ActionTimerActive || m_Line.Get() != nullptr || (behaviour != nullptr && behaviour->IsInControl()))
        return;
    const Engine::Vector3 position = GetTransform()->GetPosition();
    // The distance is measured per tick, and a single tick of movement clears the whole count: 3 s
    // of standing followed by one step starts again from 0.
    if (Engine::Vector3::Distance(position, m_PreviousPos) <= 0.00001f)
        m_StuckTimer += Engine::Time::GetDeltaTime();
    else
        m_StuckTimer = 0.0f;
    m_PreviousPos = position;
    if (m_StuckTimer > STUCK_TIME)
    {
        Engine::Debug::LogWarning(GetName() + ": stood still for " + std::to_string(STUCK_TIME) +
                                  " s with nothing to do; it despawns");
        m_StuckTimer = 0.0f;
        Despawn();
    }
}

void DriveInCustomer::OnStateComplete()
{
    if (!m_AtDriveIn)
    {
        Customer::OnStateComplete();
        return;
    }
    if (m_IsPaused)
        return;
    // A remembered behaviour takes the completion even when it is not in control, in which case
    // the event is dropped; the switch below runs only once m_StationBehaviour is empty.
    if (StationBehaviour* behaviour = m_StationBehaviour.Get())
    {
        if (behaviour->IsInControl())
            behaviour->OnStateComplete();
        return;
    }
    switch (m_State)
    {
    case CustomerState::WalkToStation:
    {
        Station* station = m_Station.Get();
        if (station == nullptr)
        {
            GetNextStation(false);
            return;
        }
        // Capacity is checked again on arrival because the station may have filled up during the
        // walk.
        if (!station->IsAtCapacity())
        {
            MoveToStation(true);
            return;
        }
        SetMad([this] { StationAtCapacity(); });
        return;
    }
    case CustomerState::DoAction:
    {
        Station* station = m_Station.Get();
        if (station == nullptr)
        {
            // With no station to book the service, the customer has to give up its line place
            // here; on the paid path BookStationService does that.
            RemoveFromLine();
            GetNextStation(false);
            return;
        }
        // A payout of 0 or less is a refusal and leaves the customer in its line while the angry
        // emoji shows; ActionFailed carries on from there.
        if (BookStationService(*station) <= 0.0)
        {
            SetMad([this] { ActionFailed(); });
            return;
        }
        GetNextStation(false);
        return;
    }
    case CustomerState::WalkToCar:
        // The car is told nothing: it leaves with the drive-in's showing.
        Despawn();
        return;
    case CustomerState::LookingAtBillBoardPoster:
        MoveToStation(false);
        return;
    case CustomerState::MoveToLine:
    case CustomerState::JoinLine:
    case CustomerState::MoveToBillboardPoster:
        Customer::OnStateComplete();
        return;
    // Completions in these states are ignored. Naming each one instead of using a default lets a
    // compiler's switch warning point out a newly added state.
    case CustomerState::WalkToEntrance:
    case CustomerState::StationBehaviour:
    case CustomerState::WaitInLine:
    case CustomerState::LeaveBuilding:
    case CustomerState::WalkToTeleporter:
    case CustomerState::WalkOffScreen:
    case CustomerState::Despawn:
    case CustomerState::MoveToSpecialDisplay:
        return;
    }
}

void DriveInCustomer::GetNextStation(bool ignorePoster)
{
    if (!m_AtDriveIn)
    {
        Customer::GetNextStation(ignorePoster);
        return;
    }
    // The argument is not passed on: a billboard may catch the customer on its way.
    if (!HeadToNextStation(false))
        WalkToCar();
}

void DriveInCustomer::StationAtCapacity()
{
    if (!m_AtDriveIn)
    {
        Customer::StationAtCapacity();
        return;
    }
    const Station* full = m_Station.Get();
    ShowEmoji(full != nullptr ? full->GetAtCapacityEmoji() : nullptr);
    // Marks the itinerary as finished: with four stations and an index of 2 it becomes 4, so one
    // full station cancels the rest of the round.
    m_StationIndex = static_cast<int>(m_Stations.size());
    WalkToCar();
}

void DriveInCustomer::WalkToCar()
{
    // The state is set before the move starts because the arrival callback dispatches on it.
    SetState(CustomerState::WalkToCar);
    TrafficFlowCustomerVehicle* car = m_CustomerVehicle.Get();
    if (car == nullptr)
    {
        // The car is gone (or the customer came without one): nothing to walk back to.
        Despawn();
        return;
    }
    MoveTo(car->GetVehiclePositionForCustomer(), 1.0f, [this] { OnStateComplete(); });
}

void DriveInCustomer::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<DriveInCustomer>("DriveInCustomer");
    // The base fields are registered through the derived type, so a field added to
    // Customer::RegisterFields reaches this component as well.
    Customer::RegisterFields<DriveInCustomer>(builder);
}
