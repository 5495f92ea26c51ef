#include "managers/ManagerCellPooledGrid.h"

#include "core/GameDocuments.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerCellInitializer.h"
#include "tuning/maps/Manager.h"

#include "qsdk/JSONNode.h"

#include <unordered_map>
#include <utility>

void ManagerCellPooledGrid::Awake()
{
    const QSDK::JSONNode game = GameDocuments::GetTuning("game");
    constexpr const char* KEY = "ManagersBoostUnlikedStations";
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
    ManagerCellInitializer* inserted = card.get();
    PooledGrid<ManagerCell>::Insert(index, std::move(card));
    return inserted;
}

int ManagerCellPooledGrid::Compare(const ManagerCellInitializer& x, const ManagerCellInitializer& y)
{
    if (x.Manager() == nullptr || y.Manager() == nullptr)
        return (x.Manager() == nullptr) - (y.Manager() == nullptr);
    return x.Manager()->CompareTo(*y.Manager());
}

void ManagerCellPooledGrid::Sort(bool forward, const MapsTuning::Station* station)
{
    MapsTuning::Manager::SortForward = forward;
    MapsTuning::Manager::SortStation = station;
    // Each manager's facts are read once per sort (owned, station, level, title), with the team
    // document read once for all of them, not at every comparison; the order is Manager::CompareTo's.
    std::vector<const ItemInitializer<ManagerCell>*> cards;
    std::vector<const MapsTuning::Manager*> managers;
    cards.reserve(static_cast<std::size_t>(InitializerCount()));
    managers.reserve(static_cast<std::size_t>(InitializerCount()));
    for (int i = 0; i < InitializerCount(); ++i)
        if (const ManagerCellInitializer* card = CardAt(i); card != nullptr && card->Manager() != nullptr)
        {
            cards.push_back(card);
            managers.push_back(card->Manager());
        }
    std::vector<MapsTuning::Manager::SortKey> read = MapsTuning::Manager::GetSortKeys(managers);
    std::unordered_map<const ItemInitializer<ManagerCell>*, MapsTuning::Manager::SortKey> keys;
    keys.reserve(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i)
        keys.emplace(cards[i], std::move(read[i]));
    // Descriptions that are not cards, and cards without a manager, keep to the end, so that the order
    // stays a strict weak one.
    SortInitializers(
        [&keys](const ItemInitializer<ManagerCell>& a, const ItemInitializer<ManagerCell>& b)
        {
            const auto x = keys.find(&a);
            const auto y = keys.find(&b);
            if (x == keys.end() || y == keys.end())
                return x != keys.end() && y == keys.end();
            return MapsTuning::Manager::CompareKeys(x->second, y->second) < 0;
        });
}

ManagerCellInitializer* ManagerCellPooledGrid::CardAt(int index) const
{
    return dynamic_cast<ManagerCellInitializer*>(Initializer(index));
}
