// Node ids of the document store: fresh per lookup, reads of missing nodes and wrong kinds, keys, texts,
// paths, and ids that follow their document.
#include <cmath>
#include <cstdio>

#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

class NodesTest : public SdkFixture {
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        Run(R"(
@qsdk.function
def Sample():
    return {"i": 5, "f": 2.75, "neg": -2.7, "b": True, "s": "h\u00e9llo\u4e16\u754c!", "n": None,
            "a": [10, 20, 30], "o": {"z": 1, "a": 2, "m": 3}, "zero": 0, "big": 1e300}
)");
        const QSDK_ParamStore sample = Call("Sample");
        ASSERT_EQ(sample.type, QSDK_PARAM_JSONNODE);
        m_Root = sample.value;
    }
    void TearDown() override
    {
        _QSDK_RemoveJSONNodeId(m_Root);
        SdkFixture::TearDown();
    }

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
    const int64_t reused = _QSDK_GetJSONNodeIdWithKey(m_Root, "a");
    EXPECT_NE(reused, first) << "ids are never handed out twice";
    EXPECT_FALSE(_QSDK_GetJSONNode_IsArray(first));
    _QSDK_RemoveJSONNodeId(second);
    _QSDK_RemoveJSONNodeId(reused);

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
    std::fill(std::begin(buffer), std::end(buffer), uint8_t{0xEE});
    _QSDK_GetJSONNode_GetKeys(object, buffer, 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 7), std::string("z a m\0\0", 7));
    EXPECT_EQ(buffer[7], 0xEE) << "nothing is written past the size";
    _QSDK_GetJSONNode_GetKeys(object, buffer, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "z a");
    EXPECT_EQ(_QSDK_GetJSONNode_GetKeysBufferSize(m_Root + 12345), 0);
    _QSDK_RemoveJSONNodeId(object);

    const int64_t text = _QSDK_GetJSONNodeIdWithKey(m_Root, "s");
    EXPECT_EQ(_QSDK_GetJSONNode_GetStringBufferSize(text), 13) << "bytes, not characters";
    _QSDK_RemoveJSONNodeId(text);
}

TEST_F(NodesTest, PathsOfKeysAndIndexesUseTheStagedParameters)
{
    struct PathCase {
        std::vector<QSDK_ParamStore> (*steps)();
        Json expected;
    };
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
    const int64_t root = _QSDK_GetJSONDocRootId("Team", team.c_str());
    const int64_t sessions = _QSDK_GetJSONNodeIdWithKey(root, "SessionCount");
    EXPECT_EQ(_QSDK_GetJSONNode_GetInt(sessions), 0);
    Receive(Call("CommandOnApplicationBooted"));
    EXPECT_EQ(_QSDK_GetJSONNode_GetInt(sessions), 1) << "the same id reads the changed document";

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

}
}
