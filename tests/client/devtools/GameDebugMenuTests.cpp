// The game's developer menu through the real rules: the tabs built with and without a map scene, the
// shared buttons, the team document's text (credentials redacted, the saved file owner-only), and each
// tab's buttons pressed as the panel presses them, with the script calls they make and what the
// backend and the bus see.

#include "qsdkplugin/TestControl.h"
#include "support/ClientTestSession.h"
#include "support/DevMenuParkTest.h"

#include "boot/BuildConfig.h"
#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/DebugMenuButtonData.h"
#include "devtools/DevConsole.h"
#include "devtools/GameDebugMenuData.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "world/CameraHandler.h"

#include "Engine/Application.h"
#include "Services/GamesServiceSignIn.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Presses the menu's buttons by console command, or calls GameDebugMenuData directly, and compares
// the result with the backend's answers, the recorded script calls, the bus events and the log.
// TabNames gives the tab labels in order for the tests that check which tabs were built. The
// tables of button presses run from top to bottom against one state, so a row's expected value
// includes the effect of the rows before it. Two tests stand apart from the park: the one for
// developer hosts starts a bare runtime of its own, and the one without a map scene builds the
// menu by hand on a plain client session.
std::vector<std::string> TabNames(const DebugMenu& menu)
{
    std::vector<std::string> names;
    for (const DebugMenuButton& tab : menu.TabButtons())
        names.push_back(tab.m_Text.Text);
    return names;
}

class GameDebugMenuTest : public DevMenuTest::DevMenuParkTest
{
protected:
    void SetBalance(const std::string& currency, double amount)
    {
        // Writes to the team document directly, so a test can choose its starting balance without
        // pressing a button. An amount of 25 arrives in Python as 25.000000. The name goes into
        // the quoted key as it stands, so it must hold no quote.
        RunCommand("team['Currencies']['" + currency + "'] = " + std::to_string(amount));
    }
};

TEST_F(GameDebugMenuTest, OnAMapAllEighteenTabsAreBuiltAndQAPanelHoldsTheSharedObjects)
{
    EXPECT_THAT(TabNames(*m_Menu),
                ElementsAre("Strata", "Strata Host", "Maps", "Time Travel", "Currency", "Gold Drops", "Sales Offers",
                            "ThirdParty", "Misc", "Gameplay", "Managers", "FTUE", "LOC", "CONTROLS", "Perf",
                            "Mythics", "Simulate", "QA Panel"));
    const auto& lists = Data()->MenuLists;
    const auto& qa = lists.back().ButtonData;
    // Stops the test on a wrong size, because the fixed positions up to 50 used further down would
    // otherwise reach past the end.
    ASSERT_EQ(qa.size(), 66u);
    // The result of the search is dereferenced at once, so the name must be one of the eighteen
    // tabs checked above.
    const auto tab = [&](const std::string& name) -> const DebugMenuList&
    { return *std::find_if(lists.begin(), lists.end(), [&](const DebugMenuList& l) { return l.Label == name; }); };
    // Hands back the shared pointer held by the tab, so callers can compare identity and not just
    // the text. It is empty when no label matches.
    const auto find = [&](const std::string& name, const std::string& label)
    {
        for (const auto& data : tab(name).ButtonData)
            if (data->m_Label == label)
                return data;
        return std::shared_ptr<DebugMenuButtonData>();
    };
    // The progress shortcuts and the services are the same objects in their own tab and in "QA Panel".
    for (const auto& [name, label] : std::vector<std::pair<std::string, std::string>>{
             {"Misc", "Max Upgrade"}, {"Misc", "Complete All Quests"}, {"Misc", "Complete All Acts"},
             {"FTUE", "Complete Tutorial"}, {"Misc", "Unlock All Collectibles"}, {"Gameplay", "Trigger VIP"},
             {"Gameplay", "Trigger Bus Service"}, {"Gameplay", "Reset Cleaning Service"},
             {"Gameplay", "Trigger Cleaning Service"}})
    {
        // The button is first proved to exist in its own tab. The next line then searches for that
        // very pointer, so a second button with the same label would not satisfy it.
        ASSERT_NE(find(name, label), nullptr) << label;
        EXPECT_TRUE(std::find(qa.begin(), qa.end(), find(name, label)) != qa.end()) << label;
    }
    std::vector<std::string> qaLabels;
    for (const auto& data : qa)
        qaLabels.push_back(data->m_Label);
    // The end position is exclusive, so this takes entries 40 to 49, ten buttons whose order is
    // part of the check.
    const std::vector<std::string> middle(qaLabels.begin() + 40, qaLabels.begin() + 50);
    EXPECT_THAT(middle, ElementsAre("Max Upgrade", "Complete All Quests", "Complete All Acts", "Complete Tutorial",
                                    "Unlock All Collectibles", "Max Level All Managers", "Trigger VIP",
                                    "Trigger Bus Service", "Reset Cleaning Service", "Trigger Cleaning Service"));
    const auto holds = [&](const std::shared_ptr<DebugMenuButtonData>& button)
    { return std::find(qa.begin(), qa.end(), button) != qa.end(); };
    // The same objects: "Delete Install", every time-travel button, the cash and premium buttons.
    EXPECT_TRUE(holds(lists[0].ButtonData[0]));
    // Lists are addressed by tab order: 0 is "Strata", 2 "Maps", 3 "Time Travel" and 4 "Currency".
    // Moving a tab means changing these indexes.
    for (const auto& button : lists[3].ButtonData)
        EXPECT_TRUE(holds(button)) << button->m_Label;
    // Tests both directions in one comparison: "Add Cash 100" has to be shared with the panel,
    // while "Add Boost Token" and "Remove All Cash" must not be.
    for (const auto& button : lists[4].ButtonData)
        EXPECT_EQ(holds(button), !button->m_Label.starts_with("Add Franchise Gold") &&
                                     !button->m_Label.starts_with("Remove All") &&
                                     !button->m_Label.ends_with("Token"))
            << button->m_Label;
    // The map buttons of "QA Panel" are objects of their own, the first ten of "Maps".
    for (const auto& button : lists[2].ButtonData)
        EXPECT_FALSE(holds(button)) << button->m_Label;
    // Entries 1 to 10 are the map buttons, so these two lines pin the first and the last of them.
    EXPECT_EQ(qa[1]->m_Label, "Set Map - Map_001");
    EXPECT_EQ(qa[10]->m_Label, "Set Map - SciFi");
    // The team id is copied to the clipboard once the first header is drawn.
    EXPECT_EQ(Engine::Application::GetClipboardText(), QSDK::Plugin::GetTeamId());
}

