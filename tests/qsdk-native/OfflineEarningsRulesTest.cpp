// The offline-earnings rules of the full built package: the absence between a soft close and the return,
// its cap (the Banker's while held), and the plain, video and premium claims, each crediting the amount the
// game reads for it beforehand, once.
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

namespace fs = std::filesystem;

// A whole number of seconds, so casting it to int64_t in the bus test loses nothing.
constexpr double T0 = 1900000000.0;
// Both caps are in seconds: 2 hours here, 8 hours with the Banker. The tests' absences are picked
// around them: 3 hours lies between the two, 10 hours exceeds both.
constexpr double BASE_CAP = 7200;    // bundled "assistants" Banker "base_power"
constexpr double BANKER_CAP = 28800; // bundled Banker "power"

class OfflineEarningsRulesTest : public SdkFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because StartWith relies on inherited state such as m_Dir
        // and m_Host.
        SdkFixture::SetUp();
        StartWith(Json::object());
    }
    void TearDown() override
    {
        QSDKTest_UnfreezeServerTime();
        SdkFixture::TearDown();
    }
    // Starts the SDK afresh on the built package with the keys of the patch replaced in tuning "game" (a
    // null value removes the key), with a new team at T0.
    void StartWith(const Json& gamePatch)
    {
        const fs::path package = m_Dir / "package";
        const fs::path built = fs::path(BuiltPackageArchive()).parent_path();
        // A previous call leaves its copy behind, and the copies below fail on files that already
        // exist. Working on a copy also keeps the tuning patch out of the built package.
        fs::remove_all(package);
        fs::create_directories(package);
        fs::copy_file(built / "code.vta", package / "code.vta");
        fs::copy(built / "tuning", package / "tuning");
        std::ifstream file(built / "tuning" / "game.json");
        Json game = Json::parse(file);
        for (const auto& [key, value] : gamePatch.items())
        {
            if (value.is_null())
                game.erase(key);
            else
                game[key] = value;
        }
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Start loads the package.
        std::ofstream(package / "tuning" / "game.json", std::ios::trunc) << game.dump();
        QSDKTest_Shutdown();
        m_Host.Reset();
        // Frozen before Start and CreateTeam, so the new team's first timestamps come from T0 and
        // not from the real clock.
        QSDKTest_FreezeServerTime(T0);
        Start((package / "code.vta").string());
        Receive(Call("RetrieveTuning"));
        CreateTeam();
    }
    // The text becomes the rest of one indented line in a Python function, so several statements
    // must be joined with semicolons, and "pass" serves when there is nothing to give.
    void Give(const std::string& python)
    {
        Run("@qsdk.command\ndef CommandTestGive():\n    team = qsdk.team()\n    " + python + "\n");
        Receive(Call("CommandTestGive"));
    }
    // The player closes the app, stays away `seconds` and comes back.
    void GoAway(double seconds)
    {
        Receive(Call("CommandOnApplicationSoftClose"));
        // The clock must move between the two commands, since the absence is the time from one to
        // the other. m_Now accumulates: 3 hours and then 10 hours ends at T0 + 13 hours.
        m_Now += seconds;
        QSDKTest_FreezeServerTime(m_Now);
        Receive(Call("CommandSetOfflineEarnings"));
    }
    double m_Now = T0;
    double Amount(double multiplier)
    {
        const Value answer = Receive(Call("GetOfflineEarningsAmount", {Double(multiplier)}));
        EXPECT_EQ(answer.type, QSDK_PARAM_DOUBLE);
        // raw carries the bit pattern of the double, so it is reinterpreted; a numeric cast would
        // give a meaningless number.
        return std::bit_cast<double>(answer.raw);
    }
    // Reads raw as an integer without checking the answer's type, so it suits only functions that
    // answer with whole numbers.
    int64_t Whole(const std::string& function) { return static_cast<int64_t>(Receive(Call(function)).raw); }
    double Rate() { return Receive(Call("GetProductionRateDataIgnoreBoosts")).node["map"].get<double>(); }
    double Balance(const std::string& currency)
    {
        // A currency the team has never held may have no entry, which counts as zero.
        const Json currencies = Team()["Currencies"];
        return currencies.contains(currency) ? currencies[currency].get<double>() : 0.0;
    }
};

