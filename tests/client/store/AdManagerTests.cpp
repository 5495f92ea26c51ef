// The rewarded video manager on the game-screen fixture: the bundled scripts answer its commands, the ad
// mediation stand-in plays the videos and its callbacks arrive in later frames (one at a time where a
// test says so), and the disabled-ads popup is the bundled OK popup, read and tapped as a player does.

#include "support/GameScreenWorld.h"

#include "boot/BuildConfig.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "qsdk/Plugin.h"
#include "store/AdManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/LogCapture.h"
#include "Engine/Resources.h"

#include "Services/RewardedVideo.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using Services::RewardedVideo;
using Strings = std::vector<std::string>;

class AdManagerTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        RewardedVideo::Reset();
        AdManager::m_UseServerCallback = false;
        ASSERT_NE(AdManager::Instance(), nullptr);
        Script().Record({"CommandSetPendingOptimisticReward", "CommandClearPendingOptimisticRewards",
                         "CommandAddOptimisticRewards"});
        RunFrames(1);
    }
    void TearDown() override
    {
        RewardedVideo::Reset();
        AdManager::m_UseServerCallback = false;
        GameScreenWorld::TearDown();
    }
    void PatchGameTuning(const nlohmann::json& patch)
    {
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "game.json";
        nlohmann::json game = nlohmann::json::parse(std::ifstream(file));
        for (const auto& [key, value] : patch.items())
            game[key] = value;
        fs::remove(file); // it may be a link into the build's package
        std::ofstream(file) << game.dump(2);
        Call("RetrieveTuning");
    }
    // Shows a video for the placement; the callback's placements are collected in Granted().
    void Show(const std::string& placement)
    {
        AdManager::ShowAd([this](const std::string& paid) { m_Granted.push_back(paid); }, placement);
    }
    Strings Sent(const std::string& function)
    {
        Strings sent;
        for (const auto& call : Script().Calls(function))
            sent.push_back(call.m_Args.empty() ? "" : call.m_Args[0]);
        return sent;
    }
    Strings m_Granted;
};

// Each order of the SDK's two ending callbacks completes the video once, right after the second of them.
TEST_F(AdManagerTest, AVideoCompletesOnceAfterTheSecondOfRewardedAndClosed)
{
    struct Case
    {
        const char* name;
        RewardedVideo::Ending ending;
        // Callbacks delivered before the completion: opened, started, impression, ended, then the two.
        std::size_t deliveredAtCompletion;
    };
    const Case cases[] = {
        {"rewarded then closed", RewardedVideo::Ending::RewardedThenClosed, 6},
        {"closed then rewarded", RewardedVideo::Ending::ClosedThenRewarded, 6},
    };
    for (const Case& c : cases)
    {
        m_Granted.clear();
        RewardedVideo::SetManualDelivery(true);
        RewardedVideo::QueueShow({c.ending});
        Show("vip");
        std::size_t delivered = 0;
        while (RewardedVideo::DeliverNext())
        {
            ++delivered;
            EXPECT_EQ(m_Granted.size(), delivered >= c.deliveredAtCompletion ? 1u : 0u)
                << c.name << " after " << delivered << " callbacks";
        }
        EXPECT_EQ(m_Granted, Strings{"vip"}) << c.name;
        EXPECT_FALSE(AdManager::Instance()->IsShowPending()) << c.name;
    }
}

