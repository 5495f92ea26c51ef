#pragma once

// VIPAnimDriven: the VIP whose arrival and departure are a scripted animation on the VIP object
// (spawn type AnimDriven). The parking lot only activates the object; the animation calls OnPark at
// its stop point (the animator holds, the VIP gets out at m_SpawnPoint) and, after the visit,
// OnDespawn at its end, which deactivates the object. The visit in between is VIP's.

#include "simulation/VIP.h"

namespace Engine
{
class Animator;
class Transform;
} // namespace Engine

class VIPAnimDriven : public VIP
{
public:
    // Animation events.
    void OnPark();
    void OnDespawn();

    // The VIP object itself is active in the scene.
    bool IsActive() const override;

    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::Animator> m_Animator;
    Engine::WeakRef<Engine::Transform> m_SpawnPoint;

protected:
    void OnArrivedAtVehicle() override;
};
