/*
 * Swings a stall door by time: Flush and CloseDoor zero a shared clock and pick a direction, and
 * OnUpdate turns the clock into a yaw until the swing time is used up. At most one of the two
 * direction flags is set, since each starter clears the other's. A stall without a door does not
 * register itself for updates and keeps only the flush sound.
 */
#include "stations/Stall.h"

#include "core/Updater.h"
#include "stations/StationFieldTypes.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Quaternion.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <cmath>
#include <exception>
#include <string>

namespace
{
// From a towards b along the shorter way round, as headings turn.
float LerpAngle(float a, float b, float t)
{
    // From 350 to 10 the difference is -340, which becomes +20, so halfway gives 360 and not 180.
    // The result is not wrapped back below 360.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    else if (delta < -180.0f)
        delta += 360.0f;
    return a + delta * Engine::Mathf::Clamp01(t);
}
} // namespace

void Stall::Awake()
{
    Line::Awake();
    if (m_Door.Get() == nullptr)
        return;
    SetDoorYaw(m_OpenAngle);
    Updater::Instance()->RegisterForUpdate(this);
}

void Stall::SetDoorYaw(float yaw)
{
    if (Engine::GameObject* door = m_Door.Get())
        door->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

float Stall::GetDoorYaw() const
{
    const Engine::GameObject* door = m_Door.Get();
    return door != nullptr ? door->GetTransform()->GetLocalEulerAngles().y : 0.0f;
}

void Stall::Flush()
{
    if (Engine::Audio::AudioEventEmitter* flush = m_FlushAudio.Get())
    {
        // A sound that throws must not keep the door from opening, so the exception ends here and
        // the swing below still starts.
        try
        {
            flush->Play();
        }
        catch (const std::exception& failure)
        {
            Engine::Debug::LogWarning(std::string("Failed to play audio event: ") + failure.what());
        }
    }
    m_Timer = 0.0f;
    m_OpenDoor = true;
    m_CloseDoor = false;
}

void Stall::CloseDoor()
{
    // The swing restarts so that a door left open for a while still shuts visibly.
    m_Timer = 0.0f;
    m_CloseDoor = true;
    m_OpenDoor = false;
}

void Stall::OnUpdate()
{
    if (m_Door.Get() == nullptr)
        return;
    // The clock also runs between swings; that has no effect, because both starters set it to
    // zero.
    m_Timer += Engine::Time::GetDeltaTime();
    // A swing time of zero or less counts as finished, which avoids the division and puts the door
    // at its end angle in one update.
    const float progress = m_DoorTimer > 0.0f ? m_Timer / m_DoorTimer : 1.0f;
    if (m_OpenDoor)
    {
        // The swing runs from the fixed closed angle, not from the door's present yaw.
        SetDoorYaw(LerpAngle(m_ClosedAngle, m_OpenAngle, progress));
        if (m_Timer >= m_DoorTimer)
            m_OpenDoor = false;
    }
    if (m_CloseDoor)
    {
        SetDoorYaw(LerpAngle(m_OpenAngle, m_ClosedAngle, progress));
        // The flag is cleared only after the yaw is set. With a swing time of 0.5 and the clock at
        // 0.52, progress is 1.04, clamped to 1, so the last step lands exactly on the closed
        // angle.
        if (m_Timer >= m_DoorTimer)
            m_CloseDoor = false;
    }
}

void Stall::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Stall>("Stall");
    Line::RegisterFields<Stall>(builder);
    builder.Field("m_FlushAudio", &Stall::m_FlushAudio)
        .Field("m_Door", &Stall::m_Door)
        .Field("m_OpenAngle", &Stall::m_OpenAngle)
        .Field("m_ClosedAngle", &Stall::m_ClosedAngle)
        .Field("m_DoorTimer", &Stall::m_DoorTimer)
        .Field("m_ActionTimerYOffset", &Stall::m_ActionTimerYOffset);
}
