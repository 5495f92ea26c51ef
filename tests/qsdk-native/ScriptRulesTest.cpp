// The game rules of the full built package on tuning of the wrong type or out of range: what a new team
// copies from tuning and what the rules read on every call is checked, a bad value is logged once and its
// documented default or the nearest value of its range used, and reads keep working.
#include <algorithm>
#include <bit>
#include <fstream>

#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

namespace fs = std::filesystem;

bool AnyLogHas(const std::vector<std::pair<int32_t, std::string>>& logs, const std::string& part)
{
    for (const auto& [type, message] : logs)
        if (type == QSDK_LOG_WARNING && message.find(part) != std::string::npos)
            return true;
    return false;
}

// The warnings that hold this text.
std::vector<std::string> WarningsWith(const std::vector<std::pair<int32_t, std::string>>& logs, const std::string& part)
{
    std::vector<std::string> found;
    for (const auto& [type, message] : logs)
        if (type == QSDK_LOG_WARNING && message.find(part) != std::string::npos)
            found.push_back(message);
    return found;
}

double Number(const Value& value)
{
    return value.type == QSDK_PARAM_DOUBLE ? std::bit_cast<double>(value.raw) : static_cast<double>(value.raw);
}

class ScriptRulesTest : public SdkFixture {
protected:
    // A copy of the built package whose tuning roots are changed as given (root -> JSON text).
    std::string PackageWith(const std::map<std::string, std::string>& roots)
    {
        const fs::path package = m_Dir / "package";
        const fs::path built = fs::path(BuiltPackageArchive()).parent_path();
        fs::create_directories(package);
        fs::copy_file(built / "code.vta", package / "code.vta");
        fs::copy(built / "tuning", package / "tuning");
        for (const auto& [root, text] : roots)
            std::ofstream(package / "tuning" / (root + ".json"), std::ios::trunc) << text;
        return (package / "code.vta").string();
    }
    // The built tuning root as JSON, to change before it is written with PackageWith.
    static Json BuiltRoot(const std::string& root)
    {
        std::ifstream file(fs::path(BuiltPackageArchive()).parent_path() / "tuning" / (root + ".json"));
        return Json::parse(file);
    }
    void StartWithTuning(const std::string& archive)
    {
        QSDKTest_Shutdown();
        m_Host.Reset();
        Start(archive);
        Receive(Call("RetrieveTuning"));
    }
};

TEST_F(ScriptRulesTest, TuningOfTheWrongTypeIsLoggedAndTheDefaultCopiedIntoANewTeam)
{
    StartWithTuning(PackageWith({
        {"currencies", R"({"Starting": {"Regular": "500", "Premium": 25, "Franchise": true},
                           "StartingItems": {"ticket_silver": "one", "ticket_gold": 2.0}})"},
        {"game", R"({"starting_map": 5, "maps": ["Map_001", "Map_002"]})"},
    }));
    CreateTeam();
    const Json team = Team();
    EXPECT_EQ(team["Currencies"], Json::parse(R"({"Regular": 0, "Premium": 25, "Franchise": 0})"));
    EXPECT_EQ(team["Inventory"], Json::parse(R"({"ticket_silver": 0, "ticket_gold": 2})"));
    EXPECT_EQ(team["ActiveMapData"]["Data"], "Map_001");
    for (const char* what : {"Starting.Regular", "Starting.Franchise", "StartingItems.ticket_silver", "starting_map"})
        EXPECT_TRUE(AnyLogHas(m_Host.logs, what)) << what;
    ExpectNoErrors();

    EXPECT_EQ(Receive(Call("get_currency_by_type", {Str("Regular")})).type, QSDK_PARAM_DOUBLE);
    EXPECT_EQ(Receive(Call("get_all_currency_amounts")).node["Premium"], 25);
    ExpectNoErrors();
}

