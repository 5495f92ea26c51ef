/*
 * Sets up the map's simulation from tuning and then serves it: customers and vehicles come from
 * pools, stations are found by id, list position or random choice, and VIP and bus arrivals are
 * timed. OnAwake loads event-map prefabs, caches the stations, reads the tuning and subscribes to
 * events before the world is filled with people. Update then runs the arrival timers and passes
 * due arrivals to the parking lot, while a coroutine unloads people from vehicles. Scene objects
 * are held through weak references, so an entry may turn null and the lookups test for it. Calls
 * to features outside the simulation go through a replaceable table of functions.
 */
#include "simulation/SimManager.h"

#include "audio/AudioManagerBehaviour.h"
#include "boot/GameManager.h"
#include "collectibles/CollectiblesManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "goals/ActsManager.h"
#include "tutorials/TutorialManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/AmbientManager.h"
#include "simulation/BillboardPoster.h"
#include "simulation/Customer.h"
#include "simulation/CustomerPool.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiList.h"
#include "simulation/HelicopterVIP.h"
#include "simulation/SimResources.h"
#include "simulation/VIP.h"
#include "simulation/WorldRepopulator.h"
#include "simulation/traffic/AmbientVehiclePool.h"
#include "simulation/traffic/AmbientWaterVehiclePool.h"
#include "simulation/traffic/TrafficFlowBus.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/VehiclePool.h"
#include "stations/DriveIn.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/DriveThru.h"
#include "stations/SpecialTicketDisplay.h"
#include "stations/Station.h"
#include "stations/Teleporter.h"
#include "stations/Theater.h"
#include "stations/Waypoint.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "world/CustomEventMapPrefabManager.h"
#include "world/DecorationsLoader.h"
#include "world/KeyValueObjectPool.h"
#include "world/MapLoader.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Material.h"
#include "Engine/World/Shader.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace
{
// A customer type by its exact name; none for any other text.
std::optional<CustomerType> ParseCustomerType(const std::string& name)
{
    // The match is case-sensitive: "normal" gives no type, and InitSpawnDict then logs the name
    // and leaves the entry out.
    if (name == "Normal")
        return CustomerType::Normal;
    if (name == "Alien")
        return CustomerType::Alien;
    if (name == "Fantasy")
        return CustomerType::Fantasy;
    return std::nullopt;
}

// Relies on the upper bound of the integer Range being exclusive: a list of 3 draws an index from
// 0 to 2. An empty list answers null without using up a draw.
template <class T> T* RandomElement(const std::vector<T*>& list)
{
    if (list.empty())
        return nullptr;
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Draws over the slots, not over the live objects, so a list with a dead entry can answer null
// although other entries are alive. Callers have to test the result.
template <class T> T* RandomEntry(const std::vector<Engine::WeakRef<T>>& list)
{
    if (list.empty())
        return nullptr;
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))].Get();
}

// The live entries of a list that pass keep, as Out pointers.
template <class Out, class T, class Keep>
std::vector<Out*> LiveEntries(const std::vector<Engine::WeakRef<T>>& list, Keep keep)
{
    // The list order is kept. The result holds plain pointers, so it suits immediate use and
    // should not be stored across frames, where the objects may be destroyed.
    std::vector<Out*> live;
    for (const auto& entry : list)
        if (T* item = entry.Get(); item != nullptr && keep(*item))
            live.push_back(item);
    return live;
}

// Filters for LiveEntries. As templates they can be named for stations, theaters, drive-ins and
// teleporters alike, without a lambda in each getter.
template <class T> bool IsUnlocked(T& station) { return station.IsUnlocked(); }
template <class T> bool IsUnlockedAndFree(T& station) { return station.IsUnlocked() && !station.IsAtCapacity(); }

// The entry at index, or null past either end.
template <class T> T* EntryAt(const std::vector<Engine::WeakRef<T>>& list, int index)
{
    // The sign is tested before the cast, because -1 cast to size_t would become a huge index. A
    // valid index still answers null when the object in that slot is gone.
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

// Takes the MapLoader getter as a member pointer, so the model getters further down share one path
// for the null cases: no loader, no list for this map, an empty list or a dead entry.
Engine::GameObject* RandomTemplate(const MapLoader::ModelList* (MapLoader::*list)() const)
{
    const MapLoader* loader = MapLoader::Instance();
    const MapLoader::ModelList* models = loader != nullptr ? (loader->*list)() : nullptr;
    return models != nullptr ? RandomEntry(*models) : nullptr;
}

// Searches linearly for an exact name. When two templates share a name, the first live one wins.
Engine::GameObject* TemplateByName(const MapLoader::ModelList* (MapLoader::*list)() const, const std::string& name)
{
    const MapLoader* loader = MapLoader::Instance();
    const MapLoader::ModelList* models = loader != nullptr ? (loader->*list)() : nullptr;
    if (models == nullptr)
        return nullptr;
    for (const auto& entry : *models)
        if (Engine::GameObject* model = entry.Get(); model != nullptr && model->GetName() == name)
            return model;
    return nullptr;
}

// Fisher-Yates from the end with the engine's random source (a seeded test repeats it).
template <class T> void Shuffle(std::vector<T>& list)
{
    // With 3 entries the first round draws k from 0 to 2 and swaps it with slot 2, the second
    // draws 0 or 1 and swaps with slot 1, then the loop ends. k may equal n - 1; that self-swap
    // has to stay possible for the order to be uniform. Lists of 0 or 1 entries use no draw.
    for (std::size_t n = list.size(); n > 1; --n)
    {
        const auto k = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(n)));
        std::swap(list[k], list[n - 1]);
    }
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The first component T of the object, else of its children.
template <class T> T* OnObjectOrChildren(Engine::GameObject* object)
{
    // The object must not be null; both callers test the prefab first. Its own component wins over
    // one in a child, so adding and removing a prefab find the same component.
    if (T* own = object->GetComponent<T>())
        return own;
    return object->GetComponentInChildren<T>(true);
}

template <class T> void RemoveEntry(std::vector<Engine::WeakRef<T>>& list, const T* entry)
{
    // A dead weak reference also answers null, so without this test a null entry would match and
    // erase the dead slots of the list.
    if (entry == nullptr)
        return;
    std::erase_if(list, [entry](const Engine::WeakRef<T>& item) { return item.Get() == entry; });
}
} // namespace

// Hides the model at once, because inactive means free in the collectible pools: the model getters
// hand out entries whose object is not active.
SimManager::CollectibleObject::CollectibleObject(Engine::GameObject* model, bool isEnabled)
    : m_Model(model), m_IsEnabled(isEnabled)
{
    if (model != nullptr)
        model->SetActive(false);
}

// ---- services --------------------------------------------------------------------------------------

SimManager::Services SimManager::DefaultServices()
{
    // Each entry is a std::function that can be swapped on its own. Several callers accept an
    // empty entry and fall back to a default, but IsCollectiblesFeatureEnabled is called without a
    // test in OnAwake and InitEventListeners, so a replacement table has to fill it.
    Services services;
    services.PauseSim = [] { return false; };
    services.PauseVIP = [] { return false; };
    services.IsCollectiblesTutorialComplete = [] { return TutorialManager::Instance().IsCollectiblesTutorialComplete(); };
    services.IsCollectiblesFeatureEnabled = [] { return CollectiblesManager::IsFeatureEnabled(); };
    services.GetCollectibleCustomersList = [](bool usePath, bool onlyActive)
    { return CollectiblesManager::GetCollectibleCustomersList(usePath, onlyActive); };
    services.GetCollectibleVehiclesList = [](bool usePath, bool onlyActive)
    { return CollectiblesManager::GetCollectibleVehiclesList(usePath, onlyActive); };
    services.CollectiblePoolPercentage = [] { return static_cast<double>(CollectiblesManager::PoolPercentage()); };
    services.OwnsPosters = [] { return !BillboardPoster::ReadOwnedPosters().empty(); };
    services.IsActsEnabled = [] { return ActsManager::IsEnabled(); };
    services.IsBusServiceUnlocked = [] { return ActsManager::IsBusServiceUnlocked(); };
    services.StopGameplayAudio = [] { AudioManagerBehaviour::StopGameplayAudio(); };
    return services;
}

// The table is built on first use and handed out by reference, so a replaced entry stays in force
// for later callers until ResetServices runs.
SimManager::Services& SimManager::GetServices()
{
    static Services services = DefaultServices();
    return services;
}

// Overwrites the table in place, so references obtained earlier from GetServices stay valid and
// see the defaults.
void SimManager::ResetServices()
{
    GetServices() = DefaultServices();
}

// The name is turned into an id on the first call and kept, which spares ShouldIgnoreMaterial a
// lookup by string for each material it tests.
int SimManager::FONT_MATERIAL_CHECK_PROPERTY_ID()
{
    static const int id = Engine::World::Shader::PropertyToID("_ClipRect");
    return id;
}

// Also false while there is no GameManager. OnAwake and Update both stop on it, so a manager that
// wakes too early sets up nothing and runs no timers.
bool SimManager::BootflowComplete()
{
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->BootflowComplete;
}

// ---- set-up and tear-down ----------------------------------------------------------------------------

