/*
 * Reports server errors to a running or booting game and checks how it shows them and recovers. An
 * error over the map restarts the boot behind an error scene, and pressing OK lets that boot go
 * on, open the store page or start over with a new installation, depending on the kind. Updated
 * privacy terms lead through the consent scene instead, and a failed asset start-up is retried or,
 * after the boot, answered with a reboot. Scenes load over several frames, so most tests pump
 * until the error scene exists and then two frames more before reading its texts.
 */
#include "support/BootFaults.h"
#include "support/BootTestSession.h"
#include "support/EventRecorder.h"

#include "boot/GDPRSceneController.h"
#include "boot/GameManager.h"
#include "boot/ServerErrorSceneController.h"
#include "core/GameEvents/BootEvents.h"
#include "platform/SlackNotifications.h"
#include "qsdk/Plugin.h"
#include "ui/LocalizationManager.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using MarqueeTest::BootTestSession;
namespace BootFaults = MarqueeTest::BootFaults;
using State = GameManager::BootFlowState;

// A session whose boot has completed and handed over to the map scenes.
class ServerErrorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Session = std::make_unique<BootTestSession>();
        ASSERT_TRUE(m_Session->BootToCompletion());
        // The boot scene has to be gone first; otherwise its later presence would not prove that
        // an error had restarted the boot.
        ASSERT_TRUE(m_Session->PumpUntil(
            [] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
    }
    void TearDown() override { m_Session.reset(); }

    BootTestSession& Session() { return *m_Session; }
    GameManager& Manager() { return m_Session->Manager(); }
    // Null while the scene is not loaded, which is what the tests poll on. It is looked up on each
    // call, so no pointer is kept across a scene change.
    ServerErrorSceneController* ErrorScene()
    {
        return Engine::FindObjectOfType<ServerErrorSceneController>();
    }

    std::unique_ptr<BootTestSession> m_Session;
};

// Name becomes the suffix of the generated test name, so it has to be unique and made of letters,
// digits or underscores. Error is the text reported, and Description is the localization key
// expected on the scene.
struct KindCase
{
    const char* Name;
    const char* Error;
    const char* Description;
};

class ServerErrorKindTest : public ServerErrorTest, public ::testing::WithParamInterface<KindCase>
{
};

// An error while the map is shown restarts the boot behind the error scene, which shows the kind's
// description; OK closes it and the restarted boot goes on to a warm boot.
TEST_P(ServerErrorKindTest, ShowsItsDescriptionOverTheRestartedBoot)
{
    const KindCase& c = GetParam();
    // Created after the fixture's own boot, so the single warm boot counted at the end is the one
    // the error caused.
    MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;
    BootFaults::ReportServerError(c.Error);
    ASSERT_TRUE(Session().PumpUntil([&] { return ErrorScene() != nullptr; })) << c.Name;
    EXPECT_EQ(Session().ActiveSceneName(), "BootflowScene") << c.Name;
    EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::StrataError) << c.Name;
    Session().PumpFrames(2);
    EXPECT_EQ(ErrorScene()->GetDescription(), LocalizationManager::Get(c.Description)) << c.Name;
    EXPECT_EQ(ErrorScene()->GetTitle(), LocalizationManager::Get("SERVER_ERROR_TITLE"));
    EXPECT_FALSE(ErrorScene()->IsReportButtonShown());
    // The flag is expected only on an exact match: "BadConnection" sets it, while "badconnection"
    // leaves both flags false and shows the generic text.
    EXPECT_EQ(Manager().IsBadConnectionError, std::string(c.Error) == GameManager::BAD_CONNECTION) << c.Name;
    EXPECT_EQ(Manager().IsMaintenanceError, std::string(c.Error) == GameManager::MAINTENANCE) << c.Name;
    // The production configuration keeps no developer message.
    EXPECT_EQ(Manager().ErrorMessage, "");

    ASSERT_TRUE(Session().PressServerErrorOk());
    // The flag drops as soon as OK is pressed, without a frame in between; the restarted boot can
    // then go on to its end.
    EXPECT_FALSE(Manager().ServerErrorShown);
    ASSERT_TRUE(Session().BootToCompletion()) << c.Name;
    EXPECT_FALSE(Session().IsServerErrorSceneLoaded()) << c.Name;
    EXPECT_EQ(warm.Count(), 1u) << c.Name;
}

