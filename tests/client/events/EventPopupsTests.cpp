// The event offer screen, the reward-info popup and the boost box odds on the game-screen fixture:
// the offer screen and the odds opened by their screen ids as their openers open them, the info popup
// by the bus records the milestone screens and boost rows raise; all used by taps. The overlay
// EventPopupsMap adds the offers, a box whose chances add up to 0 and the products of the purchase
// cases; the schedule is EventMilestones.json with a title on its main event.

#include "support/GameScreenWorld.h"

#include "events/EventBoostGachaInfo.h"
#include "events/EventOfferDisplay.h"
#include "events/EventRewardInfoType.h"
#include "events/EventsManager.h"

#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "support/NativeAnalytics.h"
#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
namespace fs = std::filesystem;

// Start time given to the fixture, so the countdowns begin from a fixed moment and MoveServerTime
// steps on from it.
constexpr std::int64_t T0 = 1'700'000'000;

// Fixture for the three popups. A test opens a screen or raises a record, taps it, and then reads
// three things: the view's texts and colours, the script commands recorded, and the bus records
// counted. EventsManager keeps static state that outlives a test, so it is reset both before the
// world is built and before it is torn down.
class EventPopupsTest : public ParkTest::GameScreenWorld
{
protected:
    // Keeps the base options and appends the overlay behind those already listed.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventPopupsMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so it has to be
        // asked about here, before the package folder is used.
        if (HasFatalFailure())
            return;
        nlohmann::json schedule = nlohmann::json::parse(
            std::ifstream(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestones.json"));
        // The title is a localization id, not the text shown. A later test expects "EVENT REWARD"
        // without the underscore, which holds only if the id is localized before it is
        // upper-cased.
        schedule["Events"]["ev_main"]["title"] = "EVENT_REWARD";
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        // Removing the entry first makes the stream create a new file. Were the path a link,
        // writing straight through it would change the file it points to.
        fs::remove(file);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the tuning is retrieved below.
        std::ofstream(file) << schedule.dump();
        // Tuning is retrieved after the schedule has been replaced, or the client would go on with
        // what it had read before. The views follow the tuning.
        Call("RetrieveTuning");
        Call("RetrieveViews");
        // Recording is asked for by type, before any test raises something; Presented and the
        // counts in the tests read these records.
        Bus().Record<GameEvents::GachaPresentationEvent>();
        Bus().Record<GameEvents::StoreRefreshEvent>();
        Bus().Record<GameEvents::MilestoneRewardPresentationEndedEvent>();
        // The two commands whose calls the purchase tests count and whose arguments they read.
        Script().Record({"CommandPurchaseProduct", "CommandSetSalesOfferPurchase"});
    }
    void TearDown() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    // Enters an event in three steps that build on each other: the script's current event, then
    // the map, then the manager. The closing assertion shows that the manager took the event named
    // by the key.
    void Enter(const std::string& key)
    {
        Call("CommandSetCurrentEvent", {key});
        MapsTuning::SetCurrentMap();
        EventsManager::Initialize();
        ASSERT_TRUE(EventsManager::IsInSpecificEvent(key));
    }
    static std::shared_ptr<CatalogProduct> Product(const std::string& id) { return Catalog::GetProduct(ProductID(id)); }
    // The offer id chooses the timer, header and colours, the product chooses the price and the
    // reward rows, so a test can pair one offer with several products. A failed assertion here
    // returns from this helper only; the test is marked failed but runs on.
    void OpenOffer(const std::string& offerID, const std::string& productID)
    {
        OpenScreen("EventOfferDisplay", {offerID, Product(productID)});
        ASSERT_TRUE(UntilShown("EventOfferDisplay")) << ViewText();
    }
    // Takes a path below the popups' Screens object. A missing object or one without an Image
    // gives -1 in each channel, which matches no real colour, so a wrong path fails the comparison
    // instead of passing by chance.
    static Engine::Color ColorAt(const std::string& path)
    {
        const Engine::GameObject* object = Find("ScreenCanvas/Popups/Screens/" + path);
        const auto* image = object != nullptr ? object->GetComponent<Engine::UI::Image>() : nullptr;
        return image != nullptr ? image->GetColor() : Engine::Color(-1, -1, -1, -1);
    }
    // The tolerance is smaller than one step of a 0 to 255 channel (1/255 is about 0.0039), so
    // neighbouring colour values still count as different while float rounding does not.
    static bool SameColor(Engine::Color a, Engine::Color b)
    {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
               std::abs(a.a - b.a) < 1e-3f;
    }
    // Joins the reward ids of the recorded presentations into one list in the order raised. How
    // many records they came in is lost, so clear the bus first when only one purchase is meant.
    std::vector<std::string> Presented()
    {
        std::vector<std::string> ids;
        for (const auto& e : Bus().Records<GameEvents::GachaPresentationEvent>())
            ids.insert(ids.end(), e.m_rewardsList.begin(), e.m_rewardsList.end());
        return ids;
    }
    // Raises the record rather than opening the screen, so the listener that opens the popup is
    // tested as well. An empty reward id sends a null catalog item, and the close callback is
    // moved into the record.
    void ShowInfo(EventRewardInfoType type, const std::string& rewardID, const std::string& thresholdType,
                  std::int64_t threshold, std::function<void()> close = nullptr)
    {
        std::shared_ptr<CatalogItem> item = rewardID.empty() ? nullptr : Catalog::GetItem(rewardID);
        EventManager::Raise(
            GameEvents::EventRewardInfoEvent(rewardID, item, threshold, type, thresholdType, std::move(close)));
        ASSERT_TRUE(UntilShown("EventRewardInfo")) << ViewText();
    }
    // Frames until the screen has popped out whole (its object hidden and its animation over).
    bool UntilGone(const std::string& screen)
    {
        // The reference is looked up once, before the frames run; a screen with no reference
        // counts as gone. Being hidden is not enough, since a screen still in transition could
        // disturb the next push of the same screen.
        const ScreenBase* shown = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + screen)->Reference();
        return FramesUntil([&] { return shown == nullptr || (!Shown(screen) && !shown->IsTransitioning()); }, 300);
    }
    // Taps the screen's close button and waits until it has popped out.
    void CloseScreen(const std::string& screen)
    {
        ASSERT_TRUE(Tap(screen + "/Close"));
        ASSERT_TRUE(UntilGone(screen)) << ViewText();
    }
    // For use after a purchase that presents something. It waits for the presentation to be gone
    // so that the next tap or close is made on the offer screen.
    void TapThroughPresentation()
    {
        ASSERT_TRUE(TapThroughRewards()) << ViewText();
        ASSERT_TRUE(UntilGone("GachaScreen")) << ViewText();
    }
    void CloseInfo() { CloseScreen("EventRewardInfo"); }
};

