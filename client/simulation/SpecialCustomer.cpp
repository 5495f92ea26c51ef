/*
 * Extends the ordinary customer with a ticket purchase at a special display before any station is
 * visited. Init sends alien and fantasy customers to a random display; each finished walk comes
 * back through OnStateComplete, which picks the next step from m_State: to the line, into it, then
 * waiting. At the head of the line m_interactWithSpecialDisplay decides between the ticket sale
 * and ordinary station service. A sale leads on to the stations, a failed one out of the building.
 * The Repopulate methods place a customer directly in the middle of this path.
 */
#include "simulation/SpecialCustomer.h"

#include "core/EventManager.h"
#include "simulation/CustomerWaveAnimData.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "stations/Line.h"
#include "stations/SpecialTicketDisplay.h"
#include "stations/StationBehaviour.h"
#include "stations/Teleporter.h"
#include "stations/Theater.h"
#include "stations/Waypoint.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"
#include "Engine/World/TextMesh.h"

// The record is created on the first call and shared by all special customers, so it carries
// nothing about the one that raised it.
GameEvents::SpecialCustomerSpawned& SpecialCustomer::spawnEvent()
{
    static GameEvents::SpecialCustomerSpawned record;
    return record;
}

SpecialTicketDisplay* SpecialCustomer::GetSpecialDisplay() const
{
    return m_specialDisplay.Get();
}

// ---- start ---------------------------------------------------------------------------------------

void SpecialCustomer::Init(CustomerType customerType, TrafficFlowVehicle* vehicle, Teleporter* teleporter)
{
    // Cleared before the base start, so a display or a pending sale left from earlier use of this
    // object cannot affect the new visit.
    m_specialDisplay = nullptr;
    m_interactWithSpecialDisplay = false;
    Customer::Init(customerType, vehicle, teleporter);
    // Other customer types get just the base start and the event below.
    if (m_CustomerType == CustomerType::Alien || m_CustomerType == CustomerType::Fantasy)
    {
        if (const SimManager* sim = SimManager::Instance())
            sim->GetStations(m_Stations, m_CustomerType);
        m_StationIndex = 0;
        ShuffleStations();
        MoveToSpecialDisplay();
    }
    // Raised for any type, even when MoveToSpecialDisplay has just told the customer to leave for
    // want of a display.
    EventManager::Raise(spawnEvent());
}

void SpecialCustomer::MoveToSpecialDisplay()
{
    const SimManager* sim = SimManager::Instance();
    SpecialTicketDisplay* display = sim != nullptr ? sim->GetRandomSpecialDisplay() : nullptr;
    m_specialDisplay = display;
    Waypoint* waypoint = display != nullptr ? display->GetWaypoint() : nullptr;
    // One test covers three cases: no simulation manager, no display on the map, and a display
    // without a waypoint.
    if (waypoint == nullptr)
    {
        Engine::Debug::LogWarning(GetName() + ": the map has no special ticket display to buy a ticket at; it leaves");
        m_specialDisplay = nullptr;
        TellCustomerToLeaveBuilding();
        return;
    }
    SetState(CustomerState::MoveToSpecialDisplay);
    MoveTo(waypoint, [this] { OnStateComplete(); });
}

void SpecialCustomer::InteractWithSpecialDisplay()
{
    // The display is looked up again through the weak reference, as it may have gone while the
    // customer was walking to it.
    SpecialTicketDisplay* display = m_specialDisplay.Get();
    Line* line = display != nullptr ? display->GetShortestLine() : nullptr;
    if (line == nullptr)
    {
        Engine::Debug::LogWarning(GetName() + ": its special ticket display is gone or has no line; it leaves");
        // No follow-up is passed, so the departure is ordered directly on the next line; in
        // OnStateComplete the follow-up handed to SetMad carries the customer on instead.
        SetMad(nullptr);
        TellCustomerToLeaveBuilding();
        return;
    }
    // Marks the coming line as a display line. OnReachedHeadOfLine reads the flag to tell a ticket
    // sale from station service.
    m_interactWithSpecialDisplay = true;
    m_Line = line;
    // Counts this customer as on its way to the line; OnStateComplete takes the count back when
    // the MoveToLine walk ends.
    line->IncrementCustomerMovingToLine();
    SetState(CustomerState::MoveToLine);
    MoveTo(line->GetLineMoveToPosition(), [this] { OnStateComplete(); });
}

