/*
 * Creates the descriptions of the manager cards and puts them in order. Awake has to run before
 * the first Add or Insert, because both copy the switch it reads into the new description. The
 * base grid owns the descriptions; Sort works only on their indices and passes the finished order
 * to ReorderSlots.
 */
#include "managers/ManagerCellPooledGrid.h"

#include "core/GameDocuments.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerCellInitializer.h"
#include "tuning/maps/Manager.h"

#include "qsdk/JSONNode.h"

#include <algorithm>
#include <utility>

void ManagerCellPooledGrid::Awake()
{
    const QSDK::JSONNode game = GameDocuments::GetTuning("game");
    constexpr const char* KEY = "ManagersBoostUnlikedStations";
    // A document that is not an object, a missing key or a value that is not a bool all give
    // false. The checks run left to right, so GetBool is reached only for a bool.
    m_ManagersBoostUnlikedStations =
        game.IsObject() && game.HasKey(KEY) && game.Get(KEY).IsBool() && game.Get(KEY).GetBool();
}

void ManagerCellPooledGrid::Add(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                                std::int32_t stationIndex, std::function<void(MapsTuning::Manager*)> onSelect,
                                std::function<void()> onBoostChange, bool boostActive,
                                std::function<std::vector<MapsTuning::Manager*>()> managerListLookup)
{
    Add(std::make_unique<ManagerCellInitializer>(
        manager, station, stationIndex, std::move(onSelect), std::move(onBoostChange), boostActive,
        std::move(managerListLookup), m_ManagersBoostUnlikedStations));
}

ManagerCellInitializer*
ManagerCellPooledGrid::Insert(int index, MapsTuning::Manager* manager, const MapsTuning::Station* station,
                              std::int32_t stationIndex, std::function<void(MapsTuning::Manager*)> onSelect,
                              std::function<void()> onBoostChange, bool boostActive,
                              std::function<std::vector<MapsTuning::Manager*>()> managerListLookup)
{
    auto card = std::make_unique<ManagerCellInitializer>(
        manager, station, stationIndex, std::move(onSelect), std::move(onBoostChange), boostActive,
        std::move(managerListLookup), m_ManagersBoostUnlikedStations);
    // The plain pointer is taken before the move, since card is null afterwards. The grid owns the
    // description and the caller only borrows it.
    ManagerCellInitializer* inserted = card.get();
    // The base class has to be named, because this class's own Insert hides the base one.
    PooledGrid<ManagerCell>::Insert(index, std::move(card));
    return inserted;
}

int ManagerCellPooledGrid::Compare(const ManagerCellInitializer& x, const ManagerCellInitializer& y)
{
    // A missing manager sorts last: if only x lacks one the result is 1 - 0 = 1, if only y lacks
    // one it is 0 - 1 = -1, and if both do it is 0.
    if (x.Manager() == nullptr || y.Manager() == nullptr)
        return (x.Manager() == nullptr) - (y.Manager() == nullptr);
    return x.Manager()->CompareTo(*y.Manager());
}

void ManagerCellPooledGrid::Sort(bool forward, const MapsTuning::Station* station)
{
    // Set before the keys are built and compared, so that both steps run under this call's
    // direction and station.
    MapsTuning::Manager::SortForward = forward;
    MapsTuning::Manager::SortStation = station;
    // Each manager's facts are read once per sort (owned, station, level, title), with the team
    // document read once for all of them, not at every comparison; the order is Manager::CompareTo's.
    std::vector<int> cards;
    std::vector<int> rest;
    std::vector<const MapsTuning::Manager*> managers;
    cards.reserve(static_cast<std::size_t>(InitializerCount()));
    managers.reserve(static_cast<std::size_t>(InitializerCount()));
    for (int i = 0; i < InitializerCount(); ++i)
        if (const ManagerCellInitializer* card = CardAt(i); card != nullptr && card->Manager() != nullptr)
        {
            // cards and managers grow together, so position k in managers, and later in keys,
            // belongs to the slot cards[k].
            cards.push_back(i);
            managers.push_back(card->Manager());
        }
        else
            rest.push_back(i);
    const std::vector<MapsTuning::Manager::SortKey> keys = MapsTuning::Manager::GetSortKeys(managers);
    // The sort moves positions into keys, not the keys themselves, so each position still leads
    // back to its slot through cards. Managers that compare equal keep their present order because
    // the sort is stable.
    std::vector<int> byKey(cards.size());
    for (std::size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = static_cast<int>(i);
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&keys](int a, int b)
                     {
                         return MapsTuning::Manager::CompareKeys(keys[static_cast<std::size_t>(a)],
                                                                 keys[static_cast<std::size_t>(b)]) < 0;
                     });
    // Descriptions that are not cards, and cards without a manager, keep their order at the end.
    std::vector<int> order;
    // With four slots where slot 1 has no manager, cards is {0, 2, 3} and rest is {1}. If byKey
    // comes out as {2, 0, 1}, order becomes {3, 0, 2, 1}. Every slot index appears exactly once.
    order.reserve(cards.size() + rest.size());
    for (const int at : byKey)
        order.push_back(cards[static_cast<std::size_t>(at)]);
    order.insert(order.end(), rest.begin(), rest.end());
    ReorderSlots(order);
}

ManagerCellInitializer* ManagerCellPooledGrid::CardAt(int index) const
{
    return dynamic_cast<ManagerCellInitializer*>(Initializer(index));
}