// ---- event offer screen -----------------------------------------------------------------------------

TEST_F(EventPopupsTest, AnOfferWithTimeLeftCountsDownInItsColoursAndClosesItselfAtZero)
{
    // The trigger has to come before the screen is opened, because it starts the time that the
    // label then shows as 2:00.
    Call("CommandTriggerSalesOffer", {"t_timed", "Ctx"});
    OpenOffer("t_timed", "weekend_bundle");
    EXPECT_EQ(TextAt("EventOfferDisplay/Name"), Product("weekend_bundle")->Name());
    EXPECT_EQ(TextAt("EventOfferDisplay/Buy/Price"), Product("weekend_bundle")->ToString());
    EXPECT_TRUE(Shown("EventOfferDisplay/Timer"));
    EXPECT_EQ(TextAt("EventOfferDisplay/Timer/Label"), "2:00");
    EXPECT_TRUE(SameColor(ColorAt("EventOfferDisplay/Backing"), {1.0f, 0.0f, 0.2f, 1.0f}));
    // One row per reward of the bundle, in its order, the first with rays, all in the panel colour.
    const std::vector<std::string> rows = {"ticket_gold", "tickets_silver_3"};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const std::string row = "EventOfferDisplay/Rewards/" + rows[i];
        EXPECT_TRUE(Shown(row)) << row << "\n" << ViewText();
        EXPECT_EQ(Shown(row + "/Rays"), i == 0) << row;
        EXPECT_TRUE(SameColor(ColorAt(row), {0.0f, 1.0f, 0.0f, 1.0f})) << row;
        EXPECT_EQ(TextAt(row + "/Header/Title"), Catalog::GetItem(rows[i])->Name()) << row;
    }
    EXPECT_FALSE(Shown("EventOfferDisplay/Rewards/ticket_gold/Count")) << "an inventory item shows no count";
    EXPECT_TRUE(Shown("EventOfferDisplay/Rewards/ticket_gold/AssistantIcon"));
    EXPECT_FALSE(Shown("EventOfferDisplay/Rewards/ticket_gold/CurrencyIcon"));

    // The offer runs for 120 seconds. After 60 the label reads 1:00, after 120 the screen is still
    // open, and only at 121 does it close, so the end itself still belongs to the offer. The
    // frames in between let the screen read the moved time.
    MoveServerTime(60);
    RunFrames(2);
    EXPECT_EQ(TextAt("EventOfferDisplay/Timer/Label"), "1:00");
    MoveServerTime(60);
    RunFrames(2);
    EXPECT_TRUE(ScreenShown("EventOfferDisplay")) << "a timer whose end is now has not elapsed";
    MoveServerTime(1);
    EXPECT_TRUE(UntilGone("EventOfferDisplay")) << ViewText();

    // Pushed again, the rows are made anew, not added to those of the last push.
    OpenOffer("t_plain", "weekend_bundle");
    RunFrames(2);
    const Engine::GameObject* list = Find("ScreenCanvas/Popups/Screens/EventOfferDisplay/Rewards");
    ASSERT_NE(list, nullptr);
    // Both pushes show weekend_bundle, which has two rows; rows left from the first push would
    // make this 4.
    EXPECT_EQ(list->GetTransform()->GetChildCount(), 2);
}

