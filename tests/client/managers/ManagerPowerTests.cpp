// Manager powers on the game-screen fixture. The test map is the station screen's map with the map's
// power service and a power sign over each stand; its managers' figures are "People/TestFigure"
// (mgr_dee's figure does not load). mgr_ava (speed power: level 1 runs 60 s, then cools down 300 s)
// is put at the first stand through the game's own assignment, as the manager screens do, and her
// power is then used only by taps: on the sign in the world or on the station screen's power button.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "hud/StationDisplay.h"
#include "managers/ManagerBoostButton.h"
#include "managers/ManagerBoostButtonWorld.h"
#include "managers/ManagerBoostHandler.h"
#include "managers/ManagerBoostHandlerReference.h"
#include "managers/ManagerDisplay.h"
#include "managers/ManagerWorld.h"
#include "managers/StationManager3D.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/World/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr const char* SIGN = "TestStand/Manager/PowerSign";
constexpr const char* POWER_BUTTON = "StationDisplay/Manager/WithManager/Power";

struct Report
{
    int m_Frame = 0;
    std::string m_Station;
    int m_Index = 0;
    std::string m_Manager;
    bool m_Active = false;
    bool m_Cooldown = false;
    double m_Vip = 1.0;
};

class ManagerPowerTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/managers/ManagerPowersMap");
        options.m_Scene = "ManagerPowersMap";
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
        Script().Record({"CommandActivateManagerPower", "CommandActivateAllManagerPowers",
                         "CommandStrataWarning", "GetProductionRateData"});
        Bus().Record<GameEvents::CurrencyRateUpdated>();
        m_Handle = EventManager::AddListener<GameEvents::ManagersDataChanged>(
            EventManager::EventDelegate<GameEvents::ManagersDataChanged>(
                [this](const GameEvents::ManagersDataChanged& e)
                {
                    m_Reports.push_back({Engine::Time::GetFrameCount(), e.m_stationId, e.m_stationIndex,
                                         e.m_managerId, e.m_isBoostActive, e.m_isBoostCooldownActive,
                                         e.m_vipMultiplier});
                }));
        RunFrames(2);
        // The player owns mgr_ava and mgr_bo on the test map, and both instances of the stand.
        RunCommand("data = team['Map_StationTest']\ndata['Stations']['TestStand'] = [{}, {}]\n"
                   "for m in ('mgr_ava', 'mgr_bo'):\n"
                   "    data['managers']['data'][m] = {'station_info': ['', -1], 'level': 1, 'dupes': 0}");
    }

    void TearDown() override
    {
        EventManager::RemoveListener(m_Handle);
        GameScreenWorld::TearDown();
        Engine::Debug::RemoveLogListener(m_LogListener);
    }

    static MapsTuning::Manager& Manager(const std::string& id)
    {
        return *MapsTuning::CurrentMap()->GetManager(id);
    }

    static ManagerBoostHandler* Service()
    {
        auto* reference = Engine::Resources::Load<ManagerBoostHandlerReference>(
            ManagerBoostHandlerReference::RESOURCE_PATH);
        return reference != nullptr ? reference->Reference() : nullptr;
    }

    // The manager is put at the instance as the manager screens put one, then the look settles.
    void Assign(const std::string& manager, int index = 0)
    {
        Manager(manager).AssignManager("TestStand", index, false);
        RunFrames(2);
        Clear();
    }

    void Clear()
    {
        m_Reports.clear();
        Script().Clear();
        Bus().Clear();
        m_Log.clear();
    }

    // The record's stored times, written by hand to make the client and the script disagree.
    void SetStoredTimes(const std::string& manager, std::int64_t powerEnd, std::int64_t cooldownEnd)
    {
        RunCommand("entry = team['Map_StationTest']['managers']['data']['" + manager +
                   "']\nentry['power_starttime'] = " + std::to_string(powerEnd - 1) +
                   "\nentry['power_endtime'] = " + std::to_string(powerEnd) +
                   "\nentry['power_cooldown_starttime'] = " + std::to_string(powerEnd) +
                   "\nentry['power_cooldown_endtime'] = " + std::to_string(cooldownEnd));
    }

    static std::int64_t Now() { return Call("get_current_time").GetLong(); }

    static double MapRate() { return Call("GetProductionRateData").GetJSONNode().Get("map").GetDouble(); }

    static std::string Look()
    {
        for (const char* look : {"Ready", "Active", "Cooldown"})
        {
            const Engine::GameObject* object = Find(std::string(SIGN) + "/Sign/" + look);
            if (object != nullptr && object->GetActiveInHierarchy())
                return look;
        }
        return "none";
    }

    static std::string ButtonState()
    {
        const Engine::UI::ViewTree tree = Marquee::Player::TapDriver::View();
        const Engine::UI::ViewNode* node = tree.Find(POWER_BUTTON);
        if (node == nullptr)
            return "missing";
        const auto state = node->Extra.find("UIAnimator.State");
        return (node->Interactable ? "interactive " : "locked ") +
               (state != node->Extra.end() ? state->second : std::string("-"));
    }

    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    StationManager3D* Figure() const
    {
        const ManagerWorld* slot = Find("TestStand/Manager")->GetComponent<ManagerWorld>();
        Engine::GameObject* figure = slot != nullptr ? slot->Figure() : nullptr;
        return figure != nullptr ? figure->GetComponent<StationManager3D>() : nullptr;
    }

    std::vector<Report> m_Reports;
    std::vector<std::string> m_Log;
    EventManager::EventListenerHandle m_Handle;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(ManagerPowerTest, TheSignStartsThePowerAndTheRateRisesOnlyWhileItRuns)
{
    Assign("mgr_ava");
    ASSERT_EQ(Look(), "Ready");
    const double before = MapRate();
    const std::int64_t now = Now();

    ASSERT_TRUE(TapWorld(Find(SIGN)));

    const auto calls = Script().Calls("CommandActivateManagerPower");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].m_Args, (std::vector<std::string>{"\"mgr_ava\"", std::to_string(now), "\"World\""}));
    ASSERT_EQ(m_Reports.size(), 1u);
    EXPECT_EQ(m_Reports[0].m_Station, "TestStand");
    EXPECT_EQ(m_Reports[0].m_Index, 0);
    EXPECT_EQ(m_Reports[0].m_Manager, "mgr_ava");
    EXPECT_TRUE(m_Reports[0].m_Active);
    EXPECT_FALSE(m_Reports[0].m_Cooldown);
    ASSERT_EQ(Bus().Count<GameEvents::CurrencyRateUpdated>(), 1u);
    // The speed power halves the stand's service time: its share of the rate doubles.
    EXPECT_GT(Bus().Records<GameEvents::CurrencyRateUpdated>()[0].m_Rate, before);
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::CurrencyRateUpdated>()[0].m_Rate, MapRate());
    RunFrames(1);
    EXPECT_EQ(Look(), "Active");
    // Only the ready look can be tapped.
    EXPECT_FALSE(Find(SIGN)->GetComponent<ManagerBoostButtonWorld>()->CanSelect());
}

