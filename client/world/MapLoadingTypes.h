#pragma once

// The component and asset types of map loading and map dressing, for scene, prefab and asset files:
// "MapLoader", "DownloadProgress", "DecorationsLoader", "CustomEventMapPrefabManager",
// "CustomEventMapData" and "CustomEventMapPrefabData" (and the navigation module's types, which map
// scenes use). Idempotent.
void RegisterMapLoadingTypes();
