// Special visitors on the park harness with the special park map (SpecialParkMap/ over the park test
// map): the teleporter's pads, arrivals and saved count, the special ticket display's counter and
// sales, and special customers from the pad to the display, their special stations and out again.

#include "support/ParkSimWorld.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "qsdk/Plugin.h"
#include "simulation/CustomerPool.h"
#include "simulation/SimManager.h"
#include "simulation/SpecialCustomer.h"
#include "simulation/WorldRepopulator.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "stations/Line.h"
#include "stations/SpecialTicketDisplay.h"
#include "stations/Teleporter.h"
#include "stations/TeleporterPad.h"
#include "stations/Theater.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// Fixture shared by all the tests below. Scene objects are looked up afresh on each call, and
// counters that run on across a session are read as differences from a value taken in SetUp, so a
// test sees its own bookings alone. Special customers are watched only in runs made through
// RunSpecialUntil; plain RunParkUntil calls leave the histories below empty.
class SpecialVisitorTest : public ParkTest::ParkSimWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkTest::ParkSimWorld::GetOptions();
        // Appended to the harness's own overlays rather than replacing them, because the special
        // map is laid over the park test map and still needs it.
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/simulation/SpecialParkMap");
        options.m_Scene = "SpecialParkMap";
        return options;
    }

    void SetUp() override
    {
        ParkTest::ParkSimWorld::SetUp();
        if (HasFatalFailure())
            return;
        // Recording is asked for before a test runs its first frame, since the first arrival may
        // begin warming up at once and its event has to be counted.
        Bus().Record<GameEvents::SpecialCustomerSpawned>();
        Bus().Record<GameEvents::CurrencyUpdated>();
        // The map's counter runs on from whatever it held after the load, so this baseline must be
        // read before a test books anything.
        m_SpecialServedAtStart = MapsTuning::CurrentMap()->NumberOfSpecialCustomersServed();
        // These three checks let the helpers and tests use the teleporter, the display and the
        // theater without testing for null each time.
        ASSERT_NE(TheTeleporter(), nullptr);
        ASSERT_NE(Display(), nullptr);
        ASSERT_NE(SpecialTheater(), nullptr);
    }

    // Ticket sales at the display are bookings without a customer action (the harness counts them with
    // the bookings no customer event shows): the special counter moved
    // by every special booking, less the services at special stations.
    int GetVehicleBookings() override { return SpecialServed() - SpecialStationServices(); }

    static Teleporter* TheTeleporter()
    {
        // The cast gives null both for a missing station and for one of another type, so the check
        // in SetUp covers the two cases.
        return dynamic_cast<Teleporter*>(FindStation("Alien_Teleporter", 0));
    }
    static SpecialTicketDisplay* Display()
    {
        Engine::GameObject* object = Find("SpecialDisplay");
        return object != nullptr ? object->GetComponent<SpecialTicketDisplay>() : nullptr;
    }
    static Theater* SpecialTheater() { return dynamic_cast<Theater*>(FindStation("SpecialTheater", 0)); }
    // The name is just a path below the Teleporter object, so "ExitPad" is found the same way as
    // "Pad0", whether or not the pad is unlocked.
    static TeleporterPad* Pad(const std::string& name)
    {
        Engine::GameObject* object = Find("Teleporter/" + name);
        return object != nullptr ? object->GetComponent<TeleporterPad>() : nullptr;
    }
    // A wrong path, or an object without a particle system, also reads as not playing. A false
    // result therefore says something only where the same path is known to exist, as when an
    // earlier line saw it playing.
    static bool Playing(const std::string& path)
    {
        Engine::GameObject* object = Find(path);
        const auto* particles = object != nullptr ? object->GetComponent<Engine::ParticleSystem>() : nullptr;
        return particles != nullptr && particles->IsPlaying();
    }
    // With 12 served at the start and 15 now, this gives 3. Both display sales and services at
    // special stations raise the counter.
    int SpecialServed() const
    {
        return MapsTuning::CurrentMap()->NumberOfSpecialCustomersServed() - m_SpecialServedAtStart;
    }
    // Calling rfind with position 0 can match only at the start, so this is a prefix test:
    // "SpecialTheater" counts and "Alien_Teleporter" does not. Actions whose station reference no
    // longer resolves are skipped.
    int SpecialStationServices()
    {
        int count = 0;
        for (const auto& action : Bus().Records<GameEvents::CostomerActionAtStation>())
            if (const Station* station = action.m_Station.Get();
                station != nullptr && station->StationID().rfind("Special", 0) == 0)
                ++count;
        return count;
    }
    // Customers waiting in the pool and customers out in the park both hang below the same object.
    // The search therefore includes inactive ones, and the active flag alone tells the two groups
    // apart.
    std::vector<SpecialCustomer*> SpecialCustomers(bool activeOnly) const
    {
        std::vector<SpecialCustomer*> customers;
        if (Engine::GameObject* pool = Find("SpecialCustomers"))
            for (SpecialCustomer* customer : pool->GetComponentsInChildren<SpecialCustomer>(true))
                if (!activeOnly || customer->GetGameObject()->GetActiveSelf())
                    customers.push_back(customer);
        return customers;
    }
    // A special customer from the pool, started as a pad's arrival would start it (no pad effect).
    SpecialCustomer* StartSpecialCustomer(TrafficFlowVehicle* car = nullptr)
    {
        auto* customer = dynamic_cast<SpecialCustomer*>(Sim()->GetCustomerFromPool(CustomerType::Alien));
        if (customer == nullptr)
        {
            // ASSERT macros work only in functions returning void, so the failure is recorded here
            // and null returned. A test that goes on to use the customer has to stop on null
            // itself.
            ADD_FAILURE() << "the special pool gave no special customer";
            return nullptr;
        }
        // Placed on the pad before Init, because Init picks the first state at once and the walk
        // should begin from there. Pad0 serves as a position only and need not be unlocked.
        EXPECT_TRUE(customer->Warp(Pad("Pad0")->GetSpawnPosition(), 3.0f));
        // A customer gets either a car or the teleporter, never both. This decides its way home:
        // WalkToCar with a car, WalkToTeleporter without one.
        customer->Init(CustomerType::Alien, car, car == nullptr ? TheTeleporter() : nullptr);
        return customer;
    }
    // Fills the special theater's tickets with stand-in holders until `free` are left.
    void LeaveFree(int free)
    {
        Theater* theater = SpecialTheater();
        // The loop can only lower the number of free tickets. From 6 seats LeaveFree(4) sells two,
        // and a later LeaveFree(0) sells four more; asking for more than are free changes nothing.
        while (theater->GetCapacity() > free)
            theater->PurchaseTicket(SpawnCustomer());
    }
    std::string Counter() const
    {
        // A missing label gives a text that no count can equal, so a comparison fails with a
        // readable reason instead of dereferencing null.
        const Engine::World::TextMesh* label = Display()->m_TicketText.Get();
        return label != nullptr ? label->GetText() : "<no counter>";
    }
    int SavedTeleporterCount()
    {
        // The key comes from the script, so the lookup follows whichever map is active.
        const std::string key =
            QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetActiveMapDataKey")).GetString();
        const QSDK::JSONNode saved =
            GameManager::Instance()->GetTeamDoc().Get({key, "SaveState", "Teleporter"});
        // A missing value gives -1, which keeps "nothing was saved" apart from a saved count of 0.
        return saved.IsNumber() ? static_cast<int>(saved.GetLong()) : -1;
    }
    // The map starts with the pad upgrade at level 0 (no pad, so no arrival); this sets the level.
    void SetPadLevel(int level)
    {
        // The document stores the level less one, and level 0 is the absence of the key: level 3
        // writes 2, level 1 writes 0. Only the document changes here; a teleporter takes the level
        // up when its UpdateLevels runs.
        RunCommand("inst = team[team['ActiveMapData']['Data']]['Stations']['Alien_Teleporter'][0]\n" +
                   std::string(level > 0 ? "inst['TeleporterPads'] = " + std::to_string(level - 1)
                                         : "inst.pop('TeleporterPads', None)"));
    }

    // The document has to be written first, because UpdateLevels works from the stored level. The
    // other way round the teleporter would apply the old one.
    void UnlockPads(int level)
    {
        SetPadLevel(level);
        TheTeleporter()->UpdateLevels(Teleporter::PAD_UPGRADE);
    }

    // Called before every frame of a run: the states each special customer went through (no repeats
    // in a row), and the special pool's own invariants: none lost, none in one state past StateBound.
    bool TrackSpecialCustomers()
    {
        int out = 0;
        for (SpecialCustomer* customer : SpecialCustomers(false))
        {
            if (!customer->GetGameObject()->GetActiveSelf())
            {
                // Time spent in the pool must not count toward StateBound, so the clock is
                // dropped. The history is kept, so a customer sent out twice has both visits in
                // one list.
                m_SpecialSince.erase(customer);
                continue;
            }
            ++out;
            std::vector<Customer::CustomerState>& history = m_SpecialHistory[customer];
            const Customer::CustomerState state = customer->GetCurrentState();
            // The last test catches a customer that left the pool again in the state its history
            // ends with. Its clock starts anew, but the state is not added a second time.
            if (history.empty() || history.back() != state || m_SpecialSince.count(customer) == 0)
            {
                if (history.empty() || history.back() != state)
                    history.push_back(state);
                m_SpecialSince[customer] = GetParkTime();
            }
            else if (GetParkTime() - m_SpecialSince[customer] > StateBound)
            {
                ADD_FAILURE() << customer->GetName() << " stayed in state " << static_cast<int>(state)
                              << " past " << StateBound << " s";
                // False makes RunSpecialUntil stop on this frame, close to the cause, instead of
                // running on to its time limit.
                return false;
            }
        }
        const auto* pool = Find("SpecialCustomers")->GetComponent<CustomerPool>();
        const int waiting = pool->GetNumberOfAvailableObjects();
        // Each customer is either active or on the pool's available list. With 5 in all, 2 out and
        // 3 waiting add up; one that was switched off but never handed back would make the sum 4.
        if (out + waiting != static_cast<int>(SpecialCustomers(false).size()))
        {
            ADD_FAILURE() << out << " special customers out and " << waiting << " waiting: one was lost";
            return false;
        }
        return true;
    }
    const std::vector<Customer::CustomerState>& SpecialHistory(const SpecialCustomer* customer)
    {
        // Indexing creates an empty list for a customer that was never tracked, so callers must be
        // ready for an empty history before taking its front or back.
        return m_SpecialHistory[customer];
    }
    // RunParkUntil with the special customers tracked.
    bool RunSpecialUntil(const std::function<bool()>& condition, float maxSeconds)
    {
        // Tracking comes first, so it runs on every frame whatever the condition says. A tracking
        // failure ends the run as if the condition were met, and HasFailure then turns the result
        // to false. An earlier failed EXPECT in the same test does so too.
        return RunParkUntil([&] { return !TrackSpecialCustomers() || condition(); }, maxSeconds) &&
               !HasFailure();
    }

    int m_SpecialServedAtStart = 0;
    // States in the order they were seen once per frame, so one entered and left between two
    // frames does not appear.
    std::map<const SpecialCustomer*, std::vector<Customer::CustomerState>> m_SpecialHistory;
    // Park time at which the customer was first seen in its present state. Only customers that
    // were out at the last check have an entry.
    std::map<const SpecialCustomer*, float> m_SpecialSince;
};

