/*
 * Runs one movie theater as a loop of four phases stepped by OnUpdate: a seated customer arms the
 * start, enough of them start the film, its end leaves the hall dirty, and MarkAsCleaned opens it
 * again. TheaterBehaviour takes seats through FindSeat and raises ArePeopleInTheater; the theater
 * answers through the customers' OnStateComplete when a film or a cleaning ends. m_Timer serves
 * both the start wait and the film, so OnUpdate zeroes it on entering either. Capacity and seating
 * both read m_Seats, which stays empty until UpdateLevels has filled it.
 */
#include "stations/Theater.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/FilmPresentation.h"
#include "stations/Line.h"
#include "stations/SpecialTheaterCleaner.h"
#include "stations/StationFieldTypes.h"
#include "stations/TheaterBehaviour.h"
#include "stations/TicketBooth.h"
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

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace
{
// Tickets per seat the theaters can use (tuning "gameplay"."theater"."capactiyModifier"); outside it
// the theater keeps its own multiplier: near 0 it would sell no ticket, a large one would leave the
// film waiting for more people than come.
constexpr TuningValue::Range CAPACITY_MULTIPLIER{0.5, 10.0, TuningValue::OutOfRange::UseFallback};
} // namespace

// Each tuning read passes the field's present value as its fallback, so the scene-set or default
// value stays when the tuning offers nothing usable.
void Theater::Awake()
{
    m_TicketHolders.clear();
    Station::Awake();
    RegisterForTicks();
    ShowMovieObjects(false);
    ShowRing(false);
    if (Engine::GameObject* dirt = m_DirtyProps.Get())
        dirt->SetActive(false);
    m_SpecialCleaningTime = static_cast<float>(TuningValue("gameplay", {"SpecialTheaterCleanTime"})
                                                   .Number(m_SpecialCleaningTime, TuningValue::SECONDS));
    m_StartTimerDuration = static_cast<float>(
        TuningValue("gameplay", {"theater", "StartTime"}).Number(m_StartTimerDuration, TuningValue::SECONDS));
    m_AutoCleanDelay = static_cast<float>(TuningValue("gameplay", {"theater", "AutoCleanDelay"})
                                              .Number(m_AutoCleanDelay, TuningValue::SECONDS));
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        map != nullptr && !map->MovieGenreOverride().empty())
    {
        // The position in this list becomes the enum value, so the order must match EMovieGenre
        // entry for entry: "Drama" is found at index 5 and EMovieGenre::Drama is 5. A new genre
        // goes to the same position in both.
        static const char* const names[] = {"None",    "Horror", "Comedy",       "Action",
                                            "Romance", "Drama",  "Thanksgiving", "Christmas"};
        const auto found = std::find(std::begin(names), std::end(names), map->MovieGenreOverride());
        if (found != std::end(names))
            m_MovieGenre = static_cast<EMovieGenre>(found - std::begin(names));
        else
            Engine::Debug::LogError("Tuning maps MovieGenreOverride \"" + map->MovieGenreOverride() +
                                    "\" names no film genre; " + m_StationID + " keeps its own");
    }
    m_CapacityMultiplier = static_cast<float>(TuningValue("gameplay", {"theater", "capactiyModifier"})
                                                  .Number(m_CapacityMultiplier, CAPACITY_MULTIPLIER));
}

EmojiData* Theater::GetMovieEmojiData() const
{
    const SimManager* sim = SimManager::Instance();
    return sim != nullptr ? sim->GetEmojiDataByMovieGenre(static_cast<int>(m_MovieGenre)) : nullptr;
}

// With 7 seats and a multiplier of 1.5 the product 10.5 becomes 10 tickets.
int Theater::GetSeatCount() const
{
    return static_cast<int>(std::trunc(static_cast<double>(m_Seats.size()) * m_CapacityMultiplier));
}

// Counts the live holders anew on each call, so a customer that has despawned since the last tick
// frees its ticket here before PruneTicketHolders erases the entry. 10 tickets with 11 live
// holders give -1.
int Theater::GetCapacity() const
{
    return GetSeatCount() - GetNumTicketHolders();
}

