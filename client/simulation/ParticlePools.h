#pragma once

// ParticlePools: the map scene's pools of angry-emoji, cash and upgrade-burst effects. Sized from
// tuning at creation once the boot flow has completed ("gameplay" -> "particlePools" -> "Upgrade",
// "Angry", "Cash"; the maximum of angry and cash effects is "gameplay" -> "people" ->
// "MaxTotalPeople"); before that a pool fills with its scene sizes on its first request. Takers give
// their effects back.

#include "core/Singleton.h"

#include "Engine/WeakRef.h"

class ObjectPool;

namespace Engine
{
class GameObject;
}

class ParticlePools final : public Singleton<ParticlePools>
{
public:
    // An effect, or null when the pool is not set or is exhausted.
    Engine::GameObject* RequestAngryFX();
    Engine::GameObject* RequestCashFX();
    Engine::GameObject* RequestUpgradeFX();
    // Back to the pool, parented under it again.
    void ReleaseAngryFX(Engine::GameObject* fx);
    void ReleaseCashFX(Engine::GameObject* fx);
    void ReleaseUpgradeFX(Engine::GameObject* fx);

    // Registers the component type "ParticlePools" and its fields for map scene files.
    static void RegisterType();

    Engine::WeakRef<ObjectPool> m_AngryEmojiEffects;
    Engine::WeakRef<ObjectPool> m_CashEffects;
    Engine::WeakRef<ObjectPool> m_UpgradePoofEffects;

protected:
    void OnAwake() override;

private:
    static Engine::GameObject* Request(const Engine::WeakRef<ObjectPool>& pool);
    static void Release(const Engine::WeakRef<ObjectPool>& pool, Engine::GameObject* fx, bool reparent);
};
