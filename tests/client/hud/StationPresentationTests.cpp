// The construction popup of a station instance being built, opened by a tap on it in the world, its
// speed-ups and skip, and the presentations that follow a finished construction or a fully upgraded
// station, on the game-screen fixture over the station screen map. The second stand ("TestStand 2",
// index 1) costs 300 and takes 60 s to build; a video takes 1800 s off; the skip costs 6 premium an
// hour, at least 1.

#include "support/GameScreenWorld.h"

#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "hud/StationConstructionDisplay.h"
#include "hud/StationUnlockPresentation.h"
#include "stations/Station.h"
#include "store/AdManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Services/RewardedVideo.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Opens the construction popup over a stand being built and follows the ways its time can shrink
// or end: premium, tokens, a ticket, a video, the ad pass or the clock. The stand has to be bought
// before its remaining time is set or the popup is opened, and opening the popup clears the bus,
// so event counts start there. Outcomes are read from script commands and balances, bus events,
// the station's timer, the log and the screens, up to the unlock presentation and its burst
// effects. Derived fixtures add overlay folders that shorten the video reward or bring in the
// build office.
std::string Folder(const char* name)
{
    return std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/" + name;
}

class StationPresentationTest : public ParkTest::GameScreenWorld
{
protected:
    // Derived fixtures call this first and append their own folders, so the overlays are listed
    // from base to derived. The scene is a single value, and the last assignment wins.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(Folder("StationScreenMap"));
        options.m_Scene = "StationScreenMap";
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        // The video service keeps its state outside the fixture, so it is reset both before and
        // after a test; otherwise videos shown earlier would count in the next one.
        Services::RewardedVideo::Reset();
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
        Script().Record({"CommandStationConstructionAdReward", "CommandPurchaseStationConstructionSkip"});
        Bus().Record<GameEvents::UpdateStationEvent>();
        Bus().Record<GameEvents::PremiumUpdated>();
        Bus().Record<GameEvents::StationConstructionCompletedEvent>();
        Bus().Record<GameEvents::CurrencyEnableUpdates>();
    }

    void TearDown() override
    {
        // A static flag that outlives the fixture. Left on, it would make later tests expect the
        // backend to grant their video rewards.
        AdManager::m_UseServerCallback = false;
        Services::RewardedVideo::Reset();
        GameScreenWorld::TearDown();
        Engine::Debug::RemoveLogListener(m_LogListener);
    }

    void SetBalance(const std::string& currency, double amount)
    {
        // The name is pasted between quotes, so it must be a plain word. std::to_string writes 300
        // as 300.000000, which Python reads as a float. The setdefault creates the currency table
        // when the team has none yet.
        RunCommand("team.setdefault('Currencies', {})['" + currency + "'] = " + std::to_string(amount));
    }

    // Buys the second stand (its construction starts) and lets the world instance take it.
    Station* BuildSecondStand()
    {
        // Exactly the stand's price, so no cash is left over from the purchase.
        SetBalance("Regular", 300);
        Call("CommandPurchaseStation", {"TestStand"});
        // The purchase command is called directly and not through a buy button, so the event that
        // tells the world's stations about it is raised by hand, addressed to "TestStand". Index 1
        // is the second instance.
        EventManager::Raise(GameEvents::UpdateStationEvent("TestStand", 1, "",
                                                           std::make_shared<const Cost>("Regular", 300.0),
                                                           QSDK::JSONNode(), false),
                            "TestStand");
        RunFrames(2);
        return FindStation("TestStand", 1);
    }

    // Sets the seconds left of the second stand's construction, as the station reads it.
    void SetSecondsLeft(int seconds)
    {
        // The script keeps the moment the construction ends, not a duration, hence now plus the
        // seconds. The instance is keyed by the string '1', not by a number.
        RunCommand("import qsdk as q\nfrom features import "
                   "maps\nmaps.map_data(team)['Construction']['TestStand']['1'] = "
                   "q.now() + " +
                   std::to_string(seconds));
        // Makes the station read the new end time; the script's change alone does not reach the
        // timer it already holds. The station must exist, as the result of the search is used
        // unchecked.
        FindStation("TestStand", 1)->UpdateLevels("");
    }

    void OpenPopup()
    {
        // The ASSERT macros need a function that returns void, so this helper hands back no
        // result.
        ASSERT_TRUE(TapWorld(Find("TestStand 2")));
        ASSERT_TRUE(UntilShown("StationConstructionDisplay")) << ViewText();
        Bus().Clear();
    }

    // The effects that the presentations made under the station.
    static int Bursts(const std::string& object)
    {
        // Matches a part of the name, so a copy with something added to its name still counts. The
        // number tells one presentation of a station from two, which a mere "has an effect" could
        // not.
        int count = 0;
        for (Engine::ParticleSystem* system :
             Find(object)->GetComponentsInChildren<Engine::ParticleSystem>(true))
            if (system->GetGameObject()->GetName().find("StationBurst") != std::string::npos)
                ++count;
        return count;
    }

    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(StationPresentationTest, AWorldTapOnABuildingStationOpensThePopupWithCountdownRewardAndSkipPrice)
{
    Station* stand = BuildSecondStand();
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(stand->IsUnderConstruction());
    OpenPopup();
    // The expected text is built from the station's own timer, so the check does not depend on how
    // many seconds the opening took.
    EXPECT_EQ(TextAt("StationConstructionDisplay/Countdown"),
              "<sprite name=\"Clock\">" + stand->GetConstructionTimer()->ToString());
    EXPECT_EQ(TextAt("StationConstructionDisplay/Video/Reward"), "- 30 MINUTES");
    // At most 60 s are left, which at 6 premium an hour is 0.1; the price is lifted to the minimum
    // of 1.
    EXPECT_EQ(TextAt("StationConstructionDisplay/Skip/Price"), "1");
    EXPECT_TRUE(Shown("StationConstructionDisplay/Video"));
    // The countdown follows the clock.
    MoveServerTime(20);
    // Gives the popup frames in which to write the new time, about 20 s less than before.
    RunFrames(2);
    EXPECT_EQ(TextAt("StationConstructionDisplay/Countdown"),
              "<sprite name=\"Clock\">" + stand->GetConstructionTimer()->ToString());

    // Ten hours left: 60 premium.
    ASSERT_TRUE(Tap("StationConstructionDisplay/Close"));
    // Lets the popup finish closing before the same stand is tapped again.
    RunFrames(60);
    SetSecondsLeft(36000);
    OpenPopup();
    EXPECT_EQ(TextAt("StationConstructionDisplay/Skip/Price"), "60");
}

