// The economy's rules of the full built package: the production-rate record, production boosts (stock,
// running set, their end on server time, the grant of a bought boost), the video multiplier's claims
// (increment bands, the bar's maximum, how each claim is paid) and the assistants' ownership.
#include <bit>
#include <fstream>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

namespace fs = std::filesystem;

// A whole number of seconds, so casting it to int64_t in the expected start and end times loses
// nothing.
constexpr double T0 = 1900000000.0;

// Each test starts on a fresh team at T0 and reaches the SDK through the helpers below. Time moves
// only when a test calls At, so records read in a row belong to the same second and can be
// compared exactly.
class EconomyRulesTest : public SdkFixture
{
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        StartWith(Json::object());
    }
    void TearDown() override
    {
        // The frozen clock is set through a free function rather than held by the fixture, so it
        // has to be released here or it would carry over into the next test.
        QSDKTest_UnfreezeServerTime();
        SdkFixture::TearDown();
    }
    // Starts the SDK afresh on the built package whose tuning root (by default "game") has the keys of the
    // patch replaced (a null value removes the key), with a new team at T0.
    void StartWith(const Json& gamePatch, const std::string& root = "game")
    {
        // The patch is written into a copy, which leaves the built package as it was for other
        // tests. A test may call StartWith several times, and copy_file fails on an existing
        // target, so the previous copy is removed first.
        const fs::path package = m_Dir / "package";
        const fs::path built = fs::path(BuiltPackageArchive()).parent_path();
        fs::remove_all(package);
        fs::create_directories(package);
        fs::copy_file(built / "code.vta", package / "code.vta");
        fs::copy(built / "tuning", package / "tuning");
        // Reads the root from the built package, so patches of successive calls do not add up: a
        // second call starts again from the bundled values.
        std::ifstream file(built / "tuning" / (root + ".json"));
        Json game = Json::parse(file);
        // Replaces top-level keys whole, without merging nested objects. A patch of
        // {"MarketingBoostData": {"UseVariableTimeIntervals": false}} leaves that one field as the
        // entire MarketingBoostData, so a patch must carry whatever else the test needs.
        for (const auto& [key, value] : gamePatch.items())
        {
            if (value.is_null())
                game.erase(key);
            else
                game[key] = value;
        }
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Start loads the package.
        std::ofstream(package / "tuning" / (root + ".json"), std::ios::trunc) << game.dump();
        // The running SDK is shut down before its host is reset. The clock is then frozen and the
        // boost handler registered before Start, so start-up and the new team already see T0 and
        // no report can arrive without a handler.
        QSDKTest_Shutdown();
        m_Host.Reset();
        QSDKTest_FreezeServerTime(T0);
        m_Host.functions["HandleBoostAction"] = [this](const std::vector<Value>& args)
        {
            // A call without arguments is kept as an empty string, so it still shows up in Reports
            // as a call. StartWith does not clear this list; reports already collected stay until
            // Reports takes them.
            m_BoostActions.push_back(args.empty() ? std::string() : args[0].text);
            return Undefined();
        };
        Start((package / "code.vta").string());
        Receive(Call("RetrieveTuning"));
        CreateTeam();
    }
    // Changes the team from inside the SDK by defining a command and calling it at once. The text
    // is spliced in after a four-space indent as one line of the body, so several statements are
    // joined with ";" and "pass" stands for no change. Each call defines the same command name
    // anew.
    void Give(const std::string& python)
    {
        Run("@qsdk.command\ndef CommandTestGive():\n    team = qsdk.team()\n    " + python + "\n");
        Receive(Call("CommandTestGive"));
    }
    // For functions that answer a double. The raw field carries the bits of the number, so they
    // are reinterpreted and not converted: 2.0 has the bits 0x4000000000000000, which a plain cast
    // would turn into about 4.6e18. The type check names the function if the answer is of another
    // kind.
    static double Power(const std::string& function, const std::vector<QSDK_ParamStore>& args)
    {
        const Value answer = Receive(Call(function, args));
        EXPECT_EQ(answer.type, QSDK_PARAM_DOUBLE) << function;
        return std::bit_cast<double>(answer.raw);
    }
    // Counts from T0, not from the previous call: At(60) followed by At(91) is 91 seconds after
    // the start, not 151.
    void At(double seconds) { QSDKTest_FreezeServerTime(T0 + seconds); }
    Json Rate() { return Receive(Call("GetProductionRateData")).node; }
    Json Boosts() { return Receive(Call("GetTeamDocBoostData")).node; }
    Json VidMult() { return Receive(Call("GetVidMultData")).node; }
    // An increment of 0 names no amount and leaves the choice to the SDK, as the band edge checks
    // show: with 3599 s left, Claim(0, 0) adds 3600. A nonzero useTokens asks to pay with tokens.
    Json Claim(int64_t useTokens, int64_t increment)
    {
        return Receive(Call("CommandAddVidMult", {Long(useTokens), Long(increment)})).node;
    }
    // The boost reports the game received, after the frame that delivers them.
    std::vector<std::string> Reports()
    {
        Pump();
        std::vector<std::string> reports;
        // The swap empties the member, so each call returns just the reports since the last one. A
        // test that expects none must first drain those of its own preparation.
        reports.swap(m_BoostActions);
        return reports;
    }

    std::vector<std::string> m_BoostActions;
};

