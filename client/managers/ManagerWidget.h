#pragma once

// ManagerWidget: the two-tab manager list of the older layout: unassigned managers (tab 0) and
// assigned ones (tab 1), each a pooled list of ManagerBar rows, with a filter button that pushes the
// manager filter over the host screen (its marker counts the hidden rarities, preferences and power
// groups), a boost-all button and the hire step for the hire panel. In a station context the
// unassigned tab lists the managers who like the station first, most liked first. A manager is shown
// when owned and hidden by none of the filter's lists; a hide entry naming a rarity the map does not
// have is logged and left out. The host assigns the manager it is handed in the select callback.
//
//   widget->Initialize(station, index, [](MapsTuning::Manager* m) { /* assign */ }, false);
//   widget->PopulateManagers(nullptr);
//
// Scene bindings: the filter button to FilterPressed, boost-all to UI_BoostAllPressed, the tab buttons
// to OnUnassignedTabClick and OnAssignedTabClick (beside Tab::OnPress), OnBoxOpened for hire panels
// of the scene. Tuning "game": "ManagerFilterActive" shows the filter button,
// "ManagerBoostAllButtonActive" the boost-all button.

#include "core/EventManager.h"
#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Component;
class GameObject;
class Object;
} // namespace Engine
namespace Engine::UI
{
class ScrollRect;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct GachaBoxOpenedEvent;
}
class AnimatedButton;
class HireManager;
class ManagerBarPooledList;
class ManagerBoostHandlerReference;
class ManagerFilter;
class ScreenIDObject;
class Tabs;

class ManagerWidget final : public Engine::Behaviour
{
public:
    static constexpr const char* GAME = "game";
    static constexpr const char* FILTERS_ACTIVE = "ManagerFilterActive";
    static constexpr const char* BOOST_ALL_ACTIVE = "ManagerBoostAllButtonActive";
    static constexpr const char* GET_GACHA_REWARDS = "GetGachaRewards";
    static constexpr const char* MANAGER_PREFIX = "Manager_";

    using SelectCallback = std::function<void(MapsTuning::Manager*)>;

    void Initialize(const MapsTuning::Station* stationContex, std::int32_t stationIndex,
                    SelectCallback onManagerSelect, bool showAssigned);
    // Refills both tabs, leaving out the manager given (the overload keeps the one left out before).
    void PopulateManagers(const MapsTuning::Manager* excludeManager);
    void PopulateManagers();
    void EnableScroll();

    void FilterPressed();
    void UI_BoostAllPressed();
    void OnUnassignedTabClick();
    void OnAssignedTabClick();
    void OnInfoClick();
    // A box was opened: the auto-assignment of the hired manager.
    void OnBoxOpened(Engine::Object* data);
    // The hire step the hire panel runs after a hire: the auto-assignment once the reward-opening
    // screen has opened the box (at once without that screen).
    void OnManagerHired();

    Tabs* GetTabs() const;
    // The filter screen's live hide lists (null until the filter screen exists).
    ManagerFilter* Filter() const;
    // Whether a manager passes the filter.
    bool ShowManager(const MapsTuning::Manager& manager) const;

    // Registers the component type "ManagerWidget", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<ManagerBoostHandlerReference> m_ManagerBoostHandler;
    // The hire panel: each Initialize hands it the widget's hire step.
    Engine::WeakRef<HireManager> m_HireManagers;
    Engine::WeakRef<Engine::UI::ScrollRect> m_UnassignedScroll;
    Engine::WeakRef<Engine::UI::ScrollRect> m_AssignedScroll;
    Engine::WeakRef<ManagerBarPooledList> m_UnassignedManagers;
    Engine::WeakRef<ManagerBarPooledList> m_AssignedManagers;
    Engine::WeakRef<Engine::UI::Text> m_UnassignedManagersNoneAvailable;
    Engine::WeakRef<Engine::UI::Text> m_AssignedManagersNoneAvailable;
    Engine::WeakRef<Engine::UI::Text> m_UnassignedManagersFilteredAway;
    Engine::WeakRef<Engine::UI::Text> m_AssignedManagersFilteredAway;
    Engine::WeakRef<ScreenIDObject> m_GachaScreen;
    Engine::WeakRef<ScreenIDObject> m_ManagerFilter;
    Engine::WeakRef<AnimatedButton> m_FilterButton;
    Engine::WeakRef<Engine::GameObject> m_FilterPip;
    Engine::WeakRef<Engine::UI::Text> m_PipLabel;
    Engine::WeakRef<Engine::GameObject> m_BoostAllButton;
    Engine::WeakRef<Tabs> m_Tabs;
    // A component that is an IScreenPushBackInitializer: the screen returned to after the filter.
    Engine::WeakRef<Engine::Component> m_PushBackInitializer;

protected:
    void OnDestroy() override;

private:
    void AutoAssign();
    void OnGachaBoxOpened(const GameEvents::GachaBoxOpenedEvent& e);
    void Unsubscribe();
    // The filter's rarity ids that are rarities of the map (others are logged once per fill).
    std::vector<std::string> KnownRarities(const ManagerFilter& filter) const;

    std::optional<std::string> m_ExcludeManager;
    std::string m_StationContexID;
    std::int32_t m_StationIndex = -1;
    SelectCallback m_OnManagerSelect;
    // The likes of the liked rows at the top of the unassigned list, in row order.
    std::vector<int> m_InitializersToLikesDict;
    std::optional<EventManager::EventListenerHandle> m_BoxOpenedListener;
};
