// The developer menu's tabs for gold drops, offers, platform services, progress, managers, tutorials,
// languages, the device and the simulations, pressed as the console presses them, with what the
// backend's rules change in the team document and what the bus hears.

#include "qsdkplugin/TestControl.h"
#include "support/DevMenuParkTest.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/DebugMenuButtonData.h"
#include "devtools/DebugPopup.h"
#include "devtools/DevConsole.h"
#include "devtools/GameDebugMenuData.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "simulation/SimManager.h"
#include "stations/Station.h"
#include "store/AdManager.h"
#include "world/CustomEventMapPrefabData.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives the developer menu with console commands and checks the outcome in the backend's team
// document, in the script calls that Script() records and in the events that Bus() records. Run
// opens a tab or presses "Tab / Label", and Labels and Shown then read the buttons on display.
// Button labels are fixed when the menu is built, so a test that changes the state calls Reopen
// before it reads them again. A recorder must be started before the press it is to catch. The
// fixture at the end inherits the helpers and adds one more overlay.
class GameDebugMenuTabsTest : public DevMenuTest::DevMenuParkTest
{
protected:
    // A derived fixture calls this and pushes its own overlay after it, so DevMenuMap stays in the
    // list ahead of the addition.
    Options GetOptions() const override
    {
        Options options;
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/devtools/DevMenuMap");
        return options;
    }
    void TearDown() override
    {
        // The ignore flag belongs to EventManager as a class and outlives the test object. One
        // test here switches it on by pressing a button; left on, it would keep events from the
        // bus in whatever test runs next.
        EventManager::IgnoreRaisedEvents(false);
        DevMenuParkTest::TearDown();
    }
    // The labels the panel draws for a tab.
    std::vector<std::string> Labels(const std::string& tab)
    {
        // A bare tab name opens the tab without pressing anything, so the buttons read below are
        // those of this tab, in panel order.
        Run(tab);
        std::vector<std::string> labels;
        for (const DebugMenuButton& button : m_Menu->ButtonsShown())
            labels.push_back(button.m_Text.Text);
        return labels;
    }
    // Searches only the tab on display, so Labels or a press has to open the right tab first. The
    // label must match exactly, and the answer is null when nothing matches.
    const DebugMenuButton* Shown(const std::string& label) const
    {
        for (const DebugMenuButton& button : m_Menu->ButtonsShown())
            if (button.m_Text.Text == label)
                return &button;
        return nullptr;
    }
    bool MenuShown() const { return m_Menu->GetGameObject()->GetActiveSelf(); }
    // The menu opened again, as the player opens it: its tabs are built again.
    void Reopen()
    {
        // The switch off comes first so that the switch on is a real change even when the menu is
        // already showing. After a press that hid the menu, only the second call changes anything.
        m_Menu->GetGameObject()->SetActive(false);
        m_Menu->GetGameObject()->SetActive(true);
    }
    std::string Json(const std::string& function, std::initializer_list<QSDK::Param> args = {})
    {
        // The answer as text lets a test compare or search it whole. Strings keep their double
        // quotes in it, which is why a search for a station looks for the id with its quotes.
        return GameDebugMenuData::JSONToString(Call(function, args).GetJSONNode(), 0);
    }
    std::int64_t Number(const std::string& function, std::initializer_list<QSDK::Param> args,
                        std::initializer_list<std::string> path)
    {
        // The path is followed one key at a time from the root of the answer: {"level"} reads the
        // field "level", and an empty path would read the answer itself.
        QSDK::JSONNode node = Call(function, args).GetJSONNode();
        for (const std::string& key : path)
            node = node.Get(key);
        return node.GetLong();
    }
};

