/*
 * Runs one station of a map: which of its parts are shown, its capacity and service time, its
 * waiting lines, its manager, its construction countdown and the camera's view of it. ApplyLevels
 * is the hub: startup, update events and the end of construction go through it to UpdateLevels,
 * which asks the script for the state, reads the team document and tuning, then refreshes parts,
 * figures, lines, staff and manager in that order. Part names from tuning are resolved through a
 * merged name table, so BuildMergedTransformDict has to run before levels are applied. Upgrade
 * previews are temporary and remember what they changed, so that ClearPreview can undo them before
 * levels are worked out again.
 */
#include "stations/Station.h"

#include "tuning/maps/Station.h"
#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CameraEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/ServerTime.h"
#include "core/Updater.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"
#include "managers/ManagerWorld.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/CustomerType.h"
#include "simulation/EmojiData.h"
#include "simulation/SimManager.h"
#include "simulation/SimResources.h"
#include "stations/Cleaner.h"
#include "stations/Employee.h"
#include "stations/Line.h"
#include "stations/NewStationMarker.h"
#include "stations/StationConstructionFX_Temp.h"
#include "stations/StationConstructionManager.h"
#include "stations/Waypoint.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/ScreenIDObject.h"
#include "ui/StationPurchaseIndicator.h"
#include "ui/UIRegister.h"
#include "ui/UpgradePoof.h"
#include "world/CameraFocus.h"
#include "world/MapEditorManagerUtils.h"
#include "world/MaterialOverride.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/HierarchyGeneration.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/Collider.h"
#include "Engine/World/Material.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/SkinnedMeshRenderer.h"
#include "Engine/World/TextMesh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>

namespace
{
constexpr const char* STATION_VISUALS = "station_visuals";
constexpr const char* UPGRADES = "Upgrades";
constexpr const char* ENABLE = "enable";
constexpr const char* DISABLE = "disable";
constexpr const char* LOCKED = "Locked";
constexpr const char* CONSTRUCTION = "Construction";
constexpr const char* UNLOCKED = "Unlocked";

// An empty text counts as blank too, because all_of over no characters is true. The lambda takes
// unsigned char because isspace is undefined for negative values, which a plain char can hold for
// non-ASCII text.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Puts the station's ID and index behind the function name, the argument order shared by the
// script questions about a single station instance. The index is widened to 64 bits to pick the
// integer form of Param.
QSDK::Param CallScript(const char* function, const std::string& stationID, int stationIndex)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(stationID),
                                          QSDK::Param(static_cast<std::int64_t>(stationIndex)));
}

// What "GetStationUpdateState" answered, one entry per question; an entry it could not answer in the
// expected form is left empty and asked on its own where it is used.
struct UpdateAnswers
{
    std::optional<std::int64_t> FinishTime;
    std::optional<bool> BuildState;
    QSDK::JSONNode Stats;
    std::optional<std::string> Manager;
};

// Asks for finish time, build state, stats and manager in one script call instead of four. Each
// entry is checked by itself, so one malformed entry leaves the other three usable.
UpdateAnswers AskUpdateState(const std::string& stationID, int stationIndex)
{
    UpdateAnswers answers;
    const QSDK::JSONNode answer = CallScript("GetStationUpdateState", stationID, stationIndex).GetJSONNode();
    if (answer == nullptr || !answer.IsValid() || !answer.IsObject())
        return answers;
    if (const QSDK::JSONNode finish = answer.Get("FinishTime"); finish != nullptr && finish.IsNumber())
        answers.FinishTime = finish.GetLong();
    if (const QSDK::JSONNode building = answer.Get("BuildState"); building != nullptr && building.IsBool())
        answers.BuildState = building.GetBool();
    // Unlike the other entries, the stats are taken in whatever non-null form they have; their
    // content is checked later by ReadStationStats. A malformed but present node is therefore
    // reported there and not asked for again.
    if (const QSDK::JSONNode stats = answer.Get("Stats"); stats != nullptr && stats.IsValid() && !stats.IsNull())
        answers.Stats = stats;
    if (const QSDK::JSONNode manager = answer.Get("Manager"); manager != nullptr && manager.IsString())
        answers.Manager = manager.GetString();
    return answers;
}

// The names of an "enable" or "disable" array.
std::vector<std::string> Names(const QSDK::JSONNode& array)
{
    std::vector<std::string> names;
    const std::int64_t count = array.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
        names.push_back(array.Get(i).GetString());
    return names;
}

// Each name of an "enable" or "disable" array in turn, for a list used once (no copy of the names).
template <class Visit> void ForEachName(const QSDK::JSONNode& array, Visit&& visit)
{
    const std::int64_t count = array.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
        visit(array.Get(i).GetString());
}

// Pairs keys with values by index and stops at the shorter list, so three keys with two values
// merge two pairs. A key that is already in the map is overwritten, which makes the order of the
// calls decide who wins.
template <class Key, class Value>
void MergeInto(std::map<std::string, Value>& merged, const std::vector<Key>& keys,
               const std::vector<Value>& values)
{
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i)
        merged[keys[i]] = values[i];
}
} // namespace

// The material passed in is the one the renderer had before the preview replaced it; ClearPreview
// puts it back. One constructor fills the mesh renderer and the other the skinned one, so an entry
// has one of the two set.
Station::MeshMaterial::MeshMaterial(Engine::World::MeshRenderer* renderer, Engine::World::Material* material)
    : m_Renderer(renderer), m_Material(material)
{
}

Station::MeshMaterial::MeshMaterial(Engine::World::SkinnedMeshRenderer* renderer,
                                    Engine::World::Material* material)
    : m_SkinnedRenderer(renderer), m_Material(material)
{
}

// ---- identity and state ------------------------------------------------------------------------

CameraFocus* Station::GetCameraFocus() const
{
    return m_CameraFocus.Get();
}

Waypoint* Station::GetStationWaypoint() const
{
    return m_StationWayPoint.Get();
}

EmojiData* Station::GetAtCapacityEmoji() const
{
    return m_LineTooLongEmoji.Get();
}

// Falls back to the emoji for a line that is too long when the station has none of its own for a
// failed action. The result is null when neither is set.
EmojiData* Station::GetActionFailedEmoji() const
{
    EmojiData* failed = m_ActionFailedEmoji.Get();
    return failed != nullptr ? failed : m_LineTooLongEmoji.Get();
}

// A manager ID made of nothing but spaces counts as no manager, as an empty one does.
bool Station::HasManagerAssigned() const
{
    return !IsBlank(ManagerID);
}

// Owning the station is not enough: an owned station that is still being built is not unlocked
// here. m_Unlocked alone means owned, so code that must tell the two apart has to choose between
// the field and this method.
bool Station::IsUnlocked() const
{
    return m_Unlocked && (!m_ConstructionTimer || m_ConstructionTimer->Elapsed());
}

bool Station::IsUnderConstruction() const
{
    return m_ConstructionTimer && !m_ConstructionTimer->Elapsed();
}

// Points into the optional that holds the timer, and is null when there is none. UpdateLevels
// replaces or resets that optional, so the pointer must not be kept across a level update.
const ServerTimer* Station::GetConstructionTimer() const
{
    return m_ConstructionTimer ? &*m_ConstructionTimer : nullptr;
}

