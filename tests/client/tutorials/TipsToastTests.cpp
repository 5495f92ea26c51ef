// The tips toast over the park, on the game-screen fixture with the bundled tips (their progress gate
// lowered to none): a screen the player closes leaves the park in view, and then the toast shows the
// first dynamic tip whose park situation holds, counted and reported, once per cool-down; with the
// tips switch off in the options nothing shows.

#include "support/GameScreenWorld.h"
#include "support/NativeAnalytics.h"

#include "boot/GameOptions.h"
#include "simulation/SimManager.h"
#include "tutorials/TipsManager.h"
#include "tutorials/TutorialManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using MarqueeTest::NativeAnalytics;

constexpr const char* TOAST = "HUD/Tips/MainMenuTipsToaster";
constexpr const char* TOAST_TEXT = "HUD/Tips/MainMenuTipsToaster/Info";
constexpr const char* PARKING_TIP = "Guests are leaving: the parking lot is full. Add parking spots!";
constexpr const char* TICKETS_TIP = "Guests are leaving the ticket line. Upgrade your ticket booth!";

class TipsToastTest : public ParkTest::GameScreenWorld
{
protected:
    // The tips tuning laid over the bundled one.
    virtual std::string Overlay() const { return "TipsToastMap"; }
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/tutorials/" +
                                     Overlay());
        return options;
    }
    void SetUp() override
    {
        NativeAnalytics::Reset();
        GameScreenWorld::SetUp();
    }

    // The options through the hamburger and the global menu, then closed: the pop leaves no screen.
    void VisitOptions(bool switchTipsOff = false)
    {
        if (!Shown("HUD/SideButtons/SideButtons/Menu/Panel/Reel"))
        {
            ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
            RunFrames(20);
        }
        ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
        ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
        ASSERT_TRUE(TapRegistered("GlobalMenu/Options"));
        ASSERT_TRUE(UntilShown("Options")) << ViewText();
        RunFrames(30);
        if (switchTipsOff)
        {
            ASSERT_TRUE(TapRegistered("Options/Tips"));
        }
        ASSERT_TRUE(TapRegistered("Options/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("Options"); }, 240));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("GlobalMenu"); }, 240));
    }
    static bool ToastShown() { return Shown(TOAST_TEXT); }
    static std::string DisplayedTips()
    {
        std::string shown;
        for (const NativeAnalytics::Event& event : NativeAnalytics::RecordedEvents("DisplayDynamicTip"))
            shown += event.Instance + "x" + std::to_string(event.RepeatCount) + " ";
        return shown;
    }
};

TEST_F(TipsToastTest, ShowsATipWhenItsSituationArisesAndAgainOnlyAfterTheCoolDown)
{
    ASSERT_NE(SimManager::Instance(), nullptr);
    VisitOptions();
    RunSeconds(2.0f);
    EXPECT_FALSE(ToastShown()) << "no tip's situation holds in a quiet park";
    EXPECT_EQ(DisplayedTips(), "");

    SimManager::Instance()->AddToTurnedAway("ParkingLot");
    VisitOptions();
    RunSeconds(0.5f);
    EXPECT_FALSE(ToastShown()) << "the toast waits a moment after the screen has gone";
    ASSERT_TRUE(RunUntil(ToastShown, 2.0f)) << ViewText();
    EXPECT_EQ(TextAt(TOAST_TEXT), PARKING_TIP);
    EXPECT_EQ(DisplayedTips(), "TurnedAwayAtParkingx1 ");
    EXPECT_EQ(ClickTarget(TOAST), std::string("ScreenCanvas/") + TOAST) << "a dynamic tip can be tapped away";

    // It stays "DisplayStayTime" (6 s), then fades out.
    RunSeconds(5.0f);
    EXPECT_TRUE(ToastShown());
    ASSERT_TRUE(RunUntil([] { return !ToastShown(); }, 2.0f));

    // Within the cool-down (180 s of server time) the same situation shows nothing.
    MoveServerTime(179);
    VisitOptions();
    RunSeconds(3.0f);
    EXPECT_FALSE(ToastShown());
    MoveServerTime(1);
    VisitOptions();
    ASSERT_TRUE(RunUntil(ToastShown, 2.0f));
    EXPECT_EQ(DisplayedTips(), "TurnedAwayAtParkingx1 TurnedAwayAtParkingx1 ");

    // A tap fades it out at once.
    ASSERT_TRUE(Tap(TOAST));
    EXPECT_TRUE(RunUntil([] { return !ToastShown(); }, 0.5f));
}

// A pop that leaves a screen open does not refresh the toast; the pop of the last screen does.
TEST_F(TipsToastTest, RefreshesOnlyWhenAPopLeavesNoScreen)
{
    SimManager::Instance()->AddToTurnedAway("ParkingLot");
    ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
    RunFrames(20);
    ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
    ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
    OpenScreen("OkPopup");
    ASSERT_TRUE(UntilShown("OkPopup")) << ViewText();
    ASSERT_TRUE(Tap("OkPopup/Buttons/OK"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("OkPopup"); }, 240));
    ASSERT_TRUE(ScreenShown("GlobalMenu"));
    RunSeconds(2.0f);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(DisplayedTips(), "");
    ASSERT_TRUE(TapRegistered("GlobalMenu/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("GlobalMenu"); }, 240));
    ASSERT_TRUE(RunUntil(ToastShown, 2.0f));
    EXPECT_EQ(DisplayedTips(), "TurnedAwayAtParkingx1 ");
}

TEST_F(TipsToastTest, ShowsNothingWithTheTipsSwitchOff)
{
    SimManager::Instance()->AddToTurnedAway("ParkingLot");
    VisitOptions(true);
    ASSERT_FALSE(GameOptions::TipsOn());
    RunSeconds(3.0f);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(DisplayedTips(), "") << "a tip never shown is never counted";
    VisitOptions();
    RunSeconds(3.0f);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(DisplayedTips(), "");
}

// The bundled caps (each tip twice a session) with the session's total lowered to three.
class TipsCapsTest : public TipsToastTest
{
protected:
    std::string Overlay() const override { return "TipsCapsMap"; }

    // The tip the toast shows after the next visit of the options, once the cool-down has passed;
    // "" when none shows. The toast has gone again when this returns.
    std::string NextTip()
    {
        MoveServerTime(180);
        VisitOptions();
        RunSeconds(2.0f);
        const std::string shown = ToastShown() ? TextAt(TOAST_TEXT) : "";
        RunSeconds(6.0f);
        EXPECT_FALSE(ToastShown());
        return shown;
    }
};

TEST_F(TipsCapsTest, ATipShownItsCountIsPassedOverAndTheSessionEndsAtTheTotal)
{
    SimManager::Instance()->AddToTurnedAway("ParkingLot");
    SimManager::Instance()->AddToTurnedAway("TicketBooth");
    const std::string expected[] = {PARKING_TIP, PARKING_TIP, TICKETS_TIP, ""};
    for (const std::string& tip : expected)
        EXPECT_EQ(NextTip(), tip);
    EXPECT_EQ(DisplayedTips(), "TurnedAwayAtParkingx1 TurnedAwayAtParkingx1 TurnedAwayAtTicketsx1 ");
}

// No dynamic tip counted this session ("TotalCountPerSession" 0), and a tutorial that holds its popup.
class TipsNoSessionTest : public TipsToastTest
{
protected:
    std::string Overlay() const override { return "TipsNoSessionMap"; }
    void TearDown() override
    {
        TutorialManager::Instance().SetTutorial("", true);
        TipsToastTest::TearDown();
    }
    static std::string HintID() { return TipsManager::Instance()->GetNextDynamicTip("MainMenu", 0, true).id; }
};

// The toast shows no dynamic tip all session; the station stats bar's hint (checks skipped) still gets
// the tip that the script and the park let show, as often as it asks, counting and reporting nothing.
// During a tutorial the static lists are empty, and dynamic tips are still chosen.
TEST_F(TipsNoSessionTest, TheHintIgnoresCapsAndCountsNothingAndTutorialsEmptyOnlyTheStaticLists)
{
    SimManager::Instance()->AddToTurnedAway("ParkingLot");
    VisitOptions();
    RunSeconds(2.0f);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(HintID(), "TurnedAwayAtParking");
    EXPECT_EQ(HintID(), "TurnedAwayAtParking") << "no cool-down started";
    EXPECT_EQ(DisplayedTips(), "");

    TipsManager* tips = TipsManager::Instance();
    EXPECT_FALSE(tips->GetStaticTips("Loading").empty()) << "the bundled loading tips";
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Tutorial_TipsHold", false));
    ASSERT_TRUE(FramesUntil([] { return TutorialManager::Instance().IsInTutorial(); }, 60));
    EXPECT_TRUE(tips->GetStaticTips("Loading").empty());
    EXPECT_EQ(HintID(), "TurnedAwayAtParking");
    EXPECT_EQ(DisplayedTips(), "");
}
} // namespace