TEST_F(ScriptRulesTest, AStoredBalanceThatIsNotANumberReadsAsZeroWithoutRaising)
{
    StartWithTuning(PackageWith({}));
    CreateTeam();
    Run("@qsdk.command\ndef CommandSpoilBalance():\n    qsdk.team()['Currencies']['Regular'] = 'lots'\n");
    Receive(Call("CommandSpoilBalance"));
    m_Host.logs.clear();
    const Value regular = Receive(Call("get_currency_by_type", {Str("Regular")}));
    EXPECT_EQ(regular.type, QSDK_PARAM_DOUBLE);
    EXPECT_EQ(std::bit_cast<double>(regular.raw), 0.0);
    EXPECT_TRUE(AnyLogHas(m_Host.logs, "The stored Regular balance is 'lots'"));
    EXPECT_EQ(Receive(Call("has_currency", {Str("Regular,Premium"), Str("0,1")})).raw, 1);
    ExpectNoErrors();
}


// Station figures a rule cannot use, in a station's base figures and in an upgrade's effects: each is
// logged once with its entry and value however often the figures are asked, the figures stay within
// maps.FIGURES (MAX_SERVICE_VALUE 1e9 "Regular" a service), nothing raises, and a sale earns a
// balance a number can hold.
// Prices as "has_currency" and "has_currency_each" take them: one currency or several, an amount that
// is not a number or a count that does not match is logged and never affordable, and real money is
// never a balance.
TEST_F(ScriptRulesTest, AffordabilityQuestionsAnswerFromTheBalancesAndRefuseWhatTheyCannotRead)
{
    StartWithTuning(PackageWith({{"currencies", R"({"Starting": {"Regular": 500, "Premium": 3}})"}}));
    CreateTeam();
    struct Case
    {
        const char* Types;
        const char* Amounts;
        bool Affordable;
        const char* Reported; // "" for nothing
    };
    const Case cases[] = {
        {"Regular", "500", true, ""},
        {"Regular", "500.5", false, ""},
        {"Regular", "1e2", true, ""},
        {"Premium", "nan", false, ""},
        {"Gems", "0", true, ""},
        {"Gems", "1", false, ""},
        {"USD", "0", false, ""},
        {"Regular,Premium", "500,3", true, ""},
        {"Regular,Regular", "300,300", false, ""},
        {"Regular,Premium", "1,4", false, ""},
        {"Regular", "lots", false, "amounts are not numbers: lots"},
        {"Regular,Premium", "1,x", false, "amounts are not numbers: 1,x"},
        {"Regular", "", false, "1 types for 0 amounts"},
        {"", "5", false, "0 types for 1 amounts"},
    };
    // An error line of the questions asked since the logs were cleared names the text.
    const auto reported = [this](const std::string& text)
    {
        return std::any_of(m_Host.logs.begin(), m_Host.logs.end(), [&](const auto& line)
                           { return line.first == 2 && line.second.find(text) != std::string::npos; });
    };
    for (const Case& c : cases)
    {
        m_Host.logs.clear();
        const std::string name = std::string(c.Types) + " | " + c.Amounts;
        EXPECT_EQ(Receive(Call("has_currency", {Str(c.Types), Str(c.Amounts)})).raw, c.Affordable ? 1 : 0) << name;
        EXPECT_EQ(Receive(Call("has_currency_each", {Str(std::string(c.Types) + ";Regular"),
                                                     Str(std::string(c.Amounts) + ";1")}))
                      .node,
                  Json::array({c.Affordable, true}))
            << name;
        if (*c.Reported != '\0')
            EXPECT_TRUE(reported(c.Reported)) << name;
        else
            EXPECT_FALSE(reported("")) << name;
    }
}

