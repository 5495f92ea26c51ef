// Scene, prefab and asset files built through the component registry, good and bad.

#include "EngineTestSupport.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/WeakRef.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
// Loads scene, prefab and asset JSON through the ComponentRegistry and checks both the objects it
// builds and how bad files are refused. RegisterTypes ties type and field names in the files to
// the classes here, and SceneFileTest writes two linked Settings assets before each test. The
// tests add their own files to m_Package, load them by name without folder or extension, and
// inspect the result. Hooks show up in m_Journal, and the s_Live counters show whether a refused
// load left instances behind.
class Settings : public Engine::DataAsset
{
public:
    Settings() { ++s_Live; }
    ~Settings() override { --s_Live; }

    static inline int s_Live = 0;
    int m_Level = 0;
    std::vector<std::string> m_Names;
    // A link to another asset, written in the file as a resource path. It lets the tests chain
    // files and also make them refer to each other in a circle.
    Settings* m_Next = nullptr;
    bool m_Loaded = false;

protected:
    // Leaves a trace that the hook ran, which the tests read on loaded assets.
    void OnAfterLoad() override { m_Loaded = true; }
};

// Has no fields; it exists to ask for a file under the wrong asset type.
class OtherAsset : public Engine::DataAsset
{
};

// Plain struct read as an element of a list. Value starts at -1 so a test can tell a member
// missing from the file from one that was read.
struct Row
{
    std::string Key;
    int Value = -1;
    Settings* Link = nullptr;
};
} // namespace

// The macro stands at global scope, so the unnamed namespace is closed before it and opened again
// after it.
ENGINE_STRUCT_FIELDS(Row)

namespace
{
class Table : public Engine::DataAsset
{
public:
    std::vector<Row> m_Rows;
};

// Carries one field of each kind the loader is tested with: numbers, text, vector, colour, list,
// references to an object and to a component, and an asset. Its base writes the hooks to the
// journal, and the counter tracks constructed instances.
class Spinner : public Recorder
{
public:
    Spinner() { ++s_Live; }
    ~Spinner() override { --s_Live; }

    static inline int s_Live = 0;
    float m_Speed = 0.0f;
    int m_Count = 0;
    std::string m_Label;
    Engine::Vector3 m_Offset;
    Engine::Color m_Tint;
    std::vector<int> m_Steps;
    // Both references name an object by its path in the file. This one takes the object's
    // transform; m_Peer also names a component type and takes that component.
    Engine::WeakRef<Engine::Transform> m_Target;
    Engine::WeakRef<Spinner> m_Peer;
    Settings* m_Settings = nullptr;
};

class Exploding : public Engine::Behaviour
{
public:
    Exploding() { throw std::runtime_error("no parts"); }
};

// The strings are the names the JSON must use under "type" and "fields". A member that is not
// listed here cannot be set from a file: its name is refused as an unknown field.
void RegisterTypes()
{
    Engine::ComponentRegistry::RegisterComponent<Exploding>("Exploding");
    Engine::ComponentRegistry::RegisterComponent<Spinner>("Spinner")
        .Field("m_Speed", &Spinner::m_Speed)
        .Field("m_Count", &Spinner::m_Count)
        .Field("m_Label", &Spinner::m_Label)
        .Field("m_Offset", &Spinner::m_Offset)
        .Field("m_Tint", &Spinner::m_Tint)
        .Field("m_Steps", &Spinner::m_Steps)
        .Field("m_Target", &Spinner::m_Target)
        .Field("m_Peer", &Spinner::m_Peer)
        .Field("m_Settings", &Spinner::m_Settings);
    Engine::ComponentRegistry::RegisterAsset<Settings>("Settings")
        .Field("m_Level", &Settings::m_Level)
        .Field("m_Names", &Settings::m_Names)
        .Field("m_Next", &Settings::m_Next);
    Engine::ComponentRegistry::RegisterAsset<OtherAsset>("OtherAsset");
    Engine::ComponentRegistry::RegisterStruct<Row>("Row")
        .Field("Key", &Row::Key)
        .Field("Value", &Row::Value)
        .Field("Link", &Row::Link);
    Engine::ComponentRegistry::RegisterAsset<Table>("Table").Field("m_Rows", &Table::m_Rows);
}

// The spinner on Root refers to Root/Arm, which the text declares only further down, so references
// can be resolved only once the whole tree exists. The tint leaves out alpha, and "Second" has
// just a name, which covers the defaults.
const char* const GoodScene = R"({
  "objects": [
    {
      "name": "Root", "tag": "Player", "layer": 5,
      "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
      "components": [
        {"type": "Spinner", "fields": {
          "m_Speed": 2.5, "m_Count": 7, "m_Label": "main", "m_Offset": [0, 1, 0], "m_Tint": [1, 0, 0],
          "m_Steps": [1, 2, 3], "m_Target": {"object": "Root/Arm"},
          "m_Peer": {"object": "Root/Arm", "component": "Spinner"},
          "m_Settings": {"resource": "Config/Settings"}}}
      ],
      "children": [
        {"name": "Arm", "active": false, "components": [{"type": "Spinner", "enabled": false}]}
      ]
    },
    {"name": "Second"}
  ]
})";

