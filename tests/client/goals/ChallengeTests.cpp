// Challenge runs on the game-screen fixture. The test map offers CH_Stands (own 3, 4, 5 stations; the map
// starts with two and can buy a third) and CH_Other (cash earned in the run). The player reaches the list by
// the goals screen's challenges tab, the confirm by a row's button, the header by starting a run and the
// summary by the run's end, all by taps. The map loader is not part of this world: the challenge manager's
// switches run the script's map command and the switch's re-initialisation at once.

#include "support/GameScreenWorld.h"

#include "collectibles/GachaScreen.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "goals/ChallengeActionConfirm.h"
#include "goals/ChallengeHeader.h"
#include "goals/ChallengePanel.h"
#include "goals/ChallengeRewardSummary.h"
#include "goals/ChallengesDisplay.h"
#include "goals/ChallengesManager.h"
#include "goals/GameStatsManager.h"
#include "goals/QuestManager.h"
#include "offers/SalesOffersManager.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "ui/ScreenManager.h"
#include "core/GameEvents/UIEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Each test starts a run of a challenge on the test map, lets the script's state, the client's
// events or the server clock change, and checks that the script and the screens agree on the
// result. Some tests call the script commands directly and then Enter(), others go through
// StartByTaps() and ConfirmWith(), which reach the same commands through the manager's map switch.
// The fixture collects the switches, the log lines and the recorded commands, and the tests
// compare these with exact expectations. A run is identified by its own key, read back with Run(),
// and not by its challenge id. Time passes only in steps of MoveServerTime(), which end runs and
// cooldowns.
const std::string MAP = "Map_StationTest";
const std::string STANDS = "CH_Stands";
const std::string OTHER = "CH_Other";

class ChallengeTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        // The overlay is appended to the base world's options, so the overlays the base class asks
        // for stay in place.
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/goals/ChallengesMap");
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // An ASSERT in the base SetUp returns only from that function, so without this test the
        // managers would be started on a world that failed to come up.
        if (HasFatalFailure())
            return;
        GameStatsManager::Initialize();
        QuestManager::Initialize();
        ChallengesManager::Initialize();
        // The first callback receives the map before the challenge, while the script command takes
        // the challenge first. Each switch is noted before its command runs, so m_Switches shows
        // the order of the requests: a run that is started and then left reads "run CH_Stands",
        // "map Map_StationTest".
        ChallengesManager::SetMapSwitch({[this](const std::string& mapID, const std::string& challengeID)
                                         {
                                             m_Switches.push_back("run " + challengeID);
                                             Call("CommandSetCurrentMapChallengeMode", {challengeID, mapID});
                                             Enter();
                                         },
                                         [this](const std::string& dataKey)
                                         {
                                             m_Switches.push_back("map " + dataKey);
                                             Call("CommandSetCurrentMap", {dataKey});
                                             Enter();
                                         }});
        // The listener captures this fixture, so the returned id is kept for TearDown, which has
        // to remove it before the fixture is destroyed.
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
        RunCommand("team['Currencies']['Regular'] = 100000");
        // The tests count calls of these three commands through Script().Calls(). A test that
        // wants to count another command has to have it recorded first.
        Script().Record(
            {"CommandCompleteChallenge", "CommandCheckChallengeProgress", "CommandExitActiveChallenge"});
        Bus().Record<GameEvents::ChallengeClaimedEvent>();
        Bus().Record<GameEvents::ChallengeActionTakenEvent>();
    }

    void TearDown() override
    {
        // The log listener and the switch callbacks both hold a pointer to this fixture, so they
        // are dropped first. The base world goes last, because the managers' resets still run
        // inside it.
        Engine::Debug::RemoveLogListener(m_LogListener);
        ChallengesManager::SetMapSwitch({});
        ChallengesManager::Clean();
        QuestManager::ResetForTests();
        GameStatsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }

    // What the map loader does after the script changed the current map.
    // A control of the challenge list, tapped as a finger reaches it: the list is dragged first while the
    // control lies beyond the screen's edge.
    bool TapInList(const std::string& registryPath)
    {
        return TapInScrollView("GoalsDisplay/Pages/Challenges/Scroll", registryPath);
    }

    // Brings the client in line with a map change the script has already made, so the script
    // command must come first. The map is read again before the managers initialise on it, and the
    // event is raised last, so its listeners find both the new map and the initialised managers.
    static void Enter()
    {
        MapsTuning::SetCurrentMap();
        GameStatsManager::Initialize();
        ChallengesManager::Initialize();
        EventManager::Raise(GameEvents::MapChangedEvent());
    }

    bool Logged(const std::string& part) const
    {
        // Matches a part of a line against all that was logged since SetUp. The list is not
        // emptied between the cases of a test, so cases that share a test need different texts.
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // The challenge-map id of the map's run ("" without one).
    static std::string Run()
    {
        // The key is asked from the script at each call. It is the key of the run's own map data,
        // which contains the challenge id but differs from it, and it changes when another run
        // replaces this one. A test that needs the key after the run was completed must keep a
        // copy.
        return Call("HasChallengeDataForMap", {MAP, ""}).GetJSONNode().Get("challenge_id").GetString();
    }

    // A command that refuses or finds nothing to do is expected to answer with a node that fails
    // this check, whether the node is null or invalid.
    static bool Valid(const QSDK::JSONNode& node) { return node != nullptr && node.IsValid(); }

    static std::vector<std::string> Rewards(const QSDK::JSONNode& done)
    {
        // Order and duplicates are kept, so the callers can compare the whole list with an exact
        // vector.
        std::vector<std::string> ids;
        for (std::int64_t i = 0; i < done.Get("rewards").GetChildCount(); ++i)
            ids.push_back(done.Get("rewards").Get(i).GetString());
        return ids;
    }

    static ChallengeHeader* Header()
    {
        const auto headers = Engine::FindObjectsOfType<ChallengeHeader>(true);
        return headers.empty() ? nullptr : headers.front();
    }

    // The screen of the id is no longer shown nor animating out.
    static bool Gone(const std::string& idName)
    {
        // A missing id asset or a screen that was never created counts as gone. Otherwise the
        // screen's own object must be inactive, which is a stricter condition than being popped: a
        // screen still playing its closing animation is not gone yet.
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName);
        ScreenBase* screen = id != nullptr ? id->GetScreen<ScreenBase>() : nullptr;
        return screen == nullptr || !screen->GetGameObject()->GetActiveSelf();
    }

    static ChallengeActionConfirm* Confirm()
    {
        // Null while the id asset or its screen does not exist, so the tests wait with
        // UntilShown() before they read the confirm type.
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/ChallengeActionConfirm");
        return id != nullptr ? id->GetScreen<ChallengeActionConfirm>() : nullptr;
    }

    static ChallengeRewardSummary* Summary()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/ChallengeRewardSummary");
        return id != nullptr ? id->GetScreen<ChallengeRewardSummary>() : nullptr;
    }

    static ChallengePanel* Row(const std::string& challengeID)
    {
        // Null when the challenge has no row. Rows belong to the screen's current list, so a test
        // that opens the screen again looks its row up again instead of keeping the pointer.
        for (ChallengePanel* panel : Engine::FindObjectsOfType<ChallengePanel>(false))
            if (panel->ChallengeID() == challengeID)
                return panel;
        return nullptr;
    }

    static std::string TiersOf(const std::string& runKey)
    {
        // The number is the index of the highest tier reached: "-1" before the first tier, "0"
        // after it, "2" once all three tiers are done. The text form lets "no run" differ from a
        // run that has reached nothing.
        const QSDK::JSONNode run = Call("GetChallengeTuningAndData", {runKey}).GetJSONNode();
        return run != nullptr && run.IsValid()
                   ? std::to_string(run.Get({"team_doc_data", "tiers_completed"}).GetLong())
                   : "no run";
    }

    void OpenChallenges()
    {
        // A goals screen still closing from an earlier step has to be gone before the HUD button
        // is tapped again, and the frames after it let the fade end. No tab is tapped here: the
        // row of CH_Stands becoming available is the sign that the challenge list is up, also for
        // tests that go on to use CH_Other.
        ASSERT_TRUE(FramesUntil([] { return Gone("GoalsDisplay"); })) << ViewText();
        RunFrames(40); // the layer's fade
        ASSERT_TRUE(TapRegistered("HUD/GoalsButton")) << ViewText();
        ASSERT_TRUE(UntilShown("GoalsDisplay")) << ViewText();
        ASSERT_TRUE(FramesUntil([] { return Row(STANDS) != nullptr; })) << ViewText();
        RunFrames(3);
    }

    // Taps the confirm's button and checks that its action waits for the popup's pop-out.
    void ConfirmWith(const std::string& button)
    {
        ASSERT_TRUE(UntilShown("ChallengeActionConfirm")) << ViewText();
        // Both counts are taken before the tap and compared right after it, before any frame runs.
        // Only then does the helper wait for the popup to go, and the two frames at the end give
        // the action time to run, so callers can check its result at once.
        const std::size_t before = m_Switches.size();
        const std::size_t completions = Script().Calls("CommandCompleteChallenge").size();
        ASSERT_TRUE(TapRegistered("ChallengeConfirm/" + button)) << ViewText();
        EXPECT_EQ(m_Switches.size(), before) << "nothing runs on the press";
        EXPECT_EQ(Script().Calls("CommandCompleteChallenge").size(), completions)
            << "nothing runs on the press";
        ASSERT_TRUE(FramesUntil([] { return Gone("ChallengeActionConfirm"); })) << ViewText();
        RunFrames(2);
    }

    void StartByTaps(const std::string& challengeID)
    {
        OpenChallenges();
        // The Primary button sits in the expanded part of a row, so a collapsed row has to be
        // opened before the button can be reached.
        if (!Row(challengeID)->Expanded())
        {
            ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Expand/" + challengeID)) << ViewText();
            RunFrames(3);
        }
        ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Primary/" + challengeID)) << ViewText();
        ConfirmWith("Primary");
        // No loading has to be waited for, because the fixture's switch runs the command and
        // Enter() inside the manager's call.
        ASSERT_TRUE(ChallengesManager::IsInChallengeMode());
        ASSERT_TRUE(FramesUntil([] { return Gone("GoalsDisplay"); }))
            << "the goals screen closes on the action";
        RunFrames(40);
    }

    // Plays the run's end: the summary, then the reward screen, both closed by taps.
    void ClaimThroughSummary()
    {
        // Call this after the confirm of a run that reached a tier; a run without a tier shows no
        // summary. The order is fixed: the reward screen opens only once the summary is tapped
        // away, and what follows the claim, such as the return to the normal map, waits for the
        // reward screen to close.
        ASSERT_TRUE(UntilShown("ChallengeRewardSummary")) << ViewText();
        ASSERT_TRUE(TapRegistered("ChallengeSummary")) << ViewText();
        ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
        ASSERT_TRUE(TapThroughRewards()) << ViewText();
        ASSERT_TRUE(FramesUntil([] { return Gone("GachaScreen"); })) << ViewText();
        RunFrames(2);
    }

    void BuyStand()
    {
        // The purchase goes straight to the script, so no client code announces it. The event is
        // raised by hand because the header counts on this signal and would otherwise keep its old
        // value.
        ASSERT_TRUE(Valid(Call("CommandPurchaseStation", {"TestStand"}).GetJSONNode()));
        EventManager::Raise(
            GameEvents::UpdateStationEvent("TestStand", 1, "", nullptr, QSDK::JSONNode(), false));
    }

    // Switch requests in the order they were made. Tests with several parts clear it so that the
    // comparison covers the current part only.
    std::vector<std::string> m_Switches;
    std::vector<std::string> m_Log;
    // Stays 0 if SetUp returned early; TearDown runs in that case too.
    Engine::Debug::ListenerID m_LogListener = 0;
};

// ---- the script's rules --------------------------------------------------------------------------------