TEST_F(ScriptRulesTest, StationFiguresOutsideWhatTheRulesCanUseAreLoggedOnceAndKeptInRange)
{
    Json stations = BuiltRoot("stations");
    stations["TicketBooth"]["BaseStats"] = Json::parse(
        R"({"duration": 1e12, "value": 1e300, "capacity": "four", "line_capacity": -3, "efficiency": null})");
    Json maps = BuiltRoot("maps");
    maps["Map_001"]["Stations"]["MovieTheater"]["Upgrades"]["Seats"][1][0][1] =
        Json::parse(R"({"capacity": "many", "value": 1e300})");
    StartWithTuning(PackageWith({{"stations", stations.dump()}, {"maps", maps.dump()}}));
    CreateTeam();

    for (int call = 0; call < 3; ++call) {
        const Json booth = Receive(Call("GetStationStats", {Str("TicketBooth"), Long(0)})).node;
        EXPECT_EQ(booth, Json::parse(R"({"duration": 3600.0, "value": 1e9, "capacity": [1, 1], "efficiency": 1.0})"));
        const Json theater = Receive(Call("GetStationStats", {Str("MovieTheater"), Long(0)})).node;
        EXPECT_EQ(theater["capacity"][0], 4) << "the bad capacity change adds nothing";
        EXPECT_EQ(theater["value"], 1e9) << "12 + a change clamped to 1e9, kept to 1e9";
    }
    const struct {
        const char* entry;
        const char* line;
    } entries[] = {
        {"TicketBooth BaseStats.duration", "is 1000000000000, above 3600; 3600 is used"},
        {"TicketBooth BaseStats.value", "is 1e+300, above 1000000000; 1000000000 is used"},
        {"TicketBooth BaseStats.capacity", "is \"four\", not a whole number; 1 is used"},
        {"TicketBooth BaseStats.line_capacity", "is -3, below 1; 1 is used"},
        {"TicketBooth BaseStats.efficiency", "is null, not a number; 1 is used"},
        {"MovieTheater upgrade Seats level 1.capacity", "is \"many\", not a number; 0 is used"},
        {"MovieTheater upgrade Seats level 1.value", "is 1e+300, above 1000000000; 1000000000 is used"},
    };
    for (const auto& e : entries) {
        const std::vector<std::string> lines = WarningsWith(m_Host.logs, e.entry);
        ASSERT_EQ(lines.size(), 1u) << e.entry;
        EXPECT_NE(lines[0].find(e.line), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].rfind("tuning \"", 0), 0u) << "the root is named: " << lines[0];
    }

    const Json sale = Receive(Call("CommandStationTransaction", {Str("TicketBooth"), Long(0), Long(0), Long(0), Long(3)})).node;
    EXPECT_EQ(sale["Currencies_Delta"]["Regular"], 3e9);
    EXPECT_EQ(Team()["Currencies"]["Regular"], 500 + 3'000'000'000LL);
    ExpectNoErrors();
}

