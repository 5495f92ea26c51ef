// Bad input: a missing or damaged script archive, a module that fails to load, tuning that does not
// parse, a damaged database. Each is reported naming the file; the SDK stays usable and nothing stored
// is lost or overwritten.
#include <fstream>
#include <sstream>

#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool AnyErrorHas(const std::vector<ErrorReport>& errors, const std::string& part)
{
    for (const ErrorReport& error : errors)
        if (error.message.find(part) != std::string::npos)
            return true;
    return false;
}

int g_TeamSuccess = -1;
std::string g_TeamError;
void OnTeam(int32_t success, const char* error, const char*)
{
    g_TeamSuccess = success;
    g_TeamError = error;
}

class BadInputTest : public SdkFixture {};

TEST_F(BadInputTest, AMissingOrDamagedArchiveIsReportedAndTheSdkStillServes)
{
    const std::filesystem::path garbage = m_Dir / "garbage.vta";
    std::ofstream(garbage) << "not a zip at all";
    const std::filesystem::path truncated = m_Dir / "truncated.vta";
    const std::string archive = ReadAll(PackageArchive());
    std::ofstream(truncated, std::ios::binary) << archive.substr(0, archive.size() / 2);

    for (const std::filesystem::path& path : {m_Dir / "missing.vta", garbage, truncated}) {
        QSDKTest_Shutdown();
        m_Host.Reset();
        Start(path.string());
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, path.string())) << path;
        m_Host.errors.clear();
        EXPECT_EQ(Call("get_current_time").type, QSDK_PARAM_UNDEFINED);
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, "no script archive is loaded"));
        g_TeamSuccess = -1;
        _QSDK_CreateTeam(&OnTeam, nullptr);
        Pump();
        EXPECT_EQ(g_TeamSuccess, 1) << "the backend works without scripts";
    }
}

TEST_F(BadInputTest, AModuleThatFailsToLoadIsReportedAndTheOthersLoad)
{
    const std::filesystem::path archive = m_Dir / "custom.vta";
    Run("import zipfile\n"
        "with zipfile.ZipFile(r'" + PackageArchive() + "') as source, zipfile.ZipFile(r'" + archive.string() +
        "', 'w') as target:\n"
        "    for name in source.namelist():\n"
        "        target.writestr(name, source.read(name))\n"
        "    target.writestr('features/aa_good.py', 'import qsdk\\n@qsdk.function\\ndef GoodOne():\\n    return 1\\n')\n"
        "    target.writestr('features/zz_broken.py', 'def broken(:\\n')\n");
    QSDKTest_Shutdown();
    m_Host.Reset();
    Start(archive.string());
    ASSERT_TRUE(AnyErrorHas(m_Host.errors, "features/zz_broken.py")) << (m_Host.errors.empty() ? "" : m_Host.errors[0].message);
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, archive.string()));
    m_Host.errors.clear();
    EXPECT_EQ(Call("GoodOne").value, 1);
    EXPECT_EQ(Call("get_current_time").type, QSDK_PARAM_LONG);
    ExpectNoErrors();
}

TEST_F(BadInputTest, AFailingNewTeamHookCreatesNoTeam)
{
    Run("@qsdk.new_team\ndef _fails(team, docs):\n    team['Half'] = 1\n    raise KeyError('tuning')\n");
    g_TeamSuccess = -1;
    _QSDK_CreateTeam(&OnTeam, nullptr);
    Pump();
    EXPECT_EQ(g_TeamSuccess, 0);
    EXPECT_EQ(g_TeamError, "TeamSetupFailed");
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, "new-team hook raised KeyError"));
    QSDKTest_Shutdown();
    EXPECT_EQ(QueryNumber("SELECT COUNT(*) FROM teams"), 0);
    EXPECT_EQ(QueryNumber("SELECT COUNT(*) FROM documents"), 0);
}

