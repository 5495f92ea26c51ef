#pragma once

// SimManager: the per-map hub of the park simulation, one per map scene (Instance is null while no map
// scene holds one). Every station, customer, vehicle and tutorial step that needs "the map" asks it.
// It holds:
//   - the station registry: the scene's lists of stations by kind, every registered station in
//     registration order and the lookup by station id and instance index;
//   - the pools of customers, special customers, customer cars and ambient vehicles, the hand-held
//     props, and the collectible models that customers and cars borrow;
//   - the tuning the simulation reads once per map load (walking speeds, drive-thru values, group
//     sizes of cars, the spawn table, emoji timings, tips);
//   - the scene's markers (building entrances, off-screen exits, repopulation points, theater exit
//     paths, the VIP's spot);
//   - the VIP and bus timers, the unloading of arriving customers, the turned-away counts, the tip
//     conditions and the welcome tutorial's holds at the heads of lines.
//
// Set-up runs once the scene singleton wakes (OnAwake) and only when the boot flow has completed: a map
// scene loaded before that has no working simulation. Every listener it adds, the tutorial's included,
// is removed when the manager is destroyed with its scene.
//
//   SimManager* sim = SimManager::Instance();
//   Customer* customer = sim->GetCustomerFromPool(CustomerType::Normal);
//   sim->StartCoroutine(sim->SpawnCustomersFromVehicle(car, -1, false));   // a car's group steps out
//   Station* stand = sim->GetStationById("PopcornStand", 0);               // null (and a log) if absent
//
// Main thread only. Lists answered by the Get... lookups are new per call unless their comment says
// otherwise.

#include "core/EventManager.h"
#include "core/ServerTimer.h"
#include "core/Singleton.h"
#include "qsdk/JSONNode.h"
#include "simulation/CustomerType.h"
#include "stations/TicketBooth.h"
#include "tuning/TuningValue.h"
#include "world/CustomEventMapPrefabData.h"

#include "Engine/Coroutine.h"
#include "Engine/FieldTraits.h"
#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
namespace World
{
class Material;
}
} // namespace Engine

namespace GameEvents
{
struct CleaningServiceActiveEvent;
struct CollectibleLevelChanged;
struct CollectiblesStateChanged;
struct ManagersDataChanged;
struct OfflineEarningsClaimed;
struct ReachedHeadOfLine;
struct UpdateStationEvent;
} // namespace GameEvents

class AmbientManager;
class AmbientVehiclePool;
class AmbientWaterVehiclePool;
class BillboardPoster;
class Customer;
class CustomerPool;
class CustomEventMapPrefabManager;
class DecorationsLoader;
class DriveIn;
class DriveInTicketBooth;
class DriveThru;
class EmojiData;
class EmojiList;
class KeyValueObjectPool;
class Person;
class SpecialTicketDisplay;
class Station;
class Teleporter;
class TeleporterPad;
class Theater;
class TrafficFlowAmbientVehicle;
class TrafficFlowAmbientWaterVehicle;
class TrafficFlowBus;
class TrafficFlowCustomerVehicle;
class TrafficFlowParkingLot;
class TrafficFlowVehicle;
class VehiclePool;
class Waypoint;

class SimManager final : public Singleton<SimManager>
{
public:
    // One row of the group-size table of customer cars: a group of People comes with Odds percent.
    class PeopleOdds
    {
    public:
        int People = 0;
        int Odds = 0;
    };

    // A collectible model the map lends to customers or cars; enabled while the player's collectible
    // of that name is active. The model waits deactivated under the manager while it is not lent.
    class CollectibleObject
    {
    public:
        CollectibleObject(Engine::GameObject* model, bool isEnabled);

        Engine::WeakRef<Engine::GameObject> m_Model;
        bool m_IsEnabled = false;
    };

    // An alternative exit path of the theaters.
    struct TheaterExitPathList
    {
        std::vector<Engine::WeakRef<Waypoint>> m_ExitPath;
    };

    // How the VIP of the map arrives (tuning "maps".<map>."vip"."spawnType").
    enum class EVIPSpawnType : int
    {
        Invalid = 0,
        CarOverlap = 1,
        CarSpace = 2,
        Helicopter = 3,
        AnimDriven = 4,
        SpawnTypeMax = 5,
    };

