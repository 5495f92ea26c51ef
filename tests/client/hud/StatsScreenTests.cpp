// The stats screen on the game-screen fixture, opened by the HUD's stats button and used by taps on
// its tabs and rows. The test map starts with three stands (a theater here) and one kiosk (another
// station); the stand can have a fourth. The production-rate answer is the test's own, so that each
// case names its incomes and rates.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "hud/StationDisplay.h"
#include "hud/StationStatsBar.h"
#include "hud/StatsDisplay.h"
#include "hud/StatsHudButton.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using GameEvents::UIInteractionEvent;

// Each prefix ends in a slash because the cases append a row name and then a child, as in
// Row0/Best. Rows count from zero in both station lists.
const std::string THEATERS = "StatsDisplay/Pages/Stations/Theaters/List/";
const std::string OTHERS = "StatsDisplay/Pages/Stations/Other/List/";
const std::string TICKETS = "StatsDisplay/Pages/Overall/List/Tickets/Content/";
const std::string EARNINGS = "StatsDisplay/Pages/Overall/List/Earnings/";

// Fixture for driving the stats screen from a known set of rates. SetUp installs a default answer,
// and a case that needs other rates replaces it before opening the screen. Cases then tap through
// the interface and check three outputs: the texts and marks on screen, the interaction events on
// the recorded bus, and the figures the screen hands to analytics.
class StatsScreenTest : public ParkTest::GameScreenWorld
{
protected:
    // Appends to the list the base class returns, so the base's own overlays stay in place and the
    // test map's data comes after them.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StatsMap");
        return options;
    }
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would run on a half-built world.
        if (HasFatalFailure())
            return;
        // Recording starts before any case touches the screen, so the first view and click events
        // are in the list.
        Bus().Record<UIInteractionEvent>();
        // The lambda holds this fixture's pointer, so the listener must be removed before the
        // fixture goes away. TearDown does that with the ID kept here.
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
        // Amounts are per second, and a station's list is ordered by instance, so TestStand's
        // instance 0 earns 10. The map total of 2.0 is 1.5 steady plus 0.5 from boosts, which is
        // what the overall page's hourly figures rest on.
        Answer("{'TestStand': [10.0, 30.0, 30.0], 'TestKiosk': [5.0], 'map': 2.0, 'map_steady': 1.5,"
               " 'map_steady_no_collectibles': 1.0, 'map_steady_no_managers': 0.25,"
               " 'active_manager_earning_boost': 0.1, 'ad_earnings_boost': 0.2, 'event_earnings_boost': 0.05,"
               " 'capacity_per_sec': 0.5, 'arrival_per_sec': 0.25}");
    }
    void TearDown() override
    {
        // The world goes down first, so lines logged during its teardown still reach the listener.
        GameScreenWorld::TearDown();
        Engine::Debug::RemoveLogListener(m_LogListener);
    }

    // The script's production-rate answer, as a Python literal.
    static void Answer(const std::string& record)
    {
        // The record is pasted in as source, so it may hold expressions such as 600 / 3600.0,
        // which the script evaluates. Running this again defines the function anew and replaces
        // the earlier answer.
        RunScript("import qsdk\n@qsdk.function\ndef GetProductionRateData():\n    return " + record + "\n");
    }
    static StatsHudButton* Button()
    {
        Engine::GameObject* stats = Find("HUD/SideButtons/SideButtons/Stats");
        return stats != nullptr ? stats->GetComponent<StatsHudButton>() : nullptr;
    }
    static StatsDisplay* Screen()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/StatsDisplay");
        return id != nullptr ? id->GetScreen<StatsDisplay>() : nullptr;
    }
    // The stats button shown (the map runs no acts: after the offline earnings) and pressed.
    void OpenStats()
    {
        // The button stays hidden until this event, so the tap needs it first. Raising it again is
        // harmless, which lets one case open the screen several times.
        EventManager::Raise(GameEvents::PostOfflineEarnings());
        RunFrames(1);
        ASSERT_TRUE(TapRegistered("HUD/Stats"));
        ASSERT_TRUE(UntilShown("StatsDisplay")) << ViewText();
    }
    void CloseStats()
    {
        ASSERT_TRUE(TapRegistered("StatsDisplay/Close"));
        // Waits at most 240 frames for the screen to go, then lets 60 more pass before the caller
        // may open it again.
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("StatsDisplay"); }, 240));
        RunFrames(60);
    }
    std::vector<std::string> Interactions()
    {
        // Keys keep the order in which the events were recorded, so front() is the first event and
        // back() the latest.
        std::vector<std::string> keys;
        for (const UIInteractionEvent& e : Bus().Records<UIInteractionEvent>())
            keys.push_back(e.m_EventKey);
        return keys;
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // Needs an existing screen. A name that is not reported gives -1, which keeps a missing figure
    // apart from a real zero.
    static std::int32_t Reported(const std::string& key)
    {
        for (const auto& [name, value] : Screen()->AnalyticStats())
            if (name == key)
                return value;
        return -1;
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(StatsScreenTest, TheButtonShowsOnceAllowedAndStaysShown)
{
    ASSERT_NE(Button(), nullptr) << ViewText();
    // Without acts the button waits for the offline earnings.
    EXPECT_FALSE(Shown("HUD/SideButtons/SideButtons/Stats"));
    EXPECT_FALSE(Button()->IsEnabled());
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_TRUE(Shown("HUD/SideButtons/SideButtons/Stats"));
    // Neither a second check nor a second event may toggle the button back to hidden.
    Button()->CheckEnabled();
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_TRUE(Shown("HUD/SideButtons/SideButtons/Stats"));
}

TEST_F(StatsScreenTest, TheStationsPageMarksTheBestAndWorstEarnersAndEndsWithTheOfficeRow)
{
    OpenStats();
    // The whole list is compared, so the order counts: the page's view event comes before the
    // event of the click that opened it. Nothing else may be recorded.
    EXPECT_EQ(Interactions(), (std::vector<std::string>{"view-stats-stations", "click-hud-stats"}));
    // Three theater rows: of the equal 30s the first is best, the 10 is worst; the fourth stand still
    // to build is the office row; the id the map does not have takes no row.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const std::string row = THEATERS + "Row" + std::to_string(i);
        EXPECT_TRUE(Shown(row));
        // The number on the icon is one-based while rows and instances count from zero: Row0 shows
        // 1.
        EXPECT_EQ(TextAt(row + "/Icon/Number"), std::to_string(i + 1));
        EXPECT_NE(TextAt(row + "/Stat").find("/hr"), std::string::npos);
        EXPECT_EQ(Shown(row + "/Best"), i == 1);
        EXPECT_EQ(Shown(row + "/Worst"), i == 0);
    }
    EXPECT_TRUE(Shown(THEATERS + "Row3/Unlock"));
    EXPECT_EQ(TextAt(THEATERS + "Row3/Unlock/Label"), "Build one more station");
    EXPECT_FALSE(Shown(THEATERS + "Row4"));
    // One kiosk on the other page: a single row takes no marks.
    ASSERT_TRUE(TapRegistered("StatsDisplay/OtherTab"));
    RunFrames(10);
    EXPECT_TRUE(Shown(OTHERS + "Row0"));
    EXPECT_FALSE(Shown(OTHERS + "Row0/Best"));
    EXPECT_FALSE(Shown(OTHERS + "Row0/Worst"));
    EXPECT_FALSE(Shown(OTHERS + "Row1"));
}

TEST_F(StatsScreenTest, AnInstanceUnderConstructionIsCountedWithTheStationsStillToBuild)
{
    // Puts instance 2 under construction for another 600 seconds. The instance key is a string,
    // and setdefault keeps whatever the map's record already holds.
    RunCommand("from features import maps, stations\n"
               "maps.ensure_map(team, maps.current_data_key(team)).setdefault(stations.CONSTRUCTION, {})"
               ".setdefault('TestStand', {})['2'] = qsdk.now() + 600");
    OpenStats();
    EXPECT_TRUE(Shown(THEATERS + "Row0"));
    EXPECT_TRUE(Shown(THEATERS + "Row1"));
    // Two rows: no marks. The unbuilt stand and the one being built make two.
    for (const char* row : {"Row0", "Row1"})
    {
        // These two earn 10 and 30, so the missing marks come from the number of rows and not from
        // a tie.
        EXPECT_FALSE(Shown(THEATERS + row + "/Best"));
        EXPECT_FALSE(Shown(THEATERS + row + "/Worst"));
    }
    // The unlock row follows the last built stand. Of four possible stands two are built, so it
    // moves up to Row2 and its label counts 4 - 2 = 2.
    EXPECT_TRUE(Shown(THEATERS + "Row2/Unlock"));
    EXPECT_EQ(TextAt(THEATERS + "Row2/Unlock/Label"), "Build 2 more stations");
    EXPECT_FALSE(Shown(THEATERS + "Row3"));
}

TEST_F(StatsScreenTest, ARowTapClosesTheScreenAndOpensThatInstancesStationScreen)
{
    OpenStats();
    ASSERT_TRUE(Tap(THEATERS + "Row2"));
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    EXPECT_FALSE(ScreenShown("StatsDisplay"));
    auto* station =
        Engine::Resources::Load<ScreenIDObject>("ui/ids/StationDisplay")->GetScreen<StationDisplay>();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->StationID(), "TestStand");
    // The index is the zero-based instance, so Row2, whose icon shows 3, opens instance 2.
    EXPECT_EQ(station->StationIndex(), 2);
}

