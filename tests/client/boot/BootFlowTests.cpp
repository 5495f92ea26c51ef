#include "support/BootFaults.h"
#include "support/BootTestSession.h"
#include "support/EventRecorder.h"
#include "support/FolderCopy.h"

#include "core/GameEvents/BootEvents.h"

#include "boot/BootflowSceneController.h"
#include "boot/GameManager.h"
#include "goals/GameStatsManager.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "qsdkplugin/TestControl.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Texture.h"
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
// The game managers start in a fixed order, each after the ones it relies on, at every boot.
TEST(BootFlowTest, TheGameManagersStartInTheirFixedOrderAtEveryBoot)
{
    const std::string expected =
        "Boot flow: managers initialised: MapsTuning.Clean, MapsTuning.SetCurrentMap, ServerTime, Currency, "
        "Catalog, Inventory, SalesOffersManager, BoostManager, GameStatsManager, QuestManager, "
        "GoldDropManager, PiggyBankManager, EventsManager, AssistantsManager, CollectiblesManager, "
        "ChallengesManager, FranchiseManager";
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(session.CountLog(expected), 1);
    session.Manager().Reboot(GameManager::BootReason::TeamRecovery, false);
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(session.CountLog(expected), 2);
    EXPECT_EQ(session.CountLog("Boot flow: managers initialised: "), 2);
}

// A device whose team id is the SDK's "offline_team" has no team on the backend: a new one is made.
TEST(BootFlowTest, TheOfflineTeamIdCountsAsNoTeam)
{
    BootTestSession session;
    std::string teamId;
    ASSERT_TRUE(session.BootToCompletion());
    teamId = session.Manager().TeamID();
    QSDK::Plugin::AddKeychainTeamId(GameManager::OFFLINE_TEAM);
    session.Restart();
    EXPECT_EQ(QSDK::Plugin::GetTeamId(), GameManager::OFFLINE_TEAM);
    ASSERT_TRUE(session.BootToCompletion());
    const std::vector<std::string> expected = {"CreatingNewTeam", "DownloadAssetBundles", "TeamLoaded"};
    EXPECT_EQ(session.StateLog(), expected);
    const std::string newTeam = session.Manager().TeamID();
    EXPECT_NE(newTeam, GameManager::OFFLINE_TEAM);
    EXPECT_NE(newTeam, teamId);
    EXPECT_EQ(QSDK::Plugin::GetTeamId(), newTeam);
    EXPECT_TRUE(session.Manager().IsNewGame);
}

// A post has succeeded only when the SDK says so and its API error is empty or "0"; any other text
// is a failure even with the success flag. The boot post and ordinary posts judge alike.
TEST(BootFlowTest, OnlyAnEmptyOrZeroApiErrorIsASuccessfulPost)
{
    struct PostCase
    {
        const char* Name;
        std::int32_t IsSuccess;
        const char* ApiError;
        bool Succeeded;
    };
    const PostCase cases[] = {
        {"SuccessWithoutError", 1, "", true},       {"SuccessWithZero", 1, "0", true},
        {"SuccessWithText", 1, "Throttled", false}, {"SuccessWithZeroes", 1, "00", false},
        {"FailureWithZero", 0, "0", false},         {"FailureWithoutError", 0, "", false},
    };
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    const std::string teamId = session.Manager().TeamID();
    for (const PostCase& c : cases)
    {
        // The boot post of a returning player, answered as the SDK answers it (its own answer held back).
        session.Restart();
        QSDK::Plugin* plugin = QSDK::Plugin::ExistingInstance();
        ASSERT_NE(plugin, nullptr);
        plugin->SetEnabled(false);
        ASSERT_EQ(session.State(), State::PostingFirstBulkCommand) << c.Name;
        GameManager::BootFlow_OnExistingTeamLoaded(c.IsSuccess, c.ApiError);
        EXPECT_EQ(session.CountLog("Boot flow: team " + teamId + " loaded"), c.Succeeded ? 1 : 0) << c.Name;
        EXPECT_EQ(session.State() == State::PostFirstBulkCommandFailed, !c.Succeeded) << c.Name;
        plugin->SetEnabled(true);
        ASSERT_TRUE(session.BootToCompletion(60 * 40)) << c.Name;
        ASSERT_TRUE(session.PumpUntil(
            [] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }))
            << c.Name;

        // An ordinary post.
        MarqueeTest::EventRecorder<GameEvents::PostBulkCommandCompleted> completed;
        GameManager::OnPostBulkCommandQueueCompleted(c.IsSuccess, c.ApiError);
        EXPECT_EQ(completed.Count(), c.Succeeded ? 1u : 0u) << c.Name;
        EXPECT_EQ(session.Manager().ServerErrorShown, !c.Succeeded) << c.Name;
    }
}