    // What the park can use of its tuning; a value outside is logged once and replaced (TuningValue).
    // Pools are filled at map load: one holds at most this many copies (0 or less keeps the scene's
    // own size).
    static constexpr TuningValue::Range POOL_SIZE{TuningValue::NO_LOWER_BOUND, 500.0,
                                                  TuningValue::OutOfRange::Clamp};
    // The customer pool may hold a crowd: the park runs with thousands of customers out.
    static constexpr TuningValue::Range CUSTOMER_POOL_SIZE{TuningValue::NO_LOWER_BOUND, 10000.0,
                                                           TuningValue::OutOfRange::Clamp};
    // Walking speed of customers, cleaners and ambient people, units per second (at 0 nobody arrives).
    static constexpr TuningValue::Range WALKING_SPEED{0.5, 20.0, TuningValue::OutOfRange::UseFallback};
    static constexpr float DEFAULT_WALKING_SPEED = 3.5f;
    // A row of "PeoplePerCar": the people of one customer car, and the percent of cars with that many.
    static constexpr TuningValue::Range PEOPLE_PER_CAR{1.0, 8.0, TuningValue::OutOfRange::Clamp};
    static constexpr TuningValue::Range CAR_ODDS{0.0, 100.0, TuningValue::OutOfRange::Clamp};
    // Copies of each active collectible model (0 or less: none).
    static constexpr TuningValue::Range COLLECTIBLE_COPIES{TuningValue::NO_LOWER_BOUND, 20.0,
                                                           TuningValue::OutOfRange::Clamp};

    // What the simulation needs of the features around it: tutorials, collectibles, acts and audio.
    // Each member has a default (DefaultServices): the feature's documented answer where the feature
    // exists, else the answer of a feature that holds nothing back (no tutorial pauses, no collectible
    // is active). A feature replaces its members when it starts; tests replace them.
    struct Services
    {
        // A running tutorial holds the simulation back: customers announce reaching the head of a line
        // and wait there. Default: false.
        std::function<bool()> PauseSim;
        // The VIP stays away until the tutorial that unlocks it is done. Default: false.
        std::function<bool()> PauseVIP;
        // Customers may stop at billboards. Default: true (no tutorial holds them back).
        std::function<bool()> IsCollectiblesTutorialComplete;
        // The collectibles (global upgrades) feature is on. Default: the collectibles manager's flag.
        std::function<bool()> IsCollectiblesFeatureEnabled;
        // The collectible customer or car models, as names (usePath false) or paths, only the player's
        // active ones when onlyActive. Default: none.
        std::function<std::vector<std::string>(bool usePath, bool onlyActive)> GetCollectibleCustomersList;
        std::function<std::vector<std::string>(bool usePath, bool onlyActive)> GetCollectibleVehiclesList;
        // A customer or car borrows a collectible model when a draw between 0 and 10 is at least this.
        // Default: (100 - collectibles tuning "PoolPercentage") / 10.
        std::function<double()> CollectiblePoolPercentage;
        // The player owns posters (the billboards' emoji). Default: the script's owned posters, main and event.
        std::function<bool()> OwnsPosters;
        // The map's goals run as acts, and the acts have unlocked the bus service. Defaults: the acts
        // manager's flag; false.
        std::function<bool()> IsActsEnabled;
        std::function<bool()> IsBusServiceUnlocked;
        // Stops every sound of the gameplay bus. Default: the audio manager's.
        std::function<void()> StopGameplayAudio;
    };
    static Services& GetServices();
    static Services DefaultServices();
    static void ResetServices();

    static constexpr const char* IGNORE_LIST_TAG = "-ignoreList";
    // The shader property that marks text materials ("_ClipRect").
    static int FONT_MATERIAL_CHECK_PROPERTY_ID();
    // Script functions.
    static constexpr const char* GET_ACTIVE_VIP_POWERS = "GetActiveVIPPowers";
    static constexpr const char* GET_TIME_UNTIL_NEXT_BUS = "GetTimeUntilNextBus";
    // The VIP template used when the map's own cannot be loaded.
    static constexpr const char* BACKUP_VIP = "VIP/map1vip";
    // Seconds between two customers stepping out of a vehicle.
    static constexpr float CUSTOMER_SPAWN_FROM_VEHICLE_DELAY = 0.3f;