TEST_F(ChallengeTest, FirstTimeTiersGiveTheirRewardsAndTiersEarnedBeforeTheParticipationReward)
{
    // Kept so that the reward can be checked as a difference. The map starts with two stations,
    // the purchase below makes three, which meets the first count of CH_Stands (3, 4, 5) and
    // reaches tier 0.
    const double premium = Call("get_currency_by_type", {"Premium"}).GetDouble();
    ASSERT_TRUE(Call("CommandSetCurrentMapChallengeMode", {STANDS, MAP}).IsValid());
    Enter();
    // The key is copied because the completion below ends the run, after which Run() no longer
    // gives it, and the second claim must name the same run.
    const std::string run = Run();
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), run) << "the run has a map data key of its own";
    EXPECT_NE(run, MAP);
    EXPECT_EQ(TiersOf(Run()), "-1");
    EXPECT_FALSE(Valid(Call("CommandCheckChallengeProgress", {Run()}).GetJSONNode()))
        << "two stations reach no tier";
    ASSERT_TRUE(Valid(Call("CommandPurchaseStation", {"TestStand"}).GetJSONNode()));
    EXPECT_TRUE(Valid(Call("CommandCheckChallengeProgress", {Run()}).GetJSONNode()));
    EXPECT_EQ(TiersOf(Run()), "0");

    // The second argument is the index of the tier to claim, so 0 claims the first one.
    QSDK::JSONNode done = Call("CommandCompleteChallenge", {Run(), std::int64_t{0}}).GetJSONNode();
    ASSERT_TRUE(Valid(done));
    EXPECT_EQ(Rewards(done), (std::vector<std::string>{"gems_80"}));
    EXPECT_EQ(done.Get("star_count").GetLong(), 1);
    EXPECT_EQ(done.Get("stars_delta").GetLong(), 1);
    EXPECT_EQ(
        done.Get({"gold_production", "cur"}).GetLong() - done.Get({"gold_production", "prev"}).GetLong(), 5)
        << "a star raises the map's franchise production";
    // The 80 gems are in the balance as soon as the command has answered; the summary and the
    // reward screen, which do not appear in this test, only present them.
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Premium"}).GetDouble(), premium + 80);
    EXPECT_FALSE(Valid(Call("CommandCompleteChallenge", {run, std::int64_t{0}}).GetJSONNode()))
        << "nothing is claimed twice";
    EXPECT_TRUE(Call("HasChallengeDataForMap", {MAP, ""}).GetJSONNode().Get("data").IsNull())
        << "a completed run is no longer the map's run";

    // The challenge cools down; a run started after it reaching the same tier gets the participation reward.
    EXPECT_EQ(Call("GetStartCooldownForChallenge", {MAP, STANDS}).GetLong(), 600);
    // The script moves the player back to the normal map first, so the refusal that follows comes
    // from the 600 second cooldown and not from being inside a run.
    Call("CommandSetCurrentMap", {MAP});
    Enter();
    EXPECT_FALSE(Call("CommandSetCurrentMapChallengeMode", {STANDS, MAP}).IsValid())
        << "refused while cooling down";
    // One second more than the 600 second cooldown, so the remaining time is at or below zero and
    // the same start is accepted.
    MoveServerTime(601);
    EXPECT_LE(Call("GetStartCooldownForChallenge", {MAP, STANDS}).GetLong(), 0);
    ASSERT_TRUE(Call("CommandSetCurrentMapChallengeMode", {STANDS, MAP}).IsValid());
    Enter();
    ASSERT_EQ(TiersOf(Run()), "-1") << "a new run starts from a fresh map";
    ASSERT_TRUE(Valid(Call("CommandPurchaseStation", {"TestStand"}).GetJSONNode()));
    Call("CommandCheckChallengeProgress", {Run()});
    // Tier 0 already earned its star in the first run. The second run therefore pays the
    // participation reward, its stars_delta is 0 and the total stays at 1.
    done = Call("CommandCompleteChallenge", {Run(), std::int64_t{0}}).GetJSONNode();
    EXPECT_EQ(Rewards(done), (std::vector<std::string>{"Event_Currency_Small"}));
    EXPECT_EQ(done.Get("stars_delta").GetLong(), 0);
    EXPECT_EQ(Call("GetChallengesStateForMap", {MAP}).GetJSONNode().Get({STANDS, "stars"}).GetLong(), 1);
}

// A run of CH_Stands lasts two hours, 7200 seconds. The same leave command is sent before and
// after that limit: it must do nothing while the run is going, and after 7201 seconds it must take
// the player out without discarding the tier.
TEST_F(ChallengeTest, LeavingAnExpiredRunKeepsItEndedForItsClaim)
{
    ASSERT_TRUE(Call("CommandSetCurrentMapChallengeMode", {STANDS, MAP}).IsValid());
    Enter();
    const std::string run = Run();
    ASSERT_TRUE(Valid(Call("CommandPurchaseStation", {"TestStand"}).GetJSONNode()));
    // Records tier 0 while the run still has time left. The claim at the end of the test rests on
    // this record.
    Call("CommandCheckChallengeProgress", {run});
    Call("CommandLeaveExpiredChallenge");
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), run) << "a running run is not left";
    MoveServerTime(7201);
    EXPECT_TRUE(Call("IsActiveMapExpiredChallenge").GetBool());
    Call("CommandLeaveExpiredChallenge");
    // The script's own answer is asked here, because Enter() was not called after the leave and
    // the client has not read the map again.
    EXPECT_EQ(Call("GetActiveMapDataKey").GetString(), MAP) << "back on the last normal map";
    const QSDK::JSONNode state = Call("HasChallengeDataForMap", {MAP, ""}).GetJSONNode();
    EXPECT_FALSE(state.Get("active").GetBool());
    EXPECT_EQ(state.Get("challenge_id").GetString(), run);
    EXPECT_EQ(state.Get({"data", "tiers_completed"}).GetLong(), 0) << "the ended run waits for its claim";
    const QSDK::JSONNode done = Call("CommandCompleteChallenge", {run, std::int64_t{0}}).GetJSONNode();
    ASSERT_TRUE(Valid(done));
    EXPECT_EQ(Rewards(done), (std::vector<std::string>{"gems_80"}));
}