TEST_F(GameDebugMenuTabsTest, ProgressShortcutsChangeTheTeamThroughTheFeaturesRules)
{
    const std::int64_t now = GetWorldOptions().m_StartTime;
    // Both timers end 5000 seconds after the park's start time, so the backend answers 5000 before
    // the press and 0 after it. The exact figure relies on the park's clock still standing at
    // m_StartTime.
    RunCommand("team['BusService'] = {'NextBusTime': " + std::to_string(now + 5000) +
               "}\n"
               "team['CleaningService'] = {'CooldownEnd': " + std::to_string(now + 5000) + "}");
    struct Case
    {
        // Before and After are functions and not stored values, because each has to ask the
        // backend at its own moment, on either side of the press.
        const char* Press;
        std::function<bool()> Before;
        std::function<bool()> After;
    };
    // Level 0 means locked and level 1 freshly unlocked. The maximum is asked of the backend too,
    // so the rows hold whatever the manager data sets as the top level.
    const auto level = [&](const char* id) { return Number("GetCollectibleData", {id}, {"level"}); };
    const auto managerLevel = [&](const char* id) { return Number("GetManagerStat", {id}, {"level"}); };
    const auto maxLevel = [&](const char* id) { return Number("GetManagerStat", {id}, {"max_level"}); };
    // A manager owned on this map, through "Award Manager 1" of the selected manager.
    Run("Managers / Select mgr_ava");
    // Selecting only remembers the manager; the award then makes it owned. The max-level press
    // passes over managers that are not owned, so without this line mgr_ava would stay below its
    // maximum.
    Run("Managers / Award Manager 1");
    // The rows share one team document and run in order. The last row's Before also shows that the
    // max-level press of the row above left the unowned mgr_dee at level 0.
    const Case cases[] = {
        {"Gameplay / Trigger Bus Service", [&] { return Call("GetTimeUntilNextBus").GetLong() == 5000; },
         [&] { return Call("GetTimeUntilNextBus").GetLong() == 0; }},
        {"Gameplay / Reset Cleaning Service",
         [&] { return Call("GetCleaningServiceCooldownRemaining").GetLong() == 5000; },
         [&] { return Call("GetCleaningServiceCooldownRemaining").GetLong() == 0; }},
        {"QA Panel / Max Level All Managers", [&] { return managerLevel("mgr_ava") < maxLevel("mgr_ava"); },
         [&] { return managerLevel("mgr_ava") == maxLevel("mgr_ava") && !Call("CanLevelUpManager", {"mgr_ava"}).GetBool(); }},
        // Every collectible that can be owned unlocks; the one not out yet stays locked.
        {"Misc / Unlock All Collectibles",
         [&] { return level("Poster_Popcorn") == 0 && level("Car_Hearse") == 0 && managerLevel("mgr_dee") == 0; },
         [&] {
             return level("Poster_Popcorn") == 1 && level("Car_Hearse") == 1 && level("Customer_Robot") == 0 &&
                    managerLevel("mgr_dee") == 1;
         }},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.Before()) << c.Press;
        Run(c.Press);
        // A label the menu does not know prints an "unknown button" line and not a press, so a
        // renamed button fails here under its own name.
        EXPECT_THAT(m_Output.at(0), HasSubstr("pressed")) << c.Press;
        EXPECT_TRUE(c.After()) << c.Press;
    }
}

TEST_F(GameDebugMenuTabsTest, CompleteAllActsMaxesTheUpgradesClaimsEveryQuestAndActWithRewardsAndReboots)
{
    Script().Record({"DebugCommandMaxUpgrade", "DebugCommandClaimAllActs"});
    // The balance before the press is kept because the reward is checked as a difference and not
    // as a fixed total.
    const double premium = Currency::GetCurrency("Premium");
    EXPECT_EQ(Call("GetClaimedActsCount").GetLong(), 0);
    Run("Misc / Complete All Acts");
    // One empty string means exactly one call, made with no arguments. An empty list would mean
    // that no call was made.
    EXPECT_THAT(ArgsOf("DebugCommandMaxUpgrade"), ElementsAre(""));
    // The argument 1 goes with paid rewards: the premium rises below. The next test sends 0 with
    // the quest command and the balance does not move.
    EXPECT_THAT(ArgsOf("DebugCommandClaimAllActs"), ElementsAre("1"));
    EXPECT_EQ(Call("GetClaimedActsCount").GetLong(), 1);
    EXPECT_EQ(Call("GetClaimedQuestCount").GetLong(), 2);
    // Both quests' and the act's premium (5 + 10), through the rewards' grant rules.
    RunCommand("assert team['Currencies']['Premium'] == " + std::to_string(premium + 15) + ", team['Currencies']");
    // Every upgrade of the owned stands at the top of its range.
    EXPECT_FALSE(Call("CanUpgradeStation", {"TestStand", std::int64_t{0}, "Counters"}).GetJSONNode().Get("CanAfford").GetBool());
    EXPECT_FALSE(Call("CanUpgradeStation", {"TestStand", std::int64_t{0}, "Sign"}).GetJSONNode().Get("CanAfford").GetBool());
    EXPECT_FALSE(MenuShown());
}