bool Station::BootflowComplete()
{
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->BootflowComplete;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Station::Awake()
{
    // Until the boot flow is complete nothing is built or applied here. Start makes the same check
    // again, so a station that wakes too early still gets its levels if the boot flow has finished
    // by then.
    if (!BootflowComplete())
        return;
    BuildMergedTransformDict();
    ApplyLevels("");
}

// The boost is read again on enabling because the listener that keeps it current was removed while
// the station was disabled.
void Station::OnEnable()
{
    if (BootflowComplete())
    {
        UpdateManagerBoost();
        AddManagersDataListener();
    }
    // On the first enable m_Started is still false and Start adds these listeners. Later enables
    // add them here, because OnDisable removed them; without the flag the first enable would
    // register them twice.
    if (m_Started)
        AddStartupListeners();
}

// The order matters. ApplyLevels settles ownership and the construction timer, which the purchase
// indicator reads; the tuning flags are loaded before CheckIfFullyComplete uses them; and
// m_Initialized is set last.
void Station::Start()
{
    if (BootflowComplete())
    {
        BuildMergedTransformDict();
        ApplyLevels("");
    }
    AddStartupListeners();
    m_Started = true;

    if (UIRegister* entry = m_UIRegister.Get())
    {
        if (MapEditorManagerUtils::GetIsMapEditor())
            entry->SetDynamicKeys(
                {AnimationKey(m_StationID), AnimationKey(MapEditorManagerUtils::GetActiveItemId())});
        else if (m_StationIndex <= 0)
            entry->SetDynamicKeys({AnimationKey(m_StationID)});
        else
            entry->SetDynamicKeys({AnimationKey(m_StationID), AnimationKey(std::to_string(m_StationIndex))});
    }

    const QSDK::JSONNode game = GameManager::GetTuning("game");
    m_StationCompletePresentationActive = game.Get("StationCompletePresentationActive").GetBool();
    m_StationCompleteCheerPercent = static_cast<float>(game.Get("StationCompleteCheerPercent").GetDouble());

    CheckIfFullyComplete();
    UpdateNewStationMarker();
    TryCreate3DPurchaseIndicator(game);
    // Set after the first ApplyLevels calls, so a station already owned at load shows its unlocked
    // parts at once. From here on, a change from not owned to owned sets
    // AwaitingUnlockPresentation in UpdateLevels.
    m_Initialized = true;
}

void Station::OnDisable()
{
    RemoveListeners();
}

void Station::OnDestroy()
{
    Updateable::OnDestroy();
    // Harmless after OnDisable has run: the handles were cleared there, so none is removed twice.
    RemoveListeners();
}

void Station::AddManagersDataListener()
{
    m_Handles.push_back(EventManager::AddListener(this, &Station::OnManagersDataUpdated));
}

// Registers the listeners whose handles RemoveListeners gives back. It must not run twice without
// a removal between, or each of these events would be handled twice.
void Station::AddStartupListeners()
{
    m_Handles.push_back(EventManager::AddListener(this, &Station::OnUpdateStationEvent, m_StationID));
    m_Handles.push_back(EventManager::AddListener(this, &Station::OnSelectedUpgrade, m_StationID));
    m_Handles.push_back(EventManager::AddListener(this, &Station::OnActiveBoostRefresh));
    m_Handles.push_back(EventManager::AddListener(this, &Station::OnHoverManager));
}

void Station::RemoveListeners()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}

void Station::OnUpdateStationEvent(const GameEvents::UpdateStationEvent& e)
{
    // Instances of the same station share an ID, and the listener is registered by ID alone, so
    // the index has to be compared here to leave the others untouched.
    if (e.m_StationId == m_StationID && e.m_StationIndex == m_StationIndex)
        ApplyLevels(e.m_Upgrade);
}

void Station::OnActiveBoostRefresh(const GameEvents::ActiveBoostRefreshEvent&)
{
    SetStationStats();
}

void Station::OnHoverManager(const GameEvents::HoverManagerEvent& e)
{
    if (e.m_StationId == m_StationID && e.m_StationIndex == m_StationIndex)
        HoverOverManager();
}

void Station::OnManagersDataUpdated(const GameEvents::ManagersDataUpdated&)
{
    UpdateManagerBoost();
}

// The parent's names go in first and the station's own second, so on a shared name the station's
// part wins. If both list "Roof", FindPart("Roof") returns the station's own. Clearing first drops
// names that have since left the lists.
void Station::BuildMergedTransformDict()
{
    m_MergedTransformDict.clear();
    MergeInto(m_MergedTransformDict, m_ParentTransformDict.m_Keys, m_ParentTransformDict.m_Values);
    MergeInto(m_MergedTransformDict, m_TransformDict.m_Keys, m_TransformDict.m_Values);
}

void Station::RegisterForTicks()
{
    // A station can be found under construction by many level updates; the flag keeps it from
    // being registered with the updater more than once.
    if (m_RegisteredForTicks)
        return;
    m_RegisteredForTicks = true;
    Updater::Instance()->RegisterForUpdate(this);
}

// ---- stats and manager -------------------------------------------------------------------------

void Station::SetStationStats()
{
    ApplyStationStats(CallScript("GetStationStats", m_StationID, m_StationIndex).GetJSONNode());
}

// Takes the two entries of "capacity" as the active and per-line maximum, and "duration" as the
// service time. With {"capacity": [2, 6], "duration": 4.5} the result is 2 active, 6 per line and
// 4.5. A missing duration or fewer than two counts gives nullopt rather than partly filled
// figures.
std::optional<Station::StationFigures> Station::ReadStationStats(const QSDK::JSONNode& stats)
{
    const QSDK::JSONNode capacity = stats != nullptr ? stats.Get("capacity") : QSDK::JSONNode();
    if (capacity == nullptr || capacity.GetChildCount() < 2 || !stats.HasKey("duration"))
        return std::nullopt;
    return StationFigures{static_cast<int>(capacity.Get(std::int64_t{0}).GetLong()),
                          static_cast<int>(capacity.Get(std::int64_t{1}).GetLong()),
                          static_cast<float>(stats.Get("duration").GetDouble())};
}

void Station::ApplyStationStats(const QSDK::JSONNode& stats)
{
    ApplyStationStats(ReadStationStats(stats));
}

// With no figures the old capacity and time stay in force and the error is logged. The event is
// raised in both cases, so listeners must not take it as proof that a value changed.
void Station::ApplyStationStats(const std::optional<StationFigures>& figures)
{
    if (!figures)
    {
        Engine::Debug::LogError(
            "GetStationStats for " + m_StationID + " " + std::to_string(m_StationIndex) +
            " has no \"capacity\" of two counts and \"duration\"; the figures stay as they were");
    }
    else
    {
        m_MaxActive = figures->MaxActive;
        m_MaxPerLine = figures->MaxPerLine;
        m_ActionTime = figures->ActionTime;
    }
    EventManager::Raise(GameEvents::StationActionDurationChanged());
}

// Resets the factor to 1 before looking for a power, so a manager whose power no longer applies
// leaves no trace. A "Duration" of 0.5 sets the factor to 0.5; 0, a negative number, infinity or
// NaN leaves it at 1 with a warning.
void Station::UpdateManagerBoost()
{
    m_DeltaTimeModifier = 1.0f;
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap())
    {
        const QSDK::JSONNode powers = map->GetPowersImpactingStation(m_StationID, m_StationIndex);
        if (powers != nullptr && powers.HasKey("Duration"))
        {
            const double duration = powers.Get("Duration").GetDouble();
            // A factor of 0 or less would stop (or reverse) every service of the station.
            if (std::isfinite(duration) && duration > 0.0)
                m_DeltaTimeModifier = static_cast<float>(duration);
            else
                Engine::Debug::LogWarning("The \"Duration\" power of " + m_StationID + " is " +
                                          std::to_string(duration) + ", not a positive factor; 1 is used");
        }
    }
    EventManager::Raise(GameEvents::StationActionDurationChanged());
}

// Shows the manager first and then reads the stats again, so the figures are those the script
// gives after the assignment.
void Station::AssignManager(const std::string& managerID)
{
    ShowManager(managerID);
    SetStationStats();
}