// The rate reads the running powers of every instance from one pass over the records. Each instance
// counts the first manager standing at it, as the station's own question answers: here mgr_ava, running,
// before mgr_bo, idle, at the first stand, and a global mgr_cy, running, at the second. A record that
// stands at no readable place is left out with a warning.
TEST_F(ManagerPowerTest, TheRateCountsTheRunningPowerOfTheFirstManagerStandingAtEachInstance)
{
    const std::string now = std::to_string(Now());
    const std::string table = "from features import managers\n"
                              "table = managers.station_power_table(team)\n"
                              "assert sorted(table) == [('TestStand', 0), ('TestStand', 1)], table\n";
    const std::string sameAsEach =
        "each = {('TestStand', i): managers._running_station_power(team, "
        "managers.manager_at(team, 'TestStand', i), qsdk.now()) for i in (0, 1)}\n"
        "assert table == {at: powers for at, powers in each.items() if powers}, each\n";
    RunCommand(
        "running = {'power_starttime': " + now + " - 1, 'power_endtime': " + now + " + 100}\n" +
        "running.update(power_cooldown_starttime=running['power_endtime'], "
        "power_cooldown_endtime=running['power_endtime'] + 300)\n"
        "data = team['Map_StationTest']['managers']['data']\n"
        "data['mgr_ava'].update(running, station_info=['TestStand', 0])\n"
        "data['mgr_bo']['station_info'] = ['TestStand', 0]\n"
        "team.setdefault('GlobalManagers', {})['mgr_cy'] = dict(running, station_info=['TestStand', 1], "
        "level=1, dupes=0)\n" +
        table + sameAsEach);
    const double rate = MapRate();
    RunCommand(
        "team['Map_StationTest']['managers']['data']['mgr_dee'] = {'station_info': ['TestStand', 'x'], "
        "'level': 1, 'dupes': 0}\n" +
        table);
    EXPECT_DOUBLE_EQ(MapRate(), rate);
    EXPECT_TRUE(Logged("manager mgr_dee stands at ['TestStand', 'x']"));
}

