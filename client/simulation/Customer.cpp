/*
 * Takes one customer through a visit: in at the building entrance, from station to station, into a
 * theater if it holds a ticket, and out by car, teleporter or on foot until Despawn gives it back.
 * Steps are chained by callbacks: a step sets m_State and starts a walk, a timer or an angry
 * emoji, and its end usually returns to OnStateComplete, which picks the next step from m_State.
 * While m_StationBehaviour is set, that component owns the customer and the state machine stands
 * aside until ResumeControl or LeaveTheater clears it. m_Stations is the itinerary, m_StationIndex
 * its next untried entry and m_Station the stop in progress. Init starts a visit from the
 * beginning; InitRepopulate followed by a Repopulate method drops the customer into the middle of
 * one. OnUpdate runs the movement, then the action timer, then the emoji, money and panel display.
 */
#include "simulation/Customer.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "simulation/AmbientManager.h"
#include "simulation/BillboardPoster.h"
#include "simulation/CustomerWaveAnimData.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/ParticlePools.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/RandomPoint.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowBus.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "stations/Line.h"
#include "stations/StationBehaviour.h"
#include "stations/Teleporter.h"
#include "stations/Theater.h"
#include "stations/TheaterBehaviour.h"
#include "stations/TicketBooth.h"
#include "stations/Waypoint.h"
#include "world/WorldRadialFill.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/TextMesh.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace
{
const char* TypeName(CustomerType type)
{
    switch (type)
    {
    case CustomerType::Normal:
        return "Normal";
    case CustomerType::Alien:
        return "Alien";
    case CustomerType::Fantasy:
        return "Fantasy";
    }
    // A value without a case falls out of the switch to here, so the log line that uses this name
    // still gets a string.
    return "unknown";
}

// The mask bit of a named area; 0 for an area the mesh does not know (reported by the mesh).
int AreaBit(const char* name)
{
    const int area = Engine::Navigation::NavMesh::GetAreaFromName(name);
    // The remainder keeps the shift count between 0 and 31: area 3 gives 1 << 3 = 8. A 0 adds
    // nothing when the bits are OR-ed into a mask, so an unknown area simply stays closed to the
    // agent.
    return area >= 0 ? 1 << (area % 32) : 0;
}

// Rotation given to the ring, the money label and the panel so that they are aligned with the
// camera. Identity stands in when there is no main camera, so callers need no check of their own.
Engine::Quaternion CameraRotation()
{
    const Engine::World::Camera* camera = Engine::World::Camera::GetMain();
    return camera != nullptr ? camera->GetTransform()->GetRotation() : Engine::Quaternion::Identity();
}
} // namespace

GameEvents::CustomerSpawned& Customer::spawnEvent()
{
    // A function-local static: one record, built at the first call and shared by the customers,
    // which Init raises again for each normal spawn instead of building a new one.
    static GameEvents::CustomerSpawned record;
    return record;
}

// ---- pool and simulation manager -----------------------------------------------------------------

void Customer::Awake()
{
    // Besides the base work, this notes where the ring hangs before SetActionTimerParent can move
    // it; ResetActionTimerParent needs that parent to put the ring back.
    Locomotor::Awake();
    if (WorldRadialFill* ring = m_RadialFill.Get())
        m_RadialFillParent = ring->GetTransform()->GetParent();
}

// Chooses the model prefab for the pooled object; InitCharacterModel instantiates it later, when
// the customer is first used. The choice depends on m_CustomerType, so the type has to be set
// before this runs.
void Customer::PoolInitialize()
{
    if (SimManager* sim = SimManager::Instance())
        m_CharacterModelPrefab = m_CustomerType != CustomerType::Normal
                                     ? sim->GetRandomSpecialCustomerModelPrefab()
                                     : sim->GetRandomCustomerModelPrefab();
    // A pooled customer waits inactive until the pool hands it out.
    GetGameObject()->SetActive(false);
}

// Drops what an earlier visit left in the fields, since the same object is handed out again and
// again. It must run before anything of the new visit is stored: a car, bus flag or post-theater
// station set earlier would be wiped. It clears references without telling anyone; giving up a
// place in a line or a ticket is done in Despawn.
void Customer::ResetVisit(Teleporter* teleporter)
{
    m_Station = nullptr;
    m_Line = nullptr;
    m_CustomerVehicle = nullptr;
    m_StationBehaviour = nullptr;
    m_Theater = nullptr;
    m_billboardPoster = nullptr;
    m_PostTheaterStation = nullptr;
    m_OnMadComplete = nullptr;
    m_MadPending = false;
    m_ParkedUnderground = false;
    m_SpawnVehicleOnLeave = false;
    m_IsPaused = false;
    IsRepopulating = false;
    IsBusCustomer = false;
    m_CustomersInSameVehicle.clear();
    m_Stations.clear();
    m_StationIndex = 0;
    m_EmojiTriggerTimer = 0.0f;
    m_MoneyTimer = 0.0f;
    m_ActionTimerActive = false;
    m_ExitPad = nullptr;
    m_CustomerTeleporter = teleporter;
}

// Starts a visit where the customer stands. The type is stored first because InitCharacterModel
// reads it; the reset comes before the vehicle, post-theater station and mask are filled in; the
// walk starts last, when its callback can rely on all of them.
void Customer::Init(CustomerType customerType, TrafficFlowVehicle* vehicle, Teleporter* teleporter)
{
    SimManager* sim = SimManager::Instance();
    m_CustomerType = customerType;
    InitCharacterModel(nullptr);
    ResetVisit(teleporter);

    if (Engine::GameObject* model = m_CharacterModel.Get())
        model->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
    InitLooks();

    // A dynamic_cast of a null vehicle gives null, so a customer without one passes both tests and
    // keeps m_CustomerVehicle empty and IsBusCustomer false.
    if (auto* car = dynamic_cast<TrafficFlowCustomerVehicle*>(vehicle))
    {
        // A car parked underground is not kept as a pointer. The two flags stand for it, and
        // TellCustomerVehicleToLeave has a new car spawned when the customer reaches the stairs.
        if (car->IsParkedUnderground())
        {
            m_ParkedUnderground = true;
            m_SpawnVehicleOnLeave = true;
        }
        else
        {
            m_CustomerVehicle = car;
        }
    }
    else if (dynamic_cast<TrafficFlowBus*>(vehicle) != nullptr)
    {
        SetBusCustomer();
    }

    InitPostTheaterAndMask();
    if (m_CustomerType == CustomerType::Normal)
        EventManager::Raise(spawnEvent());

    // Set before the walk, because OnStateComplete reads it on arrival: WalkToEntrance is the
    // state in which the itinerary is fetched. The branch without an entrance calls
    // OnStateComplete directly and needs the state just as much.
    SetState(CustomerState::WalkToEntrance);
    SetNavAgentEnabled(true);
    if (sim != nullptr)
        SetAgentSpeed(sim->GetCustomerWalkSpeed());
    Waypoint* entrance = sim != nullptr ? sim->GetBuildingEntrance() : nullptr;
    if (entrance == nullptr)
    {
        // Nowhere to walk to first: the customer takes its itinerary where it stands.
        OnStateComplete();
        return;
    }
    MoveTo(entrance, [this] { OnStateComplete(); });
    m_StopOverride = 2.0f;
}

// Dresses the customer and puts it on its feet. A rig can opt out of the random visuals; without a
// rig InitVisuals runs regardless. Stand comes last and also takes back the seat height that Sit
// may have given the rig's parent, and switches the navigation agent on.
void Customer::InitLooks()
{
    if (HumanModel* rig = m_HumanModel.Get())
    {
        rig->EnableAll();
        if (!rig->ShouldSkipVisualRandomization())
            InitVisuals();
    }
    else
    {
        InitVisuals();
    }
    Stand();
}

// Draws the station to visit after the film. With no candidate m_PostTheaterStation stays null,
// and LeaveTheater then heads for the building entrance. The integer Range leaves out its upper
// bound, so three candidates give index 0, 1 or 2.
void Customer::InitPostTheaterAndMask()
{
    if (const SimManager* sim = SimManager::Instance())
    {
        const std::vector<Station*> post = sim->GetPostTheaterStations();
        if (!post.empty())
            m_PostTheaterStation =
                post[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(post.size())))];
    }
    // Replaces the whole mask instead of adding to it, so areas opened by AddAgentMask during an
    // earlier visit are closed again.
    SetAgentMask(AreaBit("Walkable") | AreaBit("WalkablePreMovie") | AreaBit("TheaterSeats"));
}

// Prepares a customer that is to be placed somewhere in the middle of a visit. Unlike Init it
// starts no walk and raises no spawn event; the state is left at WalkToEntrance, and a Repopulate
// method called afterwards decides where the customer goes.
void Customer::InitRepopulate(CustomerType customerType, TrafficFlowCustomerVehicle* customerVehicle,
                              Teleporter* teleporter, bool isParkedUnderground)
{
    m_CustomerType = customerType;
    InitCharacterModel(nullptr);
    if (auto* agent = GetComponent<Engine::Navigation::NavMeshAgent>())
        m_Agent = agent;
    // A customer fresh from its pool has nothing of a last visit; one handed out again is reset the
    // same way, so that no line, ticket or car of that visit carries over.
    ResetVisit(teleporter);
    SetState(CustomerState::WalkToEntrance);
    InitLooks();
    if (const SimManager* sim = SimManager::Instance())
        SetAgentSpeed(sim->GetCustomerWalkSpeed());
    // A car is kept only for a customer that came neither by teleporter nor from the underground
    // lot, so after this method a car and a teleporter are never both set.
    if (teleporter == nullptr && !isParkedUnderground)
        m_CustomerVehicle = customerVehicle;
    if (isParkedUnderground)
    {
        m_ParkedUnderground = true;
        m_SpawnVehicleOnLeave = true;
    }
    InitPostTheaterAndMask();
}

// Stores the people who share the car, leaving out this customer. Whoever leaves first takes the
// car away from everyone on this list; with itself on it, the customer would clear its own car
// before reaching it.
void Customer::UpdateCustomersInVehicle(const std::vector<Person*>& customers)
{
    m_CustomersInSameVehicle.clear();
    for (Person* person : customers)
        if (person != nullptr && person != this)
            m_CustomersInSameVehicle.emplace_back(person);
}

