/*
 * Runs a customer's arcade visit as a state machine. A step sets the next state first and then
 * starts a walk or a timer; when that ends, OnStateComplete acts on the state it finds, so the
 * order must be kept. Waiting for a machine is the exception: OnUpdate asks the arcade again at
 * each tick until it gets one. Places in machine and counter lines are taken by the arcade's Find
 * methods and given back here, and a place not given back would stay occupied for other customers.
 */
#include "stations/ArcadeBehaviour.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/Arcade.h"
#include "stations/Line.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Transform.h"

int ArcadeBehaviour::s_NavMeshArea = -1;

int ArcadeBehaviour::NavMeshArea()
{
    using Engine::Navigation::NavMesh;
    // Area tables belong to the running map: the index is looked up again when it no longer names the
    // area.
    if (s_NavMeshArea < 0 || NavMesh::GetAreaName(s_NavMeshArea) != "DanceMachine")
    {
        // The area is looked up by name first and defined only when the map has none, so an
        // existing area is reused.
        s_NavMeshArea = NavMesh::GetAreaFromName("DanceMachine");
        if (s_NavMeshArea < 0)
            s_NavMeshArea = NavMesh::DefineArea("DanceMachine");
    }
    // An index of 5 gives the mask 32. An index that is negative or too large gives 0, which adds
    // no area and avoids an invalid shift.
    return s_NavMeshArea >= 0 && s_NavMeshArea < NavMesh::kMaxAreas ? 1 << s_NavMeshArea : 0;
}

void ArcadeBehaviour::Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_Arcade = GetStation<Arcade>();
    // Everything held from an earlier Init is dropped first, so an old machine, line or mount
    // cannot leak into this visit.
    m_PrizeLine = nullptr;
    m_Machine = nullptr;
    m_StationLine = nullptr;
    m_ParentMount = nullptr;
    m_Mounted = false;
    Arcade* arcade = m_Arcade.Get();
    if (arcade == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError("ArcadeBehaviour was handed a customer for a station that is no arcade");
        HandBack();
        return;
    }
    m_State = ArcadeState::WalkToStation;
    // Findmachine has already put the customer in the machine's line, so the walk to the station
    // and the ordinary queue are skipped.
    if (Line* machine = arcade->Findmachine(customer))
    {
        StartOnMachine(machine);
        return;
    }
    WalkTo(arcade->GetStationWaypoint());
}

// Expects a machine that came from Findmachine, with the customer already in its line. The dance
// area is added to the customer's mask before the walk starts, so that the path can use it.
void ArcadeBehaviour::StartOnMachine(Line* machine)
{
    Customer* customer = GetCustomer();
    m_Machine = machine;
    if (machine->GetLineType() == Line::LineType::DanceMachine)
        customer->AddAgentMask(NavMeshArea());
    m_State = ArcadeState::GoToMachine;
    WalkTo(machine->GetNextLinePosition());
}

// Reached from the line's callback and from the arrival in JoinLine, whichever comes first. The
// first call changes the state, so a second one falls out at the check and the event and the
// update registration happen once.
void ArcadeBehaviour::OnReachedHeadOfLine()
{
    if (!IsInControl() || m_State != ArcadeState::JoinLine)
        return;
    if (const auto& pauseSim = SimManager::GetServices().PauseSim; pauseSim && pauseSim())
        EventManager::Raise(GameEvents::ReachedHeadOfLine(GetCustomer(), GetStation()));
    m_State = ArcadeState::WaitForFreeMachine;
    RegisterUpdate();
}

void ArcadeBehaviour::OnUpdate()
{
    if (!IsInControl() || m_State != ArcadeState::WaitForFreeMachine)
        return;
    Arcade* arcade = m_Arcade.Get();
    Line* machine = arcade != nullptr ? arcade->Findmachine(GetCustomer()) : nullptr;
    if (machine == nullptr)
        return;
    // The customer is now in the machine's line and still at the head of the ordinary one. Popping
    // the front removes this customer and lets the queue move up; deregistering then stops the
    // polling.
    StartOnMachine(machine);
    if (Line* line = m_StationLine.Get())
        line->PopFrontOfLine();
    m_StationLine = nullptr;
    DeregisterUpdate();
}

void ArcadeBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    Arcade* arcade = m_Arcade.Get();
    if (!IsInControl() || arcade == nullptr)
        return;
    Engine::Transform* transform = customer->GetTransform();
    switch (m_State)
    {
    case ArcadeState::WalkToStation:
    {
        m_State = ArcadeState::JoinLine;
        // The line may hold the callback longer than this behaviour lives, so it captures a weak
        // reference and does nothing once the behaviour is gone.
        Engine::WeakRef<ArcadeBehaviour> self(this);
        Line* line = arcade->AddPersonToLine(customer,
                                             [self]
                                             {
                                                 if (ArcadeBehaviour* behaviour = self.Get())
                                                     behaviour->OnReachedHeadOfLine();
                                             });
        if (line == nullptr)
        {
            // An arcade without ordinary lines has nowhere to queue: the visit ends unpaid.
            Engine::Debug::LogError(arcade->GetName() + ": the arcade has no line to queue in");
            HandBack();
            return;
        }
        m_StationLine = line;
        WalkTo(line->GetNextLinePosition());
        return;
    }
    case ArcadeState::JoinLine:
    {
        Line* line = m_StationLine.Get();
        if (line == nullptr)
            return;
        transform->SetRotation(line->GetTransform()->GetRotation());
        // A customer who is already at the head on arrival starts waiting here; others wait for
        // the callback.
        if (line->IsHeadOfLine(customer))
            OnReachedHeadOfLine();
        return;
    }
    // The callback can come while the customer is still walking up. The arrival then finds this
    // state and has nothing to do, because OnUpdate takes the next step.
    case ArcadeState::WaitForFreeMachine:
        return;
    case ArcadeState::GoToMachine:
    {
        Line* machine = m_Machine.Get();
        if (machine == nullptr)
            return;
        if (machine->Sit())
            customer->Sit(machine);
        customer->RotateArms(machine->GetArmRotation(), false);
        m_State = ArcadeState::PlayMachine;
        transform->SetRotation(machine->GetTransform()->GetRotation());
        StartActionTimer(arcade->GetActionTime(), arcade->HasManagerAssigned(), false, 0.0f);
        if (machine->GetLineType() == Line::LineType::DanceMachine)
            if (Engine::Animator* animator = customer->GetAnimator())
                animator->SetBool("Dance", true);
        // The old parent is remembered before the customer is attached, and the zeroed local pose
        // puts it exactly on the mount. m_Mounted is a separate flag because the remembered parent
        // can itself be null.
        if (Engine::Transform* mount = machine->GetMount())
        {
            m_ParentMount = transform->GetParent();
            m_Mounted = true;
            transform->SetParent(mount, false);
            transform->SetLocalPosition(Engine::Vector3::Zero());
            transform->SetLocalRotation(Engine::Quaternion::Identity());
        }
        machine->ToggleOn();
        return;
    }
    case ArcadeState::PlayMachine:
    {
        Line* machine = m_Machine.Get();
        // The machine may have gone during play. Its own steps are then skipped, but the customer
        // is still detached, its arms lowered and its dance ended.
        if (machine != nullptr)
        {
            machine->ToggleOff();
            if (machine->Sit())
                customer->Stand();
        }
        if (m_Mounted)
        {
            transform->SetLocalRotation(Engine::Quaternion::Identity());
            transform->SetParent(m_ParentMount.Get(), true);
            if (machine != nullptr)
                customer->Warp(machine->GetTransform()->GetPosition(), WARP_RADIUS);
            m_ParentMount = nullptr;
            m_Mounted = false;
        }
        customer->RotateArms(0.0f, false);
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("Dance", false);
        // Booking comes before the search for a counter, so the visit is paid even when there is
        // none. Leaving the machine's line empties it, which is what makes Findmachine offer it to
        // the next customer.
        BookService();
        if (machine != nullptr)
            machine->RemoveFromLine(customer);
        m_Machine = nullptr;
        m_State = ArcadeState::GoToPrizeCounter;
        Line* counter = arcade->FindPrizeLinePosition(customer);
        if (counter == nullptr)
        {
            // Paid already; without a prize counter the customer simply leaves.
            HandBack();
            return;
        }
        m_PrizeLine = counter;
        // Lets the customer stop 0.5 short of the counter, since this walk aims at the counter's
        // own position and not at a place in its line. The override is set back to 0 on arrival.
        customer->SetStopOverride(PRIZE_COUNTER_STOP_DISTANCE);
        WalkTo(counter->GetTransform()->GetPosition());
        return;
    }
    case ArcadeState::GoToPrizeCounter:
    {
        if (Line* counter = m_PrizeLine.Get())
            transform->SetRotation(counter->GetTransform()->GetRotation());
        m_State = ArcadeState::WaitForPrize;
        // This timer runs for the arcade's prize time, not the service time used on the machine.
        StartActionTimer(arcade->GetPrizeTimer(), arcade->HasManagerAssigned(), true, 0.0f);
        customer->SetStopOverride(0.0f);
        return;
    }
    case ArcadeState::WaitForPrize:
        // Gives the counter back before the visit ends, so that it counts as free for the next
        // customer.
        if (Line* counter = m_PrizeLine.Get())
            counter->RemoveFromLine(customer);
        m_PrizeLine = nullptr;
        HandBack();
        return;
    }
}

void ArcadeBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ArcadeBehaviour>("ArcadeBehaviour");
}

// Null before a machine is taken, after play has ended, or when the machine has gone.
Line* ArcadeBehaviour::GetMachine() const
{
    return m_Machine.Get();
}

Line* ArcadeBehaviour::GetPrizeLine() const
{
    return m_PrizeLine.Get();
}
