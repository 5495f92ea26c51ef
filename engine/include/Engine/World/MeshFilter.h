#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws.
//
//   go->AddComponent<Engine::World::MeshFilter>()->SetSharedMesh(mesh);
//   // file: {"type": "MeshFilter", "fields": {"m_Mesh": {"resource": "Meshes/Quad"}}}

#include "Engine/Component.h"
#include "Engine/WeakRef.h"

namespace Engine::World
{
class Mesh;
namespace detail
{
struct WorldRegistration;
}

class MeshFilter : public Component
{
public:
    // Null when none is set or the mesh was destroyed.
    Mesh* GetSharedMesh() const;
    void SetSharedMesh(Mesh* mesh);

private:
    friend struct detail::WorldRegistration;
    WeakRef<Mesh> m_Mesh;
};
} // namespace Engine::World
