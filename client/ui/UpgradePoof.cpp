#include "ui/UpgradePoof.h"

#include "simulation/ParticlePools.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

void UpgradePoof::Play()
{
    ++m_PlayCount;
    ParticlePools* pools = ParticlePools::Instance();
    if (pools == nullptr)
        return;
    Engine::GameObject* fx = pools->RequestUpgradeFX();
    if (fx == nullptr)
        return;
    fx->GetTransform()->SetPosition(GetTransform()->GetPosition());
    fx->SetActive(true);
    for (Engine::ParticleSystem* system : fx->GetComponentsInChildren<Engine::ParticleSystem>())
        system->Play();
    // The routine runs on the pools, which outlive a poof switched off with its part.
    pools->StartCoroutine(ReleaseLater(fx, m_Duration));
}

Engine::Coroutine UpgradePoof::ReleaseLater(Engine::GameObject* fx, float seconds)
{
    Engine::WeakRef<Engine::GameObject> effect = fx;
    co_await Engine::WaitForSeconds{seconds};
    ParticlePools* pools = ParticlePools::Instance();
    if (Engine::GameObject* live = effect.Get(); live != nullptr && pools != nullptr)
        pools->ReleaseUpgradeFX(live);
}

void UpgradePoof::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UpgradePoof>("UpgradePoof")
        .Field("m_Duration", &UpgradePoof::m_Duration);
}
