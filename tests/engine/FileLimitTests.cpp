// Files past the readers' limits (nesting of JSON, of objects, of files loading files) are refused
// whole as damaged files are, with an error line naming the file and the limit; and a load that
// fails the same way again and again is logged once and counted.

#include "EngineTestSupport.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/DataAsset.h"
#include "Engine/FieldValue.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"

#include <gmock/gmock.h>

using namespace EngineTests;

namespace
{
// An asset that can name another of its kind, for building chains of files that load files. The
// live count shows whether a refused load left any asset behind.
class Link : public Engine::DataAsset
{
public:
    Link() { ++s_Live; }
    ~Link() override { --s_Live; }

    static inline int s_Live = 0;
    Link* m_Next = nullptr;
    std::vector<std::vector<int>> m_Grid;
};

// Marks the leaf of the nested objects. Being a Recorder it also writes to the journal, so a test
// can tell both that none is alive and that none ever woke.
class Holder : public Recorder
{
public:
    Holder() { ++s_Live; }
    ~Holder() override { --s_Live; }

    static inline int s_Live = 0;
};

// Nested(3) gives "[[[]]]": the innermost pair is empty, and the depth equals the argument.
std::string Nested(int depth, char open = '[', char close = ']')
{
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
}

// `levels` objects, each the only child of the one above, over a leaf: levels + 1 deep.
std::string ObjectChain(int levels)
{
    // ObjectChain(2) gives L0 holding L1 holding Leaf, 3 deep. Each level costs two levels of
    // JSON, an object and its children array, which stays far below the JSON limit: 64 levels in a
    // scene come to 2 + 128 + 3 = 133 of 256. So it is the object limit that these files meet.
    std::string json;
    for (int i = 0; i < levels; ++i)
        json += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    json += R"({"name": "Leaf", "components": [{"type": "Holder"}]})";
    for (int i = 0; i < levels; ++i)
        json += "]}";
    return json;
}

class FileLimitTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as it makes the Runtime. A test that calls MakeRuntime again goes
        // on using these registrations without repeating them.
        EngineTest::SetUp();
        Engine::ComponentRegistry::RegisterAsset<Link>("Link")
            .Field("m_Next", &Link::m_Next)
            .Field("m_Grid", &Link::m_Grid);
        Engine::ComponentRegistry::RegisterComponent<Holder>("Holder");
    }

    // resources/Chain/0.json .. <count - 1>.json, each naming the next; the last names none.
    void WriteChain(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // WriteChain(3) makes 0 name "Chain/1", 1 name "Chain/2", and 2 hold null.
            const std::string next =
                i + 1 < count ? R"({"resource": "Chain/)" + std::to_string(i + 1) + R"("})" : "null";
            m_Package.Write("resources/Chain/" + std::to_string(i) + ".json",
                            R"({"type": "Link", "fields": {"m_Next": )" + next + "}}");
        }
    }

    // Counts lines, not occurrences: a line holding the text twice counts once.
    static std::size_t LinesContaining(const Engine::LogCapture& log, const std::string& text)
    {
        std::size_t count = 0;
        for (const Engine::LogLine& line : log.GetLines())
            if (line.Text.find(text) != std::string::npos)
                ++count;
        return count;
    }
};
} // namespace

