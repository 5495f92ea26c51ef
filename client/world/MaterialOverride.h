#pragma once

// MaterialOverride: on a station's upgrade part, the materials that replace the park's default
// preview and selection looks for the renderers below it (each only when set).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::World
{
class Material;
}

class MaterialOverride : public Engine::Behaviour
{
public:
    // Registers the component type "MaterialOverride" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::World::Material> m_PreviewMaterialOverride;
    Engine::WeakRef<Engine::World::Material> m_SelectedMaterialOverride;
};