TEST_F(StationPresentationTest, TheSkipPriceShowsFreeAtZeroAndAnAnswerWithoutPremiumIsReportedAndRefused)
{
    struct Case
    {
        const char* Name;
        const char* Answer;
        const char* Shown;
    };
    // A price of 0 and a missing price are different answers: the first reads FREE, the second a
    // dash. The case without premium has to stay last, because the script keeps its answer after
    // the loop and the skip pressed at the end relies on there being no price.
    const Case cases[] = {
        {"a price", "{'Premium': 3}", "3"},
        {"no price", "{'Premium': 0}", "FREE"},
        {"no premium amount", "{'Regular': 5}", "-"},
    };
    BuildSecondStand();
    SetBalance("Premium", 100);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Replaces the script's price function, so the price shown comes from the case and not
        // from the time left. The answer is pasted in as a Python dictionary.
        RunScript(
            std::string("import qsdk\n@qsdk.function\ndef GetConstructionSkipCost(s, i):\n    return ") +
            c.Answer + "\n");
        OpenPopup();
        EXPECT_EQ(TextAt("StationConstructionDisplay/Skip/Price"), c.Shown);
        ASSERT_TRUE(Tap("StationConstructionDisplay/Close"));
        RunFrames(60);
    }
    EXPECT_TRUE(Logged("without a \"Premium\" amount for TestStand 1"));
    // Without a price the skip buys nothing and the popup stays usable.
    OpenPopup();
    ASSERT_TRUE(Tap("StationConstructionDisplay/Skip"));
    RunFrames(30);
    // The balance is 100 premium, so it is the missing price that holds the command back, not a
    // lack of funds.
    EXPECT_TRUE(Script().Calls("CommandPurchaseStationConstructionSkip").empty());
    EXPECT_TRUE(ScreenShown("StationConstructionDisplay"));
    ASSERT_TRUE(Tap("StationConstructionDisplay/Close"));
}

