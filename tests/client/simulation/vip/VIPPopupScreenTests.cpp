// The VIP reward popup of the bundled game (ui/prefabs/VIPScreen) over the VIP test map, with the main
// scene's screen canvas loaded over the park: a waiting VIP opens it as a tap on the VIP does, and it is
// then used only by taps through the tap driver. Each state of its claim button is read from the view
// tree (dumped on failure).

#include "support/ParkSimWorld.h"

#include "TapDriver.h"
#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Cost.h"
#include "core/ServerTimer.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "events/LiveOpsTypes.h"
#include "offers/SalesOffersManager.h"
#include "simulation/SimManager.h"
#include "simulation/VIP.h"
#include "store/StoreTypes.h"
#include "ui/AnimationBehaviourTypes.h"
#include "ui/IScreenHandler.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UITypes.h"
#include "ui/VIPScreen.h"
#include "ui/WidgetTypes.h"
#include "world/WorldViewTypes.h"

#include "Services/RewardedVideo.h"

#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/UI/RegisterTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* WATCH = "VIPScreen/Premium/Watch";

// The VIP popup's reward text: the cash sprite and the amount in big-number text.
std::string Regular(double amount)
{
    return Currency::PREFIXES().at("Regular") + BigNumber(amount).ToString(false, false, false);
}

class VideoAdPopupBaseScreenTest : public ParkTest::ParkSimWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(TRAFFIC_MAP_DIR);
        options.m_Overlays.push_back(VIP_MAP_DIR);
        options.m_Scene = "VIPMap";
        return options;
    }
    void RegisterSceneTypes() override
    {
        Engine::UI::RegisterTypes();
        RegisterUITypes();
        RegisterWidgetTypes();
        RegisterWorldViewTypesOnly();
        RegisterStoreTypes();
        RegisterLiveOpsTypes();
        RegisterAnimationBehaviourTypes();
    }
    void SetUp() override
    {
        ParkSimWorld::SetUp();
        if (HasFatalFailure())
            return;
        LocalizationManager::InstallTextLookup();
        Engine::Screen::SetResolution(1080, 1920);
        AssistantsManager::Initialize();
        BoostManager::Initialize();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("MainMenuRedux", Engine::LoadSceneMode::Additive).IsValid());
        ASSERT_NE(ScreenManager::Instance(), nullptr);
        SimManager::GetServices().IsActsEnabled = [] { return true; };
        SimManager::GetServices().IsBusServiceUnlocked = [] { return false; };
        ASSERT_NE(Sim()->GetVIP(), nullptr);
        // The VIP opens the bundled game's popup.
        Visitor()->m_VIPScreen = Engine::Resources::Load<ScreenIDObject>("ui/ids/VIPScreen");
        ASSERT_NE(Visitor()->m_VIPScreen.Get(), nullptr);
        Services::RewardedVideo::Reset();
        Script().Record({"CommandClaimVIP", "CommandCancelVIP"});
        RunFrames(2);
    }
    void TearDown() override
    {
        Services::RewardedVideo::Reset();
        SimManager::ResetServices();
        ParkSimWorld::TearDown();
    }

    VIP* Visitor() const { return Sim()->GetVIP()->GetComponent<VIP>(); }
    Marquee::Player::TapDriver Driver()
    {
        return Marquee::Player::TapDriver([this](int frames) { RunFrames(frames); });
    }
    static std::string TextAt(const std::string& path) { return Marquee::Player::TapDriver::TextAt(path); }
    static bool Shown(const std::string& path) { return Marquee::Player::TapDriver::Shown(path); }
    static std::string ViewText() { return Marquee::Player::TapDriver::View().ToString(); }
    // The popup's part of the view tree: its node and everything under it.
    static std::string PopupView()
    {
        std::istringstream lines(ViewText());
        std::string line, out;
        std::size_t depth = std::string::npos;
        while (std::getline(lines, line))
        {
            const std::size_t indent = line.find_first_not_of(' ');
            if (depth == std::string::npos)
            {
                if (line.compare(indent, 11, "VIPScreen [") == 0)
                    depth = indent;
                else
                    continue;
            }
            else if (indent <= depth)
                break;
            out += line + "\n";
        }
        return out;
    }
    bool Tap(const std::string& path)
    {
        const Marquee::Player::TapOutcome tap = Driver().Tap(path);
        if (!tap)
            ADD_FAILURE() << tap.Reason;
        return tap.Tapped;
    }
    static bool PopupShown()
    {
        const auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/VIPScreen");
        const ScreenBase* screen = id != nullptr ? id->Reference() : nullptr;
        const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
        return layer != nullptr && layer->ActiveScreen() == screen && screen->IsPushed() &&
               !screen->IsTransitioning();
    }
    static bool PopupGone()
    {
        const auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/VIPScreen");
        const ScreenBase* screen = id != nullptr ? id->Reference() : nullptr;
        return screen == nullptr || !screen->IsPushed();
    }
    // A VIP comes to its spot and the player taps it: the popup is up.
    void OpenForNextVisit()
    {
        ASSERT_TRUE(RunParkUntil([&] { return !Sim()->IsVipActive(); }, 60.0f)) << "the last visit never ended";
        ASSERT_TRUE(RunParkUntil([&] { return Sim()->IsVipReady() && Visitor()->IsActive(); }, 120.0f))
            << "no VIP came";
        Visitor()->SelectScreen();
        ASSERT_TRUE(Driver().FramesUntil([] { return PopupShown(); }, 300)) << ViewText();
    }
    std::size_t Claims() { return Script().Calls("CommandClaimVIP").size(); }
};

