// The acts list of the goals screen on the game-screen fixture: opened by a tap on the HUD's goals
// button, then used by taps on the claims of its quest rows and of the act. The test map runs two main
// acts in play order: "Act_Opening" with "Q_Stand" (own 1 stand, complete from the start; reward 100)
// and "Act_Crowds" with "Q_TwoStands" (own 2 stands; the map starts with one), and the optional
// "Q_Kiosk" (complete from the start).

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActPanel.h"
#include "goals/ActsDisplay.h"
#include "goals/ActsManager.h"
#include "goals/GameStatsManager.h"
#include "goals/GoalsDisplay.h"
#include "goals/QuestManager.h"
#include "goals/QuestPanel.h"
#include "offers/SalesOffersManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class ActsScreenTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/goals/ActsScreenMap");
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        ActsManager::SetMapCompletePresenter([this](bool unlocked) { m_Presented.push_back(unlocked); });
        Script().Record({"CommandClaimQuest", "CommandClaimAct"});
        Bus().Record<GameEvents::UIInteractionEvent>();
        Bus().Record<GameEvents::ActCompletePresentationEvent>();
        SalesOffersManager::ClearTriggeredContexts();
    }

    void TearDown() override
    {
        ActsManager::SetMapCompletePresenter(nullptr);
        QuestManager::ResetForTests();
        ActsManager::ResetForTests();
        GameStatsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }

    static void StartGoals()
    {
        GameStatsManager::Initialize();
        QuestManager::Initialize();
    }

    void OpenGoals()
    {
        ASSERT_TRUE(TapRegistered("HUD/GoalsButton")) << ViewText();
        ASSERT_TRUE(UntilShown("GoalsDisplay")) << ViewText();
    }

    static GoalsDisplay* Screen()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/GoalsDisplay");
        return id != nullptr ? id->GetScreen<GoalsDisplay>() : nullptr;
    }

    static std::vector<ActPanel*> Panels()
    {
        GoalsDisplay* screen = Screen();
        return screen != nullptr && screen->MainActsDisplay() != nullptr ? screen->MainActsDisplay()->Panels()
                                                                         : std::vector<ActPanel*>{};
    }

    static std::vector<std::string> RowIDs(const ActPanel* panel)
    {
        std::vector<std::string> ids;
        for (QuestPanel* row : panel->Rows())
            ids.push_back(row->QuestRecord()->m_questID);
        return ids;
    }

    // The view path of a part of the act panel at the given place of the list.
    static std::string PanelPath(int index, const std::string& part)
    {
        return "GoalsDisplay/List/Act" + std::to_string(index) + "/" + part;
    }

    bool ClaimPressable(const std::string& actID)
    {
        return Driver().CheckRegistered("GoalsDisplay/ClaimAct/" + actID).Pressable;
    }

    std::vector<bool> m_Presented;
};

