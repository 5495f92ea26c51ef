/*
 * Switches a pip on or off according to whether the player can afford a station. It listens for
 * currency updates from Awake to OnDestroy and walks the map's station order afresh on each one,
 * keeping no result between updates.
 */
#include "hud/ManagersOfficePip.h"

#include "core/Cost.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void ManagersOfficePip::Awake()
{
    m_Handle = EventManager::AddListener(this, &ManagersOfficePip::OnCurrencyUpdated);
}

void ManagersOfficePip::OnDestroy()
{
    EventManager::RemoveListener(m_Handle);
}

void ManagersOfficePip::OnCurrencyUpdated(const GameEvents::CurrencyUpdated&)
{
    bool show = false;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const QSDK::JSONNode order = map != nullptr ? map->StationOrder() : QSDK::JSONNode();
    const std::int64_t count = order != nullptr && order.IsValid() && order.IsArray() ? order.GetChildCount() : 0;
    // The loop ends at the first affordable station. Without a map the count is zero, so the body
    // can use the map without testing it.
    for (std::int64_t i = 0; i < count && !show; ++i)
    {
        const QSDK::JSONNode entry = order.Get(i);
        const MapsTuning::Station* station = entry.IsString() ? map->GetStation(entry.GetString()) : nullptr;
        if (station == nullptr || station->GetCount() >= station->Max())
            continue;
        const std::optional<Cost> cost = station->GetCost();
        // A station without a cost leaves show false, and the search goes on.
        show = cost && cost->CanAfford();
    }
    if (Engine::GameObject* pip = m_Pip.Get())
        pip->SetActive(show);
}

void ManagersOfficePip::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagersOfficePip>("ManagersOfficePip")
        .Field("m_Pip", &ManagersOfficePip::m_Pip);
}
