/*
 * Registers the toast as a component and hands that registration to RegisterToasterFields to have
 * its fields added.
 */
#include "ui/StationConstructedToaster.h"

#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"

void StationConstructedToaster::RegisterType()
{
    RegisterToasterFields<StationConstructedToaster>(
        Engine::ComponentRegistry::RegisterComponent<StationConstructedToaster>("StationConstructedToaster"));
}
