#pragma once

// Simulator: the developer scene "Simulator", which runs one balance simulation of the script and shows
// its log. The simulations are the script's: the built-in resource "simulations" (a JSON document whose
// top-level keys name them) is parsed by "_ParseJSON"; "GetSimulationData"(simulations, s_SimName) gives
// the first state; every frame the state's "SimFunction" is called with the state and answers the next
// one, until its "SimulationComplete" is true or its "Iterations" pass MAX_ITERATIONS; then the log
// ("GetLog"(name, state), lines joined by "\n") is shown in the results panel.
//
// Only a function the script names in "GetSimulationSteps" is called as a step: a state naming any other
// function, a step that fails (answers no state), an unknown name or a resource that cannot be read each
// stop the simulation with one error line, shown in the results after the log so far.
//
// Scene data: the running indicator (m_SimulationText), the results panel (m_Results) and its text
// (m_ResultsText). Buttons bind "OnCancel", "OnSlack" and "OnResultsClose".

#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace Engine

class Simulator final : public Engine::Behaviour
{
public:
    static constexpr const char* SIMULATIONS = "simulations";
    // Where the package keeps the built-in resource "simulations".
    static constexpr const char* SIMULATIONS_FILE = "resources/simulations.json";
    static constexpr const char* SCENE = "Simulator";
    static constexpr const char* GET_SIMULATION_DATA = "GetSimulationData";
    static constexpr const char* GET_SIMULATION_STEPS = "GetSimulationSteps";
    static constexpr const char* SIM_FUNCTION = "SimFunction";
    static constexpr const char* SIMULATION_COMPLETE = "SimulationComplete";
    static constexpr const char* GET_LOG = "GetLog";
    static constexpr const char* PARSE_JSON = "_ParseJSON";
    static constexpr const char* ITERATIONS = "Iterations";
    static constexpr std::int64_t MAX_ITERATIONS = 2000;
    static constexpr const char* TOO_LONG = "Simulation ran to long, possibly impossible: ";

    Engine::WeakRef<Engine::GameObject> m_SimulationText;
    Engine::WeakRef<Engine::GameObject> m_Results;
    Engine::WeakRef<Engine::UI::Text> m_ResultsText;
    // The simulation the scene runs; set by the developer menu's "Simulate" tab.
    static inline std::string s_SimName;

    // The parsed "simulations" document; an invalid node (logged) when the resource is missing or the
    // script cannot parse it.
    static QSDK::JSONNode Simulations();
    // The log's lines joined by "\n" (no newline after the last; "" for an empty or no log).
    static std::string ParseOutput(const QSDK::JSONNode& log);

    bool IsRunning() const { return m_SimData != nullptr; }
    // The current state (none when idle).
    const QSDK::JSONNode& SimData() const { return m_SimData; }
    const std::string& ResultsShown() const { return m_ResultsShown; }

    // Stops a running simulation and shows its log so far; nothing when idle.
    void OnCancel();
    // The name and the results on the clipboard, and handed to the chat notification (which sends nothing).
    void OnSlack();
    // Restarts the boot flow, which leaves the simulator.
    void OnResultsClose();

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    QSDK::JSONNode StartSimulation();
    std::string LogOf(const QSDK::JSONNode& state) const;
    void ShowResults(std::string text);
    void Fail(const std::string& line, const QSDK::JSONNode& lastState);

    QSDK::JSONNode m_SimData;
    std::vector<std::string> m_Steps;
    std::string m_ResultsShown;
};
