// The rate-us and sign-in prompts on the game-screen fixture: armed by the boot events, opened by their
// condition sets (gated here by stored preferences) and then used by taps only. What they keep is read
// back from the stored preferences, the bus, the links opened and the support desk.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "offers/RateUsPrompt.h"
#include "offers/SignUpPrompt.h"
#include "platform/HelpShiftManager.h"
#include "ui/ScreenManager.h"

#include "Services/SocialLogin.h"
#include "Services/SupportDesk.h"

#include "Engine/Application.h"
#include "Engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The tests write these stored preferences to make a prompt's condition set hold or fail.
constexpr const char* RATE_GATE = "RateGate";
constexpr const char* SIGN_GATE = "SignGate";
// Compared as a whole with the last link opened, so a change to any part of the address fails the
// rating path.
constexpr const char* STORE_LINK = "market://details?id=com.marquee.example";

class PromptsTest : public ParkTest::GameScreenWorld
{
protected:
    // The gates overlay goes after the base fixture's own overlays, and a derived fixture appends
    // after both by calling this method first.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/offers/PromptGates");
        return options;
    }
    void SetUp() override
    {
        // Both services keep their state in statics that outlive a test. They are cleared before
        // the world is built, so the FAQ count starts at 0 and nobody is logged in.
        Services::SupportDesk::Reset();
        Services::SocialLogin::Reset();
        GameScreenWorld::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the boot event would go out into a half-built world.
        if (HasFatalFailure())
            return;
        // The cold boot installs the support desk.
        HelpShiftManager::Instance();
        EventManager::Raise(GameEvents::ColdBootCompleteEvent());
        // Recording starts after the cold boot, so preference updates raised by the boot are not
        // counted.
        Bus().Record<GameEvents::PlayerPrefsUpdated>();
    }
    void TearDown() override
    {
        GameScreenWorld::TearDown();
        // A session scripted by a test would otherwise stay logged in for whatever runs next in
        // the process.
        Services::SocialLogin::Reset();
    }
    // Each call is one arming, and the sign-in count has already moved when it returns: the tests
    // read the new count without running a frame.
    static void Arm() { EventManager::Raise(GameEvents::WarmBootCompleteEvent()); }
    // The value is stored before the event goes out, because listeners read it when the event
    // arrives. The event also lands in the recorded bus, so tests that count updates set the
    // preference directly before arming instead.
    static void Gate(const char* key, int value)
    {
        Engine::PlayerPrefs::SetInt(key, value);
        EventManager::Raise(GameEvents::PlayerPrefsUpdated());
    }
    // The prompt opens within two seconds of the set holding.
    bool RateUsOpens() { return RunUntil([] { return ScreenShown("RateUsPrompt"); }, 2.0f); }
    // A false result means the full two seconds passed without the prompt, which leaves room for
    // the one-second delay of the push.
    bool SignUpOpens() { return RunUntil([] { return ScreenShown("SignUpPrompt"); }, 2.0f); }
    // Closing takes some frames, so this polls for up to 240 of them and returns false if the
    // screen is still shown.
    bool UntilClosed(const std::string& id)
    {
        return FramesUntil([&] { return !ScreenShown(id); }, 240);
    }
};

// No preference event is raised here: the gate is set before arming, so the arming itself has to
// notice that the set holds.
TEST_F(PromptsTest, ASetThatAlreadyHoldsPushesTheRateUsPromptOneSecondLaterOnTheQuestionPage)
{
    Engine::PlayerPrefs::SetInt(RATE_GATE, 1);
    Arm();
    RunSeconds(0.8f);
    EXPECT_FALSE(ScreenShown("RateUsPrompt")) << "the push waits its second";
    ASSERT_TRUE(RateUsOpens()) << ViewText();
    RunFrames(10);
    EXPECT_EQ(TextAt("RateUsPrompt/Description"), "Are you enjoying your park?");
    EXPECT_TRUE(Shown("RateUsPrompt/Yes"));
    EXPECT_TRUE(Shown("RateUsPrompt/No"));
    // Rate and Later belong to the page that follows Yes, so they stay hidden while the question
    // is asked.
    EXPECT_FALSE(Shown("RateUsPrompt/Rate"));
    EXPECT_FALSE(Shown("RateUsPrompt/Later"));
}

