// The daily reward on the game-screen fixture, through the bundled calendar (tuning "daily_rewards"
// and features/daily_rewards.py): the HUD menu's collapsed panel, the store's expanded panel and the
// calendar screen, used by taps; the server clock moved where the claim timer counts.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "offers/DailyRewardDisplay.h"
#include "offers/DailyRewards.h"
#include "offers/DailyRewardsReference.h"
#include "store/EStoreSection.h"
#include "ui/ScreenIDObject.h"

#include "support/NativeAnalytics.h"

#include "Engine/Debug.h"
#include "Engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr const char* HUD_PANEL = "HUD/SideButtons/SideButtons/Menu/Panel/DailyReward/Claim";
// The store's expanded daily reward, which the collapsed panel opens (GameEvents::DailyRewardsToggled).
constexpr const char* STORE_PANEL = "DailyRewards/DailyRewardExpanded";
// The length the tests rely on for the claim timer: with the clock moved by exactly this much the
// reward is still refused, and one more makes it claimable.
constexpr std::int64_t PERIOD = 86400;

// The fixture turns what a claim causes into plain lists: raised events become words in m_Order,
// log lines go to m_Log, and script calls and analytics events are kept by their own recorders. A
// test clears the lists just before the tap it examines, so that a comparison covers that tap
// alone.
class DailyRewardsTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here. TearDown still runs after such an early return, with m_Handles empty and
        // m_LogListener at 0.
        if (HasFatalFailure())
            return;
        Script().Record({"CommandClaimDailyReward", "get_daily_reward"});
        Listen<GameEvents::GachaPresentationEvent>("presentation");
        Listen<GameEvents::PremiumUpdated>("currencies");
        Listen<GameEvents::DailyRewardsTimerRefreshed>("timer refreshed");
        // Registered without Listen because the word depends on the event's flag. This listener
        // also merges nothing: two toggles in a row leave two words.
        m_Handles.push_back(EventManager::AddListener<GameEvents::DailyRewardsToggled>(
            EventManager::EventDelegate<GameEvents::DailyRewardsToggled>(
                [this](const GameEvents::DailyRewardsToggled& e)
                { m_Order.push_back(e.m_shouldExpand ? "toggled expand" : "toggled collapse"); })));
        // Starts the analytics record afresh, as ReportedClaim searches all of it and would also
        // find a claim made earlier.
        MarqueeTest::NativeAnalytics::Reset();
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    void TearDown() override
    {
        // The listeners capture this fixture, so they must go before it is destroyed. Removing
        // them ahead of the base TearDown also keeps events raised while the world comes down out
        // of the lists.
        for (const EventManager::EventListenerHandle& handle : m_Handles)
            handle.Remove();
        Engine::Debug::RemoveLogListener(m_LogListener);
        GameScreenWorld::TearDown();
    }

    // Appends the word to m_Order unless it is already the last one. Three currency events in a
    // row leave one "currencies", but a different event between them makes it appear again. The
    // pointer is kept by the listener, so pass a string literal; the comparison is by text, since
    // m_Order holds std::string.
    template <class E> void Listen(const char* name)
    {
        m_Handles.push_back(EventManager::AddListener<E>(EventManager::EventDelegate<E>(
            [this, name](const E&)
            {
                // Each record once per raise: the currency refresh raises one record a currency.
                if (m_Order.empty() || m_Order.back() != name)
                    m_Order.push_back(name);
            })));
    }

    // Finds the calendar through the shared reference asset. The result is null when the asset
    // does not load or refers to nothing, so each test asserts it before use.
    static DailyRewards* Daily()
    {
        auto* reference = Engine::Resources::Load<DailyRewardsReference>("offers/DailyRewardsReference");
        return reference != nullptr ? reference->Reference() : nullptr;
    }
    // Taps the menu button only when the panel is not already shown, so a test can call this after
    // a claim without knowing whether the menu stayed open. It returns void because the ASSERT
    // macros need that.
    void OpenMenu()
    {
        if (!Shown(HUD_PANEL))
        {
            ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
            RunFrames(20);
        }
        ASSERT_TRUE(Shown(HUD_PANEL)) << ViewText();
    }
    // Asks the script for the index instead of the client's DailyRewards, so a test can tell what
    // the team state holds from what the client believes.
    std::int64_t TeamIndex()
    {
        return Call("get_current_daily_reward_info").GetJSONNode().Get("current_index").GetLong();
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // The analytics library's claim event names the list and the index claimed.
    static bool ReportedClaim(std::int64_t index)
    {
        for (const auto& event : MarqueeTest::NativeAnalytics::RecordedEvents("ClaimDailyReward"))
            if (event.Instance == "Calendar" + std::to_string(index))
                return true;
        return false;
    }
    // The reward screen tapped through and gone.
    void CloseRewards()
    {
        ASSERT_TRUE(TapThroughRewards());
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("GachaScreen"); })) << ViewText();
        RunFrames(30);
    }

    // Event words in the order they were raised, with direct repeats merged for those that come
    // through Listen.
    std::vector<std::string> m_Order;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    std::vector<std::string> m_Log;
    // The id that AddLogListener returned, needed to remove the listener again.
    int m_LogListener = 0;
};

