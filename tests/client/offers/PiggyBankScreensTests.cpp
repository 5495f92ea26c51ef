// The piggy bank's info screen and the HUD's two toasters on the game-screen fixture, through the
// backend's bank rules (features/piggy_bank.py): the screen opened by its screen id with the bank id as
// the store opens it and used by taps, the toasters fed by the bank's growth in the script's commands.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/StoreEvents.h"
#include "offers/PiggyBankInfoScreen.h"
#include "offers/PiggyBankManager.h"
#include "offers/PiggyBankPanel.h"
#include "offers/PiggyBankToaster.h"
#include "offers/PiggyRequirementLine.h"
#include "ui/AnimatedButton.h"
#include "store/EStoreSection.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* SCREEN = "PiggyBankInfoScreen";
constexpr const char* BANK = "piggy_gems";
constexpr const char* PREMIUM = "<sprite name=\"Premium\">";

// SetAmount puts the bank at a chosen amount without any toast, while StationsBought goes through
// the growth rule and so feeds the toasters. Screens are opened, tapped and read by their path in
// the view; events are counted on the bus and warnings looked up in m_Log.
class PiggyBankScreensTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        // The tests build on one active bank, so the manager is started here and the assertion
        // stops a test at once if the bundled bank did not come up.
        PiggyBankManager::Instance().Initialize();
        ASSERT_EQ(PiggyBankManager::Instance().GetActiveBanks(), std::vector<std::string>{BANK});
        // Both event types are recorded from the start, so a count of 0 later means that none was
        // sent during the test.
        Bus().Record<GameEvents::StoreRefreshEvent>();
        Bus().Record<GameEvents::GoToStoreLink>();
        // Collects the log from this point on; lines written while the world and the manager
        // started are not in m_Log.
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it has to go before the fixture does.
        Engine::Debug::RemoveLogListener(m_LogListener);
        GameScreenWorld::TearDown();
    }

    void SetAmount(std::int64_t amount)
    {
        RunCommand("team['PiggyBanks']['piggy_gems'].update({'Amount': " + std::to_string(amount) +
                   ", 'Earned': " + std::to_string(amount) + "})");
    }
    static void SetDefinition(const std::string& key, const std::string& python)
    {
        // The value is pasted in as Python source: a number, a list or a dict is written just as
        // the script would write it.
        RunScript("from features import piggy_bank\npiggy_bank.BANKS['piggy_gems']['" + key + "'] = " + python);
    }
    // Growth through the backend's rule, as a station purchase makes it (10 a station).
    void StationsBought(int count)
    {
        // With the bundled 10 a station, a count of 2 is one increment of 20, not two of 10.
        RunCommand("from features import piggy_bank\npiggy_bank.grow(team, 'StationsPurchased', " +
                   std::to_string(count) + ")");
    }
    // Returns null if the screen does not show or is not of the expected type, so callers assert
    // on the result before they use it.
    PiggyBankInfoScreen* Open()
    {
        OpenScreen(SCREEN, {std::string(BANK)});
        if (!UntilShown(SCREEN))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        // The screen's id asset refers to the open instance, which gives the test the object
        // itself and not only its view.
        auto* id = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + SCREEN);
        return id != nullptr ? dynamic_cast<PiggyBankInfoScreen*>(id->Reference()) : nullptr;
    }
    // The close button tapped, and the screen gone from its layer.
    void Close()
    {
        ASSERT_TRUE(Tap(At("Close")));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown(SCREEN); }));
        // A few more frames after the screen has left, so that the next Open starts from a settled
        // HUD.
        RunFrames(60);
    }
    static std::string At(const std::string& path) { return std::string(SCREEN) + "/" + path; }
    // The mode is the name of the toaster's object in the HUD, "Increment" or "Reminder". Find
    // takes the path from the canvas down, whereas Shown, TextAt and Tap are given paths that
    // begin at "HUD".
    static PiggyBankToaster* Toaster(const char* mode)
    {
        Engine::GameObject* object = Find(std::string("ScreenCanvas/HUD/PiggyBank/PiggyBankToaster/") + mode);
        return object != nullptr ? object->GetComponent<PiggyBankToaster>() : nullptr;
    }
    // The package's tuning "game" with one text replaced, read again by the SDK.
    void ReplaceInGameTuning(const std::string& from, const std::string& to)
    {
        const std::filesystem::path game = std::filesystem::path(PackageFolder()) / "tuning" / "game.json";
        std::ifstream in(game);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // The search is for exact text, blanks included. Without this check a changed tuning file
        // would leave the old value in place, and a test could pass or fail for the wrong reason.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        // Only the first occurrence is replaced.
        text.replace(text.find(from), from.size(), to);
        // The package's files may be links into the build's package: replaced, never written through.
        std::filesystem::remove(game);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the SDK reads it again.
        std::ofstream(game) << text;
        Call("RetrieveTuning");
    }
    bool Logged(const std::string& part) const
    {
        // Finds a part of any line, so a test can name the telling words and leave out the rest of
        // the message.
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> m_Log;
    int m_LogListener = 0;
};