// One way of closing the prompt, tapped from the question page.
struct ClosePath
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* Name;
    // Takes the base fixture because RateUsCloseTest needs ClosePath as its parameter type and is
    // defined after it. The lambdas cast back down, which is valid since the test passes itself.
    std::function<void(PromptsTest&)> Close;
    // The expected stored value. It is read with a default of 0, so a path that expects 0 also
    // passes when nothing was stored.
    int RateUsRate;
    int RemindLater;
    bool OpensStore;
};

class RateUsCloseTest : public PromptsTest, public ::testing::WithParamInterface<ClosePath>
{
public:
    // The closing lambdas are not members of the fixture, so they tap and run frames through these
    // public forwarders.
    bool DoTap(const std::string& path) { return TapRegistered(path); }
    void Frames(int n) { RunFrames(n); }
};

TEST_P(RateUsCloseTest, EachCloseCountsOnceAndRaisesThePreferenceUpdate)
{
    Engine::PlayerPrefs::SetInt(RATE_GATE, 1);
    Arm();
    ASSERT_TRUE(RateUsOpens());
    RunFrames(30);
    // Drops what arming and opening raised, so the single update counted below comes from the
    // close.
    Bus().Clear();
    // The list of opened links may already hold entries, so the checks compare against its size
    // before the close.
    const std::size_t opened = Engine::Application::GetOpenedURLs().size();
    // A failed ASSERT inside the lambda leaves the lambda alone. The test goes on to the next
    // check, which stops it if the prompt is still open.
    GetParam().Close(*this);
    ASSERT_TRUE(UntilClosed("RateUsPrompt")) << ViewText();
    RunFrames(30);
    // The default of -1 tells a count that was never stored from a stored 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RateUsPrompt::RATE_US_DISPLAY_COUNT, -1), 1);
    EXPECT_EQ(Bus().Count<GameEvents::PlayerPrefsUpdated>(), 1u);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RateUsPrompt::RATE_US_RATE, 0), GetParam().RateUsRate);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RateUsPrompt::RATE_US_REMIND_LATER, 0), GetParam().RemindLater);
    const std::vector<std::string>& urls = Engine::Application::GetOpenedURLs();
    if (GetParam().OpensStore)
    {
        ASSERT_EQ(urls.size(), opened + 1);
        EXPECT_EQ(urls.back(), STORE_LINK);
    }
    else
    {
        EXPECT_EQ(urls.size(), opened);
    }
}

// The last three values of each path are the stored rating, the stored reminder and whether the
// store opens. Rating gives 1, 0, true and Later gives 0, 1, false, while a plain close leaves
// both at 0 and opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, RateUsCloseTest,
    ::testing::Values(
        ClosePath{"CloseButton", [](PromptsTest& fixture)
                  { ASSERT_TRUE(static_cast<RateUsCloseTest&>(fixture).DoTap("RateUsPrompt/Close")); }, 0, 0, false},
        ClosePath{"CloseTappedTwice",
                  [](PromptsTest& fixture)
                  {
                      auto& test = static_cast<RateUsCloseTest&>(fixture);
                      ASSERT_TRUE(test.DoTap("RateUsPrompt/Close"));
                      // The back key follows the tap at once, while the prompt is already closing.
                      // The display count must still end at 1, not 2.
                      ScreenManager::Instance()->TopScreen()->OnAndroidBack();
                  },
                  0, 0, false},
        ClosePath{"BackKey", [](PromptsTest&) { ScreenManager::Instance()->TopScreen()->OnAndroidBack(); }, 0, 0,
                  false},
        ClosePath{"EnjoyingThenRate",
                  [](PromptsTest& fixture)
                  {
                      auto& test = static_cast<RateUsCloseTest&>(fixture);
                      ASSERT_TRUE(test.DoTap("RateUsPrompt/Yes"));
                      // Yes changes the page, and these frames let the Rate button appear before
                      // it is tapped.
                      test.Frames(5);
                      ASSERT_TRUE(test.DoTap("RateUsPrompt/Rate"));
                  },
                  1, 0, true},
        ClosePath{"EnjoyingThenLater",
                  [](PromptsTest& fixture)
                  {
                      auto& test = static_cast<RateUsCloseTest&>(fixture);
                      ASSERT_TRUE(test.DoTap("RateUsPrompt/Yes"));
                      test.Frames(5);
                      ASSERT_TRUE(test.DoTap("RateUsPrompt/Later"));
                  },
                  0, 1, false}),
    [](const ::testing::TestParamInfo<ClosePath>& tested) { return std::string(tested.param.Name); });