class ShortVideoRewardTest : public StationPresentationTest
{
protected:
    Options GetOptions() const override
    {
        Options options = StationPresentationTest::GetOptions();
        // Comes after the station map's folder. With it a video takes off 90 s, as the test below
        // expects, in place of 1800 s.
        options.m_Overlays.push_back(Folder("ShortVideoReward"));
        return options;
    }
};

TEST_F(ShortVideoRewardTest, NinetySecondsShowAsOneAndAHalfMinutesAndAreReportedAsNinetySeconds)
{
    Station* stand = BuildSecondStand();
    SetSecondsLeft(600);
    OpenPopup();
    // 90 / 60 = 1.5, so the fraction is written out here, while the 1800 s of the other tests read
    // as a plain 30.
    EXPECT_EQ(TextAt("StationConstructionDisplay/Video/Reward"), "- 1.5 MINUTES");
    ASSERT_TRUE(Tap("StationConstructionDisplay/Video"));
    RunFrames(3);
    EXPECT_TRUE(Logged("RewardedVideoComplete station_construction reward duration_seconds 90"));
    ASSERT_NE(stand->GetConstructionTimer(), nullptr);
    // 600 - 90 = 510. The tolerance of a second covers the time that passes while the popup opens
    // and the frames run.
    EXPECT_NEAR(stand->GetConstructionTimer()->GetTimeRemaining().TotalSeconds(), 510.0, 1.0);
}

TEST_F(StationPresentationTest, APremiumSkipPaysEndsTheConstructionAndHandsTheStationToTheUnlockPresentation)
{
    Station* stand = BuildSecondStand();
    SetBalance("Premium", 100);
    OpenPopup();
    ASSERT_TRUE(Tap("StationConstructionDisplay/Skip"));
    EXPECT_EQ(Script().Calls("CommandPurchaseStationConstructionSkip").size(), 1u);
    // 100 less the minimum price of 1. The event checked below must carry the same 99, the balance
    // after the payment.
    EXPECT_EQ(Call("get_currency_by_type", {"Premium"}).GetDouble(), 99.0);
    const auto& updates = Bus().Records<GameEvents::UpdateStationEvent>();
    ASSERT_EQ(updates.size(), 1u);
    // One update for the second instance with no upgrade named: the station itself has changed,
    // not one of its upgrades.
    EXPECT_EQ(updates[0].m_StationIndex, 1);
    EXPECT_EQ(updates[0].m_Upgrade, "");
    ASSERT_EQ(Bus().Count<GameEvents::PremiumUpdated>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::PremiumUpdated>()[0].m_Value, 99.0);
    EXPECT_FALSE(stand->IsUnderConstruction());
    ASSERT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
    EXPECT_EQ(Bus().Count<GameEvents::StationConstructionCompletedEvent>(), 1u);
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }, 300)) << ViewText();
    // One burst shows that the stand was presented once, and the check below that its finished
    // model is active in the scene.
    EXPECT_EQ(Bursts("TestStand 2"), 1);
    EXPECT_TRUE(Find("TestStand 2/Visuals/Stand")->GetActiveInHierarchy());
    // The release of the displays is not tied to the frame in which the screen goes, so some more
    // frames run before it is looked for.
    RunFrames(60);
    EXPECT_GE(Bus().Count<GameEvents::CurrencyEnableUpdates>(), 1u) << "the displays are released";
}