// Each case swaps the script's tuning function for one that answers with a broken entry for
// CH_Stands. Starting, checking and completing must still give usable answers: the run ends
// without rewards and the log names the problem.
TEST_F(ChallengeTest, BadChallengeTuningIsLoggedAndTheRunEndsCleanly)
{
    struct Case
    {
        const char* Name;
        const char* Tuning;
        const char* Logged;
        // The time the script must report for the run right after its start, 600 seconds or 0 for
        // the case without a limit.
        long long TimeLeft;
    };
    const Case cases[] = {
        {"no conditions", "{'condition_type': 'StationsOwned', 'time_limit': 600}", "not a list of tiers",
         600},
        {"unknown condition type",
         "{'condition_type': 'Juggling', 'time_limit': 600, 'conditions': [{'count': 0}, {'count': 1}]}",
         "counts nothing", 600},
        {"no time limit",
         "{'condition_type': 'StationsOwned', 'time_limit': 0, 'conditions': [{'count': 1}]}",
         "no time limit", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The replacement overwrites the one of the case before and answers None for every other
        // challenge, so within this test only CH_Stands has tuning.
        RunScript(std::string("import qsdk\nfrom features import challenges\n"
                              "challenges.challenge_tuning = lambda cid: ") +
                  c.Tuning + " if cid == 'CH_Stands' else None\n");
        // Goes back to the normal map first, so that each case starts its run from the same place.
        Call("CommandSetCurrentMap", {MAP});
        Enter();
        ASSERT_TRUE(Call("CommandSetCurrentMapChallengeMode", {STANDS, MAP}).IsValid());
        Enter();
        EXPECT_EQ(Call("GetTimeRemainingForChallenge", {Run()}).GetLong(), c.TimeLeft);
        // A valid answer is accepted in the case of the unknown condition type only, where the
        // first tier asks for a count of 0. With no tiers or no time, the check must report
        // nothing.
        EXPECT_FALSE(Valid(Call("CommandCheckChallengeProgress", {Run()}).GetJSONNode()) &&
                     std::string(c.Name) != "unknown condition type")
            << "no tier without tiers or time";
        // The log still holds the lines of earlier cases, which is why each case looks for a
        // different text.
        EXPECT_TRUE(Logged(c.Logged)) << ::testing::PrintToString(m_Log);
        const QSDK::JSONNode done = Call("CommandCompleteChallenge", {Run(), std::int64_t{0}}).GetJSONNode();
        ASSERT_TRUE(Valid(done));
        EXPECT_EQ(done.Get("rewards").GetChildCount(), 0) << "these tunings name no rewards";
        // Moves on by 700 seconds, more than the 600 second limit of these tunings, before the
        // same challenge is started again.
        MoveServerTime(700);
    }
}

// ---- the manager's actions, by taps --------------------------------------------------------------------

TEST_F(ChallengeTest, StartSwitchExitAndCompleteEachEndBackOnTheLastNormalMapAfterTheClaim)
{
    // Act does what follows the start of CH_Stands. Switches is the complete expected list,
    // including the "run CH_Stands" of the common start, and Command must have been called at
    // least once.
    struct Case
    {
        const char* Name;
        std::function<void()> Act;
        std::vector<std::string> Switches;
        const char* Command;
    };
    const Case cases[] = {
        {"complete: the run's end offers the claim",
         [this]
         {
             // The third stand reaches tier 0 and 7201 seconds pass the two hour limit, so the
             // header opens the end confirm by itself. A claim has one button, "Single", while
             // start, retry and quit use "Primary".
             BuyStand();
             MoveServerTime(7201);
             RunFrames(3);
             ConfirmWith("Single");
             ClaimThroughSummary();
         },
         {"run CH_Stands", "map Map_StationTest"},
         "CommandCompleteChallenge"},
        {"exit: quit from the row of the run",
         [this]
         {
             // Quitting goes straight back to the map: there is no claim, so neither the summary
             // nor the reward screen is waited for.
             OpenChallenges();
             ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Exit/" + STANDS)) << ViewText();
             ConfirmWith("Primary");
         },
         {"run CH_Stands", "map Map_StationTest"},
         "CommandExitActiveChallenge"},
        {"switch: play another challenge of the map from inside the run",
         [this]
         {
             OpenChallenges();
             // The row of the run is the expanded one: the other is opened first.
             ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Expand/" + OTHER)) << ViewText();
             RunFrames(3);
             ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Primary/" + OTHER)) << ViewText();
             ASSERT_TRUE(UntilShown("ChallengeActionConfirm"));
             EXPECT_EQ(Confirm()->ConfirmType(), "Retry");
             // The change goes from one run directly to the other. The expected switches therefore
             // hold "run CH_Other" right after "run CH_Stands", with no return to the normal map
             // between them.
             ConfirmWith("Primary");
             EXPECT_EQ(MapsTuning::CurrentMapDataID(), Run());
             EXPECT_NE(Run().find(OTHER), std::string::npos);
             MoveServerTime(3601);
             RunFrames(3);
             ASSERT_TRUE(UntilShown("ChallengeActionConfirm"));
             EXPECT_EQ(Confirm()->ConfirmType(), "Complete") << "no tier of the new run";
             ConfirmWith("Single");
         },
         {"run CH_Stands", "run CH_Other", "map Map_StationTest"},
         "CommandExitActiveChallenge"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // One fixture serves all the cases, so the switches and recorded calls of the case before
        // are dropped; otherwise the comparison with the exact list would include them.
        m_Switches.clear();
        Script().Clear();
        StartByTaps(STANDS);
        ASSERT_TRUE(Header() != nullptr && Shown("ChallengeHeader/Content")) << ViewText();
        c.Act();
        // An ASSERT inside Act returns only from the lambda, so the failure has to be picked up
        // here to stop the test.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(FramesUntil([] { return !ChallengesManager::IsInChallengeMode(); })) << ViewText();
        EXPECT_EQ(m_Switches, c.Switches);
        EXPECT_FALSE(Script().Calls(c.Command).empty());
        EXPECT_EQ(MapsTuning::CurrentMapDataID(), MAP);
        EXPECT_FALSE(Shown("ChallengeHeader/Content")) << "the header hides on the normal map";
        EXPECT_FALSE(ChallengesManager::HasClaimSubscription())
            << "the claim subscription ended with its claim";
        // The next case starts after every cooldown.
        MoveServerTime(10000);
        // The 10000 seconds just passed are more than the run's 7200 and its cooldown's 600
        // together, so CH_Stands can be started again. The frames let the client take up the new
        // time.
        RunFrames(5);
    }
}

TEST_F(ChallengeTest, TheStartOfferOfANewRunWaitsForTheChallengesTutorialAndShowsItsSalesOffer)
{
    // The session's offers as the boot sets them up, with the currency offers' screen.
    SalesOffersManager::ResetForTests();
    // Offers of the "Currency" kind open GemPackPopup, so the test can tell from that screen
    // whether the start offer was shown.
    SalesOffersManager::SetOfferScreenForTests(
        "Currency", Engine::Resources::Load<ScreenIDObject>("ui/ids/GemPackPopup"));
    SalesOffersManager::Initialize();
    StartByTaps(STANDS);
    ASSERT_FALSE(HasFatalFailure());
    // This flag marks the offer as pending. It stays set through a call that comes too early and
    // is cleared when the offer is shown, so the test reads it after each step.
    ASSERT_TRUE(ChallengesManager::IsLoadingNewChallenge()) << "a start leaves the offer to the load";
    const QSDK::JSONNode offer = Call("GetChallengeStartOffer", {Run()}).GetJSONNode();
    ASSERT_TRUE(Valid(offer));
    EXPECT_EQ(offer.Get("offer_id").GetString(), "sao_challenge_start");
    EXPECT_EQ(offer.Get("context").GetString(), "ChallengeStart");

    // Before the challenges tutorial is complete the load shows nothing and keeps the offer pending.
    ChallengesManager::ShowNewChallengeOffer(false);
    RunFrames(30);
    EXPECT_FALSE(Shown("Screens/GemPackPopup")) << ViewText();
    EXPECT_TRUE(ChallengesManager::IsLoadingNewChallenge());

    // Once it is, the delayed form waits its frame on the manager's own object, then shows the offer.
    RunCommand("team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Challenges'] = 1");
    // Unlike the direct call above, this form does its work a frame later. It needs the manager's
    // instance to run on, which is why the instance is checked before any frames pass.
    ChallengesManager::ShowNewChallengeOfferDelayed();
    EXPECT_TRUE(ChallengesManager::IsLoadingNewChallenge()) << "nothing happens before the next frame";
    ASSERT_NE(ChallengesManager::ExistingInstance(), nullptr);
    EXPECT_TRUE(FramesUntil([] { return Shown("Screens/GemPackPopup"); })) << ViewText();
    EXPECT_FALSE(ChallengesManager::IsLoadingNewChallenge());
    // The fixture's TearDown does not reset the offers manager, so the test that initialised it
    // does so itself.
    SalesOffersManager::ResetForTests();
}

TEST_F(ChallengeTest, ARunWithoutAStartOfferShowsNone)
{
    StartByTaps(OTHER);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Valid(Call("GetChallengeStartOffer", {Run()}).GetJSONNode()));
    // With no offer to show there is nothing to wait for, so the call also clears the pending
    // flag, which a run with an offer keeps until the offer is shown.
    ChallengesManager::ShowNewChallengeOffer(true);
    RunFrames(30);
    EXPECT_FALSE(Shown("Screens/GemPackPopup")) << ViewText();
    EXPECT_FALSE(ChallengesManager::IsLoadingNewChallenge());
}

TEST_F(ChallengeTest, TheBackKeyOnTheConfirmCancelsItsAction)
{
    OpenChallenges();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Primary/" + STANDS)) << ViewText();
    ASSERT_TRUE(UntilShown("ChallengeActionConfirm")) << ViewText();
    EXPECT_EQ(Confirm()->ConfirmType(), "Start");
    // The confirm lies on top of the goals screen, so the back key reaches the confirm and the
    // list below it stays open.
    ScreenManager::Instance()->TopScreen()->OnAndroidBack();
    ASSERT_TRUE(FramesUntil([] { return Gone("ChallengeActionConfirm"); })) << ViewText();
    RunFrames(5);
    EXPECT_TRUE(m_Switches.empty()) << "the back key takes no action";
    EXPECT_FALSE(ChallengesManager::IsInChallengeMode());
    // Asks the script as well as the manager: no run was recorded for the map.
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(Shown("GoalsDisplay/Pages/Challenges")) << "the list stays open";
}

TEST_F(ChallengeTest, TheChallengeListGlidesAfterAFlingAndAToolTipStopsIt)
{
    OpenChallenges();
    ASSERT_FALSE(HasFatalFailure());
    Engine::GameObject* view = Find("GoalsDisplay/Pages/Challenges/Scroll");
    ASSERT_NE(view, nullptr);
    auto* scroll = view->GetComponent<Engine::UI::ScrollRect>();
    ASSERT_NE(scroll, nullptr) << "the challenge list scrolls";
    Engine::UI::RectTransform* list = scroll->GetContent();
    ASSERT_NE(list, nullptr);
    // A view far shorter than the list, as with many challenges.
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(view);
    // Taking the current height off the size delta and adding 60 gives a height of 60 whatever the
    // anchors are. A view of height 500 with a delta of 500 gets 500 - 500 + 60 = 60; one
    // stretched to 500 with a delta of 0 gets -440, which is again 60.
    rect->SetSizeDelta({rect->GetSizeDelta().x, rect->GetSizeDelta().y - rect->GetRect().height + 60.0f});
    RunFrames(5);
    // Each row keeps the height it sizes itself to, so the rows stack instead of overlapping.
    float rows = 0.0f;
    for (const std::string& id : {STANDS, OTHER})
    {
        ASSERT_NE(Row(id), nullptr);
        const float height = Engine::UI::RectTransform::Of(Row(id)->GetGameObject())->GetHeight();
        EXPECT_GT(height, 100.0f) << id << "\n" << ViewText();
        rows += height;
    }
    ASSERT_GE(list->GetHeight(), rows) << "the list holds its rows";
    // Leaves enough room to scroll: with a view of 60 the list must be longer than 260, so the
    // glide does not run into the end of the list at once.
    ASSERT_GT(list->GetHeight(), rect->GetHeight() + 200.0f) << "the list is longer than its view";

    Engine::Vector2 centre;
    ASSERT_TRUE(Marquee::Player::TapDriver::CentreOf("GoalsDisplay/Pages/Challenges/Scroll", centre));
    // The pointer is released straight after the 120 unit drag, without resting first, so the list
    // keeps the speed of the drag.
    Engine::UI::PointerScript()
        .Press(centre)
        .MoveTo({centre.x, centre.y + 120.0f}, 4)
        .Release()
        .Run(Session().GetRuntime());
    ASSERT_GT(std::abs(scroll->GetVelocity().y), 1.0f) << "the fling left the list gliding\n" << ViewText();
    const float before = list->GetAnchoredPosition().y;
    RunFrames(2);
    ASSERT_NE(list->GetAnchoredPosition().y, before) << "still gliding";

    EventManager::Raise(GameEvents::ShowToolTip("CH_Stands", view->GetTransform()));
    EXPECT_EQ(scroll->GetVelocity().y, 0.0f);
    // A velocity of zero could be set again by the next update, so the position is also watched
    // for ten frames.
    const float held = list->GetAnchoredPosition().y;
    RunFrames(10);
    EXPECT_FLOAT_EQ(list->GetAnchoredPosition().y, held);
}

// ---- the header ----------------------------------------------------------------------------------------

TEST_F(ChallengeTest, TheHeaderCountsEveryGoalKindFromItsSignalAsTheScriptDoes)
{
    // Value is the goal value the header must show after Progress, and also the count of tier 0. A
    // value of -1 means that the amount is not fixed here and is read from the script after the
    // progress. Extra is text added to the Python dictionary of the tuning.
    struct Case
    {
        const char* Kind;
        const char* Station;
        const char* Extra;
        std::function<void()> Progress;
        double Value;
    };
    const auto upgrade = []()
    {
        // One upgrade serves two goal kinds: it is one purchase for UpgradesPurchased and brings
        // "Sign" to level 1 for UpgradeLevel.
        ASSERT_TRUE(
            Valid(Call("CommandUpgradeStation", {"TestStand", std::int64_t{0}, "Sign"}).GetJSONNode()));
        EventManager::Raise(
            GameEvents::UpdateStationEvent("TestStand", 0, "Sign", nullptr, QSDK::JSONNode(), false));
    };
    const auto manager = []()
    {
        // The script grants the manager, then the map's manager list is refreshed, and only then
        // is the event raised, so that a listener that looks at the list finds the new manager.
        Call("CommandGrantManager", {"mgr_ava"});
        MapsTuning::CurrentMap()->UpdateManagerList();
        EventManager::Raise(GameEvents::ManagerAvailabilityChanged(MAP, "mgr_ava", "", -1, true));
    };
    // Returns a step that serves four customers at the station. The totals in the script's answer
    // are written into the map record, whose setters give the header its signals. One call gives 4
    // for "All"; two calls give 8 for a single station.
    const auto serve = [](const char* station)
    {
        return [station]()
        {
            const QSDK::JSONNode answer =
                Call("CommandStationTransaction",
                     {station, std::int64_t{0}, false, std::string(station) == "TestKiosk", std::int64_t{4}})
                    .GetJSONNode();
            ASSERT_TRUE(Valid(answer));
            auto& map = *MapsTuning::CurrentMap();
            map.SetCustomersServed(static_cast<int>(answer.Get("total_customers_served").GetLong()));
            map.SetSpecialCustomersServed(
                static_cast<int>(answer.Get("total_special_customers_served").GetLong()));
            map.SetCustomersInStation(
                station, static_cast<int>(answer.Get({"challenge_progress", "count"}).GetLong()));
        };
    };
    const Case cases[] = {
        {"UpgradesPurchased", "", "", upgrade, 1},
        {"UpgradeLevel", "TestStand", ", 'upgrade_keys': ['Sign']", upgrade, 1},
        {"StationsOwned", "", "", [this] { BuyStand(); }, 3},
        {"ActivateManagerPower", "", "",
         [this]
         {
             RunCommand("from features import challenges\nchallenges.count_power_activation(team)");
             EventManager::Raise(GameEvents::ManagersDataChanged());
         },
         1},
        {"ManagersOwned", "", "", manager, 1},
        {"ManagerLevel", "", "", manager, 1},
        {"CustomersServed", "All", "", serve("TestStand"), 4},
        // A station's first count is stored silently by the map record; the second is its signal.
        {"CustomersServed", "TestStand", "",
         [serve]
         {
             serve("TestStand")();
             serve("TestStand")();
         },
         8},
        {"MoviesShown", "", "",
         // As the theaters count: the map's first total is stored silently, the next is the signal.
         []
         {
             for (const std::int64_t step : {3, 1})
             {
                 // The steps 3 and 1 give totals of 3 and then 4. The first is stored silently and
                 // the second signals, so the header must read the full total of 4 and not just
                 // the last step.
                 const long long total = Call("IncrementMapStat", {"moviesShown", step}).GetLong();
                 MapsTuning::CurrentMap()->SetMoviesShown("All", static_cast<int>(total));
             }
         },
         4},
        {"CurrencyRegular", "", "",
         [serve]
         {
             serve("TestStand")();
             EventManager::Raise(GameEvents::CurrencyUpdated());
         },
         -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.Kind) + " " + c.Station);
        // All cases reuse CH_Stands, so each returns to the normal map before the tuning is
        // changed and a new run begins.
        Call("CommandSetCurrentMap", {MAP});
        Enter();
        RunCommand("team.get('Challenges', {}).pop('Ended', None)");
        // Tier 0 is reached at the case's value; the first tier is asked one frame after set-up only.
        const std::string threshold = c.Value > 0 ? std::to_string(static_cast<int>(c.Value)) : "1";
        // Starts from the real entry of CH_Stands and replaces only the goal's fields. The second
        // and third tier ask for 1000 and 2000, far beyond what a case reaches, so exactly one
        // tier and one check are expected.
        RunScript(
            std::string(
                "from features import challenges\n_base = dict(challenges.challenge_entries()['CH_Stands'])\n"
                "_base.update({'condition_type': '") +
            c.Kind + "', 'station_id': '" + c.Station + "', 'conditions': [{'count': " + threshold +
            ", 'level': 1}, {'count': 1000, 'level': 1}, {'count': 2000, 'level': 1}]" + c.Extra +
            "})\n_old = challenges.challenge_tuning\nchallenges.challenge_tuning = lambda cid: _base if cid "
            "== "
            "'CH_Stands' else _old(cid)\n");
        ASSERT_TRUE(Call("CommandSetCurrentMapChallengeMode", {STANDS, MAP}).IsValid());
        Enter();
        RunFrames(3);
        ChallengeHeader* header = Header();
        ASSERT_NE(header, nullptr);
        ASSERT_EQ(header->ConditionType(), c.Kind);
        EXPECT_EQ(TiersOf(Run()), "-1");
        // Counted just before the progress, so that the comparison below covers only the checks
        // this case causes.
        const std::size_t checks = Script().Calls("CommandCheckChallengeProgress").size();
        c.Progress();
        ASSERT_FALSE(HasFatalFailure());
        RunFrames(3);
        const double expected =
            c.Value > 0
                ? c.Value
                : static_cast<double>(Call("GetCurrencyEarnedInChallenge", {Run(), "Regular"}).GetLong());
        // Keeps the currency case from passing on 0 == 0, since there both sides are read at run
        // time.
        EXPECT_GT(expected, 0);
        EXPECT_DOUBLE_EQ(header->GoalValues().second, expected);
        EXPECT_EQ(Script().Calls("CommandCheckChallengeProgress").size(), checks + 1)
            << "one check for the tier";
        EXPECT_EQ(TiersOf(Run()), "0") << "the script counts the same goal value";
        EXPECT_EQ(header->NumTiersReached(), 1);
        // The signals again report nothing more.
        EventManager::Raise(
            GameEvents::UpdateStationEvent("TestStand", 0, "", nullptr, QSDK::JSONNode(), false));
        // Every kind of signal is raised once more, whichever the case listens to. The value has
        // not changed and the next tier is at 1000, so the header must not ask the script again.
        EventManager::Raise(GameEvents::ManagersDataChanged());
        EventManager::Raise(GameEvents::ManagerAvailabilityChanged(MAP, "mgr_ava", "", -1, false));
        EventManager::Raise(GameEvents::CustomersServedUpdatedEvent());
        EventManager::Raise(GameEvents::MoviesShownUpdatedEvent("All"));
        EventManager::Raise(GameEvents::CurrencyUpdated());
        RunFrames(3);
        EXPECT_EQ(Script().Calls("CommandCheckChallengeProgress").size(), checks + 1);
        // Ends the run so that the next case starts outside it; the 700 seconds that follow are
        // more than the challenge's 600 second cooldown.
        Call("CommandExitActiveChallenge", {Run()});
        MoveServerTime(700);
    }
}

