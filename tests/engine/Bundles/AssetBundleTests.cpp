// Bundles read whole from archives: every kind of member, references between members, scenes, unloads
// and what a corrupt archive or a malformed member gives.

#include "EngineTestSupport.h"
#include "support/TestBundleServer.h"

#include "Engine/Bundles/AssetBundle.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/WeakRef.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/Texture.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using BundleTests::MakeBundle;
using BundleTests::MakePng;

namespace
{
// The data asset the bundles in these tests are filled with. It links to other members in two
// ways: the WeakRef fields turn null when their target is destroyed, while the raw pointers would
// be left dangling. The refusal test uses the raw ones for that reason, since a holder must not
// outlive a refused target.
class BundleConfig : public Engine::DataAsset
{
public:
    BundleConfig() { ++s_Live; }
    ~BundleConfig() override { --s_Live; }

    // Counts living instances through the constructor and destructor. It is shared by all tests in
    // the process, so a test that expects 0 also depends on earlier ones having left nothing
    // alive.
    static inline int s_Live = 0;
    int m_Value = 0;
    BundleConfig* m_Raw = nullptr;
    Engine::GameObject* m_Prefab = nullptr;
    Engine::WeakRef<BundleConfig> m_Other;
    Engine::WeakRef<Engine::World::Sprite> m_Icon;
    // Not registered as a field, so a member's JSON cannot set it; only OnAfterLoad changes it.
    int m_AfterLoad = 0;

protected:
    // Counts its calls instead of setting a flag, so a second call for the same asset, for
    // instance while a reference cycle is being resolved, would show up as 2.
    void OnAfterLoad() override { ++m_AfterLoad; }
};

// The component used in prefabs and scenes. Through Recorder its callbacks end up in the fixture's
// journal under the object's name, as in "Station.Awake", which lets tests tell a behaviour that
// ran from a template that only exists.
class BundleProbe : public Recorder
{
public:
    BundleProbe() { ++s_Live; }
    ~BundleProbe() override { --s_Live; }

    static inline int s_Live = 0;
    // A raw pointer, like m_Raw above: it lets a template hold an asset that is still being read
    // and may yet be refused.
    BundleConfig* m_Owner = nullptr;
    Engine::WeakRef<BundleConfig> m_Config;
    Engine::WeakRef<Engine::GameObject> m_Template;
};

// Refers to B, which refers back to A, so loading either one has to cope with a cycle. The icon
// needs "sub" because the texture and the sprite made from one picture carry the same name.
const char* ConfigA =
    R"({"type": "BundleConfig", "fields": {"m_Value": 1, "m_Other": {"asset": "Assets/B.asset"},
                          "m_Icon": {"asset": "Assets/Icon.png", "sub": "Icon"}}})";
// Closes the cycle: while A is being read, this reference has to find the A that is already under
// way instead of starting it again.
const char* ConfigB =
    R"({"type": "BundleConfig", "fields": {"m_Value": 2, "m_Other": {"asset": "Assets/A.asset"}}})";
// The nesting is there to show the order in which sub-assets are listed: Foot lies below Leg, so a
// depth-first walk gives Probe, Arm, Leg, Foot.
const char* Probe = R"({"prefab": {"name": "Probe", "components": [{"type": "BundleProbe",
                        "fields": {"m_Config": {"asset": "Assets/A.asset"}}}],
                        "children": [{"name": "Arm"}, {"name": "Leg", "children": [{"name": "Foot"}]}]}})";
// A scene object that refers to both a data asset and a prefab of the same bundle, so building the
// scene has to load other members.
const char* MapScene = R"({"objects": [{"name": "Station", "components": [{"type": "BundleProbe",
                           "fields": {"m_Config": {"asset": "Assets/B.asset"},
                                      "m_Template": {"asset": "Assets/Probe.prefab"}}}]}]})";