void SimManager::OnAwake()
{
    if (!BootflowComplete())
        return;
    const std::string mapTuningKey = MapsTuning::CurrentMapTuningID();

    if (CustomEventMapPrefabManager* events = m_customEventMapPrefabManager.Get())
    {
        // The placed templates join this manager's lists before they are registered.
        CustomEventMapPrefabManager::SimulationHooks& hooks = CustomEventMapPrefabManager::Simulation();
        // The hooks look the manager up when they are called instead of capturing this, so a call
        // that comes while there is no manager does nothing.
        hooks.SetCustomEventMapPrefabData = [](Engine::GameObject* placed, ECustomEventPrefabType type)
        {
            if (SimManager* sim = SimManager::Instance())
                sim->SetCustomEventMapPrefabData(placed, type);
        };
        hooks.RemoveCustomEventMapPrefabData = [](Engine::GameObject* placed, ECustomEventPrefabType type)
        {
            if (SimManager* sim = SimManager::Instance())
                sim->RemoveCustomEventMapPrefabData(placed, type);
        };
        const MapLoader* loader = MapLoader::Instance();
        const MapLoader::TemplateMap* prefabs = loader != nullptr ? loader->CustomEventMapPrefabs() : nullptr;
        // LoadPrefabs is called even without a loader or a template map; it then receives an empty
        // map.
        events->LoadPrefabs(mapTuningKey, prefabs != nullptr ? *prefabs : MapLoader::TemplateMap{});
    }
    // Has to follow LoadPrefabs: the hooks above add placed stations to the lists that this call
    // reads, and a station added later would be missing from the lookups by id.
    CacheAllStations();

    const QSDK::JSONNode gameplay = GameManager::GetTuning("gameplay");
    const QSDK::JSONNode people = gameplay.Get("people");
    const QSDK::JSONNode cars = gameplay.Get("cars");
    const QSDK::JSONNode game = GameManager::GetTuning("game");

    // Caps how many search nodes the navigation system works through per frame for agents waiting
    // for a path. A higher figure delivers paths sooner when many people set off together, at a
    // higher cost per frame.
    Engine::Navigation::NavMesh::SetPathfindingIterationsPerFrame(250);

    m_CustomerWalkSpeed = static_cast<float>(
        TuningValue("gameplay", {"people", "WalkingSpeed"}).Number(m_CustomerWalkSpeed, WALKING_SPEED));
    m_CleanerWalkSpeed = static_cast<float>(
        TuningValue("gameplay", {"cleaners", "WalkingSpeed"}).Number(m_CleanerWalkSpeed, WALKING_SPEED));
    m_DriveThruChance = static_cast<float>(
        TuningValue("gameplay", {"drivethru", "chance"}).Number(m_DriveThruChance, TuningValue::SHARE));
    m_DriveThruOrderPercentage =
        static_cast<float>(TuningValue("gameplay", {"drivethru", "orderPercentage"})
                               .Number(m_DriveThruOrderPercentage, TuningValue::SHARE));
    // Must be read before UpdateCollectibleVisuals below, which makes this many copies of each
    // active collectible model.
    m_NumberOfCollectiblesToSpawn =
        static_cast<int>(TuningValue("gameplay", {"NumberOfCollectiblePrefabsToSpawn"})
                             .Integer(m_NumberOfCollectiblesToSpawn, COLLECTIBLE_COPIES));

    // Fills the weights that GetCustomerType draws from, so it has to be done before anybody steps
    // out of a vehicle or off a teleporter pad.
    InitSpawnDict(gameplay, mapTuningKey);
    InitCustomerPrefabs(people, mapTuningKey);
    InitSpecialCustomerPrefabs(gameplay, mapTuningKey);
    InitCustomerVehiclePrefabs(cars, mapTuningKey);
    InitAmbientVehiclePrefabs(cars, mapTuningKey);
    InitVipData(mapTuningKey);
    InitBusServiceData(game, mapTuningKey);
    InitEmojiData(gameplay);
    InitTipData();
    // Comes after the data is in place. InitVipData writes the same m_VIPSpawnMultiplier as
    // OnManagersDataChanged, so subscribing earlier would let set-up overwrite a value that an
    // event had just delivered.
    InitEventListeners();

    if (AmbientManager* ambient = m_AmbientManager.Get())
        ambient->Init();
    if (GetServices().IsCollectiblesFeatureEnabled())
        UpdateCollectibleVisuals();

    // Without a prefab manager there is no navigation mesh to wait for, and people are placed at
    // once. With one, the mesh is completed later, and people placed before that would have
    // nothing to walk on.
    if (m_customEventMapPrefabManager.Get() == nullptr)
    {
        Repopulate();
    }
    else
    {
        // The callback may fire after this manager is destroyed, so it holds a weak reference and
        // does nothing once that is null.
        Engine::WeakRef<SimManager> self(this);
        RegisterOnNavmeshComplete(
            [self]
            {
                if (SimManager* sim = self.Get())
                    sim->Repopulate();
            });
    }
}

void SimManager::OnDestroy()
{
    // A duplicate leaves before the audio call, since stopping the gameplay audio would silence
    // the instance that stays.
    if (IsDuplicate())
        return;
    if (const auto& stop = GetServices().StopGameplayAudio)
        stop();
    // The listeners are bound to this object, so a handle left registered would let an event call
    // into a destroyed manager. The head-of-line flag goes back with them, because its listener is
    // among these handles.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
    m_HeadOfLineListener = false;
}

void SimManager::Repopulate()
{
    WorldRepopulator::Repopulate(this);
}

// Builds, for each spawn context such as "Vehicle", a list of customer types with their
// percentages. A map without a table gets "Vehicle" with 100 for Normal; other contexts then have
// no row, which GetCustomerType also answers with Normal.
void SimManager::InitSpawnDict(const QSDK::JSONNode& gameplay, const std::string& mapTuningKey)
{
    m_SpawnDict.clear();
    const QSDK::JSONNode spawnTypes = gameplay.Get({"CustomEventMapSpawnData", mapTuningKey, "SpawnTypes"});
    if (!spawnTypes.IsValid())
    {
        m_SpawnDict["Vehicle"] = {{CustomerType::Normal, 100}};
        return;
    }
    for (const std::string& context : spawnTypes.GetKeys())
    {
        // The row is created before its names are checked, so a context whose names are all
        // unknown keeps an empty row and draws Normal.
        std::vector<std::pair<CustomerType, int>>& weights = m_SpawnDict[context];
        const QSDK::JSONNode entries = spawnTypes.Get(context);
        for (const std::string& name : entries.GetKeys())
        {
            const std::optional<CustomerType> type = ParseCustomerType(name);
            if (!type)
            {
                Engine::Debug::LogError("Spawn table \"" + context + "\" of " + mapTuningKey + " names \"" + name +
                                        "\", which is no customer type; the entry is skipped");
                continue;
            }
            // The entries keep the order of the keys, which decides the range of the draw that
            // each type covers. The weights are stored as read, without scaling them to a total of
            // 100.
            weights.emplace_back(*type, static_cast<int>(entries.Get(name).GetLong()));
        }
    }
}

// Sizes the pool of ordinary customers. On a map without that pool nothing is set up here, and
// RequestCustomer answers null, so the spawning code skips the person.
void SimManager::InitCustomerPrefabs(const QSDK::JSONNode&, const std::string&)
{
    if (CustomerPool* pool = m_CustomersPool.Get())
        pool->InitPool(
            static_cast<int>(TuningValue("gameplay", {"people", "MaxTotalPeople"}).Integer(0, CUSTOMER_POOL_SIZE)));
}

void SimManager::InitSpecialCustomerPrefabs(const QSDK::JSONNode& gameplay, const std::string& mapTuningKey)
{
    // Cleared first, so a map without spawn data keeps special customers off even when the scene
    // has a pool for them. CanSpawnCustomer and RequestCustomer both look at this flag before they
    // touch that pool.
    m_SpecialPoolFilled = false;
    CustomerPool* pool = m_SpecialCustomersPool.Get();
    const QSDK::JSONNode mapNode = gameplay.Get({"CustomEventMapSpawnData", mapTuningKey});
    if (pool == nullptr || !mapNode.IsValid())
        return;
    pool->InitPool(static_cast<int>(
        TuningValue("gameplay", {"CustomEventMapSpawnData", mapTuningKey, "SpecialCustomerPoolSize"})
            .Integer(0, POOL_SIZE)));
    m_SpecialPoolFilled = true;
}

// Fills the pool of customer cars and reads the group sizes as rows of [people, odds] for
// CalculateNumberOfCustomersInVehicle. The table goes into m_Odds in its own order, which matters
// because the draw walks the rows from the front.
void SimManager::InitCustomerVehiclePrefabs(const QSDK::JSONNode&, const std::string&)
{
    if (VehiclePool* pool = m_VehiclesPool.Get())
        pool->InitPool(
            static_cast<int>(TuningValue("gameplay", {"cars", "MaxTotalCars"}).Integer(0, POOL_SIZE)));
    m_Odds.clear();
    const TuningValue table("gameplay", {"cars", "PeoplePerCar"});
    // A table that is absent is not reported, since it is a normal setting; a present one of the
    // wrong shape is. In the second case m_Odds stays empty and a group has 1 person.
    if (table.IsPresent() && !table.Node().IsArray())
    {
        table.Report("not a list of [people, odds] rows", "a group of 1 for every car");
        return;
    }
    for (std::int64_t i = 0, count = table.Node().GetChildCount(); i < count; ++i)
    {
        const auto index = static_cast<std::int32_t>(i);
        const TuningValue row("gameplay", {"cars", "PeoplePerCar", index});
        const TuningValue people("gameplay", {"cars", "PeoplePerCar", index, 0});
        const TuningValue odds("gameplay", {"cars", "PeoplePerCar", index, 1});
        // A row such as [2, 50] passes. [2], [2, 50, 1] or ["2", 50] is reported and left out, and
        // its share of the draw then falls to the rows after it or to the final answer of 1.
        if (!row.Node().IsArray() || row.Node().GetChildCount() != 2 || !people.Node().IsNumber() ||
            !odds.Node().IsNumber())
        {
            row.Report("not a pair [people, odds]", "nothing of it");
            continue;
        }
        m_Odds.push_back({static_cast<int>(people.Integer(1, PEOPLE_PER_CAR)),
                          static_cast<int>(odds.Integer(0, CAR_ODDS))});
    }
}

// Land traffic is set up wherever the pool exists. Water traffic also needs the key
// "ambientWaterVehicles" under this map's cars, so a map without water leaves its pool unfilled.
void SimManager::InitAmbientVehiclePrefabs(const QSDK::JSONNode& cars, const std::string& mapTuningKey)
{
    const QSDK::JSONNode mapCars = cars.Get(mapTuningKey);
    if (AmbientVehiclePool* pool = m_AmbientVehiclesPool.Get())
        pool->InitPool(static_cast<int>(
            TuningValue("gameplay", {"cars", mapTuningKey, "MaxTotalAmbientCars"}).Integer(0, POOL_SIZE)));
    if (AmbientWaterVehiclePool* pool = m_AmbientWaterVehiclesPool.Get();
        pool != nullptr && mapCars.HasKey("ambientWaterVehicles"))
        pool->InitPool(
            static_cast<int>(TuningValue("gameplay", {"cars", mapTuningKey, "MaxTotalAmbientWaterVehicles"})
                                 .Integer(0, POOL_SIZE)));
}

// Writes tuning into the emoji objects of the map's list and indexes them by movie genre and by
// placement id. The lookups are cleared before the list is tested, so a map without a list cannot
// answer with emojis from an earlier set-up.
void SimManager::InitEmojiData(const QSDK::JSONNode& gameplay)
{
    m_MovieGenreEmojiLookup.clear();
    m_EmojiLookup.clear();
    const EmojiList* list = m_Emojis.Get();
    if (list == nullptr)
        return;
    const QSDK::JSONNode emojis = gameplay.Get("emoji");
    for (const auto& entry : list->m_Emojis)
    {
        EmojiData* emoji = entry.Get();
        if (emoji == nullptr)
            continue;
        const std::string& id = emoji->m_PlacementID;
        const QSDK::JSONNode node = emojis.Get(id);
        // The emoji's own value is handed in beside the range, here and for the wait times and the
        // chance below, so each emoji starts from its own setting and not from a shared one.
        emoji->m_Timer = static_cast<float>(
            TuningValue("gameplay", {"emoji", id, "timer"}).Number(emoji->m_Timer, TuningValue::SECONDS));
        // The key is tested first, because an emoji that tuning does not mention should keep its
        // own setting and not take the value of a missing node.
        if (node.HasKey("enabled"))
            emoji->m_IsEnabled = node.Get("enabled").GetBool();
        // Both ends of the range are replaced together. A list with fewer than two entries is
        // passed over, which avoids mixing one tuned end with one old end.
        if (const QSDK::JSONNode wait = node.Get("wait_time"); wait.GetChildCount() >= 2)
            emoji->m_WaitRange = {
                static_cast<float>(TuningValue("gameplay", {"emoji", id, "wait_time", 0})
                                       .Number(emoji->m_WaitRange.x, TuningValue::SECONDS)),
                static_cast<float>(TuningValue("gameplay", {"emoji", id, "wait_time", 1})
                                       .Number(emoji->m_WaitRange.y, TuningValue::SECONDS))};
        emoji->m_Chance = static_cast<float>(
            TuningValue("gameplay", {"emoji", id, "chance"}).Number(emoji->m_Chance, TuningValue::SHARE));
        // Genre None gets no entry, so a lookup for it finds nothing. When two emojis share a
        // genre or an id, the later one in the list replaces the earlier.
        if (emoji->m_MovieGenre != Theater::EMovieGenre::None)
            m_MovieGenreEmojiLookup[static_cast<int>(emoji->m_MovieGenre)] = emoji;
        if (!emoji->m_PlacementID.empty())
            m_EmojiLookup[emoji->m_PlacementID] = emoji;
    }
}

