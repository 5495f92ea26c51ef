/*
 * Invokes the click event on a left click or a direct Press, in both cases only while
 * interactable.
 */
#include "Engine/UI/Button.h"

#include "Engine/UI/PointerEventData.h"

namespace Engine::UI
{
void Button::Press()
{
    if (IsInteractable())
    {
        m_OnClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.GetButton() != PointerButton::Left)
    {
        return;
    }
    Press();
}
} // namespace Engine::UI
