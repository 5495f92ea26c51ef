// Node ids of the document store: fresh per lookup, reads of missing nodes and wrong kinds, keys, texts,
// paths, and ids that follow their document.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

// Holds one answer of Sample() open for each test. That id counts as live, so a test that gives
// back all it took ends with a live node count of 1, not 0.
class NodesTest : public SdkFixture {
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        // Ten keys that cover each JSON kind, with a negative, a zero and a number too large for
        // an integer. The raw literal passes the Unicode escapes on to Python, which turns them
        // into characters.
        Run(R"(
@qsdk.function
def Sample():
    return {"i": 5, "f": 2.75, "neg": -2.7, "b": True, "s": "h\u00e9llo\u4e16\u754c!", "n": None,
            "a": [10, 20, 30], "o": {"z": 1, "a": 2, "m": 3}, "zero": 0, "big": 1e300}
)");
        // Call() and not Receive(), which would read the node and give its id back at once.
        const QSDK_ParamStore sample = Call("Sample");
        ASSERT_EQ(sample.type, QSDK_PARAM_JSONNODE);
        m_Root = sample.value;
    }
    void TearDown() override
    {
        _QSDK_RemoveJSONNodeId(m_Root);
        SdkFixture::TearDown();
    }

    // Owned by the fixture. A test that gives the root back itself sets this to -1, an id that
    // names no node, and TearDown() then removes nothing.
    int64_t m_Root = -1;
};

struct ReadCase {
    const char* key;
    int isArray, isBool, isNull, isNumber, isDouble, isLong, isObject, isString, isValid;
    int64_t childCount, asInt;
    double asFloat;
    int asBool;
    const char* asString;
};

TEST_F(NodesTest, ReadsAnswerByKindAndMissingNodesReadAsZero)
{
    // A read of another kind converts or answers zero. Floats are cut toward zero (2.75 to 2, -2.7
    // to -2), 1e300 stops at INT64_MAX, and text, containers, null and missing nodes read as 0. A
    // missing node differs from a null in IsNull and IsValid alone.
    const ReadCase cases[] = {
        //key     arr bool null num  dbl long obj  str  valid n  int  float  bool string
        {"i",     0,  0,   0,   1,   0,  1,   0,   0,   1,    0, 5,   5.0,   1,   "5"},
        {"f",     0,  0,   0,   1,   1,  0,   0,   0,   1,    0, 2,   2.75,  1,   "2.75"},
        {"neg",   0,  0,   0,   1,   1,  0,   0,   0,   1,    0, -2,  -2.7,  1,   "-2.7"},
        {"b",     0,  1,   0,   0,   0,  0,   0,   0,   1,    0, 1,   1.0,   1,   "true"},
        {"s",     0,  0,   0,   0,   0,  0,   0,   1,   1,    0, 0,   0.0,   0,   "h\xc3\xa9llo\xe4\xb8\x96\xe7\x95\x8c!"},
        {"n",     0,  0,   1,   0,   0,  0,   0,   0,   1,    0, 0,   0.0,   0,   ""},
        {"a",     1,  0,   0,   0,   0,  0,   0,   0,   1,    3, 0,   0.0,   0,   ""},
        {"o",     0,  0,   0,   0,   0,  0,   1,   0,   1,    3, 0,   0.0,   0,   ""},
        {"zero",  0,  0,   0,   1,   0,  1,   0,   0,   1,    0, 0,   0.0,   0,   "0"},
        {"big",   0,  0,   0,   1,   1,  0,   0,   0,   1,    0, INT64_MAX, 1e300, 1, "1e+300"},
        {"none",  0,  0,   0,   0,   0,  0,   0,   0,   0,    0, 0,   0.0,   0,   ""},
    };
    for (const ReadCase& c : cases) {
        const int64_t id = _QSDK_GetJSONNodeIdWithKey(m_Root, c.key);
        ASSERT_GT(id, 0) << c.key << ": every lookup hands out an id";
        EXPECT_EQ(_QSDK_GetJSONNode_IsArray(id), c.isArray) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_IsBool(id), c.isBool) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_IsNull(id), c.isNull) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_IsNumber(id), c.isNumber) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_IsDouble(id), c.isDouble) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_IsLong(id), c.isLong) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_IsObject(id), c.isObject) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_IsString(id), c.isString) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_IsValid(id), c.isValid) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_GetChildCount(id), c.childCount) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_GetInt(id), c.asInt) << c.key;
        EXPECT_DOUBLE_EQ(_QSDK_GetJSONNode_GetFloat(id), c.asFloat) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_GetBool(id), c.asBool) << c.key;
        EXPECT_EQ(NodeString(id), c.asString) << c.key;
        EXPECT_EQ(_QSDK_GetJSONNode_HasKey(id, "z"), std::string(c.key) == "o" ? 1 : 0) << c.key;
        _QSDK_RemoveJSONNodeId(id);
    }
    // The id handed out for the missing key had to be given back as well; what is left is m_Root.
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 1);
}

