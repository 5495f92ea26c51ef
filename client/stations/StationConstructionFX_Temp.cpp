/*
 * Swaps a mesh's shared material for its own copy of the glow material and later swaps it back.
 * Applying remembers the original, carries its light values over to the copy and writes the bounds
 * into it; reverting restores the original and destroys the copy. The copy belongs to this
 * component, so it is also destroyed when the component goes while still glowing. A static count
 * follows the constructor and destructor.
 */
#include "stations/StationConstructionFX_Temp.h"

#include "Engine/GameObject.h"
#include "Engine/World/Material.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/Shader.h"

namespace
{
Engine::Vector4 Point(Engine::Vector3 v)
{
    return {v.x, v.y, v.z, 0.0f};
}
} // namespace

// Components are made and freed on the main thread only.
int StationConstructionFX_Temp::s_ExistingCount = 0;

StationConstructionFX_Temp::StationConstructionFX_Temp()
    : m_ConstructionFXMax(Engine::World::Shader::PropertyToID("_ConstructionFX_Max")),
      m_ConstructionFXMin(Engine::World::Shader::PropertyToID("_ConstructionFX_Min")),
      m_LightVector(Engine::World::Shader::PropertyToID("_LightVector")),
      m_ConstructionFXLightVector(Engine::World::Shader::PropertyToID("_ConstructionFX_LightVector")),
      m_LightColor(Engine::World::Shader::PropertyToID("_LightColor")),
      m_ConstructionFXLightColor(Engine::World::Shader::PropertyToID("_ConstructionFX_LightColor"))
{
    ++s_ExistingCount;
}

StationConstructionFX_Temp::~StationConstructionFX_Temp()
{
    // Counted down here and not in OnDestroy, so a component that is destroyed but not yet freed
    // still counts.
    --s_ExistingCount;
}

void StationConstructionFX_Temp::ApplyConstructionMaterial(const Engine::Bounds& bounds)
{
    auto* renderer = GetComponent<Engine::World::MeshRenderer>();
    Engine::World::Material* glow = GlowEffectMaterial.Get();
    if (renderer == nullptr || glow == nullptr)
        return;
    Engine::World::Material* shared = renderer->GetSharedMaterial();
    if (shared == glow)
        return;
    m_MeshOriginalMaterial = shared;
    Engine::Vector4 lightVector;
    // A mesh without a material, or whose material lacks the light colour property, glows with
    // this all-zero colour.
    Engine::Color lightColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (shared != nullptr && shared->HasProperty(m_LightVector))
        lightVector = shared->GetVector(m_LightVector);
    if (shared != nullptr && shared->HasProperty(m_LightColor))
        lightColor = shared->GetColor(m_LightColor);
    // The bounds and light differ from mesh to mesh, so they go into a copy; writing them to the
    // glow material itself would change it for its other users.
    Engine::World::Material* copy = Engine::World::Material::CreateCopy(*glow);
    copy->SetVector(m_ConstructionFXMax, Point(bounds.Max()));
    copy->SetVector(m_ConstructionFXMin, Point(bounds.Min()));
    copy->SetVector(m_ConstructionFXLightVector, lightVector);
    copy->SetColor(m_ConstructionFXLightColor, lightColor);
    renderer->SetSharedMaterial(copy);
    m_GlowCopy = copy;
    m_Applied = true;
}

Engine::World::Material* StationConstructionFX_Temp::GetOriginalMaterial() const
{
    return m_MeshOriginalMaterial.Get();
}

void StationConstructionFX_Temp::RevertConstructionMaterial()
{
    if (!m_Applied)
        return;
    // Cleared first, which makes a second revert do nothing.
    m_Applied = false;
    // The original goes back on before the copy is destroyed, so the renderer is not left with a
    // destroyed material.
    if (auto* renderer = GetComponent<Engine::World::MeshRenderer>())
        renderer->SetSharedMaterial(m_MeshOriginalMaterial.Get());
    if (Engine::World::Material* copy = m_GlowCopy.Get())
        Engine::Destroy(copy);
    m_GlowCopy = nullptr;
}

void StationConstructionFX_Temp::OnDestroy()
{
    // A glowing mesh destroyed with its station takes its copy of the glow along.
    if (Engine::World::Material* copy = m_GlowCopy.Get())
        Engine::Destroy(copy);
}
