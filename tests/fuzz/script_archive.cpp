// The stand-in SDK's script archive (code.vta, a zip of Python modules imported through the zip
// importer) as the SDK opens it at _QSDK_Init: the input is the archive's bytes, written where the app's
// package keeps it, and the SDK is started on it as the app starts it (storage in a data folder of its
// own). The embedded interpreter starts once, for the first input; each start after it unloads the
// previous archive's modules and loads this one's, as a start of the SDK in a running process does.
//
// What must hold:
// - the archive is refused, named once (one report naming the file, no report said twice), or loaded;
// - nothing is written outside the data folder (the package folder holds the archive alone, the work
//   folder the package and the data folder alone);
// - no crash and no hang (the fuzzer's time-out).
//
// The archive is read by Python (zipfile, the zip importer, the loader of the SDK), which the sanitizer
// build does not instrument: in the fuzzer build the lines Python runs are counted into libFuzzer's
// extra counters, so that a new path through the archive's reading counts as new coverage.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "qsdkplugin/QSDKPlugin.h"
#include "qsdkplugin/TestControl.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace
{
namespace fs = std::filesystem;

fs::path g_Work;
fs::path g_Package;
fs::path g_Archive;

void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "script_archive: %s: %s\n", what, detail.substr(0, 2000).c_str());
    std::abort();
}

#ifdef MARQUEE_FUZZ
// Python's lines as coverage: each pair of lines run one after the other (by file, function and line)
// bumps a counter, as a branch of the instrumented code does.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t g_ScriptLines[1 << 16];
std::size_t g_PreviousLine = 0;

int CountLine(PyObject*, PyFrameObject* frame, int what, PyObject*)
{
    if (what != PyTrace_LINE)
        return 0;
    PyCodeObject* code = PyFrame_GetCode(frame);
    const std::size_t line = (static_cast<std::size_t>(PyObject_Hash(code->co_filename)) * 31u +
                              static_cast<std::size_t>(PyObject_Hash(code->co_name))) *
                                 1000003u +
                             static_cast<std::size_t>(code->co_firstlineno) * 7919u +
                             static_cast<std::size_t>(PyFrame_GetLineNumber(frame));
    Py_DECREF(code);
    std::uint8_t& counter = g_ScriptLines[(line ^ (g_PreviousLine >> 1)) % sizeof(g_ScriptLines)];
    if (counter != 255)
        ++counter;
    g_PreviousLine = line;
    return 0;
}

// On the thread that starts the SDK, whose interpreter state the SDK's calls take.
void CountPythonLines()
{
    const PyGILState_STATE state = PyGILState_Ensure();
    PyEval_SetTrace(&CountLine, nullptr);
    PyGILState_Release(state);
}
#endif

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

void SetUp()
{
    if (!g_Work.empty())
        return;
    // In memory where there is a file system there: the SDK's storage syncs its file at every start.
    std::error_code unknown;
    std::string pattern = (fs::is_directory("/dev/shm", unknown) ? "/dev/shm" : "/tmp") +
                          std::string("/marquee-fuzz-archive-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr)
        Fail("no work folder", pattern);
    g_Work = pattern;
    g_Package = g_Work / "package";
    g_Archive = g_Package / "code.vta";
    fs::create_directories(g_Package);
    fs::create_directories(g_Work / "data");
    QSDKTest_SetDataFolder((g_Work / "data").c_str());
    std::atexit(
        []
        {
            std::error_code error;
            fs::remove_all(g_Work, error);
        });
    // No tuning is read at start, and none is wanted here.
    QSDKTest_SetTuningFolder((g_Work / "data").c_str());
    // The interpreter starts with the first start of the SDK (here on no archive at all).
    _QSDK_Init("fuzz", 0x02000003, g_Archive.c_str(), 0, nullptr, 0, 0);
#ifdef MARQUEE_FUZZ
    CountPythonLines();
#endif
}
} // namespace

// Present only when libFuzzer drives the target (not in the replay of the corpus).
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize)
    __attribute__((weak));

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // libFuzzer scans the whole heap for leaks after every input that allocates more than it frees,
    // which every start of the interpreter's archive does (Python keeps caches): four fifths of the
    // time went there. Leaks are still looked for when the run ends (a flag given later wins).
    if (LLVMFuzzerMutate != nullptr)
    {
        static std::vector<char*> args;
        static char noLeakScans[] = "-detect_leaks=0";
        args.assign(*argv, *argv + *argc);
        args.insert(args.begin() + 1, noLeakScans);
        args.push_back(nullptr);
        *argc = static_cast<int>(args.size() - 1);
        *argv = args.data();
    }
    SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUp();
    {
        std::ofstream archive(g_Archive, std::ios::binary | std::ios::trunc);
        archive.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    _QSDK_Init("fuzz", 0x02000003, g_Archive.c_str(), 0, nullptr, 0, 0);

    const nlohmann::json errors = nlohmann::json::parse(QSDKTest_GetRecords("errors"));
    const std::string refusedAs = "could not be loaded from " + g_Archive.string();
    size_t refusals = 0;
    std::set<std::string> said;
    for (const nlohmann::json& error : errors)
    {
        const std::string message = error.value("message", "");
        if (!said.insert(message).second)
            Fail("a report was said twice", message);
        if (message.find(g_Archive.string()) != std::string::npos &&
            (message.find(refusedAs) != std::string::npos ||
             message.find("is incomplete") != std::string::npos))
            ++refusals;
    }
    // Asked after the reports were read: a snippet on an archive that did not load is reported too.
    const bool loaded = QSDKTest_RunScript("pass") == 1;
    if (loaded ? refusals != 0 : refusals != 1)
        Fail(loaded ? "a loaded archive was reported as refused" : "a refused archive was not named once",
             errors.dump());

    if (Names(g_Package) != std::set<std::string>{"code.vta"})
        Fail("something was written into the package", g_Package.string());
    if (Names(g_Work) != std::set<std::string>{"package", "data"})
        Fail("something was written beside the data folder", g_Work.string());
    return 0;
}
