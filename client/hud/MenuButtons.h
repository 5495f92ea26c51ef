#pragma once

// MenuButtons: the hamburger button of the HUD and the collapsible menu of pip buttons behind it
// (the menu panel, a sibling, carries m_MenuAnimator). Tuning
// "game"."ShowHamburgerMenu" shows the hamburger; "HamburgerMenuDefaultOpen" starts the menu open and
// keeps it open whatever screens are pushed. Without the hamburger the menu panel stands open for
// good, moved up to the hamburger's height.
//
//   "m_OnClick": [{"target": {"object": "SideButtons/Menu/Hamburger", "component": "MenuButtons"},
//                  "method": "OnPress"}]
//
// Every screen push collapses an open menu (GameEvents::CollapseMenuButton) unless it is default-open
// or the hamburger is hidden; tutorials ask whether it is open (CheckMenuButtonsStateEvent, answered
// with ReturnMenuButtonsStateEvent).

#include "core/AnimationKey.h"
#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace GameEvents
{
struct CheckMenuButtonsStateEvent;
struct CollapseMenuButton;
} // namespace GameEvents
class AnimatedButtonIconPip;
class UIAnimator;

class MenuButtons final : public Engine::Behaviour
{
public:
    static constexpr const char* GAME = "game";
    static constexpr const char* SHOW_HAMBURGER_MENU = "ShowHamburgerMenu";
    static constexpr const char* HAMBURGER_MENU_DEFAULT_OPEN = "HamburgerMenuDefaultOpen";

    // The hamburger's press: opens a closed menu, closes an open one.
    void OnPress();
    void CollapseButtons(const GameEvents::CollapseMenuButton& e);
    void OnCheckOpenState(const GameEvents::CheckMenuButtonsStateEvent& e);

    bool IsOpen() const;
    bool DefaultOpen() const { return m_DefaultOpen; }
    bool ShowHamburgerMenu() const { return m_ShowHamburgerMenu; }

    // Registers the component type "MenuButtons", its fields and its button method.
    static void RegisterType();

    Engine::WeakRef<UIAnimator> m_MenuAnimator;
    AnimationKey m_OpenKey;
    AnimationKey m_CloseKey;
    std::vector<Engine::WeakRef<AnimatedButtonIconPip>> m_CollapsiblePipButtons;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetPipButtonsVisible(bool visible);
    void RemoveHandles();

    std::vector<EventManager::EventListenerHandle> m_Handles;
    bool m_DefaultOpen = false;
    bool m_ShowHamburgerMenu = false;
};
