#pragma once

// AttractionWorld: the station contract fixture with the attraction map's tuning laid over the
// contract map: the ten spot, round and match attractions owned, one instance each, with short
// service times and their "gameplay" sections.

#include "support/StationContract.h"

#include "simulation/Customer.h"
#include "stations/Station.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <string>

class AttractionWorld : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = StationContract::StationContractWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/stations/AttractionMap");
        return options;
    }

    // The bundled prefab of a station type.
    static std::string Prefab(const std::string& name) { return "Assets/Stations/" + name + ".prefab"; }

    // A part of a placed station by its path below the station ("Lane1/Pins/Pin1"), or null.
    static Engine::GameObject* PartOf(const Station* station, const std::string& path)
    {
        Engine::Transform* part = station != nullptr ? station->GetTransform()->Find(path) : nullptr;
        return part != nullptr ? part->GetGameObject() : nullptr;
    }
    template <class T> static T* PartOf(const Station* station, const std::string& path)
    {
        Engine::GameObject* part = PartOf(station, path);
        return part != nullptr ? part->GetComponent<T>() : nullptr;
    }
    // A customer sent as the park sends one, once it has taken its itinerary (so that its visit of the
    // placed station has begun).
    Customer* Send()
    {
        Customer* customer = SendCustomer();
        if (customer != nullptr)
        {
            EXPECT_TRUE(RunUntil([customer] { return customer->GetCurrentStation() != nullptr; }, 5.0f));
        }
        return customer;
    }
    template <class T> T* Place(const std::string& name)
    {
        return dynamic_cast<T*>(PlaceStation(Prefab(name)));
    }
};
