/*
 * Lets a park test count how often an employee's waypoints are updated: the base class does its
 * own work first, then the counter rises.
 */
#include "support/CountingEmployee.h"

#include "simulation/PersonFieldTypes.h"

#include "Engine/ComponentRegistry.h"

namespace ParkTest
{
void CountingEmployee::UpdateWaypoints(Station* station)
{
    Employee::UpdateWaypoints(station);
    ++m_Updates;
}

void CountingEmployee::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<CountingEmployee>("CountingEmployee");
    Employee::RegisterFields<CountingEmployee>(builder);
}
} // namespace ParkTest