TEST_F(StationPresentationTest, ARefusedOrUnaffordableSkipBuysNothingAndShowsNoSuccess)
{
    BuildSecondStand();
    SetBalance("Premium", 100);
    // Redefines the command so that it raises an error, which stands for a refusal by the script.
    // The price function is left as it is, so the popup still shows a price and lets the press
    // through.
    RunScript("import qsdk\n@qsdk.command\ndef CommandPurchaseStationConstructionSkip(s, i):\n"
              "    raise ValueError('refused')\n");
    // The recording asked for in SetUp was for the earlier definition, so it is asked for again
    // once the command has been replaced.
    Script().Record({"CommandPurchaseStationConstructionSkip"});
    OpenPopup();
    ASSERT_TRUE(Tap("StationConstructionDisplay/Skip"));
    RunFrames(60);
    EXPECT_TRUE(Bus().Records<GameEvents::UpdateStationEvent>().empty());
    EXPECT_TRUE(Bus().Records<GameEvents::PremiumUpdated>().empty());
    EXPECT_TRUE(Logged("was refused or answered"));
    // The popup stays, and nothing is handed on.
    EXPECT_TRUE(ScreenShown("StationConstructionDisplay"));
    // A successful skip would put the stand into this queue for the unlock presentation; after a
    // refusal it has to stay empty.
    EXPECT_TRUE(Engine::FindObjectOfType<StationConstructionDisplay>()->UnlockedStations().empty());

    // Not affordable: no command; the insufficient-premium popup offers the store.
    SetBalance("Premium", 0);
    // Drops the refused call, so an empty list below means that the second press sent nothing. The
    // popup is still open from the first press, so the balance that counts is the one at the time
    // of the press.
    Script().Clear();
    ASSERT_TRUE(Tap("StationConstructionDisplay/Skip"));
    EXPECT_TRUE(Script().Calls("CommandPurchaseStationConstructionSkip").empty());
    EXPECT_TRUE(UntilShown("InsufficientCurrencyPopup")) << ViewText();
}

TEST_F(StationPresentationTest, TokensOrAVideoTakeTheRewardTimeOffAndOnlyAFinishingOneShowsThePresentation)
{
    struct Case
    {
        const char* Name;
        double Tokens;
        // Reward tickets held: one is spent instead of a video.
        double Tickets;
        int SecondsLeft;
        const char* UseTokens;
        bool Finishes;
    };
    // With 60 s left, 1800 s off ends the construction; with 5400 s left it leaves 3600 s, an
    // hour. UseTokens is the command's third argument as the script receives it: "1" where tokens
    // are held, and "0" for both a video and a ticket.
    const Case cases[] = {
        {"tokens that finish it", 5, 0, 60, "1", true},
        {"a video that finishes it", 0, 0, 60, "0", true},
        {"a video that leaves an hour", 0, 0, 5400, "0", false},
        {"a held reward ticket that leaves an hour", 0, 2, 5400, "0", false},
    };
    // One stand serves every case although the first two finish it: writing a new end time puts it
    // under construction again.
    Station* stand = BuildSecondStand();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Services::RewardedVideo::Reset();
        Script().Clear();
        SetBalance("AdPassToken", c.Tokens);
        SetBalance("StationConstructionVideoReward", c.Tickets);
        SetSecondsLeft(c.SecondsLeft);
        OpenPopup();
        ASSERT_TRUE(Tap("StationConstructionDisplay/Video"));
        RunFrames(3);
        const auto calls = Script().Calls("CommandStationConstructionAdReward");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].m_Args[2], c.UseTokens);
        // A video is shown where neither tokens nor tickets are held. Either of them stands in for
        // watching one.
        EXPECT_EQ(Services::RewardedVideo::Shown().size(), c.Tokens > 0 || c.Tickets > 0 ? 0u : 1u);
        // Two tickets held leave one. The other cases start with none and must end with none.
        EXPECT_EQ(Call("get_currency_by_type", {"StationConstructionVideoReward"}).GetDouble(),
                  c.Tickets > 0 ? c.Tickets - 1 : 0.0)
            << "a claim without tokens spends one held ticket";
        EXPECT_EQ(Bus().Records<GameEvents::UpdateStationEvent>().size(), 1u);
        EXPECT_EQ(stand->IsUnderConstruction(), !c.Finishes);
        // Tokens go two at a time, so 5 leave 3. The other cases are checked by the time left
        // instead.
        if (c.Tokens > 0)
            EXPECT_EQ(Call("get_currency_by_type", {"AdPassToken"}).GetDouble(), c.Tokens - 2);
        else
            EXPECT_NEAR(stand->GetConstructionTimer() != nullptr
                            ? stand->GetConstructionTimer()->GetTimeRemaining().TotalSeconds()
                            : 0.0,
                        std::max(0, c.SecondsLeft - 1800), 1.0);
        EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationConstructionDisplay"); }, 120));
        // FramesUntil() answers whether the screen came up in time, so one comparison serves both
        // outcomes. Where the construction goes on, the full 180 frames pass without the
        // presentation.
        EXPECT_EQ(FramesUntil([] { return ScreenShown("StationUnlockPresentation"); }, 180), c.Finishes);
        EXPECT_EQ(Bus().Count<GameEvents::StationConstructionCompletedEvent>(), c.Finishes ? 1u : 0u);
        // The result is not needed: this waits for a running presentation to go, so the next case
        // can tap the stand, and ends at once where none was shown.
        FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }, 300);
        RunFrames(30);
    }
}

