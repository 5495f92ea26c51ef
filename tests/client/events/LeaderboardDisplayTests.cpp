// The leaderboard screen on the game-screen fixture with the schedule EventMilestones.json (its "ev_lb"
// counts customers and ranks the player among four bots). The player opens it from the event header's
// leaderboard button; results come from the script's board or, for the failure and large boards, as the
// native callback layer delivers them (GameEvents::LeaderboardRefreshed).

#include "support/GameScreenWorld.h"

#include "events/EventsManager.h"
#include "events/LeaderboardDisplay.h"
#include "events/LeaderboardReward.h"
#include "events/LeaderboardRewards.h"
#include "events/LeaderboardRewardsDisplay.h"

#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "ui/LeaderboardEntry.h"
#include "ui/LeaderboardRewardList.h"
#include "ui/LeaderboardEntryInitializer.h"
#include "ui/LeaderboardEntryPooledList.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"

#include "world/SpriteLookup.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/Resources.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Handed to the world as its start time, so that every test begins at the same moment whatever the
// machine's clock says.
constexpr std::int64_t T0 = 1'700'000'000;
// Ends in a slash so that a panel name can be appended directly: PANELS + "Board" is
// "LeaderboardDisplay/Panels/Board".
const std::string PANELS = "LeaderboardDisplay/Panels/";

// SetUp installs the schedule, Enter puts the team into the event, Open raises the screen, and
// Deliver hands it a result without going through the script. Enter has to come before Open, since
// the served count decides whether the board opens locked.
class LeaderboardDisplayTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        // Built on the base options, so overlays already listed there stay and the event map is
        // added after them.
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestonesMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        // The manager is used through static calls, so its state would outlive one fixture and
        // reach the next test. It is reset here before the world is built and again in TearDown
        // before the world goes.
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // lines below would go on with a world that is not fully built.
        if (HasFatalFailure())
            return;
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        // copy_file without an overwrite option fails when the target exists, so the old file goes
        // first. Removing a file that is not there is no error.
        fs::remove(file);
        fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestones.json", file);
        Call("RetrieveTuning");
        Call("RetrieveViews");
        // Fetches() and the argument check read the calls recorded under this name.
        Script().Record({"FetchLeaderboard"});
    }
    void TearDown() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    // Enters the board event with that many customers served, its reached milestones already claimed
    // (so that the header does not claim them on the way in).
    void Enter(std::int64_t served)
    {
        // The script's team is changed first, and only then is the client side set up from it:
        // current map, events manager, and last the map-changed event that tells listeners.
        Call("CommandSetCurrentEvent", {std::string("ev_lb")});
        RunCommand("team['ev_lb']['SaveState']['CustomersServed'] = " + std::to_string(served));
        // The list holds milestone indexes, not thresholds: 12 served gives [0], 3 gives [] and 20
        // would give [0, 1].
        RunCommand("team['Events'].setdefault('Claimed', {})['ev_lb'] = [i for i, t in enumerate([10, 20]) if t <= " +
                   std::to_string(served) + "]");
        MapsTuning::SetCurrentMap();
        EventsManager::Initialize();
        EventManager::Raise(GameEvents::MapChangedEvent());
        RunFrames(2);
    }
    // The ASSERT leaves only this helper, so a test carries on after a failed open unless it
    // checks for itself.
    void Open()
    {
        EventManager::Raise(GameEvents::ShowLeaderboardEvent());
        ASSERT_TRUE(UntilShown("LeaderboardDisplay")) << ViewText();
    }
    static LeaderboardDisplay* Display()
    {
        // The screen is found through the reference held by its ID asset. The result is null when
        // the asset does not load or refers to no LeaderboardDisplay, so call this once the screen
        // is open.
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/LeaderboardDisplay");
        return id != nullptr ? dynamic_cast<LeaderboardDisplay*>(id->Reference()) : nullptr;
    }
    // Counts every fetch since recording began, so tests compare it with a count taken before they
    // open the screen.
    std::size_t Fetches() { return Script().Calls("FetchLeaderboard").size(); }
    // Raises the event directly, which lets a test choose the success flag and the entries
    // independently. No fetch is recorded for it.
    static void Deliver(bool success, const std::string& entries)
    {
        GameEvents::LeaderboardRefreshed e;
        e.Success = success;
        e.Entries = QSDK::JSONNode::ParseJSON(entries);
        EventManager::Raise(e);
    }
    // Builds a board whose ranks are the zero-based positions and whose scores fall by one per
    // entry. The entry at userAt carries the player's team ID; with userAt outside 0 to count - 1
    // the board has no entry of the player's.
    static std::string Entries(int count, int userAt)
    {
        std::string json = "[";
        for (int i = 0; i < count; ++i)
        {
            const std::string id = i == userAt ? QSDK::Plugin::GetTeamId() : "bot_" + std::to_string(i);
            json += (i > 0 ? "," : "") + std::string("{\"id\":\"") + id + "\",\"rank\":" + std::to_string(i) +
                    ",\"user_data\":{\"name\":\"P" + std::to_string(i) + "\",\"score\":" +
                    std::to_string(100000 - i) + "}}";
        }
        return json + "]";
    }
    // The index is the position in the list, not the rank. The cast gives null if the description
    // there is of another type.
    static const LeaderboardEntryInitializer* Row(int index)
    {
        return dynamic_cast<const LeaderboardEntryInitializer*>(Display()->Entries()->Initializer(index));
    }
};