class SceneFileTest : public EngineTest
{
protected:
    // The base set-up comes first because the package folder is used below, and the types are
    // registered before any test loads a file. Config/Settings links to Config/Other, so loading
    // the first also loads the second.
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterTypes();
        m_Package.Write("resources/Config/Settings.json",
                        R"({"type": "Settings", "fields": {"m_Level": 3, "m_Names": ["a", "b"],
                            "m_Next": {"resource": "Config/Other"}}})");
        m_Package.Write("resources/Config/Other.json", R"({"type": "Settings", "fields": {"m_Level": 4}})");
    }
};
} // namespace

TEST_F(SceneFileTest, GoodSceneFileBuildsObjectsFieldsAndReferences)
{
    m_Package.Write("scenes/Good.json", GoodScene);
    Engine::Scene scene = Engine::SceneManager::LoadScene("Good");
    ASSERT_TRUE(scene.IsValid());
    // The short name "Good" stands for scenes/Good.json, and the scene reports the full relative
    // path.
    EXPECT_EQ(scene.GetPath(), "scenes/Good.json");
    ASSERT_EQ(scene.GetRootCount(), 2);
    // Roots keep the order they have in the file, so index 0 is "Root".
    Engine::GameObject* root = scene.GetRootGameObjects()[0];
    EXPECT_EQ(root->GetName(), "Root");
    EXPECT_EQ(root->GetTag(), "Player");
    EXPECT_EQ(root->GetLayer(), 5);
    EXPECT_TRUE(root->GetTransform()->GetLocalPosition() == Engine::Vector3(1, 2, 3));
    EXPECT_TRUE(root->GetTransform()->GetLocalScale() == Engine::Vector3(2, 2, 2));

    auto* spinner = root->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->m_Speed, 2.5f);
    EXPECT_EQ(spinner->m_Count, 7);
    EXPECT_EQ(spinner->m_Label, "main");
    EXPECT_TRUE(spinner->m_Tint == Engine::Color(1, 0, 0, 1)) << "a colour may omit alpha";
    EXPECT_THAT(spinner->m_Steps, ElementsAre(1, 2, 3));
    Engine::Transform* arm = root->GetTransform()->Find("Arm");
    ASSERT_NE(arm, nullptr);
    // The target is inactive, so this also shows that resolving a path does not skip inactive
    // objects.
    EXPECT_EQ(spinner->m_Target.Get(), arm);
    EXPECT_EQ(spinner->m_Peer.Get(), arm->GetGameObject()->GetComponent<Spinner>());
    ASSERT_NE(spinner->m_Settings, nullptr);
    EXPECT_EQ(spinner->m_Settings->m_Level, 3);
    EXPECT_FALSE(arm->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(spinner->m_Peer.Get()->GetEnabled());
    // Arm has a spinner too, so it would have written its own lines had it woken. The exact match
    // rules that out.
    EXPECT_THAT(m_Journal, ElementsAre("Root.Awake", "Root.OnEnable")) << "the inactive child does not wake";
}

