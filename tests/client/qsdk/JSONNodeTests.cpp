#include "support/ClientTestSession.h"

#include "qsdk/JSONNode.h"
#include "qsdk/JSONNodeBody.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKException.h"

#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using QSDK::JSONNode;

// A small document answered by a script function, so that every read goes through the real store.
constexpr const char* FixtureScript = R"(
import qsdk

@qsdk.function
def TestDocument():
    return {
        "a": {"b": [10, 20, {"c": "x"}]},
        "int": 3,
        "dbl": 2.5,
        "flag": True,
        "nothing": None,
        "utf8": "\u00fc\u20acabc",
        "long_text": "L" * 1000,
        "short_text": "ab",
        "two_keys": {"k1": 1, "k2": 2},
        "empty_key": {"a": 1, "": 2, "b": 3},
        "empty_object": {},
    }

@qsdk.function
def DeepDocument(depth):
    value = "bottom"
    for _ in range(depth):
        value = [value]
    return {"deep": value}
)";

class JSONNodeTest : public MarqueeTest::ClientTest
{
protected:
    void SetUp() override
    {
        MarqueeTest::ClientTest::SetUp();
        MarqueeTest::ClientTestSession::RunScript(FixtureScript);
    }

    static JSONNode Document() { return QSDK::Plugin::CallQSDKFunction("TestDocument").GetJSONNode(); }

    // Frames until every ended handle has given its id back.
    void Settle() { Session().PumpFrames(1); }
};

TEST_F(JSONNodeTest, NavigationAlwaysGivesAHandleAndReadsAskTheStore)
{
    JSONNode doc = Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.Get("int").GetLong(), 3);
    EXPECT_TRUE(doc.Get("int").IsLong());
    EXPECT_TRUE(doc.Get("int").IsNumber());
    EXPECT_DOUBLE_EQ(doc.Get("dbl").GetDouble(), 2.5);
    EXPECT_TRUE(doc.Get("flag").GetBool());
    EXPECT_TRUE(doc.Get("nothing").IsNull());
    EXPECT_EQ(doc.Get("a").Get("b").GetChildCount(), 3);
    EXPECT_EQ(doc.Get("a").Get("b").Get(1).GetLong(), 20);
    EXPECT_TRUE(doc.HasKey("two_keys"));
    EXPECT_FALSE(doc.HasKey("missing"));

    JSONNode missing = doc.Get("missing");
    ASSERT_NE(missing, nullptr) << "a missing key still gives a handle";
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(missing.Get("deeper").IsValid()) << "a lookup from a handle without a node gives one too";
    EXPECT_FALSE(doc.Get("a").Get("b").Get(7).IsValid());
}

TEST_F(JSONNodeTest, PathsSendKeysAndThirtyTwoBitIndexesOnly)
{
    JSONNode doc = Document();
    EXPECT_EQ(doc.Get({"a", "b", 2, "c"}).GetString(), "x");
    EXPECT_EQ(doc.Get({"a", "b", std::int64_t{2}, 0.5, "c"}).IsValid(), false)
        << "the 64-bit integer and the double send nothing, so the path is a.b.c";
    EXPECT_EQ(doc.Get({"a", std::int64_t{0}, "b"}).GetChildCount(), 3);
    JSONNode same = doc.Get({});
    EXPECT_TRUE(same.IsObject()) << "an empty path still asks, and names the node itself";
    EXPECT_NE(same.GetId(), doc.GetId());
    EXPECT_FALSE(doc.Get({"", "a"}).IsValid()) << "an empty key is a key like any other";
}

// A key is a view of the caller's text: only its own characters are sent, up to a zero byte as a
// terminated copy of it would end there.
TEST_F(JSONNodeTest, KeysAreSentByTheirOwnLengthAndPathsOfAnyLength)
{
    JSONNode doc = Document();
    const std::string_view longer = "int_and_more";
    EXPECT_EQ(doc.Get(longer.substr(0, 3)).GetLong(), 3);
    EXPECT_FALSE(doc.Get(longer).IsValid());
    EXPECT_EQ(doc.Get(std::string_view("int\0zz", 6)).GetLong(), 3) << "the key ends at its zero byte";
    EXPECT_TRUE(doc.HasKey(std::string_view("flagpole", 4)));
    EXPECT_FALSE(doc.HasKey(std::string_view("flagpole", 5)));
    EXPECT_EQ(doc.Get({std::string_view("abc", 1), std::string_view("bz", 1), 1}).GetLong(), 20);

    const JSONNode deep = QSDK::Plugin::CallQSDKFunction("DeepDocument", std::int64_t{20}).GetJSONNode();
    std::vector<JSONNode::PathElement> path{"deep"};
    for (int i = 0; i < 20; ++i)
        path.emplace_back(0);
    EXPECT_EQ(deep.Get(std::span<const JSONNode::PathElement>(path)).GetString(), "bottom")
        << "a path of more steps than are sent in place";
    path.emplace_back(0);
    EXPECT_FALSE(deep.Get(std::span<const JSONNode::PathElement>(path)).IsValid());
    path.back() = JSONNode::PathElement(std::int64_t{0});
    EXPECT_EQ(deep.Get(std::span<const JSONNode::PathElement>(path)).GetString(), "bottom")
        << "an element that sends nothing is left out of a long path too";
}

