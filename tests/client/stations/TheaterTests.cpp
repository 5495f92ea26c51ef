// The theater's film cycle on the station contract fixture: the first seated viewer starts the film,
// the film ends in the dirty phase with both movie statistics raised, a cleaning restarts the cycle
// and the cleaning service cleans on its own after its delay, and at once when it starts.

#include "support/StationContract.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "simulation/Customer.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/SimManager.h"
#include "stations/DeluxeTheater.h"
#include "stations/DeluxeTheaterEmployee.h"
#include "stations/Line.h"
#include "stations/Marquee.h"
#include "stations/Theater.h"
#include "stations/TheaterBehaviour.h"
#include "stations/TicketBooth.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Transform.h"
#include "Engine/Vector3.h"
#include "Engine/World/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
class TheaterTest : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = StationContract::StationContractWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/MovieMap");
        return options;
    }

    void SetUp() override
    {
        StationContract::StationContractWorld::SetUp();
        if (HasFatalFailure())
            return;
        Script().Record({"IncrementMapStat"});
        m_Booth = dynamic_cast<TicketBooth*>(PlaceStation("Assets/Stations/TicketBooth.prefab"));
        m_Theater = PlaceTheater("Assets/Stations/Theater.prefab", {20, 0, 20});
        ASSERT_NE(m_Theater, nullptr);
    }

    // A theater of the map (ticket holders reach it from the booth; it is no stop of the itinerary).
    Theater* PlaceTheater(const std::string& prefab, Engine::Vector3 at)
    {
        auto* theater = dynamic_cast<Theater*>(PlaceStation(prefab, at));
        if (theater == nullptr)
            return nullptr;
        SimManager* sim = SimManager::Instance();
        sim->RemoveCustomEventMapPrefabData(theater->GetGameObject(), ECustomEventPrefabType::Station);
        sim->m_Theaters.emplace_back(theater);
        return theater;
    }

    // Leaves the first `count` seats of the theater active.
    static void KeepSeats(Theater* theater, int count)
    {
        Engine::Transform* seats = theater->GetTransform()->Find("Seats");
        ASSERT_NE(seats, nullptr);
        for (int i = 0; i < static_cast<int>(seats->GetChildCount()); ++i)
            seats->GetChild(i)->GetGameObject()->SetActive(i < count);
        theater->UpdateLevels("");
    }

    static TheaterBehaviour* VisitOf(Customer* customer)
    {
        return customer != nullptr ? customer->GetGameObject()->GetComponent<TheaterBehaviour>() : nullptr;
    }

    // A ticket holder near the theater, handed to its theater behaviour as the end of the itinerary does.
    Customer* SendTicketHolder(Theater* theater)
    {
        Customer* customer =
            PrepareCustomer(theater->GetTransform()->GetPosition() + Engine::Vector3{0.0f, 0.0f, -10.0f});
        if (customer == nullptr)
            return nullptr;
        theater->PurchaseTicket(customer);
        customer->SetTheater(theater);
        EXPECT_TRUE(customer->HandOverToBehaviour("TheaterBehaviour", theater,
                                                  Station::StationBehaviourType::HeadToStation));
        return customer;
    }

    static int CountIn(const std::vector<Customer*>& customers, TheaterBehaviour::ETheaterState state)
    {
        return static_cast<int>(std::count_if(customers.begin(), customers.end(),
                                              [state](Customer* customer)
                                              {
                                                  const TheaterBehaviour* visit = VisitOf(customer);
                                                  return visit != nullptr && visit->IsInControl() &&
                                                         visit->GetTheaterBehaviourState() == state;
                                              }));
    }

    // A ticket holder seated in a free seat, as the theater behaviour seats one.
    Customer* SeatViewer()
    {
        Customer* viewer = PrepareCustomer();
        m_Theater->PurchaseTicket(viewer);
        Line* seat = m_Theater->FindSeat(viewer);
        EXPECT_NE(seat, nullptr);
        if (seat != nullptr)
            viewer->Sit(seat);
        m_Theater->ArePeopleInTheater = true;
        return viewer;
    }

    bool RunUntilState(Theater::TheaterState state, float maxSeconds)
    {
        return RunUntil([&] { return m_Theater->GetTheaterState() == state; }, maxSeconds);
    }

    TicketBooth* m_Booth = nullptr;
    Theater* m_Theater = nullptr;
};