    // ---- set-up and event maps ---------------------------------------------------------------------

    // An event map's placed template joins the lists of its kind (the component on the object, or for
    // stations and theaters on its children); one without the component is skipped.
    void SetCustomEventMapPrefabData(Engine::GameObject* prefab, ECustomEventPrefabType type);
    // The same template leaves those lists; the parking lot is cleared.
    void RemoveCustomEventMapPrefabData(Engine::GameObject* prefab, ECustomEventPrefabType type);
    bool IsUsingDynamicNavmesh() const;
    bool IsDynamicNavmeshLoaded() const;
    // Runs the callback once the event map's navigation mesh is built; nothing without one.
    void RegisterOnNavmeshComplete(std::function<void()> callback);
    // Places parked cars and customers after a load (world repopulation); nothing is placed yet.
    void Repopulate();
    // The welcome tutorial's hold at the heads of lines: listens to GameEvents::ReachedHeadOfLine
    // (once; removed with the manager).
    void ListenForCustomersAtHeadOfLine();

    // ---- station registry --------------------------------------------------------------------------

    const std::vector<Engine::WeakRef<Station>>& GetAllStations() const { return m_AllStations; }
    // The instance list of a station id, holes as null; null with a log line for an unknown id.
    const std::vector<Engine::WeakRef<Station>>* GetStationsById(const std::string& stationId) const;
    // Null (with a log line for an unknown id or an index past the list) when absent.
    Station* GetStationById(const std::string& stationId, int index) const;
    Station* GetStation(int index) const;
    // Clears the list and fills it with the unlocked stations a customer of that kind visits, in
    // registry order (regular ones for Normal, special ones for Alien and Fantasy).
    void GetStations(std::vector<Engine::WeakRef<Station>>& list, CustomerType type) const;
    std::vector<Station*> GetPostTheaterStations() const;
    std::vector<Station*> GetTheaters() const;
    std::vector<Station*> GetSpecialTheaters() const;
    // Locked ones included.
    Theater* GetTheater(int index) const;
    int GetNumberOfTheaters() const { return static_cast<int>(m_Theaters.size()); }
    // Uniformly random among the unlocked ones not at capacity; null when none.
    Theater* GetRandomFreeTheater() const;
    Theater* GetRandomFreeSpecialTheater() const;
    DriveIn* GetRandomFreeDriveIn() const;
    // Uniformly random among the regular stations neither ignored nor at capacity (locked ones too).
    Station* GetRandomFreeStation(const std::vector<Station*>& ignoreStations) const;
    // The first registered station that is unlocked and has no manager; null when none.
    Station* GetFirstUnassignedStation() const;
    // Element 0 of the regular stations when it is a ticket booth.
    TicketBooth* GetTicketBooth() const;
    std::vector<DriveIn*> GetDriveIns() const;
    DriveInTicketBooth* GetDriveInTicketBooth() const;
    DriveThru* GetDriveThru() const;
    TrafficFlowParkingLot* GetTrafficFlowParkingLot() const;
    Teleporter* GetRandomTeleporter() const;
    std::vector<Teleporter*> GetTeleporters() const;
    Teleporter* GetTeleporter(int index) const;
    int GetNumberOfTeleporters() const { return static_cast<int>(m_Teleporters.size()); }
    // Null without posters or before the collectibles tutorial is complete.
    BillboardPoster* GetRandomBillboardPoster() const;
    SpecialTicketDisplay* GetRandomSpecialDisplay() const;
    void UpdateSpecialDisplays();
    // Tells every station of that id and index (the staff room, the parking lot, the drive-in ticket
    // booth and the drive-thru match on the id alone) that this manager ("" for none) stands there.
    void AssignManager(const std::string& stationID, int stationIndex, const std::string& managerID);

    // ---- pools and models --------------------------------------------------------------------------