TEST_F(EventPopupsTest, WithoutTimeTheHeaderTextShowsAndWithoutEitherTheTimerBackingHides)
{
    // This offer is opened without being triggered, so no time is left to show and the header text
    // takes the label's place.
    OpenOffer("t_header", "weekend_bundle");
    EXPECT_TRUE(Shown("EventOfferDisplay/Timer"));
    EXPECT_EQ(TextAt("EventOfferDisplay/Timer/Label"), "Event deal: 2400 gems")
        << "the format id localized, then filled with each argument";
    EXPECT_TRUE(SameColor(ColorAt("EventOfferDisplay/Backing"), EventOfferDisplay::DEFAULT_BACKING));
    CloseScreen("EventOfferDisplay");

    // The second fallback: neither time nor header, so the timer object is hidden whole. The
    // product holds a currency, the counterpart of the inventory item above, which shows an
    // assistant icon and no count.
    OpenOffer("t_plain", "gems_founder_pack");
    EXPECT_FALSE(Shown("EventOfferDisplay/Timer"));
    EXPECT_TRUE(SameColor(ColorAt("EventOfferDisplay/Rewards/gems_500"), EventOfferDisplay::DEFAULT_PANEL));
    EXPECT_TRUE(Shown("EventOfferDisplay/Rewards/gems_500/CurrencyIcon")) << "a currency shows its amount";
    EXPECT_EQ(TextAt("EventOfferDisplay/Rewards/gems_500/Count"), "x500");
    CloseScreen("EventOfferDisplay");

    // Colours that are not "r g b" take the defaults with a warning naming the key; a plain header id.
    Engine::LogCapture log;
    // The capture is made before the screen opens because the warnings are logged during the
    // opening. Both keys are bad, and each has to give a warning of its own.
    OpenOffer("t_bad_colors", "weekend_bundle");
    EXPECT_TRUE(SameColor(ColorAt("EventOfferDisplay/Backing"), EventOfferDisplay::DEFAULT_BACKING));
    EXPECT_TRUE(SameColor(ColorAt("EventOfferDisplay/Rewards/ticket_gold"), EventOfferDisplay::DEFAULT_PANEL));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "t_bad_colors bg_color"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "t_bad_colors panel_color"));
    EXPECT_EQ(TextAt("EventOfferDisplay/Timer/Label"), "Event reward");
}

