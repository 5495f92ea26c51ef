/*
 * Binds one build item key to a menu entry and carries its selected state. Initialize stores the
 * menu and must run before a press can have an effect: until then OnPress finds no menu and does
 * nothing. A press changes nothing here by itself; it hands the entry to the menu. The widgets are
 * weak references tested at use, so a missing one skips its own step.
 */
#include "world/MapEditorBuildMenuItem.h"

#include "world/MapEditorBuildMenu.h"

#include "core/AnimationKey.h"
#include "ui/AnimatedButton.h"
#include "ui/ButtonBase.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void MapEditorBuildMenuItem::Initialize(MapEditorBuildMenu* menu, const std::string& itemId)
{
    m_buildMenu = menu;
    m_itemId = itemId;
    if (Engine::UI::Text* label = m_itemName.Get())
        label->SetText(itemId);
    if (UIRegister* entry = m_UIRegister.Get())
        entry->SetDynamicKeys({AnimationKey(itemId)});
    // Goes through the button as well, so an entry that is used again starts touchable and at the
    // end of "Enable".
    SetSelected(false);
}

void MapEditorBuildMenuItem::Select(bool selected)
{
    m_IsSelected = selected;
    if (Engine::UI::Image* hitbox = m_hitbox.Get())
        hitbox->SetRaycastTarget(!selected);
    if (ButtonBase* button = m_animatedButton.Get())
        button->SetInteractive(!selected, true);
}

void MapEditorBuildMenuItem::SetSelected(bool selected)
{
    Select(selected);
    // A button of another kind gives null here, as does an empty reference; Select's changes then
    // stand alone.
    if (auto* button = dynamic_cast<AnimatedButton*>(m_animatedButton.Get()))
        if (UIAnimator* animator = button->Animator())
            animator->EndAnim(selected ? AnimatedButton::ANIM_RELEASE : AnimatedButton::ANIM_ENABLE);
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
        .Field("m_animatedButton", &MapEditorBuildMenuItem::m_animatedButton)
        .Field("m_UIRegister", &MapEditorBuildMenuItem::m_UIRegister);
    Engine::UI::EventMethodRegistry::Register<MapEditorBuildMenuItem>("OnPress",
                                                                      &MapEditorBuildMenuItem::OnPress);
}
