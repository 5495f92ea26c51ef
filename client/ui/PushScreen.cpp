/*
 * Forwards button events to the screen system, using the one screen id the component holds. The
 * two push methods go through the ScreenManager instance and do nothing while there is none;
 * ShowNewScreen asks the id itself.
 */
#include "ui/PushScreen.h"

#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void PushScreen::PushMainScreen()
{
    if (ScreenManager* manager = ScreenManager::Instance())
    {
        manager->Push(m_ScreenID.Get());
    }
}

void PushScreen::PushPopupScreen()
{
    if (ScreenManager* manager = ScreenManager::Instance())
    {
        manager->PushPopup(m_ScreenID.Get(), {});
    }
}

void PushScreen::ShowNewScreen()
{
    if (ScreenIDObject* id = m_ScreenID.Get())
    {
        id->ShowNew(false);
    }
}

void PushScreen::SetScreenID(ScreenIDObject* screenID)
{
    m_ScreenID = screenID;
}

void PushScreen::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PushScreen>("PushScreen")
        .Field("m_ScreenID", &PushScreen::m_ScreenID);
    // Scene data binds a click by these strings, so renaming one breaks the bindings that use it.
    Engine::UI::EventMethodRegistry::Register<PushScreen>("PushMainScreen", &PushScreen::PushMainScreen);
    Engine::UI::EventMethodRegistry::Register<PushScreen>("PushPopupScreen", &PushScreen::PushPopupScreen);
    Engine::UI::EventMethodRegistry::Register<PushScreen>("ShowNewScreen", &PushScreen::ShowNewScreen);
}
