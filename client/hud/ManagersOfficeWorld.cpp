/*
 * Tracks which stations the player could buy next and reports whether one is affordable. Two steps
 * share m_PurchasableStations: UpdatePurchasableStations recomputes the set from tuning, world
 * instances and a script call, then calls UpdateIndicatorState, which compares prices with the
 * player's funds. Currency updates run only the second step; act refreshes, purchases and finished
 * constructions run both. The class also answers taps on the building and serves as a camera
 * target.
 */
#include "hud/ManagersOfficeWorld.h"

#include "boot/GameManager.h"
#include "core/Cost.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"
#include "world/CameraFocus.h"
#include "world/MapLoader.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <algorithm>

const AnimationKey ManagersOfficeWorld::SELECT{"Select"};

void ManagersOfficeWorld::Awake()
{
    const GameManager* game = GameManager::Instance();
    // Before the boot flow is complete no listener is added; Start still fills the set once.
    if (game == nullptr || !game->BootflowComplete)
        return;
    // Cash changes what is affordable, not what is on offer, so the scan with its script calls is
    // not repeated here.
    m_Handles.push_back(EventManager::AddListener(EventManager::EventDelegate<GameEvents::CurrencyUpdated>(
        [this](const GameEvents::CurrencyUpdated&) { UpdateIndicatorState(); })));
    m_Handles.push_back(EventManager::AddListener(EventManager::EventDelegate<GameEvents::ActsRefreshedEvent>(
        [this](const GameEvents::ActsRefreshedEvent&) { UpdatePurchasableStations(false); })));
    m_Handles.push_back(
        EventManager::AddListener(EventManager::EventDelegate<GameEvents::StationPurchasedEvent>(
            [this](const GameEvents::StationPurchasedEvent&) { UpdatePurchasableStations(false); })));
    m_Handles.push_back(
        EventManager::AddListener(EventManager::EventDelegate<GameEvents::StationConstructionCompletedEvent>(
            [this](const GameEvents::StationConstructionCompletedEvent&)
            { UpdatePurchasableStations(false); })));
    UpdateIndicatorState();
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap())
        map->UpdateManagerList();
}

void ManagersOfficeWorld::Start()
{
    // Passing true skips the loading test, so the first fill happens even while the map is still
    // loading.
    UpdatePurchasableStations(true);
}

void ManagersOfficeWorld::OnDestroy()
{
    // The listeners capture this, so they have to be gone before the object is.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
    m_PurchasableStations.clear();
}

bool ManagersOfficeWorld::Contains(const std::string& stationID) const
{
    return std::find(m_PurchasableStations.begin(), m_PurchasableStations.end(), stationID) !=
           m_PurchasableStations.end();
}

void ManagersOfficeWorld::Remove(const std::string& stationID)
{
    m_PurchasableStations.erase(
        std::remove(m_PurchasableStations.begin(), m_PurchasableStations.end(), stationID),
        m_PurchasableStations.end());
}

// Updates the set in place instead of rebuilding it, so ids that stay keep their position and new
// ones go to the end. Without a map the set is left as it is, and the indicator is still
// refreshed.
void ManagersOfficeWorld::UpdatePurchasableStations(bool fromOnStart)
{
    if (!fromOnStart)
        if (const MapLoader* loader = MapLoader::Instance(); loader != nullptr && loader->IsLoading())
            return;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const SimManager* sim = SimManager::Instance();
    if (map != nullptr)
        for (const auto& [stationID, station] : map->Stations())
        {
            const std::optional<Cost> cost = station->GetCost();
            // Fully owned or premium-priced stations leave the set before the script is asked
            // about them. A station with no cost passes this test, but UpdateIndicatorState does
            // not count it as affordable.
            if (station->GetCount() >= station->Max() || (cost && cost->IsPremium()))
            {
                Remove(stationID);
                continue;
            }
            bool building = false;
            const std::vector<Engine::WeakRef<Station>>* instances =
                sim != nullptr ? sim->GetStationsById(stationID) : nullptr;
            // One instance under construction is enough to keep the station out; the event for a
            // finished construction runs this scan again.
            for (std::size_t i = 0; instances != nullptr && i < instances->size(); ++i)
                if (const Station* instance = (*instances)[i].Get();
                    instance != nullptr && instance->IsUnderConstruction())
                    building = true;
            if (building)
                Remove(stationID);
            // Any result other than zero means locked. The script is called once per remaining
            // station in each scan.
            if (QSDK::Plugin::CallQSDKFunction(QSDK::Param("IsStationLockedWithActsForPurchase"),
                                               QSDK::Param(stationID))
                    .GetLong() != 0)
            {
                // Locked behind acts now: it leaves the set, so that nothing announces it.
                Remove(stationID);
                continue;
            }
            // The Contains test keeps each id in the set once, however often the scan runs.
            if (!building && !Contains(stationID))
                m_PurchasableStations.push_back(stationID);
        }
    UpdateIndicatorState();
}

void ManagersOfficeWorld::UpdateIndicatorState()
{
    bool canBuild = false;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    for (const std::string& stationID : m_PurchasableStations)
    {
        // The record is looked up again from the id each time; an id the current map does not know
        // is skipped.
        const MapsTuning::Station* station = map != nullptr ? map->GetStation(stationID) : nullptr;
        const std::optional<Cost> cost = station != nullptr ? station->GetCost() : std::nullopt;
        if (cost && cost->CanAfford())
        {
            canBuild = true;
            break;
        }
    }
    if (Engine::GameObject* indicator = m_Indicator.Get())
        indicator->SetActive(canBuild);
    // Raised on every check, even when the answer is the same as before, so listeners must accept
    // repeats.
    EventManager::Raise(GameEvents::StationBuildAvailabilityUpdated(canBuild));
}

void ManagersOfficeWorld::OnWorldSelect()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(m_SelecteScreen.Get(), false);
    if (UIRegister* entry = m_UIRegister.Get())
        entry->PlayEvent(SELECT);
}

// Without a camera focus the building's own position is used, while ZoomLevel answers 0 and Focus
// does nothing.
Engine::Vector3 ManagersOfficeWorld::Position() const
{
    const CameraFocus* focus = m_CameraFocus.Get();
    return focus != nullptr ? focus->Position() : GetTransform()->GetPosition();
}

float ManagersOfficeWorld::ZoomLevel() const
{
    const CameraFocus* focus = m_CameraFocus.Get();
    return focus != nullptr ? focus->ZoomLevel() : 0.0f;
}

void ManagersOfficeWorld::Focus(float time)
{
    if (CameraFocus* focus = m_CameraFocus.Get())
        focus->Focus(time);
}

void ManagersOfficeWorld::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagersOfficeWorld>("ManagersOfficeWorld")
        .Field("m_SelecteScreen", &ManagersOfficeWorld::m_SelecteScreen)
        .Field("m_CameraFocus", &ManagersOfficeWorld::m_CameraFocus)
        .Field("m_UIRegister", &ManagersOfficeWorld::m_UIRegister)
        .Field("m_Indicator", &ManagersOfficeWorld::m_Indicator);
}
