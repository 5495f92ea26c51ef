#pragma once

// SimManager: the map's simulation manager, one per loaded map scene (Instance is null while no map
// scene holds one). Here: manager assignments to the station objects of the map, the looks a
// station's upgrade preview uses, the map's emojis, the hand-held props and the event map's
// navigation mesh; the simulation itself arrives with the park subsystem.

#include "core/Singleton.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine
{
class GameObject;
namespace World
{
class Material;
}
} // namespace Engine

class CustomEventMapPrefabManager;
class EmojiData;
class EmojiList;
class KeyValueObjectPool;

class SimManager final : public Singleton<SimManager>
{
public:
    // A material whose name holds this is never replaced by a station's preview or selection look.
    static constexpr const char* IGNORE_LIST_TAG = "-ignoreList";
    // The shader property that marks text materials ("_ClipRect").
    static int FONT_MATERIAL_CHECK_PROPERTY_ID();

    // Tells the station objects of the loaded map at that id and index that this manager ("" for
    // none) now stands there. With no station objects in the map it changes nothing.
    void AssignManager(const std::string& stationID, int stationIndex, const std::string& managerID);

    // The looks of a station previewed before purchase and of a selected one (null when unset).
    Engine::World::Material* GetPreviewMaterial() const;
    Engine::World::Material* GetSelectedMaterial() const;
    // Text materials ("_ClipRect") and materials named with "-ignoreList" keep their look; so does no
    // material at all.
    static bool ShouldIgnoreMaterial(const Engine::World::Material* material);

    // The emoji of that placement id among the map's emojis; null when none has it.
    EmojiData* GetEmojiDataByID(const std::string& placementID) const;

    // A hand-held prop of that key from the map's prop pool, or null (no pool, unknown key).
    Engine::GameObject* RequestProp(const std::string& key);
    void ReleaseProp(const std::string& key, Engine::GameObject* prop);

    // The map rebuilds its navigation mesh at load (an event map built from placed templates).
    bool IsUsingDynamicNavmesh() const;
    bool IsDynamicNavmeshLoaded() const;
    // Runs the callback once that rebuild is done; nothing on a map without one.
    void RegisterOnNavmeshComplete(std::function<void()> callback);

    // Registers the component type "SimManager" and its fields for map scene files.
    static void RegisterType();

    Engine::WeakRef<Engine::World::Material> m_PreviewMaterial;
    Engine::WeakRef<Engine::World::Material> m_SelectedMaterial;
    Engine::WeakRef<EmojiList> m_Emojis;
    Engine::WeakRef<KeyValueObjectPool> m_PropsObjectPool;
    Engine::WeakRef<CustomEventMapPrefabManager> m_customEventMapPrefabManager;
};
