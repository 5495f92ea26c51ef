/*
 * Shows the chosen item's texts and forwards the build button's click to a stored action. The menu
 * supplies both: the action when it opens, the texts at each selection.
 */
#include "world/MapEditorBuildMenuDetailsBar.h"

#include "core/AnimationKey.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

// The labels and the register entry are independent, so a missing one does not keep the others
// from being updated.
void MapEditorBuildMenuDetailsBar::UpdateBuildItemDetails(const std::string& itemId, const std::string& name,
                                                          const std::string& description)
{
    if (Engine::UI::Text* label = m_itemNameLabel.Get())
        label->SetText(name);
    if (Engine::UI::Text* label = m_itemDescriptionLabel.Get())
        label->SetText(description);
    if (UIRegister* entry = m_buildButtonRegister.Get())
        entry->SetDynamicKeys({AnimationKey(itemId)});
}

// Without an action the click does nothing; calling an empty std::function would throw.
void MapEditorBuildMenuDetailsBar::OnPress()
{
    // A copy: the action may close the menu that set it.
    if (const std::function<void()> onBuild = m_onBuild)
        onBuild();
}

void MapEditorBuildMenuDetailsBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MapEditorBuildMenuDetailsBar>("MapEditorBuildMenuDetailsBar")
        .Field("m_itemNameLabel", &MapEditorBuildMenuDetailsBar::m_itemNameLabel)
        .Field("m_itemDescriptionLabel", &MapEditorBuildMenuDetailsBar::m_itemDescriptionLabel)
        .Field("m_buildButtonRegister", &MapEditorBuildMenuDetailsBar::m_buildButtonRegister);
    // The prefab finds the method by this text, so renaming it here breaks the button's binding.
    Engine::UI::EventMethodRegistry::Register<MapEditorBuildMenuDetailsBar>(
        "OnPress", &MapEditorBuildMenuDetailsBar::OnPress);
}