TEST_F(JSONNodeTest, TextsAreDecodedByTheirOwnLengthThroughOneSharedBuffer)
{
    JSONNode doc = Document();
    EXPECT_EQ(doc.Get("long_text").GetString(), std::string(1000, 'L'));
    EXPECT_EQ(doc.Get("short_text").GetString(), "ab")
        << "a shorter text after a longer one reads only its bytes";
    const std::string utf8 = doc.Get("utf8").GetString();
    EXPECT_EQ(utf8, "\xC3\xBC\xE2\x82\xAC"
                    "abc");
    EXPECT_EQ(utf8.size(), 8u) << "five characters, eight bytes";
    EXPECT_EQ(doc.Get("missing").GetString(), "");
}

TEST_F(JSONNodeTest, KeysSplitAtEveryBlank)
{
    JSONNode doc = Document();
    EXPECT_EQ(doc.Get("two_keys").GetKeys(), (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(doc.Get("empty_key").GetKeys(), (std::vector<std::string>{"a", "", "b"}))
        << "two blanks in a row give an empty key";
    EXPECT_TRUE(doc.Get("empty_object").GetKeys().empty());
    EXPECT_TRUE(doc.Get("missing").GetKeys().empty());
}

TEST_F(JSONNodeTest, CheckedConversionsTestTheKindFirst)
{
    JSONNode doc = Document();
    EXPECT_EQ(doc.Get("int").ConvertToLong(), 3);
    EXPECT_DOUBLE_EQ(doc.Get("dbl").ConvertToDouble(), 2.5);
    EXPECT_TRUE(doc.Get("flag").ConvertToBool());
    EXPECT_EQ(doc.Get("short_text").ConvertToString(), "ab");
    struct Failure
    {
        const char* Key;
        std::function<void(const JSONNode&)> Convert;
        const char* Message;
    };
    const Failure failures[] = {
        {"int", [](const JSONNode& n) { n.ConvertToDouble(); },
         "JSONNode invalid implicit conversion to 'double'"},
        {"dbl", [](const JSONNode& n) { n.ConvertToLong(); },
         "JSONNode invalid implicit conversion to 'long'"},
        {"int", [](const JSONNode& n) { n.ConvertToString(); },
         "JSONNode invalid implicit conversion to 'string'"},
        {"short_text", [](const JSONNode& n) { n.ConvertToBool(); },
         "JSONNode invalid implicit conversion to 'bool'"},
    };
    for (const Failure& f : failures)
    {
        try
        {
            f.Convert(doc.Get(f.Key));
            ADD_FAILURE() << f.Message << " was not raised";
        }
        catch (const QSDK::QSDKException& e)
        {
            EXPECT_STREQ(e.what(), f.Message);
        }
    }
}

TEST_F(JSONNodeTest, EveryLookupOwnsAFreshIdThatIsGivenBackOnceAtTheNextTick)
{
    Settle();
    const std::int64_t baseline = QSDKTest_LiveNodeCount();
    {
        JSONNode doc = Document();
        JSONNode first = doc.Get("a");
        JSONNode second = doc.Get("a");
        EXPECT_NE(first.GetId(), second.GetId()) << "ids are never shared";
        JSONNode copy = first;
        EXPECT_EQ(copy.GetId(), first.GetId()) << "a copy shares the handle";
        EXPECT_EQ(QSDKTest_LiveNodeCount(), baseline + 3);
    }
    EXPECT_EQ(JSONNode::UnusedReferenceCount(), 3u) << "ended handles wait for the tick";
    EXPECT_EQ(QSDKTest_LiveNodeCount(), baseline + 3) << "nothing is released outside the tick";
    Settle();
    EXPECT_EQ(JSONNode::UnusedReferenceCount(), 0u);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), baseline);
}

TEST_F(JSONNodeTest, AHandleEndedOnAnotherThreadIsReleasedOnTheMainThread)
{
    Settle();
    const std::int64_t baseline = QSDKTest_LiveNodeCount();
    JSONNode doc = Document();
    std::thread worker([moved = std::move(doc)]() mutable { moved = nullptr; });
    worker.join();
    EXPECT_EQ(JSONNode::UnusedReferenceCount(), 1u);
    Settle();
    EXPECT_EQ(QSDKTest_LiveNodeCount(), baseline);
}

