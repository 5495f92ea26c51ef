// The station base on the station test map: lines and capacity, the service at the head of a line
// with the SDK's action time and the manager's speed-up, the booking with "CommandStationTransaction"
// and what the station reports from its answer, the manager, and the camera.

#include "support/LineVisitBehaviour.h"
#include "support/ParkTestWorld.h"

#include "core/BaseReference.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CameraEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "managers/ManagerWorld.h"
#include "simulation/Customer.h"
#include "stations/Line.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ParkTest::LineVisitBehaviour;

// A screen that records what it is shown with.
class RecordingScreen final : public ScreenBase
{
public:
    void ShowNew(bool isGlobalScreen, const ScreenInitInfo& screenInitInfo) override
    {
        ++m_Shown;
        m_Global = isGlobalScreen;
        m_Info = screenInitInfo;
    }
    int m_Shown = 0;
    bool m_Global = true;
    ScreenInitInfo m_Info;

protected:
    void OnPush(const ScreenInitInfo&) override {}
};

class StationServiceTest : public ParkTest::ParkTestWorld
{
protected:
    Station* Stand() { return FindStation("TestStand", 0); }
    Line* LineAt(const std::string& path)
    {
        Engine::GameObject* object = Find(path);
        return object != nullptr ? object->GetComponent<Line>() : nullptr;
    }
    Line* LineA() { return LineAt("TestStand/Visuals/CounterA/LineA"); }
    Line* LineB() { return LineAt("TestStand/Visuals/CounterB/LineB"); }

    double Balance() { return Call("get_currency_by_type", {"Regular"}).GetDouble(); }

    // Buys the next level of an upgrade as the upgrade screen does: the command, then the station event
    // on the station's id.
    void BuyUpgrade(const std::string& stationID, int index, const std::string& upgrade)
    {
        RunCommand("team['Currencies']['Regular'] = team['Currencies'].get('Regular', 0) + 1000");
        Call("CommandUpgradeStation", {stationID, index, upgrade});
        EventManager::Raise(
            GameEvents::UpdateStationEvent(stationID, index, upgrade, nullptr, QSDK::JSONNode(), false),
            stationID);
    }

    // Hands a new customer to the station's behaviour, as a customer does on arrival at the station.
    Customer* SendCustomer(Station* station)
    {
        Customer* customer = SpawnCustomer();
        if (customer == nullptr)
            return nullptr;
        const std::string behaviour =
            station->GetStationBehaviour(Station::StationBehaviourType::HeadToStation);
        EXPECT_TRUE(
            customer->HandOverToBehaviour(behaviour, station, Station::StationBehaviourType::HeadToStation));
        return customer;
    }

    static LineVisitBehaviour* VisitOf(Customer* customer)
    {
        return customer->GetComponent<LineVisitBehaviour>();
    }
    static bool IsDone(Customer* customer)
    {
        const LineVisitBehaviour* visit = VisitOf(customer);
        return visit->GetServiceEnd() >= 0.0f && !visit->IsInControl();
    }
};