TEST_F(BadInputTest, ATuningFileThatDoesNotParseKeepsItsRootAndTheOthersLoad)
{
    const std::filesystem::path tuning = m_Dir / "tuning";
    std::filesystem::create_directories(tuning);
    std::ofstream(tuning / "good.json") << R"({"k": 1})";
    std::ofstream(tuning / "bad.json") << R"({"k": 1)";
    QSDKTest_SetTuningFolder(tuning.string().c_str());
    Restart();
    m_Host.errors.clear();
    EXPECT_EQ(Call("RetrieveTuning").value, 1);
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, (tuning / "bad.json").string()));
    const int64_t good = _QSDK_GetJSONTuningRootId("good");
    const int64_t bad = _QSDK_GetJSONTuningRootId("bad");
    EXPECT_TRUE(_QSDK_GetJSONNode_IsObject(good));
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(bad));
    std::filesystem::remove(tuning / "good.json");
    Receive(Call("RetrieveTuning"));
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(good)) << "a root whose file is gone is unloaded";
    _QSDK_RemoveJSONNodeId(good);
    _QSDK_RemoveJSONNodeId(bad);
    QSDKTest_SetTuningFolder(nullptr);
}

TEST_F(BadInputTest, ADamagedDatabaseIsLeftUntouchedAndTheSdkRunsFromMemory)
{
    QSDKTest_Shutdown();
    const std::filesystem::path db = m_Dir / "qsdk.db";
    std::string junk;
    for (int i = 0; i < 200; ++i)
        junk += "this is not a database ";
    std::ofstream(db, std::ios::binary) << junk;
    m_Host.Reset();
    Start();
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, db.string()));
    const std::string team = CreateTeam();
    EXPECT_FALSE(team.empty());
    Receive(Call("CommandOnApplicationBooted"));
    EXPECT_EQ(Team()["SessionCount"], 1);
    QSDKTest_Shutdown();
    EXPECT_EQ(ReadAll(db), junk) << "the damaged file was not overwritten";
}

// The stored document is its snapshot and the journal's changes since: damage in either keeps what it
// may touch unloaded (and so never overwritten), and the other documents load.
TEST_F(BadInputTest, ADamagedStoredDocumentIsReportedAndNotLoaded)
{
    const std::string team = CreateTeam();
    Run("@qsdk.command\ndef CommandTwoDocuments():\n"
        "    qsdk.team()['Gold'] = 5\n    qsdk.set_document('Events', {'Joined': []})\n");
    Receive(Call("CommandTwoDocuments"));
    Receive(Call("CommandOnApplicationBooted"));
    QSDKTest_Shutdown();
    ASSERT_EQ(QueryNumber("SELECT COUNT(*) FROM journal WHERE changes IS NOT NULL"), 2);
    struct Case {
        const char* name;
        std::string damage;
        const char* report;
        bool eventsLoaded;
    };
    const Case cases[] = {
        {"snapshot", "UPDATE documents SET body = '{broken' WHERE type = 'Team'", "is damaged", true},
        {"change that does not apply",
         "UPDATE journal SET changes = '[[\"Team\",\"" + team + "\",[[\"set\",[\"Nowhere\",\"x\"],1]]]]'"
         " WHERE changes IS NOT NULL",
         "does not apply", true},
        // Which documents it changed cannot be read: none it may have changed is loaded.
        {"change that does not parse", "UPDATE journal SET changes = '[[\"Team\"' WHERE changes IS NOT NULL",
         "its change", false},
    };
    const std::filesystem::path pristine = m_Dir / "pristine.db";
    std::filesystem::copy_file(m_Dir / "qsdk.db", pristine);
    for (const Case& c : cases) {
        std::filesystem::copy_file(pristine, m_Dir / "qsdk.db", std::filesystem::copy_options::overwrite_existing);
        ExecuteSql(c.damage);
        m_Host.Reset();
        Restart();
        _QSDK_SetTeamId(team.c_str());
        EXPECT_EQ(Call("RetrieveTeamDocs", {Str(team)}).value, 0) << c.name;
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, c.report)) << c.name;
        EXPECT_FALSE(_QSDK_GetJSONDocRootIsLoaded("Team", team.c_str())) << c.name;
        EXPECT_EQ(_QSDK_GetJSONDocRootIsLoaded("Events", team.c_str()), c.eventsLoaded ? 1 : 0) << c.name;
        // A damaged team writes no snapshots, which would drop the journal's changes of it.
        Receive(Call("CommandOnApplicationBooted"));
        QSDKTest_Shutdown();
        EXPECT_GE(QueryNumber("SELECT COUNT(*) FROM journal WHERE changes IS NOT NULL"), 2) << c.name;
    }
}

}
}