// Lifting the pause has to make up for a skipped step: OnReachedHeadOfLine leaves out the action
// while paused, so a customer still waiting at the head of its line gets it here. In other states
// lifting the pause starts nothing.
void Customer::SetPaused(bool paused)
{
    m_IsPaused = paused;
    if (paused || m_State != CustomerState::WaitInLine)
        return;
    if (const Line* line = m_Line.Get(); line != nullptr && line->IsHeadOfLine(this))
        DoHeadOfLineAction();
}

// Records the state and does nothing else; the caller starts the matching walk or timer itself.
void Customer::SetState(CustomerState state)
{
    m_State = state;
}

// ---- the state machine ---------------------------------------------------------------------------

void Customer::OnStateComplete()
{
    // Called when a walk arrives, when the action timer runs out and when the billboard's look
    // time is over. A paused customer is not moved on from here.
    if (m_IsPaused)
        return;
    // With a behaviour set, m_State is not looked at. The event goes to the behaviour if it is in
    // control and is dropped otherwise, so that the state machine cannot move the customer on
    // behind the behaviour's back.
    if (StationBehaviour* behaviour = m_StationBehaviour.Get())
    {
        if (behaviour->IsInControl())
            behaviour->OnStateComplete();
        return;
    }
    SimManager* sim = SimManager::Instance();
    switch (m_State)
    {
    case CustomerState::WalkToEntrance:
    {
        if (sim != nullptr)
            sim->GetStations(m_Stations, m_CustomerType);
        else
            m_Stations.clear();
        if (m_Stations.empty())
        {
            Engine::Debug::LogWarning(GetName() + ": no unlocked station takes " + TypeName(m_CustomerType) +
                                      " customers; it leaves");
            TellCustomerToLeaveBuilding();
            return;
        }
        // The first station is taken out before the shuffle, so it stays first. With A, B, C the
        // customer goes to A, and only B and C can change places.
        m_Station = m_Stations.front();
        m_Stations.erase(m_Stations.begin());
        m_StationIndex = 0;
        ShuffleStations();
        SetState(CustomerState::WalkToStation);
        WalkToStationWaypoint(m_Station.Get());
        m_StopOverride = 2.0f;
        return;
    }
    case CustomerState::WalkToStation:
    {
        // The station is held by weak reference and can have gone while the customer walked; the
        // itinerary then goes on with the next one.
        Station* station = m_Station.Get();
        if (station == nullptr)
        {
            GetNextStation(false);
            return;
        }
        if (!station->IsAtCapacity())
        {
            // The customer already stands at the station, so it is not sent off to a billboard
            // from here.
            MoveToStation(true);
            return;
        }
        if (sim != nullptr)
            sim->AddToTurnedAway(station->StationID());
        EventManager::Raise(GameEvents::CustomerRejected(station, false));
        // The callback runs from UpdatePresentation once the angry emoji is no longer showing.
        // Until then the state stays WalkToStation, and StationAtCapacity decides where to go
        // next.
        SetMad([this] { StationAtCapacity(); });
        return;
    }
    case CustomerState::MoveToLine:
    {
        Line* line = m_Line.Get();
        if (line == nullptr)
        {
            GetNextStation(false);
            return;
        }
        // Balances the increment made in MoveToStation when the walk to the line began. It comes
        // before JoinLine, so the customer is not counted both as on its way and as standing in
        // the line.
        line->DecrementCustomerMovingToLine();
        JoinLine(line);
        return;
    }
    case CustomerState::JoinLine:
    {
        // Arrival at the place in the line. The callback given to the line reports a later move to
        // the head; the test below covers a customer that is already at the head when it gets
        // there.
        FaceLine();
        SetState(CustomerState::WaitInLine);
        if (const Line* line = m_Line.Get(); line != nullptr && line->IsHeadOfLine(this))
            OnReachedHeadOfLine();
        return;
    }
    case CustomerState::DoAction:
    {
        Station* station = m_Station.Get();
        if (station == nullptr)
        {
            RemoveFromLine();
            GetNextStation(false);
            return;
        }
        // A payout of 0 or less is a refusal. BookStationService gives up the place in the line
        // only after a payment, so a refused customer still holds it until ActionFailed runs after
        // the angry emoji. The true in the event marks a refused service, against false for a full
        // station or one without a line.
        if (BookStationService(*station) <= 0.0)
        {
            EventManager::Raise(GameEvents::CustomerRejected(station, true));
            SetMad([this] { ActionFailed(); });
            if (sim != nullptr)
                sim->AddToTurnedAway(station->StationID());
            return;
        }
        GetNextStation(false);
        return;
    }
    // The entrance has been reached on the way out (see WalkToBuildingEntrance); now the way off
    // the map is chosen.
    case CustomerState::LeaveBuilding:
        TellCustomerToLeaveBuilding();
        return;
    case CustomerState::WalkToCar:
        // The car is sent off before Despawn hands the customer back, while the car and its flags
        // still belong to this visit.
        TellCustomerVehicleToLeave();
        Despawn();
        return;
    case CustomerState::WalkToTeleporter:
        Despawn();
        return;
    case CustomerState::MoveToBillboardPoster:
    {
        BillboardPoster* poster = m_billboardPoster.Get();
        if (poster == nullptr)
        {
            MoveToStation(false);
            return;
        }
        // From here the billboard keeps the time. Its call of OnStateComplete finds the state
        // LookingAtBillBoardPoster set below and sends the customer on to its station.
        poster->AddNewCustomerLookingAtBillboard(this);
        if (const Waypoint* lookAt = poster->GetLookAtWaypoint())
            GetTransform()->SetRotation(lookAt->GetTransform()->GetRotation());
        ShowEmoji(poster->GetEmojiData());
        SetState(CustomerState::LookingAtBillBoardPoster);
        return;
    }
    case CustomerState::LookingAtBillBoardPoster:
        // m_Station still holds the stop chosen before the detour, and m_billboardPoster is still
        // set, which keeps MoveToStation from choosing a second billboard while that one exists.
        MoveToStation(false);
        return;
    // Nothing is to be done for these here. WalkOffScreen, for instance, ends through a walk whose
    // callback is Despawn itself, and WaitInLine goes on through OnReachedHeadOfLine or SetPaused.
    case CustomerState::StationBehaviour:
    case CustomerState::WaitInLine:
    case CustomerState::WalkOffScreen:
    case CustomerState::Despawn:
    case CustomerState::MoveToSpecialDisplay:
        return;
    }
}

// Swaps entry i with a random entry from i to the end. With three stations, i = 0 draws from 0 to
// 2, i = 1 from 1 to 2, and i = 2 can only swap with itself. The whole list is reordered, so
// m_StationIndex has to be 0 or be set afterwards; a shuffle in mid-visit could bring visited
// stations back.
void Customer::ShuffleStations()
{
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr || !sim->ShouldShuffleStations())
        return;
    const int count = static_cast<int>(m_Stations.size());
    for (int i = 0; i < count; ++i)
    {
        const int j = Engine::Random::Range(i, count);
        std::swap(m_Stations[static_cast<std::size_t>(i)], m_Stations[static_cast<std::size_t>(j)]);
    }
}

// Starts the walk but leaves the state to the caller, which sets WalkToStation first so that the
// arrival tests the station's capacity.
void Customer::WalkToStationWaypoint(Station* station)
{
    if (station == nullptr)
    {
        GetNextStation(false);
        return;
    }
    if (Waypoint* waypoint = station->GetStationWaypoint())
    {
        MoveTo(waypoint, [this] { OnStateComplete(); });
        return;
    }
    // A station without its waypoint: its own place stands in.
    MoveTo(station->GetTransform()->GetPosition(), 3.0f, [this] { OnStateComplete(); });
}

// Takes the next station of the itinerary that still exists and returns false when the list is
// used up. With index 1 in A, (gone), C it skips entry 1, heads for C and leaves the index at 3. A
// free station is approached for service at once; a full one is walked to as well, since it may
// have room by the time the customer arrives.
bool Customer::HeadToNextStation(bool ignorePoster)
{
    while (m_StationIndex < static_cast<int>(m_Stations.size()))
    {
        Station* next = m_Stations[static_cast<std::size_t>(m_StationIndex)].Get();
        m_StopOverride = 0.0f;
        // Raised before the station is used: MoveToStation can come back here through
        // GetNextStation and must then find the following entry, not the same one again.
        ++m_StationIndex;
        if (next == nullptr)
            continue;
        m_Station = next;
        if (!next->IsAtCapacity())
        {
            MoveToStation(ignorePoster);
            return true;
        }
        SetState(CustomerState::WalkToStation);
        WalkToStationWaypoint(next);
        return true;
    }
    return false;
}

// Chooses what comes after a finished stop: the rest of the itinerary first, then the theater for
// which a ticket is held, then the way out. The theater comes last so that the other stops are
// made before the film.
void Customer::GetNextStation(bool ignorePoster)
{
    if (HeadToNextStation(ignorePoster))
        return;
    if (Theater* theater = m_Theater.Get())
    {
        m_Station = theater;
        // A theater is entered through a behaviour alone, with no line to fall back on, so a
        // failed hand-over ends the visit instead of leaving the customer standing.
        if (!TryHandOver(theater, Station::StationBehaviourType::HeadToStation))
        {
            Engine::Debug::LogError(GetName() + ": the theater " + theater->StationID() +
                                    " takes no ticket holders in; the customer leaves");
            TellCustomerToLeaveBuilding();
        }
        return;
    }
    TellCustomerToLeaveBuilding();
}

// Asks the station which behaviour, if any, serves this moment. An empty name means the plain way
// with line and action timer. After true the caller must return without touching state or target:
// the behaviour has the customer, or has already finished with it and sent it on.
bool Customer::TryHandOver(Station* station, Station::StationBehaviourType moment)
{
    if (station == nullptr)
        return false;
    const std::string name = station->GetStationBehaviour(moment);
    if (name.empty())
        return false;
    return HandOverToBehaviour(name, station, moment);
}

