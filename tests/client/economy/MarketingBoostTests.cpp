// The marketing boost screen on the game-screen fixture: opened by its screen id as the HUD's boost
// button opens it, then used by taps. Its claim button tells how the next claim is paid.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "offers/SalesOffersManager.h"
#include "store/EStoreSection.h"
#include "store/NewStore.h"
#include "ui/ScreenIDObject.h"

#include "Engine/LogCapture.h"
#include "Engine/Resources.h"

#include "Services/RewardedVideo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Drives the boost screen through taps and widget paths, with the outcome read from shown texts,
// recorded script commands and log lines. State is written by script before the HUD button opens
// the screen, so each check covers what an opening makes of that state. A test that opens the
// screen more than once runs every pass in one world, so each pass has to reset what the last one
// granted and leave the screen closed. Leaving by the close button and leaving for the store are
// told apart by the offer contexts they trigger.
class MarketingBoostTest : public ParkTest::GameScreenWorld
{
protected:
    // A failed ASSERT here returns from this helper only; the calling test goes on with the
    // failure recorded.
    void Open()
    {
        ASSERT_TRUE(Tap("HUD/Buttons/BoostButton")) << "the HUD's boost button opens the screen";
        ASSERT_TRUE(UntilShown("MarketingBoost")) << ViewText();
    }
    void CloseByTap()
    {
        // The connection check's loading popup may still be on its way out.
        FramesUntil([&] { return Driver().Check("MarketingBoost/Close").Pressable; }, 120);
        ASSERT_TRUE(Tap("MarketingBoost/Close"));
        // Gives the closing time to play out, because callers open the screen again or read the
        // triggered contexts right after.
        RunFrames(40);
    }
};

TEST_F(MarketingBoostTest, TheClaimButtonTellsHowTheNextClaimIsPaid)
{
    struct Case
    {
        const char* Name;
        const char* Statements;
        // When false, the fields below are not read and the hired guru's widgets are checked
        // instead.
        bool ClaimShown;
        const char* Label; // "" when the label is hidden
        const char* SubLabel;
        bool PriceShown;
        bool NoVideoMark;
    };
    const Case cases[] = {
        {"a video", "", true, "Boost", "Watch a video", false, false},
        {"ad tokens", "team.setdefault('Currencies', {})['AdPassToken'] = 3", true, "", "Use ad tokens", true,
         false},
        {"a voucher", "team.setdefault('Currencies', {})['VidMultVideoReward'] = 1", true, "Claim",
         "Get your reward", false, true},
        {"the ad pass", "team.setdefault('Inventory', {})['Ad_Pass'] = 1", true, "Claim",
         "Assistant available", false, true},
        {"the marketing guru", "team.setdefault('Inventory', {})['Market_Guru'] = 1", false, "", "", false,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // What one case grants would decide the payment of the next: the 3 tokens of the second
        // case must be back at 0 before the voucher case. The setdefault calls create a missing
        // dictionary, so the lines after them can index it, and pop with None accepts an item that
        // is not there.
        RunCommand("team.setdefault('Currencies', {})['AdPassToken'] = 0\n"
                   "team['Currencies']['VidMultVideoReward'] = 0\n"
                   "team.setdefault('Inventory', {}).pop('Ad_Pass', None)\n"
                   "team['Inventory'].pop('Market_Guru', None)");
        // The video case has no statements: it is the reset state itself, with nothing else to pay
        // with.
        if (*c.Statements != '\0')
            RunCommand(c.Statements);
        // A map change forgets the assistants the screen saw before.
        EventManager::Raise(GameEvents::MapChangedEvent());
        Open();
        EXPECT_EQ(Shown("MarketingBoost/Claim"), c.ClaimShown) << ViewText();
        if (c.ClaimShown)
        {
            // An empty label in the table means a hidden widget, not an empty text, so the text is
            // compared only where the widget shows.
            EXPECT_EQ(Shown("MarketingBoost/Claim/Label"), *c.Label != '\0');
            if (*c.Label != '\0')
            {
                EXPECT_EQ(TextAt("MarketingBoost/Claim/Label"), c.Label);
            }
            EXPECT_EQ(TextAt("MarketingBoost/Claim/SubLabel"), c.SubLabel);
            EXPECT_EQ(Shown("MarketingBoost/Claim/Price"), c.PriceShown);
            EXPECT_EQ(Shown("MarketingBoost/Claim/NoVideo"), c.NoVideoMark);
            EXPECT_TRUE(Driver().Check("MarketingBoost/Claim").Pressable);
        }
        else
        {
            EXPECT_TRUE(Shown("MarketingBoost/Guru/Hired"));
            EXPECT_TRUE(Shown("MarketingBoost/Guru/AlwaysOn"));
            EXPECT_FALSE(Shown("MarketingBoost/MaxTime"));
            EXPECT_FALSE(Shown("MarketingBoost/Guru/Offer"));
        }
        CloseByTap();
    }
}

TEST_F(MarketingBoostTest, AClaimByVideoSendsTheBandsIncrementAndTheBarShowsTheTimeLeft)
{
    Script().Record({"CommandAddVidMult"});
    Services::RewardedVideo::Reset();
    // Capturing starts before the screen opens, since the opportunity line is expected before any
    // tap on the claim.
    Engine::LogCapture log;
    Open();
    EXPECT_EQ(TextAt("MarketingBoost/MaxTime"), "Max 4:00:00");
    EXPECT_EQ(TextAt("MarketingBoost/Guru/Name"), "MARKET GURU") << "its product's name, upper-cased";
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "!!!! Analytic Event- RewardedVideoOpportunity vid_mult"));
    ASSERT_TRUE(Tap("MarketingBoost/Claim"));
    // The video runs between the tap and the command, so the command is awaited for up to 300
    // frames.
    ASSERT_TRUE(FramesUntil([&] { return !Script().Calls("CommandAddVidMult").empty(); }, 300)) << ViewText();
    const auto calls = Script().Calls("CommandAddVidMult");
    ASSERT_EQ(calls.size(), 1u);
    // Arguments are recorded as text. The 3600 seconds are the same increment that the completion
    // line reports and the bar shows as 1:00:00.
    EXPECT_EQ(calls[0].m_Args, (std::vector<std::string>{"0", "3600"})) << "by video, the first band's hour";
    EXPECT_EQ(Services::RewardedVideo::Shown(), std::vector<std::string>{"vid_mult"});
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "!!!! Analytic Event- AdvertisementAttempt vid_mult"));
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Log,
                     "!!!! Analytic Event- RewardedVideoComplete vid_mult reward multiplier delta 3600 "))
        << "the increment claimed";
    RunFrames(2);
    EXPECT_EQ(TextAt("MarketingBoost/Bar/TimeLeft"), "1:00:00") << "the server clock stands still";
    EXPECT_TRUE(Shown("HUD/Buttons/BoostButton/Timer")) << "the HUD button counts the window down";

    // Cleared just before the close, so that the single context counted below can only come from
    // closing.
    SalesOffersManager::ClearTriggeredContexts();
    CloseByTap();
    ASSERT_EQ(SalesOffersManager::TriggeredContexts().size(), 1u);
    EXPECT_EQ(SalesOffersManager::TriggeredContexts()[0], "CloseMarketBoost");
}

