#pragma once

// CollectibleManagerInfo: the two-page panel of a mythic manager's collectible card. The manager page
// shows, locked (level 0), the power it would bring and for how long ("MYTHIC_MANAGER_STAT",
// "MYTHIC_MANAGER_TIME"), and, owned, its boost with the power's duration now, at the next level and at
// most, as texts and fills; the station page holds the manager's preference panel. The arrows switch
// between the pages.
//
//   panel->Initialize(manager, level, "MYTHIC_DEE_DESC");   // "" for the manager's own description

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ManagerPreferencePanel;

class CollectibleManagerInfo final : public Engine::Behaviour
{
public:
    void Initialize(const MapsTuning::Manager* manager, std::int64_t level, const std::string& descriptionID);
    void OnLeftArrowPressed();
    void OnRightArrowPressed();

    bool Unlocked() const { return m_unlocked; }
    const MapsTuning::Manager* GetManager() const { return m_Manager; }

    // Registers the component type "CollectibleManagerInfo", its fields and its arrows' methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_HeaderText;
    Engine::WeakRef<Engine::GameObject> m_LockedContent;
    Engine::WeakRef<Engine::GameObject> m_UnlockedContent;
    Engine::WeakRef<Engine::GameObject> m_StationInfoContent;
    Engine::WeakRef<ManagerPreferencePanel> m_ManagerPreferencePanel;
    Engine::WeakRef<Engine::UI::Text> m_ManagerStat;
    Engine::WeakRef<Engine::UI::Text> m_ManagerStatTime;
    Engine::WeakRef<Engine::UI::Text> m_BoostMax;
    Engine::WeakRef<Engine::UI::Text> m_BoostCurrent;
    Engine::WeakRef<Engine::UI::Text> m_BoostNext;
    Engine::WeakRef<Engine::UI::Image> m_BoostFG;
    Engine::WeakRef<Engine::UI::Image> m_BoostNextFG;
    Engine::WeakRef<Engine::GameObject> m_LeftArrow;
    Engine::WeakRef<Engine::GameObject> m_RightArrow;

private:
    const MapsTuning::Manager* m_Manager = nullptr;
    bool m_unlocked = false;
};
