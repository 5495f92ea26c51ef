#pragma once

// VantorConfigBase: the base of every configuration asset of the common library. A configuration
// type ships as one data asset among the built-in resources, named by the type's full name
// ("Vantor.CommonConfig"), and is reached through Vantor::ConfigSystem::GetConfig<T>().

#include "Engine/DataAsset.h"

namespace Vantor
{
class VantorConfigBase : public Engine::DataAsset
{
public:
    // Writing a configuration back is a content-tool matter: nothing happens at run time.
    void SaveJson() {}

protected:
    VantorConfigBase() = default;
};
} // namespace Vantor
