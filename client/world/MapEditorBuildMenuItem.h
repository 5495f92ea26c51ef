#pragma once

// MapEditorBuildMenuItem: one entry of the custom map's build menu: the build item key as its label,
// an icon, and a hit box that takes touches while the item is not the selected one. Pressing it asks
// the menu to place that station.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

class MapEditorBuildMenu;

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

class MapEditorBuildMenuItem final : public Engine::Behaviour
{
public:
    // Stores the menu and the key, shows the key as the label, and clears the selection.
    void Initialize(MapEditorBuildMenu* menu, const std::string& itemId);
    // The hit box takes touches and the button is interactive exactly while not selected.
    void Select(bool selected);
    void SetSelected(bool selected);
    void Unselect() { SetSelected(false); }
    const std::string& GetItemId() const { return m_itemId; }
    bool IsSelected() const { return m_IsSelected; }
    void OnPress();

    // Registers the component type "MapEditorBuildMenuItem" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_itemName;
    Engine::WeakRef<Engine::UI::Image> m_icon;
    Engine::WeakRef<Engine::UI::Image> m_hitbox;
    Engine::WeakRef<Engine::UI::Button> m_animatedButton;

protected:
    void Awake() override;

private:
    Engine::WeakRef<MapEditorBuildMenu> m_buildMenu;
    std::string m_itemId;
    bool m_IsSelected = false;
};
