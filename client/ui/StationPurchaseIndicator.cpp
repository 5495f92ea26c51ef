#include "ui/StationPurchaseIndicator.h"

#include "stations/Station.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/World/BoxCollider.h"

void StationPurchaseIndicator::CreateBoxCollider(Engine::Vector3 size)
{
    auto* box = GetComponent<Engine::World::BoxCollider>();
    if (box == nullptr)
        box = GetGameObject()->AddComponent<Engine::World::BoxCollider>();
    box->SetSize(size);
}

void StationPurchaseIndicator::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationPurchaseIndicator>("StationPurchaseIndicator")
        .Field("m_Station", &StationPurchaseIndicator::m_Station);
}