TEST_F(PromptsTest, NotEnjoyingLeadsToTheSupportFAQAndThePromptStays)
{
    Engine::PlayerPrefs::SetInt(RATE_GATE, 1);
    Arm();
    ASSERT_TRUE(RateUsOpens());
    RunFrames(30);
    ASSERT_TRUE(TapRegistered("RateUsPrompt/No"));
    RunFrames(5);
    EXPECT_EQ(TextAt("RateUsPrompt/Description"), "Sorry to hear that. Tell us what we can do better.");
    EXPECT_FALSE(Shown("RateUsPrompt/Yes"));
    // Help is on the page that No leads to. Unlike the closing buttons it leaves the prompt open,
    // which the last check confirms.
    ASSERT_TRUE(TapRegistered("RateUsPrompt/Help"));
    RunFrames(5);
    EXPECT_EQ(Services::SupportDesk::FAQRequests(), 1);
    EXPECT_TRUE(ScreenShown("RateUsPrompt"));
}

TEST_F(PromptsTest, TheRateUsPromptNeverShowsOnceRatedOrShownAsOftenAsThereAreSets)
{
    struct Case
    {
        const char* Name;
        int Rate;
        int DisplayCount;
    };
    // Each case blocks the prompt by one value alone. A count of 2 equals the number of sets
    // although nothing was rated, and a rating of 1 is enough although the count is 0.
    for (const Case& c : {Case{"two sets, shown twice", 0, 2}, Case{"rated, never shown", 1, 0}})
    {
        SCOPED_TRACE(c.Name);
        Engine::PlayerPrefs::SetInt(RateUsPrompt::RATE_US_RATE, c.Rate);
        Engine::PlayerPrefs::SetInt(RateUsPrompt::RATE_US_DISPLAY_COUNT, c.DisplayCount);
        // Closes the gate before arming without raising the event, so the set starts to hold only
        // at the Gate call below.
        Engine::PlayerPrefs::SetInt(RATE_GATE, 0);
        // The second round shows that another warm boot does not bring the prompt back.
        for (int arming = 0; arming < 2; ++arming)
        {
            Arm();
            Gate(RATE_GATE, 1);
            EXPECT_FALSE(RateUsOpens());
            // A second gate value is tried as well, so a block that covered just one value would
            // be noticed.
            Gate(RATE_GATE, 2);
            EXPECT_FALSE(RateUsOpens());
        }
    }
}

