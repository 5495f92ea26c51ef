// The boost service against the stand-in SDK's rules: boosts end on server time, activation within the
// limit and replacement, the video multiplier's claim paths and increments, purchases, and bad answers.
#include "EconomyServiceWorld.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/ServerTime.h"
#include "economy/BoostLookup.h"
#include "economy/BoostManager.h"
#include "economy/ProductionRateData.h"
#include "store/AdManager.h"

#include "Services/RewardedVideo.h"
#include "qsdkplugin/TestControl.h"

#include "Engine/DataAsset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace EconomyTest
{
namespace
{
using Strings = std::vector<std::string>;

// Event log entries have the form name@time, and this builds the second half: At(100) gives
// "@100", so "CurrencyRateUpdated" + At(100) is the entry for that event raised at server time
// 100.
std::string At(int64_t time)
{
    return "@" + std::to_string(time);
}

// Counts the entries of one event whatever their time. The "@" belongs to the compared prefix, so
// an event whose name merely begins with the given name is not counted.
int Count(const Strings& events, const std::string& name)
{
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const std::string& e) { return e.starts_with(name + "@"); }));
}

// The world from the base class is used as it is; the class gives these tests a suite name of
// their own. They call BoostManager's static methods directly and judge them by the commands sent,
// the events raised, the log and the manager's state. Since that state outlives a single call, a
// test sets the team document or tuning, empties the recorders, acts, and settles the boosts
// before it goes on.
class BoostServiceTest : public EconomyServiceWorld
{
};

TEST_F(BoostServiceTest, ABoostEndingAtEStillRunsAtEAndLeavesInTheFirstFrameAfterWithoutACommand)
{
    // No boost is running, so the limit is not reached and there is no need for a replacement
    // action; nullptr is passed for it.
    BoostManager::ActivateBoost("earnings_2x", nullptr);
    EXPECT_EQ(Sent("CommandActivateBoost"), Strings{"\"earnings_2x\""});
    // The running list is read only after this, once the answer to the command has been taken in.
    SettleBoosts();
    ASSERT_EQ(BoostManager::ActiveProdBoosts().size(), 1u);
    const int64_t end = BoostManager::ActiveProdBoosts()[0]->end_time();
    EXPECT_EQ(end - ServerTime::GetCurrentTime(), 30 * 60);
    EXPECT_EQ(BoostManager::ActiveProdBoosts()[0]->time(), 30 * 60) << "the script's time difference";
    // Clears the activation's own command and events, so that the later checks for none speak only
    // of the passing of time.
    Script().Clear();
    TakeEvents();

    // Moves the clock by exactly what is left, 1800 seconds, to stand on the end time itself. The
    // extra frames show that no later update drops the boost while the clock stays there.
    MoveServerTime(end - ServerTime::GetCurrentTime());
    RunFrames(3);
    ASSERT_EQ(ServerTime::GetCurrentTime(), end);
    EXPECT_EQ(BoostManager::ActiveProdBoosts().size(), 1u) << "still running at its end time";
    EXPECT_FLOAT_EQ(BoostManager::GetAllRemainingProdBoostMult(), 2.0f);
    EXPECT_TRUE(TakeEvents().empty());

    MoveServerTime(1);
    // The events are read with no RunFrames() in between, so they must come with the clock's move.
    // The lists are compared in order: the rate event comes first, then the refresh.
    EXPECT_EQ(TakeEvents(),
              (Strings{"CurrencyRateUpdated" + At(end + 1), "ActiveBoostRefreshEvent" + At(end + 1)}))
        << "raised once, in the first frame past the end";
    // More frames past the end must not raise the pair again; the expiry is handled once and not
    // in every update.
    RunFrames(5);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(BoostManager::ActiveProdBoosts().empty());
    // With nothing running the multiplier is 1, the neutral factor, and not 0, which would wipe
    // out a rate multiplied by it.
    EXPECT_FLOAT_EQ(BoostManager::GetAllRemainingProdBoostMult(), 1.0f);
    EXPECT_TRUE(Script().Calls().empty()) << "an elapsed boost sends no command";
}

