/*
 * Hands out and takes back effect objects through three object pools. OnAwake sizes the pools, and
 * each public request or release method passes its own pool to Request or Release, which hold the
 * shared null checks.
 */
#include "simulation/ParticlePools.h"

#include "boot/GameManager.h"
#include "simulation/SimManager.h"
#include "tuning/TuningValue.h"
#include "world/ObjectPool.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

void ParticlePools::OnAwake()
{
    const GameManager* manager = GameManager::Instance();
    // Until the boot flow is complete, no tuning is read and no pool is sized here.
    if (manager == nullptr || !manager->BootflowComplete)
        return;
    const auto size = [](std::string_view key)
    {
        return static_cast<int>(
            TuningValue("gameplay", {"particlePools", key}).Integer(0, SimManager::POOL_SIZE));
    };
    const int maxPeople = static_cast<int>(
        TuningValue("gameplay", {"people", "MaxTotalPeople"}).Integer(0, SimManager::CUSTOMER_POOL_SIZE));
    // The second argument is twice the tuned count, so 5 gives InitPool(5, 10). The other two
    // pools take the people limit there instead.
    if (ObjectPool* upgrade = m_UpgradePoofEffects.Get())
    {
        const int upgrades = size("Upgrade");
        upgrade->InitPool(upgrades, upgrades * 2);
    }
    if (ObjectPool* angry = m_AngryEmojiEffects.Get())
        angry->InitPool(size("Angry"), maxPeople);
    if (ObjectPool* cash = m_CashEffects.Get())
        cash->InitPool(size("Cash"), maxPeople);
}

Engine::GameObject* ParticlePools::Request(const Engine::WeakRef<ObjectPool>& pool)
{
    ObjectPool* live = pool.Get();
    return live != nullptr ? live->RequestObject() : nullptr;
}

void ParticlePools::Release(const Engine::WeakRef<ObjectPool>& pool, Engine::GameObject* fx, bool reparent)
{
    ObjectPool* live = pool.Get();
    // A null effect is ignored, so a caller can pass on the result of a request that gave nothing.
    if (live == nullptr || fx == nullptr)
        return;
    live->ReleaseObject(fx);
    // An effect may have been parented elsewhere while in use, so it is brought back under the
    // pool's transform.
    if (reparent)
        fx->GetTransform()->SetParent(live->GetTransform(), false);
}

Engine::GameObject* ParticlePools::RequestAngryFX()
{
    return Request(m_AngryEmojiEffects);
}

Engine::GameObject* ParticlePools::RequestCashFX()
{
    return Request(m_CashEffects);
}

Engine::GameObject* ParticlePools::RequestUpgradeFX()
{
    return Request(m_UpgradePoofEffects);
}

void ParticlePools::ReleaseAngryFX(Engine::GameObject* fx)
{
    Release(m_AngryEmojiEffects, fx, true);
}

void ParticlePools::ReleaseCashFX(Engine::GameObject* fx)
{
    Release(m_CashEffects, fx, true);
}

void ParticlePools::ReleaseUpgradeFX(Engine::GameObject* fx)
{
    // Passes false: the upgrade effect is released without being parented again here.
    Release(m_UpgradePoofEffects, fx, false);
}

void ParticlePools::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ParticlePools>("ParticlePools")
        .Field("m_AngryEmojiEffects", &ParticlePools::m_AngryEmojiEffects)
        .Field("m_CashEffects", &ParticlePools::m_CashEffects)
        .Field("m_UpgradePoofEffects", &ParticlePools::m_UpgradePoofEffects);
}
