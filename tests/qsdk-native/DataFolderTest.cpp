// The data folder and the package: one process owns a data folder at a time (tested with a second, real
// process), and tuning is served from the package in use, never from a folder of the build. (A damaged
// database: SaveDamageTest.cpp; folders that cannot be written or used: StorageFaultsTest.cpp.)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

namespace fs = std::filesystem;

bool AnyErrorHas(const std::vector<ErrorReport>& errors, const std::string& part)
{
    for (const ErrorReport& error : errors)
        if (error.message.find(part) != std::string::npos)
            return true;
    return false;
}

// The helper program (FolderHelper.cpp) in a process of its own, spoken to over pipes.
class HelperProcess
{
public:
    HelperProcess(const std::string& archive, const fs::path& dataFolder)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            std::abort();
        m_Pid = ::fork();
        if (m_Pid == 0)
        {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            const std::string folder = dataFolder.string();
            ::execl(QSDK_FOLDER_HELPER, QSDK_FOLDER_HELPER, archive.c_str(), folder.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_In = ::fdopen(toChild[1], "w");
        m_Out = ::fdopen(fromChild[0], "r");
    }
    ~HelperProcess()
    {
        if (m_In != nullptr)
            std::fclose(m_In);
        if (m_Out != nullptr)
            std::fclose(m_Out);
        if (m_Pid > 0)
        {
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
        }
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Sends a request (none for the start-up answer) and answers the helper's reply line; the error
    // reports it printed before the reply are kept in `errors`.
    std::string Ask(const std::string& request = std::string())
    {
        if (!request.empty())
        {
            std::fputs((request + "\n").c_str(), m_In);
            std::fflush(m_In);
        }
        errors.clear();
        char line[4096];
        while (std::fgets(line, sizeof(line), m_Out) != nullptr)
        {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            if (text.rfind("error ", 0) == 0)
                errors.push_back(text.substr(6));
            else
                return text;
        }
        return "(ended)";
    }
    bool ErrorsHave(const std::string& part) const
    {
        for (const std::string& error : errors)
            if (error.find(part) != std::string::npos)
                return true;
        return false;
    }
    void Quit()
    {
        std::fputs("quit\n", m_In);
        std::fflush(m_In);
        Wait();
    }
    // Ends the helper as a kill would: no shutdown, no clean close of anything.
    void Kill()
    {
        ::kill(m_Pid, SIGKILL);
        Wait();
    }
    pid_t Pid() const { return m_Pid; }

    std::vector<std::string> errors;

private:
    void Wait()
    {
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Pid = -1;
    }

    pid_t m_Pid = -1;
    FILE* m_In = nullptr;
    FILE* m_Out = nullptr;
};

class DataFolderTest : public SdkFixture
{
protected:
    int SessionCount(const std::string& team)
    {
        _QSDK_SetTeamId(team.c_str());
        Receive(Call("RetrieveTeamDocs", {Str(team)}));
        return Team().value("SessionCount", -1);
    }
    size_t Queued()
    {
        size_t count = 0;
        for (const Json& command : Records("commands"))
            count += command["posted"] == false ? 1 : 0;
        return count;
    }
};

TEST_F(DataFolderTest, ASecondProcessOnTheFolderIsRefusedAndReportsNoCommandDone)
{
    const std::string team = CreateTeam();
    HelperProcess second(PackageArchive(), m_Dir);
    EXPECT_EQ(second.Ask(), "started");
    EXPECT_TRUE(
        second.ErrorsHave("is in use by another process (process " + std::to_string(::getpid()) + ")"))
        << (second.errors.empty() ? "no report" : second.errors[0]);
    EXPECT_EQ(second.Ask("load " + team), "loaded 0");
    EXPECT_EQ(second.Ask("commands 30"), "done 0") << "a refused command is never reported done";
    EXPECT_TRUE(second.ErrorsHave("in use by another process"));
    EXPECT_EQ(second.Ask("team"), "team ") << "nor is a team made";

    for (int i = 0; i < 30; ++i)
        Receive(Call("CommandOnApplicationBooted"));
    second.Quit();
    ExpectNoErrors();
    Restart();
    EXPECT_EQ(SessionCount(team), 30);
    EXPECT_EQ(Queued(), 30u);
}

TEST_F(DataFolderTest, TheFolderIsFreeOnlyOnceItsOwnerHasEndedEvenByAKill)
{
    QSDKTest_Shutdown();
    HelperProcess owner(PackageArchive(), m_Dir);
    EXPECT_EQ(owner.Ask(), "started");
    EXPECT_TRUE(owner.errors.empty()) << owner.errors[0];
    const std::string reply = owner.Ask("team");
    ASSERT_EQ(reply.rfind("team team-", 0), 0u) << reply;
    const std::string team = reply.substr(5);
    EXPECT_EQ(owner.Ask("commands 4"), "done 4");

    m_Host.Reset();
    Start();
    EXPECT_TRUE(AnyErrorHas(m_Host.errors,
                            "in use by another process (process " + std::to_string(owner.Pid()) + ")"));
    m_Host.errors.clear();
    EXPECT_EQ(TeamId(), "") << "nothing of the owner's storage is read";
    _QSDK_SetTeamId(team.c_str());
    EXPECT_EQ(Call("CommandOnApplicationBooted").type, QSDK_PARAM_UNDEFINED);
    ASSERT_EQ(m_Host.errors.size(), 1u);
    EXPECT_NE(m_Host.errors[0].flags & QSDK_ERROR_BULK_COMMAND, 0u);

    owner.Kill();
    m_Host.Reset();
    Restart();
    ExpectNoErrors();
    EXPECT_EQ(TeamId(), team);
    EXPECT_EQ(SessionCount(team), 4) << "every command the owner reported done was kept";
    Receive(Call("CommandOnApplicationBooted"));
    EXPECT_EQ(Team()["SessionCount"], 5);
}

// The package the game was handed: tuning beside its archive, or the package the host names when the
// archive is a copy in the data folder (as on the phone). A folder of the build never stands in.
TEST_F(DataFolderTest, TuningComesFromThePackageInUse)
{
    const fs::path package = m_Dir / "package";
    fs::create_directories(package / "tuning");
    fs::copy_file(PackageArchive(), package / "code.vta");
    fs::copy(fs::path(PackageArchive()).parent_path() / "tuning", package / "tuning");
    std::ofstream(package / "tuning" / "game.json", std::ios::trunc) << R"({"Version": 7})";
    const fs::path copied = m_Dir / "data" / "code.vta";
    fs::create_directories(copied.parent_path());
    fs::copy_file(PackageArchive(), copied);

    struct Case
    {
        const char* name;
        fs::path archive;
        const char* packageVariable;
        int64_t version; // -1: no tuning at all
    };
    const std::string packageText = package.string();
    const Case cases[] = {
        {"archive in the package", package / "code.vta", nullptr, 7},
        {"archive copied, package named", copied, packageText.c_str(), 7},
        {"archive copied, no package named", copied, nullptr, -1},
    };
    for (const Case& c : cases)
    {
        if (c.packageVariable != nullptr)
            ::setenv("QSDK_PACKAGE_DIR", c.packageVariable, 1);
        QSDKTest_Shutdown();
        m_Host.Reset();
        Start(c.archive.string());
        ::unsetenv("QSDK_PACKAGE_DIR");
        Receive(Call("RetrieveTuning"));
        const int64_t game = _QSDK_GetJSONTuningRootId("game");
        const int64_t version = _QSDK_GetJSONNodeIdWithKey(game, "Version");
        if (c.version < 0)
        {
            EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(game)) << c.name;
            EXPECT_TRUE(AnyErrorHas(m_Host.errors, "No tuning folder")) << c.name;
        }
        else
        {
            EXPECT_EQ(_QSDK_GetJSONNode_GetInt(version), c.version) << c.name;
            ExpectNoErrors();
        }
        _QSDK_RemoveJSONNodeId(version);
        _QSDK_RemoveJSONNodeId(game);
    }
}

} // namespace
} // namespace QSDKTestSupport
