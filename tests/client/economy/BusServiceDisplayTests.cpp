// The bus service on the game-screen fixture: a bus waits at its stop (the bus's own announcement),
// the HUD's bus button takes a tap, the popup shows the passengers, and every claim is made by a tap.
// The script decides the passengers and the boost; the bus hears the claim as GameEvents.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "economy/BusServiceDisplay.h"
#include "economy/BusServiceListener.h"
#include "store/AdManager.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"

#include "Services/RewardedVideo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test writes the team's state, raises the availability event, opens the popup from the HUD
// and taps one of its buttons. The outcome is read from three sides: the recorded claim and
// availability events, the recorded script commands, and the balances and rates the script
// returns. SetUp starts the recordings before a test raises anything, so the helpers see the whole
// test unless it clears them. The video service and the ad manager's callback flag are static
// state shared between tests, which SetUp and TearDown put back.
constexpr const char* HUD_BUS = "HUD/BusService";
constexpr const char* POPUP = "BusServiceDisplay";

class BusServiceDisplayTest : public ParkTest::GameScreenWorld
{
protected:
    // The services map is appended to the base fixture's overlays, so those the base already asks
    // for stay in place.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/economy/ServicesMap");
        return options;
    }
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // The list of shown videos is static and the tests compare it whole, so it has to start
        // empty. Availability is scripted after the reset, here and in the table test.
        Services::RewardedVideo::Reset();
        Services::RewardedVideo::ScriptAvailable(true);
        Script().Record({"CommandClaimBusService", "CommandScheduleNextBus"});
        Bus().Record<GameEvents::BusServiceClaimedEvent>();
        Bus().Record<GameEvents::BusServiceAvailableEvent>();
    }
    void TearDown() override
    {
        // One test switches this static flag on. Left on, it would carry over into the tests that
        // follow in the same process.
        AdManager::m_UseServerCallback = false;
        GameScreenWorld::TearDown();
    }
    // The bus parks and announces the service; the player opens its popup from the HUD.
    void OpenForWaitingBus()
    {
        EventManager::Raise(GameEvents::BusServiceAvailableEvent(true));
        // The button reacts to the event over some frames, so it is polled before the tap. A
        // failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(FramesUntil([&] { return Driver().CheckRegistered(HUD_BUS).Pressable; }, 120)) << ViewText();
        ASSERT_TRUE(TapRegistered(HUD_BUS)) << ViewText();
        ASSERT_TRUE(UntilShown(POPUP)) << ViewText();
    }
    // The result of the wait is not checked here: a button that stays blocked for 120 frames makes
    // the tap fail, and that failure prints the view. The 60 frames afterwards give the claim and
    // the closing popup time to play out.
    void TapWhenPressable(const std::string& path)
    {
        FramesUntil([&] { return Driver().Check(path).Pressable; }, 120);
        ASSERT_TRUE(Tap(path)) << ViewText();
        RunFrames(60);
    }
    // Keeps one entry per claim event, in order, so a comparison with {6} checks the number of
    // passengers and that exactly one claim was made.
    std::vector<int> Claimed()
    {
        std::vector<int> counts;
        for (const auto& e : Bus().Records<GameEvents::BusServiceClaimedEvent>())
            counts.push_back(e.m_NumCustomers);
        return counts;
    }
    // Also false when nothing was recorded. The tests that expect false have raised a true event
    // through OpenForWaitingBus, so there it means that a later event withdrew the offer.
    bool LastAvailability()
    {
        const auto& records = Bus().Records<GameEvents::BusServiceAvailableEvent>();
        return !records.empty() && records.back().m_Available;
    }
    // Asks the script for the balance instead of reading a HUD label, so no display timing is
    // involved.
    static double Balance(const char* type) { return Call("get_currency_by_type", {std::string(type)}).GetDouble(); }
};