TEST_F(ChallengeTest, ATierIsReportedOnlyOnceItIsReallyReachedNotByTheFirstProgressAtSetUp)
{
    // The run is started through the script and not by taps, because taps would let frames pass
    // and the signal below has to arrive in the same frame as the set-up.
    ASSERT_TRUE(Call("CommandSetCurrentMapChallengeMode", {STANDS, MAP}).IsValid());
    Enter();
    // A signal in the set-up frame, before the next tier's amount is known, asks nothing.
    EventManager::Raise(GameEvents::UpdateStationEvent("TestStand", 0, "", nullptr, QSDK::JSONNode(), false));
    RunFrames(3);
    EXPECT_TRUE(Script().Calls("CommandCheckChallengeProgress").empty());
    BuyStand();
    RunFrames(2);
    // Exactly one call: the set-up signal asked nothing, and the third station asks once.
    ASSERT_EQ(Script().Calls("CommandCheckChallengeProgress").size(), 1u);
    EXPECT_EQ(TiersOf(Run()), "0") << "the tier is recorded when it is reached";
}

TEST_F(ChallengeTest, TheEndConfirmWaitsForEveryScreenToCloseAndOpensOnce)
{
    StartByTaps(STANDS);
    ASSERT_TRUE(TapRegistered("HUD/GoalsButton")) << ViewText();
    ASSERT_TRUE(UntilShown("GoalsDisplay")) << ViewText();
    // The run ends while the goals screen is open. The ten frames give the header time to offer
    // the end, which it must hold back until that screen is closed.
    MoveServerTime(7201);
    RunFrames(10);
    EXPECT_FALSE(ScreenShown("ChallengeActionConfirm")) << "a screen is open";
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Close")) << ViewText();
    ASSERT_TRUE(UntilShown("ChallengeActionConfirm")) << ViewText();
    EXPECT_EQ(Confirm()->ConfirmType(), "Complete") << "no tier reached";
    ASSERT_TRUE(TapRegistered("ChallengeConfirm/Close")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return Gone("ChallengeActionConfirm"); }));
    // The run is still ended and unclaimed after the cancel, so these frames would show a second
    // offer if the header made one.
    RunFrames(30);
    EXPECT_FALSE(ScreenShown("ChallengeActionConfirm")) << "the end is offered once";
    EXPECT_TRUE(Script().Calls("CommandCompleteChallenge").empty()) << "a cancel does nothing";
}

