/*
 * Allows the developer commands and sets the keep flag before it creates the menu, then attaches
 * the console only to a menu that exists; closing clears the keep flag.
 */
#include "DevMenuOpener.h"

#include "qsdkplugin/TestControl.h"

#include "devtools/DebugMenuActivator.h"
#include "devtools/DevConsole.h"
#include "devtools/GameDebugMenuData.h"

namespace DevMenuTest
{
DebugMenu* DevMenuOpener::Open(DevConsole& console)
{
    QSDKTest_SetDebugCommandsEnabled(1);
    DebugMenuActivator::SetKeepMenu(true);
    DebugMenu* menu = GameDebugMenuData::CreateMenuObject();
    if (menu != nullptr)
        console.Attach(menu);
    return menu;
}

void DevMenuOpener::Close()
{
    DebugMenuActivator::SetKeepMenu(false);
}
} // namespace DevMenuTest
