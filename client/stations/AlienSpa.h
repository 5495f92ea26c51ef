#pragma once

// AlienSpa: a station with massage tables, each served by its own masseuse. The customer at the head
// of a line takes the first free table, walks to it and lies on it for the station's service time
// while the masseuse works, then gets up, is booked and leaves (AlienSpaBehaviour). When a table
// frees, the waiting heads of the lines are woken one line after the other while a table is free.

#include "stations/Station.h"

#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <vector>

class Employee;

namespace Engine
{
class Transform;
}

class AlienSpa : public Station
{
public:
    struct SpaTable
    {
        // Where the customer walks, and which way it faces on the table.
        Engine::WeakRef<Engine::Transform> m_tableMoveToPosition;
        Engine::WeakRef<Employee> m_masseuse;
        bool m_isOccupied = false;
    };

    // The index of the first table, in list order, that is not occupied; -1 when none.
    int GetAvailableSpaTable() const;
    SpaTable* GetTable(int index);
    // Each line's front customer that waits for a table is told to try again, line by line, while a
    // table is free.
    void WakeWaitingCustomers();

    // Registers the component type "AlienSpa" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::vector<SpaTable> m_spaTables;
};

ENGINE_STRUCT_FIELDS(AlienSpa::SpaTable)
