#pragma once

// Tab: one tab of a Tabs set: a button and the content page it shows. The page is shown only while
// the tab is current; the button is interactive exactly while it is not (the selected tab's button
// rests in the end pose of "Disable", which is the selected look).
//
//   tab->SetTabSelected(true);    // instant: button and page jump to their end poses
//   tab->Select(false);           // animated: "Enable" on the button, "TabOut" on the page, which
//                                 // turns inactive when "TabOut" ends
//
// A page without an animator or without a "TabOut" state hides at once when its tab is unselected.
// The scene binds the button's click to OnPress.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class AnimatedButton;
class Tabs;
class UIAnimator;

class Tab final : public Engine::Behaviour
{
public:
    static inline const AnimationKey TAB_IN{"TabIn"};
    static inline const AnimationKey TAB_OUT{"TabOut"};

    // Asks the tab set to select this tab with animation.
    void OnPress();
    void Select(bool select);
    void Unselect() { Select(false); }
    void SetTabSelected(bool select);
    // Deactivates the page (the end of "TabOut").
    void OnTabOut();

    // Registers the component type "Tab" and its fields, and OnPress as an event method.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_Content;
    Engine::WeakRef<Tabs> m_Tabs;
    Engine::WeakRef<AnimatedButton> m_AnimatedButton;
    Engine::WeakRef<UIAnimator> m_ContentUIAnimator;

private:
    void SetPageActive(bool active) const;
};
