#pragma once

// CameraFocusBounds: a focus target made from a box: the camera looks at its centre with a zoom
// level of the box's diagonal.

#include "world/ICameraFocus.h"

#include "Engine/Bounds.h"

class CameraFocusBounds final : public ICameraFocus
{
public:
    CameraFocusBounds() = default;
    CameraFocusBounds(Engine::Bounds bounds) : m_Bounds(bounds) {}

    Engine::Vector3 Position() const override { return m_Bounds.center; }
    // The length of the box's size (twice its extents).
    float ZoomLevel() const override;
    // Raises GameEvents::FocusCameraEvent (centre, zoom level, time) with the offset applied.
    void Focus(float time) override;

    Engine::Bounds m_Bounds;
};
