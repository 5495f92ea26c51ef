// The theater cleaners on the station contract fixture, with the bundled theater and staff room: a
// human fetches the cart, cleans every cleaning position in the staff room's service time and brings
// the cart back; the robot rolls from its dock, spinning, and back; the special theater's robot visits
// its points in equal shares of its time. The longest-dirty theater is taken first, the cleaning
// service keeps cleaners home, and an idle human on a bench never moves to another bench.

#include "support/StationContract.h"

#include "simulation/Customer.h"
#include "simulation/HumanModel.h"
#include "simulation/SimManager.h"
#include "stations/Cleaner.h"
#include "stations/Line.h"
#include "stations/RoboSpin.h"
#include "stations/SpecialTheaterCleaner.h"
#include "stations/Station.h"
#include "stations/Theater.h"
#include "world/WorldRadialFill.h"

#include "Engine/Bundles/AssetBundle.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"
#include "Engine/Vector3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using State = Cleaner::ECleanerState;

// The staff room's service time in the cleaner map's tuning, seconds.
constexpr float STAFF_ROOM_SERVICE_TIME = 9.0f;

class TheaterCleanerTest : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = StationContract::StationContractWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/MovieMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/CleanerMap");
        return options;
    }

    void SetUp() override
    {
        StationContract::StationContractWorld::SetUp();
        if (HasFatalFailure())
            return;
        PlaceStation("Assets/Stations/TicketBooth.prefab");
        m_Theater = PlaceTheater({20, 0, 20});
        ASSERT_NE(m_Theater, nullptr);
        m_StaffRoom = PlaceStation("Assets/Stations/StaffRoom.prefab", {-15, 0, 20});
        ASSERT_NE(m_StaffRoom, nullptr);
        SimManager* sim = SimManager::Instance();
        sim->RemoveCustomEventMapPrefabData(m_StaffRoom->GetGameObject(), ECustomEventPrefabType::Station);
        sim->m_StaffRoom = m_StaffRoom;
        for (Cleaner* cleaner : m_StaffRoom->GetGameObject()->GetComponentsInChildren<Cleaner>(true))
            (cleaner->GetCleanerType() == Cleaner::ECleanerType::Human ? m_Human : m_Robot) = cleaner;
        ASSERT_NE(m_Human, nullptr);
        ASSERT_NE(m_Robot, nullptr);
    }

    Theater* PlaceTheater(Engine::Vector3 at)
    {
        auto* theater = dynamic_cast<Theater*>(PlaceStation("Assets/Stations/Theater.prefab", at));
        if (theater == nullptr)
            return nullptr;
        SimManager* sim = SimManager::Instance();
        sim->RemoveCustomEventMapPrefabData(theater->GetGameObject(), ECustomEventPrefabType::Station);
        sim->m_Theaters.emplace_back(theater);
        return theater;
    }

    // A film with one viewer runs to its end: the theater is dirty.
    void Dirty(Theater* theater)
    {
        Customer* viewer = PrepareCustomer();
        theater->PurchaseTicket(viewer);
        Line* seat = theater->FindSeat(viewer);
        ASSERT_NE(seat, nullptr);
        viewer->Sit(seat);
        theater->ArePeopleInTheater = true;
        ASSERT_TRUE(RunUntil([theater] { return theater->IsWaitingToBeCleaned(); }, 15.0f));
    }

    // Only this cleaner works (the other is switched off).
    void UseOnly(Cleaner* cleaner)
    {
        for (Cleaner* other : {m_Human, m_Robot})
            if (other != cleaner)
                other->GetGameObject()->SetActive(false);
    }

    static float Distance(const Engine::Transform* a, Engine::Vector3 b)
    {
        Engine::Vector3 from = a->GetPosition();
        from.y = b.y = 0.0f;
        return Engine::Vector3::Distance(from, b);
    }

    Theater* m_Theater = nullptr;
    Station* m_StaffRoom = nullptr;
    Cleaner* m_Human = nullptr;
    Cleaner* m_Robot = nullptr;
};

