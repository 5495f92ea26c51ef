/*
 * Records the target's local position on enabling, offsets its height from that record each frame,
 * and restores it on disabling.
 */
#include "ui/BobUpDown.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <cmath>

void BobUpDown::OnEnable()
{
    const Engine::GameObject* bob = BobMe.Get();
    m_HasStart = bob != nullptr;
    if (bob != nullptr)
        startPos = currentPos = bob->GetTransform()->GetLocalPosition();
}

void BobUpDown::OnDisable()
{
    // Without this, the next enable would take a raised height as its start and the object would
    // creep upwards.
    if (const Engine::GameObject* bob = BobMe.Get(); bob != nullptr && m_HasStart)
        bob->GetTransform()->SetLocalPosition(startPos);
    m_HasStart = false;
}

void BobUpDown::Update()
{
    const Engine::GameObject* bob = BobMe.Get();
    if (bob == nullptr || !m_HasStart)
        return;
    // The phase comes from the global game time, not from the moment of enabling, so the first
    // offset can already lie anywhere in the range.
    currentPos.y = startPos.y + delta * (1.0F - std::cos(Engine::Time::GetTime() * speed));
    bob->GetTransform()->SetLocalPosition(currentPos);
}

void BobUpDown::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BobUpDown>("BobUpDown")
        .Field("delta", &BobUpDown::delta)
        .Field("speed", &BobUpDown::speed)
        .Field("BobMe", &BobUpDown::BobMe);
}
