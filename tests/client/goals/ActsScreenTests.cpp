// The acts list of the goals screen on the game-screen fixture: opened by a tap on the HUD's goals
// button, then used by taps on the claims of its quest rows and of the act. The test map runs two main
// acts in play order: "Act_Opening" with "Q_Stand" (own 1 stand, complete from the start; reward 100)
// and a golden ticket) and "Act_Crowds" with "Q_TwoStands" (own 2 stands; the map starts with one), and
// the optional "Q_Kiosk" (complete from the start). An act's claim leads through the act presentation (the
// test map has no act celebration) to the reward-opening screen, whose close moves the act line on.

#include "support/GameScreenWorld.h"

#include "ScriptedPlayer.h"

#include "collectibles/GachaScreen.h"
#include "core/EventManager.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActCompletePresentation.h"
#include "goals/ActPanel.h"
#include "goals/ActsDisplay.h"
#include "goals/ActsManager.h"
#include "goals/GameStatsManager.h"
#include "goals/GoalsDisplay.h"
#include "goals/QuestManager.h"
#include "goals/QuestPanel.h"
#include "offers/SalesOffersManager.h"
#include "ui/CurtainAnimator.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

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
        Bus().Record<GameEvents::ActCompletePresentationEndedEvent>();
        Bus().Record<GameEvents::ActStartedViewPresentationEvent>();
        Bus().Record<GameEvents::ActStartedCancelPresentationEvent>();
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
            ids.push_back(row->QuestID());
        return ids;
    }

    // The view path of a part of the act panel at the given place of the list.
    static std::string PanelPath(int index, const std::string& part)
    {
        return "Acts/List/Act" + std::to_string(index) + "/" + part;
    }

    bool ClaimPressable(const std::string& actID)
    {
        return Driver().CheckRegistered("GoalsDisplay/ClaimAct/" + actID).Pressable;
    }

    static ActCompletePresentation* Presentation()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/ActCompletePresentation");
        return id != nullptr ? id->GetScreen<ActCompletePresentation>() : nullptr;
    }

    static GachaScreen* Rewards()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/GachaScreen");
        return id != nullptr ? id->GetScreen<GachaScreen>() : nullptr;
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
    // The optional quest's row is on the achievements tab.
    GoalsDisplay* screen = Screen();
    EXPECT_TRUE(screen->TabShown(GoalsDisplay::ACTS));
    EXPECT_TRUE(screen->TabShown(GoalsDisplay::ACHIEVEMENTS)) << "no completed acts are needed";
    EXPECT_FALSE(screen->TabShown(GoalsDisplay::CHALLENGES));
    EXPECT_TRUE(screen->Rows().empty()) << "the achievements list is built only while shown";
    EXPECT_TRUE(Shown("AchievementsTab/Pip"));
    ASSERT_TRUE(TapRegistered("GoalsDisplay/AchievementsTab")) << ViewText();
    RunFrames(2);
    ASSERT_EQ(screen->Rows().size(), 1u);
    EXPECT_EQ(screen->Rows()[0]->QuestID(), "Q_Kiosk");
    EXPECT_TRUE(Shown("Achievements/Content/List"));
    EXPECT_FALSE(Shown("Acts/List/Act0"));
    EXPECT_EQ(views.back().m_EventKey, "view-achievements");
    ASSERT_TRUE(TapRegistered("GoalsDisplay/ActsTab")) << ViewText();
    RunFrames(2);
    EXPECT_TRUE(screen->Rows().empty());
    EXPECT_TRUE(Shown("Acts/List/Act0"));
    EXPECT_EQ(views.back().m_EventKey, "view-acts");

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
    ASSERT_TRUE(UntilShown("ActCompletePresentation")) << ViewText();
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
    ASSERT_NE(Presentation(), nullptr);
    EXPECT_FALSE(Presentation()->IsStarted());
    EXPECT_EQ(TextAt("ActCompletePresentation/Splash"), "You've completed Act 1: Opening night!");

    // The presentation hands the act's rewards to the reward-opening screen, titled with the act.
    ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return Rewards()->CanTap(); })) << "the box opens";
    EXPECT_EQ(TextAt("GachaScreen/Cards/Card0/Title"), "Act 1: Opening night");
    ASSERT_NE(Rewards(), nullptr);
    EXPECT_EQ(Rewards()->RewardIDs(), (std::vector<std::string>{"ticket_gold"}));
    EXPECT_EQ(TextAt("GachaScreen/Cards/Card0/Other/Name"), "Golden Ticket");
    EXPECT_TRUE(ScreenShown("ActCompletePresentation")) << "it waits under the reward screen";
    EXPECT_TRUE(Bus().Records<GameEvents::ActCompletePresentationEndedEvent>().empty());

    // Closing the rewards ends the presentation of the claim: the next act is announced, and the goals
    // screen opens again by itself.
    ASSERT_TRUE(TapThroughRewards()) << ViewText();
    RunFrames(2);
    EXPECT_EQ(Bus().Records<GameEvents::ActCompletePresentationEndedEvent>().size(), 1u);
    ASSERT_EQ(Bus().Records<GameEvents::ActStartedViewPresentationEvent>().size(), 1u);
    EXPECT_TRUE(Presentation()->IsStarted());
    EXPECT_EQ(TextAt("ActCompletePresentation/Splash"), "You've started Act 2: Bigger crowds!");
    EXPECT_TRUE(m_Presented.empty()) << "one of two acts claimed";
    ASSERT_TRUE(UntilShown("GoalsDisplay")) << ViewText();
    RunFrames(60);
    EXPECT_FALSE(ScreenShown("ActCompletePresentation"));

    // The claimed act is a finished tile and the next act is in play.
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
TEST_F(ActsScreenTest, AToolTipShownStopsTheActsListsGlideWhileTheListIsBound)
{
    StartGoals();
    OpenGoals();
    Engine::GameObject* page = Find("GoalsDisplay/Pages/Acts");
    ASSERT_NE(page, nullptr);
    auto* scroll = page->GetComponent<Engine::UI::ScrollRect>();
    ASSERT_NE(scroll, nullptr) << "the acts list scrolls";
    ASSERT_EQ(scroll->GetContent(), Engine::UI::RectTransform::Of(Find("GoalsDisplay/Pages/Acts/List")));
    // The list glides on after a fling; a tool tip shown over the screen stops it.
    scroll->SetVelocity({0.0f, 800.0f});
    EventManager::Raise(GameEvents::ShowToolTip("Q_Stand", page->GetTransform()));
    EXPECT_EQ(scroll->GetVelocity().y, 0.0f);

    // Once the screen is gone the list is no longer bound: a tip does not reach it.
    const Engine::WeakRef<Engine::UI::ScrollRect> kept = scroll;
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Close"));
    ASSERT_TRUE(FramesUntil([] { return !Screen()->IsPushed() && !Screen()->IsTransitioning(); }));
    if (Engine::UI::ScrollRect* closed = kept.Get())
    {
        closed->SetVelocity({0.0f, 800.0f});
        EventManager::Raise(GameEvents::ShowToolTip("Q_Stand", nullptr));
        EXPECT_EQ(closed->GetVelocity().y, 800.0f);
    }
}

