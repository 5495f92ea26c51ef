/*
 * Builds a complete park around one test, takes it down afterwards, and gives the test ways to
 * drive and observe it. SetUp assembles a temporary package, opens a session on it with the SDK
 * held back, registers component types, starts the SDK on the merged tuning and then loads the
 * scene, so its stages must keep their order. Script calls are captured inside the SDK's Python,
 * in a module that StartSdk creates, and are read back through two functions registered there. Bus
 * records are captured by C++ listeners, which TearDown removes before the session ends. Game time
 * advances in fixed steps, while the server clock is frozen and moved separately.
 */
#include "support/ParkTestWorld.h"

#include "support/CountingEmployee.h"
#include "support/LineVisitBehaviour.h"
#include "support/TestCallbacks.h"

#include "boot/GameManager.h"
#include "core/ServerTime.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/CustomerPool.h"
#include "stations/ParkTypes.h"
#include "stations/Station.h"
#include "stations/Waypoint.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "world/WorldTypes.h"

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Audio/AudioTypes.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include "qsdkplugin/TestControl.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace ParkTest
{
namespace
{
std::string MakeTemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "marquee-park-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so the string must
    // be writable and holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

nlohmann::json ReadJson(const fs::path& path)
{
    // A missing file throws here and malformed text throws in parse, so a bad overlay stops the
    // setup instead of yielding empty tuning.
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return nlohmann::json::parse(in);
}

// Objects merge key by key; anything else (arrays included) is replaced by the overlay.
void Merge(nlohmann::json& base, const nlohmann::json& overlay)
{
    if (!base.is_object() || !overlay.is_object())
    {
        base = overlay;
        return;
    }
    // Indexing with a key the base lacks inserts a null, which is not an object, so the overlay's
    // value is then taken whole. With base {"a":{"x":1,"y":2}} and overlay {"a":{"x":5}} the
    // result is {"a":{"x":5,"y":2}}. An overlay null is stored as null; it does not delete the
    // key.
    for (auto it = overlay.begin(); it != overlay.end(); ++it)
        Merge(base[it.key()], it.value());
}

// A tree of links to the package's files, so that overlays can replace single files.
void LinkTree(const fs::path& source, const fs::path& target)
{
    // Directories are made for real and files are linked. A linked directory would lead any
    // replacement inside it back into the source package. The target must not already hold these
    // files, since create_symlink throws on an existing name.
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
    {
        const fs::path destination = target / entry.path().filename();
        if (entry.is_directory())
            LinkTree(entry.path(), destination);
        else
            fs::create_symlink(entry.path(), destination);
    }
}

void CopyTree(const fs::path& source, const fs::path& target)
{
    // An overlay need not contain every folder; a missing one adds nothing.
    if (!fs::exists(source))
        return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source))
    {
        const fs::path destination = target / fs::relative(entry.path(), source);
        if (entry.is_directory())
        {
            fs::create_directories(destination);
            continue;
        }
        // Removes the link itself, not the package file behind it. Without this, copy_file would
        // throw because the name is already taken.
        fs::remove(destination);
        fs::create_directories(destination.parent_path());
        fs::copy_file(entry.path(), destination);
    }
}

// Gives each line four spaces and a closing newline, even if the last line had none, so the text
// can sit in a Python function body. Empty input gives an empty body.
std::string Indent(const std::string& statements)
{
    std::string body;
    std::istringstream lines(statements);
    for (std::string line; std::getline(lines, line);)
        body += "    " + line + "\n";
    return body;
}
} // namespace

std::string StationTestMapFolder()
{
    return std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/StationTestMap";
}

// ---- script calls ------------------------------------------------------------------------------

