#include "stations/TheaterTypes.h"

#include "stations/Theater.h"
#include "stations/TicketBooth.h"
#include "stations/TicketBoothEscalatorsBehaviour.h"

namespace TheaterTypes
{
void Register()
{
    Theater::RegisterType();
    TicketBooth::RegisterType();
    TicketBoothEscalatorsBehaviour::RegisterType();
}
} // namespace TheaterTypes