// Registers the two test types for each test and supplies the bundle most tests share. The type
// and field strings given here are the ones the JSON members use, so the two have to change
// together.
class AssetBundleTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // Comes first, so that the registrations below go into the environment the base fixture
        // has just set up.
        EngineTest::SetUp();
        Engine::ComponentRegistry::RegisterAsset<BundleConfig>("BundleConfig")
            .Field("m_Value", &BundleConfig::m_Value)
            .Field("m_Other", &BundleConfig::m_Other)
            .Field("m_Icon", &BundleConfig::m_Icon)
            .Field("m_Raw", &BundleConfig::m_Raw)
            .Field("m_Prefab", &BundleConfig::m_Prefab);
        // A type name without such a registration makes a member fail to load, which the tests
        // with 'NoSuchType' and 'Nope' depend on.
        Engine::ComponentRegistry::RegisterComponent<BundleProbe>("BundleProbe")
            .Field("m_Config", &BundleProbe::m_Config)
            .Field("m_Template", &BundleProbe::m_Template)
            .Field("m_Owner", &BundleProbe::m_Owner);
    }

    // Builds the same content on each call. The unload test needs this, because it expects a
    // second bundle with equal content to be refused while the first is loaded.
    static std::string FullBundle()
    {
        // The picture is wider than it is high, so swapped dimensions would be noticed. The scene
        // is packed like the other members but is reported through GetAllScenePaths, not among the
        // asset names.
        return MakeBundle({{"Assets/A.asset", ConfigA},
                           {"Assets/B.asset", ConfigB},
                           {"Assets/Icon.png", MakePng(256, 128)},
                           {"Assets/Probe.prefab", Probe},
                           {"Assets/Maps/MapOne.scene", MapScene}});
    }
};