// Without "tips" in tuning the field becomes an empty node, which CanTriggerTip recognises by
// comparing it with nullptr and answers with false.
void SimManager::InitTipData()
{
    const QSDK::JSONNode tips = GameManager::GetTuning("tips");
    m_AllTips = tips.IsValid() ? tips.Get("Tips") : QSDK::JSONNode();
}

// The handles are collected in m_Handles for OnDestroy; a listener added without storing its
// handle would outlive the manager. The two collectible events are followed when the feature is on
// at this moment, so switching it on later does not subscribe them.
void SimManager::InitEventListeners()
{
    m_Handles.push_back(EventManager::AddListener(this, &SimManager::OnManagersDataChanged));
    m_Handles.push_back(EventManager::AddListener(this, &SimManager::OnCleaningServiceActive));
    m_Handles.push_back(EventManager::AddListener(this, &SimManager::OnOfflineEarningsClaimed));
    m_Handles.push_back(EventManager::AddListener(this, &SimManager::OnUpdateStation));
    if (GetServices().IsCollectiblesFeatureEnabled())
    {
        m_Handles.push_back(EventManager::AddListener(this, &SimManager::OnCollectibleLevelChanged));
        m_Handles.push_back(EventManager::AddListener(this, &SimManager::OnCollectiblesStateChanged));
    }
    // Raised last, so that OnCleaningServiceActive and the other listeners are already in place
    // for whatever this request sets off.
    EventManager::Raise(GameEvents::RefreshCleaningServiceStateEvent());
}

// Subscribes on demand and not in InitEventListeners, because the handler pauses customers at two
// kinds of station. The flag keeps a repeated call from adding a second listener, which would
// handle each event twice.
void SimManager::ListenForCustomersAtHeadOfLine()
{
    if (m_HeadOfLineListener)
        return;
    m_HeadOfLineListener = true;
    m_Handles.push_back(EventManager::AddListener(this, &SimManager::CustomerReachedHeadOfLine));
}

void SimManager::OnManagersDataChanged(const GameEvents::ManagersDataChanged& e)
{
    // Update multiplies the elapsed time by this value: 2 makes the VIP countdown run twice as
    // fast, 0.5 half as fast.
    m_VIPSpawnMultiplier = static_cast<float>(e.m_vipMultiplier);
}

// Switching the service on also finishes the theaters that are already waiting for a cleaner;
// switching it off changes the flag alone and leaves the theaters as they are.
void SimManager::OnCleaningServiceActive(const GameEvents::CleaningServiceActiveEvent& e)
{
    AutoCleanActive = e.m_Active;
    if (!e.m_Active)
        return;
    for (const auto& entry : m_Theaters)
        if (Theater* theater = entry.Get(); theater != nullptr && theater->IsWaitingToBeCleaned())
            theater->MarkAsCleaned();
}

void SimManager::OnOfflineEarningsClaimed(const GameEvents::OfflineEarningsClaimed&)
{
    // A map without a bus gets no timer, so there is no need to ask for the time of the next one.
    if (m_TrafficFlowBus.Get() != nullptr)
        ResetBusTimer();
}

void SimManager::OnUpdateStation(const GameEvents::UpdateStationEvent& e)
{
    // An update to a station starts its count again, so tips that test turned-away guests measure
    // what has happened since then.
    ClearTurnedAway(e.m_StationId);
}

void SimManager::OnCollectibleLevelChanged(const GameEvents::CollectibleLevelChanged&)
{
    EnableNewCollectibles();
}

void SimManager::OnCollectiblesStateChanged(const GameEvents::CollectiblesStateChanged&)
{
    EnableNewCollectibles();
}

// ---- event maps ----------------------------------------------------------------------------------------

void SimManager::SetCustomEventMapPrefabData(Engine::GameObject* prefab, ECustomEventPrefabType type)
{
    if (prefab == nullptr)
        return;
    // The cases name the types that need nothing here as well, and there is no default, so a
    // compiler can warn when a new prefab type is not handled. A prefab without the expected
    // component is passed over without a message.
    switch (type)
    {
    case ECustomEventPrefabType::Station:
        if (Station* station = OnObjectOrChildren<Station>(prefab))
            m_Stations.emplace_back(station);
        return;
    case ECustomEventPrefabType::SpecialStation:
        if (Station* station = OnObjectOrChildren<Station>(prefab))
            m_SpecialStations.emplace_back(station);
        return;
    case ECustomEventPrefabType::SpecialTheater:
        if (Theater* theater = OnObjectOrChildren<Theater>(prefab))
            m_SpecialTheaters.emplace_back(theater);
        return;
    case ECustomEventPrefabType::SpecialTicketBooth:
        // Ticket displays, parking lots and teleporters are looked for on the prefab's root
        // object, while stations and theaters may also sit on one of its children.
        if (auto* display = prefab->GetComponent<SpecialTicketDisplay>())
            m_SpecialDisplays.emplace_back(display);
        return;
    // The map has one slot for the parking lot, so a placed lot replaces the one set in the scene,
    // whereas the other types are added to lists.
    case ECustomEventPrefabType::ParkingLot:
        if (auto* lot = prefab->GetComponent<TrafficFlowParkingLot>())
            m_TrafficFlowParkingLot = lot;
        return;
    case ECustomEventPrefabType::Teleporter:
        if (auto* teleporter = prefab->GetComponent<Teleporter>())
            m_Teleporters.emplace_back(teleporter);
        return;
    case ECustomEventPrefabType::None:
    case ECustomEventPrefabType::Enviroment:
    case ECustomEventPrefabType::Prop:
    case ECustomEventPrefabType::ManagersOffice:
        return;
    }
}

void SimManager::RemoveCustomEventMapPrefabData(Engine::GameObject* prefab, ECustomEventPrefabType type)
{
    if (prefab == nullptr)
        return;
    // Mirrors SetCustomEventMapPrefabData with the same component lookups, so what was added is
    // what is taken out. The registries filled by CacheAllStations are not rebuilt here; their
    // weak references turn null when the object is destroyed.
    switch (type)
    {
    case ECustomEventPrefabType::Station:
        RemoveEntry(m_Stations, OnObjectOrChildren<Station>(prefab));
        return;
    case ECustomEventPrefabType::SpecialStation:
        RemoveEntry(m_SpecialStations, OnObjectOrChildren<Station>(prefab));
        return;
    case ECustomEventPrefabType::SpecialTheater:
        RemoveEntry(m_SpecialTheaters, OnObjectOrChildren<Theater>(prefab));
        return;
    case ECustomEventPrefabType::SpecialTicketBooth:
        RemoveEntry(m_SpecialDisplays, static_cast<const SpecialTicketDisplay*>(prefab->GetComponent<SpecialTicketDisplay>()));
        return;
    case ECustomEventPrefabType::ParkingLot:
        m_TrafficFlowParkingLot = nullptr;
        return;
    case ECustomEventPrefabType::Teleporter:
        RemoveEntry(m_Teleporters, static_cast<const Teleporter*>(prefab->GetComponent<Teleporter>()));
        return;
    case ECustomEventPrefabType::None:
    case ECustomEventPrefabType::Enviroment:
    case ECustomEventPrefabType::Prop:
    case ECustomEventPrefabType::ManagersOffice:
        return;
    }
}

bool SimManager::IsUsingDynamicNavmesh() const
{
    return m_customEventMapPrefabManager.Get() != nullptr;
}

// False has two meanings: the mesh is still being prepared, or the map has no dynamic mesh at all.
// IsUsingDynamicNavmesh tells the two apart.
bool SimManager::IsDynamicNavmeshLoaded() const
{
    const CustomEventMapPrefabManager* manager = m_customEventMapPrefabManager.Get();
    return manager != nullptr && manager->IsDynamicNavmeshLoaded();
}

// On a map without a prefab manager the callback is dropped and not called. Code that must run in
// both cases has to test first, as OnAwake does.
void SimManager::RegisterOnNavmeshComplete(std::function<void()> callback)
{
    if (CustomEventMapPrefabManager* manager = m_customEventMapPrefabManager.Get())
        manager->RegisterOnNavmeshComplete(std::move(callback));
}

// ---- station registry ----------------------------------------------------------------------------------

void SimManager::CacheAllStations()
{
    // Both registries are rebuilt from nothing, so calling this again adds no duplicates. The
    // order of the loops is the order of m_AllStations, and with it the order in which
    // GetFirstUnassignedStation looks.
    m_AllStations.clear();
    m_AllStationsById.clear();
    for (const auto& station : m_Stations)
        CacheStation(station.Get());
    for (const auto& theater : m_Theaters)
        CacheStation(theater.Get());
    for (const auto& driveIn : m_DriveIns)
        CacheStation(driveIn.Get());
    for (const auto& station : m_PostTheaterStations)
        CacheStation(station.Get());
    for (const auto& station : m_NonInteractiveStations)
        CacheStation(station.Get());
    for (const auto& teleporter : m_Teleporters)
        CacheStation(teleporter.Get());
    for (const auto& station : m_SpecialStations)
        CacheStation(station.Get());
    for (const auto& theater : m_SpecialTheaters)
        CacheStation(theater.Get());
    CacheStation(m_TrafficFlowParkingLot.Get());
    CacheStation(m_StaffRoom.Get());
    CacheStation(m_DriveInTicketBooth.Get());
    CacheStation(m_DriveThru.Get());
}

// Registers a station if the current map's tuning lists its id; others stay in their scene lists
// but cannot be found by id. Null is accepted, so CacheAllStations can pass optional stations
// directly.
void SimManager::CacheStation(Station* station)
{
    if (station == nullptr)
        return;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr || !map->Stations().ContainsKey(station->StationID()))
        return;
    m_AllStations.emplace_back(station);
    std::vector<Engine::WeakRef<Station>>& instances = m_AllStationsById[station->StationID()];
    // The station's index is its slot in the list for its id, and a negative index counts as 0. If
    // index 2 arrives first, the list grows to 3 with slots 0 and 1 null until their stations
    // come. Two stations with the same id and index share a slot, and the later one stays.
    const int index = std::max(0, station->StationIndex());
    if (static_cast<int>(instances.size()) < index + 1)
        instances.resize(static_cast<std::size_t>(index + 1));
    instances[static_cast<std::size_t>(index)] = station;
}

// The pointer leads into the registry, so it must not be kept past the next CacheAllStations. The
// list can contain null slots where the indices have gaps.
const std::vector<Engine::WeakRef<Station>>* SimManager::GetStationsById(const std::string& stationId) const
{
    const auto found = m_AllStationsById.find(stationId);
    if (found == m_AllStationsById.end())
    {
        Engine::Debug::Log("Station: " + stationId + " does not exist in AllStations dictionary");
        return nullptr;
    }
    return &found->second;
}

// The index is the station's own index within its id, not its place in m_Stations as in
// GetStation. An unknown id or an index out of range is logged; an empty slot or a destroyed
// station answers null without a message.
Station* SimManager::GetStationById(const std::string& stationId, int index) const
{
    const std::vector<Engine::WeakRef<Station>>* instances = GetStationsById(stationId);
    if (instances == nullptr)
        return nullptr;
    if (index < 0 || index >= static_cast<int>(instances->size()))
    {
        Engine::Debug::Log("The index : " + std::to_string(index) +
                           "is greater then the number of stations in list. Station Id is: " + stationId);
        return nullptr;
    }
    return (*instances)[static_cast<std::size_t>(index)].Get();
}