TEST_F(ChallengeTest, ContinueOnTheRowOfTheRunThePlayerIsInKeepsTheHeaderCounting)
{
    StartByTaps(STANDS);
    OpenChallenges();
    ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Continue/" + STANDS)) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return Gone("GoalsDisplay"); })) << ViewText();
    RunFrames(3);
    EXPECT_EQ(m_Switches, (std::vector<std::string>{"run CH_Stands"})) << "no map is loaded";
    // The header has to be counting again after Continue. The flag is checked first, and the third
    // stand then proves it by reaching tier 0.
    EXPECT_FALSE(Header()->Frozen());
    BuyStand();
    RunFrames(3);
    EXPECT_EQ(TiersOf(Run()), "0") << "progress goes on";
    // Writes the last tier, index 2, straight into the script's run record instead of buying more
    // stations. A run that holds a tier is offered with "Claim" at its end, one without any with
    // "Complete".
    RunCommand("team['Challenges']['Runs']['Map_StationTest']['tiers_completed'] = 2");
    ASSERT_TRUE(TapRegistered("HUD/ChallengeInfo")) << ViewText();
    ASSERT_TRUE(UntilShown("GoalsDisplay")) << ViewText();
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Close"));
    ASSERT_TRUE(FramesUntil([] { return Gone("GoalsDisplay"); }));
    MoveServerTime(7201);
    ASSERT_TRUE(UntilShown("ChallengeActionConfirm")) << "the run's end still offers the claim";
    EXPECT_EQ(Confirm()->ConfirmType(), "Claim");
}

