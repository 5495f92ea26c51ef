/*
 * Tells the component registry which name in a scene or prefab file stands for which simulation,
 * station or traffic class, and which members can be filled from that file. Classes with a
 * RegisterType of their own are simply called; the two templates cover families that share a set
 * of fields, and TrafficTypes registers the rest.
 */
#include "simulation/SimulationTypes.h"

#include "simulation/AmbientManager.h"
#include "simulation/AmbientPeopleArea.h"
#include "simulation/AmbientPerson.h"
#include "simulation/AmbientPersonPool.h"
#include "simulation/AmbientWaypoint.h"
#include "simulation/BillboardPoster.h"
#include "simulation/EmojiData.h"
#include "simulation/ParkingCounter.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/traffic/TrafficTypes.h"
#include "stations/DriveIn.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/DriveThru.h"
#include "stations/SpecialTicketDisplay.h"
#include "stations/Teleporter.h"
#include "stations/TeleporterPad.h"
#include "stations/Theater.h"
#include "stations/TicketBooth.h"
#include "stations/Waypoint.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIRegister.h"
#include "world/CameraFocus.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/World/TextMesh.h"

namespace
{
// Registers T with the fields common to stations, then hands the builder back, so that a kind with
// fields of its own can chain them to the call, as Teleporter does with m_ExitPads. Kinds that
// need no more drop the result.
template <class T> auto RegisterStation(const char* name)
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<T>(name);
    Station::RegisterFields<T>(builder);
    return builder;
}

// The member pointers are taken through Pool itself, so any pool class with these four members can
// be registered without naming a shared base here.
template <class Pool> void RegisterPool(const char* name)
{
    // The strings are the keys looked up in saved files: renaming a member is harmless as long as
    // its string stays the same.
    Engine::ComponentRegistry::RegisterComponent<Pool>(name)
        .Field("m_AutoGrowPool", &Pool::m_AutoGrowPool)
        .Field("m_PoolObjectPrefab", &Pool::m_PoolObjectPrefab)
        .Field("m_DefaultPoolSize", &Pool::m_DefaultPoolSize)
        .Field("m_IncrementSize", &Pool::m_IncrementSize);
}
} // namespace

namespace SimulationTypes
{
void Register()
{
    AmbientManager::RegisterType();
    AmbientPeopleArea::RegisterType();
    AmbientPerson::RegisterType();
    AmbientWaypoint::RegisterType();
    BillboardPoster::RegisterType();
    ParkingCounter::RegisterType();
    RegisterPool<AmbientPersonPool>("AmbientPersonPool");

    // The station kinds of the registry; their own fields arrive with each kind.
    RegisterStation<Theater>("Theater");
    RegisterStation<TicketBooth>("TicketBooth");
    RegisterStation<DriveIn>("DriveIn");
    RegisterStation<DriveInTicketBooth>("DriveInTicketBooth");
    RegisterStation<DriveThru>("DriveThru");
    RegisterStation<Teleporter>("Teleporter").Field("m_ExitPads", &Teleporter::m_ExitPads);
    // A pad and the ticket display are registered directly, without the common station fields.
    Engine::ComponentRegistry::RegisterComponent<TeleporterPad>("TeleporterPad")
        .Field("m_spawnPoint", &TeleporterPad::m_spawnPoint);
    Engine::ComponentRegistry::RegisterComponent<SpecialTicketDisplay>("SpecialTicketDisplay");
    // The traffic network, its vehicles and their pools, and the parking lot.
    TrafficTypes::Register();
}
} // namespace SimulationTypes
