/*
 * Makes DropCardPopup available to layout data as a component whose Close method a control can
 * name; nothing else happens here.
 */
#include "economy/DropCardPopup.h"

#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void DropCardPopup::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<DropCardPopup>("DropCardPopup"));
    Engine::UI::EventMethodRegistry::Register<DropCardPopup>("Close", &DropCardPopup::Close);
}
