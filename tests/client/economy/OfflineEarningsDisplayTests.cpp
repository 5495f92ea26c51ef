// The offline-earnings screen on the game-screen fixture: the player closes the app, the server clock
// moves on, the return records the absence and the screen is pushed as the map loader's offline step
// pushes it; then every claim is made by a tap, and credits exactly what the screen showed.

#include "support/GameScreenWorld.h"

#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "economy/OfflineEarningsDisplay.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/LogCapture.h"
#include "Engine/Resources.h"

#include "Services/RewardedVideo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Replays a return to the app and checks each way of claiming against the script's own balances.
// ComeBackAfter prepares the team state, moves the clock, records the absence and pushes the
// screen; a test then reads the offered amounts from the screen object, taps one claim and
// compares the balance before and after. Amounts are read before the tap, because a successful
// claim closes the screen. Tests with several cases share one world, so each pass sets its own
// balances and ends with a claim that closes the screen for the next push.
class OfflineEarningsDisplayTest : public ParkTest::GameScreenWorld
{
protected:
    // Away for `seconds`, back, and the offline step's push (the map loader's PushOfflineEarnings).
    OfflineEarningsDisplay* ComeBackAfter(std::int64_t seconds, const std::string& statements = "pass")
    {
        Script().Record({"CommandScheduleNextBusImmediately"});
        // The default "pass" keeps the joined script valid when a test has nothing to prepare. The
        // closing time is stamped before the clock moves, so the absence equals the seconds given:
        // 3 * 3600 makes 10800.
        RunCommand(statements + "\nteam['LastSoftClose'] = qsdk.now()");
        MoveServerTime(seconds);
        // Has to follow the clock move, or there would be no absence to record.
        Call("CommandSetOfflineEarnings");
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/OfflineEarnings");
        // A fatal ASSERT cannot be used in a function that returns a value, so this one records
        // the failure and callers assert on the returned pointer.
        EXPECT_NE(id, nullptr);
        ScreenManager::Instance()->PushNewFullScreen(id, false);
        EXPECT_TRUE(UntilShown("OfflineEarnings")) << ViewText();
        return id != nullptr ? id->GetScreen<OfflineEarningsDisplay>() : nullptr;
    }
    // Read from the script and not from the screen, so a claim is checked against the real
    // balance.
    static double Cash() { return Call("get_currency_by_type", {std::string("Regular")}).GetDouble(); }
    // The wait's result is not checked; a button that stays blocked is left to the assertion on
    // the tap. The frames afterwards let the screen close or a popup come up before the caller
    // looks.
    void TapWhenPressable(const std::string& path)
    {
        FramesUntil([&] { return Driver().Check(path).Pressable; }, 120);
        ASSERT_TRUE(Tap(path)) << ViewText();
        RunFrames(40);
    }
};

