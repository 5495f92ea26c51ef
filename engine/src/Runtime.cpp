/*
 * Holds the one Runtime of the process and drives its frames. The constructor publishes the state
 * through global pointers that the rest of the engine reads, Start runs the startup hooks around
 * the first scene load, and Tick takes every system through one frame in a fixed order. Destroys
 * queued during a frame are carried out at its end, with hooks first and memory after. The
 * destructor takes things down in dependency order and withdraws the global pointers only near the
 * end, since hooks still need them.
 */
#include "Engine/Runtime.h"

#include "Engine/Debug.h"
#include "Engine/MainThread.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Lifecycle.h"
#include "ObjectAccess.h"
#include "RoutineScheduler.h"
#include "RuntimeState.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace Engine
{
namespace detail
{
Debug::ListenerID LastLogListenerID();
void RemoveLogListenersAfter(Debug::ListenerID first);
void SavePrefsIfDirty(RuntimeState& state);
void ResetObjectSlots();

namespace
{
// Set by the constructor and cleared by the destructor; while it is set, a second Runtime is
// refused.
Runtime* s_Current = nullptr;

struct StartupHook
{
    StartupStage Stage;
    std::string Name;
    std::function<void()> Hook;
};

// A local static is built on first use, so hooks can be added from static initialisers in other
// source files. The list belongs to no Runtime: it survives one and serves the next.
std::vector<StartupHook>& Hooks()
{
    static std::vector<StartupHook> hooks;
    return hooks;
}

// Hooks run in the order they were registered, and one that throws is logged without stopping the
// rest. A hook added for the stage now running misses it, but one added for a later stage is run,
// as each stage takes a fresh copy.
void RunHooks(StartupStage stage)
{
    // Copied: a hook may register further hooks.
    const std::vector<StartupHook> hooks = Hooks();
    for (const StartupHook& hook : hooks)
    {
        if (hook.Stage != stage)
        {
            continue;
        }
        try
        {
            hook.Hook();
        }
        catch (...)
        {
            Debug::LogException(std::current_exception());
        }
    }
}

std::string MakeTempDataPath()
{
    static std::atomic<int> counter{0};
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
    {
        base = "/tmp";
    }
    // The process id keeps processes apart and the counter keeps the runtimes of one process
    // apart: process 4321 gets names ending in 4321-1, then 4321-2. Only the path is made here,
    // not the directory.
    return (base / ("marquee-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter))).string();
}

// One frame pass over every module, by index: a pass may make further modules.
void RunModulePass(RuntimeState& state, void (RuntimeModule::*pass)())
{
    // The size is read again on each turn, so a module made during the pass still gets this same
    // pass. A throwing module does not keep the others from running.
    for (std::size_t i = 0; i < state.Modules.size(); ++i)
    {
        try
        {
            (state.Modules[i].Module.get()->*pass)();
        }
        catch (...)
        {
            Debug::LogException(std::current_exception());
        }
    }
}

void ProcessPendingDestroys(RuntimeState& state)
{
    // Destroy hooks may queue more destroys; run until none are left.
    while (!state.PendingDestroy.empty())
    {
        std::vector<InstanceID> pending;
        // The batch is taken out first, so destroys queued by hooks collect in an empty list and
        // form the next round.
        pending.swap(state.PendingDestroy);
        for (InstanceID id : pending)
        {
            // Looked up by id because an earlier destroy in the batch may have taken this object
            // with it. An id that is no longer in Live is skipped.
            auto it = state.Live.find(id.Value);
            if (it != state.Live.end())
            {
                Lifecycle::DestroyNow(*it->second);
            }
        }
    }
}

void ReleaseDestroyed(RuntimeState& state)
{
    // Must come before the graveyard is emptied, as the test reads IsDestroyed through raw
    // pointers to objects that are about to be freed.
    if (state.BehavioursDirty)
    {
        state.Behaviours.erase(std::remove_if(state.Behaviours.begin(), state.Behaviours.end(),
                                              [](Behaviour* b) { return b->IsDestroyed(); }),
                               state.Behaviours.end());
        state.BehavioursDirty = false;
    }
    for (GameObject* go : state.ComponentPurge)
    {
        auto& components = ObjectAccess::Components(*go);
        for (auto it = components.begin(); it != components.end();)
        {
            // Only dead components of a surviving object are moved out. Those of a destroyed
            // object stay in its list and go with it.
            if ((*it)->IsDestroyed() && !go->IsDestroyed())
            {
                state.Graveyard.push_back(std::move(*it));
                it = components.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    state.ComponentPurge.clear();
    // Freed in reverse order of death.
    while (!state.Graveyard.empty())
    {
        state.Graveyard.pop_back();
    }
}
} // namespace

// Borrowed from the Runtime that owns the state. Null when there is no Runtime, which CurrentState
// turns into an exception.
RuntimeState* g_CurrentState = nullptr;

RuntimeState& CurrentState()
{
    if (g_CurrentState == nullptr)
    {
        throw std::logic_error("no Engine::Runtime exists");
    }
    return *g_CurrentState;
}

SceneData* RuntimeState::FindScene(int handle)
{
    for (const std::unique_ptr<SceneData>& scene : Scenes)
    {
        if (scene->Handle == handle)
        {
            return scene.get();
        }
    }
    return nullptr;
}

SceneData* RuntimeState::FindSceneByName(const std::string& name)
{
    for (const std::unique_ptr<SceneData>& scene : Scenes)
    {
        // Passes over scenes that are not loaded and the persistent scene, so neither can be found
        // by name. Of several scenes with the same name, the first in the list wins.
        if (scene->Loaded && scene->Handle != PersistentSceneHandle && scene->Name == name)
        {
            return scene.get();
        }
    }
    return nullptr;
}
} // namespace detail

Runtime::Runtime(RuntimeOptions options) : m_State(std::make_unique<detail::RuntimeState>())
{
    // Tested before this constructor touches any global, so a refused second Runtime leaves the
    // first as it was.
    if (detail::s_Current != nullptr)
    {
        throw std::logic_error("an Engine::Runtime already exists");
    }
    detail::RuntimeState& state = *m_State;
    state.Options = std::move(options);
    // Marks the log listeners that were there before, so that the destructor removes just those
    // added later.
    state.FirstLogListener = detail::LastLogListenerID();
    state.App.PackagePath = state.Options.PackagePath;
    state.App.DataPath = state.Options.DataPath;
    if (state.App.DataPath.empty())
    {
        // Kept apart from DataPath because the destructor deletes this directory. A path given in
        // the options is left alone.
        state.OwnedTempDataPath = detail::MakeTempDataPath();
        state.App.DataPath = state.OwnedTempDataPath;
    }
    state.ClockStart = std::chrono::steady_clock::now();
    detail::s_Current = this;
    detail::g_CurrentState = m_State.get();
    detail::g_DeltaTime = 0.0f;
    SetMainThread();
    // A fixed seed, so each Runtime starts with the same random sequence unless it is seeded
    // again.
    Random::InitState(1);

    auto persistent = std::make_unique<detail::SceneData>();
    persistent->Handle = detail::PersistentSceneHandle;
    persistent->Name = "DontDestroyOnLoad";
    persistent->Loaded = true;
    // Goes in first, and the destructor walks the scenes backwards, which is what makes this one
    // the last to be destroyed.
    state.Scenes.push_back(std::move(persistent));
    // A first empty scene, so that objects can be made before any scene is loaded.
    auto untitled = std::make_unique<detail::SceneData>();
    untitled->Handle = state.NextSceneHandle++;
    untitled->Name = "Untitled";
    untitled->Loaded = true;
    state.ActiveScene = untitled->Handle;
    state.Scenes.push_back(std::move(untitled));
}

Runtime::~Runtime()
{
    detail::RuntimeState& state = *m_State;
    state.ShuttingDown = true;
    // Ends the routines while the objects they refer to still exist.
    detail::RoutineScheduler::StopEverything(state);
    // Every scene's objects, the persistent scene last; hooks run as for any destroy.
    for (auto it = state.Scenes.rbegin(); it != state.Scenes.rend(); ++it)
    {
        // A copy, since destroying a root may change the scene's own list.
        const std::vector<GameObject*> roots = (*it)->Roots;
        for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        {
            Lifecycle::DestroyNow(**root);
        }
    }
    // Picks up parentless objects that GameObjects still holds, such as ones outside the scene
    // root lists. They are gathered first so that hooks can't change the map under the walk.
    std::vector<GameObject*> rest;
    for (const auto& [key, owned] : state.GameObjects)
    {
        if (owned->GetTransform()->GetParent() == nullptr)
        {
            rest.push_back(owned.get());
        }
    }
    for (GameObject* go : rest)
    {
        Lifecycle::DestroyNow(*go);
    }
    std::vector<DataAsset*> assets;
    for (const auto& asset : state.Assets)
    {
        assets.push_back(asset.get());
    }
    for (DataAsset* asset : assets)
    {
        Lifecycle::DestroyNow(*asset);
    }
    // Destroy hooks may have launched routines since the first call, so these are ended as well.
    detail::RoutineScheduler::StopEverything(state);
    state.PendingDestroy.clear();
    state.StartPass.Clear();
    state.UpdatePass.Clear();
    state.LateUpdatePass.Clear();
    // The passes are emptied before this call frees objects, so they are not left pointing at
    // freed memory.
    detail::ReleaseDestroyed(state);
    state.GameObjects.clear();
    state.Assets.clear();
    state.Operations.clear();
    // Modules go after every object, the last made first.
    while (!state.Modules.empty())
    {
        // Taken off the list before it is destroyed, so code run by its destructor does not find
        // it there.
        std::unique_ptr<RuntimeModule> module = std::move(state.Modules.back().Module);
        state.Modules.pop_back();
        module.reset();
    }
    // Every object's memory is gone: no slot names anything any more.
    detail::ResetObjectSlots();
    // Has to come before the data directory is removed and while the state can still be reached.
    detail::SavePrefsIfDirty(state);
    detail::RemoveLogListenersAfter(state.FirstLogListener);
    Debug::FlushPending();
    // From here on CurrentState throws, so whatever needs the state has to run above.
    detail::s_Current = nullptr;
    detail::g_CurrentState = nullptr;
    detail::g_DeltaTime = 0.0f;
    if (!state.OwnedTempDataPath.empty())
    {
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code error;
        std::filesystem::remove_all(state.OwnedTempDataPath, error);
    }
}

Runtime* Runtime::GetCurrent()
{
    return detail::s_Current;
}

void Runtime::Start(const std::string& firstScene)
{
    if (m_State->Started)
    {
        return;
    }
    // Set before the hooks run, so a hook that calls Start again returns at once. With an empty
    // scene name the untitled scene stays active and both hook stages still run.
    m_State->Started = true;
    detail::RunHooks(StartupStage::BeforeSceneLoad);
    if (!firstScene.empty())
    {
        SceneManager::LoadScene(firstScene, LoadSceneMode::Single);
    }
    detail::RunHooks(StartupStage::AfterSceneLoad);
}

bool Runtime::IsStarted() const
{
    return m_State->Started;
}

void Runtime::Tick(float unscaledDeltaSeconds)
{
    detail::RuntimeState& state = *m_State;
    // Passes, lists and time are all in the middle of changing during a frame, so a nested call is
    // logged and dropped.
    if (state.InFrame)
    {
        Debug::LogError("Runtime::Tick called from inside a frame");
        return;
    }
    // Negative values become 0, and so does NaN, because the comparison is false for it. Time
    // therefore never runs backwards.
    const float delta = unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;
    state.InFrame = true;
    detail::TimeState& time = state.Time;
    ++time.FrameCount;
    time.UnscaledDeltaTime = delta;
    time.UnscaledTime += delta;
    // Only the scaled clock follows TimeScale: a delta of 0.02 at scale 0.5 adds 0.01 to Time and
    // 0.02 to UnscaledTime.
    time.DeltaTime = delta * time.TimeScale;
    detail::g_DeltaTime = time.DeltaTime;
    time.Time += time.DeltaTime;
    // The real clock ignores the delta passed in and measures from construction. The other mode
    // adds up the deltas, so the same calls give the same times.
    if (state.Options.Clock == ClockMode::Real)
    {
        time.Realtime =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - state.ClockStart).count();
    }
    else
    {
        time.Realtime += delta;
    }

    Debug::FlushPending();
    // Input queued since the last frame becomes this frame's. After the swap the pending set holds
    // the old frame's input, hence the clear, and whatever is queued from now on shows in the next
    // frame.
    state.Input.Down.swap(state.Input.PendingDown);
    state.Input.PendingDown.clear();
    state.Input.Up.swap(state.Input.PendingUp);
    state.Input.PendingUp.clear();
    detail::RunModulePass(state, &RuntimeModule::OnPreUpdate);

    // Behaviours attached during this frame wait for the next one. The passes walk the lists of
    // active and enabled behaviours; the checks at each call stay, since a hook may change any of it.
    const std::uint64_t attachedBefore = state.NextAttachOrder;
    state.StartPass.Walk(attachedBefore, [](Behaviour& b) {
        if (!ObjectAccess::Started(b) && b.IsActiveAndEnabled() && !ObjectAccess::IsDying(b) &&
            ObjectAccess::Awoken(b))
        {
            // Set before the hook runs, so Start is not called a second time. All Start calls come
            // before the first Update of the frame, and a behaviour started here can get its
            // Update in this same frame.
            ObjectAccess::Started(b) = true;
            Lifecycle::SyncPasses(b);
            Lifecycle::CallStart(b);
        }
    });
    state.UpdatePass.Walk(attachedBefore, [](Behaviour& b) {
        if (ObjectAccess::Started(b) && b.IsActiveAndEnabled() && !ObjectAccess::IsDying(b))
        {
            Lifecycle::CallUpdate(b);
        }
    });

    detail::RunModulePass(state, &RuntimeModule::OnUpdate);

    // Async operations: each step may finish its operation (a scene load builds its scene here).
    std::vector<detail::PendingOperation> operations;
    // Taken out of the state so that a step may queue new operations without disturbing the loop.
    // Those get their first step in the next frame.
    operations.swap(state.Operations);
    for (detail::PendingOperation& operation : operations)
    {
        // Stays true if the step throws, so a failing operation is logged once and completed
        // instead of being tried again in each frame.
        bool done = true;
        try
        {
            done = operation.Step();
        }
        catch (...)
        {
            Debug::LogException(std::current_exception());
        }
        if (done)
        {
            operation.Operation->Complete();
        }
        else
        {
            state.Operations.push_back(std::move(operation));
        }
    }

    // Comes after the operations, so a routine waiting on one that has just completed can go on in
    // this frame.
    detail::RoutineScheduler::RunPass(state, false);

    // The bound is read afresh here, but the Started test still holds back a behaviour whose Start
    // has not run.
    state.LateUpdatePass.Walk(state.NextAttachOrder, [](Behaviour& b) {
        if (ObjectAccess::Started(b) && b.IsActiveAndEnabled() && !ObjectAccess::IsDying(b))
        {
            Lifecycle::CallLateUpdate(b);
        }
    });

    detail::RunModulePass(state, &RuntimeModule::OnLateUpdate);
    detail::RoutineScheduler::RunPass(state, true);
    detail::RunModulePass(state, &RuntimeModule::OnEndOfFrame);

    // Queued objects stay usable through all the passes above. Their destroy hooks run now, and
    // only then does ReleaseDestroyed free the memory.
    detail::ProcessPendingDestroys(state);
    detail::ReleaseDestroyed(state);
    state.InFrame = false;
}

void Runtime::AdvanceFrames(int count, float unscaledDeltaSeconds)
{
    // The quit request is looked at before each frame, so once it is set no more frames run. A
    // count of zero or less runs none.
    for (int i = 0; i < count && !IsQuitRequested(); ++i)
    {
        Tick(unscaledDeltaSeconds);
    }
}

void Runtime::AdvanceSeconds(float seconds, float unscaledDeltaSeconds)
{
    // With no step forward the loop below would never reach its target.
    if (unscaledDeltaSeconds <= 0.0f)
    {
        return;
    }
    // The small allowance keeps rounding in the summed deltas from costing an extra frame. Whole
    // frames are run, so the target may be passed: 0.25 seconds in steps of 0.1 takes three ticks
    // and ends near 0.3.
    const double target = static_cast<double>(m_State->Time.UnscaledTime) + seconds - 1e-6;
    while (static_cast<double>(m_State->Time.UnscaledTime) < target && !IsQuitRequested())
    {
        Tick(unscaledDeltaSeconds);
    }
}

bool Runtime::IsQuitRequested() const
{
    return m_State->App.Quitting;
}

void Runtime::AddStartupHook(StartupStage stage, std::string name, std::function<void()> hook)
{
    auto& hooks = detail::Hooks();
    for (detail::StartupHook& existing : hooks)
    {
        // The name is the key: registering it again replaces stage and function but keeps the old
        // place in the running order, so repeated registration does not run a hook twice.
        if (existing.Name == name)
        {
            existing.Stage = stage;
            existing.Hook = std::move(hook);
            return;
        }
    }
    hooks.push_back({stage, std::move(name), std::move(hook)});
}

void Runtime::RemoveStartupHook(const std::string& name)
{
    auto& hooks = detail::Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(),
                               [&](const detail::StartupHook& h) { return h.Name == name; }),
                hooks.end());
}

void Runtime::ClearStartupHooks()
{
    // The list is shared by the whole process, so this also affects any Runtime made later.
    detail::Hooks().clear();
}
} // namespace Engine
