/*
 * Moves an employee through a loop of waiting, walking to a customer, serving, walking back and
 * resting. The tick starts a loop by drawing a seat from the theater; after that the arrival
 * callback and two coroutines hand over to each other, with m_state telling the callback which
 * walk has ended. The state must therefore be set before each MoveTo.
 */
#include "stations/DeluxeTheaterEmployee.h"

#include "simulation/PersonFieldTypes.h"
#include "stations/DeluxeTheater.h"
#include "stations/Line.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

DeluxeTheater* DeluxeTheaterEmployee::GetTheater() const
{
    return m_theater.Get();
}

void DeluxeTheaterEmployee::UpdateWaypoints(Station* station)
{
    m_theater = dynamic_cast<DeluxeTheater*>(station);
}

void DeluxeTheaterEmployee::OnUpdate()
{
    Employee::OnUpdate();
    DeluxeTheater* theater = m_theater.Get();
    if (theater == nullptr || m_state != EEmployeeState::WaitingToServe || m_Busy)
        return;
    Engine::Vector3 customerPos;
    Line* position = theater->GetOccupiedSeatToServe(customerPos);
    // A null answer leaves the state untouched, so the next tick asks again.
    if (position == nullptr)
        return;
    m_state = EEmployeeState::MovingToCustomer;
    m_currentSeatToServe = position;
    m_customerPos = customerPos;
    ++m_serveCount;
    MoveTo(position->GetTransform()->GetPosition(), [this] { OnStateComplete(); });
}

void DeluxeTheaterEmployee::OnStateComplete()
{
    switch (m_state)
    {
    case EEmployeeState::MovingToCustomer:
    {
        Engine::Vector3 toCustomer = m_customerPos - GetTransform()->GetPosition();
        // A direction of almost zero length gives no usable facing, so an employee standing on the
        // customer's position keeps its rotation.
        if (toCustomer.Magnitude() > 0.0001f)
            GetTransform()->SetRotation(Engine::Quaternion::LookRotation(toCustomer, Engine::Vector3::Up()));
        m_Busy = true;
        StartCoroutine(Serve());
        return;
    }
    case EEmployeeState::MovingToWaitPosition:
        if (const Engine::Transform* place = m_startPos.Get())
            GetTransform()->SetRotation(place->GetRotation());
        m_Busy = true;
        StartCoroutine(Rest());
        return;
    // An arrival reported after OnDisable has reset the state finds nothing to do.
    case EEmployeeState::WaitingToServe:
        return;
    }
}

Engine::Coroutine DeluxeTheaterEmployee::Serve()
{
    co_await Engine::WaitForSeconds{Engine::Random::Range(1.0f, 2.0f)};
    m_Busy = false;
    m_state = EEmployeeState::MovingToWaitPosition;
    m_currentSeatToServe = nullptr;
    // Without a waiting place there is no walk to end, so the arrival step is called directly; the
    // state is already MovingToWaitPosition, which leads to Rest and not to a second Serve.
    if (const Engine::Transform* place = m_startPos.Get())
        MoveTo(place->GetPosition(), [this] { OnStateComplete(); });
    else
        OnStateComplete();
}

Engine::Coroutine DeluxeTheaterEmployee::Rest()
{
    co_await Engine::WaitForSeconds{Engine::Random::Range(3.0f, 5.5f)};
    m_Busy = false;
    m_state = EEmployeeState::WaitingToServe;
}

void DeluxeTheaterEmployee::OnDisable()
{
    // Routines end with the object: the employee starts over at its place when enabled again.
    m_Busy = false;
    m_state = EEmployeeState::WaitingToServe;
    m_currentSeatToServe = nullptr;
    Employee::OnDisable();
}

void DeluxeTheaterEmployee::RegisterType()
{
    auto builder =
        Engine::ComponentRegistry::RegisterComponent<DeluxeTheaterEmployee>("DeluxeTheaterEmployee");
    Employee::RegisterFields<DeluxeTheaterEmployee>(builder);
    builder.Field("m_startPos", &DeluxeTheaterEmployee::m_startPos);
}