// Each step moves the server clock by `advance` seconds from the activation (at t) and lists the reports
// the frames then give, as (power running, cooling down), each on its own frame.
struct TimerCase
{
    friend void PrintTo(const TimerCase& row, std::ostream* out) { *out << row.m_Name; }

    const char* m_Name;
    std::vector<std::int64_t> m_Advances;
    std::vector<std::pair<bool, bool>> m_Reports;
    bool m_RateReadAtEnd;
};

class ManagerPowerTimerTest : public ManagerPowerTest, public ::testing::WithParamInterface<TimerCase>
{
};

TEST_P(ManagerPowerTimerTest, EndsAreReportedInTheFrameAfterTheirSecondOneAFrame)
{
    const TimerCase& row = GetParam();
    Assign("mgr_ava");
    const double before = MapRate();
    ASSERT_TRUE(TapWorld(Find(SIGN)));
    Clear();
    for (std::int64_t advance : row.m_Advances)
        MoveServerTime(advance);
    RunFrames(3);

    ASSERT_EQ(m_Reports.size(), row.m_Reports.size()) << row.m_Name;
    for (std::size_t i = 0; i < m_Reports.size(); ++i)
    {
        EXPECT_EQ(std::make_pair(m_Reports[i].m_Active, m_Reports[i].m_Cooldown), row.m_Reports[i])
            << row.m_Name << " report " << i;
        EXPECT_EQ(m_Reports[i].m_Manager, "mgr_ava");
        // Ends that passed within one step come on consecutive frames.
        if (i > 0 && row.m_Advances.size() == 1)
        {
            EXPECT_EQ(m_Reports[i].m_Frame, m_Reports[i - 1].m_Frame + 1) << row.m_Name;
        }
    }
    // The rate is read again after the power's end, and only then.
    EXPECT_EQ(Script().Calls("GetProductionRateData").size(), row.m_RateReadAtEnd ? 1u : 0u) << row.m_Name;
    if (row.m_RateReadAtEnd)
    {
        ASSERT_EQ(Bus().Count<GameEvents::CurrencyRateUpdated>(), 1u);
        EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::CurrencyRateUpdated>()[0].m_Rate, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timers, ManagerPowerTimerTest,
    ::testing::Values(TimerCase{"an end equal to now is still running", {60}, {}, false},
                      TimerCase{"the power's end", {61}, {{false, true}}, true},
                      TimerCase{"a cooldown end equal to now still cools", {61, 299}, {{false, true}}, true},
                      TimerCase{"the cooldown's end", {61, 300}, {{false, true}, {false, false}}, true},
                      TimerCase{"both ended long ago", {100000}, {{false, true}, {false, false}}, true}),
    [](const ::testing::TestParamInfo<TimerCase>& row) { return "Case" + std::to_string(row.index); });

TEST_F(ManagerPowerTest, APowerTheScriptRefusesIsAnnouncedNowhere)
{
    Assign("mgr_ava");
    // The script's record says the power cools down; the client's countdowns, read before, say ready.
    SetStoredTimes("mgr_ava", Now() - 10, Now() + 500);
    const double before = MapRate();
    ASSERT_EQ(Look(), "Ready");

    ASSERT_TRUE(TapWorld(Find(SIGN)));
    RunFrames(2);

    EXPECT_EQ(Script().Calls("CommandActivateManagerPower").size(), 1u);
    // No start is announced; the countdowns read back report the script's own (ended) power next.
    EXPECT_TRUE(std::none_of(m_Reports.begin(), m_Reports.end(), [](const Report& r) { return r.m_Active; }));
    for (const GameEvents::CurrencyRateUpdated& rate : Bus().Records<GameEvents::CurrencyRateUpdated>())
        EXPECT_DOUBLE_EQ(rate.m_Rate, before);
    EXPECT_TRUE(Script().Calls("CommandStrataWarning").empty());
    EXPECT_TRUE(Logged("was refused"));
    EXPECT_DOUBLE_EQ(MapRate(), before);
    // The countdowns now hold the script's times: the sign follows them.
    EXPECT_EQ(Look(), "Cooldown");
}

TEST_F(ManagerPowerTest, ActivatingSeveralSendsOneCommandAndAnnouncesEachStartedPower)
{
    Assign("mgr_ava", 0);
    Assign("mgr_bo", 1);
    // mgr_cy is hired after the handlers were built and stands at the second instance; mgr_bo is moved
    // off it behind the client's back.
    RunCommand(
        "team['Map_StationTest']['managers']['data']['mgr_cy'] = {'station_info': ['TestStand', 1], "
        "'level': 1, 'dupes': 0}\nteam['Map_StationTest']['managers']['data']['mgr_bo']['station_info'] = "
        "['', -1]");
    ManagerBoostHandler* service = Service();
    ASSERT_NE(service, nullptr);
    // mgr_cy was hired after the handlers were built: ready until activated.
    ManagerBoostHandler::BoostHandler* ava = service->GetBoostHandler("mgr_ava");
    ManagerBoostHandler::BoostHandler* cy = service->GetBoostHandler("mgr_cy");
    ManagerBoostHandler::BoostHandler* bo = service->GetBoostHandler("mgr_bo");
    ASSERT_TRUE(ava != nullptr && cy != nullptr && bo != nullptr);
    EXPECT_TRUE(cy->BoostAvailable());

    // mgr_bo now stands nowhere: the script starts the two others only.
    EXPECT_EQ(service->BoostAllManagers({ava, bo, cy}, ""), 2);

    const auto calls = Script().Calls("CommandActivateAllManagerPowers");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].m_Args[0], "\"mgr_ava;mgr_bo;mgr_cy\"");
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyRateUpdated>(), 1u);
    ASSERT_EQ(m_Reports.size(), 2u);
    EXPECT_EQ(m_Reports[0].m_Manager, "mgr_ava");
    EXPECT_EQ(m_Reports[1].m_Manager, "mgr_cy");
    EXPECT_EQ(m_Reports[1].m_Index, 1);
    EXPECT_DOUBLE_EQ(m_Reports[0].m_Vip, m_Reports[1].m_Vip);
    EXPECT_TRUE(cy->BoostRunning());
    EXPECT_TRUE(bo->BoostAvailable());

    // Nothing can start now: the command is refused and nothing is announced.
    Clear();
    EXPECT_EQ(service->BoostAllManagers({ava, cy}, ""), 0);
    EXPECT_EQ(Script().Calls("CommandActivateAllManagerPowers").size(), 1u);
    EXPECT_TRUE(m_Reports.empty());
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyRateUpdated>(), 0u);
}