// Takes the record of a team without boosts as the baseline, then starts three boosts and checks
// which fields each of them moves.
TEST_F(EconomyRulesTest, TheRateRecordSplitsTheSteadyRateIntoSharesAndEveryBoostMultipliesIt)
{
    const Json steady = Rate();
    const Json ignoring = Receive(Call("GetProductionRateDataIgnoreBoosts")).node;
    const double stations = steady["map_steady_no_collectibles"].get<double>();
    // Stops the test on a zero rate, since the multiplied values below would then be 0 on both
    // sides and prove nothing.
    ASSERT_GT(stations, 0);
    EXPECT_DOUBLE_EQ(steady["map_steady"].get<double>(),
                     stations + steady["map_steady_no_managers"].get<double>())
        << "steady = stations + managers + collectibles (none yet)";
    EXPECT_DOUBLE_EQ(steady["map"].get<double>(), steady["map_steady"].get<double>()) << "nothing runs";
    EXPECT_DOUBLE_EQ(ignoring["map"].get<double>(), steady["map"].get<double>()) << "one computation";
    EXPECT_GT(steady["capacity_per_sec"].get<double>(), 0);
    EXPECT_GT(steady["special_capacity_per_sec"].get<double>(), 0);
    EXPECT_GT(steady["MoviesShown"]["All"].get<double>(), 0);
    EXPECT_GT(steady["arrival_per_sec"].get<double>(), 0);

    // A 2x earnings boost and a 2x speed boost (the new team's stock), then the video multiplier (2x).
    Receive(Call("CommandActivateBoost", {Str("earnings_2x")}));
    Receive(Call("CommandActivateBoost", {Str("speed_2x")}));
    Claim(0, 0);
    const Json boosted = Rate();
    // The baseline is the stations' share alone, so this also relies on the new team having no
    // income from managers. With three 2x boosts the rate is 8 times the stations' share.
    EXPECT_DOUBLE_EQ(boosted["map"].get<double>(), stations * 2 * 2 * 2);
    // Of the three boosts just the speed boost counts here, so the factor is 2 and not 8.
    EXPECT_DOUBLE_EQ(boosted["capacity_per_sec"].get<double>(), steady["capacity_per_sec"].get<double>() * 2)
        << "speed serves more customers; earnings boosts do not";
    EXPECT_DOUBLE_EQ(boosted["ad_earnings_boost"].get<double>(), 2);
    EXPECT_DOUBLE_EQ(Receive(Call("GetProductionRateDataIgnoreBoosts")).node["map"].get<double>(), stations);
    double hourly = 0;
    for (const auto& [key, value] : boosted.items())
    {
        if (value.is_number())
        {
            EXPECT_GE(value.get<double>(), 0) << key << ": no share is negative";
        }
        // Adds up the entries of every array in the record, whatever its key. An array with
        // anything but hourly income would break the sum, and one with entries that are not
        // numbers would make get throw.
        if (value.is_array())
            for (const Json& instance : value)
                hourly += instance.get<double>();
    }
    // The record's rate is per second and the instances' income per hour, hence the 3600. The
    // tolerance absorbs the rounding of adding many doubles.
    EXPECT_NEAR(hourly, boosted["map"].get<double>() * 3600, 1e-6) << "the instances' hourly income sums up";
    ExpectNoErrors();
}