// Every state of the claim button, each on its own visit: the labels, the price, the icons and the
// decline button, as the player sees them. A pass or a ticket claims at once without a video; the
// others are declined.
TEST_F(VideoAdPopupBaseScreenTest, TheClaimButtonShowsEachWayTheRewardIsPaid)
{
    const std::string tokenPrice = Cost(GameManager::GetTuning("game").Get("vid_mult_token_cost")).ToString();
    struct Case
    {
        const char* Name;
        const char* Statements;
        const char* Label; // "" when hidden
        std::string SubLabel;
        bool Price, VideoIcon, NoVideo, NoThanks;
        double Reward;
    };
    const Case cases[] = {
        {"a video", "", "Collect", "Watch a video", false, true, false, true, 1000.0},
        {"exactly 0 tokens", "team['Currencies']['AdPassToken'] = 0", "Collect", "Watch a video", false, true,
         false, true, 1000.0},
        {"ad tokens", "team['Currencies']['AdPassToken'] = 1", "", "Use ad tokens", true, false, false, true,
         1000.0},
        {"a reward ticket", "team['Currencies']['VipVideoReward'] = 1", "Claim", "Get your reward", false,
         false, true, false, 1000.0},
        {"the ad pass", "team['Inventory']['Ad_Pass'] = 1", "Claim", "Assistant available", false, false, true,
         false, 2000.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RunCommand("team.setdefault('Currencies', {})['AdPassToken'] = 0\n"
                   "team['Currencies']['VipVideoReward'] = 0\n"
                   "team.setdefault('Inventory', {}).pop('Ad_Pass', None)");
        if (*c.Statements != '\0')
            RunCommand(c.Statements);
        EventManager::Raise(GameEvents::MapChangedEvent());
        OpenForNextVisit();
        const std::string view = PopupView();
        std::cout << "---- the VIP popup with " << c.Name << "\n" << view;
        EXPECT_TRUE(Shown("VIPScreen/Premium")) << "the first map's VIP offers the premium alternative";
        EXPECT_FALSE(Shown("VIPScreen/NoPremium"));
        EXPECT_EQ(Shown(std::string(WATCH) + "/Label"), *c.Label != '\0') << view;
        if (*c.Label != '\0')
        {
            EXPECT_EQ(TextAt(std::string(WATCH) + "/Label"), c.Label) << view;
        }
        EXPECT_EQ(TextAt(std::string(WATCH) + "/SubLabel"), c.SubLabel) << view;
        EXPECT_EQ(Shown(std::string(WATCH) + "/Price"), c.Price) << view;
        if (c.Price)
        {
            EXPECT_EQ(TextAt(std::string(WATCH) + "/Price"), tokenPrice);
        }
        EXPECT_EQ(Shown(std::string(WATCH) + "/VideoIcon"), c.VideoIcon) << view;
        EXPECT_EQ(Shown(std::string(WATCH) + "/NoVideo"), c.NoVideo) << view;
        EXPECT_EQ(Shown("VIPScreen/NoThanks"), c.NoThanks) << view;
        EXPECT_EQ(TextAt("VIPScreen/Premium/VideoReward"), Regular(c.Reward)) << view;
        EXPECT_TRUE(Driver().Check(WATCH).Pressable) << view;

        const std::size_t claims = Claims();
        const double before = Currency::GetCurrency("Regular");
        if (c.NoVideo)
        {
            ASSERT_TRUE(Tap(WATCH));
            EXPECT_EQ(Claims(), claims + 1) << "a pass or a ticket claims at once";
            EXPECT_TRUE(Services::RewardedVideo::Shown().empty()) << "a video for a claim that needs none";
            EXPECT_DOUBLE_EQ(Currency::GetCurrency("Regular") - before, c.Reward)
                << "the reward shown is the reward granted";
            EXPECT_EQ(Currency::GetCurrency("VipVideoReward"), 0.0) << "the ticket was not spent";
        }
        else
        {
            ASSERT_TRUE(Tap("VIPScreen/NoThanks"));
            EXPECT_EQ(Claims(), claims);
        }
        ASSERT_TRUE(Driver().FramesUntil([] { return PopupGone(); }, 300)) << ViewText();
    }
}

// A limited ad pass counts down in the sub-label; when it runs out the button turns to the video
// without the popup being opened again, and the decline button comes back.
TEST_F(VideoAdPopupBaseScreenTest, ALimitedPassCountsDownAndThenTheButtonAsksForAVideo)
{
    RunCommand("team.setdefault('LimitedItems', {})['Ad_Pass'] = qsdk.now() + 90");
    EventManager::Raise(GameEvents::MapChangedEvent());
    OpenForNextVisit();
    std::cout << "---- the VIP popup with a limited pass\n" << PopupView();
    EXPECT_EQ(TextAt(std::string(WATCH) + "/Label"), "Claim") << ViewText();
    EXPECT_EQ(TextAt(std::string(WATCH) + "/SubLabel"), "<color=#FFD700>" + ServerTimer(90).ToString() + "</color>");
    EXPECT_FALSE(Shown("VIPScreen/NoThanks"));
    EXPECT_TRUE(Shown("VIPScreen/AdPass/Owned"));
    // The countdown follows the server clock.
    MoveServerTime(30);
    RunFrames(2);
    EXPECT_EQ(TextAt(std::string(WATCH) + "/SubLabel"), "<color=#FFD700>" + ServerTimer(60).ToString() + "</color>");

    MoveServerTime(65);
    RunFrames(3);
    EXPECT_EQ(TextAt(std::string(WATCH) + "/Label"), "Collect") << ViewText();
    EXPECT_EQ(TextAt(std::string(WATCH) + "/SubLabel"), "Watch a video");
    EXPECT_TRUE(Shown("VIPScreen/NoThanks"));
    EXPECT_TRUE(Shown(std::string(WATCH) + "/VideoIcon"));
}

// The premium alternative: the video's reward beside the premium reward (× the map's multiplier) with
// its price; a tap pays the price and grants the premium reward, no video.
TEST_F(VideoAdPopupBaseScreenTest, ThePremiumAlternativeShowsItsPriceAndPaysTheMultipliedReward)
{
    RunCommand("team['Currencies']['Premium'] = 10");
    OpenForNextVisit();
    std::cout << "---- the VIP popup's premium alternative\n" << PopupView();
    EXPECT_EQ(TextAt("VIPScreen/Premium/VideoReward"), Regular(1000.0)) << ViewText();
    EXPECT_EQ(TextAt("VIPScreen/Premium/PremiumReward"), Regular(3000.0));
    EXPECT_EQ(TextAt("VIPScreen/Premium/Multiplier"), "x3 reward");
    EXPECT_EQ(TextAt("VIPScreen/Premium/Buy/Price"), "5");
    const double before = Currency::GetCurrency("Regular");
    ASSERT_TRUE(Tap("VIPScreen/Premium/Buy"));
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Regular") - before, 3000.0);
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Premium"), 5.0);
    EXPECT_TRUE(Services::RewardedVideo::Shown().empty());
    ASSERT_TRUE(Driver().FramesUntil([] { return PopupGone(); }, 300));
}

// The video state by taps: the connection check, the video from the ad stand-in, the claim; a token tap
// with fewer tokens than the price falls through to the same video.
TEST_F(VideoAdPopupBaseScreenTest, ATapBelowTheTokenPriceWatchesAVideoAndClaimsByIt)
{
    RunCommand("team['Currencies']['AdPassToken'] = 1"); // the price is 2
    OpenForNextVisit();
    ASSERT_TRUE(Shown(std::string(WATCH) + "/Price")) << ViewText();
    const double before = Currency::GetCurrency("Regular");
    ASSERT_TRUE(Tap(WATCH));
    ASSERT_TRUE(Driver().FramesUntil([&] { return Claims() == 1; }, 600)) << ViewText();
    EXPECT_EQ(Services::RewardedVideo::Shown(), std::vector<std::string>{"vip"});
    EXPECT_EQ(Script().Calls("CommandClaimVIP")[0].m_Args[0], "0") << "not a token claim";
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("AdPassToken"), 1.0);
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Regular") - before, 1000.0);
    ASSERT_TRUE(Driver().FramesUntil([] { return PopupGone(); }, 300));
}