TEST_F(ActsScreenTest, TheActInPlayShowsItsQuestsThenItsClaimWhichClaimsItAndClosesForThePresentation)
{
    StartGoals();
    const double before = Call("get_currency_by_type", {"Regular"}).GetDouble();
    OpenGoals();
    const auto& views = Bus().Records<GameEvents::UIInteractionEvent>();
    ASSERT_GE(views.size(), 2u);
    EXPECT_EQ(views[1].m_EventKey, "view-acts");

    // The act in play is expanded with its open quest; the next act is a locked tile.
    std::vector<ActPanel*> panels = Panels();
    ASSERT_EQ(panels.size(), 2u) << ViewText();
    EXPECT_EQ(panels[0]->ActID(), "Act_Opening");
    EXPECT_TRUE(panels[0]->Expanded());
    EXPECT_EQ(Screen()->MainActsDisplay()->FirstExpandedPanel(), panels[0]);
    EXPECT_EQ(RowIDs(panels[0]), (std::vector<std::string>{"Q_Stand"}));
    EXPECT_EQ(TextAt(PanelPath(0, "Expanded/Title")), "Act 1: Opening night");
    EXPECT_EQ(TextAt(PanelPath(0, "Expanded/Tally")), "0/1");
    EXPECT_FALSE(ClaimPressable("Act_Opening")) << "a quest of the act is still to claim";
    EXPECT_FALSE(panels[1]->Expanded());
    EXPECT_TRUE(Shown(PanelPath(1, "Collapsed/Lock")));
    EXPECT_FALSE(Shown(PanelPath(1, "Collapsed/Check")));
    EXPECT_EQ(TextAt(PanelPath(1, "Collapsed/Tally")), "0/1");
    // The optional quest's row follows the acts.
    ASSERT_EQ(Screen()->Rows().size(), 1u);
    EXPECT_EQ(Screen()->Rows()[0]->QuestRecord()->m_questID, "Q_Kiosk");

    // Claiming the act's last quest leaves no quest row and offers the act's claim.
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Quest/Claim/Q_Stand")) << ViewText();
    RunFrames(2);
    ASSERT_EQ(Script().Calls("CommandClaimQuest").size(), 1u);
    panels = Panels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_TRUE(RowIDs(panels[0]).empty());
    EXPECT_EQ(TextAt(PanelPath(0, "Expanded/Tally")), "1/1");
    EXPECT_TRUE(panels[0]->Claimable());
    ASSERT_TRUE(ClaimPressable("Act_Opening")) << ViewText();

    // The act's claim claims it through the script, grants its reward and hands over to the presentation.
    ASSERT_TRUE(TapRegistered("GoalsDisplay/ClaimAct/Act_Opening")) << ViewText();
    RunFrames(60);
    const auto& claims = Script().Calls("CommandClaimAct");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].m_Args[0], "\"Act_Opening\"");
    EXPECT_EQ(Call("get_currency_by_type", {"Regular"}).GetDouble(), before + 100.0 + 50.0);
    const auto& presented = Bus().Records<GameEvents::ActCompletePresentationEvent>();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].m_DescString, "Act 1: Opening night");
    EXPECT_FALSE(ScreenShown("GoalsDisplay"));
    const auto contexts = SalesOffersManager::TriggeredContexts();
    EXPECT_EQ(std::count(contexts.begin(), contexts.end(), std::string("CloseQuestsScreen")), 0)
        << "a close for the presentation runs no offers";
    EXPECT_TRUE(m_Presented.empty()) << "one of two acts claimed";

    // Opened again: the claimed act is a finished tile and the next act is in play.
    OpenGoals();
    panels = Panels();
    ASSERT_EQ(panels.size(), 2u) << ViewText();
    EXPECT_FALSE(panels[0]->Expanded());
    EXPECT_TRUE(Shown(PanelPath(0, "Collapsed/Check")));
    EXPECT_FALSE(Shown(PanelPath(0, "Collapsed/Lock")));
    EXPECT_EQ(TextAt(PanelPath(0, "Collapsed/Tally")), "1/1");
    EXPECT_TRUE(panels[1]->Expanded());
    EXPECT_EQ(RowIDs(panels[1]), (std::vector<std::string>{"Q_TwoStands"}));
    EXPECT_EQ(TextAt(PanelPath(1, "Expanded/Title")), "Act 2: Bigger crowds");
    EXPECT_FALSE(ClaimPressable("Act_Crowds"));
}

TEST_F(ActsScreenTest, AMapWhoseActsAreAllClaimedShowsFinishedTilesOnlyAndNoClaim)
{
    RunCommand(
        "q = team.setdefault('Quests', {}).setdefault('Map_StationTest', {}).setdefault('completed', {});"
        "q['Q_Stand'] = 1; q['Q_TwoStands'] = 1;"
        "a = team.setdefault('Acts', {}).setdefault('Map_StationTest', {}).setdefault('completed', {});"
        "a['Act_Opening'] = 1; a['Act_Crowds'] = 1");
    StartGoals();
    OpenGoals();
    const std::vector<ActPanel*> panels = Panels();
    ASSERT_EQ(panels.size(), 2u) << ViewText();
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(panels[i]->ActID());
        EXPECT_TRUE(panels[i]->Claimed());
        EXPECT_FALSE(panels[i]->Expanded());
        EXPECT_TRUE(Shown(PanelPath(i, "Collapsed/Check")));
        EXPECT_EQ(TextAt(PanelPath(i, "Collapsed/Tally")), "1/1");
    }
    EXPECT_EQ(Screen()->MainActsDisplay()->FirstExpandedPanel(), nullptr);
    EXPECT_FALSE(ClaimPressable("Act_Opening"));
    EXPECT_FALSE(ClaimPressable("Act_Crowds"));
}
// The goals screen has no act presentation yet: the presentation's end is reported at once, so the last
// act's claim still ends the map.
TEST_F(ActsScreenTest, ClaimingTheLastActShowsTheMapCompletePresentation)
{
    RunCommand(
        "q = team.setdefault('Quests', {}).setdefault('Map_StationTest', {}).setdefault('completed', {});"
        "q['Q_Stand'] = 1; q['Q_TwoStands'] = 1;"
        "team.setdefault('Acts', {}).setdefault('Map_StationTest', {}).setdefault('completed', {})"
        "['Act_Opening'] = 1");
    StartGoals();
    OpenGoals();
    const std::vector<ActPanel*> panels = Panels();
    ASSERT_EQ(panels.size(), 2u) << ViewText();
    EXPECT_TRUE(panels[1]->Claimable());
    ASSERT_TRUE(TapRegistered("GoalsDisplay/ClaimAct/Act_Crowds")) << ViewText();
    RunFrames(60);
    EXPECT_EQ(Script().Calls("CommandClaimAct").size(), 1u);
    EXPECT_EQ(m_Presented, (std::vector<bool>{false})) << "every main act claimed, no next map";
    EXPECT_FALSE(ScreenShown("GoalsDisplay"));
}
} // namespace
