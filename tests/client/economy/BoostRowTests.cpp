// Boost rows, the replace confirmation, the boost limit screen and the boost info popup on the
// game-screen fixture: a row made from the bundled row template as a boost list makes it, the
// confirmation and the info popup as their layers make them, the limit screen by its screen id with the
// boost to be added; all used by taps.

#include "support/GameScreenWorld.h"

#include "core/GameEvents/StoreEvents.h"
#include "economy/BoostBar.h"
#include "economy/BoostManager.h"
#include "store/EStoreSection.h"
#include "support/NativeAnalytics.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test starts from a live game screen with the boost commands recorded and the boost data
// freshly read. Tests set up the script's team document first, then build a row or open a screen,
// act on it by taps, and compare labels, sent commands, analytics and BoostManager's running list.
// BoostManager is static and the recorders keep collecting, so a test clears whatever its own
// setup produced before it counts.
class BoostRowTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // A failed ASSERT in the base SetUp() only returns from that function, so without this
        // check the lines below would run on a half-built world.
        if (HasFatalFailure())
            return;
        // The tests count these three commands through Script().Calls(), so recording starts
        // before a test can send one.
        Script().Record({"CommandActivateBoost", "CommandReplaceBoost", "CommandPurchaseProduct"});
        BoostManager::RefreshProdBoosts();
    }

    // A row of the boost as a boost list fills it, on the HUD's canvas.
    BoostBar* Row(const std::string& boostID, bool purchasable, float probability = -1.0f)
    {
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/BoostBar");
        // This is an EXPECT because gtest's ASSERT macros need a function returning void, and this
        // one returns the row.
        EXPECT_NE(prefab, nullptr);
        Engine::GameObject* made = Engine::Instantiate(prefab, Find("ScreenCanvas/HUD")->GetTransform());
        // Labels and buttons are looked up by paths that begin with "BoostBar/", so the instance
        // must carry exactly this name.
        made->SetName("BoostBar");
        auto* row = made->GetComponent<BoostBar>();
        // The default probability of -1 means the row has no chance to show. Zero is a real
        // chance: 0.0f gives the label "0.0%" and hides the Activate button.
        BoostBarInitializer(boostID, purchasable, probability).Initialize(*row);
        RunFrames(1);
        return row;
    }

    static std::vector<std::string> Args(const std::vector<ParkTest::ScriptCallRecorder::Call>& calls,
                                         size_t i)
    {
        return i < calls.size() ? calls[i].m_Args : std::vector<std::string>{};
    }
};

TEST_F(BoostRowTest, ActivateSendsOneCommandAndTheRowOfTheFirstRunningBoostCannotActivate)
{
    // The three units are set before the row is built. One activation leaves 3 - 1 = 2, the number
    // expected below both from the row's Count() and from the reported balance.
    RunCommand("team['Boosts']['Stock']['earnings_2x'] = 3");
    BoostBar* row = Row("earnings_2x", false);
    MarqueeTest::NativeAnalytics::Reset();
    EXPECT_EQ(TextAt("BoostBar/Name"), "2x Boost");
    EXPECT_EQ(TextAt("BoostBar/Duration"), "30 mins");
    EXPECT_EQ(TextAt("BoostBar/Owned"), "You own: 3");
    EXPECT_FALSE(Shown("BoostBar/Buttons/Buy")) << "not sold in this row";
    ASSERT_TRUE(Tap("BoostBar/Buttons/Activate"));
    // The second tap goes to the button's position on the screen, with no RunFrames() by the test
    // between the two, so it arrives right behind the first.
    Driver().TapAt(Driver().View().Find("BoostBar/Buttons/Activate")->ScreenRect.Center());
    RunFrames(2);
    const auto calls = Script().Calls("CommandActivateBoost");
    ASSERT_EQ(calls.size(), 1u) << "a double tap sends one command";
    // Arguments are recorded as they are written in the script call, so a string keeps its own
    // quotes while a number, as in the replacement tests, has none.
    EXPECT_EQ(calls[0].m_Args, std::vector<std::string>{"\"earnings_2x\""});
    EXPECT_EQ(row->Count(), 2);
    // Two units are still owned here, so the button is not disabled for want of stock.
    EXPECT_FALSE(Driver().Check("BoostBar/Buttons/Activate").Pressable) << "its boost runs first";
    const auto reports = MarqueeTest::NativeAnalytics::RecordedEvents("ActivateEventBoost");
    ASSERT_EQ(reports.size(), 1u) << "one report for the one command";
    ASSERT_EQ(reports[0].Transactions.size(), 1u);
    EXPECT_EQ(reports[0].Transactions[0].Name, "earnings_2x");
    EXPECT_EQ(reports[0].Transactions[0].Balance, 2) << "the units owned before it, less the one activated";
}

