/*
 * Fills a tray item by item by switching objects on in list order, with an index that marks the
 * next one; EnableTray has to start each use, as it alone resets that index.
 */
#include "stations/FoodTray.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void FoodTray::EnableTray()
{
    m_foodPropIndex = 0;
    for (const auto& prop : m_foodProps)
        if (Engine::GameObject* item = prop.Get())
            item->SetActive(false);
    GetGameObject()->SetActive(true);
}

void FoodTray::EnableNextFoodProp()
{
    // A full tray ignores further calls. An empty entry shows nothing but still uses up its turn.
    if (m_foodPropIndex >= static_cast<int>(m_foodProps.size()))
        return;
    if (Engine::GameObject* item = m_foodProps[static_cast<std::size_t>(m_foodPropIndex)].Get())
        item->SetActive(true);
    ++m_foodPropIndex;
}

void FoodTray::DisableTray()
{
    for (const auto& prop : m_foodProps)
        if (Engine::GameObject* item = prop.Get())
            item->SetActive(false);
    GetGameObject()->SetActive(false);
}

// Reads each item's own active flag, so a hidden tray object does not affect the count.
int FoodTray::GetShownFoodProps() const
{
    int shown = 0;
    for (const auto& prop : m_foodProps)
        if (const Engine::GameObject* item = prop.Get(); item != nullptr && item->GetActiveSelf())
            ++shown;
    return shown;
}

void FoodTray::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<FoodTray>("FoodTray")
        .Field("m_foodProps", &FoodTray::m_foodProps);
}
