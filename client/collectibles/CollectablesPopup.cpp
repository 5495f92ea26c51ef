/*
 * Registers the popup's component with the shared screen fields and binds "Close" so that UI
 * events can call it by name.
 */
#include "collectibles/CollectablesPopup.h"

#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void CollectablesPopup::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<CollectablesPopup>("CollectablesPopup"));
    Engine::UI::EventMethodRegistry::Register<CollectablesPopup>("Close", &CollectablesPopup::Close);
}
