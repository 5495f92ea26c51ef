// The drive-thru on the park harness over the drive-thru test map (DriveThruMap/, laid over the park
// and traffic test maps): the road in turns off to an order lane, two window lanes and the drive-thru
// exit; the drive-thru has an employee at each window and two fetch spots, one near the windows and
// one far off. A concession stand beside it has a counter line, an employee and a popcorn spot.
// Cars come on the parking lot's clock; the unit cases stop it and drive single cars themselves.

#include "support/ParkSimWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/StationEvents.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "stations/ConcessionEmployee.h"
#include "stations/ConcessionWaypoint.h"
#include "stations/DriveThru.h"
#include "stations/DriveThruEmployee.h"
#include "stations/DriveThruWindow.h"
#include "stations/Line.h"
#include "stations/Station.h"
#include "world/WorldRadialFill.h"

#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Runs a drive-thru and a concession stand in a simulated park and judges them by bookings, lanes,
// queues and employee states. SetUp records the script's transaction calls and Bookings counts
// them per station, which is how the cases see a finished service. Cases that need full control
// call StopArrivals first, then start a pooled car on a route or create one that only fills
// queues. A car started directly on a window lane skips the order, so those cases put it in the
// window's queue themselves, and that call sets the employee to work. SetDuration changes the
// service time through the script side and has the drive-thru read it again.
class DriveThruParkTest : public ParkTest::ParkSimWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkSimWorld::GetOptions();
        // The drive-thru map is laid over the traffic map, so its directory has to be added after
        // it.
        options.m_Overlays.push_back(TRAFFIC_MAP_DIR);
        options.m_Overlays.push_back(DRIVE_THRU_MAP_DIR);
        options.m_Scene = "DriveThruMap";
        return options;
    }

    void SetUp() override
    {
        ParkSimWorld::SetUp();
        // A fatal assertion in the base SetUp returns only from that function; without this check
        // the lines below would go on with a world that did not come up.
        if (HasFatalFailure())
            return;
        // Bookings can count recorded calls only, so recording starts here, before a case lets
        // time pass.
        Script().Record({"CommandStationTransaction"});
        ASSERT_NE(Drive(), nullptr) << "the map has no drive-thru";
        ASSERT_EQ(Drive()->GetNumDriveThruWindows(), 2);
        ASSERT_NE(Network(), nullptr);
    }

    // The drive-thru's handovers are bookings with no customer.
    int GetVehicleBookings() override { return Bookings("DriveThru"); }

    // Recorded arguments are script text, so a string keeps its quotes: the id DriveThru is
    // compared as "DriveThru" with the quotation marks included. Calls without arguments are
    // skipped before the first one is read.
    int Bookings(const std::string& stationID)
    {
        int count = 0;
        for (const auto& call : Script().Calls("CommandStationTransaction"))
            count += !call.m_Args.empty() && call.m_Args[0] == "\"" + stationID + "\"" ? 1 : 0;
        return count;
    }

    DriveThru* Drive() const { return Sim()->GetDriveThru(); }
    TrafficFlowManager* Network() const { return Sim()->GetTrafficFlowParkingLot()->GetTrafficFlowManager(); }
    // Gives null for an unknown name and for an object without the component. The cases use the
    // result without a check, so a lane renamed in the map must be renamed in them too.
    TrafficFlowPath* Path(const std::string& name) const
    {
        Engine::GameObject* object = Find("TrafficNetwork/" + name);
        return object != nullptr ? object->GetComponent<TrafficFlowPath>() : nullptr;
    }
    DriveThruEmployee* Employee(int window) const
    {
        return Drive()->GetWindow(window)->GetGameObject()->GetComponentInChildren<DriveThruEmployee>();
    }
    std::vector<TrafficFlowCustomerVehicle*> ActiveCars() const
    {
        std::vector<TrafficFlowCustomerVehicle*> cars;
        // Passing true takes in inactive children as well; the test of each car's own flag then
        // drops the ones resting in the pool.
        for (TrafficFlowCustomerVehicle* car : Find("Cars")->GetComponentsInChildren<TrafficFlowCustomerVehicle>(true))
            if (car->GetGameObject()->GetActiveSelf())
                cars.push_back(car);
        return cars;
    }

    // Stops the lot's own arrivals, for cases that drive their cars themselves.
    void StopArrivals() { Sim()->GetTrafficFlowParkingLot()->SetCanSpawnCustomerVehicles(false); }

    // A car from the pool started on that route.
    TrafficFlowCustomerVehicle* Drive(const std::vector<TrafficFlowPath*>& route)
    {
        // When no car can be had, the null goes on to the caller and nothing is started.
        TrafficFlowCustomerVehicle* car = Sim()->RequestVehicle();
        if (car != nullptr)
            car->SpawnVehicle(Network(), route, 0.0f, false);
        return car;
    }
    // A car that only stands in queues (never driven).
    static TrafficFlowCustomerVehicle* StandIn()
    {
        // This car is a fresh object outside the pool, so nothing takes it back: the table cases
        // remove theirs from the queues and destroy them after each row.
        return Engine::GameObject::Create("StandInCar")->AddComponent<TrafficFlowCustomerVehicle>();
    }

    // The SDK's service time of the drive-thru from now on.
    void SetDuration(double seconds)
    {
        // Wraps the script function instead of replacing it: the drive-thru's answer gets a new
        // duration and other stations keep theirs. The cases think in pickup seconds and pass
        // pickup / 0.6, since pickup is 60 percent of the service. The number is written with six
        // decimals, so 2.5 / 0.6 arrives as 4.166667 and pickup times are compared with a small
        // tolerance.
        RunScript("import qsdk\n"
                  "from features import maps\n"
                  "_stats = maps.GetStationStats\n"
                  "@qsdk.function\n"
                  "def GetStationStats(station_id, index):\n"
                  "    answer = _stats(station_id, index)\n"
                  "    if station_id == 'DriveThru':\n"
                  "        answer['duration'] = " +
                  std::to_string(seconds) +
                  "\n"
                  "    return answer\n");
        // The changed answer takes effect when the drive-thru asks for it, and the cases read the
        // new times and ranges straight after this call.
        Drive()->SetStationStats();
    }

    bool WaitsAtWindow(const TrafficFlowCustomerVehicle* car, const std::string& lane) const
    {
        const TrafficFlowPath* path = Path(lane);
        // All three parts count: a car on the lane may still be rolling, and a standing car may be
        // on a lane that is not stopped.
        return car->GetCurrentTrafficPath() == path && path->IsPathStopped() && car->IsStopped();
    }
};