void SpecialCustomer::JoinLine()
{
    Line* line = m_Line.Get();
    if (line == nullptr)
    {
        GetNextStation(false);
        return;
    }
    SetState(CustomerState::JoinLine);
    // The customer joins the line before it asks for a position to walk to, and the callback lets
    // the line report later that it has come to the head.
    line->AddCustomerToLine(this, [this] { OnReachedHeadOfLine(); });
    MoveTo(line->GetNextLinePosition(), [this] { OnStateComplete(); });
}

void SpecialCustomer::WaitInLine()
{
    const Line* line = m_Line.Get();
    // Turns the customer the way the line faces once it stands in its place.
    if (line != nullptr)
        GetTransform()->SetRotation(line->GetTransform()->GetRotation());
    SetState(CustomerState::WaitInLine);
    // A customer who is already first on arrival, as in an empty line, is served at once instead
    // of waiting for the line's callback.
    if (line != nullptr && line->IsHeadOfLine(this))
        OnReachedHeadOfLine();
}

// ---- the state machine ---------------------------------------------------------------------------

void SpecialCustomer::OnStateComplete()
{
    // A completion that arrives during a pause is dropped here, not stored for later.
    if (m_IsPaused)
        return;
    // While a station behaviour is attached the switch below is not reached, even if that
    // behaviour is not in control; in that case the completion has no effect.
    if (StationBehaviour* behaviour = m_StationBehaviour.Get())
    {
        if (behaviour->IsInControl())
            behaviour->OnStateComplete();
        return;
    }
    SimManager* sim = SimManager::Instance();
    switch (m_State)
    {
    case CustomerState::WalkToStation:
    {
        Station* station = m_Station.Get();
        if (station == nullptr)
        {
            GetNextStation(false);
            return;
        }
        // Capacity is checked on arrival, since the station may have filled up during the walk. A
        // full one counts the customer as turned away and leaves the next move to
        // StationAtCapacity, after the angry reaction.
        if (!station->IsAtCapacity())
        {
            MoveToStation(true);
            return;
        }
        if (sim != nullptr)
            sim->AddToTurnedAway(station->StationID());
        SetMad([this] { StationAtCapacity(); });
        return;
    }
    case CustomerState::MoveToLine:
        // If the line has vanished there is no count to take back, and JoinLine then finds it null
        // and asks for the next station. For someone still without a ticket, that ends in leaving.
        if (Line* line = m_Line.Get())
            line->DecrementCustomerMovingToLine();
        JoinLine();
        return;
    case CustomerState::JoinLine:
        WaitInLine();
        return;
    case CustomerState::DoAction:
    {
        Station* station = m_Station.Get();
        if (station == nullptr)
        {
            RemoveFromLine();
            GetNextStation(false);
            return;
        }
        // A result of zero or less means that no service was booked: the customer counts as turned
        // away and ActionFailed follows the angry reaction.
        if (BookStationService(*station) <= 0.0)
        {
            SetMad([this] { ActionFailed(); });
            if (sim != nullptr)
                sim->AddToTurnedAway(station->StationID());
            return;
        }
        GetNextStation(true);
        return;
    }
    case CustomerState::LeaveBuilding:
        TellCustomerToLeaveBuilding();
        return;
    case CustomerState::WalkToCar:
        // Like any customer: the car (or the underground one) is sent away, so its place is freed.
        TellCustomerVehicleToLeave();
        Despawn();
        return;
    case CustomerState::WalkToTeleporter:
        StartCoroutine(DespawnCustomerAndPlayEffect());
        return;
    case CustomerState::MoveToSpecialDisplay:
        InteractWithSpecialDisplay();
        return;
    // These states need no step when a walk completes. They are listed without a default label, so
    // a compiler can warn when a new state is added and not handled.
    case CustomerState::WalkToEntrance:
    case CustomerState::StationBehaviour:
    case CustomerState::WaitInLine:
    case CustomerState::WalkOffScreen:
    case CustomerState::Despawn:
    case CustomerState::MoveToBillboardPoster:
    case CustomerState::LookingAtBillBoardPoster:
        return;
    }
}