// ---- the teleporter ------------------------------------------------------------------------------

TEST_F(SpecialVisitorTest, TheTeleporterWarmsUpDeliversAndCoolsItsPadDown)
{
    Teleporter* teleporter = TheTeleporter();
    UnlockPads(1);
    ASSERT_EQ(teleporter->GetUnlockedPadCount(), 1);
    ASSERT_EQ(teleporter->GetActivePads().size(), 1u);
    // Duration 8 s over capacity 2, less the 1 s warm-up.
    EXPECT_FLOAT_EQ(teleporter->GetSpawnInterval(), 3.0f);

    // The first arrival may start at once: the pad warms up and nobody has arrived yet.
    RunFrames(2);
    // A warming pad has left the ready list but is not yet among the resting ones; it joins those
    // when its customer arrives. That is why the active list is empty here with one pad unlocked.
    EXPECT_TRUE(Playing("Teleporter/Pad0/RampUp"));
    EXPECT_TRUE(teleporter->GetActivePads().empty());
    EXPECT_FALSE(teleporter->GetCanSpawnCustomer());
    EXPECT_EQ(Bus().Count<GameEvents::SpecialCustomerSpawned>(), 0u);

    // After the warm-up the customer is on the pad and the pad rests.
    ASSERT_TRUE(RunParkUntil([&] { return Bus().Count<GameEvents::SpecialCustomerSpawned>() == 1; }, 2.0f));
    // The bound lies a little under the 1 s warm-up, so it rules out an arrival in the first
    // frames without depending on the exact frame time.
    EXPECT_GT(GetParkTime(), 0.8f);
    EXPECT_TRUE(Playing("Teleporter/Pad0/WarpIn"));
    EXPECT_EQ(teleporter->GetSpawnedCustomers(), 1);
    ASSERT_EQ(teleporter->GetInactivePads().size(), 1u);
    // The flag is back although the 3 s interval has only just begun: it says that no warm-up is
    // running, not that the next one is due.
    EXPECT_TRUE(teleporter->GetCanSpawnCustomer());
    ASSERT_EQ(SpecialCustomers(true).size(), 1u);
    EXPECT_EQ(SpecialCustomers(true).front()->GetCustomerTeleporter(), teleporter);

    // The rest (2.5 s) is over before the next warm-up (3 s after the arrival): the pad ramps down.
    ASSERT_TRUE(RunParkUntil([&] { return !teleporter->GetActivePads().empty(); }, 3.5f));
    EXPECT_FALSE(Playing("Teleporter/Pad0/RampUp"));
    // The second arrival is due about 4 s after the first, 3 s of interval and 1 s of warm-up.
    // Some 2.5 s of that has already passed here.
    ASSERT_TRUE(RunParkUntil([&] { return Bus().Count<GameEvents::SpecialCustomerSpawned>() == 2; }, 5.0f));
}

