#pragma once

// ManagerPagination: a column of level rows for the levels ahead of a manager: the first row is the
// level after the current one; rows beyond the maximum level are hidden.

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class ManagerLevelBar;

class ManagerPagination final : public Engine::Behaviour
{
public:
    void Initialize(const MapsTuning::Manager* manager, bool showInfo);

    // Registers the component type "ManagerPagination" and its fields.
    static void RegisterType();

    std::vector<Engine::WeakRef<ManagerLevelBar>> m_ManagerLevelBars;
};
