#pragma once
// Registers the audio module's component ("AudioEventEmitter") with Engine::ComponentRegistry, so
// that scene and prefab files can hold it. Idempotent; call it once at start-up (the client does in
// Marquee::RegisterClient) and in the set-up of tests that read such files.
//
//   Engine::Audio::RegisterTypes();

namespace Engine::Audio
{
void RegisterTypes();
} // namespace Engine::Audio
