/*
 * Gathers the registrations of the map-loading component and asset types into one call, to be made
 * before a scene, prefab or asset file that uses those types is read.
 */
#include "world/MapLoadingTypes.h"

#include "world/CustomEventMapData.h"
#include "world/CustomEventMapPrefabManager.h"
#include "world/DecorationsLoader.h"
#include "world/DownloadProgress.h"
#include "world/MapLoader.h"

#include "Engine/Navigation/NavigationTypes.h"

void RegisterMapLoadingTypes()
{
    Engine::Navigation::RegisterTypes();
    CustomEventMapPrefabData::RegisterType();
    CustomEventMapData::RegisterType();
    CustomEventMapPrefabManager::RegisterType();
    DownloadProgress::RegisterType();
    DecorationsLoader::RegisterType();
    MapLoader::RegisterType();
}
