// The marquee program as a user runs it: a real process with real arguments, files and signals.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marquee-app-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_Path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A child process with its standard output on a pipe and its standard error in a file. SIGINT and
// SIGTERM start with their default action and unblocked, whatever the test runner has set.
class Process
{
public:
    Process(const std::vector<std::string>& arguments, std::filesystem::path errorFile)
        : m_ErrorFile(std::move(errorFile))
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, m_ErrorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int failure = ::posix_spawn(&m_Pid, argv[0], &files, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        ::close(pipe[1]);
        m_Out = pipe[0];
        if (failure != 0)
        {
            ::close(m_Out);
            throw std::runtime_error("cannot start " + arguments[0]);
        }
    }
    ~Process()
    {
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGKILL);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
        }
        ::close(m_Out);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The next line of standard output, without its end; none once the output has ended.
    std::optional<std::string> ReadLine()
    {
        for (;;)
        {
            if (const std::size_t end = m_Pending.find('\n'); end != std::string::npos)
            {
                std::string line = m_Pending.substr(0, end);
                m_Pending.erase(0, end + 1);
                return line;
            }
            char buffer[4096];
            const ssize_t count = ::read(m_Out, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return std::nullopt;
            m_Pending.append(buffer, static_cast<std::size_t>(count));
            m_Output.append(buffer, static_cast<std::size_t>(count));
        }
    }

    void Signal(int signal) const { ::kill(m_Pid, signal); }

    // Reads the output to its end and waits for the process; its wait status.
    int Wait()
    {
        while (ReadLine())
        {
        }
        int status = 0;
        while (::waitpid(m_Pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        m_Pid = -1;
        return status;
    }

    const std::string& Output() const { return m_Output; }
    std::string Errors() const { return ReadFile(m_ErrorFile); }

private:
    std::filesystem::path m_ErrorFile;
    pid_t m_Pid = -1;
    int m_Out = -1;
    std::string m_Pending;
    std::string m_Output;
};

class AppProcessTest : public ::testing::Test
{
protected:
    std::filesystem::path DataFolder() const { return m_Folder.Path() / "userdata"; }
    std::filesystem::path PrefsFile() const { return DataFolder() / "playerprefs.json"; }

    // The program with the built package and this test's data folder, then `extra`.
    std::vector<std::string> Command(const char* program, const std::vector<std::string>& extra) const
    {
        std::vector<std::string> command{program, "--package", MARQUEE_PACKAGE_DIR, "--data",
                                         DataFolder().string()};
        command.insert(command.end(), extra.begin(), extra.end());
        return command;
    }
    Process Start(const std::vector<std::string>& command) const
    {
        return Process(command, m_Folder.Path() / "stderr");
    }

    TempFolder m_Folder;
};

TEST_F(AppProcessTest, BadArgumentsAreNamedWithTheUsageLineAndExit2)
{
    const std::string missing = (m_Folder.Path() / "no-such-package").string();
    struct Case
    {
        std::vector<std::string> Arguments;
        std::string Named;
    };
    const Case cases[] = {
        {{"--seconds", "nan"}, "'nan'"},
        {{"--seconds", "inf"}, "'inf'"},
        {{"--seconds", "-1"}, "'-1'"},
        {{"--seconds", "2s"}, "'2s'"},
        {{"--frames", "2147483648"}, "'2147483648'"},
        {{"--frames", "99999999999999999999"}, "'99999999999999999999'"},
        {{"--frames", "-1"}, "'-1'"},
        {{"--frames", "1.5"}, "'1.5'"},
        {{"--frames", " 5"}, "' 5'"},
        {{"--frames", ""}, "--frames needs a value"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "5", "--seconds", "1"}, "--frames and --seconds"},
        {{"--package", missing}, missing},
        {{"--data", MARQUEE_PACKAGE_DIR "/code.vta"}, "code.vta' is not a folder"},
        {{"--device", missing}, missing},
        {{"--device", MARQUEE_PACKAGE_DIR}, "is not a file"},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"fast"}, "unknown argument 'fast'"},
    };
    for (const Case& c : cases)
    {
        Process process = Start(Command(MARQUEE_APP_PATH, c.Arguments));
        const int status = process.Wait();
        const std::string errors = process.Errors();
        const std::string name = c.Arguments.front() + (c.Arguments.size() > 1 ? " " + c.Arguments[1] : "");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << name << ": status " << status;
        EXPECT_NE(errors.find(c.Named), std::string::npos) << name << ": " << errors;
        EXPECT_NE(errors.find("usage: marquee"), std::string::npos) << name << ": " << errors;
        EXPECT_EQ(process.Output(), "") << name << ": nothing ran";
    }
    EXPECT_FALSE(std::filesystem::exists(DataFolder())) << "no run touched the data folder";
}

