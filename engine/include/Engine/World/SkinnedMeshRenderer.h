#pragma once
// SkinnedMeshRenderer: draws a deformable mesh of its own (people's bodies); see Renderer.h.
//
//   // file: {"type": "SkinnedMeshRenderer", "fields": {"m_Mesh": {"resource": "Meshes/Body"},
//   //                                                   "m_Materials": [{"resource": "Materials/Skin"}]}}

#include "Engine/WeakRef.h"
#include "Engine/World/Renderer.h"

namespace Engine::World
{
class Mesh;

class SkinnedMeshRenderer : public Renderer
{
public:
    Mesh* GetSharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    Bounds GetLocalBounds() const override;

private:
    friend struct detail::WorldRegistration;
    WeakRef<Mesh> m_Mesh;
};
} // namespace Engine::World