// What a cleaner went through, frame by frame, until the theater was clean again and the cleaner home:
// its states with the cleaning steps (walking to a position, cleaning it) as one, and the positions
// it cleaned.
struct JobRecord
{
    void Note(State state, int positionIndex)
    {
        const bool cleaning = state == State::MoveToSeat || state == State::CleanSeat;
        const State shown = cleaning ? State::MoveToSeat : state;
        if (m_States.empty() || m_States.back() != shown)
            m_States.push_back(shown);
        if (cleaning && (m_Positions.empty() || m_Positions.back() != positionIndex))
            m_Positions.push_back(positionIndex);
    }

    std::vector<State> m_States;
    std::vector<int> m_Positions;
    // Seconds of cleaning-clock time the cleaner had spent (counted by frame).
    float m_CleaningSeconds = 0.0f;
    float m_LastFill = 0.0f;
    bool m_ClaimedWhileCleaning = true;
};

TEST_F(TheaterCleanerTest, AHumanCleansADirtyTheaterWithTheCartAndTheTheaterPlaysAgain)
{
    UseOnly(m_Human);
    Dirty(m_Theater);
    Engine::Transform* cart = m_Human->m_Cart.Get();
    Engine::Transform* mount = m_Human->m_CartMount.Get();
    ASSERT_NE(cart, nullptr);
    ASSERT_NE(m_Human->GetCleaningCartDock(), nullptr);
    EXPECT_EQ(m_Human->GetCleaningCartDock()->GetTransform()->GetParent(), m_StaffRoom->GetTransform())
        << "the dock is made under the cleaner's grandparent";
    EXPECT_TRUE(m_Human->IsCleaningCartUnlocked());

    JobRecord record;
    bool cartCarriedToTheater = true;
    bool cartParkedWhileCleaning = true;
    bool cleaned = false;
    const WorldRadialFill* ring = m_Human->m_RadialFill.Get();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const State state = m_Human->GetState();
            record.Note(state, m_Human->GetCleaningPosIndex());
            if (state == State::MoveToTheater && cart->GetParent() != mount)
                cartCarriedToTheater = false;
            if (state == State::CleanSeat)
            {
                if (cart->GetParent() != m_Theater->GetCleaningPos())
                    cartParkedWhileCleaning = false;
                if (m_Theater->Cleaner.Get() != m_Human)
                    record.m_ClaimedWhileCleaning = false;
            }
            if (m_Human->GetTotalActionTime() > 0.0f)
            {
                record.m_CleaningSeconds += 1.0f / 60.0f;
                record.m_LastFill = ring->GetFill();
            }
            cleaned = cleaned || !m_Theater->IsWaitingToBeCleaned();
            return cleaned && state == State::WaitForDirtyTheater && m_Human->GetSpot() != nullptr &&
                   m_Human->HasArrived();
        },
        90.0f));

    const std::vector<State> expected = {
        State::WaitForDirtyTheater, State::GetCart,           State::MoveToTheater,      State::MoveToSeat,
        State::LeaveTheater,        State::ReturnToStaffRoom, State::WaitForDirtyTheater};
    EXPECT_EQ(record.m_States, expected);
    EXPECT_EQ(record.m_Positions, (std::vector<int>{0, 1, 2})) << "the three cleaning positions, in order";
    EXPECT_TRUE(cartCarriedToTheater);
    EXPECT_TRUE(cartParkedWhileCleaning) << "the cart waits at the theater's cleaning point";
    EXPECT_TRUE(record.m_ClaimedWhileCleaning);
    EXPECT_NEAR(record.m_CleaningSeconds, STAFF_ROOM_SERVICE_TIME, 0.1f) << "the staff room's service time";
    EXPECT_NEAR(record.m_LastFill, 1.0f, 0.02f) << "the ring fills over the whole clean";
    EXPECT_FALSE(ring->GetGameObject()->GetActiveSelf()) << "the ring is hidden after the job";
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople);
    EXPECT_EQ(m_Theater->Cleaner.Get(), nullptr);
    EXPECT_EQ(cart->GetParent(), m_Human->GetCleaningCartDock()->GetTransform())
        << "the cart is parked again";
    EXPECT_EQ(m_Human->GetTheater(), nullptr);

    // Clean again: the theater sells and the next viewer starts the next film.
    EXPECT_EQ(SimManager::Instance()->GetRandomFreeTheater(), m_Theater);
    Dirty(m_Theater);
}