TEST_F(TheaterTest, AFilmRunsFromTheFirstSeatedViewerToTheDirtyPhase)
{
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople);
    RunSeconds(2.0f);
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople) << "nobody sat";

    SeatViewer();
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::MoviePlaying, 1.0f));
    EXPECT_GT(m_Theater->GetTimeRemaining(), 0.0f);
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    EXPECT_FALSE(m_Theater->ArePeopleInTheater);
    const auto calls = Script().Calls("IncrementMapStat");
    ASSERT_EQ(calls.size(), 2u);

    // Without a cleaning service the theater stays dirty until someone cleans it.
    RunSeconds(5.0f);
    EXPECT_TRUE(m_Theater->IsWaitingToBeCleaned());
    EXPECT_GT(m_Theater->GetDirtyTime(), 4.0f);
    m_Theater->MarkAsCleaned();
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople);
    EXPECT_EQ(m_Theater->GetDirtyTime(), 0.0f);

    // The second film: the waiting count is 0 (an empty line at cleaning), so one viewer starts it.
    SeatViewer();
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    EXPECT_EQ(Script().Calls("IncrementMapStat").size(), 4u);
    const auto& shown = MapsTuning::CurrentMap()->NumberOfMoviesShown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->at("All"), 2);
    EXPECT_EQ(shown->at("Theater"), 2);
}

TEST_F(TheaterTest, TheCleaningServiceCleansAfterItsDelay)
{
    SimManager::Instance()->SetAutoCleanActive(true);
    SeatViewer();
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    RunSeconds(2.5f);
    EXPECT_TRUE(m_Theater->IsWaitingToBeCleaned()) << "the delay is 3 s";
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingForPeople, 1.0f));
    EXPECT_EQ(m_Theater->GetDirtyTime(), 0.0f);
}

// The cleaning service turning on cleans every theater waiting for it at once; a theater whose film
// runs is left alone, and with the service off a dirty theater stays dirty.
TEST_F(TheaterTest, TheCleaningServiceCleansEveryDirtyTheaterTheMomentItStarts)
{
    SimManager* sim = SimManager::Instance();
    SeatViewer();
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::MoviePlaying, 1.0f));
    EventManager::Raise(GameEvents::CleaningServiceActiveEvent(true));
    EXPECT_TRUE(sim->GetAutoCleanActive());
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::MoviePlaying);

    EventManager::Raise(GameEvents::CleaningServiceActiveEvent(false));
    EXPECT_FALSE(sim->GetAutoCleanActive());
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    RunSeconds(4.0f);
    EXPECT_TRUE(m_Theater->IsWaitingToBeCleaned()) << "no service, no cleaning";

    EventManager::Raise(GameEvents::CleaningServiceActiveEvent(true));
    EXPECT_TRUE(sim->GetAutoCleanActive());
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople)
        << "cleaned without a delay";
    EXPECT_EQ(m_Theater->GetDirtyTime(), 0.0f);
}

// After a load a theater with seated people resumes its film with the sound on; one whose sound cannot
// play still resumes, with the failure logged.
TEST_F(TheaterTest, AFilmRepopulatedIntoItsPlayingStateStartsItsSound)
{
    auto* emitter = m_Theater->GetGameObject()->AddComponent<Engine::Audio::AudioEventEmitter>();
    emitter->SetEvent("event:/SoundEffects/Emitter/KaraokeBar");
    m_Theater->m_AudioEmitter = emitter;
    m_Theater->ArePeopleInTheater = true;
    m_Theater->Repopulate();
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::MoviePlaying);
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_LE(m_Theater->GetTimeRemaining(), 10.0f);

    emitter->Stop();
    emitter->SetEvent("event:/NoSuchFilm");
    Engine::LogCapture log;
    m_Theater->Repopulate();
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::MoviePlaying);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to play audio event"));
}