TEST_F(SceneFileTest, BadFilesAreRefusedWholeWithFileAndField)
{
    // Expected holds the path down to the offending value as well as the reason, so a message that
    // only says the file is bad would fail.
    struct Case
    {
        const char* Name;
        const char* Json;
        const char* Expected; // part of the error line
    };
    // One mistake per file. Several put the error behind parts that are fine, such as a good
    // Spinner before the unknown type, so the loader has something half-built to discard. Numbers
    // are strict: 1.5 is no integer, and 18446744073709551615, which is 2^64 - 1, must be reported
    // as out of range. Stored preferences drop a single bad entry; here one bad value refuses the
    // whole file.
    const Case cases[] = {
        {"broken JSON", R"({"objects": [ {"name": "A"} )", "malformed JSON"},
        {"no objects", R"({"things": []})", "objects"},
        {"unknown component",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner"}, {"type": "Nope"}]}]})",
         "scenes/Bad.json: objects[0].components[1].type: unknown component type 'Nope'"},
        {"wrong field type",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"m_Speed": "fast"}}]}]})",
         "scenes/Bad.json: objects[0].components[0].fields.m_Speed: expected number, found string"},
        {"float for an integer",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"m_Count": 1.5}}]}]})",
         "fields.m_Count: expected integer"},
        {"an integer past the 64-bit range, not wrapped round to -1",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner",
             "fields": {"m_Count": 18446744073709551615}}]}]})",
         "fields.m_Count: integer out of range"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"m_Nope": 1}}]}]})",
         "fields.m_Nope: unknown field"},
        {"short vector",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"m_Offset": [1, 2]}}]}]})",
         "fields.m_Offset: expected an array of 3 numbers"},
        {"dangling object reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner",
             "fields": {"m_Target": {"object": "A/Missing"}}}]}]})",
         "fields.m_Target: no object at 'A/Missing'"},
        {"missing resource",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner",
             "fields": {"m_Settings": {"resource": "Config/Missing"}}}]}]})",
         "fields.m_Settings: resource 'Config/Missing' not found"},
        {"error deep in a child",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner"}], "children": [
             {"name": "B", "children": [{"name": "C", "components": [
               {"type": "Spinner", "fields": {"m_Label": 5}}]}]}]}]})",
         "objects[0].children[0].children[0].components[0].fields.m_Label"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
         "objects[0].colour: unknown key"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The cases share one runtime and one journal, so entries are cleared to make the
        // emptiness check below speak for this case alone.
        m_Journal.clear();
        m_Package.Write("scenes/Bad.json", c.Json);
        // A new capture per case keeps an earlier case's message from passing for this one's.
        Engine::LogCapture log;
        const Engine::Scene before = Engine::SceneManager::GetActiveScene();
        EXPECT_FALSE(Engine::SceneManager::LoadScene("Bad").IsValid());
        // If the expected text is missing, the first captured line is printed, which shows what
        // the loader reported instead.
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.Expected))
            << (log.GetLines().empty() ? "" : log.GetLines()[0].Text);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "scenes/Bad.json"));
        EXPECT_EQ(Engine::SceneManager::GetActiveScene(), before) << "the loaded scenes stay as they were";
        EXPECT_EQ(Engine::SceneManager::GetSceneCount(), 1);
        EXPECT_TRUE(m_Journal.empty()) << "no hook of a half-built object ran";
        EXPECT_TRUE(Engine::FindObjectsOfType<Spinner>(true).empty());
        // A frame passes before the count is read, which leaves room for instances that are
        // released only as a frame runs.
        Frame();
        EXPECT_EQ(Spinner::s_Live, 0) << "nothing of the file is left in memory";
    }
}

TEST_F(SceneFileTest, NamesThatClimbOutOfThePackageAreRefused)
{
    // Good files beside the package folder, reached only by climbing out of it (the climb passes
    // through the package's scenes and resources folders, so they must exist).
    m_Package.Write("scenes/Inside.json", R"({"objects": []})");
    m_Data.Write("outside/Scene.json", R"({"objects": [{"name": "Outside"}]})");
    m_Data.Write("outside/Asset.json", R"({"type": "Settings", "fields": {"m_Level": 9}})");
    // The leading "../" leaves the scenes or resources folder, and the relative path then leads
    // from the package to the data folder. With sibling folders p and d, relative gives "../d" and
    // the result is "../../d/outside/".
    const std::string up =
        "../" + std::filesystem::relative(m_Data.Path(), m_Package.Path()).string() + "/outside/";
    // Proves that the climbing path really reaches the file. Without this, a wrong path would also
    // give a failed load, and the test would pass for the wrong reason.
    ASSERT_TRUE(std::filesystem::exists(m_Package.Path() / "scenes" / (up + "Scene.json")));
    Engine::LogCapture log;
    // Scenes and resources are looked up in different folders, so each loader is tried with its
    // own kind of file.
    EXPECT_FALSE(Engine::SceneManager::LoadScene(up + "Scene").IsValid());
    EXPECT_EQ(Engine::GameObject::Find("Outside"), nullptr);
    EXPECT_EQ(Engine::Resources::Load<Settings>(up + "Asset"), nullptr);
}