// Walks through one bundle holding each supported kind and checks identity as much as content:
// whichever way a member is reached, by path, by reference or by type, the same object has to come
// back.
TEST_F(AssetBundleTest, EveryKindOfMemberLoadsOnceThroughTheRegistry)
{
    Engine::LogCapture log;
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(FullBundle(), "full");
    ASSERT_NE(bundle, nullptr);
    EXPECT_THAT(bundle->GetAllAssetNames(), ::testing::ElementsAre("Assets/A.asset", "Assets/B.asset",
                                                                   "Assets/Icon.png", "Assets/Probe.prefab"));
    EXPECT_THAT(bundle->GetAllScenePaths(), ::testing::ElementsAre("Assets/Maps/MapOne.scene"));

    auto* a = bundle->LoadAsset<BundleConfig>("Assets/A.asset");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_EQ(a->m_Value, 1);
    // Exactly one call, although B, loaded while A was being read, refers back to A.
    EXPECT_EQ(a->m_AfterLoad, 1);
    ASSERT_NE(a->m_Other.Get(), nullptr) << "a reference to another member loads it";
    EXPECT_EQ(a->m_Other->m_Other.Get(), a) << "two assets naming each other resolve to each other";
    EXPECT_EQ(bundle->LoadAsset("Assets/A.asset"), a) << "a second load answers the same object";

    // The requested type chooses between the objects stored under one path; here it picks the
    // texture, although a sprite comes from the same picture.
    auto* texture = bundle->LoadAsset<Engine::World::Texture2D>("Assets/Icon.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 256);
    EXPECT_EQ(texture->GetHeight(), 128);
    // The main object comes first and what was derived from it follows, hence the sprite at index
    // 1.
    const std::vector<Engine::Object*> pictures = bundle->LoadAssetWithSubAssets("Assets/Icon.png");
    ASSERT_EQ(pictures.size(), 2u);
    auto* sprite = dynamic_cast<Engine::World::Sprite*>(pictures[1]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(a->m_Icon.Get(), sprite) << "\"sub\" names the sprite, not the texture of the same name";
    EXPECT_EQ(sprite->GetTexture(), texture);
    // The bundle holds only the PNG and no sprite settings, so these are the defaults: the full
    // width of the picture, a pivot at half of it and 100 pixels per unit.
    EXPECT_EQ(sprite->GetRect().width, 256.0f);
    EXPECT_EQ(sprite->GetPivot().x, 0.5f);
    EXPECT_EQ(sprite->GetPixelsPerUnit(), 100.0f);

    auto* probe = bundle->LoadAsset<BundleProbe>("Assets/Probe.prefab");
    ASSERT_NE(probe, nullptr) << "a component type answers that component of the template";
    EXPECT_EQ(probe->m_Config.Get(), a);
    EXPECT_FALSE(probe->GetGameObject()->GetScene().IsValid()) << "templates belong to no scene";
    std::vector<std::string> names;
    for (Engine::Object* object : bundle->LoadAssetWithSubAssets("Assets/Probe.prefab"))
        names.push_back(object->GetName());
    EXPECT_THAT(names, ::testing::ElementsAre("Probe", "Arm", "Leg", "Foot"));

    // Asking for an unknown path directly is an ordinary answer of null. A reference to an unknown
    // path inside a member is an error, as the next test shows.
    EXPECT_EQ(bundle->LoadAsset("Assets/Missing.asset"), nullptr);
    EXPECT_EQ(log.CountErrors(), 0u) << "a missing path is not an error line";
    EXPECT_TRUE(m_Journal.empty()) << "template behaviours never run";
}

// Puts one faulty member of each sort into a single valid archive. The log text is put together
// from the bundle name, the member path, the field path where there is one, and the reason.
TEST_F(AssetBundleTest, BadMembersAnswerNullWithALineNamingBundleMemberAndField)
{
    struct Case
    {
        const char* name;
        const char* path;
        std::string bytes;
        // Matched as a part of the logged text, so some rows give the whole prefix and others only
        // the reason.
        const char* line;
    };
    const std::vector<Case> cases = {
        {"broken JSON", "Assets/Broken.asset", "{\"type\": ", "bad:Assets/Broken.asset: malformed JSON"},
        {"unknown type", "Assets/Odd.asset", R"({"type": "NoSuchType"})", "unknown asset type 'NoSuchType'"},
        {"wrong field type", "Assets/Wrong.asset", R"({"type": "BundleConfig", "fields": {"m_Value": "x"}})",
         "bad:Assets/Wrong.asset: fields.m_Value: expected integer"},
        {"reference to nothing", "Assets/Dangling.asset",
         R"({"type": "BundleConfig", "fields": {"m_Other": {"asset": "Assets/Gone.asset"}}})",
         "fields.m_Other: asset 'Assets/Gone.asset' is in no loaded asset bundle"},
        {"prefab naming itself", "Assets/Loop.prefab",
         R"({"prefab": {"name": "Loop", "components": [{"type": "BundleProbe",
             "fields": {"m_Template": {"asset": "Assets/Loop.prefab"}}}]}})",
         "refers back to itself"},
        {"picture that is no PNG", "Assets/Fake.png", "GIF89a", "bad:Assets/Fake.png: not a PNG image"},
        {"unknown kind", "Assets/Notes.txt", "hello", "not an asset kind"},
        {"scene by path", "Assets/Level.scene", R"({"objects": []})", "loaded through SceneManager"},
    };
    // The bundle itself opens, because the archive is intact and a member's content is interpreted
    // only when it is asked for. That is why the creation below has to succeed and the refusals
    // come one by one.
    std::vector<std::pair<std::string, std::string>> members;
    for (const Case& c : cases)
        members.emplace_back(c.path, c.bytes);
    std::shared_ptr<Engine::AssetBundle> bundle =
        Engine::AssetBundle::LoadFromMemory(MakeBundle(members), "bad");
    ASSERT_NE(bundle, nullptr);
    for (const Case& c : cases)
    {
        // A new capture for each case, so a message from an earlier member cannot satisfy a later
        // check.
        Engine::LogCapture log;
        EXPECT_EQ(bundle->LoadAsset(c.path), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.line)) << c.name;
    }
    // The self-referring prefab is the one case here that uses a BundleProbe, so a half-built
    // template left behind would be found by this search.
    EXPECT_TRUE(Engine::FindObjectsOfType<BundleProbe>(true).empty()) << "nothing of a refused file remains";
}

