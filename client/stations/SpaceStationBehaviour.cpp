/*
 * Takes one customer from the head of the line past the cashier and through a ride. OnUpdate polls
 * for what may be lacking, first a cashier spot and then room on a ride; OnStateComplete moves on
 * when a walk or an action timer has ended. On the way the customer holds up to three things: the
 * cashier spot's occupied flag, a place in the ride's count and a seat, held by being the mount's
 * child. Each exit must return what is held at that point, or the station loses the place for
 * later customers.
 */
#include "stations/SpaceStationBehaviour.h"

#include "simulation/Customer.h"
#include "stations/SpaceStation.h"
#include "stations/Waypoint.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace
{
// Gives the name of the animator bool that runs a ride of this kind, and null for states that are
// steps of the visit. IsRideKind relies on that null, so a new kind of ride needs a case here or
// it will run as a shuttle.
const char* RideFlag(SpaceStationBehaviour::ESpaceStationState kind)
{
    switch (kind)
    {
    case SpaceStationBehaviour::ESpaceStationState::AntiGravity:
        return "StartFans";
    case SpaceStationBehaviour::ESpaceStationState::GimbalChair:
        return "Gimbal";
    case SpaceStationBehaviour::ESpaceStationState::ShuttleSim:
        return "ShuttleSim";
    default:
        return nullptr;
    }
}

bool IsRideKind(SpaceStationBehaviour::ESpaceStationState kind)
{
    return RideFlag(kind) != nullptr;
}
} // namespace

void SpaceStationBehaviour::Init(Station* station, Customer* customer,
                                 Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_SpaceStation = GetStation<SpaceStation>();
    m_CounterWaypoint = nullptr;
    m_Ride = -1;
    if (m_SpaceStation.Get() == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "SpaceStationBehaviour was handed a customer for a station that is no space station");
        HandBack();
        return;
    }
    m_State = ESpaceStationState::HeadOfLine;
    // Remembered before the customer is moved under a seat mount; RemoveFromRide puts it back
    // under this parent.
    m_OriginalParent = customer->GetTransform()->GetParent();
    RegisterUpdate();
}

void SpaceStationBehaviour::OnUpdate()
{
    SpaceStation* station = m_SpaceStation.Get();
    if (!IsInControl() || station == nullptr)
        return;
    if (m_State == ESpaceStationState::HeadOfLine)
    {
        Waypoint* spot = station->GetFreeCounterWaypoint();
        // With no spot free the customer stays in line and asks again at the next update.
        if (spot == nullptr)
            return;
        // The flag is all that GetFreeCounterWaypoint looks at, so it is set at once, before
        // another customer can be given the same spot.
        spot->SetIsOccupied(true);
        m_CounterWaypoint = spot;
        GetCustomer()->RemoveFromLine();
        // No walk or timer has ended here; the direct call runs the HeadOfLine case, which starts
        // the walk to the counter.
        OnStateComplete();
    }
    else if (m_State == ESpaceStationState::WaitForFreeRide)
    {
        const int ride = station->GetFreeRide();
        if (ride >= 0)
            ReserveRide(ride);
    }
}

// Needs a live station and a valid index, which both callers have checked. The place is counted
// before the customer pays, so others see it as taken: a ride for two with one rider is full from
// here on.
void SpaceStationBehaviour::ReserveRide(int ride)
{
    SpaceStation* station = m_SpaceStation.Get();
    station->GetRide(ride)->AddCustomer();
    m_Ride = ride;
    m_State = ESpaceStationState::PayCashier;
    StartActionTimer(station->GetCounterActionTime(), station->HasManagerAssigned(), true, 0.0f);
}