TEST_F(BoostServiceTest, TheVideoMultiplierGivesOneFromTheSecondAfterItsWindow)
{
    // Owning the pass lets the claim go out without a video, so the window is open by the time
    // OnWatchAd() returns.
    SetTeam("team['Inventory']['Ad_Pass'] = 1");
    TakeEvents();
    BoostManager::OnWatchAd();
    EXPECT_EQ(Sent("CommandAddVidMult"), Strings{"0, 3600"}) << "a free claim under the ad pass";
    ASSERT_TRUE(BoostManager::ActiveVidMultBoost().has_value());
    const int64_t end = BoostManager::ActiveVidMultBoost()->endTime();
    EXPECT_EQ(end - ServerTime::GetCurrentTime(), 3600);
    EXPECT_FLOAT_EQ(BoostManager::GetRemainingVidMultBoostMult(), 2.0f);
    // The window is 3600 seconds long, so end - 3600 is the moment of the claim, and both events
    // carry that time.
    EXPECT_EQ(TakeEvents(),
              (Strings{"CurrencyRateUpdated" + At(end - 3600), "ActiveBoostRefreshEvent" + At(end - 3600)}));
    // Keeps the rate read while the multiplier runs, to be compared at the end of the test with
    // the rate read after it.
    const double boosted = ProductionRateData::FromNode(ProductionRateData::Fetch())->Map;

    // Stands exactly on the end, where the doubled rate must still hold; one more second is needed
    // to close the window.
    MoveServerTime(3600);
    RunFrames(2);
    EXPECT_FLOAT_EQ(BoostManager::GetRemainingVidMultBoostMult(), 2.0f) << "at its end";
    EXPECT_TRUE(TakeEvents().empty());
    MoveServerTime(1);
    EXPECT_EQ(TakeEvents(),
              (Strings{"CurrencyRateUpdated" + At(end + 1), "ActiveBoostRefreshEvent" + At(end + 1)}));
    EXPECT_FALSE(BoostManager::ActiveVidMultBoost().has_value());
    EXPECT_FLOAT_EQ(BoostManager::GetRemainingVidMultBoostMult(), 1.0f);
    EXPECT_EQ(BoostManager::GetRemainingVidMultBoostTimeString(), "");
    // Doubling the plain rate must give the boosted one, which shows that the window's factor of 2
    // is the only thing that changed between the two readings.
    EXPECT_DOUBLE_EQ(ProductionRateData::FromNode(ProductionRateData::Fetch())->Map * 2, boosted);
}

