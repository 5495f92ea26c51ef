#pragma once

// Person: the base of every simulated person (customers, staff, cleaners, ambient walkers, the people
// of VIP visits): a Locomotor with the action-timer fields customers fill, the random colour row (and
// optional texture) of its model, and the tap handling of the camera's world selector (priority 2).
//
// Colours go through one material property block shared by every person, so InitVisuals allocates
// nothing per person; a texture written into it stays there for the next person that uses it.

#include "simulation/Locomotor.h"
#include "world/IWorldSelector.h"

#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class Transform;
namespace World
{
class MaterialPropertyBlock;
}
} // namespace Engine

class CameraFocus;
class TextureLookup;
class WorldRadialFill;

class Person : public Locomotor, public IWorldSelector
{
public:
    void MoveTo(Waypoint* target, ArrivalCallback onArrive) override;
    void MoveTo(Engine::Vector3 target, ArrivalCallback onArrive) override;
    using Locomotor::MoveTo;

    // A random colour row for the whole model (one draw), and the texture override of tuning
    // "gameplay" -> "PegPersonTextureOverride" for people with a texture lookup.
    void InitVisuals();
    void SetNavAgentEnabled(bool enabled);

    bool CanSelect() const override { return true; }
    int Priority() const override { return 2; }
    // Opens the screen of the VIP or helicopter VIP the person belongs to and focuses the camera on
    // the person; nothing for other people.
    void OnWorldSelect() override;

    // The block every person's renderers share; made on first use and never cleared.
    static Engine::World::MaterialPropertyBlock& SharedPropertyBlock();

    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        Locomotor::RegisterFields<T>(builder);
        builder.Field("m_UITransform", &T::m_UITransform)
            .Field("m_RadialFill", &T::m_RadialFill)
            .Field("m_CameraFocus", &T::m_CameraFocus)
            .Field("m_PegPersonTextureLookup", &T::m_PegPersonTextureLookup);
    }

    // The person's world-space panel (action-timer ring and emoji) and its parts.
    Engine::WeakRef<Engine::Transform> m_UITransform;
    Engine::WeakRef<WorldRadialFill> m_RadialFill;
    Engine::WeakRef<CameraFocus> m_CameraFocus;
    Engine::WeakRef<TextureLookup> m_PegPersonTextureLookup;

protected:
    Person();

    // Staff with alternative looks: every live look hidden and one of them, drawn uniformly at
    // random, shown. Answers the look shown; null (nothing drawn) without a live one.
    static Engine::GameObject* ShowOneLook(const std::vector<Engine::WeakRef<Engine::GameObject>>& looks);

    // Length of a special action timer; -1 while the timer follows the station's action time.
    float m_ActionTimeAmount = -1.0f;
    // Elapsed action time, in station-scaled seconds.
    float m_ActionTime = 0.0f;
    bool m_ActionTimerActive = false;
    // The shader property "_uvOffset".
    int m_ColourOffset = 0;
};
