/*
 * Runs one customer's visit as a state machine: m_State names the step under way, and
 * OnStateComplete ends that step and starts the next walk or timer. Init enters the first state,
 * and OnUpdate acts only while the customer waits for a stall. The visit has to take the customer
 * out of each stall or sink it was added to, since a line left occupied looks taken to the next
 * customer.
 */
#include "stations/WashroomBehaviour.h"

#include "simulation/Customer.h"
#include "stations/Line.h"
#include "stations/Stall.h"
#include "stations/Washroom.h"
#include "stations/Waypoint.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <exception>
#include <string>

void WashroomBehaviour::Init(Station* washroom, Customer* customer,
                             Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(washroom, customer, behaviourType);
    m_Washroom = dynamic_cast<Washroom*>(washroom);
    // Stall, sink and state start afresh, so nothing of an earlier visit carries over.
    m_Stall = nullptr;
    m_Sink = nullptr;
    m_State = WashroomState::WaitForFreeStall;
    Washroom* theWashroom = m_Washroom.Get();
    if (theWashroom == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError("WashroomBehaviour was handed a customer for a station that is no washroom");
        // The customer leaves the line before it is handed back, so a failed start does not hold
        // up the queue.
        if (customer != nullptr)
            customer->RemoveFromLine();
        HandBack();
        return;
    }
    m_WashroomExit = theWashroom->GetWashroomExit();
    // A stall that is free at once needs no updates; only a customer who has to wait registers for
    // them.
    if (Line* stall = theWashroom->FindStall(customer))
        GoToStall(stall);
    else
        RegisterUpdate();
}

void WashroomBehaviour::GoToStall(Line* stall)
{
    m_Stall = stall;
    m_State = WashroomState::GoToStall;
    WalkTo(stall->GetNextLinePosition());
    // The stall already holds the customer here, so giving up the station's line lets the next one
    // move to the head.
    GetCustomer()->RemoveFromLine();
}

void WashroomBehaviour::OnUpdate()
{
    if (!IsInControl() || m_State != WashroomState::WaitForFreeStall)
        return;
    Washroom* washroom = m_Washroom.Get();
    if (washroom == nullptr)
        return;
    if (Line* stall = washroom->FindStall(GetCustomer()))
    {
        // Updates stop before the walk begins, so one customer claims one stall.
        DeregisterUpdate();
        GoToStall(stall);
    }
}

void WashroomBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    Washroom* washroom = m_Washroom.Get();
    if (customer == nullptr || washroom == nullptr)
        return;
    switch (m_State)
    {
    case WashroomState::WaitForFreeStall:
        return;
    case WashroomState::GoToStall:
    {
        Line* stall = m_Stall.Get();
        // A stall line need not be a Stall: without a door nothing closes and the timer gets an
        // offset of 0.
        auto* door = dynamic_cast<Stall*>(stall);
        if (door != nullptr)
            door->CloseDoor();
        if (stall != nullptr)
        {
            customer->Sit(stall);
            customer->RotateArms(stall->GetArmRotation(), false);
            customer->GetTransform()->SetRotation(stall->GetTransform()->GetRotation());
        }
        // The plain timer follows the station's action time while it runs.
        StartActionTimer(washroom->GetActionTime(), washroom->HasManagerAssigned(), false,
                         door != nullptr ? door->GetActionTimerYOffset() : 0.0f);
        m_State = WashroomState::UseStall;
        return;
    }
    case WashroomState::UseStall:
    {
        customer->Stand();
        customer->RotateArms(0.0f, false);
        Line* stall = m_Stall.Get();
        // Freed before the walk to the sink, so a waiting customer can claim the stall on its next
        // update.
        if (stall != nullptr)
            stall->RemoveFromLine(customer);
        Line* sink = washroom->FindSinkPosition(customer);
        m_Sink = sink;
        if (sink != nullptr)
            WalkTo(sink->GetTransform()->GetPosition());
        BookServiceAtStation();
        if (auto* door = dynamic_cast<Stall*>(stall))
        {
            door->Flush();
        }
        else if (stall != nullptr)
        {
            if (auto* emitter = stall->GetComponent<Engine::Audio::AudioEventEmitter>())
            {
                // A sound that fails to play is only logged; the visit goes on to the sink.
                try
                {
                    emitter->Play();
                }
                catch (const std::exception& failure)
                {
                    Engine::Debug::LogWarning(std::string("Failed to play audio event: ") + failure.what());
                }
            }
        }
        m_Stall = nullptr;
        if (sink == nullptr)
        {
            Engine::Debug::LogWarning(washroom->StationID() + " has no sink; the customer leaves unwashed");
            // This picks the next state itself, so the return has to skip the GoToSink assignment
            // below.
            LeaveSinkOrStall();
            return;
        }
        m_State = WashroomState::GoToSink;
        return;
    }
    case WashroomState::GoToSink:
        if (const Line* sink = m_Sink.Get())
            customer->GetTransform()->SetRotation(sink->GetTransform()->GetRotation());
        StartActionTimer(washroom->GetSinkTimer(), washroom->HasManagerAssigned(), true, 0.0f);
        m_State = WashroomState::UseSink;
        return;
    case WashroomState::UseSink:
        if (Line* sink = m_Sink.Get())
            sink->RemoveFromLine(customer);
        m_Sink = nullptr;
        LeaveSinkOrStall();
        return;
    case WashroomState::MoveToExit:
        HandBack();
        return;
    }
}

void WashroomBehaviour::LeaveSinkOrStall()
{
    if (Waypoint* exit = m_WashroomExit.Get())
    {
        m_State = WashroomState::MoveToExit;
        WalkTo(exit);
        return;
    }
    HandBack();
}

Line* WashroomBehaviour::GetStall() const
{
    return m_Stall.Get();
}

Line* WashroomBehaviour::GetSink() const
{
    return m_Sink.Get();
}

void WashroomBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<WashroomBehaviour>("WashroomBehaviour");
}