// Each archive has to be refused when it is opened, before any member is requested. That includes
// the well-formed archive without members, and the one where a single data byte differs.
TEST_F(AssetBundleTest, CorruptArchivesAreRefused)
{
    const std::string good = FullBundle();
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Half of the bytes loses the ZIP central directory, which sits at the end of an archive. The
    // flipped byte leaves the structure and the size unchanged, so it can be noticed only by
    // unpacking and checking the member's content.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not a zip", "this is not an archive at all"},
        {"empty archive", MakeBundle({})},
        {"flipped byte",
         [&]
         {
             // Inside the first member's data: after the 30-byte local header, its name and extra field.
             std::string damaged = good;
             // Goes through unsigned char because plain char may be signed; a byte of 0x80 or more
             // would then become negative and spoil the combined lengths.
             const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(good[at]); };
             // In a ZIP local header the name length is at offset 26 and the extra field length at
             // 28, both two bytes with the low one first. With a 14-character name such as
             // Assets/A.asset and no extra field, that gives 30 + 14 + 0 = 44.
             const std::size_t data = 30 + (byte(26) | byte(27) << 8) + (byte(28) | byte(29) << 8);
             // XOR with a nonzero value changes the byte whatever it was, so the damage cannot
             // turn out to be no change at all.
             damaged[data + 3] = static_cast<char>(damaged[data + 3] ^ 0x5A);
             return damaged;
         }()},
    };
    for (const Case& c : cases)
    {
        Engine::LogCapture log;
        EXPECT_EQ(Engine::AssetBundle::LoadFromMemory(c.bytes, c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                                 std::string("The asset bundle '") + c.name + "' cannot be loaded"))
            << c.name;
    }
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

// Checks the default limits with one real oversized member, then lowers them so the boundary cases
// stay small. A size equal to a limit is accepted; one byte more refuses the whole archive,
// including the members that fit.
TEST_F(AssetBundleTest, ArchivesThatWouldUnpackPastTheLimitsAreRefusedWhole)
{
    const auto zeros = [](std::uint64_t bytes) { return std::string(static_cast<std::size_t>(bytes), '\0'); };
    const Engine::AssetBundle::UnpackLimits defaults = Engine::AssetBundle::GetUnpackLimits();
    EXPECT_EQ(defaults.MemberBytes, 64u * 1024 * 1024);
    EXPECT_EQ(defaults.TotalBytes, 256u * 1024 * 1024);
    {
        // 64 MiB and one byte of zeros pack to some 64 KB.
        const std::string bomb = MakeBundle(
            {{"Assets/A.asset", ConfigA}, {"Assets/Zeros.asset", zeros(defaults.MemberBytes + 1)}});
        // Makes sure the packed archive is small, so the refusal below has to come from the
        // unpacked size, 64 * 1024 * 1024 + 1 = 67108865 bytes.
        ASSERT_LT(bomb.size(), 1024u * 1024);
        Engine::LogCapture log;
        EXPECT_EQ(Engine::AssetBundle::LoadFromMemory(bomb, "bomb"), nullptr);
        EXPECT_TRUE(
            log.Contains(Engine::LogType::Error,
                         "The asset bundle 'bomb' cannot be loaded: the archive unpacks past its limits: "
                         "Assets/Zeros.asset unpacks to 67108865 bytes, more than the 67108864 a member "
                         "may hold"));
    }

    const std::uint64_t MiB = 1024 * 1024;
    // The first value limits a single member and the second all members together.
    Engine::AssetBundle::SetUnpackLimits({MiB, 2 * MiB});
    const struct
    {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Members;
        const char* Refusal; // null: loads
    } cases[] = {
        {"members at the limits", {{"Assets/A.bin", zeros(MiB)}, {"Assets/B.bin", zeros(MiB)}}, nullptr},
        {"a member one byte past its limit",
         {{"Assets/A.bin", zeros(1)}, {"Assets/B.bin", zeros(MiB + 1)}},
         "Assets/B.bin unpacks to 1048577 bytes, more than the 1048576 a member may hold"},
        {"members each within the limit, past it together",
         {{"Assets/A.bin", zeros(MiB)}, {"Assets/B.bin", zeros(MiB)}, {"Assets/C.bin", zeros(1)}},
         "its members unpack to more than the 2097152 bytes a bundle may hold (Assets/C.bin passes it)"},
    };
    // In the last case A and B add up to 1048576 + 1048576 = 2097152, exactly the total allowed,
    // so the single byte of C is what passes it and C is the member named. The .bin members can be
    // packed freely because only their sizes matter when the bundle is opened.
    for (const auto& c : cases)
    {
        Engine::LogCapture log;
        std::shared_ptr<Engine::AssetBundle> bundle =
            Engine::AssetBundle::LoadFromMemory(MakeBundle(c.Members), c.Name);
        if (c.Refusal == nullptr)
        {
            EXPECT_NE(bundle, nullptr) << c.Name;
            EXPECT_EQ(log.CountErrors(), 0u) << c.Name;
            // Unloads the one accepted bundle, since the check after the loop expects no bundle to
            // be loaded.
            if (bundle != nullptr)
                bundle->Unload(true);
            continue;
        }
        EXPECT_EQ(bundle, nullptr) << c.Name;
        EXPECT_TRUE(
            log.Contains(Engine::LogType::Error, std::string("The asset bundle '") + c.Name +
                                                     "' cannot be loaded: the archive unpacks past its "
                                                     "limits: " +
                                                     c.Refusal))
            << c.Name;
    }
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());

    // Starts another runtime within the test to show that the lowered limits belong to the old one
    // and do not carry over.
    MakeRuntime();
    EXPECT_EQ(Engine::AssetBundle::GetUnpackLimits().MemberBytes, defaults.MemberBytes)
        << "each runtime starts anew";
    EXPECT_EQ(Engine::AssetBundle::GetUnpackLimits().TotalBytes, defaults.TotalBytes);
}