TEST_F(NodesTest, EveryLookupHandsOutAFreshIdThatIsGivenBackOnce)
{
    const int64_t first = _QSDK_GetJSONNodeIdWithKey(m_Root, "o");
    const int64_t second = _QSDK_GetJSONNodeIdWithKey(m_Root, "o");
    EXPECT_NE(first, second);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 3);
    _QSDK_RemoveJSONNodeId(first);
    _QSDK_RemoveJSONNodeId(first);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 2) << "a second removal of the same id changes nothing";
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(first)) << "a removed id names no node";
    EXPECT_TRUE(_QSDK_GetJSONNode_IsObject(second));
    // Looks up an array while first is free. Had its number been handed out again, first would now
    // read as that array, which the IsArray check below rules out.
    const int64_t reused = _QSDK_GetJSONNodeIdWithKey(m_Root, "a");
    EXPECT_NE(reused, first) << "ids are never handed out twice";
    EXPECT_FALSE(_QSDK_GetJSONNode_IsArray(first));
    _QSDK_RemoveJSONNodeId(second);
    _QSDK_RemoveJSONNodeId(reused);

    // A lookup that starts from no node, or from a missing one, still hands out an id that reads
    // as invalid and has to be given back like the rest.
    const int64_t fromNothing = _QSDK_GetJSONNodeIdWithKey(-1, "x");
    const int64_t belowMissing = _QSDK_GetJSONNodeIdWithIndex(fromNothing, 0);
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(fromNothing));
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(belowMissing));
    _QSDK_RemoveJSONNodeId(fromNothing);
    _QSDK_RemoveJSONNodeId(belowMissing);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 1);
}

TEST_F(NodesTest, IdsGivenBackTogetherAreEachGivenBackOnceAndOthersStay)
{
    const int64_t kept = _QSDK_GetJSONNodeIdWithKey(m_Root, "o");
    const int64_t first = _QSDK_GetJSONNodeIdWithKey(m_Root, "o");
    const int64_t second = _QSDK_GetJSONNodeIdWithKey(m_Root, "a");
    const int64_t third = _QSDK_GetJSONNodeIdWithIndex(second, 0);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 5);
    // A repeated id, one that names no node and one already given back change nothing.
    _QSDK_RemoveJSONNodeId(third);
    // With third gone four ids are live. The six entries free two, first and second, and leave
    // m_Root and kept.
    const int64_t ids[] = {first, second, first, 0, -1, third};
    _QSDK_RemoveJSONNodeIds(ids, 6);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 2);
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(first));
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(second));
    EXPECT_TRUE(_QSDK_GetJSONNode_IsObject(kept));
    _QSDK_RemoveJSONNodeIds(nullptr, 3);
    _QSDK_RemoveJSONNodeIds(&kept, 0);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 2) << "no ids, or a count of 0, give nothing back";
    _QSDK_RemoveJSONNodeIds(&kept, 1);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 1);
}