TEST_F(StationPresentationTest, TheAdPassClaimsTheRewardAtOnceWithoutAVideoOrTokens)
{
    struct Case
    {
        const char* Name;
        const char* Pass;
        bool ServerGrantedVideos;
    };
    const Case cases[] = {
        {"the ad pass", "team.setdefault('Inventory', {})['Ad_Pass'] = 1", false},
        {"a limited ad pass",
         "import qsdk as q\nteam.setdefault('LimitedItems', {})['Non_Event_Ad_Pass'] = q.now() + 3600", false},
        // No video was watched, so the backend grants nothing: the client claims it.
        {"the ad pass, videos granted by the backend", "team.setdefault('Inventory', {})['Ad_Pass'] = 1", true},
    };
    Station* stand = BuildSecondStand();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Takes both passes away first, so a case runs with its own pass and not with one left by
        // the case before. The None keeps pop from raising an error when the entry is missing.
        RunCommand("team.setdefault('Inventory', {}).pop('Ad_Pass', None)\n"
                   "team.setdefault('LimitedItems', {}).pop('Non_Event_Ad_Pass', None)");
        RunCommand(c.Pass);
        AdManager::m_UseServerCallback = c.ServerGrantedVideos;
        Services::RewardedVideo::Reset();
        Script().Clear();
        // Tokens are held on purpose: they would pay for the claim if the pass did not come first,
        // and the balance must still be 5 afterwards.
        SetBalance("AdPassToken", 5);
        SetSecondsLeft(5400);
        OpenPopup();
        ASSERT_TRUE(Tap("StationConstructionDisplay/Video"));
        RunFrames(3);
        EXPECT_TRUE(Services::RewardedVideo::Shown().empty());
        const auto calls = Script().Calls("CommandStationConstructionAdReward");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].m_Args[2], "0") << "no tokens asked";
        EXPECT_EQ(Call("get_currency_by_type", {"AdPassToken"}).GetDouble(), 5.0);
        EXPECT_EQ(Bus().Records<GameEvents::UpdateStationEvent>().size(), 1u);
        ASSERT_NE(stand->GetConstructionTimer(), nullptr);
        // 5400 - 1800 = 3600: the pass gives the same reward as a video.
        EXPECT_NEAR(stand->GetConstructionTimer()->GetTimeRemaining().TotalSeconds(), 3600.0, 1.0);
        EXPECT_TRUE(Logged("_AdvertisementPassed station_construction reward duration_seconds 1800"))
            << "reported as a claim under the ad pass";
        EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationConstructionDisplay"); }, 120));
        RunFrames(30);
        // Without this the claim logged by one case would satisfy the log check of the next.
        m_Log.clear();
    }
}

TEST_F(StationPresentationTest, WithServerGrantedVideosNoCommandIsSentAndTheTimerIsReadAgain)
{
    Station* stand = BuildSecondStand();
    SetSecondsLeft(5400);
    AdManager::m_UseServerCallback = true;
    OpenPopup();
    // The backend takes the time off on its own.
    RunCommand("import qsdk as q\nfrom features import "
               "maps\nmaps.map_data(team)['Construction']['TestStand']['1'] = "
               "q.now() + 3600");
    ASSERT_TRUE(Tap("StationConstructionDisplay/Video"));
    RunFrames(3);
    EXPECT_EQ(Services::RewardedVideo::Shown().size(), 1u);
    EXPECT_TRUE(Script().Calls("CommandStationConstructionAdReward").empty());
    EXPECT_TRUE(Bus().Records<GameEvents::UpdateStationEvent>().empty());
    ASSERT_NE(stand->GetConstructionTimer(), nullptr);
    EXPECT_NEAR(stand->GetConstructionTimer()->GetTimeRemaining().TotalSeconds(), 3600.0, 1.0);
}

