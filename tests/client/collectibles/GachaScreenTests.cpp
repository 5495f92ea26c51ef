// The reward-opening screen as the player meets it: a feature raises its rewards on the bus, the screen
// opens its box, and the player taps one card at a time (the manager card's close, a boost card's
// collect, anywhere else) until it closes; then the views catch up, once.

#include "support/GameScreenWorld.h"

#include "collectibles/GachaRewardDisplay.h"
#include "collectibles/GachaScreen.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Input.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Kind = GachaRewardDisplay::Kind;

// Looks the screen up through its id asset on each call. The result is null when the asset does
// not load, so callers that may run too early check it first.
GachaScreen* Gacha()
{
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/GachaScreen");
    return id != nullptr ? id->GetScreen<GachaScreen>() : nullptr;
}

// Card indexes count from zero, so CardPath(1) is "GachaScreen/Cards/Card1". Tests append the part
// under the card, such as "/Other/Quantity".
std::string CardPath(std::size_t index)
{
    return "GachaScreen/Cards/Card" + std::to_string(index);
}

bool ContainsContext(const std::string& context)
{
    const auto contexts = SalesOffersManager::TriggeredContexts();
    return std::find(contexts.begin(), contexts.end(), context) != contexts.end();
}

// Each test raises a purchase or presentation event, waits in UntilBoxOpened until the first card
// can be tapped, taps through the cards and then waits in UntilClosed. Effects are read from three
// places: the recorded bus events, the recorded script calls and the triggered offer contexts.
// Events that belong to the opening are counted before the first tap, those of the closing after
// UntilClosed.
class GachaScreenTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/managers/ManagerPowersMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/collectibles/GachaRewards");
        options.m_Scene = "ManagerPowersMap";
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        RunFrames(2);
        // The contexts are read through a static call, so one left from earlier would make
        // ContainsContext true before the screen has closed.
        SalesOffersManager::ClearTriggeredContexts();
        // Both script functions are recorded so a test can tell whether, and how many times, the
        // closing screen read each count.
        Script().Record({"GetCustomersServed", "GetSpecialCustomersServed"});
        Bus().Record<GameEvents::ManagerAvailabilityChanged>();
        Bus().Record<GameEvents::CollectibleLevelChanged>();
        Bus().Record<GameEvents::UpdateStationEvent>();
        Bus().Record<GameEvents::ActCompletePresentationEndedEvent>();
        Bus().Record<GameEvents::CheckMilestoneProgressEvent>();
        Bus().Record<GameEvents::GachaBoxOpenedEvent>();
        Bus().Record<GameEvents::CurrencyEnableUpdates>();
    }

    // The screen pushed and its box opened: the first card shows.
    bool UntilBoxOpened()
    {
        GachaScreen* gacha = Gacha();
        // The null check comes first because the lambda uses the pointer unchecked. CanTap is
        // polled last, since the screen is already shown while the box still plays.
        return gacha != nullptr && UntilShown("GachaScreen") &&
               FramesUntil([gacha] { return gacha->CanTap(); });
    }

    // Frames until the screen has popped out.
    bool UntilClosed()
    {
        // Waiting for IsPushed alone is not enough: the cards are removed only once the pop
        // transition is over, and tests check for that straight afterwards.
        return FramesUntil(
            [] { return Gacha() != nullptr && !Gacha()->IsPushed() && !Gacha()->IsTransitioning(); });
    }

    // Returns the first of the three controls that can be pressed, or an empty string when none
    // can. The order matters: a boost card shows the tap-anywhere control together with its
    // collect button, so Close has to be asked last or it would hide the more specific answer.
    static std::string TapTarget()
    {
        for (const char* path : {"GachaScreen/ManagerClose", "GachaScreen/Collect", "GachaScreen/Close"})
            if (Marquee::Player::TapDriver::CheckRegistered(path).Pressable)
                return path;
        return std::string();
    }
};

// ---- the cards, case by case ----------------------------------------------------------------------