    // The type's pool has a customer waiting.
    bool CanSpawnCustomer(CustomerType type) const;
    // An activated customer from the type's pool (the special pool for every type but Normal), or null.
    Customer* RequestCustomer(CustomerType type);
    Customer* GetCustomerFromPool(CustomerType type);
    // count requests, nulls included.
    std::vector<Customer*> GetCustomerFromPool(int count, CustomerType type);
    // Back to the pool of its own type (or the pool that made it).
    void DespawnCustomer(Customer* customer);
    int GetNumberCustomersAvailable() const;
    // An initialised car from the pool; null when the pool has none or its set-up failed (that car goes
    // back to the pool).
    TrafficFlowCustomerVehicle* RequestVehicle();
    void DespawnVehicle(TrafficFlowVehicle* vehicle);
    TrafficFlowAmbientVehicle* RequestAmbientVehicle();
    TrafficFlowAmbientWaterVehicle* RequestAmbientWaterVehicle();
    void DespawnAmbientVehicle(TrafficFlowVehicle* vehicle);
    void DespawnAmbientWaterVehicle(TrafficFlowVehicle* vehicle);
    // A hand-held prop of that key from the map's prop pool, or null (no pool, unknown key).
    Engine::GameObject* RequestProp(const std::string& key);
    void ReleaseProp(const std::string& key, Engine::GameObject* prop);
    // Uniformly random templates of the map loader's lists; null when a list is empty.
    Engine::GameObject* GetRandomCustomerModelPrefab() const;
    Engine::GameObject* GetRandomSpecialCustomerModelPrefab() const;
    Engine::GameObject* GetRandomVehicleModelPrefab() const;
    Engine::GameObject* GetRandomAmbientVehicleModelPrefab() const;
    Engine::GameObject* GetRandomAmbientWaterVehicleModelPrefab() const;
    Engine::GameObject* GetGlobalUpgradeCustomerModelByName(const std::string& name) const;
    Engine::GameObject* GetGlobalUpgradeVehicleModelByName(const std::string& name) const;
    // A collectible model to lend (the first enabled one not in use of the shuffled list); null when
    // the player has no active collectible of that kind or all are lent.
    Engine::GameObject* GetRandomCollectibleCustomerModel() const;
    Engine::GameObject* GetRandomCollectibleVehicleModel() const;
    // A lent model comes back: deactivated under the manager at local zero, scale 1 (and identity
    // rotation for a customer's).
    void ReturnCollectibleCustomer(Engine::GameObject* model);
    void ReturnCollectibleVehicle(Engine::GameObject* model);
    // Collectible models handed out in this process: each time a car or a customer put one on.
    static void CountCollectibleWorn(bool vehicle) { ++(vehicle ? s_CollectibleVehiclesWorn : s_CollectibleCustomersWorn); }
    static int CollectibleVehiclesWorn() { return s_CollectibleVehiclesWorn; }
    static int CollectibleCustomersWorn() { return s_CollectibleCustomersWorn; }
    const std::vector<CollectibleObject>& GetCollectibleCustomerModels() const { return m_CollectibleCustomerModels; }
    const std::vector<CollectibleObject>& GetCollectibleVehicleModels() const { return m_CollectibleVehicleModels; }

    // ---- values and markers ------------------------------------------------------------------------

    float GetCustomerWalkSpeed() const { return m_CustomerWalkSpeed; }
    float GetCleanerWalkSpeed() const { return m_CleanerWalkSpeed; }
    float GetDriveThruChance() const { return m_DriveThruChance; }
    float GetDriveThruOrderPercentage() const { return m_DriveThruOrderPercentage; }
    bool IsNightMap() const { return m_NightMap; }
    bool AreTheatersOnSecondFloor() const { return m_TheatersOnSecondFloor; }
    bool ShouldShuffleStations() const { return m_ShouldShuffleStations; }
    void SetShouldShuffleStations(bool shuffle) { m_ShouldShuffleStations = shuffle; }
    bool GetAutoCleanActive() const { return AutoCleanActive; }
    void SetAutoCleanActive(bool active) { AutoCleanActive = active; }
    // Uniformly random; null (with an error line) on a map without entrances.
    Waypoint* GetBuildingEntrance() const;
    // Uniformly random; null without exits.
    Waypoint* GetOffscreenExit() const;
    Waypoint* GetRepopulateStationsPoint() const;
    Waypoint* GetRepopulateTicketPoint() const;
    std::vector<Waypoint*> GetTheaterExitPath() const;
    // The escalators of the last ticket booth met (advancing its turn); empty with speed 0 without one.
    TicketBooth::EscalatorWaypointData GetEscalatorWaypointData() const;
    EmojiData* GetEmojiDataByMovieGenre(int genre) const;
    // The emoji of that placement id among the map's emojis; null when none has it.
    EmojiData* GetEmojiDataByID(const std::string& placementID) const;
    Engine::World::Material* GetPreviewMaterial() const;
    Engine::World::Material* GetSelectedMaterial() const;
    // Text materials ("_ClipRect") and materials named with "-ignoreList" keep their look; so does no
    // material at all.
    static bool ShouldIgnoreMaterial(const Engine::World::Material* material);
    void AddPeopleAccessory(Engine::GameObject* person) const;
    AmbientManager* GetAmbientManager() const;
    DecorationsLoader* GetDecorationsLoader() const;
    // The parking lot's; the lot's own position (or the origin without a lot).
    Engine::Vector3 GetParkingLotStairs() const;
    Engine::Vector3 GetParkingLotStairsEntrance() const;
    bool ParkingLotHasUndergroundParking() const;
    void SpawnUndergroundTrafficFlowCustomerVehicle();
    void ModifyVehicleSpawnRate(float amount);
    float GetVehicleSpawnRate() const;