void ScriptCallRecorder::Record(std::initializer_list<std::string> functions)
{
    // Makes the inside of a Python list, such as "A", "B", with a trailing comma that Python
    // accepts. Names are inserted unescaped, so they must not contain quotes or backslashes.
    std::string names;
    for (const std::string& function : functions)
        names += "\"" + function + "\", ";
    // The wrapper takes the function's place in runtime.FUNCTIONS and logs before calling the
    // original, so a call that raises is still recorded. The wrapped set stops a second Record of
    // the same name from logging each call twice. Arguments that JSON cannot express are kept as
    // their repr text.
    MarqueeTest::ClientTestSession::RunScript(R"(import json, sys
from qsdk import runtime
rec = sys.modules["park_test_recorder"]
def _value(v):
    try:
        json.dumps(v)
        return v
    except (TypeError, ValueError):
        return repr(v)
def _wrap(name):
    original = runtime.FUNCTIONS[name]
    def wrapper(*args):
        rec.calls.append({"name": name, "args": [_value(a) for a in args]})
        return original(*args)
    runtime.FUNCTIONS[name] = wrapper
for name in [)" + names + R"(]:
    if name not in rec.wrapped:
        rec.wrapped.add(name)
        _wrap(name)
)");
}

std::vector<ScriptCallRecorder::Call> ScriptCallRecorder::Calls(const std::string& function) const
{
    std::vector<Call> calls;
    // Fetches the whole log on each use; the filter by name runs on this side.
    const QSDK::JSONNode recorded = QSDK::Plugin::CallQSDKFunction("ParkTest_RecordedCalls").GetJSONNode();
    const std::int64_t count = recorded.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode entry = recorded.Get(i);
        Call call{entry.Get("name").GetString(), {}};
        if (!function.empty() && call.m_Name != function)
            continue;
        const QSDK::JSONNode args = entry.Get("args");
        for (std::int64_t a = 0, n = args.GetChildCount(); a < n; ++a)
            call.m_Args.push_back(args.Get(a).WriteJson(false));
        calls.push_back(std::move(call));
    }
    return calls;
}

// Empties the log but leaves the wrappers in place, so recording goes on.
void ScriptCallRecorder::Clear()
{
    QSDK::Plugin::CallQSDKFunction("ParkTest_ClearCalls");
}

// ---- bus records -------------------------------------------------------------------------------

EventRecorder::~EventRecorder()
{
    RemoveAll();
}

// The lists are stored as shared_ptr<void>, so they are emptied through closures that still know
// the element type. The listeners stay registered.
void EventRecorder::Clear()
{
    for (const auto& clear : m_Clears)
        clear();
}

// Unregisters the listeners before dropping the lists. References obtained from Records must not
// be used after this; a later Records call returns the shared empty vector.
void EventRecorder::RemoveAll()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
    m_Lists.clear();
    m_Clears.clear();
}

// ---- the world ---------------------------------------------------------------------------------

void ParkTestWorld::MakePackage()
{
    m_PackageFolder = MakeTemporaryFolder();
    const fs::path package = MARQUEE_PACKAGE_DIR;
    const fs::path target = m_PackageFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(package))
    {
        const std::string name = entry.path().filename().string();
        // Overlays write into these three folders, so they become real trees; everything else at
        // the top level is a single link.
        if (entry.is_directory() && (name == "tuning" || name == "scenes" || name == "resources"))
            LinkTree(entry.path(), target / name);
        else
            fs::create_symlink(entry.path(), target / name);
    }
    // Overlays apply in order, so a later one wins where two set the same value.
    for (const std::string& overlay : m_Options.m_Overlays)
    {
        const fs::path root = overlay;
        if (fs::exists(root / "tuning"))
        {
            for (const fs::directory_entry& entry : fs::directory_iterator(root / "tuning"))
            {
                const fs::path destination = target / "tuning" / entry.path().filename();
                // Tuning that the package lacks starts from an empty object and so equals the
                // overlay's file.
                nlohmann::json merged =
                    fs::exists(destination) ? ReadJson(destination) : nlohmann::json::object();
                Merge(merged, ReadJson(entry.path()));
                // The link has to go after the merge has read through it and before the write,
                // because an output stream would follow it and change the package.
                fs::remove(destination);
                std::ofstream(destination) << merged.dump(2);
            }
        }
        CopyTree(root / "scenes", target / "scenes");
        CopyTree(root / "resources", target / "resources");
    }
}

