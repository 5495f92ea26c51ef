#pragma once

// One event map's objects: for each, its kind (which parent it goes under and how the simulation
// takes it), its position under that parent and the asset key of its template. Paths within one set
// are distinct.
//
// Asset file:
//   {"type": "CustomEventMapPrefabData", "fields": {"m_prefabData": [
//       {"m_prefabType": 8, "m_localPosition": [0, 0, 4], "m_prefabPath": "Assets/.../Fountain.prefab"}]}}

#include "Engine/DataAsset.h"
#include "Engine/Vector3.h"

#include <string>
#include <vector>

// What an event-map object is, which parent it goes under and how the simulation takes it.
enum class ECustomEventPrefabType
{
    None = 0,
    Station = 1,
    SpecialStation = 2,
    SpecialTheater = 3,
    SpecialTicketBooth = 4,
    ParkingLot = 5,
    Enviroment = 6,
    Teleporter = 7,
    Prop = 8,
    ManagersOffice = 9,
};

class CustomEventMapPrefabData final : public Engine::DataAsset
{
public:
    struct PrefabData
    {
        ECustomEventPrefabType m_prefabType = ECustomEventPrefabType::None;
        Engine::Vector3 m_localPosition{};
        std::string m_prefabPath;
    };

    std::vector<PrefabData> m_prefabData;

    // Registers "CustomEventMapPrefabData" and its entries for asset files.
    static void RegisterType();
};
