/*
 * Overrides closing: with an options screen id, that screen is shown and OnClose is called
 * directly; otherwise the base class closes the page.
 */
#include "ui/OptionsSubMenu.h"

#include "ui/ScreenIDObject.h"

void OptionsSubMenu::Close()
{
    if (ScreenIDObject* options = m_OptionScreenID.Get())
    {
        options->ShowNew(false);
        OnClose();
        return;
    }
    ScreenBase::Close();
}

ScreenIDObject* OptionsSubMenu::OptionScreenID() const
{
    return m_OptionScreenID.Get();
}

void OptionsSubMenu::SetOptionScreenID(ScreenIDObject* id)
{
    m_OptionScreenID = id;
}