TEST_F(GameDebugMenuTabsTest, CompleteAllQuestsGrantsWhileEventUnlockingClaimsWithoutRewards)
{
    RunCommand("team['Currencies']['Regular'] = 1000000000");
    // Premium starts at exactly 0, so the final assert would catch a single quest that paid out.
    RunCommand("team['Currencies']['Premium'] = 0");
    Script().Record({"DebugCommandClaimAllQuests", "CommandSetCurrentMap", "DebugCommandTimeTravel"});
    GameDebugMenuData::EventUnlocking();
    // Two elements stand for two calls, each with 0.
    EXPECT_THAT(ArgsOf("DebugCommandClaimAllQuests"), ElementsAre("0", "0"));
    EXPECT_THAT(ArgsOf("CommandSetCurrentMap"), ElementsAre("\"Map_002\""));
    // No live event runs or is coming in this park: the clock stays.
    EXPECT_THAT(ArgsOf("DebugCommandTimeTravel"), IsEmpty());
    RunCommand("assert team['Currencies']['Premium'] == 0, team['Currencies']");
}

TEST_F(GameDebugMenuTabsTest, EventUnlockingMovesTheClockBackToTheEarliestStartOfAnEventAlreadyRunning)
{
    // The script's schedule: one event started an hour ago, one to start in two hours.
    const std::int64_t now = GetWorldOptions().m_StartTime;
    // Four methods of the backend's class are replaced and the originals kept on the module. They
    // are taken from the class's __dict__ and not by attribute access, so that setattr later puts
    // back the very same objects, any staticmethod or similar wrapper included.
    RunScript("from features import events\n"
              "M = events.EventsManager\n"
              "events._test_saved = {n: M.__dict__[n] for n in ('get_active_events_now_and_future', "
              "'get_coming_events_now_and_future', 'get_start_time', 'get_end_time')}\n"
              "M.get_active_events_now_and_future = lambda self: ['Event_Running', 'Event_Later']\n"
              "M.get_coming_events_now_and_future = lambda self: []\n"
              "M.get_start_time = lambda self, key: " + std::to_string(now - 3600) + " if key == 'Event_Running' else " +
              std::to_string(now + 7200) + "\n"
              "M.get_end_time = lambda self, key: " + std::to_string(now + 86400) + "\n");
    // The client's manager is set up again after the patch, so that it works from the scripted
    // schedule, and once more after the originals return, so that the two invented events do not
    // linger.
    EventsManager::Initialize();
    Script().Record({"DebugCommandTimeTravel"});
    GameDebugMenuData::EventUnlocking();
    // The originals go back before the result is checked. A patched class left behind could hand
    // its two invented events to later work on the same backend.
    RunScript("from features import events\n"
              "for n, f in events._test_saved.items():\n"
              "    setattr(events.EventsManager, n, f)\n");
    EventsManager::Initialize();
    // The starts are now - 3600 and now + 7200. The earlier one lies in the past, so the offset
    // sent is -3600: the clock goes back to the moment Event_Running began.
    EXPECT_THAT(ArgsOf("DebugCommandTimeTravel"), ElementsAre("-3600.0, 1"));
}

