// The balance simulator as a developer reaches it: the "Simulate" tab pressed on a map, the scene
// "Simulator" loaded in place of the game, one script step a frame, the log shown in its results, and
// its buttons tapped. Bad input (an unknown name, a broken resource, a failing or unregistered step)
// ends the run with one error line in the results.

#include "qsdkplugin/TestControl.h"
#include "support/DevMenuOpener.h"
#include "support/GameScreenWorld.h"

#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/DebugMenuButton.h"
#include "devtools/DevConsole.h"
#include "devtools/GameDebugMenuData.h"
#include "devtools/Simulator.h"
#include "platform/SlackNotifications.h"
#include "qsdk/JSONNode.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A kind of simulation whose step answers the (iterations, complete) pairs of its definition in turn,
// or fails on "raise"; its "Step" names the function its state asks for.
constexpr const char* SCRIPTED_KIND = R"(
from features import simulations

@simulations.simulation_kind("Scripted")
def _scripted(name, definition, state):
    state.update({"SimFunction": definition.get("Step", "TestScriptedStep"), "Answers": definition["Answers"]})
    state["Log"] = ["started " + name]
    return state

@simulations.simulation_step
def TestScriptedStep(state):
    answer = state["Answers"].pop(0)
    if answer == "raise":
        raise RuntimeError("the test step fails")
    state["Iterations"], state["SimulationComplete"] = answer
    state["Log"].append("step %d" % state["Iterations"])
    return state
)";

class SimulatorTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_Menu = DevMenuTest::DevMenuOpener::Open(m_Console);
        ASSERT_NE(m_Menu, nullptr);
        Simulator::s_SimName.clear();
    }
    void TearDown() override
    {
        DevMenuTest::DevMenuOpener::Close();
        Simulator::s_SimName.clear();
        GameScreenWorld::TearDown();
    }
    // The package's "simulations" resource replaced (the package links the bundled one).
    void WriteSimulations(const std::string& text)
    {
        const std::filesystem::path file = PackageFolder() + "/" + Simulator::SIMULATIONS_FILE;
        std::filesystem::remove(file);
        std::ofstream(file) << text;
    }
    std::vector<std::string> Labels(const std::string& tab)
    {
        m_Menu->GetGameObject()->SetActive(false);
        m_Menu->GetGameObject()->SetActive(true);
        m_Console.Execute(tab);
        std::vector<std::string> labels;
        for (const DebugMenuButton& button : m_Menu->ButtonsShown())
            labels.push_back(button.m_Text.Text);
        return labels;
    }
    // Presses "Simulate / NAME" and runs frames until the scene's simulator has started.
    Simulator* Press(const std::string& name)
    {
        Labels("Simulate");
        m_Console.Execute("Simulate / " + name);
        return UntilSimulator();
    }
    // The scene loaded as the tab loads it, for a name the tab cannot offer.
    Simulator* LoadWith(const std::string& name)
    {
        Simulator::s_SimName = name;
        Engine::SceneManager::LoadScene(Simulator::SCENE);
        return UntilSimulator();
    }
    Simulator* UntilSimulator()
    {
        Simulator* simulator = nullptr;
        FramesUntil(
            [&]
            {
                // Started: running, or ended at once with its results.
                simulator = Engine::FindObjectOfType<Simulator>();
                return simulator != nullptr && (simulator->IsRunning() || !simulator->ResultsShown().empty());
            },
            10);
        return simulator;
    }
    static std::int64_t Iterations(const Simulator* simulator)
    {
        return simulator->SimData().Get(Simulator::ITERATIONS).GetLong();
    }

    DebugMenu* m_Menu = nullptr;
    std::vector<std::string> m_Printed;
    DevConsole m_Console{[this](const std::string& line) { m_Printed.push_back(line); }};
};