TEST_F(GameDebugMenuTest, JSONToStringWritesTheIndentedTextWithoutCommas)
{
    // The node is made by a Python function registered for this test, so it reaches the writer the
    // way a real backend answer does. It mixes a nested list, a number, a string and a boolean.
    RunScript("import qsdk\n@qsdk.function('TestDevNode')\ndef _node():\n    return {'a': [1, 'x'], 'b': True}\n");
    const QSDK::JSONNode node = Call("TestDevNode").GetJSONNode();
    // Each level is indented by two spaces, and the boolean keeps Python's spelling, True. The
    // text is meant for reading: without commas a JSON parser would reject it.
    EXPECT_EQ(GameDebugMenuData::JSONToString(node, 0), "{\n"
                                                         "  \"a\":[\n"
                                                         "    1\n"
                                                         "    \"x\"\n"
                                                         "  ]\n"
                                                         "  \"b\":True\n"
                                                         "}\n");
    // A node that holds nothing gives no text at all, not even a pair of braces.
    EXPECT_EQ(GameDebugMenuData::JSONToString(QSDK::JSONNode(), 0), "");
}

TEST_F(GameDebugMenuTest, TheTeamDocumentShownOrSavedHasItsCredentialsRedactedAndTheFileIsOwnerOnly)
{
    // One credential sits at the top level and one inside a nested object, next to a plain field.
    // The masking has to reach the inner one and leave its neighbour alone.
    RunCommand("team['PrivateCode'] = 'ABCD1234'\nteam['Linked'] = {'AuthToken': 'tok-999', 'Name': 'kept'}");
    Run("Strata / Show Team Doc");
    // The press opens the document's text, and this separate command prints it, one console line
    // for each line of text.
    Run("text");
    const std::string shown = Output();
    EXPECT_THAT(shown, HasSubstr("dev>   \"PrivateCode\":\"<redacted>\""));
    EXPECT_THAT(shown, HasSubstr("\"AuthToken\":\"<redacted>\""));
    EXPECT_THAT(shown, HasSubstr("\"Name\":\"kept\""));
    EXPECT_THAT(shown, Not(HasSubstr("ABCD1234")));
    EXPECT_THAT(shown, Not(HasSubstr("tok-999")));

    const std::filesystem::path file = Engine::Application::GetPersistentDataPath() + "/TeamDocRaw.json";
    // An existing file readable by others is replaced, and closed to them.
    std::ofstream(file) << "old";
    // Opening the file to everyone first gives the last check its meaning: it passes only if
    // saving takes those permissions away.
    std::filesystem::permissions(file, std::filesystem::perms::all);
    Run("Strata / Save Team Doc");
    std::stringstream saved;
    saved << std::ifstream(file).rdbuf();
    EXPECT_THAT(saved.str(), HasSubstr("\"PrivateCode\":\"<redacted>\""));
    EXPECT_THAT(saved.str(), Not(HasSubstr("ABCD1234")));
    const auto perms = std::filesystem::status(file).permissions();
    // The mask keeps only the bits of the group and of others. A file with mode 0600 gives 0600 &
    // 0077 = 0, while 0644 would leave 0044 and fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(GameDebugMenuTest, TimeTravelButtonsSendTheWholeNewOffsetAndTheHeaderShowsTheUTCClock)
{
    Script().Record({"DebugCommandTimeTravel"});
    struct Case
    {
        const char* Button;
        const char* Sent;
        std::int64_t Offset;
    };
    // Each press adds to the offset so far and sends the sum: 60, then 60 + 60 = 120, then 120 -
    // 600 = -480, then -480 + 604800 = 604320. Reset sends a bare 0.
    const Case cases[] = {
        {"Time Travel 1 Min", "60.0, 1", 60},
        {"Time Travel 1 Min", "120.0, 1", 120},
        {"Time Travel -10 Min", "-480.0, 1", -480},
        {"Time Travel 7 Day", "604320.0, 1", 604320},
        {"Time Travel Reset", "0, 1", 0},
    };
    for (const Case& c : cases)
    {
        // Dropping the earlier calls lets ElementsAre insist on exactly one call for this press.
        Script().Clear();
        Run(std::string("Time Travel / ") + c.Button);
        EXPECT_THAT(ArgsOf("DebugCommandTimeTravel"), ElementsAre(c.Sent)) << c.Button;
        // The backend's own clock is asked as well, so a command that is sent but has no effect
        // would still fail.
        EXPECT_EQ(Call("GetRegistryServerTime").GetLong(), GetWorldOptions().m_StartTime + c.Offset) << c.Button;
    }
    // 1'700'000'000 s: 14 November 2023, 22:13:20 UTC.
    EXPECT_EQ(GameDebugMenuData::GetServerTime(), "November 14, 10:13:20 PM UTC");
    Run("Time Travel");
    EXPECT_THAT(Output(), HasSubstr("dev> [Time Travel] November 14, 10:13:20 PM UTC"));
}

TEST_F(GameDebugMenuTest, CurrencyButtonsChangeTheBalanceThroughTheRulesAndRaiseTheBalanceAfter)
{
    Bus().Record<GameEvents::CurrencyUpdated>();
    Bus().Record<GameEvents::PremiumUpdated>();
    Bus().Record<GameEvents::FranchiseUpdated>();
    SetBalance("Regular", 500);
    SetBalance("Premium", 25);
    struct Case
    {
        const char* Button;
        const char* Currency;
        double Balance;
    };
    // The starting balances are 500 and 25, so the first rows give 25 + 1000 = 1025 and 500 + 100
    // = 600. The later rows build on what these leave.
    const Case cases[] = {
        {"Add Premium 1000", "Premium", 1025},
        {"Add Cash 100", "Regular", 600},
        {"Remove All Cash", "Regular", 0},
        {"Remove All Cash", "Regular", 0}, // from 0: sends 0, still raises 0
        {"Add Franchise Gold 100", "Franchise", 100},
        {"Remove All Franchise", "Franchise", 0},
        {"Add Boost Token", "BoostToken", 1},
    };
    for (const Case& c : cases)
    {
        Run(std::string("Currency / ") + c.Button);
        EXPECT_DOUBLE_EQ(Currency::GetCurrency(c.Currency), c.Balance) << c.Button;
    }
    // The events carry the balance read after the command, not that plus the amount again.
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::PremiumUpdated>().at(0).m_Value, 1025);
    const auto cash = Bus().Records<GameEvents::CurrencyUpdated>();
    // The size is unsigned, so with fewer than three events size() - 3 would wrap round to a huge
    // index.
    ASSERT_GE(cash.size(), 3u);
    // Read from the end, the last three cash events belong to the three cash presses: 600 after
    // the addition, then 0 for each removal. Counting from the end leaves room for earlier events.
    EXPECT_DOUBLE_EQ(cash[cash.size() - 3].m_Value, 600);
    EXPECT_DOUBLE_EQ(cash[cash.size() - 2].m_Value, 0);
    EXPECT_DOUBLE_EQ(cash.back().m_Value, 0);
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::FranchiseUpdated>().back().m_Value, 0);
}

