#pragma once

// MapEditorBuildMenuDetailsBar: the build menu's bar that names the chosen item and holds the build
// button; the button's registry entry takes the item id as its dynamic key. The button's click (bound
// in the menu's prefab to "OnPress") runs the build action when one is set.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>

class UIRegister;

namespace Engine::UI
{
class Text;
} // namespace Engine::UI

class MapEditorBuildMenuDetailsBar final : public Engine::Behaviour
{
public:
    void UpdateBuildItemDetails(const std::string& itemId, const std::string& name,
                                const std::string& description);
    void SetOnBuildCallback(std::function<void()> onBuild) { m_onBuild = std::move(onBuild); }
    // The build button's click.
    void OnPress();

    // Registers the component type "MapEditorBuildMenuDetailsBar", its fields and its event method.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_itemNameLabel;
    Engine::WeakRef<Engine::UI::Text> m_itemDescriptionLabel;
    Engine::WeakRef<UIRegister> m_buildButtonRegister;

private:
    std::function<void()> m_onBuild;
};