struct CardExpectation
{
    Kind m_Kind;
    // The id the card reports, which can differ from the id that was raised: "Manager_mgr_ava" is
    // shown as "mgr_ava", and the product "test_daily_col" as the collectible "test_col_c".
    std::string m_RewardID;
    // The text path under the card, and what it reads once the card shows (empty path: none checked).
    std::string m_TextPath;
    // With a path set, an empty text is itself an expectation: the boost cards of a feature must
    // read "" where a bought box shows "1/3".
    std::string m_Text;
    // The card's title as shown; empty: the title stays hidden.
    std::string m_Title;
    // The control the player taps on this card.
    std::string m_Tap;
    // Collectibles: copies left, index and total of the tally.
    int m_CopiesLeft = 0;
    // The index counts from one over all collectible cards of the opening and not per id. After
    // three copies of test_col_c, the single test_col_d is 4 of 4 with one copy left.
    int m_TallyIndex = 0;
    // Zero means the tally is not checked for this card, as in the daily reward case.
    int m_TallyTotal = 0;
};

// One opening of the screen: what is raised, the cards it must give, and the events and offers
// that must follow. The rows are filled by position, so a new field has to go into every row at
// the same place.
struct RewardCase
{
    const char* m_Name;
    // Chooses the event that is raised. A purchase carries the ids as a JSON array, a presentation
    // as a vector of strings. The daily flag and the act title travel only with a presentation, so
    // they have no effect in a purchase row.
    bool m_Purchase;
    std::vector<std::string> m_Rewards;
    bool m_Daily;
    std::string m_Act;
    // Expected cards in the order they are shown. There can be fewer than rewards, because some
    // rewards are merged and unknown ones are dropped.
    std::vector<CardExpectation> m_Cards;
    // This count and the two below are compared once the box has opened and before any card is
    // tapped.
    std::size_t m_ManagerAvailability;
    // Counted per distinct collectible and not per copy: three of test_col_c and one of test_col_d
    // give 2.
    std::size_t m_CollectibleLevel;
    std::size_t m_StationEvents;
    // Set exactly for the row with an act title. This flag and the two below are checked after the
    // screen has closed.
    bool m_ActEnded;
    // Expected when at least one manager was presented. A manager that was dropped does not count,
    // as the last row shows.
    bool m_MilestoneCheck;
    bool m_DailyOffers;
    // A warning the opening logs ("" for none).
    std::string m_Logged;
};

const std::string TAP_ANYWHERE = "GachaScreen/Close";
const std::string MANAGER_CLOSE = "GachaScreen/ManagerClose";
const std::string BOOST_COLLECT = "GachaScreen/Collect";

// Builds the expected text with BigNumber, so the cash rows follow its number format instead of
// repeating it by hand.
std::string Plus(double amount)
{
    return "+" + BigNumber(amount).ToString();
}

