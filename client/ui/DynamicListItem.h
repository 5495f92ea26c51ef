#pragma once

// DynamicListItem: the standard item of a dynamic list. Shown, it asks its list to open its space and
// plays its entrance state when the space is open; hidden, it plays its exit state to its end and
// then asks the list to close the space.
//
//   item->Enable(hasBoost);       // HUD widgets, when their state changes
//   item->SetInList(hasBoost);    // when created or initialised: at once, in the end pose of the state
//
// An item whose animator lacks the exit state (or has no animator) leaves the list at once instead of
// waiting for an exit that never ends. IsEnabled is false while the animator is in the exit state, so
// an Enable during the exit does nothing and the item leaves when the exit ends.

#include "core/AnimationKey.h"
#include "ui/IDynamicListItem.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class IDynamicList;
class UIAnimator;

class DynamicListItem : public Engine::Behaviour, public IDynamicListItem
{
public:
    // m_List as the list interface; null (with an error line at use) when unset.
    IDynamicList* List() const;
    Engine::UI::RectTransform* RectTransform() const override;
    // True unless the animator is in the exit state.
    bool IsEnabled() const;

    void Enable();
    void Disable();
    void Enable(bool enable);
    void SetInList(bool enabled);

    void OnIn() override;
    void OnOut() override {}

    // Registers the component type "DynamicListItem" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<UIAnimator> m_Animator;
    AnimationKey m_InAnim;
    AnimationKey m_OutAnim;
    // The owning DynamicVerticalList or DynamicHorizontalList.
    Engine::WeakRef<Engine::Component> m_List;

private:
    void OnAnimOut();
    IDynamicList* RequireList() const;
};
