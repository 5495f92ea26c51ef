#pragma once

// Test support for the boot flow: the real client started as the app starts it, on a fresh device.
//
//   MarqueeTest::BootTestSession session;                 // fresh data folder; the client starts
//   ASSERT_TRUE(session.BootToCompletion());              // presses the consent's continue when asked
//   std::string team = session.Manager().TeamID();
//   session.Restart();                                     // the process ends and starts again
//   ASSERT_TRUE(session.BootToCompletion());              // a returning player's cold boot
//
// What a session does, in order: a fresh temporary data folder; the stand-in SDK pointed at it and at
// the package's tuning, with a fixed random seed; a fresh Engine::Runtime (fixed clock) on the package
// folder (MARQUEE_PACKAGE_DIR unless Options say otherwise), Marquee::RegisterClient, Runtime::Start,
// which runs the client's process start-up: GameManager, build configuration, SDK, the first boot.
// Restart ends the runtime and the SDK as a process exit would (the data folder stays) and starts both
// again. The destructor ends everything and resets the outside-service stand-ins, so the next session
// starts clean. Frames advance with a fixed delta of 1/60 s; nothing sleeps (between frames PumpUntil
// blocks on the bundle download worker while it has work).
//
// Log lines of the engine are captured for the life of each run (Log(), CountLog()). Boot states are
// seen through the game manager's "Boot flow: <state>" lines (StateLog()).

#include "boot/GameManager.h"

#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MarqueeTest
{
class BootTestSession
{
public:
    struct Options
    {
        // The app package folder; empty for MARQUEE_PACKAGE_DIR.
        std::string PackageFolder;
        // Runs after the SDK's test settings are made and before the runtime starts (each start).
        std::function<void()> BeforeStart;
        // The bundled tutorials: a new player boots into the welcome tutorial. Without them the
        // session's default tuning has no tutorials, and the player meets the game as one past them
        // (a BeforeStart that names its own tuning folder decides for itself).
        bool BundledTutorials = false;
    };

    BootTestSession();
    explicit BootTestSession(Options options);
    ~BootTestSession();
    BootTestSession(const BootTestSession&) = delete;
    BootTestSession& operator=(const BootTestSession&) = delete;

    // The process ends (quit moment, runtime, SDK) and starts again on the same data folder.
    void Restart();
    // The two halves of Restart: StopProcess ends it, StartProcess starts it (after a stop only).
    void StopProcess();
    void StartProcess();

    Engine::Runtime& GetRuntime() { return *m_Runtime; }
    const std::string& GetDataFolder() const { return m_DataFolder; }
    // The game manager of the running process (the test fails if there is none).
    GameManager& Manager();
    GameManager::BootFlowState State();

    void PumpFrames(int count);
    bool PumpUntil(const std::function<bool()>& condition, int maxFrames = 1200);
    // Frames of 1/60 s until this much game time has passed.
    void AdvanceSeconds(float seconds);

    // The consent scene's continue, as its button (false when the consent scene is not shown).
    bool PressConsentContinue();
    // The server-error scene's OK (false when no error scene is up).
    bool PressServerErrorOk();
    // A tap at the centre of the UI object with this view-tree path (or path ending), through the event
    // system, and the frame that dispatches it. False when no active object has that path.
    bool Tap(const std::string& path);
    bool IsServerErrorSceneLoaded() const;
    std::string ActiveSceneName() const;
    // Frames until the boot completes; presses the consent's continue whenever it is shown.
    bool BootToCompletion(int maxFrames = 1200);

    const std::vector<Engine::LogLine>& Log() const;
    int CountLog(const std::string& text) const;
    // The boot states in the order they were entered since the run started (or ClearLog).
    std::vector<std::string> StateLog() const;
    void ClearLog();

    // Empties the "tutorials" root of a tuning folder (a copy of the bundled one, whose files may be
    // links: the file is replaced, never written through).
    static void WithoutTutorials(const std::string& tuningFolder);
    // Runs Python source in the SDK (throws with the error on failure).
    static void RunScript(const std::string& source);
    // Logs every call of a script function with its arguments ("spy AcceptPrivacy [1]") in the SDK's
    // log records, then runs it (until the SDK ends).
    static void Spy(const std::string& function);
    // Records of the stand-in SDK as JSON text ("posts", "commands", ...).
    static std::string GetRecords(const std::string& kind);
    static int CountInRecords(const std::string& kind, const std::string& text);

private:
    void Start();
    void End();
    void EndProcess();

    Options m_Options;
    std::string m_DataFolder;
    // The bundled tuning with an empty "tutorials" root (made once, when BundledTutorials is off).
    std::string m_TuningFolder;
    std::unique_ptr<Engine::LogCapture> m_Log;
    std::unique_ptr<Engine::Runtime> m_Runtime;
};
} // namespace MarqueeTest
