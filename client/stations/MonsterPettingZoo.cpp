/*
 * Replaces the base zoo's route, cut from one spot list, with one drawn from three lists, and
 * registers those lists on top of the base fields.
 */
#include "stations/MonsterPettingZoo.h"

#include "stations/StationFieldTypes.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"

std::vector<Waypoint*> MonsterPettingZoo::GetPettingWaypoints()
{
    std::vector<Waypoint*> route;
    for (auto* spots : {&m_monster1Waypoints, &m_monster2Waypoints, &m_monster3Waypoints})
    {
        const std::vector<Waypoint*> shuffled = Shuffled(*spots);
        // A monster without a live spot is skipped, so a route has zero to three entries; with
        // spots at monsters 1 and 3 only, it has two.
        if (!shuffled.empty())
            route.push_back(shuffled.front());
    }
    return route;
}

void MonsterPettingZoo::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<MonsterPettingZoo>("MonsterPettingZoo");
    PettingZoo::RegisterFields<MonsterPettingZoo>(builder);
    builder.Field("m_monster1Waypoints", &MonsterPettingZoo::m_monster1Waypoints)
        .Field("m_monster2Waypoints", &MonsterPettingZoo::m_monster2Waypoints)
        .Field("m_monster3Waypoints", &MonsterPettingZoo::m_monster3Waypoints);
}
