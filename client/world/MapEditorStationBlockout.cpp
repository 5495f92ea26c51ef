/*
 * Reads a plot's size from its bounds: the maximum edges alone count as width and depth, and the
 * minimum edges play no part.
 */
#include "world/MapEditorStationBlockout.h"

#include "world/MapEditorBounds.h"

MapEditorBounds* MapEditorStationBlockout::GetStationBounds() const
{
    return m_stationBounds.Get();
}

float MapEditorStationBlockout::GetSizeX() const
{
    const MapEditorBounds* bounds = m_stationBounds.Get();
    return bounds != nullptr ? bounds->m_xMax : 0.0f;
}

float MapEditorStationBlockout::GetSizeZ() const
{
    const MapEditorBounds* bounds = m_stationBounds.Get();
    return bounds != nullptr ? bounds->m_zMax : 0.0f;
}