// The whole service of one customer, end to end, as the player would see it: the customer takes the
// shorter of two lines, moves up slot by slot, is served at the head for the SDK's duration divided by
// the manager's speed-up, is booked once, and gets its own control back; the balance grows by the
// station's value for every service.
TEST_F(StationServiceTest, APersonQueuesAtTheShortestLineIsServedAtItsHeadAndHandedBack)
{
    Station* stand = Stand();
    ASSERT_NE(stand, nullptr);
    BuyUpgrade("TestStand", 0, "Counters");
    ASSERT_EQ(stand->GetLines().size(), 2u) << "the second counter brings its line";
    ASSERT_EQ(stand->GetMaxPerLine(), 3);
    ASSERT_FLOAT_EQ(stand->GetActionTime(), 3.0f);

    RunScript(R"(@qsdk.function
def GetStationStatsImpactedByManagers(power_data, station_id, index):
    return {"Duration": 2.0} if station_id == "TestStand" else {}
)");
    EventManager::Raise(GameEvents::ManagersDataUpdated());
    ASSERT_FLOAT_EQ(stand->GetDeltaTimeModifier(), 2.0f);

    // Line A looks full: three customers are on their way to it.
    for (int i = 0; i < 3; ++i)
        LineA()->IncrementCustomerMovingToLine();

    Script().Record({"CommandStationTransaction"});
    Bus().Record<GameEvents::CostomerActionAtStation>();
    Bus().Record<GameEvents::CurrencyUpdated>();
    const double startBalance = Balance();

    // Three customers arrive together; they reach the line's approach point in the order they came.
    Customer* first = SendCustomer(stand);
    Customer* second = SendCustomer(stand);
    Customer* third = SendCustomer(stand);
    ASSERT_EQ(VisitOf(third)->GetLine(), LineB()) << "the shorter line is taken (2 walking against 3)";

    // The slots the third customer is sent to, in order.
    std::vector<Engine::Vector3> targets;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            if (VisitOf(third)->GetState() != LineVisitBehaviour::State::WalkToApproach &&
                (targets.empty() || !(targets.back() == third->GetCurrentTarget())))
                targets.push_back(third->GetCurrentTarget());
            return IsDone(first) && IsDone(second) && IsDone(third);
        },
        60.0f));
    const std::vector<Engine::Vector3> slots{LineB()->GetLinePosition(2), LineB()->GetLinePosition(1),
                                             LineB()->GetLinePosition(0)};
    EXPECT_EQ(targets, slots) << "the customer moves up one slot at a time";

    const float served = VisitOf(third)->GetServiceEnd() - VisitOf(third)->GetServiceStart();
    EXPECT_NEAR(served, 3.0f / 2.0f, GetWorldOptions().m_Step + 1e-4f);

    const std::vector<ParkTest::ScriptCallRecorder::Call> bookings =
        Script().Calls("CommandStationTransaction");
    ASSERT_EQ(bookings.size(), 3u) << "one booking per service";
    for (const auto& booking : bookings)
        EXPECT_EQ(booking.m_Args, (std::vector<std::string>{"\"TestStand\"", "0", "0", "0", "1"}));

    const auto& actions = Bus().Records<GameEvents::CostomerActionAtStation>();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions.back().m_Customer.Get(), third);
    EXPECT_EQ(actions.back().m_Station.Get(), stand);

    for (Customer* customer : {first, second, third})
    {
        EXPECT_EQ(customer->GetActiveStationBehaviour(), nullptr) << "handed back";
        EXPECT_DOUBLE_EQ(VisitOf(customer)->GetPayout(), 5.0);
    }
    EXPECT_EQ(LineB()->GetNumPeopleInLine(), 0);
    EXPECT_DOUBLE_EQ(Balance(), startBalance + 3 * 5.0);
    ASSERT_FALSE(Bus().Records<GameEvents::CurrencyUpdated>().empty());
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::CurrencyUpdated>().back().m_Value, startBalance + 3 * 5.0);
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersServed(), 3);
}

// A full station turns the customer away before it joins anything.
TEST_F(StationServiceTest, AFullStationTurnsTheCustomerAway)
{
    Station* stand = Stand();
    for (int i = 0; i < 3; ++i)
        LineA()->IncrementCustomerMovingToLine();
    ASSERT_TRUE(stand->IsAtCapacity());
    Customer* customer = SendCustomer(stand);
    EXPECT_TRUE(VisitOf(customer)->WasTurnedAway());
    EXPECT_EQ(customer->GetActiveStationBehaviour(), nullptr);
    EXPECT_EQ(LineA()->GetNumPeopleInLine(), 0);
}

struct CapacityCase
{
    const char* name;
    int loadA;
    int loadB;
    bool atCapacity;
};

class StationCapacityTest : public StationServiceTest, public ::testing::WithParamInterface<CapacityCase>
{
};

