#include "ui/ScreenBase.h"

#include "ui/UIRegister.h"

UIRegister* ScreenBase::UIRegister() const
{
    return m_UIRegister.Get();
}

void ScreenBase::SetUIRegister(::UIRegister* entry)
{
    m_UIRegister = entry;
}
