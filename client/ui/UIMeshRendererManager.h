#pragma once

// UIMeshRendererManager: the shared, persistent camera and model cache of the MeshWidgets that show
// 3D models in the UI. Models are instances of their templates, children of the manager's object,
// one per key; re-registering a key replaces its model.
//
//   Engine::GameObject* model = manager->GetModel("Manager_12");
//   if (model == nullptr) model = manager->RegisterModel("Manager_12", prefab);

#include "core/PersistentSingleton.h"

#include "Engine/WeakRef.h"

#include <string>
#include <unordered_map>

namespace Engine::World
{
class Camera;
}

class UIMeshRendererManager final : public PersistentSingleton<UIMeshRendererManager>
{
public:
    // The key's model, or null.
    Engine::GameObject* GetModel(const std::string& key) const;
    // A new instance of the template under the manager, replacing (destroying) the key's old model;
    // null for a null template.
    Engine::GameObject* RegisterModel(const std::string& key, const Engine::GameObject* prefab);

    // Registers the component type "UIMeshRendererManager" and its field for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::World::Camera> renderCamera;

private:
    std::unordered_map<std::string, Engine::WeakRef<Engine::GameObject>> models;
};