TEST_F(DriveThruParkTest, TheServiceTimeSplitsIntoTheOrderAndThePickupStage)
{
    // A service of 6 s gives 2.4 s for the order and 3.6 s for the pickup. The employee works with
    // the pickup stage only, so its reach is 3.6 * 3.5 * 0.5 = 6.3, not a figure taken from the
    // whole 6 s.
    EXPECT_FLOAT_EQ(Drive()->GetOrderTime(), 6.0f * 0.4f);
    EXPECT_FLOAT_EQ(Drive()->GetPickupTime(), 6.0f * 0.6f);
    EXPECT_FLOAT_EQ(Employee(0)->GetDriveThruActionTimeDuration(), 3.6f);
    EXPECT_FLOAT_EQ(Employee(0)->GetMaxWaypointDistance(), 3.6f * 3.5f * 0.5f);
}

// The whole visit on the lot's clock: cars turn in by chance, order, queue at a window, are handed
// their food and leave by the exit; every car that queued is booked exactly once.
TEST_F(DriveThruParkTest, CarsOrderQueueAtTheirWindowsAndAreHandedTheirFoodWithOneBookingEach)
{
    Bus().Record<GameEvents::ServiceBookedEvent>();
    TrafficFlowPath* order = Path("OrderLane");
    const std::vector<TrafficFlowPath*> windows = {Path("Window1Lane"), Path("Window2Lane")};
    TrafficFlowPath* exit = Path("DriveThruExit");
    // Per car: where it was last frame; counts of queued and finished visits.
    std::map<const TrafficFlowCustomerVehicle*, const TrafficFlowPath*> last;
    std::set<const TrafficFlowPath*> windowsUsed;
    int queued = 0;
    int finished = 0;
    int orderedTooShort = 0;
    std::map<const TrafficFlowCustomerVehicle*, float> standingAtOrder;
    // Called on each check, it compares every active car's lane with the one seen before and
    // counts on the change only, so a car standing on a lane for many frames counts once. A car
    // not seen before starts with a null lane, so its first lane is a change too. Counters hold
    // visits, not cars, because a pooled car can come round again.
    const auto watch = [&]
    {
        for (TrafficFlowCustomerVehicle* car : ActiveCars())
        {
            const TrafficFlowPath* now = car->GetCurrentTrafficPath();
            const TrafficFlowPath* before = last[car];
            if (now != before)
            {
                if (now == windows[0] || now == windows[1])
                {
                    ++queued;
                    windowsUsed.insert(now);
                    // It stood at the order point for the order stage before driving on.
                    if (standingAtOrder[car] + 0.05f < Drive()->GetOrderTime())
                        ++orderedTooShort;
                }
                if (now == exit)
                    ++finished;
                // Reset at each change of lane, after the check above has used the value, so the
                // next order of the same car starts from zero.
                standingAtOrder[car] = 0.0f;
            }
            // Only the front car on the lane is ordering; cars stopped behind it are queueing, and
            // their wait must not count as order time. Each check adds one simulation step, and
            // the 0.05 s of slack above means that with 2.4 s to stand, anything under 2.35 s is
            // too short.
            if (now == order && car->IsStopped() && order->GetVehiclesOnPath().front().Get() == car)
                standingAtOrder[car] += GetWorldOptions().m_Step;
            last[car] = now;
        }
    };
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            watch();
            return finished >= 6;
        },
        400.0f));
    // While cars keep coming there is nearly always one between queue and exit, so arrivals stop
    // before the totals are compared.
    StopArrivals();
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            watch();
            // Empty lanes alone are not enough: finished == queued also covers a car that has left
            // its window lane but has not been seen on the exit yet.
            return order->GetNumberOfCarsOnPath() == 0 && windows[0]->GetNumberOfCarsOnPath() == 0 &&
                   windows[1]->GetNumberOfCarsOnPath() == 0 && finished == queued;
        },
        120.0f));
    EXPECT_EQ(Bookings("DriveThru"), finished) << "one booking per car handed its food";
    // No customer tells of a car's service: the booking itself does, once per car, under the station's id.
    int told = 0;
    // Adds up the counts and not the records, since one event can tell of more than one service.
    for (const auto& record : Bus().Records<GameEvents::ServiceBookedEvent>())
        if (record.m_StationID == "DriveThru")
            told += record.m_Count;
    EXPECT_EQ(told, finished);
    EXPECT_EQ(queued, finished);
    EXPECT_EQ(orderedTooShort, 0);
    EXPECT_EQ(windowsUsed.size(), 2u) << "the shorter queue takes the next car";
    EXPECT_EQ(Drive()->GetWindow(0)->GetNumVehiclessInQueue() + Drive()->GetWindow(1)->GetNumVehiclessInQueue(), 0);
    EXPECT_GT(GetBookings(), Bookings("DriveThru")) << "the other cars parked and their groups were served";
}