// The sign shows a prefix over a title and keeps them until its countdown drops below 0.
TEST_F(TheaterTest, TheMarqueeShowsAPrefixOverATitleAndChangesOnItsTimer)
{
    Engine::GameObject* sign = Engine::GameObject::Create("Marquee");
    auto* label = sign->AddComponent<Engine::World::TextMesh>();
    auto* marquee = sign->AddComponent<Marquee>();
    marquee->m_Text = label;
    RunFrames(1);
    const std::vector<std::string> texts = {"Now Showing", "Coming Soon"};
    const auto isPair = [&](const std::string& text)
    {
        const auto cut = text.find('\n');
        if (cut == std::string::npos)
            return false;
        const std::vector<std::string>& titles = marquee->GetMovieTitles();
        return std::find(texts.begin(), texts.end(), text.substr(0, cut)) != texts.end() &&
               std::find(titles.begin(), titles.end(), text.substr(cut + 1)) != titles.end();
    };
    ASSERT_EQ(marquee->GetMovieTitles().size(), 3u);
    EXPECT_TRUE(isPair(label->GetText())) << label->GetText();
    label->SetText("");
    RunSeconds(1.5f);
    EXPECT_EQ(label->GetText(), "") << "the countdown of 2 s has not run out";
    RunSeconds(1.0f);
    EXPECT_TRUE(isPair(label->GetText())) << label->GetText();
}
// A customer served at the booth goes on to its theater, takes a free seat, starts the film by sitting
// down, watches it and walks out when it ends; its ticket and its seat are free again.
TEST_F(TheaterTest, ATicketHolderSitsWatchesTheFilmAndLeaves)
{
    Customer* customer = SendCustomer();
    ASSERT_NE(customer, nullptr);
    TheaterBehaviour* visit = VisitOf(customer);
    ASSERT_NE(visit, nullptr);
    ASSERT_TRUE(RunUntil([&] { return visit->GetVisitCount() > 0; }, 60.0f)) << "never reached the theater";
    EXPECT_TRUE(m_Theater->HoldsTicket(customer));
    ASSERT_TRUE(RunUntil(
        [&] {
            return visit->GetTheaterBehaviourState() ==
                   TheaterBehaviour::ETheaterState::WaitForFilmToComplete;
        },
        30.0f));
    EXPECT_TRUE(customer->GetIsSitting());
    EXPECT_EQ(customer->GetLine(), visit->GetSeat()) << "a seated customer names its seat";
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::MoviePlaying, 1.0f));
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    EXPECT_EQ(visit->GetTheaterBehaviourState(), TheaterBehaviour::ETheaterState::LeaveTheater);
    EXPECT_FALSE(customer->GetIsSitting());
    EXPECT_FALSE(m_Theater->HoldsTicket(customer));
    EXPECT_EQ(customer->GetLine(), nullptr);
    ASSERT_TRUE(RunUntilHandedBack({customer}, m_Theater, 30.0f));
    EXPECT_EQ(customer->GetTheater(), nullptr);
    EXPECT_EQ(Bookings("TicketBooth"), 1);
    EXPECT_EQ(Bookings("Theater"), 0) << "the film is paid at the booth";
    EXPECT_TRUE(LeakedSpots(m_Theater).empty());
}

// Customers arriving while the film plays queue although seats are free; in the dirty theater one of
// them complains now and then; the cleaning sends the line in, as many as there are seats, and the
// rest waits at the head for the next cleaning.
TEST_F(TheaterTest, TheLineWaitsForTheCleanTheaterAndFillsTheSeatsAfterIt)
{
    KeepSeats(m_Theater, 3);
    Customer* first = SendTicketHolder(m_Theater);
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::MoviePlaying, 30.0f));
    std::vector<Customer*> line;
    for (int i = 0; i < 5; ++i)
        line.push_back(SendTicketHolder(m_Theater));
    ASSERT_TRUE(RunUntil(
        [&] { return CountIn(line, TheaterBehaviour::ETheaterState::WaitForCleanTheater) == 5; }, 8.0f))
        << "seats are free but a film plays: everyone queues";
    for (Customer* customer : line)
        EXPECT_EQ(customer->GetLine(), m_Theater->GetTheaterLine()) << "a queued customer names its line";

    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    EXPECT_EQ(VisitOf(first)->GetTheaterBehaviourState(), TheaterBehaviour::ETheaterState::LeaveTheater);
    EmojiData* complaint = m_Theater->m_DirtyTheaterEmoji.Get();
    ASSERT_NE(complaint, nullptr);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const Customer* picked = m_Theater->GetEmojiCustomer();
            return picked != nullptr && picked->GetEmojiDisplay() != nullptr &&
                   picked->GetEmojiDisplay()->IsShowing(complaint);
        },
        10.0f))
        << "nobody in the line complained about the dirty theater";
    Customer* complainer = m_Theater->GetEmojiCustomer();
    EXPECT_NE(std::find(line.begin(), line.end(), complainer), line.end());

    m_Theater->MarkAsCleaned();
    EXPECT_EQ(m_Theater->GetEmojiCustomer(), nullptr);
    EXPECT_FALSE(complainer->GetEmojiDisplay()->IsShowing(complaint));
    ASSERT_TRUE(RunUntil(
        [&] { return CountIn(line, TheaterBehaviour::ETheaterState::WaitForFilmToComplete) == 3; }, 20.0f));
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::MoviePlaying, 1.0f)) << "every seat is taken";
    RunSeconds(3.0f);
    EXPECT_EQ(CountIn(line, TheaterBehaviour::ETheaterState::WaitForCleanTheater), 2);
    const Line* theaterLine = m_Theater->GetTheaterLine();
    ASSERT_NE(theaterLine, nullptr);
    EXPECT_EQ(theaterLine->GetNumPeopleInLine(), 2);
    EXPECT_EQ(CountIn(line, TheaterBehaviour::ETheaterState::WaitForFilmToComplete), 3)
        << "the line does not move again until the next cleaning";
}

