/*
 * Runs one customer's visit at a station, holding both by weak reference so that orders become
 * no-ops once the customer is gone. Init opens the visit, the order methods hand walks and timers
 * to the customer, the two booking methods share one guard, and HandBack closes the visit.
 * Membership in the tick list is kept as a wish (m_WantsUpdate) and a fact (m_Registered), which a
 * coroutine brings together on the next frame.
 */
#include "stations/StationBehaviour.h"

#include "core/Updater.h"
#include "simulation/Customer.h"
#include "stations/Waypoint.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

void StationBehaviour::Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType)
{
    m_Station = station;
    m_Customer = customer;
    m_BehaviourType = behaviourType;
    m_Booked = false;
    // A visit started without a customer is still counted, but it is not in control, so its orders
    // and bookings do nothing.
    m_InControl = customer != nullptr;
    ++m_VisitCount;
}

bool StationBehaviour::IsInControl() const
{
    return m_InControl && m_Customer.Get() != nullptr;
}

Customer* StationBehaviour::GetCustomer() const
{
    return m_Customer.Get();
}

void StationBehaviour::WalkTo(Waypoint* target)
{
    if (Customer* customer = IsInControl() ? GetCustomer() : nullptr)
        customer->MoveTo(target, [customer] { customer->OnStateComplete(); });
}

void StationBehaviour::WalkTo(Engine::Vector3 target)
{
    if (Customer* customer = IsInControl() ? GetCustomer() : nullptr)
        customer->MoveTo(target, [customer] { customer->OnStateComplete(); });
}

void StationBehaviour::WalkTo(Engine::Vector3 target, float radius)
{
    if (Customer* customer = IsInControl() ? GetCustomer() : nullptr)
        customer->MoveTo(target, radius, [customer] { customer->OnStateComplete(); });
}

void StationBehaviour::StartActionTimer(float time, bool fast, bool specialTimer, float yOffset)
{
    if (Customer* customer = IsInControl() ? GetCustomer() : nullptr)
        customer->StartActionTimer(time, fast, specialTimer, yOffset);
}

Customer* StationBehaviour::TakeBooking()
{
    Customer* customer = IsInControl() ? GetCustomer() : nullptr;
    if (customer == nullptr)
    {
        Engine::Debug::LogError(GetTypeName() + " booked a service outside a visit");
        return nullptr;
    }
    if (m_Booked)
    {
        Engine::Debug::LogError(GetTypeName() + " booked a second service in one visit of " +
                                customer->GetName());
        return nullptr;
    }
    // Marked before the payout is known, so a payout of 0 uses up the visit's booking too.
    m_Booked = true;
    return customer;
}

double StationBehaviour::BookService()
{
    Customer* customer = TakeBooking();
    return customer != nullptr ? customer->OnBehaviourActionComplete() : 0.0;
}

double StationBehaviour::BookServiceAtStation()
{
    Customer* customer = TakeBooking();
    Station* station = m_Station.Get();
    if (customer == nullptr || station == nullptr)
        return 0.0;
    const double payout = station->OnActionTimerComplete(customer, customer->GetIsBusCustomer());
    customer->ShowMoney(payout);
    return payout;
}

void StationBehaviour::HandBack()
{
    Customer* customer = GetCustomer();
    // Read before EndVisit clears the flag; read afterwards it would be false and the customer
    // would not be resumed.
    const bool inControl = IsInControl();
    EndVisit();
    // The customer may start its next visit (of this very behaviour) from ResumeControl.
    if (inControl && customer->GetActiveStationBehaviour() == this)
        customer->ResumeControl();
}

void StationBehaviour::EndVisit()
{
    m_InControl = false;
    DeregisterUpdate();
}

void StationBehaviour::RegisterUpdate()
{
    m_WantsUpdate = true;
    RequestUpdateChange();
}

void StationBehaviour::DeregisterUpdate()
{
    m_WantsUpdate = false;
    RequestUpdateChange();
}

void StationBehaviour::RequestUpdateChange()
{
    // One pending coroutine is enough, since it reads m_WantsUpdate only when it wakes. Register
    // followed by deregister in one frame, starting unregistered, finds false == false there and
    // leaves the Updater alone.
    if (m_RequestPending || m_WantsUpdate == m_Registered)
        return;
    const Engine::GameObject* holder = GetGameObject();
    if (holder == nullptr || !holder->GetActiveInHierarchy())
        return;
    m_RequestPending = true;
    StartCoroutine(ApplyUpdateRequest());
}

Engine::Coroutine StationBehaviour::ApplyUpdateRequest()
{
    co_await Engine::NextFrame{};
    // Cleared ahead of the early exit, otherwise a cancelled request would block later ones.
    m_RequestPending = false;
    if (m_WantsUpdate == m_Registered)
        co_return;
    if (m_WantsUpdate)
        Updater::Instance()->RegisterForUpdate(this);
    else
        Updater::Instance()->DeregisterForUpdate(this);
    m_Registered = m_WantsUpdate;
}

void StationBehaviour::OnDisable()
{
    // Routines end when the object is switched off; a request still pending is asked again on the
    // next change.
    m_RequestPending = false;
}