TEST_F(BoostServiceTest, ActivationStaysWithinTheLimitOfRunningBoostsAndTheConfirmationReplacesTheFirst)
{
    // Recording starts before the first case, because the cases count how often a confirmation was
    // asked for.
    Bus().Record<GameEvents::ReplaceBoostConfirmEvent>();
    // Each case sets a limit and a number of boosts in the team document, then asks whether an
    // activation is sent or a confirmation raised. Just one of the two happens.
    const struct
    {
        const char* name;
        nlohmann::json limit; // "num_simultaneous_boosts"; null: missing
        int running;          // boosts running before the activation
        // An elapsed boost does not count towards the limit. With limit 1 and one boost that ended
        // at now - 1, none is running, so the activation is sent even though the entry is still in
        // the document.
        bool elapsed;         // the running ones ended a second ago (still in the team document)
        bool sent;
    } cases[] = {
        {"limit 1, none running", 1, 0, false, true},
        {"limit 1, one running", 1, 1, false, false},
        {"limit 1, one elapsed", 1, 1, true, true},
        {"limit 2, one running", 2, 1, false, true},
        {"limit 2, two running", 2, 2, false, false},
        {"limit missing, none running", nullptr, 0, false, true},
        {"limit missing, one running", nullptr, 1, false, false},
    };
    for (const auto& c : cases)
    {
        PatchGameTuning({{"num_simultaneous_boosts", c.limit}});
        // Python's list multiplication sets the number of boosts: * 0 gives an empty list and * 2
        // the same entry twice. One unit of earnings_3x is put back in stock for every case.
        SetTeam("team['Boosts'] = {'Stock': {'earnings_3x': 1}, 'Running': [{'ID': 'speed_2x', 'Type': "
                "'SpeedUpBoosts', 'Duration': 60, 'Multiplier': 2, 'StartTime': qsdk.now() - 60, 'EndTime': "
                "qsdk.now() + " +
                std::string(c.elapsed ? "-1" : "60") + "}] * " + std::to_string(c.running) + "}");
        Script().Clear();
        Bus().Clear();
        m_Log.clear();
        // The second argument is what a confirmation would run. The service hands it on in the
        // event and does not call it here, so no replacement is sent until the test itself runs
        // it.
        BoostManager::ActivateBoost("earnings_3x", [] { BoostManager::ReplaceBoost("earnings_3x", 0); });
        EXPECT_EQ(Sent("CommandActivateBoost"), c.sent ? Strings{"\"earnings_3x\""} : Strings{}) << c.name;
        EXPECT_EQ(Bus().Count<GameEvents::ReplaceBoostConfirmEvent>(), c.sent ? 0u : 1u) << c.name;
        // A missing limit is logged once and then acts as a limit of 1: with none running the
        // activation is sent, with one running it is not.
        EXPECT_EQ(CountLog("\"num_simultaneous_boosts\" is missing"), c.limit.is_null() ? 1 : 0) << c.name;
        // Finishes an activation that was sent before the next case begins; while one is still
        // under way, a further ActivateBoost() sends nothing.
        SettleBoosts();
    }
    // Confirming runs the row's replacement: the first running boost gives way.
    ASSERT_EQ(Bus().Count<GameEvents::ReplaceBoostConfirmEvent>(), 1u);
    // The bus is cleared at the start of each case, so the event kept here belongs to the last
    // one, with one boost running and no limit in the tuning.
    Bus().Records<GameEvents::ReplaceBoostConfirmEvent>()[0].m_replaceAction();
    EXPECT_EQ(Sent("CommandReplaceBoost"), Strings{"\"earnings_3x\", 0"});
    SettleBoosts();
    ASSERT_EQ(BoostManager::ActiveProdBoosts().size(), 1u);
    EXPECT_EQ(BoostManager::ActiveProdBoosts()[0]->id(), "earnings_3x");
    // The single unit has left the stock, so the first count is 0, and it is now the one running,
    // which the second count finds.
    EXPECT_EQ(BoostManager::GetBoostCount("earnings_3x", false, true), 0);
    EXPECT_EQ(BoostManager::GetBoostCount("earnings_3x", true, false), 1);
    // A position outside the running list is refused before anything is sent.
    BoostManager::ReplaceBoost("earnings_2x", 1);
    // One boost is running, so 0 is the only valid position. The recorder still holds the
    // confirmed replacement, and a count of one shows that nothing was added.
    EXPECT_EQ(Sent("CommandReplaceBoost").size(), 1u);
}

