#pragma once
// The navigation module's types in the component registry: "NavMeshSurface", "NavMeshSource" and
// "NavMeshAgent", with fields named as their members ("m_Speed", "m_AreaMask", "m_Size", ...).
// Idempotent; call once at start-up (the client does) and in tests' set-up. Registers the world
// module's types too, as sources may use its meshes.

namespace Engine::Navigation
{
void RegisterTypes();
} // namespace Engine::Navigation