// Begins the service at m_Station. In order: a possible detour to a billboard, the station's own
// behaviour for arriving customers, and finally the shortest line. ignorePoster rules out the
// detour.
void Customer::MoveToStation(bool ignorePoster)
{
    const float v = Engine::Random::Value();
    // For a value spread evenly from 0 to 1 this band sends about one normal customer in ten to a
    // billboard: 0.45 goes, 0.39 and 0.51 do not.
    if (!ignorePoster && m_CustomerType == CustomerType::Normal && m_billboardPoster.Get() == nullptr &&
        v >= 0.4f && v <= 0.5f)
    {
        if (const SimManager* sim = SimManager::Instance())
        {
            BillboardPoster* poster = sim->GetRandomBillboardPoster();
            // Stored before the waypoint is tested, and kept for the rest of the visit. While the
            // billboard exists no further detour is drawn, even if this one had no waypoint to
            // stand at.
            m_billboardPoster = poster;
            if (Waypoint* lookAt = poster != nullptr ? poster->GetLookAtWaypoint() : nullptr)
            {
                MoveTo(lookAt, [this] { OnStateComplete(); });
                SetState(CustomerState::MoveToBillboardPoster);
                return;
            }
        }
    }

    Station* station = m_Station.Get();
    if (station == nullptr)
    {
        GetNextStation(ignorePoster);
        return;
    }
    if (TryHandOver(station, Station::StationBehaviourType::HeadToStation))
        return;
    Line* line = station->GetShortestLine();
    if (line == nullptr)
    {
        // No line to join: turned away as at a full station.
        if (SimManager* sim = SimManager::Instance())
            sim->AddToTurnedAway(station->StationID());
        EventManager::Raise(GameEvents::CustomerRejected(station, false));
        SetMad([this] { StationAtCapacity(); });
        return;
    }
    // Stored before the walk, since the arrival in MoveToLine or JoinLine and the clean-up in
    // Despawn find the line through it.
    m_Line = line;
    // Some lines want the customer at a gathering point first. During that walk it is only counted
    // as on its way and has no place yet; the arrival in MoveToLine takes the count back and
    // joins.
    if (line->MoveToLineBeforeJoining())
    {
        line->IncrementCustomerMovingToLine();
        SetState(CustomerState::MoveToLine);
        MoveTo(line->GetLineMoveToPosition(), [this] { OnStateComplete(); });
        return;
    }
    JoinLine(line);
}

// Takes a place first and then asks for the position, so the line answers with this customer
// already in it. Two callbacks follow: the line's, when the customer comes to the head, and the
// walk's, when it reaches its spot. The line must not be null, and the caller has stored it in
// m_Line.
void Customer::JoinLine(Line* line)
{
    SetState(CustomerState::JoinLine);
    line->AddCustomerToLine(this, [this] { OnReachedHeadOfLine(); });
    MoveTo(line->GetNextLinePosition(), [this] { OnStateComplete(); });
}

void Customer::FaceLine()
{
    if (const Line* line = m_Line.Get())
        GetTransform()->SetRotation(line->GetTransform()->GetRotation());
}

// Reached from the line's callback, from the arrival in JoinLine and from PlaceInLine.
void Customer::OnReachedHeadOfLine()
{
    FaceLine();
    // Standing at the head: the customer waits there whether it arrived by its own walk or was moved up.
    SetState(CustomerState::WaitInLine);
    // The service is optional, hence the test before the call; the event is raised just when it is
    // present and answers true.
    if (const auto& pauseSim = SimManager::GetServices().PauseSim; pauseSim && pauseSim())
        EventManager::Raise(GameEvents::ReachedHeadOfLine(this, m_Station.Get()));
    // Read after the event, so a listener that pauses the customer holds the action back.
    // SetPaused(false) then catches up, for which the state has to be WaitInLine already.
    if (!m_IsPaused)
        DoHeadOfLineAction();
}

// Serves the customer at the head of the line. A behaviour for this moment takes precedence;
// otherwise the plain timer runs, and its end returns to OnStateComplete in DoAction, where the
// payment is booked.
void Customer::DoHeadOfLineAction()
{
    Station* station = m_Station.Get();
    if (station == nullptr)
    {
        RemoveFromLine();
        GetNextStation(false);
        return;
    }
    if (TryHandOver(station, Station::StationBehaviourType::HeadOfLine))
        return;
    SetState(CustomerState::DoAction);
    StartActionTimer(station->GetActionTime(), station->HasManagerAssigned(), false, 0.0f);
}

// Runs after the angry emoji, for a full station as well as one without a line. A ticket holder
// gives up its remaining stops and goes straight to its theater; anyone else tries the
// post-theater station or leaves.
void Customer::StationAtCapacity()
{
    Station* full = m_Station.Get();
    ShowEmoji(full != nullptr ? full->GetAtCapacityEmoji() : nullptr);
    if (Theater* theater = m_Theater.Get())
    {
        // An index at the end of the list makes HeadToNextStation find nothing, so the skipped
        // stations do not come up again later.
        m_StationIndex = static_cast<int>(m_Stations.size());
        m_Station = theater;
        if (!TryHandOver(theater, Station::StationBehaviourType::HeadToStation))
        {
            Engine::Debug::LogError(GetName() + ": the theater " + theater->StationID() +
                                    " takes no ticket holders in; the customer leaves");
            TellCustomerToLeaveBuilding();
        }
        return;
    }
    SkipToPostTheaterOrLeave(full);
}

// Ends the itinerary of a customer that was turned away or refused: on to the post-theater station
// if there is one, else to the building entrance and out.
void Customer::SkipToPostTheaterOrLeave(Station* fullStation)
{
    if (Station* post = m_PostTheaterStation.Get())
    {
        // Turned away by the post-theater station itself, the customer leaves; otherwise it would
        // walk back to the same station over and over.
        if (fullStation == post)
        {
            TellCustomerToLeaveBuilding();
            return;
        }
        m_StationIndex = static_cast<int>(m_Stations.size());
        m_Station = post;
        SetState(CustomerState::WalkToStation);
        WalkToStationWaypoint(post);
        return;
    }
    // The override is set only when the walk to the entrance has really begun. On false
    // TellCustomerToLeaveBuilding has already set it to 0 and chosen another way out.
    if (WalkToBuildingEntrance())
        m_StopOverride = 2.0f;
}

// True means the customer is walking to the entrance and will go on from LeaveBuilding on arrival.
// Without an entrance it is sent on its way out directly and the result is false.
bool Customer::WalkToBuildingEntrance()
{
    SetState(CustomerState::LeaveBuilding);
    const SimManager* sim = SimManager::Instance();
    Waypoint* entrance = sim != nullptr ? sim->GetBuildingEntrance() : nullptr;
    if (entrance == nullptr)
    {
        TellCustomerToLeaveBuilding();
        return false;
    }
    MoveTo(entrance, [this] { OnStateComplete(); });
    return true;
}

// Runs after the angry emoji of a refused service, with the customer still in its line, so the
// place has to be freed here or it would block those behind.
void Customer::ActionFailed()
{
    Station* station = m_Station.Get();
    m_StationBehaviour = nullptr;
    if (Line* line = m_Line.Get())
    {
        // Popping takes out whoever stands in front, so it is right only for the head. A customer
        // that is no longer there is removed by name, or somebody else would lose the place.
        if (line->IsHeadOfLine(this))
            line->PopFrontOfLine();
        else
            line->RemoveFromLine(this);
        m_Line = nullptr;
    }
    ShowEmoji(station != nullptr ? station->GetActionFailedEmoji() : nullptr);
    SkipToPostTheaterOrLeave(station);
}

// Picks the way out in a fixed order: car above or below ground, exit pad of the teleporter it
// came by, then on foot. The walk it starts ends in Despawn; if the map offers no way at all, the
// customer despawns on the spot.
void Customer::TellCustomerToLeaveBuilding()
{
    m_StopOverride = 0.0f;
    SimManager* sim = SimManager::Instance();
    TrafficFlowCustomerVehicle* car = m_CustomerVehicle.Get();
    // Both flags are needed. When a companion has taken the car, m_SpawnVehicleOnLeave is cleared
    // while m_ParkedUnderground stays true, and this customer must then leave another way.
    const bool underground = m_ParkedUnderground && m_SpawnVehicleOnLeave;
    if (car != nullptr || underground)
    {
        SetState(CustomerState::WalkToCar);
        // The first of a group to leave takes the car; the others leave on foot.
        for (const auto& companion : m_CustomersInSameVehicle)
        {
            if (auto* other = dynamic_cast<Customer*>(companion.Get()))
            {
                other->m_CustomerVehicle = nullptr;
                other->m_SpawnVehicleOnLeave = false;
            }
        }
        // In the else branch the car cannot be null: the outer test let the customer in for a car
        // or an underground one, and the latter is handled here.
        if (underground)
            MoveTo(sim != nullptr ? sim->GetParkingLotStairs() : GetTransform()->GetPosition(),
                   [this] { OnStateComplete(); });
        else
            MoveTo(car->GetVehiclePositionForCustomer(), 1.0f, [this] { OnStateComplete(); });
        return;
    }

    if (Teleporter* teleporter = m_CustomerTeleporter.Get())
    {
        TeleporterPad* pad = teleporter->GetRandomExitTeleporterPad();
        // A pad without a spawn point counts as no pad, since there would be no position to walk
        // to.
        if (Waypoint* spawn = pad != nullptr ? pad->GetSpawnPoint() : nullptr)
        {
            SetState(CustomerState::WalkToTeleporter);
            m_ExitPad = pad;
            MoveTo(spawn->GetTransform()->GetPosition(), 1.0f, [this] { OnStateComplete(); });
            return;
        }
        Engine::Debug::LogWarning(GetName() + ": its teleporter " + teleporter->StationID() +
                                  " has no exit pad; it leaves on foot");
    }

    SetState(CustomerState::WalkOffScreen);
    Waypoint* exit = sim != nullptr ? sim->GetOffscreenExit() : nullptr;
    // Range(0, 3) gives 0, 1 or 2, so with underground parking about two in three of those on foot
    // take the stairs and the rest use the exit. A map without an exit forces the stairs.
    const bool stairs =
        (sim != nullptr && sim->ParkingLotHasUndergroundParking() && Engine::Random::Range(0, 3) != 0) ||
        exit == nullptr;
    if (stairs)
    {
        if (sim == nullptr || sim->GetTrafficFlowParkingLot() == nullptr)
        {
            Engine::Debug::LogWarning(GetName() + ": the map has neither an off-screen exit nor a parking "
                                                  "lot; the customer leaves where it stands");
            Despawn();
            return;
        }
        MoveTo(sim->GetParkingLotStairs(), [this] { Despawn(); });
        return;
    }
    // sim cannot be null here: without it there would be no exit either, and the stairs branch
    // would have returned.
    if (const AmbientManager* ambient = sim->GetAmbientManager())
        SetAgentSpeed(ambient->GetAmbientWalkingSpeed());
    MoveTo(exit->GetTransform()->GetPosition(), [this] { Despawn(); });
}

