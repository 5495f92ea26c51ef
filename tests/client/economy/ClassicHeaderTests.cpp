// The classic currency header on a test main scene of the older layout (ClassicHeaderMap): the same
// events as the current header, the rate with the cash icon's tag, its customers counter beside the
// rate on maps that count customers, and no re-read of the rate on a map change.

#include "support/GameScreenWorld.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "qsdk/JSONNode.h"
#include "store/EStoreSection.h"
#include "tuning/MapsTuning.h"
#include "ui/CurrencyDisplay.h"

#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Raises the events the header listens to, runs a frame or two and then reads its labels,
// visibility and taps. The fixture swaps in the classic main scene and its overlay, and keeps no
// state of its own. MakeMap changes what the script answers about the active map and then
// announces the change, while RaiseRate delivers a rate record. The order of the two matters,
// because the header holds the last rate it received across map changes.
constexpr const char* BALANCE = "ClassicHeader/Balance/Label";
constexpr const char* RATE = "ClassicHeader/Rate/Label";
constexpr const char* CUSTOMERS = "ClassicHeader/CustomersServed/Label";

class ClassicHeaderTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/economy/ClassicHeaderMap");
        return options;
    }
    // Selects the scene with the older layout; the rest of the base fixture's setup is used as it
    // is.
    std::string MainScene() const override { return "MainMenuClassic"; }

    static void RaiseRate(const std::string& json)
    {
        EventManager::Raise(GameEvents::CurrencyRateUpdated(QSDK::JSONNode::ParseJSON(json)));
    }
    // The event and challenge arguments are pasted into Python source, so they must be the words
    // "True" or "False"; threshold and condition end up inside quotes.
    void MakeMap(const char* event, const char* challenge, const char* threshold, const char* condition)
    {
        RunScript(
            std::string("@qsdk.function(\"IsActiveMapInEvent\")\ndef _in_event():\n    return ") + event +
            "\n@qsdk.function(\"IsActiveMapInChallengeMode\")\ndef _in_challenge():\n    return " +
            challenge +
            "\n@qsdk.function(\"GetChallengeTuningAndData\")\ndef _challenge(key):\n    return {\"tuning\": "
            "{\"condition_type\": \"" +
            condition + "\"}}\n");
        RunCommand("team.setdefault('Events', {}).setdefault('Registered', {})['" +
                   MapsTuning::CurrentMapDataID() + "'] = {'threshold_type': '" + threshold + "'}");
        // Raised only after the script functions and the team data are replaced, so that a
        // listener asking about the map on this event gets the new answers.
        EventManager::Raise(GameEvents::MapChangedEvent());
        RunFrames(1);
    }
};

TEST_F(ClassicHeaderTest, ItFollowsTheCurrencyAndRateEventsWithTheCashIconBeforeTheRate)
{
    RunFrames(2);
    ASSERT_NE(Engine::FindObjectOfType<CurrencyDisplay>(), nullptr) << ViewText();
    EventManager::Raise(GameEvents::CurrencyUpdated(2500000.0));
    RaiseRate(R"({"map": 2.5})");
    RunFrames(1);
    EXPECT_EQ(TextAt(BALANCE), "2.500M");
    // The prefix is taken from the currency table, so the test does not depend on a particular
    // symbol. The rate has two decimals, the abbreviated balance three.
    EXPECT_EQ(TextAt(RATE), Currency::PREFIXES().at("Regular") + "2.50");
    EventManager::Raise(GameEvents::CurrencyDisableUpdates());
    EventManager::Raise(GameEvents::CurrencyUpdated(5.0));
    RunFrames(1);
    EXPECT_EQ(TextAt(BALANCE), "2.500M") << "frozen during a presentation";

    // Recording starts right before the tap, so the count of one belongs to that tap.
    Bus().Record<GameEvents::GoToStoreLink>();
    ASSERT_TRUE(Tap("ClassicHeader/Premium"));
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::Premium);
}

TEST_F(ClassicHeaderTest, TheFranchiseCounterOpensMapSelectionOnTheFranchises)
{
    RunFrames(2);
    // The counter shows where franchises are on; the bundled tuning keeps them off.
    Engine::GameObject* franchise = Find("ClassicHeader/Franchise");
    ASSERT_NE(franchise, nullptr);
    franchise->SetActive(true);
    RunFrames(1);
    ASSERT_TRUE(Tap("ClassicHeader/Franchise")) << ViewText();
    ASSERT_TRUE(UntilShown("TheaterSelect")) << "map selection opens on its own layer\n" << ViewText();
}

TEST_F(ClassicHeaderTest, TheCustomersCounterShowsBesideTheRateOnlyWhereCustomersAreCounted)
{
    RunFrames(2);
    RaiseRate(R"({"map": 2.0, "capacity_per_sec": 1.0, "special_capacity_per_sec": 0.5})");
    // A challenge map takes its goal from the challenge tuning's condition type; the calls below
    // make event maps, whose goal is the registered threshold type.
    MakeMap("False", "True", "", "CustomersServed");
    RaiseRate(R"({"map": 2.0, "capacity_per_sec": 1.0})");
    RunFrames(1);
    EXPECT_TRUE(Shown(CUSTOMERS));
    // The counter is per hour: 1.0 customer per second times 3600 gives 3,600.
    EXPECT_EQ(TextAt(CUSTOMERS), "3,600");
    EXPECT_TRUE(Shown(RATE)) << "the rate stays beside it";

    MakeMap("True", "False", "SpecialCustomersServed", "");
    EXPECT_FALSE(Shown(CUSTOMERS)) << "special customers are not counted by this header";
    MakeMap("True", "False", "CustomersServed", "");
    EXPECT_TRUE(Shown(CUSTOMERS));
    // No rate was raised after the last two map changes, so this 2.00 still comes from the record
    // sent on the challenge map.
    EXPECT_EQ(TextAt(RATE), Currency::PREFIXES().at("Regular") + "2.00")
        << "a map change leaves the last rate received";
}
} // namespace
