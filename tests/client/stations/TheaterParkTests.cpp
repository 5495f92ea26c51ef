// The film cycle in the running park: cars bring customers, the booth sells tickets up to the theaters'
// capacity, the ticket holders fill the seats of a theater and of a deluxe theater, the films play,
// the theaters get dirty and the staff room's cleaners clean them, and the deluxe waiters serve each
// seat once per film; the park's invariants hold after every frame (every booking matches the served
// counter, every queued or seated customer names its line, nobody is lost or stuck).

#include "support/ParkSimWorld.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/Cleaner.h"
#include "stations/DeluxeTheater.h"
#include "stations/DeluxeTheaterEmployee.h"
#include "stations/Line.h"
#include "stations/Theater.h"
#include "stations/TheaterBehaviour.h"
#include "stations/TicketBooth.h"
#include "world/CustomEventMapPrefabData.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Active seats of each theater: with the pool's eight customers the booth sells out.
constexpr int SEATS_PER_THEATER = 3;

class TheaterParkTest : public ParkTest::ParkSimWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkTest::ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/MovieParkMap");
        return options;
    }

    void SetUp() override
    {
        ParkTest::ParkSimWorld::SetUp();
        if (HasFatalFailure())
            return;
        const std::string hash =
            GameManager::GetTuning("dlc_android").Get("Hashes").Get("common").GetString();
        ASSERT_FALSE(hash.empty());
        m_Common = Engine::AssetBundle::LoadFromFile(Engine::Application::GetPackagePath() +
                                                     "/AssetBundles/" + hash);
        ASSERT_NE(m_Common, nullptr);
        Script().Record({"IncrementMapStat", "CommandStationTransaction"});

        SimManager* sim = Sim();
        m_Booth = dynamic_cast<TicketBooth*>(Place("Assets/Stations/TicketBooth.prefab", {-12, 0, 0}));
        ASSERT_NE(m_Booth, nullptr);
        // The booth is the map's first station: every customer's first stop.
        sim->m_Stations.insert(sim->m_Stations.begin(), Engine::WeakRef<Station>(m_Booth));
        m_Theater = dynamic_cast<Theater*>(Place("Assets/Stations/Theater.prefab", {-20, 0, 25}));
        m_Deluxe = dynamic_cast<DeluxeTheater*>(Place("Assets/Stations/DeluxeTheater.prefab", {20, 0, 25}));
        ASSERT_NE(m_Theater, nullptr);
        ASSERT_NE(m_Deluxe, nullptr);
        for (Theater* theater : {static_cast<Theater*>(m_Theater), static_cast<Theater*>(m_Deluxe)})
        {
            sim->m_Theaters.emplace_back(theater);
            Engine::Transform* seats = theater->GetTransform()->Find("Seats");
            ASSERT_NE(seats, nullptr);
            for (int i = 0; i < static_cast<int>(seats->GetChildCount()); ++i)
                seats->GetChild(i)->GetGameObject()->SetActive(i < SEATS_PER_THEATER);
            theater->UpdateLevels("");
        }
        Station* staffRoom = Place("Assets/Stations/StaffRoom.prefab", {0, 0, 38});
        ASSERT_NE(staffRoom, nullptr);
        sim->m_StaffRoom = staffRoom;
        m_Cleaners = staffRoom->GetGameObject()->GetComponentsInChildren<Cleaner>(true).size();
        m_Booth->UpdateLevels("");

        // Every customer of the pool can visit a theater.
        for (Customer* customer : Customers(false))
            if (customer->GetGameObject()->GetComponent<TheaterBehaviour>() == nullptr)
                customer->GetGameObject()->AddComponent<TheaterBehaviour>();
        RunFrames(1);
    }

    void TearDown() override
    {
        if (m_Common != nullptr)
            m_Common->Unload(true);
        m_Common.reset();
        ParkTest::ParkSimWorld::TearDown();
    }

    Station* Place(const std::string& prefabPath, Engine::Vector3 at)
    {
        auto* prefab = m_Common != nullptr ? m_Common->LoadAsset<Engine::GameObject>(prefabPath) : nullptr;
        if (prefab == nullptr)
        {
            ADD_FAILURE() << "no prefab " << prefabPath << " in bundle common";
            return nullptr;
        }
        Engine::GameObject* placed = Engine::Instantiate(prefab);
        placed->GetTransform()->SetPosition(at);
        return placed->GetComponent<Station>();
    }

    // What the test sees of each film of a theater, sampled after every frame.
    struct FilmWatch
    {
        Theater::TheaterState m_Last = Theater::TheaterState::WaitingForPeople;
        int m_Films = 0;
        int m_Cleanings = 0;
        int m_SeatedAtStart = 0;
        int m_MostSeated = 0;
    };

    void Watch(Theater* theater, FilmWatch& watch)
    {
        // Everyone in a theater line or seat names it, so that leaving the park frees it.
        std::vector<const Line*> lines;
        for (const auto& entry : theater->GetLines())
            lines.push_back(entry.Get());
        for (const auto& entry : theater->GetSeats())
            lines.push_back(entry.Get());
        for (const Line* line : lines)
            if (line != nullptr)
                for (const Line::CustomerAction& action : line->GetCustomers())
                    if (const Customer* customer = action.GetCustomer();
                        customer != nullptr && customer->GetLine() != line)
                        m_Unnamed.insert(customer);
        const Theater::TheaterState now = theater->GetTheaterState();
        int occupied = 0;
        for (const auto& seat : theater->GetSeats())
            if (const Line* line = seat.Get(); line != nullptr && line->GetNumPeopleInLine() > 0)
                ++occupied;
        if (now == Theater::TheaterState::MoviePlaying && watch.m_Last != now)
            watch.m_SeatedAtStart = occupied;
        watch.m_MostSeated = std::max(watch.m_MostSeated, occupied);
        if (now == Theater::TheaterState::WaitingToBeCleaned &&
            watch.m_Last == Theater::TheaterState::MoviePlaying)
        {
            ++watch.m_Films;
            if (auto* deluxe = dynamic_cast<DeluxeTheater*>(theater))
            {
                // Each seat occupied at the film's start is handed to a waiter at most once.
                std::set<const Line*> served;
                for (const auto& seat : deluxe->GetSeatsServedThisFilm())
                    EXPECT_TRUE(served.insert(seat.Get()).second)
                        << "a seat was served twice in film " << watch.m_Films;
                EXPECT_LE(served.size(), static_cast<std::size_t>(watch.m_SeatedAtStart));
                m_DeluxeServed += static_cast<int>(served.size());
            }
        }
        if (watch.m_Last == Theater::TheaterState::WaitingToBeCleaned && now != watch.m_Last)
            ++watch.m_Cleanings;
        watch.m_Last = now;
    }

    std::shared_ptr<Engine::AssetBundle> m_Common;
    TicketBooth* m_Booth = nullptr;
    Theater* m_Theater = nullptr;
    DeluxeTheater* m_Deluxe = nullptr;
    std::size_t m_Cleaners = 0;
    int m_DeluxeServed = 0;
    std::set<const Customer*> m_Unnamed;
};

