/*
 * Decides whether a station's purchase marker is visible and can be tapped, and opens the build
 * office on a tap. Start subscribes to the events that can change the answer and runs the first
 * check; later balance, act and construction events run UpdateIndicatorState again. The marker
 * object's active state doubles as the selectable state that CanSelect reads. An update of the
 * indicator's own station hides the marker and drops the listeners, so later events no longer
 * reach it.
 */
#include "ui/StationPurchaseIndicator.h"

#include "audio/AudioManagerBehaviour.h"
#include "audio/UIAudioLookup.h"
#include "boot/GameManager.h"
#include "core/Cost.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "goals/ActsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "world/MapLoader.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/World/BoxCollider.h"

const AnimationKey StationPurchaseIndicator::STATION{"Station"};
const AnimationKey StationPurchaseIndicator::SELECT{"Select"};

void StationPurchaseIndicator::SetStation(Station* station)
{
    m_Station = station;
}

Station* StationPurchaseIndicator::FindStation()
{
    // The parents are searched only while the reference is empty, and the result is kept, so a
    // station given by SetStation or by scene data takes precedence.
    if (m_Station.Get() == nullptr)
        m_Station = GetGameObject()->GetComponentInParent<Station>(true);
    return m_Station.Get();
}

Engine::GameObject* StationPurchaseIndicator::Marker() const
{
    Engine::GameObject* marker = m_Disabler.Get();
    return marker != nullptr ? marker : GetGameObject();
}

void StationPurchaseIndicator::CreateBoxCollider(Engine::Vector3 size)
{
    Engine::GameObject* marker = Marker();
    // An existing box is reused, so calling this again resizes the tap area instead of adding a
    // second collider.
    auto* box = marker->GetComponent<Engine::World::BoxCollider>();
    if (box == nullptr)
        box = marker->AddComponent<Engine::World::BoxCollider>();
    box->SetSize(size);
    m_BoxCollider = box;
}

void StationPurchaseIndicator::Start()
{
    const GameManager* game = GameManager::Instance();
    Station* station = FindStation();
    // Returning here subscribes to nothing and leaves the marker in the state it already had.
    if (game == nullptr || !game->BootflowComplete || station == nullptr)
        return;
    // Old handles go first, so running this again cannot leave two sets of listeners.
    RemoveHandles();
    m_Handles.push_back(
        EventManager::AddListener(this, &StationPurchaseIndicator::OnUpdateStation, station->StationID()));
    m_Handles.push_back(EventManager::AddListener(EventManager::EventDelegate<GameEvents::CurrencyUpdated>(
        [this](const GameEvents::CurrencyUpdated&) { UpdateIndicatorState(false); })));
    m_Handles.push_back(EventManager::AddListener(EventManager::EventDelegate<GameEvents::ActsRefreshedEvent>(
        [this](const GameEvents::ActsRefreshedEvent&) { UpdateIndicatorState(false); })));
    m_Handles.push_back(
        EventManager::AddListener(EventManager::EventDelegate<GameEvents::StationConstructionCompletedEvent>(
            [this](const GameEvents::StationConstructionCompletedEvent&) { UpdateIndicatorState(false); })));
    SetShown(false);
    UpdateIndicatorState(true);
}

void StationPurchaseIndicator::OnDestroy()
{
    RemoveHandles();
}

void StationPurchaseIndicator::RemoveHandles()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}

void StationPurchaseIndicator::SetShown(bool shown)
{
    // Collider and marker are switched together, so a hidden marker leaves no tap area behind.
    if (Engine::World::BoxCollider* box = m_BoxCollider.Get())
        box->SetEnabled(shown);
    if (Engine::GameObject* marker = m_Disabler.Get())
        marker->SetActive(shown);
}

bool StationPurchaseIndicator::CanSelect() const
{
    // This asks for m_Disabler itself, not Marker(), so an indicator without one cannot be
    // selected. An inactive parent also rules out selection.
    const Engine::GameObject* marker = m_Disabler.Get();
    return marker != nullptr && marker->GetActiveInHierarchy();
}

void StationPurchaseIndicator::UpdateIndicatorState(bool fromOnStart)
{
    // Events that arrive while a map loads are ignored; the call from Start passes true to get
    // past this test.
    if (!fromOnStart)
        if (const MapLoader* loader = MapLoader::Instance(); loader != nullptr && loader->IsLoading())
            return;
    // Hiding first means that each early return below leaves the marker hidden, and only the last
    // line shows it.
    SetShown(false);
    Station* station = FindStation();
    // A finished, unlocked station has nothing left to buy. One that is unlocked but still under
    // construction goes on to the tests below.
    if (station == nullptr || (station->IsUnlocked() && !station->IsUnderConstruction()))
        return;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Station* record = map != nullptr ? map->GetStation(station->StationID()) : nullptr;
    if (record == nullptr)
        return;
    // The count is read once: asking whether the price is affordable changes nothing.
    const std::int64_t owned = record->GetCount();
    const std::optional<Cost> cost = record->GetCostAfter(owned);
    // No price means no marker. A premium price passes even when the balance does not cover it,
    // while a regular one must be affordable.
    if (!cost || (!cost->IsPremium() && !cost->CanAfford()))
        return;
    // The index is compared with the number owned, so only one instance qualifies at a time: with
    // 2 owned, index 2 passes while 1 and 3 stay hidden.
    if (station->StationIndex() != owned)
        return;
    const QSDK::JSONNode allowed = GameDocuments::GetTuning("game")
                                       .Get("3DStationPurchaseIndicatorsEnabled")
                                       .Get(cost->IsPremium() ? "Premium" : "Regular");
    // Only a boolean true lets the marker show; a value of another type hides it just as false
    // does.
    if (!allowed.IsBool() || !allowed.GetBool())
        return;
    // The script is called only when acts are enabled and the other tests have passed; a nonzero
    // answer means locked.
    if (ActsManager::IsEnabled() &&
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(IS_LOCKED_WITH_ACTS), QSDK::Param(station->StationID()))
                .GetLong() != 0)
        return;
    SetShown(true);
}

void StationPurchaseIndicator::OnUpdateStation(const GameEvents::UpdateStationEvent& e)
{
    const Station* station = m_Station.Get();
    // Instances of a station share its ID, so the index is needed to tell this one from its
    // siblings.
    if (station == nullptr || e.m_StationIndex != station->StationIndex())
        return;
    SetShown(false);
    // Dropping the handles makes the hiding last: otherwise the next balance change would run the
    // check again. This removes the very listener that is being called.
    RemoveHandles();
}

void StationPurchaseIndicator::OnWorldSelect()
{
    const Station* station = m_Station.Get();
    if (ScreenIDObject* office = m_ManagersOfficeID.Get(); office != nullptr && station != nullptr)
        office->ShowNew(false, {std::string("StationsID"), station->StationID()});
    // The sound does not depend on the office having been opened.
    if (const AudioManagerBehaviour* audio = AudioManagerBehaviour::Instance())
        if (UIAudioLookup* lookup = audio->GetLookup())
            lookup->PlayEvent(SELECT, {STATION});
}

void StationPurchaseIndicator::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationPurchaseIndicator>("StationPurchaseIndicator")
        .Field("m_Station", &StationPurchaseIndicator::m_Station)
        .Field("m_ManagersOfficeID", &StationPurchaseIndicator::m_ManagersOfficeID)
        .Field("m_Disabler", &StationPurchaseIndicator::m_Disabler);
}