TEST_F(OfflineEarningsDisplayTest, ThePlainClaimCreditsWhatWasShownOnceAndCallsTheNextBus)
{
    Bus().Record<GameEvents::OfflineEarningsClaimed>();
    Bus().Record<GameEvents::CheckForEventStarted>();
    OfflineEarningsDisplay* screen = ComeBackAfter(3 * 3600);
    ASSERT_NE(screen, nullptr);
    const double shown = screen->RegularAmount();
    ASSERT_GT(shown, 0);
    // The three offers must rise strictly: plain, then video, then premium.
    EXPECT_GT(screen->VideoAmount(), shown);
    EXPECT_GT(screen->PremiumAmount(), screen->VideoAmount());
    EXPECT_TRUE(Shown("OfflineEarnings/AwayIcon")) << "three hours are past the two-hour cap";
    EXPECT_NE(TextAt("OfflineEarnings/Away").find("2hr"), std::string::npos)
        << TextAt("OfflineEarnings/Away");
    EXPECT_NE(TextAt("OfflineEarnings/TimeLimit").find("2HR"), std::string::npos);

    const double before = Cash();
    TapWhenPressable("OfflineEarnings/ClaimBox/Claim");
    EXPECT_DOUBLE_EQ(Cash(), before + shown) << "the balance rises by the amount shown";
    EXPECT_FALSE(ScreenShown("OfflineEarnings"));
    EXPECT_EQ(Bus().Count<GameEvents::OfflineEarningsClaimed>(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::CheckForEventStarted>(), 1u) << "the map loader's chain goes on";
    EXPECT_EQ(Script().Calls("CommandScheduleNextBusImmediately").size(), 1u);
    // A claim uses the absence up. Leaving for the store, tested further below, keeps all 10800
    // seconds.
    EXPECT_EQ(Call("GetOfflineEarningsTime").GetLong(), 0) << "claimed once";
}

TEST_F(OfflineEarningsDisplayTest, TheBankerCapDecidesTheTextsAndTheVideoClaimIsFreeUnderTheAdPass)
{
    // Both items are in the inventory before the screen is pushed, so its first texts already
    // count them.
    OfflineEarningsDisplay* screen =
        ComeBackAfter(3 * 3600, "team.setdefault('Inventory', {})['Banker'] = 1\n"
                                "team.setdefault('Inventory', {})['Ad_Pass'] = 1");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Shown("OfflineEarnings/AwayIcon")) << "three hours are under the Banker's eight";
    EXPECT_NE(TextAt("OfflineEarnings/TimeLimit").find("8HR"), std::string::npos)
        << TextAt("OfflineEarnings/TimeLimit");
    EXPECT_TRUE(Shown("OfflineEarnings/VideoBox/Watch/NoVideoAds"));
    EXPECT_EQ(TextAt("OfflineEarnings/VideoBox/Multiplier"), "x4") << "video 2 x the Ad_Pass's 2";
    const double shown = screen->VideoAmount();
    ASSERT_GT(shown, screen->RegularAmount());
    const double before = Cash();
    // No video is scripted here: under the pass the credit is expected within the frames of the
    // tap helper.
    TapWhenPressable("OfflineEarnings/VideoBox/Watch");
    EXPECT_DOUBLE_EQ(Cash(), before + shown);
    EXPECT_EQ(Script().Calls("CommandScheduleNextBusImmediately").size(), 0u)
        << "only the plain claim calls the bus";
}

TEST_F(OfflineEarningsDisplayTest, TheTokenClaimShowsAndChargesTheTunedTokenPrice)
{
    OfflineEarningsDisplay* screen =
        ComeBackAfter(3 * 3600, "team.setdefault('Currencies', {})['AdPassToken'] = 5");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Shown("OfflineEarnings/VideoBox/Watch/Tokens"));
    EXPECT_EQ(TextAt("OfflineEarnings/VideoBox/Watch/Tokens/Price"), "2")
        << "the bundled vid_mult_token_cost";
    const double shown = screen->VideoAmount();
    const double before = Cash();
    TapWhenPressable("OfflineEarnings/VideoBox/Watch");
    EXPECT_DOUBLE_EQ(Cash(), before + shown);
    // Starting from 5 tokens, the price of 2 leaves 3.
    EXPECT_EQ(Call("get_currency_by_type", {std::string("AdPassToken")}).GetDouble(), 3.0);
}

TEST_F(OfflineEarningsDisplayTest, AVideoClaimCreditsOnlyAWatchedVideo)
{
    using Video = Services::RewardedVideo;
    struct Case
    {
        const char* name;
        Video::Ending ending;
        bool credited;
    };
    const Case cases[] = {
        {"watched", Video::Ending::RewardedThenClosed, true},
        {"closed early", Video::Ending::ClosedWithoutReward, false},
    };
    for (const Case& c : cases)
    {
        // The list of shown videos is compared whole in each pass, so the video of the pass before
        // must not remain in it.
        Video::Reset();
        Video::ScriptAvailable(true);
        Video::ScriptShow({c.ending, Video::Impression::WithRevenue});
        OfflineEarningsDisplay* screen = ComeBackAfter(3 * 3600);
        ASSERT_NE(screen, nullptr) << c.name;
        const double shown = screen->VideoAmount();
        const double before = Cash();
        TapWhenPressable("OfflineEarnings/VideoBox/Watch");
        // Time for the video to end and its result to reach the screen.
        RunFrames(60);
        // A video is shown in both cases; its ending alone decides the credit.
        EXPECT_EQ(Video::Shown(), std::vector<std::string>{"offline_earnings"}) << c.name;
        EXPECT_DOUBLE_EQ(Cash(), before + (c.credited ? shown : 0.0)) << c.name;
        EXPECT_EQ(ScreenShown("OfflineEarnings"), !c.credited)
            << c.name << ": only a claim closes the screen";
        if (!c.credited)
        {
            TapWhenPressable("OfflineEarnings/ClaimBox/Claim");
            EXPECT_DOUBLE_EQ(Cash(), before + screen->RegularAmount()) << "the plain claim is still there";
        }
    }
}