TEST_F(ChallengeTest, AClaimOutsideARunLeavesNoSubscriptionThatALaterRewardScreenWouldFire)
{
    // A run ended while the player is on the normal map, claimed from the list.
    ASSERT_TRUE(Call("CommandSetCurrentMapChallengeMode", {STANDS, MAP}).IsValid());
    Enter();
    BuyStand();
    RunFrames(3);
    // Leaves while the run is still going, with tier 0 recorded, so the time limit passes while
    // the player is on the normal map.
    Call("CommandSetCurrentMap", {MAP});
    Enter();
    MoveServerTime(7201);
    OpenChallenges();
    // The ended run holds tier 0, so its row offers the claim instead of a new start.
    ASSERT_EQ(Row(STANDS)->State(), ChallengePanel::ButtonState::Claim);
    ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Primary/" + STANDS)) << ViewText();
    ConfirmWith("Single");
    ClaimThroughSummary();
    EXPECT_FALSE(ChallengesManager::HasClaimSubscription());
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), MAP) << "no switch follows a claim on a normal map";

    // Inside a later run, a reward screen that closes does not take the player out.
    StartByTaps(OTHER);
    // Drops the start of CH_Other, so that a switch found later can only come from the reward
    // screen.
    m_Switches.clear();
    // A reward presentation that belongs to no claim. If the earlier claim had left its
    // subscription behind, closing this screen would fire it and switch the map, which would show
    // up in m_Switches.
    EventManager::Raise(
        GameEvents::GachaPresentationEvent(std::vector<std::string>{"gems_80"}, false, false, "", ""));
    ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
    ASSERT_TRUE(TapThroughRewards()) << ViewText();
    RunFrames(10);
    EXPECT_TRUE(m_Switches.empty());
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), Run());
    EXPECT_NE(Run().find(OTHER), std::string::npos);
}

// ---- the list's rows -----------------------------------------------------------------------------------

