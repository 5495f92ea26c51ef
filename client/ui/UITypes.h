#pragma once

// The UI framework's component and asset types in the engine's registry (screens, layers, popups,
// animation, registry, localization), with those of the neighbours it reaches (audio lookup and cue,
// tutorial host). Idempotent; the client entry calls it at start-up and tests in their set-up.

void RegisterUITypes();
