/*
 * Keeps the arguments for one row, replays them into a bar on demand and compares rows by their
 * managers.
 */
#include "managers/ManagerBarInitializer.h"

#include "tuning/maps/Manager.h"

#include <utility>

ManagerBarInitializer::ManagerBarInitializer(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                                             ManagerBar::SelectCallback onSelect,
                                             std::function<void()> onBoostChange)
    : m_Manager(manager), m_Station(station), m_OnSelect(std::move(onSelect)),
      m_OnBoostChange(std::move(onBoostChange))
{
}

void ManagerBarInitializer::Initialize(ManagerBar& bar)
{
    // The callbacks are copied, not moved, so the same row can be shown again later.
    bar.Initialize(m_Manager, m_Station, m_OnSelect, m_OnBoostChange);
}

int ManagerBarInitializer::CompareTo(const ManagerBarInitializer& other) const
{
    // Gives 1 when only this manager is null, -1 when only the other is, and 0 when both are.
    if (m_Manager == nullptr || other.m_Manager == nullptr)
        return (m_Manager == nullptr) - (other.m_Manager == nullptr);
    return m_Manager->CompareTo(*other.m_Manager);
}