// The ad-pass offer of the popup closes it and opens the store's ad-pass offer with the popup as the
// return screen; no sales offer runs.
TEST_F(VideoAdPopupBaseScreenTest, TheAdPassOfferClosesThePopupIntoTheStore)
{
    OpenForNextVisit();
    SalesOffersManager::ClearTriggeredContexts();
    ASSERT_TRUE(Shown("VIPScreen/AdPass/Offer")) << ViewText();
    ASSERT_TRUE(Tap("VIPScreen/AdPass/Offer"));
    ASSERT_TRUE(Driver().FramesUntil(
        []
        {
            const auto* store = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
            return store != nullptr && store->Reference() != nullptr && store->Reference()->IsPushed();
        },
        300))
        << ViewText();
    const auto contexts = SalesOffersManager::TriggeredContexts();
    EXPECT_EQ(std::count(contexts.begin(), contexts.end(), std::string("CloseVIP")), 0);
}
} // namespace

namespace
{
// A derived popup that offers its video only at times switches the main button: off, the button takes
// no tap and its labels hide; on, both come back, and with the ad pass the decline button hides.
TEST_F(VideoAdPopupBaseScreenTest, ToggleAdButtonSwitchesTheVideoOfferOffAndOn)
{
    OpenForNextVisit();
    auto* popup = Engine::Resources::Load<ScreenIDObject>("ui/ids/VIPScreen")->GetScreen<VIPScreen>();
    ASSERT_NE(popup, nullptr);
    popup->ToggleAdButton(false);
    RunFrames(2);
    EXPECT_FALSE(Driver().Check(WATCH).Pressable) << PopupView();
    EXPECT_FALSE(Shown(std::string(WATCH) + "/Label"));
    EXPECT_FALSE(Shown(std::string(WATCH) + "/SubLabel"));
    EXPECT_TRUE(Shown("VIPScreen/NoThanks"));
    popup->ToggleAdButton(true);
    RunFrames(2);
    EXPECT_TRUE(Driver().Check(WATCH).Pressable) << PopupView();
    EXPECT_TRUE(Shown(std::string(WATCH) + "/Label"));
    EXPECT_TRUE(Shown(std::string(WATCH) + "/SubLabel"));
    EXPECT_TRUE(Shown("VIPScreen/NoThanks"));

    // With the ad pass (a visit later).
    ASSERT_TRUE(Tap("VIPScreen/NoThanks"));
    ASSERT_TRUE(Driver().FramesUntil([] { return PopupGone(); }, 300));
    RunCommand("team['Inventory']['Ad_Pass'] = 1");
    OpenForNextVisit();
    popup = Engine::Resources::Load<ScreenIDObject>("ui/ids/VIPScreen")->GetScreen<VIPScreen>();
    popup->ToggleAdButton(false);
    RunFrames(2);
    EXPECT_TRUE(Driver().Check(WATCH).Pressable) << "the pass claims without a video";
    EXPECT_TRUE(Shown("VIPScreen/NoThanks"));
    popup->ToggleAdButton(true);
    RunFrames(2);
    EXPECT_FALSE(Shown("VIPScreen/NoThanks"));
}
} // namespace
