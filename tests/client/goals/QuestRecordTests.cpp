/*
 * Checks how station, stat and manager quests turn game state into a reached/required pair and a
 * completed flag. The station cases write the script's team data, let GameStatsManager read it
 * again, then build a quest from JSON and ask it for its progress. A pair of -1/-1 means the
 * progress is not known, and it does not count as complete. The last test drives a live quest
 * through purchases and listens for its completion event.
 */
#include "support/GoalsTestWorld.h"

#include "core/GameEvents/GoalEvents.h"
#include "goals/GameStatsManager.h"
#include "goals/ManagerQuestData.h"
#include "goals/StatQuestData.h"
#include "goals/StationQuestData.h"
#include "qsdk/JSONNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class QuestRecordTest : public GoalsTest::GoalsWorld
{
protected:
    static QSDK::JSONNode Json(const std::string& text) { return QSDK::JSONNode::ParseJSON(text); }
    // The theater's copies, one dictionary of stored levels each (level - 1), then the mirror read again.
    void Theaters(const std::string& copies)
    {
        // The text is pasted into a script assignment, so it has to be a valid list literal there.
        // The assignment replaces the whole list, so no copy from an earlier case survives.
        RunCommand("team['Map_001']['Stations']['MovieTheater'] = " + copies);
        GameStatsManager::Initialize();
    }
};

TEST_F(QuestRecordTest, StationQuestProgressByKind)
{
    struct Case
    {
        const char* name;
        const char* copies;
        const char* condition;
        // Station id of the update being checked. Empty asks about the quest's own station; the id
        // of another station gives -1/-1.
        const char* check_id;
        int reached;
        // -1 alone marks a condition without a count: the owned copies are still reported, but
        // there is no goal to reach.
        int required;
        bool complete;
    };
    // Stored levels count from 0, so a stored 4 is level 5. For totalUpgradeOwned that makes 2 +
    // (2 + 1) = 5, cut to the goal of 4. For upgradesOwned, count 1 picks the second copy, 2 + 1 =
    // 3 of 4, and the first copy's level 10 is left out. Owned copies are not cut, so 3 of 2 stays
    // as it is.
    const Case cases[] = {
        // Two copies with Seats at level 3 wanted: levels 5, 1, 3 give 3 + 3 of 6.
        {"upgradeLevel, three copies", "[{'Seats': 4}, {'Seats': 0}, {'Seats': 2}]",
         R"({"stat": "upgradeLevel", "station_id": "MovieTheater", "count": 2, "upgradeConditions": {"Seats": 3}})",
         "", 6, 6, true},
        // Levels 5 and 0 (Seats never bought on the second) give 3 of 6.
        {"upgradeLevel, partial", "[{'Seats': 4}, {}]",
         R"({"stat": "upgradeLevel", "station_id": "MovieTheater", "count": 2, "upgradeConditions": {"Seats": 3}})",
         "", 3, 6, false},
        {"upgradeCount is capped", "[{'Seats': 4}]",
         R"({"stat": "upgradeCount", "station_id": "MovieTheater", "count": 1,
             "upgradeConditions": {"keys": ["Seats"], "totalCount": 2}})",
         "", 2, 2, true},
        {"owned may exceed its goal", "[{}, {}, {}]",
         R"({"stat": "owned", "station_id": "MovieTheater", "count": 2})", "", 3, 2, true},
        {"upgradesOwned reads the copy numbered by count", "[{'Seats': 9}, {'Seats': 1, 'Screen': 0}]",
         R"({"stat": "upgradesOwned", "station_id": "MovieTheater", "count": 1, "totalCount": 4})", "", 3, 4,
         false},
        {"totalUpgradeOwned over every copy, capped", "[{'Seats': 1}, {'Seats': 1, 'Screen': 0}]",
         R"({"stat": "totalUpgradeOwned", "station_id": "MovieTheater", "count": 4})", "", 4, 4, true},
        {"an update of another station", "[{}]",
         R"({"stat": "owned", "station_id": "MovieTheater", "count": 1})", "Bar", -1, -1, false},
        {"an unknown station stat", "[{}]",
         R"({"stat": "painted", "station_id": "MovieTheater", "count": 1})", "", -1, -1, false},
        {"no count never completes", "[{}]", R"({"stat": "owned", "station_id": "MovieTheater"})", "", 1, -1,
         false},
    };
    for (const Case& c : cases)
    {
        Theaters(c.copies);
        StationQuestData quest("q", Json(c.condition), Json("[]"), "Q");
        const QuestProgressInfo progress = quest.GetQuestProgress(c.check_id);
        EXPECT_EQ(progress.StatCount, c.reached) << c.name;
        EXPECT_EQ(progress.ConditionCount, c.required) << c.name;
        // Completion is asked with the same id as the progress. The case for another station
        // already owns one theater of the one wanted, yet an update for Bar must not complete it.
        EXPECT_EQ(quest.CheckConditions(c.check_id), c.complete) << c.name;
    }
    // The loop left the last case's copies in the team, so the partial state is put back before
    // its condition is reused. The condition is taken by position, so a row added above it in the
    // table would change what is tested here.
    Theaters("[{'Seats': 4}, {}]");
    StationQuestData partial("q", Json(cases[1].condition), Json("[]"), "Q");
    EXPECT_FLOAT_EQ(partial.GetQuestProgress("").ProgressPct(), 0.5f);
}

