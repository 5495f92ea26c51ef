// The goals screen on the game-screen fixture: opened by a tap on the HUD's goals button, then used by
// taps on the claim buttons of its quest rows; and the quest toaster, opened by a completed quest. The test
// map runs a quest line of two main quests, "Q_TwoStands" (own 2 stands; the map starts with one) and
// "Q_Stand" (own 1 stand, complete from the start), and the optional "Q_Kiosk" (own the kiosk, complete from
// the start).

#include "support/GameScreenWorld.h"

#include "ScriptedPlayer.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActPanel.h"
#include "goals/ActsHudButton.h"
#include "goals/ActsManager.h"
#include "goals/GameStatsManager.h"
#include "goals/GoalsDisplay.h"
#include "goals/QuestCompleteToaster.h"
#include "goals/QuestManager.h"
#include "goals/QuestPanel.h"
#include "offers/SalesOffersManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class GoalsScreenTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/goals/GoalsScreenMap");
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        ActsManager::SetMapCompletePresenter([this](bool unlocked) { m_Presented.push_back(unlocked); });
        Script().Record({"CommandClaimQuest"});
        Bus().Record<GameEvents::UIInteractionEvent>();
        Bus().Record<GameEvents::RefreshQuestClaimEvent>();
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

    // The boot order of the goal services: stat counters, then quests.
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

    static std::vector<std::string> RowIDs()
    {
        std::vector<std::string> ids;
        if (GoalsDisplay* screen = Screen())
            for (QuestPanel* row : screen->Rows())
                ids.push_back(row->QuestID());
        return ids;
    }

    static std::string RowPath(const std::string& questID, const std::string& child)
    {
        for (QuestPanel* row : Screen()->Rows())
            if (row->QuestID() == questID)
                return "Achievements/Content/List/" + row->GetGameObject()->GetName() + "/" + child;
        return "GoalsDisplay/<no row of " + questID + ">/" + child;
    }

    // The achievements list's shown children: "spacer" for an empty act panel, else the row's quest id.
    static std::vector<std::string> ListChildren()
    {
        std::vector<std::string> children;
        Engine::GameObject* list = Find("GoalsDisplay/Pages/Achievements/Content/List");
        for (int i = 0; list != nullptr && i < list->GetTransform()->GetChildCount(); ++i)
        {
            Engine::GameObject* child = list->GetTransform()->GetChild(i)->GetGameObject();
            if (!child->GetActiveSelf())
                continue;
            if (const ActPanel* act = child->GetComponent<ActPanel>())
                children.push_back(act->ActID().empty() && !act->Expanded() && act->Rows().empty()
                                       ? "spacer"
                                       : "act " + act->ActID());
            else if (const QuestPanel* row = child->GetComponent<QuestPanel>())
                children.push_back(row->QuestID());
        }
        return children;
    }

    static bool Pip()
    {
        Engine::GameObject* button = Find("GoalsButton");
        return button != nullptr && button->GetComponent<ActsHudButton>()->PipShown();
    }

    std::vector<bool> m_Presented;
};

// The same map with "quests"."AutoClaim" on: completed quests are announced to the toaster. The
// bundled "game"."QuestClaimDisplayConditions" is empty, so it is met at once.
class QuestToasterTest : public GoalsScreenTest
{
protected:
    Options GetOptions() const override
    {
        Options options = GoalsScreenTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/goals/QuestToasterMap");
        return options;
    }

    static QuestCompleteToaster* Toaster()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/QuestCompleteToaster");
        return id != nullptr ? id->GetScreen<QuestCompleteToaster>() : nullptr;
    }
};