// An underground car exists only as flags until now, so one is spawned to drive off. A car in the
// open lot is told to leave its spot.
void Customer::TellCustomerVehicleToLeave()
{
    if (m_ParkedUnderground && m_SpawnVehicleOnLeave)
    {
        if (SimManager* sim = SimManager::Instance())
            sim->SpawnUndergroundTrafficFlowCustomerVehicle();
        return;
    }
    if (TrafficFlowCustomerVehicle* car = m_CustomerVehicle.Get())
        car->LeaveParkingSpotAndExitMap();
}

// Ends the visit from whatever state it is in, and is also how a failed placement ends. It gives
// back what was borrowed or reserved, stops timers and callbacks, and hands the customer over
// last, so that nothing here touches one that is already back with the manager.
void Customer::Despawn()
{
    // Done before the rig is switched back below, so that a lent model loses its props as well.
    DisableAllProps();
    if (Engine::Transform* parent = m_CharacterParent.Get())
        parent->SetLocalRotation(Engine::Quaternion::Identity());
    SimManager* sim = SimManager::Instance();
    if (Engine::GameObject* lent = m_CollectibleCustomer.Get())
    {
        // m_HumanModel still points to the lent model here, so that one goes back with its arms
        // down. After this the customer's own model is shown again and its rig becomes
        // m_HumanModel; later pose calls would otherwise act on a model it no longer wears.
        RotateArms(0.0f, false);
        if (Engine::GameObject* own = m_CharacterModel.Get())
        {
            own->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
            own->SetActive(true);
            m_HumanModel = own->GetComponentInChildren<HumanModel>(true);
        }
        if (sim != nullptr)
            sim->ReturnCollectibleCustomer(lent);
        m_CollectibleCustomer = nullptr;
    }
    if (Engine::GameObject* outfit = m_BusOutfit.Get())
        Engine::Destroy(outfit);
    m_BusOutfit = nullptr;

    // Nothing of the visit outlives it: no place in a line, no unused ticket, no timer, no pending
    // callback.
    if (Line* line = m_Line.Get())
        line->RemoveFromLine(this);
    m_Line = nullptr;
    if (Theater* theater = m_Theater.Get())
    {
        // A true result means a ticket was still held for this customer, and only then are the
        // booth's text and the special displays refreshed.
        if (theater->RemoveTicketHolder(this) && sim != nullptr)
        {
            if (TicketBooth* booth = sim->GetTicketBooth())
                booth->UpdateTicketText();
            sim->UpdateSpecialDisplays();
        }
    }
    m_Theater = nullptr;
    m_StationBehaviour = nullptr;
    m_ActionTimerActive = false;
    m_OnMadComplete = nullptr;
    m_MadPending = false;
    // Also serves as a signal: RepopulateTicketBooth reads this state to learn that a placement
    // without a return value has failed.
    SetState(CustomerState::Despawn);

    if (sim != nullptr)
        sim->DespawnCustomer(this);
    else
        GetGameObject()->SetActive(false);
}

// ---- placement after a map load ---------------------------------------------------------------------

float Customer::RepopulateChance(const char* key)
{
    // The value is compared with a draw between 0 and 1: 0.8 puts about eight in ten customers at
    // their stop and the others on the way to it, and 1 puts all of them there.
    const QSDK::JSONNode value = GameManager::GetTuning("gameplay").Get({"repopulate", key});
    if (value.IsNumber())
        return static_cast<float>(value.GetDouble());
    Engine::Debug::LogWarning(std::string("\"gameplay\".\"repopulate\".\"") + key +
                              "\" is missing; half of the customers are placed at their stop");
    return 0.5f;
}

namespace
{
// A random point within the waypoint's radius on the ground plane.
Engine::Vector3 ScatterAround(const Waypoint& waypoint)
{
    // A point of the unit disc times a length of at most the radius never lands outside it. With
    // radius 2, the point (0.5, 0) and a drawn length of 1.6 the offset is 0.8 along x. The disc's
    // y becomes the world's z, so the height stays that of the waypoint.
    const Engine::Vector2 r =
        RandomPoint::InsideUnitCircle() * Engine::Random::Range(0.0f, waypoint.GetRadius());
    return waypoint.GetTransform()->GetPosition() + Engine::Vector3(r.x, 0.0f, r.y);
}
} // namespace

// Uses up the distance corner by corner and interpolates in the segment where it runs out. For
// (0,0,0), (4,0,0), (4,0,6) and distance 7, the first segment takes 4, the remaining 3 is half of
// the second, and the result is (4,0,3). A negative distance gives the first corner, one beyond
// the end the last, and an empty path the zero vector.
Engine::Vector3 Customer::FindPointAlongPath(const std::vector<Engine::Vector3>& path, float distanceToTravel)
{
    if (path.empty())
        return Engine::Vector3::Zero();
    if (distanceToTravel < 0.0f)
        return path.front();
    float left = distanceToTravel;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        const Engine::Vector3 segment = path[i + 1] - path[i];
        const float length = segment.Magnitude();
        // A segment of length 0 can match with nothing left to travel; its corner is returned
        // then, as the division would be by zero.
        if (left <= length)
            return length > 0.0f ? path[i] + segment * (left / length) : path[i];
        left -= length;
    }
    return path.back();
}

// Puts the customer at a random point between enter and exit and lets it walk on to exit. The
// state must be set beforehand, since the arrival calls OnStateComplete. False means that the
// customer has already been despawned and must be left alone.
bool Customer::WalkStretch(Engine::Vector3 enter, Engine::Vector3 exit, float firstWarpRadius)
{
    const float fraction = Engine::Random::Range(0.1f, 0.9f);
    const float distance = Engine::Vector3::Distance(enter, exit);
    // The first of two warps: the path is calculated from where the agent stands, so it has to be
    // at enter before CalculatePath. The second warp then moves it along that path.
    if (!TryWarp(enter, firstWarpRadius))
        return false;
    SetNavAgentEnabled(true);
    if (const SimManager* sim = SimManager::Instance())
        SetAgentSpeed(sim->GetCustomerWalkSpeed());
    Engine::Navigation::NavMeshPath path;
    const Engine::Navigation::NavMeshAgent* agent = GetAgent();
    if (agent == nullptr || !agent->CalculatePath(exit, path) || path.GetCorners().empty())
    {
        Engine::Debug::LogWarning(GetName() + ": no path to place it on; it goes back to its pool");
        Despawn();
        return false;
    }
    // The distance is measured in a straight line but travelled along the path. With enter and
    // exit 10 apart, a fraction of 0.5 means 5 along the corners, which on a path 20 long is a
    // quarter of the way.
    if (!TryWarp(FindPointAlongPath(path.GetCorners(), fraction * distance), 5.0f))
        return false;
    MoveTo(exit, [this] { OnStateComplete(); });
    return true;
}

bool Customer::MoveBetweenEnterAndExitWithRandomPos(Engine::Vector3 enter, Engine::Vector3 exit)
{
    return WalkStretch(enter, exit, 5.0f);
}

// Starts and ends at random points around the two waypoints, so that several placed customers do
// not share one track. It returns nothing; a caller that has to know about a failure looks for the
// state Despawn.
void Customer::MoveBetweenEnterAndExitWithRandomPos(Waypoint* enterWaypoint, Waypoint* exitWaypoint)
{
    if (enterWaypoint == nullptr || exitWaypoint == nullptr)
    {
        Engine::Debug::LogWarning(GetName() +
                                  ": a waypoint of its walk is missing; it goes back to its pool");
        Despawn();
        return;
    }
    const Engine::Vector3 enter = ScatterAround(*enterWaypoint);
    const Engine::Vector3 exit = ScatterAround(*exitWaypoint);
    WalkStretch(enter, exit, enterWaypoint->GetRadius());
}

// Puts the customer straight into a line of m_Station, with no walk. It takes the place first,
// because the position to warp to depends on it. False means that it has been despawned.
bool Customer::PlaceInLine()
{
    Station* station = m_Station.Get();
    SetState(CustomerState::WaitInLine);
    Line* line =
        station != nullptr ? station->AddPersonToLine(this, [this] { OnReachedHeadOfLine(); }) : nullptr;
    m_Line = line;
    if (line == nullptr)
    {
        Despawn();
        return false;
    }
    FaceLine();
    if (!Warp(line->GetNextLinePosition(), 1.0f))
    {
        // The place was taken before the warp, so it is given up again here; otherwise those
        // behind would wait for a customer that is not there.
        line->RemoveFromLine(this);
        m_Line = nullptr;
        Despawn();
        return false;
    }
    SetNavAgentEnabled(true);
    if (line->IsHeadOfLine(this))
    {
        // Starts the service, and StartActionTimer sets m_ActionTime to 0, so the random head
        // start has to be written after this call. With an action time of 4 and a draw of 0.25 the
        // service begins at 1.
        OnReachedHeadOfLine();
        // Part of the service was already done before the save.
        m_ActionTime = station->GetActionTime() * Engine::Random::Range(0.0f, 1.0f);
    }
    return true;
}

// Decides by the tuned chance whether the customer is already at m_Station or still on its way.
// With requireFree a full station turns the first case into the second; RepopulateStation passes
// false because it has tested the capacity itself. A null station gives false with the customer
// untouched, while the other false results come after a Despawn.
bool Customer::PlaceAtStation(bool requireFree)
{
    Station* station = m_Station.Get();
    if (station == nullptr)
        return false;
    const float draw = Engine::Random::Range(0.0f, 1.0f);
    const bool atStation =
        RepopulateChance("stationsAtVsHeading") >= draw && (!requireFree || !station->IsAtCapacity());
    if (atStation)
    {
        const std::string behaviour =
            station->GetStationBehaviour(Station::StationBehaviourType::HeadToStation);
        // No behaviour for arriving customers means the station is served by a line, so the
        // customer is placed in one.
        if (behaviour.empty())
            return PlaceInLine();
        const Waypoint* waypoint = station->GetStationWaypoint();
        const Engine::Vector3 at = waypoint != nullptr ? waypoint->GetTransform()->GetPosition()
                                                       : station->GetTransform()->GetPosition();
        if (!TryWarp(at, 1.0f))
            return false;
        if (HandOverToBehaviour(behaviour, station, Station::StationBehaviourType::HeadToStation))
            return true;
        // Nobody would move it on from there.
        Despawn();
        return false;
    }

    SimManager* sim = SimManager::Instance();
    // The place where walkers to a station appear; the building entrance is used when the map has
    // no such point.
    Waypoint* from = sim != nullptr ? sim->GetRepopulateStationsPoint() : nullptr;
    if (from == nullptr && sim != nullptr)
        from = sim->GetBuildingEntrance();
    if (from == nullptr)
    {
        Despawn();
        return false;
    }
    SetState(CustomerState::WalkToStation);
    if (!TryWarp(ScatterAround(*from), from->GetRadius()))
        return false;
    SetNavAgentEnabled(true);
    WalkToStationWaypoint(station);
    m_StopOverride = 2.0f;
    return true;
}