TEST_F(PiggyBankScreensTest, TheInfoScreenShowsTheBankItsRequirementsAndBanners)
{
    // 120 is below the minimum of 150 and fills a fifth of the bank, so one opening shows both the
    // disabled state and a partly filled bar: 120 / 600 = 0.2.
    SetAmount(120);
    PiggyBankInfoScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->PiggyID(), BANK);
    // The info screen's amount has a blank after the sprite.
    EXPECT_EQ(TextAt(At("Progress/Amount")), std::string(PREMIUM) + " 120/600");
    EXPECT_EQ(TextAt(At("FilledUp")), std::string(PREMIUM) + " 120 gems");
    ASSERT_NE(screen->m_piggyProgress.Get(), nullptr);
    EXPECT_FLOAT_EQ(screen->m_piggyProgress.Get()->GetFillAmount(), 0.2f);
    // The bundled bank: 0.02 a customer, 1 an upgrade, 10 a station.
    EXPECT_EQ(TextAt(At("Requirements/CustomersServed/Requirement")), "Every 50 customers served");
    EXPECT_EQ(TextAt(At("Requirements/CustomersServed/Amount")), "1");
    EXPECT_EQ(TextAt(At("Requirements/UpgradesPurchased/Requirement")), "Every 1 upgrades bought");
    EXPECT_EQ(TextAt(At("Requirements/StationsPurchased/Amount")), "10");
    // Not yet purchasable: the disabled text, the buy button takes no press.
    EXPECT_TRUE(Shown(At("DisabledDescription")));
    EXPECT_FALSE(Shown(At("EnabledDescription")));
    EXPECT_EQ(TextAt(At("DisabledDescription/Label")), "Save 150 gems to break it open");
    ASSERT_NE(screen->m_BuyButton.Get(), nullptr);
    // Check asks whether a tap would be taken without making one, so no purchase is tried here.
    EXPECT_FALSE(Marquee::Player::TapDriver::Check(At("Buy")).Pressable) << "the buy button takes no press";
    // The banners of the bundled bank; no time limit, no timer.
    EXPECT_TRUE(Shown(At("PriceBanner")));
    EXPECT_EQ(TextAt(At("PriceBanner/Label")), "3x value");
    EXPECT_EQ(TextAt(At("Discount")), "70% off");
    EXPECT_FALSE(Shown(At("TimerBanner")));
    EXPECT_FALSE(screen->HasTimer());
    Close();

    // Without banners neither shows; pushed again, the screen is filled anew.
    RunScript("from features import piggy_bank\n"
              "del piggy_bank.BANKS['piggy_gems']['BannerText']\n"
              "del piggy_bank.BANKS['piggy_gems']['DiscountText']\n");
    // The definitions are read when the screen is pushed, so the two deleted texts are noticed at
    // this second opening.
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Shown(At("PriceBanner")));
    EXPECT_FALSE(Shown(At("Discount")));
}

