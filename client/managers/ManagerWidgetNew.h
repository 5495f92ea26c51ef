#pragma once

// ManagerWidgetNew: the scrolling grid of the player's managers, in the managers screen (all managers,
// no station) and in a station slot's manager screen (the managers that could stand there). It fills
// the grid with one card per owned manager of the current map (Mythic managers are left out on an
// event map), sorts it forwards or backwards (SortPressed turns the arrow half a turn), starts the
// powers of all assigned managers at once (boost all), and opens the hire screen from the grid's end
// card. After a hire it waits for the bought box to be opened; in a station context whose slot is
// empty it then puts the first manager of the box's rewards on the slot when that manager stands
// nowhere, and fills the grid again.
//
// Tuning "game": "ManagersBoostUnlikedStations" (false when absent): a manager's power may be started
// at a station it does not like; "ManagerBoostAllButtonActive": the boost-all button is shown.

#include "core/EventManager.h"
#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class RectTransform;
class ScrollRect;
} // namespace Engine::UI
class ManagerBoostHandlerReference;
class ManagerCellInitializer;
class ManagerCellPooledGrid;
class ScreenIDObject;

class ManagerWidgetNew final : public Engine::Behaviour
{
public:
    static constexpr const char* GAME = "game";
    static constexpr const char* BOOST_ALL_ACTIVE = "ManagerBoostAllButtonActive";
    static constexpr const char* BOOST_UNLIKED = "ManagersBoostUnlikedStations";
    static constexpr const char* GET_GACHA_REWARDS = "GetGachaRewards";
    static constexpr const char* MANAGER_PREFIX = "Manager_";

    using SelectCallback = std::function<void(MapsTuning::Manager*)>;

    // Prepares the widget for its host; showAssigned is the older list's first tab and unused here.
    void Initialize(const MapsTuning::Station* stationContext, std::int32_t stationIndex, SelectCallback onSelect,
                    bool showAssigned);
    // Fills, sorts and shows the grid, leaving out the excluded manager.
    void PopulateManagers();
    void SortPressed();
    void UI_BoostAllPressed();
    // The end card's action: the hire screen, whose purchases run this widget's hire step.
    void PurchasePressed();
    void EnableScroll();

    // The managers of the last fill in fill order (the slot's manager first).
    std::vector<MapsTuning::Manager*> GetManagerList() const { return m_ManagerList; }
    // The card descriptions in grid order.
    std::vector<ManagerCellInitializer*> Initializers() const;
    bool SortForward() const { return m_SortForward; }
    bool AwaitingBox() const { return m_BoxOpenedHandle.IsSubscribed(); }

    // Registers the component type "ManagerWidgetNew", its fields and its button methods.
    static void RegisterType();

    bool m_BoostActive = true;
    Engine::WeakRef<ManagerBoostHandlerReference> m_ManagerBoostHandler;
    Engine::WeakRef<Engine::UI::ScrollRect> m_Scroll;
    Engine::WeakRef<ManagerCellPooledGrid> m_Managers;
    Engine::WeakRef<Engine::GameObject> m_SortIcon;
    Engine::WeakRef<ScreenIDObject> m_ManagerPurchased;
    Engine::WeakRef<Engine::GameObject> m_BoostAllButton;
    Engine::WeakRef<Engine::UI::RectTransform> m_ScrollContent;
    const MapsTuning::Manager* m_ExcludeManager = nullptr;

protected:
    void OnDestroy() override;

private:
    // Run by the hire screen after every purchase: waits for the bought box to be opened.
    void HireStep();
    void AutoAssign();

    const MapsTuning::Station* m_Station = nullptr;
    std::int32_t m_StationIndex = 0;
    SelectCallback m_OnSelect;
    bool m_SortForward = true;
    std::vector<MapsTuning::Manager*> m_ManagerList;
    bool m_ManagersBoostUnlikedStations = false;
    EventManager::EventListenerHandle m_PromotedHandle;
    EventManager::EventListenerHandle m_BoxOpenedHandle;
};