Station* SimManager::GetStation(int index) const
{
    return EntryAt(m_Stations, index);
}

// Clears the caller's list before filling it, so one vector can be reused without old entries
// staying behind. Alien and Fantasy customers share the special stations.
void SimManager::GetStations(std::vector<Engine::WeakRef<Station>>& list, CustomerType type) const
{
    list.clear();
    const std::vector<Engine::WeakRef<Station>>* source = nullptr;
    switch (type)
    {
    case CustomerType::Normal:
        source = &m_Stations;
        break;
    case CustomerType::Alien:
    case CustomerType::Fantasy:
        source = &m_SpecialStations;
        break;
    }
    // Reached with null when the type holds a value outside the enumeration; the list is then left
    // empty.
    if (source == nullptr)
        return;
    for (const auto& entry : *source)
        if (Station* station = entry.Get(); station != nullptr && station->IsUnlocked())
            list.emplace_back(station);
}

std::vector<Station*> SimManager::GetPostTheaterStations() const
{
    return LiveEntries<Station>(m_PostTheaterStations, IsUnlocked<Station>);
}

// Filters as theaters but answers them as their base class Station, so the result can be handled
// like the one from GetPostTheaterStations.
std::vector<Station*> SimManager::GetTheaters() const
{
    return LiveEntries<Station>(m_Theaters, IsUnlocked<Theater>);
}

std::vector<Station*> SimManager::GetSpecialTheaters() const
{
    return LiveEntries<Station>(m_SpecialTheaters, IsUnlocked<Theater>);
}

Theater* SimManager::GetTheater(int index) const
{
    return EntryAt(m_Theaters, index);
}

// Filtering comes before the draw, so the free theaters are equally likely: with three theaters
// and one full, each of the other two has a chance of one half. Null when none is open with room.
Theater* SimManager::GetRandomFreeTheater() const
{
    return RandomElement(LiveEntries<Theater>(m_Theaters, IsUnlockedAndFree<Theater>));
}

Theater* SimManager::GetRandomFreeSpecialTheater() const
{
    return RandomElement(LiveEntries<Theater>(m_SpecialTheaters, IsUnlockedAndFree<Theater>));
}

DriveIn* SimManager::GetRandomFreeDriveIn() const
{
    return RandomElement(LiveEntries<DriveIn>(m_DriveIns, IsUnlockedAndFree<DriveIn>));
}

// Stations in ignoreStations are dropped before the capacity test, and the draw is uniform over
// what remains. Null when nothing remains, so a caller that keeps extending the list will come to
// an end.
Station* SimManager::GetRandomFreeStation(const std::vector<Station*>& ignoreStations) const
{
    std::vector<Station*> free;
    for (const auto& entry : m_Stations)
    {
        Station* station = entry.Get();
        if (station == nullptr || std::find(ignoreStations.begin(), ignoreStations.end(), station) != ignoreStations.end())
            continue;
        if (!station->IsAtCapacity())
            free.push_back(station);
    }
    return RandomElement(free);
}

// Takes the first match in cache order: ordinary stations come before theaters, and single ones
// such as the staff room come near the end. Locked stations are passed over.
Station* SimManager::GetFirstUnassignedStation() const
{
    for (const auto& entry : m_AllStations)
        if (Station* station = entry.Get(); station != nullptr && station->IsUnlocked() && !station->HasManagerAssigned())
            return station;
    return nullptr;
}

// The ticket booth is expected to be the first entry of m_Stations. If that entry is another kind
// of station, dead or absent, the cast answers null.
TicketBooth* SimManager::GetTicketBooth() const
{
    return dynamic_cast<TicketBooth*>(GetStation(0));
}

// Locked drive-ins are included, unlike in GetTheaters, so the caller has to ask IsUnlocked where
// it matters.
std::vector<DriveIn*> SimManager::GetDriveIns() const
{
    std::vector<DriveIn*> driveIns;
    for (const auto& entry : m_DriveIns)
        if (DriveIn* driveIn = entry.Get())
            driveIns.push_back(driveIn);
    return driveIns;
}

DriveInTicketBooth* SimManager::GetDriveInTicketBooth() const
{
    return m_DriveInTicketBooth.Get();
}

DriveThru* SimManager::GetDriveThru() const
{
    return m_DriveThru.Get();
}

TrafficFlowParkingLot* SimManager::GetTrafficFlowParkingLot() const
{
    return m_TrafficFlowParkingLot.Get();
}

Teleporter* SimManager::GetRandomTeleporter() const
{
    return RandomElement(GetTeleporters());
}

std::vector<Teleporter*> SimManager::GetTeleporters() const
{
    return LiveEntries<Teleporter>(m_Teleporters, IsUnlocked<Teleporter>);
}

Teleporter* SimManager::GetTeleporter(int index) const
{
    return EntryAt(m_Teleporters, index);
}

BillboardPoster* SimManager::GetRandomBillboardPoster() const
{
    if (m_BillboardPosters.empty())
        return nullptr;
    // A missing service counts as a tutorial that is not complete, so no poster is offered. The
    // test comes before the draw, which leaves the random source untouched in that case.
    if (const auto& complete = GetServices().IsCollectiblesTutorialComplete; !complete || !complete())
        return nullptr;
    return RandomEntry(m_BillboardPosters);
}

SpecialTicketDisplay* SimManager::GetRandomSpecialDisplay() const
{
    return RandomEntry(m_SpecialDisplays);
}

void SimManager::UpdateSpecialDisplays()
{
    for (const auto& entry : m_SpecialDisplays)
        if (SpecialTicketDisplay* display = entry.Get())
            display->UpdateTicketText();
}

// Gives a manager to the stations with this id and index. It walks the scene lists and not the
// registry, so it also reaches stations that the map's tuning does not list.
void SimManager::AssignManager(const std::string& stationID, int stationIndex, const std::string& managerID)
{
    // Stations in lists must match id and index. Those with a single slot, such as the staff room
    // or the parking lot, match by id alone, because there is one of each.
    const auto matches = [&](const Station* station, bool idAlone)
    { return station != nullptr && station->StationID() == stationID && (idAlone || station->StationIndex() == stationIndex); };
    const auto assignAll = [&](const auto& list)
    {
        for (const auto& entry : list)
            if (Station* station = entry.Get(); matches(station, false))
                station->AssignManager(managerID);
    };
    const auto assignOne = [&](Station* station)
    {
        if (matches(station, true))
            station->AssignManager(managerID);
    };
    assignAll(m_Stations);
    assignAll(m_Theaters);
    assignAll(m_PostTheaterStations);
    assignOne(m_StaffRoom.Get());
    assignOne(m_TrafficFlowParkingLot.Get());
    assignAll(m_DriveIns);
    assignAll(m_NonInteractiveStations);
    assignAll(m_Teleporters);
    assignAll(m_SpecialTheaters);
    assignAll(m_SpecialStations);
    assignOne(m_DriveInTicketBooth.Get());
    assignOne(m_DriveThru.Get());
}

// ---- pools and models --------------------------------------------------------------------------------

bool SimManager::CanSpawnCustomer(CustomerType type) const
{
    // The special pool counts once InitSpecialCustomerPrefabs has filled it. Before that it is
    // treated as absent, the same rule that RequestCustomer follows.
    const CustomerPool* pool = type == CustomerType::Normal ? m_CustomersPool.Get()
                                                            : (m_SpecialPoolFilled ? m_SpecialCustomersPool.Get() : nullptr);
    return pool != nullptr && pool->HasAvailableObject();
}

Customer* SimManager::RequestCustomer(CustomerType type)
{
    CustomerPool* pool = nullptr;
    if (type == CustomerType::Normal)
        pool = m_CustomersPool.Get();
    else if (m_SpecialPoolFilled)
        pool = m_SpecialCustomersPool.Get();
    return pool != nullptr ? pool->RequestObject() : nullptr;
}

Customer* SimManager::GetCustomerFromPool(CustomerType type)
{
    Customer* customer = RequestCustomer(type);
    // The pool may hand out an object that the engine has already destroyed; this turns it into
    // null, so callers need a single test.
    return Engine::IsAlive(customer) ? customer : nullptr;
}

// Makes one request per place and keeps the answers as they come, so the list has count entries
// and some may be null when the pool runs dry. A count of 0 or less gives an empty list.
std::vector<Customer*> SimManager::GetCustomerFromPool(int count, CustomerType type)
{
    std::vector<Customer*> customers;
    for (int i = 0; i < count; ++i)
        customers.push_back(RequestCustomer(type));
    return customers;
}

void SimManager::DespawnCustomer(Customer* customer)
{
    if (customer == nullptr)
        return;
    // The customer's type decides the pool, so it must still be the type the customer was spawned
    // with; otherwise the object would land in the other pool.
    CustomerPool* pool = customer->GetCustomerType() == CustomerType::Normal ? m_CustomersPool.Get()
                                                                             : m_SpecialCustomersPool.Get();
    // A customer made by a pool the manager does not hold goes back to that pool.
    if (pool == nullptr)
        pool = customer->GetComponentInParent<CustomerPool>(true);
    // With no pool at all the customer is hidden, which at least takes it out of the scene.
    if (pool != nullptr)
        pool->ReturnObject(customer);
    else
        customer->GetGameObject()->SetActive(false);
}

// Counts ordinary customers alone. The special pool is left out, so group sizes in
// CalculateNumberOfCustomersInVehicle depend on the ordinary pool.
int SimManager::GetNumberCustomersAvailable() const
{
    const CustomerPool* pool = m_CustomersPool.Get();
    return pool != nullptr ? pool->GetNumberOfAvailableObjects() : 0;
}

// Takes a car from the pool and initialises it, with a separate try block for each step so that
// the log tells which one failed. No std::exception leaves this method; the caller sees null and
// goes without a car.
TrafficFlowCustomerVehicle* SimManager::RequestVehicle()
{
    VehiclePool* pool = m_VehiclesPool.Get();
    TrafficFlowCustomerVehicle* vehicle = nullptr;
    try
    {
        // A missing pool is thrown into the same handler as a failure inside RequestObject, which
        // gives both one message and one way out.
        if (pool == nullptr)
            throw std::runtime_error("no vehicle pool");
        vehicle = pool->RequestObject();
    }
    catch (const std::exception& e)
    {
        GameDebug::LogError("First exception caught which means it's likely the m_VehiclesPool is null or something "
                            "inside RequestObject: " +
                            std::string(pool != nullptr ? "True" : "False") + "\n" + e.what());
        return nullptr;
    }
    if (vehicle == nullptr)
        return nullptr;
    try
    {
        vehicle->Init();
    }
    catch (const std::exception& e)
    {
        GameDebug::LogError("Second exception caught which means it's likely the go is null or something inside Init: " +
                            std::string(Engine::IsAlive(vehicle) ? "True" : "False") + "\n" + e.what());
        // A half set-up car would drive about broken: it goes back to the pool instead.
        if (Engine::IsAlive(vehicle))
            pool->ReturnObject(vehicle);
        return nullptr;
    }
    return vehicle;
}

// The cast lets customer cars through and drops null and other kinds of vehicle, so a bus or an
// ambient car passed here by mistake does not end up in the customer car pool.
void SimManager::DespawnVehicle(TrafficFlowVehicle* vehicle)
{
    if (auto* car = dynamic_cast<TrafficFlowCustomerVehicle*>(vehicle))
        if (VehiclePool* pool = m_VehiclesPool.Get())
            pool->ReturnObject(car);
}

