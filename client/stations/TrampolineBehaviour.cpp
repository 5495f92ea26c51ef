/*
 * Carries one customer through a trampoline visit as a state machine. Init reserves a trampoline
 * or leaves OnUpdate to poll for one; from then on OnStateComplete moves the visit from state to
 * state and starts the timer, walk or coroutine of the next. GetOff ends the visit, reached
 * through a completion or through the timeout in EndJumpAnim. The trampoline stays occupied from
 * Reserve to GetOff, so a path that ends the visit early has to release it too.
 */
#include "stations/TrampolineBehaviour.h"

#include "simulation/Customer.h"
#include "stations/CustomerAnimEvents.h"
#include "stations/Trampoline.h"
#include "stations/TrampolineWaypoint.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <exception>

void TrampolineBehaviour::Init(Station* station, Customer* customer,
                               Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_trampoline = GetStation<Trampoline>();
    // Drops the trampoline of an earlier visit, so that a bounce can't sound on it while this
    // customer still waits.
    m_trampolineWaypoint = nullptr;
    Trampoline* room = m_trampoline.Get();
    if (room == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "TrampolineBehaviour was handed a customer for a station that is no trampoline room");
        HandBack();
        return;
    }
    m_state = ETrampolineState::AtCounter;
    CustomerAnimEvents* events = customer->GetComponentInChildren<CustomerAnimEvents>(true);
    m_animEvent = events;
    // Paired with the RegisterForEvent(false) in GetOff.
    if (events != nullptr)
        events->RegisterForEvent(true);
    if (TrampolineWaypoint* trampoline = room->GetAvailableTrampoline())
    {
        Reserve(trampoline);
        return;
    }
    // Nothing is free: the counter timer isn't started yet, and OnUpdate asks the room again until
    // Reserve can be called.
    m_state = ETrampolineState::WaitingForTrampoline;
    RegisterUpdate();
}

// Shared by Init and OnUpdate. Setting the occupied mark keeps GetAvailableTrampoline from handing
// the same trampoline to another customer. The counter timer starts here, so time spent waiting
// doesn't count as service.
void TrampolineBehaviour::Reserve(TrampolineWaypoint* trampoline)
{
    Trampoline* room = m_trampoline.Get();
    trampoline->SetIsOccupied(true);
    m_trampolineWaypoint = trampoline;
    m_state = ETrampolineState::AtCounter;
    StartActionTimer(room->GetCounterTimer(), room->HasManagerAssigned(), true, 0.0f);
}

void TrampolineBehaviour::OnUpdate()
{
    Trampoline* room = m_trampoline.Get();
    if (!IsInControl() || room == nullptr || m_state != ETrampolineState::WaitingForTrampoline)
        return;
    if (TrampolineWaypoint* trampoline = room->GetAvailableTrampoline())
    {
        Reserve(trampoline);
        DeregisterUpdate();
    }
}