// Answers given back are kept for the next ones: each answer must read as what its function returned,
// nothing of an earlier one, and the ids of a given-back answer name no node.
TEST_F(NodesTest, AnswersMadeOneAfterAnotherReadOnlyWhatEachReturned)
{
    Run(R"(
@qsdk.function
def Shaped(kind):
    return {
        "three": lambda: {"x": 1, "y": "two", "z": [3]},
        "one": lambda: {"only": "one"},
        "empty": lambda: {},
        "list": lambda: [1, {"k": 2}],
        "wide": lambda: {"k%03d" % i: i for i in range(100)},
        "nested": lambda: {"a": {"b": {"c": "deep"}}},
    }[kind]()
)");
    // Filled in the script's order, because ordered_json compares objects entry by entry in order.
    Json wide = Json::object();
    for (int i = 0; i < 100; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "k%03d", i);
        wide[key] = i;
    }
    const Json three = Json::parse(R"({"x": 1, "y": "two", "z": [3]})");
    const Json one = Json::parse(R"({"only": "one"})");
    const Json empty = Json::object();
    const Json list = Json::parse(R"([1, {"k": 2}])");
    const Json nested = Json::parse(R"({"a": {"b": {"c": "deep"}}})");
    // The order puts small answers after large ones, such as one key after a hundred, where a
    // leftover of the earlier answer would show. want refers to the objects above, which outlive
    // the loop.
    const struct {
        const char* kind;
        const Json& want;
    } sequence[] = {{"three", three}, {"one", one},   {"empty", empty},   {"list", list},   {"three", three},
                    {"wide", wide},   {"one", one},   {"nested", nested}, {"empty", empty}, {"three", three}};
    int64_t previous = -1;
    for (const auto& step : sequence) {
        const QSDK_ParamStore answer = Call("Shaped", {Str(step.kind)});
        ASSERT_EQ(answer.type, QSDK_PARAM_JSONNODE) << step.kind;
        EXPECT_EQ(ReadNode(answer.value), step.want) << step.kind;
        // Checked while the new answer is live, the moment when a recycled answer could make the
        // old id readable again.
        if (previous != -1) {
            EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(previous)) << "the answer before " << step.kind << " was given back";
        }
        _QSDK_RemoveJSONNodeId(answer.value);
        previous = answer.value;
    }
}

// An answer lives while any of its node ids does: its root may be given back before its children.
TEST_F(NodesTest, AnAnswerLivesUntilTheLastOfItsIdsIsGivenBack)
{
    const int64_t object = _QSDK_GetJSONNodeIdWithKey(m_Root, "o");
    const int64_t text = _QSDK_GetJSONNodeIdWithKey(m_Root, "s");
    _QSDK_RemoveJSONNodeId(m_Root);
    m_Root = -1;
    // Other answers come and go meanwhile, taking whatever was given back.
    for (int i = 0; i < 3; ++i)
        _QSDK_RemoveJSONNodeId(Call("Sample").value);
    // The root's id is gone, but object and text still hold the answer; the three calls in between
    // would have overwritten it had it been recycled.
    EXPECT_EQ(NodeKeys(object), (std::vector<std::string>{"z", "a", "m"}));
    _QSDK_RemoveJSONNodeId(object);
    for (int i = 0; i < 3; ++i)
        _QSDK_RemoveJSONNodeId(Call("Sample").value);
    EXPECT_EQ(NodeString(text), "h\xc3\xa9llo\xe4\xb8\x96\xe7\x95\x8c!");
    _QSDK_RemoveJSONNodeId(text);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 0);
}

TEST_F(NodesTest, KeysKeepTheDocumentOrderAndBuffersAreFilledExactly)
{
    const int64_t object = _QSDK_GetJSONNodeIdWithKey(m_Root, "o");
    EXPECT_EQ(NodeKeys(object), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(_QSDK_GetJSONNode_GetKeysBufferSize(object), 5);
    uint8_t buffer[8];
    // A filler that is neither a key byte nor zero, so each byte the library writes, or leaves
    // alone, can be told.
    std::fill(std::begin(buffer), std::end(buffer), uint8_t{0xEE});
    // Two bytes more than the five needed: they are set to zero, and the eighth stays 0xEE.
    _QSDK_GetJSONNode_GetKeys(object, buffer, 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 7), std::string("z a m\0\0", 7));
    EXPECT_EQ(buffer[7], 0xEE) << "nothing is written past the size";
    _QSDK_GetJSONNode_GetKeys(object, buffer, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "z a");
    EXPECT_EQ(_QSDK_GetJSONNode_GetKeysBufferSize(m_Root + 12345), 0);
    _QSDK_RemoveJSONNodeId(object);

    const int64_t text = _QSDK_GetJSONNodeIdWithKey(m_Root, "s");
    // In UTF-8 the accented letter takes 2 bytes and the two CJK characters 3 each; with 5 ASCII
    // ones that makes 13.
    EXPECT_EQ(_QSDK_GetJSONNode_GetStringBufferSize(text), 13) << "bytes, not characters";
    _QSDK_RemoveJSONNodeId(text);
}