// Follows one 30-minute boost from the stock to its end, checking the stock, the running set, the
// report to the game and the rate along the way.
TEST_F(EconomyRulesTest, ActivationMovesAUnitFromStockToRunningUntilItsEndOnServerTime)
{
    const Json start = Boosts();
    EXPECT_EQ(start["InvBoosts"]["earnings_2x"]["Count"], 1) << "a new team's stock";
    EXPECT_EQ(start["ActiveBoosts"].size(), 0u);
    const Json answer = Receive(Call("CommandActivateBoost", {Str("earnings_2x")})).node;
    EXPECT_EQ(answer["success"], true);
    // Both records are taken in the same frozen second, so they can be compared whole, fields that
    // depend on time included.
    EXPECT_EQ(answer["ProductionRateData"], Rate()) << "the command answers the new record";
    EXPECT_EQ(Reports(), std::vector<std::string>{"earnings_2x"});
    const Json running = Boosts();
    // Must stop the test on an empty set, because the next line indexes the first element of a
    // const array, which is undefined when there is none.
    ASSERT_EQ(running["ActiveBoosts"].size(), 1u);
    const Json& boost = running["ActiveBoosts"][0];
    EXPECT_EQ(boost["ID"], "earnings_2x");
    EXPECT_EQ(boost["Type"], "EarningsBoosts");
    EXPECT_EQ(boost["StartTime"], static_cast<int64_t>(T0));
    EXPECT_EQ(boost["EndTime"], static_cast<int64_t>(T0) + 30 * 60) << "now + its 30 minutes";
    EXPECT_FALSE(running["InvBoosts"].contains("earnings_2x")) << "the only unit left the stock";
    const int64_t end = boost["EndTime"].get<int64_t>();
    EXPECT_EQ(Receive(Call("get_strata_time_difference", {Long(end)})).raw, 30 * 60);

    // Read while the boost runs: map_steady leaves boosts out, so it serves as the baseline both
    // for the doubled rate and for the rate after the end.
    const double steady = Rate()["map_steady"].get<double>();
    // The end second itself still counts: at 1800 s the boost runs and doubles the rate, at 1801 s
    // it is gone.
    At(30 * 60);
    EXPECT_EQ(Boosts()["ActiveBoosts"].size(), 1u) << "still running at its end time";
    EXPECT_DOUBLE_EQ(Rate()["map"].get<double>(), steady * 2);
    At(30 * 60 + 1);
    EXPECT_EQ(Boosts()["ActiveBoosts"].size(), 0u) << "ended one second later";
    EXPECT_DOUBLE_EQ(Rate()["map"].get<double>(), steady);
    ExpectNoErrors();
}

TEST_F(EconomyRulesTest, RefusedActivationsAndReplacementsChangeNothing)
{
    // Replaces the whole stock. The two activations below leave one earnings_2x, one earnings_3x
    // and no speed_2x, and each refusal relies on these counts.
    Give("team['Boosts']['Stock'] = {'earnings_2x': 2, 'earnings_3x': 1, 'speed_2x': 1, 'no_such_boost': 3}");
    EXPECT_FALSE(Boosts()["InvBoosts"].contains("no_such_boost")) << "a boost without tuning is left out";
    Receive(Call("CommandActivateBoost", {Str("earnings_2x")}));
    Receive(Call("CommandActivateBoost", {Str("speed_2x")})); // the bundled limit is 2
    // Discards the reports of the two activations, which the check for empty reports in the loop
    // would otherwise find.
    Reports();
    // Each case breaks one rule and keeps the others, so the refusal can have no other cause:
    // earnings_3x is in stock when the limit or the position is wrong, and position 0 is valid
    // when the stock is empty. With two boosts running, position 2 is the first one past the end.
    const struct
    {
        const char* name;
        std::vector<QSDK_ParamStore> (*args)();
        const char* command;
    } refusals[] = {
        {"over the limit", [] { return std::vector<QSDK_ParamStore>{Str("earnings_3x")}; },
         "CommandActivateBoost"},
        {"none in stock",
         [] {
             return std::vector<QSDK_ParamStore>{Str("speed_2x"), Long(0)};
         },
         "CommandReplaceBoost"},
        {"no such boost",
         [] {
             return std::vector<QSDK_ParamStore>{Str("no_such_boost"), Long(0)};
         },
         "CommandReplaceBoost"},
        {"no such position",
         [] {
             return std::vector<QSDK_ParamStore>{Str("earnings_3x"), Long(2)};
         },
         "CommandReplaceBoost"},
        {"negative position",
         [] {
             return std::vector<QSDK_ParamStore>{Str("earnings_3x"), Long(-1)};
         },
         "CommandReplaceBoost"},
    };
    for (const auto& refusal : refusals)
    {
        // Compares the whole team, so a refusal that took a unit from the stock or touched the
        // running set would show up whichever field it changed.
        const Json before = Team();
        const Json answer = Receive(Call(refusal.command, refusal.args())).node;
        EXPECT_EQ(answer["success"], false) << refusal.name;
        EXPECT_EQ(Team(), before) << refusal.name;
        EXPECT_TRUE(Reports().empty()) << refusal.name << ": nothing to tell the game";
    }
    // A replacement takes the place of the boost at the position, in order.
    At(60);
    // Position 1 holds speed_2x. Replacing works although two boosts already run, since their
    // number stays at two.
    EXPECT_EQ(Receive(Call("CommandReplaceBoost", {Str("earnings_3x"), Long(1)})).node["success"], true);
    EXPECT_EQ(Reports(), std::vector<std::string>{"earnings_3x"});
    const Json running = Boosts()["ActiveBoosts"];
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0]["ID"], "earnings_2x");
    EXPECT_EQ(running[1]["ID"], "earnings_3x");
    // The new boost gets its own full 60 minutes from the moment of replacement: 60 + 3600 = 3660
    // s after T0. Nothing is taken over from the boost it replaces.
    EXPECT_EQ(running[1]["EndTime"], static_cast<int64_t>(T0) + 60 + 60 * 60);
    // Two were given and one was activated; the replacement of another boost leaves the remaining
    // unit alone.
    EXPECT_EQ(Boosts()["InvBoosts"]["earnings_2x"]["Count"], 1);
    ExpectNoErrors();
}

