/*
 * Drives a navigation agent from one destination to the next and reports arrival through a
 * callback. The MoveTo overloads settle on a point and pass it to StartMove, which stores the
 * callback and enables the agent; OnUpdate then polls the agent. The agent's enabled flag doubles
 * as the state of the walk: OnUpdate disables it on arrival, and a later tick that finds it
 * disabled ends the walking animation. UpdateMoveTo redirects a move, while Warp relocates the
 * person without touching the stored target or callback.
 */
#include "simulation/Locomotor.h"

#include "core/Updater.h"
#include "simulation/Customer.h"
#include "simulation/RandomPoint.h"
#include "simulation/SimManager.h"
#include "stations/StationBehaviour.h"
#include "stations/Waypoint.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Transform.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
// The result is written on success alone and the point is a copy, so a caller may pass one
// variable for both and keep its own point on a miss.
bool SampleAllAreas(Engine::Vector3 point, float radius, Engine::Vector3& found)
{
    Engine::Navigation::NavMeshHit hit;
    if (!Engine::Navigation::NavMesh::SamplePosition(point, hit, radius,
                                                     Engine::Navigation::NavMesh::kAllAreas))
        return false;
    found = hit.position;
    return true;
}
} // namespace

void Locomotor::Awake()
{
    if (m_Agent.Get() == nullptr)
        m_Agent = GetComponent<Engine::Navigation::NavMeshAgent>();
    if (m_Animator.Get() == nullptr)
        m_Animator = GetComponentInChildren<Engine::Animator>(true);

    SimManager* sim = SimManager::Instance();
    if (sim != nullptr && sim->IsUsingDynamicNavmesh())
    {
        // A weak reference, because the person may be destroyed before the navigation mesh is
        // complete.
        Engine::WeakRef<Locomotor> self = this;
        sim->RegisterOnNavmeshComplete(
            [self]
            {
                if (Locomotor* locomotor = self.Get())
                    locomotor->RegisterWithUpdater();
            });
    }
    else
    {
        RegisterWithUpdater();
    }
    m_Walking = false;
}

void Locomotor::RegisterWithUpdater()
{
    Updater::Instance()->RegisterForUpdate(this);
}

void Locomotor::OnEnable()
{
    // A pooled person starts a new visit each time it is handed out.
    m_LogDestinationIsInfinite = true;
}

void Locomotor::OnDisable()
{
    // Only the flag is cleared, not the animator's bool, so the next walk sets that bool again.
    m_Walking = false;
}

Engine::Navigation::NavMeshAgent* Locomotor::GetAgent() const
{
    return m_Agent.Get();
}

Engine::Animator* Locomotor::GetLocomotorAnimator() const
{
    return m_Animator.Get();
}

void Locomotor::SetWalking(bool walking)
{
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetBool("Walking", walking);
    m_Walking = walking;
}

