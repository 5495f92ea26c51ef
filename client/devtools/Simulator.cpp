/*
 * Runs a script-defined simulation one step per frame and ends by showing its log. Start asks the
 * script for the step names and the first state, and Update feeds each state back to the script to
 * get the next. m_SimData doubles as the running flag: while it is null, Update and OnCancel do
 * nothing. Completion, the iteration limit, cancelling and errors all end in ShowResults, which
 * clears it.
 */
#include "devtools/Simulator.h"

#include "boot/GameManager.h"
#include "platform/SlackNotifications.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <utility>

namespace
{
// Calls a script function with each argument wrapped in a Param and reduces a missing or invalid
// answer to a null node, so callers need one null test before they check the node's kind.
template <class... Args> QSDK::JSONNode CallForNode(const char* function, Args&&... args)
{
    const QSDK::Param answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(std::forward<Args>(args))...);
    QSDK::JSONNode node = answer.GetJSONNode();
    if (node == nullptr || !node.IsValid())
        return nullptr;
    return node;
}

// A reference that is unset or whose object is gone is skipped, so a scene lacking one of the
// panels still runs.
void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* go = object.Get())
        go->SetActive(shown);
}
} // namespace

// The field and method names are the strings scene data refers to, so renaming one here
// disconnects the scenes that use it.
void Simulator::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Simulator>("Simulator")
        .Field("m_SimulationText", &Simulator::m_SimulationText)
        .Field("m_Results", &Simulator::m_Results)
        .Field("m_ResultsText", &Simulator::m_ResultsText);
    Engine::UI::EventMethodRegistry::Register<Simulator>("OnCancel", &Simulator::OnCancel);
    Engine::UI::EventMethodRegistry::Register<Simulator>("OnSlack", &Simulator::OnSlack);
    Engine::UI::EventMethodRegistry::Register<Simulator>("OnResultsClose", &Simulator::OnResultsClose);
}

QSDK::JSONNode Simulator::Simulations()
{
    std::string text;
    if (!Engine::Application::ReadPackageFile(SIMULATIONS_FILE, text))
    {
        Engine::Debug::LogError(std::string("Simulator: the built-in resource \"") + SIMULATIONS +
                                "\" is missing");
        return nullptr;
    }
    // The document is parsed by the script's own function, so the node passed on to
    // GET_SIMULATION_DATA is one the script made.
    QSDK::JSONNode simulations = CallForNode(PARSE_JSON, text);
    if (simulations == nullptr || !simulations.IsObject())
    {
        Engine::Debug::LogError(std::string("Simulator: the built-in resource \"") + SIMULATIONS +
                                "\" could not be read as simulations by name");
        return nullptr;
    }
    return simulations;
}

// The newline goes before each line except the first, so the entries "a" and "b" give "a\nb".
// Anything but a valid array gives an empty string, which Fail relies on to tell that there is no
// log.
std::string Simulator::ParseOutput(const QSDK::JSONNode& log)
{
    std::string text;
    if (log == nullptr || !log.IsValid() || !log.IsArray())
        return text;
    const std::int64_t count = log.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
    {
        if (i > 0)
            text += "\n";
        text += log.Get(i).ConvertToString();
    }
    return text;
}

void Simulator::Start()
{
    // The panels are set before the simulation starts: a failure inside StartSimulation swaps them
    // through ShowResults, and setting them afterwards would hide its error again.
    SetShown(m_SimulationText, true);
    SetShown(m_Results, false);
    // After a failure this assigns null, the same idle state that ShowResults has already set.
    m_SimData = StartSimulation();
}

