#pragma once

// Stall: a washroom stall, a line of one customer with a door. The door starts open, swings shut when
// a customer arrives (CloseDoor) and swings open at the flush (Flush), each swing taking m_DoorTimer
// seconds along the shorter way between the two yaw angles. A stall with a door ticks through the
// Updater from its creation.

#include "stations/Line.h"

#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
namespace Audio
{
class AudioEventEmitter;
}
} // namespace Engine

class Stall final : public Line
{
public:
    // Plays the flush sound (a failure of the audio middleware is logged and ignored) and starts the
    // door swinging open.
    void Flush();
    // Starts the door swinging shut, from the closed-angle side of its swing time.
    void CloseDoor();
    float GetActionTimerYOffset() const { return m_ActionTimerYOffset; }
    bool IsDoorOpening() const { return m_OpenDoor; }
    bool IsDoorClosing() const { return m_CloseDoor; }
    // The door's local yaw in degrees (0 without a door).
    float GetDoorYaw() const;
    void OnUpdate() override;

    // Registers the component type "Stall" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_FlushAudio;
    Engine::WeakRef<Engine::GameObject> m_Door;
    float m_OpenAngle = 60.0f;
    float m_ClosedAngle = 0.0f;
    // Seconds per swing.
    float m_DoorTimer = 0.5f;
    float m_ActionTimerYOffset = 0.0f;

protected:
    void Awake() override;

private:
    void SetDoorYaw(float yaw);

    float m_Timer = 0.0f;
    bool m_OpenDoor = false;
    bool m_CloseDoor = false;
};