// Every line must hold at least the station's per-line capacity; an over-full line counts as full.
TEST_P(StationCapacityTest, EveryLineAtLeastAtThePerLineCapacity)
{
    const CapacityCase& c = GetParam();
    BuyUpgrade("TestStand", 0, "Counters");
    ASSERT_EQ(Stand()->GetMaxPerLine(), 3);
    for (int i = 0; i < c.loadA; ++i)
        LineA()->IncrementCustomerMovingToLine();
    for (int i = 0; i < c.loadB; ++i)
        LineB()->IncrementCustomerMovingToLine();
    EXPECT_EQ(Stand()->IsAtCapacity(), c.atCapacity) << c.name;
    EXPECT_EQ(LineA()->IsLineFull(), c.loadA >= 3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Loads, StationCapacityTest,
                         ::testing::Values(CapacityCase{"both full", 3, 3, true},
                                           CapacityCase{"one short", 3, 2, false},
                                           CapacityCase{"over-full and full", 4, 3, true},
                                           CapacityCase{"over-full and empty", 5, 0, false}),
                         [](const auto& test)
                         {
                             std::string name = test.param.name;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == '-')
                                     ch = '_';
                             return name;
                         });

TEST_F(StationServiceTest, AStationWithoutLinesIsAtCapacityAndHasNoShortestLine)
{
    Station* stand = Stand();
    Find("TestStand/Visuals/CounterA")->SetActive(false);
    stand->UpdateLockedState(nullptr); // rebuilds the line set
    EXPECT_TRUE(stand->GetLines().empty());
    EXPECT_TRUE(stand->IsAtCapacity());
    EXPECT_EQ(stand->GetShortestLine(), nullptr);
}

// Equal loads are a fair draw; customers walking to a line count as much as those in it.
TEST_F(StationServiceTest, TheShortestLineCountsWalkersAndDrawsBetweenEqualLoads)
{
    Station* stand = Stand();
    BuyUpgrade("TestStand", 0, "Counters");
    int drawsA = 0;
    const int draws = 400;
    for (int i = 0; i < draws; ++i)
        drawsA += stand->GetShortestLine() == LineA() ? 1 : 0;
    EXPECT_NEAR(drawsA, draws / 2, draws / 10) << "two lines of load 0 are drawn alike";

    LineA()->IncrementCustomerMovingToLine();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(stand->GetShortestLine(), LineB());
}

TEST_F(StationServiceTest, AnOverrideOfZeroGivesAZeroSecondServiceAndNegativeMeansNone)
{
    Station* stand = Stand();
    EXPECT_FLOAT_EQ(stand->GetActionTime(), 3.0f) << "the SDK's duration";
    stand->SetOverrideActionTime(0.0f);
    EXPECT_FLOAT_EQ(stand->GetActionTime(), 0.0f);
    stand->SetOverrideActionTime(-1.0f);
    EXPECT_FLOAT_EQ(stand->GetActionTime(), 3.0f);
}

// What a booking stores and raises, for the answers the SDK can give.
TEST_F(StationServiceTest, ABookingStoresTheServedCountsAndRaisesTheBalance)
{
    Station* stand = Stand();
    Bus().Record<GameEvents::CurrencyUpdated>();
    const double before = Balance();
    EXPECT_DOUBLE_EQ(stand->OnActionTimerComplete(nullptr, true), 5.0);
    ASSERT_EQ(Bus().Count<GameEvents::CurrencyUpdated>(), 1u);
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::CurrencyUpdated>()[0].m_Value, before + 5.0);
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersServed(), 1);
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfSpecialCustomersServed(), 0);

    Customer* alien = SpawnCustomer();
    alien->SetCustomerType(CustomerType::Alien);
    Script().Record({"CommandStationTransaction"});
    stand->OnActionTimerComplete(alien, false);
    EXPECT_EQ(Script().Calls("CommandStationTransaction").at(0).m_Args,
              (std::vector<std::string>{"\"TestStand\"", "0", "0", "1", "1"}));
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersServed(), 2);
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfSpecialCustomersServed(), 1);
}

TEST_F(StationServiceTest, TheParkingLotRaisesTheBalanceButLeavesTheServedCounts)
{
    Station* stand = Stand();
    stand->m_StationID = "ParkingLot";
    Bus().Record<GameEvents::CurrencyUpdated>();
    stand->OnActionTimerComplete(nullptr, false);
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyUpdated>(), 1u);
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersServed(), 0);
}