TrafficFlowAmbientVehicle* SimManager::RequestAmbientVehicle()
{
    AmbientVehiclePool* pool = m_AmbientVehiclesPool.Get();
    return pool != nullptr ? pool->RequestObject() : nullptr;
}

TrafficFlowAmbientWaterVehicle* SimManager::RequestAmbientWaterVehicle()
{
    AmbientWaterVehiclePool* pool = m_AmbientWaterVehiclesPool.Get();
    return pool != nullptr ? pool->RequestObject() : nullptr;
}

// Uses the same filter as DespawnVehicle, so a vehicle of another kind is ignored and not filed in
// the wrong pool.
void SimManager::DespawnAmbientVehicle(TrafficFlowVehicle* vehicle)
{
    if (auto* car = dynamic_cast<TrafficFlowAmbientVehicle*>(vehicle))
        if (AmbientVehiclePool* pool = m_AmbientVehiclesPool.Get())
            pool->ReturnObject(car);
}

void SimManager::DespawnAmbientWaterVehicle(TrafficFlowVehicle* vehicle)
{
    if (auto* boat = dynamic_cast<TrafficFlowAmbientWaterVehicle*>(vehicle))
        if (AmbientWaterVehiclePool* pool = m_AmbientWaterVehiclesPool.Get())
            pool->ReturnObject(boat);
}

Engine::GameObject* SimManager::RequestProp(const std::string& key)
{
    KeyValueObjectPool* pool = m_PropsObjectPool.Get();
    return pool != nullptr ? pool->RequestObject(key) : nullptr;
}

void SimManager::ReleaseProp(const std::string& key, Engine::GameObject* prop)
{
    if (KeyValueObjectPool* pool = m_PropsObjectPool.Get())
        pool->ReleaseObject(key, prop);
}

Engine::GameObject* SimManager::GetRandomCustomerModelPrefab() const
{
    return RandomTemplate(&MapLoader::CustomerModelPrefabs);
}

Engine::GameObject* SimManager::GetRandomSpecialCustomerModelPrefab() const
{
    return RandomTemplate(&MapLoader::SpecialCustomerModelPrefabs);
}

Engine::GameObject* SimManager::GetRandomVehicleModelPrefab() const
{
    return RandomTemplate(&MapLoader::VehicleModelPrefabs);
}

Engine::GameObject* SimManager::GetRandomAmbientVehicleModelPrefab() const
{
    return RandomTemplate(&MapLoader::AmbientVehicleModelPrefabs);
}

Engine::GameObject* SimManager::GetRandomAmbientWaterVehicleModelPrefab() const
{
    return RandomTemplate(&MapLoader::AmbientWaterVehicleModelPrefabs);
}

Engine::GameObject* SimManager::GetGlobalUpgradeCustomerModelByName(const std::string& name) const
{
    return TemplateByName(&MapLoader::CollectibleCustomerModelPrefabs, name);
}

Engine::GameObject* SimManager::GetGlobalUpgradeVehicleModelByName(const std::string& name) const
{
    return TemplateByName(&MapLoader::CollectibleVehicleModelPrefabs, name);
}

// The randomness comes from the shuffle in BuildCollectiblePool; this method takes the first
// enabled model that is not active. It does not reserve the model: until the caller activates it,
// a second call answers the same one. Null when no collectible is active or the copies are in use.
Engine::GameObject* SimManager::GetRandomCollectibleCustomerModel() const
{
    if (m_ActiveCollectibleCustomers.empty())
        return nullptr;
    for (const CollectibleObject& entry : m_CollectibleCustomerModels)
        if (Engine::GameObject* model = entry.m_Model.Get(); model != nullptr && entry.m_IsEnabled && !model->GetActiveSelf())
            return model;
    return nullptr;
}

// Works like the customer version, including the rule that activating the model is what marks it
// as taken.
Engine::GameObject* SimManager::GetRandomCollectibleVehicleModel() const
{
    if (m_ActiveCollectibleVehicles.empty())
        return nullptr;
    for (const CollectibleObject& entry : m_CollectibleVehicleModels)
        if (Engine::GameObject* model = entry.m_Model.Get(); model != nullptr && entry.m_IsEnabled && !model->GetActiveSelf())
            return model;
    return nullptr;
}

// Deactivating the model frees it for the next GetRandomCollectibleCustomerModel. Moving it under
// the manager keeps it from being destroyed together with the customer it hung on, and the local
// reset removes the scale and offset it had there.
void SimManager::ReturnCollectibleCustomer(Engine::GameObject* model)
{
    if (model == nullptr)
        return;
    model->SetActive(false);
    Engine::Transform* transform = model->GetTransform();
    transform->SetParent(GetTransform(), false);
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
}

void SimManager::ReturnCollectibleVehicle(Engine::GameObject* model)
{
    // Null is accepted, so a vehicle that carried no collectible model can call this without a
    // test.
    if (model == nullptr)
        return;
    model->SetActive(false);
    Engine::Transform* transform = model->GetTransform();
    transform->SetParent(GetTransform(), false);
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalPosition(Engine::Vector3::Zero());
}

// ---- values and markers --------------------------------------------------------------------------------

Waypoint* SimManager::GetBuildingEntrance() const
{
    // Null comes from an empty list as well as from a drawn entry that is gone; both are logged
    // under the manager's name, and the caller still has to handle null.
    Waypoint* entrance = RandomEntry(m_BuildingEntrances);
    if (entrance == nullptr)
        Engine::Debug::LogError(GetName() + " has no building entrance");
    return entrance;
}

Waypoint* SimManager::GetOffscreenExit() const
{
    return RandomEntry(m_OffscreenExits);
}

Waypoint* SimManager::GetRepopulateStationsPoint() const
{
    return m_RepopulateStationsPoint.Get();
}

Waypoint* SimManager::GetRepopulateTicketPoint() const
{
    return m_RepopulateTicketsPoint.Get();
}

// When the map has a list of exit paths, one of them is drawn and the single path is not used;
// otherwise the single path serves. Waypoints that are gone are left out, so the result can be
// shorter than the path or empty.
std::vector<Waypoint*> SimManager::GetTheaterExitPath() const
{
    const std::vector<Engine::WeakRef<Waypoint>>* path = &m_TheaterExitPath;
    if (!m_theaterExitList.empty())
        path = &m_theaterExitList[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_theaterExitList.size())))]
                    .m_ExitPath;
    std::vector<Waypoint*> waypoints;
    for (const auto& entry : *path)
        if (Waypoint* waypoint = entry.Get())
            waypoints.push_back(waypoint);
    return waypoints;
}

TicketBooth::EscalatorWaypointData SimManager::GetEscalatorWaypointData() const
{
    // The loop does not stop at the first ticket booth: with several, the last one in cache order
    // supplies the answer. Clearing data for each booth keeps waypoints of an earlier one from
    // mixing in. Without a booth the result keeps its default values.
    TicketBooth::EscalatorWaypointData data;
    for (const auto& entry : m_AllStations)
    {
        auto* booth = dynamic_cast<TicketBooth*>(entry.Get());
        if (booth == nullptr)
            continue;
        // GetNextEscalatorData takes the index by reference. Starting from -1, an index that the
        // call does not set fails the range tests below, and both waypoints stay at their
        // defaults.
        int index = -1;
        data = {};
        data.escalatorBaseWaypoint = booth->GetNextEscalatorData(index);
        const auto& lower = booth->GetLowerEscalatorWaypoints();
        const auto& upper = booth->GetUpperEscalatorWaypoints();
        // The two lists are tested separately because they can differ in length; an escalator may
        // then have a lower waypoint but no upper one.
        if (index >= 0 && index < static_cast<int>(lower.size()))
            data.lowerEscalatorWaypoint = lower[static_cast<std::size_t>(index)];
        if (index >= 0 && index < static_cast<int>(upper.size()))
            data.upperEscalatorWaypoint = upper[static_cast<std::size_t>(index)];
        data.escalatorSpeed = booth->EscalatorSpeed();
    }
    return data;
}

EmojiData* SimManager::GetEmojiDataByMovieGenre(int genre) const
{
    const auto found = m_MovieGenreEmojiLookup.find(genre);
    return found != m_MovieGenreEmojiLookup.end() ? found->second.Get() : nullptr;
}

EmojiData* SimManager::GetEmojiDataByID(const std::string& placementID) const
{
    // An empty id is refused at once, because InitEmojiData indexes no such emoji and the search
    // below would match the first emoji without an id.
    if (placementID.empty())
        return nullptr;
    if (const auto found = m_EmojiLookup.find(placementID); found != m_EmojiLookup.end())
        return found->second.Get();
    // Before set-up (or without it) the map's list is searched.
    const EmojiList* list = m_Emojis.Get();
    if (list == nullptr)
        return nullptr;
    for (const auto& entry : list->m_Emojis)
        if (EmojiData* emoji = entry.Get(); emoji != nullptr && emoji->m_PlacementID == placementID)
            return emoji;
    return nullptr;
}

Engine::World::Material* SimManager::GetPreviewMaterial() const
{
    return m_PreviewMaterial.Get();
}

Engine::World::Material* SimManager::GetSelectedMaterial() const
{
    return m_SelectedMaterial.Get();
}

// Tells which materials to leave alone: null or destroyed ones, those with the "_ClipRect"
// property, and those whose name contains the ignore tag. The alive test has to stay first, since
// the other tests use the material.
bool SimManager::ShouldIgnoreMaterial(const Engine::World::Material* material)
{
    if (!Engine::IsAlive(material))
        return true;
    return material->HasProperty(FONT_MATERIAL_CHECK_PROPERTY_ID()) ||
           material->GetName().find(IGNORE_LIST_TAG) != std::string::npos;
}

void SimManager::AddPeopleAccessory(Engine::GameObject* person) const
{
    if (DecorationsLoader* loader = m_DecorationsLoader.Get())
        loader->AddPeopleAccessory(person);
}

AmbientManager* SimManager::GetAmbientManager() const
{
    return m_AmbientManager.Get();
}

DecorationsLoader* SimManager::GetDecorationsLoader() const
{
    return m_DecorationsLoader.Get();
}

// Without a parking lot the answer is the world origin, which cannot be told from a real position;
// the caller has to know that the map has a lot.
Engine::Vector3 SimManager::GetParkingLotStairs() const
{
    const TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get();
    return lot != nullptr ? lot->GetParkingLotStairs() : Engine::Vector3::Zero();
}

Engine::Vector3 SimManager::GetParkingLotStairsEntrance() const
{
    const TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get();
    return lot != nullptr ? lot->GetParkingLotStairsEntrance() : Engine::Vector3::Zero();
}

bool SimManager::ParkingLotHasUndergroundParking() const
{
    const TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get();
    return lot != nullptr && lot->HasUndergroundParking();
}

void SimManager::SpawnUndergroundTrafficFlowCustomerVehicle()
{
    if (TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get())
        lot->SpawnUndergroundTrafficFlowCustomerVehicle();
}

void SimManager::ModifyVehicleSpawnRate(float amount)
{
    if (TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get())
        lot->ModifyVehicleSpawnRate(amount);
}

float SimManager::GetVehicleSpawnRate() const
{
    const TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get();
    return lot != nullptr ? lot->GetVehicleSpawnRate() : 1.0f;
}

// ---- VIP and bus -----------------------------------------------------------------------------------------

int SimManager::DrawVIPTime() const
{
    // Equal bounds are answered without a draw. Otherwise the upper bound is exclusive: a range of
    // 60 and 120 gives whole numbers from 60 to 119.
    if (m_MinVIPTime == m_MaxVIPTime)
        return m_MinVIPTime;
    return Engine::Random::Range(m_MinVIPTime, m_MaxVIPTime);
}

