/*
 * Turns a path relative to the simulation's resources into a template object, either through the
 * asset manager with the full asset key or through the engine's own lookup with the bare path.
 */
#include "simulation/SimResources.h"

#include "Engine/Resources.h"

std::string SimResources::AssetKey(std::string_view path)
{
    std::string key(SIM_RESOURCES);
    key.append(path);
    key.append(DOT_PREFAB);
    return key;
}

Engine::GameObject* SimResources::Load(std::string_view path)
{
    AssetManager* assets = AssetManager::Instance();
    // Both tests matter: with bundles switched off, the built-in branch is taken even when a
    // manager exists, while LoadAsync asks only for the manager.
    if (AssetManager::AssetBundlesEnabled() && assets != nullptr)
        return assets->Load<Engine::GameObject>(AssetKey(path));
    return Engine::Resources::Load<Engine::GameObject>(path);
}

std::shared_ptr<AssetManager::AssetRequest<Engine::GameObject>> SimResources::LoadAsync(std::string_view path)
{
    AssetManager* assets = AssetManager::Instance();
    if (assets == nullptr)
        return nullptr;
    return assets->LoadAsync<Engine::GameObject>(AssetKey(path));
}
