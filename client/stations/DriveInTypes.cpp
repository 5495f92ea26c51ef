/*
 * Calls each drive-in type's own RegisterType in turn; a new drive-in component needs its call
 * added here to be registered along with the others.
 */
#include "stations/DriveInTypes.h"

#include "simulation/DriveInCustomer.h"
#include "stations/DriveIn.h"
#include "stations/DriveInCleaner.h"
#include "stations/DriveInRow.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/TechTowerEmployee.h"

namespace DriveInTypes
{
void Register()
{
    DriveIn::RegisterType();
    DriveInRow::RegisterType();
    DriveInTicketBooth::RegisterType();
    TechTowerEmployee::RegisterType();
    DriveInCleaner::RegisterType();
    DriveInCustomer::RegisterType();
}
} // namespace DriveInTypes
