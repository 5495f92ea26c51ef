/*
 * Runs a drive-in cinema's repeating cycle, from the first sale to a clean lot, as a phase
 * machine. Sales, ticks, the projection staff and the cleaners push the phase on. The list of
 * ticket-holding vehicles links the parts: sales and reloads fill it, the capacity and start tests
 * read it, and the film's end moves it to a separate leaving list. One timer serves both selling
 * and the film, so code that starts either phase must reset it. UpdateLevels has to collect the
 * rows and places before a car can be booked.
 */
#include "stations/DriveIn.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowParkingSpot.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "simulation/traffic/TrafficFlowVehicle.h"
#include "stations/DriveInRow.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/FilmPresentation.h"
#include "stations/StationFieldTypes.h"
#include "tuning/MapsTuning.h"
#include "tuning/TuningValue.h"
#include "tuning/maps/Map.h"
#include "world/WorldRadialFill.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Material.h"
#include "Engine/World/MeshRenderer.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

// Holds raw pointers only for the length of one PurchaseTicket call, which leaves it empty on
// every return, so no row pointer outlives the sale.
std::vector<TrafficFlowParkingRow*> DriveIn::s_RowsWithSpotsAvailable;

void DriveIn::Awake()
{
    m_ParkingSpots.clear();
    m_TicketHoldingVehicles.clear();
    Station::Awake();
    RegisterForTicks();
    ShowMovieObjects(false);
    // Without a GameManager the tuning is not read, and both times keep the values the members
    // already have.
    if (GameManager::Instance() != nullptr)
    {
        m_AutoCleanDelay = static_cast<float>(TuningValue("gameplay", {"theater", "AutoCleanDelay"})
                                                  .Number(m_AutoCleanDelay, TuningValue::SECONDS));
        m_TicketSaleTime = static_cast<float>(TuningValue("gameplay", {"drivein", "TicketSaleTime"})
                                                  .Number(m_TicketSaleTime, TuningValue::SECONDS));
    }
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(false);
    if (Engine::GameObject* dirt = m_DirtyProps.Get())
        dirt->SetActive(false);
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        map != nullptr && !map->MovieGenreOverride().empty())
    {
        // The index of a name is cast straight to EMovieGenre, so the order here must match the
        // enum: "Comedy" is found at index 2, which is EMovieGenre::Comedy. An unknown name is
        // logged and the scene's genre stays.
        static const char* const names[] = {"None", "Horror", "Comedy", "Action", "Romance", "Drama"};
        const auto found = std::find(std::begin(names), std::end(names), map->MovieGenreOverride());
        if (found != std::end(names))
            m_MovieGenre = static_cast<EMovieGenre>(found - std::begin(names));
        else
            Engine::Debug::LogError("Tuning maps MovieGenreOverride \"" + map->MovieGenreOverride() +
                                    "\" names no drive-in genre; " + m_StationID + " keeps its own");
    }
    SetScreenMaterial(m_ComingSoonMaterial);
}

void DriveIn::SetScreenMaterial(const std::vector<Engine::WeakRef<Engine::World::Material>>& materials)
{
    if (materials.empty())
        return;
    // One draw serves all screens, so they show the same picture. An empty list returns earlier
    // and leaves the current picture in place.
    Engine::World::Material* picture =
        materials[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(materials.size())))]
            .Get();
    for (const auto& entry : m_Screens)
        if (Engine::World::MeshRenderer* screen = entry.Get())
            screen->SetSharedMaterial(picture);
}

void DriveIn::UpdateLevels(const std::string& upgradedUpgrade)
{
    // The base call comes first, so that the activity test below sees any object it switches on or
    // off.
    Station::UpdateLevels(upgradedUpgrade);
    m_ParkingRows.clear();
    m_ParkingSpots.clear();
    if (Engine::GameObject* parent = m_ParkingParent.Get())
    {
        for (DriveInRow* row : parent->GetComponentsInChildren<DriveInRow>(true))
            m_ParkingRows.emplace_back(row);
        // Inactive places are left out because the size of this list is the total capacity; rows
        // are collected without that test.
        for (TrafficFlowParkingSpot* spot : parent->GetComponentsInChildren<TrafficFlowParkingSpot>(true))
            if (spot->GetGameObject()->GetActiveInHierarchy())
                m_ParkingSpots.emplace_back(spot);
    }
    UpdateBoothCount();
}

