#pragma once

// Registers the types of the world's view for scene, prefab and resource files: world touches, the
// camera handler and its reference asset, and the custom-map editor; and, through
// Vantor::GraphicsInit, the graphics quality profiles (with their start-up hook) and the render
// effects. The client's start-up calls it once.
void RegisterWorldViewTypes();

// The same without the start-up hook (idempotent), for tests that read such files.
void RegisterWorldViewTypesOnly();
