// Which tutorial runs, as a player's boots decide it: the first tutorial made current at a new player's
// cold boot, cancel conditions already met, start conditions met while another tutorial is current,
// completion of the running tutorial, forced starts, the rollback of an unfinished first tutorial and a
// warm boot during a tutorial. Tuning "tutorials" is the test's own; the main scene's tutorial layer
// shows a tutorial's screen, whose one popup nobody dismisses here.

#include "support/BootTestSession.h"
#include "support/EventRecorder.h"
#include "support/FolderCopy.h"

#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialManager.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "qsdkplugin/TestControl.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/TutorialEvents.h"
#include "tuning/detail/Documents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using MarqueeTest::BootTestSession;
using MarqueeTest::EventRecorder;

namespace
{
// The first tutorial holds the park; "Tutorial_Cancelled" is cancelled by conditions every team meets
// (before its start conditions could be armed);
// "Tutorial_Upgrade" starts after the first upgrade bought on the map.
constexpr const char* TUTORIALS = R"({
    "FirstTutorial": "Tutorial_Welcome",
    "UnlockVIPAfter": "Tutorial_Welcome",
    "TutorialLabel": "FTUE",
    "Rewards": {"Welcome": "gems_80"},
    "Tutorials": {
        "Tutorial_Welcome": {"PauseSim": true, "Steps": [{"Name": "Hello", "Popup": {"Text": "TUT_WELCOME"}}]},
        "Tutorial_Cancelled": {"CancelConditions": {"MandatoryConditions": {}},
                               "UnlockConditions": {"MandatoryConditions": {"UpgradesBought": 5}}},
        "Tutorial_Upgrade": {"Steps": [{"Name": "Upgraded", "Popup": {"Text": "TUT_FIRST_UPGRADE"}}],
                             "UnlockConditions": {"MandatoryConditions": {"UpgradesBought": 1}},
                             "CancelConditions": {"MandatoryConditions": {"TutorialComplete": "Tutorial_Never"}}}
    }
})";

class TutorialManagerBootTest : public ::testing::Test
{
protected:
    TutorialManagerBootTest() : m_Tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning")
    {
        m_Tuning.Write("tutorials.json", TUTORIALS);
        BootTestSession::Options options;
        options.BeforeStart = [this] { QSDKTest_SetTuningFolder(m_Tuning.Path().c_str()); };
        m_Session = std::make_unique<BootTestSession>(options);
    }

    BootTestSession& Session() { return *m_Session; }
    static TutorialManager& Tutorials() { return TutorialManager::Instance(); }
    int ManagerErrors() const
    {
        int errors = 0;
        for (const Engine::LogLine& line : m_Session->Log())
            if (line.Type == Engine::LogType::Error && line.Text.find("tutorial") != std::string::npos)
                ++errors;
        return errors;
    }
    // Cash for what the test buys, given by a command of the test's own.
    void GiveCash()
    {
        const std::string name = "TestGiveCash" + std::to_string(++m_Commands);
        BootTestSession::RunScript("@qsdk.command(queue=False)\ndef " + name +
                                   "():\n    qsdk.team()['Currencies']['Regular'] = 10000\n");
        QSDK::Plugin::CallQSDKFunction(name);
    }
    // The first upgrade of the movie theater bought through the script, and the station event the
    // station screen raises after it.
    void BuyFirstUpgrade()
    {
        GiveCash();
        QSDK::Plugin::CallQSDKFunction("CommandUpgradeStation", "MovieTheater", std::int64_t{0}, "Screen");
        EventManager::Raise(GameEvents::UpdateStationEvent());
    }
    // The map is up and the chain after its offline step has ended the presentation.
    void EndOfflineEarnings()
    {
        ASSERT_TRUE(Session().PumpUntil([] { return Tutorials().TutorialsEnabled(); }, 600));
    }
    static bool ScreenShown(const char* tutorialID)
    {
        const TutorialHandler* handler = TutorialManager::Handler();
        const auto* screen =
            handler != nullptr ? dynamic_cast<TutorialBase*>(handler->ActiveScreen()) : nullptr;
        return screen != nullptr && screen->TutorialID() == tutorialID;
    }

private:
    MarqueeTest::FolderCopy m_Tuning;
    std::unique_ptr<BootTestSession> m_Session;
    int m_Commands = 0;
};

