#pragma once

// ParkTest::ParkTestWorld: a deterministic park for tests. Per test: a package folder made of the
// bundled package with a test map's files laid over it (tuning roots merged key by key, scenes and
// resources added), the stand-in SDK started on that tuning with a new team, a "GameManager" whose boot
// flow has completed, the server clock frozen, the map made current, the engine's random source
// seeded, and the map scene loaded (its navigation mesh built). Frames run with a fixed step; nothing
// sleeps. Script calls and bus records can be recorded.
//
//   class StationServiceTest : public ParkTest::ParkTestWorld {};
//   TEST_F(StationServiceTest, ServesAtTheHead)
//   {
//       Script().Record({"CommandStationTransaction"});
//       Bus().Record<GameEvents::CostomerActionAtStation>();
//       Customer* customer = SpawnCustomer();
//       customer->HandOverToBehaviour("LineVisitBehaviour", FindStation("TestStand", 0), ...);
//       ASSERT_TRUE(RunUntil([&] { return !Script().Calls("CommandStationTransaction").empty(); }, 30));
//   }
//
// Options (override GetOptions): the overlay folders (the station test map by default), the map key,
// the scene, the seed, the step and the start time. CMake: LIBS park_test_support.

#include "support/ClientTestSession.h"

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"

#include "Engine/Vector3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class Customer;
class Station;

namespace Engine
{
class GameObject;
}

namespace QSDK
{
class HostClass;
}

namespace ParkTest
{
// The folder of the station test map (tuning, scenes and resources laid over the package).
std::string StationTestMapFolder();

// Script calls made by the game, recorded inside the SDK by wrappers around the named functions.
class ScriptCallRecorder
{
public:
    struct Call
    {
        std::string m_Name;
        // Each argument as JSON text (bools arrive as 1 / 0, texts quoted).
        std::vector<std::string> m_Args;
    };

    // Wraps the named script functions (a name beginning "Command" stays a command).
    void Record(std::initializer_list<std::string> functions);
    // The recorded calls of that function (all when empty), in call order.
    std::vector<Call> Calls(const std::string& function = "") const;
    void Clear();
};

// Records of the bus, by type, in raise order (every channel: they are heard on "").
class EventRecorder
{
public:
    ~EventRecorder();

    template <class T> void Record()
    {
        auto list = std::make_shared<std::vector<T>>();
        m_Lists[typeid(T)] = list;
        m_Clears.push_back([list] { list->clear(); });
        m_Handles.push_back(EventManager::AddListener<T>(
            EventManager::EventDelegate<T>([list](const T& e) { list->push_back(e); })));
    }
    template <class T> const std::vector<T>& Records() const
    {
        static const std::vector<T> none;
        const auto found = m_Lists.find(typeid(T));
        return found != m_Lists.end() ? *std::static_pointer_cast<std::vector<T>>(found->second) : none;
    }
    template <class T> std::size_t Count() const { return Records<T>().size(); }
    void Clear();
    void RemoveAll();

private:
    std::map<std::type_index, std::shared_ptr<void>> m_Lists;
    std::vector<std::function<void()>> m_Clears;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};

class ParkTestWorld : public ::testing::Test
{
public:
    struct Options
    {
        std::vector<std::string> m_Overlays{StationTestMapFolder()};
        std::string m_Map = "Map_StationTest";
        std::string m_Scene = "StationTestMap";
        std::int32_t m_Seed = 20240611;
        float m_Step = 1.0f / 60.0f;
        std::int64_t m_StartTime = 1'700'000'000;
        // The game's side of the script's host calls; null: the test callbacks.
        const QSDK::HostClass* m_Callbacks = nullptr;
    };

protected:
    virtual Options GetOptions() const { return {}; }
    // Registers what the map scene needs beyond the park's own types (before it loads).
    virtual void RegisterSceneTypes() {}

    void SetUp() override;
    void TearDown() override;

    MarqueeTest::ClientTestSession& Session() { return *m_Session; }
    ScriptCallRecorder& Script() { return m_Script; }
    EventRecorder& Bus() { return m_Bus; }
    const Options& GetWorldOptions() const { return m_Options; }
    // The test's package folder (its tuning files may be links into the build's package: replace a
    // file, never write through it).
    const std::string& PackageFolder() const { return m_PackageFolder; }

    // ---- time ----------------------------------------------------------------------------------
    void RunFrames(int count);
    void RunSeconds(float seconds);
    // Frames until the condition holds (checked before each frame), at most `maxSeconds` of game time.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds);
    // Moves the frozen server clock and lets the client's clock see it.
    void MoveServerTime(std::int64_t seconds);

    // ---- SDK -----------------------------------------------------------------------------------
    static QSDK::Param Call(const std::string& function, std::initializer_list<QSDK::Param> arguments = {});
    // Python statements run as an unqueued command, with `team` bound to the Team document.
    void RunCommand(const std::string& statements);
    // Python source run in the SDK (replace a script function with @qsdk.function of the same name).
    static void RunScript(const std::string& source);

    // ---- the map -------------------------------------------------------------------------------
    // The object at that path of names in the loaded scenes ("TestStand/Visuals/Plot"), or null.
    static Engine::GameObject* Find(const std::string& path);
    static Station* FindStation(const std::string& stationID, int stationIndex);
    // A customer from the map's pool, placed on the mesh at the point (the map's entrance by default).
    Customer* SpawnCustomer();
    Customer* SpawnCustomer(Engine::Vector3 at);
    static Engine::Vector3 EntrancePosition();

private:
    void MakePackage();
    void StartSdk();

    Options m_Options;
    std::string m_PackageFolder;
    std::unique_ptr<MarqueeTest::ClientTestSession> m_Session;
    Engine::GameObject* m_GameManagerObject = nullptr;
    ScriptCallRecorder m_Script;
    EventRecorder m_Bus;
    int m_CommandSerial = 0;
};
} // namespace ParkTest