TEST_F(OfflineEarningsRulesTest, TheAbsenceIsCountedUpToTheCapAndTheBankerRaisesTheCap)
{
    EXPECT_EQ(Whole("GetOfflineEarningsTime"), 0) << "no close yet";
    EXPECT_EQ(Amount(1.0), 0.0);
    const double rate = Rate();
    // With a zero rate every expected amount below would be 0 and the comparisons would prove
    // nothing.
    ASSERT_GT(rate, 0);

    GoAway(3 * 3600);
    EXPECT_EQ(Whole("GetOfflineEarningsTime"), 3 * 3600);
    EXPECT_EQ(Whole("GetOfflineEarningsActualTime"), 3 * 3600) << "the whole absence, past the cap";
    EXPECT_EQ(Amount(1.0), std::floor(rate * BASE_CAP)) << "the amount uses the capped time";
    // Rounding down comes last, after the multiplier, so this can exceed 2.5 times the already
    // rounded amount.
    EXPECT_EQ(Amount(2.5), std::floor(rate * BASE_CAP * 2.5));

    // Given after the return, which shows that the cap is applied when the amount is read: the
    // same 10800 seconds now fit under 28800.
    Give("team['Inventory']['Banker'] = 1");
    EXPECT_EQ(Amount(1.0), std::floor(rate * 3 * 3600)) << "under the Banker's cap the whole absence counts";
    GoAway(10 * 3600);
    EXPECT_EQ(Amount(1.0), std::floor(rate * BANKER_CAP));

    for (const double bad : {-1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(Amount(bad), 0.0) << bad << ": a bad multiplier counts nothing";
    ExpectNoErrors();
}

TEST_F(OfflineEarningsRulesTest, EachClaimCreditsTheAmountReadBeforeItOnceAndIsPaidAsTuned)
{
    struct Case
    {
        const char* name;
        const char* setup;
        const char* command;
        std::vector<QSDK_ParamStore> args;
        double multiplier; // what the game asks the amount at
        bool success;
        // The currencies the claim should take, as JSON, leaving out Regular, which receives the
        // credit.
        const char* paid;
    };
    const std::vector<Case> cases = {
        {"plain", "pass", "CommandRewardOfflineEarnings", {}, 1.0, true, "{}"},
        {"video, watched", "pass", "CommandRewardOfflineEarningsVideo", {Long(0)}, 2.0, true, "{}"},
        {"video, voucher",
         "team['Currencies']['OfflineEarningsVideoReward'] = 1",
         "CommandRewardOfflineEarningsVideo",
         {Long(0)},
         2.0,
         true,
         R"({"OfflineEarningsVideoReward": 1})"},
        {"video, Ad_Pass",
         "team['Inventory']['Ad_Pass'] = 1",
         "CommandRewardOfflineEarningsVideo",
         {Long(0)},
         2.0 * 2.0,
         true,
         "{}"},
        {"video, tokens",
         "team['Currencies']['AdPassToken'] = 5",
         "CommandRewardOfflineEarningsVideo",
         {Long(1)},
         2.0,
         true,
         R"({"AdPassToken": 2})"},
        {"video, tokens short",
         "team['Currencies']['AdPassToken'] = 1",
         "CommandRewardOfflineEarningsVideo",
         {Long(1)},
         2.0,
         false,
         "{}"},
        {"premium",
         "team['Currencies']['Premium'] = 25",
         "CommandRewardOfflineEarningsPremium",
         {},
         3.0,
         true,
         R"({"Premium": 10})"},
        {"premium short",
         "team['Currencies']['Premium'] = 9",
         "CommandRewardOfflineEarningsPremium",
         {},
         3.0,
         false,
         "{}"},
    };
    for (const Case& c : cases)
    {
        // A new team for each case, so items and currencies from the previous one cannot pay for
        // this claim.
        StartWith(Json::object());
        m_Now = T0;
        // Regular starts at zero, so its later balance is exactly what was credited.
        Give(std::string(c.setup) + "; team['Currencies']['Regular'] = 0");
        GoAway(3 * 3600);
        const double shown = Amount(c.multiplier);
        ASSERT_GT(shown, 0) << c.name;
        const Json before = Team();
        const Json answer = Receive(Call(c.command, c.args)).node;
        EXPECT_EQ(answer["success"], c.success) << c.name << ": " << answer.dump();
        const Json after = Team();
        // Collects what each currency lost: Premium going from 25 to 15 gives {"Premium": 10}. A
        // gain would show up as a negative number and fail the comparison too.
        Json paid = Json::object();
        for (const auto& [currency, amount] : before["Currencies"].items())
            if (currency != "Regular" && amount != after["Currencies"][currency])
                paid[currency] = amount.get<double>() - after["Currencies"][currency].get<double>();
        EXPECT_EQ(paid, Json::parse(c.paid)) << c.name;
        EXPECT_EQ(Balance("Regular"), c.success ? shown : 0.0) << c.name << ": credits what was shown";
        EXPECT_EQ(Whole("GetOfflineEarningsTime"), c.success ? 0 : 3 * 3600) << c.name;
        if (!c.success)
        {
            EXPECT_EQ(after, before) << c.name << ": a refusal changes nothing";
            continue;
        }
        EXPECT_EQ(Amount(c.multiplier), 0.0) << c.name << ": a claimed absence is worth nothing more";
        Receive(Call("CommandRewardOfflineEarnings"));
        Receive(Call("CommandSetOfflineEarnings")); // a second return without a new close
        Receive(Call("CommandRewardOfflineEarnings"));
        EXPECT_EQ(Balance("Regular"), shown) << c.name << ": one absence is credited once";
        // Claiming zeroes GetOfflineEarningsTime but leaves the actual time, which still reports
        // the 3 hours away.
        EXPECT_EQ(Whole("GetOfflineEarningsActualTime"), 3 * 3600) << c.name;
    }
    ExpectNoErrors();
}

TEST_F(OfflineEarningsRulesTest, TheImmediateBusIsDueAtOnce)
{
    Receive(Call("CommandScheduleNextBusImmediately"));
    EXPECT_EQ(Team()["BusService"]["NextBusTime"], static_cast<int64_t>(T0));
    ExpectNoErrors();
}

} // namespace
} // namespace QSDKTestSupport