// Follows one reward through a full cycle: claimable at index 0, claimed, waiting at index 1, then
// claimable again once the timer has run out.
TEST_F(DailyRewardsTest, AClaimGrantsFirstThenPresentsRefreshesReportsAndWaitsForTheNextPeriod)
{
    DailyRewards* daily = Daily();
    ASSERT_NE(daily, nullptr) << "the main scene publishes its calendar";
    ASSERT_TRUE(daily->Claimable()) << "a new game's first reward waits for nothing";
    EXPECT_EQ(daily->GetCurrentRewardsList(), "Calendar");
    EXPECT_EQ(daily->GetCurrentIndex(), 0);
    OpenMenu();
    EXPECT_TRUE(Shown(std::string(HUD_PANEL) + "/Pip"));
    EXPECT_TRUE(Shown(std::string(HUD_PANEL) + "/ClaimText"));
    EXPECT_FALSE(Shown(std::string(HUD_PANEL) + "/Timer"));

    const double gems = Call("get_currency_by_type", {"Premium"}).GetDouble();
    // Cleared after the menu is open, so that the list compared below starts with the tap.
    m_Order.clear();
    // The presentation sees the command's effect: the claim was made first.
    std::int64_t indexAtPresentation = -1;
    // A second listener, for this one tap, reads the script's index while the event is being
    // raised. It captures locals by reference and is therefore removed straight after the tap. If
    // the event never came, its inner checks would not run, but the index would stay at -1 and
    // fail the check below.
    auto seen = EventManager::AddListener<GameEvents::GachaPresentationEvent>(
        EventManager::EventDelegate<GameEvents::GachaPresentationEvent>(
            [&](const GameEvents::GachaPresentationEvent& e)
            {
                indexAtPresentation = TeamIndex();
                EXPECT_TRUE(e.m_isDailyReward);
                // The typed zero asks for the first element. A bare 0 is also a null pointer
                // constant, and Get takes string keys as well.
                EXPECT_EQ(e.m_rewards.Get(std::int64_t{0}).GetString(), "gems_80");
            }));
    ASSERT_TRUE(Tap(HUD_PANEL));
    seen.Remove();
    EXPECT_EQ(indexAtPresentation, 1);
    // Compares the whole list, so a missing, additional or reordered event fails, not only a wrong
    // one.
    EXPECT_EQ(m_Order,
              (std::vector<std::string>{"presentation", "currencies", "timer refreshed", "toggled expand"}));
    EXPECT_EQ(Script().Calls("CommandClaimDailyReward").size(), 1u);
    EXPECT_TRUE(ReportedClaim(0)) << "the report names the claimed index, not the next one";
    EXPECT_FALSE(ReportedClaim(1));
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Premium"}).GetDouble(), gems + 80);
    CloseRewards();

    // Waiting: the timer shows, the button is greyed, a press only asks to expand.
    EXPECT_FALSE(daily->Claimable());
    // The client's own index, which has to agree with the 1 the script gave during the
    // presentation.
    EXPECT_EQ(daily->GetCurrentIndex(), 1);
    ASSERT_NE(daily->Timer(), nullptr);
    OpenMenu();
    EXPECT_TRUE(Shown(std::string(HUD_PANEL) + "/Timer"));
    EXPECT_FALSE(Shown(std::string(HUD_PANEL) + "/Pip"));
    EXPECT_TRUE(Shown(std::string(HUD_PANEL) + "/NextText"));
    EXPECT_NE(TextAt(std::string(HUD_PANEL) + "/Timer"), "");
    m_Order.clear();
    Script().Clear();
    ASSERT_TRUE(Tap(HUD_PANEL));
    EXPECT_EQ(m_Order, (std::vector<std::string>{"toggled expand"}));
    EXPECT_TRUE(Script().Calls().empty()) << "a press while waiting calls no script";

    // The clock past the timer's end: claimable again, announced once.
    m_Order.clear();
    // The moves add up. A timer started at T ends at T + 86400: this move lands on the end itself,
    // where the reward still waits, and the move by 1 below passes it.
    MoveServerTime(PERIOD);
    RunFrames(3);
    EXPECT_FALSE(daily->Claimable()) << "a timer whose end is now has not run out";
    MoveServerTime(1);
    // The client notices the end of the timer while frames run, so the checks need a few after the
    // clock has moved.
    RunFrames(3);
    EXPECT_TRUE(daily->Claimable());
    EXPECT_EQ(daily->Timer(), nullptr);
    EXPECT_EQ(std::count(m_Order.begin(), m_Order.end(), "timer refreshed"), 1);
    EXPECT_TRUE(Shown(std::string(HUD_PANEL) + "/Pip"));
    EXPECT_FALSE(Shown(std::string(HUD_PANEL) + "/Timer"));
}

