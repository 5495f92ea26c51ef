// The developer console of the marquee program: commands piped to standard input with --dev-console
// are run once the park is up (a press with the balances around it, the team document, unknown names
// named), "quit" ends the run as its end does, the end of input leaves the run to its limit, a
// simulation's results are printed once it has ended, and without the flag the same input does nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

std::string Read(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class AppDevConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = fs::temp_directory_path() / ("marquee-devconsole-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // Runs the program with the input on standard input; its exit code.
    int Run(const std::string& input, const std::string& flags)
    {
        std::ofstream(m_Dir / "in") << input;
        const std::string command = std::string("'") + MARQUEE_APP_PATH + "' --package '" + MARQUEE_PACKAGE_DIR +
                                    "' --data '" + (m_Dir / "data").string() + "' " + flags + " < '" +
                                    (m_Dir / "in").string() + "' > '" + (m_Dir / "out").string() + "' 2> '" +
                                    (m_Dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        m_Out = Read(m_Dir / "out");
        m_Err = Read(m_Dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_Dir;
    std::string m_Out;
    std::string m_Err;
};

TEST_F(AppDevConsoleTest, PipedCommandsRunOnceTheParkIsUpAndQuitEndsTheRun)
{
    const int code = Run("Currency / Add Premium 1000\n"
                         "Strata / Show Team Doc\n"
                         "text\n"
                         "Nowhere\n"
                         "Currency / Add Nothing\n"
                         "help\n"
                         "quit\n"
                         "Currency / Add Premium 1000\n",
                         "--fast --seconds 60 --dev-console");
    ASSERT_EQ(code, 0) << m_Err;
    EXPECT_EQ(Count(m_Out, "dev> pressed "), 2u) << m_Out; // the two before quit; none after it
    EXPECT_NE(m_Out.find("dev> pressed Currency / Add Premium 1000; Regular "), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find(", Premium 25 -> 1025"), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("dev>   \"Currencies\":{"), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("dev> unknown tab \"Nowhere\""), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("dev> unknown button \"Add Nothing\" in Currency"), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("dev> commands:"), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("dev> quit"), std::string::npos) << m_Out;
    // Ended well before its 60 s, with the summary of an ordinary end.
    EXPECT_EQ(m_Out.find("60.00 s game time"), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("marquee: header: cash"), std::string::npos) << m_Out;
    EXPECT_EQ(m_Err.find("is refused: the backend's developer commands are off"), std::string::npos) << m_Err;
}

TEST_F(AppDevConsoleTest, TheEndOfInputLeavesTheRunToItsLimit)
{
    const int code = Run("Currency / Add Cash 100\n", "--fast --seconds 12 --dev-console");
    ASSERT_EQ(code, 0) << m_Err;
    EXPECT_NE(m_Out.find("dev> pressed Currency / Add Cash 100; Regular "), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("12.00 s game time"), std::string::npos) << m_Out;
}

TEST_F(AppDevConsoleTest, WithoutTheFlagTheSameInputDoesNothing)
{
    const int code = Run("Currency / Add Premium 1000\nquit\n", "--fast --seconds 12");
    ASSERT_EQ(code, 0) << m_Err;
    EXPECT_EQ(m_Out.find("dev> "), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("12.00 s game time"), std::string::npos) << m_Out;
}
TEST_F(AppDevConsoleTest, ASimulationPressedRunsInItsSceneAndItsResultsArePrintedOnce)
{
    const int code = Run("Simulate / FirstMapEconomy\n", "--fast --seconds 12 --dev-console");
    ASSERT_EQ(code, 0) << m_Err;
    EXPECT_NE(m_Out.find("dev> pressed Simulate / FirstMapEconomy; "), std::string::npos) << m_Out;
    EXPECT_EQ(Count(m_Out, "dev> simulation FirstMapEconomy ended:\n"
                           "dev> FirstMapEconomy: a new park on Map_001 with 500 cash, for 120 minutes\n"),
              1u)
        << m_Out;
    EXPECT_NE(m_Out.find(" everything on Map_001 is bought; earned "), std::string::npos) << m_Out;
    EXPECT_NE(m_Out.find("marquee: scenes Simulator"), std::string::npos) << m_Out;
}
} // namespace