TEST_F(EconomyRulesTest, ABoughtBoostIsItsProductAndJoinsTheStock)
{
    // Enough for one purchase at 20 but not for two, so the second attempt has to fail and leave
    // the stock at one.
    Give("team['Currencies']['Premium'] = 25");
    const Json answer = Receive(Call("CommandPurchaseProduct", {Str("earnings_3x")})).node;
    EXPECT_EQ(answer["success"], true) << answer.dump();
    EXPECT_EQ(answer["Paid"], Json::parse(R"({"Premium": 20.0})"));
    EXPECT_EQ(Boosts()["InvBoosts"]["earnings_3x"]["Count"], 1);
    EXPECT_EQ(Reports(), std::vector<std::string>{"earnings_3x"});
    EXPECT_EQ(Receive(Call("CommandPurchaseProduct", {Str("earnings_3x")})).node["success"], false)
        << "5 premium left";
    EXPECT_EQ(Boosts()["InvBoosts"]["earnings_3x"]["Count"], 1);
    ExpectNoErrors();
}

TEST_F(EconomyRulesTest, TheMarketGuruKeepsTheVideoMultiplierOnAndItsPurchaseAnswersTheNewRate)
{
    // Read before the purchase, as the multiplier applies from the moment the assistant is owned.
    const double steady = Rate()["map"].get<double>();
    Give("team['Currencies']['Premium'] = 150");
    const Json answer = Receive(Call("CommandPurchaseProduct", {Str("assistant_market_guru")})).node;
    ASSERT_EQ(answer["success"], true) << answer.dump();
    EXPECT_DOUBLE_EQ(answer["ProductionRateData"]["map"].get<double>(), steady * 2);
    EXPECT_EQ(answer["ProductionRateData"], Rate());
    EXPECT_FALSE(VidMult().contains("Delta")) << "always on, without a window";
    ExpectNoErrors();
}

