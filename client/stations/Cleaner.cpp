/*
 * Drives a cleaner, human or robot, between its staff room and dirty theaters. OnUpdateInternal
 * makes the decisions of each tick: taking a job, wandering while idle and running the cleaning
 * clock. The walks between are chained by arrival callbacks, where each WalkTo names the method
 * that continues the job. A human fetches a cart from its dock, parks it in the theater and brings
 * it back, while a robot goes directly to the cleaning positions and returns to its own dock.
 * m_State ties both halves together, since it decides which parts of the tick apply.
 */
#include "stations/Cleaner.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "stations/Line.h"
#include "stations/RoboSpin.h"
#include "stations/Station.h"
#include "stations/Theater.h"
#include "stations/Waypoint.h"
#include "tuning/TuningValue.h"
#include "world/CameraFocus.h"
#include "world/WorldRadialFill.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"

#include <algorithm>
#include <limits>

namespace
{
// Draws of a staff-room spot an idle human makes per tick before it waits for the next.
constexpr int SPOT_DRAWS = 10;
// Longest reaction delay before a free cleaner takes a job, seconds.
constexpr float MAX_REACTION_DELAY = 0.3f;
constexpr float CLEANING_STOP_OVERRIDE = 0.2f;
constexpr float CLEANING_POSITION_RADIUS = 0.5f;

// Snaps the object onto the parent by zeroing its local position and rotation. If either is null
// the object stays where it is, which lets callers pass an absent cart or mount.
void ParkUnder(Engine::Transform* object, Engine::Transform* parent)
{
    if (object == nullptr || parent == nullptr)
        return;
    object->SetParent(parent, false);
    object->SetLocalPosition(Engine::Vector3::Zero());
    object->SetLocalRotation(Engine::Quaternion::Identity());
}
} // namespace

// ---- creation and set-up ---------------------------------------------------------------------------

void Cleaner::Awake()
{
    Person::Awake();
    // A robot has no outfits or cart dock to set up. Its animator stays off until TakeJob switches
    // it on.
    if (m_CleanerType == ECleanerType::Robot)
    {
        SetAnimatorEnabled(false);
        if (m_RoboSpin.Get() == nullptr)
            m_RoboSpin = GetComponentInChildren<RoboSpin>(true);
        return;
    }
    std::vector<Engine::GameObject*> outfits;
    for (const auto& entry : m_Visuals)
        if (Engine::GameObject* outfit = entry.Get())
            outfits.push_back(outfit);
    // All outfits go off before one is drawn, so exactly one shows whatever the scene had active.
    // The draw uses the list size as its upper bound and so relies on the integer Range excluding
    // that bound.
    for (Engine::GameObject* outfit : outfits)
        outfit->SetActive(false);
    if (!outfits.empty())
        outfits[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(outfits.size())))]
            ->SetActive(true);
    if (m_HumanModel.Get() == nullptr)
        m_HumanModel = GetComponentInChildren<HumanModel>(true);
    CreateCleaningCartDock();
}

// Records the cart's home pose in a separate object, because the cart itself is later moved to the
// mount and into theaters. The dock hangs under the grandparent so that it does not follow the
// cleaner around. The pose is set in world terms after parenting, so it matches the cart's
// wherever the grandparent stands.
void Cleaner::CreateCleaningCartDock()
{
    Engine::Transform* own = GetTransform();
    Engine::Transform* parent = own->GetParent();
    Engine::Transform* grandparent = parent != nullptr ? parent->GetParent() : nullptr;
    Engine::GameObject* dock = Engine::GameObject::Create("CleaningCartDock");
    Engine::Transform* dockTransform = dock->GetTransform();
    if (grandparent != nullptr)
        dockTransform->SetParent(grandparent, false);
    const Engine::Transform* cart = m_Cart.Get();
    const Engine::Transform* source = cart != nullptr ? cart : own;
    dockTransform->SetPosition(source->GetPosition());
    dockTransform->SetRotation(source->GetRotation());
    m_CleaningCartDock = dock;
}

