#pragma once

// CameraFocus: a focus point on a world object: the object's floor position plus an offset, and a
// zoom level. Focus glides the camera there (GameEvents::FocusCameraEvent); Follow makes the camera
// follow it (GameEvents::FollowCameraEvent).

#include "world/ICameraFocus.h"

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"

class CameraFocus : public Engine::Behaviour, public ICameraFocus
{
public:
    static constexpr Engine::Vector3 DEFAULT{-5.0f, 0.0f, -5.0f};

    // (object x, 0, object z) + m_Position.
    Engine::Vector3 Position() const override;
    float ZoomLevel() const override { return m_ZoomLevel; }
    void Focus(float time) override;
    void Follow(float time);

    // Registers the component type "CameraFocus" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::Vector3 m_Position = DEFAULT;
    float m_ZoomLevel = 10.0f;
};