TEST_F(EconomyRulesTest, AVideoMultiplierClaimAddsTheBandsIncrementUpToTheBarsMaximum)
{
    // Bundled bands: [0, 3599] +3600, [3600, 7199] +2700, [7200, 14400] +1800; the bar holds 14400 s.
    EXPECT_FALSE(VidMult().contains("Delta")) << "no window yet";
    // "at" is the time since the previous step, and leftAfter is what remains right after the
    // claim. Third step: 6300 - 300 = 6000 left, which is in the second band, so +2700 gives 8700.
    // Last step: 13200 - 300 = 12900, and +1800 would give 14700, which is cut to 14400.
    const struct
    {
        double at;
        int64_t askFor;
        int64_t leftAfter;
    } steps[] = {
        {0, 3600, 3600},    // nothing left: +3600
        {0, 2700, 6300},    // 3600 left: +2700
        {300, 2700, 8700},  // 6000 left: +2700
        {300, 1800, 10200}, // 8400 left: +1800
        {300, 1800, 11700}, // 9900 left
        {300, 1800, 13200}, // 11400 left
        {300, 1800, 14400}, // 12900 left: capped at the maximum
    };
    double now = 0;
    for (const auto& step : steps)
    {
        now += step.at;
        At(now);
        const Json answer = Claim(0, step.askFor);
        EXPECT_EQ(answer["success"], true) << "at " << now << ": " << answer.dump();
        EXPECT_EQ(VidMult()["Delta"], step.leftAfter) << "at " << now;
        EXPECT_EQ(Reports(), std::vector<std::string>{"vid_mult"});
    }
    const Json window = VidMult();
    // Later claims move the end only; the start remains that of the first claim, although 1500 s
    // have passed by now.
    EXPECT_EQ(window["StartTime"], static_cast<int64_t>(T0)) << "the window keeps its start";
    EXPECT_EQ(window["Multiplier"], 2.0) << "the Market_Guru's power";
    // 14400 s left is still within the last band, yet the claim is refused, because nothing more
    // fits into the bar.
    EXPECT_EQ(Claim(0, 0)["success"], false) << "the bar is full";
    // The window ends on server time.
    At(now + 14400);
    EXPECT_EQ(VidMult()["Delta"], 0) << "still running at its end";
    At(now + 14401);
    EXPECT_FALSE(VidMult().contains("Delta"));
    // Both bounds of a band hold it.
    const struct
    {
        int left;
        int64_t leftAfter;
    } edges[] = {{3599, 3599 + 3600}, {7199, 7199 + 2700}, {7200, 7200 + 1800}};
    // Writes the window directly, which puts the time left exactly on a bound while the clock
    // stands still. At 7199 s the second band must apply and give 9899; the third would give 8999.
    for (const auto& edge : edges)
    {
        Give("team['VidMult'] = {'StartTime': qsdk.now(), 'EndTime': qsdk.now() + " +
             std::to_string(edge.left) + "}");
        EXPECT_EQ(Claim(0, 0)["success"], true) << edge.left;
        EXPECT_EQ(VidMult()["Delta"], edge.leftAfter) << edge.left << " s left";
    }
    // Without arguments, and with bands off: the standard time (60 minutes).
    StartWith(Json::parse(R"({"MarketingBoostData": {"UseVariableTimeIntervals": false}})"));
    EXPECT_EQ(Receive(Call("CommandAddVidMult")).node["success"], true);
    EXPECT_EQ(VidMult()["Delta"], 3600);
    ExpectNoErrors();
}