TEST_F(StatsScreenTest, TheOverallPageShowsHourlyEarningsBySourceAndReportsThem)
{
    OpenStats();
    ASSERT_TRUE(TapRegistered("StatsDisplay/OverallTab"));
    RunFrames(10);
    // Opening the screen has already recorded the stations view and the click, so the tab's event
    // is the last one.
    EXPECT_EQ(Interactions().back(), "view-stats-overall");
    EXPECT_EQ(TextAt("StatsDisplay/Pages/Overall/List/Acts/Value"), "0/0");
    // Three stands and the kiosk are built, out of four stands and one kiosk.
    EXPECT_EQ(TextAt("StatsDisplay/Pages/Overall/List/StationsUnlocked/Value"), "4/5");
    // Per second from the script, per hour on the screen.
    const std::vector<std::pair<std::string, std::string>> earnings = {
        {"Overall", "7,200.00/hr"},
        {"Steady/Content/Steady", "5,400.00/hr"},
        {"Steady/Content/Stations", "3,600.00/hr"},
        {"Steady/Content/Managers", "900.00/hr"},
        {"Steady/Content/Collectibles", "900.00/hr"},
        {"Boost/Content/Boosts", "1,800.00/hr"},
        {"Boost/Content/ActiveManager", "360.00/hr"},
        {"Boost/Content/TwoTimesAd", "720.00/hr"},
        {"Boost/Content/Event", "180.00/hr"},
    };
    // Steady is made up of its three parts, 3,600 + 900 + 900 = 5,400. Boosts is the rest of the
    // total, 7,200 - 5,400 = 1,800, and not the sum of the three boosts listed under it, which is
    // 1,260.
    for (const auto& [row, value] : earnings)
    {
        SCOPED_TRACE(row);
        const std::string text = TextAt(EARNINGS + row + "/Value");
        // Only the end of the text is compared, as something may stand before the amount. A text
        // shorter than the value would make the subtraction below wrap around and substr throw, so
        // this check has to be fatal.
        ASSERT_GE(text.size(), value.size());
        EXPECT_EQ(text.substr(text.size() - value.size()), value);
    }
    // The leading space pins the whole number, so 11,800/hr would not pass. 0.5 per second times
    // 3,600 is 1,800, and 0.25 gives 900.
    EXPECT_NE(TextAt(TICKETS + "Tickets/Value").find(" 1,800/hr"), std::string::npos);
    EXPECT_NE(TextAt(TICKETS + "Arrivals/Value").find(" 900/hr"), std::string::npos);
    EXPECT_EQ(Reported("tickets_sold_per_hour"), 1800);
    EXPECT_EQ(Reported("customers_arrival_per_hour"), 900);
    EXPECT_EQ(Reported("earnings_per_hour_stations_upgrades"), 3600);
    EXPECT_EQ(Reported("earnings_per_hour_boosts"), 1800);
}