TEST_F(ManagerPowerTest, TheSignFollowsThePowerAndTheStationsManager)
{
    EXPECT_EQ(Look(), "none");
    Assign("mgr_ava");
    EXPECT_EQ(Look(), "Ready");
    ASSERT_TRUE(TapWorld(Find(SIGN)));
    RunFrames(1);
    EXPECT_EQ(Look(), "Active");
    MoveServerTime(61);
    RunFrames(1);
    EXPECT_EQ(Look(), "Cooldown");
    EXPECT_FALSE(Find(std::string(SIGN) + "/Sign/Cooldown/Timer")->GetComponent<Engine::World::TextMesh>() ==
                 nullptr);
    MoveServerTime(300);
    RunFrames(1);
    EXPECT_EQ(Look(), "Ready");

    // Unassigned: the sign follows no manager and a tap on it does nothing.
    Manager("mgr_ava").UnassignManager("");
    RunFrames(1);
    auto* sign = Find(SIGN)->GetComponent<ManagerBoostButtonWorld>();
    EXPECT_EQ(sign->ManagerID(), "");
    Clear();
    sign->OnWorldSelect();
    EXPECT_TRUE(Script().Calls("CommandActivateManagerPower").empty());
}

TEST_F(ManagerPowerTest, TheFigureShowsThePowerAndHops)
{
    Assign("mgr_ava");
    StationManager3D* figure = Figure();
    ASSERT_NE(figure, nullptr);
    Engine::GameObject* root = figure->GetGameObject();
    auto shown = [&](const char* effect)
    { return root->GetTransform()->Find(effect)->GetGameObject()->GetActiveSelf(); };
    Engine::Animator* animator = root->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);

    // mgr_ava likes no tag of the stand: ready but unsatisfied.
    EXPECT_FALSE(figure->LikesStation());
    EXPECT_TRUE(shown("Unsatisfied"));
    EXPECT_FALSE(shown("Ready"));
    EXPECT_FALSE(animator->GetBool("ManagerReady"));

    ASSERT_TRUE(TapWorld(Find(SIGN)));
    RunFrames(1);
    EXPECT_TRUE(shown("Boost"));
    EXPECT_TRUE(animator->GetBool("BoostActive"));
    EXPECT_FALSE(shown("Unsatisfied"));
    MoveServerTime(61);
    RunFrames(1);
    EXPECT_FALSE(shown("Boost"));
    EXPECT_FALSE(animator->GetBool("BoostActive"));
    EXPECT_TRUE(shown("Cooldown"));
    MoveServerTime(300);
    RunFrames(1);
    EXPECT_FALSE(shown("Cooldown"));
    EXPECT_TRUE(shown("Unsatisfied"));

    // A manager who likes every stand hops 2 or 3 times per cycle.
    RunCommand("team['Map_StationTest']['managers']['data']['mgr_cy'] = {'station_info': ['', -1], "
               "'level': 1, 'dupes': 0}");
    Manager("mgr_cy").AssignManager("TestStand", 0, false);
    RunFrames(2);
    StationManager3D* liked = Figure();
    ASSERT_NE(liked, nullptr);
    ASSERT_NE(liked, figure);
    EXPECT_TRUE(liked->LikesStation());
    EXPECT_TRUE(liked->GetGameObject()->GetTransform()->Find("Ready")->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(liked->GetGameObject()->GetComponent<Engine::Animator>()->GetBool("ManagerReady"));
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        const int hops = liked->HopTimes();
        EXPECT_TRUE(hops >= 0 && hops <= 3) << hops;
        liked->OnAnimEnd();
    }

    // A report about the same manager at another instance leaves the figure as it is.
    EventManager::Raise(GameEvents::ManagersDataChanged("TestStand", 1, "mgr_cy", true, false, 1.0));
    EXPECT_FALSE(liked->PowerActive());
}

