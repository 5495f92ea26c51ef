// The manager tutorials over the station screen map: the hiring tutorial's skips, the rarity
// tutorial's daily-reward check at push and both templates' reading of the HUD menu.

#include "TemplateTutorialWorld.h"

#include "tutorials/ManagerLevelupTutorial.h"
#include "tutorials/ManagerRarityTutorial.h"
#include "tutorials/ManagerTutorial.h"

#include "core/GameEvents/ManagerEvents.h"
#include "managers/ManagerReward.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "ui/AnimatedButton.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

namespace
{
class ManagerTutorialTest : public TemplateTutorialWorld
{
protected:
    void Own(const std::string& manager, const std::string& station = "", int index = -1)
    {
        RunCommand("team['Map_StationTest'].setdefault('managers', {}).setdefault('data', {})['" + manager +
                   "'] = {'station_info': ['" + station + "', " + std::to_string(index) +
                   "], 'level': 1, 'dupes': 0}");
    }
    // The daily reward claimable (its timer run out) at the index of the first list, or not claimable.
    void SetDailyReward(int index, bool claimable)
    {
        RunCommand("from features import daily_rewards\n"
                   "team['DailyRewards'] = {'list': daily_rewards.list_names()[0], 'index': " +
                   std::to_string(index) + "}");
        if (!claimable)
            RunCommand("from features import time_manager\n"
                       "time_manager.start(team, 'DailyRewardTimer', 86400)");
    }
    void OpenHudMenu()
    {
        ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
        RunFrames(30);
    }
};

// The hiring tutorial: a player who owns a manager of the map skips to "Done" and is not held at the
// reward screen; a failed manager list skips after the reward screen; otherwise every step shows, the
// reward screen's wait letting the player act.
TEST_F(ManagerTutorialTest, HiringSkipsForAnOwnedManagerOrAFailedListAndWaitsForTheRewardScreenOtherwise)
{
    struct Case
    {
        const char* Name;
        bool Owned;
        bool ListFails;
        std::vector<std::string> Shown;
    };
    const Case cases[] = {
        {"nothing owned", false, false, {"Hire", "Hired", "Assign", "Done"}},
        {"a manager owned", true, false, {"Done"}},
        {"the manager list failed", false, true, {"Hire", "Done"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RunCommand("team['Map_StationTest'].setdefault('managers', {})['data'] = {}");
        if (c.Owned)
            Own("mgr_ava");
        ASSERT_TRUE(Start(ManagerTutorial::TUTORIAL_ID));
        std::vector<std::string> shown;
        std::string next = NextPopup();
        if (!c.Owned)
        {
            ASSERT_EQ(next, "Hire");
            shown.push_back(next);
            ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
            // The wait for the reward screen: no popup, and the park takes taps.
            RunFrames(60);
            EXPECT_FALSE(PopupWaiting());
            EXPECT_FALSE(Blocked());
            EXPECT_TRUE(UIReachable("HUD/BoostButton"));
            if (c.ListFails)
                EventManager::Raise(GameEvents::PopulatingManagersFailed());
            OpenScreen("OkPopup");
            ASSERT_TRUE(UntilShown("OkPopup"));
            ASSERT_TRUE(Tap("OkPopup/Buttons/OK"));
            next = NextPopup();
        }
        else
        {
            RunFrames(60);
            EXPECT_TRUE(RunningAs<ManagerTutorial>()->SkipHireStage()) << "decided by the run's first step";
        }
        while (!next.empty() && next != "<stuck>")
        {
            shown.push_back(next);
            ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
            next = NextPopup();
        }
        EXPECT_EQ(shown, c.Shown);
        EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete(ManagerTutorial::TUTORIAL_ID));
        RunCommand("team.get('Tutorial', {}).get('Completed', {}).pop('" +
                   std::string(ManagerTutorial::TUTORIAL_ID) + "', None)");
        RunFrames(30);
    }
}

// The rarity tutorial skips at push unless a daily reward can be claimed at index 0 or 1.
TEST_F(ManagerTutorialTest, RaritySkipsAtPushUnlessTheDailyRewardIsClaimableOnItsFirstTwoDays)
{
    struct Case
    {
        int Index;
        bool Claimable;
        std::vector<std::string> Shown;
    };
    // The skip at push moves from the first step (its popup already up) to "Card"; the dismissal then
    // moves one on, to "Done".
    const Case cases[] = {
        {0, true, {"Intro", "Menu", "List", "Daily", "Card", "Done"}},
        {1, true, {"Intro", "Menu", "List", "Daily", "Card", "Done"}},
        {2, true, {"Intro", "Done"}},
        {0, false, {"Intro", "Done"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("index " + std::to_string(c.Index) + (c.Claimable ? " claimable" : " waiting"));
        SetDailyReward(c.Index, c.Claimable);
        ASSERT_TRUE(Start("Tutorial_Rarity"));
        EXPECT_EQ(TapThrough(), c.Shown);
        EXPECT_FALSE(InTutorial());
        RunFrames(30);
    }
}

// With the HUD menu already open, the rarity template moves one step on and the level-up template to
// the step its "SkipToStep" names; with it closed both ask to open it.
TEST_F(ManagerTutorialTest, AnOpenHudMenuSkipsTheMenuStepsOfBothTemplates)
{
    SetDailyReward(0, true);
    OpenHudMenu();
    ASSERT_TRUE(Start("Tutorial_Levelup"));
    ASSERT_TRUE(RunningAs<ManagerLevelupTutorial>()->MenuButtonsOpen());
    EXPECT_EQ(TapThrough(), (std::vector<std::string>{"Intro", "Done"}));
    RunFrames(30);
    if (!Shown("HUD/SideButtons/SideButtons/Menu/Panel/Reel"))
        OpenHudMenu();

    ASSERT_TRUE(Start("Tutorial_Rarity"));
    ASSERT_TRUE(RunningAs<ManagerRarityTutorial>()->MenuButtonsOpen());
    EXPECT_EQ(TapThrough(), (std::vector<std::string>{"Intro", "List", "Daily", "Card", "Done"}));
}

// A legendary manager already at a station ends the rarity tutorial as complete at its menu step.
TEST_F(ManagerTutorialTest, RarityEndsCompleteOnceALegendaryManagerWorksAtAStation)
{
    SetDailyReward(0, true);
    Own("mgr_cy", "TestStand", 0);
    const MapsTuning::Manager* legendary = MapsTuning::CurrentMap()->GetManager("mgr_cy");
    ASSERT_NE(legendary, nullptr);
    int index = -1;
    ASSERT_EQ(legendary->GetStation(index), "TestStand");
    ASSERT_NE(legendary->Rarity(), nullptr);
    ASSERT_EQ(legendary->Rarity()->RarityID(), "Legendary");
    ASSERT_TRUE(Start("Tutorial_Rarity"));
    ASSERT_EQ(NextPopup(), "Intro");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    // Complete at the menu step, which then skips to the step its "SkipToStep" names.
    EXPECT_EQ(NextPopup(), "Done");
    EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete("Tutorial_Rarity"));
}

// The duplicate animation: the step waits for the reward card's close button, keeps it unpressable and
// the park locked during the animation, and gives it back before its popup.
TEST_F(ManagerTutorialTest, TheDuplicateStepHoldsTheCloseButtonUntilTheAnimationEnds)
{
    ASSERT_TRUE(Start("Tutorial_LevelupDuplicate"));
    RunFrames(30);
    EXPECT_FALSE(PopupWaiting()) << "no close button yet";

    // The reward card's close button appears late, as the presentation builds it.
    auto* close = Engine::UI::RectTransform::Create(
        "Close", Engine::UI::RectTransform::Of(Find("ScreenCanvas/HUD")->GetTransform()));
    close->GetGameObject()->SetActive(false);
    auto* button = close->GetGameObject()->AddComponent<AnimatedButton>();
    std::vector<AnimationKey> keys;
    for (const AnimationKey& key : ManagerLevelupTutorial::CloseButtonPath())
        keys.push_back(key);
    auto* entry = close->GetGameObject()->AddComponent<UIRegister>();
    entry->SetRegisterKeys(keys);
    entry->SetRegistry(Engine::Resources::Load<UIRegistry>("ui/UIRegistry"));
    close->GetGameObject()->SetActive(true);
    RunFrames(10);
    EXPECT_FALSE(button->Interactive());
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(PopupWaiting());

    // The presentation's end, raised at the step's path, gives the button back.
    Running()->GetUIRegistry()->PlayEvent(ManagerReward::DUPLICATE_COMPLETE,
                                          {AnimationKey("Popups"), AnimationKey("Ok")});
    EXPECT_EQ(NextPopup(), "Duplicate");
    EXPECT_TRUE(button->Interactive());
}
} // namespace