// Covers two kinds of depth: brackets nested inside one file, limited to 256 levels, and files
// that load one another, limited to 32. Both have to end in an error message and not in an
// exhausted stack, hence the very large counts.
TEST_F(AssetBundleTest, MembersNestedPastTheLimitsAreRefusedNamingBundleMemberAndLimit)
{
    // The scene nests 60000 arrays, and the asset 300, which is only a little past 256. Both stand
    // where the file would otherwise be well formed, so the depth is the reason for the refusal.
    std::vector<std::pair<std::string, std::string>> members = {
        {"Assets/Maps/Deep.scene",
         R"({"objects": )" + std::string(60000, '[') + std::string(60000, ']') + "}"},
        {"Assets/Deep.asset", R"({"type": "BundleConfig", "fields": {"m_Value": )" + std::string(300, '[') +
                                  std::string(300, ']') + "}}"},
    };
    // A chain of data assets, each naming the next.
    const int chain = 20000;
    // The last member, 19999, gets null instead of a reference, so the chain ends without pointing
    // at a path that does not exist.
    for (int i = 0; i < chain; ++i)
        members.emplace_back("Assets/Chain/" + std::to_string(i) + ".asset",
                             R"({"type": "BundleConfig", "fields": {"m_Other": )" +
                                 (i + 1 < chain
                                      ? R"({"asset": "Assets/Chain/)" + std::to_string(i + 1) + R"(.asset"})"
                                      : std::string("null")) +
                                 "}}");
    std::shared_ptr<Engine::AssetBundle> bundle =
        Engine::AssetBundle::LoadFromMemory(MakeBundle(members), "deep");
    ASSERT_NE(bundle, nullptr);
    const std::string depthLimit =
        "malformed JSON: arrays and objects nest deeper than the limit of 256 levels";
    {
        Engine::LogCapture log;
        EXPECT_FALSE(Engine::SceneManager::LoadScene("Deep", Engine::LoadSceneMode::Additive).IsValid());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "deep:Assets/Maps/Deep.scene: " + depthLimit));
        // A refused additive load adds no scene, not even an empty one.
        EXPECT_EQ(Engine::SceneManager::GetSceneCount(), 1);
    }
    {
        Engine::LogCapture log;
        EXPECT_EQ(bundle->LoadAsset("Assets/Deep.asset"), nullptr);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "deep:Assets/Deep.asset: " + depthLimit));
    }
    {
        Engine::LogCapture log;
        // Files 0 to 31 are then open one inside another, which makes 32, so number 32 is the
        // first one refused. The failure travels back up the chain, and file 0 is refused because
        // file 1 could not be loaded.
        EXPECT_EQ(bundle->LoadAsset("Assets/Chain/0.asset"), nullptr);
        EXPECT_TRUE(
            log.Contains(Engine::LogType::Error,
                         "deep:Assets/Chain/32.asset: references load files one inside another deeper "
                         "than the limit of 32 files"));
        EXPECT_TRUE(
            log.Contains(Engine::LogType::Error,
                         "deep:Assets/Chain/0.asset: fields.m_Other: asset 'Assets/Chain/1.asset' could "
                         "not be loaded"));
    }
    // From 19990 to 19999 only ten files are nested, well below the limit. It is thus the depth of
    // a particular load that counts, not the length of the chain in the bundle.
    auto* tail = bundle->LoadAsset<BundleConfig>("Assets/Chain/19990.asset");
    ASSERT_NE(tail, nullptr) << "the chain's end loads alone";
    EXPECT_NE(tail->m_Other.Get(), nullptr);
}

