/*
 * Stores a weak pointer and a copied id, and searches the map again at each Get.
 */
#include "tuning/maps/StationReference.h"

#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

MapsTuning::StationReference::StationReference(const Station* station)
{
    if (station == nullptr)
        return;
    m_Map = station->GetMap().weak_from_this();
    m_StationID = station->StationID();
}

const MapsTuning::Station* MapsTuning::StationReference::Get() const
{
    // The lock keeps the map alive only during the lookup; the returned pointer does not extend
    // the station's life.
    const std::shared_ptr<const Map> map = m_Map.lock();
    return map != nullptr ? map->GetStation(m_StationID) : nullptr;
}
