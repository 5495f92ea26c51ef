/*
 * Drives one customer through a laser-tag visit as a state machine. Init and RegisterWithTeam
 * reserve a gun and a cover, OnStateComplete moves the visit on from a finished step, and OnUpdate
 * does the per-frame work of waiting, turning and shooting. The cover is claimed before the
 * customer walks to it, so the waypoint's occupancy is state shared with the other players, who
 * pick targets by it. Arena, covers and gun are held as weak references and fetched anew in each
 * method, hence the null checks throughout.
 */
#include "stations/LaserTagBehaviour.h"

#include "simulation/Customer.h"
#include "simulation/HumanModel.h"
#include "stations/LaserTag.h"
#include "stations/LaserTagGun.h"
#include "stations/LaserTagWaypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Degrees per radian, 180 / pi. The angles from acos and ANGULAR_SPEED are in radians, while
// AngleAxis and RotateArm are given degrees.
constexpr float kDegrees = 57.29577951308232f;
// The straight-arm pose's x angle (-50 degrees) read in [0, 360).
constexpr float kStraightArmX = 310.0f;
} // namespace

void LaserTagBehaviour::Init(Station* station, Customer* customer,
                             Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_LaserTag = GetStation<LaserTag>();
    m_Team = 0;
    m_CoverWaypoint = nullptr;
    m_EnemyTarget = nullptr;
    m_Gun = nullptr;
    m_NoGun = false;
    LaserTag* arena = m_LaserTag.Get();
    // Handing back here comes before RegisterUpdate, so a visit without an arena or a customer is
    // never registered for ticks by this method.
    if (arena == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "LaserTagBehaviour was handed a customer for a station that is no laser-tag arena");
        HandBack();
        return;
    }
    m_State = ELaserTagState::AtCounter;
    // Registered before the join is tried, because a customer that has to wait retries from
    // OnUpdate.
    RegisterUpdate();
    // The order matters: RegisterWithTeam reserves things, so it runs only when no match is on and
    // a team has room. If one of the first two tests stops it, m_NoGun is still false from above
    // and the customer waits instead of leaving.
    if (arena->IsMatchInProgress() || arena->AreTeamsFull() || !RegisterWithTeam())
    {
        if (m_NoGun)
        {
            Leave();
            return;
        }
        m_State = ELaserTagState::WaitForNextMatch;
        return;
    }
    StartCounter();
}

void LaserTagBehaviour::StartCounter()
{
    LaserTag* arena = m_LaserTag.Get();
    m_State = ELaserTagState::AtCounter;
    StartActionTimer(arena->GetCounterActionTime(), arena->HasManagerAssigned(), true, 0.0f);
}

void LaserTagBehaviour::Leave()
{
    // No gun for this customer: it leaves its line unserved, so that the line (and a match waiting
    // for it to empty) moves on.
    GetCustomer()->RemoveFromLine();
    HandBack();
}

// Works as all or nothing: team place, gun and cover are gathered in locals, and the members are
// written only once all three are there. A failure leaves m_NoGun telling the callers whether to
// give up (true) or to try again on a later update (false).
bool LaserTagBehaviour::RegisterWithTeam()
{
    LaserTag* arena = m_LaserTag.Get();
    m_NoGun = false;
    LaserTag::TeamData* team = arena != nullptr ? arena->AssignCustomerToTeam(this) : nullptr;
    if (team == nullptr)
        return false;
    LaserTagGun* gun = team->GetGun();
    LaserTagWaypoint* target = nullptr;
    // A free cover that already sees an enemy is preferred, and the call also fills in the target.
    // Without a gun no cover is looked for, since the join fails anyway.
    LaserTagWaypoint* cover =
        gun != nullptr ? arena->GetFreeWaypointWithOccupiedTarget(*team, target) : nullptr;
    if (gun != nullptr && cover == nullptr)
    {
        cover = arena->GetFreeWaypoint(*team);
        // The first player in has no occupied enemy cover to look at, so any free cover will do.
        // The target may then be unoccupied or null; FaceTarget copes with null, and firing begins
        // with a new search.
        target = cover != nullptr ? cover->GetRandomTarget() : nullptr;
    }
    if (gun == nullptr || cover == nullptr)
    {
        team->RemovePlayer(this);
        // Steps the team's gun index back only when a gun was handed out above, so that the next
        // customer to join can get it.
        if (gun != nullptr)
            --team->FreeGunIndex;
        m_NoGun = gun == nullptr;
        return false;
    }
    m_Team = arena->TeamNumber(team);
    m_Gun = gun;
    m_CoverWaypoint = cover;
    m_EnemyTarget = target;
    // Claimed now and not on arrival, so that the cover counts as occupied during the counter time
    // and the walk.
    cover->SetOccupyingPlayer(this);
    return true;
}

