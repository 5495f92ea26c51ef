#pragma once

// The store's component types, for scene and prefab files: the store's manager, the price labels and
// purchase buttons, store items and sections, purchase popups, currency packs and low-cash popups.
void RegisterStoreTypes();