TEST_F(TheaterParkTest, AFilmCycleRunsFromTicketSalesToTheCleanedTheater)
{
    ASSERT_GT(m_Cleaners, 0u) << "the staff room brings no cleaner";
    const int capacity = m_Theater->GetCapacity() + m_Deluxe->GetCapacity();
    ASSERT_EQ(capacity, 2 * SEATS_PER_THEATER);
    Arrivals().SetEnabled(true);
    FilmWatch plain;
    FilmWatch deluxe;
    int leastFree = capacity;
    const auto watchAll = [&]
    {
        Watch(m_Theater, plain);
        Watch(m_Deluxe, deluxe);
        leastFree = std::min(leastFree, m_Theater->GetCapacity() + m_Deluxe->GetCapacity());
        return plain.m_Cleanings >= 3 && deluxe.m_Cleanings >= 3;
    };
    ASSERT_TRUE(RunParkUntil(watchAll, 400.0f))
        << "films " << plain.m_Films << "/" << deluxe.m_Films << ", cleanings " << plain.m_Cleanings << "/"
        << deluxe.m_Cleanings;

    EXPECT_EQ(leastFree, 0) << "the booth never sold out the theaters";
    // Films seat several viewers at once, never more than the seats.
    for (const FilmWatch* watch : {&plain, &deluxe})
    {
        EXPECT_GE(watch->m_MostSeated, 2);
        EXPECT_LE(watch->m_MostSeated, SEATS_PER_THEATER);
    }
    EXPECT_GT(m_DeluxeServed, 0) << "the deluxe waiters served nobody";
    EXPECT_TRUE(m_Unnamed.empty()) << m_Unnamed.size()
                                   << " customers stood in a theater line or seat they did not name";
    // Two statistics a film.
    EXPECT_EQ(static_cast<int>(Script().Calls("IncrementMapStat").size()),
              2 * (plain.m_Films + deluxe.m_Films));
    EXPECT_GT(static_cast<int>(Script().Calls("CommandStationTransaction").size()), 0);
    for (const Customer* customer : Customers(false))
        if (!customer->GetGameObject()->GetActiveSelf())
        {
            EXPECT_FALSE(m_Theater->HoldsTicket(customer));
            EXPECT_FALSE(m_Deluxe->HoldsTicket(customer));
        }
}
} // namespace
