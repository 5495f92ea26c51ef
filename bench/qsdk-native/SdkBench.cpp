// Speed of the stand-in SDK through its entry points: a script call by name with three arguments that
// answers a small table (against the same Python function called straight through the CPython C API, and
// the lean form of that call, the anchor of the ratio),
// commands on team documents of growing size and commands that change much, and a key lookup on a node.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "qsdkplugin/TestControl.h"

namespace {

QSDK_ParamStore Str(const char* text)
{
    return QSDK_ParamStore{QSDK_PARAM_STRING, _QSDK_RegisterString(text)};
}

constexpr const char* BenchScript = R"(
import json

@qsdk.function
def BenchTable(level, scale, name):
    return {"level": level, "value": level * scale, "name": name}

@qsdk.command
def CommandBenchServe(amount):
    team = qsdk.team()
    team["Served"] = team.get("Served", 0) + amount
    return {"Served": team["Served"]}

def _entry(i):
    return {"level": i % 50, "owned": True, "name": "station %d" % i, "upgrades": [1, 2, 3]}

@qsdk.command(queue=False)
def CommandBenchPad(count):
    qsdk.team()["Block"] = {"e%06d" % i: _entry(i) for i in range(count)}

@qsdk.command
def CommandBenchLevelUp(count):
    block = qsdk.team()["Block"]
    for i in range(count):
        entry = block["e%06d" % i]
        entry["level"] = entry["level"] + 1

@qsdk.command
def CommandBenchReplace(count, salt):
    qsdk.team()["Fresh"] = {"e%06d" % i: _entry(i + salt) for i in range(count)}

@qsdk.function
def BenchTeamBytes():
    return len(json.dumps(qsdk.team(), separators=(",", ":")))

@qsdk.function
def BenchOnePass(count):
    block = qsdk.team()["Block"]
    return len(json.dumps([block["e%06d" % i] for i in range(count)], separators=(",", ":")))
)";

// Bytes of one padding entry in the stored document (measured: "e000001":{...} with its comma).
constexpr int64_t EntryBytes = 72;

void OnTeam(int32_t, const char*, const char* teamId)
{
    _QSDK_AddKeychainTeamId(teamId);
    _QSDK_SetTeamId(teamId);
}

// Starts the SDK once for all benchmarks, on the built package, in a fresh data folder.
void StartSdk()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    std::string folder = (std::filesystem::temp_directory_path() / "qsdk-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    // The data folder is the run's own: it goes when the process ends.
    static std::string dataFolder = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    });
    QSDKTest_SetDataFolder(folder.c_str());
    const std::string archive = std::string(MARQUEE_PACKAGE_DIR) + "/code.vta";
    _QSDK_Init("bramblecove", 0x02000003, archive.c_str(), 0, nullptr, 0x10000, 0);
    if (QSDKTest_RunScript(BenchScript) != 1)
        std::abort();
    const QSDK_ParamStore loaded = _QSDK_CallFunction0(Str("RetrieveTuning"));
    (void)loaded;
    _QSDK_CreateTeam(&OnTeam, nullptr);
    _QSDK_HostUpdate(0.0, 0.0);
    const int64_t size = _QSDK_GetTeamIdStringBufferSize();
    std::string team(static_cast<size_t>(size), '\0');
    _QSDK_GetTeamIdString(reinterpret_cast<uint8_t*>(team.data()), size);
    const QSDK_ParamStore docs = _QSDK_CallFunction1(Str("RetrieveTeamDocs"), Str(team.c_str()));
    (void)docs;
    _QSDK_StrataBulkCommandQueue_Initialize();
}

void ScriptCallThroughEntryPoints(benchmark::State& state)
{
    StartSdk();
    for (auto _ : state) {
        const QSDK_ParamStore answer =
            _QSDK_CallFunction3(Str("BenchTable"), QSDK_ParamStore{QSDK_PARAM_LONG, 3},
                                QSDK_ParamStore{QSDK_PARAM_DOUBLE, std::bit_cast<int64_t>(1.5)}, Str("three"));
        const int64_t value = _QSDK_GetJSONNodeIdWithKey(answer.value, "level");
        benchmark::DoNotOptimize(_QSDK_GetJSONNode_GetInt(value));
        _QSDK_RemoveJSONNodeId(value);
        _QSDK_RemoveJSONNodeId(answer.value);
    }
}
BENCHMARK(ScriptCallThroughEntryPoints);