TEST_F(EventPopupsTest, AnOfferColourIsOnlyThreeNumbersFrom0To255SeparatedBySingleBlanksAreAColour)
{
    // The colour is read only when valid is true; the refused cases leave it at its default.
    struct Case
    {
        const char* json;
        bool valid;
        Engine::Color color;
    };
    // Each number is divided by 255: 51 gives 0.2 and 127.5 gives 0.5, so fractions are allowed.
    // Both ends of the range count, 0 and 255, while -1 and 256 are refused. "1e2" is refused
    // although it would be 100, so exponent notation is not a number here, and a JSON value that
    // is not a string gives no colour at all.
    const Case cases[] = {
        {R"("255 0 51")", true, {1.0f, 0.0f, 0.2f, 1.0f}},
        {R"("0 0 0")", true, {0.0f, 0.0f, 0.0f, 1.0f}},
        {R"("127.5 255 0")", true, {0.5f, 1.0f, 0.0f, 1.0f}},
        {R"("256 0 0")", false, {}},
        {R"("-1 0 0")", false, {}},
        {R"("255 0")", false, {}},
        {R"("255 0 0 0")", false, {}},
        {R"("255  0 0")", false, {}},
        {R"(" 255 0 0")", false, {}},
        {R"("255 0 0 ")", false, {}},
        {R"("red green blue")", false, {}},
        {R"("1e2 0 0")", false, {}},
        {R"("nan 0 0")", false, {}},
        {R"("")", false, {}},
        {R"([255, 0, 0])", false, {}},
        {R"(12)", false, {}},
        {R"(null)", false, {}},
    };
    for (const Case& c : cases)
    {
        // The value is wrapped in an object under "v" so that strings, arrays, bare numbers and
        // null all reach ParseColor as a node in the same way.
        const QSDK::JSONNode value = QSDK::JSONNode::ParseJSON(std::string("{\"v\": ") + c.json + "}").Get("v");
        const std::optional<Engine::Color> color = EventOfferDisplay::ParseColor(value);
        // This must be a fatal check: the optional is dereferenced below and would be empty if a
        // valid colour were refused.
        ASSERT_EQ(color.has_value(), c.valid) << c.json;
        if (c.valid)
        {
            EXPECT_NEAR(color->r, c.color.r, 1e-4) << c.json;
            EXPECT_NEAR(color->g, c.color.g, 1e-4) << c.json;
            EXPECT_NEAR(color->b, c.color.b, 1e-4) << c.json;
            // Alpha is never part of the text, since a fourth number is refused, so it is compared
            // exactly with 1.
            EXPECT_EQ(color->a, 1.0f) << c.json;
        }
    }
}

TEST_F(EventPopupsTest, APurchaseMarksReportsAndPresentsItsGrantsThenRefreshesTheStore)
{
    // Enough premium currency for the script to accept the purchase; the second half of the test
    // sets it to 0 to be refused.
    RunCommand("team['Currencies']['Premium'] = 1000");
    // Reset before the offer is opened, because opening it records the display event that is
    // counted further down.
    MarqueeTest::NativeAnalytics::Reset();
    Call("CommandTriggerSalesOffer", {"t_timed", "Ctx"});
    OpenOffer("t_timed", "weekend_bundle");
    ASSERT_TRUE(Tap("EventOfferDisplay/Buy"));
    RunFrames(2);
    ASSERT_EQ(Script().Calls("CommandPurchaseProduct").size(), 1u);
    ASSERT_EQ(Script().Calls("CommandSetSalesOfferPurchase").size(), 1u);
    // Arguments are recorded as JSON text, which is why the id is expected with its own quotes.
    EXPECT_EQ(Script().Calls("CommandSetSalesOfferPurchase")[0].m_Args, std::vector<std::string>{"\"t_timed\""});
    // The presentation follows the grants and not the rows of the offer screen: cash_1h comes
    // first here, though the screen lists just two rows for this bundle.
    EXPECT_THAT(Presented(), ElementsAre("cash_1h", "ticket_gold", "tickets_silver_3"))
        << "the bundle's grants, as the script granted them";
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u);
    const auto displays = MarqueeTest::NativeAnalytics::RecordedEvents("SalesAgentOfferDisplay");
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].Instance, "t_timed");
    const auto purchases = MarqueeTest::NativeAnalytics::RecordedEvents("SalesAgentOfferPurchase");
    ASSERT_EQ(purchases.size(), 1u) << "reported once it has succeeded";
    EXPECT_EQ(purchases[0].Instance, "t_timed");
    // Read from the team document, so the effect of the command is checked and not merely that it
    // was called.
    const QSDK::JSONNode purchased = TuningDetail::TeamDoc().Get({"sales_offers", "t_timed", "purchased"});
    EXPECT_TRUE(purchased.IsBool() && purchased.GetBool()) << "the script holds the offer bought";
    TapThroughPresentation();

    // A refused purchase changes and presents nothing.
    RunCommand("team['Currencies']['Premium'] = 0");
    // Both recorders are emptied so that what follows counts the second tap alone; otherwise the
    // first purchase would make the command count 2 and leave its grants in the list.
    Bus().Clear();
    Script().Clear();
    ASSERT_TRUE(Tap("EventOfferDisplay/Buy"));
    RunFrames(2);
    // The command is still called once: the refusal comes from the script's answer, not from a
    // check made before asking it.
    EXPECT_EQ(Script().Calls("CommandPurchaseProduct").size(), 1u);
    EXPECT_TRUE(Script().Calls("CommandSetSalesOfferPurchase").empty());
    EXPECT_THAT(Presented(), IsEmpty());
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 0u);
}

