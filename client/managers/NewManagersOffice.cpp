/*
 * Hosts the manager grid as a full screen and sets it up again on every push. OnPush reads the
 * init info, fills the grid and raises the event that shows the token counter; OnPushIn then
 * enables scrolling, and OnPop raises the matching event that hides the counter.
 */
#include "managers/NewManagersOffice.h"

#include "core/GameDebug.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "managers/ManagerWidgetNew.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

#include <exception>

void NewManagersOffice::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Starts from true on every push, whereas m_ReturnScreenID is a member and keeps its earlier
    // value when the key is absent.
    bool showUnassigned = true;
    ScreenInitInfoReader::Walk(screenInitInfo, {RETURN_SCREEN, SHOW_UNASSIGNED_MANAGERS},
                               [&](std::string_view key, const std::any& value)
                               {
                                   if (key == RETURN_SCREEN)
                                       m_ReturnScreenID = ScreenInitInfoReader::Require<ScreenIDObject*>(key, value);
                                   else
                                       showUnassigned = ScreenInitInfoReader::Require<bool>(key, value);
                               });
    // A failure while filling the grid is logged and goes no further, so the token event below is
    // still raised and stays paired with the one in OnPop.
    try
    {
        if (ManagerWidgetNew* widget = m_ManagerWidget.Get())
        {
            widget->Initialize(nullptr, 0, nullptr, showUnassigned);
            // Cleared before PopulateManagers, which leaves this manager out of the grid.
            widget->m_ExcludeManager = nullptr;
            widget->PopulateManagers();
        }
    }
    catch (const std::exception& failure)
    {
        GameDebug::LogError(std::string("std::exception: ") + failure.what() + "\n");
    }
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(true));
}

void NewManagersOffice::OnPushIn()
{
    ScreenBase::OnPushIn();
    if (ManagerWidgetNew* widget = m_ManagerWidget.Get())
        widget->EnableScroll();
}

void NewManagersOffice::OnPop()
{
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(false));
    ScreenBase::OnPop();
}

ManagerWidgetNew* NewManagersOffice::Widget() const
{
    return m_ManagerWidget.Get();
}

void NewManagersOffice::Close()
{
    // Showing the return screen replaces the base class's close entirely. If none was given, or it
    // no longer exists, the weak reference yields null and the screen closes normally.
    if (ScreenIDObject* back = m_ReturnScreenID.Get())
    {
        back->Show();
        return;
    }
    ScreenBase::Close();
}

void NewManagersOffice::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<NewManagersOffice>("NewManagersOffice"))
        .Field("m_ManagerWidget", &NewManagersOffice::m_ManagerWidget);
    Engine::UI::EventMethodRegistry::Register<NewManagersOffice>("Close", &NewManagersOffice::Close);
}