TEST_F(BoostServiceTest, AVideoMultiplierClaimIsSentOnlyTheWayThePlayerCanPayForIt)
{
    // Each case gives the player one way to pay, or none, and states the claim expected from it. A
    // pass, a voucher or active tokens claim at once; otherwise a video is shown, and the claim
    // depends on how it ends.
    const struct
    {
        const char* name;
        const char* team;        // python on `team`
        nlohmann::json tokensOn; // "AdPassTokensActive"; null: missing (on)
        // When set, the game does not send the claim itself even after a watched video, so the
        // command stays unsent in both cases that use it.
        bool serverCallback;
        bool skipped;
        // The first number is 1 when the claim is paid with tokens and 0 otherwise; the second is
        // the time to add in seconds.
        const char* sent; // the claim's arguments, "" for none
        bool video;
        bool tokenEvent;
    } cases[] = {
        {"ad pass owned", "team['Inventory']['Ad_Pass'] = 1", nullptr, false, false, "0, 3600", false, false},
        {"ad pass limited", "team['LimitedItems'] = {'Ad_Pass': qsdk.now() + 600}", nullptr, false, false,
         "0, 3600", false, false},
        {"voucher", "team['Currencies']['VidMultVideoReward'] = 1", nullptr, false, false, "0, 3600", false,
         false},
        {"tokens, on", "team['Currencies']['AdPassToken'] = 5", true, false, false, "1, 3600", false, true},
        {"tokens, on by default", "team['Currencies']['AdPassToken'] = 5", nullptr, false, false, "1, 3600",
         false, true},
        {"tokens, off", "team['Currencies']['AdPassToken'] = 5", false, false, false, "0, 3600", true, false},
        {"video watched", "pass", nullptr, false, false, "0, 3600", true, false},
        {"video skipped", "pass", nullptr, false, true, "", true, false},
        {"video watched, server callback", "pass", nullptr, true, false, "", true, false},
        {"video skipped, server callback", "pass", nullptr, true, true, "", true, false},
    };
    for (const auto& c : cases)
    {
        PatchGameTuning({{"AdPassTokensActive", c.tokensOn}});
        // Takes away every means of payment and the running window left by the case before, then
        // runs the case's own statement last so that it is not overwritten. A case that adds
        // nothing uses Python's pass.
        SetTeam(
            "team['Inventory'].pop('Ad_Pass', None); team['LimitedItems'] = {}; team.pop('VidMult', None); "
            "team['Currencies']['AdPassToken'] = 0; team['Currencies']['VidMultVideoReward'] = 0; " +
            std::string(c.team));
        // The manager keeps its state in statics, so it is reset and started again after the
        // document has changed; a window or a pending claim from the last case would otherwise
        // carry over.
        BoostManager::ResetForTests();
        BoostManager::Initialize();
        Services::RewardedVideo::Reset();
        // Only the skipped cases script an ending. Without one the video counts as watched to the
        // end, as the "video watched" case relies on.
        if (c.skipped)
            Services::RewardedVideo::ScriptShow({Services::RewardedVideo::Ending::ClosedWithoutReward});
        // The flag is static and keeps its value, so it is set in every case and not only where it
        // is true.
        AdManager::m_UseServerCallback = c.serverCallback;
        Script().Clear();
        TakeEvents();
        BoostManager::OnWatchAd();
        RunFrames(5);
        EXPECT_EQ(Sent("CommandAddVidMult"), *c.sent != '\0' ? Strings{c.sent} : Strings{}) << c.name;
        // The status request goes with the video: it is sent once when a video is shown and not at
        // all for a claim paid in another way.
        EXPECT_EQ(Sent("GetStrataStatus").size(), c.video ? 1u : 0u) << c.name;
        EXPECT_EQ(Services::RewardedVideo::Shown(), c.video ? Strings{"vid_mult"} : Strings{}) << c.name;
        EXPECT_EQ(Count(TakeEvents(), "AdPassTokenUpdated"), c.tokenEvent ? 1 : 0) << c.name;
        // The multiplier rises above 1 exactly where a claim was sent, so neither a skipped video
        // nor one left to the server callback opens a window on its own.
        EXPECT_EQ(BoostManager::GetRemainingVidMultBoostMult() > 1.0f, *c.sent != '\0') << c.name;
        // Every way through the claim must end it, the skipped video included; no case may leave
        // it pending.
        EXPECT_FALSE(BoostManager::IsVidMultClaimPending()) << c.name;
    }
    // With the backend out of reach the claim ends on the connection error: no video, no claim.
    SetTeam("team['Currencies']['AdPassToken'] = 0");
    Services::RewardedVideo::Reset();
    // The last case left this on. It is turned off so that the missing claim can only be due to
    // the failed request.
    AdManager::m_UseServerCallback = false;
    Script().Clear();
    QSDKTest_SetNetworkDown(1);
    BoostManager::OnWatchAd();
    RunFrames(3);
    // The network is restored before the checks, because a failed ASSERT leaves the test at once
    // and would keep it down for the tests that follow.
    QSDKTest_SetNetworkDown(0);
    // The request is sent and fails, and the flow stops there, before a video is shown.
    EXPECT_EQ(Sent("GetStrataStatus").size(), 1u);
    EXPECT_TRUE(Sent("CommandAddVidMult").empty());
    EXPECT_TRUE(Services::RewardedVideo::Shown().empty());
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsBadConnectionError) << "\"BadConnection\" is shown";
}