// Workers drop their copies while the main thread keeps looking up, reading and ticking: the main
// thread queues and pools without a lock, the workers under it, and every id is given back once.
TEST_F(JSONNodeTest, HandlesEndedOnWorkersWhileTheMainThreadReadsAreEachReleasedOnce)
{
    Settle();
    const std::int64_t baseline = QSDKTest_LiveNodeCount();
    JSONNode doc = Document();
    constexpr int Workers = 3;
    constexpr int PerWorker = 400;
    std::vector<std::vector<JSONNode>> handed(Workers);
    for (std::vector<JSONNode>& handles : handed)
        for (int i = 0; i < PerWorker; ++i)
            handles.push_back(doc.Get("a"));
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (std::vector<JSONNode>& handles : handed)
    {
        workers.emplace_back(
            [&go, moved = std::move(handles)]() mutable
            {
                while (!go)
                {
                }
                while (!moved.empty())
                    moved.pop_back();
            });
    }
    go = true;
    std::int64_t sum = 0;
    for (int i = 0; i < 2000; ++i)
    {
        sum += doc.Get("int").GetLong();
        if (i % 100 == 0)
            JSONNode::ReleaseUnusedReferences();
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(sum, 2000 * 3);
    doc = nullptr;
    EXPECT_EQ(JSONNode::UnusedReferenceCount(), static_cast<std::size_t>(QSDKTest_LiveNodeCount() - baseline))
        << "every live id is waiting for the tick";
    Settle();
    EXPECT_EQ(JSONNode::UnusedReferenceCount(), 0u);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), baseline);
}

TEST_F(JSONNodeTest, AtMostAThousandSpareHandlesWaitInThePool)
{
    JSONNode doc = Document();
    {
        std::vector<JSONNode> many;
        for (int i = 0; i < 1200; ++i)
            many.push_back(doc.Get("int"));
    }
    EXPECT_EQ(Vantor::StaticObjectPool::Size<QSDK::detail::JSONNodeBody>(), 1000);
    Settle();
    EXPECT_EQ(doc.Get("int").GetLong(), 3) << "handles taken from a full pool work as new ones";
}

TEST_F(JSONNodeTest, RootsOfTuningAndOfTheTeamDocument)
{
    EXPECT_TRUE(JSONNode::GetJSONTuningRoot("game").IsObject());
    EXPECT_FALSE(JSONNode::GetJSONTuningRoot("no_such_root").IsValid());
    EXPECT_TRUE(JSONNode::IsJSONDocRootLoaded("Team", Session().GetTeamId()));
    EXPECT_TRUE(JSONNode::GetJSONDocRoot("Team", Session().GetTeamId()).IsObject());
    EXPECT_FALSE(JSONNode::IsJSONDocRootLoaded("Team", "someone-else"));

    // Names are views: only their own characters name the root, short or long.
    const std::string teamAndMore = Session().GetTeamId() + "-and-more";
    const std::string_view team = std::string_view(teamAndMore).substr(0, Session().GetTeamId().size());
    EXPECT_TRUE(JSONNode::IsJSONDocRootLoaded(std::string_view("Teamwork", 4), team));
    EXPECT_TRUE(JSONNode::GetJSONDocRoot(std::string_view("Teamwork", 4), team).IsObject());
    EXPECT_TRUE(JSONNode::GetJSONTuningRoot(std::string_view("gameplay", 4)).IsObject());
    EXPECT_FALSE(JSONNode::GetJSONTuningRoot(std::string(200, 'g')).IsValid());
    EXPECT_FALSE(JSONNode::IsJSONDocRootLoaded("Team", Session().GetTeamId() + std::string(100, 'x')));
}

TEST_F(JSONNodeTest, TextFormsGoThroughTheScript)
{
    JSONNode parsed = JSONNode::ParseJSON(R"({"n": [1, 2]})");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed.Get("n").GetChildCount(), 2);
    EXPECT_EQ(parsed.WriteJson(false), R"({"n":[1,2]})");
    EXPECT_EQ(JSONNode::ParseJSON("{not json"), nullptr);
}

class JSONNodeWithoutBridgeTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.StartSdk = false;
        return options;
    }
};

TEST_F(JSONNodeWithoutBridgeTest, AHandleThatEndsBeforeThePluginStartsQueuesNothing)
{
    {
        const QSDK::Param received = QSDK::Param::ParamStoreToParam({QSDK::ParamType::JSONNode, 4242});
        EXPECT_EQ(received.GetJSONNode().GetId(), 4242);
    }
    EXPECT_EQ(JSONNode::UnusedReferenceCount(), 0u);
    EXPECT_THROW(JSONNode().GetLong(), QSDK::QSDKException) << "a null handle reads nothing";
}
} // namespace