TEST_F(SceneFileTest, PrefabsInstantiateWithReferencesRedirectedToTheClone)
{
    // A prefab file holds a single object under "prefab" instead of a list, and the object paths
    // inside it start with that object's own name.
    m_Package.Write("resources/Prefabs/Turret.json", R"({"prefab": {
        "name": "Turret",
        "components": [{"type": "Spinner", "fields": {"m_Speed": 4, "m_Target": {"object": "Turret/Barrel"},
                        "m_Settings": {"resource": "Config/Settings"}}}],
        "children": [{"name": "Barrel", "components": [{"type": "Spinner", "fields": {"m_Label": "barrel"}}]}]}})");
    Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>("Prefabs/Turret");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(Engine::Resources::Load<Engine::GameObject>("Prefabs/Turret"), prefab) << "loaded once";
    EXPECT_TRUE(m_Journal.empty()) << "a prefab template never runs";
    EXPECT_TRUE(Engine::FindObjectsOfType<Spinner>(true).empty()) << "templates belong to no scene";
    // Runs a frame in case a template would wake only when the engine updates; the journal must
    // stay empty even then.
    Frame();
    EXPECT_TRUE(m_Journal.empty());

    Engine::GameObject* a = Engine::Instantiate(prefab);
    // Instantiating a component clones the whole object it sits on, children included, and answers
    // the matching component of the copy.
    Engine::GameObject* b = Engine::Instantiate(prefab->GetComponent<Spinner>())->GetGameObject();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "Turret(Clone)");
    EXPECT_EQ(a->GetScene(), Engine::SceneManager::GetActiveScene());
    auto* spinner = a->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner->m_Speed, 4.0f);
    // A copied reference would still point at the template's Barrel. It has to be moved to the
    // object at the same place in the clone.
    EXPECT_EQ(spinner->m_Target.Get(), a->GetTransform()->Find("Barrel")) << "points into the clone";
    EXPECT_EQ(spinner->m_Settings, prefab->GetComponent<Spinner>()->m_Settings)
        << "outside references are kept";
    EXPECT_EQ(a->GetTransform()->Find("Barrel")->GetGameObject()->GetComponent<Spinner>()->m_Label, "barrel");
    // Each clone has its own Barrel, so two clones of one template must not share a target.
    EXPECT_NE(b->GetComponent<Spinner>()->m_Target.Get(), spinner->m_Target.Get());
    // The first four entries belong to a and the last four to b. A parent finishes Awake and
    // OnEnable before its child begins, and only the root's name gets "(Clone)".
    EXPECT_THAT(m_Journal, ElementsAre("Turret(Clone).Awake", "Turret(Clone).OnEnable", "Barrel.Awake",
                                       "Barrel.OnEnable", "Turret(Clone).Awake", "Turret(Clone).OnEnable",
                                       "Barrel.Awake", "Barrel.OnEnable"));

    // Never registered, so the registry knows neither how to make one nor which fields to copy.
    // Cloning leaves it out with an error and still copies everything else.
    class Unregistered : public Engine::Behaviour
    {
    };
    a->AddComponent<Unregistered>();
    Engine::LogCapture log;
    // Clones a clone, whose reference already points into a rather than into the template, so it
    // has to be redirected once more. This form also sets the pose and the parent.
    Engine::GameObject* copy =
        Engine::Instantiate(a, {5, 0, 0}, Engine::Quaternion::Identity(), b->GetTransform());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is not registered and was not cloned"));
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_EQ(copy->GetTransform()->GetParent(), b->GetTransform());
    EXPECT_TRUE(copy->GetTransform()->GetPosition() == Engine::Vector3(5, 0, 0));
    EXPECT_EQ(copy->GetComponent<Spinner>()->m_Target.Get(), copy->GetTransform()->Find("Barrel"));
}

