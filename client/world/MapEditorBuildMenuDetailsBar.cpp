#include "world/MapEditorBuildMenuDetailsBar.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

void MapEditorBuildMenuDetailsBar::Awake()
{
    if (Engine::UI::Button* button = m_buildButton.Get())
    {
        Engine::WeakRef<MapEditorBuildMenuDetailsBar> self = this;
        button->GetOnClick().AddListener(
            [self]
            {
                if (MapEditorBuildMenuDetailsBar* bar = self.Get())
                    bar->OnPress();
            });
    }
}

void MapEditorBuildMenuDetailsBar::UpdateBuildItemDetails(const std::string& itemId, const std::string& name,
                                                          const std::string& description)
{
    m_ItemId = itemId;
    if (Engine::UI::Text* label = m_itemNameLabel.Get())
        label->SetText(name);
    if (Engine::UI::Text* label = m_itemDescriptionLabel.Get())
        label->SetText(description);
}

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
        .Field("m_buildButton", &MapEditorBuildMenuDetailsBar::m_buildButton);
}
