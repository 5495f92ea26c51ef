// The marquee program as a user runs it: a real process with real arguments, files and signals.

#include "support/TestBundleServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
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

// This process's environment with `changes` applied: "NAME=value" sets, "NAME" alone removes.
std::vector<std::string> Environment(const std::vector<std::string>& changes)
{
    std::vector<std::string> result;
    const auto named = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        bool changed = false;
        for (const std::string& change : changes)
            changed = changed || named(change) == named(text);
        if (!changed)
            result.push_back(text);
    }
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos)
            result.push_back(change);
    return result;
}

// A child process with its standard output on a pipe and its standard error in a file. SIGINT and
// SIGTERM start with their default action and unblocked, whatever the test runner has set. Without
// `environment` it gets this process's.
class Process
{
public:
    Process(const std::vector<std::string>& arguments, std::filesystem::path errorFile,
            const std::vector<std::string>* environment = nullptr)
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
        std::vector<char*> envp;
        if (environment != nullptr)
        {
            for (const std::string& entry : *environment)
                envp.push_back(const_cast<char*>(entry.c_str()));
            envp.push_back(nullptr);
        }
        const int failure = ::posix_spawn(&m_Pid, argv[0], &files, &attributes, argv.data(),
                                          environment != nullptr ? envp.data() : environ);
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
    pid_t Pid() const { return m_Pid; }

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
        return CommandOn(program, MARQUEE_PACKAGE_DIR, extra);
    }
    std::vector<std::string> CommandOn(const char* program, const std::filesystem::path& package,
                                       const std::vector<std::string>& extra) const
    {
        std::vector<std::string> command{program, "--package", package.string(), "--data",
                                         DataFolder().string()};
        command.insert(command.end(), extra.begin(), extra.end());
        return command;
    }
    Process Start(const std::vector<std::string>& command,
                  const std::vector<std::string>* environment = nullptr) const
    {
        return Process(command, m_Folder.Path() / "stderr", environment);
    }

    // A copy of the built package in this test's folder, changed by `edit`.
    std::filesystem::path CopyOfThePackage(const std::function<void(const std::filesystem::path&)>& edit)
    {
        const std::filesystem::path copy = m_Folder.Path() / ("package-" + std::to_string(++m_Copies));
        std::filesystem::copy(MARQUEE_PACKAGE_DIR, copy, std::filesystem::copy_options::recursive);
        if (edit)
            edit(copy);
        return copy;
    }

    TempFolder m_Folder;
    int m_Copies = 0;
};

nlohmann::json ReadManifest(const std::filesystem::path& package)
{
    return nlohmann::json::parse(ReadFile(package / "tuning" / "dlc_android.json"));
}

void WriteManifest(const std::filesystem::path& package, const nlohmann::json& manifest)
{
    std::ofstream(package / "tuning" / "dlc_android.json", std::ios::trunc) << manifest.dump(2);
}

bool ExitedWith(int status, int code)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

// The last line of a text, without its end.
std::string LastLine(const std::string& text)
{
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos)
        return "";
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST_F(AppProcessTest, BadArgumentsAreNamedWithTheUsageLineAndExit2)
{
    const std::string missing = (m_Folder.Path() / "no-such-package").string();
    // Folders that are not packages: nothing may be made in them.
    const std::filesystem::path empty = m_Folder.Path() / "empty";
    const std::filesystem::path onlyTuning = m_Folder.Path() / "only-tuning";
    const std::filesystem::path onlyScripts = m_Folder.Path() / "only-scripts";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(onlyTuning / "tuning");
    std::filesystem::create_directories(onlyScripts);
    std::filesystem::copy_file(std::filesystem::path(MARQUEE_PACKAGE_DIR) / "code.vta",
                               onlyScripts / "code.vta");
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
        {{"--fast", "--real-time"}, "--fast and --real-time exclude each other"},
        {{"--package", missing}, missing},
        {{"--package", empty.string()},
         "is not a package: it has no script archive code.vta and no tuning folder"},
        {{"--package", onlyTuning.string()}, "is not a package: it has no script archive code.vta"},
        {{"--package", onlyScripts.string()}, "is not a package: it has no tuning folder"},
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
        EXPECT_TRUE(ExitedWith(status, 2)) << name << ": status " << status;
        EXPECT_NE(errors.find(c.Named), std::string::npos) << name << ": " << errors;
        EXPECT_NE(errors.find("usage: marquee"), std::string::npos) << name << ": " << errors;
        EXPECT_EQ(process.Output(), "") << name << ": nothing ran";
    }
    EXPECT_FALSE(std::filesystem::exists(DataFolder())) << "no run touched the data folder";
    EXPECT_TRUE(std::filesystem::is_empty(empty)) << "no database in a folder that is not a package";
    EXPECT_TRUE(std::filesystem::is_empty(onlyTuning / "tuning"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(onlyScripts), {}), 1);
}