TEST_F(ChallengeTest, TheRowsShowStarsTiersRewardsTimersAndCooldowns)
{
    // Replaces the whole record with one star and no run. One star means that tier index 0 is
    // done, so the row shows tier 0 as earned and tiers 1 and 2 as open.
    RunCommand("team['Challenges'] = {'Stars': {'CH_Stands': 1}}");
    OpenChallenges();
    ChallengePanel* stands = Row(STANDS);
    ASSERT_NE(stands, nullptr);
    EXPECT_EQ(stands->State(), ChallengePanel::ButtonState::Start);
    EXPECT_EQ(stands->TiersCompleted(), 0) << "one star held";
    EXPECT_EQ(TextAt("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Timer"),
              "Time limit: 2h");
    // An earned tier shows the participation reward, an unearned one the first-time reward.
    EXPECT_EQ(TextAt("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Tier0/Amount"),
              "2,500");
    EXPECT_EQ(TextAt("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Tier1/Amount"), "1");
    EXPECT_TRUE(Shown("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Stars/Holder0/Mark"));
    EXPECT_FALSE(Shown("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Stars/Holder1/Mark"));
    EXPECT_EQ(Row("CH_Missing"), nullptr) << "an id without tuning gets no row";

    // A run: Continue and Exit with the time left.
    ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Primary/" + STANDS));
    ConfirmWith("Primary");
    OpenChallenges();
    // Inside the run the row has two buttons, Continue and Exit, and takes its state name from the
    // second.
    EXPECT_EQ(Row(STANDS)->State(), ChallengePanel::ButtonState::Exit);
    EXPECT_EQ(TextAt("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Double/Primary/Label"),
              "Continue");
    EXPECT_NE(
        TextAt("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Timer").find("Ends in "),
        std::string::npos);
    EXPECT_EQ(Row(OTHER)->State(), ChallengePanel::ButtonState::Start);
    // The run's end, seen by the row's timer: Finish (no tier).
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Close"));
    ASSERT_TRUE(FramesUntil([] { return Gone("GoalsDisplay"); }));
    // The player leaves for the normal map while the run goes on. The list is then opened before
    // the time passes, so the row has to notice the end from its own timer.
    Call("CommandSetCurrentMap", {MAP});
    Enter();
    OpenChallenges();
    MoveServerTime(7201);
    RunFrames(3);
    EXPECT_EQ(Row(STANDS)->State(), ChallengePanel::ButtonState::Complete);
    EXPECT_EQ(TextAt("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Timer"), "Ended");
    // No tier was reached, so the confirm finishes the run without a summary, and a few frames are
    // enough before the list is opened again.
    ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Primary/" + STANDS));
    ConfirmWith("Single");
    RunFrames(5);

    // Cooling down: Play is disabled until the cooldown ends, then enabled without a rebuild.
    OpenChallenges();
    stands = Row(STANDS);
    ASSERT_NE(stands, nullptr);
    EXPECT_EQ(stands->State(), ChallengePanel::ButtonState::Start);
    EXPECT_NE(
        TextAt("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Timer").find("Cooldown : "),
        std::string::npos);
    // The row's state is Start both during and after the cooldown, so only the button's
    // Interactive flag tells the two apart. The full path leads to the object that carries the
    // button component.
    const auto playable = []
    {
        const Engine::GameObject* play = Find("ScreenCanvas/Popups/Screens/GoalsDisplay/Pages/Challenges/"
                                              "Scroll/Content/CH_Stands/Expanded/Single/Primary");
        return play != nullptr && play->GetComponent<AnimatedButton>()->Interactive();
    };
    EXPECT_FALSE(playable()) << "Play waits for the cooldown";
    // One second past the 600 second cooldown. The screen stays open, so the row must change its
    // timer text and enable the button by itself.
    MoveServerTime(601);
    RunFrames(3);
    EXPECT_EQ(TextAt("GoalsDisplay/Pages/Challenges/Scroll/Content/CH_Stands/Expanded/Timer"),
              "Time limit: 2h");
    EXPECT_TRUE(playable());
    ASSERT_TRUE(TapInList("GoalsDisplay/Challenges/Primary/" + STANDS)) << ViewText();
    ASSERT_TRUE(UntilShown("ChallengeActionConfirm"));
    EXPECT_EQ(Confirm()->ConfirmType(), "Start");
}

// ---- the summary -----------------------------------------------------------------------------------------

TEST_F(ChallengeTest, TheSummaryShowsStarsGoldAndOneRowPerKnownRewardAndSkipsUnknownOnes)
{
    // The event is raised directly, so no run is needed. It carries the rewards, the gold
    // production before and after, the star total of 2 and the 1 star that is new.
    EventManager::Raise(GameEvents::ChallengeRewardPresentationEvent(
        QSDK::JSONNode::ParseJSON(R"(["gems_80", "no_such_item", "gems_80", "earnings_2x", "earnings_2x"])"),
        QSDK::JSONNode::ParseJSON(
            R"({"prev": 10, "cur": 15, "total_prod_time": 8, "total": {"Franchise": 15}})"),
        2, 1));
    ASSERT_TRUE(UntilShown("ChallengeRewardSummary")) << ViewText();
    ChallengeRewardSummary* summary = Summary();
    ASSERT_NE(summary, nullptr);
    // The two gems_80 share one row, the two earnings_2x take a row each and the unknown id is
    // skipped: 1 + 2 + 0 = 3.
    EXPECT_EQ(summary->Rows().size(), 3u)
        << "one row for the currency twice, two for the boost, none unknown";
    EXPECT_TRUE(Logged("no_such_item is no catalog item"));
    EXPECT_FALSE(Shown("ChallengeRewardSummary/Completed")) << "two stars";
    // The total is split into what was held before and what is new: 2 stars with 1 new read "1 +
    // 1". The gold rate works the same way, 10 before and 15 - 10 = 5 new.
    EXPECT_EQ(TextAt("ChallengeRewardSummary/Stars/Count"),
              "<sprite name=\"ChallengeStar\">1<color=#33BF4DFF> + 1");
    EXPECT_NE(TextAt("ChallengeRewardSummary/GoldRate").find("10 every 8h<color=#33BF4DFF> + 5"),
              std::string::npos)
        << TextAt("ChallengeRewardSummary/GoldRate");
    ASSERT_TRUE(TapRegistered("ChallengeSummary"));
    ASSERT_TRUE(UntilShown("GachaScreen")) << "the rewards go to the reward screen after the summary";
}

} // namespace
