#include "support/GoalsTestWorld.h"

#include "core/GameEvents/GoalEvents.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"
#include "ui/LocalizationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BundledGoalsTest : public GoalsTest::GoalsWorld
{
protected:
    bool BundledGoals() const override { return true; }

    void ClaimActQuests(const std::string& actID)
    {
        const auto act = ActsManager::GetActData(actID);
        ASSERT_TRUE(act) << actID;
        for (const auto& quest : act->m_questDataList)
        {
            ASSERT_TRUE(quest->CheckConditions(""))
                << quest->m_questID << " " << quest->GetQuestProgress("").ToString();
            QuestManager::ClaimActQuest(quest, actID);
        }
        ASSERT_TRUE(ActsManager::GetActData(actID)->m_conditionsSatisfied) << actID;
    }
    void Serve(const std::string& station, int customers)
    {
        ASSERT_EQ(Call("CommandStationTransaction", {station, 0, 0, 0, customers}).GetParamType(),
                  QSDK::ParamType::JSONNode);
    }
};

// The first map's goals as a player reaches them: every quest well formed and within the map's stations,
// the two main acts claimed in order with their rewards, and the second map unlocked by them.
TEST_F(BundledGoalsTest, TheFirstMapsActsUnlockTheSecondMap)
{
    std::vector<bool> presented;
    ActsManager::SetMapCompletePresenter([&](bool unlocked) { presented.push_back(unlocked); });
    StartGoals();
    ASSERT_TRUE(ActsManager::IsEnabled());
    const QSDK::JSONNode acts = Call("GetActsTuning").GetJSONNode();
    ASSERT_EQ(acts.Get("ActsInOrder").GetChildCount(), 2);
    for (const std::string& actID : acts.Get("Acts").GetKeys())
    {
        const QSDK::JSONNode act = acts.Get({"Acts", actID});
        EXPECT_GE(act.Get("quest_ids").GetChildCount(), 3) << actID;
        EXPECT_NE(LocalizationManager::Get(act.Get("desc_id").GetString()), act.Get("desc_id").GetString())
            << actID;
    }
    const QSDK::JSONNode quests = Call("GetQuestTuning").GetJSONNode().Get("Quests");
    EXPECT_EQ(quests.GetKeys().size(), 7u) << "a bundled quest was left out as malformed";
    ASSERT_EQ(QuestManager::GetActiveQuestCount(true), 1); // the achievement
    EXPECT_TRUE(QuestManager::GetAllActiveQuests().front().second->m_optional);

    // Act 1, as the scripted player reaches it: a washroom (the cheapest station of the build office), the
    // theater's screen at level 1 (its first upgrade), which makes two levels of seats and screen.
    Buy("Washroom");
    Upgrade("MovieTheater", 0, "Screen");
    ClaimActQuests("Act_Opening");
    SetBalance(0, 0);
    ActsManager::ClaimAct(ActsManager::GetActData("Act_Opening"));
    EXPECT_DOUBLE_EQ(Balance("Regular"), 500);
    EXPECT_DOUBLE_EQ(Balance("Premium"), 5);
    EventManager::Raise(GameEvents::ActCompletePresentationEndedEvent());
    EXPECT_TRUE(presented.empty());

    // Act 2: a bar, a second theater, 200 customers more than when it began.
    ASSERT_TRUE(ActsManager::IsActActive("Act_Crowds"));
    Buy("Bar");
    Buy("MovieTheater");
    Serve("MovieTheater", 199);
    QuestManager::CheckActiveQuestConditions();
    EXPECT_EQ(ActsManager::GetActiveQuests().at("Q_Customers200")->GetQuestProgress("").ToString(),
              "199/200");
    Serve("MovieTheater", 1);
    ClaimActQuests("Act_Crowds");
    ActsManager::ClaimAct(ActsManager::GetActData("Act_Crowds"));
    EventManager::Raise(GameEvents::ActCompletePresentationEndedEvent());
    EXPECT_EQ(presented, (std::vector<bool>{true}));
    EXPECT_TRUE(Call("GetNextMapUnlockedWithActs").GetBool());
    EXPECT_EQ(ActsManager::AllCompletedActsCount(), 2);
}
} // namespace