void Cleaner::OnEnable()
{
    Person::OnEnable();
    const GameManager* game = GameManager::Instance();
    if (!m_Initialized && game != nullptr && game->BootflowComplete)
    {
        Initialize();
        return;
    }
    // Back from a pause of the object: the walk under way resumes once the map's mesh can carry it.
    const SimManager* sim = SimManager::Instance();
    // The mesh counts as usable when there is no simulation manager, when the map does not use a
    // dynamic mesh, or when the dynamic one has loaded.
    const bool meshUsable = sim == nullptr || !sim->IsUsingDynamicNavmesh() || sim->IsDynamicNavmeshLoaded();
    if (meshUsable && m_ResumeArrive != nullptr && !HasArrived())
    {
        // A negative radius marks a walk that was started without one, so the matching WalkTo
        // overload is repeated with the same callback.
        if (m_ResumeRadius >= 0.0f)
            WalkTo(GetCurrentTarget(), m_ResumeRadius, m_ResumeArrive);
        else
            WalkTo(GetCurrentTarget(), m_ResumeArrive);
    }
}

void Cleaner::Initialize()
{
    if (m_Agent.Get() == nullptr)
        m_Agent = GetComponent<Engine::Navigation::NavMeshAgent>();
    m_State = ECleanerState::WaitForDirtyTheater;
    m_StaffRoom = GetComponentInParent<Station>(true);
    if (m_StaffRoom.Get() == nullptr)
        Engine::Debug::LogError(GetName() +
                                ": a cleaner belongs to a staff-room station, and none is above it");

    // The simulation manager's speed takes precedence, then the tuning value; with neither, the
    // agent keeps the speed it already has.
    if (const SimManager* sim = SimManager::Instance())
        SetAgentSpeed(sim->GetCleanerWalkSpeed());
    else if (const TuningValue speed("gameplay", {"cleaners", "WalkingSpeed"}); speed.IsPresent())
        SetAgentSpeed(
            static_cast<float>(speed.Number(SimManager::DEFAULT_WALKING_SPEED, SimManager::WALKING_SPEED)));

    const TuningValue moveTime("gameplay", {"cleaners", "MoveTime"});
    const TuningValue low("gameplay", {"cleaners", "MoveTime", 0});
    const TuningValue high("gameplay", {"cleaners", "MoveTime", 1});
    const double from = low.Number(m_MinMoveTime, TuningValue::SECONDS);
    const double to = high.Number(m_MaxMoveTime, TuningValue::SECONDS);
    // The two limits are replaced together or not at all. Tuning of 4 and 9 is taken, while 9 and
    // 4, or a pair with one entry missing, leaves both fields as they were and is reported.
    if (low.Node().IsNumber() && high.Node().IsNumber() && from <= to)
    {
        m_MinMoveTime = static_cast<float>(from);
        m_MaxMoveTime = static_cast<float>(to);
    }
    else
    {
        moveTime.Report("not two ascending numbers of seconds", TuningValue::Format(m_MinMoveTime) + " to " +
                                                                    TuningValue::Format(m_MaxMoveTime) +
                                                                    " s");
    }
    const Engine::Navigation::NavMeshAgent* agent = GetAgent();
    // Read back from the agent, so it must follow the speed set-up above. This is the speed
    // restored whenever a job starts or a theater is left.
    m_NormalWalkSpeed = agent != nullptr ? agent->GetSpeed() : m_CleanWalkSpeed;
    HideRing();
    m_Initialized = true;
    Stand();
}

// ---- per tick --------------------------------------------------------------------------------------

void Cleaner::OnUpdate()
{
    Person::OnUpdate();
    OnUpdateInternal();
}