TEST_F(EventPopupsTest, ALoneMarketGuruGrantIsNotPresentedTwoAreAndAStationWithoutGrantsIs)
{
    RunCommand("team['Currencies']['Premium'] = 1000");
    struct Case
    {
        const char* product;
        std::vector<std::string> presented;
    };
    // Both products grant the same id and differ in how many times. One grant gives an empty list,
    // two give the id twice, so the exception depends on the grant standing alone and not on its
    // id.
    const Case cases[] = {
        {"event_market_guru", {}},
        {"event_market_guru_pair", {"Event_Market_Guru", "Event_Market_Guru"}},
    };
    for (const Case& c : cases)
    {
        // Cleared in each round so that the presented list and the single store refresh belong to
        // this product only.
        Bus().Clear();
        OpenOffer("t_plain", c.product);
        ASSERT_TRUE(Tap("EventOfferDisplay/Buy"));
        RunFrames(2);
        EXPECT_EQ(Presented(), c.presented) << c.product;
        // The refresh is expected even when nothing is presented, so it does not hang on the
        // presentation.
        EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u) << c.product << ": the store is refreshed";
        // With an empty list no presentation opens, and waiting for one would fail the test.
        if (!c.presented.empty())
            TapThroughPresentation();
        CloseScreen("EventOfferDisplay");
    }

    // The scripts grant no stations yet: this purchase answers success with no grant list, as a
    // platform store's receipt of a station offer does.
    RunScript("import qsdk\n"
              "@qsdk.command\n"
              "def CommandPurchaseProduct(product_id):\n"
              "    return {'success': True}\n");
    // The answer now holds success and no grants, so the id presented below can only come from the
    // product that was bought.
    Bus().Clear();
    OpenOffer("t_plain", "t_station_offer");
    ASSERT_TRUE(Tap("EventOfferDisplay/Buy"));
    RunFrames(2);
    EXPECT_THAT(Presented(), ElementsAre("t_station")) << "the station's catalog item";
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u);
}

// ---- reward info -----------------------------------------------------------------------------------

TEST_F(EventPopupsTest, TheFourTypesOfABoostAndOfAReward)
{
    struct Case
    {
        EventRewardInfoType type;
        const char* reward;
        const char* title;
        const char* header; // nullptr: hidden
        bool boostPanel;
        bool collect;
        bool limitation;
    };
    // The type decides the header, the collect button and the limitation line; the reward decides
    // which of the two panels shows. GachaBoostInfo stands out twice: its title is the boost's own
    // name and its header is hidden. It is tried with a boost only, which makes seven cases and
    // not eight.
    const Case cases[] = {
        {EventRewardInfoType::Milestone_Achieved, "earnings_2x", "Event reward", "Ready", true, true, false},
        {EventRewardInfoType::EventReward_Received, "earnings_2x", "Event reward", "Received", true, false, false},
        {EventRewardInfoType::GachaBoostInfo, "earnings_2x", "2x Boost", nullptr, true, false, false},
        {EventRewardInfoType::EventReward_Info, "earnings_2x", "Event reward", "Limited time", true, false, true},
        {EventRewardInfoType::Milestone_Achieved, "Event_Gacha_Box", "Event reward", "Ready", false, true, false},
        {EventRewardInfoType::EventReward_Received, "Event_Gacha_Box", "Event reward", "Received", false, false,
         false},
        {EventRewardInfoType::EventReward_Info, "Event_Gacha_Box", "Event reward", "Limited time", false, false,
         true},
    };
    for (const Case& c : cases)
    {
        // The enum is cast to a number so that a failure message can tell which type was shown.
        const std::string what = std::string(c.reward) + " as type " + std::to_string(static_cast<int>(c.type));
        // The same threshold goes to all the types, though only EventReward_Info writes it out.
        // The others must show the fixed sentence about boosts adding up, which proves that they
        // ignore it.
        ShowInfo(c.type, c.reward, "UpgradesPurchased", 1500);
        EXPECT_EQ(TextAt("EventRewardInfo/Title"), c.title) << what;
        EXPECT_EQ(Shown("EventRewardInfo/Header"), c.header != nullptr) << what;
        if (c.header != nullptr)
        {
            EXPECT_EQ(TextAt("EventRewardInfo/Header"), c.header) << what;
        }
        EXPECT_EQ(Shown("EventRewardInfo/Boost"), c.boostPanel) << what;
        EXPECT_EQ(Shown("EventRewardInfo/Reward"), !c.boostPanel) << what;
        // The two panels have children of the same names, so the prefix picks the one that is
        // expected to be visible.
        const std::string panel = c.boostPanel ? "EventRewardInfo/Boost/" : "EventRewardInfo/Reward/";
        EXPECT_EQ(Shown(panel + "Collect"), c.collect) << what;
        EXPECT_EQ(Shown("EventRewardInfo/Limitation"), c.limitation) << what;
        if (c.limitation)
        {
            EXPECT_EQ(TextAt("EventRewardInfo/Limitation"), "Buy 1,500 upgrades to win it.") << what;
        }
        if (c.boostPanel)
        {
            EXPECT_EQ(TextAt(panel + "Name"), "2x Boost") << what;
            EXPECT_EQ(Shown(panel + "Body"), c.type != EventRewardInfoType::GachaBoostInfo) << what;
            EXPECT_EQ(TextAt(panel + "Footer"), c.limitation ? "Unlocks at 1,500 upgrades bought."
                                                             : "Boosts of the same kind add up while they run.")
                << what;
        }
        else
        {
            EXPECT_EQ(TextAt(panel + "Name"), "Event Box") << what;
            // The same pair of sentences sits in Footer on the boost panel but in Limitation on
            // the reward panel.
            EXPECT_EQ(TextAt(panel + "Limitation"), c.limitation ? "Unlocks at 1,500 upgrades bought."
                                                                 : "Boosts of the same kind add up while they run.")
                << what;
        }
        // No event has been entered in this test, so only the visibility of the countdown is
        // checked here and not its text.
        EXPECT_EQ(Shown(panel + "EventInfo"), c.limitation) << what << ": the countdown of a reward's info";
        // The popup must be gone before the next round: ShowInfo waits for it to be shown, and one
        // still open would satisfy that at once with the old contents.
        CloseInfo();
    }
}