TEST_F(NodesTest, PathsOfKeysAndIndexesUseTheStagedParameters)
{
    struct PathCase {
        // A function, so that the texts are registered when the case runs; an id is used up by the
        // call that takes it.
        std::vector<QSDK_ParamStore> (*steps)();
        Json expected;
    };
    // A step past the end or below a missing key reads as null. The double is neither key nor
    // index and is passed over, so o, 1.0, z gives the 1 at o.z.
    const PathCase cases[] = {
        {[] { return std::vector<QSDK_ParamStore>{Str("o"), Str("m")}; }, 3},
        {[] { return std::vector<QSDK_ParamStore>{Str("a"), Long(2)}; }, 30},
        {[] { return std::vector<QSDK_ParamStore>{Str("a"), Long(3)}; }, nullptr},
        {[] { return std::vector<QSDK_ParamStore>{Str("nope"), Str("x")}; }, nullptr},
        {[] { return std::vector<QSDK_ParamStore>{Str("o"), Double(1.0), Str("z")}; }, 1},
        {[] { return std::vector<QSDK_ParamStore>{}; }, "root"},
    };
    for (const PathCase& c : cases) {
        _QSDK_ClearParams();
        for (const QSDK_ParamStore& step : c.steps())
            _QSDK_AddParam(step);
        const int64_t id = _QSDK_GetJSONNodeIdWithPreparedParams(m_Root);
        // The text root marks the empty path, which must name the starting node itself; it is told
        // by its ten keys.
        if (c.expected == "root") {
            EXPECT_EQ(_QSDK_GetJSONNode_GetChildCount(id), 10);
        } else {
            EXPECT_EQ(ReadNode(id), c.expected);
        }
        _QSDK_RemoveJSONNodeId(id);
    }
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0) << "staged texts are unregistered by the SDK";
}

TEST_F(NodesTest, AnIdOnTheTeamDocumentFollowsItThroughCommandsAndCacheClears)
{
    const std::string team = CreateTeam();
    // The ids are taken once and kept through all that follows: they name a place in the document,
    // not a copy of its value.
    const int64_t root = _QSDK_GetJSONDocRootId("Team", team.c_str());
    const int64_t sessions = _QSDK_GetJSONNodeIdWithKey(root, "SessionCount");
    EXPECT_EQ(_QSDK_GetJSONNode_GetInt(sessions), 0);
    Receive(Call("CommandOnApplicationBooted"));
    EXPECT_EQ(_QSDK_GetJSONNode_GetInt(sessions), 1) << "the same id reads the changed document";

    // Clearing takes the document away but not the ids: sessions reads as missing until
    // RetrieveTeamDocs loads the team again, and then gives the stored 1.
    _QSDK_ClearCachedDocs();
    EXPECT_FALSE(_QSDK_GetJSONDocRootIsLoaded("Team", team.c_str()));
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(sessions));
    Receive(Call("RetrieveTeamDocs", {Str(team)}));
    EXPECT_TRUE(_QSDK_GetJSONDocRootIsLoaded("Team", team.c_str()));
    EXPECT_EQ(_QSDK_GetJSONNode_GetInt(sessions), 1);
    _QSDK_RemoveJSONNodeId(sessions);
    _QSDK_RemoveJSONNodeId(root);
    EXPECT_FALSE(_QSDK_GetJSONDocRootIsLoaded("Team", "someone-else"));
}