// The rows fix which repeated rewards share a card. Currency and served customers add up, so two
// of test_cash_100 give one card reading Plus(200), while boosts and collectibles keep one card
// per copy. Tally numbers left out at the end of a card fall back to zero.
std::vector<RewardCase> RewardCases()
{
    return {
        {"AManagerAndTheSameCurrencyTwice",
         false,
         {"Manager_mgr_ava", "test_cash_100", "test_cash_100"},
         false,
         "",
         {{Kind::Manager, "mgr_ava", "/Manager/Name", "Ava", "", MANAGER_CLOSE},
          {Kind::Other, "test_cash_100", "/Other/Quantity", Plus(200), "", TAP_ANYWHERE}},
         1,
         0,
         0,
         false,
         true,
         false,
         ""},
        {"ThreeCopiesOfOneCollectibleAndOneOfAnother",
         false,
         {"test_col_c", "test_col_c", "test_col_c", "test_col_d"},
         false,
         "",
         {{Kind::Collectible, "test_col_c", "/Collectible/Tally", "x3  1/4", "", TAP_ANYWHERE, 3, 1, 4},
          {Kind::Collectible, "test_col_c", "/Collectible/Tally", "x2  2/4", "", TAP_ANYWHERE, 2, 2, 4},
          {Kind::Collectible, "test_col_c", "/Collectible/Tally", "x1  3/4", "", TAP_ANYWHERE, 1, 3, 4},
          {Kind::Collectible, "test_col_d", "/Collectible/Tally", "x1  4/4", "", TAP_ANYWHERE, 1, 4, 4}},
         0,
         2,
         0,
         false,
         false,
         false,
         ""},
        {"ABoughtBoxOfThreeBoostsCountsThem",
         true,
         {"earnings_2x", "speed_2x", "earnings_2x"},
         false,
         "",
         {{Kind::Boost, "earnings_2x", "/Boost/Counter", "1/3", "", BOOST_COLLECT},
          {Kind::Boost, "speed_2x", "/Boost/Counter", "2/3", "", BOOST_COLLECT},
          {Kind::Boost, "earnings_2x", "/Boost/Counter", "3/3", "", BOOST_COLLECT}},
         0,
         0,
         0,
         false,
         false,
         false,
         ""},
        {"TheSameBoostsPresentedByAFeatureShowNoCounter",
         false,
         {"earnings_2x", "speed_2x", "earnings_2x"},
         false,
         "",
         {{Kind::Boost, "earnings_2x", "/Boost/Counter", "", "", BOOST_COLLECT},
          {Kind::Boost, "speed_2x", "/Boost/Counter", "", "", BOOST_COLLECT},
          {Kind::Boost, "earnings_2x", "/Boost/Counter", "", "", BOOST_COLLECT}},
         0,
         0,
         0,
         false,
         false,
         false,
         ""},
        {"AStationOfAnotherMapShowsItsCardOnly",
         false,
         {"test_stand_other"},
         false,
         "",
         {{Kind::Other, "test_stand_other", "/Other/Quantity", "+1", "", TAP_ANYWHERE}},
         0,
         0,
         0,
         false,
         false,
         false,
         ""},
        {"AStationOfThisMapIsReportedBought",
         false,
         {"test_stand_here"},
         false,
         "",
         {{Kind::Other, "test_stand_here", "/Other/Quantity", "+1", "", TAP_ANYWHERE}},
         0,
         0,
         1,
         false,
         false,
         false,
         ""},
        {"AnActTitleShowsOnEveryCardButTheCollectibles",
         false,
         {"Manager_mgr_bo", "earnings_2x", "gems_80", "test_col_d"},
         false,
         "Act 3: Encore",
         {{Kind::Manager, "mgr_bo", "", "", "Act 3: Encore", MANAGER_CLOSE},
          {Kind::Boost, "earnings_2x", "", "", "Act 3: Encore", BOOST_COLLECT},
          {Kind::Other, "gems_80", "/Other/Quantity", "+80", "Act 3: Encore", TAP_ANYWHERE},
          {Kind::Collectible, "test_col_d", "", "", "", TAP_ANYWHERE, 1, 1, 1}},
         1,
         1,
         0,
         true,
         true,
         false,
         ""},
        {"ADailyRewardOfACollectibleProductClosesWithItsOffers",
         false,
         {"test_daily_col", "gems_80"},
         true,
         "",
         {{Kind::Collectible, "test_col_c", "/Collectible/Name", "test_col_c", "", TAP_ANYWHERE},
          {Kind::Other, "gems_80", "/Other/Quantity", "+80", "", TAP_ANYWHERE}},
         0,
         1,
         0,
         false,
         false,
         true,
         ""},
        // Served customers granted twice add up on one card, as a currency does.
        {"TheSameServedCustomersTwiceAddUp",
         false,
         {"test_served", "test_served"},
         false,
         "",
         {{Kind::Other, "test_served", "/Other/Quantity", "+100", "", TAP_ANYWHERE}},
         0,
         0,
         0,
         false,
         false,
         false,
         ""},
        {"RewardsTheCatalogLacksGetNoCardTheRestAreShown",
         false,
         {"no_such_reward", "test_untyped", "test_cash_100", "Manager_mgr_nobody"},
         false,
         "",
         {{Kind::Other, "test_cash_100", "/Other/Quantity", Plus(100), "", TAP_ANYWHERE}},
         0,
         0,
         0,
         false,
         false,
         false,
         "no_such_reward"},
    };
}

