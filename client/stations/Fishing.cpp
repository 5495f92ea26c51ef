/*
 * Hands out the pier's shared spots and rods and picks who is served next. A spot counts as taken
 * by its occupied flag and a rod by being active, with no other bookkeeping. FishingBehaviour
 * takes both and gives both back, then calls StartNextCustomerInLine to pass the freed spot on.
 */
#include "stations/Fishing.h"

#include "core/ListExtension.h"
#include "simulation/Customer.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/FishingBehaviour.h"
#include "stations/Line.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

void Fishing::Awake()
{
    Station::Awake();
    // Spots are searched front to back, so without the shuffle they would fill in scene order.
    ListExtension::Shuffle(m_fishingSpots);
    if (!m_fishingRods.empty())
        if (const Engine::GameObject* first = m_fishingRods.front().Get())
            m_defaultFishingRodRot = first->GetTransform()->GetRotation();
}

Waypoint* Fishing::GetAvailableWaypoint()
{
    for (const auto& entry : m_fishingSpots)
    {
        Waypoint* spot = entry.Get();
        if (spot == nullptr || spot->IsOccupied())
            continue;
        spot->SetIsOccupied(true);
        return spot;
    }
    return nullptr;
}

Engine::GameObject* Fishing::GetFishingRod()
{
    for (const auto& entry : m_fishingRods)
    {
        Engine::GameObject* rod = entry.Get();
        // A rod left active in the scene counts as in use and is not handed out until it is
        // returned.
        if (rod == nullptr || rod->GetActiveSelf())
            continue;
        rod->SetActive(true);
        return rod;
    }
    Engine::Debug::LogError(GetName() + ": no fishing rod is left on the rack");
    return nullptr;
}

void Fishing::ReturnFishingRod(Engine::GameObject* rod)
{
    if (rod == nullptr)
        return;
    rod->SetActive(false);
    Engine::Transform* transform = rod->GetTransform();
    // The pose is written after the change of parent, so nothing of the customer's hand position
    // or scale remains.
    transform->SetParent(m_fishingRodParent.Get(), false);
    transform->SetRotation(m_defaultFishingRodRot);
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalScale(Engine::Vector3::One());
}

void Fishing::StartNextCustomerInLine()
{
    const int chosen = AttractionTuning::NextLineToServe(
        GetLines(), m_lastLineIndex,
        [](Customer* front)
        {
            // For a customer in another state OnStateComplete would mean something else, such as
            // the end of the stay, so just one waiting for a spot qualifies.
            const auto* waiting = dynamic_cast<FishingBehaviour*>(front->GetActiveStationBehaviour());
            return waiting != nullptr && waiting->IsInControl() &&
                   waiting->GetState() == FishingBehaviour::EFishingState::WaitingForFishingSpot;
        });
    if (chosen < 0)
        return;
    // Updated just when a line was chosen, so a search that finds nobody does not use up a turn.
    m_lastLineIndex = chosen;
    if (Customer* front = GetLines()[static_cast<std::size_t>(chosen)].Get()->GetFrontCustomer())
        front->OnStateComplete();
}

void Fishing::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Fishing>("Fishing");
    Station::RegisterFields<Fishing>(builder);
    builder.Field("m_fishingSpots", &Fishing::m_fishingSpots)
        .Field("m_fishingRods", &Fishing::m_fishingRods)
        .Field("m_fishingRodParent", &Fishing::m_fishingRodParent);
}