TEST_F(AppProcessTest, HelpPrintsTheUsageAndExits0)
{
    for (const char* flag : {"--help", "-h"})
    {
        Process process = Start({MARQUEE_APP_PATH, flag});
        const int status = process.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << flag << ": status " << status;
        EXPECT_EQ(process.Output().rfind("usage: marquee", 0), 0u) << flag << ": " << process.Output();
        EXPECT_NE(process.Output().find("--seconds S"), std::string::npos) << flag;
        EXPECT_EQ(process.Errors(), "") << flag;
    }
}

TEST_F(AppProcessTest, TheEndOfTheFramesSavesThePreferences)
{
    Process process = Start(Command(MARQUEE_PROBE_PATH, {"--frames", "3", "--fast"}));
    const int status = process.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << process.Errors();
    EXPECT_NE(process.Output().find("marquee: 3 frames"), std::string::npos) << process.Output();
    EXPECT_NE(ReadFile(PrefsFile()).find("\"ProbeRun\": \"saved\""), std::string::npos);
}

TEST_F(AppProcessTest, SigintAndSigtermEndTheRunThroughTheQuitMoment)
{
    struct Case
    {
        int Signal;
        const char* Name;
    };
    for (const Case c : {Case{SIGINT, "SIGINT"}, Case{SIGTERM, "SIGTERM"}})
    {
        std::filesystem::remove(PrefsFile());
        // Real-time frames for an hour: only the signal ends this run.
        Process process = Start(Command(MARQUEE_PROBE_PATH, {"--seconds", "3600"}));
        std::optional<std::string> line;
        while ((line = process.ReadLine()) && *line != "ready")
        {
        }
        ASSERT_TRUE(line) << c.Name << ": the run ended before it was under way\n" << process.Errors();
        process.Signal(c.Signal);
        const int status = process.Wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal)
            << c.Name << ": ends by the signal it got, status " << status << "\n"
            << process.Errors();
        EXPECT_NE(process.Output().find(std::string(", stopped by ") + c.Name), std::string::npos)
            << c.Name << ": the summary is printed\n"
            << process.Output();
        EXPECT_NE(ReadFile(PrefsFile()).find("\"ProbeRun\": \"saved\""), std::string::npos)
            << c.Name << ": the preferences were saved";
    }
}
} // namespace

namespace
{
TEST_F(AppProcessTest, ADeviceFileIsPlayedOrRefusedWithExit2)
{
    Process good = Start(
        Command(MARQUEE_APP_PATH, {"--device", MARQUEE_SOURCE_DIR "/content/devices/low-end-android.json",
                                   "--frames", "2", "--fast"}));
    const int goodStatus = good.Wait();
    EXPECT_TRUE(WIFEXITED(goodStatus) && WEXITSTATUS(goodStatus) == 0) << good.Errors();
    EXPECT_NE(good.Output().find("marquee: 2 frames"), std::string::npos) << good.Output();

    const std::filesystem::path broken = m_Folder.Path() / "broken-device.json";
    std::ofstream(broken) << "{\"Screen\": ";
    Process bad = Start(Command(MARQUEE_APP_PATH, {"--device", broken.string(), "--frames", "2", "--fast"}));
    const int badStatus = bad.Wait();
    EXPECT_TRUE(WIFEXITED(badStatus) && WEXITSTATUS(badStatus) == 2) << "status " << badStatus;
    EXPECT_NE(bad.Errors().find("broken-device.json"), std::string::npos) << bad.Errors();
    EXPECT_EQ(bad.Output().find("frames"), std::string::npos) << "nothing ran: " << bad.Output();
}
} // namespace