TEST_F(DriveThruParkTest, TheCarJoinsTheFirstWindowWithTheShortestQueue)
{
    StopArrivals();
    // A third window on the first window's lane.
    Engine::GameObject* third = Engine::GameObject::Create("Window3");
    third->GetTransform()->SetParent(Drive()->GetTransform(), false);
    third->AddComponent<DriveThruWindow>()->m_PathToWindow = {Path("Window1Lane")};
    // The drive-thru takes the added window into its list with this call; the count checked next
    // must be 3 before the table can use index 2.
    Drive()->UpdateLevels("");
    ASSERT_EQ(Drive()->GetNumDriveThruWindows(), 3);

    struct Case
    {
        const char* m_Name;
        std::vector<int> m_Queues;
        int m_Expected;
    };
    const Case cases[] = {
        {"2, 1, 1: the second", {2, 1, 1}, 1},
        {"all empty: the first", {0, 0, 0}, 0},
        {"1, 1, 0: the third", {1, 1, 0}, 2},
        {"0, 1, 0: the first", {0, 1, 0}, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<TrafficFlowCustomerVehicle*> made;
        for (int w = 0; w < 3; ++w)
            for (int i = 0; i < c.m_Queues[static_cast<std::size_t>(w)]; ++i)
            {
                made.push_back(StandIn());
                Drive()->GetWindow(w)->AddVehicleToQueue(made.back());
            }
        TrafficFlowCustomerVehicle* car = StandIn();
        // Asking for the path also enters the car in the chosen window's queue, so the choice
        // shows as a count one higher: with queues of 2, 1 and 1 the second window goes to 2. On a
        // tie the lowest index wins.
        const std::vector<TrafficFlowPath*> route = Drive()->GetWindowPath(car);
        EXPECT_EQ(Drive()->GetWindow(c.m_Expected)->GetNumVehiclessInQueue(),
                  c.m_Queues[static_cast<std::size_t>(c.m_Expected)] + 1)
            << c.m_Name;
        // The first and third window share a lane, so the route cannot tell them apart; the count
        // above does.
        EXPECT_EQ(route, Drive()->GetWindow(c.m_Expected)->GetPathToWindow()) << c.m_Name;
        made.push_back(car);
        for (TrafficFlowCustomerVehicle* standIn : made)
        {
            // Taken out of all three queues because the chosen window is not noted, and removing a
            // car from a queue it is not in does nothing. This comes before the destroy, so no
            // queue is left with a destroyed car for the next row.
            for (int w = 0; w < 3; ++w)
                Drive()->GetWindow(w)->RemoveVehicleToQueue(standIn);
            Engine::DestroyImmediate(standIn->GetGameObject());
        }
    }
    // Removing a car that is not queued changes nothing.
    TrafficFlowCustomerVehicle* stranger = StandIn();
    // One other car is queued first, so a removal that took the wrong entry would show as 0
    // instead of 1.
    Drive()->GetWindow(0)->AddVehicleToQueue(StandIn());
    Drive()->GetWindow(0)->RemoveVehicleToQueue(stranger);
    EXPECT_EQ(Drive()->GetWindow(0)->GetNumVehiclessInQueue(), 1);
}

TEST_F(DriveThruParkTest, WithTwoWindowsThePathsToTheFirstLeadOnToNoLinkedPath)
{
    EXPECT_EQ(Path("Window1Lane")->GetLinkedPath(), nullptr);
    // The second lane is checked too, so that a network which lost all its links would not pass
    // for one that follows the rule.
    EXPECT_EQ(Path("Window2Lane")->GetLinkedPath(), Path("NoDriveThru"));
}

TEST_F(DriveThruParkTest, TheDriveThruIsAtCapacityWhenTheCarsFillTheRoomOfTheWindowsThatHaveRoom)
{
    StopArrivals();
    // The table below is worked out for 3 places per window, 6 in all; another limit would need
    // other rows.
    ASSERT_EQ(Drive()->GetMaxPerLine(), 3);
    struct Case
    {
        const char* m_Name;
        int m_OnOrderPath;
        int m_First;
        int m_Second;
        bool m_AtCapacity;
    };
    // A full window drops out of the sum with both its room and its cars. In the first row the
    // first window is full, so the second's 1 car and the 2 ordering make 3 against a room of 3:
    // at capacity. In the second row both have room, and 2 + 1 + 2 = 5 is below 6. With both full
    // there is no room left to count, so it is at capacity with nobody ordering.
    const Case cases[] = {
        {"3 and 1 queued, 2 ordering: 3 of a room of 3", 2, 3, 1, true},
        {"2 and 1 queued, 2 ordering: 5 of 6", 2, 2, 1, false},
        {"both windows full", 0, 3, 3, true},
        {"empty", 0, 0, 0, false},
        {"6 ordering", 6, 0, 0, true},
    };
    TrafficFlowPath* order = Path("OrderLane");
    for (const Case& c : cases)
    {
        std::vector<TrafficFlowCustomerVehicle*> made;
        for (int i = 0; i < c.m_OnOrderPath; ++i)
        {
            made.push_back(StandIn());
            order->AddVehicleToPath(made.back());
        }
        for (int i = 0; i < c.m_First + c.m_Second; ++i)
        {
            made.push_back(StandIn());
            Drive()->GetWindow(i < c.m_First ? 0 : 1)->AddVehicleToQueue(made.back());
        }
        EXPECT_EQ(Drive()->IsAtCapacity(), c.m_AtCapacity) << c.m_Name;
        // Lane and queues are emptied after each row, or the next one would count these cars as
        // well.
        for (TrafficFlowCustomerVehicle* car : made)
        {
            order->RemoveVehicleFromPath(car);
            Drive()->GetWindow(0)->RemoveVehicleToQueue(car);
            Drive()->GetWindow(1)->RemoveVehicleToQueue(car);
            Engine::DestroyImmediate(car->GetGameObject());
        }
    }
}

TEST_F(DriveThruParkTest, AStageTooShortToWalkIsServedAtTheCounterOneSecondBeforeItsEnd)
{
    StopArrivals();
    SetDuration(2.5 / 0.6);
    ASSERT_NEAR(Drive()->GetPickupTime(), 2.5f, 1e-4f);
    TrafficFlowCustomerVehicle* car = Drive({Path("Window1Lane")});
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(RunParkUntil([&] { return WaitsAtWindow(car, "Window1Lane"); }, 10.0f));
    // The car stands at the window before it is queued, so the pickup stage starts here and no
    // driving time is mixed into the measurement.
    Drive()->GetWindow(0)->AddVehicleToQueue(car);
    const float queuedAt = Engine::Time::GetTime();
    ASSERT_TRUE(RunParkUntil([&] { return Bookings("DriveThru") == 1; }, 5.0f));
    // The stage lasts 2.5 s and the food is handed over one second before its end, so the booking
    // comes 1.5 s after the car was queued.
    EXPECT_NEAR(Engine::Time::GetTime() - queuedAt, 1.5f, 0.1f);
    EXPECT_EQ(Employee(0)->GetState(), DriveThruEmployee::EmployeeState::WaitAtCash);
    EXPECT_EQ(Employee(0)->GetTransform()->GetPosition().z, Employee(0)->GetCounterPosition().z)
        << "it never left the counter";
    EXPECT_TRUE(RunParkUntil([&] { return car->GetCurrentTrafficPath() == Path("DriveThruExit"); }, 5.0f));
    // Counted again once the car has driven off: the rest of the stage must not bring a second
    // booking.
    EXPECT_EQ(Bookings("DriveThru"), 1);
}

TEST_F(DriveThruParkTest, AnEmployeeFetchesFromASpotInRangeAndHandsOverOnItsReturn)
{
    StopArrivals();
    DriveThruEmployee* employee = Employee(0);
    const std::vector<Waypoint*> inRange = employee->GetWaypointsInRange();
    ASSERT_EQ(inRange.size(), 1u) << "the fryer is near, the far spot is not";
    EXPECT_EQ(inRange.front()->GetName(), "Fryer");
    auto* fryer = dynamic_cast<ConcessionWaypoint*>(inRange.front());
    ASSERT_NE(fryer, nullptr);
    Engine::GameObject* fx = fryer->m_VisualFx.Get();
    EXPECT_FALSE(fx->GetActiveSelf()) << "hidden when created";

    TrafficFlowCustomerVehicle* car = Drive({Path("Window1Lane")});
    ASSERT_TRUE(RunParkUntil([&] { return WaitsAtWindow(car, "Window1Lane"); }, 10.0f));
    Drive()->GetWindow(0)->AddVehicleToQueue(car);
    std::vector<DriveThruEmployee::EmployeeState> states;
    bool fxWhileWaiting = false;
    bool ringShown = false;
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            // A state is noted only when it differs from the last one, so the list holds the order
            // of states however many frames each takes.
            if (states.empty() || states.back() != employee->GetState())
                states.push_back(employee->GetState());
            // The effect counts only while the employee waits at the spot; being visible at some
            // other time would not satisfy the check below.
            fxWhileWaiting |= employee->GetState() == DriveThruEmployee::EmployeeState::WaitAtWayPoint &&
                              fx->GetActiveSelf();
            ringShown |= employee->m_RadialFill.Get()->GetGameObject()->GetActiveSelf();
            return Bookings("DriveThru") == 1;
        },
        10.0f));
    // The last WaitAtCash proves the order of return and booking: had the booking come during the
    // walk back, the run would have ended with four entries.
    const std::vector<DriveThruEmployee::EmployeeState> expected = {
        DriveThruEmployee::EmployeeState::WaitAtCash, DriveThruEmployee::EmployeeState::MoveToWaypoint,
        DriveThruEmployee::EmployeeState::WaitAtWayPoint, DriveThruEmployee::EmployeeState::MoveBackToCash,
        DriveThruEmployee::EmployeeState::WaitAtCash};
    EXPECT_EQ(states, expected);
    EXPECT_TRUE(fxWhileWaiting);
    EXPECT_FALSE(fx->GetActiveSelf());
    EXPECT_TRUE(ringShown);
    EXPECT_FALSE(employee->m_RadialFill.Get()->GetGameObject()->GetActiveSelf());
    EXPECT_LT(Engine::Vector3::Distance(employee->GetTransform()->GetPosition(), employee->GetCounterPosition()), 0.5f);
    EXPECT_TRUE(RunParkUntil([&] { return car->GetCurrentTrafficPath() == Path("DriveThruExit"); }, 5.0f));
    EXPECT_EQ(Bookings("DriveThru"), 1);
}

