/*
 * Raises camera events built from an object's position, offset and zoom; no camera is moved here
 * directly.
 */
#include "world/CameraFocus.h"

#include "core/GameEvents/CameraEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

Engine::Vector3 CameraFocus::Position() const
{
    const Engine::Vector3 p = GetTransform()->GetPosition();
    // The object's own height is dropped: (10, 3, 20) with DEFAULT gives (5, 0, 15).
    return Engine::Vector3{p.x, 0.0f, p.z} + m_Position;
}

void CameraFocus::Focus(float time)
{
    EventManager::Raise(GameEvents::FocusCameraEvent(Position(), m_ZoomLevel, time));
}

void CameraFocus::Follow(float time)
{
    // Hands over the component itself, whereas Focus sends a position computed at the call.
    EventManager::Raise(GameEvents::FollowCameraEvent(this, time));
}

void CameraFocus::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CameraFocus>("CameraFocus")
        .Field("m_Position", &CameraFocus::m_Position)
        .Field("m_ZoomLevel", &CameraFocus::m_ZoomLevel);
}