// Amounts of tuning that reach a balance stay between 0 and economy.MAX_AMOUNT (1e12): a starting
// balance, a negative price (which would pay the buyer), a VIP reward; a price that is no price
// cannot be paid; a construction time and a bus interval stay within their range. Nothing raises.
TEST_F(ScriptRulesTest, AmountsAndTimesOfTuningThatReachTheTeamAreKeptInRange)
{
    Json currencies = BuiltRoot("currencies");
    currencies["Starting"]["Premium"] = 1e300;
    Json maps = BuiltRoot("maps");
    maps["Map_001"]["Stations"]["Washroom"]["Costs"] = Json::parse(R"([{"Regular": -1e9}])");
    maps["Map_001"]["Stations"]["HedgeMaze"]["Costs"] = Json::parse(R"(["free"])");
    maps["Map_001"]["vip"]["reward_amount"] = 1e300;
    Json stations = BuiltRoot("stations");
    stations["Washroom"]["ConstructionTime"] = 1e12;
    Json game = BuiltRoot("game");
    game["bus_service_interval"] = -10;
    StartWithTuning(PackageWith({{"currencies", currencies.dump()},
                                 {"maps", maps.dump()},
                                 {"stations", stations.dump()},
                                 {"game", game.dump()}}));
    CreateTeam();
    EXPECT_EQ(Team()["Currencies"]["Premium"], 1e12);

    EXPECT_EQ(Receive(Call("CanPurchaseStation", {Str("HedgeMaze")})).raw, 0);
    EXPECT_EQ(Receive(Call("CanPurchaseStation", {Str("Washroom")})).raw, 1);
    Receive(Call("CommandPurchaseStation", {Str("Washroom")}));
    EXPECT_EQ(Team()["Currencies"]["Regular"], 500) << "a negative price is 0, not a payment";
    const Value finish = Receive(Call("GetStationConstructionFinishTime", {Str("Washroom"), Long(0)}));
    const Value now = Receive(Call("get_current_time"));
    // The clock is read after the purchase, and a second may have begun in between.
    EXPECT_LE(finish.raw - now.raw, 7 * 24 * 3600);
    EXPECT_GE(finish.raw - now.raw, 7 * 24 * 3600 - 5);

    EXPECT_EQ(Number(Receive(Call("CommandSetVIPRewardAmount"))), 1e12);
    EXPECT_EQ(Receive(Call("GetTimeUntilNextBus")).raw, 0);
    for (const char* entry : {"Starting.Premium", "Washroom Costs[0].Regular", "HedgeMaze Costs[0]",
                              "vip reward_amount", "Washroom ConstructionTime", "bus_service_interval"})
        EXPECT_EQ(WarningsWith(m_Host.logs, entry).size(), 1u) << entry;
    ExpectNoErrors();
}

// The acts and quests the rules read on every call are kept between calls: a new tuning of the goals,
// retrieved during the session, is what the next call reads (the acts, their order, the purchase locks
// behind them), and an act or quest made malformed by it is logged and left out from then on.
TEST_F(ScriptRulesTest, GoalsReadFromTuningFollowTheTuningRetrievedDuringTheSession)
{
    Json maps = BuiltRoot("maps");
    maps["Map_001"]["Stations"]["Bar"]["PurchaseActs"] = 1;
    const std::string archive = PackageWith({{"maps", maps.dump()}});
    StartWithTuning(archive);
    CreateTeam();
    const fs::path quests = fs::path(archive).parent_path() / "tuning" / "quests.json";
    Json tuning = BuiltRoot("quests");
    Json& goals = tuning["Maps"]["Map_001"];
    ASSERT_TRUE(goals["UseActs"].get<bool>());
    const Json acts = Receive(Call("GetActsTuning")).node;
    ASSERT_EQ(acts["ActsInOrder"], goals["ActsInOrder"]);
    ASSERT_TRUE(acts["Acts"].contains("Act_Crowds"));
    EXPECT_EQ(Receive(Call("IsStationLockedWithActsForPurchase", {Str("Bar")})).raw, 1);
    // The build office asks for all its bars at once: the answers are the single questions' own.
    const auto eachAnswersAsTheSingles = [this]
    {
        Json singles = Json::array();
        for (const char* station : {"Bar", "Washroom", "NoSuchStation"})
            singles.push_back(Receive(Call("IsStationLockedWithActsForPurchase", {Str(station)})).raw);
        EXPECT_EQ(
            Receive(Call("IsStationLockedWithActsForPurchaseEach", {Str("Bar,Washroom,NoSuchStation")})).node,
            singles);
    };
    eachAnswersAsTheSingles();

    // The second act names a quest the map no longer has, and the first act's quest is gone.
    goals["Quests"].erase("Q_Washroom");
    goals["Acts"]["Act_Opening"]["quest_ids"] = Json::array({"Q_TheaterScreen", "Q_TheaterUpgrades"});
    goals["Acts"]["Act_Crowds"]["quest_ids"] = Json::array({"Q_BuyBar", "Q_Unknown"});
    std::ofstream(quests, std::ios::trunc) << tuning.dump();
    m_Host.logs.clear();
    Receive(Call("RetrieveTuning"));
    const Json changed = Receive(Call("GetActsTuning")).node;
    EXPECT_EQ(changed["ActsInOrder"], Json::array({"Act_Opening"}));
    EXPECT_FALSE(changed["Acts"].contains("Act_Crowds"));
    EXPECT_EQ(Receive(Call("GetActiveActs")).node, Json::array({"Act_Opening"}));
    EXPECT_EQ(WarningsWith(m_Host.logs, "act Act_Crowds names the quest Q_Unknown").size(), 1u);

    // A map without acts locks no purchase behind them.
    goals["UseActs"] = false;
    std::ofstream(quests, std::ios::trunc) << tuning.dump();
    Receive(Call("RetrieveTuning"));
    EXPECT_EQ(Receive(Call("GetActiveActs")).node, Json::array());
    EXPECT_EQ(Receive(Call("IsStationLockedWithActsForPurchase", {Str("Bar")})).raw, 0);
    eachAnswersAsTheSingles();
    ExpectNoErrors();
}