// Creates the map's VIP once and keeps it hidden; later visits use this one instance. Then it
// draws the first countdown and reads the speed bonus of active powers.
void SimManager::InitVipData(const std::string& mapTuningKey)
{
    const auto& pauseVIP = GetServices().PauseVIP;
    m_VIPPaused = pauseVIP && pauseVIP();
    const QSDK::JSONNode vip = GameManager::GetTuning("maps").Get({mapTuningKey, "vip"});
    // The number from tuning is cast without a range test. A value outside the enumeration reaches
    // the default case below, and the map then has no VIP.
    m_VIPSpawnType = static_cast<EVIPSpawnType>(vip.Get("spawnType").GetLong());
    switch (m_VIPSpawnType)
    {
    case EVIPSpawnType::CarOverlap:
    case EVIPSpawnType::CarSpace:
    case EVIPSpawnType::Helicopter:
    case EVIPSpawnType::AnimDriven:
    {
        const std::string name = vip.Get("prefab").GetString();
        // The template named by the map is tried first and the backup second. If both fail, m_VIP
        // is not set, and the rest of the class treats that as a map without a VIP.
        Engine::GameObject* prefab = SimResources::Load("VIP/" + name);
        if (prefab == nullptr)
        {
            Engine::Debug::Log("VIP not found, trying backup: " + name);
            prefab = SimResources::Load(BACKUP_VIP);
        }
        if (prefab != nullptr)
        {
            Engine::GameObject* instance = Engine::Instantiate(prefab, GetTransform());
            instance->SetActive(false);
            m_VIP = instance;
        }
        else
        {
            GameDebug::LogError("VIP and backup VIP failed to load, no VIP will spawn, definitely fix this");
        }
        break;
    }
    case EVIPSpawnType::Invalid:
    case EVIPSpawnType::SpawnTypeMax:
    default:
        break;
    }
    const QSDK::JSONNode range = vip.Get("timer_range");
    m_MinVIPTime = static_cast<int>(range.Get(std::int64_t{0}).GetLong());
    m_MaxVIPTime = static_cast<int>(range.Get(std::int64_t{1}).GetLong());
    // Needs both bounds, so it has to stay below the two reads above.
    m_VIPSpawnTimer = static_cast<float>(DrawVIPTime());

    // Set to 1 first, because active powers without a "SpawnRate", or no powers at all, must leave
    // the countdown at normal speed.
    m_VIPSpawnMultiplier = 1.0f;
    const QSDK::JSONNode powers = QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_ACTIVE_VIP_POWERS)).GetJSONNode();
    if (powers != nullptr && powers.HasKey("SpawnRate"))
        m_VIPSpawnMultiplier = static_cast<float>(powers.Get("SpawnRate").GetDouble());
}

void SimManager::InitBusServiceData(const QSDK::JSONNode& gameTuning, const std::string& mapTuningKey)
{
    const QSDK::JSONNode busService = GameManager::GetTuning("maps").Get({mapTuningKey, "BusService"});
    // The bus needs both the global switch and a template name for this map. If one is missing,
    // the method leaves before it raises an event or creates anything.
    if (!gameTuning.Get("bus_service_enabled").GetBool() || !busService.HasKey("prefab"))
        return;
    EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
    const std::string name = busService.Get("prefab").GetString();
    Engine::GameObject* prefab = SimResources::Load("Cars/" + name);
    TrafficFlowBus* bus = nullptr;
    if (prefab != nullptr)
    {
        Engine::GameObject* instance = Engine::Instantiate(prefab, GetTransform());
        bus = instance->GetComponent<TrafficFlowBus>();
        if (bus == nullptr)
        {
            GameDebug::LogError("The bus template Cars/" + name + " has no TrafficFlowBus; the map has no bus");
            // An instance without the bus component could not be driven or found again through
            // m_TrafficFlowBus, so it is destroyed and does not stay visible in the scene.
            Engine::Destroy(instance);
        }
        else
        {
            instance->SetActive(false);
        }
    }
    else
    {
        GameDebug::LogError("The bus template Cars/" + name + " failed to load; the map has no bus");
    }
    // Null is stored when loading failed, which is how Update and OnOfflineEarningsClaimed see
    // that the map has no bus. The time of the next bus is asked for when there is one.
    m_TrafficFlowBus = bus;
    if (bus != nullptr)
        ResetBusTimer();
}

// A helicopter visit is run by another component than the other spawn types, so the type chosen in
// InitVipData decides which one to ask. A VIP object without the matching component counts as not
// active.
bool SimManager::IsVipActive() const
{
    const Engine::GameObject* vip = m_VIP.Get();
    if (vip == nullptr)
        return false;
    if (m_VIPSpawnType == EVIPSpawnType::Helicopter)
    {
        const auto* helicopter = vip->GetComponentInChildren<HelicopterVIP>(true);
        return helicopter != nullptr && helicopter->IsActive();
    }
    const auto* visitor = vip->GetComponentInChildren<VIP>(true);
    return visitor != nullptr && visitor->IsActive();
}

// Follows the same choice of component as IsVipActive; a map without a VIP answers false.
bool SimManager::IsVipReady() const
{
    const Engine::GameObject* vip = m_VIP.Get();
    if (vip == nullptr)
        return false;
    if (m_VIPSpawnType == EVIPSpawnType::Helicopter)
    {
        const auto* helicopter = vip->GetComponentInChildren<HelicopterVIP>(true);
        return helicopter != nullptr && helicopter->VIPReady();
    }
    const auto* visitor = vip->GetComponentInChildren<VIP>(true);
    return visitor != nullptr && visitor->VIPReady();
}

// Passes the end of the visit to the component that runs it. The countdown needs no restart here:
// Update drew the next time when it ordered this visit and resumes counting once IsVipActive is
// false.
void SimManager::OnVIPComplete()
{
    Engine::GameObject* vip = m_VIP.Get();
    if (vip == nullptr)
        return;
    if (m_VIPSpawnType == EVIPSpawnType::Helicopter)
    {
        if (auto* helicopter = vip->GetComponentInChildren<HelicopterVIP>(true))
            helicopter->OnVIPComplete();
        return;
    }
    if (auto* visitor = vip->GetComponentInChildren<VIP>(true))
        visitor->OnVIPComplete();
}

void SimManager::TriggerVIP()
{
    // The pause ends before the VIP is looked up and stays off afterwards, so Update goes on with
    // the regular countdown. The time left on that countdown is not changed by a triggered visit.
    m_VIPPaused = false;
    if (m_VIP.Get() == nullptr)
    {
        // The parking lot would bring a visitor that does not exist.
        Engine::Debug::LogWarning("TriggerVIP: the map has no VIP");
        return;
    }
    if (TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get())
        lot->SpawnVIP();
}

Engine::GameObject* SimManager::GetVIP() const
{
    return m_VIP.Get();
}

Engine::Vector3 SimManager::GetVIPPosition() const
{
    const Engine::Transform* spot = m_VIPPosition.Get();
    return spot != nullptr ? spot->GetPosition() : Engine::Vector3::Zero();
}

Engine::Quaternion SimManager::GetVIPRotation() const
{
    const Engine::Transform* spot = m_VIPPosition.Get();
    return spot != nullptr ? spot->GetRotation() : Engine::Quaternion::Identity();
}

// The bus hides its object while it is away, so the active flag of the object tells whether it is
// in the park.
bool SimManager::IsBusActive() const
{
    const TrafficFlowBus* bus = m_TrafficFlowBus.Get();
    return bus != nullptr && bus->GetGameObject()->GetActiveSelf();
}

TrafficFlowBus* SimManager::GetTrafficFlowBus() const
{
    return m_TrafficFlowBus.Get();
}

// Asks the plugin for the time until the next bus and starts a new timer, replacing one that is
// still running. Update empties the timer when it orders a bus, and this call is what arms it
// again.
void SimManager::ResetBusTimer()
{
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_TIME_UNTIL_NEXT_BUS));
    m_BusSpawnTimer.emplace(answer.GetLong());
}

void SimManager::OnBusComplete()
{
    ResetBusTimer();
}

void SimManager::Update()
{
    if (!BootflowComplete())
        return;
    TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get();
    // Both kinds of arrival come through the parking lot, so without one the timers stand still.
    if (lot == nullptr)
        return;
    // Covers the gap between ordering an arrival and its appearance, when the VIP or bus is queued
    // at the lot but not yet active.
    const bool arrivalQueued = lot->IsNextSpawnVIP() || lot->IsNextSpawnBus();

    // The countdown stands still while the VIP is paused, an arrival is queued, or a VIP or bus is
    // in the park, so the two do not come together and the time drawn counts from the end of a
    // visit.
    if (m_VIP.Get() != nullptr && !m_VIPPaused && !arrivalQueued && !IsVipActive() && !IsBusActive())
    {
        // With a frame of 0.02 seconds and a multiplier of 1.5, the timer drops by 0.03.
        m_VIPSpawnTimer -= Engine::Time::GetDeltaTime() * m_VIPSpawnMultiplier;
        if (m_VIPSpawnTimer <= 0.0f)
        {
            lot->SpawnVIP();
            // The next time is drawn right after the order, but it does not run down yet: the
            // queued arrival and then the active visit hold the test above.
            m_VIPSpawnTimer = static_cast<float>(DrawVIPTime());
        }
    }

    // The lot is asked again and arrivalQueued is not reused, because SpawnVIP above may have
    // queued a VIP in this same frame, and the bus must then wait.
    if (m_TrafficFlowBus.Get() != nullptr && m_BusSpawnTimer && m_BusSpawnTimer->Elapsed() && !IsBusActive() &&
        !lot->IsNextSpawnBus() && !lot->IsNextSpawnVIP() && !IsVipActive())
    {
        const Services& services = GetServices();
        const bool actsOn = services.IsActsEnabled && services.IsActsEnabled();
        const bool unlocked = services.IsBusServiceUnlocked && services.IsBusServiceUnlocked();
        // With acts off the bus needs no unlocking. With acts on and the service locked, the
        // elapsed timer is left in place and tested again each frame, so the bus can come soon
        // after the unlock.
        if (!actsOn || unlocked)
        {
            lot->SpawnBus();
            // An empty timer blocks a second order until OnBusComplete, or a claim of offline
            // earnings, sets a new one.
            m_BusSpawnTimer.reset();
        }
    }
}

// ---- spawning ------------------------------------------------------------------------------------------

CustomerType SimManager::GetCustomerType(const std::string& spawnType) const
{
    // A context without a row gives Normal and uses up no draw.
    const auto found = m_SpawnDict.find(spawnType);
    if (found == m_SpawnDict.end())
        return CustomerType::Normal;
    // Draws from 1 to 100 and takes the first type whose running sum reaches the number. With
    // Normal 70 and Alien 30, a draw of 70 gives Normal and 71 gives Alien, since 70 + 30 reaches
    // it.
    const int r = Engine::Random::Range(1, 101);
    int sum = 0;
    for (const auto& [type, weight] : found->second)
    {
        sum += weight;
        if (sum >= r)
            return type;
    }
    // Weights that add up to less than 100 leave the rest to Normal: with Alien 20 as the single
    // entry, draws from 21 to 100 end here.
    return CustomerType::Normal;
}