class GachaRewardCaseTest : public GachaScreenTest, public ::testing::WithParamInterface<RewardCase>
{
};

// Raises the row's rewards, checks what the opening did, then walks the cards with one tap each
// and checks what the closing did. The loop takes exactly one tap per card, so a card that needed
// two, or a tap that skipped one, fails at the next Shown check.
TEST_P(GachaRewardCaseTest, PresentsEachRewardOnItsCardOneTapAtATime)
{
    const RewardCase& c = GetParam();
    // The capture has to exist before the event is raised, since the warning about a missing
    // reward is logged while the screen opens.
    Engine::LogCapture log;
    if (c.m_Purchase)
    {
        QSDK::JSONNode rewards = QSDK::JSONNode::ParseJSON("[]");
        std::string json = "[";
        // Joins the ids into an array text, for example ["earnings_2x","speed_2x"]. The ids are
        // not escaped, so a row must not use quotes or backslashes in them.
        for (std::size_t i = 0; i < c.m_Rewards.size(); ++i)
            json += (i > 0 ? ",\"" : "\"") + c.m_Rewards[i] + "\"";
        rewards = QSDK::JSONNode::ParseJSON(json + "]");
        EventManager::Raise(GameEvents::GachaPurchasedEvent("ManagerBox_Cash", rewards, "boost", false));
    }
    else
    {
        EventManager::Raise(GameEvents::GachaPresentationEvent(c.m_Rewards, c.m_Daily, false, "", c.m_Act));
    }
    ASSERT_TRUE(UntilBoxOpened()) << ViewText();
    GachaScreen* gacha = Gacha();
    EXPECT_EQ(Bus().Count<GameEvents::GachaBoxOpenedEvent>(), 1u) << "the box's clip opened it";
    // The list is a local copy of pointers taken while the screen is open. The cards go away with
    // the pop, so nothing after UntilClosed may use these pointers; the later check asks the
    // screen for its count instead.
    const std::vector<GachaRewardDisplay*> cards = gacha->Cards();
    // This must be fatal, because the loop below uses the same index for the shown cards and the
    // expected ones.
    ASSERT_EQ(cards.size(), c.m_Cards.size()) << ViewText();
    EXPECT_EQ(Bus().Count<GameEvents::ManagerAvailabilityChanged>(), c.m_ManagerAvailability);
    EXPECT_EQ(Bus().Count<GameEvents::CollectibleLevelChanged>(), c.m_CollectibleLevel);
    EXPECT_EQ(Bus().Count<GameEvents::UpdateStationEvent>(), c.m_StationEvents);
    if (!c.m_Logged.empty())
    {
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.m_Logged));
    }

    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        const CardExpectation& e = c.m_Cards[i];
        SCOPED_TRACE("card " + std::to_string(i));
        ASSERT_TRUE(Shown(CardPath(i))) << ViewText();
        for (std::size_t other = 0; other < cards.size(); ++other)
        {
            if (other != i)
            {
                EXPECT_FALSE(Shown(CardPath(other))) << "one card at a time";
            }
        }
        EXPECT_EQ(cards[i]->GetKind(), e.m_Kind);
        EXPECT_EQ(cards[i]->RewardID(), e.m_RewardID);
        if (!e.m_TextPath.empty())
        {
            EXPECT_EQ(TextAt(CardPath(i) + e.m_TextPath), e.m_Text);
        }
        if (e.m_Title.empty())
        {
            EXPECT_FALSE(Shown(CardPath(i) + "/Title"));
        }
        else
        {
            EXPECT_EQ(TextAt(CardPath(i) + "/Title"), e.m_Title);
        }
        if (e.m_Kind == Kind::Collectible && e.m_TallyTotal > 0)
        {
            EXPECT_EQ(cards[i]->CollectibleCopiesLeft(), e.m_CopiesLeft);
            EXPECT_EQ(cards[i]->CollectibleTallyIndex(), e.m_TallyIndex);
            EXPECT_EQ(cards[i]->CollectibleTallyTotal(), e.m_TallyTotal);
        }
        // On a manager card a tap elsewhere must not advance. All other kinds keep this control,
        // including the boost cards with their own button.
        EXPECT_EQ(Shown(TAP_ANYWHERE), e.m_Kind != Kind::Manager)
            << "a manager card closes by its own control";
        ASSERT_EQ(TapTarget(), e.m_Tap) << ViewText();
        ASSERT_TRUE(TapRegistered(e.m_Tap)) << ViewText();
        // One frame lets the tap take effect, so the next round finds the next card already shown.
        RunFrames(1);
    }
    ASSERT_TRUE(UntilClosed()) << ViewText();
    EXPECT_EQ(gacha->CardCount(), 0u) << "the cards go once the screen has popped out";
    // The flag becomes an exact count, so an event raised twice fails as well as one that is
    // missing.
    EXPECT_EQ(Bus().Count<GameEvents::ActCompletePresentationEndedEvent>(), c.m_ActEnded ? 1u : 0u);
    EXPECT_EQ(Bus().Count<GameEvents::CheckMilestoneProgressEvent>(), c.m_MilestoneCheck ? 1u : 0u);
    EXPECT_EQ(ContainsContext("CloseDailyReward"), c.m_DailyOffers);
    // Only a row that expects a station event reads the record, since front() on an empty list is
    // undefined.
    if (c.m_StationEvents > 0)
    {
        const GameEvents::UpdateStationEvent& bought =
            Bus().Records<GameEvents::UpdateStationEvent>().front();
        EXPECT_EQ(bought.m_StationId, "TestStand");
        // The event carries a zero-based index, so it is one less than the station's count: with a
        // count of 3 it would be 2.
        EXPECT_EQ(bought.m_StationIndex,
                  static_cast<int>(MapsTuning::CurrentMap()->GetStation("TestStand")->GetCount() - 1));
    }
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Rewards, GachaRewardCaseTest, ::testing::ValuesIn(RewardCases()),
                         [](const ::testing::TestParamInfo<RewardCase>& tested)
                         { return std::string(tested.param.m_Name); });

