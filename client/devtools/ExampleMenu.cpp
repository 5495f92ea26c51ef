/*
 * Registers a screen with just the common screen fields and ignores the values it is pushed with.
 */
#include "devtools/ExampleMenu.h"

#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"

void ExampleMenu::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ExampleMenu>("ExampleMenu"));
}

void ExampleMenu::OnPush(const ScreenInitInfo&) {}