TEST_F(SpecialVisitorTest, ArrivalsSwitchedOffDuringAWarmUpStayOffAndSwitchedOnStartNoSecondWarmUp)
{
    Teleporter* teleporter = TheTeleporter();
    UnlockPads(2);
    // Pad0 warms up when the arrivals are switched off.
    RunFrames(2);
    ASSERT_TRUE(Playing("Teleporter/Pad0/RampUp"));
    teleporter->SetCanSpawnCustomer(false);

    // That pad's customer still arrives, and none after it, for many intervals of 3 s.
    ASSERT_TRUE(RunParkUntil([&] { return Bus().Count<GameEvents::SpecialCustomerSpawned>() == 1; }, 2.0f));
    ASSERT_TRUE(RunPark(20.0f));
    EXPECT_EQ(Bus().Count<GameEvents::SpecialCustomerSpawned>(), 1u) << "the arrivals went on after the stop";
    EXPECT_FALSE(teleporter->GetCanSpawnCustomer());
    // Resting goes on while arrivals are off, so the pad that was used comes back to the ready
    // list beside the one never taken.
    EXPECT_EQ(teleporter->GetActivePads().size(), 2u) << "both pads rest ready";

    // Switched on, the next warm-up starts at once; switched on again while it runs, the other pad
    // stays ready.
    teleporter->SetCanSpawnCustomer(true);
    RunFrames(2);
    ASSERT_FALSE(teleporter->GetCanSpawnCustomer());
    ASSERT_EQ(teleporter->GetActivePads().size(), 1u);
    teleporter->SetCanSpawnCustomer(true);
    EXPECT_FALSE(teleporter->GetCanSpawnCustomer()) << "a pad is still warming up";
    RunFrames(2);
    EXPECT_EQ(teleporter->GetActivePads().size(), 1u) << "a second pad warmed up beside the first";
    ASSERT_TRUE(RunParkUntil([&] { return Bus().Count<GameEvents::SpecialCustomerSpawned>() == 2; }, 2.0f));
    // The arrival gives the flag back this time because the last call switched arrivals on. After
    // the first arrival it stayed false, since the switch-off came during that warm-up.
    EXPECT_TRUE(teleporter->GetCanSpawnCustomer());
}

