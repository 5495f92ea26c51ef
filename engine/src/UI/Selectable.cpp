/*
 * Tracks whether the pointer is over a control and whether the left button is held on it, and
 * tells whether the control may be used at the moment.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine::UI
{
bool Selectable::IsInteractable() const
{
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::GetEffectiveInteractable(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.GetButton() == PointerButton::Left)
    {
        m_PointerDown = true;
    }
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.GetButton() == PointerButton::Left)
    {
        m_PointerDown = false;
    }
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    m_PointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_PointerInside = false;
}

void Selectable::OnDisable()
{
    // Both flags are dropped here so that a control enabled again does not start out hovered or
    // pressed.
    m_PointerInside = false;
    m_PointerDown = false;
}
} // namespace Engine::UI