TEST_F(StatsScreenTest, TheTurnedAwayBadgeIsGreenBelowTheThresholdAndRedFromIt)
{
    struct Case
    {
        const char* Name;
        const char* Rates;
        const char* Shown;
        bool Red;
    };
    // Per hour: tickets 600 and arrivals 500 (none turned away), 625 (25, below 50), 660 (60).
    const Case cases[] = {
        {"more tickets than arrivals", "'capacity_per_sec': 600 / 3600.0, 'arrival_per_sec': 500 / 3600.0",
         "0/hr", false},
        {"below the threshold", "'capacity_per_sec': 600 / 3600.0, 'arrival_per_sec': 625 / 3600.0", "25/hr",
         false},
        {"over the threshold", "'capacity_per_sec': 600 / 3600.0, 'arrival_per_sec': 660 / 3600.0", "60/hr",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Only the two ticket rates are given here, so the screen also has to open without any
        // earnings in the answer.
        Answer(std::string("{") + c.Rates + "}");
        OpenStats();
        ASSERT_TRUE(TapRegistered("StatsDisplay/OverallTab"));
        RunFrames(10);
        // Turned away is arrivals minus tickets and never below zero: 500 - 600 shows 0/hr, 625 -
        // 600 shows 25/hr.
        EXPECT_EQ(TextAt(TICKETS + "TurnedAway/Value"), c.Shown);
        const auto* badge = Find("StatsDisplay/Pages/Overall/List/Tickets/Content/TurnedAway/Badge")
                                ->GetComponent<Engine::UI::Image>();
        // Half of the red channel is enough to tell the two badge colours apart without fixing
        // their exact shades.
        EXPECT_EQ(badge->GetColor().r > 0.5f, c.Red);
        // The next case needs a fresh opening to show its own rates.
        CloseStats();
    }
}

TEST_F(StatsScreenTest, OpenTabNamesAPageAndAnUnknownNameKeepsTheStationsPage)
{
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    // The arguments come as pairs of a name and its value.
    OpenScreen("StatsDisplay", {std::string("OpenTab"), std::string("OverallTab")}, false);
    ASSERT_TRUE(UntilShown("StatsDisplay"));
    EXPECT_TRUE(Shown("StatsDisplay/Pages/Overall"));
    EXPECT_FALSE(Shown("StatsDisplay/Pages/Stations"));
    // The first event is already the overall view, so the stations page is not reported on the way
    // there.
    EXPECT_EQ(Interactions().front(), "view-stats-overall");
    CloseStats();
    // Drops the first opening's events, so that front() below belongs to the second one.
    Bus().Clear();
    // The unknown page name falls back to the stations page, while the valid station tab beside it
    // is still followed.
    OpenScreen("StatsDisplay", {std::string("OpenTab"), std::string("Nowhere"), std::string("OpenStationTab"),
                                std::string("OtherTab")});
    ASSERT_TRUE(UntilShown("StatsDisplay"));
    EXPECT_TRUE(Shown("StatsDisplay/Pages/Stations"));
    EXPECT_TRUE(Shown("StatsDisplay/Pages/Stations/Other"));
    EXPECT_FALSE(Shown("StatsDisplay/Pages/Stations/Theaters"));
    EXPECT_EQ(Interactions().front(), "view-stats-stations");
}

TEST_F(StatsScreenTest, AnUnreadableRateAnswerShowsZerosAndTheScreenStaysUsable)
{
    // The answer is a plain string where the screen expects a record of rates.
    RunScript("import qsdk\n@qsdk.function\ndef GetProductionRateData():\n    return 'not a record'\n");
    OpenStats();
    EXPECT_TRUE(Shown(THEATERS + "Row0"));
    // The space before the zero keeps an amount such as 10.00/hr from matching.
    EXPECT_NE(TextAt(THEATERS + "Row0/Stat").find(" 0.00/hr"), std::string::npos)
        << TextAt(THEATERS + "Row0/Stat");
    // Zero and not -1: the figure is still reported when the rates cannot be read.
    EXPECT_EQ(Reported("tickets_sold_per_hour"), 0);
    CloseStats();
}
} // namespace