// Places a customer whose itinerary starts directly with its stations: none is treated as a ticket
// booth and no ticket is bought.
bool Customer::RepopulateDriveIn()
{
    if (const SimManager* sim = SimManager::Instance())
        sim->GetStations(m_Stations, m_CustomerType);
    ShuffleStations();
    if (m_Stations.empty())
        return false;
    const int i = Engine::Random::Range(0, static_cast<int>(m_Stations.size()));
    m_Station = m_Stations[static_cast<std::size_t>(i)].Get();
    // The stops before the drawn one count as visited. With five stations and i = 2, entries 3 and
    // 4 remain.
    m_StationIndex = i + 1;
    return PlaceAtStation(true);
}

// Places the customer on its way into the building. The state is still WalkToEntrance from
// InitRepopulate, so reaching the entrance fetches the itinerary as in a normal visit. It returns
// true on every path, even after a Despawn.
bool Customer::RepopulateEntering()
{
    SimManager* sim = SimManager::Instance();
    Waypoint* entrance = sim != nullptr ? sim->GetBuildingEntrance() : nullptr;
    if (entrance == nullptr)
    {
        Despawn();
        return true;
    }
    Engine::Vector3 start;
    if (const TrafficFlowCustomerVehicle* car = m_CustomerVehicle.Get())
    {
        start = car->GetVehiclePositionForCustomer();
    }
    else if (Teleporter* teleporter = m_CustomerTeleporter.Get())
    {
        const TeleporterPad* pad = teleporter->GetRandomTeleporterPad();
        const Waypoint* spawn = pad != nullptr ? pad->GetSpawnPoint() : nullptr;
        start = spawn != nullptr ? spawn->GetTransform()->GetPosition()
                                 : teleporter->GetTransform()->GetPosition();
    }
    else
    {
        // sim is not null here, since the entrance tested above came from it.
        start = sim->GetParkingLotStairsEntrance();
    }
    MoveBetweenEnterAndExitWithRandomPos(start, entrance->GetTransform()->GetPosition());
    m_StopOverride = 2.0f;
    m_StationIndex = 0;
    return true;
}

// Counterpart of TellCustomerToLeaveBuilding with the same order of ways out, except that the
// customer is set down somewhere between the entrance and its exit instead of starting at its
// present position.
bool Customer::RepopulateLeaving()
{
    SimManager* sim = SimManager::Instance();
    const Waypoint* entranceWaypoint = sim != nullptr ? sim->GetBuildingEntrance() : nullptr;
    if (entranceWaypoint == nullptr)
    {
        Despawn();
        return false;
    }
    const Engine::Vector3 entrance = entranceWaypoint->GetTransform()->GetPosition();
    const Engine::Vector3 stairs = sim->GetParkingLotStairs();
    const Engine::Vector3 stairsEntrance = sim->GetParkingLotStairsEntrance();
    m_StopOverride = 0.0f;

    TrafficFlowCustomerVehicle* car = m_CustomerVehicle.Get();
    const bool underground = m_ParkedUnderground && m_SpawnVehicleOnLeave;
    if (car != nullptr || underground)
    {
        SetState(CustomerState::WalkToCar);
        // Without a car the underground flags brought the customer in here. It is then placed on
        // the stretch to the stairs' entrance, and the walk to the stairs themselves follows
        // below.
        const bool placed =
            car == nullptr
                ? MoveBetweenEnterAndExitWithRandomPos(entrance, stairsEntrance)
                : MoveBetweenEnterAndExitWithRandomPos(entrance, car->GetVehiclePositionForCustomer());
        // Reaching the stairs sends the underground car out (WalkToCar).
        if (placed && car == nullptr)
            MoveTo(stairs, [this] { OnStateComplete(); });
        // The first of a group to leave takes the car; the others leave on foot. One that could not be
        // placed leaves the car to them.
        if (placed)
        {
            for (const auto& companion : m_CustomersInSameVehicle)
            {
                if (auto* other = dynamic_cast<Customer*>(companion.Get()))
                {
                    other->m_CustomerVehicle = nullptr;
                    other->m_SpawnVehicleOnLeave = false;
                }
            }
        }
        return placed;
    }

    if (Teleporter* teleporter = m_CustomerTeleporter.Get())
    {
        TeleporterPad* pad = teleporter->GetRandomExitTeleporterPad();
        if (const Waypoint* spawn = pad != nullptr ? pad->GetSpawnPoint() : nullptr)
        {
            SetState(CustomerState::WalkToTeleporter);
            m_ExitPad = pad;
            MoveBetweenEnterAndExitWithRandomPos(entrance, spawn->GetTransform()->GetPosition());
            return true;
        }
        Engine::Debug::LogWarning(GetName() + ": its teleporter " + teleporter->StationID() +
                                  " has no exit pad; it leaves on foot");
    }

    SetState(CustomerState::WalkOffScreen);
    const Waypoint* exit = sim->GetOffscreenExit();
    // Range(0, 2) gives 0 or 1, so with underground parking half of those on foot use the stairs;
    // a map without an exit sends everyone there.
    if ((sim->ParkingLotHasUndergroundParking() && Engine::Random::Range(0, 2) == 0) || exit == nullptr)
    {
        if (sim->GetTrafficFlowParkingLot() == nullptr)
        {
            Engine::Debug::LogWarning(GetName() + ": the map has neither an off-screen exit nor a parking "
                                                  "lot; the customer is not placed");
            Despawn();
            return false;
        }
        // The walk started by this placement would end in OnStateComplete, which does nothing in
        // WalkOffScreen. The MoveTo after it gives the walk its real end, the stairs, with Despawn
        // as the callback.
        if (!MoveBetweenEnterAndExitWithRandomPos(entrance, stairsEntrance))
            return false;
        MoveTo(stairs, [this] { Despawn(); });
        return true;
    }
    if (!MoveBetweenEnterAndExitWithRandomPos(entrance, exit->GetTransform()->GetPosition()))
        return false;
    // As every walk off screen, the arrival despawns it.
    MoveTo(exit->GetTransform()->GetPosition(), [this] { Despawn(); });
    return true;
}

// Places the customer at its first stop. As in a normal visit, the first station is taken out of
// the itinerary before the rest is shuffled.
bool Customer::RepopulateTicketBooth()
{
    SimManager* sim = SimManager::Instance();
    if (sim != nullptr)
        sim->GetStations(m_Stations, m_CustomerType);
    if (m_Stations.empty() || m_Stations.front().Get() == nullptr)
        return false;
    Station* booth = m_Stations.front().Get();
    m_Station = booth;
    m_Stations.erase(m_Stations.begin());
    m_StationIndex = 0;
    ShuffleStations();

    if (RepopulateChance("ticketsAtVsHeading") >= Engine::Random::Range(0.0f, 1.0f))
        return PlaceInLine();
    SetState(CustomerState::WalkToStation);
    // sim is set here: InitRepopulate left m_Stations empty, so the first entry can only have come
    // from it.
    MoveBetweenEnterAndExitWithRandomPos(sim->GetBuildingEntrance(), booth->GetStationWaypoint());
    m_StopOverride = 2.0f;
    // The placement above returns nothing, so the state tells whether it ended in Despawn; the
    // agent of a customer already handed back must not be switched on.
    if (m_State != CustomerState::Despawn)
        SetNavAgentEnabled(true);
    return true;
}

// Sells the ticket that a customer found beyond the booth must already hold. It gives 0 if the
// first station is no ticket booth, and callers take 0 or less as a failure. The sale goes
// straight to the booth, so no money is shown and no action event is raised from here.
double Customer::BuyRepopulatedTicket(Station* booth)
{
    auto* ticketBooth = dynamic_cast<TicketBooth*>(booth);
    if (ticketBooth == nullptr)
        return 0.0;
    return ticketBooth->OnActionTimerComplete(this, false);
}

// Places the customer at a random stop after the ticket booth, with its ticket already bought. The
// first station is taken as the booth, so at least two are needed.
bool Customer::RepopulateStation()
{
    if (const SimManager* sim = SimManager::Instance())
        sim->GetStations(m_Stations, m_CustomerType);
    if (m_Stations.empty())
        return false;
    Station* booth = m_Stations.front().Get();
    m_Stations.erase(m_Stations.begin());
    if (m_Stations.empty())
        return false;
    ShuffleStations();
    const int i = Engine::Random::Range(0, static_cast<int>(m_Stations.size()));
    Station* station = m_Stations[static_cast<std::size_t>(i)].Get();
    m_Station = station;
    m_StationIndex = i + 1;
    // The conditions are tested from left to right: the ticket is bought first, and the station's
    // capacity matters only after a sale.
    if (BuyRepopulatedTicket(booth) <= 0.0 || station == nullptr || station->IsAtCapacity())
        return false;
    return PlaceAtStation(false);
}

// Places the customer in the theater for which it has just been sold a ticket. The index is set to
// the end of the list, so all stops after the booth count as done.
bool Customer::RepopulateTheaters()
{
    if (const SimManager* sim = SimManager::Instance())
        sim->GetStations(m_Stations, m_CustomerType);
    if (m_Stations.empty())
        return false;
    Station* booth = m_Stations.front().Get();
    m_Stations.erase(m_Stations.begin());
    m_StationIndex = static_cast<int>(m_Stations.size());
    if (BuyRepopulatedTicket(booth) <= 0.0)
        return false;
    // Relies on the sale having set m_Theater; without a theater there is nowhere to seat the
    // customer.
    Theater* theater = m_Theater.Get();
    return theater != nullptr && PlaceInTheater(*theater);
}