TEST_F(StationPresentationTest, ASkipPressedWhileThePopupStillSlidesInClosesItOnceItHasSettled)
{
    BuildSecondStand();
    SetBalance("Premium", 100);
    // OpenPopup() is not used here because it waits until the popup is shown, and the press has to
    // come while the popup is still moving.
    ASSERT_TRUE(TapWorld(Find("TestStand 2")));
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/StationConstructionDisplay");
    // The first frames of its slide in.
    ASSERT_TRUE(FramesUntil(
        [id]
        {
            return id->Reference() != nullptr && id->Reference()->GetGameObject()->GetActiveInHierarchy() &&
                   id->Reference()->IsTransitioning();
        },
        60));
    auto* popup = dynamic_cast<StationConstructionDisplay*>(id->Reference());
    ASSERT_NE(popup, nullptr);
    // A press of the skip button that reaches it before the slide has ended (the bundled game's layers
    // let it through once the slide's touch lock is gone), as the button's binding calls it.
    popup->OnPremiumClaim();
    // The purchase takes effect at once; it is the closing that has to wait for the slide to end.
    EXPECT_FALSE(FindStation("TestStand", 1)->IsUnderConstruction());
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationConstructionDisplay"); }, 180))
        << "the close refused during the slide is made afterwards";
    EXPECT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
}

TEST_F(StationPresentationTest, AConstructionThatEndsWhileThePopupIsOpenClosesItIntoThePresentation)
{
    BuildSecondStand();
    OpenPopup();
    // One second more than the 60 s the stand takes to build. No button is pressed, so the popup
    // has to notice the end of the timer by itself.
    MoveServerTime(61);
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationConstructionDisplay"); }, 120));
    EXPECT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
}

TEST_F(StationPresentationTest, SkippingTheUnlockDuringItsFocusWaitStillPresentsTheStationItHadTaken)
{
    BuildSecondStand();
    SetBalance("Premium", 100);
    OpenPopup();
    ASSERT_TRUE(Tap("StationConstructionDisplay/Skip"));
    ASSERT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
    // The number of frames matters: too few and the queue may not have been taken yet, too many
    // and the camera arrives and the burst is made before the skip.
    RunFrames(20); // the popup's fade has gone; the camera is still on its way
    // The presentation has taken the stand from its queue and waits for the camera.
    EXPECT_EQ(Bursts("TestStand 2"), 0);
    ASSERT_TRUE(Tap("StationUnlockPresentation/Skip"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }, 120));
    EXPECT_EQ(Bursts("TestStand 2"), 1);
    // Long enough for the wait for the camera to have run out, so a routine that was still alive
    // would make a second burst.
    RunFrames(120);
    EXPECT_EQ(Bursts("TestStand 2"), 1) << "the stopped routine presents nothing more";
}

TEST_F(StationPresentationTest, AnEmptyQueueClosesAtOnceAndOnlyTheLastStationIsVisitedWhenSoSet)
{
    // As the build office hands its queue over when it closes.
    OpenScreen("StationUnlockPresentation", {StationFocusQueue{}});
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }, 120));
    RunFrames(60);
    EXPECT_GE(Bus().Count<GameEvents::CurrencyEnableUpdates>(), 1u) << "the displays are released";

    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/StationUnlockPresentation");
    auto* presentation = id->GetScreen<StationUnlockPresentation>();
    ASSERT_NE(presentation, nullptr);
    // Set on the live screen found through its id, after it has been opened once, and before the
    // second opening that is to use the settings.
    presentation->m_JustShowLastUnlockedStation = true;
    presentation->m_Skippable = false;
    // Three stations go in and the last one, the kiosk, gets a burst. The stand's second instance
    // is not bought in this test; being in the queue is enough for the check.
    OpenScreen("StationUnlockPresentation",
               {StationFocusQueue{FindStation("TestStand", 0), FindStation("TestStand", 1),
                                  FindStation("TestKiosk", 0)}});
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }, 600));
    RunFrames(30);
    EXPECT_EQ(Bursts("TestStand"), 0);
    EXPECT_EQ(Bursts("TestStand 2"), 0);
    EXPECT_EQ(Bursts("TestKiosk"), 1);
}
} // namespace