// The last act's claim: the presentation shows the rewards, and their close ends the map's act line: the
// map-complete presentation opens and the act presentation closes without announcing a next act.
TEST_F(ActsScreenTest, ClaimingTheLastActEndsThroughTheRewardScreenInTheMapCompletePresentation)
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
    ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
    EXPECT_EQ(Script().Calls("CommandClaimAct").size(), 1u);
    EXPECT_TRUE(m_Presented.empty()) << "the map ends once the rewards are seen";
    ASSERT_TRUE(FramesUntil([] { return Rewards()->CanTap(); })) << "the box opens";
    // An act without rewards opens only the box; its title stays with the screen for the close.
    EXPECT_EQ(Rewards()->ActID(), "Act 2: Bigger crowds");
    EXPECT_EQ(Rewards()->CardCount(), 0u);
    ASSERT_TRUE(TapThroughRewards()) << ViewText();
    RunFrames(60);
    EXPECT_EQ(m_Presented, (std::vector<bool>{false})) << "every main act claimed, no next map";
    EXPECT_EQ(Bus().Records<GameEvents::ActStartedCancelPresentationEvent>().size(), 1u);
    EXPECT_TRUE(Bus().Records<GameEvents::ActStartedViewPresentationEvent>().empty());
    EXPECT_FALSE(ScreenShown("ActCompletePresentation"));
    EXPECT_FALSE(ScreenShown("GoalsDisplay"));
}