TEST_F(DriveThruParkTest, ALongerStageReachesFartherSpots)
{
    StopArrivals();
    // The reach is half of 3.5 times the pickup time. 10 s gives 17.5 and only the near spot, 14 s
    // gives 24.5 and just takes in the far one, and 2 s gives 3.5 and neither. The long stage
    // comes before the short one, so the list has to shrink as well as grow.
    struct Case
    {
        double m_Pickup;
        float m_Distance;
        std::size_t m_InRange;
    };
    // The far spot is about 24 from the first window's counter.
    for (const Case& c : {Case{10.0, 17.5f, 1}, Case{14.0, 24.5f, 2}, Case{2.0, 3.5f, 0}})
    {
        SetDuration(c.m_Pickup / 0.6);
        EXPECT_NEAR(Employee(0)->GetMaxWaypointDistance(), c.m_Distance, 1e-3f) << c.m_Pickup;
        EXPECT_EQ(Employee(0)->GetWaypointsInRange().size(), c.m_InRange) << c.m_Pickup;
    }
}

TEST_F(DriveThruParkTest, AStageCutBelowTheWalkingTimeSendsAWalkingEmployeeBackToHandOverOnArrival)
{
    StopArrivals();
    DriveThruEmployee* employee = Employee(0);
    TrafficFlowCustomerVehicle* car = Drive({Path("Window1Lane")});
    ASSERT_TRUE(RunParkUntil([&] { return WaitsAtWindow(car, "Window1Lane"); }, 10.0f));
    Drive()->GetWindow(0)->AddVehicleToQueue(car);
    // The result is not checked here, because the assertion on the state two lines down also fails
    // if the walk never began.
    RunParkUntil([&] { return employee->GetState() == DriveThruEmployee::EmployeeState::MoveToWaypoint; }, 1.0f);
    // A few frames put some distance between the employee and the counter, so there is a way back
    // to walk; the state is then asserted again in case it has already arrived.
    RunFrames(6);
    ASSERT_EQ(employee->GetState(), DriveThruEmployee::EmployeeState::MoveToWaypoint);
    SetDuration(2.0 / 0.6);
    // No frame runs between the change and this check, so the turn back has to happen within the
    // update of the times itself and not at the employee's next step.
    EXPECT_EQ(employee->GetState(), DriveThruEmployee::EmployeeState::MoveBackToCash);
    ASSERT_TRUE(RunParkUntil([&] { return Bookings("DriveThru") == 1; }, 5.0f));
    EXPECT_LT(Engine::Vector3::Distance(employee->GetTransform()->GetPosition(), employee->GetCounterPosition()), 0.5f)
        << "handed over on arrival at the counter";
    // The booking ends the run above; the state is read one frame later, when the employee has
    // settled at the counter again.
    RunFrames(1);
    EXPECT_EQ(employee->GetState(), DriveThruEmployee::EmployeeState::WaitAtCash);
}

