/*
 * Hands out the shared glow material and shows a toast when a station is finished. The toast is a
 * fresh instance of the m_Toaster template for each call, so the template itself stays unchanged.
 * The references are filled through the fields registered at the end, whose names are the keys
 * used by map scene files.
 */
#include "stations/StationConstructionManager.h"

#include "ui/ScreenManager.h"
#include "ui/StationConstructedToaster.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/World/Material.h"

Engine::World::Material* StationConstructionManager::GetGlowMaterial() const
{
    return m_GlowEffectMaterial.Get();
}

// The station is not looked at: the toast is the same whichever one was finished. Without a
// template nothing is shown.
void StationConstructionManager::DoStationConstructedPresentation(Station*)
{
    const Engine::GameObject* toaster = m_Toaster.Get();
    if (toaster == nullptr)
        return;
    ScreenManager* screens = ScreenManager::Instance();
    Engine::GameObject* copy =
        Engine::Instantiate(toaster, screens != nullptr ? screens->GetTransform() : nullptr);
    if (copy == nullptr)
        return;
    if (auto* toast = copy->GetComponent<StationConstructedToaster>())
        toast->Play();
}

void StationConstructionManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationConstructionManager>("StationConstructionManager")
        .Field("m_CompleteFxPrefabBurst", &StationConstructionManager::m_CompleteFxPrefabBurst)
        .Field("m_Toaster", &StationConstructionManager::m_Toaster)
        .Field("m_GlowEffectMaterial", &StationConstructionManager::m_GlowEffectMaterial);
}
