#pragma once

// The component and asset types of the map screens, for scene and prefab files: the map selection
// screen and its panel, its HUD button, the cross-promotion helper and the map-complete presentation (the
// map's celebration is a world type).
void RegisterMapScreenTypes();