TEST_F(AppProcessTest, HelpPrintsTheUsageAndExits0)
{
    const std::vector<std::string> environment =
        Environment({"HOME=" + (m_Folder.Path() / "home").string(), "XDG_DATA_HOME"});
    for (const char* flag : {"--help", "-h"})
    {
        Process process = Start({MARQUEE_APP_PATH, flag}, &environment);
        const int status = process.Wait();
        const std::string& out = process.Output();
        EXPECT_TRUE(ExitedWith(status, 0)) << flag << ": status " << status;
        EXPECT_EQ(out.rfind("usage: marquee", 0), 0u) << flag << ": " << out;
        for (const std::string& said : {std::string("--seconds S"), std::string("--real-time"),
                                        std::string("Standard output gets"), std::string("(default 600)"),
                                        "here " + (m_Folder.Path() / "home/.local/share/marquee").string()})
            EXPECT_NE(out.find(said), std::string::npos) << flag << " says \"" << said << "\"\n" << out;
        EXPECT_EQ(process.Errors(), "") << flag;
    }
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() / "home")) << "help makes no folder";
}

// Without --data the save lives where a desktop program keeps its data, not beside the build, and the
// run says where at its start.
TEST_F(AppProcessTest, TheDataFolderIsTheUsersDataFolderUnlessNamed)
{
    const std::filesystem::path home = m_Folder.Path() / "home";
    const std::filesystem::path xdg = m_Folder.Path() / "xdg";
    struct Case
    {
        const char* Name;
        std::vector<std::string> Environment;
        bool NamedData;
        std::filesystem::path Expected;
    };
    const Case cases[] = {
        {"HomeOnly", {"HOME=" + home.string(), "XDG_DATA_HOME"}, false, home / ".local/share/marquee"},
        {"XdgDataHome", {"HOME=" + home.string(), "XDG_DATA_HOME=" + xdg.string()}, false, xdg / "marquee"},
        // A relative XDG_DATA_HOME is not a base folder: it is ignored.
        {"RelativeXdgIgnored",
         {"HOME=" + home.string(), "XDG_DATA_HOME=relative/data"},
         false,
         home / ".local/share/marquee"},
        {"DataNamed", {"HOME=" + home.string(), "XDG_DATA_HOME=" + xdg.string()}, true, DataFolder()},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> environment = Environment(c.Environment);
        std::vector<std::string> command{MARQUEE_APP_PATH, "--package", MARQUEE_PACKAGE_DIR, "--seconds",
                                         "5"};
        if (c.NamedData)
            command.insert(command.end(), {"--data", DataFolder().string()});
        Process process = Start(command, &environment);
        const int status = process.Wait();
        EXPECT_TRUE(ExitedWith(status, 0)) << c.Name << ": status " << status << "\n" << process.Errors();
        EXPECT_EQ(process.Output().rfind("marquee: data folder " + c.Expected.string() + "\n", 0), 0u)
            << c.Name << ": the first line names the folder\n"
            << process.Output();
        EXPECT_TRUE(std::filesystem::is_regular_file(c.Expected / "playerprefs.json")) << c.Name;
        EXPECT_TRUE(std::filesystem::is_regular_file(c.Expected / "qsdk.db")) << c.Name << ": the saved team";
        std::filesystem::remove_all(c.Expected);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "relative"));

    const std::vector<std::string> nowhere = Environment({"HOME", "XDG_DATA_HOME"});
    Process process = Start({MARQUEE_APP_PATH, "--package", MARQUEE_PACKAGE_DIR, "--seconds", "5"}, &nowhere);
    const int status = process.Wait();
    EXPECT_TRUE(ExitedWith(status, 2)) << "status " << status;
    EXPECT_NE(process.Errors().find("no data folder"), std::string::npos) << process.Errors();
    EXPECT_EQ(process.Output(), "");
}

TEST_F(AppProcessTest, TheEndOfTheRunSavesThePreferences)
{
    Process process = Start(Command(MARQUEE_PROBE_PATH, {"--seconds", "5"}));
    const int status = process.Wait();
    EXPECT_TRUE(ExitedWith(status, 0)) << "status " << status << "\n" << process.Errors();
    EXPECT_NE(process.Output().find("marquee: 300 frames, 5.00 s game time"), std::string::npos)
        << process.Output();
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
        Process process = Start(Command(MARQUEE_PROBE_PATH, {"--seconds", "3600", "--real-time"}));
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
        Command(MARQUEE_APP_PATH,
                {"--device", MARQUEE_SOURCE_DIR "/content/devices/low-end-android.json", "--seconds", "5"}));
    const int goodStatus = good.Wait();
    EXPECT_TRUE(ExitedWith(goodStatus, 0)) << good.Errors();
    EXPECT_NE(good.Output().find("marquee: 300 frames"), std::string::npos) << good.Output();

    const std::filesystem::path broken = m_Folder.Path() / "broken-device.json";
    std::ofstream(broken) << "{\"Screen\": ";
    Process bad = Start(Command(MARQUEE_APP_PATH, {"--device", broken.string(), "--seconds", "5"}));
    const int badStatus = bad.Wait();
    EXPECT_TRUE(ExitedWith(badStatus, 2)) << "status " << badStatus;
    EXPECT_NE(bad.Errors().find("broken-device.json"), std::string::npos) << bad.Errors();
    EXPECT_EQ(bad.Output().find("frames"), std::string::npos) << "nothing ran: " << bad.Output();
}

