// The sales offers manager through the real offer rules of the scripts, on the game-screen fixture:
// each test lays its own tuning "sales_offers" and runs contexts as the game's features run them. The
// offer screens are bundled screen ids standing in for the offer screens ("GemPackPopup" for currency
// products, "OkPopup" for bundles, "GenericPopup" for the event offer screen).

#include "qsdkplugin/TestControl.h"
#include "support/GameScreenWorld.h"

#include "offers/SalesOffersManager.h"

#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "events/EventsManager.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/detail/Documents.h"
#include "tutorials/TutorialManager.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/Debug.h"
#include "Engine/Resources.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
namespace fs = std::filesystem;
using nlohmann::json;

// An offer of a currency product that triggers and displays in "Ctx" and runs for `run` seconds.
json Offer(const std::string& product = "gems_small", bool ignore = false, int run = 3600)
{
    // MaxDisplays is 1, so an offer that has been shown once has used up its displays.
    json offer = {{"ProductID", product},
                  {"TriggerLogic", {{"Contexts", {"Ctx"}}, {"RunTime", run}, {"MaxDisplays", 1}}},
                  {"DisplayLogic", {{"Contexts", {"Ctx"}}}}};
    // The key is left out rather than written as false, so ordinary offers also cover tuning that
    // does not mention it.
    if (ignore)
        offer["IgnoreMaxTriggerCount"] = true;
    return offer;
}

class SalesOffersTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        // Both managers keep static state, so session counts or a current event from an earlier
        // test would leak in. They are reset before the world is built, and again in TearDown
        // before it goes.
        SalesOffersManager::ResetForTests();
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        // Each product type gets a different popup, so the id of the pushed screen tells which
        // type the manager picked.
        SalesOffersManager::SetOfferScreenForTests("Currency", Id("GemPackPopup"));
        SalesOffersManager::SetOfferScreenForTests("Bundle", Id("OkPopup"));
        SalesOffersManager::SetOfferScreenForTests("Event", Id("GenericPopup"));
        // Commands() relies on this list: it expects each recorded call to be an offer command
        // with the offer id as its first argument.
        Script().Record({"CommandTriggerSalesOffer", "CommandDisplaySalesOffer", "CommandRemoveSalesOffer"});
        Bus().Record<GameEvents::SalesOfferRefreshed>();
        Bus().Record<GameEvents::ScreenPush>();
    }
    void TearDown() override
    {
        SalesOffersManager::ResetForTests();
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    // Takes the bare asset name. The tests use it both to map offer screens and to supply a
    // trigger screen.
    static ScreenIDObject* Id(const std::string& name)
    {
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/" + name);
    }
    // The root is also the file name, so a later call with the same root replaces the earlier
    // tuning. The stream is a temporary that closes at the end of its statement, so the text is on
    // disk before RetrieveTuning reads the folder again.
    void LayTuningFile(const std::string& root, const std::string& text)
    {
        const fs::path file = fs::path(PackageFolder()) / "tuning" / (root + ".json");
        fs::remove(file);
        std::ofstream(file) << text;
        Call("RetrieveTuning");
    }
    // Lays the tuning and starts a session (clearing what the start recorded).
    void UseOffers(const json& active, const json& offers, int maxTriggered, int maxDisplayed)
    {
        // The document is complete, with active list, offers and both session caps, so nothing
        // from a previous layout is mixed in. The player document is left alone: offers triggered
        // earlier stay triggered unless a test clears them.
        LayTuningFile("sales_offers", json{{"Active", active},
                                           {"Offers", offers},
                                           {"Rules",
                                            {{"MaxTriggeredOffersInSingleSession", maxTriggered},
                                             {"MaxDisplayedOffersInSingleSession", maxDisplayed}}}}
                                          .dump());
        // Must follow the new tuning, because the session is started from it and both session
        // counts go back to 0.
        SalesOffersManager::Initialize();
        Script().Clear();
        Bus().Clear();
    }
    // The offer commands sent, as "Trigger a", "Display a", "Remove a", in order.
    std::vector<std::string> Commands()
    {
        std::vector<std::string> sent;
        for (const auto& call : Script().Calls())
        {
            // Arguments are recorded as JSON text, so the id arrives with quotes and is parsed to
            // remove them.
            const std::string id = json::parse(call.m_Args.at(0)).get<std::string>();
            // For "CommandTriggerSalesOffer" the prefix goes first, leaving "TriggerSalesOffer",
            // and the cut at "SalesOffer" leaves "Trigger".
            const std::string kind = call.m_Name.substr(std::string("Command").size());
            sent.push_back(kind.substr(0, kind.find("SalesOffer")) + " " + id);
        }
        return sent;
    }
    // The screens pushed since the last clear, by id name.
    std::vector<std::string> Pushed()
    {
        // Pushes without a screen id are skipped, so the list can be shorter than the number of
        // push events.
        std::vector<std::string> names;
        for (const GameEvents::ScreenPush& push : Bus().Records<GameEvents::ScreenPush>())
            if (const ScreenIDObject* id = push.m_ScreenID.Get())
                names.push_back(id->GetName());
        return names;
    }
    std::size_t Refreshes() { return Bus().Count<GameEvents::SalesOfferRefreshed>(); }
};