// Looks up the theater's behaviour itself and calls RepopulateTheater instead of going through
// HandOverToBehaviour, whose Init would begin the visit from its start.
bool Customer::PlaceInTheater(Theater& theater)
{
    m_Station = &theater;
    const std::string name = theater.GetStationBehaviour(Station::StationBehaviourType::HeadToStation);
    if (name.empty())
        return false;
    m_StopOverride = 0.0f;
    m_StationBehaviour = nullptr;
    for (StationBehaviour* behaviour : GetComponents<StationBehaviour>())
        if (behaviour->GetTypeName() == name)
        {
            m_StationBehaviour = behaviour;
            break;
        }
    auto* seating = dynamic_cast<TheaterBehaviour*>(m_StationBehaviour.Get());
    if (seating == nullptr || !seating->RepopulateTheater(&theater, this))
    {
        // Cleared again on failure; left set, it would receive the customer's later events in
        // place of the state machine.
        m_StationBehaviour = nullptr;
        return false;
    }
    return true;
}

// ---- called by stations and behaviours -----------------------------------------------------------

bool Customer::HandOverToBehaviour(const std::string& behaviourName, Station* station,
                                   Station::StationBehaviourType moment)
{
    // The behaviour is one of the customer's own components, and the station merely names it. The
    // type name has to match exactly, and the first match is taken.
    StationBehaviour* found = nullptr;
    for (StationBehaviour* behaviour : GetComponents<StationBehaviour>())
    {
        if (behaviour->GetTypeName() == behaviourName)
        {
            found = behaviour;
            break;
        }
    }
    if (found == nullptr)
    {
        Engine::Debug::LogError(GetName() + " carries no station behaviour " + behaviourName);
        return false;
    }
    // Set before Init, because the behaviour may ask for the current station or end the visit
    // while Init is still running. Setting them afterwards would overwrite the result of such an
    // early end.
    m_Station = station;
    m_StationBehaviour = found;
    m_StopOverride = 0.0f;
    // Compared after Init to see whether a visit began. A test for being in control would not do:
    // a visit that began and ended within Init would look like one that never started.
    const std::uint32_t visits = found->GetVisitCount();
    found->Init(station, this, moment);
    // A behaviour may end the visit within Init (a full station); one whose Init skipped the base never
    // started it and would leave the customer waiting for nothing.
    if (found->GetVisitCount() == visits)
    {
        Engine::Debug::LogError(behaviourName + " took no control of " + GetName() +
                                ": its Init must call StationBehaviour::Init first");
        m_StationBehaviour = nullptr;
        return false;
    }
    return true;
}

// Books the service for a behaviour that runs the customer. Unlike BookStationService it leaves
// the place in the line alone, since the behaviour decides about that, and it hands back the
// payout so that a refusal of 0 or less can be dealt with there.
double Customer::OnBehaviourActionComplete()
{
    Station* station = m_Station.Get();
    if (station == nullptr)
        return 0.0;
    const double payout = station->OnActionTimerComplete(this, IsBusCustomer);
    // Only a paid service is an action at the station; a refusal is the behaviour's to handle.
    if (payout > 0.0)
    {
        EventManager::Raise(GameEvents::CostomerActionAtStation(this, station));
        ShowMoney(payout);
    }
    return payout;
}

// The payment comes first and the place in the line is given up only after it, so a refused
// customer is still in line for ActionFailed. RemoveFromLine pops the front, which is right
// because the customer is being served at the head.
double Customer::BookStationService(Station& station)
{
    const double payout = station.OnActionTimerComplete(this, IsBusCustomer);
    if (payout <= 0.0)
        return payout;
    RemoveFromLine();
    EventManager::Raise(GameEvents::CostomerActionAtStation(this, &station));
    ShowMoney(payout);
    return payout;
}

// Called when a behaviour has finished. The reference is cleared first: as long as it is set,
// OnStateComplete forwards to the behaviour, and the next walk would end there.
void Customer::ResumeControl()
{
    m_StationBehaviour = nullptr;
    GetNextStation(false);
}

void Customer::SetTheater(Theater* theater)
{
    // A customer holds one ticket: the one of the theater it held before goes back (for the same
    // theater the sale just added a second entry).
    if (Theater* previous = m_Theater.Get())
        previous->RemoveTicketHolder(this);
    // A null theater just drops the ticket. The film emoji is replaced only when the new theater
    // has one, so m_WatchingMovie can keep its former value.
    m_Theater = theater;
    if (theater != nullptr)
        if (EmojiData* emoji = theater->GetMovieEmojiData())
            m_WatchingMovie = emoji;
}

void Customer::LeaveTheater()
{
    m_StationBehaviour = nullptr;
    // Counts the ticket as used. If it stayed set, GetNextStation would send the customer back
    // into the theater after its post-theater stop.
    m_Theater = nullptr;
    if (Station* post = m_PostTheaterStation.Get())
    {
        m_Station = post;
        SetState(CustomerState::WalkToStation);
        WalkToStationWaypoint(post);
        return;
    }
    WalkToBuildingEntrance();
}

// Moves the customer to another line with the same steps as JoinLine. It can stand anywhere in the
// old line, so it is removed by name, not popped, and it leaves there before it joins the new one.
// A null line changes nothing.
void Customer::MoveToNewLine(Line* newLine)
{
    if (newLine == nullptr)
        return;
    if (Line* current = m_Line.Get())
        current->RemoveFromLine(this);
    m_Line = newLine;
    SetState(CustomerState::JoinLine);
    newLine->AddCustomerToLine(this, [this] { OnReachedHeadOfLine(); });
    MoveTo(newLine->GetNextLinePosition(), [this] { OnStateComplete(); });
}

// Pops the front of the line without checking who it is, so it may be called only for a customer
// at the head. For any other place Line::RemoveFromLine(this) is the right call.
void Customer::RemoveFromLine()
{
    if (Line* line = m_Line.Get())
        line->PopFrontOfLine();
    m_Line = nullptr;
}

// Only records the line; joining it or leaving the former one is left to the caller.
void Customer::SetLine(Line* line)
{
    m_Line = line;
}

// ---- action timer ----------------------------------------------------------------------------------

void Customer::StartActionTimer(float time, bool fast, bool specialTimer, float yOffset)
{
    // This field also holds the kind of timer. A special timer keeps its own length; a plain one
    // stores -1 and follows the station's action time as read on each tick, so a change during the
    // service counts at once and the time passed in is not used.
    m_ActionTimeAmount = specialTimer ? time : -1.0f;
    m_ActionTime = 0.0f;
    m_ActionTimerActive = true;
    if (WorldRadialFill* ring = m_RadialFill.Get())
    {
        ring->GetGameObject()->SetActive(true);
        ring->SetFill(0.0f);
        ring->SetFast(fast);
        Engine::Transform* transform = ring->GetTransform();
        Engine::Vector3 local = transform->GetLocalPosition();
        local.y = yOffset;
        transform->SetLocalPosition(local);
    }
}

void Customer::UpdateActionTimer()
{
    Station* station = m_Station.Get();
    if (station == nullptr)
    {
        // Without a station the plain timer has no end to reach: the step ends now.
        m_ActionTimerActive = false;
        OnStateComplete();
        return;
    }
    // Counts up in the station's time. With a modifier of 2 a tick of 0.1 s adds 0.2, and a
    // service of 4 is over after 2 real seconds.
    m_ActionTime += Engine::Time::GetDeltaTime() * station->GetDeltaTimeModifier();
    const float amount = m_ActionTimeAmount;
    const float actionTime = station->GetActionTime();
    WorldRadialFill* ring = m_RadialFill.Get();
    if (ring != nullptr)
    {
        // An action time of 0 shows a full ring instead of dividing by it.
        ring->SetFill(amount > 0.0f ? m_ActionTime / amount
                                    : (actionTime > 0.0f ? m_ActionTime / actionTime : 1.0f));
        // A manager can be assigned while the service runs, so the ring's look is compared on each
        // tick and changed only when it differs.
        if (ring->GetFast() != station->HasManagerAssigned())
            ring->SetFast(station->HasManagerAssigned());
    }
    // A special timer of length 0 ends at once, as a plain one of length 0 does.
    const bool done = (amount > 0.0f && amount <= m_ActionTime) ||
                      (amount < 0.0f && m_ActionTime >= actionTime) || amount == 0.0f;
    if (!done)
        return;
    // Cleared before OnStateComplete, which may start the next timer; clearing it afterwards would
    // stop that one.
    m_ActionTimerActive = false;
    if (ring != nullptr)
        ring->GetGameObject()->SetActive(false);
    OnStateComplete();
}

float Customer::GetRemainingActionTime() const
{
    if (m_ActionTimeAmount > 0.0f)
        return m_ActionTimeAmount - m_ActionTime;
    const Station* station = m_Station.Get();
    if (station == nullptr)
        return 0.0f;
    // Turns the station's time back into real seconds: an action time of 4 with 1 counted at
    // modifier 2 leaves (4 - 1) / 2 = 1.5.
    return (station->GetActionTime() - m_ActionTime) / station->GetDeltaTimeModifier();
}

// Hangs the ring on another object. The new parent may be turned any way, so the ring is aligned
// with the camera again afterwards.
void Customer::SetActionTimerParent(Engine::Transform* parent)
{
    WorldRadialFill* ring = m_RadialFill.Get();
    if (ring == nullptr || parent == nullptr)
        return;
    Engine::Transform* transform = ring->GetTransform();
    transform->SetParent(parent, false);
    transform->SetRotation(CameraRotation());
}

// Returns the ring to the parent noted in Awake. Setting the local position to zero also removes
// the height that StartActionTimer gave it.
void Customer::ResetActionTimerParent()
{
    WorldRadialFill* ring = m_RadialFill.Get();
    if (ring == nullptr)
        return;
    Engine::Transform* transform = ring->GetTransform();
    transform->SetParent(m_RadialFillParent.Get(), false);
    transform->SetLocalPosition(Engine::Vector3::Zero());
}

// ---- per tick ----------------------------------------------------------------------------------------

void Customer::OnUpdate()
{
    // The movement comes first, then the timer, and the display last, so that the panel already
    // reflects a timer that started or ended in this tick.
    Locomotor::OnUpdate();
    if (m_ActionTimerActive)
        UpdateActionTimer();
    UpdatePresentation();
}