// Keeps ManagerID and the visible figure in step. The ID is stored even when there is no container
// or figure to show it. Passing the ID already set changes nothing, so a level update does not set
// up the same figure again, while an empty ID removes it.
void Station::ShowManager(const std::string& managerID)
{
    ManagerWorld* figure = nullptr;
    if (Engine::GameObject* container = m_ManagerContainer.Get())
        figure = container->GetComponent<ManagerWorld>();
    if (managerID.empty())
    {
        ManagerID.clear();
        if (figure != nullptr)
            figure->RemoveManager();
    }
    else if (managerID != ManagerID)
    {
        ManagerID = managerID;
        if (figure != nullptr)
            figure->SetManager(managerID);
    }
}

// Moves the camera to the manager's container plus m_ManagerPositionDelta. Without a manager or a
// container there is nothing to look at and no event is raised.
void Station::HoverOverManager()
{
    const Engine::GameObject* container = m_ManagerContainer.Get();
    if (ManagerID.empty() || container == nullptr)
        return;
    EventManager::Raise(GameEvents::FocusCameraEvent(
        container->GetTransform()->GetPosition() + m_ManagerPositionDelta, 10.0f, 0.5f));
}

// ---- lines and service -------------------------------------------------------------------------

Line* Station::GetShortestLine()
{
    // m_ShortestLines is a member used as scratch space, which saves an allocation per call. It is
    // emptied again before returning so that no raw line pointers stay in it.
    m_ShortestLines.clear();
    int smallest = std::numeric_limits<int>::max();
    for (const auto& entry : m_Lines)
        if (const Line* line = entry.Get())
            smallest = std::min(smallest, line->GetNumOfPeopleInLineAndMovingToLine());
    for (const auto& entry : m_Lines)
        if (Line* line = entry.Get();
            line != nullptr && line->GetNumOfPeopleInLineAndMovingToLine() == smallest)
            m_ShortestLines.push_back(line);
    if (m_ShortestLines.empty())
        return nullptr;
    Line* chosen = m_ShortestLines[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(m_ShortestLines.size())))];
    m_ShortestLines.clear();
    return chosen;
}

// Null when there are no lines, and also when the line picked has since been destroyed, so callers
// must check the result.
Line* Station::GetRandomLine()
{
    if (m_Lines.empty())
        return nullptr;
    return m_Lines[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_Lines.size())))]
        .Get();
}

// Returns the line chosen so the caller knows where the customer went. On null the customer was
// not added and onArrive was not handed to a line, so the caller has to deal with the customer
// itself.
Line* Station::AddPersonToLine(Customer* customer, std::function<void()> onArrive)
{
    Line* line = GetShortestLine();
    if (line != nullptr)
        line->AddCustomerToLine(customer, std::move(onArrive));
    return line;
}

// One line with room is enough for the station to accept people. With a maximum of 4, counts of 4
// and 3 mean there is room, while 4 and 4 mean it is full. A station without live lines counts as
// full.
bool Station::IsAtCapacity()
{
    for (const auto& entry : m_Lines)
        if (const Line* line = entry.Get();
            line != nullptr && line->GetNumOfPeopleInLineAndMovingToLine() < m_MaxPerLine)
            return false;
    return true;
}

// A negative OverrideActionTime means no override. Zero is a real override and makes the action
// time 0, so the comparison must stay >= and not >.
float Station::GetActionTime() const
{
    return OverrideActionTime >= 0.0f ? OverrideActionTime : m_ActionTime;
}

// Books one finished service with the script and returns the regular currency it earned. The
// script's answer is the source of the new totals and balance; nothing is added up here. A null
// customer is accepted: it counts as not special.
double Station::OnActionTimerComplete(Customer* customer, bool isBusCustomer)
{
    const bool special = customer != nullptr && customer->GetCustomerType() != CustomerType::Normal;
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStationTransaction"), QSDK::Param(m_StationID),
                                       QSDK::Param(static_cast<std::int64_t>(m_StationIndex)),
                                       QSDK::Param(isBusCustomer), QSDK::Param(special),
                                       QSDK::Param(std::int64_t{1}))
            .GetJSONNode();
    // Without an answer nothing is booked on this side: totals and balance stay as they are, no
    // event is raised and the earnings are 0.
    if (answer == nullptr)
    {
        Engine::Debug::LogError("CommandStationTransaction for " + m_StationID + " " +
                                std::to_string(m_StationIndex) + " gave no answer; the service is refused");
        return 0.0;
    }

    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // Services at the parking lot leave the map's customer totals alone, though they can still
    // move the challenge progress and the balance below.
    if (map != nullptr && m_StationID != "ParkingLot")
    {
        if (answer.HasKey("total_customers_served"))
            map->SetCustomersServed(static_cast<int>(answer.Get("total_customers_served").GetLong()));
        if (answer.HasKey("total_special_customers_served"))
            map->SetSpecialCustomersServed(
                static_cast<int>(answer.Get("total_special_customers_served").GetLong()));
    }
    if (map != nullptr && answer.HasKey("challenge_progress"))
    {
        const QSDK::JSONNode progress = answer.Get("challenge_progress");
        // The progress names the station that the challenge is about, which need not be this one,
        // so the IDs are compared before the count is stored.
        if (progress.Get("station_id").GetString() == m_StationID)
            map->SetCustomersInStation(m_StationID, static_cast<int>(progress.Get("count").GetLong()));
    }

    const double earned = answer.Get("Currencies_Delta").Get("Regular").GetDouble();
    // A balance the answer does not carry is unknown: the HUD keeps what it shows.
    const QSDK::JSONNode balance = answer.Get("Currencies").Get("Regular");
    if (balance.IsNumber())
        EventManager::Raise(GameEvents::CurrencyUpdated(balance.GetDouble()));
    // A customer's service is told by the customer (GameEvents::CostomerActionAtStation); a car's is not.
    if (customer == nullptr)
        EventManager::Raise(GameEvents::ServiceBookedEvent(m_StationID, 1));
    return earned;
}

// A station has a single behaviour, tagged with its type. Asking for another type gives an empty
// string.
std::string Station::GetStationBehaviour(StationBehaviourType behaviourType) const
{
    return behaviourType == m_StationBehaviourType ? m_StationBehaviour : std::string();
}

// Gathers the customers line by line, each line in its own order. Lines that are gone and actions
// without a customer are skipped, so the list holds no null pointers.
std::vector<Customer*> Station::GetPeopleInLines() const
{
    std::vector<Customer*> people;
    for (const auto& entry : m_Lines)
        if (const Line* line = entry.Get())
            for (const Line::CustomerAction& action : line->GetCustomers())
                if (Customer* customer = action.GetCustomer())
                    people.push_back(customer);
    return people;
}

// Fills m_Lines again from the lines currently active, since showing or hiding parts can add or
// take away lines. People are spread anew only on request and only when the number of lines
// changed, because otherwise there is no new line to fill.
void Station::RebuildLines(bool rebalance)
{
    const std::size_t previousCount = m_Lines.size();
    m_Lines.clear();
    FindHierarchyComponents();
    // The lines active in the hierarchy, in walk order: those a walk that skips inactive objects finds.
    for (Line* line : m_FoundLines)
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        switch (line->GetLineType())
        {
        case Line::LineType::Line:
        case Line::LineType::Crowd:
            // Hands the current m_MaxPerLine to the line, so the station's stats should be applied
            // before lines are rebuilt. The bar types below are listed as well but keep their own
            // maximum.
            line->SetMaxPerLine(m_MaxPerLine);
            m_Lines.emplace_back(line);
            break;
        case Line::LineType::WaitingForBar:
        case Line::LineType::AtBar:
            m_Lines.emplace_back(line);
            break;
        default:
            break;
        }
    }
    if (rebalance && m_Lines.size() != previousCount)
        Rebalance();
}