TEST_F(OfflineEarningsDisplayTest, ThePremiumClaimChargesItsPriceOrShowsTheInsufficientPremiumPopup)
{
    struct Case
    {
        const char* name;
        int premium;
        bool credited;
    };
    // The price is 10. With 25 the claim goes through and leaves 15; with 9 nothing is charged and
    // the popup opens.
    const Case cases[] = {{"affordable", 25, true}, {"short by one", 9, false}};
    for (const Case& c : cases)
    {
        OfflineEarningsDisplay* screen = ComeBackAfter(
            3 * 3600, "team.setdefault('Currencies', {})['Premium'] = " + std::to_string(c.premium));
        ASSERT_NE(screen, nullptr) << c.name;
        EXPECT_EQ(TextAt("OfflineEarnings/PremiumBox/Buy/Price"), "10") << c.name;
        const double shown = screen->PremiumAmount();
        const double before = Cash();
        TapWhenPressable("OfflineEarnings/PremiumBox/Buy");
        EXPECT_DOUBLE_EQ(Cash(), before + (c.credited ? shown : 0.0)) << c.name;
        EXPECT_EQ(Call("get_currency_by_type", {std::string("Premium")}).GetDouble(),
                  c.credited ? c.premium - 10.0 : c.premium)
            << c.name;
        EXPECT_EQ(ScreenShown("InsufficientCurrencyPopup"), !c.credited) << c.name;
        // The popup is dismissed first, then the plain claim closes the screen, so a following
        // pass could push it again.
        if (!c.credited)
        {
            EXPECT_TRUE(ScreenShown("OfflineEarnings")) << "the screen stays for another claim";
            TapWhenPressable("InsufficientCurrencyPopup/Buttons/No");
            TapWhenPressable("OfflineEarnings/ClaimBox/Claim");
        }
    }
}

