/*
 * Tells the component registry which world types files may name and which of their members files
 * may fill. Types with their own RegisterType() describe themselves; the rest are described here
 * by a name and a list of member pointers. The lookups share one helper because each exposes its
 * table under the same member name. Map loading types come last, through their own function.
 */
#include "world/WorldTypes.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/MapCelebration.h"
#include "world/MapCelebrationReference.h"
#include "world/InputHandler.h"

#include "world/AssetLibrary.h"
#include "world/KeyValueObjectPool.h"
#include "world/MapLoadingTypes.h"
#include "world/MapStationIconsLookup.h"
#include "world/ObjectPool.h"
#include "world/PrefabAssetLookup.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteAssetLookupAssetLookup.h"
#include "world/SpriteLookup.h"
#include "world/SpriteLookupAssetLookup.h"
#include "world/SpriteLookupLookup.h"
#include "world/TextureLookup.h"

#include "Engine/ComponentRegistry.h"

ENGINE_STRUCT_FIELDS(AssetLibrary::Record)

namespace
{
// Works for a T with an accessible m_LookupTable; the member pointer carries the concrete
// dictionary type, so sprite, texture and asset-key tables go through the same line.
template <class T> void RegisterLookup(const char* name)
{
    Engine::ComponentRegistry::RegisterAsset<T>(name).Field("m_LookupTable", &T::m_LookupTable);
}
} // namespace

void RegisterWorldTypes()
{
    // The park camera rig of every map scene.
    InputHandler::RegisterType();
    CameraHandler::RegisterType();
    // Registered without fields, so a file can declare such an asset but sets no values in it
    // here.
    Engine::ComponentRegistry::RegisterAsset<CameraHandlerReference>("CameraHandlerReference");
    // The map scene's celebration of a completed map.
    MapCelebrationReference::RegisterType();
    MapCelebration::RegisterType();
    Engine::ComponentRegistry::RegisterStruct<AssetLibrary::Record>("AssetLibrary.Record")
        .Field("g", &AssetLibrary::Record::g)
        .Field("p", &AssetLibrary::Record::p)
        .Field("b", &AssetLibrary::Record::b);
    Engine::ComponentRegistry::RegisterAsset<AssetLibrary>("AssetLibrary")
        .Field("m_AssetRecords", &AssetLibrary::m_AssetRecords);

    // The strings are the type names that files use, so renaming a C++ class must leave them
    // unchanged or existing files stop matching.
    RegisterLookup<SpriteLookup>("SpriteLookup");
    RegisterLookup<SpriteLookupLookup>("SpriteLookupLookup");
    RegisterLookup<TextureLookup>("TextureLookup");
    RegisterLookup<PrefabAssetLookup>("PrefabAssetLookup");
    RegisterLookup<SpriteAssetLookup>("SpriteAssetLookup");
    RegisterLookup<SpriteLookupAssetLookup>("SpriteLookupAssetLookup");
    RegisterLookup<SpriteAssetLookupAssetLookup>("SpriteAssetLookupAssetLookup");
    RegisterLookup<MapStationIconsLookup>("MapStationIconsLookup");

    // Only the settings are registered. The active, inactive, disabled and marked lists and the
    // initialized flag are run-time state, so a loaded pool starts empty and unfilled.
    Engine::ComponentRegistry::RegisterComponent<ObjectPool>("ObjectPool")
        .Field("m_InitOnWake", &ObjectPool::m_InitOnWake)
        .Field("m_PoolObjectPrefab", &ObjectPool::m_PoolObjectPrefab)
        .Field("m_DefaultPoolSize", &ObjectPool::m_DefaultPoolSize)
        .Field("m_MaxPoolSize", &ObjectPool::m_MaxPoolSize)
        .Field("m_IncrementSize", &ObjectPool::m_IncrementSize);
    Engine::ComponentRegistry::RegisterComponent<KeyValueObjectPool>("KeyValueObjectPool")
        .Field("m_InitOnWake", &KeyValueObjectPool::m_InitOnWake)
        .Field("m_PrefabsLookupTable", &KeyValueObjectPool::m_PrefabsLookupTable)
        .Field("m_PrefabsPoolSizeLookupTable", &KeyValueObjectPool::m_PrefabsPoolSizeLookupTable)
        .Field("m_DefaultPoolSize", &KeyValueObjectPool::m_DefaultPoolSize);

    RegisterMapLoadingTypes();
}