    // ---- VIP and bus ---------------------------------------------------------------------------------

    void InitVipData(const std::string& mapTuningKey);
    void InitBusServiceData(const QSDK::JSONNode& gameTuning, const std::string& mapTuningKey);
    bool IsVipActive() const;
    bool IsVipReady() const;
    // The VIP reward popup ended the visit.
    void OnVIPComplete();
    // Sends the VIP with the next arrival at once (tutorials, developer menu).
    void TriggerVIP();
    void UnpauseVIP() { m_VIPPaused = false; }
    bool IsVIPPaused() const { return m_VIPPaused; }
    Engine::GameObject* GetVIP() const;
    EVIPSpawnType GetVIPSpawnType() const { return m_VIPSpawnType; }
    Engine::Vector3 GetVIPPosition() const;
    Engine::Quaternion GetVIPRotation() const;
    float GetVIPSpawnTimer() const { return m_VIPSpawnTimer; }
    float GetVIPSpawnMultiplier() const { return m_VIPSpawnMultiplier; }
    int GetMinVIPTime() const { return m_MinVIPTime; }
    int GetMaxVIPTime() const { return m_MaxVIPTime; }
    // The bus exists and its object is active.
    bool IsBusActive() const;
    TrafficFlowBus* GetTrafficFlowBus() const;
    const std::optional<ServerTimer>& GetBusSpawnTimer() const { return m_BusSpawnTimer; }
    // The next bus may come "GetTimeUntilNextBus" seconds from now.
    void ResetBusTimer();
    // The bus has left.
    void OnBusComplete();

    // ---- spawning ------------------------------------------------------------------------------------

    // A weighted draw of the spawn table's context ("Vehicle", "Teleporter"); Normal without one.
    CustomerType GetCustomerType(const std::string& spawnType) const;
    // The group size of an arriving car (1 when the waiting customers could not fill the free places).
    int CalculateNumberOfCustomersInVehicle() const;
    // The routine that lets a vehicle's group step out one by one (0.3 s apart unless skipDelay); count
    // -1 draws the group size. The caller runs it (StartCoroutine). An empty pool skips a place.
    Engine::Coroutine SpawnCustomersFromVehicle(TrafficFlowVehicle* vehicle, int count, bool skipDelay);
    // The welcome tutorial's car number index lets its preset group step out.
    void SpawnCustomersFromVehicle(int index, bool skipDelay);
    // One customer appears on a teleporter's pad.
    void SpawnCustomersOnTeleporter(Teleporter* teleporter, TeleporterPad* pad);
    // The spawn table: context -> customer types with their weights, in table order.
    const std::map<std::string, std::vector<std::pair<CustomerType, int>>>& GetSpawnDict() const
    {
        return m_SpawnDict;
    }
    const std::vector<PeopleOdds>& GetOdds() const { return m_Odds; }

    // ---- turned away and tips ------------------------------------------------------------------------

