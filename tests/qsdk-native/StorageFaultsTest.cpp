// The data folder when it cannot be used as it should: a folder that cannot be written (a read-only
// bind mount), folders that cannot be used at all, and a disk that fills up (a small tmpfs). The SDK
// keeps to the folder it was given: it reads the save there, or refuses with a clear report; it never
// writes anywhere else, least of all into the app's package.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "ScopedMount.h"
#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

namespace fs = std::filesystem;
using TestMounts::ScopedMount;

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path());
    return files;
}

bool AnyErrorHas(const std::vector<ErrorReport>& errors, const std::string& part)
{
    for (const ErrorReport& error : errors)
        if (error.message.find(part) != std::string::npos)
            return true;
    return false;
}

std::string AllErrors(const std::vector<ErrorReport>& errors)
{
    std::string text;
    for (const ErrorReport& error : errors)
        text += error.message + "\n";
    return text.empty() ? "(no report)" : text;
}

std::string g_CreatedTeam;
void OnTeamCreated(int32_t success, const char*, const char* teamId)
{
    g_CreatedTeam = success != 0 ? teamId : "";
}

int CountLogs(const std::vector<std::pair<int32_t, std::string>>& logs, const std::string& part)
{
    int count = 0;
    for (const auto& [type, text] : logs)
        count += text.find(part) != std::string::npos ? 1 : 0;
    return count;
}

class StorageFaultsTest : public SdkFixture
{
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        // The app's package, named to the SDK as the app names it: the archive and tuning live there.
        m_Package = m_Dir / "package";
        fs::create_directories(m_Package);
        fs::copy_file(PackageArchive(), m_Package / "code.vta");
        fs::copy(fs::path(PackageArchive()).parent_path() / "tuning", m_Package / "tuning");
        ::setenv("QSDK_PACKAGE_DIR", m_Package.c_str(), 1);
        m_PackageFiles = Files(m_Package);
    }
    void TearDown() override
    {
        QSDKTest_Shutdown();
        m_Mount.Unmount();
        ::unsetenv("QSDK_PACKAGE_DIR");
        SdkFixture::TearDown();
    }
    // The SDK on another data folder, started from the package's archive.
    void StartOn(const fs::path& folder)
    {
        QSDKTest_Shutdown();
        QSDKTest_SetDataFolder(folder.c_str());
        QSDKTest_SetRandomSeed(1234);
        m_Host.Reset();
        Start((m_Package / "code.vta").string());
    }
    int SessionCount(const std::string& team)
    {
        _QSDK_SetTeamId(team.c_str());
        Receive(Call("RetrieveTuning"));
        if (Receive(Call("RetrieveTeamDocs", {Str(team)})).raw == 0)
            return -1;
        _QSDK_StrataBulkCommandQueue_Initialize();
        return Team().value("SessionCount", -1);
    }
    // An installation and a team asked for as the boot asks: the new team's id, "" when none was made.
    std::string RequestTeam()
    {
        g_CreatedTeam.clear();
        _QSDK_CreateInstallation(nullptr);
        _QSDK_CreateTeam(&OnTeamCreated, nullptr);
        Pump();
        return g_CreatedTeam;
    }
    void ExpectPackageUntouched()
    {
        EXPECT_TRUE(Files(m_Package) == m_PackageFiles) << "something was written into the package";
    }

    fs::path m_Package;
    std::map<std::string, std::string> m_PackageFiles;
    ScopedMount m_Mount;
};