TEST_F(LeaderboardDisplayTest, WithoutAMilestoneTheBoardStaysLockedSendsNothingAndIgnoresResults)
{
    // Three customers are below the first milestone of 10, so the board is locked.
    Enter(3);
    const std::size_t before = Fetches();
    // Paused before the screen opens, so that a post made on opening would still be waiting in the
    // queue and would show up as a fetch after the queue resumes.
    QSDK::Plugin::StrataBulkCommandQueue_SetNetworkPaused(true);
    Open();
    EXPECT_TRUE(Shown("LeaderboardDisplay/Locked"));
    EXPECT_FALSE(Shown("LeaderboardDisplay/Panels"));
    EXPECT_EQ(TextAt("LeaderboardDisplay/Type"), LocalizationManager::Get("TOTAL_CUSTOMERS_ACHIEVED"));
    // A result (of a fetch another post started) is ignored.
    Deliver(true, Entries(3, 0));
    // An ignored result must neither fill the list nor bring up the failure panel.
    EXPECT_EQ(Display()->Entries()->InitializerCount(), 0);
    EXPECT_FALSE(Shown(PANELS + "Failed"));
    QSDK::Plugin::StrataBulkCommandQueue_SetNetworkPaused(false);
    // Longer than the two seconds between a post and its fetch, so a fetch caused by a post would
    // have been counted by now.
    RunSeconds(3.0f);
    EXPECT_EQ(Fetches(), before) << "no post was made, so no fetch follows";
}

