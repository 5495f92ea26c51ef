#include "support/BootFaults.h"
#include "support/BootTestSession.h"
#include "support/EventRecorder.h"

#include "core/GameEvents/BootEvents.h"

#include "boot/BootflowSceneController.h"
#include "boot/GameManager.h"
#include "goals/GameStatsManager.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"

#include "qsdkplugin/TestControl.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;
namespace BootFaults = MarqueeTest::BootFaults;
using State = GameManager::BootFlowState;

TEST(BootFlowTest, AFreshDeviceAsksConsentThenCreatesTheInstallationAndANewTeam)
{
    BootTestSession session;
    EXPECT_EQ(session.ActiveSceneName(), "GDPR");
    EXPECT_EQ(GameManager::CurrentBootType(), GameManager::BootType::Cold);
    EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::GDPR);
    BootTestSession::Spy("AcceptPrivacy");
    const int statsRuns = GameStatsManager::InitializeCount();

    session.PumpFrames(5); // nothing happens until the player continues
    EXPECT_EQ(session.State(), State::None);
    ASSERT_TRUE(session.PressConsentContinue());
    ASSERT_TRUE(session.BootToCompletion());

    const std::vector<std::string> states = session.StateLog();
    const std::vector<std::string> expected = {"CreatingInstallation", "CreatingNewTeam",
                                               "DownloadAssetBundles", "TeamLoaded"};
    EXPECT_EQ(states, expected);
    GameManager& manager = session.Manager();
    EXPECT_FALSE(manager.TeamID().empty());
    EXPECT_EQ(manager.TeamID(), QSDK::Plugin::GetTeamId());
    EXPECT_FALSE(manager.CipheredTeamID().empty());
    EXPECT_TRUE(manager.IsNewGame);
    EXPECT_EQ(session.CountLog("Boot flow: cold boot complete"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy AcceptPrivacy [1]"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandOnApplicationBooted\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandNewGame\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandSetOfflineEarnings\""), 0);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandPostBoot\""), 1);
    EXPECT_EQ(GameStatsManager::InitializeCount(), statsRuns + 1);
    EXPECT_NE(MapsTuning::CurrentMap(), nullptr);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GameManager::STRATA_HOST_PREFS), "strata.localhost");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GameManager::STRATA_HOST_LABEL_PREFS), "local");

    // The hand-over: the map-load and main scenes, then the boot scene unloads itself.
    ASSERT_TRUE(
        session.PumpUntil([] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("MapLoader").IsValid());
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("MainMenuRedux").IsValid());
}

// Boots a fresh device to completion and starts the process again: a returning player's cold boot.
void BootFreshThenRestart(BootTestSession& session, std::string& teamId)
{
    ASSERT_TRUE(session.BootToCompletion());
    teamId = session.Manager().TeamID();
    session.Restart();
}

TEST(BootFlowTest, AReturningPlayerBootsColdIntoTheSameTeam)
{
    BootTestSession session;
    std::string teamId;
    BootFreshThenRestart(session, teamId);
    BootTestSession::Spy("AcceptPrivacy");
    EXPECT_EQ(session.ActiveSceneName(), "Splash");
    EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::MainStart);
    MarqueeTest::EventRecorder<GameEvents::ColdBootCompleteEvent> cold;
    MarqueeTest::EventRecorder<GameEvents::PostColdBootCompleteEvent> postCold;
    MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;

    ASSERT_TRUE(session.BootToCompletion());
    const std::vector<std::string> expected = {"PostingFirstBulkCommand", "DownloadAssetBundles",
                                               "TeamLoaded"};
    EXPECT_EQ(session.StateLog(), expected);
    EXPECT_EQ(session.Manager().TeamID(), teamId);
    EXPECT_FALSE(session.Manager().IsNewGame);
    EXPECT_EQ(cold.Count(), 1u);
    EXPECT_EQ(postCold.Count(), 1u);
    EXPECT_EQ(warm.Count(), 0u);
    // The consent was given in the first process only.
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy AcceptPrivacy [0]"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("posts", "\"reason\":\"MainStart\",\"session\":\"Cold\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandSetOfflineEarnings\""), 1);
    EXPECT_EQ(session.CountLog("Boot flow: team " + teamId + " loaded"), 1);
}