TEST_F(SalesOffersTest, CapsAndTheIgnoreFlagDecideWhatTriggersAndTheOneOfferShown)
{
    // This offer triggers in "Ctx" but displays in "Later", which separates the two steps for the
    // last case.
    json displaysLater = Offer();
    displaysLater["DisplayLogic"]["Contexts"] = {"Later"};
    struct Case
    {
        const char* name;
        const char* context;
        json active;
        json offers;
        int maxTriggered, maxDisplayed;
        std::vector<std::string> commands;
        // What the session counted against its caps, which is not the number of commands: offers
        // with the ignore flag are sent but not counted.
        std::int64_t triggered, displayed;
        // One refresh is expected per Trigger command and none for a display.
        std::size_t refreshes;
        // The active offers that have not been triggered and can still be.
        std::vector<std::string> waiting;
        // Null when the case displays nothing, so no push at all is expected.
        const char* screen;
    };
    // In the first case the cap of 2 lets a and b through and leaves c waiting, and the display
    // goes to a as the first in order. In the third, i and a both trigger under a cap of 1 because
    // i is not counted. The display then goes to i, and the displayed count stays 0.
    const Case cases[] = {
        {"cap 2 of three",
         "Ctx",
         {"a", "b", "c"},
         {{"a", Offer()}, {"b", Offer()}, {"c", Offer()}},
         2,
         1,
         {"Trigger a", "Trigger b", "Display a"},
         2,
         1,
         2,
         {"c"},
         "GemPackPopup"},
        {"ignored past both caps",
         "Ctx",
         {"a", "i"},
         {{"a", Offer()}, {"i", Offer("starter_bundle", true)}},
         0,
         0,
         {"Trigger i", "Display i"},
         0,
         0,
         1,
         {"a"},
         "OkPopup"},
        {"a counted and an ignored",
         "Ctx",
         {"i", "a"},
         {{"a", Offer()}, {"i", Offer("starter_bundle", true)}},
         1,
         1,
         {"Trigger i", "Trigger a", "Display i"},
         1,
         0,
         2,
         {},
         "OkPopup"},
        {"display cap 0", "Ctx", {"a"}, {{"a", Offer()}}, 1, 0, {"Trigger a"}, 1, 0, 1, {}, nullptr},
        {"another context", "Other", {"a"}, {{"a", Offer()}}, 2, 1, {}, 0, 0, 0, {"a"}, nullptr},
        {"displayed in a later context",
         "Ctx",
         {"a"},
         {{"a", displaysLater}},
         2,
         1,
         {"Trigger a"},
         1,
         0,
         1,
         {},
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one world and reuse the same ids, so an offer triggered by one case
        // would still be running in the next. Emptying the running offers and their history gives
        // each case a fresh player.
        RunCommand("team['sales_offers'] = {}\nteam['SalesOffersHistory'] = {}");
        UseOffers(c.active, c.offers, c.maxTriggered, c.maxDisplayed);
        SalesOffersManager::TriggerAndDisplayOffers(c.context, nullptr, nullptr);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(SalesOffersManager::SessionTriggeredCount(), c.triggered);
        EXPECT_EQ(SalesOffersManager::SessionDisplayedCount(), c.displayed);
        EXPECT_EQ(Refreshes(), c.refreshes);
        EXPECT_EQ(SalesOffersManager::CanTriggerOffers(), c.waiting);
        // The command is sent at once, but the checks on the pushed screens wait some frames for
        // the push.
        RunFrames(30);
        EXPECT_EQ(Pushed(),
                  c.screen != nullptr ? std::vector<std::string>{c.screen} : std::vector<std::string>{});
    }
}

TEST_F(SalesOffersTest, AnOfferTriggersOncePerSessionAndAMapSwitchStartsANewSession)
{
    // With both caps at 1 a uses up the session, and b's run time of 10 seconds lets it expire
    // later while a, with 3600, keeps running.
    UseOffers({"a", "b"}, {{"a", Offer()}, {"b", Offer("gems_small", false, 10)}}, 1, 1);
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    // The repeat runs in the same session and must add nothing to the commands of the first.
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    // The cap held b back; a is not asked again; the display cap is spent.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Trigger a", "Display a"}));
    EXPECT_THAT(SalesOffersManager::CanTriggerOffers(), ElementsAre("b"));

    // A switch to another map starts a session: counts 0, the script asked again.
    Call("CommandSetCurrentMap", {"Map_StationTest"});
    // The new session starts here, after the map has changed.
    SalesOffersManager::Initialize();
    EXPECT_EQ(SalesOffersManager::SessionTriggeredCount(), 0);
    EXPECT_EQ(SalesOffersManager::SessionDisplayedCount(), 0);
    Script().Clear();
    // The player document survives the switch, so a is still triggered and has had its one
    // display. The fresh caps of 1 and 1 go to b.
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Trigger b", "Display b"}));

    // Once its time has run out, b is removed at the next context.
    MoveServerTime(11);
    Script().Clear();
    // The clock moved 11 seconds, one more than b's run time. No offer lists "Other" as a context,
    // so the removal does not depend on the context matching.
    SalesOffersManager::TriggerAndDisplayOffers("Other", nullptr, nullptr);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Remove b"}));
}

TEST_F(SalesOffersTest, AnOfferNoScreenShowsIsNeitherSentNorCounted)
{
    int lines = 0;
    // Counts the log lines that carry the exact message, with offer id and product type, and
    // ignores the rest. The callback holds a reference to the local counter, so it is removed
    // before the test ends.
    const Engine::Debug::ListenerID listener = Engine::Debug::AddLogListener(
        [&lines](const std::string& text, const std::string&, Engine::LogType)
        {
            lines += text.find("no screen shows the offer \"cash\" (product type \"HourlyEarnings\")") !=
                             std::string::npos
                         ? 1
                         : 0;
        });
    // The product "cash_small" has the type "HourlyEarnings", for which the fixture sets no offer
    // screen. It stands first in the active list, so it is the first candidate for display.
    UseOffers({"cash", "a"}, {{"cash", Offer("cash_small")}, {"a", Offer()}}, 2, 1);
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    Engine::Debug::RemoveLogListener(listener);
    // The next offer is shown instead, and only its display counts.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Trigger cash", "Trigger a", "Display a"}));
    // The display cap is 1. Had the offer without a screen been counted, nothing would have been
    // left for a.
    EXPECT_EQ(SalesOffersManager::SessionDisplayedCount(), 1);
    EXPECT_EQ(Refreshes(), 2u);
    // The missing screen is reported once for the run, not once per check.
    EXPECT_EQ(lines, 1);
}

TEST_F(SalesOffersTest, AnEventOfferWinsWhileTheMainOffersAreStillCheckedForRemoval)
{
    const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
    // copy_file fails by default when the target exists, so the old schedule has to go first.
    fs::remove(file);
    fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventSchedule.json", file);
    json event = Offer("gems_large");
    // The template names the event offer screen. The product type of "gems_large" would otherwise
    // decide the screen.
    event["template"] = "event_bundle";
    event["TriggerLogic"]["Contexts"] = {"EventOffers"};
    event["DisplayLogic"]["Contexts"] = {"EventOffers"};
    json mainOffer = Offer();
    // The main offer also displays in "EventOffers", so it competes with the event offer there and
    // the test can show which one wins.
    mainOffer["DisplayLogic"]["Contexts"] = {"Ctx", "EventOffers"};
    UseOffers({"short", "main", "ev"},
              {{"short", Offer("gems_small", false, 10)}, {"main", mainOffer}, {"ev", event}}, 3, 3);
    // Triggers "short" and "main" on the main map, so both are already running when the event
    // starts. The event offer does not list "Ctx" and stays out.
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);

    Call("CommandSetCurrentEvent", {"ev_d"});
    // The events manager is initialized before the offers manager, so the current event is known
    // when the new offer session starts.
    EventsManager::Initialize();
    SalesOffersManager::Initialize();
    MoveServerTime(20); // "short" has run out
    Script().Clear();
    Bus().Clear();
    // The event map's offers run on the offline-earnings step.
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_EQ(SalesOffersManager::TriggeredContexts().back(), "EventOffers");
    // "main" is still running and lists this context, yet the one display goes to "ev". The
    // removal of "short" comes after the display, which shows that the main offers are still
    // looked at.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Trigger ev", "Display ev", "Remove short"}));
    RunFrames(30);
    EXPECT_TRUE(ScreenShown("GenericPopup"));
    // The event's offer is stored under the event's own key in the player document, apart from the
    // main "sales_offers".
    EXPECT_TRUE(TuningDetail::TeamDoc().Get({"ev_d", "sales_offers", "ev"}).IsObject());

    // Back on a main map (before anything reads the player document), the event template follows the
    // product type.
    Call("CommandSetCurrentMap", {"Map_StationTest"});
    EXPECT_TRUE(SalesOffersManager::ShowOfferScreen("event_bundle", "starter_bundle", "sao_starter_bundle"));
    RunFrames(30);
    // "OkPopup" is the screen set for bundles. Had the template still decided, "GenericPopup"
    // would have opened.
    EXPECT_TRUE(ScreenShown("OkPopup"));
}

