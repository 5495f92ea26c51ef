// The marquee program on a data folder that cannot be written (a read-only bind mount: the tests run as
// root, for whom a folder without write bits is still writable). The app cannot copy its script archive
// there; the SDK still keeps to that folder: it reads the player's save and writes nothing, into the
// package least of all.
#include "ScopedMount.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    return files;
}

class AppDataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "marquee-app-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_Folder = pattern;
        // A package of this test's own, so that whatever lands in it is seen.
        fs::copy(MARQUEE_PACKAGE_DIR, Package(), fs::copy_options::recursive);
    }
    void TearDown() override
    {
        m_Mount.Unmount();
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }
    fs::path Package() const { return m_Folder / "package"; }
    fs::path Data() const { return m_Folder / "userdata"; }

    // A run of the program to its end; its standard error (the log).
    std::string Run(const std::vector<std::string>& extra)
    {
        std::vector<std::string> arguments{MARQUEE_APP_PATH, "--package", Package().string(), "--data",
                                           Data().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const fs::path out = m_Folder / "stdout";
        const fs::path err = m_Folder / "stderr";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int failure = ::posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (failure != 0)
            throw std::runtime_error("cannot start the program");
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        m_Output = ReadFile(out);
        return ReadFile(err);
    }

    fs::path m_Folder;
    TestMounts::ScopedMount m_Mount;
    std::string m_Output;
};

// The text after `prefix` up to the next blank or end of line ("" when it is not there).
std::string After(const std::string& text, const std::string& prefix)
{
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + prefix.size();
    return text.substr(start, text.find_first_of(" \n", start) - start);
}

TEST_F(AppDataFolderTest, AReadOnlyDataFolderHasItsSaveLoadedAndNothingWrittenAnywhere)
{
    const std::string first = Run({"--seconds", "10", "--fast"});
    const std::string team = After(first, "Boot flow: team ");
    ASSERT_FALSE(team.empty()) << first;
    const auto package = Files(Package());
    const auto saved = Files(Data());
    ASSERT_EQ(saved.count("qsdk.db"), 1u);

    std::string why;
    if (!m_Mount.BindReadOnly(Data(), why))
        GTEST_SKIP() << "a read-only folder cannot be made here (" << why << ")";
    const std::string log = Run({"--seconds", "10", "--fast"});
    EXPECT_NE(log.find("Cannot write " + (Data() / "code.vta").string()), std::string::npos) << log;
    EXPECT_NE(log.find("The SDK data folder " + Data().string() + " cannot be written"), std::string::npos)
        << log;
    EXPECT_NE(log.find("SDK started (data " + Data().string() + ","), std::string::npos) << log;
    EXPECT_EQ(After(log, "Boot flow: team "), team) << "the player's team, from the save\n" << log;
    EXPECT_NE(log.find("Boot flow: cold boot complete (team " + team + ")"), std::string::npos) << log;
    EXPECT_NE(m_Output.find("Map_"), std::string::npos) << m_Output;
    EXPECT_TRUE(Files(Package()) == package) << "something was written into the package";
    m_Mount.Unmount();
    EXPECT_TRUE(Files(Data()) == saved) << "the save changed";
}
} // namespace