TEST_F(BoostServiceTest, TheIncrementFollowsTheBandsOfTimeLeftWithBothBoundsInclusive)
{
    // Each band reads as first second, last second, increment. With 3599 seconds left the first
    // band adds 3600; with 3600 left the second adds 1800. From 7201 on no band matches and the
    // increment is 0, although MaxTime is higher.
    PatchGameTuning({{"MarketingBoostData",
                      {{"UseVariableTimeIntervals", true},
                       {"MaxTime", 14400},
                       {"IntervalsAndValues", {{0, 3599, 3600}, {3600, 7200, 1800}}}}}});
    const struct
    {
        // Having no window gives the same increment as having zero seconds left, so -1 and 0 both
        // fall in the first band.
        int left; // seconds of window left; -1: no window
        int increment;
    } cases[] = {{-1, 3600}, {0, 3600}, {3599, 3600}, {3600, 1800}, {7200, 1800}, {7201, 0}, {7300, 0}};
    for (const auto& c : cases)
    {
        SetTeam(c.left < 0 ? "team.pop('VidMult', None)"
                           : "team['VidMult'] = {'StartTime': qsdk.now(), 'EndTime': qsdk.now() + " +
                                 std::to_string(c.left) + "}");
        BoostManager::ClearVidMultBoosts();
        // The held window was just cleared, so this call comes before the increment is asked for;
        // the answer then rests on the window set in the team document for this case.
        BoostManager::AddTime_VidMultBoost(false, 0);
        EXPECT_EQ(BoostManager::GetVidMultTimeIncrementFromInterval(), c.increment) << c.left << " s left";
    }
    PatchGameTuning({{"MarketingBoostData", {{"UseVariableTimeIntervals", false}}}});
    EXPECT_EQ(BoostManager::GetVidMultTimeIncrementFromInterval(), 0) << "bands off: the standard time";
    SetTeam("team.pop('VidMult', None)");
    BoostManager::ClearVidMultBoosts();
    Script().Clear();
    // The increment is 0 at this point, so the claim names no time of its own and the script's
    // standard time applies.
    BoostManager::WatchVideoForVidMult();
    EXPECT_EQ(Sent("CommandAddVidMult"), Strings{""}) << "the form without arguments";
    ASSERT_NE(BoostManager::GetVidMultBoostTimer(), nullptr) << "answered, and the window read again";
    // The exact comparison holds because 3600 has an exact float value and the test does not move
    // the server clock after the claim.
    EXPECT_EQ(BoostManager::GetRemainingVidMultBoostTime(), 60 * 60.0f) << "the standard 60 minutes";
}