TEST_F(ManagerPowerTest, AFigureThatDoesNotLoadLeavesTheSlotEmpty)
{
    RunCommand("team['Map_StationTest']['managers']['data']['mgr_dee'] = {'station_info': ['', -1], "
               "'level': 1, 'dupes': 0}");
    Manager("mgr_dee").AssignManager("TestStand", 0, false);
    RunFrames(1);
    const ManagerWorld* slot = Find("TestStand/Manager")->GetComponent<ManagerWorld>();
    EXPECT_EQ(slot->Figure(), nullptr);
    EXPECT_FALSE(slot->CanSelect());
    EXPECT_TRUE(Logged("does not load"));
}

// The station screen's power button: whether a ready manager may be used at the stand, as a table of
// the tuning switch for unliked stations and the stand's tags (mgr_ava likes "Movies").
struct FitCase
{
    friend void PrintTo(const FitCase& row, std::ostream* out) { *out << row.m_Name; }

    const char* m_Name;
    const char* m_Overlay;
    const char* m_Expected;
    // The preference badge's state shown in the row.
    const char* m_Badge;
};

class ManagerPowerButtonTest : public ManagerPowerTest, public ::testing::WithParamInterface<FitCase>
{
protected:
    Options GetOptions() const override
    {
        Options options = ManagerPowerTest::GetOptions();
        if (*GetParam().m_Overlay != '\0')
            options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/managers/" +
                                         GetParam().m_Overlay);
        return options;
    }

    void OpenStand()
    {
        ASSERT_TRUE(TapWorld(Find("TestStand")));
        ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    }
};