// ---- the box and the back key ---------------------------------------------------------------------

// The back key does nothing while the box plays; once it has opened, it advances as a tap does.
TEST_F(GachaScreenTest, TheBackKeyWaitsForTheBoxThenAdvancesLikeATap)
{
    EventManager::Raise(GameEvents::GachaPresentationEvent(
        std::vector<std::string>{"test_cash_100", "gems_80"}, false, false, "", ""));
    ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
    GachaScreen* gacha = Gacha();
    ASSERT_FALSE(gacha->CanTap()) << "the box is still playing";
    // Holds the key for one frame and releases it for another, so each call is a separate press.
    const auto back = [this]
    {
        Engine::Input::PressKey(Engine::KeyCode::Escape);
        RunFrames(1);
        Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
        RunFrames(1);
    };
    back();
    EXPECT_EQ(gacha->TapCount(), 0);
    EXPECT_TRUE(gacha->IsPushed());
    ASSERT_TRUE(FramesUntil([gacha] { return gacha->CanTap(); }));
    // The opening of the box counts as the first step although the player has not tapped. The
    // counter is therefore 1 on the first card and 2 after the first accepted press.
    EXPECT_EQ(gacha->TapCount(), 1);
    EXPECT_TRUE(Shown(CardPath(0)));
    back();
    EXPECT_EQ(gacha->TapCount(), 2);
    EXPECT_FALSE(Shown(CardPath(0)));
    EXPECT_TRUE(Shown(CardPath(1)));
    back();
    EXPECT_TRUE(UntilClosed()) << "the back key after the last card closes the screen";
}