TEST(FieldValueParse, NestingUpToTheLimitParsesAndPastItIsRefusedWithTheLimitAndThePlace)
{
    Engine::FieldValue value;
    std::string error;
    ASSERT_TRUE(Engine::FieldValue::Parse(Nested(Engine::FieldValue::MaxDepth), value, error)) << error;
    const Engine::FieldValue* inner = &value;
    // Takes MaxDepth - 1 steps, since value itself is the first level: 255 steps reach the 256th
    // array.
    for (int level = 1; level < Engine::FieldValue::MaxDepth; ++level)
        inner = &inner->AsArray().at(0);
    EXPECT_EQ(inner->GetKind(), Engine::FieldValue::Kind::Array);
    EXPECT_TRUE(inner->AsArray().empty()) << "the deepest array is there, and empty";

    // Place is where the first bracket past the limit stands. Plain arrays open one per column, so
    // the 257th is at column 257, however many follow. In the string case the outer bracket is
    // level 1 and takes 12 columns with its string, comma and space; the 256th nested bracket is
    // level 257, at 12 + 256 = 268.
    const struct
    {
        const char* Name;
        std::string Json;
        const char* Place;
    } deep[] = {
        {"one array past the limit", Nested(Engine::FieldValue::MaxDepth + 1), "line 1, column 257"},
        {"50,000 arrays", Nested(50000), "line 1, column 257"},
        {"objects past the limit",
         "{\"a\":\n" +
             []
             {
                 // Each opening is 6 characters long and the outer object is level 1, so level 257
                 // is the 256th on this line: 255 * 6 + 1 = 1531. The newline before it also
                 // checks that columns restart with each line.
                 std::string json;
                 for (int i = 0; i < 300; ++i)
                     json += "{\"k\": ";
                 return json + "1" + std::string(300, '}');
             }() +
             "}",
         "line 2, column 1531"},
        {"brackets in strings do not count", R"(["[[[[\"[", )" + Nested(Engine::FieldValue::MaxDepth) + "]",
         "line 1, column 268"},
    };
    for (const auto& c : deep)
    {
        // Cleared so that the checks can't pass on the message of the case before.
        error.clear();
        EXPECT_FALSE(Engine::FieldValue::Parse(c.Json, value, error)) << c.Name;
        EXPECT_THAT(error, ::testing::HasSubstr("nest deeper than the limit of 256 levels")) << c.Name;
        EXPECT_THAT(error, ::testing::EndsWith(std::string("(at ") + c.Place + ")")) << c.Name;
    }
}

TEST(FieldValueParse, ValuesKeepTheirKindsAndMembersTheirFileOrder)
{
    Engine::FieldValue value;
    std::string error;
    // More members than the reader looks through one by one, so that its index is used too.
    std::string many = "{";
    for (int i = 0; i < 40; ++i)
        many += "\"m" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // Repeats a name already among the 40, so the count stays 40 and m3 changes from a number to a
    // string at its old place.
    many += "\"m3\": \"again\"}";
    ASSERT_TRUE(Engine::FieldValue::Parse(
        R"({"z": 1, "a": [true, null, -2, 18446744073709551615, 2.5, "s"], "z": 3, "many": )" + many + "}",
        value, error))
        << error;
    ASSERT_EQ(value.AsObject().size(), 3u) << "a repeated name keeps one member";
    EXPECT_EQ(value.AsObject()[0].first, "z") << "at its first place";
    EXPECT_EQ(value.AsObject()[0].second.AsInt(), 3) << "with the later value";
    EXPECT_EQ(value.AsObject()[1].first, "a");
    const auto& items = value.Find("a")->AsArray();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(items[0].AsBool());
    EXPECT_TRUE(items[1].IsNull());
    EXPECT_EQ(items[2].GetKind(), Engine::FieldValue::Kind::Int);
    EXPECT_EQ(items[2].AsInt(), -2);
    // 18446744073709551615 is 2^64 - 1, above the largest signed 64-bit value of 2^63 - 1, so it
    // is kept as a floating-point number. The literal it is compared with rounds the same way.
    EXPECT_EQ(items[3].GetKind(), Engine::FieldValue::Kind::Float) << "past the signed range: a number";
    EXPECT_EQ(items[3].AsDouble(), 18446744073709551615.0);
    EXPECT_EQ(items[4].GetKind(), Engine::FieldValue::Kind::Float);
    EXPECT_EQ(items[5].AsString(), "s");
    const Engine::FieldValue& members = *value.Find("many");
    ASSERT_EQ(members.AsObject().size(), 40u);
    EXPECT_EQ(members.AsObject()[3].first, "m3");
    EXPECT_EQ(members.AsObject()[3].second.AsString(), "again");
    EXPECT_EQ(members.AsObject()[39].first, "m39");

    // Empty text, an unclosed array, text after the end and a number too large for a double. The
    // expected prefix is that of the JSON library's own messages, so these errors keep its
    // wording, unlike the depth error.
    for (const char* broken : {"", "[1, 2", "{\"a\": 1} x", "[1e999]"})
    {
        error.clear();
        EXPECT_FALSE(Engine::FieldValue::Parse(broken, value, error)) << broken;
        EXPECT_THAT(error, ::testing::StartsWith("[json.exception.")) << broken;
    }
    // The same value and error objects still work after failed parses.
    EXPECT_TRUE(Engine::FieldValue::Parse("[1]", value, error) && value.ToJson() == "[1]");
}

TEST_F(FileLimitTest, FilesNestedPastTheLimitsAreRefusedWholeNamingFileAndLimit)
{
    const std::string depthLimit =
        "malformed JSON: arrays and objects nest deeper than the limit of 256 levels";
    const std::string objectLimit = "objects nest deeper than the limit of 64 levels of children";
    const int tooDeep = Engine::ComponentRegistry::MaxObjectDepth;
    // Expected is one piece of the error line. The case of a scene with too many nested objects
    // stands twice, once for the path to the place and once for the limit, as both must be in the
    // same line.
    const struct
    {
        const char* Name;
        bool Scene;
        std::string Json;
        std::string Expected;
    } cases[] = {
        {"a scene of 50,000 nested arrays", true, R"({"objects": )" + Nested(50000) + "}", depthLimit},
        {"a scene whose objects nest past the limit", true, R"({"objects": [)" + ObjectChain(tooDeep) + "]}",
         "objects[0].children[0].children[0]"},
        {"a scene whose objects nest past the limit", true, R"({"objects": [)" + ObjectChain(tooDeep) + "]}",
         objectLimit},
        {"a prefab of 50,000 nested arrays", false, R"({"prefab": )" + Nested(50000) + "}", depthLimit},
        {"a prefab whose objects nest past the limit", false, R"({"prefab": )" + ObjectChain(tooDeep) + "}",
         objectLimit},
        {"a data asset with a field nested past the limit", false,
         R"({"type": "Link", "fields": {"m_Grid": )" + Nested(300) + "}}", depthLimit},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new name for each case, so no result or error count of an earlier file can affect it.
        const std::string name = "Deep" + std::to_string(index++);
        const std::string file = (c.Scene ? "scenes/" : "resources/") + name + ".json";
        m_Package.Write(file, c.Json);
        Engine::LogCapture log;
        if (c.Scene)
        {
            EXPECT_FALSE(Engine::SceneManager::LoadScene(name).IsValid());
            // The scene that was there before is still the only one.
            EXPECT_EQ(Engine::SceneManager::GetSceneCount(), 1);
        }
        else
        {
            EXPECT_EQ(Engine::Resources::LoadAsset(name), nullptr);
            // A second load of the same broken file, through the typed call. It fails the same
            // way, so it adds no line and the error count below stays 1.
            EXPECT_EQ(Engine::Resources::Load<Engine::GameObject>(name), nullptr);
        }
        // Has to stop the test on failure, since the first line is read next.
        ASSERT_EQ(log.CountErrors(), 1u);
        const std::string& line = log.GetLines()[0].Text;
        EXPECT_THAT(line, ::testing::HasSubstr(file + ": "));
        EXPECT_THAT(line, ::testing::HasSubstr(c.Expected)) << line.substr(0, 300);
        // Destroyed objects keep their memory until the frame ends, so the live counts are checked
        // only after one has passed.
        Frame();
        EXPECT_EQ(Holder::s_Live, 0) << "nothing of the file remains";
        EXPECT_EQ(Link::s_Live, 0) << "nothing of the file remains";
        EXPECT_TRUE(m_Journal.empty());
    }

    Engine::LogCapture log;
    // One level fewer than the refused files: 63 levels and the leaf are 64 deep, exactly the
    // limit.
    m_Package.Write("scenes/Deepest.json", R"({"objects": [)" + ObjectChain(tooDeep - 1) + "]}");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Deepest").IsValid()) << "objects nested to the limit load";
    EXPECT_EQ(log.CountErrors(), 0u);
    ASSERT_NE(Engine::FindObjectOfType<Holder>(), nullptr);
    int depth = 0;
    // Climbs from the leaf to the root, counting both ends, which gives the depth of the loaded
    // chain.
    for (Engine::Transform* t = Engine::FindObjectOfType<Holder>()->GetTransform(); t != nullptr;
         t = t->GetParent())
        ++depth;
    EXPECT_EQ(depth, Engine::ComponentRegistry::MaxObjectDepth);
}

TEST_F(FileLimitTest, ReferencesLoadingFilesOneInsideAnotherStopAtTheLimit)
{
    // With the limit of 32 this writes files 0 to 31, the longest chain that may load.
    WriteChain(Engine::ComponentRegistry::MaxNestedLoads);
    {
        Engine::LogCapture log;
        Link* first = Engine::Resources::Load<Link>("Chain/0");
        ASSERT_NE(first, nullptr) << "a chain of files as long as the limit loads";
        int length = 0;
        for (Link* link = first; link != nullptr; link = link->m_Next)
            ++length;
        EXPECT_EQ(length, Engine::ComponentRegistry::MaxNestedLoads);
        EXPECT_EQ(log.CountErrors(), 0u);
    }

    // Starts afresh so the chain loaded above isn't simply found again. The package folder is the
    // same one, and the longer chain overwrites its files: 31.json, until now the end, names a
    // next file.
    MakeRuntime();
    WriteChain(20000);
    Engine::LogCapture log;
    EXPECT_EQ(Engine::Resources::Load<Link>("Chain/0"), nullptr) << "a longer one fails whole";
    ASSERT_EQ(log.CountErrors(), 1u);
    const std::string& line = log.GetLines()[0].Text;
    // The line starts with the file asked for and ends with the one that was refused. Files 0 to
    // 31 are the 32 allowed, so 32.json is the first one too many, and the other 19,967 files
    // don't matter.
    EXPECT_THAT(line, ::testing::StartsWith("resources/Chain/0.json: fields.m_Next: "))
        << "named from the file asked for";
    EXPECT_THAT(line, ::testing::EndsWith("resources/Chain/32.json: references load files one inside another "
                                          "deeper than the limit of 32 files"));
    Frame();
    // The 32 files within the limit were part of the failed load, and none of their assets may
    // stay behind.
    EXPECT_EQ(Link::s_Live, 0) << "none of the chain's assets remains";
    // Files 19990 to 19999 are a chain of ten. The limit counts loads under way at one time, not a
    // file's place in the chain.
    EXPECT_NE(Engine::Resources::Load<Link>("Chain/19990"), nullptr) << "its end loads alone";
}

TEST_F(FileLimitTest, AResourceFailingTheSameWayIsLoggedOnceAndCounted)
{
    m_Package.Write("resources/Broken.json", R"({"type": "Link", "fields": )");
    Engine::LogCapture log;
    // Loading once per frame is how a game would repeat a failure. The 1000 tries leave lines at
    // tries 1, 10, 100 and 1000, so the log stays short while the count stays visible.
    for (int frame = 0; frame < 1000; ++frame)
    {
        EXPECT_EQ(Engine::Resources::Load<Link>("Broken"), nullptr);
        Frame();
    }
    const std::string error = "resources/Broken.json: malformed JSON";
    EXPECT_EQ(LinesContaining(log, error), 4u) << "the first failure, then the count at 10, 100 and 1000";
    EXPECT_EQ(log.CountErrors(), 4u);
    ASSERT_EQ(log.GetLines().size(), 4u);
    // The first report is the plain error; only the later ones carry a count.
    EXPECT_EQ(log.GetLines()[0].Text.find("times so far"), std::string::npos);
    EXPECT_THAT(log.GetLines()[1].Text, ::testing::EndsWith("(the same error 10 times so far)"));
    EXPECT_THAT(log.GetLines()[3].Text, ::testing::EndsWith("(the same error 1000 times so far)"));

    log.Clear();
    // Now the JSON is well formed but m_Next is a number, not a reference. That is a different
    // error for the same file, so it is logged at the first of the two loads and stays silent at
    // the second.
    m_Package.Write("resources/Broken.json", R"({"type": "Link", "fields": {"m_Next": 5}})");
    EXPECT_EQ(Engine::Resources::Load<Link>("Broken"), nullptr);
    EXPECT_EQ(Engine::Resources::Load<Link>("Broken"), nullptr);
    EXPECT_EQ(LinesContaining(log, "resources/Broken.json: fields.m_Next"), 1u)
        << "another error is logged at once";

    log.Clear();
    m_Package.Write("resources/Broken.json", R"({"type": "Link"})");
    ASSERT_NE(Engine::Resources::Load<Link>("Broken"), nullptr);
    // The good asset is destroyed so that the next load has to read the file again rather than
    // return it.
    Engine::DestroyImmediate(Engine::Resources::Load<Link>("Broken"));
    m_Package.Write("resources/Broken.json", R"({"type": "Link", "fields": {"m_Next": 5}})");
    EXPECT_EQ(Engine::Resources::Load<Link>("Broken"), nullptr);
    // The same text was already reported before the good load. One new line shows that the success
    // cleared the file's record.
    EXPECT_EQ(LinesContaining(log, "resources/Broken.json: fields.m_Next"), 1u)
        << "after a good load the same error is news again";

    log.Clear();
    // The same mistake in another file, so only the file name differs from the error already
    // logged.
    m_Package.Write("resources/Other.json", R"({"type": "Link", "fields": {"m_Next": 5}})");
    Engine::Resources::Load<Link>("Other");
    EXPECT_EQ(LinesContaining(log, "resources/Other.json: fields.m_Next"), 1u)
        << "each file is counted alone";
}