void SpecialCustomer::OnReachedHeadOfLine()
{
    if (!m_interactWithSpecialDisplay)
    {
        Customer::OnReachedHeadOfLine();
        return;
    }
    // The head of a display line is the ticket sale, with no action timer.
    m_interactWithSpecialDisplay = false;
    // The flag is already cleared and the place in line given up before the sale, so whatever its
    // outcome, the next line this customer heads is treated as a station line.
    RemoveFromLine();
    SpecialTicketDisplay* display = m_specialDisplay.Get();
    // A display that has gone counts as a failed sale, and the customer leaves angry.
    if (display != nullptr && display->OnActionTimerComplete(this))
    {
        GetNextStation(true);
        return;
    }
    SetMad(nullptr);
    TellCustomerToLeaveBuilding();
}

// The theater doubles as proof of a ticket: each route to a next station passes through this
// check, including the fallbacks for a lost line or station.
void SpecialCustomer::GetNextStation(bool ignorePoster)
{
    // Without a ticket there is nothing to visit.
    if (GetTheater() == nullptr)
    {
        TellCustomerToLeaveBuilding();
        return;
    }
    Customer::GetNextStation(ignorePoster);
}

// ---- placement after a map load ------------------------------------------------------------------

void SpecialCustomer::InitRepopulate(CustomerType customerType, TrafficFlowCustomerVehicle* customerVehicle,
                                     Teleporter* teleporter, bool)
{
    m_specialDisplay = nullptr;
    m_interactWithSpecialDisplay = false;
    // A special customer never comes from an underground place.
    Customer::InitRepopulate(customerType, customerVehicle, teleporter, false);
}

bool SpecialCustomer::IsSpecialType() const
{
    return m_CustomerType == CustomerType::Alien || m_CustomerType == CustomerType::Fantasy;
}

bool SpecialCustomer::RepopulateEntering()
{
    if (!IsSpecialType())
        return false;
    const SimManager* sim = SimManager::Instance();
    SpecialTicketDisplay* display = sim != nullptr ? sim->GetRandomSpecialDisplay() : nullptr;
    const Waypoint* waypoint = display != nullptr ? display->GetWaypoint() : nullptr;
    Teleporter* teleporter = m_CustomerTeleporter.Get();
    const TeleporterPad* pad = teleporter != nullptr ? teleporter->GetRandomTeleporterPad() : nullptr;
    // Nowhere to walk from or to: another placement is tried.
    if (waypoint == nullptr || pad == nullptr)
        return false;
    // Fields are written only after the checks have passed, so a refused placement leaves the
    // customer as it was for the next attempt.
    m_specialDisplay = display;
    m_StationIndex = 0;
    SetState(CustomerState::MoveToSpecialDisplay);
    // The customer is put somewhere between its teleporter pad and the display, as if already
    // partway there, and the arrival then goes through the normal state machine.
    MoveBetweenEnterAndExitWithRandomPos(pad->GetSpawnPosition(), waypoint->GetTransform()->GetPosition());
    m_StopOverride = 2.0f;
    return true;
}

