#pragma once

// AttractionWorld: the station contract fixture with the attraction map's tuning laid over the
// contract map: the ten spot, round and match attractions owned, one instance each, with short
// service times and their "gameplay" sections.

#include "support/StationContract.h"

#include <string>

class AttractionWorld : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = StationContract::StationContractWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/AttractionMap");
        return options;
    }

    // The bundled prefab of a station type.
    static std::string Prefab(const std::string& name) { return "Assets/Stations/" + name + ".prefab"; }
};