// What the rules keep of an upgrade's levels between calls is read again from a tuning retrieved in play:
// the station's figures, the next level's change and its price follow the new levels, and a bad level
// entry is reported once a level reaches it.
TEST_F(ScriptRulesTest, StationFiguresAndUpgradePricesFollowTheTuningRetrievedDuringTheSession)
{
    const std::string archive = PackageWith({});
    StartWithTuning(archive);
    CreateTeam();
    Run("@qsdk.command\ndef CommandGiveForUpgrades():\n    qsdk.team()['Currencies']['Regular'] = 100000\n");
    Receive(Call("CommandGiveForUpgrades"));
    const auto capacity = [this] {
        return Receive(Call("GetStationStats", {Str("MovieTheater"), Long(0)}))
            .node["capacity"][0]
            .get<int>();
    };
    const auto nextChange = [this]
    {
        return Receive(Call("GetStationUpgradeStats", {Str("MovieTheater"), Long(0), Str("Seats")}))
            .node["capacity_delta"][0]
            .get<double>();
    };
    const auto buy = [this]
    {
        const double before = Team()["Currencies"]["Regular"].get<double>();
        Receive(Call("CommandUpgradeStation", {Str("MovieTheater"), Long(0), Str("Seats")}));
        return before - Team()["Currencies"]["Regular"].get<double>();
    };
    // The built Seats: level 1 to 4, each entry [price, change]; the theater starts at level 1.
    const int base = capacity() - 1;
    EXPECT_EQ(nextChange(), 1.0);
    EXPECT_EQ(buy(), 200.0);
    EXPECT_EQ(capacity(), base + 2);

    Json maps = BuiltRoot("maps");
    Json& seats = maps["Map_001"]["Stations"]["MovieTheater"]["Upgrades"]["Seats"][1];
    for (Json& level : seats)
    {
        level[0] = Json{{"Regular", 1000}};
        level[1] = Json{{"capacity", 5}};
    }
    seats[3][1] = Json{{"capacity", "many"}};
    std::ofstream(fs::path(archive).parent_path() / "tuning" / "maps.json", std::ios::trunc) << maps.dump();
    m_Host.logs.clear();
    Receive(Call("RetrieveTuning"));
    EXPECT_EQ(capacity(), base + 10);
    EXPECT_EQ(nextChange(), 5.0);
    EXPECT_EQ(buy(), 1000.0);
    EXPECT_EQ(capacity(), base + 15);
    EXPECT_TRUE(WarningsWith(m_Host.logs, "upgrade Seats level 4").empty()) << "level 4 is not reached yet";
    EXPECT_EQ(nextChange(), 0.0) << "the bad change adds nothing";
    EXPECT_EQ(buy(), 1000.0);
    EXPECT_EQ(capacity(), base + 15);
    EXPECT_EQ(WarningsWith(m_Host.logs, "upgrade Seats level 4.capacity").size(), 1u);
    ExpectNoErrors();
}
}
}
