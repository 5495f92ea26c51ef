#pragma once

// ManagerPanel: the top of a station slot's manager screen: the manager on the slot (portrait with
// level, name, rarity, production multiplier, preference badge and power button) or the empty look.
// A manager at a station it does not like, while "game"."ManagersBoostUnlikedStations" is not true,
// shows the tool tip "Manager_Assigned_Wrong" and a power button that takes no press.

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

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
class ImageTextCenter;
class ManagerBoostButton;
class ManagerPreference;
class ManagerStarPortrait;
class RarityLookup;
class ScreenIDObject;
class ToolTipButton;

class ManagerPanel final : public Engine::Behaviour
{
public:
    static constexpr const char* TOOL_TIP_BUTTON_ID = "ManagerPanel";
    static constexpr const char* ASSIGNED_WRONG = "Manager_Assigned_Wrong";

    // The manager may be null (an empty slot).
    void Initialize(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                    std::function<void()> onBoostChange);
    // The panel's own info action: manager info of its manager alone.
    void OnInfoPressed();

    MapsTuning::Manager* Manager() const { return m_Manager; }

    // Registers the component type "ManagerPanel", its fields and OnInfoPressed.
    static void RegisterType();

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<Engine::GameObject> m_HasManager;
    Engine::WeakRef<Engine::GameObject> m_NoManager;
    Engine::WeakRef<Engine::UI::Text> m_StationName;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_RarityLabel;
    Engine::WeakRef<Engine::UI::Image> m_RarityImage;
    Engine::WeakRef<Engine::UI::Text> m_ProductionText;
    std::string m_ProductionTextID;
    Engine::WeakRef<ManagerBoostButton> m_BoostButton;
    Engine::WeakRef<ManagerPreference> m_Preference;
    Engine::WeakRef<ManagerStarPortrait> m_StarPortrait;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
    Engine::WeakRef<ImageTextCenter> m_RarityCenter;

private:
    MapsTuning::Manager* m_Manager = nullptr;
    bool m_ManagersBoostUnlikedStations = false;
};