TEST_P(ManagerPowerButtonTest, AReadyManagerMayBeUsedAtAStationItLikesOrWhenUnlikedStationsMayBeBoosted)
{
    Assign("mgr_ava");
    OpenStand();
    EXPECT_EQ(ButtonState(), GetParam().m_Expected) << GetParam().m_Name;
    EXPECT_EQ(Shown(std::string(POWER_BUTTON) + "/Info"),
              std::string(GetParam().m_Expected) == "locked Disable")
        << GetParam().m_Name;
    EXPECT_EQ(TextAt(std::string(POWER_BUTTON) + "/Multiplier"), "x2.00");
    for (const char* badge : {"Satisfied", "Unsatisfied", "Unassigned", "Recommended"})
        EXPECT_EQ(Shown(std::string("StationDisplay/Manager/WithManager/Preference/") + badge),
                  std::string(badge) == GetParam().m_Badge)
            << GetParam().m_Name << ": " << badge;
}

INSTANTIATE_TEST_SUITE_P(Fit, ManagerPowerButtonTest,
                         ::testing::Values(FitCase{"unliked stand", "", "locked Disable", "Unsatisfied"},
                                           FitCase{"unliked stand, unliked stations may be boosted",
                                                   "BoostUnliked", "interactive Enable", "Unsatisfied"},
                                           FitCase{"liked stand", "MoviesStand", "interactive Enable",
                                                   "Satisfied"}),
                         [](const ::testing::TestParamInfo<FitCase>& row)
                         { return "Case" + std::to_string(row.index); });

class ManagerPowerLikedButtonTest : public ManagerPowerTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ManagerPowerTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/managers/MoviesStand");
        return options;
    }
};

TEST_F(ManagerPowerLikedButtonTest, TheButtonShowsEachStateAndADoubleTapSendsOneActivation)
{
    Assign("mgr_ava");
    ASSERT_TRUE(TapWorld(Find("TestStand")));
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    ASSERT_EQ(ButtonState(), "interactive Enable");
    const std::string before = TextAt("StationDisplay/Stats/Duration");

    ASSERT_TRUE(Tap(POWER_BUTTON));
    // The second tap of a double tap finds the button locked.
    EXPECT_FALSE(Driver().Tap(POWER_BUTTON).Tapped);
    RunFrames(1);
    EXPECT_EQ(Script().Calls("CommandActivateManagerPower").size(), 1u);
    EXPECT_EQ(Script().Calls("CommandActivateManagerPower")[0].m_Args[2], "\"StationDisplay\"");
    EXPECT_EQ(ButtonState(), "locked BoostActive");
    EXPECT_EQ(TextAt(std::string(POWER_BUTTON) + "/Timer"), "1:00");
    // The screen shows the stand's stats with the power.
    EXPECT_NE(TextAt("StationDisplay/Stats/Duration"), before);

    MoveServerTime(61);
    RunFrames(1);
    EXPECT_EQ(ButtonState(), "locked CooldownActive");
    EXPECT_EQ(TextAt("StationDisplay/Stats/Duration"), before);
    MoveServerTime(300);
    RunFrames(2);
    EXPECT_EQ(ButtonState(), "interactive Enable");
}

TEST_F(ManagerPowerLikedButtonTest, APressWhileThePowerRunsWarnsAndStillSendsTheActivation)
{
    Assign("mgr_ava");
    ASSERT_TRUE(TapWorld(Find("TestStand")));
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    // The script's record says the power runs; the button was shown from the client's ready countdowns.
    SetStoredTimes("mgr_ava", Now() + 30, Now() + 300);
    Service()->GetBoostHandler("mgr_ava")->ActivatePower("");
    Clear();
    SetStoredTimes("mgr_ava", Now() - 5, Now() - 1);

    Find(POWER_BUTTON)->GetComponent<ManagerBoostButton>()->OnPress();

    const auto warnings = Script().Calls("CommandStrataWarning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].m_Args[0], "\"Manager Boost Time Not Elapsed\"");
    EXPECT_TRUE(Logged("Pressed button when boost is active"));
    EXPECT_EQ(Script().Calls("CommandActivateManagerPower").size(), 1u);
}

} // namespace