TEST(BootFlowTest, TimingKeysCarryReUnlessTheBootIsCold)
{
    BootTestSession session; // a cold boot is under way
    EXPECT_EQ(GameManager::GetTimingKey("BootFlow_LoadData"), "BootFlow_LoadData");
    ASSERT_TRUE(session.BootToCompletion());
    session.Manager().Reboot(GameManager::BootReason::TeamRecovery, false);
    EXPECT_EQ(GameManager::GetTimingKey("BootFlow_LoadData"), "ReBootFlow_LoadData");
    ASSERT_NE(GameManager::BootflowMeasurer(), nullptr);
    EXPECT_EQ(GameManager::BootflowMeasurer()->BootType(), "Reboot");
    EXPECT_EQ(GameManager::BootflowMeasurer()->BootReason(), "TeamRecovery");
    EXPECT_EQ(GameManager::BootflowMeasurer()->StepNames().front(), "Bootflow_Start");
}

TEST(BootFlowTest, TheVersionPacksIntoThirtyTwoBits)
{
    EXPECT_EQ(GameManager::PackVersion("2.0.3"), 0x02000003u);
    EXPECT_EQ(GameManager::PackVersion("2.256.3"), 0x02000003u);   // only the minor's low 8 bits
    EXPECT_EQ(GameManager::PackVersion("1.2.65536"), 0x01020000u); // only the patch's low 16 bits
    EXPECT_EQ(GameManager::PackVersion("2"), 0x02000000u);
    EXPECT_EQ(GameManager::PackVersion("2.0.3.99"), 0x02000003u);
    EXPECT_THROW(GameManager::PackVersion("2.x.3"), std::invalid_argument);
}

// Consecutive failures in the boot scene reboot after 0, 1, 2, 4, 8, 16 and then 30 s, counted from
// the dismissal of each failure's error.
TEST(BootFlowTest, FailedBootPostsRebootWithBackOff)
{
    bool networkDown = false;
    BootTestSession::Options options;
    options.BeforeStart = [&networkDown] { QSDKTest_SetNetworkDown(networkDown ? 1 : 0); };
    BootTestSession session(options);
    std::string teamId;
    networkDown = true;
    BootFreshThenRestart(session, teamId);

    // The first failure happens on the splash scene, silently; the boot scene reboots at once.
    ASSERT_TRUE(session.PumpUntil([&] { return session.State() == State::PostFirstBulkCommandFailed; }));
    EXPECT_FALSE(session.IsServerErrorSceneLoaded());
    const std::vector<float> expected = {0.0f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 30.0f, 30.0f};
    MarqueeTest::EventRecorder<GameEvents::BootFlowStartEvent> starts;
    ASSERT_TRUE(session.PumpUntil([&] { return session.ActiveSceneName() == "BootflowScene"; }));
    float dismissed = Engine::Time::GetTime();
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        ASSERT_TRUE(session.PumpUntil([&] { return starts.Count() > i; }, 60 * 40)) << "reboot " << i;
        EXPECT_NEAR(starts.Times()[i] - dismissed, expected[i], 3.0f / 60.0f) << "reboot " << i;
        EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::PostFirstBulkCommandFailed);
        // The reboot's post fails too: the generic error is shown over the boot scene.
        ASSERT_TRUE(session.PumpUntil([&] { return session.IsServerErrorSceneLoaded(); })) << "reboot " << i;
        EXPECT_TRUE(session.Manager().ServerErrorShown);
        session.PumpFrames(30); // nothing reboots while the error is shown
        EXPECT_EQ(starts.Count(), i + 1);
        ASSERT_TRUE(session.PressServerErrorOk());
        dismissed = Engine::Time::GetTime();
    }

    // The network comes back: the next reboot boots warm into the same team.
    QSDKTest_SetNetworkDown(0);
    MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;
    ASSERT_TRUE(session.BootToCompletion(60 * 40));
    EXPECT_EQ(warm.Count(), 1u);
    EXPECT_EQ(session.Manager().TeamID(), teamId);
}