// The client's calendar and the script disagree here, and the script's answer decides. The client
// has to drop its outdated state without granting, presenting or reporting anything.
TEST_F(DailyRewardsTest, ARefusedClaimPresentsNothingAndThePanelReadsTheTimerAgain)
{
    DailyRewards* daily = Daily();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->Claimable());
    OpenMenu();
    // The script's timer started behind the client's back (a claim on another device): the panel still
    // shows the reward as claimable, the script refuses it.
    RunCommand("from features import time_manager\ntime_manager.start(team, 'DailyRewardTimer', 3600)");
    const double gems = Call("get_currency_by_type", {"Premium"}).GetDouble();
    m_Order.clear();
    ASSERT_TRUE(Tap(HUD_PANEL));
    EXPECT_EQ(Script().Calls("CommandClaimDailyReward").size(), 1u);
    // Counts single words instead of comparing the list, because other events, such as a timer
    // refresh, are allowed here.
    EXPECT_EQ(std::count(m_Order.begin(), m_Order.end(), "presentation"), 0) << "nothing is presented";
    EXPECT_EQ(std::count(m_Order.begin(), m_Order.end(), "toggled expand"), 0);
    EXPECT_FALSE(ReportedClaim(0));
    EXPECT_TRUE(Logged("was not claimed"));
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Premium"}).GetDouble(), gems);
    EXPECT_EQ(TeamIndex(), 0);
    EXPECT_FALSE(daily->Claimable()) << "the timer was read again";
    EXPECT_TRUE(Shown(std::string(HUD_PANEL) + "/Timer"));
    EXPECT_FALSE(Shown(std::string(HUD_PANEL) + "/Pip"));
    // Gives a reward screen that would open late the time to appear before its absence is checked.
    RunFrames(30);
    EXPECT_FALSE(ScreenShown("GachaScreen"));
}

