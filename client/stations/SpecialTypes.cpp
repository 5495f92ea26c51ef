/*
 * Calls the four classes' own RegisterType, so that a caller adds all these components with a
 * single call.
 */
#include "stations/SpecialTypes.h"

#include "simulation/SpecialCustomer.h"
#include "stations/SpecialTicketDisplay.h"
#include "stations/Teleporter.h"
#include "stations/TeleporterPad.h"

namespace SpecialTypes
{
void Register()
{
    Teleporter::RegisterType();
    TeleporterPad::RegisterType();
    SpecialTicketDisplay::RegisterType();
    SpecialCustomer::RegisterType();
}
} // namespace SpecialTypes