// Chooses the size of a car's group from m_Odds, but falls back to 1 when ordinary customers run
// short, so that cars for the remaining parking spots can still find somebody in the pool.
int SimManager::CalculateNumberOfCustomersInVehicle() const
{
    const TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get();
    const int free = lot != nullptr ? lot->GetTotalNumberOfAvailableParkingsSpots() : 0;
    const int available = GetNumberCustomersAvailable();
    int largest = 0;
    for (const PeopleOdds& row : m_Odds)
        largest = std::max(largest, row.People);
    // Even after the largest group, one customer per free spot plus one must remain. With 40
    // available, a largest group of 4 and 35 free spots, 36 < 36 is false and the draw goes on;
    // with 36 free spots, 36 < 37 holds and the answer is 1.
    if (available - largest < free + 1)
        return 1;
    // Draws from 0 to 99 and takes each row's odds off in turn. With rows [2, 50] and [4, 20], 30
    // gives 2 people; 60 becomes 10 after the first row and gives 4; 85 becomes 35, then 15, and
    // falls through to 1.
    int r = Engine::Random::Range(0, 100);
    for (const PeopleOdds& row : m_Odds)
    {
        if (r < row.Odds)
            return row.People;
        r -= row.Odds;
    }
    return 1;
}

// The plain pointer becomes a weak reference in the call, because the coroutine outlives this
// method and the vehicle may be gone before it ends.
Engine::Coroutine SimManager::SpawnCustomersFromVehicle(TrafficFlowVehicle* vehicle, int count, bool skipDelay)
{
    return RunVehicleUnloading(vehicle, count, skipDelay);
}

// Unloads a vehicle one person at a time: take a customer from a pool, place it beside the
// vehicle, initialise it, wait. At the end a car's passengers are told about one another. After
// each wait the vehicle and the customers have to be looked up again through their weak
// references.
Engine::Coroutine SimManager::RunVehicleUnloading(Engine::WeakRef<TrafficFlowVehicle> vehicleRef, int count, bool skipDelay)
{
    static const Engine::WaitForSeconds delay{CUSTOMER_SPAWN_FROM_VEHICLE_DELAY};
    if (!skipDelay)
        co_await delay;
    // -1 asks for a drawn size. The draw happens after the first wait, so it sees the pool and the
    // parking spots as they are when the doors open.
    if (count == -1)
        count = CalculateNumberOfCustomersInVehicle();
    std::vector<Engine::WeakRef<Customer>> spawned;
    for (int i = 0; i < count; ++i)
    {
        // The vehicle may have gone while the group stepped out.
        TrafficFlowVehicle* vehicle = vehicleRef.Get();
        const CustomerType type = GetCustomerType("Vehicle");
        Customer* customer = GetCustomerFromPool(type);
        // One failed request does not end the loop, since the next person may draw another type
        // whose pool still has someone. The skipped person costs no delay and makes the group
        // smaller.
        if (customer == nullptr)
            continue;
        auto* car = dynamic_cast<TrafficFlowCustomerVehicle*>(vehicle);
        auto* bus = dynamic_cast<TrafficFlowBus*>(vehicle);
        const bool underground = vehicle != nullptr && vehicle->IsParkedUnderground();
        Engine::Vector3 position = Engine::Vector3::Zero();
        if (underground)
        {
            // People from an underground spot appear at the stairs, because the car itself stands
            // out of sight below the park. This case comes first, so it also applies to cars that
            // have spawn points.
            position = GetParkingLotStairs();
        }
        else if (car != nullptr && !car->GetSpawnPoints().empty())
        {
            const auto& points = car->GetSpawnPoints();
            // The spawn points are used in turn: with 3 points and 5 people the indices are 0, 1,
            // 2, 0, 1. The size is not 0 here, since the branch tests for an empty list. A point
            // that is gone is replaced by the car's own position.
            const Engine::Transform* point = points[static_cast<std::size_t>(i) % points.size()].Get();
            position = point != nullptr ? point->GetPosition() : car->GetTransform()->GetPosition();
        }
        else if (car != nullptr)
        {
            position = car->GetTransform()->GetPosition();
        }
        else if (bus != nullptr)
        {
            position = bus->GetBusDoor();
        }
        Engine::Navigation::NavMeshHit hit;
        // The spot may lie beside the walkable area, so the nearest point on the mesh within 3
        // units is taken. An agent is moved with Warp, because setting the transform directly
        // would leave the agent's own position on the mesh behind.
        if (Engine::Navigation::NavMesh::SamplePosition(position, hit, 3.0f, Engine::Navigation::NavMesh::kAllAreas))
        {
            if (Engine::Navigation::NavMeshAgent* agent = customer->GetAgent())
                agent->Warp(hit.position);
            else
                customer->GetTransform()->SetPosition(hit.position);
        }
        else
        {
            GameDebug::LogError(GetName() + " " + customer->GetName() + " FAILED TO WARP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!" +
                                (underground ? " From Underground Parking" : " From Parking Lot"));
        }
        // Runs even when no walkable point was found, so a customer already taken from the pool is
        // still set up and joins the group.
        customer->Init(type, vehicle, nullptr);
        spawned.emplace_back(customer);
        if (!skipDelay)
            co_await delay;
    }
    // The waits above may have outlasted the vehicle, so it is resolved anew. Passengers of a bus
    // are not linked as a group, and the coroutine ends here for them.
    auto* car = dynamic_cast<TrafficFlowCustomerVehicle*>(vehicleRef.Get());
    if (car == nullptr)
        co_return;
    std::vector<Person*> group;
    for (const auto& entry : spawned)
        if (Customer* customer = entry.Get())
            group.push_back(customer);
    // The group has to be complete before it is passed on, hence a second loop. The cast is sound
    // because the loop above puts nothing but customers into the list.
    for (Person* person : group)
        static_cast<Customer*>(person)->UpdateCustomersInVehicle(group);
    car->SetCustomersInVehicle(group);
}

// Unloads one of the tutorial cars by its position in m_FTUEVehicles. An index out of range is
// logged as an error, while a car that is gone is passed over without a message.
void SimManager::SpawnCustomersFromVehicle(int index, bool skipDelay)
{
    if (index < 0 || index >= static_cast<int>(m_FTUEVehicles.size()))
    {
        Engine::Debug::LogError("No tutorial car " + std::to_string(index) + " to unload");
        return;
    }
    TrafficFlowCustomerVehicle* car = m_FTUEVehicles[static_cast<std::size_t>(index)].Get();
    if (car == nullptr)
        return;
    // Calls the overload that takes a vehicle, which returns the coroutine; without StartCoroutine
    // the unloading would not be run by the manager.
    StartCoroutine(SpawnCustomersFromVehicle(car, car->GetNumberOfCustomersToSpawn(), skipDelay));
}

