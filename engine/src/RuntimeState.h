#pragma once
// The state of one Runtime: every object, scene, asset, routine and platform value it owns.
// Engine-internal; the static facades (Time, Application, SceneManager, ...) read it through
// CurrentState().

#include "BehaviourList.h"
#include "Engine/Application.h"
#include "Engine/AsyncOperation.h"
#include "Engine/DataAsset.h"
#include "Engine/Event.h"
#include "Engine/GameObject.h"
#include "Engine/GarbageCollector.h"
#include "Engine/Rect.h"
#include "Engine/Runtime.h"
#include "Engine/RuntimeModule.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine
{
class Behaviour;
class Object;

namespace detail
{
struct Routine;

// Scene handles: 1 is the persistent scene; prefab templates live in no scene (PrefabScene).
inline constexpr int PersistentSceneHandle = 1;
inline constexpr int PrefabScene = -1;

struct SceneData
{
    int Handle = 0;
    std::string Name;
    std::string Path;
    bool Loaded = false;
    std::vector<GameObject*> Roots;
};

struct PendingOperation
{
    std::shared_ptr<AsyncOperation> Operation;
    // Called once per frame in the operation pass until it answers true (done).
    std::function<bool()> Step;
};

struct TimeState
{
    float Time = 0.0f;
    float DeltaTime = 0.0f;
    float UnscaledTime = 0.0f;
    float UnscaledDeltaTime = 0.0f;
    double Realtime = 0.0;
    int FrameCount = 0;
    float TimeScale = 1.0f;
};

struct ApplicationState
{
    RuntimePlatform Platform = RuntimePlatform::Android;
    std::string Version = "2.0.3";
    std::string Identifier = "com.marquee.client";
    std::string PackagePath;
    std::string DataPath;
    bool Focused = true;
    bool Paused = false;
    bool Quitting = false;
    std::vector<std::string> OpenedURLs;
    std::string ClipboardText;
    NetworkReachability Reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int TargetFrameRate = 60;
    bool RunInBackground = false;
    Event<bool> FocusChanged;
    Event<bool> PauseChanged;
    Event<> QuittingEvent;
};

struct DeviceState
{
    std::string DeviceModel = "Marquee Phone 7";
    std::string DeviceName = "Marquee Phone";
    std::string DeviceUniqueIdentifier = "00000000000000000000000000000000";
    std::string OperatingSystem = "Android OS 12 / API-31";
    int SystemMemorySize = 4096;
    std::string GraphicsDeviceName = "Headless GPU";
    std::string GraphicsDeviceVendor = "Marquee";
    int GraphicsMemorySize = 1024;
    int ProcessorCount = 8;
    int ScreenWidth = 1080;
    int ScreenHeight = 2340;
    float Dpi = 420.0f;
    Rect SafeArea{0.0f, 0.0f, 1080.0f, 2340.0f};
};

struct InputState
{
    std::vector<int> Held;
    std::vector<int> PendingDown;
    std::vector<int> PendingUp;
    std::vector<int> Down; // this frame
    std::vector<int> Up;   // this frame
};

struct PrefsState
{
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> Values;
    bool Loaded = false;
    bool Dirty = false;
};

struct ModuleEntry
{
    std::type_index Type;
    std::unique_ptr<RuntimeModule> Module;
};

struct RuntimeState
{
    RuntimeOptions Options;
    bool Started = false;
    bool InFrame = false;
    bool ShuttingDown = false;
    std::chrono::steady_clock::time_point ClockStart = std::chrono::steady_clock::now();
    std::string OwnedTempDataPath;
    std::uint64_t FirstLogListener = 0;

    // Objects.
    std::unordered_map<std::int32_t, Object*> Live;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> GameObjects;
    std::vector<std::unique_ptr<DataAsset>> Assets;
    std::vector<std::unique_ptr<Object>> Graveyard;
    std::vector<InstanceID> PendingDestroy;
    std::vector<GameObject*> ComponentPurge;
    // All behaviours in attach order; destroyed entries are compacted away at the end of the frame.
    std::vector<Behaviour*> Behaviours;
    bool BehavioursDirty = false;
    // The frame passes' lists (Lifecycle::SyncPasses): active and enabled behaviours not yet started,
    // and the active and enabled ones whose type has an Update, a LateUpdate. A behaviour's attach
    // order is its place in each.
    BehaviourList StartPass;
    BehaviourList UpdatePass;
    BehaviourList LateUpdatePass;
    std::uint64_t NextAttachOrder = 1;
    int SuspendActivation = 0;

    // Scenes.
    std::vector<std::unique_ptr<SceneData>> Scenes; // Scenes[0] is the persistent scene
    int ActiveScene = 0;
    int NextSceneHandle = 2;
    int CreationSceneOverride = 0;
    Event<Scene, LoadSceneMode> SceneLoaded;
    Event<Scene> SceneUnloaded;
    Event<Scene, Scene> ActiveSceneChanged;
    std::vector<PendingOperation> Operations;

    // Resources: path -> asset id; path -> prefab template.
    std::unordered_map<std::string, InstanceID> AssetCache;
    std::unordered_map<std::string, GameObject*> PrefabCache;
    // Files being read one inside another now (LoadReport's NestedLoad), and what the loads that
    // succeeded among them made, oldest first: taken back when a load enclosing them is refused.
    int NestedLoads = 0;
    std::vector<InstanceID> KeptLoads;
    // Load error lines already logged, by the file that failed (LoadReport).
    struct RepeatedError
    {
        std::string Text;
        std::uint64_t Count = 0;
    };
    std::unordered_map<std::string, RepeatedError> LoadErrors;

    // Routines.
    std::vector<std::shared_ptr<Routine>> Routines;
    std::unordered_map<std::uint64_t, std::shared_ptr<Routine>> RoutinesByID;
    std::uint64_t NextRoutineID = 1;
    std::uint64_t RoutinePass = 0;

    TimeState Time;
    ApplicationState App;
    DeviceState Device;
    PrefsState Prefs;
    InputState Input;
    GarbageCollector::Mode GCMode = GarbageCollector::Mode::Enabled;
    int GCCount = 0;

    // Engine modules in the order they were made; frame passes run in this order.
    std::vector<ModuleEntry> Modules;

    SceneData* FindScene(int handle);
    SceneData* FindSceneByName(const std::string& name);
};

// The current runtime's state, or null when no runtime exists; set by the runtime as it starts and
// ends. Read on nearly every engine call, so kept in a plain pointer read in place.
extern RuntimeState* g_CurrentState;
inline RuntimeState* CurrentStatePtr()
{
    return g_CurrentState;
}
// The current runtime's state; logs an error and aborts the call's effect (throws) when none exists.
RuntimeState& CurrentState();
} // namespace detail
} // namespace Engine
