/*
 * Enters the traffic components in the component registry under the type and field names that
 * scene and prefab files use. Register is the single entry point: types with their own
 * RegisterType enter themselves, while the others are entered here, with two templates covering
 * the pools and the plain vehicles. A name string is tied to its member only by the line that
 * pairs them, so renaming a member in C++ leaves the name in the files as it was.
 */
#include "simulation/traffic/TrafficTypes.h"

#include "simulation/EmojiData.h"
#include "simulation/traffic/AmbientVehiclePool.h"
#include "simulation/traffic/AmbientWaterVehiclePool.h"
#include "simulation/traffic/TrafficFlowAmbientVehicle.h"
#include "simulation/traffic/TrafficFlowAmbientWaterVehicle.h"
#include "simulation/traffic/TrafficFlowBus.h"
#include "simulation/traffic/TrafficFlowCurvedPath.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowNode.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowParkingSpot.h"
#include "simulation/traffic/TrafficFlowStraightPath.h"
#include "simulation/traffic/TrafficFlowVehicleLine.h"
#include "simulation/traffic/VehiclePool.h"
#include "stations/Waypoint.h"
#include "ui/ActiveToggler.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIRegister.h"
#include "world/CameraFocus.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/World/TextMesh.h"

namespace
{
// Each Pool passed in must have these four members accessible under the same names, or the
// template does not compile. A pool with settings of its own would need further fields after
// these.
template <class Pool> void RegisterPool(const char* name)
{
    Engine::ComponentRegistry::RegisterComponent<Pool>(name)
        .Field("m_AutoGrowPool", &Pool::m_AutoGrowPool)
        .Field("m_PoolObjectPrefab", &Pool::m_PoolObjectPrefab)
        .Field("m_DefaultPoolSize", &Pool::m_DefaultPoolSize)
        .Field("m_IncrementSize", &Pool::m_IncrementSize);
}

template <class T> void RegisterVehicle(const char* name)
{
    // The builder is a named variable because RegisterFields takes it by non-const reference.
    // m_exoticAnim is not among the fields added there, since a vehicle looks it up at every
    // start.
    auto builder = Engine::ComponentRegistry::RegisterComponent<T>(name);
    TrafficFlowVehicle::RegisterFields<T>(builder);
}
} // namespace

namespace TrafficTypes
{
void Register()
{
    TrafficFlowStraightPath::RegisterType();
    TrafficFlowCurvedPath::RegisterType();
    Engine::ComponentRegistry::RegisterComponent<TrafficFlowNode>("TrafficFlowNode")
        .Field("m_displayMarker", &TrafficFlowNode::m_displayMarker);
    TrafficFlowManager::RegisterType();
    TrafficFlowParkingRow::RegisterType();
    TrafficFlowParkingSpot::RegisterType();
    TrafficFlowVehicleLine::RegisterType();
    {
        auto lot =
            Engine::ComponentRegistry::RegisterComponent<TrafficFlowParkingLot>("TrafficFlowParkingLot");
        // The lot is a station as well, so the shared station fields go into the same builder as
        // its own four.
        Station::RegisterFields<TrafficFlowParkingLot>(lot);
        lot.Field("m_trafficFlowManager", &TrafficFlowParkingLot::m_trafficFlowManager)
            .Field("m_undergroundParkingStairs", &TrafficFlowParkingLot::m_undergroundParkingStairs)
            .Field("m_undergroundParkingStairsEntrance",
                   &TrafficFlowParkingLot::m_undergroundParkingStairsEntrance)
            .Field("m_helicopterVIPWaypoints", &TrafficFlowParkingLot::m_helicopterVIPWaypoints);
    }

    TrafficFlowCustomerVehicle::RegisterType();
    TrafficFlowBus::RegisterType();
    RegisterVehicle<TrafficFlowAmbientVehicle>("TrafficFlowAmbientVehicle");
    RegisterVehicle<TrafficFlowAmbientWaterVehicle>("TrafficFlowAmbientWaterVehicle");
    RegisterPool<VehiclePool>("VehiclePool");
    RegisterPool<AmbientVehiclePool>("AmbientVehiclePool");
    RegisterPool<AmbientWaterVehiclePool>("AmbientWaterVehiclePool");
}
} // namespace TrafficTypes