    void AddToTurnedAway(const std::string& stationID);
    int GetTurnedAwayCount(const std::string& stationID) const;
    void ClearTurnedAway(const std::string& stationID);
    // Whether the gameplay tip's "Sim" and "Context" conditions hold in this context (asked after the
    // SDK allowed the tip). Malformed conditions make it false.
    bool CanTriggerTip(const std::string& tipName, const std::string& context) const;
    // lhs op rhs for op one of "==", "!=", ">=", "<=", ">", "<"; false for any other op.
    static bool Check(std::int64_t lhs, std::string_view op, std::int64_t rhs);
    int CurrentFullLineCount() const;
    int CurrentAvailableTicketsCount() const;
    int CurrentAvailableParkingCount() const;
    int CurrentDirtyTheaterCount() const;

    // ---- tutorial holds ------------------------------------------------------------------------------

    // A customer reached the head of the concession stand's or the regular theater's line while the
    // tutorial pauses the simulation: it is held there (at most once per station).
    void CustomerReachedHeadOfLine(const GameEvents::ReachedHeadOfLine& e);
    // Releases every held customer; the lists are kept.
    void UnPauseCustomers();
    // The welcome tutorial's scripted cars.
    std::vector<Engine::WeakRef<TrafficFlowCustomerVehicle>> m_FTUEVehicles;

    // ---- collectible model pools ---------------------------------------------------------------------

    void UpdateCollectibleVisuals();
    void UpdateCollectiblePools();
    void EnableNewCollectibles();

    // Registers the component type "SimManager" and its fields for map scene files.
    static void RegisterType();

    // ---- scene-set -----------------------------------------------------------------------------------

    Engine::WeakRef<TrafficFlowParkingLot> m_TrafficFlowParkingLot;
    // On theater maps element 0 is the ticket booth.
    std::vector<Engine::WeakRef<Station>> m_Stations;
    std::vector<Engine::WeakRef<Station>> m_NonInteractiveStations;
    std::vector<Engine::WeakRef<Theater>> m_Theaters;
    std::vector<Engine::WeakRef<DriveIn>> m_DriveIns;
    std::vector<Engine::WeakRef<Station>> m_PostTheaterStations;
    std::vector<Engine::WeakRef<Teleporter>> m_Teleporters;
    Engine::WeakRef<Station> m_StaffRoom;
    Engine::WeakRef<DriveInTicketBooth> m_DriveInTicketBooth;
    Engine::WeakRef<DriveThru> m_DriveThru;
    Engine::WeakRef<VehiclePool> m_VehiclesPool;
    Engine::WeakRef<CustomerPool> m_CustomersPool;
    Engine::WeakRef<AmbientVehiclePool> m_AmbientVehiclesPool;
    Engine::WeakRef<AmbientWaterVehiclePool> m_AmbientWaterVehiclesPool;
    Engine::WeakRef<KeyValueObjectPool> m_PropsObjectPool;
    std::vector<Engine::WeakRef<Waypoint>> m_BuildingEntrances;
    std::vector<Engine::WeakRef<Waypoint>> m_OffscreenExits;
    Engine::WeakRef<Waypoint> m_RepopulateStationsPoint;
    std::vector<Engine::WeakRef<Waypoint>> m_TheaterExitPath;
    bool m_NightMap = false;
    std::vector<TheaterExitPathList> m_theaterExitList;
    Engine::WeakRef<Waypoint> m_RepopulateTicketsPoint;
    bool m_TheatersOnSecondFloor = false;
    std::vector<Engine::WeakRef<BillboardPoster>> m_BillboardPosters;
    Engine::WeakRef<EmojiList> m_Emojis;
    Engine::WeakRef<Engine::Transform> m_VIPPosition;
    Engine::WeakRef<AmbientManager> m_AmbientManager;
    Engine::WeakRef<Engine::World::Material> m_PreviewMaterial;
    Engine::WeakRef<Engine::World::Material> m_SelectedMaterial;
    Engine::WeakRef<DecorationsLoader> m_DecorationsLoader;
    Engine::WeakRef<CustomEventMapPrefabManager> m_customEventMapPrefabManager;
    Engine::WeakRef<CustomerPool> m_SpecialCustomersPool;
    std::vector<Engine::WeakRef<Station>> m_SpecialStations;
    std::vector<Engine::WeakRef<Theater>> m_SpecialTheaters;
    std::vector<Engine::WeakRef<SpecialTicketDisplay>> m_SpecialDisplays;

protected:
    void OnAwake() override;
    // The VIP and bus checks.
    void Update() override;
    void OnDestroy() override;

private:
    static bool BootflowComplete();
    void CacheAllStations();
    void CacheStation(Station* station);
    void InitSpawnDict(const QSDK::JSONNode& gameplay, const std::string& mapTuningKey);
    void InitCustomerPrefabs(const QSDK::JSONNode& people, const std::string& mapTuningKey);
    void InitSpecialCustomerPrefabs(const QSDK::JSONNode& gameplay, const std::string& mapTuningKey);
    void InitCustomerVehiclePrefabs(const QSDK::JSONNode& cars, const std::string& mapTuningKey);
    void InitAmbientVehiclePrefabs(const QSDK::JSONNode& cars, const std::string& mapTuningKey);
    void InitEmojiData(const QSDK::JSONNode& gameplay);
    void InitTipData();
    void InitEventListeners();
    int DrawVIPTime() const;
    bool CheckTipCondition(const QSDK::JSONNode& condition, const std::string& context) const;