TEST_F(GoalsScreenTest, TheGoalsButtonShowsItsPipAndOpensTheActiveQuestsCompleteOnesFirstOptionalLast)
{
    StartGoals();
    RunFrames(1);
    EXPECT_TRUE(Pip()) << "two quests can be claimed";
    OpenGoals();
    const auto& clicks = Bus().Records<GameEvents::UIInteractionEvent>();
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].m_EventKey, "click-hud-tasks");
    EXPECT_EQ(clicks[1].m_EventKey, "view-achievements") << "a map without acts";
    EXPECT_EQ(RowIDs(), (std::vector<std::string>{"Q_Stand", "Q_TwoStands", "Q_Kiosk"}));
    // A complete quest offers its claim button; one in progress shows its bar and tally instead.
    EXPECT_TRUE(Shown(RowPath("Q_Stand", "Claim")));
    EXPECT_FALSE(Shown(RowPath("Q_Stand", "Progress")));
    EXPECT_EQ(TextAt(RowPath("Q_Stand", "Reward")), "+100");
    EXPECT_EQ(TextAt(RowPath("Q_Stand", "Claim/Label")), "Claim");
    EXPECT_FALSE(Shown(RowPath("Q_TwoStands", "Claim")));
    EXPECT_TRUE(Shown(RowPath("Q_TwoStands", "Progress")));
    EXPECT_EQ(TextAt(RowPath("Q_TwoStands", "Progress/Tally")), "1/2");
    EXPECT_FLOAT_EQ(
        Find(RowPath("Q_TwoStands", "Progress/Fill"))->GetComponent<Engine::UI::Image>()->GetFillAmount(),
        0.5f);
    EXPECT_EQ(TextAt(RowPath("Q_Kiosk", "Reward")), "+2");
    EXPECT_FALSE(Shown("Achievements/Content/Empty"));
    // An empty act panel heads the list.
    EXPECT_EQ(ListChildren(), (std::vector<std::string>{"spacer", "Q_Stand", "Q_TwoStands", "Q_Kiosk"}));
}

// A map without acts or challenges offers only the achievements tab, opened with its list shown, and its
// mark follows the claimable quests.
TEST_F(GoalsScreenTest, AMapWithoutActsOrChallengesOffersOnlyTheAchievementsTabWithItsListShown)
{
    StartGoals();
    OpenGoals();
    GoalsDisplay* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->TabShown(GoalsDisplay::CHALLENGES));
    EXPECT_TRUE(screen->TabShown(GoalsDisplay::ACHIEVEMENTS));
    EXPECT_FALSE(screen->TabShown(GoalsDisplay::ACTS));
    EXPECT_FALSE(Shown("GoalsDisplay/Tabs/ActsTab"));
    EXPECT_FALSE(Shown("GoalsDisplay/Tabs/ChallengesTab"));
    EXPECT_TRUE(Shown("GoalsDisplay/Tabs/AchievementsTab"));
    EXPECT_TRUE(screen->DisplayOptional());
    EXPECT_TRUE(Shown("Achievements/Content/List"));
    EXPECT_TRUE(Shown("AchievementsTab/Pip")) << "complete quests wait in the list";
    EXPECT_FALSE(Shown("GoalsDisplay/Pages/Acts/List"));
    const auto& views = Bus().Records<GameEvents::UIInteractionEvent>();
    EXPECT_EQ(std::count_if(views.begin(), views.end(),
                            [](const auto& e) { return e.m_EventKey == "view-achievements"; }),
              1);
}

TEST_F(GoalsScreenTest, TappingClaimClaimsThroughTheScriptGrantsTheRewardAndRebuildsTheList)
{
    StartGoals();
    const double before = Call("get_currency_by_type", {"Regular"}).GetDouble();
    OpenGoals();
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Quest/Claim/Q_Stand")) << ViewText();
    RunFrames(2);
    const auto& claims = Script().Calls("CommandClaimQuest");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(Call("get_currency_by_type", {"Regular"}).GetDouble(), before + 100.0);
    EXPECT_EQ(RowIDs(), (std::vector<std::string>{"Q_TwoStands", "Q_Kiosk"}));
    EXPECT_FALSE(Driver().CheckRegistered("GoalsDisplay/Quest/Claim/Q_Stand").Pressable)
        << "the claimed quest has no row left";
    EXPECT_TRUE(m_Presented.empty()) << "one of two main quests claimed";
    EXPECT_TRUE(ScreenShown("GoalsDisplay"));
    // The optional quest is claimed the same way; the pip goes once nothing is claimable.
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Quest/Claim/Q_Kiosk")) << ViewText();
    RunFrames(2);
    // The claimed achievement stays as a finished row after the open ones.
    EXPECT_EQ(RowIDs(), (std::vector<std::string>{"Q_TwoStands", "Q_Kiosk"}));
    ASSERT_EQ(Screen()->Rows().size(), 2u);
    EXPECT_TRUE(Screen()->Rows()[1]->ShowsClaimed());
    EXPECT_EQ(ListChildren(), (std::vector<std::string>{"spacer", "Q_TwoStands", "Q_Kiosk"}))
        << "each rebuild has one spacer at the head";
    EXPECT_FALSE(Shown(RowPath("Q_Kiosk", "Claim")));
    EXPECT_FALSE(Pip());
    EXPECT_FALSE(Shown("AchievementsTab/Pip"));
    EXPECT_TRUE(m_Presented.empty()) << "an optional claim never ends the map";
}