// Callbacks the SDK sends twice, out of turn or after a failure never grant a second time, and a video
// closed without a reward leaves nothing behind that completes the next one early.
TEST_F(AdManagerTest, StrayAndRepeatedCallbacksGrantNothingMore)
{
    RewardedVideo::QueueShow({RewardedVideo::Ending::ClosedWithoutReward});
    Show("vip");
    RunFrames(2);
    EXPECT_TRUE(m_Granted.empty()) << "a video closed without its reward paid out";

    // The next video: its rewarded callback alone does not complete it.
    RewardedVideo::SetManualDelivery(true);
    RewardedVideo::QueueShow({RewardedVideo::Ending::RewardedThenClosed, RewardedVideo::Impression::None});
    Show("bus_service");
    for (int i = 0; i < 4; ++i) // opened, started, ended, rewarded
        ASSERT_TRUE(RewardedVideo::DeliverNext());
    EXPECT_TRUE(m_Granted.empty()) << "the earlier video's closed flag completed this one before it closed";
    ASSERT_TRUE(RewardedVideo::DeliverNext()); // closed
    EXPECT_EQ(m_Granted, Strings{"bus_service"});

    // The SDK repeats both endings with no video showing: nothing more.
    RewardedVideo::SendStray(RewardedVideo::Stray::Rewarded, "vip");
    RewardedVideo::SendStray(RewardedVideo::Stray::Closed);
    RewardedVideo::SendStray(RewardedVideo::Stray::ShowFailed);
    while (RewardedVideo::DeliverNext())
    {
    }
    EXPECT_EQ(m_Granted, Strings{"bus_service"}) << "a callback with no video showing granted";

    // Rewarded twice within one video: one grant.
    RewardedVideo::QueueShow({RewardedVideo::Ending::RewardedThenClosed, RewardedVideo::Impression::None});
    Show("vip");
    RewardedVideo::SendStray(RewardedVideo::Stray::Rewarded, "vip");
    RewardedVideo::SendStray(RewardedVideo::Stray::Closed);
    while (RewardedVideo::DeliverNext())
    {
    }
    EXPECT_EQ(m_Granted, (Strings{"bus_service", "vip"}));

    // A show failure after the video paid out still completes it, once; a plain failure never does.
    RewardedVideo::QueueShow({RewardedVideo::Ending::RewardedThenShowFailed});
    Show("vip");
    RewardedVideo::QueueShow({RewardedVideo::Ending::ShowFailed});
    while (RewardedVideo::DeliverNext())
    {
    }
    EXPECT_EQ(m_Granted, (Strings{"bus_service", "vip", "vip"}));
    Show("vip");
    while (RewardedVideo::DeliverNext())
    {
    }
    EXPECT_EQ(m_Granted.size(), 3u) << "a failed show called back";
    EXPECT_FALSE(AdManager::Instance()->IsShowPending());
}

// Ads switched off by tuning: the popup's texts by placement, and whether the caller hears back.
TEST_F(AdManagerTest, DisabledAdsShowTheirPopupAndGrantOnlyWhenTuned)
{
    const auto L = [](const std::string& id) { return LocalizationManager::Get(id); };
    struct Case
    {
        bool showPopup;
        bool grant;
        const char* placement;
        std::string title;
        std::string body;
    };
    const std::string regular = L("DISABLED_ADS_GRANT_REGULAR");
    const std::string regularBody =
        regular.substr(0, regular.find("{0}")) + "Regular" + regular.substr(regular.find("{0}") + 3);
    const Case cases[] = {
        {true, true, "vid_mult", L("AD_APOLOGY_vid_mult_TITLE"), L("DISABLED_ADS_GRANT_BOOST")},
        {true, true, "offline_earnings", L("AD_APOLOGY_offline_earnings_TITLE"), regularBody},
        {true, true, "vip", L("AD_APOLOGY_vip_TITLE"), regularBody},
        {true, true, "cleaning_service", L("AD_APOLOGY_cleaning_service_TITLE"),
         L("DISABLED_ADS_ACTIVATE_CLEANING_SERVICE")},
        {true, true, "bus_service", "", L("DISABLED_ADS_NO_GRANT")},
        {true, false, "vip", "", L("DISABLED_ADS_NO_GRANT")},
        {true, false, "vid_mult", "", L("DISABLED_ADS_NO_GRANT")},
        {false, true, "vip", "", ""},
        {false, false, "vip", "", ""},
    };
    ASSERT_NE(regular.find("{0}"), std::string::npos);
    for (const Case& c : cases)
    {
        const std::string name =
            std::string(c.placement) + (c.showPopup ? " popup" : "") + (c.grant ? " grant" : "");
        PatchGameTuning(
            {{"disable_ads", {{"enabled", true}, {"show_popup", c.showPopup}, {"grant_rewards", c.grant}}}});
        m_Granted.clear();
        Show(c.placement);
        if (c.showPopup)
        {
            ASSERT_TRUE(UntilShown("OkPopup")) << name;
            EXPECT_EQ(TextAt("OkPopup/Title"), c.title) << name;
            EXPECT_EQ(TextAt("OkPopup/Description"), c.body) << name;
            EXPECT_TRUE(m_Granted.empty()) << name << ": granted before OK";
            ASSERT_TRUE(Tap("OkPopup/Buttons/OK")) << name;
            ASSERT_TRUE(FramesUntil(
                []
                {
                    const auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/OkPopup");
                    const ScreenBase* popup = id != nullptr ? id->Reference() : nullptr;
                    return popup == nullptr || !popup->IsPushed();
                }))
                << name;
        }
        RunFrames(2);
        EXPECT_EQ(m_Granted, c.grant ? Strings{""} : Strings{}) << name << ": the grant carries no record";
        EXPECT_TRUE(RewardedVideo::Calls("ShowRewardedVideo").empty()) << name << ": a video played";
    }
    // Keys missing from "disable_ads" read false: videos play.
    PatchGameTuning({{"disable_ads", nlohmann::json::object()}});
    m_Granted.clear();
    Show("vip");
    RunFrames(2);
    EXPECT_EQ(m_Granted, Strings{"vip"});
}

