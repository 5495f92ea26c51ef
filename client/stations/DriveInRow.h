#pragma once

// DriveInRow: one parking row of a drive-in, with the litter shown while it is dirty, the cleaner that
// has claimed it and the places a cleaner cleans (the Lines under the row). A row is clean and
// unclaimed whenever it is enabled.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class DriveInCleaner;
class Line;
class TrafficFlowParkingRow;

namespace Engine
{
class GameObject;
}

class DriveInRow : public Engine::Behaviour
{
public:
    // Sets the flag and shows or hides the litter.
    void SetDirty(bool dirty);
    bool IsDirty() const { return m_Dirty; }
    // Dirty, and no car stands on (or holds) any of its places.
    bool IsDirtyAndUnoccupied() const;
    TrafficFlowParkingRow* GetParkingRow() const;

    // The cleaner that has claimed the row; null when none.
    DriveInCleaner* GetCleaner() const;
    void SetCleaner(DriveInCleaner* cleaner);
    const std::vector<Engine::WeakRef<Line>>& GetCleaningPositions() const { return CleaningPositions; }

    // Registers the component type "DriveInRow" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<TrafficFlowParkingRow> m_ParkingRow;
    Engine::WeakRef<Engine::GameObject> m_DirtyObject;

    Engine::WeakRef<DriveInCleaner> Cleaner;
    std::vector<Engine::WeakRef<Line>> CleaningPositions;

protected:
    void OnEnable() override;

private:
    bool m_Dirty = false;
};