TEST_F(BoostServiceTest, APurchaseIsAnnouncedOnlyOnceItSucceededAndADoubleTapSendsOneCommand)
{
    // Five Premium is too little for this boost. The command is still sent, so the refusal comes
    // with its answer and not from a check made beforehand.
    SetTeam("team['Currencies']['Premium'] = 5");
    BoostManager::OnBuyBoost("earnings_3x");
    EXPECT_EQ(Sent("CommandPurchaseProduct"), Strings{"\"earnings_3x\""});
    EXPECT_EQ(Count(TakeEvents(), "BoostPurchasedEvent"), 0) << "a refused purchase is not announced";
    // A refusal must end the pending state as a success does; the next purchase in this test would
    // otherwise not be sent.
    EXPECT_FALSE(BoostManager::IsPurchasePending());

    SetTeam("team['Currencies']['Premium'] = 100");
    Script().Clear();
    TakeEvents();
    BoostManager::OnBuyBoost("earnings_3x");
    // The second call comes before SettleBoosts(), while the first purchase is still pending, and
    // is dropped without a command.
    BoostManager::OnBuyBoost("earnings_3x");
    EXPECT_EQ(Sent("CommandPurchaseProduct").size(), 1u) << "a double tap buys one";
    EXPECT_EQ(Count(TakeEvents(), "BoostPurchasedEvent"), 1);
    // Ends the pending purchase by letting the boosts be read again. The same call to OnBuyBoost()
    // goes through after it, which brings the count of commands to two.
    SettleBoosts();
    EXPECT_EQ(BoostManager::GetBoostCount("earnings_3x", false, false), 1);
    BoostManager::OnBuyBoost("earnings_3x");
    EXPECT_EQ(Sent("CommandPurchaseProduct").size(), 2u) << "once the boosts were read again, a new purchase";

    BoostManager::ActivateBoost("earnings_2x", nullptr);
    // Activation has the same guard: nothing settles between the two calls, so the second one
    // sends nothing.
    BoostManager::ActivateBoost("earnings_2x", nullptr);
    EXPECT_EQ(Sent("CommandActivateBoost"), Strings{"\"earnings_2x\""}) << "a double tap activates one";
}