// However the boot stops, a run that never reached the park exits 1 and its last line says why.
TEST_F(AppProcessTest, ARunThatNeverReachesTheParkExits1AndSaysWhy)
{
    struct Case
    {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Edit;
        std::vector<std::string> Arguments;
        std::string Why;
    };
    const Case cases[] = {
        {"BundlesUnreadable",
         [](const std::filesystem::path& package)
         {
             for (const auto& bundle : std::filesystem::directory_iterator(package / "AssetBundles"))
                 std::ofstream(bundle.path(), std::ios::trunc) << "not a bundle";
             nlohmann::json manifest = ReadManifest(package);
             manifest["ProdURL"] = "file://" + (package / "no-server").string() + "/";
             WriteManifest(package, manifest);
         },
         {"--seconds", "60"},
         "the server error \"DLCFailure\" is shown"},
        {"BootSceneMissing",
         [](const std::filesystem::path& package)
         { std::filesystem::remove(package / "scenes/BootflowScene.json"); },
         {"--seconds", "60"},
         "the first error: Scene 'BootflowScene' couldn't be loaded"},
        {"ScriptArchiveBroken",
         [](const std::filesystem::path& package)
         {
             const std::string archive = ReadFile(package / "code.vta");
             std::ofstream(package / "code.vta", std::ios::trunc) << archive.substr(0, archive.size() / 3);
         },
         {"--seconds", "60"},
         "code.vta is not a readable zip archive"},
        {"TooShort",
         nullptr,
         {"--frames", "5"},
         "the run ended after 5 frames (0.08 s of game time) before the boot finished"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(DataFolder());
        const std::filesystem::path package = c.Edit ? CopyOfThePackage(c.Edit) : MARQUEE_PACKAGE_DIR;
        Process process = Start(CommandOn(MARQUEE_APP_PATH, package, c.Arguments));
        const int status = process.Wait();
        const std::string errors = process.Errors();
        EXPECT_TRUE(ExitedWith(status, 1)) << c.Name << ": status " << status;
        const std::string last = LastLine(errors);
        EXPECT_EQ(last.rfind("marquee: the park never came up: ", 0), 0u) << c.Name << ": " << last;
        EXPECT_NE(last.find(c.Why), std::string::npos) << c.Name << ": " << last;
        EXPECT_NE(last.find("the boot flow is at "), std::string::npos) << c.Name << ": " << last;
        EXPECT_NE(process.Output().find("marquee: the park never came up\n"), std::string::npos)
            << c.Name << ": the summary says it too\n"
            << process.Output();
        EXPECT_NE(process.Output().find("marquee: earnings unknown"), std::string::npos) << c.Name;
    }
}

// Every file under a folder with its bytes and its time of last change.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>>
FolderContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        contents[std::filesystem::relative(entry.path(), folder).string()] = {
            entry.is_regular_file() ? ReadFile(entry.path()) : std::string("(folder)"),
            std::filesystem::last_write_time(entry.path())};
    return contents;
}