void Cleaner::OnUpdateInternal()
{
    if (!GetEnabled() || !m_Initialized)
        return;
    if (!HandleAutoClean())
        return;
    UpdateRoboSpin();
    TakeSpotWhenIdle();
    // The reaction delay is evaluated only once a theater has been found, so it does not run down
    // while there is nothing to clean. Taking the job ahead of WanderWhenIdle matters too: the new
    // state stops the wander from replacing the walk just begun.
    if (m_State == ECleanerState::WaitForDirtyTheater || m_State == ECleanerState::ReturnToStaffRoom)
        if (Theater* theater = FindDirtyTheater(); theater != nullptr && ReactionDelayElapsed())
            TakeJob(theater);
    WanderWhenIdle();
    // The clock below also runs in MoveToSeat, so the walk to a position uses up part of that
    // position's time.
    if (m_State != ECleanerState::MoveToSeat && m_State != ECleanerState::CleanSeat)
        return;
    Theater* theater = m_Theater.Get();
    if (theater == nullptr || !theater->IsWaitingToBeCleaned())
    {
        // Cleaned another way (the cleaning service, a developer command) or gone.
        LeaveTheater();
        return;
    }
    if (!AdvanceCleaningClock(m_StaffRoom.Get()))
        return;
    // With three positions the index goes from 0 to 1 and 2, each starting another walk, and
    // reaching 3 finishes the theater. With an empty list the first step already ends the job.
    ++m_CleaningPosIndex;
    if (m_CleaningPosIndex < static_cast<int>(m_CleaningPositions.size()))
    {
        MoveToSeat();
        return;
    }
    theater->MarkAsCleaned();
    LeaveTheater();
}

// Returns false to skip the rest of the tick. While automatic cleaning is active, idle and
// homebound cleaners do nothing further, one still on its way out is turned back, and one already
// in a theater carries on with its steps.
bool Cleaner::HandleAutoClean()
{
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr || !sim->GetAutoCleanActive())
        return true;
    switch (m_State)
    {
    case ECleanerState::WaitForDirtyTheater:
    case ECleanerState::ReturnToStaffRoom:
        return false;
    case ECleanerState::GetCart:
    case ECleanerState::MoveToTheater:
        ReturnToStaffRoom();
        return true;
    case ECleanerState::MoveToSeat:
    case ECleanerState::CleanSeat:
    case ECleanerState::LeaveTheater:
        return true;
    }
    return true;
}

void Cleaner::UpdateRoboSpin()
{
    if (m_CleanerType != ECleanerType::Robot)
        return;
    if (RoboSpin* spin = m_RoboSpin.Get())
        spin->UpdateRotation(Engine::Time::GetDeltaTime());
}

void Cleaner::TakeSpotWhenIdle()
{
    // Covers a cleaner that is waiting without a spot, as after Initialize. If the staff room
    // gives none, m_Line stays null and the next idle tick asks again.
    if (m_CleanerType == ECleanerType::Human && m_State == ECleanerState::WaitForDirtyTheater &&
        m_Line.Get() == nullptr)
        TakeShortestSpot();
}

void Cleaner::TakeShortestSpot()
{
    Station* staffRoom = m_StaffRoom.Get();
    Line* spot = staffRoom != nullptr ? staffRoom->AddPersonToLine(nullptr, nullptr) : nullptr;
    m_Line = spot;
    if (spot != nullptr)
        WalkTo(spot->GetLinePosition(0), &Cleaner::MatchRotation);
}

Theater* Cleaner::FindDirtyTheater() const
{
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr)
        return nullptr;
    Theater* best = nullptr;
    float bestDirtyTime = 0.0f;
    for (int i = 0; i < sim->GetNumberOfTheaters(); ++i)
    {
        // A theater that already has a cleaner is passed over, which keeps two cleaners from
        // heading for the same one.
        Theater* theater = sim->GetTheater(i);
        if (theater == nullptr || !theater->IsUnlocked() || !theater->IsWaitingToBeCleaned() ||
            theater->Cleaner.Get() != nullptr)
            continue;
        // Strictly greater: the first of equally dirty theaters wins, and one just dirtied (0) waits.
        if (theater->GetDirtyTime() > bestDirtyTime)
        {
            best = theater;
            bestDirtyTime = theater->GetDirtyTime();
        }
    }
    return best;
}

