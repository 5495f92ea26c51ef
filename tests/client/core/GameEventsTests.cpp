#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
using GameEvents::GameStatsUpdateStationEvent;
using GameEvents::UpdateStationEvent;

TEST(GameEventsTest, BuildingAStationUpdateFirstTellsTheStatCounters)
{
    std::vector<std::string> journal;
    const auto stats = EventManager::AddListener<GameStatsUpdateStationEvent>(
        [&](const GameStatsUpdateStationEvent& e)
        {
            journal.push_back("stats " + e.m_StationId + "/" + std::to_string(e.m_StationIndex) + "/" +
                              e.m_Upgrade + (e.m_usedConversion ? "/converted" : ""));
        });
    const auto s1 = EventManager::AddListener<UpdateStationEvent>(
        [&](const UpdateStationEvent& e) { journal.push_back("S1 " + e.m_Upgrade); }, "S1");
    const auto s2 = EventManager::AddListener<UpdateStationEvent>(
        [&](const UpdateStationEvent&) { journal.push_back("S2"); }, "S2");
    const auto all = EventManager::AddListener<UpdateStationEvent>(
        [&](const UpdateStationEvent& e) { journal.push_back("all " + e.m_StationId); });

    const UpdateStationEvent record("S1", 2, "seats", nullptr, nullptr, true);
    EXPECT_EQ(journal, std::vector<std::string>{"stats S1/2/seats/converted"})
        << "heard even before any raise";
    EventManager::Raise(record, record.m_StationId);
    EXPECT_EQ(journal, (std::vector<std::string>{"stats S1/2/seats/converted", "S1 seats", "all S1"}))
        << "the other station does not hear it";
    EXPECT_EQ(record.m_StationIndex, 2);
    EXPECT_TRUE(record.m_usedConversion);

    for (const auto& handle : {stats, s1, s2, all})
    {
        handle.Remove();
    }
}

TEST(GameEventsTest, ConstructorsThatDoMoreThanStore)
{
    const GameEvents::CurrencyRateUpdated noNode{QSDK::JSONNode()};
    EXPECT_EQ(noNode.m_Rate, 0.0);
    EXPECT_EQ(noNode.m_RatePerSecond, "0");

    const GameEvents::ManagersDataChanged plain;
    EXPECT_EQ(plain.m_vipMultiplier, 1.0);
    EXPECT_EQ(plain.m_stationId, "");
    EXPECT_EQ(plain.m_managerId, "");
    EXPECT_EQ(GameEvents::ManagersDataChanged(2.5).m_vipMultiplier, 2.5);

    const GameEvents::ShowRewardsEvent whole(std::unordered_map<std::string, std::int64_t>{{"Regular", 5}},
                                             true);
    EXPECT_EQ(whole.m_RewardAmounts, (std::unordered_map<std::string, double>{{"Regular", 5.0}}));
    EXPECT_TRUE(whole.m_Rewards == nullptr);
    EXPECT_TRUE(whole.m_IsSimple);

    const GameEvents::CurrencyUpdated balance(42.0);
    EXPECT_EQ(balance.m_Value, 42.0);
    EXPECT_EQ(balance.m_Diff, 0.0) << "never filled";
    EXPECT_EQ(balance.m_DollarValue, "");

    const GameEvents::ChallengeToggledEvent toggled(nullptr, true, nullptr);
    EXPECT_TRUE(toggled.m_Active);
    EXPECT_FALSE(toggled.m_Panel.GetInstanceID().IsValid());

    GameEvents::UpdateTicketCount tickets(3);
    tickets.SetCount(4);
    EXPECT_EQ(tickets.m_Count, 4);

    EXPECT_EQ(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::VIEW_STORE).m_EventKey,
              "view-store");
}
} // namespace
