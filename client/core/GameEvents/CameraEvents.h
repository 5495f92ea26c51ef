#pragma once

// GameEvents records: Camera moves.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"

#include "Engine/Vector3.h"

namespace GameEvents
{
// Asks the camera to move to a position and zoom level over a time.
struct FocusCameraEvent final : EventManager::BaseEvent
{
    FocusCameraEvent() = default;
    // m_ApplyOffset stays false unless the raiser sets it.
    FocusCameraEvent(Engine::Vector3 position, float zoomLevel, float time)
        : m_Position(position), m_ZoomLevel(zoomLevel), m_Time(time)
    {
    }

    Engine::Vector3 m_Position;
    float m_ZoomLevel = 0.0f;
    float m_Time = 0.0f;
    bool m_ApplyOffset = false;
};

// Asks the camera to follow a focus target over a time.
struct FollowCameraEvent final : EventManager::BaseEvent
{
    FollowCameraEvent() = default;
    FollowCameraEvent(ICameraFocus* cameraFocus, float time) : m_CameraFocus(cameraFocus), m_Time(time) {}

    ICameraFocus* m_CameraFocus = nullptr; // valid during the raise only
    float m_Time = 0.0f;
};
} // namespace GameEvents