// A tap during the box is ignored; with no rewards, the first tap after it closes the screen.
TEST_F(GachaScreenTest, WithoutRewardsOnlyTheBoxShowsAndTheFirstTapAfterItCloses)
{
    EventManager::Raise(
        GameEvents::GachaPurchasedEvent("ManagerBox_Cash", QSDK::JSONNode::ParseJSON("[]"), "", false));
    ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
    GachaScreen* gacha = Gacha();
    EXPECT_TRUE(gacha->ShowsBox());
    // The control can already be pressed while the box plays, so the tap itself succeeds; it is
    // the screen that disregards it.
    ASSERT_TRUE(TapRegistered(TAP_ANYWHERE));
    RunFrames(2);
    EXPECT_TRUE(gacha->IsPushed()) << "a tap while the box plays is ignored";
    ASSERT_TRUE(FramesUntil([gacha] { return gacha->CanTap(); }));
    // CanTap turns true even with no card to show, which lets the next tap close the empty screen.
    EXPECT_EQ(gacha->CardCount(), 0u);
    ASSERT_TRUE(TapRegistered(TAP_ANYWHERE));
    EXPECT_TRUE(UntilClosed());
}

// A record that asks for the delay opens the screen half a second later.
TEST_F(GachaScreenTest, TheDelayHoldsThePushForHalfASecond)
{
    EventManager::Raise(
        GameEvents::GachaPresentationEvent(std::vector<std::string>{"gems_80"}, false, true, "", ""));
    GachaScreen* gacha = Gacha();
    ASSERT_NE(gacha, nullptr);
    // The two waits bracket the half second: at 0.4 seconds the screen must still be inactive, at
    // 0.6 it must be active.
    RunSeconds(0.4f);
    EXPECT_FALSE(gacha->IsPushed()) << "still waiting";
    EXPECT_FALSE(gacha->GetGameObject()->GetActiveInHierarchy());
    RunSeconds(0.2f);
    EXPECT_TRUE(gacha->GetGameObject()->GetActiveInHierarchy()) << "pushed after the wait";
    ASSERT_TRUE(UntilBoxOpened());
    EXPECT_EQ(TextAt(CardPath(0) + "/Other/Quantity"), "+80");
}

// ---- closing --------------------------------------------------------------------------------------