// At boot a map whose event or challenge has ended is left for the last ordinary map before the
// managers start; a running challenge stays.
TEST(BootFlowTest, AnExpiredChallengeOrEventMapIsLeftAtBoot)
{
    struct MapCase
    {
        const char* Name;
        bool InEvent;
        bool InChallenge;
        int SecondsLeft;
        int EventLeaves;
        int ChallengeLeaves;
        const char* MapAfterBoot;
    };
    const MapCase cases[] = {
        {"ExpiredChallenge", false, true, -60, 0, 1, "Map_001"},
        {"RunningChallenge", false, true, 3600, 0, 0, "Timed_1"},
        {"ExpiredEvent", true, false, -60, 1, 0, "Map_001"},
        {"ExpiredEventAndChallenge", true, true, -60, 1, 1, "Map_001"},
    };
    for (const MapCase& c : cases)
    {
        BootTestSession session;
        ASSERT_TRUE(session.BootToCompletion()) << c.Name;
        // The player is moved onto a timed map of the first map's tuning and scene.
        BootTestSession::RunScript(
            "@qsdk.command('TestEnterTimedMap')\n"
            "def _enter(in_event, in_challenge, seconds_left):\n"
            "    qsdk.team()['ActiveMapData'] = {'Data': 'Timed_1', 'Tuning': 'Map_001',\n"
            "        'Scene': 'Map_001', 'IsEvent': bool(in_event),\n"
            "        'InChallenge': bool(in_challenge), 'EndTime': qsdk.now() + seconds_left}\n");
        QSDK::Plugin::CallQSDKFunction("TestEnterTimedMap", c.InEvent, c.InChallenge,
                                       static_cast<std::int64_t>(c.SecondsLeft));
        session.Restart();
        ASSERT_TRUE(session.BootToCompletion()) << c.Name;
        EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandLeaveExpiredEvent\""), c.EventLeaves)
            << c.Name;
        EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandLeaveExpiredChallenge\""),
                  c.ChallengeLeaves)
            << c.Name;
        EXPECT_EQ(MapsTuning::CurrentMapDataID(), c.MapAfterBoot) << c.Name;
        ASSERT_NE(MapsTuning::CurrentMap(), nullptr) << c.Name;
        EXPECT_EQ(MapsTuning::CurrentMap()->MapDataID(), c.MapAfterBoot) << c.Name;
    }
}

// A returning player whose first tutorial is not complete is rolled back to it, and then earns
// nothing offline at that boot.
TEST(BootFlowTest, ATutorialRollbackLeavesOutTheOfflineEarnings)
{
    struct RollbackCase
    {
        const char* Name;
        bool FirstTutorialComplete;
        int Rollbacks;
        int OfflineEarnings;
    };
    const RollbackCase cases[] = {
        {"FirstTutorialOpen", false, 1, 0},
        {"FirstTutorialComplete", true, 0, 1},
    };
    MarqueeTest::FolderCopy tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning");
    tuning.Write("tutorials.json", R"({"FirstTutorial": "Tutorial_Welcome"})");
    for (const RollbackCase& c : cases)
    {
        BootTestSession::Options options;
        options.BeforeStart = [&tuning] { QSDKTest_SetTuningFolder(tuning.Path().c_str()); };
        BootTestSession session(options);
        ASSERT_TRUE(session.BootToCompletion()) << c.Name;
        if (c.FirstTutorialComplete)
            QSDK::Plugin::CallQSDKFunction("CommandSetTutorialComplete", "Tutorial_Welcome");
        session.Restart();
        ASSERT_TRUE(session.BootToCompletion()) << c.Name;
        EXPECT_FALSE(session.Manager().IsNewGame) << c.Name;
        EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandRollBackWelcomeTutorial\""),
                  c.Rollbacks)
            << c.Name;
        EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandSetOfflineEarnings\""),
                  c.OfflineEarnings)
            << c.Name;
    }
}

// Textures of the built-in resources are loaded once per key; what the first load gave is kept, also
// nothing for a key without a texture.
TEST(GameManagerTextureTest, ATextureIsLoadedOnceAndAMissingOneIsNotLookedForAgain)
{
    MarqueeTest::FolderCopy package(MARQUEE_PACKAGE_DIR);
    package.Write("resources/Textures/Badge.json",
                  R"({"type": "Texture2D", "fields": {"m_Width": 64, "m_Height": 32}})");
    BootTestSession::Options options;
    options.PackageFolder = package.Path();
    BootTestSession session(options);
    GameManager& manager = session.Manager();

    Engine::Texture2D* badge = manager.GetTexture("Textures/Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetWidth(), 64);
    EXPECT_EQ(badge->GetHeight(), 32);
    EXPECT_EQ(manager.GetTexture("Textures/Badge"), badge);

    EXPECT_EQ(manager.GetTexture("Textures/Later"), nullptr);
    EXPECT_EQ(session.CountLog("GetTexture: no texture \"Textures/Later\" in the resources"), 1);
    package.Write("resources/Textures/Later.json", R"({"type": "Texture2D", "fields": {"m_Width": 8}})");
    ASSERT_NE(Engine::Resources::Load<Engine::Texture2D>("Textures/Later"), nullptr);
    EXPECT_EQ(manager.GetTexture("Textures/Later"), nullptr);
    EXPECT_EQ(session.CountLog("GetTexture: no texture \"Textures/Later\""), 1);

    // The cached texture is the one answered: once it is gone, it reads null rather than loading anew.
    Engine::DestroyImmediate(badge);
    ASSERT_NE(Engine::Resources::Load<Engine::Texture2D>("Textures/Badge"), nullptr);
    EXPECT_EQ(manager.GetTexture("Textures/Badge"), nullptr);
}
} // namespace
