#pragma once

// HelicopterVIP: the VIP brought by helicopter (spawn type Helicopter); the map's VIP object, kept
// inactive between visits. A visit:
//   Init(start, hover, end) -> FlyingToTheater (a leg of 1 / m_flySpeed seconds, pitched by
//   m_flyingTiltAngle) -> LoweringRope (the VIP rides the rope end down; the helicopter hovers level)
//   -> WaitingAtTheater (the VIP walks to the map's VIP spot and waits, tappable, with no time limit;
//   the helicopter bobs around the hover point) -> the reward popup ends the visit (OnVIPComplete):
//   the VIP walks back under the rope -> RaisingRope -> LeavingTheater -> the object switches itself
//   off, and IsActive turns false.
//
// The bob is a function of the time since the hover began, m_idleBobFactor x 30 (the rise per frame
// at 30 frames a second, as the scene values are tuned) times its sine, so it stays around the hover
// point at any frame rate. A popup closed without an answer declines the visit one frame later, as
// for the car VIP.
//
// Main thread only; ticked by the Updater while active; the rotor sound starts from a routine.

#include "core/EventManager.h"
#include "core/Updateable.h"

#include "Engine/Coroutine.h"
#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>

namespace Engine
{
namespace World
{
class BoxCollider;
}
class GameObject;
class ParticleSystem;
class Transform;
namespace Audio
{
class AudioEventEmitter;
}
} // namespace Engine
namespace GameEvents
{
struct ScreenPop;
struct ScreenPush;
} // namespace GameEvents
class Person;
class ScreenIDObject;

class HelicopterVIP : public Updateable
{
public:
    enum class EHelicopterState : std::int32_t
    {
        FlyingToTheater = 0,
        LoweringRope = 1,
        WaitingAtTheater = 2,
        RaisingRope = 3,
        LeavingTheater = 4,
    };

    // Seconds of game time from Init to the rotor sound.
    static constexpr float SOUND_DELAY = 7.0f;
    // The frame rate at which m_idleBobFactor is the rise per frame.
    static constexpr float BOB_REFERENCE_FRAME_RATE = 30.0f;

    void Init(Engine::Vector3 startPos, Engine::Vector3 targetPos, Engine::Vector3 endPos);
    void SelectScreen();
    // Ends the visit of a VIP waiting at its spot; nothing otherwise.
    void OnVIPComplete();
    // The helicopter object is active in the scene.
    bool IsActive() const;
    // At its spot and waiting untapped, or with its tap area on (it stays on while the popup is open);
    // false whenever no visit stands at the spot.
    bool VIPReady() const;
    bool IsPopupOpen() const { return m_PopupOpen; }
    void OnArrivedAtHelicopter();
    // Plays the rotor sound; a failure of the audio system is logged and swallowed.
    void PlayHelicopterSound();

    EHelicopterState GetState() const { return m_state; }
    Engine::Vector3 GetHoverPosition() const { return m_targetPosition; }
    // The bob's offset from the hover height this long after the hover began.
    float BobOffset(float secondsHovering) const;

    void OnUpdate() override;

    static void RegisterType();

    // Scene-set (defaults are the constructor's).
    Engine::WeakRef<Engine::GameObject> m_helicopter;
    Engine::WeakRef<Person> m_vip;
    Engine::WeakRef<ScreenIDObject> m_VIPScreen;
    Engine::WeakRef<Engine::GameObject> m_cashParticle;
    Engine::WeakRef<Engine::ParticleSystem> m_CashCollectParticle;
    Engine::WeakRef<Engine::World::BoxCollider> m_BoxCollider;
    float m_lowerRopeSpeed = 0.005f;
    float m_flySpeed = 1.0f;
    float m_rotateSpeed = 1.0f;
    float m_flyingTiltAngle = 20.0f;
    Engine::WeakRef<Engine::Transform> m_rope;
    Engine::WeakRef<Engine::Transform> m_ropeVipPosition;
    float m_maxRopeLength = 1.0f;
    float m_idleBobFactor = 0.01f;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_rotorSound;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateRotation();
    void UpdateFlight(float deltaTime);
    void SpawnVIP();
    void OnVIPReady();
    void PlaceFigureAtRopeEnd();
    void SetTapArea(bool on);
    Engine::Transform* Body() const;
    float RopeLength() const;
    void SetRopeLength(float length);
    void OnScreenPush_OnVIPNotReady(const GameEvents::ScreenPush& e);
    void OnScreenPop_OnVIPScreenClosed(const GameEvents::ScreenPop& e);
    bool IsOwnScreen(const ScreenIDObject* screen) const;
    Engine::Coroutine PlaySoundAfterDelay();
    Engine::Coroutine DeclineUnansweredPopup();

    EventManager::EventListenerHandle m_Handle;
    EventManager::EventListenerHandle m_PopHandle;
    EHelicopterState m_state = EHelicopterState::FlyingToTheater;
    Engine::Vector3 m_currentPosition;
    Engine::Vector3 m_targetPosition;
    Engine::Vector3 m_endPosition;
    Engine::Quaternion m_targetRotation;
    float m_positionTimer = 0.0f;
    float m_rotationTimer = 0.0f;
    bool m_rotating = false;
    bool m_VIPReady = false;
    bool m_AtSpot = false;
    bool m_PopupOpen = false;
    float m_HoverStart = 0.0f;
    Engine::RoutineHandle m_SoundRoutine;
};