TEST_F(GameDebugMenuTabsTest, ManagerSelectionsAssignAtTheLastSelectedStationOrTheTicketBooth)
{
    // The map's stand listed by the simulation, as an event map's placement lists its stations.
    SimManager::Instance()->SetCustomEventMapPrefabData(FindStation("TestStand", 0)->GetGameObject(),
                                                        ECustomEventPrefabType::Station);
    // The stand's button exists only after a rebuild, because the menu was first built before the
    // stand was listed. Without this, "Select TestStand 0" would be an unknown button.
    Reopen();
    Script().Record({"CommandAssignManager"});
    Run("Managers / Select mgr_bo");
    Run("Managers / Award Manager 1");
    // No station has been selected yet, so the header already shows the fallback, TicketBooth 0,
    // which the first assignment uses.
    EXPECT_THAT(Output(), HasSubstr("dev> [Managers] Manager: mgr_bo station: TicketBooth 0\n"));
    Run("Managers / Assign Manager");
    Run("Managers / Select TestStand 0");
    Run("Managers / Assign Manager");
    // The same button is pressed twice and only the selection between the presses differs, so the
    // first call names the booth and the second the stand. The manager stays selected throughout.
    EXPECT_THAT(ArgsOf("CommandAssignManager"),
                ElementsAre("\"mgr_bo\", \"TicketBooth\", 0", "\"mgr_bo\", \"TestStand\", 0"));
    EXPECT_THAT(Output(), HasSubstr("dev> [Managers] Manager: mgr_bo station: TestStand 0\n"));
    // The selections are sorted manager ids, then the map's stands.
    const std::vector<std::string> labels = Labels("Managers");
    EXPECT_THAT(labels, Contains("Select mgr_ava"));
    EXPECT_THAT(labels, Contains("Select TestStand 0"));
    // The owned manager stands at the last selected stand.
    EXPECT_EQ(Json("GetManagerStat", {"mgr_bo"}).find("\"TestStand\"") != std::string::npos, true);
}

TEST_F(GameDebugMenuTabsTest, ManagerBoxesArePaidWhenPurchasedAndFreeWhenGrantedOnlyWithTheDeveloperCommands)
{
    Bus().Record<GameEvents::GachaPurchasedEvent>();
    RunCommand("team['Currencies']['Regular'] = 2000");
    struct Case
    {
        const char* Press;
        const char* Gacha;
        double Regular;
    };
    // The rows share one balance. The purchase takes 500 of the 2000, and the two grants must
    // leave the 1500 as it is.
    const Case cases[] = {
        {"Managers / Purchase Regular", "ManagerBox_Cash", 1500},
        {"Managers / Grant Regular", "ManagerBox_Cash", 1500},
        {"Managers / Grant Legendary", "ManagerBox_Legendary", 1500},
    };
    for (const Case& c : cases)
    {
        // Cleared before each press, so that the count of one and the record at index 0 belong to
        // this row alone.
        Bus().Clear();
        Run(c.Press);
        // An ASSERT and not an EXPECT, because the next line reads the first record and must not
        // run on an empty list.
        ASSERT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 1u) << c.Press;
        const auto& event = Bus().Records<GameEvents::GachaPurchasedEvent>()[0];
        EXPECT_EQ(event.m_GachaID, c.Gacha) << c.Press;
        EXPECT_EQ(event.m_rewardData.GetChildCount(), 1) << c.Press;
        EXPECT_DOUBLE_EQ(Currency::GetCurrency("Regular"), c.Regular) << c.Press;
    }
    // With the developer commands off the free box is refused and nothing is raised.
    QSDKTest_SetDebugCommandsEnabled(0);
    Bus().Clear();
    // The whole answer is kept as text, so the comparison after the press notices a manager gained
    // or changed in any field, and not just a missing event.
    const std::string before = Json("GetManagerSortRecords", {"Map_StationTest"});
    Run("Managers / Grant Regular");
    EXPECT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 0u);
    EXPECT_EQ(Json("GetManagerSortRecords", {"Map_StationTest"}), before);
}