// Covers members that succeed on their own while the member that asked for them fails. Keeping
// them would leave their raw pointers aimed at a destroyed object, so they have to go together
// with the refused one.
TEST_F(AssetBundleTest, ARefusedMemberTakesBackTheMembersLoadedWhileItWasRead)
{
    // B loads while A is read and holds the half-read A; the template loads while C is read and its
    // behaviour holds the half-read C. Then A and C are refused.
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(
        MakeBundle({{"Assets/A.asset", R"({"type": "BundleConfig", "fields": {
                                           "m_Raw": {"asset": "Assets/B.asset"}, "m_Value": "x"}})"},
                    {"Assets/B.asset",
                     R"({"type": "BundleConfig", "fields": {"m_Raw": {"asset": "Assets/A.asset"}}})"},
                    {"Assets/C.asset", R"({"type": "BundleConfig", "fields": {
                                           "m_Prefab": {"asset": "Assets/Holder.prefab"}, "m_Value": "x"}})"},
                    {"Assets/Holder.prefab", R"({"prefab": {"name": "Holder", "components": [
                                                 {"type": "BundleProbe", "fields": {"m_Owner": {"asset": "Assets/C.asset"}}}]}})"}}),
        "cycle");
    ASSERT_NE(bundle, nullptr);
    Engine::LogCapture log;
    EXPECT_EQ(bundle->LoadAsset("Assets/A.asset"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("Assets/C.asset"), nullptr);
    // Gives the engine a frame before counting, so that objects whose destruction is completed
    // during a frame are gone as well.
    Frame();
    EXPECT_EQ(BundleConfig::s_Live, 0) << "B, which held the refused A, went with it";
    EXPECT_EQ(BundleProbe::s_Live, 0) << "the template that held the refused C went with it";
    // Starting from the other end of the cycle gives the same answer: reading B loads A again, A
    // fails on its wrong value, and B cannot keep a reference to it.
    EXPECT_EQ(bundle->LoadAsset("Assets/B.asset"), nullptr) << "B needs A, which is refused";
    EXPECT_EQ(bundle->LoadAsset("Assets/Holder.prefab"), nullptr) << "the template needs C";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "cycle:Assets/Holder.prefab: prefab.components[0].fields.m_Owner: asset "
                             "'Assets/C.asset' could not be loaded"));
    // The second round of refusals, begun from B and the template, must leave nothing alive
    // either.
    Frame();
    EXPECT_EQ(BundleConfig::s_Live, 0);
    EXPECT_EQ(BundleProbe::s_Live, 0);
}