TEST_F(TutorialManagerBootTest,
       ANewPlayersFirstTutorialIsCurrentFromTheColdBootAndShownAfterTheOfflineEarnings)
{
    EventRecorder<GameEvents::TutorialStarted> started;
    ASSERT_TRUE(Session().BootToCompletion());
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Welcome"));
    EXPECT_TRUE(Tutorials().PauseSim());
    EXPECT_TRUE(Tutorials().PauseVIP());
    EXPECT_FALSE(Tutorials().TutorialsEnabled());
    EXPECT_FALSE(ScreenShown("Tutorial_Welcome"));
    // The screen comes with the end of the offline earnings; no start is announced, nothing is wrong.
    EndOfflineEarnings();
    EXPECT_TRUE(ScreenShown("Tutorial_Welcome"));
    EXPECT_EQ(started.Count(), 0u);
    EXPECT_EQ(ManagerErrors(), 0);
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Welcome"));
}

// During a tutorial the map's offline step pays nothing and asks whether a live event has started;
// with none to offer, the answer ends the offline-earnings presentation, and tutorials may start.
TEST_F(TutorialManagerBootTest, AColdBootIntoATutorialReachesTheEndOfTheOfflineEarnings)
{
    EventRecorder<GameEvents::PostOfflineEarnings> ended;
    ASSERT_TRUE(Session().BootToCompletion());
    ASSERT_TRUE(Tutorials().IsInTutorial("Tutorial_Welcome"));
    ASSERT_TRUE(Session().PumpUntil([&] { return ended.Count() > 0; }, 600))
        << "the offline step's chain never ended";
    Session().PumpFrames(60);
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_TRUE(Tutorials().TutorialsEnabled());
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Welcome"));
}

TEST_F(TutorialManagerBootTest, CancelConditionsMetAtBootCompleteTheTutorialAndNeverArmItsStart)
{
    ASSERT_TRUE(Session().BootToCompletion());
    EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete("Tutorial_Cancelled"));
    EXPECT_EQ(Tutorials().PendingUnlockConditions(), std::vector<std::string>{"Tutorial_Upgrade"});
    EXPECT_EQ(Tutorials().PendingCancelConditions(), std::vector<std::string>{"Tutorial_Upgrade"});
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"Tutorial_Cancelled\""), 1);
}

TEST_F(TutorialManagerBootTest, StartConditionsMetWhileAnotherTutorialRunsWaitForTheirNextChance)
{
    ASSERT_TRUE(Session().BootToCompletion());
    BuyFirstUpgrade();
    // The first tutorial runs: the start fails, and the set stays armed to call back again.
    EXPECT_EQ(Session().CountLog("Failed to launch tutorial: True False"), 1);
    EXPECT_EQ(Session().CountLog("Could not launch tutorial: Tutorial_Upgrade"), 1);
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Welcome"));
    EXPECT_EQ(Tutorials().PendingUnlockConditions(), std::vector<std::string>{"Tutorial_Upgrade"});
    EventManager::Raise(GameEvents::UpdateStationEvent());
    EXPECT_EQ(Session().CountLog("Could not launch tutorial: Tutorial_Upgrade"), 2);

    // Met already at the next boot while the first tutorial is still current: tried once, not kept.
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_EQ(Session().CountLog("Could not launch tutorial: Tutorial_Upgrade"), 3);
    EXPECT_TRUE(Tutorials().PendingUnlockConditions().empty());
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Welcome"));
}

TEST_F(TutorialManagerBootTest, TheRunningTutorialIsCompleteOnlyOnceItHasFinished)
{
    ASSERT_TRUE(Session().BootToCompletion());
    EventRecorder<GameEvents::TutorialCompleted> completed;
    Tutorials().MarkTutorialComplete("Tutorial_Welcome");
    EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete("Tutorial_Welcome"));
    EXPECT_FALSE(Tutorials().IsTutorialComplete("Tutorial_Welcome"));
    EXPECT_TRUE(Tutorials().PauseVIP());

    Tutorials().FinishTutorial("Tutorial_Welcome");
    EXPECT_TRUE(Tutorials().IsTutorialComplete("Tutorial_Welcome"));
    EXPECT_FALSE(Tutorials().IsInTutorial());
    EXPECT_FALSE(Tutorials().PauseSim());
    EXPECT_FALSE(Tutorials().PauseVIP());
    ASSERT_EQ(completed.Count(), 1u);
    EXPECT_EQ(completed.Records()[0].m_TutorialID, "Tutorial_Welcome");
    EXPECT_FALSE(Tutorials().IsInTutorial(""));
    EXPECT_EQ(ManagerErrors(), 0);

    // With no tutorial current, the armed start now succeeds as far as the manager goes: the id is
    // current, and without a host the push is reported.
    BuyFirstUpgrade();
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Upgrade"));
    EXPECT_EQ(Session().CountLog("Failed to Set tutorial: Tutorial_Upgrade False True"), 1);
}