// A stage shorter than the drive from the order point: the employee is ready before the car stands at
// its window. Food handed to a moving car would release a path the car has not stopped yet, and the
// car would then wait at the window for good; it is handed over once the car stands there.
TEST_F(DriveThruParkTest, ACarStillDrivingToItsWindowIsHandedItsFoodOnceItStandsThere)
{
    StopArrivals();
    // A service of 1 s leaves 0.6 s for the pickup, less than the second by which a counter
    // service comes early, so the employee has nothing left to wait for but the car.
    SetDuration(1.0);
    TrafficFlowCustomerVehicle* car = Drive({Path("Window1Lane")});
    ASSERT_NE(car, nullptr);
    // Unlike in the cases above, the car is queued while it is still driving.
    Drive()->GetWindow(0)->AddVehicleToQueue(car);
    RunSeconds(0.5f);
    EXPECT_EQ(Bookings("DriveThru"), 0) << "the car is still on its way";
    ASSERT_TRUE(RunParkUntil([&] { return car->GetCurrentTrafficPath() == Path("DriveThruExit"); }, 10.0f));
    EXPECT_EQ(Bookings("DriveThru"), 1);
    EXPECT_FALSE(Path("Window1Lane")->IsPathStopped());
}

TEST_F(DriveThruParkTest, AnOrderingCarStandsForTheOrderTimeAtTheDriveThrusModifierWithItsTimerShown)
{
    StopArrivals();
    // This route ends at the order lane. The window lane is given to the car after its order, so
    // the case neither picks a window nor queues the car.
    TrafficFlowCustomerVehicle* car = Drive(Network()->GetPathToDriveThruOrder());
    ASSERT_NE(car, nullptr);
    TrafficFlowPath* order = Path("OrderLane");
    // The lane is held from the moment the car stops at the order point until its order is taken,
    // so the time between the two waits is the order time itself, without the drive there.
    ASSERT_TRUE(RunParkUntil([&] { return order->IsPathStopped(); }, 10.0f));
    const float start = Engine::Time::GetTime();
    ASSERT_TRUE(RunParkUntil([&] { return !order->IsPathStopped(); }, 10.0f));
    EXPECT_NEAR(Engine::Time::GetTime() - start, Drive()->GetOrderTime(), 0.1f);
    ASSERT_TRUE(RunParkUntil([&] { return car->GetCurrentTrafficPath() != order; }, 5.0f));
    EXPECT_TRUE(car->GetCurrentTrafficPath() == Path("Window1Lane") ||
                car->GetCurrentTrafficPath() == Path("Window2Lane"));
    // Which window takes the car does not matter here, so both queues are added up; the one entry
    // was made by the drive-thru, as the case never queued the car.
    EXPECT_EQ(Drive()->GetWindow(0)->GetNumVehiclessInQueue() + Drive()->GetWindow(1)->GetNumVehiclessInQueue(), 1);
    ASSERT_TRUE(RunParkUntil([&] { return car->GetCurrentTrafficPath() == Path("DriveThruExit"); }, 20.0f));
    EXPECT_EQ(Bookings("DriveThru"), 1);
}