// A post that is slow to answer: the boot scene's catch-up post goes out after 30 s, and then both
// complete. The team is loaded, consent given and the session started once.
TEST(BootFlowTest, ASlowBootPostThatCompletesTwiceIsHandledOnce)
{
    BootTestSession session;
    std::string teamId;
    BootFreshThenRestart(session, teamId);
    QSDK::Plugin* plugin = QSDK::Plugin::ExistingInstance();
    ASSERT_NE(plugin, nullptr);
    plugin->SetEnabled(false); // the SDK's per-frame work stops: nothing completes
    session.AdvanceSeconds(34.0f);
    EXPECT_EQ(session.State(), State::PostingFirstBulkCommand);
    EXPECT_EQ(session.ActiveSceneName(), "BootflowScene");
    plugin->SetEnabled(true);

    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(BootTestSession::CountInRecords("posts", "\"reason\":\"BootflowForceCatchup\""), 1);
    EXPECT_EQ(session.CountLog("Boot flow: team " + teamId + " loaded"), 1);
    EXPECT_EQ(session.CountLog("the post only saved the time"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandOnApplicationBooted\""), 1);
    EXPECT_EQ(session.CountLog("Boot flow: cold boot complete"), 1);
}

// The catch-up post of a boot that waits in its asset start-up does not run the team load, the
// consent or the session start again.
TEST(BootFlowTest, TheCatchUpPostDoesNotRerunConsentOrTheSessionStart)
{
    BootTestSession session;
    GameManager::SetAssetManagerInitializer(
        [](const GameManager::AssetStartupRequest&, GameManager::AssetStartupComplete,
           GameManager::AssetDownloadStarted)
        {
            // The asset manager never answers.
        });
    BootTestSession::Spy("AcceptPrivacy");
    BootTestSession::Spy("BootFlow_LoadCode");
    ASSERT_TRUE(session.PressConsentContinue());
    ASSERT_TRUE(session.PumpUntil([&] { return session.State() == State::DownloadAssetBundles; }));
    session.AdvanceSeconds(65.0f); // two timeouts
    EXPECT_EQ(BootTestSession::CountInRecords("posts", "\"reason\":\"BootflowForceCatchup\""), 2);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy AcceptPrivacy"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy BootFlow_LoadCode"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandOnApplicationBooted\""), 1);
    EXPECT_EQ(Services::HostedAnalytics::CheckCount(), 1);
    EXPECT_EQ(session.State(), State::DownloadAssetBundles);
    EXPECT_FALSE(session.Manager().BootflowComplete);
}

// A script that never answers the consent: after the catch-up post the boot counts as a failed team
// load and reboots; the next boot succeeds.
TEST(BootFlowTest, AConsentThatNeverAnswersRebootsInsteadOfHanging)
{
    BootTestSession session;
    BootFaults::Silence("AcceptPrivacy");
    ASSERT_TRUE(session.PressConsentContinue());
    ASSERT_TRUE(session.PumpUntil([&] { return session.State() == State::TeamLoadFailed; }, 60 * 40));
    BootFaults::Restore("AcceptPrivacy");
    MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(warm.Count(), 1u);
    EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::LoadTeam_NoTeamdoc);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandOnApplicationBooted\""), 1);
}

// Some SDK versions call both team callbacks; the blocking-request one carries no team id.
TEST(BootFlowTest, ASecondTeamCreatedCallbackDoesNotSetUpTheTeamAgain)
{
    BootTestSession::Options options;
    options.BeforeStart = [] { QSDKTest_SetTeamCallbackMode(1); };
    BootTestSession session(options);
    BootTestSession::Spy("RetrieveTeamDocs");
    ASSERT_TRUE(session.BootToCompletion());
    const std::string teamId = session.Manager().TeamID();
    EXPECT_FALSE(teamId.empty());
    EXPECT_EQ(QSDK::Plugin::GetTeamId(), teamId);
    EXPECT_EQ(session.CountLog("the team creation is already handled"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy RetrieveTeamDocs"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy RetrieveTeamDocs ['']"), 0);
    session.Restart();
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(session.Manager().TeamID(), teamId);
}

