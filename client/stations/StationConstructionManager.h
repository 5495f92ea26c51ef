#pragma once

// StationConstructionManager: the map scene's keeper of the construction look: the glow material of
// stations under construction and the toast shown when a construction ends.

#include "core/Singleton.h"

#include "Engine/WeakRef.h"

class Station;

namespace Engine
{
class GameObject;
namespace World
{
class Material;
}
} // namespace Engine

class StationConstructionManager final : public Singleton<StationConstructionManager>
{
public:
    Engine::World::Material* GetGlowMaterial() const;
    // Instantiates the toast under the screen manager (under nothing without one) and plays it.
    void DoStationConstructedPresentation(Station* station);

    // Registers the component type "StationConstructionManager" and its fields for map scene files.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_CompleteFxPrefabBurst;
    // The template of the StationConstructedToaster.
    Engine::WeakRef<Engine::GameObject> m_Toaster;
    Engine::WeakRef<Engine::World::Material> m_GlowEffectMaterial;
};