TEST_F(DailyRewardsTest, TheStoresExpandedPanelShowsTheDaysClaimedAndHighlightsTodayOnlyWhileClaimable)
{
    // The index counts from zero and names the next reward, so 3 means that days 1 to 3 are
    // claimed and day 4 is today's.
    RunCommand("team['DailyRewards'] = {'list': 'Calendar', 'index': 3}");
    ASSERT_NE(Daily(), nullptr);
    OpenScreen("Store", {Store::EStoreSection::DailyReward}, true);
    ASSERT_TRUE(UntilShown("Store")) << ViewText();
    EXPECT_FALSE(Shown(STORE_PANEL)) << "the store opens with the daily reward collapsed";
    // Raised by hand in place of a press on the collapsed panel, which asks for the same thing.
    EventManager::Raise(GameEvents::DailyRewardsToggled(true));
    ASSERT_TRUE(Shown(STORE_PANEL)) << ViewText();
    const std::string tiles = std::string(STORE_PANEL) + "/Tiles/Day";
    for (int day = 1; day <= 7; ++day)
    {
        const std::string tile = tiles + std::to_string(day);
        // With index 3, tiles 1 to 3 carry the check and tile 4 alone the highlight; tiles 5 to 7
        // have neither.
        EXPECT_EQ(Shown(tile + "/Check"), day <= 3) << "day " << day;
        EXPECT_EQ(Shown(tile + "/Highlight"), day == 4) << "day " << day;
        EXPECT_EQ(TextAt(tile + "/Day"), "Day " + std::to_string(day));
    }
    EXPECT_FALSE(Shown(std::string(STORE_PANEL) + "/Claim/Timer"));

    // Claimed from the expanded panel: day 4 is claimed, none is highlighted while waiting, and a press
    // while waiting asks to collapse.
    ASSERT_TRUE(Tap(std::string(STORE_PANEL) + "/Claim"));
    CloseRewards();
    EXPECT_EQ(TeamIndex(), 4);
    ASSERT_TRUE(UntilShown("Store")) << ViewText();
    EXPECT_TRUE(Shown(tiles + "4/Check"));
    EXPECT_FALSE(Shown(tiles + "5/Highlight"));
    EXPECT_FALSE(Shown(tiles + "4/Highlight"));
    EXPECT_TRUE(Shown(std::string(STORE_PANEL) + "/Claim/Timer"));
    m_Order.clear();
    ASSERT_TRUE(Tap(std::string(STORE_PANEL) + "/Claim"));
    // The collapsed panel answers the same press with "toggled expand"; the direction depends on
    // which panel is pressed.
    EXPECT_EQ(m_Order, (std::vector<std::string>{"toggled collapse"}));
}