// Keys given with their sizes read as their zero-terminated forms would, and a path given as steps reads
// as the same path of staged parameters.
TEST_F(NodesTest, SizedKeysAndPathsOfStepsReadAsTheirTerminatedAndStagedForms)
{
    // A key ends at its size or its first zero byte, whichever comes first: size 3 over o, zero, z
    // gives o. A null key, or a size of 0 or less, stands for the empty key, which Sample() does
    // not have.
    const struct
    {
        const char* name;
        const char* key;
        int64_t size;
        const char* terminated;
    } keys[] = {
        {"whole key", "o", 1, "o"},
        {"a view of a longer text", "oz", 1, "o"},
        {"cut at its first zero byte", "o\0z", 3, "o"},
        {"a zero byte first", "\0o", 2, ""},
        {"no size", "o", 0, ""},
        {"a negative size", "o", -4, ""},
        {"a null key", nullptr, 3, ""},
        {"a missing key", "nope", 4, "nope"},
    };
    for (const auto& c : keys)
    {
        const int64_t sized = _QSDK_GetJSONNodeIdWithSizedKey(m_Root, c.key, c.size);
        const int64_t terminated = _QSDK_GetJSONNodeIdWithKey(m_Root, c.terminated);
        EXPECT_EQ(ReadNode(sized), ReadNode(terminated)) << c.name;
        // ReadNode gives null for a missing node and for a real null alike, so validity is
        // compared as well.
        EXPECT_EQ(_QSDK_GetJSONNode_IsValid(sized), _QSDK_GetJSONNode_IsValid(terminated)) << c.name;
        EXPECT_EQ(_QSDK_GetJSONNode_HasSizedKey(m_Root, c.key, c.size),
                  _QSDK_GetJSONNode_HasKey(m_Root, c.terminated))
            << c.name;
        _QSDK_RemoveJSONNodeId(sized);
        _QSDK_RemoveJSONNodeId(terminated);
    }
    EXPECT_EQ(_QSDK_GetJSONNode_HasSizedKey(m_Root, "ozz", 1), 1);
    EXPECT_EQ(_QSDK_GetJSONNode_HasKey(m_Root, "ozz"), 0);
    EXPECT_EQ(_QSDK_GetJSONNode_HasSizedKey(m_Root + 12345, "o", 1), 0) << "an id that names no node";

    // The third field tells how to read a step: 0 takes the text as a key with the second field as
    // its size, 1 takes the second field as an index and leaves the text unread, null or not.
    const QSDK_PathStep key_o{"oz", 1, 0}, key_m{"m", 1, 0}, key_a{"a", 1, 0}, index2{nullptr, 2, 1},
        index3{"ignored", 3, 1}, cut{"o\0x", 3, 0};
    const struct
    {
        const char* name;
        std::vector<QSDK_PathStep> steps;
        std::vector<QSDK_ParamStore> (*staged)();
    } paths[] = {
        {"keys",
         {key_o, key_m},
         [] {
             return std::vector<QSDK_ParamStore>{Str("o"), Str("m")};
         }},
        {"a key and an index",
         {key_a, index2},
         [] {
             return std::vector<QSDK_ParamStore>{Str("a"), Long(2)};
         }},
        {"an index past the end",
         {key_a, index3},
         [] {
             return std::vector<QSDK_ParamStore>{Str("a"), Long(3)};
         }},
        {"a key cut at its zero byte",
         {cut, key_m},
         [] {
             return std::vector<QSDK_ParamStore>{Str("o"), Str("m")};
         }},
        {"no steps", {}, [] { return std::vector<QSDK_ParamStore>{}; }},
    };
    for (const auto& c : paths)
    {
        const int64_t stepped =
            _QSDK_GetJSONNodeIdWithPath(m_Root, c.steps.data(), static_cast<int64_t>(c.steps.size()));
        _QSDK_ClearParams();
        for (const QSDK_ParamStore& step : c.staged())
            _QSDK_AddParam(step);
        const int64_t staged = _QSDK_GetJSONNodeIdWithPreparedParams(m_Root);
        EXPECT_EQ(ReadNode(stepped), ReadNode(staged)) << c.name;
        EXPECT_EQ(_QSDK_GetJSONNode_IsValid(stepped), _QSDK_GetJSONNode_IsValid(staged)) << c.name;
        EXPECT_NE(stepped, staged) << c.name;
        _QSDK_RemoveJSONNodeId(stepped);
        _QSDK_RemoveJSONNodeId(staged);
    }
    const int64_t noSteps = _QSDK_GetJSONNodeIdWithPath(m_Root, nullptr, 5);
    EXPECT_EQ(_QSDK_GetJSONNode_GetChildCount(noSteps), 10) << "null steps are an empty path";
    _QSDK_RemoveJSONNodeId(noSteps);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 1);
}

