// Bad input: a missing or damaged script archive, a module that fails to load, tuning that does not
// parse or is missing. Each is reported naming the file; the SDK stays usable and nothing stored is lost or
// overwritten. (A damaged save: SaveDamageTest.cpp.)
#include <algorithm>
#include <fstream>
#include <sstream>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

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

class BadInputTest : public SdkFixture
{
};

// A broken archive is named at the start; every later call of the game meets it too, and is counted
// rather than reported one by one (a boot makes hundreds).
TEST_F(BadInputTest, AMissingOrDamagedArchiveIsNamedOnceAndTheSdkStillServes)
{
    const std::filesystem::path garbage = m_Dir / "garbage.vta";
    std::ofstream(garbage) << "not a zip at all";
    const std::filesystem::path truncated = m_Dir / "truncated.vta";
    const std::string archive = ReadAll(PackageArchive());
    std::ofstream(truncated, std::ios::binary) << archive.substr(0, archive.size() / 2);
    const std::filesystem::path noRuntime = m_Dir / "no-runtime.vta";
    Run("import zipfile\n"
        "with zipfile.ZipFile(r'" +
        PackageArchive() + "') as source, zipfile.ZipFile(r'" + noRuntime.string() +
        "', 'w') as target:\n"
        "    for name in source.namelist():\n"
        "        if name != 'qsdk/runtime.py':\n"
        "            target.writestr(name, source.read(name))\n");

    // Members are checked before anything is imported: one that unpacks past the limit would hold the
    // start while it is unpacked, and one the zip importer cannot read would fail only at its import.
    const std::filesystem::path huge = m_Dir / "huge.vta";
    const std::filesystem::path lzma = m_Dir / "lzma.vta";
    Run("import zipfile\n"
        "with zipfile.ZipFile(r'" +
        PackageArchive() +
        "') as source:\n"
        "    for path, name, data, method in ((r'" +
        huge.string() +
        "', 'features/huge.py', b'#' * (17 << 20), "
        "zipfile.ZIP_DEFLATED), (r'" +
        lzma.string() +
        "', 'features/small.py', b'x = 1', zipfile.ZIP_LZMA)):\n"
        "        with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as target:\n"
        "            for member in source.namelist():\n"
        "                target.writestr(member, source.read(member))\n"
        "            target.writestr(name, data, compress_type=method)\n");

    // A compiled module without the source it was compiled from: nothing could check it.
    const std::filesystem::path orphan = m_Dir / "orphan.vta";
    Run("import zipfile\n"
        "with zipfile.ZipFile(r'" +
        std::string(QSDK_BYTECODE_PACKAGE_DIR) + "/code.vta') as source, zipfile.ZipFile(r'" + orphan.string() +
        "', 'w') as target:\n"
        "    for name in source.namelist():\n"
        "        if name != 'qsdk/documents.py':\n"
        "            target.writestr(name, source.read(name))\n");

    const struct
    {
        std::filesystem::path path;
        std::string why;
    } cases[] = {
        {m_Dir / "missing.vta", "is missing"},
        {garbage, "is not a readable zip archive"},
        {truncated, "is not a readable zip archive"},
        {noRuntime, "cannot import name 'runtime'"},
        {huge, "bytes, more than the limit of 16777216"},
        {lzma,
         "holds the member features/small.py packed with method 14, which the zip importer cannot read"},
        {orphan, "holds the compiled module qsdk/documents.pyc without its source qsdk/documents.py"},
    };
    for (const auto& [path, why] : cases)
    {
        QSDKTest_Shutdown();
        m_Host.Reset();
        Start(path.string());
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, path.string())) << path;
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, why))
            << path << ": " << (m_Host.errors.empty() ? "" : m_Host.errors[0].message);
        m_Host.errors.clear();
        for (int i = 0; i < 40; ++i)
        {
            EXPECT_EQ(Call("get_current_time").type, QSDK_PARAM_UNDEFINED);
            EXPECT_EQ(CallMethod(1, "get_current_reward_list").type, QSDK_PARAM_UNDEFINED);
        }
        ASSERT_EQ(m_Host.errors.size(), 1u) << path;
        EXPECT_NE(m_Host.errors[0].message.find(
                      "Script function \"get_current_time\" cannot run: no script archive is "
                      "loaded (the scripts could not be loaded from " +
                      path.string()),
                  std::string::npos)
            << m_Host.errors[0].message;
        _QSDK_HostQuit();
        EXPECT_TRUE(std::any_of(
            m_Host.logs.begin(), m_Host.logs.end(),
            [](const auto& log) {
                return log.second == "79 more: script calls refused: no script archive is loaded (80 in all)";
            }))
            << path << ": the count is told at the quit";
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
        "with zipfile.ZipFile(r'" +
        PackageArchive() + "') as source, zipfile.ZipFile(r'" + archive.string() +
        "', 'w') as target:\n"
        "    for name in source.namelist():\n"
        "        target.writestr(name, source.read(name))\n"
        "    target.writestr('features/aa_good.py', 'import qsdk\\n@qsdk.function\\ndef GoodOne():\\n    "
        "return 1\\n')\n"
        "    target.writestr('features/zz_broken.py', 'def broken(:\\n')\n");
    QSDKTest_Shutdown();
    m_Host.Reset();
    Start(archive.string());
    ASSERT_TRUE(AnyErrorHas(m_Host.errors, "features/zz_broken.py"))
        << (m_Host.errors.empty() ? "" : m_Host.errors[0].message);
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

