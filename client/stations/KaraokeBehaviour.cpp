/*
 * Runs one customer's karaoke visit as a small state machine. Init picks a microphone, the floor
 * or the queue and starts a walk; the end of each walk or timer arrives in OnStateComplete, which
 * moves the visit on. Only the wait at the head of the line is polled, through OnUpdate. At most
 * one of m_Mic and m_DanceFloor is set during a visit, and that choice decides how the action
 * starts and how it is undone.
 */
#include "stations/KaraokeBehaviour.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/Crowd.h"
#include "stations/Karaoke.h"
#include "stations/Line.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

// Turns the area's index into a mask bit: index 3 gives 1 << 3 = 8. An index outside 0 to 31 has
// no bit in a 32-bit mask, so the result is 0, which names no area.
int KaraokeBehaviour::DanceFloorMask()
{
    const int area = Engine::Navigation::NavMesh::GetAreaFromName(DANCE_FLOOR);
    if (area < 0 || area >= 32)
    {
        // Reported once a process: every dancer asks.
        static bool reported = false;
        if (!reported)
            Engine::Debug::LogWarning(
                "The navigation mesh has no area \"DanceFloor\"; dancers keep their area mask");
        reported = true;
        return 0;
    }
    return 1 << area;
}

void KaraokeBehaviour::Init(Station* karaokeBar, Customer* customer,
                            Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(karaokeBar, customer, behaviourType);
    m_KaraokeBar = dynamic_cast<Karaoke*>(karaokeBar);
    // References from an earlier visit must not survive: OnStateComplete tests m_Mic first, so a
    // stale one would make a dancer look like a singer.
    m_Mic = nullptr;
    m_DanceFloor = nullptr;
    m_StationLine = nullptr;
    Karaoke* karaoke = m_KaraokeBar.Get();
    if (karaoke == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError("KaraokeBehaviour was handed a customer for a station that is no karaoke");
        HandBack();
        return;
    }
    // FindMicrophone has already entered the customer when it returns, so the place is held during
    // the walk. The same goes for Dance below.
    if (Line* mic = karaoke->FindMicrophone(customer))
    {
        m_Mic = mic;
        m_State = KaraokeState::GoToMicOrDance;
        WalkTo(mic->GetNextLinePosition());
        return;
    }
    if (Crowd* floor = karaoke->Dance(customer))
    {
        StartDancing(floor);
        return;
    }
    // The line keeps the callback beyond this call. Comparing visit numbers drops a call that
    // belongs to an earlier visit once this behaviour has begun another.
    const std::uint32_t visit = GetVisitCount();
    Line* line = karaoke->AddPersonToLine(customer,
                                          [this, visit]
                                          {
                                              if (GetVisitCount() == visit)
                                                  OnReachedHeadOfLine();
                                          });
    if (line == nullptr)
    {
        Engine::Debug::LogWarning(karaoke->StationID() + " has no line; the customer passes it by");
        HandBack();
        return;
    }
    m_StationLine = line;
    m_State = KaraokeState::JoinLine;
    WalkTo(line->GetNextLinePosition());
}

// Expects a floor on which Dance has already entered the customer. The area mask is widened before
// the walk starts, as the path has to be able to cross the dance floor; the end of the dance takes
// the mask back.
void KaraokeBehaviour::StartDancing(Crowd* floor)
{
    m_DanceFloor = floor;
    GetCustomer()->AddAgentMask(DanceFloorMask());
    m_State = KaraokeState::GoToMicOrDance;
    WalkTo(floor->GetNextLinePosition());
}

void KaraokeBehaviour::SetDance(int dance)
{
    if (Engine::Animator* animator = GetCustomer()->GetAnimator())
        animator->SetInteger(DANCE_FLOOR, dance);
}

void KaraokeBehaviour::OnReachedHeadOfLine()
{
    Customer* customer = GetCustomer();
    // Both the line's callback and the end of the walk can lead here. The first call changes the
    // state, so a second one returns at once and the customer is not registered for updates twice.
    if (!IsInControl() || m_State != KaraokeState::JoinLine || customer == nullptr)
        return;
    if (const Line* line = m_StationLine.Get())
        customer->GetTransform()->SetRotation(line->GetTransform()->GetRotation());
    m_State = KaraokeState::WaitForFreeMicOrDance;
    if (const auto& pauseSim = SimManager::GetServices().PauseSim; pauseSim && pauseSim())
        EventManager::Raise(GameEvents::ReachedHeadOfLine(customer, m_KaraokeBar.Get()));
    RegisterUpdate();
}

