#pragma once

// MapEditorBuildMenuItem: one entry of the custom map's build menu: the build item key as its label
// and as its registry entry's dynamic key, an icon, and a hit box and button that take touches while
// the item is not the selected one. Its button's click (bound in the menu's prefab to "OnPress") asks
// the menu to place that station.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

class ButtonBase;
class MapEditorBuildMenu;
class UIRegister;

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

class MapEditorBuildMenuItem final : public Engine::Behaviour
{
public:
    // Stores the menu and the key, shows the key as the label and sets it as the registry entry's
    // dynamic key, and clears the selection.
    void Initialize(MapEditorBuildMenu* menu, const std::string& itemId);
    // The hit box takes touches and the button is interactive exactly while not selected (the button
    // changes at once, without playing its state).
    void Select(bool selected);
    // Select, then an animated button shows the end of "Release" when selected, of "Enable" when not.
    void SetSelected(bool selected);
    void Unselect() { SetSelected(false); }
    const std::string& GetItemId() const { return m_itemId; }
    bool IsSelected() const { return m_IsSelected; }
    // The button's click.
    void OnPress();

    // Registers the component type "MapEditorBuildMenuItem", its fields and its event method.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_itemName;
    Engine::WeakRef<Engine::UI::Image> m_icon;
    Engine::WeakRef<Engine::UI::Image> m_hitbox;
    Engine::WeakRef<ButtonBase> m_animatedButton;
    Engine::WeakRef<UIRegister> m_UIRegister;

private:
    Engine::WeakRef<MapEditorBuildMenu> m_buildMenu;
    std::string m_itemId;
    bool m_IsSelected = false;
};
