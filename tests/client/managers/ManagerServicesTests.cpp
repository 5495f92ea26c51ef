/*
 * Checks the managers' queries against the game script and the event bus: a test raises boot
 * events or calls script commands through the fixture, then reads the result back from a manager.
 * The fixture adds nothing of its own to MapsTestWorld. Within a test the order matters, because
 * later expectations build on the commands, claims and clock moves before them.
 */
#include "support/MapsTestWorld.h"

#include "managers/ActsManager.h"
#include "managers/EventsManager.h"
#include "managers/FranchiseManager.h"
#include "managers/MapLoader.h"
#include "managers/TutorialManager.h"
#include "ui/TheaterSelect.h"

#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"

#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ManagerServices : public MapsTestWorld::MapsTest
{
};

TEST_F(ManagerServices, TutorialsAreEnabledFromTheOfflineEarningsPresentationUntilTheNextBoot)
{
    TutorialManager& tutorials = TutorialManager::Instance();
    // Recording starts before the first boot event, so the comparison below would also show a
    // TutorialEnabled raised by the boot itself.
    Record<GameEvents::TutorialEnabled>("TutorialEnabled");
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_FALSE(tutorials.TutorialsEnabled());
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_TRUE(tutorials.TutorialsEnabled());
    EXPECT_EQ(Raised(), (std::vector<std::string>{"TutorialEnabled"}));
    // Both kinds of boot end with tutorials off; this one has to undo the state that
    // PostOfflineEarnings set.
    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    EXPECT_FALSE(tutorials.TutorialsEnabled());
}

TEST_F(ManagerServices, ATutorialIsCompleteOnceTheScriptMarksIt)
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

TEST_F(ManagerServices, FranchiseCooldownsComeFromTheScriptManager)
{
    FranchiseManager& franchise = FranchiseManager::Instance();
    franchise.Initialize();
    EXPECT_EQ(franchise.GetCooldown("Map_001"), 0);
    Call("CommandFranchiseMap", {"Map_001"});
    EXPECT_LE(franchise.GetCooldown("Map_001"), 0) << "a new franchise's first reward is ready";
    Call("CommandClaimFranchiseReward", {"Map_001"});
    // The claim starts a wait of 8 * 3600 = 28800 seconds. After 3600 seconds of server time 25200
    // are left, so the cooldown follows the server clock.
    EXPECT_EQ(franchise.GetCooldown("Map_001"), 8 * 3600);
    MoveServerTime(3600);
    EXPECT_EQ(franchise.GetCooldown("Map_001"), 7 * 3600);
    // The bundled game has no "FranchiseActive": the feature is off and no map counts as franchised.
    EXPECT_FALSE(franchise.IsMapFranchised("Map_001"));
}

TEST_F(ManagerServices, EventAndActQueriesReadTheTeamAndTheScript)
{
    EXPECT_EQ(EventsManager::GetActiveMapTuningKey(), "Map_001");
    Call("CommandSetCurrentMap", {"Map_002"});
    EXPECT_EQ(EventsManager::GetActiveMapTuningKey(), "Map_002");
    // Nothing is scheduled or joined before the events manager has read the schedule.
    EXPECT_TRUE(EventsManager::GetAllActiveNonMidWeekEventKeys(true).empty());
    EXPECT_TRUE(EventsManager::GetAllParticipatingNonMidWeekEventKeys().empty());

    EXPECT_EQ(ActsManager::GetClaimedActsCount(), 0);
    Call("CommandClaimAct", {"act_1"});
    EXPECT_EQ(ActsManager::GetClaimedActsCount(), 1);
    EXPECT_FALSE(ActsManager::HasClaimableActs());
    EXPECT_EQ(TheaterSelect::MapsList(), (std::vector<std::string>{"Map_001", "Map_002"}));
}

TEST_F(ManagerServices, LoadingLocksAreNamesHeldOnce)
{
    MapLoader* loader = Engine::GameObject::Create("MapLoader")->AddComponent<MapLoader>();
    ASSERT_EQ(MapLoader::Instance(), loader);
    // A name taken twice is held once: the single Release of MapDecorations frees it, and
    // releasing a name that was not taken changes nothing.
    loader->Lock("MapDecorations");
    loader->Lock("MapDecorations");
    loader->Lock("loadingCustomerServeIcon");
    loader->Release("NeverTaken");
    loader->Release("MapDecorations");
    EXPECT_EQ(loader->LoadingLocks(), (std::vector<std::string>{"loadingCustomerServeIcon"}));
    // A lock still held does not by itself count as loading.
    EXPECT_FALSE(loader->IsLoading());
}
} // namespace
