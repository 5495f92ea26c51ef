// The HUD's reward toaster on the game-screen fixture: rewards are raised as the features raise them
// (GameEvents::ShowRewardsEvent in its three shapes) and the toasts are read off the view tree as they
// show, one at a time, with the balance events they raise when they end.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "hud/RewardToaster.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Raises rewards as the game's features do and checks the toast texts a player would see and the
// balance events other displays get. The fixture records those events and keeps the log texts; one
// helper raises rewards from JSON, another runs frames until the toaster is idle and hands back
// the texts. Recorded events pile up until the bus is cleared, so a test that counts in stages
// clears it between them.
constexpr const char* QUANTITY = "RewardToaster/Quantity";

class RewardToasterTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so without this
        // check the rest would run on a world that was not built.
        if (HasFatalFailure())
            return;
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
        Bus().Record<GameEvents::CurrencyDisableUpdates>();
        Bus().Record<GameEvents::CurrencyEnableUpdates>();
        Bus().Record<GameEvents::CurrencyCustomersEnableUpdates>();
        Bus().Record<GameEvents::CurrencyUpdated>();
        Bus().Record<GameEvents::PremiumUpdated>();
        Bus().Record<GameEvents::SpecialCustomersServedUpdatedEvent>();
    }

    void TearDown() override
    {
        GameScreenWorld::TearDown();
        // Removed after the base teardown, so lines logged while the world goes down can still be
        // added; m_Log lives until the fixture itself is destroyed.
        Engine::Debug::RemoveLogListener(m_LogListener);
    }

    static RewardToaster* Toaster() { return Engine::FindObjectOfType<RewardToaster>(); }

    static void RaiseJSON(const std::string& json, bool simple)
    {
        EventManager::Raise(GameEvents::ShowRewardsEvent(QSDK::JSONNode::ParseJSON(json), simple));
    }

    // The texts of the toasts as they show, until the toaster is idle (at most 20 s).
    std::vector<std::string> Toasts()
    {
        std::vector<std::string> shown;
        bool was = false;
        for (int frame = 0; frame < 1200; ++frame)
        {
            const bool now = Shown(QUANTITY);
            // Takes the text on the frame where the label turns from hidden to shown. A toast that
            // stays up for many frames is therefore counted once, and two equal toasts count as
            // two because the label is hidden between them.
            if (now && !was)
                shown.push_back(TextAt(QUANTITY));
            was = now;
            // A hidden label alone may be the gap between two toasts, so the queue has to be empty
            // as well. With nothing shown or queued the loop ends before it runs a frame.
            if (!now && Toaster()->Queue().empty())
                break;
            RunFrames(1);
        }
        return shown;
    }

    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(RewardToasterTest, ToastsShowOneAtATimeInArrivalOrderAndMergeOnlyWhatWaitsBehindTheToastOnScreen)
{
    struct Case
    {
        const char* Name;
        std::vector<std::pair<std::string, bool>> Events; // JSON, simple
        std::vector<std::string> Expected;
    };
    // Two equal cash rewards stay apart because the first is on screen when the second comes,
    // while 5 and 7 premium both wait behind the +1.00 toast and show as one +12. Of the reward
    // list, the entry typed "currencies" makes toasts; the item and the entry without a type make
    // none.
    const Case cases[] = {
        {"two cash rewards",
         {{R"({"Regular": 100})", true}, {R"({"Regular": 100})", true}},
         {"+100.00", "+100.00"}},
        {"cash, premium, cash",
         {{R"({"Regular": 100})", true}, {R"({"Premium": 5})", true}, {R"({"Regular": 50})", true}},
         {"+100.00", "+5", "+50.00"}},
        {"two premiums behind a toast",
         {{R"({"Regular": 1})", true}, {R"({"Premium": 5})", true}, {R"({"Premium": 7})", true}},
         {"+1.00", "+12"}},
        {"a reward list",
         {{R"([{"type": "item", "value": {"Ticket": 1}}, {"value": {"Premium": 9}},
              {"type": "currencies", "value": {"Regular": 10, "Premium": 2}}])",
           false}},
         {"+10.00", "+2"}},
        {"a list that is not a list", {{R"({"Regular": 10})", false}}, {}},
        {"a big cash amount", {{R"({"Regular": 2500000})", true}}, {"+2.500M"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        for (const auto& [json, simple] : c.Events)
            RaiseJSON(json, simple);
        EXPECT_EQ(Toasts(), c.Expected);
        EXPECT_EQ(Bus().Count<GameEvents::CurrencyDisableUpdates>(),
                  Bus().Count<GameEvents::CurrencyEnableUpdates>())
            << "every frozen display is released";
        Bus().Clear();
    }
}

