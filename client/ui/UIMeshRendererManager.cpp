#include "ui/UIMeshRendererManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/World/Camera.h"

Engine::GameObject* UIMeshRendererManager::GetModel(const std::string& key) const
{
    const auto it = models.find(key);
    return it != models.end() ? it->second.Get() : nullptr;
}

Engine::GameObject* UIMeshRendererManager::RegisterModel(const std::string& key,
                                                         const Engine::GameObject* prefab)
{
    if (prefab == nullptr)
    {
        return GetModel(key);
    }
    Engine::GameObject* model = Engine::Instantiate(prefab, GetTransform());
    if (Engine::GameObject* old = GetModel(key))
    {
        Engine::Destroy(old);
    }
    models[key] = model;
    return model;
}

void UIMeshRendererManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIMeshRendererManager>("UIMeshRendererManager")
        .Field("renderCamera", &UIMeshRendererManager::renderCamera);
}
