/*
 * Registers a popup with just the common screen fields and ignores the values it is pushed with.
 */
#include "devtools/ExamplePopup.h"

#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"

void ExamplePopup::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ExamplePopup>("ExamplePopup"));
}

void ExamplePopup::OnPush(const ScreenInitInfo&) {}