TEST_F(PiggyBankScreensTest, RequirementLinesRoundTheirStepsAndHideAValueOfZeroOrLess)
{
    // The values cover each way of rounding, and two that have no line at all: 0, for which no
    // step can be computed, and a negative one.
    SetDefinition("Increments",
                  "{'CustomersServed': 1, 'UpgradesPurchased': 0.3, 'StationsPurchased': 2.7, 'Visits': 0,"
                  " 'Buses': -2}");
    ASSERT_NE(Open(), nullptr);
    struct Case
    {
        const char* type;
        const char* per;
        const char* amount;
    };
    // The step is rounded up and the amount down. 0.3 gives 1 / 0.3 = 3.33, so 4 upgrades for 1
    // gem; 2.7 gives a step of 0.37, so 1 station, and its amount is cut to 2.
    const Case cases[] = {
        {"CustomersServed", "Every 1 customers served", "1"},
        {"UpgradesPurchased", "Every 4 upgrades bought", "1"},
        {"StationsPurchased", "Every 1 stations bought", "2"},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Shown(At(std::string("Requirements/") + c.type))) << c.type;
        EXPECT_EQ(TextAt(At(std::string("Requirements/") + c.type + "/Requirement")), c.per) << c.type;
        EXPECT_EQ(TextAt(At(std::string("Requirements/") + c.type + "/Amount")), c.amount) << c.type;
    }
    EXPECT_FALSE(Shown(At("Requirements/Visits"))) << "a value of 0 has no step";
    EXPECT_FALSE(Shown(At("Requirements/Buses")));
    // The hidden line also leaves a warning, so a wrong value in the tuning can be found.
    EXPECT_TRUE(Logged("requirement Visits has the value 0"));

    // "Increments" that is not an object shows no lines, with a warning.
    SetDefinition("Increments", "[1, 2]");
    Close();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Shown(At("Requirements/CustomersServed")));
    EXPECT_TRUE(Logged("\"Increments\" that is not an object"));
}

TEST_F(PiggyBankScreensTest, APurchasableBankIsBoughtFromTheInfoScreenWhichCloses)
{
    // Above the minimum of 150, so the screen opens with its buy button in use.
    SetAmount(200);
    PiggyBankInfoScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(At("EnabledDescription")));
    EXPECT_FALSE(Shown(At("DisabledDescription")));
    // The platform store is ready: the price shows at once, the loading text not at all.
    EXPECT_FALSE(Shown(At("Buy/Loading")));
    EXPECT_TRUE(Shown(At("Buy/Price/Label")));
    EXPECT_NE(TextAt(At("Buy/Price/Label")), "");
    ASSERT_TRUE(Tap(At("Buy")));
    // Read right after the tap, before any frame runs in which the store's answer could end the
    // purchase.
    EXPECT_EQ(PiggyBankManager::Instance().CurrentPurchaseData().context, "PiggyBankInfoScreen");
    EXPECT_EQ(PiggyBankManager::Instance().CurrentPurchaseData().bankId, BANK);
    // The screen goes on the press itself and does not wait for a successful purchase: here the
    // store refuses.
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown(SCREEN); })) << "the screen closes on a buy";
    RunFrames(30);
    EXPECT_FALSE(PiggyBankManager::Instance().IsPurchasePending()) << "the store's refusal ends the purchase";
}

TEST_F(PiggyBankScreensTest, ABankWithATimeLimitCountsDownAndClosesTheScreenOnceItRunsOut)
{
    // The limit is in seconds, set before the screen opens so that the screen finds a bank with an
    // end.
    SetDefinition("Timeout", "3600");
    PiggyBankInfoScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->HasTimer());
    EXPECT_TRUE(Shown(At("TimerBanner")));
    RunFrames(2);
    // Checks only that the text begins with these words; the time after them depends on how much
    // has already passed.
    EXPECT_EQ(TextAt(At("TimerBanner/Label")).rfind("Ends in ", 0), 0u) << TextAt(At("TimerBanner/Label"));
    // Puts the clock exactly on the end of the bank. The timer runs out only once the end lies in
    // the past, which the one further second below brings about.
    MoveServerTime(3600);
    RunFrames(3);
    EXPECT_TRUE(ScreenShown(SCREEN)) << "a timer whose end is now has not run out";
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 0u);
    MoveServerTime(1);
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown(SCREEN); }));
    // Running out asks the store to refresh once, even though more frames pass while the screen
    // closes.
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u);
}