// The empty and the unknown text share the generic description with the wrong-case one, which
// covers the fallback from three sides.
INSTANTIATE_TEST_SUITE_P(Kinds, ServerErrorKindTest,
                         ::testing::Values(KindCase{"BadConnection", "BadConnection",
                                                    "SERVER_ERROR_BAD_CONNECTION"},
                                           KindCase{"Maintenance", "Maintenance", "SERVER_ERROR_MAINTENANCE"},
                                           KindCase{"Generic", "", "SERVER_ERROR_GENERIC"},
                                           KindCase{"OtherText", "SomethingElse", "SERVER_ERROR_GENERIC"},
                                           // The kinds are told apart by their exact text.
                                           KindCase{"WrongCase", "badconnection", "SERVER_ERROR_GENERIC"}),
                         [](const ::testing::TestParamInfo<KindCase>& param)
                         { return std::string(param.param.Name); });

TEST_F(ServerErrorTest, UpgradeOpensTheStorePageWithItsOwnButton)
{
    BootFaults::ReportServerError(GameManager::UPGRADE);
    ASSERT_TRUE(Session().PumpUntil([&] { return ErrorScene() != nullptr; }));
    Session().PumpFrames(2);
    EXPECT_EQ(ErrorScene()->GetDescription(), LocalizationManager::Get("SERVER_ERROR_FORCE_UPGRADE"));
    EXPECT_EQ(ErrorScene()->GetButtonText(), "UPDATE") << "the bundled English text, upper-cased";
    ASSERT_TRUE(Session().PressServerErrorOk());
    ASSERT_FALSE(Engine::Application::GetOpenedURLs().empty());
    // Compares the last opened address, so that one opened earlier would not disturb the check.
    EXPECT_EQ(Engine::Application::GetOpenedURLs().back(), "market://details?id=com.vantor.bramblecove");
}

TEST_F(ServerErrorTest, BadInstallRestartsColdWithANewInstallation)
{
    const std::string teamId = Manager().TeamID();
    BootFaults::ReportServerError(GameManager::BAD_INSTALL);
    ASSERT_TRUE(Session().PumpUntil([&] { return ErrorScene() != nullptr; }));
    Session().PumpFrames(2);
    EXPECT_EQ(ErrorScene()->GetDescription(), LocalizationManager::Get("SERVER_ERROR_BAD_INSTALL"));
    // Clears the lines of the earlier boots, so the start line counted below can come only from
    // pressing OK.
    Session().ClearLog();
    MarqueeTest::EventRecorder<GameEvents::ColdBootCompleteEvent> cold;
    ASSERT_TRUE(Session().PressServerErrorOk());
    // Checked with no frame run after the press: the cold restart begins within the OK handling
    // itself.
    EXPECT_EQ(Session().CountLog("Boot flow: start (Cold, MainStart, new installation)"), 1);
    ASSERT_TRUE(Session().BootToCompletion());
    EXPECT_EQ(cold.Count(), 1u);
    // The device keeps its team on the new installation.
    EXPECT_EQ(Manager().TeamID(), teamId);
    EXPECT_GE(Session().CountLog("Boot flow: installation "), 1);
}

TEST_F(ServerErrorTest, ASecondErrorWhileOneIsShownChangesNothing)
{
    BootFaults::ReportServerError(GameManager::BAD_CONNECTION);
    ASSERT_TRUE(Session().PumpUntil([&] { return ErrorScene() != nullptr; }));
    // Goes to the manager directly, so the outcome can be checked at once. The first error keeps
    // its flag and the second leaves only a log line.
    Manager().ShowServerError(GameManager::MAINTENANCE, "later");
    EXPECT_TRUE(Manager().IsBadConnectionError);
    EXPECT_FALSE(Manager().IsMaintenanceError);
    EXPECT_EQ(Session().CountLog("an error is already shown; \"Maintenance\" dropped"), 1);
    EXPECT_EQ(Engine::SceneManager::GetSceneCount(), 2); // the boot scene and one error scene
}

// "PrivacyUpdated" takes the player to the consent scene with its changed-terms heading, also while
// another error is shown; the boot is not left waiting for that error afterwards.
TEST_F(ServerErrorTest, PrivacyUpdatedWhileAnotherErrorIsShownLeadsThroughConsentToAWarmBoot)
{
    BootFaults::ReportServerError(GameManager::MAINTENANCE);
    ASSERT_TRUE(Session().PumpUntil([&] { return ErrorScene() != nullptr; }));
    // Reported while the maintenance scene is up. Unlike other second errors it is not dropped: it
    // clears the shown error and changes the boot reason to GDPR.
    BootFaults::ReportServerError(GameManager::PRIVACY_UPDATED);
    ASSERT_TRUE(Session().PumpUntil([&] { return Session().ActiveSceneName() == "GDPR"; }));
    EXPECT_FALSE(Manager().ServerErrorShown);
    EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::GDPR);
    Session().PumpFrames(2);
    auto* consent = Engine::FindObjectOfType<GDPRSceneController>();
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->ShowsUpdatedLabel());
    // The static flag is already down once the label is shown, so a later visit to the consent
    // scene does not inherit the changed-terms heading.
    EXPECT_FALSE(GDPRSceneController::s_UpdateFlag);

    MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;
    ASSERT_TRUE(Session().BootToCompletion()); // presses continue
    EXPECT_EQ(warm.Count(), 1u);
    EXPECT_FALSE(Session().IsServerErrorSceneLoaded());
}