TEST_F(EventPopupsTest, TheThresholdLinesByThresholdType)
{
    struct Case
    {
        const char* type;
        std::int64_t threshold;
        const char* limitation;
        const char* footer;
    };
    // Counted things are written whole with separators, 25000 as 25,000. Earnings use the big
    // number format, 2500 as 2,500.00 and 3000000000 as 3.000B. The latter is above 2,147,483,647,
    // so a threshold narrowed to a signed 32-bit integer would show. SpecialCustomersServed falls
    // to the earnings text in spite of its name.
    const Case cases[] = {
        {"UpgradesPurchased", 1500, "Buy 1,500 upgrades to win it.", "Unlocks at 1,500 upgrades bought."},
        {"StationsOwned", 12, "Own 12 stations to win it.", "Unlocks at 12 stations owned."},
        {"ManagersOwned", 3, "Own 3 managers to win it.", "Unlocks at 3 managers owned."},
        {"CustomersServed", 25000, "Serve 25,000 customers to win it.", "Unlocks at 25,000 customers served."},
        // Any other type (earnings) writes the threshold as a big number, past 32 bits too.
        {"TotalEarnings", 3000000000, "Reach 3.000B event earnings to win it.",
         "Unlocks at 3.000B event earnings."},
        {"SpecialCustomersServed", 2500, "Reach 2,500.00 event earnings to win it.",
         "Unlocks at 2,500.00 event earnings."},
    };
    for (const Case& c : cases)
    {
        ShowInfo(EventRewardInfoType::EventReward_Info, "earnings_2x", c.type, c.threshold);
        EXPECT_EQ(TextAt("EventRewardInfo/Limitation"), c.limitation) << c.type;
        EXPECT_EQ(TextAt("EventRewardInfo/Boost/Footer"), c.footer) << c.type;
        CloseInfo();
    }
}