void LaserTagBehaviour::OnUpdate()
{
    LaserTag* arena = m_LaserTag.Get();
    if (!IsInControl() || arena == nullptr)
        return;
    switch (m_State)
    {
    case ELaserTagState::WaitForNextMatch:
        if (arena->IsMatchInProgress() || arena->AreTeamsFull())
            return;
        // Tried again on each update while there is room. A join that fails for lack of a cover
        // leaves m_NoGun false, and the customer keeps waiting.
        if (RegisterWithTeam())
            StartCounter();
        else if (m_NoGun)
            Leave();
        return;
    case ELaserTagState::WaitForMatchStart:
        FaceTarget();
        return;
    case ELaserTagState::FireAtTarget:
    {
        const LaserTagWaypoint* enemy = m_EnemyTarget.Get();
        // A target that is gone or whose cover has emptied skips both timers and goes straight to
        // FindTarget.
        if (enemy != nullptr && enemy->IsOccupied())
        {
            const float dt = Engine::Time::GetDeltaTime();
            FaceTarget();
            m_TimeToNextShot -= dt;
            // A shot ends the update before the switch timer is lowered, so a shot and a change of
            // target never fall in the same frame. With an interval of 1.2 s, shots come about 1.2
            // s apart, plus the part of a frame by which the timer overran.
            if (m_TimeToNextShot <= 0.0f)
            {
                if (LaserTagGun* gun = m_Gun.Get())
                    gun->Fire();
                m_TimeToNextShot = m_ShotInterval;
                return;
            }
            m_TimeToTargetSwitch -= dt;
            if (m_TimeToTargetSwitch > 0.0f)
                return;
            // Each switch draws a new shot interval, but the countdown already running is kept, so
            // the new interval first counts after the next shot.
            m_ShotInterval = Engine::Random::Range(SHOT_INTERVAL_MIN, SHOT_INTERVAL_MAX);
            m_TimeToTargetSwitch = Engine::Random::Range(TARGET_SWITCH_TIME_MIN, TARGET_SWITCH_TIME_MAX);
        }
        FindTarget();
        return;
    }
    default:
        return;
    }
}

void LaserTagBehaviour::OnStateComplete()
{
    LaserTag* arena = m_LaserTag.Get();
    if (!IsInControl() || arena == nullptr)
        return;
    Customer* customer = GetCustomer();
    switch (m_State)
    {
    case ELaserTagState::AtCounter:
    {
        LaserTagWaypoint* cover = m_CoverWaypoint.Get();
        customer->DisableAllProps();
        // Attached before it is rotated, because local Euler angles are relative to the parent.
        if (LaserTagGun* gun = m_Gun.Get())
        {
            customer->AttachObject(gun->GetGameObject(),
                                   cover != nullptr ? cover->GetGunArm() : HumanModel::EArms::RightArm);
            gun->GetTransform()->SetLocalEulerAngles(GUN_ROTATION);
            gun->GetGameObject()->SetActive(true);
        }
        customer->RemoveFromLine();
        BookService();
        // Set before the walk begins, so that the next OnStateComplete runs the arrival branch.
        // Without a cover there is no walk to end, and the direct call below takes that branch at
        // once.
        m_State = ELaserTagState::MoveToCover;
        if (cover != nullptr)
            WalkTo(cover->GetTransform()->GetPosition());
        else
            OnStateComplete();
        return;
    }
    case ELaserTagState::MoveToCover:
    {
        if (!arena->IsMatchInProgress())
        {
            arena->OnCustomerReadyToStartMatch();
            m_State = ELaserTagState::WaitForMatchStart;
        }
        else
        {
            // Reached when the match is already running: after a change of cover in mid-match, or
            // when the customer was still walking as the match began.
            m_State = ELaserTagState::FireAtTarget;
        }
        // A full interval passes before the first shot from a new cover. The switch timer is not
        // restarted.
        m_TimeToNextShot = m_ShotInterval;
        if (LaserTagWaypoint* cover = m_CoverWaypoint.Get())
            cover->SetOccupyingPlayer(this);
        // Must follow the change of state, because FaceTarget aims at the opponent only in
        // FireAtTarget and at the cover itself before that.
        OnTargetFound();
        return;
    }
    case ELaserTagState::WaitForMatchStart:
        OnMatchStart();
        return;
    default:
        return;
    }
}

