/*
 * Merges the bounds of a station's colliders, instantiates the template as a child of the station,
 * moves the copy to the middle of the merged box, then activates it and starts its particle
 * system. No state is kept, and the caller receives the new object.
 */
#include "hud/StationBurst.h"

#include "stations/Station.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Bounds.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/Collider.h"

Engine::GameObject* StationBurst::PlayAtCentre(const Engine::GameObject* effectTemplate, Station* station)
{
    if (effectTemplate == nullptr || station == nullptr)
        return nullptr;
    Engine::Vector3 centre = station->GetTransform()->GetPosition();
    bool found = false;
    Engine::Bounds bounds;
    for (const Engine::World::Collider* collider : station->GetComponents<Engine::World::Collider>())
    {
        if (!found)
            bounds = collider->GetBounds();
        else
            bounds.Encapsulate(collider->GetBounds());
        found = true;
    }
    // The centre is that of the merged box: colliders spanning x 0 to 2 and 4 to 10 give 5.
    if (found)
        centre = bounds.center;
    Engine::GameObject* effect = Engine::Instantiate(effectTemplate, station->GetTransform());
    if (effect == nullptr)
        return nullptr;
    effect->GetTransform()->SetPosition(centre);
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>())
        particles->Play();
    return effect;
}