TEST_F(TutorialManagerBootTest, AForcedStartReplacesTheCurrentTutorialAndCannotBeCancelled)
{
    ASSERT_TRUE(Session().BootToCompletion());
    EXPECT_FALSE(Tutorials().TryStartTutorial("Tutorial_Upgrade", false));
    EXPECT_EQ(Session().CountLog("Failed to launch tutorial: True False"), 1);
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Welcome"));

    EXPECT_FALSE(Tutorials().TryStartTutorial("Tutorial_Upgrade", true));
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Upgrade"));
    EXPECT_TRUE(Tutorials().PendingCancelConditions().empty());
    // A complete tutorial is not started again unless forced.
    Tutorials().FinishTutorial("Tutorial_Upgrade");
    EXPECT_FALSE(Tutorials().TryStartTutorial("Tutorial_Cancelled", false));
    EXPECT_EQ(Session().CountLog("Failed to launch tutorial: False True"), 1);
}

TEST_F(TutorialManagerBootTest, AWarmBootKeepsTheCurrentTutorial)
{
    ASSERT_TRUE(Session().BootToCompletion());
    EndOfflineEarnings();
    ASSERT_TRUE(Tutorials().TutorialsEnabled());
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_FALSE(Tutorials().TutorialsEnabled());
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Welcome"));
    EXPECT_EQ(Tutorials().PendingUnlockConditions(), std::vector<std::string>{"Tutorial_Upgrade"});

    // Once the first tutorial is done, a warm boot leaves whichever tutorial is current alone.
    Tutorials().MarkTutorialComplete("Tutorial_Welcome");
    Tutorials().FinishTutorial("Tutorial_Welcome");
    BuyFirstUpgrade();
    ASSERT_TRUE(Tutorials().IsInTutorial("Tutorial_Upgrade"));
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_TRUE(Tutorials().IsInTutorial("Tutorial_Upgrade"));
}

// A returning player whose first tutorial is open is given the first map back as the tutorial starts
// it; once the tutorial is complete, nothing is rolled back.
TEST_F(TutorialManagerBootTest, AnUnfinishedFirstTutorialGetsItsMapBackAtTheNextBoot)
{
    struct RollbackCase
    {
        const char* Name;
        bool Complete;
        bool BarAfterRestart;
    };
    for (const RollbackCase c : {RollbackCase{"open", false, false}, RollbackCase{"complete", true, true}})
    {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Session().BootToCompletion());
        GiveCash();
        QSDK::Plugin::CallQSDKFunction("CommandPurchaseStation", "Bar");
        if (c.Complete)
            Tutorials().MarkTutorialComplete("Tutorial_Welcome");
        ASSERT_TRUE(TuningDetail::TeamDoc().Get({"Map_001", "Stations"}).HasKey("Bar"));
        Session().Restart();
        ASSERT_TRUE(Session().BootToCompletion());
        EXPECT_EQ(TuningDetail::TeamDoc().Get({"Map_001", "Stations"}).HasKey("Bar"), c.BarAfterRestart);
        EXPECT_TRUE(TuningDetail::TeamDoc().Get({"Map_001", "Stations"}).HasKey("MovieTheater"));
        Session().Restart();
    }
}

// A reward is granted once, however often a step or a reboot asks for it.
TEST_F(TutorialManagerBootTest, ATutorialRewardIsGrantedOnce)
{
    ASSERT_TRUE(Session().BootToCompletion());
    EXPECT_FALSE(TutorialManager::HasTutorialReward("Welcome"));
    const double before = TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble();
    Tutorials().GrantTutorialReward("Welcome");
    Tutorials().GrantTutorialReward("Welcome");
    Tutorials().GrantTutorialReward("NotInTuning");
    EXPECT_TRUE(TutorialManager::HasTutorialReward("Welcome"));
    EXPECT_FALSE(TutorialManager::HasTutorialReward("NotInTuning"));
    EXPECT_EQ(TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble(), before + 80.0);
    Session().Restart();
    ASSERT_TRUE(Session().BootToCompletion());
    Tutorials().GrantTutorialReward("Welcome");
    EXPECT_EQ(TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble(), before + 80.0);
}
} // namespace
