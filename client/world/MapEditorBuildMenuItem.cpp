#include "world/MapEditorBuildMenuItem.h"

#include "world/MapEditorBuildMenu.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void MapEditorBuildMenuItem::Awake()
{
    if (Engine::UI::Button* button = m_animatedButton.Get())
    {
        Engine::WeakRef<MapEditorBuildMenuItem> self = this;
        button->GetOnClick().AddListener(
            [self]
            {
                if (MapEditorBuildMenuItem* item = self.Get())
                    item->OnPress();
            });
    }
}

void MapEditorBuildMenuItem::Initialize(MapEditorBuildMenu* menu, const std::string& itemId)
{
    m_buildMenu = menu;
    m_itemId = itemId;
    if (Engine::UI::Text* label = m_itemName.Get())
        label->SetText(itemId);
    SetSelected(false);
}

void MapEditorBuildMenuItem::Select(bool selected)
{
    m_IsSelected = selected;
    if (Engine::UI::Image* hitbox = m_hitbox.Get())
        hitbox->SetRaycastTarget(!selected);
    if (Engine::UI::Button* button = m_animatedButton.Get())
        button->SetInteractable(!selected);
}

void MapEditorBuildMenuItem::SetSelected(bool selected)
{
    Select(selected);
}

void MapEditorBuildMenuItem::OnPress()
{
    if (MapEditorBuildMenu* menu = m_buildMenu.Get())
        menu->SelectBuildItem(this);
}

void MapEditorBuildMenuItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MapEditorBuildMenuItem>("MapEditorBuildMenuItem")
        .Field("m_itemName", &MapEditorBuildMenuItem::m_itemName)
        .Field("m_icon", &MapEditorBuildMenuItem::m_icon)
        .Field("m_hitbox", &MapEditorBuildMenuItem::m_hitbox)
        .Field("m_animatedButton", &MapEditorBuildMenuItem::m_animatedButton);
}