TEST_F(RewardToasterTest, AmountsKeepTheirFractionInTheQueueAndEmptyEventsShowNothing)
{
    // The event in its map form. 2.9 shows as +2, so the text cuts the fraction; rounding would
    // give +3.
    EventManager::Raise(
        GameEvents::ShowRewardsEvent(std::unordered_map<std::string, double>{{"Premium", 2.9}}, false));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"+2"});
    EventManager::Raise(GameEvents::ShowRewardsEvent(QSDK::JSONNode(), true));
    EXPECT_TRUE(Toaster()->Queue().empty());
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(RewardToasterTest, EachToastEndsWithItsCurrencysBalanceEventAndNoneForBoostTokens)
{
    // Sets the balances in the script without an event. The 640 and 33 expected below are these
    // balances as they stand, not 640 plus the 40 of the reward.
    RunCommand("team.setdefault('Currencies', {})['Regular'] = 640\nteam['Currencies']['Premium'] = 33");
    RaiseJSON(R"({"Regular": 40})", true);
    RunSeconds(0.6f);
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyUpdated>(), 0u) << "the balance waits for the toast's end";
    // Called for the frames it runs: the balance event comes when the toast ends.
    Toasts();
    ASSERT_EQ(Bus().Count<GameEvents::CurrencyUpdated>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::CurrencyUpdated>()[0].m_Value, 640.0);

    Bus().Clear();
    // Three currencies in one event give three toasts. The boost token's leaves a log line in
    // place of a balance event.
    RaiseJSON(R"({"BoostToken": 1, "SpecialCustomers": 2, "Premium": 3})", true);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"+1", "+2", "+3"}));
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyUpdated>(), 0u);
    EXPECT_EQ(Bus().Count<GameEvents::SpecialCustomersServedUpdatedEvent>(), 1u);
    EXPECT_TRUE(Logged("RewardToaster::Show - Unhandled currency type."));
    ASSERT_EQ(Bus().Count<GameEvents::PremiumUpdated>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::PremiumUpdated>()[0].m_Value, 33.0);
}

TEST_F(RewardToasterTest, AToasterDeactivatedMidToastReleasesTheDisplaysAndStartsAgainAtTheNextReward)
{
    RaiseJSON(R"({"Regular": 100, "Premium": 5})", true);
    RunSeconds(0.7f);
    ASSERT_TRUE(Shown(QUANTITY));
    Engine::GameObject* object = Toaster()->GetGameObject();
    object->SetActive(false);
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyDisableUpdates>(),
              Bus().Count<GameEvents::CurrencyEnableUpdates>());
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyUpdated>(), 1u) << "the cut toast still announces its balance";
    object->SetActive(true);
    RunSeconds(3.0f);
    EXPECT_FALSE(Shown(QUANTITY)) << "nothing restarts by itself";
    // The 5 premium waited behind the cut cash toast and outlived the deactivation. The new reward
    // sets the queue going again, the older amount first and the two not merged.
    RaiseJSON(R"({"Premium": 1})", true);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"+5", "+1"}));
}
} // namespace
