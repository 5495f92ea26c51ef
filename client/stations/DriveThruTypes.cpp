/*
 * Delegates to the static RegisterType of each station, window, spot and staff class, so a further
 * type of this family needs just one more line here to join the same call.
 */
#include "stations/DriveThruTypes.h"

#include "stations/ConcessionEmployee.h"
#include "stations/ConcessionWaypoint.h"
#include "stations/DriveThru.h"
#include "stations/DriveThruEmployee.h"
#include "stations/DriveThruWindow.h"
#include "stations/VIPService.h"
#include "stations/VIPServiceEmployee.h"

namespace DriveThruTypes
{
void Register()
{
    DriveThru::RegisterType();
    DriveThruWindow::RegisterType();
    DriveThruEmployee::RegisterType();
    ConcessionWaypoint::RegisterType();
    ConcessionEmployee::RegisterType();
    VIPService::RegisterType();
    VIPServiceEmployee::RegisterType();
}
} // namespace DriveThruTypes