TEST_F(QuestRecordTest, ProgressOfUnknownOrEmptyTotalsShowsAnEmptyBar)
{
    struct Case
    {
        QuestProgressInfo progress;
        float pct;
        bool complete;
        const char* text;
    };
    // A total of 0 or -1 gives an empty bar instead of a quotient. Completion differs between the
    // two: 0/0 needs nothing and is complete, while -1/-1 is not, so comparing reached with
    // required is not enough. The fraction is not held to 1, as 3/2 shows.
    const Case cases[] = {
        {{-1, -1}, 0.0f, false, "-1/-1"},
        {{0, 0}, 0.0f, true, "0/0"},
        {{5, 10}, 0.5f, false, "5/10"},
        {{3, 2}, 1.5f, true, "3/2"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(c.progress.ProgressPct(), c.pct) << c.text;
        EXPECT_EQ(c.progress.IsComplete(), c.complete) << c.text;
        EXPECT_EQ(c.progress.ToString(), c.text);
    }
}

// The stat quest counts from the value its stat had when it became active.
TEST_F(QuestRecordTest, StatAndManagerQuestProgress)
{
    // The baseline is stored under the map and the quest's id, so Q_Crowd has to be the id given
    // to the quest below. With the counter at 45 the quest shows 45 - 40 = 5 of 10.
    RunCommand("team.setdefault('Quests', {})['Map_001'] = {'baselines': {'Q_Crowd': 40}}\n"
               "team['Map_001']['SaveState']['CustomersServed'] = 45");
    const QSDK::JSONNode crowd = Json(R"({"type": "Stat", "stat": "CustomersServed", "count": 10})");
    StatQuestData stat("Q_Crowd", crowd, Json("[]"), "Q");
    EXPECT_EQ(stat.GetQuestProgress("").ToString(), "5/10");
    // A stat the script does not keep (the quest is left out of its tuning): no data, never complete.
    StatQuestData unknown("Q_NoStat", Json(R"({"type": "Stat", "stat": "MoonPhases", "count": 1})"),
                          Json("[]"), "Q");
    EXPECT_EQ(unknown.GetQuestProgress("").ToString(), "-1/-1");
    EXPECT_FALSE(unknown.CheckConditions(""));
    // A manager quest before the map simulation exists is unknown and stays unsatisfied.
    ManagerQuestData manager("q", Json(R"({"type": "Manager", "stat": "managerAssigned", "count": 1})"),
                             Json("[]"), "Q");
    EXPECT_EQ(manager.GetQuestProgress("").ToString(), "-1/-1");
    EXPECT_FALSE(manager.CheckConditions(""));
}

// The purchase's UpdateStationEvent reaches the quest after the mirror has the new copy (its constructor
// told the stat counters first), and completion is announced once.
TEST_F(QuestRecordTest, AStationQuestCompletesOnThePurchaseAndAnnouncesItOnce)
{
    GameStatsManager::Initialize();
    int completed = 0;
    const auto handle = EventManager::AddListener<GameEvents::QuestCompletedEvent>(
        EventManager::EventDelegate<GameEvents::QuestCompletedEvent>(
            [&](const GameEvents::QuestCompletedEvent& e)
            {
                EXPECT_EQ(e.m_questID, "Q_Bar");
                ++completed;
            }));
    // The quest has to exist before the purchase, since it learns of it from the event that Buy
    // raises.
    StationQuestData quest("Q_Bar",
                           Json(R"({"type": "Station", "stat": "owned", "station_id": "Bar", "count": 1})"),
                           Json(R"([{"type": "currencies", "value": {"Regular": 200}}])"), "Q");
    EXPECT_FALSE(quest.CheckConditions(""));
    Buy("Bar");
    // The field is read before CheckConditions is called again, so it is the event itself that
    // must have satisfied the quest.
    EXPECT_TRUE(quest.m_conditionsSatisfied);
    EXPECT_EQ(completed, 1);
    // A second copy raises another event for the same station, now with 2 owned of 1. The quest
    // stays complete but must not announce it again, so the counter remains 1.
    Buy("Bar");
    EXPECT_TRUE(quest.CheckConditions(""));
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(quest.m_rewards.size(), 1u);
    EXPECT_EQ(quest.m_rewards[0].Type, "currencies");
    EXPECT_EQ(quest.m_rewards[0].Value,
              (std::vector<std::pair<std::string, std::int64_t>>{{"Regular", 200}}));
    // The listener writes to a local variable by reference, so it is removed before that variable
    // goes out of scope.
    handle.Remove();
}
} // namespace