TEST_F(PiggyBankScreensTest, TheIncrementToasterShowsEachIncrementAndOnlySomeFullAttempts)
{
    PiggyBankToaster* toaster = Toaster("Increment");
    ASSERT_NE(toaster, nullptr) << "the HUD holds the toaster";
    // Increments below "Max" all show, "+" and the amount, counting down into the bank.
    StationsBought(1);
    StationsBought(2);
    // The second increment waits behind the first and is neither merged with it nor dropped.
    EXPECT_EQ(toaster->QueueSize(), 2u);
    RunSeconds(2.5f);
    EXPECT_TRUE(Shown("HUD/PiggyBank/PiggyBankToaster/Increment/Content")) << ViewText();
    const std::string counting = TextAt("HUD/PiggyBank/PiggyBankToaster/Increment/Content/Background/Label");
    // The label is caught in the middle of counting down from 10, and the exact number depends on
    // the frame, so three neighbouring values are accepted.
    EXPECT_TRUE(counting == "+4" || counting == "+5" || counting == "+6") << counting;
    ASSERT_TRUE(FramesUntil([toaster] { return !toaster->IsRunning(); }, 60 * 20));
    // The list keeps each text as it was when its turn began, not the numbers it counted through.
    EXPECT_EQ(toaster->ShownTexts(), (std::vector<std::string>{"+10", "+20"}));
    EXPECT_FALSE(Shown("HUD/PiggyBank/PiggyBankToaster/Increment/Content"));

    // The bundled constants: "FullDisplayCount" 2, "FullDisplayInterval" 5. Fifteen full attempts in a row
    // show the 1st, 2nd, 5th, 10th and 15th.
    SetAmount(600);
    // Attempts 1 and 2 are within the display count; after that only multiples of the interval
    // show, so 5, 10 and 15. That makes five texts out of fifteen attempts, while the attempt
    // count goes up on each one.
    for (int attempt = 1; attempt <= 15; ++attempt)
        StationsBought(1);
    EXPECT_EQ(toaster->ShowAttemptCount(), 15);
    EXPECT_EQ(toaster->QueueSize(), 5u);
    // An increment that leaves the bank below "Max" starts the count again.
    SetAmount(0);
    // It is this increment that sets the count back to 0, as it is handled with the bank below
    // "Max"; its own "+10" joins the queue as well.
    StationsBought(1);
    EXPECT_EQ(toaster->ShowAttemptCount(), 0);
    SetAmount(600);
    StationsBought(1);
    EXPECT_EQ(toaster->ShowAttemptCount(), 1);
    // Five "FULL" texts, the "+10" and one more "FULL". The last one shows at once because, after
    // the restart, it is attempt 1 again.
    EXPECT_EQ(toaster->QueueSize(), 7u);
    // "FULL" does not count down.
    RunSeconds(3.5f);
    EXPECT_EQ(TextAt("HUD/PiggyBank/PiggyBankToaster/Increment/Content/Background/Label"), "FULL");
    // The queue is played one text after another, so seven of them get a generous limit of frames.
    ASSERT_TRUE(FramesUntil([toaster] { return !toaster->IsRunning(); }, 60 * 60));
    EXPECT_EQ(toaster->ShownTexts(), (std::vector<std::string>{"+10", "+20", "FULL", "FULL", "FULL", "FULL", "FULL",
                                                               "+10", "FULL"}));
}

