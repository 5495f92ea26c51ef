#pragma once

// MapEditorBuildMenuDetailsBar: the build menu's bar that names the chosen item and holds the build
// button; pressing the button runs the build action when one is set.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI

class MapEditorBuildMenuDetailsBar final : public Engine::Behaviour
{
public:
    void UpdateBuildItemDetails(const std::string& itemId, const std::string& name,
                                const std::string& description);
    void SetOnBuildCallback(std::function<void()> onBuild) { m_onBuild = std::move(onBuild); }
    void OnPress();
    const std::string& GetItemId() const { return m_ItemId; }

    // Registers the component type "MapEditorBuildMenuDetailsBar" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_itemNameLabel;
    Engine::WeakRef<Engine::UI::Text> m_itemDescriptionLabel;
    Engine::WeakRef<Engine::UI::Button> m_buildButton;

protected:
    void Awake() override;

private:
    std::function<void()> m_onBuild;
    std::string m_ItemId;
};