// Challenge progress is stored only for the station it names; the first stored count is new and raises
// nothing, a changed one raises the update.
TEST_F(StationServiceTest, ChallengeProgressCountsOnlyForItsOwnStation)
{
    Station* stand = Stand();
    RunCommand("team['ActiveMapData']['InChallenge'] = True");
    Bus().Record<GameEvents::CustomersInStationUpdatedEvent>();
    stand->OnActionTimerComplete(nullptr, false);
    stand->OnActionTimerComplete(nullptr, false);
    const auto& counts = MapsTuning::CurrentMap()->NumberOfCustomersInStation();
    ASSERT_TRUE(counts.has_value());
    EXPECT_EQ(counts->at("TestStand"), 2);
    EXPECT_EQ(Bus().Count<GameEvents::CustomersInStationUpdatedEvent>(), 1u);

    RunScript(R"(@qsdk.command
def CommandStationTransaction(station_id, index, is_bus, is_special, count):
    return {"challenge_progress": {"station_id": "TestKiosk", "count": 7},
            "Currencies_Delta": {"Regular": 1.0}, "Currencies": {"Regular": 1.0}}
)");
    stand->OnActionTimerComplete(nullptr, false);
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersInStation()->at("TestStand"), 2);
    EXPECT_FALSE(MapsTuning::CurrentMap()->NumberOfCustomersInStation()->contains("TestKiosk"));
}

// A refused command and an answer without a balance earn nothing, and leave the HUD's balance alone.
TEST_F(StationServiceTest, ARefusedOrIncompleteBookingEarnsNothingAndRaisesNoBalance)
{
    Bus().Record<GameEvents::CurrencyUpdated>();
    Station* locked = FindStation("TestStand", 1);
    ASSERT_NE(locked, nullptr);
    EXPECT_DOUBLE_EQ(locked->OnActionTimerComplete(nullptr, false), 0.0)
        << "not owned: the command is refused";
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersServed(), 0);

    RunScript(R"(@qsdk.command
def CommandStationTransaction(station_id, index, is_bus, is_special, count):
    return {"total_customers_served": 9}
)");
    EXPECT_DOUBLE_EQ(Stand()->OnActionTimerComplete(nullptr, false), 0.0);
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersServed(), 9);
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyUpdated>(), 0u);
}

// A refused service is no action at the station: the behaviour gets 0 and nothing is announced.
TEST_F(StationServiceTest, ARefusedServiceIsNoActionAtTheStation)
{
    RunScript(R"(@qsdk.command
def CommandStationTransaction(station_id, index, is_bus, is_special, count):
    return {"Currencies_Delta": {"Regular": 0.0}, "Currencies": {"Regular": 10.0}}
)");
    Bus().Record<GameEvents::CostomerActionAtStation>();
    Customer* customer = SendCustomer(Stand());
    ASSERT_TRUE(RunUntil([&] { return IsDone(customer); }, 30.0f));
    EXPECT_DOUBLE_EQ(VisitOf(customer)->GetPayout(), 0.0);
    EXPECT_EQ(Bus().Count<GameEvents::CostomerActionAtStation>(), 0u);
}

// Stats that lack a figure, and a speed-up that would stop or reverse the service, are reported and
// fall back: the figures stay as they were, the speed-up is 1.
TEST_F(StationServiceTest, BrokenStatsAndSpeedUpsFallBack)
{
    Station* stand = Stand();
    RunScript(R"(@qsdk.function
def GetStationStats(station_id, index):
    return {"capacity": [2]}
)");
    Engine::LogCapture log;
    stand->SetStationStats();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "the figures stay as they were"));
    EXPECT_EQ(stand->GetMaxPerLine(), 3);
    EXPECT_FLOAT_EQ(stand->GetActionTime(), 3.0f);

    for (const char* factor : {"0.0", "-2.0", "float('nan')"})
    {
        RunScript(
            std::string(
                "@qsdk.function\ndef GetStationStatsImpactedByManagers(power_data, station_id, index):\n"
                "    return {'Duration': ") +
            factor + "}\n");
        stand->UpdateManagerBoost();
        EXPECT_FLOAT_EQ(stand->GetDeltaTimeModifier(), 1.0f) << factor;
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "not a positive factor; 1 is used"));
}