void DriveIn::UpdateBoothCount() const
{
    if (const SimManager* sim = SimManager::Instance())
        if (DriveInTicketBooth* booth = sim->GetDriveInTicketBooth())
            booth->UpdateTicketText();
}

// ---- tickets and capacity ------------------------------------------------------------------------------

int DriveIn::GetTotalCapacity() const
{
    return static_cast<int>(m_ParkingSpots.size());
}

int DriveIn::GetNumTicketHolders() const
{
    return static_cast<int>(m_TicketHoldingVehicles.size());
}

int DriveIn::GetAvailableCapacity() const
{
    return GetTotalCapacity() - GetNumTicketHolders();
}

bool DriveIn::HoldsTicket(const TrafficFlowVehicle* vehicle) const
{
    // The null test matters because a holder whose vehicle is gone also yields null and would
    // otherwise match a null argument.
    return vehicle != nullptr &&
           std::any_of(m_TicketHoldingVehicles.begin(), m_TicketHoldingVehicles.end(),
                       [vehicle](const auto& holder) { return holder.Get() == vehicle; });
}

bool DriveIn::IsAtCapacity()
{
    switch (m_TheaterState)
    {
    case TheaterState::WaitingForPeople:
    case TheaterState::WaitingForTech:
    case TheaterState::MoviePlaying:
        return true;
    case TheaterState::WaitingToBeCleaned:
    {
        // Only clean rows can be sold while others still wait for a cleaner. With three rows of 4
        // places and one of them clean, the drive-in counts as full from 4 ticket holders on, not
        // from 12.
        int cleanSpots = 0;
        for (const auto& entry : m_ParkingRows)
            if (const DriveInRow* row = entry.Get(); row != nullptr && !row->IsDirty())
                if (const TrafficFlowParkingRow* parking = row->GetParkingRow())
                    cleanSpots += parking->GetNumberOfParkingSpotsInRow();
        return GetNumTicketHolders() >= cleanSpots;
    }
    case TheaterState::WaitingForCars:
    case TheaterState::SellingTickets:
        return GetNumTicketHolders() >= GetTotalCapacity();
    }
    return true;
}

TrafficFlowParkingRow* DriveIn::PurchaseTicket(TrafficFlowVehicle* vehicle)
{
    if (vehicle == nullptr)
        return nullptr;
    s_RowsWithSpotsAvailable.clear();
    // Three things rule a row out here: being dirty, having no traffic row behind it, and having
    // no free place.
    for (const auto& entry : m_ParkingRows)
        if (const DriveInRow* row = entry.Get(); row != nullptr && !row->IsDirty())
            if (TrafficFlowParkingRow* parking = row->GetParkingRow();
                parking != nullptr && parking->HasAvailableParkingSpot())
                s_RowsWithSpotsAvailable.push_back(parking);
    // No clean row has a free place: the car is not booked and the showing is not started for it.
    if (s_RowsWithSpotsAvailable.empty())
        return nullptr;
    // During the dirty phase a sale only books the car. The phase has to stay, or the remaining
    // rows would no longer be offered to cleaners; MarkAsCleaned later finds the holder and opens
    // the sale.
    if (m_TheaterState != TheaterState::WaitingToBeCleaned)
    {
        if (m_TheaterState == TheaterState::WaitingForCars)
        {
            m_TheaterState = TheaterState::SellingTickets;
            // The clock has been running while the drive-in waited for cars, so without this reset
            // the sale could end on the next tick.
            m_Timer = 0.0f;
        }
        // Tested before this car is added: the sale that takes the last place does not end selling.
        if (IsAtCapacity())
            m_TheaterState = TheaterState::WaitingForPeople;
    }
    m_TicketHoldingVehicles.emplace_back(vehicle);
    TrafficFlowParkingRow* row = s_RowsWithSpotsAvailable[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(s_RowsWithSpotsAvailable.size())))];
    s_RowsWithSpotsAvailable.clear();
    return row;
}