void Customer::UpdatePresentation()
{
    const float delta = Engine::Time::GetDeltaTime();

    // Film emoji.
    if (m_Theater.GetInstanceID() != Engine::InstanceID{})
    {
        const Theater* theater = m_Theater.Get();
        const auto* watching = dynamic_cast<const TheaterBehaviour*>(m_StationBehaviour.Get());
        if (theater != nullptr && theater->GetTheaterState() == Theater::TheaterState::MoviePlaying &&
            watching != nullptr &&
            watching->GetTheaterBehaviourState() == TheaterBehaviour::ETheaterState::WaitForFilmToComplete)
        {
            // ResetVisit leaves the timer at 0, so the first emoji appears on the first tick on
            // which the film plays and the customer waits for its end; after that it returns at
            // the emoji's own wait time.
            m_EmojiTriggerTimer -= delta;
            if (m_EmojiTriggerTimer <= 0.0f)
            {
                ShowEmoji(m_WatchingMovie.Get());
                UpdateEmojiTriggerTimer();
            }
        }
    }

    // Angry emoji: its callback runs when it stops showing, or at once when it never showed. The
    // display is looked at only while something may show on it.
    bool emojiShowing = false;
    if (m_EmojiMayShow || m_MadPending)
    {
        EmojiDisplay* emoji = m_Emoji.Get();
        const EmojiData* mad = m_MadPending ? m_MadEmoji.Get() : nullptr;
        if (emoji != nullptr)
            emoji->OnUpdate();
        const bool madNow = emoji != nullptr && emoji->IsShowing(mad);
        if (m_MadPending && !madNow)
        {
            // Cleared before the callback, because the callback may call SetMad and set it again;
            // clearing it afterwards would lose the new emoji's follow-up.
            m_MadPending = false;
            if (m_OnMadComplete)
            {
                // Copied: the callback may set a new angry emoji.
                std::function<void()> callback = m_OnMadComplete;
                callback();
            }
        }
        // The callback may have shown another emoji (or despawned the customer).
        emojiShowing = emoji != nullptr && Engine::IsAlive(emoji) && emoji->IsShowing();
        // Once nothing shows and nothing is pending, this stops the polling. ShowEmoji, SetMad and
        // GetEmojiDisplay start it again by setting the flag.
        m_EmojiMayShow = emojiShowing || m_MadPending;
    }

    // Money.
    if (m_MoneyTimer > 0.0f)
    {
        m_MoneyTimer -= delta;
        Engine::World::TextMesh* label = m_MoneyDisplay.Get();
        if (m_MoneyTimer <= 0.0f)
        {
            // The label and the cash effect end together when the second set by ShowMoney is over.
            // The effect goes back to its pool and the reference is dropped, so the next payment
            // requests a new one.
            if (label != nullptr)
                label->GetGameObject()->SetActive(false);
            if (Engine::GameObject* fx = m_CashCollectParticle.Get())
                if (ParticlePools* pools = ParticlePools::Instance())
                    pools->ReleaseCashFX(fx);
            m_CashCollectParticle = nullptr;
        }
        else if (label != nullptr)
        {
            label->GetTransform()->SetRotation(CameraRotation());
        }
    }

    // Panel: shown exactly while the timer runs or an emoji shows.
    const bool shown = m_ActionTimerActive || emojiShowing;
    // m_PanelShown allows one more pass after the last reason to show the panel has gone, and that
    // pass switches it off. After it the panel is not touched until it is needed again.
    if (shown || m_PanelShown)
    {
        if (Engine::Transform* panel = m_UITransform.Get())
        {
            Engine::GameObject* object = panel->GetGameObject();
            if (shown)
            {
                if (!object->GetActiveSelf())
                    object->SetActive(true);
                panel->SetRotation(CameraRotation());
            }
            else if (object->GetActiveSelf())
            {
                object->SetActive(false);
            }
        }
        m_PanelShown = shown;
    }

    if (m_PlayWaveAnim)
        UpdateWaveAnim();
}

// ---- presentation ------------------------------------------------------------------------------------

void Customer::InitCharacterModel(Engine::GameObject* overrideCharacterModel)
{
    // The customer's own model is made once and kept for later visits; SwapCharacterModel removes
    // it to force a new one. After that a normal customer may be lent a collectible model, which
    // replaces the look for one visit.
    SimManager* sim = SimManager::Instance();
    if (m_CharacterModel.Get() == nullptr)
    {
        Engine::GameObject* prefab =
            overrideCharacterModel != nullptr ? overrideCharacterModel : m_CharacterModelPrefab.Get();
        if (prefab != nullptr)
        {
            Engine::Transform* parent = m_CharacterParent.Get();
            Engine::GameObject* model =
                Engine::Instantiate(prefab, parent != nullptr ? parent : GetTransform());
            model->SetName(CHARACTER);
            m_CharacterModel = model;
            HumanModel* rig = model->GetComponentInChildren<HumanModel>(true);
            m_HumanModel = rig;
            if (sim != nullptr)
                sim->AddPeopleAccessory(rig != nullptr ? rig->GetGameObject() : model);
            // Off and on again, so that the customer's components take up the new model.
            GetGameObject()->SetActive(false);
            GetGameObject()->SetActive(true);
        }
    }
    if (m_CustomerType != CustomerType::Normal || sim == nullptr)
        return;
    // The model is lent when the draw from 0 to 10 reaches the service's value: a value of 8 lends
    // one to about two in ten normal customers, a value of 0 to each of them as long as the
    // manager has one to give. Without the service none is lent.
    const float draw = Engine::Random::Range(0.0f, 10.0f);
    const auto& percentage = SimManager::GetServices().CollectiblePoolPercentage;
    if (!percentage || draw < percentage())
        return;
    Engine::GameObject* lent = sim->GetRandomCollectibleCustomerModel();
    if (lent == nullptr)
        return;
    // Hidden, not destroyed, because Despawn shows it again when the lent model goes back.
    if (Engine::GameObject* own = m_CharacterModel.Get())
        own->SetActive(false);
    Engine::Transform* transform = lent->GetTransform();
    Engine::Transform* parent = m_CharacterParent.Get();
    transform->SetParent(parent != nullptr ? parent : GetTransform(), false);
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    lent->SetActive(true);
    // Poses, props and arm movements go through m_HumanModel, so it has to point to the model that
    // is visible.
    m_HumanModel = lent->GetComponentInChildren<HumanModel>(true);
    m_CollectibleCustomer = lent;
    SimManager::CountCollectibleWorn(false);
    // The same switch off and on as after making the own model, now for the lent one. It leaves
    // the customer active.
    GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
}

// Replaces the own model with an instance of newModel. The old one has to be gone and the
// reference null, or InitCharacterModel would keep it and ignore the new prefab. For a normal
// customer that call also draws again for a collectible model.
void Customer::SwapCharacterModel(Engine::GameObject* newModel)
{
    if (newModel == nullptr)
        return;
    if (Engine::GameObject* own = m_CharacterModel.Get())
        Engine::DestroyImmediate(own);
    m_CharacterModel = nullptr;
    InitCharacterModel(newModel);
}

void Customer::SetBusCustomer()
{
    // Set before the outfit is looked at, because the flag is passed to the station at each
    // service and must hold even when there is no outfit to wear.
    IsBusCustomer = true;
    Engine::GameObject* prefab = m_BusCustomerOutfitPrefab.Get();
    if (prefab == nullptr)
        return;
    Engine::Transform* parent = m_CharacterParent.Get();
    Engine::GameObject* outfit = Engine::Instantiate(prefab, parent != nullptr ? parent : GetTransform());
    m_BusOutfit = outfit;
    if (auto* renderer = outfit->GetComponentInChildren<Engine::World::MeshRenderer>(true))
    {
        Engine::World::MaterialPropertyBlock& block = SharedPropertyBlock();
        // The block is shared, so it is first filled from this renderer; values left by an earlier
        // user do not slip in, and the renderer's other properties are kept. Only this renderer's
        // colour offset changes, not the material.
        renderer->GetPropertyBlock(block);
        block.SetFloat(m_ColourOffset, Engine::Random::Range(0.0f, 1.0f));
        renderer->SetPropertyBlock(block);
    }
}

// Shows the angry emoji and keeps what is to happen after it. m_MadPending is set even without a
// display; UpdatePresentation then finds nothing showing and runs the callback on its next pass,
// so the customer never gets stuck. A second call before that replaces the first callback.
void Customer::SetMad(std::function<void()> onMadComplete)
{
    m_EmojiMayShow = true;
    if (EmojiDisplay* emoji = m_Emoji.Get())
        emoji->ShowEmoji(m_MadEmoji.Get(), true);
    m_OnMadComplete = std::move(onMadComplete);
    m_MadPending = true;
}

// The flag wakes UpdatePresentation, which otherwise would neither update the display nor show the
// panel it sits on.
void Customer::ShowEmoji(EmojiData* emoji)
{
    m_EmojiMayShow = true;
    if (EmojiDisplay* display = m_Emoji.Get())
        display->ShowEmoji(emoji, false);
}

// The pending flag is left alone: if this takes the angry emoji away, the next UpdatePresentation
// sees that it is gone and runs its callback.
void Customer::ClearEmoji()
{
    if (EmojiDisplay* display = m_Emoji.Get())
        display->ClearEmoji();
}

void Customer::UpdateEmojiTriggerTimer()
{
    if (const EmojiData* watching = m_WatchingMovie.Get())
        m_EmojiTriggerTimer = watching->GetWaitTime();
}

void Customer::ShowMoney(double amount)
{
    // Written as a negation so that NaN is refused along with 0 and negative amounts.
    if (!(amount > 0.0))
        return;
    // An effect still held from a payment less than a second ago is used again, so one request is
    // matched by one release.
    if (m_CashCollectParticle.Get() == nullptr)
        if (ParticlePools* pools = ParticlePools::Instance())
            m_CashCollectParticle = pools->RequestCashFX();
    if (Engine::GameObject* fx = m_CashCollectParticle.Get())
    {
        Engine::Transform* transform = fx->GetTransform();
        Engine::Transform* mount = m_CashParticleMount.Get();
        // The effect comes from a pool and can carry the placement of its last user, so parent,
        // position, scale and rotation are all set anew.
        transform->SetParent(mount != nullptr ? mount : GetTransform(), false);
        transform->SetLocalPosition(Engine::Vector3::Zero());
        transform->SetLocalScale(Engine::Vector3::One());
        transform->SetLocalRotation(Engine::Quaternion::Identity());
        fx->SetActive(true);
        if (auto* particles = fx->GetComponent<Engine::ParticleSystem>())
            particles->Play();
    }
    if (Engine::Audio::AudioEventEmitter* emitter = m_AudioEmitter.Get())
    {
        // A sound that fails is only logged. An exception leaving here would skip the label and
        // the timer below, and without the timer the effect would not go back to its pool.
        try
        {
            emitter->Play();
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError(std::string("Failed to play audio event: ") + e.what());
        }
    }
    if (Engine::World::TextMesh* label = m_MoneyDisplay.Get())
    {
        label->SetText("+" + BigNumber(amount).ToString());
        label->GetGameObject()->SetActive(true);
        label->GetTransform()->SetRotation(CameraRotation());
    }
    // Each payment restarts the second, so a later amount is shown for its full time.
    m_MoneyTimer = 1.0f;
}