// A tuning root's generation, asked by its key, is its own root's: it moves when that root is loaded or
// unloaded, is 0 for a key never loaded, and starts again with a restarted SDK.
TEST_F(NodesTest, ATuningGenerationIsItsOwnRootsThroughReloadsAndRestarts)
{
    // Given back before the restarts below, so that no id of the earlier SDK is left for
    // TearDown().
    _QSDK_RemoveJSONNodeId(m_Root);
    m_Root = -1;
    const std::filesystem::path tuning = m_Dir / "tuning";
    std::filesystem::create_directories(tuning);
    // The temporary stream closes the file at the end of the statement, so it is complete before
    // the tuning is read.
    std::ofstream(tuning / "first.json") << R"({"k": 1})";
    std::ofstream(tuning / "second.json") << R"({"k": 2})";
    QSDKTest_SetTuningFolder(tuning.string().c_str());
    const auto generations = [&]
    {
        // Runs the script anew each time, so that the function is there after a Restart() too. The
        // answer is an array: the generations of first, second and third, then the list of loaded
        // keys.
        Run(R"(
import _qsdk

@qsdk.function
def Generations():
    return [_qsdk.tuning_generation(key) for key in ("first", "second", "third")] + [_qsdk.tuning_keys()]
)");
        const int64_t answer = Call("Generations").value;
        Json read = ReadNode(answer);
        _QSDK_RemoveJSONNodeId(answer);
        return read;
    };
    Restart();
    Receive(Call("RetrieveTuning"));
    const Json loaded = generations();
    EXPECT_GT(loaded[0].get<int64_t>(), 0);
    EXPECT_EQ(loaded[2], 0) << "a key never loaded";
    EXPECT_EQ(loaded[3], Json::array({"first", "second"}));

    // "first" changes, "second" goes, "third" comes: each moves on its own.
    std::ofstream(tuning / "first.json") << R"({"k": 3})";
    std::filesystem::remove(tuning / "second.json");
    std::ofstream(tuning / "third.json") << R"({"k": 4})";
    Receive(Call("RetrieveTuning"));
    Receive(Call("RetrieveTuning"));
    std::ofstream(tuning / "third.json") << R"({"k": 5})";
    Receive(Call("RetrieveTuning"));
    // Compared with the numbers from before the changes. A root that is gone keeps its generation,
    // and its unloading moves it by one.
    const Json changed = generations();
    EXPECT_EQ(changed[0], loaded[0].get<int64_t>() + 2) << "reloaded twice";
    EXPECT_EQ(changed[1], loaded[1].get<int64_t>() + 1) << "unloaded once";
    EXPECT_GT(changed[2].get<int64_t>(), 0);
    EXPECT_EQ(changed[3], Json::array({"first", "third"})) << "loaded roots, in the order of their keys";

    Restart();
    const Json restarted = generations();
    EXPECT_EQ(restarted, Json::array({0, 0, 0, Json::array()})) << "nothing loaded yet after a restart";
    Receive(Call("RetrieveTuning"));
    const Json reloaded = generations();
    // Counting starts over, so one load gives first the number it had after the earlier restart,
    // and third, loaded once too, the same.
    EXPECT_EQ(reloaded[0], loaded[0]);
    EXPECT_EQ(reloaded[1], 0) << "no longer in the tuning";
    EXPECT_EQ(reloaded[2], loaded[0]);
    const int64_t first = _QSDK_GetJSONTuningRootId("first");
    EXPECT_EQ(_QSDK_GetJSONNode_GetInt(_QSDK_GetJSONNodeIdWithKey(first, "k")), 3);
    // Removing the file and loading again unloads the root: the id taken above stops naming a
    // node, and the generation moves by one.
    std::filesystem::remove(tuning / "first.json");
    Receive(Call("RetrieveTuning"));
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(first)) << "the restarted SDK's root is the one unloaded";
    EXPECT_EQ(generations()[0], reloaded[0].get<int64_t>() + 1);
    QSDKTest_SetTuningFolder(nullptr);
}

// The team's "Play" part set to a given shape by a command.
constexpr const char* PlayScript = R"PY(
import json

@qsdk.command
def CommandSetPlay(text):
    qsdk.team()["Play"] = json.loads(text)

@qsdk.function
def ScriptTeam():
    return json.dumps(qsdk.team())
)PY";