// A script error while the team's documents load: the team load fails and the boot reboots (once
// the fault is gone, it completes); no later step of the failed boot ran.
TEST(BootFlowTest, AScriptErrorAtTheTeamLoadRebootsWithoutRunningLaterSteps)
{
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    ASSERT_TRUE(
        session.PumpUntil([] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
    BootFaults::Fail("RetrieveTeamDocs");
    BootTestSession::Spy("AcceptPrivacy");
    session.Manager().Reboot(GameManager::BootReason::StrataError, false);
    EXPECT_EQ(session.ActiveSceneName(), "BootflowScene");
    ASSERT_TRUE(session.PumpUntil([&] { return session.State() == State::TeamLoadFailed; }));
    EXPECT_GE(BootTestSession::CountInRecords("errors", "test fault in RetrieveTeamDocs"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy AcceptPrivacy"), 0);

    BootFaults::Restore("RetrieveTeamDocs");
    MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(warm.Count(), 1u);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy AcceptPrivacy"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandOnApplicationBooted\""), 2);
}

// A queue with commands of an older version: the boot scene reposts after the tuned wait, and the
// boot goes on without a second consent.
TEST(BootFlowTest, OldVersionCommandsAreRepostedAndTheBootGoesOn)
{
    BootTestSession session;
    GameManager::AssetStartupComplete pending;
    GameManager::SetAssetManagerInitializer([&](const GameManager::AssetStartupRequest&,
                                                GameManager::AssetStartupComplete complete,
                                                GameManager::AssetDownloadStarted) { pending = complete; });
    BootTestSession::Spy("AcceptPrivacy");
    ASSERT_TRUE(session.PressConsentContinue());
    ASSERT_TRUE(session.PumpUntil([&] { return session.Manager().IsAssetStartupRunning(); }));
    // As the privacy step finds old commands in the queue.
    session.Manager().CurrentBootFlowState(State::StrataBulkCommandQueueContainsOldVersionCommands);
    session.PumpFrames(2);
    auto* controller = Engine::FindObjectOfType<BootflowSceneController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->GetShownText().find(
                  "Bulk Command Queue Contains Older Version Commands. Attempting repost in"),
              std::string::npos);
    // After the repost the boot is back at its asset start-up, which was under way all along.
    ASSERT_TRUE(session.PumpUntil([&] { return session.State() == State::DownloadAssetBundles; }));
    EXPECT_EQ(BootTestSession::CountInRecords("posts", "\"reason\":\"BootflowForceCatchup\""), 1);
    ASSERT_TRUE(pending);
    pending(true, "");
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy AcceptPrivacy"), 1);
}

TEST(BootFlowTest, StatusLinesOfTheBootScene)
{
    EXPECT_EQ(BootflowSceneController::StatusLine(State::CreatingInstallation), "Creating Installation...");
    EXPECT_EQ(BootflowSceneController::StatusLine(State::PostFirstBulkCommandFailed),
              "Post First Bulk Command Failed.");
    EXPECT_EQ(BootflowSceneController::StatusLine(State::TeamLoadFailed), "Team Load Failed.");
    BootTestSession session;
    ASSERT_TRUE(session.PressConsentContinue());
    ASSERT_TRUE(
        session.PumpUntil([] { return Engine::FindObjectOfType<BootflowSceneController>() != nullptr; }));
    ASSERT_TRUE(session.PumpUntil(
        []
        {
            auto* controller = Engine::FindObjectOfType<BootflowSceneController>();
            return controller != nullptr && controller->IsAllDone();
        }));
    EXPECT_EQ(Engine::FindObjectOfType<BootflowSceneController>()->GetShownText(),
              "Team Loaded! - MainMenuRedux");
}

// The hosted analytics SDK starts after the consent; events asked for before it is ready are logged
// once it is, and dropped when its dependency check fails.
TEST(HostedAnalyticsStartTest, EventsWaitForTheSdkAndAreLoggedOnce)
{
    Services::HostedAnalytics::ScriptDependencyCheck(Services::HostedAnalytics::DependencyStatus::Available,
                                                     Services::HostedAnalytics::Delivery::Manual);
    BootTestSession session;
    GameManager& manager = session.Manager();
    manager.FirebaseLogEvent("early_event");
    manager.FirebaseLogEvent(""); // never logged, whatever the status
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(manager.FirebaseStatus(), GameManager::FirebaseInitStatus::NotInitialized);
    EXPECT_EQ(manager.FirebaseApp(), nullptr);
    session.PumpFrames(3);
    EXPECT_TRUE(Services::HostedAnalytics::LoggedEvents().empty());

    ASSERT_TRUE(Services::HostedAnalytics::CompletePendingCheck());
    EXPECT_TRUE(manager.FirebaseReady());
    EXPECT_NE(manager.FirebaseApp(), nullptr);
    EXPECT_TRUE(Services::HostedAnalytics::CollectionEnabled());
    session.PumpFrames(2);
    // The new game's tutorial start and the early event, once each.
    const std::vector<std::string> expected = {"early_event", Services::HostedAnalytics::EventTutorialBegin};
    std::vector<std::string> logged = Services::HostedAnalytics::LoggedEvents();
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(session.CountLog(">>>> Firebase: Logging TutorialBegin"), 1);

    // A reboot's consent does not start the SDK again.
    manager.Reboot(GameManager::BootReason::TeamRecovery, false);
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(Services::HostedAnalytics::CheckCount(), 1);
}

TEST(HostedAnalyticsStartTest, AFailedCheckOnTheWorkerThreadDropsEveryEvent)
{
    Services::HostedAnalytics::ScriptDependencyCheck(
        Services::HostedAnalytics::DependencyStatus::UnavailableMissing,
        Services::HostedAnalytics::Delivery::WorkerThread);
    BootTestSession session;
    session.Manager().FirebaseLogEvent("early_event");
    ASSERT_TRUE(session.BootToCompletion());
    Services::HostedAnalytics::WaitForWorker();
    session.PumpFrames(3);
    EXPECT_EQ(session.Manager().FirebaseStatus(), GameManager::FirebaseInitStatus::Error);
    session.Manager().FirebaseEventTutorialComplete();
    session.PumpFrames(3);
    EXPECT_TRUE(Services::HostedAnalytics::LoggedEvents().empty());
    EXPECT_EQ(session.CountLog("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
}

// A script error at any step of a reboot: the boot either goes on without that step's work, or fails
// its team load and reboots; it never hangs, and once the fault is gone the boot completes with the
// session started once.
TEST(BootFlowTest, AScriptErrorAtAnyBootStepNeverHangsTheBoot)
{
    const char* const steps[] = {"RetrieveTuning",
                                 "RetrieveViews",
                                 "LoadStrataTimeClientSide",
                                 "BootFlow_LoadCode",
                                 "GetCipheredTeamID",
                                 "CommandOnApplicationBooted",
                                 "IsPendingOptimisticRewards",
                                 "CommandSetOfflineEarnings",
                                 "CommandPostBoot",
                                 "SaveStrataTimeClientSide"};
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    for (const char* step : steps)
    {
        ASSERT_TRUE(session.PumpUntil(
            [] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }))
            << step;
        BootFaults::Fail(step);
        session.Manager().Reboot(GameManager::BootReason::StrataError, false);
        const bool completed = session.BootToCompletion(600);
        BootFaults::Restore(step);
        if (!completed)
        {
            EXPECT_EQ(session.State(), State::TeamLoadFailed) << step;
            EXPECT_TRUE(session.BootToCompletion(60 * 40)) << step;
        }
        EXPECT_GE(BootTestSession::CountInRecords("errors", std::string("test fault in ") + step), 1) << step;
        EXPECT_FALSE(session.Manager().ServerErrorShown) << step;
    }
}

TEST(BootFlowTest, TheBackKeyOnTheConsentSceneQuits)
{
    BootTestSession session;
    ASSERT_EQ(session.ActiveSceneName(), "GDPR");
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    session.PumpFrames(1);
    EXPECT_TRUE(Engine::Application::IsQuitting());
}
} // namespace