TEST_F(BusServiceDisplayTest, TheHudButtonWaitsForABusAndAVideoClaimUnloadsThePassengersOnce)
{
    EXPECT_FALSE(Driver().CheckRegistered(HUD_BUS).Pressable) << "no bus waits yet";
    OpenForWaitingBus();
    EXPECT_NE(TextAt("BusServiceDisplay/Reward").find("+6"), std::string::npos) << TextAt("BusServiceDisplay/Reward");
    EXPECT_NE(TextAt("BusServiceDisplay/Banner").find("1.5"), std::string::npos) << TextAt("BusServiceDisplay/Banner");

    TapWhenPressable("BusServiceDisplay/Video");
    RunFrames(60);
    EXPECT_EQ(Services::RewardedVideo::Shown(), std::vector<std::string>{"bus_service"});
    EXPECT_EQ(Claimed(), std::vector<int>{6}) << "the bus lets out the script's passengers";
    EXPECT_FALSE(LastAvailability()) << "the offer is gone";
    EXPECT_FALSE(ScreenShown(POPUP));
    EXPECT_FALSE(Driver().CheckRegistered(HUD_BUS).Pressable);
    EXPECT_EQ(Script().Calls("CommandClaimBusService").size(), 1u);
    EXPECT_GT(Call("GetBusBoostTimeRemaining").GetDouble(), 0.0) << "the bus boost runs";
    // The multiplier in the script's rate data is the same 1.5 that the popup's banner promised.
    EXPECT_DOUBLE_EQ(Call("GetProductionRateData").GetJSONNode().Get("bus_earnings_boost").GetDouble(), 1.5);

    // The same bus cannot be claimed again, whatever is sent.
    const QSDK::JSONNode again =
        Call("CommandClaimBusService", {QSDK::Param(false), QSDK::Param(false)}).GetJSONNode();
    // A refused claim still answers with a full record, with success false and zero passengers.
    EXPECT_FALSE(again.Get("success").GetBool());
    EXPECT_EQ(again.Get("CustomerAmount").GetLong(), 0);
}

TEST_F(BusServiceDisplayTest, WhatTheClaimPaysAndHowManyGetOut)
{
    // One row of the table. The team text is Python that runs after the state is cleared, and the
    // two "left" fields are balances after the claim, not prices.
    struct Case
    {
        const char* name;
        const char* team;
        const char* button;
        int customers;
        bool video;
        double tokensLeft;
        double premiumLeft;
    };
    // Six passengers are the plain offer and twelve the doubled one. The prices follow from the
    // balances: 5 tokens with 3 left is a price of 2, and 8 premium with 3 left is a price of 5.
    const Case cases[] = {
        {"ad pass: twice the passengers, no video", "team.setdefault('Inventory', {})['Ad_Pass'] = 1",
         "BusServiceDisplay/Video", 12, false, 0, 0},
        {"a voucher pays instead of a video", "team.setdefault('Currencies', {})['BusServiceVideoReward'] = 1",
         "BusServiceDisplay/Video", 6, false, 0, 0},
        {"ad tokens pay the tuned token price", "team.setdefault('Currencies', {})['AdPassToken'] = 5",
         "BusServiceDisplay/Video", 6, false, 3, 0},
        {"premium: the premium multiplier for its price", "team.setdefault('Currencies', {})['Premium'] = 8",
         "BusServiceDisplay/Premium", 12, false, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All rows run inside one SetUp, so the video list, the recorded events and the team are
        // cleared by hand. Without the Clear, the second row would read {12, 6} instead of {6}.
        Services::RewardedVideo::Reset();
        Services::RewardedVideo::ScriptAvailable(true);
        Bus().Clear();
        // An ad pass or a balance from an earlier row would change how this one pays, so both are
        // dropped along with the stored bus state. The row's own line must come last, or this
        // reset would wipe it.
        RunCommand(std::string("team.pop('BusService', None)\nteam.pop('Inventory', None)\n"
                               "team['Currencies'] = {'Regular': 0}\n") +
                   c.team);
        OpenForWaitingBus();
        TapWhenPressable(c.button);
        EXPECT_EQ(Claimed(), std::vector<int>{c.customers});
        EXPECT_EQ(!Services::RewardedVideo::Shown().empty(), c.video);
        EXPECT_DOUBLE_EQ(Balance("AdPassToken"), c.tokensLeft);
        EXPECT_DOUBLE_EQ(Balance("Premium"), c.premiumLeft);
        // Checked in every row: zero shows that the voucher was spent in its own row, and holds
        // trivially in the others.
        EXPECT_DOUBLE_EQ(Balance("BusServiceVideoReward"), 0.0);
        EXPECT_FALSE(ScreenShown(POPUP));
    }
}

TEST_F(BusServiceDisplayTest, AnUnaffordablePremiumClaimKeepsTheBusWaitingAndTheDeclineSendsItAway)
{
    // One premium is short of the price of 5 that the table above works out.
    RunCommand("team['Currencies'] = {'Regular': 0, 'Premium': 1}");
    OpenForWaitingBus();
    TapWhenPressable("BusServiceDisplay/Premium");
    EXPECT_TRUE(Claimed().empty());
    EXPECT_TRUE(LastAvailability()) << "the bus keeps waiting";
    // The missing funds stop the claim before the command is sent, so the script has nothing to
    // refuse.
    EXPECT_TRUE(Script().Calls("CommandClaimBusService").empty());
    EXPECT_DOUBLE_EQ(Balance("Premium"), 1.0);

    ASSERT_TRUE(ScreenShown("InsufficientCurrencyPopup")) << ViewText();
    // Answering No leads back to the bus popup with the offer intact. Only closing that popup
    // declines the bus.
    TapWhenPressable("InsufficientCurrencyPopup/Buttons/No");
    ASSERT_TRUE(ScreenShown(POPUP)) << ViewText();
    TapWhenPressable("BusServiceDisplay/Close");
    EXPECT_TRUE(Claimed().empty());
    EXPECT_FALSE(LastAvailability());
    EXPECT_EQ(Script().Calls("CommandScheduleNextBus").size(), 1u);
    EXPECT_GT(Call("GetTimeUntilNextBus").GetLong(), 0) << "the next bus is scheduled";
}

TEST_F(BusServiceDisplayTest, WithVideoRewardsGrantedByTheBackendTheBusStillUnloads)
{
    // Set before the popup opens, so the whole claim runs in this mode; the expected result is the
    // same as for an ordinary video.
    AdManager::m_UseServerCallback = true;
    OpenForWaitingBus();
    TapWhenPressable("BusServiceDisplay/Video");
    RunFrames(60);
    EXPECT_EQ(Claimed(), std::vector<int>{6}) << "the claim is not lost";
    EXPECT_FALSE(LastAvailability());
}

TEST_F(BusServiceDisplayTest, TheBoostTimerEndsWithTheBoostAndTheRateIsReadAgain)
{
    // The HUD constant is a registered name for taps, while Find takes the object's path in the
    // scene.
    auto* button = Find("HUD/SideButtons/SideButtons/BusService");
    ASSERT_NE(button, nullptr) << ViewText();
    BusServiceListener* listener = button->GetComponent<BusServiceListener>();
    ASSERT_NE(listener, nullptr);
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_FALSE(listener->GetTimer().has_value()) << "no boost runs: no timer";

    OpenForWaitingBus();
    TapWhenPressable("BusServiceDisplay/Video");
    RunFrames(60);
    ASSERT_TRUE(listener->GetTimer().has_value());
    // The boost lasts 120 s; the margin allows for time that passes while the frames after the
    // claim run.
    EXPECT_NEAR(listener->GetTimer()->GetTimeRemaining().TotalSeconds(), 120.0, 3.0);

    // Recording starts only now, so rate updates raised by the claim itself are not counted.
    Bus().Record<GameEvents::CurrencyRateUpdated>();
    // 119 s stays just inside the 120 s boost, and the 5 s added below bring the total to 124,
    // past its end.
    MoveServerTime(119);
    RunFrames(2);
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyRateUpdated>(), 0u);
    MoveServerTime(5);
    RunFrames(2);
    EXPECT_FALSE(listener->GetTimer().has_value());
    ASSERT_EQ(Bus().Count<GameEvents::CurrencyRateUpdated>(), 1u);
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::CurrencyRateUpdated>().back().m_productionRateData.Get(
                         "bus_earnings_boost").GetDouble(),
                     1.0)
        << "the HUD rate drops back";
}

