/*
 * Turns the box into a camera request, raised as an event so that this code needs no camera
 * handler.
 */
#include "world/CameraFocusBounds.h"

#include "core/GameEvents/CameraEvents.h"

float CameraFocusBounds::ZoomLevel() const
{
    return (m_Bounds.extents * 2.0f).Magnitude();
}

void CameraFocusBounds::Focus(float time)
{
    GameEvents::FocusCameraEvent e(Position(), ZoomLevel(), time);
    e.m_ApplyOffset = true;
    EventManager::Raise(e);
}