bool Cleaner::ReactionDelayElapsed()
{
    // A negative timer means that no delay is pending, so a new one is drawn. A draw of 0.05 with
    // ticks of 0.02 leaves 0.03, then 0.01, then -0.01, and the third call returns true. The value
    // left negative makes the next job draw afresh.
    if (m_SleepTimer < 0.0f)
        m_SleepTimer = Engine::Random::Range(0.0f, MAX_REACTION_DELAY);
    m_SleepTimer -= Engine::Time::GetDeltaTime();
    return m_SleepTimer < 0.0f;
}

void Cleaner::TakeJob(Theater* theater)
{
    // Idle walking leaves the agent at m_CleanWalkSpeed, so the normal speed is restored for the
    // trip.
    SetAgentSpeed(m_NormalWalkSpeed);
    // Reserves the theater at once, before the walk, since FindDirtyTheater checks this reference.
    theater->Cleaner = this;
    m_Theater = theater;
    m_CleaningPositions = theater->GetCleaningPositions();
    m_CleaningPosIndex = 0;
    if (m_CleanerType == ECleanerType::Robot)
    {
        m_State = ECleanerState::MoveToTheater;
        if (RoboSpin* spin = m_RoboSpin.Get())
            spin->SetActivated(true);
        SetAnimatorEnabled(true);
        const Line* first = CurrentCleaningPosition();
        WalkTo(first != nullptr ? first->GetLinePosition(0) : CleaningPointOf(theater), &Cleaner::MoveToSeat);
        return;
    }
    if (m_State == ECleanerState::ReturnToStaffRoom)
    {
        // Still pushing the cart: straight on to the next theater.
        m_State = ECleanerState::MoveToTheater;
        WalkTo(CleaningPointOf(theater), &Cleaner::MoveToSeat);
        return;
    }
    // Has to come before the walk: a seated cleaner's navigation agent is disabled, and LeaveSpot
    // stands it up, which enables the agent again.
    LeaveSpot();
    m_State = ECleanerState::GetCart;
    if (const Engine::GameObject* dock = m_CleaningCartDock.Get())
        WalkTo(dock->GetTransform()->GetPosition(), &Cleaner::GrabCart);
    else
        GrabCart();
}

void Cleaner::LeaveSpot()
{
    Line* spot = m_Line.Get();
    if (spot == nullptr)
        return;
    if (spot->Sit())
        Stand();
    // Gives up the place held in the spot, so that another idle cleaner can draw it.
    spot->PopFrontOfLine();
    m_Line = nullptr;
}

void Cleaner::WanderWhenIdle()
{
    if (m_CleanerType != ECleanerType::Human || m_State != ECleanerState::WaitForDirtyTheater)
        return;
    m_MoveTimer -= Engine::Time::GetDeltaTime();
    if (m_MoveTimer > 0.0f)
        return;
    SetAgentSpeed(m_CleanWalkSpeed);
    Station* staffRoom = m_StaffRoom.Get();
    if (staffRoom == nullptr)
        return;
    const Line* current = m_Line.Get();
    // From a seat only standing spots are accepted, so a cleaner does not move from one seat
    // straight to another.
    const bool onSeat = current != nullptr && current->Sit();
    // If no draw finds a suitable spot, the timer stays expired and the search is repeated on the
    // next tick.
    for (int draw = 0; draw < SPOT_DRAWS; ++draw)
    {
        Line* spot = staffRoom->GetRandomLine();
        if (spot == nullptr || spot->GetNumOfPeopleInLineAndMovingToLine() > 0 || (onSeat && spot->Sit()))
            continue;
        Stand();
        if (Line* old = m_Line.Get())
            old->PopFrontOfLine();
        spot->AddCustomerToLine(nullptr, nullptr);
        m_Line = spot;
        // Holds the timer off during the walk, since subtracting a frame's time from the largest
        // float does not change it. MatchRotation draws the real pause on arrival; without this
        // the cleaner would pick another spot while still walking.
        m_MoveTimer = std::numeric_limits<float>::max();
        WalkTo(spot->GetLinePosition(0), &Cleaner::MatchRotation);
        return;
    }
}

