// Calls of script functions and methods by name, with every kind of argument and answer.
#include <bit>

#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

// Defines small Python functions and classes in the running script, calls them by name from native
// code, and compares the type and value that come back with what Python held. Text and node
// answers arrive as ids, which Receive turns into content and releases, so the live string and
// node counts have to be zero once the answers are read. A call that fails answers undefined and
// adds one report to m_Host.errors. The tests therefore clear that list before an expected failure
// and count it afterwards.
class CallsTest : public SdkFixture {};

TEST_F(CallsTest, ArgumentsOfEveryKindReachTheScriptAsPythonValues)
{
    Run(R"(
@qsdk.function
def Describe(*args):
    return [[type(a).__name__, a if not isinstance(a, qsdk.ScriptObject) else "object"] for a in args]

class Manager(qsdk.ScriptObject):
    pass

_m = Manager()

@qsdk.function
def GetManager():
    return _m

@qsdk.function
def GetTable():
    return {"b": 2, "a": [1, "x"]}
)");
    const QSDK_ParamStore manager = Call("GetManager");
    ASSERT_EQ(manager.type, QSDK_PARAM_QSDKOBJECT);
    const QSDK_ParamStore table = Call("GetTable");
    ASSERT_EQ(table.type, QSDK_PARAM_JSONNODE);

    // Both rounds send the same six values. The round of eight adds two edge cases: an empty text,
    // which has to arrive as an empty str, and node id -1, which has to arrive as None.
    for (const int count : {6, 8}) {
        std::vector<QSDK_ParamStore> args = {Long(-5), Double(2.5), Str("héllo"), Node(table.value),
                                             Object(manager.value), Undefined()};
        if (count == 8) {
            args.push_back(Str(""));
            args.push_back(Node(-1));
        }
        // Describe answers [type name, value] pairs, so a number that arrives with the wrong
        // Python type fails even if its value is equal. The script object is replaced by the word
        // "object" to keep the answer plain JSON.
        const Value answer = Receive(Call("Describe", args));
        Json expected = Json::array({Json::array({"int", -5}), Json::array({"float", 2.5}),
                                     Json::array({"str", "héllo"}),
                                     Json::array({"dict", Json::parse(R"({"b": 2, "a": [1, "x"]})")}),
                                     Json::array({"Manager", "object"}), Json::array({"NoneType", nullptr})});
        if (count == 8) {
            expected.push_back(Json::array({"str", ""}));
            expected.push_back(Json::array({"NoneType", nullptr}));
        }
        EXPECT_EQ(answer.node, expected) << count << " arguments";
    }
    // The table argument was copied: the caller's id is still its own.
    EXPECT_TRUE(_QSDK_GetJSONNode_IsObject(table.value));
    // Passing the node did not give it up, so the test still has to release it. Without this line
    // the node count below would not be zero.
    _QSDK_RemoveJSONNodeId(table.value);
    ExpectNoErrors();
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 0);
}


// One row for each key of the script's Answer table. Undefined answers are compared by their raw
// wire value, hence expected 0 there; reportsError then tells a plain None (no report) from a
// value that could not be converted (one report).
struct AnswerCase {
    const char* kind;
    int64_t type;
    Json expected;      // the decoded answer: number, text or node
    bool reportsError;
};

TEST_F(CallsTest, AnswersMapToWireValuesByPythonType)
{
    Run(R"(
@qsdk.function
def Answer(kind):
    return {"int": 42, "float": 1.5, "str": "text", "empty": "", "true": True, "false": False,
            "dict": {"z": 1, "a": [1, 2]}, "list": [1, "2"], "tuple": (3,), "none": None,
            "big": 2 ** 70, "bad": object(), "nested_bad": {"x": object()}}[kind]
)");
    // Python bools have no wire type of their own and come as long 1 or 0, and a tuple comes as a
    // JSON array. 2 ** 70 exceeds 64 bits, so it falls back to a double; as a power of two it is
    // exact there, which makes plain equality valid. An unconvertible object fails the answer at
    // the top level and also inside a dict.
    const AnswerCase cases[] = {
        {"int", QSDK_PARAM_LONG, 42, false},
        {"float", QSDK_PARAM_DOUBLE, 1.5, false},
        {"str", QSDK_PARAM_STRING, "text", false},
        {"empty", QSDK_PARAM_STRING, "", false},
        {"true", QSDK_PARAM_LONG, 1, false},
        {"false", QSDK_PARAM_LONG, 0, false},
        {"dict", QSDK_PARAM_JSONNODE, Json::parse(R"({"z": 1, "a": [1, 2]})"), false},
        {"list", QSDK_PARAM_JSONNODE, Json::parse(R"([1, "2"])"), false},
        {"tuple", QSDK_PARAM_JSONNODE, Json::parse("[3]"), false},
        {"none", QSDK_PARAM_UNDEFINED, 0, false},
        {"big", QSDK_PARAM_DOUBLE, 1180591620717411303424.0, false},
        {"bad", QSDK_PARAM_UNDEFINED, 0, true},
        {"nested_bad", QSDK_PARAM_UNDEFINED, 0, true},
    };
    for (const AnswerCase& c : cases) {
        m_Host.errors.clear();
        // The wire value is kept beside the received one because the checks below still need its
        // raw type and value after Receive has consumed the id.
        const QSDK_ParamStore wire = Call("Answer", {Str(c.kind)});
        ASSERT_EQ(wire.type, c.type) << c.kind;
        const Value answer = Receive(wire);
        Json decoded;
        switch (wire.type) {
        case QSDK_PARAM_LONG: decoded = wire.value; break;
        // A double travels as its bit pattern in the 64-bit integer field. A numeric cast would
        // turn the bits of 1.5 into a huge number.
        case QSDK_PARAM_DOUBLE: decoded = std::bit_cast<double>(wire.value); break;
        case QSDK_PARAM_STRING: decoded = answer.text; break;
        case QSDK_PARAM_JSONNODE: decoded = answer.node; break;
        default: decoded = wire.value; break;
        }
        EXPECT_EQ(decoded, c.expected) << c.kind;
        if (c.type == QSDK_PARAM_STRING && std::string(c.kind) == "empty") {
            EXPECT_EQ(wire.value, 0) << "an empty text is never registered";
        }
        EXPECT_EQ(m_Host.errors.size(), c.reportsError ? 1u : 0u) << c.kind;
    }
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 0);
}