void ParkTestWorld::StartSdk()
{
    const std::string tuning = m_PackageFolder + "/tuning";
    // Set before Initialize so that the SDK starts on the merged files.
    QSDKTest_SetTuningFolder(tuning.c_str());
    QSDK::Plugin::Initialize("bramblecove", QSDK::Plugin::BuildVersionNumber(2, 0, 3),
                             m_Options.m_Callbacks != nullptr ? *m_Options.m_Callbacks
                                                              : MarqueeTest::TestCallbacks::GetHostClass(),
                             false, 0x10000);
    m_Session->CreateInstallationAndTeam();
    // Placing the module in sys.modules lets scripts run later, such as the one in Record, reach
    // the same log by name.
    RunScript(R"(import sys, types
rec = types.ModuleType("park_test_recorder")
rec.calls = []
rec.wrapped = set()
sys.modules["park_test_recorder"] = rec
@qsdk.function("ParkTest_RecordedCalls")
def _recorded():
    return rec.calls
@qsdk.function("ParkTest_ClearCalls")
def _clear():
    del rec.calls[:]
    return 1
)");
}

void ParkTestWorld::SetUp()
{
    m_Options = GetOptions();
    detail::ServerTimeCache::Reset();
    MakePackage();

    MarqueeTest::ClientTestSession::Options session;
    // The session must not start the SDK itself: StartSdk does so once the tuning folder is set.
    session.StartSdk = false;
    session.PackageFolder = m_PackageFolder;
    m_Session = std::make_unique<MarqueeTest::ClientTestSession>(session);

    Engine::Navigation::RegisterTypes();
    Engine::Animation::RegisterTypes();
    Engine::Audio::RegisterTypes();
    RegisterWorldTypes();
    ParkTypes::Register();
    LineVisitBehaviour::RegisterType();
    CountingEmployee::RegisterType();
    RegisterSceneTypes();

    StartSdk();
    QSDKTest_FreezeServerTime(static_cast<double>(m_Options.m_StartTime));

    m_GameManagerObject = Engine::GameObject::Create("GameManager");
    // Keeps the manager alive when the map scene is loaded below.
    Engine::DontDestroyOnLoad(m_GameManagerObject);
    GameManager* manager = m_GameManagerObject->AddComponent<GameManager>();
    manager->SetLoadedTeamId(Session().GetTeamId());
    manager->BootflowComplete = true;
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_TRUE(manager->GetTeamDoc().IsValid()) << "the Team document is not loaded";

    Call("CommandSetCurrentMap", {m_Options.m_Map});
    // Clears the map tuning held statically, then picks up the map that the command above made
    // current.
    MapsTuning::Clean();
    MapsTuning::SetCurrentMap();
    ASSERT_NE(MapsTuning::CurrentMap(), nullptr);
    ASSERT_EQ(MapsTuning::CurrentMap()->MapTuningID(), m_Options.m_Map);

    // Seeded right before the load, so random draws made earlier in the setup cannot shift the
    // sequence the scene sees.
    Engine::Random::InitState(m_Options.m_Seed);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(m_Options.m_Scene).IsValid()) << "the map scene did not load";
    RunFrames(1);
}

void ParkTestWorld::TearDown()
{
    m_Bus.RemoveAll();
    MapsTuning::Clean();
    MapsTuning::CurrentMap(nullptr);
    m_Session.reset();
    QSDKTest_SetTuningFolder(nullptr);
    std::error_code ignored;
    // remove_all deletes links without following them, so the package stays intact. The error code
    // overload keeps a failed cleanup from throwing.
    fs::remove_all(m_PackageFolder, ignored);
    detail::ServerTimeCache::Reset();
}

void ParkTestWorld::RunFrames(int count)
{
    Session().GetRuntime().AdvanceFrames(count, m_Options.m_Step);
}

void ParkTestWorld::RunSeconds(float seconds)
{
    // Rounds up to whole frames: with a step of 1/60, 0.02 seconds is 1.2 frames and runs 2.
    RunFrames(static_cast<int>(std::ceil(seconds / m_Options.m_Step)));
}