TEST_F(DailyRewardsTest, TheCalendarScreenShowsTheClaimedDaysAndCountsDownOnlyWhileWaiting)
{
    OpenMenu();
    ASSERT_TRUE(Tap("HUD/SideButtons/SideButtons/Menu/Panel/DailyCalendar"));
    ASSERT_TRUE(UntilShown("DailyRewardDisplay")) << ViewText();
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/DailyRewardDisplay");
    // The cast gives null if the id refers to another kind of screen, which ends the test at the
    // next line.
    auto* screen = id != nullptr ? dynamic_cast<DailyRewardDisplay*>(id->Reference()) : nullptr;
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->HasTimer()) << "claimable: no timer";
    EXPECT_EQ(TextAt("DailyRewardDisplay/Timer"), "");
    EXPECT_FALSE(Shown("DailyRewardDisplay/Tiles/Day1/Check"));
    // Day 1 is today's reward and claimable at this point, the very case in which the store's
    // panel would highlight it.
    EXPECT_FALSE(Shown("DailyRewardDisplay/Tiles/Day1/Highlight")) << "the calendar highlights no day";
    ASSERT_TRUE(Tap("DailyRewardDisplay/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("DailyRewardDisplay"); }));
    RunFrames(30);

    OpenMenu();
    ASSERT_TRUE(Tap(HUD_PANEL));
    CloseRewards();
    OpenMenu();
    ASSERT_TRUE(Tap("HUD/SideButtons/SideButtons/Menu/Panel/DailyCalendar"));
    ASSERT_TRUE(UntilShown("DailyRewardDisplay")) << ViewText();
    // Uses the pointer fetched before the screen was closed, so the test depends on the same
    // screen object being shown again.
    EXPECT_TRUE(screen->HasTimer());
    EXPECT_TRUE(Shown("DailyRewardDisplay/Tiles/Day1/Check"));
    EXPECT_FALSE(Shown("DailyRewardDisplay/Tiles/Day2/Check"));
    const std::string before = TextAt("DailyRewardDisplay/Timer");
    EXPECT_NE(before, "");
    // Less than PERIOD, so the timer is still running and the text changes without becoming empty.
    MoveServerTime(3600);
    RunFrames(2);
    EXPECT_NE(TextAt("DailyRewardDisplay/Timer"), before) << "the countdown follows the clock";
}

// Tuning and team state the calendar cannot use: nothing is claimable, with a warning, and a press
// claims nothing.
TEST_F(DailyRewardsTest, AnIndexBeyondTheListLeavesNothingClaimable)
{
    RunCommand("team['DailyRewards'] = {'list': 'Calendar', 'index': 7}");
    DailyRewards* daily = Daily();
    ASSERT_NE(daily, nullptr);
    // The calendar was set up before the team state was overwritten, so it has to read it again.
    // Index 7 is one past the end of a seven-day list, whose last index is 6.
    daily->Initialize();
    EXPECT_FALSE(daily->Claimable());
    EXPECT_EQ(daily->GetCurrentReward(), "");
    EXPECT_TRUE(Logged("has no reward at 7"));
    EXPECT_FALSE(Call("get_current_daily_reward_info").GetJSONNode().Get("can_claim").GetBool());
    EXPECT_FALSE(Call("CommandClaimDailyReward").IsValid()) << "the script refuses it too";
    OpenMenu();
    // Drops the record of the direct call above, so that only a call made by the tap could be
    // counted.
    Script().Clear();
    ASSERT_TRUE(Tap(HUD_PANEL));
    EXPECT_TRUE(Script().Calls("CommandClaimDailyReward").empty());
}
// Calls the script directly, without panels or the client's calendar, to check the rules on the
// script's side alone.
TEST_F(DailyRewardsTest, TheLastDayOfTheListLeadsBackToTheFirstAndStartsTheTimerForAPeriod)
{
    RunCommand("team['DailyRewards'] = {'list': 'Calendar', 'index': 6}");
    const double premium = Call("get_currency_by_type", {"Premium"}).GetDouble();
    const QSDK::JSONNode claimed = Call("CommandClaimDailyReward").GetJSONNode();
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed.Get("ItemID").GetString(), "gems_200");
    // The answer names the index just claimed, 6, while the team's index has already gone from 6
    // back to 0.
    EXPECT_EQ(claimed.Get("index").GetLong(), 6);
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Premium"}).GetDouble(), premium + 200);
    EXPECT_EQ(TeamIndex(), 0);
    const QSDK::JSONNode info = Call("get_current_daily_reward_info").GetJSONNode();
    EXPECT_EQ(info.Get("current_list").GetString(), "Calendar");
    EXPECT_FALSE(info.Get("can_claim").GetBool());
    EXPECT_FALSE(Call("CommandClaimDailyReward").IsValid()) << "refused while the timer runs";
    EXPECT_EQ(TeamIndex(), 0) << "a refused claim changes nothing";
    MoveServerTime(PERIOD + 1);
    // No frames are needed here: the script works out its answer from the clock when it is asked.
    EXPECT_TRUE(Call("get_current_daily_reward_info").GetJSONNode().Get("can_claim").GetBool());
}
} // namespace

namespace
{
// The HUD's store button (on the premium counter) lights its pip while the daily reward is claimable.
TEST_F(DailyRewardsTest, TheStoreButtonsPipLightsWhileTheDailyRewardIsClaimable)
{
    constexpr const char* STORE_PIP = "CurrencyHeader/Premium/Pip";
    DailyRewards* daily = Daily();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->Claimable());
    // The button hears the calendar's refreshes only: raised by the calendar as it would be.
    EventManager::Raise(GameEvents::DailyRewardsTimerRefreshed());
    RunFrames(1);
    EXPECT_TRUE(Shown(STORE_PIP)) << ViewText();

    OpenMenu();
    ASSERT_TRUE(Tap(HUD_PANEL));
    CloseRewards();
    // Asserted before the pip is looked at, as a dark pip proves nothing about the claim if the
    // reward were still claimable.
    ASSERT_FALSE(daily->Claimable());
    EXPECT_FALSE(Shown(STORE_PIP)) << "the claim's refresh puts the pip out";

    MoveServerTime(PERIOD + 1);
    // Nothing is raised by hand this time; the calendar's own refresh at the end of the timer has
    // to light the pip.
    RunFrames(3);
    ASSERT_TRUE(daily->Claimable());
    EXPECT_TRUE(Shown(STORE_PIP)) << "claimable again, with no drop card ready";
}
} // namespace
