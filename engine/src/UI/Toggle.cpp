/*
 * Holds an on/off value and mirrors it in the alpha of an optional graphic; a left click while
 * interactable flips it through the notifying setter.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine::UI
{
void Toggle::SetIsOn(bool on)
{
    if (on == m_IsOn)
    {
        return;
    }
    // Value and graphic change before the event is raised, so a listener reading this toggle sees
    // the new state.
    m_IsOn = on;
    ShowGraphic();
    m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_IsOn = on;
    ShowGraphic();
}

Graphic* Toggle::GetGraphic() const
{
    return m_Graphic.Get();
}

void Toggle::SetGraphic(Graphic* graphic)
{
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Graphic* graphic = m_Graphic.Get())
    {
        graphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, 0.0f, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.GetButton() != PointerButton::Left || !IsInteractable())
    {
        return;
    }
    SetIsOn(!m_IsOn);
}

void Toggle::OnEnable()
{
    ShowGraphic();
}
} // namespace Engine::UI
