#include "support/GoalsTestWorld.h"

#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/QuestManager.h"
#include "qsdk/JSONNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class QuestManagerTest : public GoalsTest::GoalsWorld
{
protected:
    void SetUp() override
    {
        GoalsWorld::SetUp();
        Record<GameEvents::ShowRewardsEvent>("ShowRewards");
        Record<GameEvents::QuestsRefreshedEvent>("QuestsRefreshed");
        Record<GameEvents::MapUnlockedEvent>("MapUnlocked");
        Record<GameEvents::MapCompleteEvent>("MapComplete");
        m_Handles.push_back(EventManager::AddListener<GameEvents::ShowQuestClaimEvent>(
            EventManager::EventDelegate<GameEvents::ShowQuestClaimEvent>(
                [this](const GameEvents::ShowQuestClaimEvent& e)
                { m_Announced.push_back(e.m_questData->m_questID); })));
    }
    void TearDown() override
    {
        for (const auto& handle : m_Handles)
            handle.Remove();
        GoalsWorld::TearDown();
    }
    static std::vector<std::string> ActiveIds()
    {
        std::vector<std::string> ids;
        for (const auto& [id, record] : QuestManager::GetAllActiveQuests())
            ids.push_back(id);
        return ids;
    }
    std::vector<std::string> Claim(const std::string& questID)
    {
        ClearRaised();
        QuestManager::ClaimQuest(QuestManager::GetQuestData(questID));
        return Raised();
    }

    std::vector<std::string> m_Announced;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};

TEST_F(QuestManagerTest, TheActiveWindowLeavesMalformedQuestsOutAndAnnouncesWhatIsComplete)
{
    StartGoals();
    // The window of two main quests skips the quests of an unknown condition type, an unknown reward type,
    // no condition and a stat the script does not keep; the optional quest stands beside it.
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"Q_Theater", "Q_Bar", "Q_Extra"}));
    EXPECT_EQ(QuestManager::QuestCount(), 3);
    // The theater is owned from the start: both quests on it are announced for claiming.
    EXPECT_EQ(m_Announced, (std::vector<std::string>{"Q_Theater", "Q_Extra"}));
    EXPECT_TRUE(QuestManager::HasClaimableQuests());
    EXPECT_TRUE(QuestManager::HasClaimableQuests(true));
    EXPECT_EQ(QuestManager::GetActiveQuestCount(false), 2);
    EXPECT_EQ(QuestManager::GetNumCompleteActiveQuests(), 1);
    // Satisfied quests come first in the sorted list.
    const auto sorted = QuestManager::GetActiveQuestsSorted(false);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0]->m_questID, "Q_Theater");
    // A condition type no record kind knows is logged and gives no record.
    const QSDK::JSONNode odd = QSDK::JSONNode::ParseJSON(
        R"({"Q": {"condition": {"type": "Weather", "stat": "sunny"}, "reward": [], "desc_id": "Q"}})");
    EXPECT_EQ(QuestManager::CreateQuestData("Q", odd), nullptr);
    EXPECT_EQ(QuestManager::CreateQuestData("Missing", odd), nullptr);
}

// The quest line of the test map: the optional claim first, then the main ones; the next map unlocks at
// two main claims here and two claims over all maps.
TEST_F(QuestManagerTest, ClaimsGrantTheirRewardsAndEndTheQuestLine)
{
    StartGoals();
    SetBalance(1000, 10);
    EXPECT_EQ(Claim("Q_Extra"), (std::vector<std::string>{"ShowRewards", "QuestsRefreshed"}));
    EXPECT_DOUBLE_EQ(Balance("Premium"), 11);
    EXPECT_EQ(QuestManager::GetClaimedQuests(true), (std::set<std::string>{"Q_Extra"}));

    // The first main claim: one main claim here is not the map's end, whatever the switches say.
    EXPECT_EQ(Claim("Q_Theater"), (std::vector<std::string>{"ShowRewards", "QuestsRefreshed"}));
    EXPECT_DOUBLE_EQ(Balance("Regular"), 1100);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"Q_Bar", "Q_Crowd"}));

    Buy("Bar");
    SetBalance(1000, 10);
    // The claim that unlocks the next map raises only the unlock.
    EXPECT_EQ(Claim("Q_Bar"), (std::vector<std::string>{"ShowRewards", "QuestsRefreshed", "MapUnlocked"}));
    EXPECT_DOUBLE_EQ(Balance("Regular"), 1200);
    EXPECT_TRUE(QuestManager::GetNextMapUnlocked());

    // The stat quest counts from its activation: customers served before it do not count.
    EXPECT_FALSE(QuestManager::GetQuestData("Q_Crowd")->CheckConditions(""));
    Serve(9);
    QuestManager::CheckActiveQuestConditions();
    EXPECT_EQ(QuestManager::GetQuestData("Q_Crowd")->GetQuestProgress("").ToString(), "9/10");
    Serve(1);
    QuestManager::CheckActiveQuestConditions();
    EXPECT_EQ(m_Announced.back(), "Q_Crowd");
    EXPECT_TRUE(QuestManager::AllMainQuestsCompleted());
    // The last main claim completes the map.
    EXPECT_EQ(Claim("Q_Crowd"), (std::vector<std::string>{"ShowRewards", "QuestsRefreshed", "MapComplete"}));
    EXPECT_DOUBLE_EQ(Balance("Premium"), 13);
    EXPECT_TRUE(ActiveIds().empty());
    EXPECT_EQ(QuestManager::GetTotalQuestTally(), (std::pair<int, int>{3, 3}));
    EXPECT_EQ(QuestManager::GetGlobalClaimedQuestCount(), 4);
}