TEST_F(BoostRowTest, AtTheLimitTheConfirmationReplacesTheFirstRunningBoostWithTheRowsBoost)
{
    RunCommand("team['Boosts']['Stock']['earnings_3x'] = 2");
    // Two boosts fill the limit. They are started in this order because the confirmation offers
    // the first one, earnings_2x at position 0.
    Call("CommandActivateBoost", {"earnings_2x"});
    Call("CommandActivateBoost", {"speed_2x"});
    RunFrames(2);
    ASSERT_EQ(BoostManager::GetActiveProdBoosts().size(), 2u);
    // Drops what the setup recorded; otherwise the two activations above could be mistaken for one
    // sent by the tap, and the check for no command would mean nothing.
    Script().Clear();

    Row("earnings_3x", false);
    ASSERT_TRUE(Tap("BoostBar/Buttons/Activate"));
    ASSERT_TRUE(UntilShown("BoostReplaceConfirm")) << ViewText();
    EXPECT_TRUE(Script().Calls("CommandActivateBoost").empty()) << "nothing is sent at the limit";
    EXPECT_EQ(TextAt("BoostReplaceConfirm/Mult"), "2x Boost") << "the first running boost";
    // No server time has been moved since the activation, so the full thirty minutes are still
    // left.
    EXPECT_EQ(TextAt("BoostReplaceConfirm/TimeLeft"), "30:00");
    ASSERT_TRUE(Tap("BoostReplaceConfirm/Confirm"));
    // These frames let the confirmation close and the new boost data arrive before the screen, the
    // running list and the row's labels are read.
    RunFrames(40);
    const auto calls = Script().Calls("CommandReplaceBoost");
    ASSERT_EQ(calls.size(), 1u);
    // The arguments are the boost to start and the position of the one that gives way. Position 0
    // is earnings_2x, and earnings_3x then stands at the front of the list.
    EXPECT_EQ(calls[0].m_Args, (std::vector<std::string>{"\"earnings_3x\"", "0"}));
    EXPECT_FALSE(ScreenShown("BoostReplaceConfirm"));
    EXPECT_EQ(BoostManager::GetActiveProdBoosts().front()->id(), "earnings_3x");
    // Two units were in stock and the replacement used one. The row that was already open shows
    // the new count without being built again.
    EXPECT_EQ(TextAt("BoostBar/Owned"), "You own: 1");
    EXPECT_FALSE(Driver().Check("BoostBar/Buttons/Activate").Pressable)
        << "a unit is left, but its boost runs first";
}

TEST_F(BoostRowTest, BuyAnnouncesTheBoostOnceBoughtAndAnUnaffordableOneOpensThePremiumStore)
{
    Row("earnings_2x", true);
    EXPECT_EQ(TextAt("BoostBar/Buttons/Buy/Label"), "Buy 1 for <sprite name=\"Premium\">10")
        << "the current price of its catalog product";
    MarqueeTest::NativeAnalytics::Reset();
    ASSERT_TRUE(Tap("BoostBar/Buttons/Buy"));
    ASSERT_TRUE(UntilShown("OkPopup")) << ViewText();
    EXPECT_EQ(TextAt("OkPopup/Title"), "Item added");
    EXPECT_EQ(Script().Calls("CommandPurchaseProduct").size(), 1u);
    const auto reports = MarqueeTest::NativeAnalytics::RecordedEvents("PurchaseEventBoost");
    ASSERT_EQ(reports.size(), 1u) << "the purchase is reported once it has succeeded";
    EXPECT_EQ(reports[0].Instance, "earnings_2x");
    ASSERT_TRUE(Tap("OkPopup/Buttons/OK"));
    RunFrames(40);
    // The row is the one built at the start of the test, so its label must follow the purchase by
    // itself.
    EXPECT_EQ(TextAt("BoostBar/Owned"), "You own: 2");

    // Recording has to begin before the popup is answered, since the store link is counted from
    // what the bus has recorded.
    Bus().Record<GameEvents::GoToStoreLink>();
    // The price on the button is 10, so a balance of zero makes the same button unaffordable.
    RunCommand("team['Currencies']['Premium'] = 0");
    ASSERT_TRUE(Tap("BoostBar/Buttons/Buy"));
    ASSERT_TRUE(UntilShown("InsufficientCurrencyPopup")) << ViewText();
    // The recorder was not cleared after the first purchase, so a count of one means that the
    // second tap sent nothing.
    EXPECT_EQ(Script().Calls("CommandPurchaseProduct").size(), 1u) << "nothing is bought";
    EXPECT_EQ(MarqueeTest::NativeAnalytics::RecordedEvents("PurchaseEventBoost").size(), 1u)
        << "nothing more is reported";
    ASSERT_TRUE(Tap("InsufficientCurrencyPopup/Buttons/Yes"));
    // The link may be raised some frames after the tap; the wait ends as soon as it is seen and
    // gives up after 120 frames.
    ASSERT_TRUE(FramesUntil([&] { return Bus().Count<GameEvents::GoToStoreLink>() > 0; }, 120));
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::Premium);
}

