#pragma once

// Teleporter: the station through which customers arrive and leave by pad. Here: the exit pads that
// leaving customers walk to; arrivals, pads' cool-down and the saved count arrive with the teleporter.

#include "stations/Station.h"
#include "stations/TeleporterPad.h"

#include "Engine/Random.h"
#include "Engine/WeakRef.h"

#include <vector>

class Teleporter : public Station
{
public:
    // A uniformly random exit pad; null without one.
    virtual TeleporterPad* GetRandomExitTeleporterPad()
    {
        if (m_ExitPads.empty())
            return nullptr;
        return m_ExitPads[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_ExitPads.size())))]
            .Get();
    }

    std::vector<Engine::WeakRef<TeleporterPad>> m_ExitPads;
};
