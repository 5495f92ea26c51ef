#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object (see Renderer.h).

#include "Engine/World/Renderer.h"

namespace Engine::World
{
class MeshRenderer : public Renderer
{
public:
    // The mesh filter's mesh bounds; empty without a filter or mesh.
    Bounds GetLocalBounds() const override;
};
} // namespace Engine::World