TEST_F(BoostServiceTest, BadAnswersAndTuningAreLoggedNamingTheEntryAndLeftOut)
{
    // Replaces the script function that supplies the boost data. dict(good, ...) copies the valid
    // entry and changes only the named fields, so each of those bad entries has a single fault to
    // be found.
    RunScript(R"(
@qsdk.function
def GetTeamDocBoostData():
    now = qsdk.now()
    good = {'ID': 'earnings_2x', 'Type': 'EarningsBoosts', 'Duration': 60, 'Multiplier': 2, 'StartTime': now, 'EndTime': now + 60}
    return {'ActiveBoosts': [good,
                             {'ID': 'no_end', 'Type': 'EarningsBoosts', 'Duration': 60, 'Multiplier': 2, 'StartTime': now},
                             dict(good, ID='negative', Multiplier=-1),
                             dict(good, ID='text', Multiplier='two'),
                             'not a boost'],
            'InvBoosts': {'speed_2x': {'Count': 2, 'Type': 'SpeedUpBoosts', 'Duration': 60, 'Multiplier': 2},
                          'flat': 5,
                          'no_count': {'Type': 'SpeedUpBoosts', 'Duration': 60, 'Multiplier': 2},
                          'below_zero': {'Count': 1, 'Type': 'SpeedUpBoosts', 'Duration': 60, 'Multiplier': -3}}}
)");
    // Cleared right before the refresh, so each message counted below comes from this one reading
    // of the data.
    m_Log.clear();
    BoostManager::RefreshProdBoosts();
    // Of five entries one is valid. A bad entry is left out by itself and does not cost the
    // others, whichever place it has in the list.
    ASSERT_EQ(BoostManager::ActiveProdBoosts().size(), 1u);
    EXPECT_EQ(BoostManager::ActiveProdBoosts()[0]->id(), "earnings_2x");
    EXPECT_EQ(BoostManager::GetBoostCount("speed_2x", false, false), 2);
    // Four entries are given and two are refused, "no_count" and "below_zero". The other two stay,
    // so a bare number such as 5 is accepted as an entry.
    EXPECT_EQ(BoostManager::InventoryProdBoosts().size(), 2u);
    EXPECT_EQ(CountLog("\"no_end\" has no end time"), 1);
    EXPECT_EQ(CountLog("the multiplier -1"), 1);
    EXPECT_EQ(CountLog("the multiplier \"two\""), 1);
    EXPECT_EQ(CountLog("\"InvBoosts\" entry \"no_count\""), 1);
    EXPECT_EQ(CountLog("\"InvBoosts\" entry \"below_zero\" has the multiplier -3"), 1);
    EXPECT_EQ(CountLog("an \"ActiveBoosts\" entry is not an object"), 1);

    const BoostInfo withoutIcon = BoostManager::GetBoostInfo("earnings_3x", "");
    EXPECT_EQ(withoutIcon.BoostType, "EarningsBoosts")
        << "no icon: the other section lacks it, so its own entry stands";
    EXPECT_EQ(withoutIcon.MultiplierText, "3x");
    EXPECT_EQ(withoutIcon.TimerText, "1 hours");
    // A boost id without tuning, and a malformed entry: a record all the same, "0x" and "0".
    PatchTuning("boosts", {{"EarningsBoosts", {{"broken", {"two", 30}}}}});
    for (const char* id : {"no_such_boost", "broken"})
    {
        m_Log.clear();
        const BoostInfo info = BoostManager::GetBoostInfo(id, "");
        EXPECT_EQ(info.MultiplierText, "0x") << id;
        EXPECT_EQ(info.TimerText, "0") << id;
        EXPECT_EQ(CountLog(std::string("for \"") + id + "\""), 1) << id;
    }
    const BoostInfo known = BoostManager::GetBoostInfo("speed_2x", "");
    // The current section is EarningsBoosts, so this boost is found only because the search goes
    // on to the other one.
    EXPECT_EQ(known.BoostType, "SpeedUpBoosts") << "found in the other section";
    EXPECT_EQ(known.MultiplierText, "2x");
    EXPECT_EQ(known.TimerText, "30 mins");

    // Rate records: an invalid one is logged and not used.
    const struct
    {
        const char* json;
        bool valid;
        const char* logged;
    } records[] = {
        {R"({"map": 2.5, "capacity_per_sec": 1, "MoviesShown": {"All": 0.5}})", true, ""},
        {R"({})", true, ""},
        {R"({"map": -1})", false, "\"map\" is -1"},
        {R"({"map": "fast"})", false, "\"map\" is \"fast\""},
        {R"({"map": 1, "special_capacity_per_sec": -0.5})", false, "\"special_capacity_per_sec\" is -0.5"},
        {R"({"map": 1, "MoviesShown": 3})", false, "\"MoviesShown\" is 3"},
        {R"([1, 2])", false, "not an object"},
    };
    for (const auto& r : records)
    {
        m_Log.clear();
        // Parsing yields an optional, so a refused record is empty and cannot be mistaken for one
        // with a rate of zero.
        const auto record = ProductionRateData::FromNode(QSDK::JSONNode::ParseJSON(r.json));
        EXPECT_EQ(record.has_value(), r.valid) << r.json;
        if (!r.valid)
        {
            EXPECT_EQ(CountLog(r.logged), 1) << r.json;
        }
    }
    // Shows where the value comes from: "All" inside "MoviesShown" is 0.5 in the first record and
    // becomes MoviesPerSec.
    EXPECT_DOUBLE_EQ(*ProductionRateData::FromNode(QSDK::JSONNode::ParseJSON(records[0].json))->MoviesPerSec,
                     0.5);
}

TEST_F(BoostServiceTest, AnEventMapTakesTheBoostSectionItsEventNamesAtTheMapChange)
{
    EXPECT_EQ(BoostManager::ProdBoostType(), "EarningsBoosts");
    // The event is registered with its boost type and the active map is then pointed at it by the
    // same id. Both are needed, as the map names the event and the event names the section.
    RunCommand("team['Events'] = {'Registered': {'evt_speed': {'event_boost_type': 'SpeedUpBoosts'}}}\n"
               "team['ActiveMapData'] = dict(team['ActiveMapData'], Data='evt_speed', IsEvent=True)");
    // The test raises the map change itself after editing the document, since the section is
    // chosen again in answer to the event.
    EventManager::Raise(GameEvents::MapChangedEvent());
    EXPECT_EQ(BoostManager::ProdBoostType(), "SpeedUpBoosts");
    EXPECT_EQ(BoostManager::GetBoostInfo("speed_3x", "").BoostType, "SpeedUpBoosts");
    // Only the flag changes; the map data still names evt_speed. The section must therefore depend
    // on IsEvent and not on whether an event of that name is found.
    RunCommand("team['ActiveMapData'] = dict(team['ActiveMapData'], IsEvent=False)");
    EventManager::Raise(GameEvents::EventsDataRefreshed());
    EXPECT_EQ(BoostManager::ProdBoostType(), "EarningsBoosts") << "back on a map that is not an event's";
}