// The rules ask for a root's generation by its key; anything else is a type error, not a crash or a
// generation of some other root.
TEST_F(BadInputTest, ATuningGenerationAskedWithoutAKeyRaisesATypeError)
{
    Run("import _qsdk\n"
        "for bad in ((5,), (None,), (['game'],), ()):\n"
        "    try:\n"
        "        _qsdk.tuning_generation(*bad)\n"
        "    except TypeError:\n"
        "        pass\n"
        "    else:\n"
        "        raise AssertionError(repr(bad))\n"
        "assert _qsdk.tuning_generation('NoSuchRoot') == 0\n"
        "assert _qsdk.tuning_generation(b'NoSuchRoot') == 0\n"
        "assert isinstance(_qsdk.server_time(), float)\n");
    ExpectNoErrors();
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

// A tuning file whose text is not UTF-8 is refused as one that does not parse. The parser's reason quotes
// the bytes it read, and the records that keep the report still read back, those bytes as U+FFFD.
TEST_F(BadInputTest, ATuningFileThatIsNotUtf8IsRefusedAndItsReportReadsBack)
{
    const std::filesystem::path tuning = m_Dir / "tuning";
    std::filesystem::create_directories(tuning);
    std::ofstream(tuning / "bad.json", std::ios::binary) << "{\"InMap\": \"Map_\xC3\x30\x31\"}";
    QSDKTest_SetTuningFolder(tuning.string().c_str());
    Restart();
    m_Host.errors.clear();
    QSDKTest_ClearRecords();
    EXPECT_EQ(Call("RetrieveTuning").value, 0);
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, (tuning / "bad.json").string() + " does not parse"));
    const std::string records = QSDKTest_GetRecords("errors");
    EXPECT_NE(records.find("bad.json does not parse"), std::string::npos) << records;
    EXPECT_NE(records.find("\xEF\xBF\xBD"), std::string::npos) << records;
    QSDKTest_SetTuningFolder(nullptr);
}

// A NUL byte is no part of JSON: a tuning file damaged after its first value (a tail of zeros, say) is
// refused naming where the byte is, not read as the value before it.
TEST_F(BadInputTest, ATuningFileWithANulByteIsRefusedNotCutShort)
{
    const std::filesystem::path tuning = m_Dir / "tuning";
    std::filesystem::create_directories(tuning);
    const std::string damaged("{\"k\": 1}\0\0{\"k\": 2", 17);
    std::ofstream(tuning / "cut.json", std::ios::binary) << damaged;
    QSDKTest_SetTuningFolder(tuning.string().c_str());
    Restart();
    m_Host.errors.clear();
    EXPECT_EQ(Call("RetrieveTuning").value, 0);
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, (tuning / "cut.json").string() +
                                               " does not parse: the text holds a NUL byte at offset 8"));
    const int64_t cut = _QSDK_GetJSONTuningRootId("cut");
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(cut));
    _QSDK_RemoveJSONNodeId(cut);
    QSDKTest_SetTuningFolder(nullptr);
}