TEST_F(TheaterCleanerTest, TheRobotRollsFromItsDockSpinningCleansAndDocksAgain)
{
    UseOnly(m_Robot);
    RoboSpin* spin = m_Robot->m_RoboSpin.Get();
    const Engine::Transform* dock = m_Robot->m_RobotCleanerDock.Get();
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(dock, nullptr);
    Dirty(m_Theater);

    JobRecord record;
    bool spunWhileWorking = true;
    bool cleaned = false;
    std::vector<float> positionStarts;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const State state = m_Robot->GetState();
            const std::size_t positionsBefore = record.m_Positions.size();
            record.Note(state, m_Robot->GetCleaningPosIndex());
            if (record.m_Positions.size() != positionsBefore)
                positionStarts.push_back(record.m_CleaningSeconds);
            if ((state == State::MoveToTheater || state == State::CleanSeat) && !spin->IsActivated())
                spunWhileWorking = false;
            if (m_Robot->GetTotalActionTime() > 0.0f)
                record.m_CleaningSeconds += 1.0f / 60.0f;
            cleaned = cleaned || !m_Theater->IsWaitingToBeCleaned();
            return cleaned && state == State::WaitForDirtyTheater;
        },
        90.0f));

    const std::vector<State> expected = {State::WaitForDirtyTheater, State::MoveToTheater, State::MoveToSeat,
                                         State::ReturnToStaffRoom, State::WaitForDirtyTheater};
    EXPECT_EQ(record.m_States, expected);
    EXPECT_EQ(record.m_Positions, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(positionStarts.size(), 3u);
    for (std::size_t i = 1; i < positionStarts.size(); ++i)
        EXPECT_NEAR(positionStarts[i] - positionStarts[i - 1], STAFF_ROOM_SERVICE_TIME / 3.0f, 0.05f)
            << "an equal share of the service time for position " << i - 1;
    EXPECT_TRUE(spunWhileWorking);
    EXPECT_NEAR(record.m_CleaningSeconds, STAFF_ROOM_SERVICE_TIME, 0.1f);
    EXPECT_FALSE(spin->IsActivated()) << "the spin stops at the dock";
    EXPECT_LT(Distance(m_Robot->GetTransform(), dock->GetPosition()), 0.6f);
    EXPECT_EQ(m_Robot->GetTransform()->GetRotation(), dock->GetRotation()) << "it faces as its dock";
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople);
    Dirty(m_Theater);
}

// The special theater's robot, from its bundled prefab, started by the theater at film end: three
// points, 9 s (tuning "SpecialTheaterCleanTime").
class SpecialTheaterCleanerTest : public TheaterCleanerTest
{
protected:
    void SetUp() override
    {
        TheaterCleanerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Human->GetGameObject()->SetActive(false);
        m_Robot->GetGameObject()->SetActive(false);
        Engine::GameObject* points = Engine::GameObject::Create("SpecialCleaning", m_Theater->GetTransform());
        for (int i = 0; i < 3; ++i)
        {
            Engine::GameObject* point =
                Engine::GameObject::Create("Point" + std::to_string(i), points->GetTransform());
            point->GetTransform()->SetPosition({17.0f + 3.0f * static_cast<float>(i), 0.0f, 19.0f});
            m_Theater->m_SpecialCleaningPos.emplace_back(point->GetTransform());
        }
        Engine::GameObject* prefab = nullptr;
        for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
            if (prefab == nullptr)
                prefab =
                    bundle->LoadAsset<Engine::GameObject>("Assets/Stations/SpecialTheaterCleaner.prefab");
        ASSERT_NE(prefab, nullptr) << "the special cleaner's prefab is bundled";
        Engine::GameObject* robot = Engine::Instantiate(
            prefab, {20, 0, 14}, Engine::Quaternion::Euler(0, 45, 0), m_Theater->GetTransform());
        m_Cleaner = robot->GetComponent<SpecialTheaterCleaner>();
        ASSERT_NE(m_Cleaner, nullptr);
        m_Theater->m_SpecialTheaterCleaner = m_Cleaner;
        RunFrames(1);
    }

