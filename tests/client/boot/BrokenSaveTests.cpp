// The boot on a broken install or save: a script archive that does not load, a stored change that
// cannot be used, a team that cannot be loaded at all. The boot either goes on with what can be used,
// or ends in the server-error scene and stays there: it never reboots on its own again and again.
#include "support/BootTestSession.h"
#include "support/EventRecorder.h"

#include "core/GameEvents/BootEvents.h"

#include "boot/GameManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace
{
using MarqueeTest::BootTestSession;
using State = GameManager::BootFlowState;
namespace fs = std::filesystem;

// A copy of the app's package whose script archive is replaced.
class PackageWithArchive
{
public:
    explicit PackageWithArchive(const std::string& damage)
    {
        std::string pattern = (fs::temp_directory_path() / "marquee-package-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_Folder = pattern;
        fs::copy(MARQUEE_PACKAGE_DIR, m_Folder, fs::copy_options::recursive);
        const fs::path archive = m_Folder / "code.vta";
        std::ifstream in(archive, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        if (damage == "truncated")
        {
            std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 3);
        }
        else if (damage == "not a zip")
        {
            std::ofstream(archive, std::ios::binary | std::ios::trunc) << "this is no archive";
        }
        else
        {
            // Every member but the script library's runtime module (its source and its bytecode), or
            // but its source alone.
            const std::string dropped =
                damage == "no runtime module" ? "('qsdk/runtime.py', 'qsdk/runtime.pyc')" : "('qsdk/runtime.py',)";
            const std::string command =
                "/usr/bin/python3 -c \"import zipfile, sys\n"
                "src = zipfile.ZipFile(sys.argv[1])\n"
                "out = zipfile.ZipFile(sys.argv[2], 'w')\n"
                "[out.writestr(n, src.read(n)) for n in src.namelist() if n not in " +
                dropped +
                "]\n"
                "out.close()\" " +
                std::string(MARQUEE_PACKAGE_DIR) + "/code.vta " + archive.string();
            if (std::system(command.c_str()) != 0)
                throw std::runtime_error("cannot write an archive without its runtime module");
        }
    }
    ~PackageWithArchive()
    {
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }
    PackageWithArchive(const PackageWithArchive&) = delete;
    PackageWithArchive& operator=(const PackageWithArchive&) = delete;
    std::string Path() const { return m_Folder.string(); }

private:
    fs::path m_Folder;
};

// SQL on the save of a stopped session.
void Damage(const BootTestSession& session, const std::string& sql)
{
    sqlite3* db = nullptr;
    const std::string path = session.GetDataFolder() + "/qsdk.db";
    char* error = nullptr;
    const bool done = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    const std::string why = error != nullptr ? error : (db != nullptr ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_free(error);
    sqlite3_close(db);
    if (!done)
        throw std::runtime_error(sql + ": " + why);
}

// The boot ends in the server-error scene over the boot scene: once the attempt that showed it has
// come to its end, for two minutes of game time nothing starts the boot again and nothing more is
// logged.
void ExpectTheBootEndsInTheServerError(BootTestSession& session, const std::string& name)
{
    ASSERT_TRUE(session.PumpUntil([&] { return session.IsServerErrorSceneLoaded(); }, 60 * 20)) << name;
    EXPECT_EQ(session.ActiveSceneName(), GameManager::BOOTFLOW_SCENE) << name;
    session.PumpFrames(10);
    MarqueeTest::EventRecorder<GameEvents::BootFlowStartEvent> starts;
    const std::size_t lines = session.Log().size();
    session.AdvanceSeconds(120.0f);
    EXPECT_TRUE(session.IsServerErrorSceneLoaded()) << name;
    EXPECT_TRUE(session.Manager().ServerErrorShown) << name;
    EXPECT_EQ(starts.Count(), 0u) << name << ": the boot started again while the error was shown";
    EXPECT_FALSE(session.Manager().BootflowComplete) << name;
    std::string logged;
    for (std::size_t i = lines; i < session.Log().size(); ++i)
        logged += session.Log()[i].Text + "\n";
    EXPECT_EQ(logged, "") << name << ": the waiting boot keeps logging";
}

TEST(BrokenInstallTest, AScriptArchiveThatDoesNotLoadEndsInTheServerErrorSceneAndDoesNotLoop)
{
    for (const char* damage : {"truncated", "not a zip", "no runtime module", "runtime bytecode without its source"})
    {
        PackageWithArchive package(damage);
        BootTestSession::Options options;
        options.PackageFolder = package.Path();
        BootTestSession session(options);
        ExpectTheBootEndsInTheServerError(session, damage);
        EXPECT_EQ(session.CountLog("ShowServerError: \"ScriptsUnavailable\""), 1) << damage;
        EXPECT_EQ(session.CountLog("Boot flow: start"), 1) << damage;
        EXPECT_EQ(session.CountLog("cannot run: no script archive is loaded"), 1) << damage << ": named once";
        EXPECT_EQ(session.CountLog("the SDK's game scripts did not load"), 1) << damage;

        // Dismissed, the error comes back with the next boot, and that boot waits again.
        ASSERT_TRUE(session.PressServerErrorOk()) << damage;
        ASSERT_TRUE(session.PumpUntil(
            [&] { return session.CountLog("ShowServerError: \"ScriptsUnavailable\"") == 2; }))
            << damage;
        ExpectTheBootEndsInTheServerError(session, damage);
        EXPECT_EQ(session.CountLog("Boot flow: start"), 2) << damage;
        EXPECT_EQ(session.CountLog("cannot run: no script archive is loaded"), 1) << damage;
    }
}

// A returning player whose save holds one change that cannot be used: the boot goes on with the team as
// it stood before that change, with no reboot and no error scene.
TEST(BrokenSaveTest, ADamagedChangeIsSkippedAndTheTeamBootsAsItStoodBeforeIt)
{
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    const std::string team = session.Manager().TeamID();
    session.StopProcess();
    Damage(session,
           "UPDATE journal SET changes = '[[\"Team\"' WHERE seq = (SELECT MAX(seq) FROM journal WHERE "
           "changes IS NOT NULL)");
    session.StartProcess();
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(session.Manager().TeamID(), team);
    EXPECT_EQ(session.CountLog("Boot flow: start"), 1) << "no reboot";
    EXPECT_EQ(session.CountLog("TeamLoadFailed"), 0);
    EXPECT_FALSE(session.IsServerErrorSceneLoaded());
    EXPECT_EQ(session.CountLog("the team is loaded as it stood before it"), 1);
    EXPECT_TRUE(fs::exists(session.GetDataFolder() + "/qsdk.db.bad")) << "the save as it was is kept";
}

// Nothing of the team can be loaded: the boot ends in the server-error scene (after the one reboot
// that takes a failure met on the splash scene to the boot scene) and stays there.
TEST(BrokenSaveTest, ATeamThatCannotBeLoadedEndsInTheServerErrorSceneAndDoesNotLoop)
{
    struct Case
    {
        const char* Name;
        const char* Damage;
    };
    const Case cases[] = {
        {"Team body not JSON", "UPDATE documents SET body = '{broken' WHERE type = 'Team'"},
        {"Team body not an object", "UPDATE documents SET body = '[1, 2]' WHERE type = 'Team'"},
        {"no documents table", "DROP TABLE documents"},
    };
    for (const Case& c : cases)
    {
        BootTestSession session;
        ASSERT_TRUE(session.BootToCompletion()) << c.Name;
        session.StopProcess();
        Damage(session, c.Damage);
        session.StartProcess();
        ExpectTheBootEndsInTheServerError(session, c.Name);
        EXPECT_EQ(session.CountLog("ShowServerError: \"TeamLoadFailed\""), 2)
            << c.Name << ": dropped on the splash scene, shown on the boot scene";
        EXPECT_LE(session.CountLog("Boot flow: start"), 2) << c.Name;
        EXPECT_GE(session.CountLog("error=TeamLoadFailed"), 1) << c.Name;
    }
}
} // namespace