// The first process holds the data folder: the second one is refused, says so with the holder's
// process id, and writes nothing there (neither the preferences nor anything else), so the first
// one's preferences are the ones kept. The first is stopped meanwhile, so that whatever changes in the
// folder can only be the second one's doing.
TEST_F(AppProcessTest, ASecondProcessOnTheDataFolderIsRefusedAndWritesNothingThere)
{
    Process first = Start(Command(MARQUEE_PROBE_PATH, {"--seconds", "3600", "--real-time"}));
    std::optional<std::string> line;
    while ((line = first.ReadLine()) && *line != "ready")
    {
    }
    ASSERT_TRUE(line) << "the first run ended before it was under way";
    first.Signal(SIGSTOP);
    const auto before = FolderContents(DataFolder());

    Process second(Command(MARQUEE_APP_PATH, {"--seconds", "30"}), m_Folder.Path() / "second-stderr");
    const int status = second.Wait();
    const std::string last = LastLine(second.Errors());
    EXPECT_TRUE(ExitedWith(status, 1)) << "status " << status;
    EXPECT_EQ(last.rfind("marquee: the park never came up: ", 0), 0u) << last;
    EXPECT_NE(last.find("is in use by another process (process " + std::to_string(first.Pid()) + ")"),
              std::string::npos)
        << last;
    const auto after = FolderContents(DataFolder());
    EXPECT_EQ(after.size(), before.size()) << "no file was added";
    for (const auto& [name, was] : before)
    {
        const auto now = after.find(name);
        ASSERT_NE(now, after.end()) << name << " was removed";
        EXPECT_TRUE(now->second == was) << name << " was written by the refused process";
    }

    first.Signal(SIGCONT);
    first.Signal(SIGTERM);
    const int firstStatus = first.Wait();
    EXPECT_TRUE(WIFSIGNALED(firstStatus) && WTERMSIG(firstStatus) == SIGTERM) << first.Errors();
    EXPECT_NE(ReadFile(PrefsFile()).find("\"ProbeRun\": \"saved\""), std::string::npos)
        << "the holder's preferences are kept";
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
// The rewarded-video network never hands out one transaction id twice: a second run of the game on the
// same save watches its video and the backend credits it, instead of refusing its notice as a replay
// of the first run's.
TEST_F(AppProcessTest, ASecondRunsVideoRewardIsNotRefusedAsAReplayOfTheFirstRuns)
{
    for (int run = 0; run < 2; ++run)
    {
        Process process = Start(Command(MARQUEE_APP_PATH, {"--fast", "--seconds", "40", "--autoplay"}));
        const int status = process.Wait();
        const std::string all = process.Output() + process.Errors();
        ASSERT_TRUE(ExitedWith(status, 0) || ExitedWith(status, 1)) << "run " << run << "\n" << all;
        EXPECT_NE(all.find("RewardedVideoComplete vid_mult"), std::string::npos) << "run " << run << "\n"
                                                                                 << all;
        EXPECT_EQ(all.find("Server notice from \"AdNetwork\" refused"), std::string::npos)
            << "run " << run << "\n"
            << all;
    }
}

TEST_F(AppProcessTest, BootsToTheMapAndASecondRunLoadsTheSavedTeam)
{
    std::string teams[2];
    for (int run = 0; run < 2; ++run)
    {
        // Real-time frames: the bundle worker gets the time it would have on a device. The second run
        // names its folders relative to the working folder, as ./run.sh does.
        std::vector<std::string> command = Command(MARQUEE_APP_PATH, {"--seconds", "8", "--real-time"});
        if (run == 1)
        {
            command[2] = std::filesystem::relative(MARQUEE_PACKAGE_DIR).string();
            command[4] = std::filesystem::relative(DataFolder()).string();
        }
        Process process = Start(command);
        const int status = process.Wait();
        const std::string log = process.Errors();
        const std::string& out = process.Output();
        EXPECT_TRUE(ExitedWith(status, 0)) << "run " << run << ": status " << status << "\n" << log;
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
        EXPECT_NE(out.find("(frames paced to real time; "), std::string::npos) << "run " << run << ": " << out;
    }
    EXPECT_EQ(teams[0], teams[1]) << "the second run loads the saved team";
}

// The newcomer's first run: no --seconds, no --fast. It plays ten minutes of the park at fixed frames
// (a second or so of real time), says how long the park was open, and asks nothing of the network:
// every bundle of the build is read from its files. Any HTTP request the program made would reach
// the proxy the environment names.
TEST_F(AppProcessTest, TheDefaultRunPlaysTheParkAtFixedFramesWithNoNetworkRequest)
{
    BundleTests::TestBundleServer proxy;
    const std::vector<std::string> environment =
        Environment({"http_proxy=" + proxy.URL(""), "HTTP_PROXY", "https_proxy=" + proxy.URL(""),
                     "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"});
    Process process = Start(Command(MARQUEE_APP_PATH, {}), &environment);
    const int status = process.Wait();
    const std::string& out = process.Output();
    ASSERT_TRUE(ExitedWith(status, 0)) << status << "\n" << process.Errors();
    EXPECT_NE(out.find("marquee: 36000 frames, 600.00 s game time"), std::string::npos) << out;
    const std::string open = After(out, "marquee: the park was open ");
    ASSERT_FALSE(open.empty()) << out;
    EXPECT_GT(std::stod(open), 590.0) << out;
    EXPECT_LT(std::stod(open), 600.0) << out;
    EXPECT_NE(out.find("(fixed 1/60 s frames; "), std::string::npos) << out;
    EXPECT_NE(out.find("marquee: customers served "), std::string::npos) << out;
    EXPECT_NE(After(out, "marquee: customers served "), "0") << "the park is at work\n" << out;

    const nlohmann::json manifest = ReadManifest(MARQUEE_PACKAGE_DIR);
    const std::string base = manifest.at("ProdURL").get<std::string>();
    for (const auto& [name, hash] : manifest.at("Hashes").items())
        EXPECT_EQ(proxy.RequestCount(base + hash.get<std::string>()), 0) << name << " from " << base;
    EXPECT_EQ(base.rfind("file://", 0), 0u) << "the build names its own bundles: " << base;
    EXPECT_EQ(process.Errors().find("Asset bundle fetched"), std::string::npos) << process.Errors();
}

// A bundle the package does not hold is fetched from the content server the manifest names, and the
// run says what it fetched.
TEST_F(AppProcessTest, ABundleFetchedFromTheContentServerIsSaid)
{
    BundleTests::TestBundleServer server;
    const std::filesystem::path served = std::filesystem::path(MARQUEE_BINARY_DIR) / "content-server";
    for (const auto& file : std::filesystem::directory_iterator(served))
        server.Serve("/bundles/" + file.path().filename().string(), ReadFile(file.path()));
    std::string hash;
    const std::filesystem::path package = CopyOfThePackage(
        [&](const std::filesystem::path& copy)
        {
            nlohmann::json manifest = ReadManifest(copy);
            hash = manifest.at("Hashes").at("map_001").get<std::string>();
            manifest["ProdURL"] = server.URL("/bundles/");
            auto& local = manifest.at("Local");
            local.erase(std::remove(local.begin(), local.end(), "map_001"), local.end());
            WriteManifest(copy, manifest);
            std::filesystem::remove(copy / "AssetBundles" / hash);
        });
    Process process = Start(CommandOn(MARQUEE_APP_PATH, package, {"--seconds", "10"}));
    const int status = process.Wait();
    const std::string errors = process.Errors();
    EXPECT_TRUE(ExitedWith(status, 0)) << status << "\n" << errors;
    EXPECT_EQ(server.RequestCount("/bundles/" + hash), 1);
    EXPECT_NE(errors.find("Asset bundle fetched: map_001 from " + server.URL("/bundles/" + hash) + " ("),
              std::string::npos)
        << errors;
}

// The lines of a text that hold `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.find(part) != std::string::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A bundle the boot needs fails at the content server (or its copy in the package is damaged and the
// server fails too): the log says once which bundle, from where and why, and the run's last line
// carries the same in the server error the boot shows.
TEST_F(AppProcessTest, AFailedBundleIsSaidOnceWithItsAddressAndReasonAndTheBootsErrorCarriesThem)
{
    struct Case
    {
        const char* Name;
        bool KeepDamagedLocalCopy;
        std::function<void(BundleTests::TestBundleServer&, const std::string& path, const std::string& bytes)>
            Misbehave;
        std::string Reason;
    };
    const Case cases[] = {
        {"NotFound", false,
         [](auto& server, const std::string& path, const std::string&) { server.Fail(path, 404); },
         "HTTP/1.1 404 Not Found"},
        {"WrongBody", false,
         [](auto& server, const std::string& path, const std::string&)
         { server.Serve(path, "<html>moved</html>"); },
         "The asset bundle does not match its content hash"},
        {"Reset", false,
         [](auto& server, const std::string& path, const std::string& bytes)
         { server.Reset(path, bytes, 100); },
         "The connection was reset"},
        {"DamagedLocalCopy", true,
         [](auto& server, const std::string& path, const std::string&) { server.Fail(path, 500); },
         "HTTP/1.1 500"},
    };
    const std::filesystem::path served = std::filesystem::path(MARQUEE_BINARY_DIR) / "content-server";
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(DataFolder());
        BundleTests::TestBundleServer server;
        std::string hash;
        const std::filesystem::path package = CopyOfThePackage(
            [&](const std::filesystem::path& copy)
            {
                nlohmann::json manifest = ReadManifest(copy);
                hash = manifest.at("Hashes").at("map_001").get<std::string>();
                manifest["ProdURL"] = server.URL("/bundles/");
                if (c.KeepDamagedLocalCopy)
                {
                    std::ofstream(copy / "AssetBundles" / hash, std::ios::trunc) << "damaged on the device";
                }
                else
                {
                    auto& local = manifest.at("Local");
                    local.erase(std::remove(local.begin(), local.end(), "map_001"), local.end());
                    std::filesystem::remove(copy / "AssetBundles" / hash);
                }
                WriteManifest(copy, manifest);
            });
        const std::string path = "/bundles/" + hash;
        c.Misbehave(server, path, ReadFile(served / hash));
        Process process = Start(CommandOn(MARQUEE_APP_PATH, package, {"--seconds", "20"}));
        const int status = process.Wait();
        const std::string errors = process.Errors();
        EXPECT_TRUE(ExitedWith(status, 1)) << c.Name << ": status " << status;

        const std::string address = server.URL(path);
        const std::vector<std::string> said = LinesWith(errors, "Asset bundle failed: map_001");
        ASSERT_EQ(said.size(), 1u) << c.Name << ": said once\n" << errors;
        EXPECT_NE(said[0].find("Asset bundle failed: map_001 from " + address + ": " + c.Reason),
                  std::string::npos)
            << c.Name << ": " << said[0];
        if (c.KeepDamagedLocalCopy)
        {
            const std::vector<std::string> local =
                LinesWith(errors, "Failed to download local bundle, try server: map_001");
            ASSERT_EQ(local.size(), 1u) << c.Name << "\n" << errors;
            EXPECT_NE(local[0].find((package / "AssetBundles" / hash).string() +
                                    ": The asset bundle does not match its content hash"),
                      std::string::npos)
                << c.Name << ": " << local[0];
        }
        const std::string last = LastLine(errors);
        EXPECT_NE(last.find("the server error \"DLCFailure\" is shown (map_001: " + c.Reason),
                  std::string::npos)
            << c.Name << ": " << last;
        EXPECT_NE(last.find(address), std::string::npos) << c.Name << ": " << last;
    }
}