// Once popped out the screen lets the views catch up in a fixed order, once per opening: the currency
// views paused, every amount fetched again, milestone and challenge presentations ended, the daily
// reward's offers, the currency views resumed, the milestone check for a manager, then the customers
// served read again.
TEST_F(GachaScreenTest, TheClosingSideEffectsRunInOrderOncePerOpening)
{
    std::vector<std::string> order;
    std::vector<EventManager::EventListenerHandle> handles;
    // Each entry also records what had already happened when its event arrived. The suffix about
    // the offers appears from CustomersEnable on, which places the offers between ChallengeClaimed
    // and CustomersEnable. No expected entry has the suffix about the served count, which proves
    // that this read comes after all of them.
    const auto note = [&order, this](const std::string& name)
    {
        std::string entry = name;
        if (ContainsContext("CloseDailyReward"))
            entry += " (after the offers)";
        if (!Script().Calls("GetCustomersServed").empty())
            entry += " (after the served count)";
        order.push_back(entry);
    };
    handles.push_back(EventManager::AddListener<GameEvents::CurrencyCustomersDisableUpdates>(
        EventManager::EventDelegate<GameEvents::CurrencyCustomersDisableUpdates>(
            [&](const GameEvents::CurrencyCustomersDisableUpdates&) { note("CustomersDisable"); })));
    handles.push_back(EventManager::AddListener<GameEvents::CurrencyDisableUpdates>(
        EventManager::EventDelegate<GameEvents::CurrencyDisableUpdates>(
            [&](const GameEvents::CurrencyDisableUpdates&) { note("CurrencyDisable"); })));
    handles.push_back(EventManager::AddListener<GameEvents::MilestoneRewardPresentationEndedEvent>(
        EventManager::EventDelegate<GameEvents::MilestoneRewardPresentationEndedEvent>(
            [&](const GameEvents::MilestoneRewardPresentationEndedEvent&) { note("MilestoneEnded"); })));
    handles.push_back(EventManager::AddListener<GameEvents::ChallengeClaimedEvent>(
        EventManager::EventDelegate<GameEvents::ChallengeClaimedEvent>(
            [&](const GameEvents::ChallengeClaimedEvent&) { note("ChallengeClaimed"); })));
    handles.push_back(EventManager::AddListener<GameEvents::CurrencyCustomersEnableUpdates>(
        EventManager::EventDelegate<GameEvents::CurrencyCustomersEnableUpdates>(
            [&](const GameEvents::CurrencyCustomersEnableUpdates&) { note("CustomersEnable"); })));
    handles.push_back(EventManager::AddListener<GameEvents::CurrencyEnableUpdates>(
        EventManager::EventDelegate<GameEvents::CurrencyEnableUpdates>(
            [&](const GameEvents::CurrencyEnableUpdates&) { note("CurrencyEnable"); })));
    handles.push_back(EventManager::AddListener<GameEvents::CheckMilestoneProgressEvent>(
        EventManager::EventDelegate<GameEvents::CheckMilestoneProgressEvent>(
            [&](const GameEvents::CheckMilestoneProgressEvent&) { note("MilestoneCheck"); })));
    handles.push_back(EventManager::AddListener<GameEvents::ActCompletePresentationEndedEvent>(
        EventManager::EventDelegate<GameEvents::ActCompletePresentationEndedEvent>(
            [&](const GameEvents::ActCompletePresentationEndedEvent&) { note("ActEnded"); })));

    // One opening with a manager, served customers, the daily flag and an act title, so that every
    // optional effect of the closing takes part in the order.
    EventManager::Raise(GameEvents::GachaPresentationEvent(
        std::vector<std::string>{"Manager_mgr_cy", "test_served"}, true, false, "", "Act 9: Finale"));
    ASSERT_TRUE(UntilBoxOpened()) << ViewText();
    EXPECT_TRUE(order.empty()) << "nothing runs before the close";
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(UntilClosed());
    // The extra frames let the last steps finish and would also expose an effect that runs a
    // second time.
    RunFrames(30);
    // The end of the act presentation comes first, before the currency views are paused.
    const std::vector<std::string> expected{"ActEnded",
                                            "CustomersDisable",
                                            "CurrencyDisable",
                                            "MilestoneEnded",
                                            "ChallengeClaimed",
                                            "CustomersEnable (after the offers)",
                                            "CurrencyEnable (after the offers)",
                                            "MilestoneCheck (after the offers)"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Script().Calls("GetCustomersServed").size(), 1u) << "read last, once";
    // The reward grants ordinary customers, so the special count is not fetched.
    EXPECT_TRUE(Script().Calls("GetSpecialCustomersServed").empty());
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersServed(), Call("GetCustomersServed").GetLong())
        << "the map holds the script's count";

    // A second opening runs them again, once more.
    order.clear();
    // The recorded script calls are not cleared between the openings, so the earlier number is
    // kept and must stay the same.
    const std::size_t served = Script().Calls("GetCustomersServed").size();
    EventManager::Raise(
        GameEvents::GachaPresentationEvent(std::vector<std::string>{"gems_80"}, false, false, "", ""));
    ASSERT_TRUE(UntilBoxOpened()) << ViewText();
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(UntilClosed());
    RunFrames(30);
    // Matches by prefix because the offer context and the served call from the first opening are
    // still recorded, so entries of this round carry both suffixes.
    const auto count = [&order](const std::string& name)
    {
        return std::count_if(order.begin(), order.end(),
                             [&name](const std::string& e) { return e.starts_with(name); });
    };
    EXPECT_EQ(count("CustomersDisable"), 1);
    EXPECT_EQ(count("CurrencyEnable"), 1);
    EXPECT_EQ(count("MilestoneCheck"), 0) << "no manager this time";
    EXPECT_EQ(count("ActEnded"), 0) << "no act this time";
    EXPECT_EQ(Script().Calls("GetCustomersServed").size(), served) << "no served reward this time";
    for (EventManager::EventListenerHandle& handle : handles)
        handle.Remove();
}