TEST_F(GoalsScreenTest, AToolTipShownStopsTheAchievementsListsGlide)
{
    StartGoals();
    OpenGoals();
    Engine::GameObject* content = Find("GoalsDisplay/Pages/Achievements/Content");
    ASSERT_NE(content, nullptr);
    auto* scroll = content->GetComponent<Engine::UI::ScrollRect>();
    ASSERT_NE(scroll, nullptr) << "the achievements list scrolls";
    Engine::UI::RectTransform* list = scroll->GetContent();
    ASSERT_NE(list, nullptr);
    // A view far shorter than the list, as with many achievements.
    Engine::UI::RectTransform* view = Engine::UI::RectTransform::Of(content);
    view->SetSizeDelta({view->GetSizeDelta().x, view->GetSizeDelta().y - view->GetRect().height + 200.0f});
    ASSERT_TRUE(FramesUntil([] { return !Screen()->IsTransitioning(); })) << "the screen has pushed in";

    // The player flings the list up and lets go: it glides on.
    Engine::Vector2 centre;
    ASSERT_TRUE(Marquee::Player::TapDriver::CentreOf("GoalsDisplay/Pages/Achievements/Content", centre));
    Engine::UI::PointerScript()
        .Press(centre)
        .MoveTo({centre.x, centre.y + 120.0f}, 4)
        .Release()
        .Run(Session().GetRuntime());
    ASSERT_GT(std::abs(scroll->GetVelocity().y), 1.0f)
        << "the fling left the list gliding; list at " << list->GetAnchoredPosition().y << ", target "
        << Marquee::Player::TapDriver::ClickTargetAt(centre) << "\n"
        << ViewText();
    const float before = list->GetAnchoredPosition().y;
    RunFrames(2);
    ASSERT_NE(list->GetAnchoredPosition().y, before) << "still gliding";

    // A tool tip shown over the screen holds the list where it is.
    EventManager::Raise(GameEvents::ShowToolTip("Q_Kiosk", content->GetTransform()));
    EXPECT_EQ(scroll->GetVelocity().y, 0.0f);
    const float held = list->GetAnchoredPosition().y;
    RunFrames(10);
    EXPECT_FLOAT_EQ(list->GetAnchoredPosition().y, held);

    // Once the screen is gone, a tip no longer reaches it.
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Close"));
    const Engine::WeakRef<Engine::UI::ScrollRect> kept = scroll;
    ASSERT_TRUE(FramesUntil([] { return !Screen()->IsPushed() && !Screen()->IsTransitioning(); }));
    if (Engine::UI::ScrollRect* closed = kept.Get())
    {
        closed->SetVelocity({0.0f, 500.0f});
        EventManager::Raise(GameEvents::ShowToolTip("Q_Kiosk", nullptr));
        EXPECT_EQ(closed->GetVelocity().y, 500.0f);
    }
}

TEST_F(GoalsScreenTest, StartingANewMapOpensMapSelectionOnItsOwnLayer)
{
    StartGoals();
    OpenGoals();
    GoalsDisplay* screen = Screen();
    ASSERT_NE(screen, nullptr);
    // As the control bound to it does.
    screen->OnStartNewTheatre();
    EXPECT_TRUE(UntilShown("TheaterSelect")) << ViewText();
}

TEST_F(GoalsScreenTest, ClosingByThePlayerRefreshesTheToasterAndRunsTheCloseOffers)
{
    StartGoals();
    OpenGoals();
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Close")) << ViewText();
    RunFrames(60);
    EXPECT_FALSE(ScreenShown("GoalsDisplay"));
    EXPECT_EQ(Bus().Records<GameEvents::RefreshQuestClaimEvent>().size(), 1u);
    const auto contexts = SalesOffersManager::TriggeredContexts();
    EXPECT_EQ(std::count(contexts.begin(), contexts.end(), std::string("CloseQuestsScreen")), 1);
}

