/*
 * Ties the two material fields to the names under which scene and prefab files store them, so the
 * strings must match those files.
 */
#include "world/MaterialOverride.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/World/Material.h"

void MaterialOverride::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MaterialOverride>("MaterialOverride")
        .Field("m_PreviewMaterialOverride", &MaterialOverride::m_PreviewMaterialOverride)
        .Field("m_SelectedMaterialOverride", &MaterialOverride::m_SelectedMaterialOverride);
}
