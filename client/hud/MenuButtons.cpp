/*
 * Opens and closes a collapsible menu and shows its pip buttons to match. Start reads the tuning
 * and sets the resting state; after that, presses and collapse events change it. No open flag is
 * stored: the animator's current state is the one record, and the press, the collapse and the
 * state query all test it against m_OpenKey. Each change of animation is paired with a call that
 * sets the pips, so a new path must do both.
 */
#include "hud/MenuButtons.h"

#include "core/GameEvents/UIEvents.h"
#include "hud/HudTuning.h"
#include "ui/AnimatedButtonIconPip.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/UIEvent.h"

void MenuButtons::Start()
{
    // Dropping old handles first means a repeated Start cannot leave an event registered twice.
    RemoveHandles();
    m_Handles.push_back(EventManager::AddListener(this, &MenuButtons::OnCheckOpenState));
    m_Handles.push_back(EventManager::AddListener(this, &MenuButtons::CollapseButtons));
    m_ShowHamburgerMenu = HudTuning::GetBool(GAME, SHOW_HAMBURGER_MENU);
    UIAnimator* animator = m_MenuAnimator.Get();
    if (m_ShowHamburgerMenu)
    {
        m_DefaultOpen = HudTuning::GetBool(GAME, HAMBURGER_MENU_DEFAULT_OPEN);
        if (animator != nullptr)
            animator->EndAnim(m_DefaultOpen ? m_OpenKey : m_CloseKey);
        SetPipButtonsVisible(m_DefaultOpen);
        return;
    }
    if (animator != nullptr)
    {
        animator->EndAnim(m_OpenKey);
        Engine::Transform* panel = animator->GetTransform();
        Engine::Vector3 position = panel->GetPosition();
        // Only the height is taken from this object; the panel keeps its own x and z.
        position.y = GetTransform()->GetPosition().y;
        panel->SetPosition(position);
    }
    SetPipButtonsVisible(true);
    GetGameObject()->SetActive(false);
}

void MenuButtons::OnDestroy()
{
    RemoveHandles();
}

void MenuButtons::RemoveHandles()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}

bool MenuButtons::IsOpen() const
{
    UIAnimator* animator = m_MenuAnimator.Get();
    // A missing animator counts as closed, so a state query is still answered, with false.
    return animator != nullptr && animator->IsInState(m_OpenKey);
}

void MenuButtons::OnPress()
{
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::CLICK_HUD_REEL_ITEMS));
    UIAnimator* animator = m_MenuAnimator.Get();
    if (animator == nullptr)
        return;
    if (animator->IsInState(m_OpenKey))
    {
        animator->PlayAnim(m_CloseKey);
        SetPipButtonsVisible(false);
    }
    else
    {
        animator->PlayAnim(m_OpenKey);
        SetPipButtonsVisible(true);
    }
}

void MenuButtons::CollapseButtons(const GameEvents::CollapseMenuButton&)
{
    // IsOpen() is true only when the animator exists, which is why the pointer is used unchecked
    // below. This test must stay ahead of that call.
    if (!m_ShowHamburgerMenu || m_DefaultOpen || !IsOpen())
        return;
    m_MenuAnimator.Get()->PlayAnim(m_CloseKey);
    SetPipButtonsVisible(false);
}

void MenuButtons::OnCheckOpenState(const GameEvents::CheckMenuButtonsStateEvent&)
{
    EventManager::Raise(GameEvents::ReturnMenuButtonsStateEvent(IsOpen()));
}

void MenuButtons::SetPipButtonsVisible(bool visible)
{
    for (const Engine::WeakRef<AnimatedButtonIconPip>& pip : m_CollapsiblePipButtons)
        if (AnimatedButtonIconPip* button = pip.Get())
            button->SetVisible(visible);
}

void MenuButtons::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MenuButtons>("MenuButtons")
        .Field("m_MenuAnimator", &MenuButtons::m_MenuAnimator)
        .Field("m_OpenKey", &MenuButtons::m_OpenKey)
        .Field("m_CloseKey", &MenuButtons::m_CloseKey)
        .Field("m_CollapsiblePipButtons", &MenuButtons::m_CollapsiblePipButtons);
    Engine::UI::EventMethodRegistry::Register<MenuButtons>("OnPress", &MenuButtons::OnPress);
}
