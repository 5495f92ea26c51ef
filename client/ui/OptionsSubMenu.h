#pragma once

// OptionsSubMenu: the base of the options screen's sub-pages. Closing a sub-page shows the options
// screen again as a new screen (which pops the sub-page); a sub-page without an options screen id
// is popped by its layer as any screen.

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

class ScreenIDObject;

class OptionsSubMenu : public ScreenBase
{
public:
    void Close() override;

    ScreenIDObject* OptionScreenID() const;
    void SetOptionScreenID(ScreenIDObject* id);

    template <class T> static Engine::TypeBuilder<T>& RegisterSubMenuFields(Engine::TypeBuilder<T>&& builder)
    {
        return RegisterScreenFields(builder).Field("m_OptionScreenID", &OptionsSubMenu::m_OptionScreenID);
    }

protected:
    OptionsSubMenu() = default;

private:
    Engine::WeakRef<ScreenIDObject> m_OptionScreenID;
};