// Optimistic rewards: the pending reward is recorded before each show and cleared once per completion;
// a failed show leaves it with the script. Off, neither command is sent.
TEST_F(AdManagerTest, OptimisticRewardsAreSetBeforeTheShowAndClearedOncePerCompletion)
{
    for (const bool on : {true, false})
    {
        PatchGameTuning({{"optimistic_rewards", {{"enabled", on}, {"show_popup", true}}}});
        Script().Clear();
        m_Granted.clear();
        RewardedVideo::SetManualDelivery(true);
        Show("vip");
        EXPECT_EQ(Sent("CommandSetPendingOptimisticReward"), on ? Strings{"\"vip\""} : Strings{});
        EXPECT_TRUE(Sent("CommandClearPendingOptimisticRewards").empty())
            << "cleared before the video paid out";
        while (RewardedVideo::DeliverNext())
        {
        }
        EXPECT_EQ(Sent("CommandClearPendingOptimisticRewards").size(), on ? 1u : 0u);

        RewardedVideo::QueueShow({RewardedVideo::Ending::ShowFailed});
        Show("vid_mult");
        while (RewardedVideo::DeliverNext())
        {
        }
        EXPECT_EQ(Sent("CommandSetPendingOptimisticReward").size(), on ? 2u : 0u);
        EXPECT_EQ(Sent("CommandClearPendingOptimisticRewards").size(), on ? 1u : 0u)
            << "a failed show cleared";
        EXPECT_EQ(m_Granted, Strings{"vip"}) << "a failed show called back";
        RewardedVideo::SetManualDelivery(false);
    }
}

// Server-callback mode tells the script which placement paid out, from the SDK's record; a completion
// forced by a cross promotion, with no record for this video, names the current placement.
TEST_F(AdManagerTest, ServerCallbackModeMarksThePaidPlacementAndAForcedCompletionNamesTheCurrentOne)
{
    AdManager::m_UseServerCallback = true;
    Show("vip");
    RunFrames(2);
    EXPECT_EQ(Sent("CommandAddOptimisticRewards"), Strings{"\"vip\""});
    EXPECT_EQ(m_Granted, Strings{"vip"});

    // The next video closes unrewarded; a cross promotion then stands in for it.
    RewardedVideo::QueueShow({RewardedVideo::Ending::ClosedWithoutReward});
    Show("bus_service");
    RunFrames(2);
    ASSERT_EQ(m_Granted.size(), 1u);
    AdManager::Instance()->HandleRewardVideoCompleted(true);
    EXPECT_EQ(Sent("CommandAddOptimisticRewards"), (Strings{"\"vip\"", "\"bus_service\""}))
        << "the earlier video's record was used";
    EXPECT_EQ(m_Granted, (Strings{"vip", "bus_service"}));
}

// The cold boot starts the SDK once, with the team id and the build configuration's key; a warm boot
// leaves it as it was.
TEST_F(AdManagerTest, TheColdBootStartsTheSdkAndAWarmBootLeavesItAsItWas)
{
    EventManager::Raise(GameEvents::ColdBootCompleteEvent{});
    EXPECT_EQ(RewardedVideo::Calls("SetConsent"), Strings{"true"});
    EXPECT_EQ(RewardedVideo::Calls("SetMetaData"), Strings{"do_not_sell=false"});
    EXPECT_EQ(RewardedVideo::Calls("SetUserId"), Strings{QSDK::Plugin::GetTeamId()});
    ASSERT_EQ(RewardedVideo::Calls("Init").size(), 1u);
    EXPECT_EQ(RewardedVideo::Calls("Init")[0], vantor::game::BuildConfig::AdMediationAppKey());
    const std::size_t calls = RewardedVideo::Calls().size();
    EventManager::Raise(GameEvents::WarmBootCompleteEvent{});
    EventManager::Raise(GameEvents::PostColdBootCompleteEvent{});
    RunFrames(1);
    EXPECT_EQ(RewardedVideo::Calls().size(), calls);
}
} // namespace
