#pragma once

// The developer tools' components, for the scene and prefab files that hold them (the "Simulator"
// scene, the overlays and the test components).
void RegisterDevToolsTypes();
