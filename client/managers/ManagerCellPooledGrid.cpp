#include "managers/ManagerCellPooledGrid.h"

#include "core/GameDocuments.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerCellInitializer.h"
#include "tuning/maps/Manager.h"

#include "qsdk/JSONNode.h"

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
    // Descriptions that are not cards keep to the end, so that the order stays a strict weak one.
    SortInitializers(
        [](const ItemInitializer<ManagerCell>& a, const ItemInitializer<ManagerCell>& b)
        {
            const auto* x = dynamic_cast<const ManagerCellInitializer*>(&a);
            const auto* y = dynamic_cast<const ManagerCellInitializer*>(&b);
            if (x == nullptr || y == nullptr)
                return x != nullptr && y == nullptr;
            return Compare(*x, *y) < 0;
        });
}

ManagerCellInitializer* ManagerCellPooledGrid::CardAt(int index) const
{
    return dynamic_cast<ManagerCellInitializer*>(Initializer(index));
}