bool SpecialCustomer::RepopulateTicketBooth()
{
    const SimManager* sim = SimManager::Instance();
    SpecialTicketDisplay* display = sim != nullptr ? sim->GetRandomSpecialDisplay() : nullptr;
    // A missing manager also ends here, because display is then null; that is why sim is used
    // without a test further down.
    if (display == nullptr || display->GetWaypoint() == nullptr)
        return false;
    sim->GetStations(m_Stations, m_CustomerType);
    m_StationIndex = 0;
    m_interactWithSpecialDisplay = true;
    m_specialDisplay = display;
    // The chance is the share of customers placed in the line itself: at 0.7, about seven in ten
    // stand there and the rest are still walking up.
    if (RepopulateChance("ticketsAtVsHeading") >= Engine::Random::Range(0.0f, 1.0f))
    {
        SetState(CustomerState::WaitInLine);
        Line* line = display->AddPersonToLine(this, [this] { OnReachedHeadOfLine(); });
        m_Line = line;
        if (line == nullptr)
        {
            Despawn();
            return false;
        }
        GetTransform()->SetRotation(line->GetTransform()->GetRotation());
        if (!Warp(line->GetNextLinePosition(), 1.0f))
        {
            // The place in line is given back before the customer despawns, otherwise the line
            // would go on holding a position for someone who is not there.
            line->RemoveFromLine(this);
            m_Line = nullptr;
            Despawn();
            return false;
        }
        SetNavAgentEnabled(true);
        // The sale can take place during placement itself. The result is true even if the sale
        // fails, because the customer has been placed and is already on its way out.
        if (line->IsHeadOfLine(this))
            OnReachedHeadOfLine();
        return true;
    }
    // Any teleporter on the map will do here, whereas RepopulateEntering starts from the
    // customer's own.
    Teleporter* teleporter = sim->GetRandomTeleporter();
    TeleporterPad* pad = teleporter != nullptr ? teleporter->GetRandomTeleporterPad() : nullptr;
    SetState(CustomerState::MoveToSpecialDisplay);
    MoveBetweenEnterAndExitWithRandomPos(pad != nullptr ? pad->GetSpawnWaypoint() : nullptr, display->GetWaypoint());
    m_StopOverride = 2.0f;
    // Placement on the path can end in Despawn, and a customer in that state must not have its
    // navigation switched on.
    if (m_State != CustomerState::Despawn)
        SetNavAgentEnabled(true);
    return true;
}

// Makes the sale without a walk or a line, for customers placed beyond the display. It needs the
// same display call as the real sale, since that is what decides whether the visit may go on.
bool SpecialCustomer::BuyRepopulatedSpecialTicket()
{
    const SimManager* sim = SimManager::Instance();
    SpecialTicketDisplay* display = sim != nullptr ? sim->GetRandomSpecialDisplay() : nullptr;
    m_specialDisplay = display;
    return display != nullptr && display->OnActionTimerComplete(this);
}

bool SpecialCustomer::RepopulateStation()
{
    if (const SimManager* sim = SimManager::Instance())
        sim->GetStations(m_Stations, m_CustomerType);
    // Tested before the draw below, which needs at least one station to choose from.
    if (m_Stations.empty())
        return false;
    ShuffleStations();
    const int i = Engine::Random::Range(0, static_cast<int>(m_Stations.size()));
    Station* station = m_Stations[static_cast<std::size_t>(i)].Get();
    m_Station = station;
    // Points past the station being used: a customer placed at index 2 goes on with index 3, and
    // the shuffled stations before it count as visited.
    m_StationIndex = i + 1;
    if (station == nullptr || !BuyRepopulatedSpecialTicket() || station->IsAtCapacity())
        return false;
    return PlaceAtStation(false);
}

bool SpecialCustomer::RepopulateTheaters()
{
    if (const SimManager* sim = SimManager::Instance())
        sim->GetStations(m_Stations, m_CustomerType);
    // An index equal to the list's size means that no stations are left, which fits a customer
    // already seated in the theater.
    m_StationIndex = static_cast<int>(m_Stations.size());
    if (!BuyRepopulatedSpecialTicket())
        return false;
    // Read only after the sale, since a customer without a ticket has no theater.
    Theater* theater = GetTheater();
    return theater != nullptr && PlaceInTheater(*theater);
}

// ---- leaving ---------------------------------------------------------------------------------------

Engine::Coroutine SpecialCustomer::DespawnCustomerAndPlayEffect()
{
    // The effect starts first and the customer stays in place for the delay, so it vanishes while
    // the effect is playing. Without a teleporter the wait still applies.
    if (Teleporter* teleporter = m_CustomerTeleporter.Get())
        teleporter->PlayDespawnEffects(m_ExitPad.Get());
    co_await Engine::WaitForSeconds{WARP_OUT_DELAY};
    Despawn();
}

void SpecialCustomer::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<SpecialCustomer>("SpecialCustomer");
    // Only the customer fields are registered. The display and the sale flag are running state, so
    // a prefab cannot set them.
    Customer::RegisterFields<SpecialCustomer>(builder);
}