TEST_F(SalesOffersTest, ARefusedDisplayCommandShowsAndCountsNothing)
{
    UseOffers({"a"}, {{"a", Offer()}}, 1, 1);
    // Replaces the display command with one that changes the player document and then fails. The
    // write of 99 comes before the error on purpose: it makes a change that must be undone.
    RunScript("import qsdk\n"
              "@qsdk.command\n"
              "def CommandDisplaySalesOffer(offer_id, context):\n"
              "    qsdk.team()['sales_offers'][offer_id]['displays'] = 99\n"
              "    raise ValueError('refused for the test')\n");
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    RunFrames(30);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Trigger a"})); // the refused command left nothing
    EXPECT_EQ(SalesOffersManager::SessionDisplayedCount(), 0);
    EXPECT_EQ(Refreshes(), 1u); // the trigger's only
    EXPECT_THAT(Pushed(), IsEmpty());
    // The command had written 99 before it failed, so a 0 here shows that its change was rolled
    // back.
    EXPECT_EQ(TuningDetail::TeamDoc().Get({"sales_offers", "a", "displays"}).GetLong(), 0);
}

TEST_F(SalesOffersTest, OneOfferTriggersOutsideTheBatchAndTheDebugClearStartsOver)
{
    // Caps of 0 and 0 stop the batch from triggering anything, so a trigger that gets through here
    // did not go through the caps.
    UseOffers({"a", "b"}, {{"a", Offer()}, {"b", Offer()}}, 0, 0);
    SalesOffersManager::TriggerOffer("nope", "Ctx", false); // not in the can-trigger list
    EXPECT_THAT(Commands(), IsEmpty());
    EXPECT_EQ(Refreshes(), 0u);
    SalesOffersManager::TriggerOffer("a", "Ctx", false); // outside the caps
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Trigger a"}));
    EXPECT_THAT(SalesOffersManager::CanTriggerOffers(), ElementsAre("b"));
    ASSERT_EQ(Refreshes(), 1u);
    // The assertion above guarantees an entry at index 0.
    EXPECT_EQ(Bus().Records<GameEvents::SalesOfferRefreshed>()[0].m_OfferID, "a");
    EXPECT_TRUE(SalesOffersManager::IsOfferActiveNow("a"));
    // The test has not moved the server clock, so the whole run time of 3600 seconds is left.
    EXPECT_EQ(SalesOffersManager::GetOfferTimeRemaining("a"), 3600);
    EXPECT_EQ(SalesOffersManager::GetOfferProductId("a"), "gems_small");

    // Bought: refreshed with a new offer forced, no longer active, removed at the next context.
    SalesOffersManager::SetOfferPurchased("a");
    EXPECT_TRUE(Bus().Records<GameEvents::SalesOfferRefreshed>().back().m_ForceNewOffer);
    EXPECT_FALSE(SalesOffersManager::IsOfferActiveNow("a"));
    Script().Clear();
    SalesOffersManager::TriggerAndDisplayOffers("Other", nullptr, nullptr);
    // The offer still had time on its clock, so this removal comes from the purchase and not from
    // expiry.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Remove a"}));

    // The developer command of the menu: the backend runs it only while the developer commands are on.
    QSDKTest_SetDebugCommandsEnabled(1);
    SalesOffersManager::ForceClearOffers();
    // Even the purchased and removed offer can trigger again, so the clear also drops what was
    // kept about a.
    EXPECT_THAT(SalesOffersManager::CanTriggerOffers(), ElementsAre("a", "b"));
    EXPECT_THAT(SalesOffersManager::AllActiveOffers(), ElementsAre("a", "b"));
}