bool Theater::IsAtCapacity()
{
    return GetCapacity() <= 0;
}

// Stores a weak reference, so a ticket keeps no customer alive. There is no search for an earlier
// entry: a second call for the same customer adds a second ticket, and RemoveTicketHolder takes
// out one per call.
void Theater::PurchaseTicket(Customer* customer)
{
    if (customer != nullptr)
        m_TicketHolders.emplace_back(customer);
}

bool Theater::RemoveTicketHolder(const Customer* customer)
{
    const auto found = std::find_if(m_TicketHolders.begin(), m_TicketHolders.end(),
                                    [customer](const auto& holder) { return holder.Get() == customer; });
    if (found == m_TicketHolders.end())
        return false;
    m_TicketHolders.erase(found);
    return true;
}

// A pooled customer can still be reached through its weak reference, so existing is not enough:
// the Despawn state or an inactive object also ends the ticket. The null test comes first because
// the others dereference the customer.
bool Theater::HoldsLiveTicket(const Customer* customer)
{
    return customer != nullptr && customer->GetCurrentState() != Customer::CustomerState::Despawn &&
           customer->GetGameObject()->GetActiveSelf();
}

int Theater::GetNumTicketHolders() const
{
    return static_cast<int>(std::count_if(m_TicketHolders.begin(), m_TicketHolders.end(),
                                          [](const auto& holder) { return HoldsLiveTicket(holder.Get()); }));
}

bool Theater::HoldsTicket(const Customer* customer) const
{
    // Testing the customer first keeps null from matching an entry whose own customer is gone,
    // since that entry also yields null.
    return HoldsLiveTicket(customer) &&
           std::any_of(m_TicketHolders.begin(), m_TicketHolders.end(),
                       [customer](const auto& holder) { return holder.Get() == customer; });
}

void Theater::PruneTicketHolders()
{
    const std::size_t before = m_TicketHolders.size();
    std::erase_if(m_TicketHolders, [](const auto& holder) { return !HoldsLiveTicket(holder.Get()); });
    // OnUpdate prunes on every tick; comparing the sizes limits the refresh of sign and displays
    // to ticks that dropped an entry.
    if (m_TicketHolders.size() == before)
        return;
    // Tickets came free: the booth's sign counts them again.
    if (SimManager* sim = SimManager::Instance())
    {
        if (TicketBooth* booth = sim->GetTicketBooth())
            booth->UpdateTicketText();
        sim->UpdateSpecialDisplays();
    }
}

// People still walking to a seat count as occupying it, so two customers are not sent to the same
// one. The seat is taken once this returns: a caller that gives up must remove the customer from
// it again, as TheaterBehaviour::RepopulateTheater does when its warp fails.
Line* Theater::FindSeat(Customer* customer)
{
    std::vector<Line*> available;
    for (const auto& entry : m_Seats)
        if (Line* seat = entry.Get(); seat != nullptr && seat->GetNumOfPeopleInLineAndMovingToLine() == 0)
            available.push_back(seat);
    if (available.empty())
        return nullptr;
    Line* seat =
        available[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(available.size())))];
    seat->AddCustomerToLine(customer, nullptr);
    return seat;
}

// The reference is to a member that UpdateLevels clears and refills, so neither it nor its
// iterators should be kept across an upgrade.
const std::vector<Engine::WeakRef<Line>>& Theater::GetCleaningPositions() const
{
    return m_CleaningPositions.empty() ? m_Seats : m_CleaningPositions;
}

