/*
 * Gives the map's other systems access to scene-wired materials, emojis, pooled props and the
 * navigation mesh. Most methods forward to a weakly held helper and fall back to null, false or no
 * action when it is absent.
 */
#include "managers/SimManager.h"

#include "simulation/EmojiData.h"
#include "simulation/EmojiList.h"
#include "world/CustomEventMapPrefabManager.h"
#include "world/KeyValueObjectPool.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/World/Material.h"
#include "Engine/World/Shader.h"

#include <utility>

void SimManager::AssignManager(const std::string&, int, const std::string&) {}

int SimManager::FONT_MATERIAL_CHECK_PROPERTY_ID()
{
    // A function-local static: the property ID is looked up on the first call and reused
    // afterwards.
    static const int id = Engine::World::Shader::PropertyToID("_ClipRect");
    return id;
}

Engine::World::Material* SimManager::GetPreviewMaterial() const
{
    return m_PreviewMaterial.Get();
}

Engine::World::Material* SimManager::GetSelectedMaterial() const
{
    return m_SelectedMaterial.Get();
}

bool SimManager::ShouldIgnoreMaterial(const Engine::World::Material* material)
{
    // Comes before the material is dereferenced; a null or destroyed material counts as ignored.
    if (!Engine::IsAlive(material))
        return true;
    // The tag may stand anywhere in the name, so "Sign-ignoreList 2" matches too.
    return material->HasProperty(FONT_MATERIAL_CHECK_PROPERTY_ID()) ||
           material->GetName().find(IGNORE_LIST_TAG) != std::string::npos;
}

EmojiData* SimManager::GetEmojiDataByID(const std::string& placementID) const
{
    const EmojiList* list = m_Emojis.Get();
    // An empty ID is refused up front, otherwise it would match the first emoji whose own
    // placement ID is empty.
    if (list == nullptr || placementID.empty())
        return nullptr;
    // Entries that no longer exist are skipped, and the first match wins when two share an ID.
    for (const auto& entry : list->m_Emojis)
        if (EmojiData* emoji = entry.Get(); emoji != nullptr && emoji->m_PlacementID == placementID)
            return emoji;
    return nullptr;
}

Engine::GameObject* SimManager::RequestProp(const std::string& key)
{
    KeyValueObjectPool* pool = m_PropsObjectPool.Get();
    return pool != nullptr ? pool->RequestObject(key) : nullptr;
}

void SimManager::ReleaseProp(const std::string& key, Engine::GameObject* prop)
{
    if (KeyValueObjectPool* pool = m_PropsObjectPool.Get())
        pool->ReleaseObject(key, prop);
}

bool SimManager::IsUsingDynamicNavmesh() const
{
    // The presence of the prefab manager is itself the flag; whether its mesh is ready is a
    // separate question for IsDynamicNavmeshLoaded.
    return m_customEventMapPrefabManager.Get() != nullptr;
}

bool SimManager::IsDynamicNavmeshLoaded() const
{
    const CustomEventMapPrefabManager* manager = m_customEventMapPrefabManager.Get();
    return manager != nullptr && manager->IsDynamicNavmeshLoaded();
}

void SimManager::RegisterOnNavmeshComplete(std::function<void()> callback)
{
    // Without a prefab manager the callback is dropped, not run at once. A caller that waits for
    // it should check IsUsingDynamicNavmesh first.
    if (CustomEventMapPrefabManager* manager = m_customEventMapPrefabManager.Get())
        manager->RegisterOnNavmeshComplete(std::move(callback));
}

void SimManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SimManager>("SimManager")
        .Field("m_PreviewMaterial", &SimManager::m_PreviewMaterial)
        .Field("m_SelectedMaterial", &SimManager::m_SelectedMaterial)
        .Field("m_Emojis", &SimManager::m_Emojis)
        .Field("m_PropsObjectPool", &SimManager::m_PropsObjectPool)
        .Field("m_customEventMapPrefabManager", &SimManager::m_customEventMapPrefabManager);
}