// After a change of its levels the station asks its construction, build state, figures and manager
// in one question ("GetStationUpdateState"), which answers each as the function of its own name does
// (a replaced one included); what that answer lacks, or all of it when it cannot be read, is asked
// on its own.
TEST_F(StationServiceTest, AStationsUpdateAsksItsQuestionsAtOnceAndOnItsOwnWhatTheAnswerLacks)
{
    Station* stand = Stand();
    ASSERT_NE(stand, nullptr);
    RunScript(R"(@qsdk.function
def GetStationStats(station_id, index):
    return {"duration": 2.0, "value": 1.0, "capacity": [1, 4], "efficiency": 1.0}
)");
    const auto update = [stand]
    {
        EventManager::Raise(GameEvents::UpdateStationEvent("TestStand", 0, "", nullptr, QSDK::JSONNode(), false),
                            "TestStand");
        return std::pair(stand->GetMaxPerLine(), stand->GetActionTime());
    };
    EXPECT_EQ(update(), std::pair(4, 2.0f)) << "the bundled question answers as the replaced one does";

    struct Case
    {
        const char* Name;
        const char* Answer;
        std::pair<int, float> Figures;
    };
    const Case cases[] = {
        {"a whole answer", R"({"FinishTime": 0, "BuildState": False, "Manager": "",
            "Stats": {"duration": 6.0, "value": 1.0, "capacity": [2, 5], "efficiency": 1.0}})",
         {5, 6.0f}},
        {"no figures: asked on their own", R"({"FinishTime": 0, "BuildState": False, "Manager": "", "Stats": None})",
         {4, 2.0f}},
        {"no answer: each asked on its own", "None", {4, 2.0f}},
    };
    for (const Case& c : cases)
    {
        RunScript(std::string("@qsdk.function\ndef GetStationUpdateState(station_id, index):\n    return ") +
                  c.Answer + "\n");
        stand->SetStationStats();
        EXPECT_EQ(update(), c.Figures) << c.Name;
        EXPECT_TRUE(stand->IsUnlocked()) << c.Name;
        EXPECT_EQ(stand->GetManagerID(), "") << c.Name;
    }
}

TEST_F(StationServiceTest, AssigningAManagerShowsItsFigureAndAlwaysRefreshesTheStats)
{
    Station* stand = Stand();
    auto* figure = Find("TestStand/Manager")->GetComponent<ManagerWorld>();
    Bus().Record<GameEvents::StationActionDurationChanged>();

    stand->AssignManager("");
    EXPECT_EQ(Bus().Count<GameEvents::StationActionDurationChanged>(), 1u)
        << "no manager, stats still refreshed";
    EXPECT_FALSE(stand->HasManagerAssigned());

    stand->AssignManager("mgr_ava");
    EXPECT_EQ(figure->GetManagerID(), "mgr_ava");
    EXPECT_TRUE(stand->HasManagerAssigned());
    figure->RemoveManager(); // the figure is not shown again for the same manager
    stand->AssignManager("mgr_ava");
    EXPECT_EQ(figure->GetManagerID(), "");
    EXPECT_EQ(Bus().Count<GameEvents::StationActionDurationChanged>(), 3u);

    stand->AssignManager("");
    EXPECT_FALSE(stand->HasManagerAssigned());
}

TEST_F(StationServiceTest, TheCameraIsPointedAtTheStationAndAtItsManager)
{
    Station* stand = Stand();
    Bus().Record<GameEvents::FocusCameraEvent>();
    stand->Focus(0.75f);
    ASSERT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), 1u);
    const GameEvents::FocusCameraEvent& focus = Bus().Records<GameEvents::FocusCameraEvent>()[0];
    EXPECT_EQ(focus.m_Position, stand->GetTransform()->GetPosition());
    EXPECT_FLOAT_EQ(focus.m_ZoomLevel, 0.0f);
    EXPECT_FLOAT_EQ(focus.m_Time, 0.75f);

    EventManager::Raise(GameEvents::HoverManagerEvent("TestStand", 0));
    EXPECT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), 1u) << "no manager: nothing to point at";
    stand->AssignManager("mgr_ava");
    EventManager::Raise(GameEvents::HoverManagerEvent("TestStand", 1));
    EXPECT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), 1u) << "another instance";
    EventManager::Raise(GameEvents::HoverManagerEvent("TestStand", 0));
    ASSERT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), 2u);
    const GameEvents::FocusCameraEvent& hover = Bus().Records<GameEvents::FocusCameraEvent>()[1];
    EXPECT_EQ(hover.m_Position,
              Find("TestStand/Manager")->GetTransform()->GetPosition() + Engine::Vector3(0.0f, -5.0f, 0.0f));
    EXPECT_FLOAT_EQ(hover.m_ZoomLevel, 10.0f);
    EXPECT_FLOAT_EQ(hover.m_Time, 0.5f);
}