// After a load a ticket holder takes a free seat at once, and the film resumed over it ends its visit
// as any film does.
TEST_F(TheaterTest, ARepopulatedTicketHolderIsSeatedAndLeavesAtFilmEnd)
{
    Customer* customer = PrepareCustomer(m_Theater->GetTransform()->GetPosition());
    ASSERT_NE(customer, nullptr);
    customer->IsRepopulating = true;
    ASSERT_TRUE(customer->RepopulateTheaters());
    EXPECT_TRUE(m_Theater->HoldsTicket(customer));
    TheaterBehaviour* visit = VisitOf(customer);
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(customer->GetActiveStationBehaviour(), visit);
    EXPECT_EQ(visit->GetTheaterBehaviourState(), TheaterBehaviour::ETheaterState::WaitForFilmToComplete);
    EXPECT_TRUE(visit->IsInControl());
    EXPECT_TRUE(customer->GetIsSitting());
    EXPECT_TRUE(m_Theater->ArePeopleInTheater);
    ASSERT_NE(visit->GetSeat(), nullptr);
    EXPECT_EQ(customer->GetLine(), visit->GetSeat());
    EXPECT_LT(Engine::Vector3::Distance(customer->GetTransform()->GetPosition(),
                                        visit->GetSeat()->GetTransform()->GetPosition()),
              1.0f);

    m_Theater->Repopulate();
    ASSERT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::MoviePlaying);
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    EXPECT_EQ(visit->GetTheaterBehaviourState(), TheaterBehaviour::ETheaterState::LeaveTheater);
    EXPECT_FALSE(customer->GetIsSitting());
    EXPECT_FALSE(m_Theater->HoldsTicket(customer));
    EXPECT_EQ(Bookings("TicketBooth"), 0) << "a ticket bought before the save is not booked again";
}

// With every seat taken a repopulated ticket holder is put in the theater line: in the slot of the line
// that lists it, also when two lines are equally short.
TEST_F(TheaterTest, ARepopulatedCustomerStandsInTheLineItIsListedIn)
{
    // A second theater line beside the first.
    Engine::Transform* first = m_Theater->GetTransform()->Find("TheaterLine");
    ASSERT_NE(first, nullptr);
    Engine::GameObject* second = Engine::Instantiate(first->GetGameObject(), m_Theater->GetTransform());
    second->SetName("TheaterLine2");
    second->GetTransform()->SetPosition(first->GetPosition() + Engine::Vector3{4.0f, 0.0f, 0.0f});
    KeepSeats(m_Theater, 2);
    ASSERT_EQ(m_Theater->GetLines().size(), 2u);
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(m_Theater->FindSeat(PrepareCustomer()), nullptr);

    std::set<const Line*> used;
    for (int i = 0; i < 6; ++i)
    {
        Customer* customer = PrepareCustomer(m_Theater->GetTransform()->GetPosition());
        ASSERT_NE(customer, nullptr);
        m_Theater->PurchaseTicket(customer);
        customer->SetTheater(m_Theater);
        TheaterBehaviour* visit = VisitOf(customer);
        ASSERT_TRUE(visit->RepopulateTheater(m_Theater, customer)) << "customer " << i;
        EXPECT_EQ(visit->GetTheaterBehaviourState(), TheaterBehaviour::ETheaterState::WaitForCleanTheater);
        const Line* listing = nullptr;
        int slot = -1;
        for (const auto& entry : m_Theater->GetLines())
            if (const Line* line = entry.Get())
                for (int index = 0; index < line->GetNumPeopleInLine(); ++index)
                    if (line->GetCustomerInLine(index) == customer)
                    {
                        listing = line;
                        slot = index;
                    }
        ASSERT_NE(listing, nullptr) << "customer " << i;
        used.insert(listing);
        EXPECT_EQ(visit->GetTheaterLine(), listing) << "customer " << i;
        EXPECT_EQ(customer->GetLine(), listing) << "customer " << i;
        EXPECT_LT(Engine::Vector3::Distance(customer->GetTransform()->GetPosition(),
                                            listing->GetLinePosition(slot)),
                  0.75f)
            << "customer " << i << " stands away from its slot " << slot;
    }
    EXPECT_EQ(used.size(), 2u);
}