// Walks the children again only when the hierarchy generation differs from that of the last walk.
// Inactive objects are included in the results, so a caller interested in active ones has to
// filter, as RebuildLines does.
void Station::FindHierarchyComponents()
{
    const std::uint64_t generation = Engine::HierarchyGeneration::Current();
    if (generation == m_FoundGeneration)
        return;
    m_FoundLines = GetGameObject()->GetComponentsInChildren<Line>(true);
    m_FoundEmployees = GetGameObject()->GetComponentsInChildren<Employee>(true);
    m_FoundGeneration = generation;
}

void Station::UpdateStaffWaypoints()
{
    FindHierarchyComponents();
    // A copy: a member of staff that changes the hierarchy has it walked again while this goes on.
    const std::vector<Employee*> employees = m_FoundEmployees;
    for (Employee* employee : employees)
        employee->UpdateWaypoints(this);
}

// Repeatedly moves the last person of the fullest line to the emptiest until the two differ by
// less than 2. Counts of 7, 2 and 3 go to 6, 3, 3, then 5, 4, 3, then 4, 4, 4. Strict comparisons
// let the earlier line win ties. People still walking to a line are not counted here, since there
// is no place in the line to take them from.
void Station::Rebalance()
{
    // Each move shortens the longest line by one and lengthens the shortest by one, so the walk ends.
    for (;;)
    {
        Line* fewest = nullptr;
        Line* fullest = nullptr;
        int smallest = 0;
        int largest = 0;
        for (const auto& entry : m_Lines)
        {
            Line* line = entry.Get();
            if (line == nullptr)
                continue;
            const int count = line->GetNumPeopleInLine();
            if (fewest == nullptr || count < smallest)
            {
                fewest = line;
                smallest = count;
            }
            if (fullest == nullptr || count > largest)
            {
                fullest = line;
                largest = count;
            }
        }
        // A difference of 1 must be left alone: moving someone from 3 to 2 would only swap the
        // counts, and the loop would go on for ever.
        if (fewest == nullptr || largest - smallest < 2)
            return;
        Customer* tail = fullest->GetCustomerInLine(largest - 1);
        // Without a customer at the tail no move can be made, and another pass would find the same
        // counts, so the loop has to end here.
        if (tail == nullptr)
            return;
        tail->MoveToNewLine(fewest);
        // A customer that did not know the line it stood in leaves no entry behind there.
        if (fullest->GetNumPeopleInLine() == largest)
            fullest->RemoveFromLine(tail);
    }
}

// ---- levels and visuals ------------------------------------------------------------------------

void Station::ApplyLevels(const std::string& upgradedUpgrade)
{
    m_BaseLevelsApplied = false;
    UpdateLevels(upgradedUpgrade);
    if (!m_BaseLevelsApplied)
        Engine::Debug::LogError(GetTypeName() +
                                " overrides UpdateLevels without calling Station::UpdateLevels");
}

// Visuals listed under the map's scene come before the general ones, but only if the scene has
// this station's ID. A scene that lists other stations still falls through to the general entry.
QSDK::JSONNode Station::GetStationVisualNode() const
{
    const QSDK::JSONNode visuals = GameManager::GetTuning(STATION_VISUALS);
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap())
    {
        const QSDK::JSONNode scene = visuals.Get(map->MapSceneID());
        if (scene != nullptr && scene.HasKey(m_StationID))
            return scene.Get(m_StationID);
    }
    return visuals.Get(m_StationID);
}

// Walks the team document by map, station ID and index to the levels saved for this instance. The
// node is empty without a game manager or a current map.
QSDK::JSONNode Station::GetInstanceEntry() const
{
    const GameManager* manager = GameManager::Instance();
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (manager == nullptr || map == nullptr)
        return {};
    return manager->GetTeamDoc()
        .Get(map->MapDataID())
        .Get("Stations")
        .Get(m_StationID)
        .Get(static_cast<std::int64_t>(m_StationIndex));
}

// A name the table does not know gives null silently, as tuning may name parts this model lacks. A
// known name whose transform is gone is logged, because then the station's own table is out of
// date. Callers skip the part in both cases.
Engine::GameObject* Station::FindPart(const std::string& name) const
{
    const auto found = m_MergedTransformDict.find(name);
    if (found == m_MergedTransformDict.end())
        return nullptr;
    Engine::Transform* part = found->second.Get();
    if (part == nullptr)
    {
        Engine::Debug::LogError("!!!!!!!!!!!!! " + name + " is null in " + m_StationID);
        return nullptr;
    }
    return part->GetGameObject();
}

void Station::SetGlow(Engine::GameObject* part, bool on)
{
    if (on)
        ApplyStationConstructionFX(part);
    else
        RemoveStationConstructionFX(part);
}

// Hides before it shows, so a part named in both lists ends up visible. Without a glow value the
// glow of the parts is left as it is; with one, hidden parts lose it and shown parts get the given
// state.
void Station::ApplyPartLists(const QSDK::JSONNode& lists, std::optional<bool> glow)
{
    ForEachName(lists.Get(DISABLE),
                [this, glow](const std::string& name)
                {
                    if (Engine::GameObject* part = FindPart(name))
                    {
                        if (glow)
                            SetGlow(part, false);
                        part->SetActive(false);
                    }
                });
    ForEachName(lists.Get(ENABLE),
                [this, glow](const std::string& name)
                {
                    if (Engine::GameObject* part = FindPart(name))
                    {
                        part->SetActive(true);
                        if (glow)
                            SetGlow(part, *glow);
                    }
                });
}

std::int64_t Station::GetConstructionFinishTime() const
{
    return CallScript("GetStationConstructionFinishTime", m_StationID, m_StationIndex).GetLong();
}