TEST_F(GameDebugMenuTabsTest, AMythicManagerIsGrantedUnlessOwnedAtItsMaximumLevel)
{
    Bus().Record<GameEvents::ManagerAvailabilityChanged>();
    Script().Record({"CommandGrantManager"});
    EXPECT_THAT(Labels("Mythics"), ElementsAre("mgr_dee"));
    EXPECT_TRUE(Shown("mgr_dee")->m_Image.Shown) << "with its portrait";
    // The first press makes mgr_dee owned. The second meets it owned but below its maximum, where
    // the button still sends the command, hence two calls.
    Run("Mythics / mgr_dee");
    Run("Mythics / mgr_dee");
    EXPECT_EQ(Script().Calls("CommandGrantManager").size(), 2u) << "owned below its maximum: granted again";
    Run("QA Panel / Max Level All Managers");
    // Both recorders drop the two earlier grants but go on recording, so the checks below speak
    // only of the press that follows.
    Script().Clear();
    Bus().Clear();
    Run("Mythics / mgr_dee");
    EXPECT_THAT(Script().Calls("CommandGrantManager"), IsEmpty());
    EXPECT_EQ(Bus().Count<GameEvents::ManagerAvailabilityChanged>(), 0u);
    EXPECT_EQ(Number("GetManagerStat", {"mgr_dee"}, {"level"}), Number("GetManagerStat", {"mgr_dee"}, {"max_level"}));
}

TEST_F(GameDebugMenuTabsTest, GoldDropsListTheActiveCardsAndAnEmptyAnswerLeavesTheTabEmpty)
{
    EXPECT_THAT(Labels("Gold Drops"), IsEmpty());
    EXPECT_THAT(Output(), HasSubstr("dev>   (no buttons)"));
    // The key golddrop_small_1 names this one drop and DropId its kind. The button is labelled
    // with the key, so two drops of one kind would have separate buttons.
    RunCommand("team['GoldDrops'] = {'golddrop_small_1': {'DropId': 'golddrop_small', 'StartDate': 0, 'Interval': "
               "86400, 'Remaining': 3, 'LastClaim': 0, 'Claimed': []}}");
    Reopen();
    EXPECT_THAT(Labels("Gold Drops"), ElementsAre("Claim: golddrop_small_1"));
    Run("Gold Drops / Claim: golddrop_small_1");
    // A claim hides the menu, and the console then prints this line in place of a list of buttons.
    EXPECT_THAT(Output(), HasSubstr("dev> the menu is hidden"));

    // Registers a Python function under the name the tab asks for, so the answer is now None. The
    // tab has to come out empty and the log has to name the function that gave nothing.
    RunScript("import qsdk\n@qsdk.function('get_active_gold_drops')\ndef _none():\n    return None\n");
    // The capture has to exist before the menu is rebuilt, since the tab asks for the drops again
    // from that point on.
    Engine::LogCapture log;
    Reopen();
    EXPECT_THAT(Labels("Gold Drops"), IsEmpty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Gold Drops: \"get_active_gold_drops\" answered no drops"));
}

TEST_F(GameDebugMenuTabsTest, OffersAreLabelledWithBlanksColouredByTemplateAndTriggeredWithTheirIds)
{
    // The menu takes its offers from the manager, so the manager is set up first and the tabs are
    // rebuilt after it.
    SalesOffersManager::Initialize();
    Reopen();
    const std::vector<std::string> labels = Labels("Sales Offers");
    // The blanks stand in for the underscores of the ids: sao_starter_bundle is shown as "sao
    // starter bundle". The press further down still sends the id with its underscores.
    EXPECT_THAT(labels, ElementsAre("sao starter bundle", "sao event gems", "sao no node"));
    // Off an event map the event bundle is red on white; the others (a missing node too) white on black.
    EXPECT_FLOAT_EQ(Shown("sao event gems")->m_BackGroundImage.r, 1.0f);
    // Red at 1 would fit a white background as well. Blue tells them apart: 0 here, and 1 for the
    // offer without a node.
    EXPECT_FLOAT_EQ(Shown("sao event gems")->m_BackGroundImage.b, 0.0f);
    EXPECT_FLOAT_EQ(Shown("sao event gems")->m_BackGroundImage.a, 0.5f);
    EXPECT_FLOAT_EQ(Shown("sao event gems")->m_Text.Color.g, 1.0f);
    EXPECT_FLOAT_EQ(Shown("sao no node")->m_BackGroundImage.b, 1.0f);
    EXPECT_FLOAT_EQ(Shown("sao no node")->m_Text.Color.r, 0.0f);
    Script().Record({"DebugCommandForceTriggerSalesOffer"});
    Run("Sales Offers / sao starter bundle");
    // The match is on part of the argument text, so the command may carry more arguments than the
    // id.
    EXPECT_THAT(ArgsOf("DebugCommandForceTriggerSalesOffer"), Contains(HasSubstr("\"sao_starter_bundle\"")));
    EXPECT_FALSE(MenuShown());
}

