// The cleaning service on the game-screen fixture: the HUD's cleaning button follows the service's
// four states as the script keeps them against server time, and the popup's claims are made by taps.
// The test map has no theater and "dirty_theater_amount" 0, so the first dirt check offers the service.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "economy/CleaningServiceListener.h"

#include "Engine/GameObject.h"

#include "Services/RewardedVideo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using States = CleaningServiceListener::States;
// Drives the service through offer, running service, cooldown and new offer by tapping its popup
// and moving the server's clock. No test announces the offer: Open waits until the HUD button
// becomes pressable by itself. The listener's state, the recorded active events and the script's
// remaining times are then compared, so the display and the script are checked against each other.
constexpr const char* HUD_CLEAN = "HUD/CleaningService";
constexpr const char* POPUP = "CleaningServiceDisplay";

class CleaningServiceTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/economy/ServicesMap");
        return options;
    }
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        Services::RewardedVideo::Reset();
        Services::RewardedVideo::ScriptAvailable(true);
        Bus().Record<GameEvents::CleaningServiceActiveEvent>();
        Script().Record({"CommandStartCleaningService", "CommandStartCleaningServiceCooldown"});
    }
    // Looks the button up afresh on each call and returns null when the scene has no such button
    // or the button carries no listener.
    CleaningServiceListener* Listener()
    {
        Engine::GameObject* button = Find("HUD/SideButtons/SideButtons/CleaningService");
        return button != nullptr ? button->GetComponent<CleaningServiceListener>() : nullptr;
    }
    void Open()
    {
        // The limit is generous, at 300 frames, because the offer depends on a dirt check that
        // runs in its own time.
        ASSERT_TRUE(FramesUntil([&] { return Driver().CheckRegistered(HUD_CLEAN).Pressable; }, 300)) << ViewText();
        ASSERT_TRUE(TapRegistered(HUD_CLEAN)) << ViewText();
        ASSERT_TRUE(UntilShown(POPUP)) << ViewText();
    }
    // A wait that runs out is not reported by itself; the tap that follows fails instead and
    // prints the view.
    void TapWhenPressable(const std::string& path)
    {
        FramesUntil([&] { return Driver().Check(path).Pressable; }, 120);
        ASSERT_TRUE(Tap(path)) << ViewText();
        RunFrames(60);
    }
    // False also when no event has been recorded yet.
    bool LastActive()
    {
        const auto& records = Bus().Records<GameEvents::CleaningServiceActiveEvent>();
        return !records.empty() && records.back().m_Active;
    }
};

TEST_F(CleaningServiceTest, TheFourStatesFollowTheServiceAndItsCooldownOnServerTime)
{
    CleaningServiceListener* listener = Listener();
    ASSERT_NE(listener, nullptr) << ViewText();
    Open();
    EXPECT_EQ(listener->GetState(), States::Available);
    // 900 s divided by 60 gives the 15 minutes in the text.
    EXPECT_NE(TextAt("CleaningServiceDisplay/Reward").find("15 MINUTES"), std::string::npos)
        << "900 s are shown as minutes: " << TextAt("CleaningServiceDisplay/Reward");

    TapWhenPressable("CleaningServiceDisplay/Video");
    RunFrames(60);
    EXPECT_FALSE(ScreenShown(POPUP));
    EXPECT_EQ(Script().Calls("CommandStartCleaningService").size(), 1u);
    EXPECT_EQ(listener->GetState(), States::Active) << "a game without acts has the service unlocked";
    EXPECT_TRUE(LastActive()) << "the park's theaters clean themselves";
    EXPECT_TRUE(Shown("CleaningService/Timer"));
    EXPECT_FALSE(Driver().CheckRegistered(HUD_CLEAN).Pressable) << "the countdown takes no taps";

    // One second past the 900 s service. No event is raised by hand: a few frames are enough for
    // the listener to notice the end.
    MoveServerTime(901);
    RunFrames(3);
    EXPECT_EQ(listener->GetState(), States::Cooldown) << "the cooldown follows the service's end";
    EXPECT_FALSE(LastActive());
    EXPECT_FALSE(Driver().CheckRegistered(HUD_CLEAN).Pressable);

    MoveServerTime(601);
    // Far more frames than for the step before, because after the cooldown ends the dirt check
    // still has to run before the service is offered again.
    RunFrames(200);
    EXPECT_EQ(listener->GetState(), States::Available) << "listening again, and the dirt check offers it";

    // A decline starts the cooldown at once.
    Open();
    TapWhenPressable("CleaningServiceDisplay/Close");
    EXPECT_EQ(Script().Calls("CommandStartCleaningServiceCooldown").size(), 1u);
    EXPECT_EQ(listener->GetState(), States::Cooldown);
    // A lower bound and not an exact figure, since frames have run since the decline.
    EXPECT_GT(Call("GetCleaningServiceCooldownRemaining").GetDouble(), 590.0);
}

TEST_F(CleaningServiceTest, ClaimsPayOnceAndTheScriptRefusesWhatCannotBePaid)
{
    // Six premium with one left after the claim means a price of 5.
    RunCommand("team['Currencies'] = {'Regular': 0, 'Premium': 6}");
    Open();
    TapWhenPressable("CleaningServiceDisplay/Premium");
    EXPECT_EQ(Call("get_currency_by_type", {std::string("Premium")}).GetDouble(), 1.0);
    EXPECT_NEAR(Call("GetCleaningServiceTimeRemaining").GetDouble(), 1800.0, 2.0) << "twice 900 s for premium";
    EXPECT_EQ(Listener()->GetState(), States::Active);

    const QSDK::JSONNode again =
        Call("CommandStartCleaningService", {QSDK::Param(false), QSDK::Param(false)}).GetJSONNode();
    EXPECT_FALSE(again.Get("success").GetBool()) << "no second service while one runs";
    // The refused command neither extends nor restarts the service: the time left is still about
    // 1800 s.
    EXPECT_NEAR(Call("GetCleaningServiceTimeRemaining").GetDouble(), 1800.0, 2.0);
}

// Listeners of the active event hear of every refresh, not just of changes, so two refreshes
// without a change must give two events.
TEST_F(CleaningServiceTest, AStateSetRaisesTheActiveEventEvenWhenNothingChanged)
{
    // Lets the events of the start-up pass first; the count taken next is the baseline.
    RunFrames(10);
    const std::size_t before = Bus().Count<GameEvents::CleaningServiceActiveEvent>();
    EventManager::Raise(GameEvents::RefreshCleaningServiceStateEvent());
    EventManager::Raise(GameEvents::RefreshCleaningServiceStateEvent());
    // No frames run between the refreshes and this check, so the active event has to be raised
    // while the refresh is being handled.
    EXPECT_EQ(Bus().Count<GameEvents::CleaningServiceActiveEvent>(), before + 2);
    EXPECT_FALSE(LastActive());
}
} // namespace