TEST_F(GameDebugMenuTest, TheConsolePrintsThePressWithTheBalancesAroundIt)
{
    SetBalance("Premium", 25);
    Run("Currency / Add Premium 1000");
    ASSERT_FALSE(m_Output.empty());
    EXPECT_THAT(m_Output[0], ::testing::StartsWith("dev> pressed Currency / Add Premium 1000; Regular "));
    // The line gives the balance before and after the press, here 25 + 1000 = 1025.
    EXPECT_THAT(m_Output[0], HasSubstr(", Premium 25 -> 1025"));
    EXPECT_THAT(Output(), HasSubstr("dev> [Currency] Currency\n"));
    EXPECT_THAT(Output(), HasSubstr("dev>   Add Premium 1000\n"));
    // The prefix is required on each line, those of the tab listing included, and not only on the
    // first.
    for (const std::string& line : m_Output)
        EXPECT_THAT(line, ::testing::StartsWith("dev> "));
}

TEST_F(GameDebugMenuTest, UnknownNamesAreNamedWithTheValidOnesAndRunNothing)
{
    SetBalance("Premium", 25);
    // The tab name lacks a letter while the button name is right, so the refusal must come from
    // the tab. The next press has a known tab and an unknown button.
    Run("Curency / Add Premium 1000");
    EXPECT_THAT(Output(), HasSubstr("dev> unknown tab \"Curency\""));
    EXPECT_THAT(Output(), HasSubstr("dev> tabs: Strata, Strata Host, Maps, Time Travel, Currency, Gold Drops, Sales "
                                    "Offers, ThirdParty, Misc, Gameplay, Managers, FTUE, LOC, CONTROLS, Perf, Mythics, "
                                    "Simulate, QA Panel"));
    Run("Currency / Add Premium 999");
    EXPECT_THAT(Output(), HasSubstr("dev> unknown button \"Add Premium 999\" in Currency"));
    EXPECT_THAT(Output(), HasSubstr("Add Premium 1000"));
    // The balance is still the 25 set at the start, so neither command was matched to the nearest
    // valid name and run.
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Premium"), 25);
    Run("help");
    EXPECT_THAT(Output(), HasSubstr("dev> commands:"));
    // Execute hands the wish to quit back as a result, and it is left to the caller to end the
    // session.
    EXPECT_EQ(m_Console.Execute("quit"), DevConsole::Result::Quit);
}