TEST_F(GameDebugMenuTabsTest, ThirdPartyTogglesShowTheStateOfTheBuildAndVouchersAreGrantedByTheRules)
{
    AdManager::m_UseServerCallback = false;
    // The label holds the value the flag had when the tab was built, so the press has to name
    // "false" even though it turns the flag to true.
    Run("ThirdParty / Toggle ServerCallback false");
    EXPECT_TRUE(AdManager::m_UseServerCallback);
    EXPECT_THAT(Output(), HasSubstr("dev>   Toggle ServerCallback false\n")) << "the label waits for the next build";
    Reopen();
    EXPECT_THAT(Labels("ThirdParty"), Contains("Toggle ServerCallback true"));
    // The flag is static and would otherwise carry its new value into later tests.
    AdManager::m_UseServerCallback = false;
    for (const char* voucher : {"OfflineEarnings", "VidMult", "BusService", "CleaningService", "StationConstruction", "Vip"})
    {
        Run(std::string("ThirdParty / ") + voucher + " Video Voucher");
        // Button and currency are built from one stem: "Vip" gives the button "Vip Video Voucher"
        // and the currency "VipVideoReward". One press must leave a balance of exactly one.
        EXPECT_DOUBLE_EQ(Currency::GetCurrency(std::string(voucher) + "VideoReward"), 1.0) << voucher;
    }
}

TEST_F(GameDebugMenuTabsTest, MiscTogglesAndIgnoredEvents)
{
    Bus().Record<GameEvents::DEBUG_ToggleStationCompleteFX>();
    Bus().Record<GameEvents::ShowRewardsEvent>();
    EXPECT_THAT(Labels("Misc"), Contains("FPS-Hack: Toggle HardCoded Cmd Returns ON")) << "the flag is missing";
    Run("Misc / FPS-Hack: Toggle HardCoded Cmd Returns ON");
    // "is True" wants a real Python boolean; a stored 1 would fail.
    RunCommand("assert team['DebugHardCodedStationTransactionReturn'] is True");
    Reopen();
    EXPECT_THAT(Labels("Misc"), Contains("FPS-Hack: Toggle HardCoded Cmd Returns OFF"));

    Run("Misc / Show Acts Data");
    EXPECT_TRUE(MenuShown());
    // ON and OFF in these labels name what the press will do and not the present state, unlike the
    // server callback label, which shows its current value. Pressing OFF starts the ignoring, and
    // the rebuilt label then offers ON.
    Run("Misc / FPS-Hack: Toggle RaisedEvents OFF");
    EXPECT_TRUE(EventManager::IgnoreRaisedEvents());
    Reopen();
    EXPECT_THAT(Labels("Misc"), Contains("FPS-Hack: Toggle RaisedEvents ON"));
    Run("Misc / Toggle Station Complete FX");
    Reopen();
    Run("Misc / Test Customers Particle");
    EXPECT_EQ(Bus().Count<GameEvents::DEBUG_ToggleStationCompleteFX>(), 0u);
    EXPECT_EQ(Bus().Count<GameEvents::ShowRewardsEvent>(), 0u);
    // The same button is pressed again with the flag cleared. The single event it now raises shows
    // that the zero counts above came from the flag and not from a button that does nothing.
    EventManager::IgnoreRaisedEvents(false);
    Reopen();
    Run("Misc / Test Customers Particle");
    EXPECT_EQ(Bus().Count<GameEvents::ShowRewardsEvent>(), 1u);

    // A known value goes into the document so that the captured log can be searched for it: the
    // key must appear with its mask, and the value nowhere.
    RunCommand("team['PrivateCode'] = 'SECRET99'");
    Engine::LogCapture log;
    Reopen();
    Run("Misc / Print Team Doc");
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "\"PrivateCode\":\"<redacted>\""));
    EXPECT_FALSE(log.Contains(Engine::LogType::Log, "SECRET99"));
}