bool DriveIn::CanStartMovie() const
{
    for (const auto& entry : m_TicketHoldingVehicles)
    {
        const auto* car = dynamic_cast<const TrafficFlowCustomerVehicle*>(entry.Get());
        // Vehicles that no longer exist or are not customer vehicles are passed over, so they
        // cannot hold up the showing. A customer car with an empty group does hold it up.
        if (car == nullptr)
            continue;
        if (!car->IsParked() || car->GetCustomersInVehicle().empty())
            return false;
        for (const auto& member : car->GetCustomersInVehicle())
        {
            const auto* customer = dynamic_cast<const Customer*>(member.Get());
            // A member counts as outside while shown in the scene and still linked to this car.
            // One such member is enough to keep the film waiting.
            if (customer != nullptr && customer->GetGameObject()->GetActiveInHierarchy() &&
                customer->GetTrafficFlowVehicle() == car)
                return false;
        }
    }
    return true;
}

void DriveIn::GetVehiclesWithPeople(std::vector<TrafficFlowCustomerVehicle*>& list) const
{
    list.clear();
    for (const auto& entry : m_TicketHoldingVehicles)
    {
        auto* car = dynamic_cast<TrafficFlowCustomerVehicle*>(entry.Get());
        if (car == nullptr || std::find(list.begin(), list.end(), car) != list.end())
            continue;
        // The same test as in CanStartMovie, negated: it is true as soon as one member is hidden
        // or no longer linked to the car. A group of three with two walking about and one hidden
        // is listed.
        const bool someoneOut = std::any_of(
            car->GetCustomersInVehicle().begin(), car->GetCustomersInVehicle().end(),
            [car](const Engine::WeakRef<Person>& member)
            {
                const auto* customer = dynamic_cast<const Customer*>(member.Get());
                return customer != nullptr && (!customer->GetGameObject()->GetActiveInHierarchy() ||
                                               customer->GetTrafficFlowVehicle() != car);
            });
        if (someoneOut)
            list.push_back(car);
    }
}

// ---- the cycle -----------------------------------------------------------------------------------------

void DriveIn::OnUpdate()
{
    Station::OnUpdate();
    const float delta = Engine::Time::GetDeltaTime();
    // Only the film's clock is scaled. With a modifier of 2, a film of 60 seconds is over after
    // 30, while the ticket sale keeps its plain length.
    m_Timer += m_TheaterState == TheaterState::MoviePlaying ? delta * GetDeltaTimeModifier() : delta;
    switch (m_TheaterState)
    {
    // The tick does not end these phases: a sale or Repopulate leads out of the first,
    // SetMovieReady out of the second.
    case TheaterState::WaitingForCars:
    case TheaterState::WaitingForTech:
        break;
    case TheaterState::SellingTickets:
        if (m_Timer >= m_TicketSaleTime)
            m_TheaterState = TheaterState::WaitingForPeople;
        break;
    case TheaterState::WaitingForPeople:
        if (CanStartMovie())
        {
            // The film's objects appear already now, while the technician is still to come; the
            // picture, the sound and the clock wait for SetMovieReady.
            m_TheaterState = TheaterState::WaitingForTech;
            ShowMovieObjects(true);
        }
        break;
    case TheaterState::MoviePlaying:
        if (WorldRadialFill* ring = m_RadialFill.Get())
        {
            ring->GetGameObject()->SetActive(true);
            // The fill is the share of the film that has run: 30 of 120 seconds give 0.25. A film
            // without length shows a full ring instead of dividing by zero, and ends in this same
            // tick.
            ring->SetFill(FilmLength() > 0.0f ? m_Timer / FilmLength() : 1.0f);
            ring->SetFast(HasManagerAssigned());
            // Copying the main camera's rotation on each tick keeps the ring turned to the viewer.
            if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
                ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
        }
        if (m_Timer >= FilmLength())
            EndFilm();
        break;
    case TheaterState::WaitingToBeCleaned:
        m_DirtyTime += delta;
        if (const SimManager* sim = SimManager::Instance(); sim != nullptr && sim->GetAutoCleanActive())
        {
            // The countdown loses time only while the cleaning service is active, and in unscaled
            // time.
            m_TimeUntilAutoClean -= delta;
            if (m_TimeUntilAutoClean <= 0.0f)
                MarkAsCleaned();
        }
        break;
    }
}

void DriveIn::SetMovieReady()
{
    // The phase is not checked here, so the caller must make sure that the drive-in is in
    // WaitingForTech.
    m_TheaterState = TheaterState::MoviePlaying;
    SetScreenMaterial(m_PlayingMaterial);
    m_Timer = 0.0f;
    PlaySound(true);
}

