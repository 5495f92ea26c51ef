#pragma once

// ICameraFocus: something the camera can be pointed at: a focus point with a zoom level. Stations,
// focus points and boxes implement it. Declared at namespace scope so that event records can name
// it ahead of the camera handler; CameraHandler::ICameraFocus is the same interface.

#include "Engine/Vector3.h"

class ICameraFocus
{
public:
    virtual ~ICameraFocus() = default;
    virtual Engine::Vector3 Position() const = 0;
    virtual float ZoomLevel() const = 0;
    // Moves the camera there over `time` seconds (0: at once).
    virtual void Focus(float time) = 0;

protected:
    ICameraFocus() = default;
    ICameraFocus(const ICameraFocus&) = default;
    ICameraFocus& operator=(const ICameraFocus&) = default;
};