// What a completion means depends on m_state alone, so each case sets the next state before it
// starts the work whose end will bring the next call.
void TrampolineBehaviour::OnStateComplete()
{
    Trampoline* room = m_trampoline.Get();
    if (!IsInControl() || room == nullptr)
        return;
    Customer* customer = GetCustomer();
    TrampolineWaypoint* trampoline = m_trampolineWaypoint.Get();
    Engine::Animator* animator = customer->GetAnimator();
    switch (m_state)
    {
    case ETrampolineState::AtCounter:
        if (trampoline == nullptr)
            return;
        // The customer gives up the head of the line only now, having held it through both the
        // wait and the counter service.
        customer->RemoveFromLine();
        m_state = ETrampolineState::MovingToTrampoline;
        WalkTo(trampoline->GetTransform()->GetPosition());
        // The level is set ahead of "TrampolineEnter", which follows on arrival, so the animator
        // already knows it when the jump begins.
        if (animator != nullptr)
            animator->SetInteger("TrampolineJumpValue", trampoline->TrampolineLevel);
        return;
    case ETrampolineState::MovingToTrampoline:
        if (animator != nullptr)
        {
            // The bounces and the normal end of the visit come from animation events, so the
            // animator has to keep running while off screen.
            animator->SetCullingMode(Engine::AnimatorCullingMode::AlwaysAnimate);
            animator->SetBool("TrampolineEnter", true);
        }
        if (trampoline != nullptr)
            customer->GetTransform()->SetRotation(trampoline->GetTransform()->GetRotation());
        customer->SetShadowActive(false);
        m_state = ETrampolineState::Jumping;
        StartActionTimer(room->GetJumpTimer(), room->HasManagerAssigned(), true, 0.0f);
        return;
    case ETrampolineState::Jumping:
        m_state = ETrampolineState::GettingOffTrampoline;
        // The visit count goes along so that the coroutine can tell after its waits whether it
        // still belongs to the running visit.
        StartCoroutine(EndJumpAnim(GetVisitCount()));
        return;
    case ETrampolineState::GettingOffTrampoline:
        GetOff();
        return;
    case ETrampolineState::WaitingForTrampoline:
        // Also the state GetOff leaves behind, so a completion that comes after the visit has
        // ended does nothing.
        return;
    }
}

Engine::Coroutine TrampolineBehaviour::EndJumpAnim(std::uint32_t visit)
{
    co_await Engine::WaitForSeconds{END_JUMP_DELAY};
    // Another visit may have begun during the wait: a coroutine started in visit 4 that wakes in
    // visit 5 must not touch the new customer.
    if (visit != GetVisitCount() || !IsInControl())
        co_return;
    if (Customer* customer = GetCustomer())
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("TrampolineEnter", false);
    co_await Engine::WaitForSeconds{GET_OFF_TIMEOUT};
    // If the completion event came first, GetOff has already changed the state and the timeout has
    // nothing to do. Otherwise it acts 1 + 3 = 4 s after the jump time ended.
    if (visit != GetVisitCount() || !IsInControl() || m_state != ETrampolineState::GettingOffTrampoline)
        co_return;
    Engine::Debug::LogWarning(GetTypeName() +
                              ": the get-off animation sent no completion event; the customer gets off");
    GetOff();
}

// Undoes what the visit set up: event registration, culling mode, occupied mark and shadow. The
// state changes before the booking, so a second trigger finds the visit no longer getting off.
void TrampolineBehaviour::GetOff()
{
    Customer* customer = GetCustomer();
    if (CustomerAnimEvents* events = m_animEvent.Get())
        events->RegisterForEvent(false);
    m_animEvent = nullptr;
    if (Engine::Animator* animator = customer->GetAnimator())
        animator->SetCullingMode(Engine::AnimatorCullingMode::CullCompletely);
    // From here on the room can give this trampoline to the next customer.
    if (TrampolineWaypoint* trampoline = m_trampolineWaypoint.Get())
        trampoline->SetIsOccupied(false);
    m_trampolineWaypoint = nullptr;
    customer->SetShadowActive(true);
    m_state = ETrampolineState::WaitingForTrampoline;
    BookService();
    HandBack();
}

void TrampolineBehaviour::PlayBounceSound()
{
    // Counted before the checks below, so a bounce without a trampoline or emitter counts as well.
    ++m_BounceSounds;
    const TrampolineWaypoint* trampoline = m_trampolineWaypoint.Get();
    auto* emitter =
        trampoline != nullptr ? trampoline->GetComponent<Engine::Audio::AudioEventEmitter>() : nullptr;
    if (emitter == nullptr)
        return;
    try
    {
        emitter->Play();
    }
    catch (const std::exception&)
    {
        // A bounce without its sound changes nothing.
    }
}

void TrampolineBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TrampolineBehaviour>("TrampolineBehaviour");
}

TrampolineWaypoint* TrampolineBehaviour::GetTrampoline() const
{
    return m_trampolineWaypoint.Get();
}