// Keeps two clocks with the same step: m_ActionTime counts down for the current position, and
// m_TotalActionTime counts up over the whole theater to fill the ring. With an action time of 12
// and four positions each gets 3 seconds, and after 6 the ring is half full. A modifier of 2
// halves the real time needed. Without a staff room the total is zero and the ring shows full.
bool Cleaner::AdvanceCleaningClock(const Station* staffRoom)
{
    const float modifier = staffRoom != nullptr ? staffRoom->GetDeltaTimeModifier() : 1.0f;
    const float step = Engine::Time::GetDeltaTime() * modifier;
    m_ActionTime -= step;
    m_TotalActionTime += step;
    const float total = staffRoom != nullptr ? staffRoom->GetActionTime() : 0.0f;
    ShowRing(total > 0.0f ? m_TotalActionTime / total : 1.0f,
             staffRoom != nullptr && staffRoom->HasManagerAssigned());
    return m_ActionTime < 0.0f;
}

// ---- arrival callbacks -------------------------------------------------------------------------------

void Cleaner::MoveToSeat()
{
    Theater* theater = m_Theater.Get();
    if (theater == nullptr)
    {
        LeaveTheater();
        return;
    }
    SetAgentSpeed(m_CleanWalkSpeed);
    const Station* staffRoom = m_StaffRoom.Get();
    // A theater with no positions at all is cleaned at its cleaning point in one go.
    const std::size_t positions = std::max<std::size_t>(m_CleaningPositions.size(), 1);
    m_ActionTime = (staffRoom != nullptr ? staffRoom->GetActionTime() : 0.0f) / static_cast<float>(positions);
    SetArms(0.0f);
    Engine::Transform* cart = m_Cart.Get();
    // True on the first position only, while the cart still hangs on the mount; later calls leave
    // it parked in the theater. The check for a null mount keeps a cart without a parent from
    // matching a missing mount.
    if (cart != nullptr && cart->GetParent() == m_CartMount.Get() && m_CartMount.Get() != nullptr)
    {
        Engine::Transform* point = theater->GetCleaningPos();
        ParkUnder(cart, point != nullptr ? point : theater->GetTransform());
    }
    SetStopOverride(CLEANING_STOP_OVERRIDE);
    const Line* position = CurrentCleaningPosition();
    WalkTo(position != nullptr ? position->GetLinePosition(0) : CleaningPointOf(theater),
           CLEANING_POSITION_RADIUS, &Cleaner::CleanSeat);
    m_State = ECleanerState::MoveToSeat;
}

void Cleaner::CleanSeat()
{
    // Only records the arrival. The position's time was set in MoveToSeat and is already running.
    m_State = ECleanerState::CleanSeat;
}

void Cleaner::LeaveTheater()
{
    // Cleared here so that the ring starts from empty in the next theater.
    m_TotalActionTime = 0.0f;
    HideRing();
    m_State = ECleanerState::LeaveTheater;
    SetAgentSpeed(m_NormalWalkSpeed);
    // The early arrival is for the cleaning positions only: a cleaner arriving home early would walk
    // on and turn away from the heading its dock or spot gives it.
    SetStopOverride(0.0f);
    const Theater* theater = m_Theater.Get();
    // The point is taken before m_Theater is cleared, because the human still has to walk there
    // for the cart. Without a theater the cleaner's own position stands in, and the chain goes on
    // from where it is.
    const Engine::Vector3 cleaningPoint =
        theater != nullptr ? CleaningPointOf(theater) : GetTransform()->GetPosition();
    m_Theater = nullptr;
    if (m_CleanerType == ECleanerType::Robot)
    {
        m_State = ECleanerState::ReturnToStaffRoom;
        WalkTo(RoboDockPosition(), &Cleaner::ArrivedAtRoboDock);
        return;
    }
    // The cart waits at the cleaning point.
    WalkTo(cleaningPoint, &Cleaner::ReturnToStaffRoom);
}

