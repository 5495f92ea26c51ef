// A VIP visit of the bundled game's first map claimed by a watched video, played through the UI: the
// player reads the tutorial's popups as they come, taps the waiting VIP in the world, sees the reward
// popup ask for a video, taps it, the ad stand-in plays the video and the claim pays the reward. The
// run summary counts the visit.

#include "support/PlayedGame.h"

#include "RunSummary.h"
#include "ScriptedPlayer.h"
#include "core/Currency.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Person.h"
#include "simulation/SimManager.h"
#include "simulation/VIP.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Services/RewardedVideo.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/Vector2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using Marquee::Player::ScriptedPlayer;
using Marquee::Player::TapDriver;

const ScreenBase* Popup()
{
    const auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/VIPScreen");
    return id != nullptr ? id->Reference() : nullptr;
}

bool PopupShown()
{
    const ScreenBase* screen = Popup();
    const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
    return layer != nullptr && layer->ActiveScreen() == screen && screen->IsPushed() && !screen->IsTransitioning();
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A finger drags the park from one screen point to another over a few frames.
void DragPark(PlayTest::PlayedGame& game, Engine::Vector2 from, Engine::Vector2 to)
{
    constexpr int STEPS = 20;
    Engine::UI::PointerInput::Press(0, from);
    game.Frame();
    for (int step = 1; step <= STEPS; ++step)
    {
        const float t = static_cast<float>(step) / STEPS;
        Engine::UI::PointerInput::Move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        game.Frame();
    }
    Engine::UI::PointerInput::Release(0, to);
    for (int frame = 0; frame < 30; ++frame)
        game.Frame();
}

TEST(VIPPlayTest, AVIPVisitClaimedByAWatchedVideoPaysItsRewardAndTheSummaryCountsIt)
{
    PlayTest::PlayedGame game(PlayTest::PlayedGame::Options{});
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    Marquee::RunSummary summary;
    summary.Start();
    Services::RewardedVideo::Reset();
    const TapDriver driver = game.Driver();
    SimManager* sim = game.Sim();
    ASSERT_NE(sim, nullptr);
    ASSERT_NE(sim->GetVIP(), nullptr) << "the first map has no VIP";
    VIP* vip = sim->GetVIP()->GetComponent<VIP>();
    ASSERT_NE(vip, nullptr);

    // The tutorial's popups are read as they come; the VIP comes on its timer and waits at its spot.
    ASSERT_TRUE(game.PlayUntil(
        [&]
        {
            summary.OnFrame();
            if (TapDriver::Shown(ScriptedPlayer::TUTORIAL_BUTTON) &&
                driver.Check(ScriptedPlayer::TUTORIAL_BUTTON).Pressable)
                driver.Tap(ScriptedPlayer::TUTORIAL_BUTTON);
            return sim->IsVipReady() && vip->IsActive() && !TapDriver::Shown(ScriptedPlayer::TUTORIAL_BUTTON);
        },
        600.0))
        << game.Describe();
    ASSERT_NE(vip->m_Person.Get(), nullptr);
    // The VIP's spot is off the screen's edge: the player drags the park until the VIP shows.
    Engine::Vector2 point;
    for (int drag = 0; drag < 8; ++drag)
    {
        ASSERT_TRUE(TapDriver::ScreenPointOf(vip->m_Person->GetGameObject(), point));
        const Engine::Vector2 centre{540.0f, 1170.0f};
        if (std::abs(point.x - centre.x) < 300.0f && std::abs(point.y - centre.y) < 600.0f)
            break;
        DragPark(game, centre, {centre.x - std::clamp(point.x - centre.x, -500.0f, 500.0f),
                                centre.y - std::clamp(point.y - centre.y, -500.0f, 500.0f)});
    }
    const Marquee::Player::TapOutcome tap = driver.TapWorld(vip->m_Person->GetGameObject());
    TapDriver::ScreenPointOf(vip->m_Person->GetGameObject(), point);
    ASSERT_TRUE(tap.Tapped) << tap.Reason << " at " << point.x << ", " << point.y;
    ASSERT_TRUE(driver.FramesUntil([] { return PopupShown(); }, 600)) << TapDriver::View().ToString();

    // The popup asks for a video: the first map's VIP offers the premium alternative beside it.
    const std::string view = TapDriver::View().ToString();
    EXPECT_EQ(TapDriver::TextAt("VIPScreen/Premium/Watch/SubLabel"), "Watch a video") << view;
    EXPECT_TRUE(TapDriver::Shown("VIPScreen/Premium/Watch/VideoIcon")) << view;
    EXPECT_TRUE(TapDriver::Shown("VIPScreen/NoThanks")) << view;
    const std::string reward = TapDriver::TextAt("VIPScreen/Premium/VideoReward");
    EXPECT_NE(reward.find("500"), std::string::npos) << "the map's reward_amount: " << reward;

    const double before = Currency::GetCurrency("Regular");
    const int visits = summary.VIPVisits();
    const Marquee::Player::TapOutcome watch = driver.Tap("VIPScreen/Premium/Watch");
    ASSERT_TRUE(watch.Tapped) << watch.Reason;
    ASSERT_TRUE(driver.FramesUntil([&] { return Popup() == nullptr || !Popup()->IsPushed(); }, 900))
        << TapDriver::View().ToString();
    summary.OnFrame();
    EXPECT_EQ(Services::RewardedVideo::Shown(), std::vector<std::string>{"vip"}) << "one video, of the VIP";
    EXPECT_GE(Currency::GetCurrency("Regular") - before, 500.0) << "the VIP's reward was not paid";
    EXPECT_FALSE(sim->IsVipReady()) << "the claim ended the visit";
    EXPECT_GE(visits, 1) << "the summary did not count the visit";
    summary.Finish();
    const std::vector<std::string> lines = summary.Lines();
    const auto arrivals = std::find_if(lines.begin(), lines.end(), [](const std::string& line)
                                       { return line.rfind("marquee: arrivals: ", 0) == 0; });
    ASSERT_NE(arrivals, lines.end());
    EXPECT_NE(arrivals->find(std::to_string(summary.VIPVisits()) + " VIP visits"), std::string::npos) << *arrivals;
}

// The scripted player, after its steps, watches for the VIP: it drags the park to the waiting figure,
// taps it, claims the visit by video in the popup and counts it; the SDK paid the reward and holds no
// offer afterwards.
TEST(VIPPlayTest, AfterItsStepsTheScriptedPlayerClaimsAWaitingVIPByVideoThroughItsPopup)
{
    PlayTest::PlayedGame::Options options;
    options.ClaimBuses = false;
    // The park's watch follows the first map's people, which a switch to the next map would unload.
    options.Watch = false;
    PlayTest::PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    ScriptedPlayer player(game.Driver(), [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return player.Done(); }, 300.0));
    ASSERT_TRUE(player.Done()) << player.Failure();
    Services::RewardedVideo::Reset();
    // The VIP is sent with the next arrival, as the developer menu sends it, so that it comes while the
    // player still follows the first goals: after the second theater's purchase a drag no longer moves
    // the park far enough to reach the VIP's spot.
    game.Sim()->TriggerVIP();
    // The balance in the frame the player tapped the popup's claim, read before its tap.
    double before = -1.0;
    ASSERT_TRUE(game.PlayUntil(
        [&]
        {
            const double balance = Currency::GetCurrency("Regular");
            const std::size_t seen = lines.size();
            player.OnFrame();
            for (std::size_t i = seen; i < lines.size(); ++i)
                if (lines[i].find("tapped the VIP popup's video claim") != std::string::npos)
                    before = balance;
            return player.Count(ScriptedPlayer::VIP_VISITS_CLAIMED) > 0 || player.Failed();
        },
        400.0))
        << Joined(lines);
    ASSERT_FALSE(player.Failed()) << player.Failure();
    const auto claim = std::find_if(lines.begin(), lines.end(), [](const std::string& line)
                                    { return line.find("claimed the VIP visit by video: ") != std::string::npos; });
    ASSERT_NE(claim, lines.end()) << Joined(lines);
    EXPECT_NE(claim->find("500"), std::string::npos) << *claim << ": the map's reward_amount";
    EXPECT_EQ(Services::RewardedVideo::Shown(), std::vector<std::string>{"vip"}) << "one video, of the VIP";
    EXPECT_GE(before, 0.0) << "the player never tapped the popup's claim";
    EXPECT_GE(Currency::GetCurrency("Regular") - before, 500.0) << "the VIP's reward was not paid";
    EXPECT_FALSE(game.Sim()->IsVipReady()) << "the claim ended the visit";
    EXPECT_FALSE(QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandCancelVIP")).GetJSONNode().Get("Cancelled").GetBool())
        << "the SDK still holds the VIP's offer";
    EXPECT_NE(player.SummaryLines().front().find("VIP visits claimed 1"), std::string::npos)
        << player.SummaryLines().front();
}
} // namespace
