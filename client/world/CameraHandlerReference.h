#pragma once

// CameraHandlerReference: the asset ("World/CameraHandlerReference") through which every other part
// reaches the park camera's handler; Reference() is null while no handler is enabled.

#include "world/CameraHandler.h"

#include "core/ReferenceHolderObject.h"

class CameraHandlerReference final : public ReferenceHolderObject<CameraHandler>
{
};