// The prefetch of the bundles the package does not hold runs in the background: a content server
// that hangs, or sends a little and then nothing, holds no frame. Frames that wait for bundle
// transfers are counted by the run; the prefetch's thousands of frames with a transfer in flight are
// not among them, and the park plays.
TEST_F(AppProcessTest, APrefetchFromAHangingOrSlowServerHoldsNoFrame)
{
    struct Case
    {
        const char* Name;
        bool SendsSome;
    };
    for (const Case c : {Case{"Hangs", false}, Case{"SendsALittleThenNothing", true}})
    {
        std::filesystem::remove_all(DataFolder());
        BundleTests::TestBundleServer server;
        std::string hash;
        const std::filesystem::path package = CopyOfThePackage(
            [&](const std::filesystem::path& copy)
            {
                nlohmann::json manifest = ReadManifest(copy);
                const nlohmann::json& local = manifest.at("Local");
                for (const auto& [name, value] : manifest.at("Hashes").items())
                    if (std::find(local.begin(), local.end(), name) == local.end())
                        hash = value.get<std::string>();
                manifest["ProdURL"] = server.URL("/bundles/");
                WriteManifest(copy, manifest);
            });
        ASSERT_FALSE(hash.empty()) << "the package leaves a bundle to the content server";
        const std::string path = "/bundles/" + hash;
        if (c.SendsSome)
            server.Hold(path, ReadFile(std::filesystem::path(MARQUEE_BINARY_DIR) / "content-server" / hash),
                        100);
        else
            server.Hang(path);
        Process process = Start(CommandOn(MARQUEE_APP_PATH, package, {"--seconds", "120"}));
        const int status = process.Wait();
        const std::string& out = process.Output();
        ASSERT_TRUE(ExitedWith(status, 0)) << c.Name << ": status " << status << "\n" << process.Errors();
        EXPECT_EQ(server.RequestCount(path), 1) << c.Name << ": the prefetch asked the server";
        EXPECT_NE(out.find("marquee: 7200 frames, 120.00 s game time"), std::string::npos) << c.Name << "\n"
                                                                                           << out;
        const std::vector<std::string> waits = LinesWith(out, " frames waited for bundle transfers");
        ASSERT_EQ(waits.size(), 1u) << c.Name << "\n" << out;
        // The boot's own reads of the package's bundles may hold a few frames; the prefetch was in
        // flight for some 5000.
        EXPECT_LT(std::stoi(After(waits[0], "marquee: ")), 100) << c.Name << ": " << waits[0];
        EXPECT_NE(After(out, "marquee: customers served "), "0") << c.Name << ": the park plays\n" << out;
    }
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
    // The bundled mid-week event starts five minutes into a new game and runs until 110 minutes after it
    // (past an autoplay's hour away), so at ten minutes both bundled events are running.
    const std::vector<std::string> events = LinesWith(out, "marquee: live events: ");
    ASSERT_EQ(events.size(), 1u) << out;
    EXPECT_NE(events[0].find("evt_midweek_rush active (ends in "), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("evt_grand_opening active (ends in "), std::string::npos) << events[0];
    // The starter bundle triggers when the session starts; it is displayed only where the player sees
    // offers (closing the goals or the map selection), which this run does not.
    const std::vector<std::string> offers = LinesWith(out, "marquee: sales offers: ");
    ASSERT_EQ(offers.size(), 1u) << out;
    EXPECT_NE(offers[0].find("triggered sao_starter_bundle"), std::string::npos) << offers[0];
    // Nobody claimed the calendar's first reward: it is still there to claim.
    EXPECT_EQ(LinesWith(out, "marquee: daily reward: "),
              (std::vector<std::string>{"marquee: daily reward: Calendar day 1, claimable"}))
        << out;
    // The bank a new game starts with grows as customers are served, far from its 600.
    const std::vector<std::string> banks = LinesWith(out, "marquee: piggy bank: ");
    ASSERT_EQ(banks.size(), 1u) << out;
    const std::string bank = banks[0];
    const std::string head = "marquee: piggy bank: piggy_gems ";
    ASSERT_EQ(bank.rfind(head, 0), 0u) << bank;
    const int saved = std::stoi(bank.substr(head.size()));
    EXPECT_GT(saved, 0) << bank;
    EXPECT_NE(bank.find("/600 Premium, purchasable "), std::string::npos) << bank;
    EXPECT_NE(bank.find(saved >= 150 ? "purchasable yes" : "purchasable no"), std::string::npos) << bank;
}

} // namespace

