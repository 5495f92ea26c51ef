/*
 * Gathers the registration functions of the attraction stations, their parts and their customer
 * behaviours in one table and calls them in turn. Each type describes its own name and fields in
 * its RegisterType; this code only decides which types are included and in what order.
 */
#include "stations/AttractionTypes.h"

#include "stations/AlienSpa.h"
#include "stations/AlienSpaBehaviour.h"
#include "stations/Arcade.h"
#include "stations/ArcadeBehaviour.h"
#include "stations/BoatBattle.h"
#include "stations/BoatBattleBehaviour.h"
#include "stations/BoatMovement.h"
#include "stations/BowlingAlley.h"
#include "stations/BowlingBehaviour.h"
#include "stations/BowlingLane.h"
#include "stations/BumperCar.h"
#include "stations/BumperCarsBehaviour.h"
#include "stations/BumperCarsStation.h"
#include "stations/Fishing.h"
#include "stations/FishingBehaviour.h"
#include "stations/FishingRod.h"
#include "stations/LaserTag.h"
#include "stations/LaserTagBehaviour.h"
#include "stations/LaserTagGun.h"
#include "stations/LaserTagWaypoint.h"
#include "stations/SpaceStation.h"
#include "stations/SpaceStationBehaviour.h"
#include "stations/Target.h"
#include "stations/TargetRange.h"
#include "stations/TargetRangeBehaviour.h"
#include "stations/Trampoline.h"
#include "stations/TrampolineWaypoint.h"

namespace AttractionTypes
{
// Must run before scene or prefab files that name these types are loaded. Nothing here remembers
// an earlier call, so a second call would run every registration again. A new type needs its
// header included above and an entry in the table; its RegisterType must be static, take nothing
// and return nothing to fit the pointer type.
void Register()
{
    using Registration = void (*)();
    // One line a type: stations, their parts, then the customers' behaviours. The trampoline's
    // behaviour is registered with the park's own types.
    static constexpr Registration kTypes[] = {
        &Arcade::RegisterType,
        &SpaceStation::RegisterType,
        &BowlingAlley::RegisterType,
        &BumperCarsStation::RegisterType,
        &Fishing::RegisterType,
        &TargetRange::RegisterType,
        &Trampoline::RegisterType,
        &AlienSpa::RegisterType,
        &LaserTag::RegisterType,
        &BoatBattle::RegisterType,

        &BowlingLane::RegisterType,
        &BumperCar::RegisterType,
        &FishingRod::RegisterType,
        &Target::RegisterType,
        &TrampolineWaypoint::RegisterType,
        &LaserTagWaypoint::RegisterType,
        &LaserTagGun::RegisterType,
        &BoatMovement::RegisterType,

        &ArcadeBehaviour::RegisterType,
        &SpaceStationBehaviour::RegisterType,
        &BowlingBehaviour::RegisterType,
        &BumperCarsBehaviour::RegisterType,
        &FishingBehaviour::RegisterType,
        &TargetRangeBehaviour::RegisterType,
        &AlienSpaBehaviour::RegisterType,
        &LaserTagBehaviour::RegisterType,
        &BoatBattleBehaviour::RegisterType,
    };
    // Runs from top to bottom, so stations come before their parts and parts before behaviours.
    for (const Registration registration : kTypes)
        registration();
}
} // namespace AttractionTypes
