#pragma once

// The component types of cross promotion, for scene and prefab files: the HUD button and its view,
// the interstitial handler, the content handler with its video player, the screen, and the map
// list's panel and its view.
void RegisterCrossPromotionTypes();
