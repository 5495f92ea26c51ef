/*
 * Drives one visit as a state machine: m_state names the step under way, and OnStateComplete,
 * reached when a walk or an action timer ends, acts on it and starts the next. The wait at a
 * counter stop is the exception: there a coroutine advances the stop index and starts the next
 * walk itself. Seat and tray are held by weak references until Finish gives them up.
 */
#include "stations/BuffetBehaviour.h"

#include "simulation/Customer.h"
#include "simulation/HumanModel.h"
#include "stations/Buffet.h"
#include "stations/FoodTray.h"
#include "stations/Line.h"
#include "stations/Table.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"

#include <algorithm>

// Resets what an earlier visit may have left behind. A station that is not a Buffet casts to null
// and ends like one without a free seat: the customer leaves the line and the visit is handed back
// without BookService.
void BuffetBehaviour::Init(Station* buffet, Customer* customer, Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(buffet, customer, behaviourType);
    m_buffet = dynamic_cast<Buffet*>(buffet);
    m_foodTray = nullptr;
    m_seat = nullptr;
    m_state = EBuffetState::AtCash;
    m_currentBuffetTableWaypointIndex = 0;
    Buffet* theBuffet = m_buffet.Get();
    Line* seat = theBuffet != nullptr ? theBuffet->GetAvailableTableSeat() : nullptr;
    if (customer == nullptr || seat == nullptr)
    {
        Engine::Debug::LogWarning(std::string("BuffetBehaviour: no free seat at ") +
                                  (buffet != nullptr ? buffet->StationID() : std::string("no buffet")) +
                                  "; the customer leaves the cash line unbooked");
        if (customer != nullptr)
            customer->RemoveFromLine();
        HandBack();
        return;
    }
    m_seat = seat;
    // Joining the seat's line now is the reservation: GetAvailableTableSeat offers only empty
    // seats, so the next customer at the cash is not given this one.
    seat->AddCustomerToLine(customer, {});
    StartActionTimer(theBuffet->GetBuffetLineTimer(), theBuffet->HasManagerAssigned(), true, 0.0f);
}

void BuffetBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    Buffet* buffet = m_buffet.Get();
    if (customer == nullptr || buffet == nullptr)
        return;
    switch (m_state)
    {
    case EBuffetState::AtCash:
        customer->RemoveFromLine();
        // Must be set before WalkToStopOrSeat, which moves the state on again when the counter has
        // no stops.
        m_state = EBuffetState::MovingAlongBuffet;
        WalkToStopOrSeat();
        return;
    case EBuffetState::MovingAlongBuffet:
        // The index test limits the search for a tray to the first stop; a customer who finds none
        // there is not offered one later.
        if (m_foodTray.Get() == nullptr && m_currentBuffetTableWaypointIndex == 0)
        {
            customer->DisableAllProps();
            if (FoodTray* tray = buffet->GetFoodTray())
            {
                m_foodTray = tray;
                customer->AttachObject(tray->GetGameObject(), HumanModel::EArms::None);
                tray->GetTransform()->SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
                tray->EnableTray();
            }
        }
        StartCoroutine(WaitAtWaypoint(GetVisitCount()));
        return;
    case EBuffetState::MovingToTableSeat:
        ArriveAtSeat();
        return;
    case EBuffetState::AtTable:
        Finish();
        return;
    }
}

// With 3 stops, index 3 is past the end and leads to the seat; an entry whose waypoint is gone
// ends the counter walk too. Without a seat the arrival runs at once, so the visit still reaches
// its end.
void BuffetBehaviour::WalkToStopOrSeat()
{
    const Buffet* buffet = m_buffet.Get();
    const auto& stops = buffet->GetBuffetTableWaypoints();
    const auto index = static_cast<std::size_t>(m_currentBuffetTableWaypointIndex);
    if (index < stops.size() && stops[index].Get() != nullptr)
    {
        WalkTo(stops[index].Get()->GetTransform()->GetPosition());
        return;
    }
    // Past the last stop (or a buffet without stops): to the reserved seat.
    m_state = EBuffetState::MovingToTableSeat;
    if (const Line* seat = m_seat.Get())
        WalkTo(seat->GetLinePosition(0));
    else
        ArriveAtSeat();
}

// The visit number is taken before the wait, because this object can be serving another visit when
// the routine resumes; a stale one would otherwise fill the new customer's tray and skip a stop.
Engine::Coroutine BuffetBehaviour::WaitAtWaypoint(std::uint32_t visit)
{
    Buffet* buffet = m_buffet.Get();
    const auto& stops = buffet->GetBuffetTableWaypoints();
    const auto index = static_cast<std::size_t>(m_currentBuffetTableWaypointIndex);
    if (index < stops.size())
        if (const Waypoint* stop = stops[index].Get())
            GetCustomer()->GetTransform()->SetRotation(stop->GetTransform()->GetRotation());
    co_await Engine::WaitForSeconds{std::max(buffet->GetBuffetLineTimer() - 0.5f, 0.0f)};
    // The visit may have ended (or a new one begun) while the customer waited.
    if (!IsInControl() || GetVisitCount() != visit || m_buffet.Get() == nullptr)
        co_return;
    if (FoodTray* tray = m_foodTray.Get())
        tray->EnableNextFoodProp();
    ++m_currentBuffetTableWaypointIndex;
    WalkToStopOrSeat();
}

void BuffetBehaviour::ArriveAtSeat()
{
    Customer* customer = GetCustomer();
    Line* seat = m_seat.Get();
    const Buffet* buffet = m_buffet.Get();
    // The tray moves to the table only when the seat has a Table with an anchor. The meal timer
    // below starts even without a seat.
    if (seat != nullptr)
    {
        customer->Sit(seat);
        if (const Table* table = seat->GetComponent<Table>())
            if (Engine::Transform* anchor = table->GetTableAnchor())
                if (FoodTray* tray = m_foodTray.Get())
                {
                    Engine::Transform* trayTransform = tray->GetTransform();
                    trayTransform->SetParent(anchor);
                    trayTransform->SetPosition(anchor->GetPosition());
                    trayTransform->SetRotation(anchor->GetRotation());
                }
        customer->RotateArms(seat->GetArmRotation(), false);
        customer->GetTransform()->SetRotation(seat->GetTransform()->GetRotation());
    }
    m_state = EBuffetState::AtTable;
    StartActionTimer(buffet->GetTableTimer(), buffet->HasManagerAssigned(), true, 0.0f);
}

// Leaving the seat's line makes the seat available to GetAvailableTableSeat again. HandBack comes
// last, after the steps that still need the customer. The visit is booked here and nowhere else in
// this class.
void BuffetBehaviour::Finish()
{
    Customer* customer = GetCustomer();
    if (FoodTray* tray = m_foodTray.Get())
        tray->DisableTray();
    m_foodTray = nullptr;
    if (Line* seat = m_seat.Get())
        seat->RemoveFromLine(customer);
    m_seat = nullptr;
    customer->DisableAllProps();
    customer->RotateArms(0.0f, false);
    customer->Stand();
    BookService();
    HandBack();
}

FoodTray* BuffetBehaviour::GetFoodTray() const
{
    return m_foodTray.Get();
}

Line* BuffetBehaviour::GetSeat() const
{
    return m_seat.Get();
}

void BuffetBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BuffetBehaviour>("BuffetBehaviour");
}