// Has an effect only on a customer standing ready at its cover. One still walking ignores the call
// and starts firing when it arrives, so calling this twice does not restart the timers.
void LaserTagBehaviour::OnMatchStart()
{
    if (m_State != ELaserTagState::WaitForMatchStart)
        return;
    m_State = ELaserTagState::FireAtTarget;
    m_ShotInterval = Engine::Random::Range(SHOT_INTERVAL_MIN, SHOT_INTERVAL_MAX);
    m_TimeToNextShot = m_ShotInterval;
    m_TimeToTargetSwitch = Engine::Random::Range(TARGET_SWITCH_TIME_MIN, TARGET_SWITCH_TIME_MAX);
}

// The gun is hidden through m_Gun before that reference is cleared, and the customer is handed
// back last, when no team, target or cover is left in the members.
void LaserTagBehaviour::OnMatchEnd()
{
    if (!IsInControl())
        return;
    DeregisterUpdate();
    if (LaserTagGun* gun = m_Gun.Get())
        gun->GetGameObject()->SetActive(false);
    m_State = ELaserTagState::MatchComplete;
    m_Team = 0;
    m_EnemyTarget = nullptr;
    m_Gun = nullptr;
    m_CoverWaypoint = nullptr;
    GetCustomer()->DisableAllProps();
    HandBack();
}

// Moves the player to another cover, even in mid-match. A null waypoint changes nothing, so the
// player keeps its present cover and target.
void LaserTagBehaviour::SetCoverAndTarget(LaserTagWaypoint* waypoint, LaserTagWaypoint* target)
{
    if (waypoint == nullptr)
        return;
    m_State = ELaserTagState::MoveToCover;
    // The old cover is released only if this player still holds it, so another player's claim is
    // not wiped. Releasing before claiming also makes it work when both are the same waypoint,
    // which ends up occupied.
    if (LaserTagWaypoint* current = m_CoverWaypoint.Get();
        current != nullptr && current->GetOccupyingPlayer() == this)
        current->SetOccupyingPlayer(nullptr);
    m_CoverWaypoint = waypoint;
    waypoint->SetOccupyingPlayer(this);
    m_EnemyTarget = target;
    WalkTo(waypoint->GetTransform()->GetPosition());
}

// Looks for an enemy from the present cover, and may pick the same one again. When no visible
// cover is occupied, the target becomes null and the arena is asked to change this player's cover.
void LaserTagBehaviour::FindTarget()
{
    LaserTagWaypoint* cover = m_CoverWaypoint.Get();
    LaserTag* arena = m_LaserTag.Get();
    if (cover == nullptr || arena == nullptr)
        return;
    LaserTagWaypoint* enemy = cover->GetRandomOccupiedTarget();
    m_EnemyTarget = enemy;
    if (enemy == nullptr)
    {
        arena->ChangePlayerCover(this, arena->GetTeam(m_Team), false);
        return;
    }
    OnTargetFound();
}