TEST_F(MarketingBoostTest, ItsStoreButtonsOpenTheStoreAtTheirSectionsAfterItClosed)
{
    struct Case
    {
        const char* Button;
        Store::EStoreSection Section;
        Store::EStoreAssistant Offer;
    };
    for (const Case& c :
         {Case{"MarketingBoost/Boosts", Store::EStoreSection::Consumables, Store::EStoreAssistant::None},
          Case{"MarketingBoost/Guru/Offer", Store::EStoreSection::Assistants,
               Store::EStoreAssistant::MarketingGuru}})
    {
        SCOPED_TRACE(c.Button);
        Open();
        // Cleared after opening, so the emptiness check below covers just the way to the store. A
        // close by the button would leave CloseMarketBoost here.
        SalesOffersManager::ClearTriggeredContexts();
        ASSERT_TRUE(Tap(c.Button));
        ASSERT_TRUE(UntilShown("Store")) << ViewText();
        auto* store = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store")->GetScreen<NewStore>();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Section(), c.Section);
        EXPECT_EQ(store->AssistantOffer(), c.Offer);
        EXPECT_TRUE(SalesOffersManager::TriggeredContexts().empty()) << "no offers on the way to the store";
        if (c.Offer != Store::EStoreAssistant::None)
        {
            // The store opens the assistant offer's purchase popup at once.
            ASSERT_TRUE(UntilShown("AssistantsPopup")) << ViewText();
            EXPECT_EQ(TextAt("AssistantsPopup/Title"), "Market Guru");
            ASSERT_TRUE(Tap("AssistantsPopup/Close"));
            ASSERT_TRUE(UntilShown("Store")) << ViewText();
            RunFrames(60); // the popup layer's touch blocker fades out with it
        }
        // The store has to be gone before the next case taps the HUD button in Open.
        ASSERT_TRUE(Tap("NewStore/Close"));
        RunFrames(60);
    }
}
} // namespace
