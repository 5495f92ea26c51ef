// The backend's developer commands on the full built package: refused by name while they are off, and,
// once the test control turns them on, computed from the team and tuning (currencies, the time offset
// that moves the server clock, the error the next request answers).
#include <bit>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

// Runs the built package's developer commands against a server clock frozen at T0, so that every
// expected time is T0 plus a known offset. Each test starts with a new team made after tuning was
// fetched. The first test leaves the commands off and expects refusals; the others turn them on
// first and check the balances, the reported time or the error reports that follow.
constexpr double T0 = 1900000000.0;

// Looks for the text in any collected report instead of counting reports, so a test stays valid if
// a call reports something else as well.
bool AnyErrorHas(const std::vector<ErrorReport>& errors, const std::string& part)
{
    for (const ErrorReport& error : errors)
        if (error.message.find(part) != std::string::npos)
            return true;
    return false;
}

class DebugCommandsRulesTest : public SdkFixture
{
protected:
    // The order matters: the clock is frozen before the built package starts, and tuning is
    // fetched before the team is made, because the starting balances the tests expect come from
    // tuning.
    void SetUp() override
    {
        SdkFixture::SetUp();
        QSDKTest_FreezeServerTime(T0);
        Start(BuiltPackageArchive());
        Receive(Call("RetrieveTuning"));
        CreateTeam();
    }
    // The frozen clock is set through a global test control and not held by the fixture, so it has
    // to be released here or it would carry over into later tests.
    void TearDown() override
    {
        QSDKTest_UnfreezeServerTime();
        SdkFixture::TearDown();
    }
    // The raw answer holds the bits of a double. Read as an integer, a balance of 25 would appear
    // as 4627730092099895296.
    double Balance(const std::string& currency)
    {
        const Value answer = Receive(Call("get_currency_by_type", {Str(currency)}));
        return std::bit_cast<double>(answer.raw);
    }
    // Takes the function's name because the script offers the time through two functions, and both
    // have to show the same offset.
    int64_t ServerTime(const std::string& function)
    {
        return Receive(Call(function)).raw;
    }
};

TEST_F(DebugCommandsRulesTest, WhileOffEveryDeveloperCommandIsRefusedByNameAndChangesNothing)
{
    const Json before = Team();
    struct Case
    {
        const char* Function;
        // A lambda without captures converts to a function pointer, so each row builds its
        // arguments only when its own call is made.
        std::vector<QSDK_ParamStore> (*Args)();
    };
    const Case cases[] = {
        {"DebugCommandAddCurrency", [] { return std::vector<QSDK_ParamStore>{Str("Premium"), Long(1000)}; }},
        {"DebugCommandTimeTravel", [] { return std::vector<QSDK_ParamStore>{Double(3600.0), Long(1)}; }},
        {"DebugCommandSetManagersActivatedCount", [] { return std::vector<QSDK_ParamStore>{Long(100)}; }},
        {"DebugCommandError", [] { return std::vector<QSDK_ParamStore>{Str("Client")}; }},
        {"DebugCommandSetPosterMaxedLevel", [] { return std::vector<QSDK_ParamStore>{Str("Poster_Space")}; }},
        {"DebugCommandForceClearSalesOffers", [] { return std::vector<QSDK_ParamStore>{}; }},
    };
    for (const Case& c : cases)
    {
        m_Host.errors.clear();
        const Value answer = Receive(Call(c.Function, c.Args()));
        EXPECT_EQ(answer.type, QSDK_PARAM_UNDEFINED) << c.Function;
        // The text includes the closing quote after the name, so the report has to name this very
        // command and not one whose name merely begins the same way.
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, std::string(c.Function) + "\" is refused")) << c.Function;
    }
    // The whole Team document is compared after all six commands, so a lasting change by any of
    // them shows here.
    EXPECT_EQ(Team(), before);
    // The request after a refused error command is not failed.
    EXPECT_FALSE(Records("posts").dump().find("DebugError") != std::string::npos);
}

TEST_F(DebugCommandsRulesTest, AddedCurrencyFollowsTheTeamsBalanceAndNeverFallsBelowZero)
{
    QSDKTest_SetDebugCommandsEnabled(1);
    struct Case
    {
        const char* Name;
        const char* Currency;
        double Amount;
        double Expected; // from the starting balances of tuning: Regular 500, Premium 25
    };
    // The rows share one team and run in order, so each Regular row starts from the result of the
    // row before: 500 + 100 = 600, 600 - 250 = 350, then 350 - 1e9 is held at 0. A row moved or
    // removed changes the expected values after it.
    const Case cases[] = {
        {"premium up", "Premium", 1000, 1025},
        {"cash up", "Regular", 100, 600},
        {"cash down", "Regular", -250, 350},
        {"cash below zero stops at zero", "Regular", -1e9, 0},
        {"franchise from nothing", "Franchise", 10000, 10000},
        {"a negative zero amount", "ManagerToken", -0.0, 0},
    };
    for (const Case& c : cases)
    {
        Receive(Call("DebugCommandAddCurrency", {Str(c.Currency), Double(c.Amount)}));
        EXPECT_DOUBLE_EQ(Balance(c.Currency), c.Expected) << c.Name;
    }
    // Not a currency of tuning, or not a number: refused, the balances kept.
    const Json before = Team();
    m_Host.errors.clear();
    Receive(Call("DebugCommandAddCurrency", {Str("Gold"), Long(5)}));
    Receive(Call("DebugCommandAddCurrency", {Str("Premium"), Str("lots")}));
    EXPECT_EQ(Team(), before);
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, "not a currency type"));
}

TEST_F(DebugCommandsRulesTest, TheTimeOffsetMovesTheServerTimeTheBackendReports)
{
    QSDKTest_SetDebugCommandsEnabled(1);
    EXPECT_EQ(ServerTime("GetRegistryServerTime"), static_cast<int64_t>(T0));
    Receive(Call("DebugCommandTimeTravel", {Double(60.0), Long(1)}));
    // An offset replaces the one before and is not added to it: after 60 and then 120 the clock is
    // 120 ahead, not 180. In the same way -86400 below gives exactly one day before T0.
    Receive(Call("DebugCommandTimeTravel", {Double(120.0), Long(1)}));
    EXPECT_EQ(Team()["DebugTimeOffset"], 120);
    EXPECT_EQ(ServerTime("GetRegistryServerTime"), static_cast<int64_t>(T0) + 120);
    EXPECT_EQ(ServerTime("get_current_time"), static_cast<int64_t>(T0) + 120);
    Receive(Call("DebugCommandTimeTravel", {Double(-86400.0), Long(1)}));
    EXPECT_EQ(ServerTime("get_current_time"), static_cast<int64_t>(T0) - 86400);
    // The offset is sent as an integer here and as a double above; both are accepted, and 0 brings
    // the clock back to T0.
    Receive(Call("DebugCommandTimeTravel", {Long(0), Long(1)}));
    EXPECT_EQ(ServerTime("get_current_time"), static_cast<int64_t>(T0));
}

TEST_F(DebugCommandsRulesTest, TheErrorCommandTakesOnlyTheKnownKinds)
{
    QSDKTest_SetDebugCommandsEnabled(1);
    m_Host.errors.clear();
    Receive(Call("DebugCommandError", {Str("Teapot")}));
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, "not an error kind"));
    // Cleared so that the empty list below speaks for the accepted kind alone.
    m_Host.errors.clear();
    Receive(Call("DebugCommandError", {Str("Client")}));
    EXPECT_TRUE(m_Host.errors.empty());
}

} // namespace
} // namespace QSDKTestSupport
