// Stored preferences: typed values, restarts, torn and broken files.

#include "EngineTestSupport.h"

#include "Engine/Application.h"
#include "Engine/PlayerPrefs.h"

#include <cmath>
#include <fstream>
#include <limits>

using namespace EngineTests;

namespace
{
// Checks that stored preferences outlive a restart, answer only as the type they were set with,
// and come through damaged files. Each test puts values in through Engine::PlayerPrefs or writes
// playerprefs.json by hand, then usually calls MakeRuntime so that what it asserts comes from a
// fresh load. The end of a runtime can itself save, so the tests that plant a broken or odd file
// reset m_Runtime first. A LogCapture has to exist before the load or save whose messages it
// should catch.
class PlayerPrefsTest : public EngineTest
{
protected:
    // Asks the Application for the folder; the tests that have ended the runtime build the same
    // path from m_Data and "userdata" instead.
    std::filesystem::path PrefsFile() const
    {
        return std::filesystem::path(Engine::Application::GetPersistentDataPath()) / "playerprefs.json";
    }
    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode keeps the bytes as they are on disk, so contents can be compared exactly. A
        // file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestart)
{
    Engine::PlayerPrefs::SetInt("StatsDEnabled", 1);
    Engine::PlayerPrefs::SetFloat("Volume", 0.25f);
    // JSON has no literal for infinity or NaN, so these three values test that the save finds a
    // way to write them and the load turns them back into the same floats.
    Engine::PlayerPrefs::SetFloat("Far", std::numeric_limits<float>::infinity());
    Engine::PlayerPrefs::SetFloat("Near", -std::numeric_limits<float>::infinity());
    Engine::PlayerPrefs::SetFloat("Undefined", std::numeric_limits<float>::quiet_NaN());
    Engine::PlayerPrefs::SetString("StrataHost", "https://example.test/");
    // Set and deleted again before the save, so the key must not reach the file.
    Engine::PlayerPrefs::SetString("Gone", "x");
    Engine::PlayerPrefs::DeleteKey("Gone");
    EXPECT_TRUE(Engine::PlayerPrefs::Save());

    MakeRuntime();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("StatsDEnabled"), 1);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat("Far"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat("Near"), -std::numeric_limits<float>::infinity());
    // NaN equals nothing, itself included, so isnan is the only usable check. The default of 0
    // makes a lost key fail here.
    EXPECT_TRUE(std::isnan(Engine::PlayerPrefs::GetFloat("Undefined", 0.0f))) << "kept, not dropped";
    EXPECT_EQ(Engine::PlayerPrefs::GetString("StrataHost"), "https://example.test/");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Gone"));

    // No Save follows, so the 5 can only come back if ending the old runtime writes it.
    Engine::PlayerPrefs::SetInt("Unsaved", 5);
    MakeRuntime(); // the end of a runtime saves as a quit would
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Unsaved"), 5);
    // The emptying is not saved by hand either. If it stayed in memory, the next load would bring
    // StatsDEnabled back from the earlier file.
    Engine::PlayerPrefs::DeleteAll();
    MakeRuntime();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("StatsDEnabled"));
}

TEST_F(PlayerPrefsTest, ReadsAsAnotherTypeAnswerTheDefault)
{
    Engine::PlayerPrefs::SetString("Key", "text");
    // A stored string is not converted: asking for an int gives the caller's 9, just as a missing
    // key would.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Key", 9), 9);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("Key", 1.5f), 1.5f);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Missing", "fallback"), "fallback");
    // A key holds one value of one type. After SetInt the text is gone, so the string read falls
    // back to "none".
    Engine::PlayerPrefs::SetInt("Key", 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Key"), 3) << "setting another type replaces the value";
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Key", "none"), "none");
}

TEST_F(PlayerPrefsTest, TornWriteLeavesTheOldFile)
{
    Engine::PlayerPrefs::SetString("StrataHost", "old");
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    const std::string saved = Read(PrefsFile());
    EXPECT_FALSE(std::filesystem::exists(PrefsFile().string() + ".tmp")) << "no temporary file after a save";

    // A kill in the middle of the next write leaves a partial temporary file beside the old one.
    std::ofstream(PrefsFile().string() + ".tmp", std::ios::binary) << R"({"ints": {}, "strings": {"StrataHo)";
    // The restart must load the complete old file and take nothing from the partial one beside it.
    MakeRuntime();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("StrataHost"), "old");
    // The leftover is still in the way of the next write, which must overwrite it rather than fail
    // or append to it.
    Engine::PlayerPrefs::SetString("StrataHost", "new");
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    MakeRuntime();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("StrataHost"), "new") << "the next save replaces the leftover";
    EXPECT_NE(Read(PrefsFile()), saved);
}

TEST_F(PlayerPrefsTest, BrokenFileIsLoggedKeptAsideAndStartsEmpty)
{
    Engine::PlayerPrefs::SetInt("Level", 4);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    // The runtime ends before the file is damaged; ending it afterwards could save the good values
    // over the damage.
    m_Runtime.reset();
    const std::filesystem::path file = std::filesystem::path(m_Data.Path() / "userdata" / "playerprefs.json");
    // The temporary stream closes at the end of the statement, so the cut-off text is fully on
    // disk before the next runtime reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"ints\": {\"Lev";

    Engine::LogCapture log;
    MakeRuntime();
    // The default of -1 tells an empty start apart from the 4 that was saved before the damage.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level", -1), -1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "playerprefs.json"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad")) << "the broken file is kept for inspection";
    Engine::PlayerPrefs::SetInt("Level", 5);
    EXPECT_TRUE(Engine::PlayerPrefs::Save());
    MakeRuntime();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level"), 5);
}

