#include "stations/TheaterTypes.h"

#include "stations/Marquee.h"
#include "stations/Theater.h"
#include "stations/TicketBooth.h"
#include "stations/TicketBoothEscalatorsBehaviour.h"

namespace TheaterTypes
{
void Register()
{
    Marquee::RegisterType();
    Theater::RegisterType();
    TicketBooth::RegisterType();
    TicketBoothEscalatorsBehaviour::RegisterType();
}
} // namespace TheaterTypes