TEST_F(GameDebugMenuTest, TheErrorButtonsSendTheirKindAndTheNextPostAnswersIt)
{
    Script().Record({"DebugCommandError"});
    Run("Strata / 500 Error: ClientError");
    Run("Strata / 500 Error: GameError");
    // The labels and the arguments do not follow one pattern: "ClientError" sends "Client", while
    // "GameError" sends its full name.
    EXPECT_THAT(ArgsOf("DebugCommandError"), ElementsAre("\"Client\"", "\"GameError\""));
}

TEST_F(GameDebugMenuTest, AStrataHostPressChangesOnlyThePreferencesAndMovesTheMark)
{
    const auto hosts = GameDebugMenuData::AllDebugStrataHosts();
    ASSERT_FALSE(hosts.empty());
    for (const auto& [label, address] : hosts)
    {
        // An address must use https, unless it is plain http to this machine's loopback address.
        EXPECT_TRUE(address.starts_with("https://") || address.starts_with("http://127.0.0.1")) << label;
    }
    const std::string teamBefore = QSDK::Plugin::GetTeamId();
    // The stored label is removed first, so the next line sees the state in which no host has been
    // chosen.
    Engine::PlayerPrefs::DeleteKey("StrataHostLabel");
    EXPECT_EQ(GameDebugMenuData::IsActiveServer(hosts[0].first), hosts[0].first); // nothing stored: no mark
    Run("Strata Host / " + hosts[1].first);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("StrataHost"), hosts[1].second);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("StrataHostLabel"), hosts[1].first);
    // The active host is marked by a star before its label. After the press the second entry has
    // it, and the first is printed without one.
    EXPECT_THAT(Output(), HasSubstr("dev>   *" + hosts[1].first + "\n"));
    EXPECT_THAT(Output(), HasSubstr("dev>   " + hosts[0].first + "\n"));
    // The text joins the label, a dash, a line break and the address, all taken from the stored
    // preferences.
    EXPECT_EQ(GameDebugMenuData::GetStrataHost(), hosts[1].first + "-\n" + hosts[1].second);
    EXPECT_EQ(QSDK::Plugin::GetTeamId(), teamBefore); // the running client keeps its backend
}