    Engine::Vector3 PointPosition(int index) const
    {
        return m_Theater->m_SpecialCleaningPos[static_cast<std::size_t>(index)].Get()->GetPosition();
    }

    SpecialTheaterCleaner* m_Cleaner = nullptr;
};

TEST_F(SpecialTheaterCleanerTest, VisitsEachPointForItsShareOfTheTimeThenCleansAndGoesHome)
{
    const Engine::Vector3 home = m_Cleaner->GetTransform()->GetPosition();
    const Engine::Quaternion facing = m_Cleaner->GetTransform()->GetRotation();
    Dirty(m_Theater);
    ASSERT_TRUE(m_Cleaner->IsCleaning()) << "the theater starts its robot at film end";
    EXPECT_EQ(m_Cleaner->GetTheater(), m_Theater);
    RoboSpin* spin = m_Cleaner->m_roboSpin.Get();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->IsActivated());

    struct Check
    {
        float m_At;
        int m_Index;
    };
    float elapsed = 0.0f;
    for (const Check check : {Check{2.8f, 0}, Check{5.8f, 1}, Check{8.8f, 2}})
    {
        RunSeconds(check.m_At - elapsed);
        elapsed = check.m_At;
        EXPECT_EQ(m_Cleaner->GetCleanIndex(), check.m_Index) << "at " << check.m_At << " s";
        EXPECT_LT(Distance(m_Cleaner->GetTransform(), PointPosition(check.m_Index)), 0.6f)
            << "at point " << check.m_Index;
        EXPECT_TRUE(m_Theater->IsWaitingToBeCleaned()) << "at " << check.m_At << " s";
    }
    RunSeconds(0.4f);
    EXPECT_FALSE(m_Cleaner->IsCleaning());
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople) << "clean after 9 s";
    ASSERT_TRUE(RunUntil([&] { return !spin->IsActivated(); }, 20.0f)) << "the robot gets home";
    EXPECT_LT(Distance(m_Cleaner->GetTransform(), home), 0.6f);
    EXPECT_EQ(m_Cleaner->GetTransform()->GetRotation(), facing);
    Dirty(m_Theater);
}

// A theater cleaned another way while its robot works may be showing its next film by the time the
// robot is done; the late clean must leave that film running.
TEST_F(SpecialTheaterCleanerTest, ALateCleanLeavesTheNextFilmRunning)
{
    Dirty(m_Theater);
    ASSERT_TRUE(m_Cleaner->IsCleaning());
    RunSeconds(1.0f);
    m_Theater->MarkAsCleaned();
    Customer* viewer = PrepareCustomer();
    m_Theater->PurchaseTicket(viewer);
    Line* seat = m_Theater->FindSeat(viewer);
    ASSERT_NE(seat, nullptr);
    viewer->Sit(seat);
    m_Theater->ArePeopleInTheater = true;
    ASSERT_TRUE(
        RunUntil([&] { return m_Theater->GetTheaterState() == Theater::TheaterState::MoviePlaying; }, 1.0f));
    // Watched frame by frame: a restarted film would leave MoviePlaying for a tick or two and start
    // its clock again.
    float remaining = m_Theater->GetTimeRemaining();
    bool filmRanOn = true;
    int framesAfterClean = 0;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const bool playing = m_Theater->GetTheaterState() == Theater::TheaterState::MoviePlaying;
            filmRanOn = filmRanOn && playing && m_Theater->GetTimeRemaining() <= remaining;
            remaining = m_Theater->GetTimeRemaining();
            if (!m_Cleaner->IsCleaning())
                ++framesAfterClean;
            return framesAfterClean > 3;
        },
        9.0f));
    EXPECT_TRUE(filmRanOn) << "the film under way goes on";
    EXPECT_GT(remaining, 0.0f);
}

