/*
 * Counts and shows a gun's shots and returns the gun to its place in the scene. Awake records the
 * parent that PutAway later restores.
 */
#include "stations/LaserTagGun.h"

#include "simulation/RandomPoint.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"

void LaserTagGun::Awake()
{
    // A flag is kept beside the reference because a null parent is a valid resting place.
    // Recording once keeps a later parent from replacing it.
    if (!m_HasRestingParent)
    {
        m_RestingParent = GetTransform()->GetParent();
        m_HasRestingParent = true;
    }
}

void LaserTagGun::Fire()
{
    // Counted before the beam is checked, so a gun without an effect still counts its shots.
    ++m_ShotsFired;
    Engine::ParticleSystem* beam = m_BeamFX.Get();
    if (beam == nullptr)
        return;
    const Engine::Vector2 spread = RandomPoint::InsideUnitCircle() * RANDOM_SPREAD;
    // With z at 1 and a sideways offset of at most 0.05, the beam strays at most about 2.9 degrees
    // from forward.
    const Engine::Vector3 local{spread.x, spread.y, 1.0f};
    const Engine::Vector3 direction = GetTransform()->TransformDirection(local).Normalized();
    beam->GetTransform()->SetRotation(Engine::Quaternion::LookRotation(direction));
    beam->Play();
}

void LaserTagGun::PutAway()
{
    Engine::Transform* transform = GetTransform();
    if (m_HasRestingParent)
        transform->SetParent(m_RestingParent.Get(), false);
    transform->SetLocalScale(Engine::Vector3::One());
    GetGameObject()->SetActive(false);
}

void LaserTagGun::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<LaserTagGun>("LaserTagGun")
        .Field("m_BeamFX", &LaserTagGun::m_BeamFX);
}