// Brings the whole station in line with the saved state. Parts come first, since they decide which
// lines and staff are active; the preview, figures, lines, staff and manager follow. Safe to call
// with an empty upgrade name, which refreshes without a poof or preview.
void Station::UpdateLevels(const std::string& upgradedUpgrade)
{
    m_BaseLevelsApplied = true;
    // Copied rather than bound by reference, so this call shares ownership and the map stays alive
    // to the end even if the current map changes on the way.
    const std::shared_ptr<MapsTuning::Map> map = MapsTuning::CurrentMap();
    if (map == nullptr || map->GetStation(m_StationID) == nullptr)
        return;

    // Has to come before the levels are applied. A previewed part that has just been bought is
    // still in the preview list, and clearing it later would hide the part again.
    ClearPreview();

    // The station's questions, asked at once; none of what follows changes their answers.
    const UpdateAnswers answers = AskUpdateState(m_StationID, m_StationIndex);
    QSDK::JSONNode visualUpgrades;
    QSDK::JSONNode entry;
    if (!m_StationID.empty())
    {
        const bool wasOwned = m_Unlocked;
        const GameManager* manager = GameManager::Instance();
        const QSDK::JSONNode instances =
            manager != nullptr ? manager->GetTeamDoc().Get(map->MapDataID()).Get("Stations").Get(m_StationID)
                               : QSDK::JSONNode();
        // The instances owned are counted from 0, so the station is owned when there are more
        // entries than its index. With two entries, indices 0 and 1 are owned and index 2 is not.
        m_Unlocked = instances != nullptr && instances.GetChildCount() > m_StationIndex;

        const std::int64_t finish = answers.FinishTime ? *answers.FinishTime : GetConstructionFinishTime();
        const std::int64_t now = ServerTime::GetCurrentTime();
        // A finish time equal to now already counts as done. With finish 500 and now 500 the timer
        // is reset; with now 499 it runs for 1 more.
        const bool underConstruction = finish > now;
        if (underConstruction)
        {
            m_ConstructionTimer.emplace(now, finish);
            RegisterForTicks();
        }
        else
        {
            m_ConstructionTimer.reset();
        }

        // Runs on the change from not owned to owned, not on each refresh. While a presentation is
        // awaited the locked look stays, because ApplyLockedState is skipped below until
        // UpdateLockedState or the end of the countdown clears the flag.
        if (!wasOwned && m_Unlocked)
        {
            UpdateManagerBoost();
            AwaitingUnlockPresentation = m_Initialized;
        }

        const QSDK::JSONNode visual = GetStationVisualNode();
        visualUpgrades = visual.Get(UPGRADES);
        // Staff are not updated here because this method does so itself at the end, after the
        // upgrade parts and lines have settled.
        if (!AwaitingUnlockPresentation)
            ApplyLockedState(visual, answers.BuildState, false);

        entry = instances.Get(static_cast<std::int64_t>(m_StationIndex));
        const QSDK::JSONNode upgrades = GameManager::GetTuning("maps")
                                            .Get(map->MapTuningID())
                                            .Get("Stations")
                                            .Get(m_StationID)
                                            .Get(UPGRADES);
        for (const std::string& upgrade : upgrades.GetKeys())
        {
            if (visualUpgrades == nullptr || !visualUpgrades.HasKey(upgrade))
                continue;
            // The document stores levels from 0, so a stored 2 means level 3, and an upgrade
            // without an entry is level 0. While building, every upgrade is treated as level 0, so
            // bought parts are not switched on before the station is finished.
            const std::int64_t level = underConstruction || entry == nullptr || !entry.HasKey(upgrade)
                                           ? 0
                                           : entry.Get(upgrade).GetLong() + 1;
            const QSDK::JSONNode levels = visualUpgrades.Get(upgrade);
            // Levels past the visuals' list have no parts: they are not asked for one by one.
            const std::int64_t listed = levels.IsArray() ? levels.GetChildCount() : 0;
            // Entries 0 up to the level are applied in turn, each building on the one before.
            // Level 3 with five entries applies 0 to 3; with two entries it stops at 1. An empty
            // list gives -1 and the loop does not run.
            const std::int64_t last = std::min(level, listed - 1);
            for (std::int64_t j = 0; j <= last; ++j)
            {
                const QSDK::JSONNode levelEntry = levels.Get(j);
                if (levelEntry == nullptr || !levelEntry.IsValid())
                    continue;
                ForEachName(levelEntry.Get(DISABLE),
                            [this](const std::string& name)
                            {
                                if (Engine::GameObject* part = FindPart(name))
                                {
                                    // The glow goes before the part is hidden, so it does not come
                                    // back with construction materials when it is shown later.
                                    RemoveStationConstructionFX(part);
                                    part->SetActive(false);
                                }
                            });
                // The names are kept in a list, since they may be needed twice: to show the parts
                // and to play the poof on them.
                const std::vector<std::string> enabled = Names(levelEntry.Get(ENABLE));
                for (const std::string& name : enabled)
                {
                    Engine::GameObject* part = FindPart(name);
                    if (part == nullptr)
                        continue;
                    if (!part->GetActiveInHierarchy())
                    {
                        part->SetActive(true);
                        if (auto* cleaner = part->GetComponent<Cleaner>())
                            cleaner->SetEnabled(true);
                    }
                    // Parts already shown keep everything but the glow, which always follows the
                    // construction state (a part shown while building must not glow once built).
                    SetGlow(part, underConstruction);
                }
                // The poof is for the upgrade just bought and for its newest entry alone; the
                // lower entries were shown earlier. It plays after the whole list is active, so a
                // part nested in another is already visible.
                if (upgrade == upgradedUpgrade && j == level)
                    for (const std::string& name : enabled)
                        if (Engine::GameObject* part = FindPart(name))
                            for (UpgradePoof* poof : part->GetComponentsInChildren<UpgradePoof>(true))
                                poof->Play();
            }
        }
    }

    if (m_StationID.empty())
    {
        OnSelectedUpgrade(GameEvents::UpgradeSelectedEvent(m_StationID, m_StationIndex, upgradedUpgrade));
    }
    else
    {
        // As OnSelectedUpgrade for this instance, from the nodes read above (a node follows its
        // document, so it reads what a new lookup of the same path would).
        ClearPreview();
        if (!upgradedUpgrade.empty())
            PreviewUpgrade(upgradedUpgrade, visualUpgrades, &entry);
    }
    // Read once and applied twice in this method. Passing the parsed figures on avoids a second
    // script call and a second reading of the same node.
    const std::optional<StationFigures> figures = ReadStationStats(
        answers.Stats != nullptr ? answers.Stats
                                 : CallScript("GetStationStats", m_StationID, m_StationIndex).GetJSONNode());
    ApplyStationStats(figures);
    // Comes after the stats, so the lines receive the new maximum, and after the parts, so lines
    // on newly shown parts are found and people can be spread over them.
    RebuildLines(true);
    // Staff look up their waypoints once the parts and lines have their final state for this
    // update.
    UpdateStaffWaypoints();
    // As AssignManager: the manager, then the stats again (the same answer, read once: nothing above
    // asks the script to change anything).
    ShowManager(answers.Manager ? *answers.Manager
                                : CallScript("GetStationManager", m_StationID, m_StationIndex).GetString());
    ApplyStationStats(figures);

    Engine::Audio::AudioEventEmitter* ambient = m_AmbientEmitter.Get();
    // An emitter that is already playing is left alone, or each level update would start the sound
    // afresh. A station not yet owned stays silent.
    if (ambient != nullptr && !ambient->IsPlaying() && m_Unlocked)
    {
        // A sound that fails must not break the level update, so the exception ends here as a log
        // entry.
        try
        {
            ambient->Play();
        }
        catch (const std::exception& failure)
        {
            Engine::Debug::LogError(std::string("Failed to play audio event: ") + failure.what());
        }
    }
}

// Passing null makes the method look up the visual node itself. The build state is asked from the
// script, since no earlier answer is at hand.
void Station::UpdateLockedState(const QSDK::JSONNode* stationVisualNode)
{
    ApplyLockedState(stationVisualNode != nullptr ? *stationVisualNode : GetStationVisualNode(), std::nullopt);
}

// Shows the parts for one of three looks: locked, under construction or unlocked. A build state
// the caller already knows saves the script call. The lines are rebuilt without spreading people,
// because hidden or shown parts may hold lines.
void Station::ApplyLockedState(const QSDK::JSONNode& node, std::optional<bool> buildState, bool updateStaff)
{
    // Once the look is applied there is nothing left to wait for. Later level updates will then
    // refresh the look themselves again.
    AwaitingUnlockPresentation = false;
    if (!m_Unlocked)
    {
        // The locked look passes no glow value, so the construction glow is neither added nor
        // removed here.
        ApplyPartLists(node.Get(LOCKED), std::nullopt);
    }
    else
    {
        const bool building =
            buildState ? *buildState
                       : CallScript("IsStationBuildState", m_StationID, m_StationIndex).GetLong() != 0;
        const char* key = building ? CONSTRUCTION : UNLOCKED;
        if (node == nullptr || !node.HasKey(key))
            Engine::Debug::LogError("StationManager: Station Missing Construction Visual Node: " +
                                    m_StationID);
        else
            ApplyPartLists(node.Get(key), building);
    }
    RebuildLines(false);
    if (updateStaff)
        UpdateStaffWaypoints();
}