// Gives the first state, or null after Fail has shown the reason. The step list is rebuilt first;
// if the script gives no array it stays empty, and the first Update then stops the run because no
// function is allowed.
QSDK::JSONNode Simulator::StartSimulation()
{
    m_Steps.clear();
    if (const QSDK::JSONNode steps = CallForNode(GET_SIMULATION_STEPS); steps != nullptr && steps.IsArray())
        for (std::int64_t i = 0; i < steps.GetChildCount(); ++i)
            m_Steps.push_back(steps.Get(i).ConvertToString());
    const QSDK::JSONNode simulations = Simulations();
    if (simulations == nullptr)
    {
        Fail("Simulator: " + s_SimName + " is not run: the simulations could not be read", nullptr);
        return nullptr;
    }
    // Keys starting with "_" are refused even when the document holds them, so they cannot be run
    // as simulations.
    if (s_SimName.empty() || s_SimName.starts_with("_") || !simulations.HasKey(s_SimName))
    {
        Fail("Simulator: \"" + s_SimName + "\" is no simulation of the resource \"" + SIMULATIONS + "\"", nullptr);
        return nullptr;
    }
    QSDK::JSONNode state = CallForNode(GET_SIMULATION_DATA, simulations, s_SimName);
    if (state == nullptr || !state.IsObject())
    {
        Fail("Simulator: " + s_SimName + " could not be started (\"" + GET_SIMULATION_DATA + "\" answered no state)",
             nullptr);
        return nullptr;
    }
    Engine::Debug::Log("Simulator: running " + s_SimName);
    return state;
}

void Simulator::Update()
{
    if (m_SimData == nullptr)
        return;
    // The state before the step is held separately, so that a failing step can still have its log
    // read from the last good state.
    const QSDK::JSONNode last = m_SimData;
    const std::string function = last.HasKey(SIM_FUNCTION) ? last.Get(SIM_FUNCTION).ConvertToString() : "";
    // The step's name comes from data: only the functions the script registered as steps are called.
    if (std::find(m_Steps.begin(), m_Steps.end(), function) == m_Steps.end())
    {
        Fail("Simulator: \"" + function + "\" is no simulation step; " + s_SimName + " is stopped", last);
        return;
    }
    QSDK::JSONNode next = CallForNode(function.c_str(), last);
    // A step must answer an object; anything else ends the run, and m_SimData is not replaced by
    // the bad answer.
    if (next == nullptr || !next.IsObject())
    {
        const std::int64_t iterations = last.HasKey(ITERATIONS) ? last.Get(ITERATIONS).ConvertToLong() : 0;
        Fail("Simulator: the step \"" + function + "\" of " + s_SimName + " failed after " +
                 std::to_string(iterations) + " iterations; the simulation is stopped",
             last);
        return;
    }
    m_SimData = next;
    // Completion is tested before the limit, so a state that completes on iteration 2001 shows its
    // plain log. An incomplete one at 2000 goes on for another step, and at 2001 it is stopped
    // with the TOO_LONG line above the log.
    if (next.HasKey(SIMULATION_COMPLETE) && next.Get(SIMULATION_COMPLETE).ConvertToBool())
        ShowResults(LogOf(next));
    else if (next.HasKey(ITERATIONS) && next.Get(ITERATIONS).ConvertToLong() > MAX_ITERATIONS)
        ShowResults(TOO_LONG + s_SimName + "\n" + LogOf(next));
}

std::string Simulator::LogOf(const QSDK::JSONNode& state) const
{
    if (state == nullptr)
        return "";
    return ParseOutput(CallForNode(GET_LOG, s_SimName, state));
}

// Every end of a run passes through here. The text is also kept in m_ResultsShown, so OnSlack can
// use it even when the scene has no results label.
void Simulator::ShowResults(std::string text)
{
    m_ResultsShown = std::move(text);
    if (Engine::UI::Text* label = m_ResultsText.Get())
        label->SetText(m_ResultsShown);
    SetShown(m_SimulationText, false);
    SetShown(m_Results, true);
    m_SimData = nullptr;
}

// The log is fetched before ShowResults clears the state. With a null lastState, as in failures
// before the first step, there is no log and the error line stands alone.
void Simulator::Fail(const std::string& line, const QSDK::JSONNode& lastState)
{
    Engine::Debug::LogError(line);
    const std::string log = LogOf(lastState);
    ShowResults(log.empty() ? line : log + "\n" + line);
}

void Simulator::OnCancel()
{
    if (m_SimData == nullptr)
        return;
    // The log is built from the current state before ShowResults sets it to null; from then on
    // Update takes no further step.
    ShowResults(LogOf(m_SimData));
}

void Simulator::OnSlack()
{
    Engine::Application::SetClipboardText(s_SimName + "\n" + m_ResultsShown);
    Vantor::SlackNotifications::PostMessage(s_SimName, m_ResultsShown);
}

void Simulator::OnResultsClose()
{
    if (GameManager* game = GameManager::Instance())
        game->Reboot(GameManager::BootReason::None, false);
}