// A caller may ask for a faulty member in each frame, so a repeated failure is still answered with
// null each time but logged only at certain counts.
TEST_F(AssetBundleTest, AMemberFailingTheSameWayIsLoggedOnceAndCounted)
{
    std::shared_ptr<Engine::AssetBundle> bundle =
        Engine::AssetBundle::LoadFromMemory(MakeBundle({{"Assets/Broken.asset", "{\"type\": "}}), "bad");
    ASSERT_NE(bundle, nullptr);
    Engine::LogCapture log;
    for (int frame = 0; frame < 100; ++frame)
    {
        EXPECT_EQ(bundle->LoadAsset("Assets/Broken.asset"), nullptr);
        Frame();
    }
    // A hundred attempts give three messages, for failures 1, 10 and 100. The indexes used below,
    // 0 and 2, rely on nothing else having been logged.
    ASSERT_EQ(log.CountErrors(), 3u) << "the first failure, then the count at 10 and 100";
    EXPECT_THAT(log.GetLines()[0].Text, ::testing::StartsWith("bad:Assets/Broken.asset: malformed JSON"));
    EXPECT_THAT(log.GetLines()[2].Text, ::testing::EndsWith("(the same error 100 times so far)"));
}

// Follows a bundle scene from lookup by its short name, through building, to the unloading of its
// bundle. Objects built into the scene are independent of the bundle, while the assets they refer
// to are not.
TEST_F(AssetBundleTest, ABundleSceneLoadsByNameWhileTheBundleIsLoaded)
{
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(FullBundle(), "full");
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->IsStreamedSceneAssetBundle());
    EXPECT_TRUE(Engine::SceneManager::SceneExists("MapOne"));
    auto operation = Engine::SceneManager::LoadSceneAsync("MapOne", Engine::LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    // The load finishes within one frame; before that the scene cannot be expected to be there.
    Frame();
    ASSERT_TRUE(operation->IsDone());
    Engine::Scene scene = Engine::SceneManager::GetSceneByName("MapOne");
    ASSERT_TRUE(scene.IsLoaded());
    // The prefab template also carries a BundleProbe, but it belongs to no scene; the scene check
    // below confirms that the object found is the station.
    auto* station = Engine::FindObjectOfType<BundleProbe>();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->GetGameObject()->GetScene(), scene);
    EXPECT_EQ(station->m_Config.Get(), bundle->LoadAsset("Assets/B.asset"));
    EXPECT_EQ(station->m_Template.Get(), bundle->LoadAsset("Assets/Probe.prefab"));
    // Unlike a template, an object built into a scene has its behaviours run.
    EXPECT_THAT(m_Journal, ::testing::Contains("Station.Awake"));

    bundle->Unload(true);
    EXPECT_TRUE(Engine::FindObjectOfType<BundleProbe>() == station) << "objects of a built scene stay";
    // The station stays but its weak reference reads null, so code in a built scene has to expect
    // its assets to vanish when the bundle is unloaded with its objects.
    EXPECT_EQ(station->m_Config.Get(), nullptr) << "the bundle's assets went with it";
    EXPECT_FALSE(Engine::SceneManager::SceneExists("MapOne"));
    Engine::LogCapture log;
    // With the bundle gone the name is unknown again, and the call gives null instead of an
    // operation, so a caller has to check before waiting on it.
    EXPECT_EQ(Engine::SceneManager::LoadSceneAsync("MapOne", Engine::LoadSceneMode::Additive), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Scene 'MapOne' couldn't be loaded"));
}