// Undoes a preview: hides the parts it had switched on and gives the renderers their former
// materials. Renderers destroyed in the meantime are skipped. Both lists are emptied, so calling
// it again has no effect.
void Station::ClearPreview()
{
    for (const auto& object : m_PreviewedObjects)
        if (Engine::GameObject* live = object.Get())
            live->SetActive(false);
    m_PreviewedObjects.clear();
    for (const MeshMaterial& entry : m_SelectedRenderers)
    {
        if (Engine::World::MeshRenderer* renderer = entry.m_Renderer.Get())
            renderer->SetSharedMaterial(entry.m_Material.Get());
        if (Engine::World::SkinnedMeshRenderer* renderer = entry.m_SkinnedRenderer.Get())
            renderer->SetSharedMaterial(entry.m_Material.Get());
    }
    m_SelectedRenderers.clear();
}

void Station::OnSelectedUpgrade(const GameEvents::UpgradeSelectedEvent& e)
{
    // Runs before the check on purpose: selecting another station, another instance or nothing at
    // all must also end the preview shown here.
    ClearPreview();
    if (e.m_StationId != m_StationID || e.m_StationIndex != m_StationIndex || e.m_Upgrade.empty())
        return;
    PreviewUpgrade(e.m_Upgrade, GetStationVisualNode().Get(UPGRADES), nullptr);
}

// Shows what an upgrade looks like and moves the camera to it. An upgrade not yet bought gets the
// preview material on its own parts; a bought one gets the selected material. knownInstance saves
// a document lookup when the caller has the entry at hand. Expects the last preview to be cleared,
// since new entries are added to the same lists.
void Station::PreviewUpgrade(const std::string& upgrade, const QSDK::JSONNode& visualUpgrades,
                             const QSDK::JSONNode* knownInstance)
{
    if (visualUpgrades == nullptr || !visualUpgrades.HasKey(upgrade))
        return;
    const QSDK::JSONNode levels = visualUpgrades.Get(upgrade);

    const QSDK::JSONNode instance = knownInstance != nullptr ? *knownInstance : GetInstanceEntry();
    const std::int64_t level =
        instance != nullptr && instance.HasKey(upgrade) ? instance.Get(upgrade).GetLong() + 1 : 0;
    // A bought upgrade shows the entry of its current level, and one at level 0 shows entry 1, the
    // first purchase. A stored 1 means level 2 and picks entry 2; no stored value picks entry 1.
    const std::int64_t shown = level > 0 ? level : 1;
    const std::vector<std::string> enabled = Names(levels.Get(shown).Get(ENABLE));

    SimManager* sim = SimManager::Instance();
    Engine::World::Material* defaultPreview = sim != nullptr ? sim->GetPreviewMaterial() : nullptr;
    Engine::World::Material* defaultSelected = sim != nullptr ? sim->GetSelectedMaterial() : nullptr;

    // A renderer can be reached more than once, as parts may share a parent. Saving it a second
    // time would record the highlight as its original material, and ClearPreview would then leave
    // it highlighted.
    const auto alreadySelected = [this](const Engine::Object* renderer)
    {
        return std::any_of(m_SelectedRenderers.begin(), m_SelectedRenderers.end(),
                           [renderer](const MeshMaterial& entry) {
                               return entry.m_Renderer.Get() == renderer ||
                                      entry.m_SkinnedRenderer.Get() == renderer;
                           });
    };

    for (const std::string& name : enabled)
    {
        Engine::GameObject* part = FindPart(name);
        if (part == nullptr)
            continue;
        Engine::World::Material* preview = defaultPreview;
        Engine::World::Material* selected = defaultSelected;
        // A part may carry its own highlight materials. Each is replaced separately, so an
        // override for one leaves the default for the other.
        if (const auto* overrides = part->GetComponentInChildren<MaterialOverride>(true))
        {
            if (Engine::World::Material* material = overrides->m_PreviewMaterialOverride.Get())
                preview = material;
            if (Engine::World::Material* material = overrides->m_SelectedMaterialOverride.Get())
                selected = material;
        }
        Engine::World::Material* look = level > 0 ? selected : preview;
        // Only parts that were hidden go on the list. One already visible belongs to the current
        // look and must stay when the preview ends.
        if (level == 0 && !part->GetActiveSelf())
        {
            // An unbought part is shown for the preview (so that its renderers are found) and hidden
            // again when the preview ends.
            part->SetActive(true);
            m_PreviewedObjects.emplace_back(part);
        }
        // For a bought upgrade the highlight covers everything under the part's parent, so sibling
        // pieces light up with it. A part without a parent is its own root.
        Engine::GameObject* root = part;
        if (level > 0 && part->GetTransform()->GetParent() != nullptr)
            root = part->GetTransform()->GetParent()->GetGameObject();
        if (look == nullptr)
            continue;
        for (Engine::World::MeshRenderer* renderer :
             root->GetComponentsInChildren<Engine::World::MeshRenderer>(false))
        {
            Engine::World::Material* current = renderer->GetSharedMaterial();
            if (current == nullptr || SimManager::ShouldIgnoreMaterial(current) || alreadySelected(renderer))
                continue;
            m_SelectedRenderers.emplace_back(renderer, current);
            renderer->SetSharedMaterial(look);
        }
        for (Engine::World::SkinnedMeshRenderer* renderer :
             root->GetComponentsInChildren<Engine::World::SkinnedMeshRenderer>(true))
        {
            Engine::World::Material* current = renderer->GetSharedMaterial();
            if (current == nullptr || SimManager::ShouldIgnoreMaterial(current) || alreadySelected(renderer))
                continue;
            m_SelectedRenderers.emplace_back(renderer, current);
            renderer->SetSharedMaterial(look);
        }
    }

    // Picks the part whose name selects the camera focus: the first one shown, provided the name
    // table knows it. If the entry shows no parts, the first name of the upgrade's last entry is
    // used.
    std::string focusName;
    if (!enabled.empty())
    {
        if (m_MergedTransformDict.contains(enabled.front()))
            focusName = enabled.front();
    }
    else if (const std::int64_t count = levels.GetChildCount(); count > 0)
    {
        const std::vector<std::string> last = Names(levels.Get(count - 1).Get(ENABLE));
        if (!last.empty())
            focusName = last.front();
    }

    // The box around the parts of all the upgrade's entries is worked out once per upgrade and
    // kept. It is built from the parts visible during the first preview, and later previews reuse
    // it even if other parts are shown by then.
    if (!m_GeneratedFocusDict.contains(upgrade))
    {
        Engine::Bounds bounds;
        bool started = false;
        // The first box replaces the default one instead of being merged with it, or the default
        // box would stretch the result to a place the parts do not reach.
        const auto add = [&bounds, &started](const Engine::Bounds& b)
        {
            if (!started)
            {
                bounds = b;
                started = true;
            }
            else
            {
                bounds.Encapsulate(b);
            }
        };
        for (std::int64_t j = 0, count = levels.GetChildCount(); j < count; ++j)
        {
            for (const std::string& name : Names(levels.Get(j).Get(ENABLE)))
            {
                const Engine::GameObject* part = FindPart(name);
                if (part == nullptr)
                    continue;
                for (const auto* renderer : part->GetComponentsInChildren<Engine::World::MeshRenderer>(false))
                    if (const auto* material = renderer->GetSharedMaterial();
                        material != nullptr && !SimManager::ShouldIgnoreMaterial(material))
                        add(renderer->GetBounds());
                for (const auto* renderer :
                     part->GetComponentsInChildren<Engine::World::SkinnedMeshRenderer>(false))
                    if (!SimManager::ShouldIgnoreMaterial(renderer->GetSharedMaterial()))
                        add(renderer->GetBounds());
            }
        }
        m_GeneratedFocusDict.emplace(upgrade, CameraFocusBounds(bounds));
    }

    // Without a usable name the camera stays where it is. The materials set above are unaffected.
    if (IsBlank(focusName))
        return;
    // Searches the parallel lists up to the shorter length, and the first matching key wins. Null
    // means either that the key is absent or that its focus is gone, and both lead on to the next
    // choice.
    const auto findFocus = [this](const std::string& key) -> CameraFocus*
    {
        const std::size_t count =
            std::min(m_UpgradeFocusDict.m_Keys.size(), m_UpgradeFocusDict.m_Values.size());
        for (std::size_t i = 0; i < count; ++i)
            if (m_UpgradeFocusDict.m_Keys[i] == key)
                return m_UpgradeFocusDict.m_Values[i].Get();
        return nullptr;
    };
    // Goes from the most specific view to the least: a focus for the part, one for the upgrade,
    // then the generated box. The lookup with at cannot fail, since the entry was made above if it
    // was missing.
    if (CameraFocus* focus = findFocus(focusName))
        focus->Follow(0.0f);
    else if (CameraFocus* byUpgrade = findFocus(upgrade))
        byUpgrade->Follow(0.0f);
    else
        m_GeneratedFocusDict.at(upgrade).Focus(0.0f);
}

