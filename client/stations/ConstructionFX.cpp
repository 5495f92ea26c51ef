/*
 * Writes a mesh's bounds and light values into a copy of the glow material and puts that copy on
 * the mesh's renderer; without a renderer or a glow material nothing changes.
 */
#include "stations/ConstructionFX.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/World/Material.h"
#include "Engine/World/MeshRenderer.h"

void ConstructionFX::SetConstructionStateShaderGlobals()
{
    Engine::GameObject* mesh = ConstructionStateMesh.Get();
    Engine::World::Material* glow = GlowEffectMaterial.Get();
    auto* renderer = mesh != nullptr ? mesh->GetComponent<Engine::World::MeshRenderer>() : nullptr;
    if (renderer == nullptr || glow == nullptr)
        return;
    const Engine::Bounds bounds = renderer->GetBounds();
    const Engine::World::Material* shared = renderer->GetSharedMaterial();
    // The values belong to this one mesh, so they go into a copy and the glow material itself
    // stays unchanged.
    Engine::World::Material* copy = Engine::World::Material::CreateCopy(*glow);
    copy->SetVector("_ConstructionFX_Max", {bounds.Max().x, bounds.Max().y, bounds.Max().z, 0.0f});
    copy->SetVector("_ConstructionFX_Min", {bounds.Min().x, bounds.Min().y, bounds.Min().z, 0.0f});
    // The light comes from the material the mesh wears until the replacement below; without one,
    // the copy keeps the glow material's own values.
    if (shared != nullptr)
    {
        copy->SetVector("_ConstructionFX_LightVector", shared->GetVector("_LightVector"));
        copy->SetColor("_ConstructionFX_LightColor", shared->GetColor("_LightColor"));
    }
    renderer->SetSharedMaterial(copy);
}

void ConstructionFX::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ConstructionFX>("ConstructionFX")
        .Field("ConstructionStateMesh", &ConstructionFX::ConstructionStateMesh)
        .Field("GlowEffectMaterial", &ConstructionFX::GlowEffectMaterial);
}
