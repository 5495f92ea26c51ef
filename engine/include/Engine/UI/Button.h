#pragma once
// Button: a selectable that raises its click event when a left-button pointer (or a touch) is pressed
// and released on it while it is interactable.
//
//   button->GetOnClick().AddListener([] { ... });
//   "m_OnClick": [{"target": {"object": "Screen", "component": "PushScreen"}, "method": "Push"}]

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class Button final : public Selectable, public IPointerClickHandler
{
public:
    ClickEvent& GetOnClick() { return m_OnClick; }
    const ClickEvent& GetOnClick() const { return m_OnClick; }
    // Raises the click event as a tap would (nothing when not active and interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend struct detail::Registration;
    ClickEvent m_OnClick;
};
} // namespace Engine::UI