void ScriptCallThroughCPython(benchmark::State& state)
{
    StartSdk();
    PyGILState_STATE gil = PyGILState_Ensure();
    PyObject* runtime = PyImport_ImportModule("qsdk.runtime");
    PyObject* functions = PyObject_GetAttrString(runtime, "FUNCTIONS");
    PyObject* function = PyDict_GetItemString(functions, "BenchTable");
    Py_INCREF(function);
    PyGILState_Release(gil);
    for (auto _ : state) {
        // The same work a host does: take the interpreter, pass the three values, read one answer key.
        gil = PyGILState_Ensure();
        PyObject* args = Py_BuildValue("(ids)", 3, 1.5, "three");
        PyObject* answer = PyObject_Call(function, args, nullptr);
        PyObject* level = PyDict_GetItemString(answer, "level");
        benchmark::DoNotOptimize(PyLong_AsLongLong(level));
        Py_DECREF(answer);
        Py_DECREF(args);
        PyGILState_Release(gil);
    }
    gil = PyGILState_Ensure();
    Py_DECREF(function);
    Py_DECREF(functions);
    Py_DECREF(runtime);
    PyGILState_Release(gil);
}
BENCHMARK(ScriptCallThroughCPython);

// The anchor of the script-call ratio: the same call made as lean as the C API allows while doing what
// a call by name must do. The function is looked up by its name on every call, the three values are
// passed by vectorcall without an argument tuple, and one answer key is read.
void ScriptCallLeanThroughCPython(benchmark::State& state)
{
    StartSdk();
    PyGILState_STATE gil = PyGILState_Ensure();
    PyObject* runtime = PyImport_ImportModule("qsdk.runtime");
    PyObject* functions = PyObject_GetAttrString(runtime, "FUNCTIONS");
    PyGILState_Release(gil);
    for (auto _ : state) {
        gil = PyGILState_Ensure();
        PyObject* function = PyDict_GetItemString(functions, "BenchTable");
        PyObject* args[3] = {PyLong_FromLong(3), PyFloat_FromDouble(1.5), PyUnicode_FromString("three")};
        PyObject* answer = PyObject_Vectorcall(function, args, 3, nullptr);
        PyObject* level = PyDict_GetItemString(answer, "level");
        benchmark::DoNotOptimize(PyLong_AsLongLong(level));
        Py_DECREF(answer);
        for (PyObject* arg : args)
            Py_DECREF(arg);
        PyGILState_Release(gil);
    }
    gil = PyGILState_Ensure();
    Py_DECREF(functions);
    Py_DECREF(runtime);
    PyGILState_Release(gil);
}
BENCHMARK(ScriptCallLeanThroughCPython);

QSDK_ParamStore Long(int64_t value)
{
    return QSDK_ParamStore{QSDK_PARAM_LONG, value};
}

std::string ActiveTeam()
{
    const int64_t size = _QSDK_GetTeamIdStringBufferSize();
    std::string team(static_cast<size_t>(size), '\0');
    _QSDK_GetTeamIdString(reinterpret_cast<uint8_t*>(team.data()), size);
    return team;
}

// Makes a team of its own active whose "Team" document is about `bytes` long (a "Block" of padding
// entries), loaded as the boot loads it. Teams are made once per size and reused.
void UseTeamOfSize(int64_t bytes, benchmark::State& state)
{
    StartSdk();
    static std::map<int64_t, std::string> teams;
    auto found = teams.find(bytes);
    if (found == teams.end()) {
        _QSDK_SetTeamId("");
        _QSDK_CreateTeam(&OnTeam, nullptr);
        _QSDK_HostUpdate(0.0, 0.0);
        const std::string team = ActiveTeam();
        _QSDK_CallFunction1(Str("RetrieveTeamDocs"), Str(team.c_str()));
        _QSDK_CallFunction1(Str("CommandBenchPad"), Long(std::max<int64_t>(bytes / EntryBytes, 1) - 1));
        found = teams.emplace(bytes, team).first;
    }
    _QSDK_SetTeamId(found->second.c_str());
    _QSDK_CallFunction1(Str("RetrieveTeamDocs"), Str(found->second.c_str()));
    state.counters["team_bytes"] = static_cast<double>(_QSDK_CallFunction0(Str("BenchTeamBytes")).value);
}