TEST_F(SpecialVisitorTest, TheIntervalSpreadsTheDurationOverTheCapacityLessTheWarmUp)
{
    struct Case
    {
        const char* name;
        double duration;
        int capacity;
        float warmUp;
        float interval;
    };
    // The interval is duration / capacity - warm-up, held at 0.65 or above. 20 / 4 - 5 is 0 and
    // becomes 0.65; 60 / 2 - 5 is 25; capacity 0 is divided as 1, so 20 / 1 - 5 is 15.
    const Case cases[] = {{"20 s over 4, warm-up 5: the floor", 20.0, 4, 5.0f, 0.65f},
                          {"60 s over 2, warm-up 5", 60.0, 2, 5.0f, 25.0f},
                          {"capacity 0 counts as 1", 20.0, 0, 5.0f, 15.0f}};
    Teleporter* teleporter = TheTeleporter();
    for (const Case& c : cases)
    {
        // Replaces the script's stats function for each case. Capacity is a pair, and only its
        // first number varies: the expected intervals follow from that one, not from the constant
        // 3.
        RunScript(
            "import qsdk\n@qsdk.function\ndef GetStationStats(station_id, index):\n    return {'duration': " +
            std::to_string(c.duration) + ", 'value': 1.0, 'capacity': [" + std::to_string(c.capacity) +
            ", 3], 'efficiency': 1.0}\n");
        teleporter->SetStationStats();
        // Set after the stats were read, and the interval still reflects it, so the warm-up is
        // taken off when GetSpawnInterval is called rather than stored with the stats.
        teleporter->m_WarmUpTime = c.warmUp;
        EXPECT_NEAR(teleporter->GetSpawnInterval(), c.interval, 1e-4f) << c.name;
    }
}

TEST_F(SpecialVisitorTest, ATeleporterWithoutAnUnlockedPadStartsNoArrival)
{
    Teleporter* teleporter = TheTeleporter();
    ASSERT_EQ(teleporter->GetUnlockedPadCount(), 0);
    EXPECT_TRUE(teleporter->GetActivePads().empty());
    EXPECT_EQ(teleporter->GetRandomTeleporterPad(), nullptr);

    // Longer than two full cycles of interval and warm-up, so an arrival that was merely late
    // would show.
    ASSERT_TRUE(RunPark(10.0f));
    EXPECT_EQ(Bus().Count<GameEvents::SpecialCustomerSpawned>(), 0u);
    EXPECT_TRUE(teleporter->GetCanSpawnCustomer()) << "no warm-up may have started";
    EXPECT_EQ(teleporter->GetSpawnedCustomers(), 0);

    // Once a pad is unlocked it is used.
    UnlockPads(1);
    // The limit is shorter than the 4 s of an interval plus a warm-up, so the new pad has to start
    // without waiting for a whole cycle.
    ASSERT_TRUE(RunParkUntil([&] { return Bus().Count<GameEvents::SpecialCustomerSpawned>() == 1; }, 3.0f));
    EXPECT_EQ(teleporter->GetSpawnedCustomers(), 1);
}

TEST_F(SpecialVisitorTest, RaisingThePadUpgradeAddsTheNewPadsAfterTheReadyOnes)
{
    Teleporter* teleporter = TheTeleporter();
    UnlockPads(1);
    ASSERT_EQ(teleporter->GetActivePads().size(), 1u);
    // Goes from level 1 to 3 in one step, so two pads have to be added by a single update.
    UnlockPads(3);
    ASSERT_EQ(teleporter->GetActivePads().size(), 3u);
    EXPECT_EQ(teleporter->GetActivePads()[0].Get(), Pad("Pad0"));
    EXPECT_EQ(teleporter->GetActivePads()[1].Get(), Pad("Pad1"));
    EXPECT_EQ(teleporter->GetActivePads()[2].Get(), Pad("Pad2"));
    // Applying the same level again adds nothing.
    teleporter->UpdateLevels(Teleporter::PAD_UPGRADE);
    EXPECT_EQ(teleporter->GetActivePads().size(), 3u);
}

