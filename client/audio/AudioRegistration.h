#pragma once

// Registers the audio components and the sound table's asset type with the engine's component
// registry (AudioManagerBehaviour, SceneMusic, AudioCue, FireworksAudio, UIAudioLookup), and a
// start-up hook that makes the persistent audio manager before the first scene loads, so that it
// hears the first boot completion. Idempotent; the client's start-up calls it.
void RegisterAudioTypes();