// Two dirty theaters: the longest-dirty is taken first, by the first free cleaner; the next cleaner
// takes the other.
TEST_F(TheaterCleanerTest, TheLongestDirtyTheaterIsTakenFirstAndTheNextCleanerTakesTheOther)
{
    Theater* second = PlaceTheater({20, 0, -10});
    ASSERT_NE(second, nullptr);
    m_Human->GetGameObject()->SetActive(false);
    m_Robot->GetGameObject()->SetActive(false);
    Dirty(second);
    RunSeconds(18.0f);
    Dirty(m_Theater);
    RunSeconds(2.0f);
    ASSERT_GT(second->GetDirtyTime(), m_Theater->GetDirtyTime() + 10.0f);

    m_Robot->GetGameObject()->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return m_Robot->GetTheater() != nullptr; }, 1.0f));
    EXPECT_EQ(m_Robot->GetTheater(), second) << "the dirtier theater first";
    EXPECT_EQ(second->Cleaner.Get(), m_Robot);
    EXPECT_EQ(m_Theater->Cleaner.Get(), nullptr);

    m_Human->GetGameObject()->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return m_Human->GetTheater() != nullptr; }, 1.0f));
    EXPECT_EQ(m_Human->GetTheater(), m_Theater) << "the claimed theater is left to its cleaner";
    ASSERT_TRUE(RunUntil(
        [&] { return !second->IsWaitingToBeCleaned() && !m_Theater->IsWaitingToBeCleaned(); }, 90.0f));
}

// The cleaning service: a cleaner on its way to a job turns back home, and while the service runs an
// idle cleaner stays where it is and the theaters clean themselves.
TEST_F(TheaterCleanerTest, TheCleaningServiceSendsACleanerBackAndKeepsItHome)
{
    UseOnly(m_Human);
    Dirty(m_Theater);
    ASSERT_TRUE(RunUntil([&] { return m_Human->GetState() == State::MoveToTheater; }, 30.0f));
    SimManager* sim = SimManager::Instance();
    sim->SetAutoCleanActive(true);
    RunFrames(1);
    EXPECT_EQ(m_Human->GetState(), State::ReturnToStaffRoom);
    const Engine::Vector3 dock = m_Human->GetCleaningCartDock()->GetTransform()->GetPosition();
    EXPECT_EQ(m_Human->GetCurrentTarget().x, dock.x);
    EXPECT_EQ(m_Human->GetCurrentTarget().z, dock.z);
    ASSERT_TRUE(RunUntil([&] { return !m_Theater->IsWaitingToBeCleaned(); }, 1.0f))
        << "a theater dirty before the service started cleans itself at once";
    ASSERT_TRUE(RunUntil(
        [&] { return m_Human->GetState() == State::WaitForDirtyTheater && m_Human->HasArrived(); }, 30.0f));
    EXPECT_EQ(m_Human->m_Cart.Get()->GetParent(), m_Human->GetCleaningCartDock()->GetTransform());

    // The next film ends while the service runs: the theater cleans itself after its delay (3 s), the
    // idle cleaner neither takes it nor wanders.
    const Line* spot = m_Human->GetSpot();
    Dirty(m_Theater);
    float dirty = 0.0f;
    bool stayed = true;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            stayed = stayed && m_Theater->Cleaner.Get() == nullptr && m_Human->GetSpot() == spot &&
                     m_Human->GetState() == State::WaitForDirtyTheater;
            dirty += 1.0f / 60.0f;
            return !m_Theater->IsWaitingToBeCleaned();
        },
        5.0f));
    EXPECT_NEAR(dirty, 3.0f, 0.1f);
    EXPECT_TRUE(stayed);
}