TEST_F(SpecialVisitorTest, WithEveryPadRestingTheOldestIsTakenEarlyAndTheOtherKeepsItsRest)
{
    Teleporter* teleporter = TheTeleporter();
    UnlockPads(2);
    // Arrivals as often as allowed (0.65 s after each), each pad resting 2.5 s.
    teleporter->ModifyTeleporterSpawnRate(-teleporter->GetTeleporterSpawnRate());
    // Lowering the rate by its own value takes it to zero, which leaves the interval at its floor.
    // The second arrival then follows the first by about 0.65 + 1 = 1.65 s, well inside Pad0's
    // rest of 2.5 s.
    ASSERT_TRUE(RunParkUntil([&] { return Bus().Count<GameEvents::SpecialCustomerSpawned>() == 2; }, 4.0f));
    ASSERT_EQ(teleporter->GetInactivePads().size(), 2u);
    // Cool-down times run parallel to the resting pads, oldest first, so index 1 belongs to Pad1.
    // Once Pad0 is taken, Pad1 and its time move to index 0.
    const float pad1Rest = teleporter->GetCoolDownTimes()[1];
    // The third warm-up takes Pad0 before its rest is over.
    ASSERT_TRUE(RunParkUntil([&] { return !teleporter->GetCanSpawnCustomer(); }, 1.0f));
    // Pad0 had about 0.85 s of rest left at the second arrival and 0.65 s pass before this
    // warm-up, so it is taken some 0.2 s early.
    ASSERT_EQ(teleporter->GetInactivePads().size(), 1u);
    EXPECT_EQ(teleporter->GetInactivePads()[0].Get(), Pad("Pad1"));
    EXPECT_GT(teleporter->GetCoolDownTimes()[0], 0.0f);
    // Less than before but above zero: Pad1's rest went on counting down and was neither restarted
    // nor cut short when Pad0 was removed.
    EXPECT_LT(teleporter->GetCoolDownTimes()[0], pad1Rest);
    EXPECT_TRUE(Playing("Teleporter/Pad0/RampUp"));
}

TEST_F(SpecialVisitorTest, TheCountIsSavedWhenTheAppPausesAndNeverDropsBelowZero)
{
    Teleporter* teleporter = TheTeleporter();
    // A departure takes one off the count. Here it starts from 0, the case where it must stay put.
    teleporter->PlayDespawnEffects(Pad("ExitPad"));
    EXPECT_EQ(teleporter->GetSpawnedCustomers(), 0);
    EXPECT_TRUE(Playing("Teleporter/ExitPad/WarpOut"));

    teleporter->SetSpawnedCustomers(7);
    EventManager::Raise(GameEvents::ApplicationPaused(true, 0.0f));
    EXPECT_EQ(SavedTeleporterCount(), 7);
    EXPECT_EQ(WorldRepopulator::ReadSavedTeleporterCount(), 7)
        << "the next load reads the count the pause saved";

    // Nothing is saved while a purchase runs, nor on resuming.
    teleporter->SetSpawnedCustomers(3);
    // The live count is 3 while 7 is stored, so any write would show. The purchase flag is cleared
    // again before the resume event, so that event is tested on its own.
    GameManager::Instance()->PurchaseStarted = true;
    EventManager::Raise(GameEvents::ApplicationPaused(true, 0.0f));
    GameManager::Instance()->PurchaseStarted = false;
    EventManager::Raise(GameEvents::ApplicationPaused(false, 0.0f));
    EXPECT_EQ(SavedTeleporterCount(), 7);
}

// ---- the special ticket display ------------------------------------------------------------------

TEST_F(SpecialVisitorTest, TheCounterShowsTheFreeSpecialTickets)
{
    // The numbers here and the "5" after a sale in the next test rest on the theater having six
    // seats.
    ASSERT_EQ(SpecialTheater()->GetSeatCount(), 6);
    Display()->UpdateTicketText();
    EXPECT_EQ(Counter(), "6");
    LeaveFree(4);
    Sim()->UpdateSpecialDisplays();
    EXPECT_EQ(Counter(), "4");
    LeaveFree(0);
    Sim()->UpdateSpecialDisplays();
    EXPECT_EQ(Counter(), "0");
}

TEST_F(SpecialVisitorTest, ASaleIsBookedUnderTheTeleporterAndTheBalanceIsAnnounced)
{
    Script().Record({"CommandStationTransaction"});
    SpecialCustomer* customer = StartSpecialCustomer();
    ASSERT_NE(customer, nullptr);
    // Starting the customer may raise events of its own; they are dropped so that the single
    // CurrencyUpdated below can only come from the sale.
    Bus().Clear();

    // The end of the display's action is called directly, which tries the sale without the walk to
    // the display or the wait in its line.
    ASSERT_TRUE(Display()->OnActionTimerComplete(customer));
    EXPECT_EQ(customer->GetTheater(), SpecialTheater());
    EXPECT_TRUE(SpecialTheater()->HoldsTicket(customer));
    EXPECT_EQ(Counter(), "5");
    const auto calls = Script().Calls("CommandStationTransaction");
    ASSERT_EQ(calls.size(), 1u);
    // Arguments are recorded as text, and a string argument keeps its quotes, which is why the
    // station name is compared with them included.
    EXPECT_EQ(calls[0].m_Args, (std::vector<std::string>{"\"Alien_Teleporter\"", "0", "0", "1", "1"}));
    EXPECT_EQ(SpecialServed(), 1);
    // The teleporter's value (3) was earned: the HUD hears the new balance.
    ASSERT_EQ(Bus().Count<GameEvents::CurrencyUpdated>(), 1u);
    const QSDK::JSONNode balance = GameManager::Instance()->GetTeamDoc().Get({"Currencies", "Regular"});
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::CurrencyUpdated>().back().m_Value, balance.GetDouble());

    // A customer placed after a load gets its ticket unbooked.
    SpecialCustomer* placed = StartSpecialCustomer();
    // The flag must be set before the sale, as it is what keeps the ticket from being booked. The
    // call count staying at 1 shows the difference from the sale above.
    placed->IsRepopulating = true;
    EXPECT_TRUE(Display()->OnActionTimerComplete(placed));
    EXPECT_TRUE(SpecialTheater()->HoldsTicket(placed));
    EXPECT_EQ(Script().Calls("CommandStationTransaction").size(), 1u);
}