TEST_F(PiggyBankScreensTest, ATapOnTheToasterOpensTheOffersOnlyWhileItShows)
{
    PiggyBankToaster* toaster = Toaster("Increment");
    ASSERT_NE(toaster, nullptr);
    // Called directly, because a hidden toaster offers nothing to tap.
    toaster->OnPressed();
    EXPECT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 0u) << "a hidden toaster does nothing";
    StationsBought(1);
    // Long enough for the toaster to come up and short enough that the "+10" is still showing when
    // the tap lands.
    RunSeconds(1.0f);
    ASSERT_TRUE(Tap("HUD/PiggyBank/PiggyBankToaster/Increment/Content"));
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::SAO);
}

TEST_F(PiggyBankScreensTest, TheReminderShowsOnTheBareHudOnTheFirstFrameAfterAScreenCloses)
{
    PiggyBankToaster* reminder = Toaster("Reminder");
    ASSERT_NE(reminder, nullptr);
    // Shown again now that the banks are up: nothing purchasable yet, nothing armed.
    reminder->GetGameObject()->SetActive(false);
    reminder->GetGameObject()->SetActive(true);
    EXPECT_FALSE(reminder->CanPurchase());
    // A bank that is not purchasable does not arm it.
    StationsBought(1);
    EXPECT_FALSE(reminder->CanPurchase());
    // A full purchasable bank does; the reminder comes every "ReminderInterval" (60 s) of frame time.
    SetAmount(600);
    // The increment is needed: writing the amount alone sends no event, and the reminder learns of
    // the full bank from the event.
    StationsBought(1);
    EXPECT_TRUE(reminder->CanPurchase());
    EXPECT_EQ(reminder->CurrentAmount(), "FULL");
    // The reminder is armed by now and keeps its text. Emptying the bank afterwards does not
    // disarm it, and "FULL" is still what it shows at the end.
    SetAmount(0);
    ASSERT_NE(Open(), nullptr);
    // Five seconds more than the interval, so the reminder falls due while the screen covers the
    // HUD and has to wait.
    RunSeconds(65.0f);
    EXPECT_TRUE(reminder->ShownTexts().empty()) << "never while a screen is open";
    // Tapped directly instead of through Close(), which would run 60 more frames before the
    // reminder could be looked at.
    ASSERT_TRUE(Tap(At("Close")));
    ASSERT_TRUE(FramesUntil([reminder] { return !reminder->ShownTexts().empty(); }, 120));
    EXPECT_FALSE(ScreenShown(SCREEN)) << "it came on the first frame without a screen";
    EXPECT_EQ(reminder->ShownTexts(), std::vector<std::string>{"FULL"});
}

TEST_F(PiggyBankScreensTest, WithTheFeatureOffNothingIsSentAndNoBankIsListed)
{
    // SetUp has already started the manager with the feature on. The tuning is changed first and
    // the manager initialized again, so the bank that was active must drop out of the list.
    ReplaceInGameTuning("\"PiggyBankActive\": true", "\"PiggyBankActive\": false");
    // Recording starts before Initialize, so a call made while the manager starts would be caught
    // as well.
    Script().Record({"CommandUpdatePiggyBanks", "get_piggy_bank_manager"});
    PiggyBankManager::Instance().Initialize();
    EXPECT_FALSE(PiggyBankManager::Instance().IsEnabled());
    PiggyBankManager::Instance().UpdateBanks();
    EXPECT_TRUE(Script().Calls().empty()) << "nothing is sent while the feature is off";
    EXPECT_TRUE(PiggyBankManager::Instance().GetActiveBanks().empty()) << "the store lists no bank";
    // The reminder shown again asks nothing either.
    PiggyBankToaster* reminder = Toaster("Reminder");
    ASSERT_NE(reminder, nullptr);
    // Being shown is when the reminder would ask about the banks, so it is shown again under the
    // recording.
    reminder->GetGameObject()->SetActive(false);
    reminder->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Script().Calls().empty());
    EXPECT_FALSE(reminder->CanPurchase());
}