    void OnManagersDataChanged(const GameEvents::ManagersDataChanged& e);
    void OnCleaningServiceActive(const GameEvents::CleaningServiceActiveEvent& e);
    void OnOfflineEarningsClaimed(const GameEvents::OfflineEarningsClaimed& e);
    void OnUpdateStation(const GameEvents::UpdateStationEvent& e);
    void OnCollectibleLevelChanged(const GameEvents::CollectibleLevelChanged& e);
    void OnCollectiblesStateChanged(const GameEvents::CollectiblesStateChanged& e);

    Engine::Coroutine RunVehicleUnloading(Engine::WeakRef<TrafficFlowVehicle> vehicle, int count, bool skipDelay);
    void BuildCollectiblePool(const std::vector<Engine::WeakRef<Engine::GameObject>>* templates,
                              const std::vector<std::string>& active, std::vector<CollectibleObject>& pool);

    bool AutoCleanActive = false;
    float m_DriveThruChance = 0.2f;
    float m_DriveThruOrderPercentage = 0.4f;
    std::vector<Engine::WeakRef<Station>> m_AllStations;
    std::map<std::string, std::vector<Engine::WeakRef<Station>>> m_AllStationsById;
    float m_CustomerWalkSpeed = DEFAULT_WALKING_SPEED;
    float m_CleanerWalkSpeed = DEFAULT_WALKING_SPEED;
    std::map<int, Engine::WeakRef<EmojiData>> m_MovieGenreEmojiLookup;
    std::map<std::string, Engine::WeakRef<EmojiData>> m_EmojiLookup;
    Engine::WeakRef<Engine::GameObject> m_VIP;
    EVIPSpawnType m_VIPSpawnType = EVIPSpawnType::Invalid;
    int m_MinVIPTime = 0;
    int m_MaxVIPTime = 0;
    float m_VIPSpawnTimer = 0.0f;
    float m_VIPSpawnMultiplier = 1.0f;
    Engine::WeakRef<TrafficFlowBus> m_TrafficFlowBus;
    std::optional<ServerTimer> m_BusSpawnTimer;
    std::vector<PeopleOdds> m_Odds;
    QSDK::JSONNode m_AllTips;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    std::optional<std::map<std::string, int>> m_TurnedAway;
    int m_NumberOfCollectiblesToSpawn = 5;
    std::vector<CollectibleObject> m_CollectibleVehicleModels;
    std::vector<CollectibleObject> m_CollectibleCustomerModels;
    std::vector<std::string> m_ActiveCollectibleCustomers;
    std::vector<std::string> m_ActiveCollectibleVehicles;
    std::map<std::string, std::vector<std::pair<CustomerType, int>>> m_SpawnDict;
    bool m_SpecialPoolFilled = false;
    bool m_ShouldShuffleStations = true;
    bool m_VIPPaused = false;
    bool m_HeadOfLineListener = false;
    std::vector<Engine::WeakRef<Customer>> m_ConcessionCustomers;
    std::vector<Engine::WeakRef<Customer>> m_TheaterCustomers;
    static inline int s_CollectibleVehiclesWorn = 0;
    static inline int s_CollectibleCustomersWorn = 0;
};

ENGINE_STRUCT_FIELDS(SimManager::TheaterExitPathList)