TEST_F(SimulatorTest, TheTabRunsTheFirstMapsEconomyOneStepAFrameAndShowsItsLog)
{
    EXPECT_THAT(Labels("Simulate"), ElementsAre("FirstMapEconomy", "CurrentParkHour"));
    Simulator* simulator = Press("FirstMapEconomy");
    ASSERT_NE(simulator, nullptr);
    EXPECT_FALSE(m_Menu->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetName(), "Simulator");
    ASSERT_TRUE(simulator->IsRunning());
    EXPECT_TRUE(Shown("Simulator/Running"));
    EXPECT_FALSE(Shown("Simulator/Results"));

    const std::int64_t before = Iterations(simulator);
    RunFrames(3);
    ASSERT_TRUE(simulator->IsRunning());
    EXPECT_EQ(Iterations(simulator), before + 3);

    ASSERT_TRUE(FramesUntil([&] { return !simulator->IsRunning(); }, 600));
    EXPECT_TRUE(Shown("Simulator/Results"));
    EXPECT_FALSE(Shown("Simulator/Running"));
    const std::string results = TextAt("Simulator/Results/Text");
    EXPECT_EQ(results, simulator->ResultsShown());
    // From the bundled tuning: 500 cash to start, the washroom for 60 bought at once, under construction
    // (so earning nothing yet) until its 30 s have passed.
    EXPECT_THAT(results, StartsWith("FirstMapEconomy: a new park on Map_001 with 500 cash, for 120 minutes\n"));
    EXPECT_THAT(results, HasSubstr("\n0:00:00 bought station Washroom 0 for 60; earning 84.38/s\n"));
    EXPECT_THAT(results, HasSubstr(" bought station Bar 1 for 2500; "));
    EXPECT_THAT(results, HasSubstr("\n0:00:30 Washroom 0 built; earning 111.03/s\n"));
    EXPECT_THAT(results, HasSubstr(" everything on Map_001 is bought; earned "));
    EXPECT_THAT(results, Not(HasSubstr(Simulator::TOO_LONG)));
    EXPECT_EQ(results.back() == '\n', false);

    // The console prints the results once.
    m_Printed.clear();
    m_Console.Poll();
    m_Console.Poll();
    ASSERT_GE(m_Printed.size(), 3u);
    EXPECT_EQ(m_Printed[0], "dev> simulation FirstMapEconomy ended:");
    EXPECT_EQ(m_Printed[1], "dev> FirstMapEconomy: a new park on Map_001 with 500 cash, for 120 minutes");
    EXPECT_EQ(std::count(m_Printed.begin(), m_Printed.end(), m_Printed[0]), 1);

    // Sent: the name and the results on the clipboard and to the chat notification.
    ASSERT_TRUE(Tap("Simulator/Results/Slack"));
    EXPECT_EQ(Engine::Application::GetClipboardText(), "FirstMapEconomy\n" + results);
    EXPECT_EQ(Vantor::SlackNotifications::LastPretext(), "FirstMapEconomy");
    EXPECT_EQ(Vantor::SlackNotifications::LastText(), results);

    // Closing the results reboots into the game.
    Engine::LogCapture log;
    ASSERT_TRUE(Tap("Simulator/Results/Close"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Boot flow: start (Reboot, None)"));
}

TEST_F(SimulatorTest, TheCurrentParkIsPlayedFromTheTeamDocumentMinuteByMinute)
{
    Simulator* simulator = Press("CurrentParkHour");
    ASSERT_NE(simulator, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !simulator->IsRunning(); }, 600));
    const std::string results = simulator->ResultsShown();
    EXPECT_THAT(results, StartsWith("CurrentParkHour: the park of "));
    EXPECT_THAT(results, HasSubstr("\n0:10:00 earned "));
    EXPECT_THAT(results, HasSubstr("\n1:00:00 "));
    EXPECT_THAT(results, HasSubstr(" services sold, "));
}

TEST_F(SimulatorTest, CancelShowsTheLogSoFarAndDoesNothingOnceIdle)
{
    Simulator* simulator = Press("FirstMapEconomy");
    ASSERT_NE(simulator, nullptr);
    RunFrames(2);
    ASSERT_TRUE(simulator->IsRunning());
    ASSERT_TRUE(Tap("Simulator/Running/Cancel"));
    EXPECT_FALSE(simulator->IsRunning());
    EXPECT_TRUE(Shown("Simulator/Results"));
    const std::string cancelled = simulator->ResultsShown();
    EXPECT_THAT(cancelled, StartsWith("FirstMapEconomy: a new park on Map_001"));
    EXPECT_THAT(cancelled, Not(HasSubstr("in all")));

    simulator->OnCancel();
    RunFrames(2);
    EXPECT_EQ(simulator->ResultsShown(), cancelled);
    EXPECT_FALSE(simulator->IsRunning());
}

