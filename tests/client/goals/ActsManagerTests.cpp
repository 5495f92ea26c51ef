#include "support/GoalsTestWorld.h"
#include "support/MapsTestWorld.h"

#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"
#include "ui/TheaterSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class ActsManagerTest : public MapsTestWorld::MapsTest
{
};

TEST_F(ActsManagerTest, ActQueriesReadTheTeamAndTheScript)
{
    EXPECT_EQ(ActsManager::GetClaimedActsCount(), 0);
    RunCommand("team.setdefault('Acts', {}).setdefault(team['ActiveMapData']['Data'], {})"
               ".setdefault('completed', {})['Act_Opening'] = 1");
    EXPECT_EQ(ActsManager::GetClaimedActsCount(), 1);
    EXPECT_FALSE(ActsManager::HasClaimableActs());
    EXPECT_EQ(TheaterSelect::MapsList(), (std::vector<std::string>{"Map_001", "Map_002", "Map_Custom"}));
}
} // namespace

namespace
{
class ActChainTest : public GoalsTest::GoalsWorld
{
protected:
    void SetUp() override
    {
        GoalsWorld::SetUp();
        ActsManager::SetMapCompletePresenter(
            [this](bool unlocked)
            { m_Log.push_back(unlocked ? "MapComplete[true]" : "MapComplete[false]"); });
        Listen<GameEvents::QuestsRefreshedEvent>("QuestsRefreshed");
        Listen<GameEvents::ActCompletedEvent>("ActCompleted");
        Listen<GameEvents::ShowRewardsEvent>("ShowRewards");
        Listen<GameEvents::ActStartedCancelPresentationEvent>("ActStartedCancel");
        m_Handles.push_back(EventManager::AddListener<GameEvents::ActCompletePresentationEvent>(
            EventManager::EventDelegate<GameEvents::ActCompletePresentationEvent>(
                [this](const GameEvents::ActCompletePresentationEvent& e)
                {
                    m_Log.push_back("ActCompletePresentation");
                    m_Presented = e;
                })));
        m_Handles.push_back(EventManager::AddListener<GameEvents::ActStartedViewPresentationEvent>(
            EventManager::EventDelegate<GameEvents::ActStartedViewPresentationEvent>(
                [this](const GameEvents::ActStartedViewPresentationEvent& e)
                { m_Log.push_back("ActStartedView:" + e.m_desc); })));
        SwitchMap("Map_002");
        m_Log.clear();
    }
    void TearDown() override
    {
        for (const auto& handle : m_Handles)
            handle.Remove();
        GoalsWorld::TearDown();
    }
    template <class T> void Listen(const char* name)
    {
        m_Handles.push_back(EventManager::AddListener<T>(
            EventManager::EventDelegate<T>([this, name](const T&) { m_Log.emplace_back(name); })));
    }
    static std::vector<std::string> ActiveActs()
    {
        std::vector<std::string> ids;
        for (const auto& [id, record] : ActsManager::GetAllActiveActs())
            ids.push_back(id);
        return ids;
    }
    void ClaimQuestOf(const std::string& questID, const std::string& actID)
    {
        const auto& quests = ActsManager::GetActiveQuests();
        ASSERT_TRUE(quests.contains(questID)) << questID;
        QuestManager::ClaimActQuest(quests.at(questID), actID);
    }
    // The claim, then the reward screen's close, as the act presentation's chain ends.
    void ClaimAndPresent(const std::string& actID)
    {
        ActsManager::ClaimAct(ActsManager::GetActData(actID));
        EventManager::Raise(GameEvents::ActCompletePresentationEndedEvent());
    }

