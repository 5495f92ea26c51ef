#pragma once

// ManagerBar: one row of the two-tab manager list (ManagerWidget): the portrait on the rarity's colour,
// name, level, the station the manager stands at, the preference badges, the power icon and button,
// the select buttons that hand the manager to the list's host, the info (or "new") button and the
// auto-assign button that proposes a free station instance the manager likes. Filled only through
// ManagerBarInitializer, as the pooled list shows the row. The scene binds the select buttons to
// OnSelect, the info and new buttons to OnInfoPressed and the auto-assign button to OnAutoAssign.

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class ManagerBoostButton;
class ManagerPreferences;
class RarityLookup;
class ScreenIDObject;
class SpriteLookup;

class ManagerBar final : public Engine::Behaviour
{
public:
    using SelectCallback = std::function<void(MapsTuning::Manager*)>;

    void Initialize(MapsTuning::Manager* manager, const MapsTuning::Station* station, SelectCallback onSelect,
                    std::function<void()> onBoostChange);
    // Bound to the select buttons: the host receives the manager.
    void OnSelect();
    // Bound to the info and new buttons: manager info of this manager.
    void OnInfoPressed();
    // Bound to the auto-assign button: the manager goes to the recommended instance, then to the host.
    void OnAutoAssign();

    MapsTuning::Manager* Manager() const { return m_Manager; }
    ManagerBoostButton* BoostButton() const;
    // The recommended free instance ("" and -1 when none).
    const std::string& RecommendStationID() const { return m_RecommendStationID; }
    std::int32_t RecommendStationIndex() const { return m_RecommendStationIndex; }

    // Registers the component type "ManagerBar", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<SpriteLookup> m_PowerLookup;
    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<Engine::UI::Image> m_PortraitBacking;
    Engine::WeakRef<Engine::UI::Image> m_Portrait;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_LevelLabel;
    std::string m_LevelTextID;
    Engine::WeakRef<Engine::UI::Text> m_StationLabel;
    Engine::WeakRef<ManagerPreferences> m_ManagerPreferences;
    Engine::WeakRef<Engine::UI::Image> m_PowerIcon;
    Engine::WeakRef<AnimatedButton> m_SelectButton;
    Engine::WeakRef<AnimatedButton> m_SelectFromButton;
    Engine::WeakRef<Engine::GameObject> m_RestrictedButton;
    Engine::WeakRef<Engine::UI::Text> m_SelectFromLabel;
    Engine::WeakRef<ManagerBoostButton> m_ManagerBoostButton;
    Engine::WeakRef<AnimatedButton> m_AutoAssignButton;
    Engine::WeakRef<Engine::UI::Text> m_AutoAssignStationLabel;
    Engine::WeakRef<AnimatedButton> m_InfoButton;
    Engine::WeakRef<AnimatedButton> m_NewButton;

private:
    void FindRecommendation();

    MapsTuning::Manager* m_Manager = nullptr;
    SelectCallback m_OnSelect;
    std::string m_RecommendStationID;
    std::int32_t m_RecommendStationIndex = -1;
};