// A claim the script refuses (already claimed, not active, not complete) shows nothing, makes no map-end
// test and leaves the team as it was.
TEST_F(QuestManagerTest, ARefusedClaimGrantsNothingAndEndsNothing)
{
    StartGoals();
    const auto theater = QuestManager::GetQuestData("Q_Theater");
    const auto bar = QuestManager::GetQuestData("Q_Bar");
    ASSERT_TRUE(theater && bar);
    Claim("Q_Theater");
    SetBalance(1000, 10);
    struct Case
    {
        const char* name;
        std::shared_ptr<QuestData> record;
    };
    for (const Case& c : {Case{"already claimed", theater}, Case{"not complete", bar}})
    {
        ClearRaised();
        QuestManager::ClaimQuest(c.record);
        EXPECT_TRUE(Raised().empty()) << c.name << ": " << ::testing::PrintToString(Raised());
        EXPECT_DOUBLE_EQ(Balance("Regular"), 1000) << c.name;
    }
    EXPECT_EQ(Call("GetClaimedQuests").GetJSONNode().GetChildCount(), 1);
    // The script itself refuses a quest that is not active.
    EXPECT_NE(Call("CommandClaimQuest", {"Q_Crowd", 1}).GetParamType(), QSDK::ParamType::JSONNode);
    EXPECT_EQ(Call("GetClaimedQuests").GetJSONNode().GetChildCount(), 1);
}

// A claim survives the map's next initialisation: the claimed quest stays out of the active quests.
TEST_F(QuestManagerTest, ClaimsAreKeptInTheTeamAcrossInitialisations)
{
    StartGoals();
    Claim("Q_Theater");
    StartGoals();
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"Q_Bar", "Q_Crowd", "Q_Extra"}));
    EXPECT_TRUE(QuestManager::GetClaimedQuests(false).contains("Q_Theater"));
}
// Customers served at a station reach the active stat quest through the script's stats callback, at the
// next update; a station without a stat quest reading the counter makes no call.
TEST_F(QuestManagerTest, ServedCustomersReachTheStatQuestThroughTheStatsCallback)
{
    StartGoals();
    int callbacks = 0;
    m_Handles.push_back(EventManager::AddListener<GameEvents::StatsUpdatedEvent>(
        EventManager::EventDelegate<GameEvents::StatsUpdatedEvent>([&](const GameEvents::StatsUpdatedEvent&)
                                                                   { ++callbacks; })));
    Call("CommandStationTransaction", {"MovieTheater", 0, 0, 0, 4});
    Session().PumpFrames(2);
    EXPECT_EQ(callbacks, 0) << "no active stat quest reads the counter yet";

    Claim("Q_Theater"); // Q_Crowd becomes active, counting from the 4 customers served so far
    ASSERT_TRUE(QuestManager::IsQuestActive("Q_Crowd"));
    Call("CommandStationTransaction", {"MovieTheater", 0, 0, 0, 6});
    Call("CommandStationTransaction", {"MovieTheater", 0, 0, 0, 3});
    EXPECT_EQ(callbacks, 0) << "the callback comes at the next update, not inside the command";
    Session().PumpFrames(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(QuestManager::GetQuestData("Q_Crowd")->GetQuestProgress("").ToString(), "9/10");
    EXPECT_FALSE(QuestManager::GetQuestData("Q_Crowd")->m_conditionsSatisfied);
    Call("CommandStationTransaction", {"MovieTheater", 0, 0, 0, 1});
    Session().PumpFrames(2);
    EXPECT_TRUE(QuestManager::GetQuestData("Q_Crowd")->m_conditionsSatisfied);
    EXPECT_EQ(m_Announced.back(), "Q_Crowd");
}
class FutureQuestTest : public QuestManagerTest
{
protected:
    bool FutureAwards() const override { return true; }
};

// A quest not yet active that completes is recorded once, counts as complete, and when the script lists
// it as active the record is taken over with its state: no second announcement.
TEST_F(FutureQuestTest, AFutureQuestCompletedAheadIsTakenOverWithoutASecondAnnouncement)
{
    StartGoals();
    ASSERT_FALSE(QuestManager::IsQuestActive("Q_Crowd"));
    Serve(12);
    QuestManager::CheckConditions();
    QuestManager::CheckConditions();
    const auto future = QuestManager::GetNextCompletedFutureQuest();
    ASSERT_TRUE(future);
    EXPECT_EQ(future->m_questID, "Q_Crowd");
    const int claimable = QuestManager::GetTotalNumCompleteQuests();
    EXPECT_EQ(claimable, 2); // Q_Theater active and complete, Q_Crowd ahead of time
    const std::size_t announced = m_Announced.size();
    Claim("Q_Theater"); // Q_Crowd becomes active
    ASSERT_TRUE(QuestManager::IsQuestActive("Q_Crowd"));
    EXPECT_EQ(QuestManager::GetQuestData("Q_Crowd"), future);
    EXPECT_EQ(QuestManager::GetNextCompletedFutureQuest(), nullptr);
    EXPECT_EQ(std::count(m_Announced.begin() + static_cast<std::ptrdiff_t>(announced), m_Announced.end(),
                         "Q_Crowd"),
              0);
    // The script counts it as the client did: the claim is granted.
    EXPECT_EQ(Claim("Q_Crowd"), (std::vector<std::string>{"ShowRewards", "QuestsRefreshed", "MapUnlocked"}));
}
} // namespace