TEST_F(BoostServiceTest, BoostLookupFindsAPowerUnderTheJoinedKeyAndAnswersNoneForAMissingOne)
{
    auto* lookup = Engine::DataAsset::Create<BoostLookup>();
    BoostData data;
    data.m_TargetTextID = "STATION_DURATION";
    // The key is the target type directly followed by the stat: "Station" and "Duration" make
    // "StationDuration". Entries must be added under that joined form to be found.
    lookup->Add("StationDuration", data);
    const MapsTuning::ManagerPower power("speed_boost", "Station", "Duration", {});
    ASSERT_TRUE(lookup->Get(power).has_value());
    EXPECT_EQ(lookup->Get(power)->m_TargetTextID, "STATION_DURATION");
    m_Log.clear();
    // "StationValue" was not added, so the answer is an empty optional and a log line that names
    // both parts.
    EXPECT_FALSE(lookup->Get("Station", "Value").has_value());
    EXPECT_EQ(CountLog("\"Station\" and the stat \"Value\""), 1);
    // The space stays in the key, giving "Station Duration", which does not match. The parts are
    // joined as they are, without trimming.
    EXPECT_FALSE(lookup->Get("Station ", "Duration").has_value()) << "no separator is ever added";
}

TEST_F(BoostServiceTest, TheBundledBoostLookupHoldsEveryTargetTypeAndStatOfTheManagersPowers)
{
    BoostLookup* lookup = BoostLookup::LoadBundled();
    ASSERT_NE(lookup, nullptr);
    const QSDK::JSONNode powers = GameManager::GetTuning("managers").Get("Powers");
    // With no powers the loop would not run and the test would pass without having checked
    // anything.
    ASSERT_GT(powers.GetChildCount(), 0);
    m_Log.clear();
    for (const std::string& id : powers.GetKeys())
    {
        const QSDK::JSONNode power = powers.Get(id);
        // Uses the powers from the tuning as the list of needed keys, so a new target type or stat
        // there fails this test until the bundled lookup has an entry for it.
        const auto data = lookup->Get(power.Get("target_type").GetString(), power.Get("stat").GetString());
        ASSERT_TRUE(data.has_value()) << id;
        EXPECT_FALSE(data->m_TargetTextID.empty()) << id;
    }
    // The log was cleared just before the loop, so this also confirms that none of the lookups
    // reported a miss.
    EXPECT_EQ(CountLog("BoostLookup"), 0);
}

// The formatter is a static function of its argument alone, so this test needs no fixture.
TEST(BoostTexts, DurationsReadInHoursMinutesAndSeconds)
{
    // Parts that are zero are left out: 3600 gives "1 hours", while 3661 = 3600 + 60 + 1 gives all
    // three. Zero and negative values have no unit and come back as the bare number.
    const struct
    {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "0"},          {-5, "-5"},        {59, "59 secs"},           {90, "1 mins 30 secs"},
        {1800, "30 mins"}, {3600, "1 hours"}, {5400, "1 hours 30 mins"}, {3661, "1 hours 1 mins 1 secs"}};
    for (const auto& c : cases)
        EXPECT_EQ(BoostManager::FormatTime_HoursMinsSecs(c.seconds), c.text) << c.seconds;
}
} // namespace
} // namespace EconomyTest
