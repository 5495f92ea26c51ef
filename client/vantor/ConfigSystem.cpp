/*
 * Holds the shared list and lock behind GetConfig as function-local statics, built on first use.
 */
#include "vantor/ConfigSystem.h"

#include "Engine/Resources.h"

namespace Vantor
{
std::vector<Engine::WeakRef<VantorConfigBase>>& ConfigSystem::Configurations()
{
    static std::vector<Engine::WeakRef<VantorConfigBase>> configurations;
    return configurations;
}

std::mutex& ConfigSystem::Lock()
{
    static std::mutex lock;
    return lock;
}

VantorConfigBase* ConfigSystem::Load(const std::string& resourceName)
{
    // The cast yields null for an asset of another type.
    return dynamic_cast<VantorConfigBase*>(Engine::Resources::LoadAsset(resourceName));
}
} // namespace Vantor
