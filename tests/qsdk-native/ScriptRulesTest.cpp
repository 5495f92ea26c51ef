// The game rules of the full built package on tuning of the wrong type: what a new team copies from
// tuning is checked, a bad value is logged and its documented default used, and reads keep working.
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
    EXPECT_EQ(team["ActiveMapData"]["DataKey"], "Map_001");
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

}
}
