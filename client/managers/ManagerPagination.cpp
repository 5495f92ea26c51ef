/*
 * Spreads the levels ahead of a manager over a fixed list of rows, one level per row in list
 * order, and lets each visible row fill itself.
 */
#include "managers/ManagerPagination.h"

#include "managers/ManagerLevelBar.h"
#include "tuning/maps/Manager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <algorithm>
#include <cstdint>

void ManagerPagination::Initialize(const MapsTuning::Manager* manager, bool showInfo)
{
    if (manager == nullptr)
        return;
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    // At level 3 of 5, four rows stand for levels 4 to 7: the first two show, the last two are
    // hidden.
    const std::int64_t first = std::max<std::int64_t>(stats.Level + 1, 1);
    for (std::size_t i = 0; i < m_ManagerLevelBars.size(); ++i)
    {
        ManagerLevelBar* bar = m_ManagerLevelBars[i].Get();
        if (bar == nullptr)
            continue;
        // The level follows the slot index, so an unset row leaves its level out instead of
        // shifting the later rows.
        const std::int64_t level = first + static_cast<std::int64_t>(i);
        const bool shown = level <= stats.MaxLevel;
        bar->GetGameObject()->SetActive(shown);
        if (shown)
            bar->Initialize(manager, level, showInfo);
    }
}

void ManagerPagination::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerPagination>("ManagerPagination")
        .Field("m_ManagerLevelBars", &ManagerPagination::m_ManagerLevelBars);
}