TEST_F(PiggyBankScreensTest, AFullDisplayIntervalBelowOneShowsNoFullAttemptPastTheCount)
{
    // The constants read again: the toaster reads them each time it is shown.
    ReplaceInGameTuning("\"FullDisplayInterval\": 5", "\"FullDisplayInterval\": 0");
    PiggyBankToaster* toaster = Toaster("Increment");
    ASSERT_NE(toaster, nullptr);
    // Shown again so that it reads the interval of 0 and logs its warning.
    toaster->GetGameObject()->SetActive(false);
    toaster->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Logged("\"FullDisplayInterval\" is 0, below 1"));

    SetAmount(600);
    // With the bundled interval of 5, twelve attempts would queue four texts, the 1st, 2nd, 5th
    // and 10th. An interval below 1 leaves the two that the display count allows.
    for (int attempt = 1; attempt <= 12; ++attempt)
        StationsBought(1);
    EXPECT_EQ(toaster->QueueSize(), 2u) << "the first two full attempts only, and no division by zero";
}
} // namespace

namespace
{
constexpr const char* POPUP = "PiggyBankPopup";

TEST_F(PiggyBankScreensTest, ThePurchasePopupShowsTheBankAndItsButtonOnlyWhilePurchasable)
{
    const auto popup = [](const std::string& path) { return std::string(POPUP) + "/" + path; };
    // Below the minimum of 150: the description asks for more saving and the button is missing
    // altogether, where the info screen keeps its button and only refuses the press.
    SetAmount(100);
    OpenScreen(POPUP, {std::string(BANK)});
    ASSERT_TRUE(UntilShown(POPUP)) << ViewText();
    // No blank after the sprite here.
    EXPECT_EQ(TextAt(popup("Progress/Amount")), std::string(PREMIUM) + "100/600");
    EXPECT_EQ(TextAt(popup("Description")), "Save 150 gems to break it open");
    EXPECT_FALSE(Shown(popup("PurchaseButton")));
    // The bank's product names a product to compare with: its price shows crossed out.
    EXPECT_TRUE(Shown(popup("CrossOut/Text")));
    EXPECT_NE(TextAt(popup("CrossOut/Text")), "");
    EXPECT_FALSE(Shown(popup("TimerBanner")));
    ASSERT_TRUE(Tap(popup("Close")));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown(POPUP); }));
    RunFrames(60);

    // Purchasable: the button shows and a buy keeps the popup open.
    SetAmount(200);
    OpenScreen(POPUP, {std::string(BANK)});
    ASSERT_TRUE(UntilShown(POPUP)) << ViewText();
    EXPECT_EQ(TextAt(popup("Description")), "Gems pile up as you play");
    ASSERT_TRUE(Shown(popup("PurchaseButton")));
    ASSERT_TRUE(Tap(popup("PurchaseButton")));
    // Read before any frame runs, while the purchase just started is still the current one. The
    // context names the screen that was pressed, which tells it from a purchase made on the info
    // screen.
    EXPECT_EQ(PiggyBankManager::Instance().CurrentPurchaseData().context, "PiggyBankPopup");
    RunFrames(10);
    EXPECT_TRUE(ScreenShown(POPUP) || PiggyBankManager::Instance().IsPurchasePending())
        << "the popup stays while the store works";
}

TEST_F(PiggyBankScreensTest, ThePurchasePopupClosesWhenTheBanksTimeRunsOut)
{
    SetDefinition("Timeout", "600");
    OpenScreen(POPUP, {std::string(BANK)});
    ASSERT_TRUE(UntilShown(POPUP)) << ViewText();
    EXPECT_TRUE(Shown(std::string(POPUP) + "/TimerBanner"));
    // One second past the end, because a timer whose end is exactly now still counts as running.
    MoveServerTime(601);
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown(POPUP); }));
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u);
}
} // namespace