// Tickets of customers that will never watch come back: one that went back to the pool, one that found
// neither a seat nor a line.
TEST_F(TheaterTest, TicketsOfCustomersThatNeverSitComeBack)
{
    ASSERT_NE(m_Booth, nullptr);
    const int capacity = m_Theater->GetCapacity();
    Customer* gone = PrepareCustomer();
    ASSERT_GT(m_Booth->OnActionTimerComplete(gone, false), 0.0);
    EXPECT_EQ(m_Theater->GetCapacity(), capacity - 1);
    SimManager::Instance()->DespawnCustomer(gone);
    EXPECT_EQ(m_Theater->GetCapacity(), capacity) << "a customer back in the pool holds no ticket";
    RunFrames(1);
    EXPECT_EQ(m_Booth->m_TicketText.Get()->GetText(), std::to_string(capacity));

    // Every seat taken and no line: the ticket holder gives up its ticket and goes on.
    KeepSeats(m_Theater, 1);
    ASSERT_NE(m_Theater->FindSeat(PrepareCustomer()), nullptr);
    m_Theater->GetTransform()->Find("TheaterLine")->GetGameObject()->SetActive(false);
    m_Theater->UpdateLevels("");
    ASSERT_TRUE(m_Theater->GetLines().empty());
    Customer* turned = SendTicketHolder(m_Theater);
    ASSERT_TRUE(RunUntil([&] { return !VisitOf(turned)->IsInControl(); }, 20.0f));
    EXPECT_FALSE(m_Theater->HoldsTicket(turned));
    EXPECT_EQ(turned->GetTheater(), nullptr);
}

// The deluxe theater's two waiters serve every seat occupied when the film starts once, in random
// order; a seat emptied before its turn is dropped; then they stay at their places.
TEST_F(TheaterTest, DeluxeWaitersServeEachOccupiedSeatOncePerFilm)
{
    auto* deluxe =
        dynamic_cast<DeluxeTheater*>(PlaceTheater("Assets/Stations/DeluxeTheater.prefab", {-20, 0, 20}));
    ASSERT_NE(deluxe, nullptr);
    std::vector<DeluxeTheaterEmployee*> waiters =
        deluxe->GetGameObject()->GetComponentsInChildren<DeluxeTheaterEmployee>(true);
    ASSERT_EQ(waiters.size(), 2u);
    for (DeluxeTheaterEmployee* waiter : waiters)
    {
        EXPECT_EQ(waiter->GetTheater(), deluxe);
        waiter->GetGameObject()->SetActive(false);
    }
    std::vector<Customer*> viewers;
    for (int i = 0; i < 8; ++i)
    {
        Customer* viewer = PrepareCustomer(deluxe->GetTransform()->GetPosition());
        deluxe->PurchaseTicket(viewer);
        viewer->SetTheater(deluxe);
        ASSERT_TRUE(VisitOf(viewer)->RepopulateTheater(deluxe, viewer));
        viewers.push_back(viewer);
    }
    ASSERT_TRUE(
        RunUntil([&] { return deluxe->GetTheaterState() == Theater::TheaterState::MoviePlaying; }, 1.0f));
    ASSERT_EQ(deluxe->GetSeatsLeftToServe(), 8);
    // One viewer leaves before any waiter moves.
    Line* emptied = VisitOf(viewers.back())->GetSeat();
    emptied->RemoveFromLine(viewers.back());
    for (DeluxeTheaterEmployee* waiter : waiters)
        waiter->GetGameObject()->SetActive(true);

    ASSERT_TRUE(RunUntil([&] { return deluxe->GetSeatsLeftToServe() == 0; }, 50.0f));
    std::set<const Line*> served;
    for (const auto& seat : deluxe->GetSeatsServedThisFilm())
        served.insert(seat.Get());
    EXPECT_EQ(deluxe->GetSeatsServedThisFilm().size(), 7u);
    EXPECT_EQ(served.size(), 7u) << "a seat was served twice";
    EXPECT_EQ(served.count(emptied), 0u);
    ASSERT_TRUE(RunUntil([&] { return deluxe->IsWaitingToBeCleaned(); }, 60.0f));
    RunSeconds(12.0f);
    int serves = 0;
    for (const DeluxeTheaterEmployee* waiter : waiters)
    {
        serves += waiter->GetServeCount();
        EXPECT_EQ(waiter->GetState(), DeluxeTheaterEmployee::EEmployeeState::WaitingToServe);
    }
    EXPECT_EQ(serves, 7);
}
} // namespace