namespace
{
// The build office over the station screen map, as its own tests have it.
class OfficeConstructionTest : public StationPresentationTest
{
protected:
    Options GetOptions() const override
    {
        Options options = StationPresentationTest::GetOptions();
        options.m_Overlays.push_back(Folder("OfficeMap"));
        options.m_Overlays.push_back(Folder("OfficeScreenMap"));
        // Takes the place of the scene set by the base fixture, whose map folder stays in the list
        // ahead of the two office folders.
        options.m_Scene = "OfficeScreenMap";
        return options;
    }
};

TEST_F(OfficeConstructionTest, APopupOpenedFromTheOfficeReturnsToItWithTheFinishedStationQueued)
{
    // Covers the stand's price of 300. The purchase is made with the office's own button here, so
    // BuildSecondStand() is not used.
    SetBalance("Regular", 1000);
    SetBalance("Premium", 100);
    ASSERT_TRUE(TapRegistered("HUD/Build"));
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand")) << ViewText();
    RunFrames(2);
    Station* stand = FindStation("TestStand", 1);
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(stand->IsUnderConstruction());

    // The bar's construction button opens the popup over the office.
    ASSERT_TRUE(Tap("ManagersOffice/Stations/List/Bar1/Construction")) << ViewText();
    ASSERT_TRUE(UntilShown("StationConstructionDisplay")) << ViewText();
    // Drops the events of the purchase, so the count of completed constructions below starts at
    // the skip.
    Bus().Clear();
    ASSERT_TRUE(Tap("StationConstructionDisplay/Skip"));
    EXPECT_FALSE(stand->IsUnderConstruction());
    // Back in the office, not in the unlock presentation: the office presents the station when it
    // closes.
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    // Gives an unlock presentation the time to open if the skip were to start one. The checks
    // below would prove little right after the tap.
    RunFrames(60);
    EXPECT_FALSE(ScreenShown("StationUnlockPresentation"));
    // The event belongs to the presentation and not to the skip, so it has not been raised while
    // the station waits in the office's queue.
    EXPECT_EQ(Bus().Count<GameEvents::StationConstructionCompletedEvent>(), 0u);
    EXPECT_TRUE(Shown("ManagersOffice/Stations/List/Bar1/Buy")) << "the bar offers the next instance";
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    ASSERT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }, 600)) << ViewText();
    EXPECT_GE(Bursts("TestStand 2"), 1);
}

TEST_F(OfficeConstructionTest, ThePopupsAdPassOfferClosesItIntoTheStore)
{
    // Enough cash for the stand. No ad pass is given, which is what makes the popup show its
    // offer.
    SetBalance("Regular", 1000);
    ASSERT_TRUE(TapRegistered("HUD/Build"));
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand")) << ViewText();
    RunFrames(2);
    ASSERT_TRUE(Tap("ManagersOffice/Stations/List/Bar1/Construction")) << ViewText();
    ASSERT_TRUE(UntilShown("StationConstructionDisplay")) << ViewText();

    // Without the ad pass the popup offers it; its tap closes the popup into the store.
    ASSERT_TRUE(Shown("StationConstructionDisplay/AdPass/Offer")) << ViewText();
    ASSERT_TRUE(Tap("StationConstructionDisplay/AdPass/Offer"));
    // Looks at whether the store has been pushed as a screen and not at what it displays. Its id
    // may have no screen behind it at first, so the reference is checked in each frame.
    EXPECT_TRUE(FramesUntil(
        []
        {
            const auto* store = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
            return store != nullptr && store->Reference() != nullptr && store->Reference()->IsPushed();
        },
        300))
        << ViewText();
    EXPECT_FALSE(ScreenShown("StationConstructionDisplay"));
}
} // namespace