TEST_F(EconomyRulesTest, AVideoMultiplierClaimIsPaidByTheAdPassATokenCostAVoucherOrAVideo)
{
    // The cases fix the order of payment as well: an owned ad pass leaves the voucher untouched,
    // while an ended one no longer counts and one of the two vouchers goes. With useTokens set,
    // too few tokens or tokens switched off refuse the claim; it does not fall through to a free
    // video.
    const struct
    {
        const char* name;
        const char* setup; // python on `team`
        Json game;         // patch of "game"
        int64_t useTokens;
        bool success;
        const char* paid; // what left the balances
    } cases[] = {
        {"ad pass owned", "team['Inventory']['Ad_Pass'] = 1; team['Currencies']['VidMultVideoReward'] = 1",
         Json::object(), 0, true, "{}"},
        {"ad pass limited", "team['LimitedItems'] = {'Ad_Pass': qsdk.now() + 60}", Json::object(), 0, true,
         "{}"},
        {"ad pass limited, ended",
         "team['LimitedItems'] = {'Ad_Pass': qsdk.now() - 1}; "
         "team['Currencies']['VidMultVideoReward'] = 2",
         Json::object(), 0, true, R"({"VidMultVideoReward": 1})"},
        {"non-event ad pass", "team['Inventory']['Non_Event_Ad_Pass'] = 1", Json::object(), 0, true, "{}"},
        {"voucher", "team['Currencies']['VidMultVideoReward'] = 1", Json::object(), 0, true,
         R"({"VidMultVideoReward": 1})"},
        {"tokens", "team['Currencies']['AdPassToken'] = 5", Json::object(), 1, true, R"({"AdPassToken": 2})"},
        {"tokens, not enough", "team['Currencies']['AdPassToken'] = 1", Json::object(), 1, false, "{}"},
        {"tokens, not accepted", "team['Currencies']['AdPassToken'] = 5",
         Json::parse(R"({"AdPassTokensActive": false})"), 1, false, "{}"},
        {"a watched video", "pass", Json::object(), 0, true, "{}"},
    };
    for (const auto& c : cases)
    {
        StartWith(c.game);
        Give(c.setup);
        // Taken after the setup, so the difference holds just what the claim itself changed.
        const Json before = Team();
        const Json answer = Claim(c.useTokens, 0);
        EXPECT_EQ(answer["success"], c.success) << c.name << ": " << answer.dump();
        const Json after = Team();
        Json paid = Json::object();
        // Collects what each balance lost; an unchanged one is left out, so a free claim yields
        // {}. A currency must still exist afterwards, as looking up a missing key in a const
        // object is undefined. The amounts are doubles, but JSON numbers compare by value, so 2.0
        // equals the 2 in the table.
        for (const auto& [currency, amount] : before["Currencies"].items())
            if (amount != after["Currencies"][currency])
                paid[currency] = amount.get<double>() - after["Currencies"][currency].get<double>();
        EXPECT_EQ(paid, Json::parse(c.paid)) << c.name;
        EXPECT_EQ(VidMult().contains("Delta"), c.success) << c.name;
        if (!c.success)
        {
            EXPECT_EQ(after, before) << c.name << ": a refusal changes nothing";
        }
    }
    ExpectNoErrors();
}

TEST_F(EconomyRulesTest, AssistantsCountByTheMapsLookupAndLimitedOwnershipCountsDownOnServerTime)
{
    // The record that counts: on a regular map the plain item, then its "Non_Event_" variant; on an event
    // map "Event_" first, then the plain item unless regular assistants are off there.
    Give("team['Inventory']['Non_Event_Banker'] = 1; team['LimitedItems'] = {'Ad_Pass': qsdk.now() + 90}");
    EXPECT_EQ(Receive(Call("HasAssistant", {Str("Banker")})).raw, 1) << "the non-event variant";
    EXPECT_EQ(Receive(Call("HasAssistant", {Str("Ad_Pass")})).raw, 1) << "held for a limited time";
    EXPECT_EQ(Receive(Call("HasAssistant", {Str("Market_Guru")})).raw, 0);
    const Json limited = Receive(Call("inventory_has_item_data", {Str("Ad_Pass"), Long(1)})).node;
    // The two fields differ on purpose: has_item stays false for an item held for a limited time,
    // while has_item_prefix counts it.
    EXPECT_EQ(limited["has_item"], false);
    EXPECT_EQ(limited["has_item_prefix"], true);
    EXPECT_EQ(limited["item_prefix_time_remaining"], 90);
    EXPECT_EQ(limited["item_prefix_mult"], 2.0);
    EXPECT_EQ(Receive(Call("inventory_has_item_data", {Str("Ad_Pass")})).node["item_time_remaining"], 90)
        << "the one-argument form";
    At(60);
    EXPECT_EQ(Receive(Call("inventory_has_item_data", {Str("Ad_Pass"), Long(1)}))
                  .node["item_prefix_time_remaining"],
              30);
    At(91);
    EXPECT_EQ(Receive(Call("inventory_has_item_data", {Str("Ad_Pass"), Long(1)})).node["has_item_prefix"],
              false);
    EXPECT_EQ(Receive(Call("HasAssistant", {Str("Ad_Pass")})).raw, 0) << "the limited time is over";

    // From here on the team is on an event map, and the steps depend on their order: the plain
    // Banker is checked before an "Event_" item is given.
    Give("team['ActiveMapData']['IsEvent'] = True; team['Inventory']['Banker'] = 1");
    EXPECT_EQ(Receive(Call("HasAssistant", {Str("Banker")})).raw, 1)
        << "the plain item is an event map's fallback";
    Give("team['Inventory']['Event_Market_Guru'] = 1");
    EXPECT_EQ(Receive(Call("HasAssistant", {Str("Market_Guru")})).raw, 1);
    EXPECT_EQ(Receive(Call("inventory_has_item_data", {Str("Event_Market_Guru"), Long(1)})).node["has_item"],
              true);

    // Powers: with the flag, what applies without the assistant; without it, the assistant's power.
    EXPECT_EQ(Power("GetAssistantPower", {Str("Banker"), Long(1)}), 7200) << "the cap without the Banker";
    EXPECT_EQ(Power("GetAssistantPower", {Str("Banker"), Long(0)}), 28800);
    EXPECT_EQ(Power("GetAssistantTypePower", {Str("Market_Guru")}), 2);
    ExpectNoErrors();
}

