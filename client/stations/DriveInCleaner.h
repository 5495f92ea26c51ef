#pragma once

// DriveInCleaner: a staff-room cleaner that cleans drive-in rows instead of theaters. It takes the
// dirty row (DriveIn::GetDirtyRow: no car on it, no other cleaner) of the unlocked drive-in that has
// been dirty longest, cleans the row's cleaning positions from the nearer end, marks the row clean
// (DriveIn::MarkRowAsCleaned) and goes straight on to the drive-in's next dirty row, or home. The
// whole row takes the staff room's service time, shared over its positions. The cart stays with the
// cleaner while it cleans a row. Auto clean keeps it home as it does every cleaner.

#include "stations/Cleaner.h"

#include "Engine/WeakRef.h"

class DriveIn;
class DriveInRow;

class DriveInCleaner : public Cleaner
{
public:
    void OnUpdateInternal() override;
    // At a row's first position, or the next one: walks to the current cleaning position.
    void MoveToSeat() override;
    // At the cart dock: the cart is hung on, on to the row.
    void GrabCart() override;

    DriveIn* GetDriveIn() const;
    DriveInRow* GetDriveInRow() const;

    // Registers the component type "DriveInCleaner" and its fields for scene and prefab files.
    static void RegisterType();

private:
    // The unlocked drive-in with a row to clean that has been dirty longest (strictly longer than 0).
    DriveIn* FindDirtyDriveIn() const;
    // Claims the row and orders its positions from the nearer end.
    void ClaimRow(DriveIn* driveIn, DriveInRow* row);
    void TakeRow(DriveIn* driveIn, DriveInRow* row);
    Engine::Vector3 CurrentPositionPoint() const;

    Engine::WeakRef<DriveIn> m_DriveIn;
    Engine::WeakRef<DriveInRow> m_DriveInRow;
};
