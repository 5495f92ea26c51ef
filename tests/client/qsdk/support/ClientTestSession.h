#pragma once

// Test support for client tests that need the SDK running on a real team of the stand-in library.
//
//   #include "support/ClientTestSession.h"
//
//   class MyFeatureTest : public MarqueeTest::ClientTest {};      // fresh engine + SDK + team per test
//   TEST_F(MyFeatureTest, ReadsTheTeam)
//   {
//       QSDK::Param answer = QSDK::Plugin::CallQSDKFunction("get_current_time");
//       Session().PumpFrames(3);                                   // SDK completions, queued rethrows
//       ASSERT_TRUE(Session().PumpUntil([] { return SomethingHappened(); }));
//       EXPECT_FALSE(Session().GetTeamId().empty());
//   }
//
// CMake: `LIBS client_test_support` in marquee_add_test (it brings client, the qsdkplugin library and its
// test control "qsdkplugin/TestControl.h").
//
// What a session does, in order: a fresh temporary data folder; the stand-in SDK pointed at it (and at
// the package's tuning, or the tuning folder of the Options); a fresh Engine::Runtime with the package folder
// MARQUEE_PACKAGE_DIR and that data folder, started (start-up hooks run); QSDK::Plugin::Initialize with the
// package's code.vta and the callback class (MarqueeTest::TestCallbacks unless Options say otherwise); then,
// unless told not to, an installation and a team made through the SDK services as the boot flow makes them
// for a new player (see CreateInstallationAndTeam; frames are pumped until the callbacks arrive). The
// destructor ends everything (runtime, SDK, folder), so the next session starts clean. Construction failures
// throw std::runtime_error with the reason.
//
// Frames advance with a fixed delta (1/60 s); nothing sleeps. The session owns the one Engine::Runtime
// of the process while it lives: make no other. Generated ids are deterministic (fixed seed).

#include "qsdk/HostClass.h"

#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace MarqueeTest
{
class ClientTestSession
{
public:
    struct Options
    {
        // Start the SDK (QSDK::Plugin::Initialize). Without it only the engine runs.
        bool StartSdk = true;
        // Create an installation and a team, make it active and load its documents.
        bool CreateTeam = true;
        // The callback class handed to the SDK; null for MarqueeTest::TestCallbacks.
        const QSDK::HostClass* Callbacks = nullptr;
        // Frames to wait for each SDK completion before giving up.
        int MaxFramesPerStep = 600;
        // The app package folder; empty for MARQUEE_PACKAGE_DIR.
        std::string PackageFolder;
        // The SDK's tuning folder (one <root>.json per tuning root); empty for the package's.
        std::string TuningFolder;
    };

    ClientTestSession();
    explicit ClientTestSession(Options options);
    ~ClientTestSession();
    ClientTestSession(const ClientTestSession&) = delete;
    ClientTestSession& operator=(const ClientTestSession&) = delete;

    Engine::Runtime& GetRuntime() { return *m_Runtime; }
    // How many times `text` occurs in the records of `kind`.
    static int CountInRecords(const std::string& kind, const std::string& text);
    const std::string& GetDataFolder() const { return m_DataFolder; }
    const std::string& GetInstallationId() const { return m_InstallationId; }
    const std::string& GetTeamId() const { return m_TeamId; }

    void PumpFrames(int count);
    // Frames until the condition holds (checked before each frame); false when it never did.
    bool PumpUntil(const std::function<bool()>& condition, int maxFrames = 600);

    // Runs Python source in the SDK (see the stand-in's test control); throws on failure with the error.
    static void RunScript(const std::string& source);
    // Records of the stand-in SDK as JSON text ("posts", "metrics", "moments", ...).
    static std::string GetRecords(const std::string& kind);

    // Creates an installation (when the device has none) and a team, makes it active and loads it, in
    // the boot order of a new player: "RetrieveTuning" and "RetrieveViews" before the team is made,
    // then "SaveStrataTimeClientSide", "RetrieveTeamDocs", "LoadStrataTimeClientSide" (false),
    // "BootFlow_LoadCode" and the bulk queue's start. No post is made and privacy is not accepted.
    void CreateInstallationAndTeam();
    // Loads the device's active (or last keychain) team in the boot order of a returning player:
    // "LoadStrataTimeClientSide" (true), "RetrieveTuning", "RetrieveViews", "RetrieveTeamDocs",
    // "BootFlow_LoadCode", then the same finish as above. Throws when the device has no team.
    void LoadExistingTeam();

    // Ends the engine runtime now (its objects are destroyed, the bridge's components with them); the
    // SDK's records stay readable until the session ends.
    void EndRuntime();

private:
    void Start();
    void End();
    void RetrieveTeamDocs();
    void FinishTeamLoad();

    Options m_Options;
    std::string m_DataFolder;
    std::string m_InstallationId;
    std::string m_TeamId;
    std::unique_ptr<Engine::Runtime> m_Runtime;
};

// A fixture with one session per test.
class ClientTest : public ::testing::Test
{
protected:
    // Override to change what the session does.
    virtual ClientTestSession::Options GetSessionOptions() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    ClientTestSession& Session() { return *m_Session; }

private:
    std::unique_ptr<ClientTestSession> m_Session;
};
} // namespace MarqueeTest
