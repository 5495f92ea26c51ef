/*
 * Puts the three cleaner registrations behind one call, so that callers need none of their
 * headers.
 */
#include "stations/CleanerTypes.h"

#include "stations/Cleaner.h"
#include "stations/RoboSpin.h"
#include "stations/SpecialTheaterCleaner.h"

namespace CleanerTypes
{
void Register()
{
    Cleaner::RegisterType();
    RoboSpin::RegisterType();
    SpecialTheaterCleaner::RegisterType();
}
} // namespace CleanerTypes
