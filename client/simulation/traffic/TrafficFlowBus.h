#pragma once

// TrafficFlowBus: the bus of the bus service, one object per map made by SimManager and switched on
// for each visit. A visit:
//   the parking lot sends it along the VIP arrival route -> at its stop it announces the service
//   (GameEvents::BusServiceAvailableEvent true) and waits "game"."bus_service_wait_duration" seconds
//   of server time (no limit at 0 or less; no limit either once the bus service popup is open) ->
//   claimed (GameEvents::BusServiceClaimedEvent): the granted passengers step out at the door, then it
//   leaves; declined (availability false) or its wait over ("CommandScheduleNextBus"): it leaves
//   empty -> at the end of the exit route it switches itself off and SimManager::OnBusComplete starts
//   the next bus timer.
//
// A bus service popup closed without an answer (the back key, a screen pushed over it) counts as a
// decline one frame later: the next bus is scheduled and the bus leaves, so the service never hangs
// with a bus that nothing sends away.
//
// Main thread only; the wait and the unloading are routines on the bus object.

#include "core/EventManager.h"
#include "core/ServerTimer.h"
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Coroutine.h"
#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <optional>

namespace GameEvents
{
struct BusServiceAvailableEvent;
struct BusServiceClaimedEvent;
struct ScreenPop;
struct ScreenPush;
} // namespace GameEvents
class ScreenIDObject;

class TrafficFlowBus : public TrafficFlowVehicle
{
public:
    static constexpr const char* COMMAND_SCHEDULE_NEXT_BUS = "CommandScheduleNextBus";
    static constexpr const char* WAIT_DURATION_KEY = "bus_service_wait_duration";

    // The door's position; the bus's own without a door.
    Engine::Vector3 GetBusDoor() const
    {
        const Engine::Transform* door = m_BusDoor.Get();
        return door != nullptr ? door->GetPosition() : GetTransform()->GetPosition();
    }
    // Drops the wait and leaves by the VIP exit route.
    void LeaveBusStop();
    // Stops the wait routine and drops its timer.
    void CancelWaitTimer();

    bool WasBusServiceClaimed() const { return m_WasBusServiceClaimed; }
    // At its stop with the offer open (announced, neither claimed nor declined yet).
    bool IsWaitingAtStop() const { return m_AtStop; }
    const std::optional<ServerTimer>& GetActiveTimer() const { return m_ActiveTimer; }
    std::int64_t GetActiveDuration() const { return m_ActiveDuration; }

    void DespawnVehicle() override;

    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::Transform> m_BusDoor;
    Engine::WeakRef<ScreenIDObject> m_BusServiceDisplayID;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPark(bool isParkingSpace) override;

private:
    void OnBusServiceDisplayOpened(const GameEvents::ScreenPush& e);
    void OnBusServiceDisplayClosed(const GameEvents::ScreenPop& e);
    void OnBusServiceClaimed(const GameEvents::BusServiceClaimedEvent& e);
    void OnBusServiceAvailabilityChanged(const GameEvents::BusServiceAvailableEvent& e);
    void UnregisterEvents();
    bool IsBusServiceDisplayPushed() const;
    Engine::Coroutine LeaveAfterTimer();
    Engine::Coroutine SpawnPeopleAndLeave(int numberOfCustomers);
    Engine::Coroutine DeclineUnansweredDisplay();

    bool m_WasBusServiceClaimed = false;
    std::optional<ServerTimer> m_ActiveTimer;
    std::int64_t m_ActiveDuration = 0;
    Engine::RoutineHandle m_WaitForTimerRoutine;
    EventManager::EventListenerHandle m_OnBusServiceAvailableHandle;
    EventManager::EventListenerHandle m_OnBusServiceClaimedHandle;
    EventManager::EventListenerHandle m_OnBusServiceDisplayOpenedHandle;
    EventManager::EventListenerHandle m_OnBusServiceDisplayClosedHandle;
    bool m_AtStop = false;
};