void Cleaner::ReturnToStaffRoom()
{
    if (m_Cart.Get() != nullptr)
        HangCartOnMount();
    // From this state on the cleaner can take another job. A human then has the cart with it
    // already, which is why TakeJob skips the dock in this case.
    m_State = ECleanerState::ReturnToStaffRoom;
    if (m_CleanerType == ECleanerType::Robot)
    {
        WalkTo(RoboDockPosition(), &Cleaner::ArrivedAtRoboDock);
        return;
    }
    const Engine::GameObject* dock = m_CleaningCartDock.Get();
    WalkTo(dock != nullptr ? dock->GetTransform()->GetPosition() : GetTransform()->GetPosition(),
           &Cleaner::WaitForDirtyTheater);
}

void Cleaner::WaitForDirtyTheater()
{
    SetAgentSpeed(m_CleanWalkSpeed);
    SetArms(0.0f);
    m_State = ECleanerState::WaitForDirtyTheater;
    // Puts the cart back in its home pose, where GrabCart will fetch it for the next job.
    if (Engine::GameObject* dock = m_CleaningCartDock.Get())
        ParkUnder(m_Cart.Get(), dock->GetTransform());
    TakeShortestSpot();
}

void Cleaner::GrabCart()
{
    HangCartOnMount();
    m_State = ECleanerState::MoveToTheater;
    const Theater* theater = m_Theater.Get();
    // The theater may have gone while the cleaner walked to the dock; the trip then turns into a
    // return with the cart in hand.
    if (theater == nullptr)
    {
        ReturnToStaffRoom();
        return;
    }
    WalkTo(CleaningPointOf(theater), &Cleaner::MoveToSeat);
}

void Cleaner::ArrivedAtRoboDock()
{
    if (RoboSpin* spin = m_RoboSpin.Get())
        spin->SetActivated(false);
    SetAnimatorEnabled(false);
    if (const Engine::Transform* dock = m_RobotCleanerDock.Get())
        GetTransform()->SetRotation(dock->GetRotation());
    // Until this point the robot was in ReturnToStaffRoom and could be sent to another theater
    // without docking first.
    m_State = ECleanerState::WaitForDirtyTheater;
}

void Cleaner::MatchRotation()
{
    Line* spot = m_Line.Get();
    if (spot != nullptr)
    {
        GetTransform()->SetRotation(spot->GetTransform()->GetRotation());
        if (spot->Sit())
            Sit(spot);
        SetArms(spot->GetArmRotation());
    }
    // Drawn even when the spot is gone, because WanderWhenIdle has put the timer out of reach and
    // the cleaner would otherwise stop wandering.
    m_MoveTimer = Engine::Random::Range(m_MinMoveTime, m_MaxMoveTime);
}

// ---- poses, the cart and the ring -------------------------------------------------------------------

void Cleaner::Sit(Line* seat)
{
    // The agent stays off for as long as the cleaner sits. Stand must run before the next walk, as
    // LeaveSpot and WanderWhenIdle see to.
    SetNavAgentEnabled(false);
    if (HumanModel* rig = m_HumanModel.Get())
    {
        rig->Sit();
        // Only the model is raised to the seat's height; the cleaner's own transform stays at the
        // spot.
        rig->GetTransform()->SetLocalPosition({0.0f, seat != nullptr ? seat->GetSitHeight() : 0.0f, 0.0f});
    }
}

// Reverses Sit: the model drops back to its origin, the arms go down and the agent is enabled. It
// is also called on cleaners that are not seated, and for one without a model it only enables the
// agent.
void Cleaner::Stand()
{
    if (HumanModel* rig = m_HumanModel.Get())
    {
        rig->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
        rig->Stand();
        rig->RotateArms(0.0f);
    }
    SetNavAgentEnabled(true);
}

// Judges the cart by what it shows: one active child other than a camera focus is enough. A cart
// that is empty or holds only a focus object counts as locked.
bool Cleaner::IsCleaningCartUnlocked() const
{
    const Engine::Transform* cart = m_Cart.Get();
    if (cart == nullptr)
        return false;
    for (const Engine::Transform* child : cart->GetChildren())
        if (child->GetGameObject()->GetActiveInHierarchy() && child->GetComponent<CameraFocus>() == nullptr)
            return true;
    return false;
}