void Theater::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    m_Seats.clear();
    m_CleaningPositions.clear();
    // The search includes inactive objects, so it widens to the parent only when the theater has
    // no Line of its own at all. Lines that exist but are switched off end the search here and are
    // dropped in the loop below.
    std::vector<Line*> lines = GetGameObject()->GetComponentsInChildren<Line>(true);
    if (lines.empty())
        if (Engine::Transform* parent = GetTransform()->GetParent())
            lines = parent->GetGameObject()->GetComponentsInChildren<Line>(true);
    for (Line* line : lines)
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        switch (line->GetLineType())
        {
        case Line::LineType::Seat:
            // With one person per seat line, the line's front customer is whoever has that seat;
            // CanStartMovie and EndFilm look no further than the front.
            line->SetMaxPerLine(1);
            m_Seats.emplace_back(line);
            break;
        case Line::LineType::CleaningPosition:
            line->SetMaxPerLine(1);
            m_CleaningPositions.emplace_back(line);
            break;
        default:
            break;
        }
    }
    m_TheaterLine = GetLines().empty() ? nullptr : GetLines().front().Get();
    if (const SimManager* sim = SimManager::Instance())
        if (TicketBooth* booth = sim->GetTicketBooth())
            booth->UpdateTicketText();
}

void Theater::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Theater>("Theater");
    RegisterFields<Theater>(builder);
}

Line* Theater::GetTheaterLine() const
{
    return m_TheaterLine.Get();
}

Engine::Transform* Theater::GetCleaningPos() const
{
    return m_CleaningPos.Get();
}

Customer* Theater::GetEmojiCustomer() const
{
    return m_EmojiCustomer.Get();
}

void Theater::OnUpdate()
{
    Station::OnUpdate();
    if (WorldRadialFill* ring = m_RadialFill.Get())
        if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
            ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    PruneTicketHolders();
    const float delta = Engine::Time::GetDeltaTime();
    // Only film time is scaled: at a modifier of 2 a 60-second film ends after 30 seconds, while
    // the other phases count plain seconds.
    m_Timer += m_TheaterState == TheaterState::MoviePlaying ? delta * GetDeltaTimeModifier() : delta;
    switch (m_TheaterState)
    {
    case TheaterState::WaitingForPeople:
        if (ArePeopleInTheater)
        {
            m_TheaterState = TheaterState::WaitingToStart;
            m_Timer = 0.0f;
        }
        break;
    case TheaterState::WaitingToStart:
        if (CanStartMovie())
        {
            // Zeroed again so that the wait for viewers does not count as film time.
            m_Timer = 0.0f;
            m_TheaterState = TheaterState::MoviePlaying;
            PlaySound(true);
            ShowMovieObjects(true);
        }
        break;
    case TheaterState::MoviePlaying:
        if (WorldRadialFill* ring = m_RadialFill.Get())
        {
            ShowRing(true);
            // 7.5 seconds into a 30-second film fill a quarter of the ring. A length of 0 shows a
            // full ring instead of dividing by zero, and the check below ends such a film on the
            // same tick.
            ring->SetFill(FilmLength() > 0.0f ? m_Timer / FilmLength() : 1.0f);
            ring->SetFast(HasManagerAssigned());
        }
        // Checked after the ring is drawn, because EndFilm hides the ring and a later
        // ShowRing(true) would bring it back.
        if (m_Timer >= FilmLength())
            EndFilm();
        break;
    case TheaterState::WaitingToBeCleaned:
        if (const SimManager* sim = SimManager::Instance(); sim != nullptr && sim->GetAutoCleanActive())
        {
            m_TimeUntilAutoClean -= delta;
            if (m_TimeUntilAutoClean <= 0.0f)
                MarkAsCleaned();
        }
        else
        {
            // Dirty time stands still while the cleaning service is active, so no complaint falls
            // due then.
            m_DirtyTime += delta;
            UpdateComplaintEmoji();
        }
        break;
    }
}

