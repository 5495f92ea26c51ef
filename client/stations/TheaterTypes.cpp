/*
 * Gathers the movie stations' RegisterType calls in one place; a new component type needs its own
 * call in Register before scene or prefab files can name it.
 */
#include "stations/TheaterTypes.h"

#include "stations/DeluxeTheater.h"
#include "stations/DeluxeTheaterEmployee.h"
#include "stations/Marquee.h"
#include "stations/Theater.h"
#include "stations/TheaterBehaviour.h"
#include "stations/TicketBooth.h"
#include "stations/TicketBoothEscalatorsBehaviour.h"

namespace TheaterTypes
{
void Register()
{
    DeluxeTheater::RegisterType();
    DeluxeTheaterEmployee::RegisterType();
    Marquee::RegisterType();
    Theater::RegisterType();
    TheaterBehaviour::RegisterType();
    TicketBooth::RegisterType();
    TicketBoothEscalatorsBehaviour::RegisterType();
}
} // namespace TheaterTypes
