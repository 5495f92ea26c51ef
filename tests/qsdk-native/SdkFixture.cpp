/*
 * Drives the SDK through a test's life: SetUp makes a unique temporary folder and starts the SDK
 * on it, and TearDown shuts it down before deleting that folder. CreateTeam leaves its results in
 * file-level variables, filled by callbacks while frames are pumped. The SQL helpers open their
 * own connection to the database in m_Dir for each call.
 */
#include "SdkFixture.h"

#include <cstdlib>

#include <sqlite3.h>

namespace QSDKTestSupport {

namespace {

std::string g_InstallationId;
std::string g_TeamId;
// Counts both callbacks, successful or not, so CreateTeam can tell a missing answer from a refused
// one.
int g_Completions = 0;

void OnInstallation(int32_t success, const char* id)
{
    g_InstallationId = success != 0 ? id : "";
    ++g_Completions;
}

void OnTeam(int32_t success, const char*, const char* teamId)
{
    g_TeamId = success != 0 ? teamId : "";
    ++g_Completions;
}

}

void SdkFixture::SetUp()
{
    // mkdtemp writes the chosen name over the X's in place, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "qsdk-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_Dir = pattern;
    m_Host.Reset();
    QSDKTest_SetDataFolder(m_Dir.string().c_str());
    QSDKTest_SetTuningFolder(nullptr);
    QSDKTest_SetRandomSeed(1234);
    Start();
}

void SdkFixture::TearDown()
{
    QSDKTest_Shutdown();
    QSDKTest_SetDataFolder(nullptr);
    QSDKTest_SetTuningFolder(nullptr);
    // With an error code, a failed removal doesn't throw out of the teardown.
    std::error_code error;
    std::filesystem::remove_all(m_Dir, error);
    m_Host.Reset();
}

std::string SdkFixture::PackageArchive()
{
    return std::string(QSDK_CORE_PACKAGE_DIR) + "/code.vta";
}

std::string SdkFixture::BuiltPackageArchive()
{
    return std::string(MARQUEE_PACKAGE_DIR) + "/code.vta";
}

void SdkFixture::Start(const std::string& archive, uint32_t appVersion)
{
    _QSDK_Init("bramblecove", appVersion, archive.c_str(), 0, m_Host.Table(), 0x10000, 0);
    _QSDK_HostAwake();
}

// Keeps m_Dir and the host's recorded logs and errors, but goes back to PackageArchive() even if
// the test had started another archive.
void SdkFixture::Restart(uint32_t appVersion)
{
    QSDKTest_Shutdown();
    QSDKTest_SetRandomSeed(1234);
    Start(PackageArchive(), appVersion);
}

void SdkFixture::Pump(int frames)
{
    // Each call begins again at 1.0: Pump(3) passes 1.0, 1.0167 and 1.0333, each with a step of
    // 1/60.
    for (int i = 0; i < frames; ++i)
        _QSDK_HostUpdate(1.0 + i / 60.0, 1.0 / 60.0);
}

std::string SdkFixture::CreateTeam()
{
    g_Completions = 0;
    _QSDK_CreateInstallation(&OnInstallation);
    _QSDK_CreateTeam(&OnTeam, nullptr);
    // One frame is pumped, so both callbacks must have run by its end.
    Pump();
    EXPECT_EQ(g_Completions, 2);
    EXPECT_FALSE(g_TeamId.empty());
    _QSDK_AddKeychainTeamId(g_TeamId.c_str());
    _QSDK_SetTeamId(g_TeamId.c_str());
    Receive(Call("RetrieveTuning"));
    Receive(Call("RetrieveTeamDocs", {Str(g_TeamId)}));
    _QSDK_StrataBulkCommandQueue_Initialize();
    return g_TeamId;
}

// A failed assertion leaves only this function; the calling test goes on.
void SdkFixture::Run(const std::string& python)
{
    ASSERT_EQ(QSDKTest_RunScript(python.c_str()), 1) << QSDKTest_LastError();
}

void SdkFixture::ExpectNoErrors()
{
    // The list isn't cleared, so a later call reports the same errors again.
    for (const ErrorReport& error : m_Host.errors)
        ADD_FAILURE() << "error report: " << error.message << "\n" << error.script;
}

namespace {

sqlite3* OpenDatabase(const std::filesystem::path& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << (db != nullptr ? sqlite3_errmsg(db) : "");
        // SQLite usually hands out a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}

void SdkFixture::ExecuteSql(const std::string& sql)
{
    sqlite3* db = OpenDatabase(m_Dir / "qsdk.db");
    char* error = nullptr;
    if (db != nullptr && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Answers 0 for a failed query as well as for no row or an SQL NULL; only the first statement in
// the text runs.
int64_t SdkFixture::QueryNumber(const std::string& sql)
{
    sqlite3* db = OpenDatabase(m_Dir / "qsdk.db");
    sqlite3_stmt* row = nullptr;
    int64_t value = 0;
    if (db != nullptr && sqlite3_prepare_v2(db, sql.c_str(), -1, &row, nullptr) == SQLITE_OK) {
        if (sqlite3_step(row) == SQLITE_ROW)
            value = sqlite3_column_int64(row, 0);
    } else if (db != nullptr) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    }
    // Finalize first: sqlite3_close refuses a connection that still has a statement.
    sqlite3_finalize(row);
    sqlite3_close(db);
    return value;
}

Json SdkFixture::Team()
{
    const std::string team = TeamId();
    const int64_t root = _QSDK_GetJSONDocRootId("Team", team.c_str());
    Json doc = ReadNode(root);
    _QSDK_RemoveJSONNodeId(root);
    return doc;
}

}