TEST_F(EconomyRulesTest, HourlyEarningsOffersFollowTheCatalogAndChallengeDataNeedsARun)
{
    EXPECT_EQ(Receive(Call("are_hourly_earnings_offers_active")).raw, 1) << "the bundled cash packs";
    std::ifstream file(fs::path(BuiltPackageArchive()).parent_path() / "tuning" / "catalog.json");
    // Reads the full product list because StartWith replaces "Products" whole; a patch with just
    // the three packs would drop the rest of the catalog.
    Json products = Json::parse(file)["Products"];
    for (const char* pack : {"cash_small", "cash_medium", "cash_large"})
        products[pack]["Active"] = false;
    StartWith({{"Products", products}}, "catalog");
    EXPECT_EQ(Receive(Call("are_hourly_earnings_offers_active")).raw, 0) << "no cash pack on sale";
    const Value outside = Receive(Call("GetChallengeTuningAndData", {Str("Map_001")}));
    EXPECT_EQ(outside.type, QSDK_PARAM_UNDEFINED) << "no challenge run";
    ExpectNoErrors();
}

TEST_F(EconomyRulesTest, CashAdvancePacksAndOnceBoughtInventoryItemsFollowTheCatalogAndTheTeam)
{
    const Json packs = Receive(Call("get_hourly_earnings_offers_tuning")).node;
    EXPECT_EQ(packs, Json::parse(R"(["cash_small", "cash_medium", "cash_large"])"));

    // The Banker is sold by a purchase and an upgrade, each bought once; a consumable item stays on sale.
    struct Case
    {
        const char* name;
        const char* team;
        const char* item;
        int canPurchase;
    };
    // The cases run in order on the same team. The first one makes sure that 'Store' exists, which
    // the later ones index directly, so it has to stay first. Both counts matter for the Banker:
    // one held and one purchase recorded leave the upgrade for sale, but two held close the sale
    // even with no purchase recorded.
    const Case cases[] = {
        {"not held", "team['Inventory'].pop('Banker', None); team.setdefault('Store', {})['Purchases'] = {}",
         "Banker", 1},
        {"bought once: the upgrade is left",
         "team['Inventory']['Banker'] = 1; team['Store']['Purchases'] = {'assistant_banker': 1}", "Banker", 1},
        {"bought and upgraded",
         "team['Inventory']['Banker'] = 2; team['Store']['Purchases'] = {'assistant_banker': 1, "
         "'assistant_banker_upgrade': 1}",
         "Banker", 0},
        {"held twice without a purchase", "team['Inventory']['Banker'] = 2; team['Store']['Purchases'] = {}",
         "Banker", 0},
        {"a consumable item", "team['Inventory']['ticket_gold'] = 9", "ticket_gold", 1},
        {"an item the catalog does not know", "pass", "no_such_item", 0},
    };
    for (const Case& c : cases)
    {
        // Adds the case's name to any failure in this pass, including one inside Give or Receive.
        SCOPED_TRACE(c.name);
        Give(c.team);
        EXPECT_EQ(Receive(Call("inventory_can_purchase_item", {Str(c.item)})).raw, c.canPurchase);
    }

    std::ifstream file(fs::path(BuiltPackageArchive()).parent_path() / "tuning" / "catalog.json");
    Json products = Json::parse(file)["Products"];
    // Two packs fail for different reasons, one by its Active flag and one by its price currency,
    // so the single pack left shows that both conditions are checked.
    products["cash_small"]["Active"] = false;
    products["cash_large"]["Cost"] = Json::parse(R"({"USD": 4.99})");
    StartWith({{"Products", products}}, "catalog");
    EXPECT_EQ(Receive(Call("get_hourly_earnings_offers_tuning")).node, Json::parse(R"(["cash_medium"])"))
        << "an inactive pack and one sold for real money are no cash-advance packs";
    ExpectNoErrors();
}

} // namespace
} // namespace QSDKTestSupport