// An idle human moves between the staff room's spots now and then; from a bench it never moves to the
// other bench, and it stands up before it walks.
TEST_F(TheaterCleanerTest, AnIdleHumanOnABenchNeverMovesToTheOtherBenchAndStandsBeforeWalking)
{
    UseOnly(m_Human);
    HumanModel* rig = m_Human->m_HumanModel.Get();
    ASSERT_NE(rig, nullptr);
    int moves = 0;
    int movesFromBench = 0;
    bool benchToBench = false;
    bool walkedSeated = false;
    const Line* previous = m_Human->GetSpot();
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const Line* spot = m_Human->GetSpot();
            if (spot != previous)
            {
                ++moves;
                if (previous != nullptr && previous->Sit())
                {
                    ++movesFromBench;
                    benchToBench = benchToBench || (spot != nullptr && spot->Sit());
                }
                previous = spot;
            }
            const auto* agent = m_Human->GetAgent();
            if (!m_Human->HasArrived() && agent != nullptr && agent->GetEnabled() &&
                rig->m_Sitting.Get() != nullptr && rig->m_Sitting.Get()->GetActiveSelf())
                walkedSeated = true;
            return movesFromBench >= 6;
        },
        240.0f))
        << moves << " moves, " << movesFromBench << " from a bench";
    EXPECT_FALSE(benchToBench);
    EXPECT_FALSE(walkedSeated);
    EXPECT_EQ(m_Human->GetState(), State::WaitForDirtyTheater);
}
// A theater without cleaning positions is cleaned seat by seat, each seat for its share of the time.
TEST_F(TheaterCleanerTest, ATheaterWithoutCleaningPositionsIsCleanedSeatBySeat)
{
    UseOnly(m_Robot);
    Engine::GameObject* positions = Find("Stations/Theater(Clone)/CleaningPositions");
    ASSERT_NE(positions, nullptr);
    positions->SetActive(false);
    m_Theater->UpdateLevels("");
    ASSERT_EQ(m_Theater->GetCleaningPositions().size(), m_Theater->GetSeats().size());
    Dirty(m_Theater);
    JobRecord record;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            record.Note(m_Robot->GetState(), m_Robot->GetCleaningPosIndex());
            return !m_Theater->IsWaitingToBeCleaned();
        },
        60.0f));
    EXPECT_EQ(record.m_Positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m_Robot->GetState(), State::ReturnToStaffRoom);
}

// A cleaner switched off on its way (its object paused) walks on to the same place when it is switched
// on again, and finishes the job.
TEST_F(TheaterCleanerTest, ACleanerPausedOnItsWayResumesTheWalk)
{
    UseOnly(m_Human);
    Dirty(m_Theater);
    ASSERT_TRUE(RunUntil([&] { return m_Human->GetState() == State::MoveToTheater; }, 30.0f));
    RunSeconds(0.5f);
    const Engine::Vector3 target = m_Human->GetCurrentTarget();
    m_Human->GetGameObject()->SetActive(false);
    RunSeconds(1.0f);
    m_Human->GetGameObject()->SetActive(true);
    EXPECT_EQ(m_Human->GetState(), State::MoveToTheater);
    EXPECT_EQ(m_Human->GetCurrentTarget().x, target.x);
    EXPECT_EQ(m_Human->GetCurrentTarget().z, target.z);
    ASSERT_TRUE(RunUntil([&] { return !m_Theater->IsWaitingToBeCleaned(); }, 60.0f));
    ASSERT_TRUE(RunUntil([&] { return m_Human->GetState() == State::WaitForDirtyTheater; }, 60.0f));
}

// "MoveTime" that is not two ascending numbers: the cleaners say so and keep 3 to 8 s.
class CleanerBadTuningTest : public TheaterCleanerTest
{
protected:
    Options GetOptions() const override
    {
        Options options = TheaterCleanerTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/stations/CleanerBadTuningMap");
        return options;
    }

    void SetUp() override
    {
        m_Log = std::make_unique<Engine::LogCapture>();
        TheaterCleanerTest::SetUp();
    }

    std::unique_ptr<Engine::LogCapture> m_Log;
};

TEST_F(CleanerBadTuningTest, AMoveTimeOfOneNumberIsReportedAndTheDefaultRangeKept)
{
    EXPECT_TRUE(
        m_Log->Contains(Engine::LogType::Warning,
                        "Tuning \"gameplay\" \"cleaners\".\"MoveTime\" is [6.0], not two ascending numbers"));
    EXPECT_EQ(m_Human->m_MinMoveTime, 3.0f);
    EXPECT_EQ(m_Human->m_MaxMoveTime, 8.0f);
    UseOnly(m_Human);
    ASSERT_TRUE(RunUntil([&] { return m_Human->GetSpot() != nullptr && m_Human->HasArrived(); }, 20.0f));
    EXPECT_GE(m_Human->GetMoveTimer(), 2.9f);
    EXPECT_LE(m_Human->GetMoveTimer(), 8.0f);
}
} // namespace