TEST_F(GameDebugMenuTabsTest, DeviceTabsLanguagesQualityAndAnimatorCulling)
{
    // The star marks the language in use.
    EXPECT_THAT(Labels("LOC"), Contains("*english"));
    // No quality profile matched this device: only the culling toggle.
    EXPECT_THAT(Labels("Perf"), ElementsAre("Toggle Animator Culling"));
    Engine::LogCapture log;
    Run("Perf / Toggle Animator Culling");
    // Culling starts switched on, so one press turns it off. AlwaysAnimate is the mode in which
    // animators keep running even when they are out of view.
    EXPECT_FALSE(Data()->s_AnimatorCullingEnabled);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Changing CullingMode to AlwaysAnimate on "));
}

TEST_F(GameDebugMenuTabsTest, SimulationsAreListedWithoutUnderscoreKeysAndNeedTheSimulatorScene)
{
    // A build without the scene "Simulator".
    std::filesystem::remove(PackageFolder() + "/scenes/Simulator.json");
    Reopen();
    EXPECT_THAT(Labels("Simulate"), ElementsAre("FirstMap", "AllMaps"));
    Engine::LogCapture log;
    // The button is still listed without the scene. The press ends in a warning, and the menu
    // stays up.
    Run("Simulate / FirstMap");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Simulate: this build has no scene \"Simulator\""));
    EXPECT_TRUE(MenuShown());
}

TEST_F(GameDebugMenuTabsTest, ActivateBoostSendsNothingWithoutAnOwnedBoostAndActivatesTheOneOwned)
{
    RunCommand("team['Boosts'] = {}");
    // BoostManager answers from its own inventory, so it has to be refreshed after each direct
    // change to the document, here and again below.
    BoostManager::RefreshProdBoosts();
    // The test stops here if a boost is left over, because the check for no calls would then say
    // nothing about an empty inventory.
    ASSERT_TRUE(BoostManager::GetInventoryProdBoosts().empty());
    Script().Record({"CommandActivateBoost"});
    GameDebugMenuData::ActivateBoost();
    EXPECT_THAT(Script().Calls("CommandActivateBoost"), IsEmpty());
    RunCommand("team['Boosts'] = {'Stock': {'earnings_2x': 1}}");
    BoostManager::RefreshProdBoosts();
    GameDebugMenuData::ActivateBoost();
    EXPECT_THAT(ArgsOf("CommandActivateBoost"), ElementsAre(HasSubstr("\"earnings_2x\"")));
}

TEST_F(GameDebugMenuTabsTest, TheDebugPopupWithoutItsScreenSaysSo)
{
    Engine::LogCapture log;
    // The missing screen is reported twice, by the return value for the caller and by a warning in
    // the log.
    EXPECT_FALSE(DebugPopup::Show("Title", "Body"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "DebugPopup: the screen manager holds no debug popup"));
}

class GameDebugMenuServicesOffTest : public GameDebugMenuTabsTest
{
protected:
    Options GetOptions() const override
    {
        // Starting from the parent's options keeps the DevMenuMap overlay; a fresh Options object
        // would lose it.
        Options options = GameDebugMenuTabsTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/devtools/ServicesOff");
        return options;
    }
};

TEST_F(GameDebugMenuServicesOffTest, QAPanelLeavesOutTheBusAndCleaningButtonsWhenTheirServicesAreOff)
{
    // "QA Panel" is the last list. With the services on it holds 66 buttons; without "Trigger Bus
    // Service", "Reset Cleaning Service" and "Trigger Cleaning Service" it holds 63.
    EXPECT_EQ(Data()->MenuLists.back().ButtonData.size(), 63u);
    const std::vector<std::string> gameplay = Labels("Gameplay");
    // A button that must remain is checked first, which shows that the tab was built and that the
    // absences below do not come from an empty one.
    EXPECT_THAT(gameplay, Contains("Trigger VIP"));
    EXPECT_THAT(gameplay, Not(Contains("Trigger Bus Service")));
    EXPECT_THAT(gameplay, Not(Contains("Reset Cleaning Service")));
    EXPECT_THAT(Labels("QA Panel"), Not(Contains("Trigger Cleaning Service")));
}
} // namespace