TEST_F(SpecialVisitorTest, WithNoFreeSpecialTicketTheDisplayTurnsTheCustomerAwayUnbooked)
{
    Script().Record({"CommandStationTransaction"});
    LeaveFree(0);
    SpecialCustomer* customer = StartSpecialCustomer();
    ASSERT_NE(customer, nullptr);
    EXPECT_FALSE(Display()->OnActionTimerComplete(customer));
    EXPECT_EQ(customer->GetTheater(), nullptr);
    // Turned-away customers are counted under the display's name. The customer keeps no theater,
    // so nothing later can take it for a ticket holder.
    EXPECT_EQ(Sim()->GetTurnedAwayCount("SpecialTicketDisplay"), 1);
    EXPECT_TRUE(Playing("SpecialDisplay/Rejection"));
    EXPECT_TRUE(Script().Calls("CommandStationTransaction").empty());
}

// ---- special customers ---------------------------------------------------------------------------

TEST_F(SpecialVisitorTest, SpecialCustomersBuyAtTheDisplayVisitTheirStationsAndWarpOut)
{
    Script().Record({"CommandStationTransaction"});
    UnlockPads(2);
    Arrivals().SetEnabled(true);
    // The first term counts services at special stations; the difference counts display sales,
    // since the counter holds both. The run thus goes on until at least four services and three
    // sales have happened.
    ASSERT_TRUE(RunSpecialUntil(
        [&] { return SpecialStationServices() >= 4 && SpecialServed() - SpecialStationServices() >= 3; },
        240.0f));
    // The condition is never met, so this runs the full 30 s and returns false by design. It gives
    // more customers time to leave; the next line judges the run by its failures instead.
    RunSpecialUntil([] { return false; }, 30.0f);
    ASSERT_FALSE(HasFailure());

    int displaySales = 0;
    int specialStationBookings = 0;
    for (const auto& call : Script().Calls("CommandStationTransaction"))
    {
        if (call.m_Args[0] == "\"Alien_Teleporter\"")
            ++displaySales;
        // The opening quote is part of the recorded argument, so the prefix has to include it.
        if (call.m_Args[0].rfind("\"Special", 0) == 0)
        {
            ++specialStationBookings;
            EXPECT_EQ(call.m_Args[3], "1") << "a special station serves special customers only";
        }
    }
    EXPECT_EQ(SpecialServed(), displaySales + specialStationBookings);
    EXPECT_EQ(SpecialStationServices(), specialStationBookings);
    for (const auto& action : Bus().Records<GameEvents::CostomerActionAtStation>())
    {
        const Customer* customer = action.m_Customer.Get();
        const Station* station = action.m_Station.Get();
        // Ordinary customers are passed over; the rule checked here is that a special customer is
        // served nowhere but at special stations.
        if (dynamic_cast<const SpecialCustomer*>(customer) != nullptr && station != nullptr)
        {
            EXPECT_EQ(station->StationID().rfind("Special", 0), 0u)
                << "a special customer served at " << station->StationID();
        }
    }

    // Every special customer went to the display first and, once out, left through an exit pad.
    int warpedOut = 0;
    // Inactive customers are included, because those that have already left are back in the pool
    // by now. An empty history means the customer never came out during the run.
    for (const SpecialCustomer* customer : SpecialCustomers(false))
    {
        const auto& history = SpecialHistory(customer);
        if (history.empty())
            continue;
        EXPECT_EQ(history.front(), Customer::CustomerState::MoveToSpecialDisplay) << customer->GetName();
        if (std::find(history.begin(), history.end(), Customer::CustomerState::WalkToTeleporter) !=
            history.end())
            ++warpedOut;
    }
    EXPECT_GT(warpedOut, 0);
}

TEST_F(SpecialVisitorTest, ACustomerTurnedAwayAtTheDisplayLeavesWithoutVisitingAStation)
{
    LeaveFree(0);
    SpecialCustomer* customer = StartSpecialCustomer();
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(RunSpecialUntil([&] { return !customer->GetGameObject()->GetActiveSelf(); }, 60.0f));
    EXPECT_EQ(Sim()->GetTurnedAwayCount("SpecialTicketDisplay"), 1);
    // Being turned away at the display shows only in the sim's turned-away count; it does not
    // raise the general rejection event.
    EXPECT_EQ(Bus().Count<GameEvents::CustomerRejected>(), 0u);
    EXPECT_EQ(SpecialStationServices(), 0);
    const auto& history = SpecialHistory(customer);
    // JoinLine without DoAction means that the customer did wait at the display but never got as
    // far as being served at a station.
    EXPECT_NE(std::find(history.begin(), history.end(), Customer::CustomerState::JoinLine), history.end());
    EXPECT_EQ(std::find(history.begin(), history.end(), Customer::CustomerState::DoAction), history.end());
    EXPECT_EQ(history.back(), Customer::CustomerState::WalkToTeleporter);
}

