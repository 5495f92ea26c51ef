#pragma once

// Registers the world's component and asset types (asset library, lookups, pools, map loading, the
// park camera rig) with the engine's component registry, so that scene, prefab, asset and bundle
// files can hold them.
// Idempotent; the client's start-up calls it, and so do tests that read such files.
void RegisterWorldTypes();