namespace
{
// The text after `prefix` up to the next blank, ")" or end of line, in the first line holding it; ""
// when none does.
std::string After(const std::string& text, const std::string& prefix)
{
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + prefix.size();
    const std::size_t end = text.find_first_of(" )\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The run the README promises: a fresh data folder boots through the consent (answered by the
// developer configuration's automatic boot) to the map with the main scene's UI; a second run on the
// same folder is a returning player's cold boot of the same team.
TEST_F(AppProcessTest, BootsToTheMapAndASecondRunLoadsTheSavedTeam)
{
    std::string teams[2];
    for (int run = 0; run < 2; ++run)
    {
        // Real-time frames: the bundle worker gets the time it would have on a device. The second run
        // names its folders relative to the working folder, as ./run.sh does.
        std::vector<std::string> command = Command(MARQUEE_APP_PATH, {"--seconds", "8"});
        if (run == 1)
        {
            command[2] = std::filesystem::relative(MARQUEE_PACKAGE_DIR).string();
            command[4] = std::filesystem::relative(DataFolder()).string();
        }
        Process process = Start(command);
        const int status = process.Wait();
        const std::string log = process.Errors();
        const std::string& out = process.Output();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "run " << run << ": status " << status << "\n"
            << log;
        for (const char* step :
             {"Boot flow: start (Cold, ", "Boot flow: DownloadAssetBundles", "Boot flow: TeamLoaded",
              "Boot flow: cold boot complete", "BootFlow_FinishLoadingMap"})
            EXPECT_NE(log.find(step), std::string::npos) << "run " << run << " prints \"" << step << "\"\n"
                                                         << log;
        // The first run asks the consent and makes a new game; the second is a returning player's.
        EXPECT_NE(log.find(run == 0 ? "Boot flow: start (Cold, GDPR)" : "Boot flow: start (Cold, MainStart)"),
                  std::string::npos)
            << "run " << run << "\n"
            << log;
        EXPECT_EQ(log.find("new game)") != std::string::npos, run == 0) << "run " << run << "\n" << log;
        EXPECT_EQ(log.find("no tuning was loaded"), std::string::npos)
            << "run " << run << ": the SDK serves the package's tuning";
        teams[run] = After(log, "Boot flow: team ");
        EXPECT_FALSE(teams[run].empty()) << "run " << run << "\n" << log;
        EXPECT_NE(out.find("MainMenuRedux"), std::string::npos) << "run " << run << ": " << out;
        EXPECT_NE(out.find("Map_"), std::string::npos) << "run " << run << ": the map scene is up\n" << out;
        EXPECT_EQ(out.find("BootflowScene"), std::string::npos) << "run " << run << ": " << out;
    }
    EXPECT_EQ(teams[0], teams[1]) << "the second run loads the saved team";
}
TEST_F(AppProcessTest, AFastRunsBackendClockKeepsTheGamesPaceSoTheBusComesOnItsTimer)
{
    // Ten minutes of fixed frames pass in a few real seconds: the bus, whose timer runs on the backend's
    // clock, comes only if that clock keeps the game's pace. The first map's visitors also come through
    // its teleporter and a VIP on its own timer.
    Process process = Start(Command(MARQUEE_APP_PATH, {"--seconds", "600", "--fast"}));
    const int status = process.Wait();
    const std::string& out = process.Output();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << process.Errors();
    const std::string arrivals = out.substr(std::min(out.size(), out.find("marquee: arrivals: ")));
    ASSERT_FALSE(arrivals.empty()) << out;
    const auto count = [&](const std::string& what)
    {
        const std::size_t end = arrivals.find(" " + what);
        const std::size_t start = arrivals.find_last_of(" ", end == std::string::npos ? 0 : end - 1);
        return end == std::string::npos ? -1 : std::stoi(arrivals.substr(start + 1, end - start - 1));
    };
    EXPECT_GE(count("buses at the stop"), 1) << arrivals;
    EXPECT_GE(count("VIP visits"), 1) << arrivals;
    EXPECT_GE(count("teleported"), 1) << arrivals;
}

} // namespace
