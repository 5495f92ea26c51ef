#pragma once

// ButtonBase: the press and release of a touch control. Here: the two steps the fade uses, a press
// on the control and a release over it; the full press state machine (cancel, drag hand-over to a
// scrolling parent) arrives with the buttons.

#include "Engine/Behaviour.h"
#include "Engine/UI/EventSystemHandlers.h"

class ButtonBase : public Engine::Behaviour,
                   public Engine::UI::IPointerDownHandler,
                   public Engine::UI::IPointerClickHandler
{
public:
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

protected:
    ButtonBase() = default;
    // A pointer went down on the control.
    virtual void OnPress() {}
    // The pointer that went down on the control was released over it.
    virtual void OnRelease() {}
};
