/*
 * Registers the component types of the self-running scenery in one call, each through its own
 * static RegisterType. AmbientPerson and AmbientWaypoint have such a method too, but are not
 * registered by this call.
 */
#include "simulation/AmbientTypes.h"

#include "simulation/AmbientSkier.h"
#include "simulation/Animal.h"
#include "simulation/DecorationAnimationPlayer.h"
#include "simulation/ExoticVehicleAnimation.h"
#include "simulation/SkatingRink.h"
#include "simulation/SkiHill.h"
#include "simulation/SkiHillLiftChair.h"

namespace AmbientTypes
{
void Register()
{
    SkiHill::RegisterType();
    SkiHillLiftChair::RegisterType();
    AmbientSkier::RegisterType();
    SkatingRink::RegisterType();
    Animal::RegisterType();
    DecorationAnimationPlayer::RegisterType();
    ExoticVehicleAnimation::RegisterType();
}
} // namespace AmbientTypes
