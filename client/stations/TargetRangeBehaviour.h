#pragma once

// TargetRangeBehaviour: a customer's visit of a target range, from the head of its line until its
// service time at a lane is over. With a free lane it is booked, leaves the line and walks to the
// lane; otherwise it waits at the head of its line until the station picks its line. At the lane it
// throws: an axe flies in a straight line to a random point of the target, spinning (plain frame
// time), the hit effect plays, and half a second later the next throw follows. When the service
// timer ends a flying axe goes back to the stack at once and no further throw happens.

#include "stations/StationBehaviour.h"

#include "Engine/Coroutine.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>

class TargetRange;

namespace Engine
{
class GameObject;
}

class TargetRangeBehaviour : public StationBehaviour
{
public:
    enum class ETargetRangeState : int
    {
        Default = 0,
        MoveToRange = 1,
        AtRange = 2,
        WaitForLane = 3,
    };

    static constexpr float PAUSE_BETWEEN_THROWS = 0.5f;

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void TryGetThrowingLane();
    void OnStateComplete() override;
    void ThrowAxe();
    void UpdateAxe(float time);
    void OnUpdate() override;

    ETargetRangeState GetState() const { return m_state; }
    int GetLaneIndex() const { return m_throwingLane; }
    Engine::GameObject* GetAxeInFlight() const;
    Engine::Vector3 GetTargetPosition() const { return m_targetPos; }
    int GetThrows() const { return m_Throws; }

    // Registers the component type "TargetRangeBehaviour" for prefab files.
    static void RegisterType();

private:
    // Waits the pause, then throws again within the same visit only.
    Engine::Coroutine WaitToThrow(std::uint32_t visit);

    Engine::WeakRef<TargetRange> m_targetRange;
    ETargetRangeState m_state = ETargetRangeState::Default;
    int m_throwingLane = -1;
    Engine::WeakRef<Engine::GameObject> m_axe;
    Engine::Vector3 m_targetPos;
    Engine::Vector3 m_startPos;
    float m_axeLerpValue = 0.0f;
    float m_rotateAngle = 0.0f;
    bool m_canUpdate = false;
    int m_Throws = 0;
};