TEST_F(LeaderboardDisplayTest, APostThenTwoSecondsThenAFetchWhoseRowsFollowTheReceivedOrderWithThePinnedOwnRow)
{
    // Twelve customers pass the milestone at 10 but not the one at 20, which is enough to unlock
    // the board.
    Enter(12);
    const std::size_t before = Fetches();
    Open();
    EXPECT_FALSE(Shown("LeaderboardDisplay/Locked"));
    EXPECT_TRUE(Shown(PANELS + "Loading"));
    EXPECT_FALSE(Shown(PANELS + "Board"));
    EXPECT_FALSE(Shown(PANELS + "Pinned"));
    EXPECT_EQ(Display()->LeaderboardID(), "lb_rush");
    // The post comes back within a frame or two; the fetch waits 2 s of real time after it.
    RunSeconds(1.5f);
    EXPECT_EQ(Fetches(), before);
    // With the 1.5 s already run this allows 3 s in total, which covers the two-second wait and
    // the few frames the post takes.
    ASSERT_TRUE(RunUntil([&] { return Fetches() == before + 1; }, 1.5f));
    // Arguments are recorded as JSON text, so the quotes belong to the expected string.
    EXPECT_EQ(Script().Calls("FetchLeaderboard").back().m_Args, std::vector<std::string>{"\"lb_rush\""});
    ASSERT_TRUE(FramesUntil([&] { return Shown(PANELS + "Board"); }, 30)) << ViewText();
    EXPECT_FALSE(Shown(PANELS + "Loading"));

    // Five rows (the player and four bots) in the order the script ranked them, and the pinned row.
    ASSERT_EQ(Display()->Entries()->InitializerCount(), 5);
    // Stays -1 when no row is the player's, which the ASSERT_GE after the loop turns into a
    // failure.
    int user = -1;
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Row(i)->Rank, i + 1);
        if (Row(i)->IsUser)
            user = i;
    }
    ASSERT_GE(user, 0);
    EXPECT_TRUE(Shown(PANELS + "Pinned"));
    EXPECT_EQ(TextAt(PANELS + "Pinned/Name"), LocalizationManager::Get("LEADERBOARD_YOU"));
    // The pinned rank has to agree with the player's place in the list: a row at index 2 would be
    // pinned as "3".
    EXPECT_EQ(TextAt(PANELS + "Pinned/RankBacking/Rank"), std::to_string(user + 1));

    // A board in another order is shown in that order, unsorted.
    Deliver(true, R"([{"id":"b","rank":4,"user_data":{"name":"B","score":1}},
                      {"id":"a","rank":0,"user_data":{"name":"A","score":9}}])");
    // Rank 4 arrives before rank 0, so a list sorted by rank or by score would put "a" first and
    // fail the next two checks.
    ASSERT_EQ(Display()->Entries()->InitializerCount(), 2);
    EXPECT_EQ(Row(0)->TeamID, "b");
    EXPECT_EQ(Row(1)->TeamID, "a");
    EXPECT_EQ(TextAt(PANELS + "Pinned/RankBacking/Rank"), std::to_string(user + 1)) << "kept without an own entry";
    ASSERT_TRUE(Tap("LeaderboardDisplay/Close"));
}

TEST_F(LeaderboardDisplayTest, AFailedOrEmptyResultShowsTheFailureMessage)
{
    Enter(12);
    Open();
    struct Case
    {
        const char* name;
        bool success;
        std::string entries;
    };
    // The first case has good entries but a failed flag, the other two a success flag but nothing
    // to list. Either one alone must lead to the failure panel.
    for (const Case& c : {Case{"failed", false, Entries(3, 0)}, Case{"empty", true, "[]"},
                          Case{"not an array", true, "{}"}})
    {
        // A good board first clears the failure panel left by the previous case. Otherwise the
        // later cases would pass on what the first one had shown.
        Deliver(true, Entries(2, 1));
        ASSERT_FALSE(Shown(PANELS + "Failed")) << c.name;
        Deliver(c.success, c.entries);
        EXPECT_TRUE(Shown(PANELS + "Failed")) << c.name;
        EXPECT_FALSE(Shown(PANELS + "Loading")) << c.name;
    }
}

TEST_F(LeaderboardDisplayTest, ABoardOfAThousandEntriesKeepsOneRowDescriptionEachAndLiveRowsForTheWindowOnly)
{
    Enter(12);
    Open();
    Deliver(true, Entries(1000, 730));
    LeaderboardEntryPooledList* list = Display()->Entries();
    ASSERT_EQ(list->InitializerCount(), 1000);
    // The received ranks count from zero: the last entry has 999 and shows as 1000, and the
    // player's 730 is pinned as 731.
    EXPECT_EQ(Row(999)->Rank, 1000);
    EXPECT_TRUE(Row(730)->IsUser);
    EXPECT_EQ(TextAt(PANELS + "Pinned/RankBacking/Rank"), "731");
    // The scene's pool of nine rows covers the window, the ninth waiting below it (clipped by the board
    // until the list scrolls); no row is made for the others.
    const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
    // live counts the rows that are active in the view tree, shown those that Shown reports as
    // visible. The ninth row is active but clipped, hence nine against eight.
    int live = 0;
    int shown = 0;
    for (int i = 0; i < 9; ++i)
    {
        const Engine::UI::ViewNode* row = view.Find(PANELS + "Board/Content/Row" + std::to_string(i));
        live += row != nullptr && row->Active ? 1 : 0;
        shown += Shown(PANELS + "Board/Content/Row" + std::to_string(i)) ? 1 : 0;
    }
    EXPECT_EQ(live, 9);
    EXPECT_EQ(shown, 8);
    EXPECT_NE(Find("ScreenCanvas/Popups/Screens/" + PANELS + "Board/Content/Row8"), nullptr);
    // Row names count from zero, so Row8 is the ninth and last of the pool.
    EXPECT_EQ(Find("ScreenCanvas/Popups/Screens/" + PANELS + "Board/Content/Row9"), nullptr);
    // The list starts at the top even though the player's own entry is far down at 730.
    EXPECT_EQ(TextAt(PANELS + "Board/Content/Row0/Name"), "P0");
}
} // namespace