// Selecting: nothing for an unowned station; the construction screen with the station while it is
// built; afterwards the upgrade screen with its id and index, the new-station marker hidden.
TEST_F(StationServiceTest, SelectingOpensTheScreenOfTheStationsState)
{
    auto* upgradeID = Engine::DataAsset::Create<ScreenIDObject>();
    auto* constructionID = Engine::DataAsset::Create<ScreenIDObject>();
    Engine::GameObject* screens = Engine::GameObject::Create("Screens");
    auto* upgradeScreen = screens->AddComponent<RecordingScreen>();
    auto* constructionScreen = screens->AddComponent<RecordingScreen>();
    BaseReference<ScreenBase> upgradeReference(upgradeScreen);
    BaseReference<ScreenBase> constructionReference(constructionScreen);
    upgradeID->SetReference(&upgradeReference);
    constructionID->SetReference(&constructionReference);

    Station* station = FindStation("TestStand", 1);
    station->m_SelectScreen = upgradeID;
    station->m_StationConstructionScreen = constructionID;
    EXPECT_FALSE(station->CanSelect());
    EXPECT_EQ(station->Priority(), 1);
    station->OnWorldSelect();
    EXPECT_EQ(upgradeScreen->m_Shown + constructionScreen->m_Shown, 0) << "not owned";

    BuyUpgrade("TestStand", 0, "Sign"); // money for the purchase
    Call("CommandPurchaseStation", {"TestStand"});
    EventManager::Raise(GameEvents::UpdateStationEvent("TestStand", 1, "", nullptr, QSDK::JSONNode(), false),
                        "TestStand");
    ASSERT_TRUE(station->IsUnderConstruction());
    station->OnWorldSelect();
    ASSERT_EQ(constructionScreen->m_Shown, 1);
    EXPECT_FALSE(constructionScreen->m_Global);
    ASSERT_EQ(constructionScreen->m_Info.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(constructionScreen->m_Info[0]), "Station");
    EXPECT_EQ(std::any_cast<Engine::WeakRef<Station>>(constructionScreen->m_Info[1]).Get(), station);

    MoveServerTime(61);
    RunFrames(2);
    ASSERT_TRUE(station->IsUnlocked());
    station->OnWorldSelect();
    ASSERT_EQ(upgradeScreen->m_Shown, 1);
    ASSERT_EQ(upgradeScreen->m_Info.size(), 4u);
    EXPECT_EQ(std::any_cast<std::string>(upgradeScreen->m_Info[0]), "StationID");
    EXPECT_EQ(std::any_cast<std::string>(upgradeScreen->m_Info[1]), "TestStand");
    EXPECT_EQ(std::any_cast<std::string>(upgradeScreen->m_Info[2]), "StationIndex");
    EXPECT_EQ(std::any_cast<std::int32_t>(upgradeScreen->m_Info[3]), 1);
    EXPECT_FALSE(Find("TestStand 2/NewStation")->GetActiveSelf()) << "the marker goes with the first look";
}

// A disabled station hears nothing; enabled again it holds each of its listeners once.
TEST_F(StationServiceTest, AReenabledStationHearsEachEventOnce)
{
    Station* stand = Stand();
    Script().Record({"GetStationStats"});
    const auto standStats = [this]
    {
        int count = 0;
        for (const auto& call : Script().Calls("GetStationStats"))
            count += call.m_Args == std::vector<std::string>{"\"TestStand\"", "0"} ? 1 : 0;
        return count;
    };
    stand->SetEnabled(false);
    EventManager::Raise(GameEvents::ActiveBoostRefreshEvent());
    EXPECT_EQ(standStats(), 0);
    stand->SetEnabled(true);
    stand->SetEnabled(false);
    stand->SetEnabled(true);
    EventManager::Raise(GameEvents::ActiveBoostRefreshEvent());
    EXPECT_EQ(standStats(), 1);
}
} // namespace