bool ParkTestWorld::RunUntil(const std::function<bool()>& condition, float maxSeconds)
{
    const int frames = static_cast<int>(std::ceil(maxSeconds / m_Options.m_Step));
    for (int i = 0; i < frames; ++i)
    {
        if (condition())
            return true;
        RunFrames(1);
    }
    // Checks once more, so a condition met by the last frame counts. With a limit of zero this is
    // the sole check.
    return condition();
}

void ParkTestWorld::MoveServerTime(std::int64_t seconds)
{
    QSDKTest_ShiftServerTime(static_cast<double>(seconds));
    // The client reads the script's clock once per whole second of real time.
    const float now = Engine::Time::GetRealtimeSinceStartup();
    // Runs just past the next whole second: from 3.4 the target is 4.0 and 0.601 seconds are
    // advanced. Frames therefore run during this call, up to about a second of game time.
    const float next = std::floor(now) + 1.0f;
    Session().GetRuntime().AdvanceSeconds(next - now + 0.001f, m_Options.m_Step);
}

QSDK::Param ParkTestWorld::Call(const std::string& function, std::initializer_list<QSDK::Param> arguments)
{
    std::vector<QSDK::Param> call{QSDK::Param(function)};
    call.insert(call.end(), arguments.begin(), arguments.end());
    return QSDK::Plugin::CallQSDKFunction(std::span<const QSDK::Param>(call));
}

void ParkTestWorld::RunCommand(const std::string& statements)
{
    // The serial gives each command of a test its own name, so one does not replace another.
    const std::string name = "ParkTestCommand" + std::to_string(++m_CommandSerial);
    RunScript("@qsdk.command(queue=False)\ndef " + name + "():\n    team = qsdk.team()\n" +
              Indent(statements) + "    return 1\n");
    // The generated function ends by returning 1, so statements that return early with another
    // value fail here.
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(name).GetLong(), 1) << statements;
}

void ParkTestWorld::RunScript(const std::string& source)
{
    // A fatal failure leaves just this function; the caller carries on unless it checks for one.
    ASSERT_NO_THROW(MarqueeTest::ClientTestSession::RunScript(source));
}

Engine::GameObject* ParkTestWorld::Find(const std::string& path)
{
    // For "TestStand/Visuals/Plot" the root is "TestStand" and the rest is looked up from its
    // transform. Without a slash, the root is the answer.
    const std::size_t slash = path.find('/');
    Engine::GameObject* root = Engine::GameObject::Find(path.substr(0, slash));
    if (root == nullptr || slash == std::string::npos)
        return root;
    Engine::Transform* child = root->GetTransform()->Find(path.substr(slash + 1));
    return child != nullptr ? child->GetGameObject() : nullptr;
}

Station* ParkTestWorld::FindStation(const std::string& stationID, int stationIndex)
{
    for (Station* station : Engine::FindObjectsOfType<Station>(true))
        if (station->StationID() == stationID && station->StationIndex() == stationIndex)
            return station;
    return nullptr;
}

Engine::Vector3 ParkTestWorld::EntrancePosition()
{
    Engine::GameObject* entrance = Find("Entrance");
    // A map without an object named Entrance gives the origin.
    return entrance != nullptr ? entrance->GetTransform()->GetPosition() : Engine::Vector3{};
}

Customer* ParkTestWorld::SpawnCustomer()
{
    return SpawnCustomer(EntrancePosition());
}

Customer* ParkTestWorld::SpawnCustomer(Engine::Vector3 at)
{
    CustomerPool* pool = Engine::FindObjectOfType<CustomerPool>();
    Customer* customer = pool != nullptr ? pool->RequestObject() : nullptr;
    if (customer == nullptr)
    {
        ADD_FAILURE() << "the map's customer pool gave no customer";
        return nullptr;
    }
    // A failed warp marks the test as failed but does not end it, and the customer is still
    // returned.
    EXPECT_TRUE(customer->Warp(at, 3.0f)) << "no mesh near the spawn point";
    return customer;
}
} // namespace ParkTest