// A player's save in a folder that can no longer be written, as a kill left it (its last commands still
// in the write-ahead log).
TEST_F(StorageFaultsTest, AFolderThatCannotBeWrittenHasItsSaveReadAndNothingWrittenAnywhere)
{
    const fs::path folder = m_Dir / "data";
    StartOn(folder);
    const std::string team = CreateTeam();
    for (int i = 0; i < 3; ++i)
        Receive(Call("CommandOnApplicationBooted"));
    fs::create_directories(m_Dir / "killed");
    for (const char* file : {"qsdk.db", "qsdk.db-wal"})
        fs::copy_file(folder / file, m_Dir / "killed" / file);
    QSDKTest_Shutdown();
    fs::remove_all(folder);
    fs::rename(m_Dir / "killed", folder);
    ASSERT_GT(fs::file_size(folder / "qsdk.db-wal"), 0u);
    const auto saved = Files(folder);

    std::string why;
    if (!m_Mount.BindReadOnly(folder, why))
        GTEST_SKIP() << "a read-only folder cannot be made here (" << why << ")";
    for (int run = 0; run < 2; ++run)
    {
        StartOn(folder);
        EXPECT_TRUE(
            AnyErrorHas(m_Host.errors, "The SDK data folder " + folder.string() + " cannot be written"))
            << AllErrors(m_Host.errors);
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, "is read as it stands")) << AllErrors(m_Host.errors);
        EXPECT_FALSE(AnyErrorHas(m_Host.errors, "damaged")) << AllErrors(m_Host.errors);
        m_Host.errors.clear();
        EXPECT_EQ(TeamId(), team) << "the device's team is read from the save";
        EXPECT_EQ(SessionCount(team), 3) << "run " << run << ": the save, its log included";
        Receive(Call("CommandOnApplicationBooted"));
        EXPECT_EQ(Team()["SessionCount"], 4) << "the run plays on in memory";
        ExpectNoErrors();
        QSDKTest_Shutdown();
        EXPECT_TRUE(Files(folder) == saved) << "run " << run << ": the save changed";
    }
    ExpectPackageUntouched();
    m_Mount.Unmount();
    StartOn(folder);
    EXPECT_EQ(SessionCount(team), 3) << "the save is as the player left it";
}

TEST_F(StorageFaultsTest, AReadOnlyFolderWithoutASaveIsRefused)
{
    const fs::path folder = m_Dir / "empty";
    fs::create_directories(folder);
    std::string why;
    if (!m_Mount.BindReadOnly(folder, why))
        GTEST_SKIP() << "a read-only folder cannot be made here (" << why << ")";
    StartOn(folder);
    EXPECT_TRUE(AnyErrorHas(m_Host.errors,
                            "cannot be written (Read-only file system) and holds no save; this run "
                            "stores nothing"))
        << AllErrors(m_Host.errors);
    EXPECT_EQ(RequestTeam(), "") << "no team is made";
    EXPECT_EQ(_QSDK_LoadInstallationId(), 0) << "nor an installation";
    QSDKTest_Shutdown();
    EXPECT_TRUE(Files(folder).empty());
    ExpectPackageUntouched();
}

// Folders that cannot be used at all: the SDK says which and why, stores nothing, and never falls back
// to a folder it was not given.
TEST_F(StorageFaultsTest, AFolderThatCannotBeUsedIsRefusedWithItsReason)
{
    fs::create_symlink(m_Dir / "gone", m_Dir / "dangling");
    fs::create_symlink(m_Dir / "loop-b", m_Dir / "loop-a");
    fs::create_symlink(m_Dir / "loop-a", m_Dir / "loop-b");
    std::ofstream(m_Dir / "a-file") << "not a folder";
    struct Case
    {
        fs::path folder;
        std::string reason;
    };
    const Case cases[] = {
        {m_Dir / "dangling",
         "it is a symbolic link to " + (m_Dir / "gone").string() + ", which does not exist"},
        {m_Dir / "loop-a", "its symbolic links form a loop"},
        {m_Dir / std::string(300, 'n'), "File name too long"},
        {m_Dir / "a-file", "cannot be used (it is not a folder)"},
        {m_Dir / "a-file" / "below", "Not a directory"},
        {m_Package, "is the app's package, which the SDK never writes"},
    };
    for (const Case& c : cases)
    {
        StartOn(c.folder);
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, "The SDK data folder " + c.folder.string()))
            << c.reason << "\n"
            << AllErrors(m_Host.errors);
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, c.reason)) << c.reason << "\n" << AllErrors(m_Host.errors);
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, "this run stores nothing")) << c.reason;
        EXPECT_EQ(RequestTeam(), "") << c.reason;
        QSDKTest_Shutdown();
    }
    EXPECT_FALSE(fs::exists(m_Dir / "gone"));
    EXPECT_EQ(ReadAll(m_Dir / "a-file"), "not a folder");
    ExpectPackageUntouched();
}