// A manager that the current map lacks is logged and left out; no exception leaves the screen, and the
// rest of the box is presented.
TEST_F(GachaScreenTest, AManagerTheMapLacksIsLeftOutAndTheRestIsPresented)
{
    Engine::LogCapture log;
    EventManager::Raise(GameEvents::GachaPurchasedEvent(
        "ManagerBox_Cash", QSDK::JSONNode::ParseJSON(R"(["Manager_mgr_zed", "gems_80"])"), "", false));
    ASSERT_TRUE(UntilBoxOpened()) << ViewText();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Manager_mgr_zed"));
    // The count is fixed at one before the ids are compared, so the missing manager has left no
    // empty card behind.
    ASSERT_EQ(Gacha()->CardCount(), 1u);
    EXPECT_EQ(Gacha()->RewardIDs(), (std::vector<std::string>{"gems_80"}));
    // The dropped manager must not be announced as available either.
    EXPECT_EQ(Bus().Count<GameEvents::ManagerAvailabilityChanged>(), 0u);
    EXPECT_TRUE(Shown(TAP_ANYWHERE));
    ASSERT_TRUE(TapThroughRewards());
}
} // namespace

namespace
{
// A served-customers reward is granted by the script's grant table onto the map's counter (a special one
// onto both counters), and a count that is not a number is refused; the screen
// presents the two grants on one card and, closing, hands the map the script's count.
TEST_F(GachaScreenTest, ServedCustomersGrantedTwiceReachTheMapsCountWhenTheScreenCloses)
{
    // Registers a small script function around store.check_item. An item that can be granted gives
    // no message, which the wrapper turns into an empty string; any other text is the reason for
    // the refusal.
    RunScript("import qsdk\n@qsdk.function('TestCheckServedItem')\ndef _check(item_id):\n"
              "    from features import store\n    return store.check_item(item_id) or ''\n");
    EXPECT_EQ(Call("TestCheckServedItem", {QSDK::Param("test_served")}).GetString(), "");
    EXPECT_NE(Call("TestCheckServedItem", {QSDK::Param("test_served_bad")}).GetString(), "")
        << "a count that is not a number cannot be granted";
    // Both counters are read first and all later checks are differences, so the test does not
    // depend on the counts the map starts with.
    const std::int64_t before = Call("GetCustomersServed").GetLong();
    const std::int64_t specialBefore = Call("GetSpecialCustomersServed").GetLong();
    // Each grant adds 50, so the two together move the counter by 100.
    RunCommand("from features import store\nstore.grant_item(team, 'test_served')\nstore.grant_item(team, 'test_served')");
    EXPECT_EQ(Call("GetCustomersServed").GetLong(), before + 100);
    EXPECT_EQ(Call("GetSpecialCustomersServed").GetLong(), specialBefore) << "not special customers";
    // Special customers count on both counters.
    RunCommand("from features import store\nstore.grant_item(team, 'test_served_special')");
    // The special reward adds 7 to both counters: 100 + 7 = 107 on the general one and 7 on the
    // special one.
    EXPECT_EQ(Call("GetCustomersServed").GetLong(), before + 107);
    EXPECT_EQ(Call("GetSpecialCustomersServed").GetLong(), specialBefore + 7);
    // The event only presents rewards that the script has already granted, so raising it must not
    // add the customers again.
    EventManager::Raise(GameEvents::GachaPresentationEvent(std::vector<std::string>{"test_served", "test_served"},
                                                           false, false, "", ""));
    ASSERT_TRUE(UntilBoxOpened()) << ViewText();
    ASSERT_EQ(Gacha()->CardCount(), 1u);
    EXPECT_EQ(TextAt(CardPath(0) + "/Other/Quantity"), "+100");
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(UntilClosed());
    RunFrames(30);
    // The card reads +100 but the map must end at +107. This shows that the map takes over the
    // script's total, which includes the special customers, and does not add up the amounts on the
    // cards.
    EXPECT_EQ(MapsTuning::CurrentMap()->NumberOfCustomersServed(), before + 107);
}
} // namespace
