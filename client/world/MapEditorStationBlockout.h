#pragma once

// MapEditorStationBlockout: one building plot of the custom map. Its rectangle on the ground starts at
// its object's position (x, z) and extends by its size (the bounds' m_xMax by m_zMax).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class MapEditorBounds;

class MapEditorStationBlockout final : public Engine::Behaviour
{
public:
    // Null when the plot has no bounds; its size is then 0 by 0.
    MapEditorBounds* GetStationBounds() const;
    bool GetIsVacant() const { return m_isVacant; }
    void SetVacant(bool vacant) { m_isVacant = vacant; }
    float GetSizeX() const;
    float GetSizeZ() const;

    Engine::WeakRef<MapEditorBounds> m_stationBounds;
    bool m_isVacant = true;
};
