/*
 * Puts the park's types into the component registry through one function, which calls the
 * registration of one type or group after another. Single types bring a static RegisterType,
 * groups a Register function of their own, and VisualOverride is registered in place. The calls
 * take no arguments and hand no result on to one another, so the blocks below sort them by subject
 * rather than by data they share.
 */
#include "stations/ParkTypes.h"

#include "goals/ActCelebration.h"
#include "hud/ManagersOfficeWorld.h"
#include "hud/OfficeManager.h"
#include "managers/ManagerTypes.h"
#include "platform/AnalyticsSnapshotter.h"
#include "simulation/AmbientTypes.h"
#include "simulation/Customer.h"
#include "simulation/CustomerPool.h"
#include "simulation/CustomerWaveAnimData.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/EmojiList.h"
#include "simulation/HumanModel.h"
#include "simulation/ParticlePools.h"
#include "simulation/SimManager.h"
#include "simulation/SimulationTypes.h"
#include "simulation/VIPTypes.h"
#include "simulation/VisualOverride.h"
#include "simulation/VisualRandomizer.h"
#include "stations/AttractionTypes.h"
#include "stations/CleanerTypes.h"
#include "stations/ConstructionFX.h"
#include "stations/Crowd.h"
#include "stations/CustomerAnimEvents.h"
#include "stations/DriveInTypes.h"
#include "stations/DriveThruTypes.h"
#include "stations/Employee.h"
#include "stations/FoodStationTypes.h"
#include "stations/Line.h"
#include "stations/NewStationMarker.h"
#include "stations/Prop.h"
#include "stations/SpecialTypes.h"
#include "stations/Station.h"
#include "stations/StationConstructionManager.h"
#include "stations/Table.h"
#include "stations/TheaterTypes.h"
#include "stations/TrampolineBehaviour.h"
#include "stations/Waypoint.h"
#include "ui/ActiveToggler.h"
#include "ui/ScreenIDObject.h"
#include "ui/StationConstructedToaster.h"
#include "ui/StationPurchaseIndicator.h"
#include "ui/UIRegister.h"
#include "tutorials/IntroSequence.h"
#include "ui/UIRegistry.h"
#include "ui/UpgradePoof.h"
#include "world/CameraFocus.h"
#include "world/CustomEventMapPrefabManager.h"
#include "world/MaterialOverride.h"
#include "world/WorldRadialFill.h"

#include "Engine/ComponentRegistry.h"

namespace ParkTypes
{
// Nothing here remembers an earlier call, so repeating it works only as long as each function
// called below can itself be repeated. Keep that in mind when adding a type.
void Register()
{
    // Stations; their scene data names their UI register and the screens their tap opens.
    Station::RegisterType();
    UIRegister::RegisterType();
    UIRegistry::RegisterType();
    ScreenIDObject::RegisterType();
    Line::RegisterType();
    Crowd::RegisterType();
    Waypoint::RegisterType();
    Employee::RegisterType();
    CleanerTypes::Register();
    CustomerAnimEvents::RegisterType();
    Prop::RegisterType();
    Table::RegisterType();
    TrampolineBehaviour::RegisterType();
    StationConstructionManager::RegisterType();
    // Registers the bare component without fields: the marker's place is worked out at run time by
    // SetupMarker and is not read from a file.
    NewStationMarker::RegisterType();
    ConstructionFX::RegisterType();
    AttractionTypes::Register();
    FoodStationTypes::Register();

    // People.
    Customer::RegisterType();
    CustomerPool::RegisterType();
    CustomerWaveAnimData::RegisterType();
    HumanModel::RegisterType();
    VisualRandomizer::RegisterType();
    // No Field call follows, so this registration names no member that a scene or prefab file
    // could set, unlike Prop, which names three.
    Engine::ComponentRegistry::RegisterComponent<VisualOverride>("VisualOverride");
    EmojiData::RegisterType();
    EmojiList::RegisterType();
    EmojiDisplay::RegisterType();
    ParticlePools::RegisterType();
    SimManager::RegisterType();
    VIPTypes::Register();
    SimulationTypes::Register();
    AmbientTypes::Register();
    SpecialTypes::Register();
    TheaterTypes::Register();
    DriveInTypes::Register();
    DriveThruTypes::Register();

    // What their scene and prefab files refer to.
    ManagerTypes::Register();
    // The map scene's game-state snapshot.
    AnalyticsSnapshotter::RegisterType();
    ManagersOfficeWorld::RegisterType(); // the build office building of every map
    OfficeManager::RegisterType();       // and the character who idles around it
    ActiveToggler::RegisterType();
    StationConstructedToaster::RegisterType();
    StationPurchaseIndicator::RegisterType();
    UpgradePoof::RegisterType();
    CameraFocus::RegisterType();
    IntroSequence::RegisterType();
    ActCelebration::RegisterType(); // the act celebration spot of a map
    CustomEventMapPrefabManager::RegisterType();
    MaterialOverride::RegisterType();
    WorldRadialFill::RegisterType();
}
} // namespace ParkTypes
