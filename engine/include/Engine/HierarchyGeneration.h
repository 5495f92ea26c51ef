#pragma once
// HierarchyGeneration: a count that moves on whenever what a walk of a hierarchy finds may have
// changed: a game object made, a component attached, a game object or component destroyed, a
// transform given another parent or another place among its siblings, a root moved to another
// scene. Activating or deactivating an object, enabling a behaviour or moving a transform leaves it
// as it is. The count is process-wide and never repeats, so a caller that keeps what a walk found
// keeps the count with it, and walks again when the count differs.
//
//   if (m_FoundGeneration != Engine::HierarchyGeneration::Current())
//   {
//       m_Found = GetGameObject()->GetComponentsInChildren<Line>(true);
//       m_FoundGeneration = Engine::HierarchyGeneration::Current();
//   }

#include <cstdint>

namespace Engine
{
class HierarchyGeneration
{
public:
    HierarchyGeneration() = delete;

    static std::uint64_t Current();

private:
    friend class ObjectAccess;

    static void Advance();
};
} // namespace Engine
