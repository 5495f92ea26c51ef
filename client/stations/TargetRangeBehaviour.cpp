/*
 * Moves one customer through a small state machine driven from two sides: OnStateComplete takes it
 * from waiting or walking to throwing and then to the hand-back, while OnUpdate carries the axe
 * frame by frame. Throws chain themselves: ThrowAxe starts a flight, UpdateAxe ends it, and
 * WaitToThrow calls ThrowAxe again after the pause. m_canUpdate marks a flight under way, and
 * m_throwingLane is -1 while no lane is held. Init has to run first, since it looks up the range
 * and clears what an earlier visit left behind.
 */
#include "stations/TargetRangeBehaviour.h"

#include "simulation/Customer.h"
#include "stations/Target.h"
#include "stations/TargetRange.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

void TargetRangeBehaviour::Init(Station* station, Customer* customer,
                                Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_targetRange = GetStation<TargetRange>();
    m_throwingLane = -1;
    m_axe = nullptr;
    m_canUpdate = false;
    m_Throws = 0;
    if (m_targetRange.Get() == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "TargetRangeBehaviour was handed a customer for a station that is no target range");
        HandBack();
        return;
    }
    customer->DisableAllProps();
    m_state = ETargetRangeState::Default;
    TryGetThrowingLane();
}

void TargetRangeBehaviour::TryGetThrowingLane()
{
    TargetRange* range = m_targetRange.Get();
    if (!IsInControl() || range == nullptr)
        return;
    const int lane = range->GetAvaiableThrowingLane();
    // A negative index means no lane is free. The customer stays in its line then, as
    // RemoveFromLine is reached only with a lane, and the next OnStateComplete repeats the search.
    if (lane < 0)
    {
        m_state = ETargetRangeState::WaitForLane;
        return;
    }
    m_throwingLane = lane;
    m_state = ETargetRangeState::MoveToRange;
    WalkTo(range->GetLane(lane)->m_laneWaypoint.Get());
    Customer* customer = GetCustomer();
    customer->RemoveFromLine();
    BookService();
}

void TargetRangeBehaviour::OnStateComplete()
{
    TargetRange* range = m_targetRange.Get();
    if (!IsInControl() || range == nullptr)
        return;
    Customer* customer = GetCustomer();
    switch (m_state)
    {
    case ETargetRangeState::Default:
        return;
    case ETargetRangeState::WaitForLane:
        TryGetThrowingLane();
        return;
    case ETargetRangeState::MoveToRange:
        StartActionTimer(range->GetActionTime(), range->HasManagerAssigned(), false, 0.0f);
        // AtRange has to be set for throws to go on, because WaitToThrow throws only in that
        // state. ThrowAxe may start that wait at once when it gets no axe.
        m_state = ETargetRangeState::AtRange;
        RegisterUpdate();
        ThrowAxe();
        return;
    case ETargetRangeState::AtRange:
        m_canUpdate = false;
        DeregisterUpdate();
        // The lane is given back before the next customer is started, so that customer's search
        // for a lane can already find this one.
        range->ReleaseLane(m_throwingLane);
        m_throwingLane = -1;
        range->StartNextCustomerInLine();
        customer->DisableAllProps();
        // m_axe is null during the pause between throws, because UpdateAxe has already returned
        // the axe that landed. Only an axe still in flight goes back here.
        if (Engine::GameObject* axe = m_axe.Get())
            range->ReturnAxe(axe);
        m_axe = nullptr;
        m_targetRange = nullptr;
        m_state = ETargetRangeState::Default;
        HandBack();
        return;
    }
}

void TargetRangeBehaviour::ThrowAxe()
{
    TargetRange* range = m_targetRange.Get();
    if (range == nullptr || !IsInControl())
        return;
    const TargetRange::ThrowingLane* lane = range->GetLane(m_throwingLane);
    const Target* target = lane != nullptr ? lane->m_target.Get() : nullptr;
    // An axe is requested only once a target is known, so none is taken from the range that could
    // not be thrown.
    Engine::GameObject* axe = target != nullptr ? range->GetAxe() : nullptr;
    if (axe == nullptr)
    {
        // Without an axe (or a target) there is nothing to throw now; the customer tries again after
        // the pause, when another customer may have given one back.
        StartCoroutine(WaitToThrow(GetVisitCount()));
        return;
    }
    m_axe = axe;
    GetCustomer()->AttachObject(axe, HumanModel::EArms::None);
    // Read after attaching, so the flight starts from wherever the axe sits once the customer
    // holds it.
    m_startPos = axe->GetTransform()->GetPosition();
    m_targetPos = target->GetRandomHitPosition();
    m_axeLerpValue = 0.0f;
    m_canUpdate = true;
    ++m_Throws;
}

void TargetRangeBehaviour::UpdateAxe(float time)
{
    TargetRange* range = m_targetRange.Get();
    Engine::GameObject* axe = m_axe.Get();
    if (range == nullptr || axe == nullptr)
    {
        m_canUpdate = false;
        return;
    }
    // The throwing speed is a fraction of the path per second, so a flight takes 1 / speed seconds
    // whatever the distance. At speed 2 with frames of 0.25 s the value goes 0.5, 1.0, and the
    // second update is the hit.
    m_axeLerpValue += time * range->GetThrowingSpeed();
    if (m_axeLerpValue >= 1.0f)
    {
        if (const TargetRange::ThrowingLane* lane = range->GetLane(m_throwingLane))
            lane->PlayHitEffect();
        m_canUpdate = false;
        GetCustomer()->DisableAllProps();
        range->ReturnAxe(axe);
        m_axe = nullptr;
        StartCoroutine(WaitToThrow(GetVisitCount()));
        return;
    }
    Engine::Transform* transform = axe->GetTransform();
    transform->SetPosition(Engine::Vector3::Lerp(m_startPos, m_targetPos, m_axeLerpValue));
    // The angle is not reset between throws, so each spin goes on from where the last one ended.
    m_rotateAngle += time * range->GetRotationSpeed();
    const float z = transform->GetEulerAngles().z;
    transform->SetRotation(Engine::Quaternion::Euler(m_rotateAngle, range->GetAxeYRotation(), z));
}

Engine::Coroutine TargetRangeBehaviour::WaitToThrow(std::uint32_t visit)
{
    co_await Engine::WaitForSeconds{PAUSE_BETWEEN_THROWS};
    // The coroutine can outlast the visit that started it. If the pause began in visit 7 and the
    // count is 8 when it ends, nothing is thrown; the state test covers a visit that has ended
    // with no new one begun.
    if (visit == GetVisitCount() && m_state == ETargetRangeState::AtRange)
        ThrowAxe();
}

void TargetRangeBehaviour::OnUpdate()
{
    if (m_canUpdate)
        UpdateAxe(Engine::Time::GetDeltaTime());
}

void TargetRangeBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TargetRangeBehaviour>("TargetRangeBehaviour");
}

Engine::GameObject* TargetRangeBehaviour::GetAxeInFlight() const
{
    return m_canUpdate ? m_axe.Get() : nullptr;
}
