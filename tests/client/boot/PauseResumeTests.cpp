/*
 * Drives the game through losing and regaining focus and checks what it does for each length of
 * absence. Up to 30 seconds it asks only for a batch update, beyond that it also posts a resume
 * and recomputes the offline earnings, and beyond 900 seconds it reboots warm instead. Results are
 * read from the SDK's records and from recorded game events. The last tests cover focus changes
 * before the boot has completed, and quitting.
 */
#include "support/BootTestSession.h"
#include "support/EventRecorder.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"

#include "Engine/Application.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using MarqueeTest::BootTestSession;

// The quotes around the name keep a longer command name that contains it from being counted.
int Commands(const std::string& name)
{
    return BootTestSession::CountInRecords("commands", "\"" + name + "\"");
}

class PauseResumeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Session = std::make_unique<BootTestSession>();
        ASSERT_TRUE(m_Session->BootToCompletion());
        // Waits for the boot scene to unload, so an absence in a test meets a running game and not
        // the end of the boot.
        ASSERT_TRUE(m_Session->PumpUntil(
            [] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
        // "RequestBatchUpdate" answers nothing the game reads: it is seen in the SDK's log records.
        BootTestSession::RunScript("from qsdk import runtime\n"
                                   "_original = runtime.FUNCTIONS['RequestBatchUpdate']\n"
                                   "def _spy(*args):\n"
                                   "    qsdk.log('spy RequestBatchUpdate')\n"
                                   "    return _original(*args)\n"
                                   "qsdk.function('RequestBatchUpdate')(_spy)\n");
    }
    void TearDown() override { m_Session.reset(); }

    // The player leaves, stays away `seconds` of real time, and comes back.
    void AwayFor(float seconds)
    {
        // The tick between the two focus changes is the absence: its length is the time the game
        // measures on return.
        Engine::Application::RaiseFocus(false);
        m_Session->GetRuntime().Tick(seconds);
        Engine::Application::RaiseFocus(true);
    }
    int BatchUpdates() { return BootTestSession::CountInRecords("logs", "spy RequestBatchUpdate"); }
    // Matches both fields side by side as they are written in the record, so a post with the same
    // reason but another session kind does not count.
    int ResumePosts()
    {
        return BootTestSession::CountInRecords("posts",
                                               "\"reason\":\"ApplicationBecameActive\",\"session\":\"Warm\"");
    }

    std::unique_ptr<BootTestSession> m_Session;
};

TEST_F(PauseResumeTest, LeavingClosesTheSessionSoftlyUnlessAnAdOrPurchaseRuns)
{
    GameManager& manager = m_Session->Manager();
    Engine::Application::RaiseFocus(false);
    EXPECT_EQ(Commands("CommandOnApplicationSoftClose"), 1);
    Engine::Application::RaiseFocus(true);

    // Each flag is tried alone, the ad first and then the purchase, so either one must be enough
    // to hold back the command. The count stays at the 1 from the first departure.
    manager.OfflineAdStarted = true;
    Engine::Application::RaiseFocus(false);
    Engine::Application::RaiseFocus(true);
    manager.OfflineAdStarted = false;
    manager.PurchaseStarted = true;
    Engine::Application::RaiseFocus(false);
    EXPECT_EQ(Commands("CommandOnApplicationSoftClose"), 1);
}

TEST_F(PauseResumeTest, AShortAbsenceOnlyAsksForABatchUpdate)
{
    AwayFor(20.0f);
    EXPECT_EQ(BatchUpdates(), 1);
    EXPECT_EQ(ResumePosts(), 0);
}

TEST_F(PauseResumeTest, AbsenceBeyondThirtySecondsPostsAndRecomputesOfflineEarningsOneFrameLater)
{
    // The boot may already have sent this command, so the test compares with the count before the
    // absence.
    const int earnings = Commands("CommandSetOfflineEarnings");
    MarqueeTest::EventRecorder<GameEvents::PostBulkCommandCompleted> posted;
    AwayFor(31.0f);
    EXPECT_EQ(BatchUpdates(), 1);
    // Still unchanged right after the return: the batch update goes out at once, the earnings only
    // after a frame has run.
    EXPECT_EQ(Commands("CommandSetOfflineEarnings"), earnings);
    m_Session->PumpFrames(2);
    EXPECT_EQ(ResumePosts(), 1);
    EXPECT_EQ(Commands("CommandSetOfflineEarnings"), earnings + 1);
    EXPECT_EQ(posted.Count(), 1u);
}

TEST_F(PauseResumeTest, BothThresholdsAreStrict)
{
    GameManager& manager = m_Session->Manager();
    // Called directly, since a ticked clock could not be relied on to give exactly 30 or 900
    // seconds. At 30.0 nothing is posted; at 900.0 the resume is posted without a reboot. Both
    // calls ask for a batch update, hence 2 at the end.
    manager.HandleApplicationPaused(false, 30.0f);
    m_Session->PumpFrames(2);
    EXPECT_EQ(ResumePosts(), 0);
    manager.HandleApplicationPaused(false, 900.0f);
    m_Session->PumpFrames(2);
    EXPECT_EQ(ResumePosts(), 1);
    EXPECT_TRUE(manager.BootflowComplete); // exactly 900 s does not reboot
    EXPECT_EQ(BatchUpdates(), 2);
}

TEST_F(PauseResumeTest, ALongAbsenceRebootsWarm)
{
    MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;
    const std::string teamId = m_Session->Manager().TeamID();
    AwayFor(900.5f);
    EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::ApplicationBecameActive);
    EXPECT_EQ(m_Session->ActiveSceneName(), "BootflowScene");
    // The reboot takes the place of the batch update, so none is asked for.
    EXPECT_EQ(BatchUpdates(), 0);
    ASSERT_TRUE(m_Session->BootToCompletion());
    EXPECT_EQ(warm.Count(), 1u);
    EXPECT_EQ(m_Session->Manager().TeamID(), teamId);
}

TEST(PauseResumeBootTest, FocusRecordsMeasureFromTheLastChangeAndWaitForTheBoot)
{
    BootTestSession session; // the consent scene: the boot has not completed
    MarqueeTest::EventRecorder<GameEvents::ApplicationFocused> focus;
    MarqueeTest::EventRecorder<GameEvents::ApplicationPaused> pause;
    session.PumpFrames(6);
    // Read before the first focus change, which has no earlier change to measure from and so
    // reports the whole time since start-up.
    const float started = Engine::Time::GetRealtimeSinceStartup();
    Engine::Application::RaiseFocus(false);
    session.GetRuntime().Tick(12.0f);
    Engine::Application::RaiseFocus(true);
    Engine::Application::RaisePause(true);
    ASSERT_EQ(focus.Count(), 2u);
    EXPECT_FALSE(focus.Records()[0].focused);
    EXPECT_FLOAT_EQ(focus.Records()[0].timeSinceStateChange, started); // from process start
    EXPECT_TRUE(focus.Records()[1].focused);
    EXPECT_NEAR(focus.Records()[1].timeSinceStateChange, 12.0f, 1e-3f);
    ASSERT_EQ(pause.Count(), 1u);
    EXPECT_TRUE(pause.Records()[0].paused);
    // Losing focus before the boot has completed is recorded as an event but sends no soft close.
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "CommandOnApplicationSoftClose"), 0);
}

TEST(PauseResumeBootTest, QuittingIsRecorded)
{
    BootTestSession session;
    EXPECT_FALSE(GameManager::ApplicationQuitting);
    Engine::Application::Quit();
    EXPECT_TRUE(GameManager::ApplicationQuitting);
}
} // namespace
