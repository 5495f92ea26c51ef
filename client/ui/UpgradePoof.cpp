/*
 * Borrows one upgrade effect from the particle pools, plays it on this object and returns it when
 * its particles stop. Play takes the effect and starts ReleaseWhenStopped, which polls it; that
 * routine, a new Play and OnDisable all give it back through Release. m_Effect is the shared state
 * that tells them whether an effect is still held.
 */
#include "ui/UpgradePoof.h"

#include "simulation/ParticlePools.h"
#include "simulation/SimManager.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"

void UpgradePoof::Play()
{
    ++m_PlayCount;
    // One effect at a time: the one still held goes back before another is taken.
    Release();
    ParticlePools* pools = ParticlePools::Instance();
    Engine::GameObject* fx = pools != nullptr ? pools->RequestUpgradeFX() : nullptr;
    if (fx == nullptr)
        return;
    Engine::Transform* transform = fx->GetTransform();
    transform->SetParent(GetTransform(), false);
    transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    // The effect is now a child of the poof, so the poof's scale counts twice: at a local scale of
    // 2, the effect is 2 x 2 = 4 times its size relative to the poof's parent.
    transform->SetLocalScale(GetTransform()->GetLocalScale());
    fx->SetActive(true);
    m_Effect = fx;
    m_ParticleSystem = fx->GetComponent<Engine::ParticleSystem>();
    if (Engine::ParticleSystem* system = m_ParticleSystem.Get())
        system->Play();
    if (auto* emitter = fx->GetComponent<Engine::Audio::AudioEventEmitter>())
        emitter->Play();
    StartCoroutine(ReleaseWhenStopped());
}

Engine::Coroutine UpgradePoof::ReleaseWhenStopped()
{
    // Remembers which effect this routine watches. Should the pools hand the same object out
    // again, an older routine goes on watching it too; whichever sees it stop first releases it,
    // and the other finds m_Effect null and ends.
    const Engine::WeakRef<Engine::GameObject> effect = m_Effect;
    while (true)
    {
        // A later Play has taken its own effect: this routine's one is already back.
        if (m_Effect.Get() != effect.Get() || effect.Get() == nullptr)
            co_return;
        const Engine::ParticleSystem* system = m_ParticleSystem.Get();
        if (system == nullptr || !system->IsPlaying())
        {
            Release();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void UpgradePoof::Release()
{
    // Read before the members are cleared, since the pools still need the pointer. Clearing them
    // is also what ends a waiting routine.
    Engine::GameObject* fx = m_Effect.Get();
    m_Effect = nullptr;
    m_ParticleSystem = nullptr;
    if (fx == nullptr)
        return;
    if (ParticlePools* pools = ParticlePools::Instance())
        pools->ReleaseUpgradeFX(fx);
}

void UpgradePoof::OnDisable()
{
    if (m_Effect.Get() != nullptr && SimManager::Instance() != nullptr)
        Release();
}

void UpgradePoof::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UpgradePoof>("UpgradePoof");
}
