#include "support/MapsTestWorld.h"

#include "tutorials/TutorialManager.h"

#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class TutorialManagerTest : public MapsTestWorld::MapsTest
{
protected:
    // The boots raised here arm the bundled tutorials' conditions and make the first tutorial current
    // in the process-wide manager: none of it may reach the next test.
    void TearDown() override
    {
        TutorialManager::Instance().ResetForTests();
        MapsTestWorld::MapsTest::TearDown();
    }
};

TEST_F(TutorialManagerTest, TutorialsAreEnabledFromTheOfflineEarningsPresentationUntilTheNextBoot)
{
    TutorialManager& tutorials = TutorialManager::Instance();
    Record<GameEvents::TutorialEnabled>("TutorialEnabled");
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_FALSE(tutorials.TutorialsEnabled());
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_TRUE(tutorials.TutorialsEnabled());
    EXPECT_EQ(Raised(), (std::vector<std::string>{"TutorialEnabled"}));
    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    EXPECT_FALSE(tutorials.TutorialsEnabled());
}

TEST_F(TutorialManagerTest, ATutorialIsCompleteOnceTheScriptMarksIt)
{
    TutorialManager& tutorials = TutorialManager::Instance();
    EXPECT_FALSE(tutorials.IsTutorialComplete("Tutorial_Welcome"));
    tutorials.MarkTutorialComplete("Tutorial_Welcome");
    EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete("Tutorial_Welcome"));
    EXPECT_TRUE(tutorials.IsTutorialComplete("Tutorial_Welcome"));
    EXPECT_FALSE(tutorials.IsTutorialComplete("Tutorial_Other"));
    // No tutorial runs: a blank id is never the running one.
    EXPECT_FALSE(tutorials.IsInTutorial());
    EXPECT_FALSE(tutorials.IsInTutorial("  "));
}
} // namespace