namespace
{
// The old store's panel, made from its prefab and filled as the store fills it, once per active bank.
class PiggyBankPanelTest : public PiggyBankScreensTest
{
protected:
    // Puts a copy of the prefab into the HUD and fills it for the bank. The amount and the
    // definition have to be set before the call, since the panel is filled here. Returns null
    // without the prefab, the HUD or the panel component, and callers assert on that.
    PiggyBankPanel* MakePanel()
    {
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/PiggyBankPanel");
        Engine::GameObject* hud = Find("ScreenCanvas/HUD");
        if (prefab == nullptr || hud == nullptr)
        {
            ADD_FAILURE() << "no panel prefab or HUD";
            return nullptr;
        }
        Engine::GameObject* copy = Engine::Instantiate(prefab, hud->GetTransform());
        // Path() looks the panel up by this name.
        copy->SetName("PiggyBankPanel");
        auto* panel = copy->GetComponent<PiggyBankPanel>();
        if (panel != nullptr)
            panel->Initialize(BANK);
        // Two frames for the filled panel to show before its view is read.
        RunFrames(2);
        return panel;
    }
    static std::string Path(const std::string& part) { return "HUD/PiggyBankPanel/" + part; }
};

TEST_F(PiggyBankPanelTest, ThePanelShowsTheBankItsPriceOnceBuyableAndTheFullBank)
{
    struct Case
    {
        const char* name;
        int amount;
        bool purchasable;
        bool full;
        const char* description;
    };
    const Case cases[] = {
        {"below the minimum", 100, false, false, "Save 150 gems to break it open"},
        {"purchasable", 300, true, false, "Gems pile up as you play"},
        {"at Max", 600, true, true, "Gems pile up as you play"},
    };
    for (const Case& c : cases)
    {
        SetAmount(c.amount);
        PiggyBankPanel* panel = MakePanel();
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(TextAt(Path("Progress/Amount")), std::string(PREMIUM) + std::to_string(c.amount) + "/600") << c.name;
        EXPECT_EQ(TextAt(Path("Description")), c.description) << c.name;
        // "Info", with the price tag, and "MoreInfo" exclude each other: the first shows from the
        // minimum on and the second below it. "Full" is a separate state that comes on top at 600.
        EXPECT_EQ(Shown(Path("Info")), c.purchasable) << c.name;
        EXPECT_EQ(Shown(Path("Info/PriceTag")), c.purchasable) << c.name;
        EXPECT_EQ(Shown(Path("MoreInfo")), !c.purchasable) << c.name;
        EXPECT_EQ(Shown(Path("Full")), c.full) << c.name;
        EXPECT_EQ(Shown(Path("FullRays")), c.full) << c.name;
        EXPECT_FALSE(Shown(Path("TimerBanner"))) << c.name;
        // Removed at once, so the next row's panel, which gets the same name, is the one that
        // Path() finds.
        Engine::DestroyImmediate(panel->GetGameObject());
        RunFrames(1);
    }
}

TEST_F(PiggyBankPanelTest, ItsButtonsOpenTheInfoScreenAndItsTimerAsksTheStoreToRefresh)
{
    SetDefinition("Timeout", "300");
    // Purchasable, so that "Info" shows and can be tapped.
    SetAmount(300);
    PiggyBankPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->HasTimer());
    EXPECT_TRUE(Shown(Path("TimerBanner")));
    ASSERT_TRUE(Tap(Path("Info")));
    ASSERT_TRUE(UntilShown(SCREEN)) << ViewText();
    // The same lookup as in Open(), which can't be used here: it would push the screen itself, and
    // the test is about the panel's button doing so.
    auto* id = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + SCREEN);
    ASSERT_NE(id, nullptr);
    auto* screen = dynamic_cast<PiggyBankInfoScreen*>(id->Reference());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->PiggyID(), BANK);
    // Closed before the clock moves, because the info screen has a timer of its own that also asks
    // for a refresh; the count below is then the panel's alone.
    Close();
    MoveServerTime(301);
    RunFrames(5);
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u) << "once, and the panel stays";
    // The timer is dropped once it has run out, which is why five frames past the end bring a
    // single refresh.
    EXPECT_FALSE(panel->HasTimer());
    EXPECT_TRUE(panel->GetGameObject()->GetActiveInHierarchy());
}
} // namespace
