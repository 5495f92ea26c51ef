#pragma once

// TeleporterPad: one pad of a teleporter station, where arriving customers appear and leaving ones
// warp out. Here: its spawn point; the pad's effects arrive with the teleporter.

#include "stations/Waypoint.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class TeleporterPad : public Engine::Behaviour
{
public:
    // Null when the pad has none.
    Waypoint* GetSpawnPoint() const { return m_spawnPoint.Get(); }

    Engine::WeakRef<Waypoint> m_spawnPoint;
};
