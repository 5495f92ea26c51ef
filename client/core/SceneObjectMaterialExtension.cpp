/*
 * Gives each mesh renderer in a tree its own material that combines a given one with the one it
 * already has. SetMaterialRecursively walks the renderers and CopyWithProperties builds each
 * result. The copy starts from the renderer's material, takes over the given shader and name, and
 * then fills its gaps from the given values.
 */
#include "core/SceneObjectMaterialExtension.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/World/Material.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/Shader.h"

#include <string>

Engine::World::Material*
SceneObjectMaterialExtension::CopyWithProperties(const Engine::World::Material& material,
                                                 const Engine::World::Material* shared)
{
    using Engine::World::Material;
    using Engine::World::Shader;
    // With no earlier look to keep, the given material is copied whole.
    if (shared == nullptr)
        return Material::CreateCopy(material);
    // The shared material's values and keywords, on the given material's shader ...
    Material* copy = Material::CreateCopy(*shared);
    copy->SetName(material.GetName());
    copy->SetShader(material.GetShader());
    // ... and the given material's values of the shader's properties that the shared one leaves unset.
    const Engine::World::MaterialPropertyBlock& given = material.GetValues();
    const Engine::World::MaterialPropertyBlock& kept = shared->GetValues();
    // The shader's property list drives the filling, so without a shader the copy keeps just the
    // shared values.
    if (const Shader* shader = material.GetShader())
    {
        for (const std::string& name : shader->GetProperties())
        {
            const int id = Shader::PropertyToID(name);
            // The renderer's own value wins: if both materials set a property, the given one is
            // passed over.
            if (kept.HasProperty(id))
                continue;
            // Each kind is checked before it is read, so a property that neither material sets
            // stays unset in the copy.
            if (given.HasFloat(id))
                copy->SetFloat(id, given.GetFloat(id));
            if (given.HasVector(id))
                copy->SetVector(id, given.GetVector(id));
            if (given.HasTexture(id))
                copy->SetTexture(id, given.GetTexture(id));
        }
    }
    return copy;
}

void SceneObjectMaterialExtension::SetMaterialRecursively(Engine::GameObject* gameObject,
                                                          const Engine::World::Material* material)
{
    if (gameObject == nullptr || material == nullptr)
    {
        Engine::Debug::LogError("SetMaterialRecursively: no object or no material");
        return;
    }
    // The argument true includes inactive objects.
    for (Engine::World::MeshRenderer* renderer :
         gameObject->GetComponentsInChildren<Engine::World::MeshRenderer>(true))
        renderer->SetSharedMaterial(CopyWithProperties(*material, renderer->GetSharedMaterial()));
}