// m_EmojiTime is the dirty time at which the next complaint is due, not a countdown. With a wait
// time of 5, complaints fall due at 5, 10 and 15 seconds. An empty line returns early, as there is
// no position to draw.
void Theater::UpdateComplaintEmoji()
{
    const Line* line = m_TheaterLine.Get();
    if (m_EmojiTime > m_DirtyTime || line == nullptr || line->GetNumPeopleInLine() == 0)
        return;
    ClearComplaintEmoji();
    Customer* picked = nullptr;
    // A position may yield no customer, so the draw is repeated, at most ten times a tick.
    for (int pick = 0; pick < 10 && picked == nullptr; ++pick)
        picked = line->GetCustomerInLine(Engine::Random::Range(0, line->GetNumPeopleInLine()));
    m_EmojiCustomer = picked;
    const auto* visit = picked != nullptr
                            ? dynamic_cast<const TheaterBehaviour*>(picked->GetActiveStationBehaviour())
                            : nullptr;
    // Only a customer waiting for the clean theater complains; another pick follows on the next tick.
    if (visit == nullptr ||
        visit->GetTheaterBehaviourState() != TheaterBehaviour::ETheaterState::WaitForCleanTheater)
        return;
    EmojiData* emoji = m_DirtyTheaterEmoji.Get();
    picked->ShowEmoji(emoji);
    m_EmojiTime += emoji != nullptr ? emoji->GetWaitTime() : 0.0f;
}

void Theater::ClearComplaintEmoji()
{
    if (Customer* customer = m_EmojiCustomer.Get())
        customer->ClearEmoji();
    m_EmojiCustomer = nullptr;
}

// Called on every film tick, so it touches the object only when its active state has to change.
void Theater::ShowRing(bool show)
{
    if (WorldRadialFill* ring = m_RadialFill.Get())
        if (ring->GetGameObject()->GetActiveSelf() != show)
            ring->GetGameObject()->SetActive(show);
}

// m_numberOfPeopleWaiting is the queue length noted by MarkAsCleaned. With 8 seats and 5 noted, 5
// sitting viewers are enough; with 12 noted, 8 sitting viewers fill the hall and start the film.
// With none noted nobody is waited for. Customers still walking to their seat do not count.
bool Theater::CanStartMovie() const
{
    if (m_numberOfPeopleWaiting == 0)
        return true;
    int seated = 0;
    for (const auto& entry : m_Seats)
        if (const Line* seat = entry.Get())
            if (const Customer* front = seat->GetFrontCustomer(); front != nullptr && front->GetIsSitting())
                ++seated;
    return seated >= m_numberOfPeopleWaiting || seated == static_cast<int>(m_Seats.size());
}

// The phase changes before the viewers are released, so whatever their OnStateComplete reaches
// already finds a dirty theater, and a customer arriving at the door queues instead of sitting
// down.
void Theater::EndFilm()
{
    ShowRing(false);
    PlaySound(false);
    m_EmojiCustomer = nullptr;
    EmojiData* complaint = m_DirtyTheaterEmoji.Get();
    m_EmojiTime = complaint != nullptr ? complaint->GetWaitTime() : 0.0f;
    m_DirtyTime = 0.0f;
    m_TheaterState = TheaterState::WaitingToBeCleaned;
    SimManager* sim = SimManager::Instance();
    if (sim != nullptr && sim->GetAutoCleanActive())
        m_TimeUntilAutoClean = m_AutoCleanDelay;
    else
        StartSpecialCleaner();
    if (Engine::GameObject* dirt = m_DirtyProps.Get())
        dirt->SetActive(true);
    ShowMovieObjects(false);
    for (const auto& entry : m_Seats)
    {
        const Line* seat = entry.Get();
        Customer* viewer = seat != nullptr ? seat->GetFrontCustomer() : nullptr;
        // A seated customer whose active behaviour is not a theater visit is passed over, as
        // OnStateComplete would advance something unrelated to the film.
        if (viewer != nullptr &&
            dynamic_cast<TheaterBehaviour*>(viewer->GetActiveStationBehaviour()) != nullptr)
        {
            RemoveTicketHolder(viewer);
            viewer->OnStateComplete();
        }
    }
    if (sim != nullptr)
    {
        if (TicketBooth* booth = sim->GetTicketBooth())
            booth->UpdateTicketText();
        sim->UpdateSpecialDisplays();
    }
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // A statistic the script did not count keeps the total the map shows.
    const auto increment = [&map](const std::string& key, const std::string& shownKey)
    {
        const QSDK::Param total = QSDK::Plugin::CallQSDKFunction(
            QSDK::Param("IncrementMapStat"), QSDK::Param(key), QSDK::Param(std::int64_t{1}));
        if (!total.IsValid())
            Engine::Debug::LogError("IncrementMapStat " + key + " gave no total");
        else if (map != nullptr)
            map->SetMoviesShown(shownKey, static_cast<int>(total.GetLong()));
    };
    increment("moviesShown", "All");
    // A station with the id "T2" counts under "moviesShownT2" and is stored in the map under "T2",
    // next to the total over the theaters under "All".
    increment("moviesShown" + m_StationID, m_StationID);
    // Left true, this would move the theater on to WaitingToStart right after the cleaning, with
    // nobody seated.
    ArePeopleInTheater = false;
}