namespace
{
// The station screen's manager row without a manager: its label invites to assign one the player owns
// on the map, else to hire one.
TEST_F(ManagerPowerTest, TheRowWithoutAManagerInvitesToAssignOrToHire)
{
    ASSERT_TRUE(TapWorld(Find("TestStand")));
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    EXPECT_TRUE(Shown("StationDisplay/Manager/NoManager"));
    EXPECT_FALSE(Shown("StationDisplay/Manager/WithManager"));
    EXPECT_EQ(TextAt("StationDisplay/Manager/NoManager/Label"), "ASSIGN MANAGER");
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("StationDisplay"); }, 120));

    RunCommand("team['Map_StationTest']['managers']['data'] = {}");
    RunFrames(60);
    ASSERT_TRUE(TapWorld(Find("TestStand")));
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    EXPECT_EQ(TextAt("StationDisplay/Manager/NoManager/Label"), "HIRE MANAGER");
}

TEST_F(ManagerPowerTest, TheRowOpensTheSlotsManagerScreenWhichHandsBackTheNewManager)
{
    ASSERT_TRUE(TapWorld(Find("TestStand")));
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    ASSERT_TRUE(TapRegistered("StationDisplay/ManagerAssign"));
    ASSERT_TRUE(UntilShown("ManagerDisplay")) << ViewText();
    auto* slot =
        Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerDisplay")->GetScreen<ManagerDisplay>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->StationID(), "TestStand");
    EXPECT_EQ(slot->StationIndex(), 0);
    EXPECT_TRUE(slot->HasManagerChange());
    EXPECT_TRUE(slot->HasBoostChange());

    // The manager screen assigns a manager and hands it back: the row shows it with its power.
    Manager("mgr_ava").AssignManager("TestStand", 0, false);
    slot->ChangeManager(&Manager("mgr_ava"));
    RunFrames(1);
    EXPECT_TRUE(Shown("StationDisplay/Manager/WithManager"));
    EXPECT_FALSE(Shown("StationDisplay/Manager/NoManager"));
    EXPECT_EQ(TextAt(std::string(POWER_BUTTON) + "/Multiplier"), "x2.00");
}

TEST_F(ManagerPowerTest, ATapOnTheFigureOpensTheManagerScreenOfItsStation)
{
    Assign("mgr_ava");
    const ManagerWorld* slotInWorld = Find("TestStand/Manager")->GetComponent<ManagerWorld>();
    ASSERT_NE(slotInWorld->Figure(), nullptr);
    ASSERT_TRUE(TapWorld(slotInWorld->Figure()));
    ASSERT_TRUE(UntilShown("ManagerDisplay")) << ViewText();
    auto* slot =
        Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerDisplay")->GetScreen<ManagerDisplay>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->ManagerID(), "mgr_ava");
    EXPECT_EQ(slot->StationID(), "TestStand");
    EXPECT_EQ(slot->StationIndex(), 0);
    EXPECT_FALSE(ScreenShown("StationDisplay"));

    // Unassigned: the figure is gone and the stand can no longer be tapped through it.
    ASSERT_TRUE(TapRegistered("ManagerDisplay/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("ManagerDisplay"); }, 120));
    Manager("mgr_ava").UnassignManager("");
    RunFrames(1);
    EXPECT_EQ(slotInWorld->Figure(), nullptr);
    EXPECT_FALSE(slotInWorld->CanSelect());
}
} // namespace

namespace
{
class ManagerPowerNoCooldownLookTest : public ManagerPowerTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ManagerPowerTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/managers/NoCooldownLook");
        return options;
    }

    static std::string SignState()
    {
        return Find(SIGN)->GetComponent<Engine::Animator>()->GetCurrentStateName();
    }
};

TEST_F(ManagerPowerNoCooldownLookTest, ASignWithoutItsCooldownLookPopsOutAndComesBackReady)
{
    Assign("mgr_ava");
    RunFrames(2);
    EXPECT_EQ(SignState(), "Shown");
    ASSERT_TRUE(TapWorld(Find(SIGN)));
    RunFrames(2);
    EXPECT_EQ(Look(), "Active");
    EXPECT_EQ(SignState(), "Shown");

    MoveServerTime(61);
    RunFrames(2);
    EXPECT_EQ(SignState(), "Hidden");
    EXPECT_NE(Look(), "Cooldown");
    EXPECT_FALSE(Find(SIGN)->GetComponent<ManagerBoostButtonWorld>()->CanSelect());

    MoveServerTime(300);
    RunFrames(2);
    EXPECT_EQ(Look(), "Ready");
    EXPECT_EQ(SignState(), "Shown");
    EXPECT_TRUE(Find(SIGN)->GetComponent<ManagerBoostButtonWorld>()->CanSelect());
}
} // namespace
