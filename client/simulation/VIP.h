#pragma once

// VIP: the visitor of a VIP visit that arrives by car (this class) or by a scripted animation
// (VIPAnimDriven). The map's VIP object carries it; SimManager keeps that object inactive between
// visits. A visit:
//   arriving (the car drives the VIP route, or the animation plays) -> SpawnPerson: the figure gets
//   out and walks to the map's VIP spot -> waiting, tappable, for "game"."vip_wait_duration" seconds
//   of server time (no limit at 0 or less), the HUD button on (GameEvents::VIPActiveEvent) -> the tap
//   opens the VIP reward popup, which ends the visit with OnVIPComplete (claim or decline); the end
//   of the wait ends it too ("CommandCancelVIP") -> the figure walks back to where it got out, the car
//   (or the animation) leaves, and IsActive turns false, so the VIP timer runs again.
//
// A popup closed without an answer (the back key, a screen pushed over it) declines the visit one
// frame later, as its decline button would, so a visit never hangs with a figure that cannot be
// tapped again.
//
//   vip->Init({});                                   // before the car drives in
//   vip->SpawnPerson(door);                          // the car has stopped
//   if (sim->IsVipReady()) ...                       // waiting, or its popup is open
//
// Main thread only.

#include "core/EventManager.h"
#include "core/ServerTimer.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{
namespace World
{
class BoxCollider;
}
class GameObject;
class ParticleSystem;
} // namespace Engine
namespace GameEvents
{
struct ScreenPop;
struct ScreenPush;
} // namespace GameEvents
class Person;
class ScreenIDObject;
class TrafficFlowVIPVehicle;

class VIP : public Engine::Behaviour
{
public:
    static constexpr const char* COMMAND_CANCEL_VIP = "CommandCancelVIP";
    static constexpr const char* WAIT_DURATION_KEY = "vip_wait_duration";

    // Before the car drives in: figure hidden, not ready, tap area off, the car's object active again.
    // The position is not used.
    void Init(Engine::Vector3 pos);
    // The VIP gets out at pos and walks to the map's VIP spot.
    void SpawnPerson(Engine::Vector3 pos);
    // The tap on the figure: opens the reward popup while the VIP waits untapped.
    virtual void SelectScreen();
    // Ends the visit: the figure walks back and leaves.
    void OnVIPComplete();
    TrafficFlowVIPVehicle* GetVehicle() const;
    // A visit is under way: the car's object is active in the scene.
    virtual bool IsActive() const;
    // At its spot and waiting untapped, or with its tap area on (it stays on while the popup is open);
    // false whenever no visit stands at the spot.
    bool VIPReady() const;
    // The reward popup of this visit is open (pushed and not yet resolved).
    bool IsPopupOpen() const { return m_PopupOpen; }
    const std::optional<ServerTimer>& GetActiveTimer() const { return m_ActiveTimer; }
    std::int64_t GetActiveDuration() const { return m_ActiveDuration; }
    Engine::Vector3 GetSpawnPos() const { return m_SpawnPos; }

    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        builder.Field("m_Vehicle", &T::m_Vehicle)
            .Field("m_Person", &T::m_Person)
            .Field("m_VIPScreen", &T::m_VIPScreen)
            .Field("m_CashCollectParticle", &T::m_CashCollectParticle)
            .Field("m_DisableOnParked", &T::m_DisableOnParked)
            .Field("m_BoxCollider", &T::m_BoxCollider);
    }
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<TrafficFlowVIPVehicle> m_Vehicle;
    Engine::WeakRef<Person> m_Person;
    Engine::WeakRef<ScreenIDObject> m_VIPScreen;
    Engine::WeakRef<Engine::ParticleSystem> m_CashCollectParticle;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_DisableOnParked;
    Engine::WeakRef<Engine::World::BoxCollider> m_BoxCollider;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The figure is back where it got out.
    virtual void OnArrivedAtVehicle();

    void SetTapArea(bool on);
    void ShowFigure(bool show);
    void ShowDisableOnParked(bool show);

private:
    void OnVIPReady();
    void OnScreenPush_OnVIPNotReady(const GameEvents::ScreenPush& e);
    void OnScreenPop_OnVIPScreenClosed(const GameEvents::ScreenPop& e);
    void StopWait();
    Engine::Coroutine LeaveAfterTimer();
    Engine::Coroutine DeclineUnansweredPopup();

    bool m_VIPReady = false;
    std::optional<ServerTimer> m_ActiveTimer;
    std::int64_t m_ActiveDuration = 0;
    Engine::RoutineHandle m_WaitForTimerRoutine;
    EventManager::EventListenerHandle m_Handle;
    EventManager::EventListenerHandle m_PopHandle;
    Engine::Vector3 m_SpawnPos;
    // At the spot from OnVIPReady to the end of the visit (whether or not tapped).
    bool m_AtSpot = false;
    bool m_PopupOpen = false;
};
