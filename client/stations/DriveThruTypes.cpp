#include "stations/DriveThruTypes.h"

#include "stations/ConcessionEmployee.h"
#include "stations/ConcessionWaypoint.h"
#include "stations/DriveThru.h"
#include "stations/DriveThruEmployee.h"
#include "stations/DriveThruWindow.h"

namespace DriveThruTypes
{
void Register()
{
    DriveThru::RegisterType();
    DriveThruWindow::RegisterType();
    DriveThruEmployee::RegisterType();
    ConcessionWaypoint::RegisterType();
    ConcessionEmployee::RegisterType();
}
} // namespace DriveThruTypes