TEST_F(PromptsTest, AStoredCountOfAnotherTypeReadsAsMissing)
{
    // Strings are stored under keys that are read as integers, and such a read gives the default.
    // The count of "7" therefore becomes 1 after one close, not 8, the rating of "1" does not
    // block the prompt, and the session count of "3" becomes 1 on arming.
    Engine::PlayerPrefs::SetString(RateUsPrompt::RATE_US_DISPLAY_COUNT, "7");
    Engine::PlayerPrefs::SetString(RateUsPrompt::RATE_US_RATE, "1");
    Engine::PlayerPrefs::SetString(SignUpPrompt::SIGN_IN_SESSION_COUNT, "3");
    Engine::PlayerPrefs::SetInt(RATE_GATE, 1);
    Arm();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SignUpPrompt::SIGN_IN_SESSION_COUNT, -1), 1);
    ASSERT_TRUE(RateUsOpens());
    RunFrames(30);
    ASSERT_TRUE(TapRegistered("RateUsPrompt/Close"));
    ASSERT_TRUE(UntilClosed("RateUsPrompt"));
    RunFrames(30);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RateUsPrompt::RATE_US_DISPLAY_COUNT, -1), 1);
}

TEST_F(PromptsTest, TheSignInCountGrowsToTheLimitShowsThereAndStartsAgainAfterAShowing)
{
    std::vector<int> counts;
    // The gate has not been set yet, so no prompt interrupts the counting. The count rises to the
    // limit of 3 and the fourth arming leaves it there.
    for (int arming = 0; arming < 4; ++arming)
    {
        Arm();
        counts.push_back(Engine::PlayerPrefs::GetInt(SignUpPrompt::SIGN_IN_SESSION_COUNT, -1));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3}));
    Gate(SIGN_GATE, 1);
    ASSERT_TRUE(SignUpOpens()) << ViewText();
    RunFrames(30);
    EXPECT_EQ(TextAt("SignUpPrompt/Social/Label"), "Connect");
    EXPECT_EQ(TextAt("SignUpPrompt/Platform/Label"), "Connect");
    EXPECT_FALSE(Shown("SignUpPrompt/GameCenter"));
    ASSERT_TRUE(TapRegistered("SignUpPrompt/Close"));
    ASSERT_TRUE(UntilClosed("SignUpPrompt"));
    RunFrames(30);
    // The showing stored a real 0, since a missing key would read as -1.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SignUpPrompt::SIGN_IN_SESSION_COUNT, -1), 0);
    // The next showing needs three more armings.
    Gate(SIGN_GATE, 0);
    Arm();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SignUpPrompt::SIGN_IN_SESSION_COUNT, -1), 1);
    Gate(SIGN_GATE, 1);
    // The gate holds again, but the count is 1 and the limit 3, so the set alone does not open the
    // prompt.
    EXPECT_FALSE(SignUpOpens());
}

TEST_F(PromptsTest, ALoggedInSocialAccountKeepsTheSignInPromptAwayAndTheCountAtTheLimit)
{
    // Must come after SetUp, which clears the login service.
    Services::SocialLogin::ScriptSession("token-1", {"public_profile"});
    for (int arming = 0; arming < 3; ++arming)
        Arm();
    Gate(SIGN_GATE, 1);
    EXPECT_FALSE(SignUpOpens());
    Arm();
    // With no showing there is no reset: the count reached 3 in the loop and this fourth arming
    // keeps it there.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SignUpPrompt::SIGN_IN_SESSION_COUNT, -1), 3);
}

class SignInLimitZeroTest : public PromptsTest
{
protected:
    Options GetOptions() const override
    {
        Options options = PromptsTest::GetOptions();
        // Added after the overlay of PromptsTest, so both are in place for this fixture.
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/offers/PromptGatesZero");
        return options;
    }
};

TEST_F(SignInLimitZeroTest, ALimitOfZeroStoresOneThenZeroAndShowsFromTheSecondArming)
{
    // The gate holds from the start, so the stored count alone decides which arming shows the
    // prompt.
    Engine::PlayerPrefs::SetInt(SIGN_GATE, 1);
    Arm();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SignUpPrompt::SIGN_IN_SESSION_COUNT, -1), 1);
    EXPECT_FALSE(SignUpOpens());
    Arm();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SignUpPrompt::SIGN_IN_SESSION_COUNT, -1), 0);
    EXPECT_TRUE(SignUpOpens()) << ViewText();
}
} // namespace