// Arrays and objects nest at most 256 levels in what the SDK reads (each level is a recursion where a
// value is converted for the scripts or written back): a tuning file nested deeper is refused with the
// limit named, as a file that does not parse is, and it never reaches the scripts. Brackets inside texts
// do not count.
TEST_F(BadInputTest, ATuningFileNestedPastTheLimitIsRefusedAndTheOthersLoad)
{
    const std::filesystem::path tuning = m_Dir / "tuning";
    std::filesystem::create_directories(tuning);
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    std::ofstream(tuning / "deep.json") << "{\"k\": " << nested(100000) << "}";
    std::ofstream(tuning / "limit.json") << "{\"k\": " << nested(255) << "}";
    std::ofstream(tuning / "text.json") << "{\"k\": \"" << std::string(100000, '[') << "\"}";
    QSDKTest_SetTuningFolder(tuning.string().c_str());
    Restart();
    m_Host.errors.clear();
    Receive(Call("RetrieveTuning"));
    EXPECT_TRUE(
        AnyErrorHas(m_Host.errors, "The tuning file " + (tuning / "deep.json").string() +
                                       " does not parse: arrays and objects nest deeper than the limit of "
                                       "256 levels"));
    EXPECT_EQ(m_Host.errors.size(), 1u) << "only the deep file is reported";
    const int64_t deep = _QSDK_GetJSONTuningRootId("deep");
    const int64_t limit = _QSDK_GetJSONTuningRootId("limit");
    const int64_t text = _QSDK_GetJSONTuningRootId("text");
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(deep));
    EXPECT_TRUE(_QSDK_GetJSONNode_IsObject(limit));
    EXPECT_TRUE(_QSDK_GetJSONNode_IsObject(text));
    _QSDK_RemoveJSONNodeId(deep);
    _QSDK_RemoveJSONNodeId(limit);
    _QSDK_RemoveJSONNodeId(text);
    QSDKTest_SetTuningFolder(nullptr);
}

// The package lists its tuning roots (tuning/roots.txt, written by the package build): a listed root
// whose file is missing is named once, the way a file that does not parse is, and the other roots load.
TEST_F(BadInputTest, AMissingTuningFileOfThePackageIsNamedOnceAsADamagedOneIs)
{
    const std::filesystem::path built = std::filesystem::path(BuiltPackageArchive()).parent_path() / "tuning";
    std::vector<std::string> listed;
    std::istringstream roots(ReadAll(built / "roots.txt"));
    for (std::string root; std::getline(roots, root);)
        listed.push_back(root);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(built))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path().stem().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(listed, files) << "the built package lists every root it holds";

    const std::filesystem::path package = m_Dir / "package";
    std::filesystem::create_directories(package);
    std::filesystem::copy_file(BuiltPackageArchive(), package / "code.vta");
    std::filesystem::copy(built, package / "tuning");
    const std::filesystem::path tuning = package / "tuning";
    std::filesystem::remove(tuning / "game.json");
    std::filesystem::remove(tuning / "stations.json");
    std::ofstream(tuning / "maps.json", std::ios::trunc) << R"({"Map_001": {"Stations": )";
    QSDKTest_Shutdown();
    m_Host.Reset();
    Start((package / "code.vta").string());
    m_Host.errors.clear();
    EXPECT_EQ(Call("RetrieveTuning").value, static_cast<int64_t>(files.size()) - 3);
    Receive(Call("RetrieveTuning"));
    std::vector<std::string> messages;
    for (const ErrorReport& error : m_Host.errors)
        messages.push_back(error.message);
    EXPECT_EQ(messages.size(), 3u) << "each named once, not once per retrieval";
    for (const char* root : {"game", "stations"})
        EXPECT_TRUE(AnyErrorHas(m_Host.errors,
                                "The tuning file " + (tuning / (std::string(root) + ".json")).string() +
                                    " does not exist; the root \"" + root + "\" is not loaded"))
            << root;
    EXPECT_TRUE(
        AnyErrorHas(m_Host.errors, "The tuning file " + (tuning / "maps.json").string() + " does not parse"));
    const int64_t currencies = _QSDK_GetJSONTuningRootId("currencies");
    EXPECT_TRUE(_QSDK_GetJSONNode_IsObject(currencies)) << "the other roots load";
    _QSDK_RemoveJSONNodeId(currencies);
}
} // namespace
} // namespace QSDKTestSupport
