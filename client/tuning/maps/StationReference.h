#pragma once

// MapsTuning::StationReference: a station record named by its map record and station id, for
// settings that outlive the records they point at (the sort station of the manager grid). It holds
// no address: a record freed by MapsTuning::Clean or a map switch reads as none, never as freed
// memory.
//
//   MapsTuning::Manager::SortStation = map->GetStation("Bar");   // or nullptr for none
//   if (const MapsTuning::Station* station = MapsTuning::Manager::SortStation.Get()) ...

#include "tuning/MapsTuning.h"

#include <memory>
#include <string>

class MapsTuning::StationReference
{
public:
    StationReference() = default;
    // None for null, and for a station whose map record is not held by a shared pointer.
    StationReference(const Station* station);

    // The station while its map record lives, else null. Looked up at each call.
    const Station* Get() const;
    // The id given, "" for none (kept after the record has gone).
    const std::string& StationID() const { return m_StationID; }

private:
    std::weak_ptr<const Map> m_Map;
    std::string m_StationID;
};
