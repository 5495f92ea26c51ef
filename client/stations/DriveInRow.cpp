/*
 * Keeps a row's dirty flag in step with its litter object, and holds the claim and the cleaning
 * positions that DriveInCleaner reads.
 */
#include "stations/DriveInRow.h"

#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "stations/DriveInCleaner.h"
#include "stations/Line.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void DriveInRow::OnEnable()
{
    SetDirty(false);
    Cleaner = nullptr;
    CleaningPositions.clear();
    // Passing true takes in inactive Lines too. The list is cleared first, so enabling the row
    // again doesn't add its Lines twice.
    for (Line* line : GetGameObject()->GetComponentsInChildren<Line>(true))
        CleaningPositions.emplace_back(line);
}

void DriveInRow::SetDirty(bool dirty)
{
    m_Dirty = dirty;
    if (Engine::GameObject* litter = m_DirtyObject.Get())
        litter->SetActive(dirty);
}

bool DriveInRow::IsDirtyAndUnoccupied() const
{
    const TrafficFlowParkingRow* row = m_ParkingRow.Get();
    // A row without a parking row has nothing that could be occupied, so the dirty flag alone
    // decides.
    return m_Dirty && (row == nullptr || row->GetOccupiedParkingSpot() == nullptr);
}

TrafficFlowParkingRow* DriveInRow::GetParkingRow() const
{
    return m_ParkingRow.Get();
}

DriveInCleaner* DriveInRow::GetCleaner() const
{
    return Cleaner.Get();
}

void DriveInRow::SetCleaner(DriveInCleaner* cleaner)
{
    Cleaner = cleaner;
}

void DriveInRow::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DriveInRow>("DriveInRow")
        .Field("m_ParkingRow", &DriveInRow::m_ParkingRow)
        .Field("m_DirtyObject", &DriveInRow::m_DirtyObject);
}