TEST_F(SceneFileTest, ComponentClonesAnswerTheMatchingCopyPosedBeforeTheyWake)
{
    class Unregistered : public Engine::Behaviour
    {
    };
    Engine::GameObject* source = Engine::GameObject::Create("Source");
    // Placed first on purpose. The source holds Unregistered, "first", "second" and the copy only
    // "first", "second", so picking the answer by the source's index would miss by one.
    source->AddComponent<Unregistered>();
    source->AddComponent<Spinner>()->m_Label = "first";
    auto* second = source->AddComponent<Spinner>();
    second->m_Label = "second";

    Engine::LogCapture log;
    Spinner* copy = Engine::Instantiate(second);
    ASSERT_NE(copy, nullptr) << "a left-out component does not shift the answer";
    EXPECT_NE(copy, second);
    // The label tells the two spinners apart; picking simply the first component of the right type
    // would give "first".
    EXPECT_EQ(copy->m_Label, "second");

    // Records where the object is at the moment of Awake, which shows whether the pose was set
    // before or only after waking.
    class PoseProbe : public Engine::Behaviour
    {
    public:
        Engine::Vector3 m_AwakePosition;

    protected:
        void Awake() override { m_AwakePosition = GetTransform()->GetPosition(); }
    };
    // Without this the clone would lack the probe. The recorded position is not listed as a field,
    // so the value in the clone comes from its own Awake and not from a copy.
    Engine::ComponentRegistry::RegisterComponent<PoseProbe>("PoseProbe");
    Engine::GameObject* probe = Engine::GameObject::Create("Probe");
    probe->AddComponent<PoseProbe>();
    Engine::GameObject* placed = Engine::Instantiate(probe, {0, 3, 0}, Engine::Quaternion::Identity());
    EXPECT_TRUE(placed->GetComponent<PoseProbe>()->m_AwakePosition == Engine::Vector3(0, 3, 0))
        << "Awake sees the requested position";
}