TEST_F(CallsTest, ScriptObjectsKeepTheirHandleAndAnswerPublicMethodsOnly)
{
    Run(R"(
class Counter(qsdk.ScriptObject):
    def __init__(self):
        self.total = 0
    def add(self, *amounts):
        self.total += sum(amounts)
        return self.total
    def fail(self):
        raise KeyError("missing")
    def _secret(self):
        return "hidden"

_a, _b = Counter(), Counter()

@qsdk.function
def GetCounter(which):
    return _a if which == "a" else _b
)");
    // The value of an object answer is its handle: not zero, different for two objects, and the
    // same each time the same Python object is answered.
    const int64_t a = Call("GetCounter", {Str("a")}).value;
    const int64_t b = Call("GetCounter", {Str("b")}).value;
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Call("GetCounter", {Str("a")}).value, a);

    // The totals build on each other, so the order of these calls matters: 0, then 2, then 2 + 3 =
    // 5, then 5 + 5 = 10. The separate total of b shows that the handle selects the instance.
    EXPECT_EQ(CallMethod(a, "add").value, 0);
    EXPECT_EQ(CallMethod(a, "add", {Long(2)}).value, 2);
    EXPECT_EQ(CallMethod(a, "add", {Long(1), Long(1), Long(1)}).value, 5);
    EXPECT_EQ(CallMethod(a, "add", {Long(1), Long(1), Long(1), Long(1), Long(1)}).value, 10) << "staged form";
    EXPECT_EQ(CallMethod(b, "add", {Long(7)}).value, 7) << "objects keep their own state";
    ExpectNoErrors();

    struct Refused {
        int64_t handle;
        const char* method;
        const char* reportHas;
    };
    // _secret does exist on the class, so its refusal comes from the leading underscore and not
    // from a missing name. The method fail is found and run, and its exception is what gets
    // reported. The last two rows use a real method name, so only the handle can be at fault.
    const Refused refused[] = {
        {a, "_secret", "public method"},
        {a, "nothing", "has no method \"nothing\""},
        {a, "fail", "raised KeyError"},
        {0, "add", "no known script object"},
        {987654, "add", "no known script object"},
    };
    for (const Refused& r : refused) {
        m_Host.errors.clear();
        const QSDK_ParamStore answer = CallMethod(r.handle, r.method);
        EXPECT_EQ(answer.type, QSDK_PARAM_UNDEFINED) << r.method;
        // This has to stop the test on a mismatch, because the next line reads errors[0].
        ASSERT_EQ(m_Host.errors.size(), 1u) << r.method;
        EXPECT_NE(m_Host.errors[0].message.find(r.reportHas), std::string::npos) << m_Host.errors[0].message;
    }
}

TEST_F(CallsTest, AScriptExceptionIsReportedWithItsTracebackAndAnswersUndefined)
{
    Run(R"(
def _inner(value):
    raise ValueError("bad input %s" % value)

@qsdk.function
def Boom(value):
    _inner(value)
)");
    const QSDK_ParamStore answer = Call("Boom", {Long(3)});
    EXPECT_EQ(answer.type, QSDK_PARAM_UNDEFINED);
    EXPECT_EQ(answer.value, 0);
    ASSERT_EQ(m_Host.errors.size(), 1u);
    const ErrorReport& report = m_Host.errors[0];
    // The flags are compared whole, so an extra flag, such as the one for a failed command, would
    // fail here too.
    EXPECT_EQ(report.flags, static_cast<uint32_t>(QSDK_ERROR_MAIN_THREAD | QSDK_ERROR_SCRIPT));
    EXPECT_NE(report.message.find("Script function \"Boom\" raised ValueError: bad input 3"), std::string::npos)
        << report.message;
    EXPECT_NE(report.native.find("_QSDK_CallFunction1"), std::string::npos) << report.native;
    EXPECT_NE(report.script.find("Traceback"), std::string::npos) << report.script;
    EXPECT_NE(report.script.find("_inner"), std::string::npos) << report.script;
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0) << "the game unregistered the three texts of the report";

    m_Host.errors.clear();
    EXPECT_EQ(Call("NoSuchFunction").type, QSDK_PARAM_UNDEFINED);
    ASSERT_EQ(m_Host.errors.size(), 1u);
    EXPECT_NE(m_Host.errors[0].message.find("\"NoSuchFunction\" does not exist"), std::string::npos);

    m_Host.errors.clear();
    // The staged calls take the function name, or the object and method name, from the parameter
    // list. Here the first has no name at all and the second only an object. The list is cleared
    // before each so that nothing staged earlier can fill the gap.
    _QSDK_ClearParams();
    EXPECT_EQ(_QSDK_CallFunctionN().type, QSDK_PARAM_UNDEFINED);
    _QSDK_ClearParams();
    _QSDK_AddParam(Object(1));
    EXPECT_EQ(_QSDK_CallMethodN().type, QSDK_PARAM_UNDEFINED);
    // The list is not cleared between the two calls, so it holds one report from each.
    EXPECT_EQ(m_Host.errors.size(), 2u);
}

}
}
