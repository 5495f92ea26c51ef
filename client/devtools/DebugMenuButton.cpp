/*
 * Runs a press and then redraws the menu on the tab the pressed button names.
 */
#include "devtools/DebugMenuButton.h"

#include "Engine/Sprite.h"
#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuButtonData.h"

void DebugMenuButton::OnClick()
{
    // Held for the press: the redraw below destroys this button.
    DebugMenu* parent = DebugMenuParent;
    const int index = MenuListIndex;
    // This copy keeps the data alive while its action runs, even if the action rebuilds the tabs
    // that own it.
    if (const std::shared_ptr<DebugMenuButtonData> data = ButtonData)
        data->CallAction();
    if (parent != nullptr)
    {
        parent->m_CurrentTabIndex = index;
        parent->RefreshTab();
    }
}

void DebugMenuButton::SetImage(const Engine::Sprite* picture)
{
    if (picture == nullptr)
        return;
    m_Text.SizeDeltaX = -picture->GetRect().width;
    m_Image.Sprite = picture;
    m_Image.Shown = true;
}
