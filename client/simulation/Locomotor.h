#pragma once

// Locomotor: walks one navigation-mesh agent. A move sends the agent to a waypoint or a point and
// runs its arrival callback once, in the tick in which the agent is within its stopping distance
// (or within m_StopOverride, which leaves the agent walking on). A new move replaces the one under
// way without running the old callback. The "Walking" bool of the animator follows the walk; it
// turns off in the tick after the agent stops.
//
//   person->MoveTo(waypoint, [this] { OnStateComplete(); });
//   person->UpdateMoveTo(nextSlot, {});       // a move under way keeps its callback
//   if (!person->Warp(spawnPoint, 3.0f)) ...   // no mesh point within 3
//
// Registered with the Updater once, at creation (or once the map's rebuilt navigation mesh is ready)
// and for the object's whole life; pooled people are deactivated, not ticked. A destination that is
// off the mesh (infinite) is reported once per visit (each activation), and a customer is then
// handed to Customer::CustomerStuck.

#include "core/Updateable.h"
#include "vantor/Logger.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine
{
class Animator;
namespace Navigation
{
class NavMeshAgent;
}
} // namespace Engine

class StationBehaviour;
class Waypoint;

class Locomotor : public Updateable
{
public:
    using ArrivalCallback = std::function<void()>;

    // Arrival and the walking flag (see the class comment).
    void OnUpdate() override;

    // To a random point within the waypoint's radius (the nearest mesh point there when one is found).
    virtual void MoveTo(Waypoint* target, ArrivalCallback onArrive);
    // To exactly this point.
    virtual void MoveTo(Engine::Vector3 target, ArrivalCallback onArrive);
    // To the mesh point nearest the target within the radius (the target itself when none is found).
    virtual void MoveTo(Engine::Vector3 target, float radius, ArrivalCallback onArrive);
    // A new destination for the move under way: a move not yet arrived keeps its callback when none
    // is given; one that had arrived takes the given callback (or none).
    virtual void UpdateMoveTo(Engine::Vector3 target, ArrivalCallback onArrive);

    // Onto the mesh point nearest the position within the radius; false (error line, agent left
    // alone) when there is none.
    bool Warp(Engine::Vector3 position, float radius);

    // The last destination given.
    Engine::Vector3 GetCurrentTarget() const { return m_CurrentTarget; }
    // The current move's callback has run.
    bool HasArrived() const { return m_ArrivedAtLocation; }
    Engine::Navigation::NavMeshAgent* GetAgent() const;
    Engine::Animator* GetLocomotorAnimator() const;
    float GetStopOverride() const { return m_StopOverride; }
    void SetStopOverride(float distance) { m_StopOverride = distance; }

    // Debug hooks into the person's Logger (which records nothing in this game).
    void Log(std::string_view str, bool stacktrace = false);
    void Log(Logger::Channels channel, std::string_view str, bool stacktrace = false);
    void LogBehaviour(const StationBehaviour* behaviour, std::string_view str, bool stacktrace = false);
    // The logger's text; "" without a logger.
    std::string GetLog();

    // The fields a scene or prefab file sets (for the registration of derived types).
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        builder.Field("m_Agent", &T::m_Agent)
            .Field("m_StopOverride", &T::m_StopOverride)
            .Field("m_Animator", &T::m_Animator)
            .Field("m_Logger", &T::m_Logger);
    }

    Engine::WeakRef<Engine::Navigation::NavMeshAgent> m_Agent;
    Engine::WeakRef<Engine::Animator> m_Animator;
    Engine::WeakRef<Logger> m_Logger;

protected:
    Locomotor() = default;

    // The creation hook: takes the agent and the animator when they are not set and registers with the
    // Updater. Subclasses that override it call it first.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float m_StopOverride = 0.0f;

private:
    void StartMove(Engine::Vector3 target, ArrivalCallback onArrive);
    void SetWalking(bool walking);
    void RegisterWithUpdater();

    bool m_ArrivedAtLocation = false;
    ArrivalCallback m_OnArrive;
    Engine::Vector3 m_CurrentTarget;
    // The infinite-destination report of this visit has not been made yet.
    bool m_LogDestinationIsInfinite = true;
    bool m_Walking = false;
};