// The store's test driver: each --purchase buys one product in order once the park is up, the store's
// stand-in answering as asked, with one line for each and the closing balances. A deferred payment is
// left open with the store; the next run receives it, the backend grants it once, and a third run has
// nothing left to grant.
TEST_F(AppProcessTest, PurchasesAreMadeAsAskedAndADeferredOneIsGrantedOnceAtTheNextRun)
{
    Process first = Start(Command(
        MARQUEE_APP_PATH, {"--seconds", "90", "--purchase", "gems_small", "--purchase", "gems_small:replay",
                           "--purchase", "gems_medium:defer", "--purchase", "gems_small:damaged",
                           "--purchase", "gems_small:decline", "--purchase", "gems_small:cancel"}));
    ASSERT_TRUE(ExitedWith(first.Wait(), 0)) << first.Errors();
    const std::vector<std::string> bought = LinesWith(first.Output(), "marquee: purchase ");
    const std::string premium =
        After(first.Output(), "marquee: purchase gems_small (approve): granted; Premium ");
    ASSERT_FALSE(premium.empty()) << first.Output();
    const long before = std::stol(premium);
    const std::string after = std::to_string(before + 80);
    const std::vector<std::string> expected = {
        "marquee: purchase gems_small (approve): granted; Premium " + premium + " -> " + after,
        "marquee: purchase gems_small (replay): already granted; Premium " + after + " -> " + after,
        "marquee: purchase gems_medium (defer): pending; Premium " + after + " -> " + after,
        "marquee: purchase gems_small (damaged): refused DamagedReceipt; Premium " + after + " -> " + after,
        "marquee: purchase gems_small (decline): failed PaymentDeclined; Premium " + after + " -> " + after,
        "marquee: purchase gems_small (cancel): failed UserCancelled; Premium " + after + " -> " + after,
    };
    EXPECT_EQ(bought, expected) << first.Output();
    EXPECT_NE(first.Output().find(", Premium " + after + "\n"), std::string::npos) << first.Output();
    const std::string errors = first.Errors();
    EXPECT_EQ(errors.find("Signature"), std::string::npos) << "no receipt reaches the log";

    Process second = Start(Command(MARQUEE_APP_PATH, {"--seconds", "10"}));
    ASSERT_TRUE(ExitedWith(second.Wait(), 0)) << second.Errors();
    const std::string granted = std::to_string(before + 80 + 500);
    EXPECT_EQ(LinesWith(second.Output(), "marquee: purchase "),
              std::vector<std::string>{"marquee: purchase gems_medium (delivered): granted; Premium " +
                                       after + " -> " + granted})
        << second.Output();
    EXPECT_NE(second.Output().find(", Premium " + granted + "\n"), std::string::npos) << second.Output();

    Process third = Start(Command(MARQUEE_APP_PATH, {"--seconds", "10"}));
    ASSERT_TRUE(ExitedWith(third.Wait(), 0)) << third.Errors();
    EXPECT_TRUE(LinesWith(third.Output(), "marquee: purchase ").empty()) << third.Output();
    EXPECT_NE(third.Output().find(", Premium " + granted + "\n"), std::string::npos) << "granted once\n"
                                                                                     << third.Output();
}

