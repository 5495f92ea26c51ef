/*
 * Registers the assistants' information screen with the component registry and binds its "Close"
 * control, so that layout data can create and close it.
 */
#include "economy/AssistantInfo.h"

#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void AssistantInfo::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<AssistantInfo>("AssistantInfo"));
    Engine::UI::EventMethodRegistry::Register<AssistantInfo>("Close", &AssistantInfo::Close);
}