TEST_F(SpecialVisitorTest, WithoutASpecialDisplayASpecialCustomerLeavesAndSendsItsCarAway)
{
    // Only the sim's list is emptied; the display object stays in the scene. Customers find their
    // display through the list, so to them there is none.
    Sim()->m_SpecialDisplays.clear();

    // Through the teleporter: straight back to an exit pad.
    SpecialCustomer* walker = StartSpecialCustomer();
    ASSERT_NE(walker, nullptr);
    // Read before any frame has run, so the choice to leave is made inside Init and not on a later
    // update.
    EXPECT_EQ(walker->GetCurrentState(), Customer::CustomerState::WalkToTeleporter);

    // By car: back to the car, which then leaves its place.
    TrafficFlowCustomerVehicle* car = Sim()->RequestVehicle();
    ASSERT_NE(car, nullptr);
    car->GetTransform()->SetPosition({-10.0f, 0.0f, -35.0f});
    // An empty passenger list means the driver is tied to the car through Init alone.
    car->SetCustomersInVehicle({});
    SpecialCustomer* driver = StartSpecialCustomer(car);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetCurrentState(), Customer::CustomerState::WalkToCar);

    ASSERT_TRUE(RunSpecialUntil(
        [&]
        { return !walker->GetGameObject()->GetActiveSelf() && !driver->GetGameObject()->GetActiveSelf(); },
        60.0f));
    EXPECT_TRUE(car->HasLeftParkingSpot()) << "the car of a special customer is sent away";
    // Neither customer came through a pad's arrival, so the walker's exit finds the count at zero
    // and must not take it below.
    EXPECT_EQ(TheTeleporter()->GetSpawnedCustomers(), 0);
}

// ---- placement after a map load --------------------------------------------------------------------

TEST_F(SpecialVisitorTest, ACustomerPlacedInADisplayLineWithNoFreeTicketIsTurnedAwayAtOnce)
{
    UnlockPads(1);
    // Switched off before a frame can run, so no pad warms up and the only special customer is the
    // one placed by hand.
    TheTeleporter()->SetCanSpawnCustomer(false);
    LeaveFree(0);
    auto* customer = dynamic_cast<SpecialCustomer*>(Sim()->GetCustomerFromPool(CustomerType::Alien));
    ASSERT_NE(customer, nullptr);
    customer->InitRepopulate(CustomerType::Alien, nullptr, TheTeleporter(), true);
    // The flag is held only around the placement call, so a ticket given there is not booked a
    // second time; it is cleared below before the customer goes on with its visit.
    customer->IsRepopulating = true;
    // "ticketsAtVsHeading" 1: in the display's line, at its head, so the sale is tried at once.
    EXPECT_TRUE(customer->RepopulateTicketBooth());
    customer->IsRepopulating = false;
    // The placement reported success although no ticket was to be had: being turned away is a
    // valid outcome, and the customer has already left the line and is on its way out.
    EXPECT_EQ(Sim()->GetTurnedAwayCount("SpecialTicketDisplay"), 1);
    EXPECT_EQ(customer->GetLine(), nullptr);
    EXPECT_EQ(customer->GetCurrentState(), Customer::CustomerState::WalkToTeleporter);
    ASSERT_TRUE(RunParkUntil([&] { return !customer->GetGameObject()->GetActiveSelf(); }, 60.0f));
}

TEST_F(SpecialVisitorTest, ACustomerPlacedAtAStationHoldsAnUnbookedTicketAndCarriesOn)
{
    UnlockPads(1);
    TheTeleporter()->SetCanSpawnCustomer(false);
    Script().Record({"CommandStationTransaction"});
    // The pool hands out a special customer for Fantasy as well as for Alien, so this also covers
    // the other type.
    auto* customer = dynamic_cast<SpecialCustomer*>(Sim()->GetCustomerFromPool(CustomerType::Fantasy));
    ASSERT_NE(customer, nullptr);
    customer->InitRepopulate(CustomerType::Fantasy, nullptr, TheTeleporter(), false);
    customer->IsRepopulating = true;
    ASSERT_TRUE(customer->RepopulateStation());
    customer->IsRepopulating = false;
    EXPECT_TRUE(SpecialTheater()->HoldsTicket(customer));
    EXPECT_TRUE(Script().Calls("CommandStationTransaction").empty()) << "the ticket was paid before the save";
    // "stationsAtVsHeading" 1: in the line of a special station.
    const Station* station = customer->GetCurrentStation();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->StationID().rfind("Special", 0), 0u);
    EXPECT_NE(customer->GetLine(), nullptr);
    // The placed customer is the only special one about, so the first service at a special station
    // has to be its own.
    ASSERT_TRUE(RunParkUntil([&] { return SpecialStationServices() >= 1; }, 30.0f));
    ASSERT_TRUE(RunParkUntil([&] { return !customer->GetGameObject()->GetActiveSelf(); }, 120.0f));
}

TEST_F(SpecialVisitorTest, ACustomerPlacedEnteringWalksFromAPadToTheDisplay)
{
    auto* customer = dynamic_cast<SpecialCustomer*>(Sim()->GetCustomerFromPool(CustomerType::Alien));
    ASSERT_NE(customer, nullptr);
    customer->InitRepopulate(CustomerType::Alien, nullptr, TheTeleporter(), false);
    // No pad unlocked: nowhere to walk from; the customer is left for another placement.
    EXPECT_FALSE(customer->RepopulateEntering());
    // Still active, so the failed attempt did not hand the customer back to the pool. The same one
    // can be tried again, as happens below once a pad is open.
    EXPECT_TRUE(customer->GetGameObject()->GetActiveSelf());

    UnlockPads(1);
    TheTeleporter()->SetCanSpawnCustomer(false);
    ASSERT_TRUE(customer->RepopulateEntering());
    EXPECT_EQ(customer->GetCurrentState(), Customer::CustomerState::MoveToSpecialDisplay);
    EXPECT_EQ(customer->GetSpecialDisplay(), Display());
    ASSERT_TRUE(RunParkUntil([&] { return customer->IsInteractingWithSpecialDisplay(); }, 30.0f));
}