TEST_F(EventPopupsTest, ABoostsInfoOutsideAndInsideAnEventAndTheEventCountdown)
{
    // This record carries just the boost id, the type and a callback, with no threshold. Outside
    // an event the text names none, unlike the one read after Enter below.
    EventManager::Raise(GameEvents::ProdBoostInfoEvent("earnings_2x", EventRewardInfoType::EventReward_Received,
                                                       nullptr));
    ASSERT_TRUE(UntilShown("EventRewardInfo")) << ViewText();
    EXPECT_EQ(TextAt("EventRewardInfo/Boost/BodyInfo"), "Earn 2x for 30 mins.");
    EXPECT_EQ(TextAt("EventRewardInfo/Boost/Body"), "Raises the profit of every station.");
    CloseInfo();

    Enter("ev_main");
    ShowInfo(EventRewardInfoType::EventReward_Info, "earnings_2x", "TotalEarnings", 300);
    EXPECT_EQ(TextAt("EventRewardInfo/Boost/BodyInfo"), "2x for 30 mins, during EVENT REWARD.")
        << "the event's title upper-cased";
    // The countdown text is written as frames run, so one frame is needed before reading it and
    // after each move of the time.
    RunFrames(1);
    const std::int64_t left = EventsManager::TimeUntilEnd("ev_main");
    ASSERT_GT(left, 0);
    EXPECT_THAT(TextAt("EventRewardInfo/Boost/EventInfo"), ::testing::StartsWith("Event ends in "));
    const std::string before = TextAt("EventRewardInfo/Boost/EventInfo");
    MoveServerTime(3600);
    RunFrames(1);
    EXPECT_NE(TextAt("EventRewardInfo/Boost/EventInfo"), before) << "counted down on server time";
    // The time left was read before the hour was added, so this lands 3600 seconds past the end
    // and the text must be empty there, not negative.
    MoveServerTime(left);
    RunFrames(1);
    EXPECT_EQ(TextAt("EventRewardInfo/Boost/EventInfo"), "") << "emptied at the event's end";
    EXPECT_EQ(TextAt("EventRewardInfo/Boost/EventInfo"), "");
    CloseInfo();
}

TEST_F(EventPopupsTest, ClosingAMilestoneAchievedInfoRaisesThePresentationEndAfterTheCloseCallback)
{
    // Each run of the callback appends how many end records exist at that moment, so one list
    // proves both things: a single 0 means one run, before the record. A run after it would give
    // 1, and a second run a second entry.
    std::vector<std::size_t> endedAtCallback;
    ShowInfo(EventRewardInfoType::Milestone_Achieved, "earnings_2x", "TotalEarnings", 300,
             [&] { endedAtCallback.push_back(Bus().Count<GameEvents::MilestoneRewardPresentationEndedEvent>()); });
    // Showing the popup must not raise the end; only closing it does.
    EXPECT_EQ(Bus().Count<GameEvents::MilestoneRewardPresentationEndedEvent>(), 0u);
    CloseInfo();
    EXPECT_THAT(endedAtCallback, ElementsAre(0u)) << "the callback ran once, before the record";
    EXPECT_EQ(Bus().Count<GameEvents::MilestoneRewardPresentationEndedEvent>(), 1u);

    // Any other type raises nothing, and the last record's callback is not run again.
    ShowInfo(EventRewardInfoType::EventReward_Received, "earnings_2x", "TotalEarnings", 300);
    CloseInfo();
    EXPECT_THAT(endedAtCallback, ElementsAre(0u));
    EXPECT_EQ(Bus().Count<GameEvents::MilestoneRewardPresentationEndedEvent>(), 1u);
}

// ---- boost box odds --------------------------------------------------------------------------------