// ---- construction ------------------------------------------------------------------------------

void Station::OnUpdate()
{
    if (!m_ConstructionTimer)
        return;
    if (Engine::World::TextMesh* display = m_ConstructionTimerDisplay.Get())
        display->SetText("<sprite name=\"Clock\">" + m_ConstructionTimer->ToString());
    // The countdown ends with or without a display to show it.
    if (!m_ConstructionTimer->Elapsed())
        return;
    if (Engine::GameObject* container = m_NewStationContainer.Get())
        container->SetActive(true);
    if (StationConstructionManager* manager = StationConstructionManager::Instance())
        manager->DoStationConstructedPresentation(this);
    // Must be cleared before ApplyLevels. While it is set, UpdateLevels skips ApplyLockedState and
    // the station would keep its construction look.
    AwaitingUnlockPresentation = false;
    ApplyLevels("");
    EventManager::Raise(GameEvents::StationConstructionCompletedEvent());
}

// Encloses the colliders on the station's own object. The first one sets the box and the rest
// extend it. found is false when there are none, in which case the box says nothing about the
// station.
Engine::Bounds Station::GetColliderBounds(bool& found) const
{
    Engine::Bounds bounds;
    found = false;
    for (const Engine::World::Collider* collider : GetComponents<Engine::World::Collider>())
    {
        if (!found)
        {
            bounds = collider->GetBounds();
            found = true;
        }
        else
        {
            bounds.Encapsulate(collider->GetBounds());
        }
    }
    return bounds;
}

// Adds the glow to the mesh renderers below the object, hidden ones included, so that parts shown
// later match. Renderers that already have the component are passed over, so a repeated call does
// not stack effects, and text keeps its own material to stay readable.
void Station::ApplyStationConstructionFX(Engine::GameObject* object)
{
    if (!m_EnableConstructionShader || object == nullptr)
        return;
    StationConstructionManager* manager = StationConstructionManager::Instance();
    Engine::World::Material* glow = manager != nullptr ? manager->GetGlowMaterial() : nullptr;
    if (glow == nullptr)
        return;
    for (Engine::World::MeshRenderer* renderer :
         object->GetComponentsInChildren<Engine::World::MeshRenderer>(true))
    {
        Engine::GameObject* holder = renderer->GetGameObject();
        if (holder->GetComponent<StationConstructionFX_Temp>() != nullptr ||
            holder->GetComponent<Engine::World::TextMesh>() != nullptr)
            continue;
        auto* fx = holder->AddComponent<StationConstructionFX_Temp>();
        fx->GlowEffectMaterial = glow;
        bool found = false;
        fx->ApplyConstructionMaterial(GetColliderBounds(found));
    }
}

void Station::RemoveStationConstructionFX(Engine::GameObject* object)
{
    if (!m_EnableConstructionShader || object == nullptr)
        return;
    // With no glow component in any hierarchy there is nothing to revert: the walk is spared.
    if (StationConstructionFX_Temp::ExistingCount() == 0)
        return;
    for (StationConstructionFX_Temp* fx : object->GetComponentsInChildren<StationConstructionFX_Temp>(true))
    {
        // The former material is put back first, while the component that remembers it still
        // exists.
        fx->RevertConstructionMaterial();
        // Now, not at the end of the frame: the same frame may put the glow on again.
        Engine::DestroyImmediate(fx);
    }
}

void Station::UpdateNewStationMarker()
{
    Engine::GameObject* container = m_NewStationContainer.Get();
    NewStationMarker* marker = container != nullptr ? container->GetComponent<NewStationMarker>() : nullptr;
    if (marker == nullptr)
        return;
    marker->SetupMarker(this);
    const std::int64_t finish = GetConstructionFinishTime();
    const std::int64_t now = ServerTime::GetCurrentTime();
    const std::int64_t away = QSDK::Plugin::CallQSDKFunction(GET_OFFLINE_EARNINGS_TIME).GetLong();
    // The marker is shown for a station finished while the player was away. With now at 1000 and
    // 300 spent away, a finish at 800 shows it, while 600 was before the absence and 1000 is not
    // yet in the past.
    container->SetActive(finish < now && finish > now - away);
}

// Puts a plus sign over a station that can be bought with regular currency. It needs enough
// progress, counted in acts or quests depending on which system is enabled, a price above 0 in
// regular currency, and a station neither owned nor being built. Relies on ApplyLevels having set
// the ownership and timer.
void Station::TryCreate3DPurchaseIndicator(const QSDK::JSONNode& gameTuning)
{
    const bool acts = ActsManager::IsEnabled();
    const int progress =
        acts ? ActsManager::GetTotalNumCompleteActs() : QuestManager::GetGlobalClaimedQuestCount();
    const std::int64_t threshold =
        gameTuning.Get(acts ? "FeaturesLockedWithActs" : "FeaturesLockedWithQuests")
            .Get("RegularStationPurchaseIndicator")
            .GetLong();
    // Reaching the threshold is enough: with a threshold of 5, progress 5 continues and 4 returns.
    if (progress < threshold)
        return;

    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Station* record = map != nullptr ? map->GetStation(m_StationID) : nullptr;
    if (record == nullptr)
        return;
    const std::optional<Cost> cost = record->GetCost();
    if (!cost || cost->IsPremium() || !(cost->GetValue("Regular") > 0.0))
        return;
    if (m_Unlocked || m_ConstructionTimer)
        return;

    Engine::GameObject* prefab = SimResources::Load("Misc/PlusSignGreen");
    if (prefab == nullptr)
    {
        Engine::Debug::LogError("The purchase indicator template Misc/PlusSignGreen is missing");
        return;
    }
    Engine::GameObject* indicator = Engine::Instantiate(prefab, GetTransform());
    if (indicator == nullptr)
        return;
    m_StationPurchaseIndicator = indicator;
    auto* component = indicator->GetComponent<StationPurchaseIndicator>();
    if (component == nullptr)
        return;
    component->m_Station = this;
    // The x scale stands for all three axes, so this expects a uniformly scaled station. At scale
    // 2 the indicator gets a local scale of 0.5, which cancels out to its normal size, and an
    // offset of 3 is set as 1.5 so that it is still 3 in the world. The collider is multiplied
    // instead, to match the station's real size.
    const float scale = GetTransform()->GetLocalScale().x;
    if (const auto* box = GetComponent<Engine::World::BoxCollider>())
        component->CreateBoxCollider(box->GetSize() * scale);
    indicator->GetTransform()->SetLocalPosition(m_StationPurchaseIndicatorPosition / scale);
    indicator->GetTransform()->SetLocalScale(Engine::Vector3::One() / scale);
}

// ---- completion --------------------------------------------------------------------------------