// The scripted player plays through the HUD and the marketing boost screen by taps: it claims the
// video multiplier by video and sees the header's rate change, once the welcome tutorial that opens a
// new game has been read through its six popups; the first upgrade's tutorial adds a seventh. Two runs
// from fresh data folders play the same game.
TEST_F(AppProcessTest, TheScriptedPlayerClaimsTheVideoMultiplierAndTwoFreshRunsPlayAlike)
{
    std::vector<std::string> played[2];
    for (int run = 0; run < 2; ++run)
    {
        const TempFolder data;
        std::vector<std::string> command =
            Command(MARQUEE_APP_PATH, {"--fast", "--seconds", "40", "--autoplay"});
        command[4] = (data.Path() / "userdata").string();
        Process process = Start(command);
        const int status = process.Wait();
        const std::string& out = process.Output();
        ASSERT_TRUE(ExitedWith(status, 0)) << "run " << run << ": status " << status << "\n"
                                           << out << process.Errors();
        EXPECT_NE(out.find("marquee: player: the park is the player's own (6 tutorial popups read)\n"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("marquee: player: video multiplier claims 1\n"), std::string::npos) << out;
        // The office's cheapest station, then those the goals name.
        EXPECT_GE(std::atoi(After(out, "marquee: player: stations bought ").c_str()), 1) << out;
        const std::string before = After(out, "the header's rate read ");
        const std::size_t at = out.find("marquee: header: cash ");
        ASSERT_NE(at, std::string::npos) << out;
        const std::string header = out.substr(at, out.find('\n', at) - at);
        ASSERT_FALSE(before.empty()) << out;
        const std::string rate = header.substr(header.find(", rate ") + 7);
        EXPECT_NE(rate, before) << "the rate after the claim is the multiplied one\n" << out;
        EXPECT_NE(header.find(" (balance "), std::string::npos) << header;
        EXPECT_EQ(header.find('<'), std::string::npos) << "no rich-text tags: " << header;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("marquee: player: ", 0) == 0 || line.rfind("marquee: header: ", 0) == 0)
                played[run].push_back(line);
    }
    EXPECT_EQ(played[0], played[1]) << "a fast run from a fresh data folder repeats itself";
    EXPECT_GE(played[0].size(), 5u);
}