void DriveIn::EndFilm()
{
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(false);
    PlaySound(false);
    m_TheaterState = TheaterState::WaitingToBeCleaned;
    if (const SimManager* sim = SimManager::Instance(); sim != nullptr && sim->GetAutoCleanActive())
        m_TimeUntilAutoClean = m_AutoCleanDelay;
    if (Engine::GameObject* dirt = m_DirtyProps.Get())
        dirt->SetActive(true);
    ShowMovieObjects(false);
    // The finished film's cars leave the ticket list now; cars booked for the next showing (as soon
    // as a row is cleaned) join an empty list and are kept.
    m_LeavingVehicles = std::move(m_TicketHoldingVehicles);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly
    // before new bookings go in.
    m_TicketHoldingVehicles.clear();
    for (const auto& entry : m_LeavingVehicles)
    {
        TrafficFlowVehicle* vehicle = entry.Get();
        if (vehicle == nullptr)
            continue;
        // A vehicle of another type is only reported; it is sent away like the rest, as it would
        // otherwise keep its place.
        if (dynamic_cast<TrafficFlowCustomerVehicle*>(vehicle) == nullptr)
            Engine::Debug::LogError(m_StationID + ": ticket holder " + vehicle->GetName() +
                                    " is not a customer vehicle");
        vehicle->LeaveParkingSpotAndExitMap();
    }
    // Rows turn dirty at once, though the cars have only just been told to leave; GetDirtyRow
    // holds a row back until it is unoccupied.
    for (const auto& entry : m_ParkingRows)
        if (DriveInRow* row = entry.Get())
            row->SetDirty(true);
    SetScreenMaterial(m_CreditsMaterial);
    m_DirtyTime = 0.0f;
    // Comes after the ticket list has been emptied, so that the booth can read the new count.
    UpdateBoothCount();
    StartCoroutine(LightsRoutine());
}

Engine::Coroutine DriveIn::LightsRoutine()
{
    const int count = static_cast<int>(m_LeavingVehicles.size());
    // Shuffles in place so that the lights do not come on in booking order. Each position swaps
    // with itself or a later one: with 4 cars, position 1 draws from 1 to 3, which relies on Range
    // leaving out its upper bound.
    for (int i = 0; i < count; ++i)
        std::swap(m_LeavingVehicles[static_cast<std::size_t>(i)],
                  m_LeavingVehicles[static_cast<std::size_t>(Engine::Random::Range(i, count))]);
    while (!m_LeavingVehicles.empty())
    {
        // The reference is copied and taken off the list before the wait, so the number of leaving
        // vehicles falls with each car. A car that is gone by then still costs its pause.
        const Engine::WeakRef<TrafficFlowVehicle> next = m_LeavingVehicles.front();
        m_LeavingVehicles.erase(m_LeavingVehicles.begin());
        if (TrafficFlowVehicle* vehicle = next.Get())
            vehicle->ToggleLights(true);
        co_await Engine::WaitForSeconds{Engine::Random::Range(0.2f, 0.5f)};
    }
}

void DriveIn::MarkRowAsCleaned(DriveInRow* row)
{
    if (row == nullptr)
        return;
    row->SetDirty(false);
    row->SetCleaner(nullptr);
    // The row has just been set clean, so this looks for others still dirty. With three dirty rows
    // the first two calls stop here and the third ends the dirty phase.
    const bool anyDirty = std::any_of(m_ParkingRows.begin(), m_ParkingRows.end(),
                                      [](const auto& entry)
                                      {
                                          const DriveInRow* other = entry.Get();
                                          return other != nullptr && other->IsDirty();
                                      });
    if (!anyDirty)
        MarkAsCleaned();
}

