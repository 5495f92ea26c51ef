#include "ui/ButtonBase.h"

void ButtonBase::OnPointerDown(Engine::UI::PointerEventData&)
{
    OnPress();
}

void ButtonBase::OnPointerClick(Engine::UI::PointerEventData&)
{
    OnRelease();
}
