/*
 * Registers the screen's component type and exposes its inherited Close under that name, so that
 * layout data can bind a control to it.
 */
#include "economy/NewAssistantInfo.h"

#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void NewAssistantInfo::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<NewAssistantInfo>("NewAssistantInfo"));
    Engine::UI::EventMethodRegistry::Register<NewAssistantInfo>("Close", &NewAssistantInfo::Close);
}
