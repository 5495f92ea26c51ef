/*
 * Registers the panel's component, makes its two post-processing toggles callable by name from UI
 * events, and flips single objects on or off.
 */
#include "devtools/GraphicsQualityDebugUIComponent.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

namespace Vantor
{
void GraphicsQualityDebugUIComponent::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GraphicsQualityDebugUIComponent>(
        "Vantor.GraphicsQualityDebugUIComponent");
    Engine::UI::EventMethodRegistry::Register<GraphicsQualityDebugUIComponent>(
        "ToggleBloom", &GraphicsQualityDebugUIComponent::ToggleBloom);
    Engine::UI::EventMethodRegistry::Register<GraphicsQualityDebugUIComponent>(
        "ToggleColorGrading", &GraphicsQualityDebugUIComponent::ToggleColorGrading);
}

void GraphicsQualityDebugUIComponent::ToggleObjectActive(Engine::GameObject* object)
{
    // Tests the object's own flag, not its state in the hierarchy, so an object under an inactive
    // parent still flips.
    if (object != nullptr)
        object->SetActive(!object->GetActiveSelf());
}
} // namespace Vantor
