#pragma once

// StationConstructionFX_Temp: the construction glow on one mesh of a station under construction: a
// copy of the glow material, given the station's bounds and the mesh material's light, replaces the
// mesh's material until the glow is reverted (the station destroys the component then).

#include "Engine/Behaviour.h"
#include "Engine/Bounds.h"
#include "Engine/WeakRef.h"

namespace Engine::World
{
class Material;
}

class StationConstructionFX_Temp : public Engine::Behaviour
{
public:
    StationConstructionFX_Temp();
    ~StationConstructionFX_Temp() override;

    // Components of this type made and not yet freed (a destroyed one is freed at the end of its
    // frame): while it is 0, no hierarchy holds one.
    static int ExistingCount() { return s_ExistingCount; }

    // Nothing when the mesh already shows the glow material.
    void ApplyConstructionMaterial(const Engine::Bounds& bounds);
    // The mesh gets its remembered material back; the glow copy goes.
    void RevertConstructionMaterial();
    // The mesh's material before the glow.
    Engine::World::Material* GetOriginalMaterial() const;

    Engine::WeakRef<Engine::World::Material> GlowEffectMaterial;

protected:
    void OnDestroy() override;

private:
    static int s_ExistingCount;

    int m_ConstructionFXMax = 0;
    int m_ConstructionFXMin = 0;
    int m_LightVector = 0;
    int m_ConstructionFXLightVector = 0;
    int m_LightColor = 0;
    int m_ConstructionFXLightColor = 0;
    Engine::WeakRef<Engine::World::Material> m_MeshOriginalMaterial;
    Engine::WeakRef<Engine::World::Material> m_GlowCopy;
    bool m_Applied = false;
};