// A curtain that never calls back does not hold the presentation: it goes on after its bound, with a log
// line.
TEST_F(ActsScreenTest, ACurtainThatNeverCallsBackDelaysThePresentationOnlyUpToItsBound)
{
    RunCommand("team.setdefault('Quests', {}).setdefault('Map_StationTest', {}).setdefault('completed', {})"
               "['Q_Stand'] = 1");
    StartGoals();
    ActCompletePresentation* presentation = Presentation();
    ASSERT_NE(presentation, nullptr);
    // A curtain whose opening lasts far longer than the bound.
    Engine::GameObject* slow = Engine::GameObject::Create("SlowCurtain");
    auto* clip = Engine::DataAsset::Create<Engine::AnimationClip>();
    clip->SetLength(1000.0f);
    slow->AddComponent<CurtainAnimator>()->m_CurtainAnim = clip;
    presentation->m_CurtainPrefab = slow;
    Engine::LogCapture log;
    OpenGoals();
    ASSERT_TRUE(TapRegistered("GoalsDisplay/ClaimAct/Act_Opening")) << ViewText();
    const int bound = static_cast<int>(presentation->m_MaxWaitTime * 60.0f);
    RunFrames(bound - 30);
    EXPECT_TRUE(ScreenShown("ActCompletePresentation"));
    EXPECT_FALSE(ScreenShown("GachaScreen")) << "it waits for the curtain up to its bound";
    ASSERT_TRUE(UntilShown("GachaScreen", 240)) << ViewText();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "the curtain did not call back in time"));
}

// The scripted player's watch on an act: it claims the act's quest, then the act, watches the presentation
// until the reward screen shows, closes it, and uses the goals screen that opens again.
TEST_F(ActsScreenTest, TheScriptedPlayerClaimsTheActsQuestThenTheActAndClosesTheRewardScreen)
{
    std::vector<std::string> lines;
    Marquee::Player::ScriptedPlayer player(
        Driver(), [&](const std::string& line) { lines.push_back(line); }, 900,
        Marquee::Player::ScriptedPlayer::Plan::GoalsOnly);
    StartGoals();
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            player.OnFrame();
            return player.Failed() || std::find(lines.begin(), lines.end(),
                                                "marquee: player: closed the goals screen") != lines.end();
        },
        2400))
        << ::testing::PrintToString(lines);
    ASSERT_FALSE(player.Failed()) << player.Failure();
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "marquee: player: tapped the goals button (its mark showed)",
                  "marquee: player: claimed quest Q_Stand", "marquee: player: claimed act Act_Opening",
                  "marquee: player: watched the act presentation; the reward screen reads \"Act 1: Opening "
                  "night\"",
                  "marquee: player: closed the reward screen", "marquee: player: sees the goals screen again",
                  "marquee: player: opened the goals screen's achievements",
                  "marquee: player: claimed quest Q_Kiosk", "marquee: player: closed the goals screen"}));
    EXPECT_EQ(player.Count("acts claimed"), 1);
    EXPECT_EQ(player.Count("quests claimed"), 2);
    EXPECT_EQ(Script().Calls("CommandClaimAct").size(), 1u);
    EXPECT_TRUE(ActsManager::IsActActive("Act_Crowds"));
}
} // namespace
