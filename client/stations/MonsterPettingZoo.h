#pragma once

// MonsterPettingZoo: the petting zoo with three monsters; a route is one spot at each monster, drawn
// at random among that monster's spots, in monster order 1, 2, 3.

#include "stations/PettingZoo.h"

class MonsterPettingZoo final : public PettingZoo
{
public:
    std::vector<Waypoint*> GetPettingWaypoints() override;

    // Registers the component type "MonsterPettingZoo" and its fields for scene and prefab files.
    static void RegisterType();

    // Template-set: the spots around each monster.
    std::vector<Engine::WeakRef<Waypoint>> m_monster1Waypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_monster2Waypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_monster3Waypoints;
};