TEST_F(BusServiceDisplayTest, ABusOfNoPassengersIsLoggedAndItsPopupClosesWithoutAClaim)
{
    // Zero, a negative number and a text. Each is pasted into a Python lambda, which is why the
    // text carries its own quotes.
    for (const char* bad : {"0", "-3", "'many'"})
    {
        SCOPED_TRACE(bad);
        Bus().Clear();
        RunScript(std::string("import qsdk\nqsdk.function('GetNextBusCustomerAmount')(lambda: ") + bad + ")\n");
        // Made anew in each turn and before the event, so a warning from an earlier turn cannot
        // satisfy the check.
        Engine::LogCapture log;
        EventManager::Raise(GameEvents::BusServiceAvailableEvent(true));
        ASSERT_TRUE(FramesUntil([&] { return Driver().CheckRegistered(HUD_BUS).Pressable; }, 120)) << ViewText();
        ASSERT_TRUE(TapRegistered(HUD_BUS)) << ViewText();
        // The popup is not expected to stay, so there is no wait for it to show, just a fixed time
        // in which it can open and close by itself.
        RunFrames(90);
        EXPECT_FALSE(ScreenShown(POPUP)) << "nothing to offer";
        EXPECT_TRUE(Claimed().empty());
        EXPECT_TRUE(Script().Calls("CommandClaimBusService").empty());
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "the bus brings no one"));
        // Withdraws the offer so that the next turn starts without a waiting bus.
        EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
    }
}
} // namespace