TEST_F(BoostRowTest, ARowWithAChanceShowsItInPlaceOfTheButtons)
{
    // Zero is the edge case: a test for a chance above zero, in place of one for a negative value,
    // would show the buttons here.
    Row("earnings_5x", false, 0.0f);
    EXPECT_EQ(TextAt("BoostBar/Chance/Label"), "0.0%");
    EXPECT_FALSE(Shown("BoostBar/Buttons/Activate"));
}
TEST_F(BoostRowTest, TheLimitScreenShowsEveryRunningBoostAndReplacesThePickedOne)
{
    RunCommand("team['Boosts']['Stock']['earnings_5x'] = 1; team['Boosts']['Stock']['earnings_3x'] = 1");
    // The order of activation fixes the positions checked later: earnings_2x is 0 and earnings_5x
    // is 1.
    Call("CommandActivateBoost", {"earnings_2x"});
    Call("CommandActivateBoost", {"earnings_5x"});
    RunFrames(2);
    ASSERT_EQ(BoostManager::GetActiveProdBoosts().size(), 2u);
    Script().Clear();

    OpenScreen("BoostLimitDisplay", {std::string("earnings_3x")});
    ASSERT_TRUE(UntilShown("BoostLimitDisplay")) << ViewText();
    EXPECT_EQ(TextAt("BoostLimitDisplay/ActiveText"), "Only 2 boosts can run at once. Pick one to replace.");
    EXPECT_EQ(TextAt("BoostLimitDisplay/Adding/Compact/Mult"), "3x") << "the boost to be added";
    EXPECT_EQ(TextAt("BoostLimitDisplay/Adding/Compact/Timer"), "1 hours");
    // The rows are numbered from zero in running order, so the number in a row's name is also the
    // position sent when that row is picked.
    const std::string first = "BoostLimitDisplay/Content/ActiveBoost0/Earnings Boosts/Compact/";
    const std::string second = "BoostLimitDisplay/Content/ActiveBoost1/Earnings Boosts/Compact/";
    EXPECT_EQ(TextAt(first + "Mult"), "2x");
    // Running boosts show a countdown, written as minutes and seconds below an hour and with the
    // hours in front above it, as in 2:00:00. The boost to be added shows its whole duration in
    // words.
    EXPECT_EQ(TextAt(first + "Timer"), "30:00") << "counted down on server time";
    EXPECT_EQ(TextAt(second + "Mult"), "5x");
    EXPECT_EQ(TextAt(second + "Timer"), "2:00:00");
    EXPECT_FALSE(Shown("BoostLimitDisplay/Content/ActiveBoost2")) << "one row per running boost";

    MarqueeTest::NativeAnalytics::Reset();
    ASSERT_TRUE(Tap("BoostLimitDisplay/Content/ActiveBoost1/Button"));
    ASSERT_TRUE(FramesUntil([&] { return !ScreenShown("BoostLimitDisplay"); }, 120)) << ViewText();
    const auto calls = Script().Calls("CommandReplaceBoost");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].m_Args, (std::vector<std::string>{"\"earnings_3x\"", "1"}))
        << "the picked row's position";
    const auto reports = MarqueeTest::NativeAnalytics::RecordedEvents("ActivateEventBoost");
    ASSERT_EQ(reports.size(), 1u) << "the replacement is reported as an activation";
    ASSERT_EQ(reports[0].Transactions.size(), 1u);
    EXPECT_EQ(reports[0].Transactions[0].Name, "earnings_3x");
    // The stock held one earnings_3x, so the balance after the replacement is 1 - 1 = 0.
    EXPECT_EQ(reports[0].Transactions[0].Balance, 0) << "its one unit is used";
    RunFrames(2);
    // The new boost takes over position 1 and the boost at position 0 is left alone, so the list
    // keeps its length and order.
    ASSERT_EQ(BoostManager::GetActiveProdBoosts().size(), 2u);
    EXPECT_EQ(BoostManager::GetActiveProdBoosts()[0]->id(), "earnings_2x");
    EXPECT_EQ(BoostManager::GetActiveProdBoosts()[1]->id(), "earnings_3x");
}

TEST_F(BoostRowTest, TheRowsInfoButtonShowsTheBoostsInfoPopup)
{
    Row("earnings_3x", false);
    ASSERT_TRUE(Tap("BoostBar/Info"));
    ASSERT_TRUE(UntilShown("EventRewardInfo")) << ViewText();
    EXPECT_EQ(TextAt("EventRewardInfo/Title"), "3x Boost") << "a box's boost is titled by its name";
    EXPECT_FALSE(Shown("EventRewardInfo/Header"));
    EXPECT_FALSE(Shown("EventRewardInfo/Boost/Body"));
    EXPECT_EQ(TextAt("EventRewardInfo/Boost/Name"), "3x Boost");
    // The sentence joins the multiplier and the duration text. That text keeps the plural unit
    // even for a single hour, hence "1 hours".
    EXPECT_EQ(TextAt("EventRewardInfo/Boost/BodyInfo"), "Earn 3x for 1 hours.")
        << "an earnings boost, no event";
    EXPECT_EQ(TextAt("EventRewardInfo/Boost/Footer"), "Boosts of the same kind add up while they run.");
    ASSERT_TRUE(Tap("EventRewardInfo/Close"));
    EXPECT_TRUE(FramesUntil([&] { return !ScreenShown("EventRewardInfo"); }, 120));
}
} // namespace