TEST_F(GoalsScreenTest, TheLastMainClaimShowsTheMapCompletePresentationAndClosesWithoutOffers)
{
    RunCommand("team.setdefault('Quests', {}).setdefault('Map_StationTest', {})"
               ".setdefault('completed', {})['Q_TwoStands'] = 1");
    StartGoals();
    OpenGoals();
    EXPECT_EQ(RowIDs(), (std::vector<std::string>{"Q_Stand", "Q_Kiosk"}));
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Quest/Claim/Q_Stand")) << ViewText();
    RunFrames(60);
    EXPECT_EQ(m_Presented, (std::vector<bool>{false})) << "all main quests claimed, no next map";
    EXPECT_FALSE(ScreenShown("GoalsDisplay"));
    EXPECT_EQ(Bus().Records<GameEvents::RefreshQuestClaimEvent>().size(), 1u);
    const auto contexts = SalesOffersManager::TriggeredContexts();
    EXPECT_EQ(std::count(contexts.begin(), contexts.end(), std::string("CloseQuestsScreen")), 0);
}
// The scripted player's watch on the goals: the mark shows, it opens the screen, claims each quest whose
// claim button takes a tap, sees the row go, and closes the screen.
TEST_F(GoalsScreenTest, TheScriptedPlayerOpensTheGoalsScreenWhenTheMarkShowsAndClaimsEveryCompleteQuest)
{
    std::vector<std::string> lines;
    Marquee::Player::ScriptedPlayer player(
        Driver(), [&](const std::string& line) { lines.push_back(line); }, 600,
        Marquee::Player::ScriptedPlayer::Plan::GoalsOnly);
    StartGoals();
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            player.OnFrame();
            return player.Failed() || std::find(lines.begin(), lines.end(),
                                                "marquee: player: closed the goals screen") != lines.end();
        }))
        << ::testing::PrintToString(lines);
    ASSERT_FALSE(player.Failed()) << player.Failure();
    EXPECT_EQ(lines, (std::vector<std::string>{"marquee: player: tapped the goals button (its mark showed)",
                                               "marquee: player: claimed quest Q_Stand",
                                               "marquee: player: claimed quest Q_Kiosk",
                                               "marquee: player: closed the goals screen"}));
    EXPECT_EQ(Script().Calls("CommandClaimQuest").size(), 2u);
    EXPECT_EQ(player.Count("quests claimed"), 2);
    // Nothing is claimable now: the mark is gone and the player does not look again.
    RunFrames(120);
    for (int frame = 0; frame < 120; ++frame)
        player.OnFrame();
    EXPECT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_FALSE(Pip());
    const std::vector<std::string> summary = player.SummaryLines();
    EXPECT_NE(std::find(summary.begin(), summary.end(), "marquee: player: quests claimed 2"), summary.end());
}

TEST_F(QuestToasterTest, ACompletedQuestOpensTheToasterItsClaimClaimsAndTheNextWaitsForTheRewardsEnd)
{
    StartGoals();
    ASSERT_TRUE(UntilShown("QuestCompleteToaster")) << ViewText();
    // Both complete quests were announced; the first is offered, the other waits in the queue.
    ASSERT_NE(Toaster(), nullptr);
    EXPECT_EQ(Toaster()->QueuedIDs(), (std::vector<std::string>{"Q_Kiosk"}));
    EXPECT_EQ(TextAt("QuestCompleteToaster/Row/Reward"), "+100");
    ASSERT_TRUE(TapRegistered("QuestCompleteToaster/Quest/Claim/Q_Stand")) << ViewText();
    RunFrames(60);
    EXPECT_EQ(Script().Calls("CommandClaimQuest").size(), 1u);
    EXPECT_FALSE(QuestManager::IsQuestActive("Q_Stand"));
    EXPECT_FALSE(ScreenShown("QuestCompleteToaster")) << "the claim closes the toaster";
    // The end of the reward presentation offers the next queued quest.
    EventManager::Raise(GameEvents::CurrencyEnableUpdates());
    ASSERT_TRUE(UntilShown("QuestCompleteToaster")) << ViewText();
    EXPECT_EQ(TextAt("QuestCompleteToaster/Row/Reward"), "+2");
    EXPECT_TRUE(Toaster()->QueuedIDs().empty());
}

TEST_F(QuestToasterTest, TheGoalsScreensCloseEmptiesTheQueueAndAQuestIsQueuedOnce)
{
    StartGoals();
    ASSERT_TRUE(UntilShown("QuestCompleteToaster")) << ViewText();
    // A second announcement of a queued quest does not queue it again.
    QuestManager::CheckActiveQuestConditions();
    QuestManager::Initialize();
    RunFrames(2);
    const std::vector<std::string> queued = Toaster()->QueuedIDs();
    EXPECT_EQ(std::count(queued.begin(), queued.end(), std::string("Q_Kiosk")), 1)
        << ::testing::PrintToString(queued);
    ASSERT_TRUE(TapRegistered("QuestCompleteToaster/Close")) << ViewText();
    RunFrames(60);
    OpenGoals();
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Close")) << ViewText();
    RunFrames(2);
    // Known-complete quests are not announced again by the refresh's check: the queue stays empty.
    EXPECT_TRUE(Toaster()->QueuedIDs().empty()) << ::testing::PrintToString(Toaster()->QueuedIDs());
}
} // namespace