// Brings one customer per call, with no delay. The type comes from the "Teleporter" row of the
// spawn table, so a map without that row gets ordinary customers. When the pool is empty, nothing
// happens.
void SimManager::SpawnCustomersOnTeleporter(Teleporter* teleporter, TeleporterPad* pad)
{
    const CustomerType type = GetCustomerType("Teleporter");
    Customer* customer = GetCustomerFromPool(type);
    if (customer == nullptr)
        return;
    const Engine::Transform* padTransform = pad != nullptr ? pad->GetTransform() : nullptr;
    const Engine::Vector3 position = padTransform != nullptr ? padTransform->GetPosition() : Engine::Vector3::Zero();
    Engine::Navigation::NavMeshHit hit;
    // Uses the same placement as for vehicles: nearest walkable point within 3 units, Warp when
    // there is an agent. If none is found, the failure is logged and the customer is still
    // initialised where it stands.
    if (Engine::Navigation::NavMesh::SamplePosition(position, hit, 3.0f, Engine::Navigation::NavMesh::kAllAreas))
    {
        if (Engine::Navigation::NavMeshAgent* agent = customer->GetAgent())
            agent->Warp(hit.position);
        else
            customer->GetTransform()->SetPosition(hit.position);
    }
    else
    {
        GameDebug::LogError(GetName() + " " + customer->GetName() + " FAILED TO TELEPORT !!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
    }
    // The customer takes over the pad's direction before Init; without a pad it keeps the rotation
    // it had.
    if (padTransform != nullptr)
        customer->GetTransform()->SetRotation(padTransform->GetRotation());
    customer->Init(type, nullptr, teleporter);
}

// ---- turned away and tips ------------------------------------------------------------------------------

void SimManager::AddToTurnedAway(const std::string& stationID)
{
    // The table is created with the first guest turned away. The index operator adds a missing
    // station with 0, so the first call for an id leaves it at 1.
    if (!m_TurnedAway)
        m_TurnedAway.emplace();
    ++(*m_TurnedAway)[stationID];
}

int SimManager::GetTurnedAwayCount(const std::string& stationID) const
{
    if (!m_TurnedAway)
        return 0;
    const auto found = m_TurnedAway->find(stationID);
    return found != m_TurnedAway->end() ? found->second : 0;
}

void SimManager::ClearTurnedAway(const std::string& stationID)
{
    if (!m_TurnedAway)
        return;
    // The entry is set to 0 and not erased; GetTurnedAwayCount answers 0 for both, and an id that
    // was not counted is not added.
    if (const auto found = m_TurnedAway->find(stationID); found != m_TurnedAway->end())
        found->second = 0;
}

// Applies the comparison written in a tip condition. An operator it does not know gives false, so
// a misspelt one keeps the tip from showing.
bool SimManager::Check(std::int64_t lhs, std::string_view op, std::int64_t rhs)
{
    if (op == "==")
        return lhs == rhs;
    if (op == "!=")
        return lhs != rhs;
    if (op == ">=")
        return lhs >= rhs;
    if (op == "<=")
        return lhs <= rhs;
    if (op == ">")
        return lhs > rhs;
    if (op == "<")
        return lhs < rhs;
    return false;
}

int SimManager::CurrentFullLineCount() const
{
    int count = 0;
    for (const auto& entry : m_Stations)
        if (Station* station = entry.Get(); station != nullptr && station->IsUnlocked() && station->IsAtCapacity())
            ++count;
    return count;
}

// Adds up what GetCapacity answers for the unlocked theaters; this total is what the tip fact
// "TicketCount" is compared with.
int SimManager::CurrentAvailableTicketsCount() const
{
    int count = 0;
    for (const auto& entry : m_Theaters)
        if (const Theater* theater = entry.Get(); theater != nullptr && theater->IsUnlocked())
            count += theater->GetCapacity();
    return count;
}

int SimManager::CurrentAvailableParkingCount() const
{
    const TrafficFlowParkingLot* lot = m_TrafficFlowParkingLot.Get();
    return lot != nullptr ? lot->GetTotalNumberOfAvailableParkingsSpots() : 0;
}

int SimManager::CurrentDirtyTheaterCount() const
{
    int count = 0;
    for (const auto& entry : m_Theaters)
        if (const Theater* theater = entry.Get(); theater != nullptr && theater->IsWaitingToBeCleaned())
            ++count;
    return count;
}

// A tip may show when the conditions in the first list of its "Trigger" hold together; the first
// that fails ends the check. A tip with an empty list may show at once, and an unknown tip name
// answers false.
bool SimManager::CanTriggerTip(const std::string& tipName, const std::string& context) const
{
    if (m_AllTips == nullptr || !m_AllTips.HasKey(tipName))
        return false;
    const QSDK::JSONNode conditions = m_AllTips.Get(tipName).Get("Trigger").Get(std::int64_t{0});
    for (std::int64_t i = 0, count = conditions.GetChildCount(); i < count; ++i)
        if (!CheckTipCondition(conditions.Get(i), context))
            return false;
    return true;
}

// Reads three forms: ["Context", name], ["Sim", fact, operator, number] and ["Sim", "TurnedAway",
// station, operator, number]. A form with the wrong number of entries fails.
bool SimManager::CheckTipCondition(const QSDK::JSONNode& condition, const std::string& context) const
{
    const std::int64_t size = condition.GetChildCount();
    const std::string kind = condition.Get(std::int64_t{0}).GetString();
    if (kind == "Context")
        return size == 2 && condition.Get(std::int64_t{1}).GetString() == context;
    // Kinds not handled here count as fulfilled, so they do not block a tip; the same goes for
    // unknown facts further down.
    if (kind != "Sim")
        return true;
    if (size < 2)
        return false;
    const std::string fact = condition.Get(std::int64_t{1}).GetString();
    std::int64_t value = 0;
    // Position of the operator; the number to compare with follows right after it. The station id
    // of "TurnedAway" moves both back by one. In ["Sim", "TurnedAway", "TicketBooth", ">=", 3] the
    // operator is at 3 and the number at 4.
    std::int64_t opIndex = 2;
    if (fact == "TurnedAway")
    {
        if (size != 5)
            return false;
        value = GetTurnedAwayCount(condition.Get(std::int64_t{2}).GetString());
        opIndex = 3;
    }
    else if (fact == "TurnedAwayBeforeBuyingTicket" || fact == "FullLines" || fact == "TicketCount" ||
             fact == "ParkingSpotCount" || fact == "DirtyTheaterCount")
    {
        if (size != 4)
            return false;
        if (fact == "TurnedAwayBeforeBuyingTicket")
            value = GetTurnedAwayCount("ParkingLot") + GetTurnedAwayCount("TicketBooth");
        else if (fact == "FullLines")
            value = CurrentFullLineCount();
        else if (fact == "TicketCount")
            value = CurrentAvailableTicketsCount();
        else if (fact == "ParkingSpotCount")
            value = CurrentAvailableParkingCount();
        else
            value = CurrentDirtyTheaterCount();
    }
    else
    {
        return true;
    }
    const QSDK::JSONNode rhs = condition.Get(opIndex + 1);
    if (!rhs.IsNumber())
    {
        // The condition cannot be compared: it fails instead of breaking the tip search.
        GameDebug::LogWarning("Check using non basic type in tip condition " + condition.WriteJson(false));
        return false;
    }
    return Check(value, condition.Get(opIndex).GetString(), rhs.GetLong());
}

// ---- tutorial holds --------------------------------------------------------------------------------------

void SimManager::CustomerReachedHeadOfLine(const GameEvents::ReachedHeadOfLine& e)
{
    // Pauses customers who reach the front at the concessions stand or a regular theater and
    // remembers them for UnPauseCustomers. Both references are weak, so an event whose customer or
    // station is gone is ignored.
    Customer* customer = e.m_Customer.Get();
    const Station* station = e.m_Station.Get();
    if (customer == nullptr || station == nullptr)
        return;
    // A customer already on the list is not paused again. The lists keep their entries after
    // UnPauseCustomers, so a released customer who raises the event again at the same kind of
    // station walks on.
    const auto held = [customer](const std::vector<Engine::WeakRef<Customer>>& list)
    { return std::any_of(list.begin(), list.end(), [customer](const auto& entry) { return entry.Get() == customer; }); };
    if (station->StationID() == "ConcessionsStand")
    {
        if (held(m_ConcessionCustomers))
            return;
        m_ConcessionCustomers.emplace_back(customer);
        customer->SetPaused(true);
    }
    else if (station->StationID() == "TheaterRegular")
    {
        if (held(m_TheaterCustomers))
            return;
        m_TheaterCustomers.emplace_back(customer);
        customer->SetPaused(true);
    }
}

void SimManager::UnPauseCustomers()
{
    // Both lists are copied into one first, so a listener that adds to them while SetPaused runs
    // cannot disturb the loop. Releasing a customer who is not paused any more repeats the same
    // setting.
    std::vector<Engine::WeakRef<Customer>> customers = m_ConcessionCustomers;
    customers.insert(customers.end(), m_TheaterCustomers.begin(), m_TheaterCustomers.end());
    for (const auto& entry : customers)
        if (Customer* customer = entry.Get())
            customer->SetPaused(false);
}

// ---- collectible model pools -----------------------------------------------------------------------------

void SimManager::UpdateCollectibleVisuals()
{
    // Fetches the names of the active collectibles and then builds both pools; the names have to
    // come first, because BuildCollectiblePool marks its models by them. A missing service counts
    // as an empty list.
    const Services& services = GetServices();
    m_ActiveCollectibleCustomers = services.GetCollectibleCustomersList ? services.GetCollectibleCustomersList(false, true)
                                                                        : std::vector<std::string>{};
    m_ActiveCollectibleVehicles = services.GetCollectibleVehiclesList ? services.GetCollectibleVehiclesList(false, true)
                                                                      : std::vector<std::string>{};
    UpdateCollectiblePools();
}

// Makes the models that collectible customers or vehicles can wear. An active collectible gets the
// tuned number of copies, an inactive one gets a single disabled copy, which EnableNewCollectibles
// can switch on later without creating anything. With 3 copies, one active and one inactive
// template give a pool of 4.
void SimManager::BuildCollectiblePool(const std::vector<Engine::WeakRef<Engine::GameObject>>* templates,
                                      const std::vector<std::string>& active, std::vector<CollectibleObject>& pool)
{
    pool.clear();
    if (templates == nullptr)
        return;
    for (const auto& entry : *templates)
    {
        const Engine::GameObject* prefab = entry.Get();
        if (prefab == nullptr)
            continue;
        const bool enabled = Contains(active, prefab->GetName());
        // A negative number counts as 0 copies, which leaves an active collectible without a model
        // in the pool.
        const int copies = enabled ? std::max(0, m_NumberOfCollectiblesToSpawn) : 1;
        for (int i = 0; i < copies; ++i)
        {
            Engine::GameObject* copy = Engine::Instantiate(prefab, GetTransform());
            // The engine may give a copy a name of its own, so the template's name is put back:
            // EnableNewCollectibles finds a model's collectible by comparing names.
            copy->SetName(prefab->GetName());
            pool.emplace_back(copy, enabled);
        }
    }
    // The getters take the first free entry, so without the shuffle the copies of the first
    // template would be used up before another one appears.
    Shuffle(pool);
}

// Without a MapLoader both pools are emptied, and the collectible getters then find nothing.
void SimManager::UpdateCollectiblePools()
{
    const MapLoader* loader = MapLoader::Instance();
    BuildCollectiblePool(loader != nullptr ? loader->CollectibleCustomerModelPrefabs() : nullptr,
                         m_ActiveCollectibleCustomers, m_CollectibleCustomerModels);
    BuildCollectiblePool(loader != nullptr ? loader->CollectibleVehicleModelPrefabs() : nullptr,
                         m_ActiveCollectibleVehicles, m_CollectibleVehicleModels);
}

// Refreshes the active names and switches on models that have become active. It works in one
// direction: a model once enabled stays so, even if its name leaves the list. No copies are added,
// so a newly enabled collectible has its single model until the pools are built again.
void SimManager::EnableNewCollectibles()
{
    const Services& services = GetServices();
    m_ActiveCollectibleCustomers = services.GetCollectibleCustomersList ? services.GetCollectibleCustomersList(false, true)
                                                                        : std::vector<std::string>{};
    m_ActiveCollectibleVehicles = services.GetCollectibleVehiclesList ? services.GetCollectibleVehiclesList(false, true)
                                                                      : std::vector<std::string>{};
    for (CollectibleObject& entry : m_CollectibleCustomerModels)
        if (const Engine::GameObject* model = entry.m_Model.Get(); model != nullptr && !entry.m_IsEnabled)
            entry.m_IsEnabled = Contains(m_ActiveCollectibleCustomers, model->GetName());
    for (CollectibleObject& entry : m_CollectibleVehicleModels)
        if (const Engine::GameObject* model = entry.m_Model.Get(); model != nullptr && !entry.m_IsEnabled)
            entry.m_IsEnabled = Contains(m_ActiveCollectibleVehicles, model->GetName());
}

// ---- registration ----------------------------------------------------------------------------------------

void SimManager::RegisterType()
{
    // The struct is registered before the component, because the component's field
    // m_theaterExitList is a list of it. The text names are the keys of the fields in the
    // registry, so renaming a member in code does not change them, and a new scene field needs its
    // own line here.
    Engine::ComponentRegistry::RegisterStruct<TheaterExitPathList>("SimManager.TheaterExitPathList")
        .Field("m_ExitPath", &TheaterExitPathList::m_ExitPath);
    Engine::ComponentRegistry::RegisterComponent<SimManager>("SimManager")
        .Field("m_TrafficFlowParkingLot", &SimManager::m_TrafficFlowParkingLot)
        .Field("m_Stations", &SimManager::m_Stations)
        .Field("m_NonInteractiveStations", &SimManager::m_NonInteractiveStations)
        .Field("m_Theaters", &SimManager::m_Theaters)
        .Field("m_DriveIns", &SimManager::m_DriveIns)
        .Field("m_PostTheaterStations", &SimManager::m_PostTheaterStations)
        .Field("m_Teleporters", &SimManager::m_Teleporters)
        .Field("m_StaffRoom", &SimManager::m_StaffRoom)
        .Field("m_DriveInTicketBooth", &SimManager::m_DriveInTicketBooth)
        .Field("m_DriveThru", &SimManager::m_DriveThru)
        .Field("m_VehiclesPool", &SimManager::m_VehiclesPool)
        .Field("m_CustomersPool", &SimManager::m_CustomersPool)
        .Field("m_AmbientVehiclesPool", &SimManager::m_AmbientVehiclesPool)
        .Field("m_AmbientWaterVehiclesPool", &SimManager::m_AmbientWaterVehiclesPool)
        .Field("m_PropsObjectPool", &SimManager::m_PropsObjectPool)
        .Field("m_BuildingEntrances", &SimManager::m_BuildingEntrances)
        .Field("m_OffscreenExits", &SimManager::m_OffscreenExits)
        .Field("m_RepopulateStationsPoint", &SimManager::m_RepopulateStationsPoint)
        .Field("m_TheaterExitPath", &SimManager::m_TheaterExitPath)
        .Field("m_NightMap", &SimManager::m_NightMap)
        .Field("m_theaterExitList", &SimManager::m_theaterExitList)
        .Field("m_RepopulateTicketsPoint", &SimManager::m_RepopulateTicketsPoint)
        .Field("m_TheatersOnSecondFloor", &SimManager::m_TheatersOnSecondFloor)
        .Field("m_BillboardPosters", &SimManager::m_BillboardPosters)
        .Field("m_Emojis", &SimManager::m_Emojis)
        .Field("m_VIPPosition", &SimManager::m_VIPPosition)
        .Field("m_AmbientManager", &SimManager::m_AmbientManager)
        .Field("m_PreviewMaterial", &SimManager::m_PreviewMaterial)
        .Field("m_SelectedMaterial", &SimManager::m_SelectedMaterial)
        .Field("m_DecorationsLoader", &SimManager::m_DecorationsLoader)
        .Field("m_customEventMapPrefabManager", &SimManager::m_customEventMapPrefabManager)
        .Field("m_SpecialCustomersPool", &SimManager::m_SpecialCustomersPool)
        .Field("m_SpecialStations", &SimManager::m_SpecialStations)
        .Field("m_SpecialTheaters", &SimManager::m_SpecialTheaters)
        .Field("m_SpecialDisplays", &SimManager::m_SpecialDisplays);
}