void Cleaner::HangCartOnMount()
{
    ParkUnder(m_Cart.Get(), m_CartMount.Get());
    // The arms go to the pushing pose only for a cart that can be seen, so a cleaner with a locked
    // cart walks normally.
    if (IsCleaningCartUnlocked() && m_HumanModel.Get() != nullptr)
        SetArms(m_CartArmRotation);
}

void Cleaner::SetArms(float degrees)
{
    if (HumanModel* rig = m_HumanModel.Get())
        rig->RotateArms(degrees);
}

void Cleaner::ShowRing(float fill, bool fast)
{
    WorldRadialFill* ring = m_RadialFill.Get();
    if (ring == nullptr)
        return;
    ring->GetGameObject()->SetActive(true);
    // Copies the camera's rotation on each call, so the ring keeps facing the view as the camera
    // turns.
    if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
        ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    ring->SetFill(fill);
    if (ring->GetFast() != fast)
        ring->SetFast(fast);
}

void Cleaner::HideRing()
{
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(false);
}

// ---- helpers -----------------------------------------------------------------------------------------

void Cleaner::SetAgentSpeed(float speed)
{
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetSpeed(speed);
}

void Cleaner::SetAnimatorEnabled(bool enabled)
{
    if (Engine::Animator* animator = GetLocomotorAnimator())
        animator->SetEnabled(enabled);
}

void Cleaner::WalkTo(Engine::Vector3 target, void (Cleaner::*onArrive)())
{
    // The target's callback and radius are kept so that OnEnable can restart an interrupted walk.
    // A null callback means that nothing is resumed.
    m_ResumeArrive = onArrive;
    m_ResumeRadius = -1.0f;
    Person::MoveTo(target, onArrive != nullptr ? ArrivalCallback([this, onArrive] { (this->*onArrive)(); })
                                               : ArrivalCallback());
}

void Cleaner::WalkTo(Engine::Vector3 target, float radius, void (Cleaner::*onArrive)())
{
    m_ResumeArrive = onArrive;
    m_ResumeRadius = radius;
    Locomotor::MoveTo(target, radius,
                      onArrive != nullptr ? ArrivalCallback([this, onArrive] { (this->*onArrive)(); })
                                          : ArrivalCallback());
}

// Prefers the theater's cleaning point, then its station waypoint, then the theater's own
// position, so a theater lacking the first two still gives the cleaner somewhere to go.
Engine::Vector3 Cleaner::CleaningPointOf(const Theater* theater)
{
    if (theater == nullptr)
        return Engine::Vector3::Zero();
    if (const Engine::Transform* point = theater->GetCleaningPos())
        return point->GetPosition();
    if (const Waypoint* waypoint = theater->GetStationWaypoint())
        return waypoint->GetTransform()->GetPosition();
    return theater->GetTransform()->GetPosition();
}

Engine::Vector3 Cleaner::RoboDockPosition() const
{
    const Engine::Transform* dock = m_RobotCleanerDock.Get();
    // Without a dock the robot's target is where it already stands, so its return ends on the
    // spot.
    return dock != nullptr ? dock->GetPosition() : GetTransform()->GetPosition();
}

Line* Cleaner::CurrentCleaningPosition() const
{
    // Null for an index outside the list, which includes an empty list. TakeJob and MoveToSeat
    // then use the theater's cleaning point instead.
    if (m_CleaningPosIndex < 0 || m_CleaningPosIndex >= static_cast<int>(m_CleaningPositions.size()))
        return nullptr;
    return m_CleaningPositions[static_cast<std::size_t>(m_CleaningPosIndex)].Get();
}

Theater* Cleaner::GetTheater() const
{
    return m_Theater.Get();
}

Station* Cleaner::GetStaffRoom() const
{
    return m_StaffRoom.Get();
}

Line* Cleaner::GetSpot() const
{
    return m_Line.Get();
}

Engine::GameObject* Cleaner::GetCleaningCartDock() const
{
    return m_CleaningCartDock.Get();
}

void Cleaner::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Cleaner>("Cleaner");
    RegisterFields<Cleaner>(builder);
}