// Sets up a team whose Play part the tests can replace. No node id is held by the fixture, so here
// the live count has to come back to 0.
class HeldNodesTest : public SdkFixture
{
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        m_Team = CreateTeam();
        Run(PlayScript);
    }
    void SetPlay(const std::string& text) { Receive(Call("CommandSetPlay", {Str(text)})); }
    // Comes back as JSON text and not as a node, so the expected document does not depend on the
    // node reads under test.
    Json ScriptTeam() { return Json::parse(Receive(Call("ScriptTeam")).text); }

    std::string m_Team;
};

// The node at a path of keys (texts) and indexes (numbers), or null.
const Json* At(const Json& root, const Json& path)
{
    // An empty path gives the root. The pointer leads into root and holds until that Json is
    // changed or replaced.
    const Json* node = &root;
    for (const Json& step : path)
    {
        if (step.is_string())
        {
            // Asked first, because operator[] on a const Json requires the key to be there. A key
            // on an array, or an index on an object, names nothing.
            if (!node->is_object() || !node->contains(step.get<std::string>()))
                return nullptr;
            node = &(*node)[step.get<std::string>()];
        }
        else
        {
            const auto index = step.get<int64_t>();
            // The sign is tested before the cast, which would turn -1 into a huge index.
            if (!node->is_array() || index < 0 || static_cast<size_t>(index) >= node->size())
                return nullptr;
            node = &(*node)[static_cast<size_t>(index)];
        }
    }
    return node;
}