void Locomotor::OnUpdate()
{
    Engine::Navigation::NavMeshAgent* agent = m_Agent.Get();
    if (agent == nullptr)
        return;
    // While a path is pending neither branch acts, so a remaining distance read too early cannot
    // count as arrival.
    if (agent->GetEnabled() && !agent->GetPathPending())
    {
        if (agent->GetDestination().x == std::numeric_limits<float>::infinity())
        {
            if (m_LogDestinationIsInfinite)
            {
                m_LogDestinationIsInfinite = false;
                Engine::Debug::LogError(agent->GetName() +
                                        " DESTINATION IS INFINITE!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
                if (auto* customer = dynamic_cast<Customer*>(this))
                    customer->CustomerStuck();
            }
            return;
        }

        const float remaining = agent->GetRemainingDistance();
        const float stopping = agent->GetStoppingDistance();
        if (!m_Walking && remaining > stopping && m_Animator.Get() != nullptr)
            SetWalking(true);

        // With a stopping distance of 0.5 and an override of 2, a remaining 1.5 runs the callback
        // but leaves the agent enabled; at 0.4 the agent is disabled, and the callback, already
        // taken, does not run again. An override of 0 turns the early arrival off.
        const bool withinStop = remaining <= stopping;
        if (!withinStop && !(m_StopOverride > 0.0f && remaining <= m_StopOverride))
            return;
        // Done before the callback, which may start a new move: disabling the agent afterwards
        // would stop that move.
        if (withinStop)
            agent->SetEnabled(false);
        if (m_OnArrive && !m_ArrivedAtLocation)
        {
            // Set before the call, so that a move started inside the callback can reset it to
            // false.
            m_ArrivedAtLocation = true;
            // Taken out first: the callback may start the next move on this person.
            ArrivalCallback callback = std::move(m_OnArrive);
            // A moved-from std::function has an unspecified value, so it is emptied explicitly.
            // Doing this after the call would wipe the callback of a move started in it.
            m_OnArrive = nullptr;
            callback();
        }
        return;
    }
    if (!agent->GetEnabled() && m_Walking && m_Animator.Get() != nullptr)
        SetWalking(false);
}

void Locomotor::StartMove(Engine::Vector3 target, ArrivalCallback onArrive)
{
    Engine::Navigation::NavMeshAgent* agent = m_Agent.Get();
    m_ArrivedAtLocation = false;
    m_CurrentTarget = target;
    m_OnArrive = std::move(onArrive);
    if (agent == nullptr)
        return;
    agent->SetEnabled(true);
    agent->SetDestination(target);
}

void Locomotor::MoveTo(Waypoint* target, ArrivalCallback onArrive)
{
    // The move under way and its callback stay as they were; the new callback is dropped.
    if (target == nullptr)
    {
        Engine::Debug::LogError(GetName() + " was sent to no waypoint");
        return;
    }
    Engine::Vector3 point = target->GetTransform()->GetPosition();
    const float radius = target->GetRadius();
    if (radius > 0.0f)
    {
        // The circle lies flat, so the offset's y goes to z. With radius 2, a draw of (0.5, -0.25)
        // shifts the point by 1 in x and by -0.5 in z.
        const Engine::Vector2 offset = RandomPoint::InsideUnitCircle() * radius;
        point.x += offset.x;
        point.z += offset.y;
    }
    SampleAllAreas(point, radius, point);
    StartMove(point, std::move(onArrive));
}

void Locomotor::MoveTo(Engine::Vector3 target, ArrivalCallback onArrive)
{
    StartMove(target, std::move(onArrive));
}

void Locomotor::MoveTo(Engine::Vector3 target, float radius, ArrivalCallback onArrive)
{
    SampleAllAreas(target, radius, target);
    StartMove(target, std::move(onArrive));
}

void Locomotor::UpdateMoveTo(Engine::Vector3 target, ArrivalCallback onArrive)
{
    Engine::Navigation::NavMeshAgent* agent = m_Agent.Get();
    m_CurrentTarget = target;
    // Tests the arrived flag of the old move, so it must come before the reset below.
    if (onArrive || m_ArrivedAtLocation)
        m_OnArrive = std::move(onArrive);
    m_ArrivedAtLocation = false;
    if (agent == nullptr)
        return;
    agent->SetEnabled(true);
    agent->SetDestination(target);
}

bool Locomotor::Warp(Engine::Vector3 position, float radius)
{
    Engine::Navigation::NavMeshAgent* agent = m_Agent.Get();
    Engine::Vector3 found;
    if (!SampleAllAreas(position, radius, found))
    {
        Engine::Debug::LogError((agent != nullptr ? agent->GetName() : GetName()) +
                                " FAILED TO WARP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        return false;
    }
    if (agent == nullptr)
    {
        GetTransform()->SetPosition(found);
        return true;
    }
    agent->Warp(found);
    agent->SetEnabled(true);
    return true;
}

void Locomotor::Log(std::string_view str, bool stacktrace)
{
    Log(Logger::Channels::Base, str, stacktrace);
}

void Locomotor::Log(Logger::Channels channel, std::string_view str, bool)
{
    if (Logger* logger = m_Logger.Get())
        logger->Log(channel, str);
}

void Locomotor::LogBehaviour(const StationBehaviour* behaviour, std::string_view str, bool stacktrace)
{
    // A type name of "Queue" and the text "start" give "Queue: start"; a null behaviour adds no
    // prefix.
    const std::string prefix = behaviour != nullptr ? behaviour->GetTypeName() + ": " : std::string();
    Log(Logger::Channels::Behaviours, prefix + std::string(str), stacktrace);
}

std::string Locomotor::GetLog()
{
    Logger* logger = m_Logger.Get();
    return logger != nullptr ? logger->GetLog() : std::string();
}