TEST_F(ServerErrorTest, AnErrorOnTheSplashSceneShowsNothingAndTheBootSceneRecovers)
{
    Session().Restart(); // a returning player: the splash scene
    ASSERT_EQ(Session().ActiveSceneName(), "Splash");
    // The splash scene neither shows the error nor marks it as shown. A mark left standing without
    // a scene would have no OK button to clear it, and the boot must still complete.
    Manager().ShowServerError(GameManager::BAD_CONNECTION, "");
    EXPECT_FALSE(Manager().ServerErrorShown);
    EXPECT_FALSE(Session().IsServerErrorSceneLoaded());
    ASSERT_TRUE(Session().BootToCompletion());
}

// A failed asset start-up during the boot shows "DLCFailure"; OK retries the start-up (once).
TEST(ServerErrorDLCTest, ADLCFailureDuringTheBootRetriesTheAssetStartUp)
{
    // Declared before the session because the initializer holds a reference to it and may be
    // called as long as the session runs.
    int attempts = 0;
    // Installed before the session is created, so the first asset start-up of the boot already
    // uses it.
    GameManager::SetAssetManagerInitializer(
        [&attempts](const GameManager::AssetStartupRequest& request,
                    GameManager::AssetStartupComplete complete, GameManager::AssetDownloadStarted)
        {
            ++attempts;
            EXPECT_FALSE(request.MapDataID.empty());
            // Attempt 1 completes with false and the message, attempt 2 with true and an empty
            // one. The retry after OK therefore succeeds, and the total of 2 shows that there was
            // no third.
            complete(attempts > 1, attempts > 1 ? "" : "bundle 0123 failed");
        });
    BootTestSession session;
    ASSERT_TRUE(session.PressConsentContinue());
    ASSERT_TRUE(session.PumpUntil([&] { return session.IsServerErrorSceneLoaded(); }));
    EXPECT_EQ(session.State(), State::DownloadAssetBundelsFailed);
    EXPECT_TRUE(session.Manager().IsDLCFailureError);
    session.PumpFrames(2);
    EXPECT_EQ(Engine::FindObjectOfType<ServerErrorSceneController>()->GetDescription(),
              LocalizationManager::Get("SERVER_ERROR_DLC_FAILURE"));
    ASSERT_TRUE(session.PressServerErrorOk());
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(session.CountLog("Boot flow: cold boot complete"), 1);
}

TEST(ServerErrorDLCTest, ADLCFailureAfterTheBootReboots)
{
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    // Unlike the fixture, this test does not wait for the boot scene to unload. The error can then
    // be shown over it at once, which is why no frames are pumped before the next check.
    ASSERT_EQ(session.ActiveSceneName(), "BootflowScene"); // the boot scene fades out
    session.Manager().ShowServerError(GameManager::DLC_FAILURE, "map bundle failed");
    ASSERT_TRUE(session.IsServerErrorSceneLoaded());
    session.PumpFrames(2);
    ASSERT_TRUE(session.PressServerErrorOk());
    EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::DLCFailure);
    // The same kind of error during the boot only repeats the asset start-up; with the boot
    // complete, OK starts a reboot.
    EXPECT_EQ(GameManager::CurrentBootType(), GameManager::BootType::Reboot);
}

TEST(ServerErrorReportTest, TheDeveloperReportEscapesItsBodyAndNamesTheTeamAndHost)
{
    // The ampersand must be replaced before the angle brackets: in the other order "<" would
    // become "&lt;" and then "&amp;lt;".
    EXPECT_EQ(ServerErrorSceneController::EscapeReportBody("a<b>&c"), "a&lt;b&gt;&amp;c");
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    const std::string header = ServerErrorSceneController::BuildReportHeader();
    // Searching backwards from position 0 can match only at the start, so this tests a prefix;
    // what follows the "CL: 0" part is left open.
    EXPECT_EQ(header.rfind("Team ID: " + session.Manager().TeamID() +
                               "\nStrata Host: local - strata.localhost\n CL: 0",
                           0),
              0u)
        << header;
}
} // namespace