void Station::CheckIfFullyComplete()
{
    if (!m_StationCompletePresentationActive || m_CompleteFX.Get() != nullptr)
        return;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Station* record = map != nullptr ? map->GetStation(m_StationID) : nullptr;
    Engine::GameObject* prefab = m_CompleteFxPrefab.Get();
    if (record == nullptr || prefab == nullptr)
        return;
    std::int64_t unlocked = 0;
    std::int64_t total = 0;
    // Anything short of exactly 1 counts as incomplete. The two counts are required by the call
    // but are not used here.
    if (record->UpgradeProgress(m_StationIndex, unlocked, total) != 1.0f)
        return;
    bool found = false;
    const Engine::Bounds bounds = GetColliderBounds(found);
    Engine::GameObject* fx = Engine::Instantiate(prefab, GetTransform());
    if (fx == nullptr)
        return;
    // Placed at the middle of the colliders, or at the station's origin when it has none.
    fx->GetTransform()->SetPosition(found ? bounds.center : GetTransform()->GetPosition());
    m_CompleteFX = fx;
}

void Station::StationCompletePresentation()
{
    StationCompletePresentation(GetPeopleInLines());
}

// Lets a random share of the customers cheer. The list is taken by value because each pick is
// removed from it, which keeps a customer from being picked twice.
void Station::StationCompletePresentation(std::vector<Customer*> customers)
{
    const std::size_t total = customers.size();
    SimManager* sim = SimManager::Instance();
    EmojiData* happy = sim != nullptr ? sim->GetEmojiDataByID("generic_happy") : nullptr;
    for (std::size_t i = 1; !customers.empty(); ++i)
    {
        // The first customer cheers whatever the share is. With 10 customers and a share of 0.5,
        // rounds 1 to 5 run and round 6 stops, as 0.6 is above 0.5. A share of 1 goes on until the
        // list is empty.
        if (i > 1 && static_cast<float>(i) / static_cast<float>(total) > m_StationCompleteCheerPercent)
            return;
        const std::size_t pick =
            static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(customers.size())));
        Customer* customer = customers[pick];
        customers.erase(customers.begin() + static_cast<std::ptrdiff_t>(pick));
        customer->ShowEmoji(happy);
        // Seated customers show the emoji but do not dance.
        if (!customer->GetIsSitting())
        {
            if (Engine::Animator* animator = customer->GetAnimator())
                animator->SetInteger("DanceFloor", 1);
            StartCoroutine(StopDancing(customer));
        }
    }
}

// Holds the customer weakly, because the customer may leave and be destroyed during the 3 seconds;
// then there is no animation to switch off.
Engine::Coroutine Station::StopDancing(Engine::WeakRef<Customer> customer)
{
    co_await Engine::WaitForSeconds{3.0f};
    if (Customer* live = customer.Get())
        if (Engine::Animator* animator = live->GetAnimator())
            animator->SetInteger("DanceFloor", 0);
}

// Lists the upgrades that can still be raised. Levels count as in UpdateLevels, one above the
// stored value: with a maximum of 5, a stored 3 is level 4 and is listed, while a stored 4 is
// level 5 and is left out. Empty without a station ID or a map.
std::vector<std::string> Station::GetStationUpgradeKeys() const
{
    std::vector<std::string> keys;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (m_StationID.empty() || map == nullptr)
        return keys;
    const QSDK::JSONNode upgrades =
        GameManager::GetTuning("maps").Get(map->MapTuningID()).Get("Stations").Get(m_StationID).Get(UPGRADES);
    const QSDK::JSONNode instance = GetInstanceEntry();
    for (const std::string& upgrade : upgrades.GetKeys())
    {
        const std::int64_t level =
            instance != nullptr && instance.HasKey(upgrade) ? instance.Get(upgrade).GetLong() + 1 : 0;
        const std::int64_t maximum =
            upgrades.Get(upgrade).Get(std::int64_t{0}).Get(std::int64_t{1}).GetLong();
        if (level < maximum)
            keys.push_back(upgrade);
    }
    return keys;
}

// Adds the grandchildren of "Station Upgrades" to the station's own name table. Names already
// listed keep their transform, so entries set by hand are not replaced, and of two equal names in
// the hierarchy the first one counts. FindPart sees the additions after the next
// BuildMergedTransformDict.
void Station::PopulateUpgradesDict()
{
    Engine::Transform* root = GetTransform()->Find("Station Upgrades");
    if (root == nullptr)
        return;
    for (Engine::Transform* child : root->GetChildren())
    {
        for (Engine::Transform* grandchild : child->GetChildren())
        {
            const std::string& name = grandchild->GetGameObject()->GetName();
            if (std::find(m_TransformDict.m_Keys.begin(), m_TransformDict.m_Keys.end(), name) !=
                m_TransformDict.m_Keys.end())
                continue;
            // The key and its value are added together, because the two lists are matched by
            // index.
            m_TransformDict.m_Keys.push_back(name);
            m_TransformDict.m_Values.emplace_back(grandchild);
        }
    }
}

// ---- camera and selection ----------------------------------------------------------------------

void Station::OnWorldSelect()
{
    if (!m_Unlocked)
        return;
    if (!m_ConstructionTimer || m_ConstructionTimer->Elapsed())
    {
        if (Engine::GameObject* container = m_NewStationContainer.Get())
            container->SetActive(false);
        if (ScreenIDObject* screen = m_SelectScreen.Get())
            screen->ShowNew(false, {std::string("StationID"), m_StationID, std::string("StationIndex"),
                                    static_cast<std::int32_t>(m_StationIndex)});
    }
    else
    {
        ScreenIDObject* screen = m_StationConstructionScreen.Get();
        if (screen == nullptr)
            Engine::Debug::Log("!!!!!!!!!!!!! Station Construction Screen is NULL !!!!!!!!!");
        Engine::Debug::Log(std::string("!!!!!!!!!!!!! Station Construction Screen is -> ") +
                           (screen != nullptr ? screen->GetName() : std::string()));
        // The construction screen gets a weak reference to the station, so it does not keep a raw
        // pointer that could outlive it.
        if (screen != nullptr)
            screen->ShowNew(false, {std::string("Station"), Engine::WeakRef<Station>(this)});
    }
    if (UIRegister* entry = m_UIRegister.Get())
        entry->PlayEvent(ON_STATION_SELECT);
}

Engine::Vector3 Station::Position() const
{
    if (const CameraFocus* focus = m_CameraFocus.Get())
        return focus->Position();
    return GetTransform()->GetPosition();
}

float Station::ZoomLevel() const
{
    const CameraFocus* focus = m_CameraFocus.Get();
    return focus != nullptr ? focus->ZoomLevel() : 0.0f;
}

// A station with its own camera focus leaves the movement to it. Otherwise the camera is sent to
// the station's position, and the zoom passed is 0 because ZoomLevel has no focus to ask.
void Station::Focus(float time)
{
    if (CameraFocus* focus = m_CameraFocus.Get())
    {
        focus->Focus(time);
        return;
    }
    EventManager::Raise(GameEvents::FocusCameraEvent(Position(), ZoomLevel(), time));
}

// Both dictionaries are registered as two separate lists of keys and values, so nothing forces
// equal lengths; that is why readers of these lists stop at the shorter one.
void Station::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<TransformDictionary>("Station.TransformDictionary")
        .Field("m_Keys", &TransformDictionary::m_Keys)
        .Field("m_Values", &TransformDictionary::m_Values);
    Engine::ComponentRegistry::RegisterStruct<FocusDictionary>("Station.FocusDictionary")
        .Field("m_Keys", &FocusDictionary::m_Keys)
        .Field("m_Values", &FocusDictionary::m_Values);
    auto builder = Engine::ComponentRegistry::RegisterComponent<Station>("Station");
    RegisterFields<Station>(builder);
}
