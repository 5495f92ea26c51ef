/*
 * Hands out petting routes and keeps the head count that decides whether the zoo is full.
 * PettingZooBehaviour adds 1 as a visit begins and takes 1 off as it ends. Routes are raw pointers
 * taken from weak references, so a caller that keeps one across frames should store weak
 * references, as that behaviour does.
 */
#include "stations/PettingZoo.h"

#include "core/ListExtension.h"
#include "simulation/EmojiData.h"
#include "stations/StationFieldTypes.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"

std::vector<Waypoint*> PettingZoo::Shuffled(std::vector<Engine::WeakRef<Waypoint>>& spots)
{
    // This reorders the member list itself; routes already handed out are copies and keep their
    // order.
    ListExtension::Shuffle(spots);
    std::vector<Waypoint*> live;
    for (const auto& entry : spots)
        if (Waypoint* spot = entry.Get())
            live.push_back(spot);
    return live;
}

std::vector<Waypoint*> PettingZoo::GetPettingWaypoints()
{
    std::vector<Waypoint*> route = Shuffled(m_pettingWaypoints);
    // Dead spots are dropped before the cut, so five spots with one dead still give two, and a
    // single live spot gives a route of one.
    if (route.size() > 2)
        route.resize(2);
    return route;
}

EmojiData* PettingZoo::GetHappyEmoji() const
{
    return m_happyEmoji.Get();
}

void PettingZoo::ChangeNumberOfCustomers(int value)
{
    // The floor at 0 keeps a surplus count-out from making room for an extra customer later.
    m_numberOfCustomers += value;
    if (m_numberOfCustomers < 0)
        m_numberOfCustomers = 0;
}

bool PettingZoo::IsAtCapacity()
{
    return m_numberOfCustomers >= m_MaxActive;
}

void PettingZoo::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<PettingZoo>("PettingZoo");
    RegisterFields<PettingZoo>(builder);
}