// Only the heading turns, while the answer is the full direction to the aim point, height
// included. It is the direction wanted, not the one reached so far, so OnTargetFound can pose the
// arm before the turn is done.
Engine::Vector3 LaserTagBehaviour::FaceTarget()
{
    Engine::Transform* transform = GetCustomer()->GetTransform();
    const LaserTagWaypoint* enemy = m_EnemyTarget.Get();
    if (enemy == nullptr)
        return transform->GetForward();
    Engine::Vector3 aim = enemy->GetTransform()->GetPosition();
    // While firing, the aim follows the opponent's own position, which can be away from the cover,
    // since covers are claimed before the walk. If there is no opponent or customer, the cover's
    // position stands.
    if (m_State == ELaserTagState::FireAtTarget)
        if (const LaserTagBehaviour* opponent = enemy->GetOccupyingPlayer())
            if (const Customer* other = opponent->GetCustomer())
                aim = other->GetTransform()->GetPosition();
    const Engine::Vector3 offset = aim - transform->GetPosition();
    if (offset.SqrMagnitude() <= 0.0f)
        return transform->GetForward();
    const Engine::Vector3 d = offset.Normalized();
    const Engine::Vector3 flat{d.x, 0.0f, d.z};
    // An aim point straight above or below gives no heading to turn to, so the rotation is left
    // alone.
    if (flat.SqrMagnitude() > 0.0f)
    {
        const Engine::Vector3 forward = transform->GetForward();
        const Engine::Vector3 forwardFlat = Engine::Vector3{forward.x, 0.0f, forward.z}.Normalized();
        const Engine::Vector3 goal = flat.Normalized();
        // Rounding can push the dot product of two unit vectors just past 1, and acos would then
        // give NaN.
        const float cosine = std::clamp(Engine::Vector3::Dot(forwardFlat, goal), -1.0f, 1.0f);
        const float angle = std::acos(cosine);
        const float step = ANGULAR_SPEED * Engine::Time::GetDeltaTime();
        // A frame of 0.02 s allows about 0.126 radians, or 7.2 degrees. A smaller remaining angle
        // is closed exactly, which prevents swinging back and forth over the goal.
        if (angle <= step || forwardFlat.SqrMagnitude() <= 0.0f)
        {
            transform->SetRotation(Engine::Quaternion::LookRotation(goal));
        }
        else
        {
            // The cross product's y tells the shorter way round: facing +z with the goal at +x
            // gives +1, a positive turn about up. For a goal straight behind it is 0, which counts
            // as positive, so the turn still gets going.
            const float sign = Engine::Vector3::Cross(forwardFlat, goal).y >= 0.0f ? 1.0f : -1.0f;
            transform->SetRotation(
                Engine::Quaternion::AngleAxis(sign * step * kDegrees, Engine::Vector3::Up()) *
                transform->GetRotation());
        }
    }
    return d;
}

// Attaches the gun anew each time, since the player may have moved to a cover that uses the other
// arm.
void LaserTagBehaviour::OnTargetFound()
{
    Customer* customer = GetCustomer();
    const Engine::Vector3 d = FaceTarget();
    const Engine::Vector3 flat{d.x, 0.0f, d.z};
    float elevation = 0.0f;
    // The angle between the aim and its level projection. A level aim gives 0 and leaves the arm
    // at 310; one 30 degrees off level gives 310 - 30 = 280.
    if (flat.SqrMagnitude() > 0.0f)
        elevation = std::acos(std::clamp(Engine::Vector3::Dot(d, flat.Normalized()), -1.0f, 1.0f)) * kDegrees;
    const LaserTagWaypoint* cover = m_CoverWaypoint.Get();
    const HumanModel::EArms arm = cover != nullptr ? cover->GetGunArm() : HumanModel::EArms::RightArm;
    customer->DisableAllProps();
    if (LaserTagGun* gun = m_Gun.Get())
    {
        customer->AttachObject(gun->GetGameObject(), arm);
        customer->RotateArm(kStraightArmX - elevation, arm);
        gun->GetTransform()->SetLocalEulerAngles(GUN_ROTATION);
    }
}

void LaserTagBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<LaserTagBehaviour>("LaserTagBehaviour");
}

LaserTagWaypoint* LaserTagBehaviour::CoverWaypoint() const
{
    return m_CoverWaypoint.Get();
}

LaserTagWaypoint* LaserTagBehaviour::GetEnemyTarget() const
{
    return m_EnemyTarget.Get();
}

LaserTagGun* LaserTagBehaviour::GetGun() const
{
    return m_Gun.Get();
}