TEST_F(SceneFileTest, DataAssetsLoadOnceByPathThroughTheRegistry)
{
    // One capture serves the whole test, so the count of zero errors has to be checked before the
    // broken files further down are loaded.
    Engine::LogCapture log;
    auto* settings = Engine::Resources::Load<Settings>("Config/Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->m_Loaded);
    EXPECT_EQ(settings->GetResourcePath(), "Config/Settings");
    EXPECT_THAT(settings->m_Names, ElementsAre("a", "b"));
    ASSERT_NE(settings->m_Next, nullptr);
    // Loading the first asset has also read the file it links to, so the link points at a filled
    // object.
    EXPECT_EQ(settings->m_Next->m_Level, 4);
    // The second load answers the same instance, so whoever asks for a path shares one object,
    // along with any change made to it.
    EXPECT_EQ(Engine::Resources::Load<Settings>("Config/Settings"), settings);
    // The file exists but holds another type. That gives null without an error, as the count below
    // confirms.
    EXPECT_EQ(Engine::Resources::Load<OtherAsset>("Config/Settings"), nullptr)
        << "another type counts as missing";
    EXPECT_EQ(Engine::Resources::Load<Settings>("Config/Missing"), nullptr);
    EXPECT_EQ(log.CountErrors(), 0u) << "a missing resource is not an error";

    m_Package.Write("resources/Config/Broken.json", R"({"type": "Settings", "fields": {"m_Level": "high"}})");
    // The file is there but wrong, so unlike a missing one it is reported, with its path and the
    // field.
    EXPECT_EQ(Engine::Resources::Load<Settings>("Config/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "resources/Config/Broken.json: fields.m_Level: expected integer"));
    m_Package.Write("resources/Config/Unknown.json", R"({"type": "Mystery"})");
    // This call names no type and relies on the one written in the file, so an unknown name there
    // has to be reported.
    EXPECT_EQ(Engine::Resources::LoadAsset("Config/Unknown"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "unknown asset type 'Mystery'"));

    Engine::DestroyImmediate(settings);
    Settings* reloaded = Engine::Resources::Load<Settings>("Config/Settings");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded->GetInstanceID(), settings->GetInstanceID()) << "a destroyed asset is read again";

    // An asset made in code comes from no file, so its path is empty, yet it can still be found by
    // its instance ID.
    auto* made = Engine::DataAsset::Create<Settings>();
    EXPECT_TRUE(made->GetResourcePath().empty());
    EXPECT_EQ(Engine::Object::FindObjectFromInstanceID(made->GetInstanceID()), made);
}

TEST_F(SceneFileTest, ARefusedAssetTakesBackTheFilesLoadedWhileItWasRead)
{
    // A names B and B names A back: B loads while A is read, holding the half-read A, then A is refused.
    m_Package.Write("resources/Cycle/A.json", R"({"type": "Settings", "fields": {
                        "m_Next": {"resource": "Cycle/B"}, "m_Level": "high"}})");
    m_Package.Write("resources/Cycle/B.json",
                    R"({"type": "Settings", "fields": {"m_Next": {"resource": "Cycle/A"}}})");
    // C loads while D is read and names nothing of it.
    m_Package.Write("resources/Cycle/C.json", R"({"type": "Settings", "fields": {"m_Level": 1}})");
    // The wrong value sits in m_Names, while m_Next is sound. C is therefore a perfectly good
    // asset whose only fault is having been loaded for D.
    m_Package.Write("resources/Cycle/D.json", R"({"type": "Settings", "fields": {
                        "m_Next": {"resource": "Cycle/C"}, "m_Names": 5}})");
    Engine::LogCapture log;
    // B's own file is fine, but if it stayed loaded it would keep a pointer to the refused A, so
    // both have to go.
    EXPECT_EQ(Engine::Resources::Load<Settings>("Cycle/A"), nullptr);
    Frame();
    EXPECT_EQ(Settings::s_Live, 0) << "B, which held the refused A, went with it";
    // The same circle entered from the other side: B now reads A, A fails on its level, and so B's
    // link fails. The message nests both files, the outer one first.
    EXPECT_EQ(Engine::Resources::Load<Settings>("Cycle/B"), nullptr) << "B needs A, which is refused";
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error,
                     "resources/Cycle/B.json: fields.m_Next: resources/Cycle/A.json: fields.m_Level"));
    Frame();
    EXPECT_EQ(Settings::s_Live, 0);

    EXPECT_EQ(Engine::Resources::Load<Settings>("Cycle/D"), nullptr);
    Frame();
    EXPECT_EQ(Settings::s_Live, 0) << "C, loaded for the refused D, is taken back too";
    // Being taken back does not mark C as bad: asked for directly, it loads in full and runs its
    // hook.
    Settings* c = Engine::Resources::Load<Settings>("Cycle/C");
    ASSERT_NE(c, nullptr) << "and reads anew when asked for";
    EXPECT_EQ(c->m_Level, 1);
    EXPECT_TRUE(c->m_Loaded);
}

TEST_F(SceneFileTest, StructListsReadMemberByMember)
{
    // The second row gives only its Key, which tests the default for a member left out. The first
    // row's Link shows that asset references work inside list elements too.
    m_Package.Write("resources/Tables/Good.json", R"({"type": "Table", "fields": {"m_Rows": [
        {"Key": "a", "Value": 1, "Link": {"resource": "Config/Other"}}, {"Key": "b"}]}})");
    auto* table = Engine::Resources::Load<Table>("Tables/Good");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->m_Rows.size(), 2u);
    EXPECT_EQ(table->m_Rows[0].Key, "a");
    ASSERT_NE(table->m_Rows[0].Link, nullptr);
    EXPECT_EQ(table->m_Rows[0].Link->m_Level, 4);
    EXPECT_EQ(table->m_Rows[1].Value, -1) << "a missing member keeps its default";

    Engine::LogCapture log;
    // The first row is fine and the second is not, and the whole asset is refused rather than cut
    // to one row. The [1] in the message is the row's index, counted from 0, followed by the
    // member's name.
    m_Package.Write("resources/Tables/Bad.json",
                    R"({"type": "Table", "fields": {"m_Rows": [{"Key": "a"}, {"Key": "b", "Value": "x"}]}})");
    EXPECT_EQ(Engine::Resources::Load<Table>("Tables/Bad"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "resources/Tables/Bad.json: fields.m_Rows: [1]: Value: expected integer"));
}