// A target the player could not press is never tapped: the player waits for it, then says what it
// waited for and what the view tree showed, and the run exits 1.
TEST_F(AppProcessTest, TheScriptedPlayerGivesUpOnATargetItCannotPressAndTheRunExits1)
{
    const std::filesystem::path package = CopyOfThePackage(
        [](const std::filesystem::path& copy)
        {
            const std::filesystem::path file = copy / "resources" / "ui" / "prefabs" / "BoostButton.json";
            nlohmann::json prefab = nlohmann::json::parse(ReadFile(file));
            prefab["prefab"]["components"].push_back(
                {{"type", "CanvasGroup"}, {"fields", {{"m_Interactable", false}}}});
            std::ofstream(file, std::ios::trunc) << prefab.dump(1);
        });
    Process process =
        Start(CommandOn(MARQUEE_APP_PATH, package, {"--fast", "--seconds", "90", "--autoplay"}));
    const int status = process.Wait();
    const std::string& out = process.Output();
    const std::string errors = process.Errors();
    EXPECT_TRUE(ExitedWith(status, 1)) << status << "\n" << out << errors;
    EXPECT_EQ(out.find("marquee: player: tapped"), std::string::npos) << out;
    EXPECT_NE(out.find("marquee: player: video multiplier claims 0\n"), std::string::npos) << out;
    EXPECT_NE(
        errors.find("marquee: the scripted player gave up: waited 3600 frames for the HUD's boost button"),
        std::string::npos)
        << errors;
    EXPECT_NE(errors.find("BoostButton [control, not interactable] {HUD/BoostButton}"), std::string::npos)
        << "the view tree as it was\n"
        << errors;
}

// The levels a run buys are the team's: a second run on the same data folder shows them in the station
// screen. The first run's scripted player buys a level in the movie theater's screen; the second run
// (the program with a look at that screen, StationScreenProbe.cpp) opens the screen by a tap on the
// theater and reads the level of that upgrade, one more than a fresh folder's run reads.
TEST_F(AppProcessTest, ASecondRunShowsTheLevelTheFirstRunBoughtInTheStationScreen)
{
    Process first = Start(Command(MARQUEE_APP_PATH, {"--fast", "--seconds", "40", "--autoplay"}));
    const int firstStatus = first.Wait();
    const std::string played = first.Output();
    ASSERT_TRUE(ExitedWith(firstStatus, 0)) << played << first.Errors();
    const std::string prefix = "marquee: player: upgraded MovieTheater 0 ";
    const std::size_t at = played.find(prefix);
    ASSERT_NE(at, std::string::npos) << played;
    const std::string bought = played.substr(at + prefix.size(), played.find('\n', at) - at - prefix.size());
    // "<upgrade id> to level <n> for <price>"
    const std::string upgrade = bought.substr(0, bought.find(' '));
    const std::size_t levelAt = bought.find(" to level ");
    ASSERT_NE(levelAt, std::string::npos) << bought;
    const int level = std::stoi(bought.substr(levelAt + 10));

    const auto readLevel = [&](const std::vector<std::string>& command) -> std::optional<int>
    {
        Process probe = Start(command);
        const int status = probe.Wait();
        const std::string& out = probe.Output();
        EXPECT_TRUE(ExitedWith(status, 0)) << out << probe.Errors();
        EXPECT_NE(out.find("probe: station screen read\n"), std::string::npos) << out << probe.Errors();
        const std::string line = "probe: MovieTheater 0 " + upgrade + " level ";
        const std::size_t found = out.find(line);
        if (found == std::string::npos)
            return std::nullopt;
        return std::stoi(out.substr(found + line.size()));
    };
    EXPECT_EQ(readLevel(Command(MARQUEE_STATION_PROBE_PATH, {"--fast", "--seconds", "20"})), level)
        << "the second run on the folder";
    const TempFolder fresh;
    std::vector<std::string> freshCommand = Command(MARQUEE_STATION_PROBE_PATH, {"--fast", "--seconds", "20"});
    freshCommand[4] = (fresh.Path() / "userdata").string();
    EXPECT_EQ(readLevel(freshCommand), level - 1) << "a fresh folder's run";
}