TEST_F(SimulatorTest, TheIterationLimitStopsOnlyPast2000AndACompletedStepWins)
{
    struct Case
    {
        const char* Name;
        bool TooLong;
        const char* Log;
    };
    const Case cases[] = {
        // The resource below gives each step's answers: (iterations, complete) in turn.
        {"CompletesPassing2000", false, "started CompletesPassing2000\nstep 1999\nstep 2001"},
        {"Exactly2000KeepsRunning", true,
         "started Exactly2000KeepsRunning\nstep 2000\nstep 2000\nstep 2001"},
    };
    RunScript(SCRIPTED_KIND);
    WriteSimulations(R"({"CompletesPassing2000": {"Simulation": "Scripted", "Answers": [[1999, false], [2001, true]]},
        "Exactly2000KeepsRunning": {"Simulation": "Scripted", "Answers": [[2000, false], [2000, false], [2001, false]]}})");
    for (const Case& c : cases)
    {
        Simulator* simulator = LoadWith(c.Name);
        ASSERT_NE(simulator, nullptr) << c.Name;
        ASSERT_TRUE(FramesUntil([&] { return !simulator->IsRunning(); }, 10)) << c.Name;
        // The log names every step taken: an answer of 2000 was followed by another step.
        const std::string expected =
            c.TooLong ? std::string(Simulator::TOO_LONG) + c.Name + "\n" + c.Log : std::string(c.Log);
        EXPECT_EQ(simulator->ResultsShown(), expected) << c.Name;
    }
}

TEST_F(SimulatorTest, BadInputEndsTheRunWithOneErrorLine)
{
    struct Case
    {
        const char* Name;
        const char* Resource; // none: the bundled one
        const char* Line;
        const char* LogBefore;
    };
    const Case cases[] = {
        {"NoSuchSimulation", nullptr, "\"NoSuchSimulation\" is no simulation of the resource \"simulations\"", ""},
        {"_Shared", nullptr, "\"_Shared\" is no simulation of the resource \"simulations\"", ""},
        {"Broken", "{\"Broken\": {\"Simulation\": ", "the simulations could not be read", ""},
        {"Fails", R"({"Fails": {"Simulation": "Scripted", "Answers": [[1, false], "raise"]}})",
         "the step \"TestScriptedStep\" of Fails failed after 1 iterations", "started Fails\nstep 1\n"},
        {"NotAStep", R"({"NotAStep": {"Simulation": "Scripted", "Step": "CommandPurchaseStation", "Answers": []}})",
         "\"CommandPurchaseStation\" is no simulation step; NotAStep is stopped", "started NotAStep\n"},
        {"UnknownKind", R"({"UnknownKind": {"Simulation": "Nothing"}})", "UnknownKind could not be started", ""},
    };
    RunScript(SCRIPTED_KIND);
    for (const Case& c : cases)
    {
        if (c.Resource != nullptr)
            WriteSimulations(c.Resource);
        Script().Record({"CommandPurchaseStation"});
        Engine::LogCapture log;
        Simulator* simulator = LoadWith(c.Name);
        ASSERT_NE(simulator, nullptr) << c.Name;
        ASSERT_TRUE(FramesUntil([&] { return !simulator->IsRunning(); }, 10)) << c.Name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.Line)) << c.Name;
        EXPECT_THAT(simulator->ResultsShown(), StartsWith(c.LogBefore)) << c.Name;
        EXPECT_THAT(simulator->ResultsShown(), HasSubstr(c.Line)) << c.Name;
        EXPECT_TRUE(Shown("Simulator/Results")) << c.Name;
        EXPECT_TRUE(Script().Calls("CommandPurchaseStation").empty()) << c.Name;
        Script().Clear();
    }
}

TEST_F(SimulatorTest, TheTabListsNothingFromABrokenResource)
{
    WriteSimulations("[1, 2");
    Engine::LogCapture log;
    EXPECT_TRUE(Labels("Simulate").empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "the built-in resource \"simulations\" could not be read"));
}
} // namespace
