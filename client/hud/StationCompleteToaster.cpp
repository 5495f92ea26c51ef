/*
 * Registers the toast's component type under its name, together with the shared toaster fields.
 */
#include "hud/StationCompleteToaster.h"

#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"

void StationCompleteToaster::RegisterType()
{
    RegisterToasterFields<StationCompleteToaster>(
        Engine::ComponentRegistry::RegisterComponent<StationCompleteToaster>("StationCompleteToaster"));
}