TEST_F(GameDebugMenuTest, TheSpawnIntervalAndTheCameraInertiaStopAtZero)
{
    EXPECT_THAT(TabNames(*m_Menu), ::testing::Contains("CONTROLS"));
    // The camera is not handed to the menu: the buttons act on it because it exists in the scene.
    // The starting values are chosen so that the steps below cross zero.
    Engine::GameObject* rig = Engine::GameObject::Create("TestCamera");
    auto* camera = rig->AddComponent<CameraHandler>();
    camera->m_Acceleration = 150.0f;
    camera->m_Deceleration = 5.0f;
    struct Case
    {
        const char* Button;
        float Acceleration;
        float Deceleration;
    };
    // A button marked .1 changes the value by 10 and one marked 1 by 100. So 150 + 10 = 160 and
    // 160 - 100 = 60, and the next step stops at 0 and not at -40. Deceleration goes from 5 to 0,
    // then to 100.
    const Case cases[] = {
        {"Increment Acceleration .1", 160.0f, 5.0f},
        {"Decrement Acceleration 1", 60.0f, 5.0f},
        {"Decrement Acceleration 1", 0.0f, 5.0f},
        {"Decrement Acceleration .1", 0.0f, 5.0f},
        {"Decrement Decceleration .1", 0.0f, 0.0f},
        {"Increment Decceleration 1", 0.0f, 100.0f},
    };
    for (const Case& c : cases)
    {
        Run(std::string("CONTROLS / ") + c.Button);
        EXPECT_FLOAT_EQ(camera->m_Acceleration, c.Acceleration) << c.Button;
        EXPECT_FLOAT_EQ(camera->m_Deceleration, c.Deceleration) << c.Button;
    }
    EXPECT_THAT(Output(), HasSubstr("dev> [CONTROLS] Acceleration 0 Deceleration 100\n"));

    Engine::GameObject* lotObject = Engine::GameObject::Create("TestLot");
    // The object is switched off before it gets the component, so the lot is not active in the
    // scene while its rate is tested.
    lotObject->SetActive(false);
    auto* lot = lotObject->AddComponent<TrafficFlowParkingLot>();
    const float start = lot->GetVehicleSpawnRate();
    lot->ModifyVehicleSpawnRate(2.0f);
    lot->ModifyVehicleSpawnRate(-0.5f);
    // Measured against the rate the lot began with, so the check does not depend on that default:
    // 2.0 - 0.5 = 1.5 above it.
    EXPECT_FLOAT_EQ(lot->GetVehicleSpawnRate(), start + 1.5f);
    for (int press = 0; press < 20; ++press)
        lot->ModifyVehicleSpawnRate(-1.0f);
    EXPECT_FLOAT_EQ(lot->GetVehicleSpawnRate(), 0.0f);
    // A rise after the long fall shows that the stored rate itself stopped at zero. Had it gone
    // below and only been reported as zero, adding 0.5 would not give 0.5.
    lot->ModifyVehicleSpawnRate(0.5f);
    EXPECT_FLOAT_EQ(lot->GetVehicleSpawnRate(), 0.5f);
}