void DriveIn::MarkAsCleaned()
{
    m_DirtyTime = 0.0f;
    if (Engine::GameObject* effect = m_CleanFX.Get())
    {
        // Switched off first, so that an effect still active from the previous cleaning is
        // activated afresh.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // Cleaned as a whole (the cleaning service): the rows are clean too, or no sale could find a row.
    for (const auto& entry : m_ParkingRows)
        if (DriveInRow* row = entry.Get())
        {
            row->SetDirty(false);
            row->SetCleaner(nullptr);
        }
    m_TheaterState =
        m_TicketHoldingVehicles.empty() ? TheaterState::WaitingForCars : TheaterState::SellingTickets;
    // A sale opened for cars booked during the cleaning gets its full length; the clock still
    // holds the time since the film began.
    m_Timer = 0.0f;
    if (Engine::GameObject* dirt = m_DirtyProps.Get())
        dirt->SetActive(false);
    SetScreenMaterial(m_ComingSoonMaterial);
    UpdateBoothCount();
}

DriveInRow* DriveIn::GetDirtyRow() const
{
    if (m_TheaterState != TheaterState::WaitingToBeCleaned)
        return nullptr;
    for (const auto& entry : m_ParkingRows)
    {
        DriveInRow* row = entry.Get();
        // The row is only looked up, not claimed: until a cleaner is set on it, the next call
        // returns the same row.
        if (row != nullptr && row->IsDirtyAndUnoccupied() && row->GetCleaner() == nullptr)
            return row;
    }
    return nullptr;
}

float DriveIn::GetTimeRemaining() const
{
    // This is film time, not waiting time: 60 seconds left pass in 30 when the modifier is 2.
    return m_TheaterState == TheaterState::MoviePlaying ? FilmLength() - m_Timer : 0.0f;
}

EmojiData* DriveIn::GetMovieEmojiData() const
{
    const SimManager* sim = SimManager::Instance();
    // The genre is handed over as a number, so changing the enum's values would change which emoji
    // is found.
    return sim != nullptr ? sim->GetEmojiDataByMovieGenre(static_cast<int>(m_MovieGenre)) : nullptr;
}

Engine::Transform* DriveIn::GetCleaningPos() const
{
    return m_CleaningPos.Get();
}

void DriveIn::Repopulate()
{
    for (const auto& entry : m_ParkingSpots)
        if (const TrafficFlowParkingSpot* spot = entry.Get())
            if (TrafficFlowVehicle* vehicle = spot->GetVehicle(); vehicle != nullptr && !HoldsTicket(vehicle))
                m_TicketHoldingVehicles.emplace_back(vehicle);
    // Without a car standing in it the drive-in waits for the first sale as usual: a sale started for
    // nobody would show a film to an empty lot and leave every row dirty.
    if (m_TicketHoldingVehicles.empty())
        return;
    if (m_TheaterState == TheaterState::WaitingForCars)
    {
        m_TheaterState = TheaterState::SellingTickets;
        m_Timer = 0.0f;
    }
    // Unlike in PurchaseTicket, the cars are already in the list here, so a lot with 10 places and
    // 10 parked cars goes straight on to WaitingForPeople.
    if (IsAtCapacity())
        m_TheaterState = TheaterState::WaitingForPeople;
}

void DriveIn::ShowMovieObjects(bool playing)
{
    FilmPresentation::ShowMovieObjects(m_MoviePlayingObjects, m_MovieNotPlayingObjects, playing);
}

void DriveIn::PlaySound(bool play)
{
    FilmPresentation::PlaySound(m_AudioEmitter.Get(), play);
}

// Only scene-set fields are registered. The phase, the clocks and the ticket list are not among
// them, which is why Repopulate has to derive the holders from the parked cars.
void DriveIn::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<DriveIn>("DriveIn");
    Station::RegisterFields<DriveIn>(builder);
    builder.Field("m_ParkingParent", &DriveIn::m_ParkingParent)
        .Field("m_Screens", &DriveIn::m_Screens)
        .Field("m_ComingSoonMaterial", &DriveIn::m_ComingSoonMaterial)
        .Field("m_PlayingMaterial", &DriveIn::m_PlayingMaterial)
        .Field("m_CreditsMaterial", &DriveIn::m_CreditsMaterial)
        .Field("m_MovieGenre", &DriveIn::m_MovieGenre)
        .Field("m_TicketSaleTime", &DriveIn::m_TicketSaleTime)
        .Field("m_MoviePlayingObjects", &DriveIn::m_MoviePlayingObjects)
        .Field("m_MovieNotPlayingObjects", &DriveIn::m_MovieNotPlayingObjects)
        .Field("m_RadialFill", &DriveIn::m_RadialFill)
        .Field("m_CleaningPos", &DriveIn::m_CleaningPos)
        .Field("m_AudioEmitter", &DriveIn::m_AudioEmitter)
        .Field("m_DirtyProps", &DriveIn::m_DirtyProps)
        .Field("m_CleanFX", &DriveIn::m_CleanFX)
        .Field("m_PathToDriveIn", &DriveIn::m_PathToDriveIn);
}