TEST_F(EventPopupsTest, BoostOddsEachEntrySharesItsChanceAmongItsBoostsScaledToAHundred)
{
    struct Case
    {
        const char* box;
        std::vector<std::pair<std::string, float>> odds;
    };
    // An entry splits its chance evenly among its items, the shares of a boost are summed, and the
    // sums are scaled to 100. In the first case 30 gives a and b 15 each and 20 goes to a, so 35
    // and 15 of 50 become 70 and 30. Boosts keep the order of first appearance, b before a in the
    // third case. An entry with no items still counts in the total, which leaves a at 50.
    const Case cases[] = {
        {R"({"probabilityData": [{"probability": 30, "randomItems": ["a", "b"]},
                                 {"probability": 20, "randomItems": ["a"]}]})",
         {{"a", 70.0f}, {"b", 30.0f}}},
        {R"({"probabilityData": [{"probability": 20, "randomItems": ["a"]}]})", {{"a", 100.0f}}},
        {R"({"probabilityData": [{"probability": 60, "randomItems": ["b"]},
                                 {"probability": 40, "randomItems": ["a", "b"]}]})",
         {{"b", 80.0f}, {"a", 20.0f}}},
        {R"({"probabilityData": [{"probability": 50, "randomItems": ["a"]},
                                 {"probability": 50, "randomItems": []}]})",
         {{"a", 50.0f}}},
        {R"({"probabilityData": [{"probability": 0, "randomItems": ["a", "b"]}]})", {}},
        {R"({"probabilityData": []})", {}},
        {R"({"probabilityData": [{"probability": "ten", "randomItems": ["a"]}]})", {}},
        // A chance that cannot be one gives nothing and adds nothing to the total.
        {R"({"probabilityData": [{"probability": -30, "randomItems": ["a"]},
                                 {"probability": 60, "randomItems": ["b"]}]})",
         {{"b", 100.0f}}},
        {R"({"probabilityData": [{"probability": 1e300, "randomItems": ["a"]},
                                 {"probability": 25, "randomItems": ["b"]}]})",
         {{"b", 100.0f}}},
        {R"({})", {}},
    };
    for (const Case& c : cases)
    {
        const auto odds = EventBoostGachaInfo::BoostOdds(QSDK::JSONNode::ParseJSON(c.box), "box");
        // Fatal, because the loop below indexes both lists by the same position.
        ASSERT_EQ(odds.size(), c.odds.size()) << c.box;
        for (std::size_t i = 0; i < odds.size(); ++i)
        {
            EXPECT_EQ(odds[i].first, c.odds[i].first) << c.box;
            EXPECT_NEAR(odds[i].second, c.odds[i].second, 1e-4) << c.box;
        }
    }
}

TEST_F(EventPopupsTest, TheBoostBoxOddsShowOneRowPerBoostAndAZeroTotalShowsNone)
{
    const std::string screen = "EventBoostGachaInfo";
    OpenScreen(screen, {std::string("Event_Boost_Box")});
    ASSERT_TRUE(UntilShown(screen)) << ViewText();
    EXPECT_EQ(TextAt(screen + "/Header"), "Boost Box");
    EXPECT_EQ(TextAt(screen + "/Description"),
              "Each box holds <color=#0098FF>2</color> boosts. The chances of each:");
    EXPECT_EQ(TextAt(screen + "/Odds/Content/Bar0/Name"), "2x Boost");
    // The label rounds to one decimal, and the bars follow the order that BoostOdds returns.
    EXPECT_EQ(TextAt(screen + "/Odds/Content/Bar0/Chance/Label"), "70.0%");
    EXPECT_EQ(TextAt(screen + "/Odds/Content/Bar1/Chance/Label"), "30.0%");
    EXPECT_FALSE(Shown(screen + "/Odds/Content/Bar0/Buttons")) << "odds rows sell nothing";
    // Together with the two bars above this fixes the number of rows at two.
    EXPECT_FALSE(Shown(screen + "/Odds/Content/Bar2"));
    // A row's info button shows the boost's info.
    ASSERT_TRUE(Tap(screen + "/Odds/Content/Bar1/Info"));
    ASSERT_TRUE(UntilShown("EventRewardInfo")) << ViewText();
    // A title with the boost's name marks the GachaBoostInfo form of the popup; the other types
    // would read "Event reward".
    EXPECT_EQ(TextAt("EventRewardInfo/Title"), "2x Boost");
    CloseInfo();
    CloseScreen(screen);

    // The capture lives to the end of the test, so it also holds the warning for the missing box
    // checked last.
    Engine::LogCapture log;
    OpenScreen(screen, {std::string("t_zero_box")});
    ASSERT_TRUE(UntilShown(screen)) << ViewText();
    // The rows of the push before must go as well, or Bar0 would still show its 70.0%.
    EXPECT_FALSE(Shown(screen + "/Odds/Content/Bar0")) << "no chance can be shown";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "t_zero_box\" add up to 0"));
    CloseScreen(screen);

    // A box tuning lacks leaves what the last push showed.
    OpenScreen(screen, {std::string("Event_Boost_Box")});
    // The known box is pushed again because the zero box has left no rows; the check after the
    // missing box needs something to find.
    ASSERT_TRUE(UntilShown(screen));
    CloseScreen(screen);
    // An unknown id still opens the screen. The header and the first chance are those of the push
    // before, and the warning is the only sign that the box was not found.
    OpenScreen(screen, {std::string("No_Such_Box")});
    ASSERT_TRUE(UntilShown(screen));
    EXPECT_EQ(TextAt(screen + "/Header"), "Boost Box");
    EXPECT_EQ(TextAt(screen + "/Odds/Content/Bar0/Chance/Label"), "70.0%");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no box \"No_Such_Box\""));
}
} // namespace
