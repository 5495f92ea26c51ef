#pragma once

// ManagerBarInitializer: the description of one row of the two-tab manager list, kept for every
// logical row and handed to whichever pooled ManagerBar shows it.

#include "core/ItemInitializer.h"
#include "managers/ManagerBar.h"

#include <functional>

class ManagerBarInitializer final : public ItemInitializer<ManagerBar>
{
public:
    ManagerBarInitializer(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                          ManagerBar::SelectCallback onSelect, std::function<void()> onBoostChange);

    void Initialize(ManagerBar& bar) override;
    // Negative when this row's manager sorts first (MapsTuning::Manager::CompareTo); rows without a
    // manager sort last.
    int CompareTo(const ManagerBarInitializer& other) const;

    MapsTuning::Manager* Manager() const { return m_Manager; }
    const MapsTuning::Station* Station() const { return m_Station; }
    const ManagerBar::SelectCallback& OnSelect() const { return m_OnSelect; }
    const std::function<void()>& OnBoostChange() const { return m_OnBoostChange; }

private:
    MapsTuning::Manager* m_Manager;
    const MapsTuning::Station* m_Station;
    ManagerBar::SelectCallback m_OnSelect;
    std::function<void()> m_OnBoostChange;
};
