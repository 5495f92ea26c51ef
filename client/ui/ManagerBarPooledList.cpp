/*
 * Builds ManagerBarInitializer rows from their parts and hands them to the pooled list, which owns
 * them from then on. The overloads here only wrap the base list's Add and Insert, which take the
 * row as a unique_ptr.
 */
#include "ui/ManagerBarPooledList.h"

#include "managers/ManagerBarInitializer.h"

#include <memory>
#include <utility>

void ManagerBarPooledList::Add(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                               SelectCallback onSelect, std::function<void()> onBoostChange)
{
    Add(std::make_unique<ManagerBarInitializer>(manager, station, std::move(onSelect), std::move(onBoostChange)));
}

void ManagerBarPooledList::Add(const ManagerBarInitializer& initializer)
{
    // The list gets its own copy, so the caller's initializer may go away afterwards.
    Add(std::make_unique<ManagerBarInitializer>(initializer));
}

ManagerBarInitializer* ManagerBarPooledList::Insert(int index, MapsTuning::Manager* manager,
                                                    const MapsTuning::Station* station, SelectCallback onSelect,
                                                    std::function<void()> onBoostChange)
{
    auto row =
        std::make_unique<ManagerBarInitializer>(manager, station, std::move(onSelect), std::move(onBoostChange));
    // Taken before the move, which leaves row empty. The pointer is valid only while the list
    // keeps the row.
    ManagerBarInitializer* kept = row.get();
    Insert(index, std::move(row));
    return kept;
}

ManagerBarInitializer* ManagerBarPooledList::BarInitializer(int index) const
{
    return dynamic_cast<ManagerBarInitializer*>(Initializer(index));
}
