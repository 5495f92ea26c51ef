#pragma once

// CountingEmployee: a station employee for park tests that counts the station's requests to pick its
// work spots (Employee::UpdateWaypoints).

#include "stations/Employee.h"

namespace ParkTest
{
class CountingEmployee final : public Employee
{
public:
    void UpdateWaypoints(Station* station) override;
    int GetUpdateCount() const { return m_Updates; }

    static void RegisterType();

private:
    int m_Updates = 0;
};
} // namespace ParkTest
