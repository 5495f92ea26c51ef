#pragma once

// ConstructionFX: an authoring aid that gives a construction mesh the glow set-up of a station under
// construction (the same material values as StationConstructionFX_Temp, with the mesh's own bounds).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
namespace World
{
class Material;
}
} // namespace Engine

class ConstructionFX : public Engine::Behaviour
{
public:
    void SetConstructionStateShaderGlobals();

    // Registers the component type "ConstructionFX" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> ConstructionStateMesh;
    Engine::WeakRef<Engine::World::Material> GlowEffectMaterial;
};