TEST_F(GameDebugMenuTest, TheGamesServiceSignInLineNamesNoPlayer)
{
    Services::GamesServiceSignIn::ScriptPlayer("player-42", "Secret Name");
    // The sign-in is scripted to succeed, so the player's name is available to the code that
    // writes the log.
    Services::GamesServiceSignIn::ScriptSignIn(true);
    Engine::LogCapture log;
    GameDebugMenuData::GP_LoginCallback();
    // The sign-in is answered over the following frames, so the log is read only after some have
    // run.
    RunFrames(30);
    std::vector<std::string> lines;
    for (const Engine::LogLine& line : log.GetLines())
    {
        // The name is looked for in each captured line, and only the marked lines are collected
        // for the exact comparison at the end.
        EXPECT_THAT(line.Text, Not(HasSubstr("Secret Name")));
        if (line.Text.starts_with("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! "))
            lines.push_back(line.Text);
    }
    EXPECT_THAT(lines, ElementsAre("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! signed in"));
}

TEST(DeveloperHostsTest, EntriesWithoutAnAddressOrWithPlainHttpElsewhereAreLeftOut)
{
    struct Case
    {
        const char* Address;
        bool Allowed;
    };
    // Plain http passes for the three spellings of this machine, with or without a port or path.
    // The host is compared whole, so a longer name that merely begins with localhost is refused,
    // and so is https with no host after it.
    const Case cases[] = {
        {"https://dev.example.test", true},   {"http://127.0.0.1:8080", true}, {"http://localhost", true},
        {"http://[::1]:9000/x", true},        {"http://dev.example.test", false},
        {"http://localhost.evil.test", false}, {"ftp://x", false},            {"https://", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vantor::game::BuildConfig::IsAllowedHostAddress(c.Address), c.Allowed) << c.Address;

    // The build configuration's entries, each fault left out with its line.
    Engine::RuntimeOptions options;
    // This is a plain TEST without a client session, so it starts an engine runtime itself before
    // it captures the log.
    Engine::Runtime runtime(options);
    Engine::LogCapture log;
    vantor::game::BuildConfig::InitFromText(std::string(
        R"({"Active": "a", "Configs": [{"key": "a", "value": {"ThirdParty": "t"}}], "ThirdParty": [{"key": "t", "value": {}}],
            "DeveloperHosts": [{"key": "Dev", "value": "https://dev.example.test"}, {"key": "NoAddress"},
                               {"key": "Plain", "value": "http://dev.example.test"}, {"value": "https://x.test"},
                               {"key": "Local", "value": "http://127.0.0.1:8080"}, 7]})"));
    // The hosts are read before Reset, which clears the configuration. Reset comes before the
    // checks, so the test's entries do not stay in the shared configuration.
    const auto hosts = GameDebugMenuData::AllDebugStrataHosts();
    vantor::game::BuildConfig::Reset();
    EXPECT_THAT(hosts, ElementsAre(std::pair<std::string, std::string>{"Dev", "https://dev.example.test"},
                                   std::pair<std::string, std::string>{"Local", "http://127.0.0.1:8080"}));
    std::vector<std::string> errors;
    // Only the lines about hosts are kept, so other messages logged while the configuration is
    // read do not matter.
    for (const Engine::LogLine& line : log.GetLines())
        if (line.Text.starts_with("Strata Host:"))
            errors.push_back(line.Text);
    // Entries are numbered from 1 and the accepted ones count too: 1 and 5 are kept, so the faults
    // are 2, 3, 4 and 6. The bare number 7 has neither label nor address and is reported for its
    // label.
    EXPECT_THAT(errors, ElementsAre(
        "Strata Host: the developer environment 2 (NoAddress) is left out: it has no address",
        "Strata Host: the developer environment 3 (Plain) is left out: plain HTTP is allowed only to this machine",
        "Strata Host: the developer environment 4 () is left out: it has no label",
        "Strata Host: the developer environment 6 () is left out: it has no label"));
}

// Derives from the plain client session and not from the park, so no map scene is loaded and there
// is no ready-made menu to test.
class GameDebugMenuWithoutMapTest : public MarqueeTest::ClientTest
{
};

TEST_F(GameDebugMenuWithoutMapTest, WithoutAMapSceneOnlyTheFirstThreeTabsAreBuilt)
{
    // The setting is shared by the whole class, so it is on only while the menu is created. It is
    // switched off before the ASSERT, which could otherwise leave the test with it still on.
    DebugMenuActivator::SetKeepMenu(true);
    DebugMenu* menu = GameDebugMenuData::CreateMenuObject();
    DebugMenuActivator::SetKeepMenu(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(TabNames(*menu), ElementsAre("Strata", "Strata Host", "Maps"));
    // The menu's title is the team id, which is known even without a map.
    EXPECT_EQ(menu->Title(), QSDK::Plugin::GetTeamId());
}
} // namespace