// Ids looked up from ids looked up before, by key, index and path, given back in any order (a parent before
// its children, ids reused), with the document changed under them: each held id reads what its path names
// in the document the script holds now, as a fresh walk from the root would find it.
TEST_F(HeldNodesTest, EveryHeldIdReadsItsPathThroughLookupsGiveBacksAndChanges)
{
    // The same letters come back with other kinds: Play.a.b is an array in the first two shapes
    // and is missing in the third, where a is the number 5. A held path thus comes and goes as the
    // shape changes.
    const char* const shapes[] = {
        R"({"a": {"b": [1, {"c": "x"}, [7]], "d": 2}, "e": [10, {"a": 3}]})",
        R"({"a": {"b": [{"c": "y"}], "c": [4]}, "e": []})",
        R"({"a": 5, "b": {"a": {"b": "deep"}}})",
        R"({"e": [[1, 2], {"b": [3]}], "a": {"d": {"c": 1}}})",
    };
    const char* const keys[] = {"Play", "a", "b", "c", "d", "e", ""};
    // An id with the path from the team's root that it was looked up by; the path is what tells
    // the expected value.
    struct Held
    {
        int64_t id;
        Json path;
    };
    std::mt19937 rng(20240612);
    SetPlay(shapes[0]);
    // The reference copy; it must be read again after each SetPlay(), or the checks compare with
    // an old document.
    Json team = ScriptTeam();
    std::vector<Held> held{{_QSDK_GetJSONDocRootId("Team", m_Team.c_str()), Json::array()}};
    // Mostly a step to a node that is there now, sometimes one to a node that is not.
    const auto randomStep = [&](Json& path)
    {
        const Json* node = At(team, path);
        // At the root, 7 of 8 steps go to Play, the part that changes. Elsewhere 4 of 5 go to a
        // child that exists. What remains is an index from 0 to 2 in a third of the cases and an
        // entry of keys in the rest, there or not.
        if (path.empty() && rng() % 8 != 0)
            path.push_back("Play");
        else if (node != nullptr && node->is_object() && !node->empty() && rng() % 5 != 0)
            path.push_back(std::next(node->begin(), static_cast<std::ptrdiff_t>(rng() % node->size())).key());
        else if (node != nullptr && node->is_array() && !node->empty() && rng() % 5 != 0)
            path.push_back(static_cast<int64_t>(rng() % node->size()));
        else if (rng() % 3 == 0)
            path.push_back(static_cast<int64_t>(rng() % 3));
        else
            path.push_back(keys[rng() % std::size(keys)]);
    };
    for (int op = 0; op < 1500; ++op)
    {
        // Of 20 draws, 0 to 10 look up, 11 to 16 give an id back and 17 to 19 change the document.
        // With 40 ids held each draw gives one back, and with none held each looks up, starting
        // from a new root id.
        const unsigned kind = rng() % 20;
        if (held.empty() || (kind < 11 && held.size() < 40))
        {
            if (held.empty())
                held.push_back({_QSDK_GetJSONDocRootId("Team", m_Team.c_str()), Json::array()});
            // Mostly from a node that is there now.
            std::vector<const Held*> present;
            for (const Held& node : held)
                if (At(team, node.path) != nullptr)
                    present.push_back(&node);
            // A copy, since present points into held and the push_back at the end of the lookup
            // may move its elements.
            const Held from = !present.empty() && rng() % 5 != 0 ? *present[rng() % present.size()]
                                                                 : held[rng() % held.size()];
            Json path = from.path;
            int64_t id = 0;
            if (kind % 3 == 0)
            {
                // A path of steps, or of staged parameters.
                const size_t count = rng() % 4;
                std::vector<QSDK_PathStep> steps;
                std::vector<std::string> texts;
                // The steps point at the characters in texts. Without the room reserved, a
                // push_back could move the strings and leave earlier steps pointing at bytes that
                // are gone.
                texts.reserve(count);
                _QSDK_ClearParams();
                for (size_t i = 0; i < count; ++i)
                {
                    randomStep(path);
                    const Json& step = path.back();
                    if (step.is_string())
                    {
                        texts.push_back(step.get<std::string>());
                        steps.push_back({texts.back().data(), static_cast<int64_t>(texts.back().size()), 0});
                        _QSDK_AddParam(Str(texts.back()));
                    }
                    else
                    {
                        steps.push_back({nullptr, step.get<int64_t>(), 1});
                        _QSDK_AddParam(Long(step.get<int64_t>()));
                    }
                }
                // Either form must name the same node, so chance picks one. With a count of 0 both
                // give a new id for the starting node.
                id = rng() % 2 == 0
                         ? _QSDK_GetJSONNodeIdWithPath(from.id, steps.data(), static_cast<int64_t>(count))
                         : _QSDK_GetJSONNodeIdWithPreparedParams(from.id);
                // The list was filled even when the step array was used; cleared, it cannot join a
                // later path.
                _QSDK_ClearParams();
            }
            else
            {
                randomStep(path);
                const Json& step = path.back();
                // An index step has one entry point; a key is sent terminated or sized, by kind.
                // The strings made by get() live until the call is over, so their pointers hold.
                if (step.is_number())
                    id = _QSDK_GetJSONNodeIdWithIndex(from.id, step.get<int64_t>());
                else if (kind % 3 == 1)
                    id = _QSDK_GetJSONNodeIdWithKey(from.id, step.get<std::string>().c_str());
                else
                    id =
                        _QSDK_GetJSONNodeIdWithSizedKey(from.id, step.get<std::string>().data(),
                                                        static_cast<int64_t>(step.get<std::string>().size()));
            }
            held.push_back({id, path});
        }
        else if (kind < 17 || held.size() >= 40)
        {
            // Any id may go, also one that others were looked up from; those must go on reading.
            const size_t at = rng() % held.size();
            _QSDK_RemoveJSONNodeId(held[at].id);
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
        }
        else
        {
            SetPlay(shapes[rng() % std::size(shapes)]);
            team = ScriptTeam();
        }
        ASSERT_EQ(QSDKTest_LiveNodeCount(), static_cast<int64_t>(held.size())) << "op " << op;
        // In any order: a node read before the node it was looked up from must not find a stale one.
        std::vector<Held> order = held;
        std::shuffle(order.begin(), order.end(), rng);
        for (const Held& node : order)
        {
            const Json* expected = At(team, node.path);
            ASSERT_EQ(_QSDK_GetJSONNode_IsValid(node.id) != 0, expected != nullptr)
                << "op " << op << ", path " << node.path.dump();
            // The whole team is read once, at the end.
            if (expected != nullptr && !node.path.empty())
            {
                ASSERT_EQ(ReadNode(node.id), *expected) << "op " << op << ", path " << node.path.dump();
            }
        }
    }
    // Ids of the root were checked for validity alone in the loop; here they are compared with the
    // whole team, and all ids go back.
    for (const Held& node : held)
    {
        if (node.path.empty())
        {
            EXPECT_EQ(ReadNode(node.id), team);
        }
        _QSDK_RemoveJSONNodeId(node.id);
    }
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 0);
}
}
}