TEST_F(SalesOffersTest, ARefusedDisplayClearsTheRememberedOffer)
{
    UseOffers({"a"}, {{"a", Offer()}}, 1, 1);
    // The remembered offer is set by hand, because no display has succeeded in this test. It gives
    // the refused display something to clear.
    SalesOffersManager::SetLastDisplayedOffer("a", "Ctx", Id("Store"), nullptr);
    SalesOffersManager::DisplayOffer("a", "Ctx", nullptr, nullptr); // not triggered: refused
    EXPECT_THAT(Commands(), IsEmpty());
    // The offer and the trigger screen go together, so no reader finds one without the other.
    EXPECT_EQ(SalesOffersManager::LastDisplayedOfferID(), "");
    EXPECT_EQ(SalesOffersManager::LastDisplayedScreenObjectIDTrigger(), nullptr);
    EXPECT_EQ(Refreshes(), 0u);
}

TEST_F(SalesOffersTest, TheNextStartTimeIsTheSmallestPositiveWait)
{
    // The expected waits imply a server time of 1,700,000,000, which makes this start 45 seconds
    // away and the later one 120.
    json soon = Offer();
    soon["TriggerLogic"]["StartTime"] = 1'700'000'045;
    json later = Offer();
    later["TriggerLogic"]["StartTime"] = 1'700'000'120;
    // "later" is listed before "soon", so returning the first future start would give 120 and
    // fail. "now" has no start time and must not win with a wait of zero.
    UseOffers({"now", "later", "soon"}, {{"now", Offer()}, {"later", later}, {"soon", soon}}, 0, 0);
    EXPECT_EQ(SalesOffersManager::GetNextOfferStartTimeInSeconds(), 45);
    UseOffers({"now"}, {{"now", Offer()}}, 0, 0);
    // With no offer still to start, the answer is -1 rather than 0, which could be read as
    // starting now.
    EXPECT_EQ(SalesOffersManager::GetNextOfferStartTimeInSeconds(), -1);
}

