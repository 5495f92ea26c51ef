#pragma once
// Registers the animation module's components and data assets with Engine::ComponentRegistry, so
// that scene, prefab and asset files can hold them: "Animator", "ParticleSystem", "AnimationClip",
// "AnimatorController" and the structs their files use. Idempotent; call it once at start-up (the
// client does in Marquee::RegisterClient) and in the set-up of tests that read such files.
//
//   Engine::Animation::RegisterTypes();

namespace Engine::Animation
{
void RegisterTypes();
} // namespace Engine::Animation
