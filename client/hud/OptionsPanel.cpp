#include "hud/OptionsPanel.h"

#include "Engine/ComponentRegistry.h"

void OptionsPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<OptionsPanel>("OptionsPanel");
}