namespace
{
using Tier = LeaderboardRewardsDisplay::LeaderboardRewardTier;

TEST_F(LeaderboardDisplayTest, TierInRangeHoldsBothEndsAndMalformedTiersAreSkipped)
{
    // A tier is written as lowest rank, highest rank and list of reward IDs.
    const Tier tier(QSDK::JSONNode::ParseJSON(R"([2, 10, ["a", "b"]])"));
    ASSERT_TRUE(tier.Valid());
    EXPECT_EQ(tier.RewardIDs(), (std::vector<std::string>{"a", "b"}));
    // Ranks on both sides of each end: 1 and 11 fall just outside, 2 and 10 are the ends
    // themselves.
    for (const auto& [rank, in] : std::vector<std::pair<std::int64_t, bool>>{{1, false}, {2, true}, {5, true},
                                                                           {10, true}, {11, false}})
        EXPECT_EQ(tier.InRange(rank), in) << rank;

    const std::vector<Tier> read = LeaderboardRewardsDisplay::ReadTiers(QSDK::JSONNode::ParseJSON(
        R"([[1, 1, ["a"]], "x", [1, 2], [3, "4", ["b"]], [5, 6, "c"], [11, 20, []]])"));
    // Only the first and last of the six survive. The others are no array, lack the ID list, have
    // a string as the highest rank, or have a string in place of the list. An empty ID list is
    // still a valid tier.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].MaxRange, 1);
    EXPECT_EQ(read[1].MinRange, 11);
    EXPECT_TRUE(LeaderboardRewardsDisplay::ReadTiers(QSDK::JSONNode::ParseJSON("{}")).empty());
}

// Adds two reward tiers to "ev_lb" and collects the log. The base SetUp has to run first, because
// it installs the plain schedule that is replaced here.
class LeaderboardRewardsDisplayTest : public LeaderboardDisplayTest
{
protected:
    void SetUp() override
    {
        LeaderboardDisplayTest::SetUp();
        if (HasFatalFailure())
            return;
        nlohmann::json schedule = nlohmann::json::parse(
            std::ifstream(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestones.json"));
        schedule["Events"]["ev_lb"]["leaderboard_rewards"] =
            nlohmann::json::parse(R"([[1, 1, ["stat_a", "t_gems"]], [2, 10, ["t_mgr", "t_gold", "t_poster"]]])");
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        fs::remove(file);
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the tuning is retrieved again.
        std::ofstream(file) << schedule.dump();
        Call("RetrieveTuning");
        Call("RetrieveViews");
        // The listener captures this fixture, so TearDown removes it before anything else.
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    void TearDown() override
    {
        Engine::Debug::RemoveLogListener(m_LogListener);
        LeaderboardDisplayTest::TearDown();
    }
    static LeaderboardRewardsDisplay* Rewards()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/LeaderboardRewardsDisplay");
        return id != nullptr ? dynamic_cast<LeaderboardRewardsDisplay*>(id->Reference()) : nullptr;
    }
    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(LeaderboardRewardsDisplayTest, TheRewardsButtonShowsOneBlockPerTierWithItsRangeAndTiles)
{
    Enter(12);
    Open();
    ASSERT_TRUE(Tap("LeaderboardDisplay/Rewards")) << ViewText();
    ASSERT_TRUE(UntilShown("LeaderboardRewardsDisplay")) << ViewText();
    const std::vector<LeaderboardRewards*>& blocks = Rewards()->Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    const std::string rank = LocalizationManager::Get("RANK_LABEL");
    EXPECT_EQ(blocks[0]->m_RankRange->GetText(), rank + " 1");
    // A tier whose two ends are equal shows one number, others a range: [1, 1] gives "1" and [2,
    // 10] gives "2-10".
    EXPECT_EQ(blocks[1]->m_RankRange->GetText(), rank + " 2-10");
    // The first place's art shows the overlay; the others do not.
    EXPECT_TRUE(blocks[0]->m_HeaderOverlay->GetActiveSelf());
    EXPECT_FALSE(blocks[1]->m_HeaderOverlay->GetActiveSelf());

    // Amounts only above 1: "stat_a" gives 1, "t_gems" 5, the manager and the poster none.
    struct Tile
    {
        // Both count from zero, so {1, 1} is the second reward of the second tier, "t_gold".
        int block, tile;
        bool amountShown;
        const char* amount;
        bool managerIcon;
    };
    for (const Tile& t : {Tile{0, 0, false, "1", false}, Tile{0, 1, true, "5", false}, Tile{1, 0, false, "0", true},
                          Tile{1, 1, true, "50", false}, Tile{1, 2, false, "0", true}})
    {
        LeaderboardReward* tile = blocks[t.block]->Rewards()->Item(t.tile);
        ASSERT_NE(tile, nullptr) << t.block << "/" << t.tile;
        EXPECT_EQ(tile->m_Amount->GetGameObject()->GetActiveSelf(), t.amountShown) << t.block << "/" << t.tile;
        // The text is checked on hidden labels too: "stat_a" holds "1" although its label is
        // switched off.
        EXPECT_EQ(tile->m_Amount->GetText(), t.amount) << t.block << "/" << t.tile;
        EXPECT_EQ(tile->m_ManagerIcon->GetGameObject()->GetActiveSelf(), t.managerIcon) << t.block << "/" << t.tile;
        // Exactly one of the two icons is active on a tile; the poster uses the manager icon as
        // well.
        EXPECT_NE(tile->m_Icon->GetGameObject()->GetActiveSelf(), t.managerIcon) << t.block << "/" << t.tile;
    }
    ASSERT_TRUE(Tap("LeaderboardRewardsDisplay/Close"));
    // The blocks are not expected to be gone at once after the tap, so up to 300 frames are
    // allowed.
    ASSERT_TRUE(FramesUntil([] { return Rewards()->Blocks().empty(); }, 300));
}

TEST_F(LeaderboardRewardsDisplayTest, AManagerPortraitMissingFromThePortraitTableIsLoggedAndShowsNone)
{
    Enter(12);
    Open();
    ASSERT_TRUE(Tap("LeaderboardDisplay/Rewards")) << ViewText();
    ASSERT_TRUE(UntilShown("LeaderboardRewardsDisplay")) << ViewText();
    // The first reward of the second tier is "t_mgr", the one that needs a portrait.
    LeaderboardReward* tile = Rewards()->Blocks().at(1)->Rewards()->Item(0);
    ASSERT_NE(tile, nullptr);
    // The portrait table loses every portrait.
    SpriteLookup* table = tile->m_ManagerSprites.Get();
    ASSERT_NE(table, nullptr);
    // A copy, not a reference, so emptying the table leaves it intact for the restore at the end.
    const auto saved = table->Dictionary();
    table->Dictionary().SetEntries({}, {});
    // Drops the lines logged while the screen opened, so that the count covers only the Initialize
    // call below.
    m_Log.clear();
    tile->Initialize("t_mgr", false, "");
    EXPECT_TRUE(tile->m_ManagerIcon->GetGameObject()->GetActiveSelf());
    // The icon object stays on, but it must not keep the portrait it was given when the screen
    // opened.
    EXPECT_EQ(tile->m_ManagerIcon->GetSprite(), nullptr);
    const auto lines = std::count_if(m_Log.begin(), m_Log.end(), [](const std::string& line)
                                     { return line.find("LeaderboardReward: no portrait") != std::string::npos; });
    EXPECT_EQ(lines, 1);
    // The table is not this test's own, so its portraits are put back. Only EXPECTs stand between
    // the emptying and this line, so a failed check does not skip it.
    table->Dictionary() = saved;
}
} // namespace