// Posting now and then keeps the queue as short as the game keeps it.
void PostNowAndThen(int64_t& count)
{
    if (++count % 256 == 0) {
        _QSDK_StrataBulkCommandQueue_PostCommandsNoCallback("Bench", "");
        _QSDK_HostUpdate(0.0, 0.0);
    }
}

// One small command (one number changes) on a team document of the given size: the document changes
// and the command is queued, in one SQLite transaction.
void SmallCommandByTeamSize(benchmark::State& state)
{
    UseTeamOfSize(state.range(0), state);
    int64_t count = 0;
    for (auto _ : state) {
        const QSDK_ParamStore answer = _QSDK_CallFunction1(Str("CommandBenchServe"), Long(1));
        _QSDK_RemoveJSONNodeId(answer.value);
        PostNowAndThen(count);
    }
}
BENCHMARK(SmallCommandByTeamSize)->Arg(1 << 10)->Arg(40 << 10)->Arg(400 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// A command that changes many entries of a 1 MB team (one number in each), against one pass of the
// JSON encoder over the same entries.
void CommandChangingEntries(benchmark::State& state)
{
    UseTeamOfSize(1 << 20, state);
    int64_t count = 0;
    for (auto _ : state) {
        _QSDK_CallFunction1(Str("CommandBenchLevelUp"), Long(state.range(0)));
        PostNowAndThen(count);
    }
    state.counters["changed_bytes"] = static_cast<double>(state.range(0) * EntryBytes);
}
BENCHMARK(CommandChangingEntries)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A command that sets a new part of the given number of entries into a 1 MB team (replacing the one it
// set before).
void CommandReplacingBlock(benchmark::State& state)
{
    UseTeamOfSize(1 << 20, state);
    int64_t count = 0;
    for (auto _ : state) {
        _QSDK_CallFunction2(Str("CommandBenchReplace"), Long(state.range(0)), Long(count % 7));
        PostNowAndThen(count);
    }
    state.counters["changed_bytes"] = static_cast<double>(state.range(0) * EntryBytes);
}
BENCHMARK(CommandReplacingBlock)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void OnePassOverEntries(benchmark::State& state)
{
    UseTeamOfSize(1 << 20, state);
    for (auto _ : state)
        benchmark::DoNotOptimize(_QSDK_CallFunction1(Str("BenchOnePass"), Long(state.range(0))).value);
}
BENCHMARK(OnePassOverEntries)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void NodeKeyLookup(benchmark::State& state)
{
    StartSdk();
    const int64_t game = _QSDK_GetJSONTuningRootId("game");
    for (auto _ : state) {
        const int64_t debug = _QSDK_GetJSONNodeIdWithKey(game, "Debug");
        benchmark::DoNotOptimize(debug);
        _QSDK_RemoveJSONNodeId(debug);
    }
    _QSDK_RemoveJSONNodeId(game);
}
BENCHMARK(NodeKeyLookup);

void NodeKeyLookupAndRead(benchmark::State& state)
{
    StartSdk();
    const int64_t game = _QSDK_GetJSONTuningRootId("game");
    for (auto _ : state) {
        const int64_t step = _QSDK_GetJSONNodeIdWithKey(game, "AssetLibraryStepSize");
        benchmark::DoNotOptimize(_QSDK_GetJSONNode_GetInt(step));
        _QSDK_RemoveJSONNodeId(step);
    }
    _QSDK_RemoveJSONNodeId(game);
}
BENCHMARK(NodeKeyLookupAndRead);

}