void SpaceStationBehaviour::OnStateComplete()
{
    SpaceStation* station = m_SpaceStation.Get();
    if (!IsInControl() || station == nullptr)
        return;
    Customer* customer = GetCustomer();
    Engine::Transform* transform = customer->GetTransform();
    // Null while m_Ride is -1, which is normal up to the choice of a ride; the cases after payment
    // test for it.
    SpaceStation::Ride* ride = station->GetRide(m_Ride);
    switch (m_State)
    {
    case ESpaceStationState::HeadOfLine:
        if (Waypoint* spot = m_CounterWaypoint.Get())
        {
            m_State = ESpaceStationState::MoveToCounter;
            WalkTo(spot->GetTransform()->GetPosition());
        }
        return;
    case ESpaceStationState::MoveToCounter:
    {
        if (Waypoint* spot = m_CounterWaypoint.Get())
            transform->SetRotation(spot->GetTransform()->GetRotation());
        // Asked at once on arrival, so the waiting state is entered only when every ride is full.
        const int free = station->GetFreeRide();
        if (free >= 0)
            ReserveRide(free);
        else
            m_State = ESpaceStationState::WaitForFreeRide;
        return;
    }
    case ESpaceStationState::WaitForFreeRide:
        return;
    case ESpaceStationState::PayCashier:
    {
        m_State = ESpaceStationState::MoveToRide;
        BookService();
        const Waypoint* entrance = ride != nullptr ? ride->m_EntranceWaypoint.Get() : nullptr;
        // The spot is released before the entrance is checked, so the next customer can step up
        // even when this one has to leave early.
        if (Waypoint* spot = m_CounterWaypoint.Get())
            spot->SetIsOccupied(false);
        m_CounterWaypoint = nullptr;
        if (entrance == nullptr)
        {
            Engine::Debug::LogError(station->GetName() + ": a ride has no entrance; the rider leaves");
            // Gives the reserved place back; otherwise a ride for one would stay full with nobody
            // on it.
            if (ride != nullptr)
                ride->RemoveCustomer();
            m_Ride = -1;
            HandBack();
            return;
        }
        WalkTo(entrance->GetTransform()->GetPosition());
        return;
    }
    case ESpaceStationState::MoveToRide:
    {
        // The seat is chosen on arrival, not at the reservation, so riders take the mounts in the
        // order in which they get there.
        Engine::Transform* mount = ride != nullptr ? ride->GetFreeMount() : nullptr;
        if (mount == nullptr)
        {
            // Capacity is checked at the choice; a ride with fewer mounts than its capacity lets the
            // rider go rather than stack two customers on one seat.
            Engine::Debug::LogError(station->GetName() + ": a ride has no free mount; the rider leaves");
            if (ride != nullptr)
                ride->RemoveCustomer();
            m_Ride = -1;
            HandBack();
            return;
        }
        // Being the mount's child is what marks the seat as taken. The zero position and identity
        // rotation then line the rider up with the mount.
        transform->SetParent(mount, false);
        transform->SetLocalPosition(Engine::Vector3::Zero());
        transform->SetLocalRotation(Engine::Quaternion::Identity());
        // The ride's kind becomes the state, so the end of the ride timer leads to the case that
        // undoes the matching pose.
        m_State = ride->m_BehaviourState;
        if (!IsRideKind(m_State))
        {
            Engine::Debug::LogError(station->GetName() + ": a ride's kind is no ride; it runs as a shuttle");
            m_State = ESpaceStationState::ShuttleSim;
        }
        StartRide();
        return;
    }
    case ESpaceStationState::AntiGravity:
        // Set before the clean-up, so a further completion ends in the RideEnded case and does not
        // give the place back twice.
        m_State = ESpaceStationState::RideEnded;
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("AntiGrav1", false);
        RemoveFromRide();
        return;
    case ESpaceStationState::GimbalChair:
    case ESpaceStationState::ShuttleSim:
        m_State = ESpaceStationState::RideEnded;
        customer->Stand();
        RemoveFromRide();
        return;
    case ESpaceStationState::RideEnded:
        return;
    }
}

// Called only from the MoveToRide case, which has made sure that the ride exists and that m_State
// is a kind of ride. That is why the ride is used untested and RideFlag cannot give null here.
void SpaceStationBehaviour::StartRide()
{
    SpaceStation* station = m_SpaceStation.Get();
    SpaceStation::Ride* ride = station->GetRide(m_Ride);
    Customer* customer = GetCustomer();
    customer->SetShadowActive(false);
    Engine::Animator* rideAnimator = ride->GetAnimator();
    if (rideAnimator != nullptr)
        rideAnimator->SetBool(RideFlag(m_State), true);
    const float time = station->GetActionTime();
    const bool fast = station->HasManagerAssigned();
    switch (m_State)
    {
    case ESpaceStationState::AntiGravity:
        // This kind and the gimbal chair hang the timer on the station; RemoveFromRide resets its
        // parent.
        customer->SetActionTimerParent(station->GetTransform());
        customer->RotateArms(ANTI_GRAVITY_ARMS, false);
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("AntiGrav1", true);
        StartActionTimer(time, fast, true, ANTI_GRAVITY_TIMER_OFFSET);
        return;
    case ESpaceStationState::GimbalChair:
        customer->SetActionTimerParent(station->GetTransform());
        customer->Sit();
        StartActionTimer(time, fast, true, GIMBAL_TIMER_OFFSET);
        return;
    // ShuttleSim is the only kind left at this point.
    default:
        customer->Sit();
        StartActionTimer(time, fast, true, 0.0f);
        return;
    }
}

// Undoes StartRide for all kinds with one set of steps, so it also resets arms and timer parent
// for rides that did not change them. The pose itself is ended by the caller.
void SpaceStationBehaviour::RemoveFromRide()
{
    SpaceStation* station = m_SpaceStation.Get();
    SpaceStation::Ride* ride = station->GetRide(m_Ride);
    Customer* customer = GetCustomer();
    // Read from the ride because m_State is already RideEnded.
    const ESpaceStationState kind = ride != nullptr ? ride->m_BehaviourState : ESpaceStationState::ShuttleSim;
    customer->SetShadowActive(true);
    customer->ResetActionTimerParent();
    customer->RotateArms(0.0f, false);
    if (ride != nullptr)
        ride->RemoveCustomer();
    // Must come before the mounted riders are counted: the last rider, still under its mount,
    // would count as 1 and the ride's animation would not be stopped.
    customer->GetTransform()->SetParent(m_OriginalParent.Get(), true);
    // The ride runs on while anybody else is still mounted on it.
    if (ride != nullptr && ride->GetMountedCount() == 0)
        if (Engine::Animator* animator = ride->GetAnimator(); animator != nullptr && IsRideKind(kind))
            animator->SetBool(RideFlag(kind), false);
    const Waypoint* entrance = ride != nullptr ? ride->m_EntranceWaypoint.Get() : nullptr;
    m_Ride = -1;
    // A failed warp despawns the customer; the hand-back then gives nothing back to it.
    if (entrance != nullptr)
        customer->TryWarp(entrance->GetTransform()->GetPosition(), entrance->GetRadius());
    HandBack();
}

void SpaceStationBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SpaceStationBehaviour>("SpaceStationBehaviour");
}