// The first object is valid and the second names an unregistered component type. The error points
// at the exact place by index, and the valid object must not be left behind in any scene.
TEST_F(AssetBundleTest, ABadBundleSceneIsRefusedWhole)
{
    const std::string scene =
        R"({"objects": [{"name": "Good"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})";
    std::shared_ptr<Engine::AssetBundle> bundle =
        Engine::AssetBundle::LoadFromMemory(MakeBundle({{"Assets/Broken.scene", scene}}), "broken");
    ASSERT_NE(bundle, nullptr);
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::SceneManager::LoadScene("Broken", Engine::LoadSceneMode::Additive).IsValid());
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "broken:Assets/Broken.scene: objects[1].components[0].type"));
    EXPECT_EQ(Engine::GameObject::Find("Good"), nullptr);
}

// Contrasts the two ways of unloading: false lets go of the content and leaves loaded objects
// alive, true destroys them too. Either way the bundle can load nothing more, and its content may
// be loaded again.
TEST_F(AssetBundleTest, UnloadingKeepsOrDestroysLoadedObjectsAndFreesTheContent)
{
    std::shared_ptr<Engine::AssetBundle> first = Engine::AssetBundle::LoadFromMemory(FullBundle(), "first");
    ASSERT_NE(first, nullptr);
    {
        Engine::LogCapture log;
        // The bundle's name plays no part in this: "twin" is refused because its bytes equal those
        // of "first", which is still loaded.
        EXPECT_EQ(Engine::AssetBundle::LoadFromMemory(FullBundle(), "twin"), nullptr);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                                 "another asset bundle with the same content is already loaded"));
    }
    // Held weakly, so the reference itself cannot keep the asset alive and shows whether the
    // unload destroyed it.
    Engine::WeakRef<BundleConfig> kept = first->LoadAsset<BundleConfig>("Assets/A.asset");
    first->Unload(false);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_NE(kept.Get(), nullptr) << "unloading without objects leaves them";
    EXPECT_EQ(first->LoadAsset("Assets/B.asset"), nullptr) << "an unloaded bundle loads nothing";
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());

    std::shared_ptr<Engine::AssetBundle> second = Engine::AssetBundle::LoadFromMemory(FullBundle(), "second");
    ASSERT_NE(second, nullptr) << "the same content loads again once the first is unloaded";
    Engine::WeakRef<BundleConfig> loaded = second->LoadAsset<BundleConfig>("Assets/A.asset");
    Engine::WeakRef<Engine::GameObject> prefab = second->LoadAsset<Engine::GameObject>("Assets/Probe.prefab");
    Engine::WeakRef<Engine::World::Texture2D> texture =
        second->LoadAsset<Engine::World::Texture2D>("Assets/Icon.png");
    // The asset from the first bundle is still alive here, so the two addresses can differ only
    // because a new object was made.
    EXPECT_NE(loaded.Get(), kept.Get()) << "a new bundle makes new objects";
    second->Unload(true);
    EXPECT_EQ(loaded.Get(), nullptr);
    EXPECT_EQ(prefab.Get(), nullptr);
    EXPECT_EQ(texture.Get(), nullptr);
    second->Unload(true); // a second unload does nothing
}

// An asynchronous request is never done at once, even for a small member, and finishes with the
// next frame. A path that is not in the bundle completes as well, with null as its asset, so
// waiting for it does end.
TEST_F(AssetBundleTest, AsyncLoadsCompleteInTheNextFrame)
{
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(FullBundle(), "full");
    ASSERT_NE(bundle, nullptr);
    auto one = bundle->LoadAssetAsync("Assets/B.asset");
    auto all = bundle->LoadAssetWithSubAssetsAsync("Assets/Icon.png");
    auto none = bundle->LoadAssetAsync("Assets/Nothing.asset");
    EXPECT_FALSE(one->IsDone());
    Frame();
    ASSERT_TRUE(one->IsDone() && all->IsDone() && none->IsDone());
    // A later direct load gives the object the request produced, so both ways share the same
    // loaded assets.
    EXPECT_EQ(one->GetAsset(), bundle->LoadAsset("Assets/B.asset"));
    // The texture and the sprite made from it, as with the direct call.
    EXPECT_EQ(all->GetAllAssets().size(), 2u);
    EXPECT_EQ(none->GetAsset(), nullptr);
}
} // namespace
