#pragma once

// CameraHandler: the component on the park camera's rig. Here: the two interfaces through which
// world objects take part in selection and focus; panning, zooming, gliding and tap selection
// arrive with the camera.

#include "world/ICameraFocus.h"
#include "world/IWorldSelector.h"

#include "Engine/Behaviour.h"

class CameraHandler : public Engine::Behaviour
{
public:
    using ICameraFocus = ::ICameraFocus;
    using IWorldSelector = ::IWorldSelector;
};