// Commands while the disk is full: each is undone and refused, with one report and then a count, and
// the first command once there is room again is stored.
TEST_F(StorageFaultsTest, ADiskThatFillsUpRefusesCommandsWithOneReportThenACount)
{
    const fs::path disk = m_Dir / "disk";
    std::string why;
    if (!m_Mount.Tmpfs(disk, 1024 * 1024, why))
        GTEST_SKIP() << "a small disk cannot be mounted here (" << why << ")";
    StartOn(disk / "data");
    const std::string team = CreateTeam();
    Receive(Call("CommandOnApplicationBooted"));
    ExpectNoErrors();
    TestMounts::FillDisk(disk);

    for (int i = 0; i < 50; ++i)
        Receive(Call("CommandOnApplicationBooted"));
    EXPECT_EQ(Team()["SessionCount"], 1) << "refused commands are undone";
    ASSERT_EQ(m_Host.errors.size(), 1u) << AllErrors(m_Host.errors);
    const ErrorReport& report = m_Host.errors[0];
    EXPECT_NE(report.message.find(
                  "Command CommandOnApplicationBooted was not stored and what it changed was undone"),
              std::string::npos)
        << report.message;
    EXPECT_NE(report.message.find("full"), std::string::npos) << report.message;
    EXPECT_NE(report.flags & QSDK_ERROR_BULK_COMMAND, 0u);
    EXPECT_EQ(report.script, "") << "no script traceback";
    EXPECT_EQ(report.message.find('\n'), std::string::npos) << "one line";

    // While it lasts, the count is told now and then; once there is room, at the first stored command.
    // The queue's own posts every 30 s cannot store their outcome either: reported once too.
    _QSDK_HostUpdate(1.0, 301.0);
    EXPECT_EQ(CountLogs(m_Host.logs, "49 more: commands not stored and undone: the disk is full (50 in all)"),
              1);
    for (int i = 0; i < 10; ++i)
    {
        Receive(Call("CommandOnApplicationBooted"));
        if (i < 5)
            _QSDK_HostUpdate(2.0 + i, 30.0);
    }
    ASSERT_EQ(m_Host.errors.size(), 2u) << AllErrors(m_Host.errors);
    EXPECT_NE(m_Host.errors[1].message.find("SDK storage failed while posting the command queue"),
              std::string::npos)
        << m_Host.errors[1].message;
    TestMounts::FreeDisk(disk);
    Receive(Call("CommandOnApplicationBooted"));
    EXPECT_EQ(CountLogs(m_Host.logs, "10 more: commands not stored and undone: the disk is full (60 in all)"),
              1);
    EXPECT_EQ(Team()["SessionCount"], 2);
    _QSDK_HostUpdate(20.0, 30.0);
    EXPECT_EQ(
        CountLogs(m_Host.logs, "more: storage failed while posting the command queue: the disk is full"), 1)
        << "the posts' count is told once a post is stored";
    EXPECT_EQ(m_Host.errors.size(), 2u) << AllErrors(m_Host.errors);

    StartOn(disk / "data");
    EXPECT_EQ(SessionCount(team), 2) << "what was stored before and after the full disk is kept";
    ExpectNoErrors();
}

// A save on a disk that is full when the app starts: read and played, never taken for damage.
TEST_F(StorageFaultsTest, ASaveOnAFullDiskIsReadAndNotTakenForDamage)
{
    const fs::path disk = m_Dir / "disk";
    std::string why;
    if (!m_Mount.Tmpfs(disk, 1024 * 1024, why))
        GTEST_SKIP() << "a small disk cannot be mounted here (" << why << ")";
    StartOn(disk / "data");
    const std::string team = CreateTeam();
    Receive(Call("CommandOnApplicationBooted"));
    QSDKTest_Shutdown();
    TestMounts::FillDisk(disk);

    StartOn(disk / "data");
    EXPECT_FALSE(AnyErrorHas(m_Host.errors, "damaged")) << AllErrors(m_Host.errors);
    EXPECT_EQ(TeamId(), team);
    EXPECT_EQ(SessionCount(team), 1);
    m_Host.errors.clear();
    Receive(Call("CommandOnApplicationBooted"));
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, "full")) << AllErrors(m_Host.errors);
    EXPECT_FALSE(AnyErrorHas(m_Host.errors, "damaged")) << AllErrors(m_Host.errors);
    QSDKTest_Shutdown();
    for (const auto& [name, bytes] : Files(disk / "data"))
        EXPECT_EQ(name.find(".bad"), std::string::npos) << name << " was set aside";
}

} // namespace
} // namespace QSDKTestSupport
