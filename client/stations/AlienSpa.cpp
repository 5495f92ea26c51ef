/*
 * Hands out massage tables by their occupied flags and rouses waiting customers when one frees.
 * AlienSpaBehaviour sets and clears those flags through the pointer from GetTable; the methods
 * here only read them. A table index is the position in the scene-set list; -1 stands for no
 * table, and GetTable answers it with null.
 */
#include "stations/AlienSpa.h"

#include "simulation/Customer.h"
#include "stations/AlienSpaBehaviour.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/Employee.h"
#include "stations/Line.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

int AlienSpa::GetAvailableSpaTable() const
{
    for (std::size_t i = 0; i < m_spaTables.size(); ++i)
        if (!m_spaTables[i].m_isOccupied)
            return static_cast<int>(i);
    return -1;
}

AlienSpa::SpaTable* AlienSpa::GetTable(int index)
{
    return index >= 0 && index < static_cast<int>(m_spaTables.size())
               ? &m_spaTables[static_cast<std::size_t>(index)]
               : nullptr;
}

void AlienSpa::WakeWaitingCustomers()
{
    // The lines are copied: a woken customer leaves its line, which may rebuild nothing but moves
    // the others up.
    const std::vector<Engine::WeakRef<Line>> lines = GetLines();
    for (const auto& entry : lines)
    {
        // Asked again for each line, because a woken customer can take a table: with one table
        // free and two heads waiting, the second stays in WaitForTable.
        if (GetAvailableSpaTable() < 0)
            return;
        const Line* line = entry.Get();
        Customer* front = line != nullptr ? line->GetFrontCustomer() : nullptr;
        const auto* waiting =
            front != nullptr ? dynamic_cast<AlienSpaBehaviour*>(front->GetActiveStationBehaviour()) : nullptr;
        // The state check matters: the same OnStateComplete in SensualTime would end that
        // customer's massage.
        if (waiting != nullptr && waiting->IsInControl() &&
            waiting->GetState() == AlienSpaBehaviour::EAlienSpaState::WaitForTable)
            front->OnStateComplete();
    }
}

void AlienSpa::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<SpaTable>("AlienSpa.SpaTable")
        .Field("m_tableMoveToPosition", &SpaTable::m_tableMoveToPosition)
        .Field("m_masseuse", &SpaTable::m_masseuse)
        .Field("m_isOccupied", &SpaTable::m_isOccupied);
    auto builder = Engine::ComponentRegistry::RegisterComponent<AlienSpa>("AlienSpa");
    Station::RegisterFields<AlienSpa>(builder);
    builder.Field("m_spaTables", &AlienSpa::m_spaTables);
}