void Theater::StartSpecialCleaner()
{
    if (SpecialTheaterCleaner* robot = m_SpecialTheaterCleaner.Get())
        robot->Clean(this, m_SpecialCleaningPos, m_SpecialCleaningTime);
}

void Theater::MarkAsCleaned()
{
    Cleaner = nullptr;
    if (Engine::GameObject* effect = m_CleanFX.Get())
    {
        // Switching the object off first makes an effect still active from the last cleaning start
        // over.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    m_TheaterState = TheaterState::WaitingForPeople;
    Line* line = m_TheaterLine.Get();
    // Counted before the head of the line is sent in, because taking a seat removes it from the
    // line. A queue of 4 makes the next film wait for 4 viewers, the head included.
    m_numberOfPeopleWaiting = line != nullptr ? line->GetNumPeopleInLine() : 0;
    m_Timer = 0.0f;
    if (Customer* front = line != nullptr ? line->GetFrontCustomer() : nullptr)
        front->OnStateComplete();
    ClearComplaintEmoji();
    m_DirtyTime = 0.0f;
    if (Engine::GameObject* dirt = m_DirtyProps.Get())
        dirt->SetActive(false);
}

// The film's remainder is in film seconds: with a manager's modifier of 2, a result of 20 passes
// in 10 real seconds.
float Theater::GetTimeRemaining() const
{
    switch (m_TheaterState)
    {
    case TheaterState::WaitingToStart:
        return m_StartTimerDuration - m_Timer;
    case TheaterState::MoviePlaying:
        return FilmLength() - m_Timer;
    case TheaterState::WaitingForPeople:
    case TheaterState::WaitingToBeCleaned:
        return 0.0f;
    }
    // Reached only by a value outside the four phases, since the switch has no default.
    return 0.0f;
}

// Has to run after the customers are restored, because TheaterBehaviour::RepopulateTheater raises
// the flag read here. It enters MoviePlaying directly, so it must do itself what OnUpdate does at
// the start of a film: show the movie objects and play the sound.
void Theater::Repopulate()
{
    if (!IsUnlocked())
        return;
    m_TheaterState = TheaterState::WaitingForPeople;
    if (!ArePeopleInTheater)
        return;
    m_TheaterState = TheaterState::MoviePlaying;
    // A draw of 0.25 in a 40-second film resumes it at 10 seconds.
    m_Timer = FilmLength() * Engine::Random::Value();
    ShowMovieObjects(true);
    // The film resumes with its sound: a film playing in silence is the fault this avoids.
    PlaySound(true);
}

void Theater::ShowMovieObjects(bool playing)
{
    FilmPresentation::ShowMovieObjects(m_MoviePlayingObjects, m_MovieNotPlayingObjects, playing);
}

void Theater::PlaySound(bool play)
{
    FilmPresentation::PlaySound(m_AudioEmitter.Get(), play);
}

void Theater::StationCompletePresentation()
{
    std::vector<Customer*> customers;
    for (const auto& entry : m_Seats)
        if (const Line* seat = entry.Get())
            for (const Line::CustomerAction& action : seat->GetCustomers())
                if (Customer* customer = action.GetCustomer())
                    customers.push_back(customer);
    for (Customer* customer : GetPeopleInLines())
        customers.push_back(customer);
    Station::StationCompletePresentation(std::move(customers));
}