TEST_F(SpecialVisitorTest, TheCountSavedOnPauseComesBackThroughTheTeleporterAfterALoad)
{
    UnlockPads(1);
    TheTeleporter()->SetCanSpawnCustomer(false);
    TheTeleporter()->SetSpawnedCustomers(4);
    EventManager::Raise(GameEvents::ApplicationPaused(true, 0.0f));
    // The live count is cleared after the pause has saved 4, so the 4 seen after repopulating can
    // only come from the saved value.
    TheTeleporter()->SetSpawnedCustomers(0);

    // "teleporter"."range" [1, 1]: every saved customer comes back, placed along its visit.
    const WorldRepopulator::Counts counts =
        WorldRepopulator::RepopulateAll(*Sim(), 0, WorldRepopulator::ReadSavedTeleporterCount());
    EXPECT_EQ(counts.m_TeleporterCustomers, 4);
    EXPECT_EQ(TheTeleporter()->GetSpawnedCustomers(), 4);
    EXPECT_EQ(SpecialCustomers(true).size(), 4u);
    // Four customers were active when the run began, so an empty list means that all of them have
    // left and not that none were placed.
    ASSERT_TRUE(RunSpecialUntil([&] { return SpecialCustomers(true).empty(); }, 240.0f));
    EXPECT_EQ(TheTeleporter()->GetSpawnedCustomers(), 0) << "each warped out through the teleporter";
}

// ---- bundled prefabs -------------------------------------------------------------------------------

TEST_F(SpecialVisitorTest, TheBundledTeleporterAndDisplayCarryEveryPartTheyUse)
{
    // The tuning maps the bundle's name to a hash, and the hash is the file name under
    // AssetBundles.
    const std::string hash = GameManager::GetTuning("dlc_android").Get("Hashes").Get("common").GetString();
    std::shared_ptr<Engine::AssetBundle> common =
        Engine::AssetBundle::LoadFromFile(Engine::Application::GetPackagePath() + "/AssetBundles/" + hash);
    ASSERT_NE(common, nullptr) << "bundle common did not load";
    auto* teleporterPrefab = common->LoadAsset<Engine::GameObject>("Assets/Stations/Teleporter.prefab");
    auto* displayPrefab =
        common->LoadAsset<Engine::GameObject>("Assets/Stations/SpecialTicketDisplay.prefab");
    ASSERT_NE(teleporterPrefab, nullptr);
    ASSERT_NE(displayPrefab, nullptr);

    // Checks below use this instance, not the teleporter already standing in the map, which
    // TheTeleporter() would return.
    auto* teleporter = Engine::Instantiate(teleporterPrefab)->GetComponent<Teleporter>();
    ASSERT_NE(teleporter, nullptr);
    EXPECT_EQ(teleporter->StationID(), "Alien_Teleporter");
    ASSERT_EQ(teleporter->m_Pads.size(), 3u) << "one pad per level of the pad upgrade";
    ASSERT_EQ(teleporter->m_ExitPads.size(), 1u);
    // A copy, so that adding the exit pad for the loop does not add it to the teleporter's own
    // pads, which the upgrade below must find unchanged at three.
    std::vector<Engine::WeakRef<TeleporterPad>> pads = teleporter->m_Pads;
    pads.push_back(teleporter->m_ExitPads.front());
    for (const auto& entry : pads)
    {
        const TeleporterPad* pad = entry.Get();
        ASSERT_NE(pad, nullptr);
        EXPECT_NE(pad->GetSpawnWaypoint(), nullptr) << pad->GetName();
        EXPECT_NE(pad->warpInParticles.Get(), nullptr) << pad->GetName();
        EXPECT_NE(pad->warpOutParticles.Get(), nullptr) << pad->GetName();
        EXPECT_NE(pad->rampUpPartiles.Get(), nullptr) << pad->GetName();
        EXPECT_NE(pad->idleParticles.Get(), nullptr) << pad->GetName();
    }
    // UnlockPads would update the map's teleporter instead, so the level is written here and this
    // instance is told separately. It reads the same saved entry because it has the same station
    // ID.
    SetPadLevel(3);
    teleporter->UpdateLevels(Teleporter::PAD_UPGRADE);
    EXPECT_EQ(teleporter->GetActivePads().size(), 3u);

    auto* display = Engine::Instantiate(displayPrefab)->GetComponent<SpecialTicketDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_NE(display->GetWaypoint(), nullptr);
    EXPECT_NE(display->m_TicketText.Get(), nullptr);
    EXPECT_NE(display->m_rejectionParticles.Get(), nullptr);
    ASSERT_EQ(display->GetLines().size(), 1u);
    EXPECT_NE(display->GetLines().front()->m_LineMoveToPosition.Get(), nullptr);
    // Unloading comes last, since both instances were made from prefabs of this bundle and are
    // still read just above.
    common->Unload(true);
}
} // namespace