TEST_F(OfflineEarningsDisplayTest, AnAmountThatIsNotANumberOfZeroOrMoreShowsZeroWithALogLine)
{
    // Two values that need different checks: every ordered comparison with NaN is false, so a test
    // for "less than 0" catches -5.0 but lets NaN through.
    for (const char* bad : {"float('nan')", "-5.0"})
    {
        // Registers the function by name with a body that ignores its argument. This must come
        // before the return, since the screen takes its amounts when it is pushed.
        RunScript(std::string("import qsdk\nqsdk.function('GetOfflineEarningsAmount')(lambda m: ") + bad +
                  ")\n");
        Engine::LogCapture log;
        OfflineEarningsDisplay* screen = ComeBackAfter(3 * 3600);
        ASSERT_NE(screen, nullptr) << bad;
        EXPECT_EQ(screen->RegularAmount(), 0.0) << bad;
        EXPECT_EQ(screen->VideoAmount(), 0.0) << bad;
        // The shown text is checked as well as the number, since a NaN that reached the formatting
        // would be visible to the player.
        EXPECT_EQ(TextAt("OfflineEarnings/ClaimBox/Amount").find("nan"), std::string::npos) << bad;
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "not an amount of 0 or more")) << bad;
        TapWhenPressable("OfflineEarnings/ClaimBox/Claim");
    }
}
TEST_F(OfflineEarningsDisplayTest, TheBankerPanelAnnouncesOnlyAPurchaseThatSucceeded)
{
    struct Case
    {
        // Goes into the trace, so a failure inside the loop tells its case.
        const char* name;
        // Run between the buy tap and the confirmation (the balance changed meanwhile).
        const char* meanwhile;
        bool bought;
    };
    const Case cases[] = {
        {"paid", "pass", true},
        {"the premium went meanwhile", "team['Currencies']['Premium'] = 0", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bus().Record<GameEvents::AssistantPurchasedEvent>();
        // Without this the purchase event of the paid case would still be counted in the second
        // case, which expects none.
        Bus().Clear();
        // The first case buys the Banker and spends premium, so both are set back and every pass
        // starts with 300 and no Banker.
        ComeBackAfter(3 * 3600, "team.setdefault('Inventory', {}).pop('Banker', None)\n"
                                "team.setdefault('Currencies', {})['Premium'] = 300");
        EXPECT_EQ(TextAt("OfflineEarnings/BankerPanel/Name"), "Banker");
        TapWhenPressable("OfflineEarnings/BankerPanel/Buy");
        ASSERT_TRUE(UntilShown("ConfirmPopup")) << ViewText();
        // The panel's buy tap was made with 300 premium in hand. In the second case the balance is
        // 0 by the time Yes is tapped, so the purchase has to be decided at the confirmation and
        // not at the first tap.
        RunCommand(c.meanwhile);
        TapWhenPressable("ConfirmPopup/Buttons/Yes");
        EXPECT_EQ(Bus().Count<GameEvents::AssistantPurchasedEvent>(), c.bought ? 1u : 0u);
        // The event and the ownership must agree: an announcement without the assistant, or the
        // reverse, fails here.
        EXPECT_EQ(Call("HasAssistant", {std::string("Banker")}).GetBool(), c.bought);
        EXPECT_TRUE(ScreenShown("OfflineEarnings")) << "the screen waits for its claim";
        TapWhenPressable("OfflineEarnings/ClaimBox/Claim");
    }
}

TEST_F(OfflineEarningsDisplayTest, TheBankerPanelsStoreControlOpensTheStoreAtTheBankerOffer)
{
    ComeBackAfter(3 * 3600);
    // Recording starts once the screen is up, to catch what leaving it raises.
    Bus().Record<GameEvents::CheckForEventStarted>();
    TapWhenPressable("OfflineEarnings/BankerPanel/Store");
    RunFrames(60);
    EXPECT_FALSE(ScreenShown("OfflineEarnings"));
    EXPECT_EQ(Bus().Count<GameEvents::CheckForEventStarted>(), 0u) << "a store visit, not the loader's chain";
    EXPECT_EQ(Call("GetOfflineEarningsTime").GetLong(), 3 * 3600) << "nothing was claimed";
}

TEST_F(OfflineEarningsDisplayTest, ALimitedAdPassThatEndsWhileTheScreenIsOpenTakesItsMultiplierFromTheAmounts)
{
    // The pass ends 3 * 3600 + 60 seconds after the moment the app is closed. The absence uses up
    // 3 * 3600 of them, so the screen opens with 60 seconds of the pass left.
    OfflineEarningsDisplay* screen =
        ComeBackAfter(3 * 3600, "team['LimitedItems'] = {'Ad_Pass': qsdk.now() + 3 * 3600 + 60}");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt("OfflineEarnings/VideoBox/Multiplier"), "x4") << "video 2 x the limited pass's 2";
    EXPECT_TRUE(Shown("OfflineEarnings/LimitedAdPass"));
    const double withPass = screen->VideoAmount();
    // One second more than the pass has left. The screen is not touched, so it has to notice the
    // end by itself within the next frames.
    MoveServerTime(61);
    RunFrames(3);
    EXPECT_EQ(TextAt("OfflineEarnings/VideoBox/Multiplier"), "x2");
    // Losing the pass takes its factor of 2 away, x4 to x2, so the amount must be exactly half.
    EXPECT_DOUBLE_EQ(screen->VideoAmount(), withPass / 2) << "the amounts are computed again";
    EXPECT_FALSE(Shown("OfflineEarnings/LimitedAdPass"));
    const double before = Cash();
    // Read again after the pass ended; the amount held in withPass is twice what may be credited
    // now.
    const double shown = screen->VideoAmount();
    Services::RewardedVideo::Reset();
    // With the pass gone the claim needs a real video again, so one is made available.
    Services::RewardedVideo::ScriptAvailable(true);
    TapWhenPressable("OfflineEarnings/VideoBox/Watch");
    RunFrames(60);
    EXPECT_DOUBLE_EQ(Cash(), before + shown) << "the claim credits what the screen shows now";
}
} // namespace
