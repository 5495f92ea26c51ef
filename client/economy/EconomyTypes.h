#pragma once

// The economy's types for scene, prefab and data-asset files: BoostData and the BoostLookup asset.
void RegisterEconomyTypes();