    std::vector<std::string> m_Log;
    GameEvents::ActCompletePresentationEvent m_Presented;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};

TEST_F(ActChainTest, TheActsOfTheMapFollowEachOtherAndEndTheMap)
{
    ASSERT_TRUE(ActsManager::IsEnabled());
    // The act naming a quest the map does not have is left out of the chain.
    EXPECT_EQ(ActiveActs(), (std::vector<std::string>{"Act_One", "Act_Side"}));
    EXPECT_EQ(ActsManager::ActsCount(), 2);
    // The drive-in is owned from the start: its quest waits for its claim, the act is not complete.
    EXPECT_FALSE(ActsManager::HasClaimableActs());
    EXPECT_TRUE(ActsManager::HasClaimable(false));
    EXPECT_EQ(ActsManager::GetActData("Act_One")->GetActProgress("").ToString(), "0/2");

    ClaimQuestOf("QA_DriveIn", "Act_One");
    EXPECT_EQ(m_Log, (std::vector<std::string>{"ShowRewards", "QuestsRefreshed"}));
    EXPECT_EQ(ActsManager::GetActData("Act_One")->GetActProgress("").ToString(), "1/2");
    Buy("Buffet");
    m_Log.clear();
    ClaimQuestOf("QA_Buffet", "Act_One");
    // The manager rebuilt its active quests before the act record counted them: the act completes at once.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"ShowRewards", "QuestsRefreshed", "ActCompleted"}));
    EXPECT_TRUE(ActsManager::HasClaimableActs(false));
    EXPECT_TRUE(ActsManager::AllMainActsCompleted());
    EventManager::Raise(GameEvents::QuestsRefreshedEvent());
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "ActCompleted"), 1);

    SetBalance(1000, 10);
    m_Log.clear();
    ClaimAndPresent("Act_One");
    // The currencies go to the toaster; the bundle and the ticket to the reward screen; the first act
    // unlocks the next map ([1, 1]), so the next act's start is cancelled.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"ShowRewards", "ActCompletePresentation", "MapComplete[true]",
                                               "ActStartedCancel"}));
    EXPECT_EQ(m_Presented.rewards_list,
              (std::vector<std::string>{"cash_1h", "ticket_gold", "tickets_silver_3", "ticket_gold"}));
    EXPECT_FALSE(m_Presented.m_IsOptional);
    EXPECT_GE(Balance("Regular"), 1500);
    EXPECT_EQ(ActiveActs(), (std::vector<std::string>{"Act_Two", "Act_Side"}));
    EXPECT_EQ(ActsManager::AllCompletedActsCount(), 1);

    // The optional act: its end shows the next act, never the map's end.
    ClaimQuestOf("QA_Side", "Act_Side");
    m_Log.clear();
    ClaimAndPresent("Act_Side");
    EXPECT_EQ(m_Log, (std::vector<std::string>{"ShowRewards", "ActCompletePresentation", "ActStartedView:"}));

    // The last main act, with the next map already unlocked: the map-completed mode.
    Upgrade("DriveIn", 0, "Speakers");
    ClaimQuestOf("QA_Speakers", "Act_Two");
    m_Log.clear();
    ClaimAndPresent("Act_Two");
    EXPECT_EQ(m_Log, (std::vector<std::string>{"ShowRewards", "ActCompletePresentation", "MapComplete[false]",
                                               "ActStartedCancel"}));
    EXPECT_TRUE(ActiveActs().empty());
    EXPECT_FALSE(ActsManager::HasClaimable());
    EXPECT_EQ(ActsManager::GetTotalActsTally(), (std::pair<int, int>{2, 2}));
}

TEST_F(ActChainTest, ARefusedActClaimPresentsNothing)
{
    const auto act = ActsManager::GetActData("Act_One");
    ASSERT_TRUE(act);
    // Quests still to claim: the script refuses, nothing is shown or presented.
    ActsManager::ClaimAct(act);
    EXPECT_TRUE(m_Log.empty()) << ::testing::PrintToString(m_Log);
    EXPECT_EQ(ActsManager::GetClaimedActsCount(), 0);
    ClaimQuestOf("QA_DriveIn", "Act_One");
    Buy("Buffet");
    ClaimQuestOf("QA_Buffet", "Act_One");
    ActsManager::ClaimAct(act);
    m_Log.clear();
    // The same record again: already claimed.
    ActsManager::ClaimAct(act);
    EXPECT_TRUE(m_Log.empty()) << ::testing::PrintToString(m_Log);
    EXPECT_EQ(ActsManager::GetClaimedActsCount(), 1);
    EXPECT_EQ(ActsManager::GetActData("Act_Ghost"), nullptr);
}

// The flags are set at their threshold (>=) and stay set on a map without acts, which turns acts off.
TEST_F(ActChainTest, FeatureFlagsAreSetAtTheThresholdAndNeverCleared)
{
    EXPECT_FALSE(ActsManager::IsBusServiceUnlocked());
    EXPECT_TRUE(ActsManager::AdPassTokensUnlocked());
    ClaimQuestOf("QA_DriveIn", "Act_One");
    Buy("Buffet");
    ClaimQuestOf("QA_Buffet", "Act_One");
    ClaimAndPresent("Act_One");
    EXPECT_TRUE(ActsManager::IsBusServiceUnlocked());
    EXPECT_FALSE(ActsManager::IsCleaningServiceUnlocked());

    SwitchMap("Map_001");
    EXPECT_FALSE(ActsManager::IsEnabled());
    EXPECT_TRUE(ActiveActs().empty());
    EXPECT_TRUE(ActsManager::GetActiveQuests().empty());
    EXPECT_TRUE(ActsManager::IsBusServiceUnlocked());
    RunCommand("team['Acts'] = {}");
    SwitchMap("Map_002");
    EXPECT_TRUE(ActsManager::IsEnabled());
    EXPECT_EQ(ActsManager::AllCompletedActsCount(), 0);
    EXPECT_TRUE(ActsManager::IsBusServiceUnlocked());
}
} // namespace