TEST_F(SalesOffersTest, NothingRunsDuringATutorial)
{
    UseOffers({"a"}, {{"a", Offer()}}, 1, 1);
    // A tutorial of one popup, which stays until its button is tapped.
    LayTuningFile("tutorials",
                  json{{"Tutorials",
                        {{"Tutorial_ForOffers",
                          {{"Steps", {{{"Name", "Wait"}, {"Popup", {{"Text", "TUT_FIRST_UPGRADE"}}}}}}}}}}}
                      .dump());
    TutorialManager::Instance().SetTutorial("Tutorial_ForOffers", true);
    // Asserted first, because the silence below would prove nothing if the tutorial had not
    // started.
    ASSERT_TRUE(TutorialManager::Instance().IsInTutorial());
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    TutorialManager::Instance().SetTutorial("", true);
    EXPECT_THAT(Commands(), IsEmpty());
    // The same call now sends both commands. This shows that the tutorial was what held them back,
    // and that the blocked run used up neither of the caps of 1.
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Trigger a", "Display a"}));
}

TEST_F(SalesOffersTest, BadTuningAndBadAnswersTriggerNothing)
{
    // Collects the manager's own messages by their prefix, so warnings from other parts of the
    // game do not disturb the counts.
    std::vector<std::string> warnings;
    const Engine::Debug::ListenerID listener = Engine::Debug::AddLogListener(
        [&warnings](const std::string& text, const std::string&, Engine::LogType)
        {
            if (text.find("SalesOffersManager:") != std::string::npos)
                warnings.push_back(text);
        });
    struct Case
    {
        const char* text;
        const char* named; // the key the warning names; null: silent
    };
    // Each text breaks one key: "Active" is a string instead of a list, "Offers" is absent, and
    // the trigger cap is 1.5 instead of a whole number. The rest is well formed, so the warning
    // can be tied to that key.
    const Case cases[] = {
        {R"({"Active": "a", "Offers": {"a": {}}, "Rules": {"MaxTriggeredOffersInSingleSession": 1,
             "MaxDisplayedOffersInSingleSession": 1}})",
         "\"Active\""},
        {R"({"Active": ["a"], "Rules": {"MaxTriggeredOffersInSingleSession": 1,
             "MaxDisplayedOffersInSingleSession": 1}})",
         "\"Offers\""},
        {R"({"Active": ["a"], "Offers": {"a": {}}, "Rules": {"MaxTriggeredOffersInSingleSession": 1.5,
             "MaxDisplayedOffersInSingleSession": 1}})",
         "\"MaxTriggeredOffersInSingleSession\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.named);
        // The listener stays on for all cases, so the list is emptied to count this case alone.
        warnings.clear();
        LayTuningFile("sales_offers", c.text);
        SalesOffersManager::Initialize();
        SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
        // Exactly one warning covers both calls above, so starting the session and running a
        // context do not each report the same fault.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
        EXPECT_THAT(Commands(), IsEmpty());
    }
    // No root at all: off, silently.
    warnings.clear();
    // The file is deleted directly because LayTuningFile always writes one. The tuning must then
    // be read again, or the previous case's root would stay loaded.
    fs::remove(fs::path(PackageFolder()) / "tuning" / "sales_offers.json");
    Call("RetrieveTuning");
    SalesOffersManager::Initialize();
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    EXPECT_THAT(warnings, IsEmpty());

    // A trigger answer that is not an object.
    UseOffers({"a"}, {{"a", Offer()}}, 1, 1);
    // Swaps the script's method for one that answers with a list whose element is a plain true.
    // The tuning is valid here, so the single warning comes from the answer.
    RunScript("from features import sales_offers\n"
              "sales_offers.SalesOffersManager.can_trigger_offers_now = lambda self, ids, ctx: [True]\n");
    warnings.clear();
    SalesOffersManager::TriggerAndDisplayOffers("Ctx", nullptr, nullptr);
    Engine::Debug::RemoveLogListener(listener);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_THAT(Commands(), IsEmpty());
}
} // namespace

