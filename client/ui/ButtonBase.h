#pragma once

// ButtonBase: the press state machine under every touch control. It turns the event system's pointer
// events into three outcomes, press, release and cancel, and hands a drag that starts on the control
// to the nearest scrolling parent, so that lists scroll under a finger that lands on a button.
//
//   button->SetInteractive(false, true);   // no callbacks; the look jumps to its end at once
//   button->Press(); button->Release();    // the transitions, as the pointer events drive them
//
// Transitions (the pressed flag afterwards, and the callback):
//   Press    true;  OnPress when it was false and the control is interactive
//   Release  false; OnRelease when it was true and the control is interactive (a click)
//   Cancel   false; OnCancel when it was true and the control is interactive
//   SetInteractive with a new value: the press ends silently, then OnInteractive(value, force);
//   with the current value nothing happens (force included).
//
// Pointer events of a pointer other than touch 0 that is not the primary button (the secondary and
// middle mouse buttons) are ignored; the other down, up and exit events are marked used. Down records
// where it went down (the rectangle's local units) and presses; up releases; leaving the rectangle
// while pressed cancels, handing the drag to the scrolling parent first when AllowDrag is set. A drag
// step of a pressed, non-interactive control hands the drag on at once (ending the press silently);
// of an interactive one, it measures the displacement from the press and, unless the control keeps
// drags of that direction (DragHorizontal, DragVertical: the step's own movement decides), cancels
// once the squared displacement exceeds DEADZONE and the drag went to a scrolling parent. Without a
// scrolling parent the press survives any distance.
//
// The control keeps the drag itself (it is the drag target of its pointer); handing it on makes the
// parent's scroll view the drag target and starts its drag from this pointer.
//
// In the view tree the control is a control whose interactable flag is Interactive (ButtonBase itself
// does not look at canvas groups; the view tree's flag adds theirs).

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/UI/EventSystemHandlers.h"
#include "Engine/UI/ViewDescriber.h"
#include "Engine/Vector2.h"

namespace Engine
{
class GameObject;
}

class ButtonBase : public Engine::Behaviour,
                   public Engine::UI::IPointerDownHandler,
                   public Engine::UI::IPointerUpHandler,
                   public Engine::UI::IPointerExitHandler,
                   public Engine::UI::IPointerClickHandler,
                   public Engine::UI::IBeginDragHandler,
                   public Engine::UI::IDragHandler,
                   public Engine::UI::IViewControl
{
public:
    // Squared distance in the rectangle's local units a pressed pointer must exceed before a drag may
    // leave the control (40 units).
    static inline float DEADZONE = 1600.0f;

    bool Interactive() const { return m_Interactive; }
    bool Pressed() const { return m_PressedFlag; }
    bool AllowDrag() const { return m_AllowDrag; }
    // Set to true again every time the component becomes enabled.
    void AllowDrag(bool allow) { m_AllowDrag = allow; }
    Engine::Vector2 DownPosition() const { return m_DownPosition; }
    Engine::Vector2 DragDisplacement() const { return m_DragDisplacement; }

    void SetInteractive(bool interactive, bool force);
    void Press();
    void Release();
    void Cancel();

    // The nearest ancestor (from the parent up; the control's own object is not considered) with an
    // active, enabled drag-start handler, and that ancestor; null and null when there is none.
    Engine::UI::IBeginDragHandler* GetDragableParent(Engine::GameObject*& parent) const;
    // Makes that ancestor the drag target of the pointer and starts its drag with the event; false
    // (nothing changed) without one.
    bool PassDrag(Engine::UI::PointerEventData& eventData);

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
    // The release is handled at pointer up; the click handler marks the control as what a tap clicks.
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;

    bool IsViewInteractable() const override { return m_Interactive; }

    // The fields every control carries, for the registrations of derived types.
    template <class B> static Engine::TypeBuilder<B>& RegisterButtonFields(Engine::TypeBuilder<B>& builder)
    {
        return builder.Field("m_Interactive", &ButtonBase::m_Interactive);
    }
    template <class B> static Engine::TypeBuilder<B>& RegisterButtonFields(Engine::TypeBuilder<B>&& builder)
    {
        return RegisterButtonFields(builder);
    }

protected:
    ButtonBase() = default;

    // Whether the control keeps drag steps that move mostly sideways (or up and down).
    virtual bool DragHorizontal() const { return false; }
    virtual bool DragVertical() const { return false; }
    // The start step applies the interactive look without animation.
    void Start() override;
    void OnEnable() override;
    virtual void OnInteractive(bool interactive, bool force);
    // The exit handling behind OnPointerExit, after the pointer filter.
    virtual void PointerExit(Engine::UI::PointerEventData& eventData);
    virtual void OnPress() {}
    virtual void OnRelease() {}
    virtual void OnCancel() {}

    // Ignored: not touch 0 and not the primary button.
    static bool Ignored(const Engine::UI::PointerEventData& eventData);
    // The event's screen position in the control's rectangle; false when it cannot be converted.
    bool LocalPoint(const Engine::UI::PointerEventData& eventData, Engine::Vector2& local) const;

    bool m_Interactive = true;
    bool m_PressedFlag = false;
    Engine::Vector2 m_DownPosition;
    Engine::Vector2 m_DragDisplacement;

private:
    bool m_AllowDrag = true;
};
