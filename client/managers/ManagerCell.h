#pragma once

// ManagerCell: the card of one owned manager in the manager grid. It shows the portrait, the level on
// a backing in the rarity's colour, the promote arrow while enough duplicates wait for the next level,
// the duplicate progress, the station the manager stands at (in the satisfied colour, or the
// unsatisfied one at a station it does not like) and the preference badge. Filled only through
// ManagerCellInitializer, as the pooled grid shows the card's row.

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ColorObject;
class ManagerBoostButton;
class ManagerLevelProgress;
class ManagerPreference;
class AnimatedButton;
class ScreenIDObject;
class RarityLookup;
class SpriteLookup;

class ManagerCell final : public Engine::Behaviour
{
public:
    // Localization id of the station label of a manager who stands nowhere.
    static constexpr const char* UNASSIGNED = "UNASSIGNED";

    // The managers an info screen pages through; asked when the info button is pressed.
    using ManagerListLookup = std::function<std::vector<MapsTuning::Manager*>()>;
    using SelectCallback = std::function<void(MapsTuning::Manager*)>;

    void Initialize(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                    std::int32_t stationIndex, SelectCallback onSelect, std::function<void()> onBoostChange,
                    bool boostActive, ManagerListLookup managerLookup, bool managersBoostUnlikedStations);
    // Level text, level backing and promote arrow.
    void SetData();
    // Bound to the card's purchase button: the end card's action, when the host set one.
    void PurchasePressed();
    // Bound to the info button: the info screen of this manager, paging through the grid's list as it
    // is now, with the grid's station context when it has one.
    void OnInfoPressed();

    MapsTuning::Manager* Manager() const { return m_Manager; }
    ManagerBoostButton* BoostButton() const;
    // Whether the manager has the duplicates for its next level and is below its rarity's last level.
    static bool CanPromote(const MapsTuning::Manager& manager);

    // Registers the component type "ManagerCell", its fields and PurchasePressed.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<SpriteLookup> m_PreferenceLookup;
    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<ColorObject> m_ManagerSatisfiedColor;
    Engine::WeakRef<ColorObject> m_ManagerUnsatisfiedColor;
    Engine::WeakRef<Engine::UI::Image> m_Portrait;
    Engine::WeakRef<Engine::UI::Text> m_LevelLabel;
    Engine::WeakRef<Engine::UI::Image> m_LevelBG;
    std::string m_LevelTextID;
    Engine::WeakRef<Engine::UI::Image> m_PromoteIcon;
    Engine::WeakRef<Engine::UI::Text> m_StationLabel;
    Engine::WeakRef<Engine::UI::Image> m_StationPrefIcon;
    Engine::WeakRef<ManagerPreference> m_ManagerPreference;
    Engine::WeakRef<AnimatedButton> m_InfoButton;
    Engine::WeakRef<ManagerBoostButton> m_ManagerBoostButton;
    Engine::WeakRef<ManagerLevelProgress> m_LevelProgress;

    std::function<void()> OnPurchase;

private:
    MapsTuning::Manager* m_Manager = nullptr;
    SelectCallback m_OnSelect;
    const MapsTuning::Station* m_Station = nullptr;
    std::int32_t m_StationIndex = -1;
    ManagerListLookup m_ManagerListLookup;
    bool m_ManagersBoostUnlikedStations = false;
};