namespace
{
// Reuses the offers fixture for its screens, resets and world, and adds an overlay with the items
// these tests look up.
class RewardRowsTest : public SalesOffersTest
{
protected:
    Options GetOptions() const override
    {
        Options options = SalesOffersTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/offers/RewardRowsMap");
        return options;
    }
    // "id type amount" per row, in row order.
    static std::vector<std::string> Rows(const std::string& itemID)
    {
        std::vector<std::string> rows;
        // The item is dereferenced without a check, so the id passed in has to exist in the
        // catalog.
        for (const auto& [id, row] : SalesOffersManager::ParseRewards(*Catalog::GetItem(itemID)))
            rows.push_back(id + " " + row.m_ItemType + " " + std::to_string(row.m_quantity));
        return rows;
    }
};

TEST_F(RewardRowsTest, ACatalogItemBecomesItsRewardRows)
{
    RunCommand("team['Inventory']['ticket_gold'] = 99"); // held at its limit of 99
    struct Case
    {
        const char* item;
        std::vector<std::string> rows;
    };
    // The expected rows are in order, because Rows keeps the order in which the parser gives them.
    // The amount 5000000000 does not fit in 32 bits, so a narrowed quantity would show up as a
    // different number.
    const Case cases[] = {
        // Listed twice: the second entry's amount is added; a missing id gives no row; 64-bit amounts.
        {"t_bundle", {"t_cash50 Currency 100", "earnings_2x Boost 1", "t_big Currency 5000000000"}},
        {"t_gems", {"t_gems Currency 50"}},
        {"t_mgr", {"t_mgr Manager 1"}},        // the item itself, not its list
        {"ticket_gold", {}},                   // held at its limit
        {"t_stations", {"t_stand Station 1"}}, // the kiosk is at its most: the script refuses it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Rows(c.item), c.rows);
    }
    // Below its limit the ticket is a row.
    RunCommand("team['Inventory']['ticket_gold'] = 98");
    // At 98 of 99 there is room for one more ticket, so the row that was left out at the limit
    // comes back.
    EXPECT_THAT(Rows("ticket_gold"), ElementsAre("ticket_gold Inventory 1"));
    const RewardRows bundle = SalesOffersManager::ParseRewards(*Catalog::GetItem("t_bundle"));
    const RewardInfo* boost = bundle.Find("earnings_2x");
    // Find gives null for an id without a row, so this must stop the test before the pointer is
    // used.
    ASSERT_NE(boost, nullptr);
    // Stops the test before the indexing below if the strings are not there.
    ASSERT_EQ(boost->boostStrings.size(), 2u);
    EXPECT_EQ(boost->boostStrings[0], "2x");
    // The tooltip and the name are the item's id with a suffix, so each row can be checked against
    // its own id.
    EXPECT_EQ(bundle.Find("t_cash50")->m_ToolTip, "t_cash50_TIP");
    EXPECT_EQ(bundle.Find("t_cash50")->m_name, "t_cash50_NAME");
    // The station row takes the map's station title.
    const RewardRows stations = SalesOffersManager::ParseRewards(*Catalog::GetItem("t_stations"));
    // The title belongs to the map, so the test asks for some text and does not fix the wording.
    EXPECT_FALSE(stations.Find("t_stand")->m_name.empty());
    // Without the catalog icons nothing is parsed.
    SalesOffersManager::SetCatalogLookupForTests(nullptr);
    // The same item gave a row in the table above, so the empty result comes from the missing
    // lookup. This step stands last because parsing gives nothing from here on.
    EXPECT_THAT(Rows("t_gems"), IsEmpty());
}
} // namespace
