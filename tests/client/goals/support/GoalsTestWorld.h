#pragma once

// GoalsTest::GoalsWorld: the maps test world (SDK, new team, Map_001 current) over a copy of the bundled
// tuning whose "quests" root is the test goals of tests/client/goals/GoalsMap: Map_001 runs a quest line
// (Q_Theater, Q_Bar, Q_Crowd with the optional Q_Extra, next map after 2 claims), Map_002 runs acts
// (Act_One, Act_Two, the optional Act_Side; next map after one act). Tuning "game" has no end-of-map
// presentation, and the bus service unlocks at 1 act, the cleaning service at 2. The goal services are
// reset before and after each test. The SDK calls the game's own callbacks (QSDKCallbacks).
//
//   class QuestTest : public GoalsTest::GoalsWorld {};
//   TEST_F(QuestTest, Claims) {
//       StartGoals();                          // the boot order: stat counters, then quests (and acts)
//       Buy("Bar");                            // the purchase and its UpdateStationEvent, as the game raises
//       it QuestManager::ClaimQuest(QuestManager::GetQuestData("Q_Bar"));
//   }

#include "support/MapsTestWorld.h"

#include <filesystem>
#include <string>

namespace GoalsTest
{
class GoalsWorld : public MapsTestWorld::MapsTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override;
    // The test goals with "quests"."AwardFutureQuests" on.
    virtual bool FutureAwards() const { return false; }
    // The bundled game's own tuning and goals instead of the test goals.
    virtual bool BundledGoals() const { return false; }
    void SetUp() override;
    void TearDown() override;

    // GameStatsManager then QuestManager, as the boot flow and the map loader run them.
    void StartGoals();
    // The script's map switch, then the goal services again, as the map loader does.
    void SwitchMap(const std::string& mapID);
    // Buys the station (cash given first) and raises its UpdateStationEvent as the game does.
    void Buy(const std::string& stationID);
    void Upgrade(const std::string& stationID, int index, const std::string& upgradeID);
    // Adds customers served on the current map (the park's counter).
    void Serve(int customers);
    double Balance(const std::string& currency);

private:
    std::filesystem::path m_Tuning;
};
} // namespace GoalsTest