// Sits the customer down and lifts the rig's parent to the height of the seat, or to 0 without
// one. The agent is switched off for as long as the customer sits; Stand undoes both.
void Customer::Sit(Line* seat)
{
    m_isSitting = true;
    SetNavAgentEnabled(false);
    if (HumanModel* rig = m_HumanModel.Get())
    {
        rig->Sit();
        if (Engine::Transform* parent = rig->GetTransform()->GetParent())
            parent->SetLocalPosition({0.0f, seat != nullptr ? seat->GetSitHeight() : 0.0f, 0.0f});
    }
}

// Sits down without changing the height of the rig's parent.
void Customer::Sit()
{
    m_isSitting = true;
    SetNavAgentEnabled(false);
    if (HumanModel* rig = m_HumanModel.Get())
        rig->Sit();
}

// Undoes either form of sitting. The agent is switched on whether or not it was on before, so a
// caller that wants it off has to do that after this call.
void Customer::Stand()
{
    m_isSitting = false;
    if (HumanModel* rig = m_HumanModel.Get())
    {
        if (Engine::Transform* parent = rig->GetTransform()->GetParent())
            parent->SetLocalPosition(Engine::Vector3::Zero());
        rig->Stand();
    }
    SetNavAgentEnabled(true);
}

// For a single arm it turns the one PlayWaveAnim chose; otherwise both arms turn together.
void Customer::RotateArms(float degrees, bool rotateSingleArm)
{
    HumanModel* rig = m_HumanModel.Get();
    if (rig == nullptr)
        return;
    if (rotateSingleArm)
        rig->RotateArm(degrees, m_ArmToWave);
    else
        rig->RotateArms(degrees);
}

void Customer::RotateArm(float degrees, HumanModel::EArms arm)
{
    if (HumanModel* rig = m_HumanModel.Get())
        rig->RotateArm(degrees, arm);
}

void Customer::PlayWaveAnim(bool play)
{
    const CustomerWaveAnimData* data = m_WaveAnimData.Get();
    if (!play)
    {
        // Stopping does not cut the movement off: with target and count at 0, UpdateWaveAnim makes
        // one last blend to rotation 0, the count falls to -1 and the animation ends.
        m_TargetWaveRotation = 0.0f;
        m_WaveTime = 0.0f;
        m_CurrentWaveCount = 0;
        return;
    }
    // A wave already running is not started over, and without its data there is nothing to play.
    if (m_PlayWaveAnim || data == nullptr)
        return;
    RotateArms(0.0f, false);
    m_CurrentWaveRotation = 0.0f;
    m_TargetWaveRotation = data->m_WavePos1;
    m_CurrentWaveCount = data->m_TotalWaves;
    m_WaveTime = 0.0f;
    if (const HumanModel* rig = m_HumanModel.Get())
        m_ArmToWave = rig->GetFreeArm();
    m_PlayWaveAnim = true;
}

// Blends the arm from one rotation to the next and picks a new target whenever a blend is
// complete. With m_TotalWaves 2 the arm goes to m_WavePos1, to m_WavePos2 and back to 0, while the
// count runs 2, 1, 0, -1 and stops there.
void Customer::UpdateWaveAnim()
{
    const CustomerWaveAnimData* data = m_WaveAnimData.Get();
    if (data == nullptr)
    {
        m_PlayWaveAnim = false;
        return;
    }
    m_WaveTime += Engine::Time::GetDeltaTime() * data->m_WaveSpeed;
    // The last step of a blend can carry m_WaveTime past 1; the clamp makes the arm end exactly on
    // its target.
    const float t = std::clamp(m_WaveTime, 0.0f, 1.0f);
    RotateArms(m_CurrentWaveRotation + (m_TargetWaveRotation - m_CurrentWaveRotation) * t, true);
    if (m_WaveTime < 1.0f)
        return;
    --m_CurrentWaveCount;
    m_CurrentWaveRotation = m_TargetWaveRotation;
    if (m_CurrentWaveCount == 0)
        m_TargetWaveRotation = 0.0f;
    else if (m_CurrentWaveCount % 2 == 0)
        m_TargetWaveRotation = data->m_WavePos1;
    else
        m_TargetWaveRotation = data->m_WavePos2;
    m_WaveTime = 0.0f;
    if (m_CurrentWaveCount <= -1)
        m_PlayWaveAnim = false;
}

void Customer::AttachObject(Engine::GameObject* object, HumanModel::EArms arm)
{
    if (HumanModel* rig = m_HumanModel.Get())
        rig->AttachObject(object, arm);
}

void Customer::EnableProp(const std::string& propKey, bool enable)
{
    if (HumanModel* rig = m_HumanModel.Get())
        rig->EnableProp(propKey, enable);
}

void Customer::DisableAllProps()
{
    if (HumanModel* rig = m_HumanModel.Get())
        rig->DisableAllProps();
}

void Customer::Set3DGlassesActive(bool active)
{
    if (Engine::GameObject* glasses = m_3DGlasses.Get())
        glasses->SetActive(active);
}

void Customer::SetShadowActive(bool active)
{
    if (Engine::GameObject* shadow = m_Shadow.Get())
        shadow->SetActive(active);
}

// ---- navigation agent ------------------------------------------------------------------------------

void Customer::AddAgentMask(int mask)
{
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetAreaMask(agent->GetAreaMask() | mask);
}

void Customer::SetAgentMask(int mask)
{
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetAreaMask(mask);
}

// Clears just the given bits and keeps the others: a mask of 13 without 4 is 9. It is the reverse
// of AddAgentMask.
void Customer::RemoveAgentMask(int mask)
{
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetAreaMask(agent->GetAreaMask() & ~mask);
}

// Raises the current speed by up to a fifth, so that customers do not walk in step: 2 becomes
// something between 2 and 2.4. It works on the speed as it is, so repeated calls add up.
void Customer::UpdateAgentSpeed()
{
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetSpeed(agent->GetSpeed() * Engine::Random::Range(1.0f, 1.2f));
}

void Customer::SetAgentSpeed(float speed)
{
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetSpeed(speed);
}

// Goes back to the base speed before varying it, which keeps the variation from building up over
// several calls.
void Customer::ResetAgentSpeed()
{
    if (const SimManager* sim = SimManager::Instance())
        SetAgentSpeed(sim->GetCustomerWalkSpeed());
    UpdateAgentSpeed();
}

// Warps or gives up: false means that the customer has already been despawned, and the caller must
// return without doing anything more with it.
bool Customer::TryWarp(Engine::Vector3 position, float radius)
{
    if (Warp(position, radius))
        return true;
    Despawn();
    return false;
}

// ---- movement reports ------------------------------------------------------------------------------

void Customer::CustomerStuck()
{
    // Only a customer run by a theater behaviour has something to retry; for any other the cast
    // gives null and the report is ignored.
    if (auto* theater = dynamic_cast<TheaterBehaviour*>(m_StationBehaviour.Get()))
        theater->RetryLeaveTheater();
}

// Clears the car above ground and the claim to one below, so TellCustomerToLeaveBuilding goes on
// to the teleporter or the way on foot. m_ParkedUnderground can stay set, since it counts only
// together with the other flag.
void Customer::VehicleLeftWithoutYou()
{
    m_CustomerVehicle = nullptr;
    m_SpawnVehicleOnLeave = false;
}

// ---- accessors -------------------------------------------------------------------------------------

Station* Customer::GetCurrentStation() const
{
    // Read through a weak reference, like the other accessors here that return a pointer: null
    // once the object is gone, so callers have to test the result.
    return m_Station.Get();
}

Line* Customer::GetLine() const
{
    return m_Line.Get();
}

StationBehaviour* Customer::GetActiveStationBehaviour() const
{
    return m_StationBehaviour.Get();
}

HumanModel* Customer::GetHumanModel() const
{
    return m_HumanModel.Get();
}

Engine::Vector3 Customer::GetDestination() const
{
    const Engine::Navigation::NavMeshAgent* agent = GetAgent();
    // Without an agent the target kept by the movement base class is the best answer available.
    return agent != nullptr ? agent->GetDestination() : GetCurrentTarget();
}

TrafficFlowVehicle* Customer::GetTrafficFlowVehicle() const
{
    return m_CustomerVehicle.Get();
}

Theater* Customer::GetTheater() const
{
    return m_Theater.Get();
}

Teleporter* Customer::GetCustomerTeleporter() const
{
    return m_CustomerTeleporter.Get();
}

EmojiDisplay* Customer::GetEmojiDisplay() const
{
    // The caller may show something on it.
    m_EmojiMayShow = true;
    return m_Emoji.Get();
}

Engine::GameObject* Customer::GetCharacterModel() const
{
    return m_CharacterModel.Get();
}

Engine::GameObject* Customer::GetCollectibleCustomer() const
{
    return m_CollectibleCustomer.Get();
}

Station* Customer::GetPostTheaterStation() const
{
    return m_PostTheaterStation.Get();
}

// The stations not yet tried, without the current one, since m_StationIndex already points past
// it. With A, B, C, D and index 2 the result is C and D; stations that no longer exist are left
// out.
std::vector<Station*> Customer::GetRemainingStations() const
{
    std::vector<Station*> remaining;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, m_StationIndex)); i < m_Stations.size(); ++i)
        if (Station* station = m_Stations[i].Get())
            remaining.push_back(station);
    return remaining;
}

// Makes the component known under the name "Customer" and then describes its fields through the
// builder that the first call returns.
void Customer::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Customer>("Customer");
    RegisterFields<Customer>(builder);
}