void KaraokeBehaviour::OnUpdate()
{
    if (!IsInControl() || m_State != KaraokeState::WaitForFreeMicOrDance)
        return;
    Karaoke* karaoke = m_KaraokeBar.Get();
    Customer* customer = GetCustomer();
    if (karaoke == nullptr)
        return;
    // A microphone comes first, and the floor is asked only if none was free. Asking both would
    // enter the customer in two places.
    Line* mic = karaoke->FindMicrophone(customer);
    Crowd* floor = mic == nullptr ? karaoke->Dance(customer) : nullptr;
    if (mic == nullptr && floor == nullptr)
        return;
    // The place in the queue is given up only once another is secured. The customer is at the
    // front in this state, so popping the front removes the right one.
    if (Line* line = m_StationLine.Get())
        line->PopFrontOfLine();
    m_StationLine = nullptr;
    // Polling has to stop here, or the next frame would claim a further place.
    DeregisterUpdate();
    if (mic != nullptr)
    {
        m_Mic = mic;
        m_State = KaraokeState::GoToMicOrDance;
        WalkTo(mic->GetNextLinePosition());
        return;
    }
    StartDancing(floor);
}

void KaraokeBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    Karaoke* karaoke = m_KaraokeBar.Get();
    if (customer == nullptr || karaoke == nullptr)
        return;
    switch (m_State)
    {
    case KaraokeState::JoinLine:
    {
        const Line* line = m_StationLine.Get();
        if (line != nullptr)
            customer->GetTransform()->SetRotation(line->GetTransform()->GetRotation());
        // A customer who arrives further back stays in JoinLine and goes on when the line's
        // callback reports the head.
        if (line != nullptr && line->IsHeadOfLine(customer))
            OnReachedHeadOfLine();
        return;
    }
    // This state ends through OnUpdate, not through a finished walk or timer.
    case KaraokeState::WaitForFreeMicOrDance:
        return;
    case KaraokeState::GoToMicOrDance:
        if (const Line* mic = m_Mic.Get())
        {
            customer->GetTransform()->SetRotation(mic->GetTransform()->GetRotation());
            karaoke->PlayAudio();
        }
        else if (const Crowd* floor = m_DanceFloor.Get())
        {
            customer->GetTransform()->SetRotation(floor->GetTransform()->GetRotation());
            // The upper bound is exclusive: with m_numDances at 2, Range(1, 3) yields 1 or 2. The
            // value 0 is kept for not dancing.
            SetDance(Engine::Random::Range(1, m_numDances + 1));
        }
        // The plain timer follows the station's action time while it runs.
        StartActionTimer(karaoke->GetActionTime(), karaoke->HasManagerAssigned(), false, 0.0f);
        m_State = KaraokeState::SingOrDance;
        return;
    case KaraokeState::SingOrDance:
        if (Line* mic = m_Mic.Get())
        {
            // The singer leaves first because StopAudio looks for anybody still at a microphone.
            mic->RemoveFromLine(customer);
            karaoke->StopAudio();
        }
        else if (Crowd* floor = m_DanceFloor.Get())
        {
            SetDance(0);
            floor->RemoveFromLine(customer);
            // Undoes the mask added in StartDancing, so the customer does not carry access to the
            // floor into later walks.
            customer->RemoveAgentMask(DanceFloorMask());
        }
        m_Mic = nullptr;
        m_DanceFloor = nullptr;
        // The service is booked while the customer is still under this behaviour's control;
        // handing back is the last step of the visit.
        BookService();
        HandBack();
        return;
    }
}

Line* KaraokeBehaviour::GetMic() const
{
    return m_Mic.Get();
}

Crowd* KaraokeBehaviour::GetDanceFloor() const
{
    return m_DanceFloor.Get();
}

Line* KaraokeBehaviour::GetStationLine() const
{
    return m_StationLine.Get();
}

void KaraokeBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<KaraokeBehaviour>("KaraokeBehaviour");
}
