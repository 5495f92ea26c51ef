#pragma once

// ManagerBoostHandlerReference: the asset ("Managers/ManagerBoostHandlerReference") through which
// widgets reach the map's power service; Reference() is null while no map's service is enabled.

#include "managers/ManagerBoostHandler.h"

#include "core/ReferenceHolderObject.h"

class ManagerBoostHandlerReference final : public ReferenceHolderObject<ManagerBoostHandler>
{
public:
    static constexpr const char* RESOURCE_PATH = "Managers/ManagerBoostHandlerReference";
};