TEST_F(PlayerPrefsTest, EveryBrokenFileIsKeptUnderItsOwnName)
{
    m_Runtime.reset();
    const std::filesystem::path file = m_Data.Path() / "userdata" / "playerprefs.json";
    std::filesystem::create_directories(file.parent_path());
    // Four kinds of break: an object cut off inside a key, valid JSON whose root is an array,
    // plain text, and balanced brackets nested 50000 deep, which only the depth limit refuses.
    const std::string broken[] = {"{\"ints\": {\"Lev", "[1, 2]", "not json at all",
                                  "{\"strings\": {\"Deep\": " + std::string(50000, '[') +
                                      std::string(50000, ']') + "}}"};
    // Lines up with the array above by index. The first copy has no number, and counting starts at
    // 1 with the second.
    const std::string kept[] = {".bad", ".bad.1", ".bad.2", ".bad.3"};
    for (std::size_t i = 0; i < std::size(broken); ++i)
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << broken[i];
        // A new capture for each pass, so a message from an earlier break cannot satisfy this
        // one's checks.
        Engine::LogCapture log;
        MakeRuntime();
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Level")) << "loading breaks nothing further";
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "kept aside as playerprefs.json" + kept[i])) << i;
        if (i == 3)
        {
            EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                                     "(arrays and objects nest deeper than the limit of 256 levels)"));
        }
        // Ends this runtime before the next pass writes the file, so nothing it does on the way
        // out can touch the new break.
        m_Runtime.reset();
    }
    // Compared only after all four loads, which proves that no later break overwrote an earlier
    // copy.
    for (std::size_t i = 0; i < std::size(broken); ++i)
        EXPECT_EQ(Read(file.string() + kept[i]), broken[i]) << "copy " << kept[i] << " holds its own break";
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing was saved over the last break";
}

TEST_F(PlayerPrefsTest, StoredValuesThatTheirTypeCannotHoldAreDroppedWithAWarning)
{
    m_Runtime.reset();
    const std::filesystem::path file = m_Data.Path() / "userdata" / "playerprefs.json";
    std::filesystem::create_directories(file.parent_path());
    // The int entries sit on and just past the 32-bit limits: 2147483647 fits and 2147483648 does
    // not. 18446744073709551615 is 2^64 - 1, which a plain narrowing cast would turn into -1. For
    // floats, 1e300 is far above the largest finite value of about 3.4e38.
    std::ofstream(file, std::ios::binary)
        << R"({"ints": {"Whole": 7, "WholeAsFloat": 12.0, "Lowest": -2147483648,
                                                          "Highest": 2147483647, "Fraction": 2.5,
                                                          "TooLarge": 2147483648, "TooSmall": -2147483649,
                                                          "Huge": 18446744073709551615, "Exp": 1e20},
                                                 "floats": {"Volume": 0.5, "Beyond": 1e300}})";
    Engine::LogCapture log;
    MakeRuntime();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Whole"), 7);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("WholeAsFloat"), 12) << "a whole number written as a float fits";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Highest"), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("Volume"), 0.5f);
    for (const char* key : {"Fraction", "TooLarge", "TooSmall", "Huge", "Exp", "Beyond"})
    {
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(key)) << key << " is not read as another value";
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, std::string("'") + key + "'")) << key;
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'Fraction' (2.5) does not fit"));
    // The quotes are part of the search, so a message about 'WholeAsFloat' would not count as one
    // about 'Whole'.
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "'Whole'"));
}

TEST_F(PlayerPrefsTest, OneUnreadableEntryIsDroppedAlone)
{
    m_Runtime.reset();
    const std::filesystem::path file = m_Data.Path() / "userdata" / "playerprefs.json";
    std::filesystem::create_directories(file.parent_path());
    // Well-formed JSON with null where a number belongs. Unlike a syntax error, this costs only
    // the one entry, and the sections before and after it still load.
    std::ofstream(file, std::ios::binary) << R"({"ints": {"Level": 3}, "floats": {"Volume": null},
                                               "strings": {"StrataHost": "host"}})";
    Engine::LogCapture log;
    MakeRuntime();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level"), 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("StrataHost"), "host");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Volume"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Volume"));
}

TEST_F(PlayerPrefsTest, UnwritableFolderFailsTheSaveAndKeepsTheValues)
{
    Engine::LogCapture log;
    // A regular file stands where the data path needs a folder, so creating "blocker/data" fails
    // whatever permissions the test runs with.
    m_Package.Write("blocker", "a file where a folder should be");
    Engine::Application::SetPersistentDataPath((m_Package.Path() / "blocker" / "data").string());
    Engine::PlayerPrefs::SetInt("Level", 2);
    EXPECT_FALSE(Engine::PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "PlayerPrefs: could not write"));
    // The failed save must not disturb the values in memory, so the running program can go on
    // using them.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level"), 2);
}
