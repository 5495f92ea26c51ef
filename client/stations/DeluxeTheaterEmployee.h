#pragma once

// DeluxeTheaterEmployee: a waiter of a deluxe theater. While a film plays it takes the seats its
// theater hands out one by one: walks to the serving position by the seat, faces the customer for 1 to
// 2 s, walks back to its waiting place and rests there 3 to 5.5 s before the next. Outside films the
// theater hands out nothing and it stays at its place; a walk under way when the film ends goes on.
// An employee of any other station never moves.

#include "stations/Employee.h"

#include "Engine/Coroutine.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

class DeluxeTheater;
class Line;
class Station;

namespace Engine
{
class Transform;
}

class DeluxeTheaterEmployee final : public Employee
{
public:
    enum class EEmployeeState : int
    {
        WaitingToServe = 0,
        MovingToCustomer = 1,
        MovingToWaitPosition = 2,
    };

    // Movement, then a new seat to serve when waiting.
    void OnUpdate() override;
    // Keeps the station when it is a deluxe theater, else none.
    void UpdateWaypoints(Station* station) override;
    // The arrival callback of its walks.
    void OnStateComplete();

    EEmployeeState GetState() const { return m_state; }
    DeluxeTheater* GetTheater() const;
    // Serving walks started (one per seat handed out).
    int GetServeCount() const { return m_serveCount; }

    // Registers the component type "DeluxeTheaterEmployee" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set: the waiting place.
    Engine::WeakRef<Engine::Transform> m_startPos;

protected:
    void OnDisable() override;

private:
    Engine::Coroutine Serve();
    Engine::Coroutine Rest();

    Engine::WeakRef<DeluxeTheater> m_theater;
    EEmployeeState m_state = EEmployeeState::WaitingToServe;
    Engine::WeakRef<Line> m_currentSeatToServe;
    Engine::Vector3 m_customerPos = Engine::Vector3::Zero();
    int m_serveCount = 0;
    // A serve or rest routine is under way (the state alone does not say so while resting).
    bool m_Busy = false;
};