// ---- concession staff ------------------------------------------------------------------------------

TEST_F(DriveThruParkTest, TheConcessionEmployeeFetchesForEachCustomerAtTheHeadOfItsCounterLineAndBooksNothing)
{
    Station* stand = FindStation("ConcessionStand", 0);
    ASSERT_NE(stand, nullptr);
    auto* employee = stand->GetGameObject()->GetComponentInChildren<ConcessionEmployee>();
    ASSERT_NE(employee, nullptr);
    ASSERT_NE(employee->GetLine(), nullptr);
    EXPECT_EQ(employee->GetLine()->GetGameObject()->GetName(), "Queue");
    // The concession employee's reach has its own divisor: 6 * 3.5 / 2.25 is about 9.33, worked
    // out from the whole service time and not from a pickup share.
    EXPECT_NEAR(employee->GetMaxWaypointDistance(), 6.0f * 3.5f / 2.25f, 1e-3f);
    ASSERT_EQ(employee->GetWaypointsInRange().size(), 1u);

    std::set<const Customer*> served;
    int fetches = 0;
    ConcessionEmployee::EmployeeState before = employee->GetState();
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            if (Customer* customer = employee->GetCustomer())
                served.insert(customer);
            // Counts the step into the state, not the frames spent in it; this works because the
            // previous state is updated only after the comparison.
            if (before != employee->GetState() && employee->GetState() == ConcessionEmployee::EmployeeState::WaitAtWayPoint)
                ++fetches;
            before = employee->GetState();
            return served.size() >= 3 && employee->GetState() == ConcessionEmployee::EmployeeState::WaitAtCash;
        },
        400.0f));
    EXPECT_GE(fetches, 3) << "one fetch for each customer taken up";
    for (const Customer* customer : served)
    {
        // The customer in service when the run stops may rightly still be in the line, so it is
        // left out.
        if (customer != employee->GetCustomer())
        {
            EXPECT_NE(customer->GetLine(), employee->GetLine()) << "served customers went on";
        }
    }
    int actions = 0;
    for (const auto& record : Bus().Records<GameEvents::CostomerActionAtStation>())
        actions += record.m_Station.Get() == stand ? 1 : 0;
    // The customers' own actions are the measure: if the employee booked its fetches as well, the
    // stand would have more bookings than actions.
    EXPECT_EQ(Bookings("ConcessionStand"), actions) << "the stand books its customers' services only";
    // Two and not three, because the run can stop while the last customer taken up is still being
    // served.
    EXPECT_GE(actions, 2);
}
} // namespace
