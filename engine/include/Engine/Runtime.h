#pragma once
// Runtime: the engine instance. Make one per process (the app) or per test; it owns every object,
// scene, asset and routine, and its destructor destroys them all and resets engine state, so the next
// Runtime starts clean. At most one Runtime exists at a time.
//
//   Engine::RuntimeOptions options;
//   options.PackagePath = MARQUEE_PACKAGE_DIR; options.DataPath = tempDir;
//   Engine::Runtime runtime(options);
//   runtime.Start();                 // start-up hooks (before and after the first scene)
//   runtime.AdvanceFrames(10);       // ten frames of 1/60 s each
//   runtime.AdvanceSeconds(2.0f);    // frames until two more seconds of unscaled time
//
// One frame (Tick): time advances; queued log lines are delivered; modules' pre-update; Start for
// behaviours that have not started; Update; modules' update; async operations progress (scene loads
// complete); routines resume; LateUpdate; modules' late update; end-of-frame routines; modules' end of
// frame; objects destroyed during the frame are removed and their memory released. (RuntimeModule.h
// tells what a module is.)
//
// Start-up hooks are process-wide, registered by name (a second registration of a name replaces
// the first) and run by every Runtime::Start in registration order.

#include <functional>
#include <memory>
#include <string>

namespace Engine
{
enum class StartupStage
{
    BeforeSceneLoad,
    AfterSceneLoad,
};

enum class ClockMode
{
    // Real time since start advances with the unscaled delta of each Tick (tests).
    Fixed,
    // Real time since start is the monotonic clock (the app).
    Real,
};

struct RuntimeOptions
{
    std::string PackagePath;
    std::string DataPath;
    ClockMode Clock = ClockMode::Fixed;
};

namespace detail
{
struct RuntimeState;
}

class Runtime
{
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime, or null.
    static Runtime* GetCurrent();

    // Runs the BeforeSceneLoad hooks, loads the first scene singly when one is named, then runs the
    // AfterSceneLoad hooks. Only the first call acts.
    void Start(const std::string& firstScene = "");
    bool IsStarted() const;

    // One frame with this unscaled delta in seconds (negative is taken as 0).
    void Tick(float unscaledDeltaSeconds);
    void AdvanceFrames(int count, float unscaledDeltaSeconds = 1.0f / 60.0f);
    // Frames of the given delta until at least this much unscaled time has passed.
    void AdvanceSeconds(float seconds, float unscaledDeltaSeconds = 1.0f / 60.0f);

    // Whether Application::Quit was called.
    bool IsQuitRequested() const;

    static void AddStartupHook(StartupStage stage, std::string name, std::function<void()> hook);
    static void RemoveStartupHook(const std::string& name);
    static void ClearStartupHooks();

    detail::RuntimeState& GetState() { return *m_State; }

private:
    std::unique_ptr<detail::RuntimeState> m_State;
};
} // namespace Engine
