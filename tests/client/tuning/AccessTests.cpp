/*
 * Checks how JSON from tuning and from the player's team document turns into keys, vectors,
 * colours, lists, paths, descriptions and rarities. Most cases run in a team world: a command
 * changes the team document and the accessor under test then reads it back, so changes made after
 * an object was built count too. The cases on tuning colours instead start their own SDK on a
 * temporary folder, rewrite its "game" root for each row and have the SDK read it again. Both
 * fixtures work with a live GameManager, because team paths and tuning colours depend on its
 * state.
 */
#include "EconomyTestWorld.h"

#include "boot/GameManager.h"
#include "core/TypeNameDescription.h"
#include "qsdk/Plugin.h"
#include "support/TestCallbacks.h"
#include "tuning/JSONNodeExtension.h"
#include "tuning/JSONPath.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"

#include "ui/ColorObject.h"

#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using EconomyTestWorld::Parse;

class TuningAccess : public EconomyTestWorld::TeamTest
{
};

TEST_F(TuningAccess, GetKeysCleanDropsUnderscoreAndIgnoredKeysInNodeOrder)
{
    const QSDK::JSONNode node = Parse(R"({"Type": 1, "_x": 2, "A": 3, "B": 4})");
    // "Type" goes only because the caller lists it, while "_x" goes in the second call too, where
    // nothing is listed. The comparison includes order, so the keys must come out as the JSON text
    // has them.
    EXPECT_EQ(JSONNodeExtension::GetKeysClean(node, {"Type"}), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(JSONNodeExtension::GetKeysClean(node), (std::vector<std::string>{"Type", "A", "B"}));
    // Case-sensitive, exact matches only.
    EXPECT_EQ(JSONNodeExtension::GetKeysClean(node, {"type", "A"}), (std::vector<std::string>{"Type", "B"}));
}

TEST_F(TuningAccess, VectorsReadArraysAndGiveZeroForOtherNodes)
{
    struct Case
    {
        const char* json;
        Engine::Vector4 expected;
    };
    // The fourth element is taken as w only when the length is exactly 4; with 3 or 5 elements w
    // is 1, so [1, 2, 3, 4, 5] reads as (1, 2, 3, 1). A number or an object gives 0 for w as well,
    // not 1.
    const std::vector<Case> cases = {
        {"[1, 2, 3]", {1, 2, 3, 1}},
        {"[1, 2, 3, 4]", {1, 2, 3, 4}},
        {"[1, 2, 3, 4, 5]", {1, 2, 3, 1}},
        {"[1.5, -2, 0.25]", {1.5f, -2, 0.25f, 1}},
        {"7", {0, 0, 0, 0}},
        {R"({"x": 1})", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const Engine::Vector4 v = JSONNodeExtension::GetVector4(Parse(c.json));
        EXPECT_EQ(v.x, c.expected.x) << c.json;
        EXPECT_EQ(v.y, c.expected.y) << c.json;
        EXPECT_EQ(v.z, c.expected.z) << c.json;
        EXPECT_EQ(v.w, c.expected.w) << c.json;
    }
    const Engine::Vector2 v2 = JSONNodeExtension::GetVector2(Parse("[3, 4, 5]"));
    EXPECT_EQ(v2.x, 3.0f);
    EXPECT_EQ(v2.y, 4.0f);
    // A text is not split at its commas: "1,2,3" is no array and so reads as zero.
    const Engine::Vector3 v3 = JSONNodeExtension::GetVector3(Parse(R"("1,2,3")"));
    EXPECT_EQ(v3.x, 0.0f);
    EXPECT_EQ(v3.z, 0.0f);
}

TEST_F(TuningAccess, ColorsFromArraysTextsAndUnsupportedNodes)
{
    struct Case
    {
        const char* json;
        Engine::Color expected;
        bool logsError;
    };
    // Arrays and texts convert without an error; a number or a bool gives opaque white and logs
    // one. A short array is no error either, so [1, 0] quietly becomes a fully transparent red.
    const std::vector<Case> cases = {
        {"[1, 0, 0]", {1, 0, 0, 1}, false},
        {"[1, 0, 0, 0.5]", {1, 0, 0, 0.5f}, false},
        {R"("#00FF00")", {0, 1, 0, 1}, false},
        // Missing elements read as 0, alpha included (only a length of exactly 3 gives alpha 1).
        {"[1, 0]", {1, 0, 0, 0}, false},
        {"3", {1, 1, 1, 1}, true},
        {"true", {1, 1, 1, 1}, true},
    };
    for (const Case& c : cases)
    {
        // The capture is made anew for each row, so an error logged by one row cannot satisfy or
        // spoil the check of the next.
        Engine::LogCapture log;
        const Engine::Color color = JSONNodeExtension::GetColor(Parse(c.json));
        EXPECT_EQ(color, c.expected) << c.json;
        EXPECT_EQ(log.Contains(Engine::LogType::Error, "Color Type not supported: "), c.logsError) << c.json;
    }
}

TEST_F(TuningAccess, ListsAndLazyItemsFollowTheElements)
{
    // The count shows that the converter never runs for an empty array, so a converter need not
    // cope with a missing element.
    int calls = 0;
    const JSONNodeExtension::JSONNodeConverter<int64_t> readLong = [&calls](const QSDK::JSONNode& node)
    {
        ++calls;
        return node.GetLong();
    };
    EXPECT_TRUE(JSONNodeExtension::GetList(Parse("[]"), readLong).empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(JSONNodeExtension::GetList(Parse("[4, 5, 6]"), readLong), (std::vector<int64_t>{4, 5, 6}));

    const JSONNodeExtension::JSONNodeConverter<std::string> readText = [](const QSDK::JSONNode& node)
    { return node.GetString(); };
    EXPECT_EQ(JSONNodeExtension::GetList(Parse(R"(["a", "b"])"), readText),
              (std::vector<std::string>{"a", "b"}));

    std::vector<std::string> walked;
    // The parsed node is a temporary that, before C++23, is gone when the loop takes its first
    // step, so what Items returns must hold its own handle on the node.
    for (const QSDK::JSONNode& item : JSONNodeExtension::Items(Parse(R"(["x", "y", "z"])")))
    {
        walked.push_back(item.GetString());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(TuningAccess, PathsReadTheTeamDocumentAndTuningRoots)
{
    // A station instance in the player document, written by a command of the test.
    RunCommand(R"(team.setdefault("Stations", {})["test_stand"] = [{"upgrade_a": 2}])");

    // The root name "teamdoc" selects the team document in place of a tuning root. The number 0 is
    // a step into the array, so numbers and texts can be mixed in one path.
    const JSONPath teamPath(Parse(R"(["teamdoc", "Stations", "test_stand", 0, "upgrade_a"])"));
    EXPECT_EQ(teamPath.GetTuning(), JSONPath::TEAM_DOC);
    EXPECT_EQ(teamPath.Get().GetLong(), 2);

    // Floats, bools and nulls are skipped; the rest reads "inventory" -> "Items" -> "ticket_gold".
    const JSONPath tuningPath(Parse(R"(["inventory", "Items", 2.5, true, null, "ticket_gold", "Limit"])"));
    // Seven elements are given; 2.5, true and null drop out, which leaves four. GetPath holds
    // three of them because the root name "inventory" is kept apart from the steps.
    ASSERT_EQ(tuningPath.GetPath().size(), 3u);
    EXPECT_EQ(static_cast<QSDK::JSONNode>(tuningPath).GetLong(), 99);

    const JSONPath fromTexts(std::vector<std::string>{"inventory", "Items", "ticket_gold", "Type"});
    EXPECT_EQ(fromTexts.Get().GetString(), "Utility");
    EXPECT_TRUE(fromTexts.Root().HasKey("Items"));

    // Missing steps give a handle that names no node; the following steps go on from it.
    const JSONPath missing(Parse(R"(["inventory", "NoSuchKey", 3, "Limit"])"));
    EXPECT_FALSE(missing.Get().IsValid());

    // The path reads the current document at every Get.
    RunCommand(R"(team["Stations"]["test_stand"][0]["upgrade_a"] = 5)");
    // This is the path object built before the command, and it now gives 5 where it gave 2.
    // Caching the node inside the path would break this.
    EXPECT_EQ(teamPath.Get().GetLong(), 5);
}

TEST_F(TuningAccess, PathWithoutRootNameLogsAndReadsNothing)
{
    Engine::LogCapture log;
    const JSONPath empty(Parse("[]"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "JSONPath needs at least its root name"));
    EXPECT_FALSE(empty.Get().IsValid());
}

TEST_F(TuningAccess, AccessPointsGiveNewHandlesOnTheCurrentDocuments)
{
    const QSDK::JSONNode first = GameManager::GetTuning("inventory");
    const QSDK::JSONNode second = GameManager::GetTuning("inventory");
    EXPECT_TRUE(first.IsValid());
    // Two requests for the same root give handles with different ids, so ids cannot be used to
    // tell whether two handles mean the same node.
    EXPECT_NE(first.GetId(), second.GetId());
    EXPECT_FALSE(GameManager::GetTuning("no_such_root").IsValid());

    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->TeamID(), TeamId());
    EXPECT_TRUE(manager->GetTeamDoc().HasKey("Currencies"));
    // Before the boot flow has loaded a team, the player document names no node.
    manager->SetLoadedTeamId("");
    EXPECT_FALSE(manager->GetTeamDoc().IsValid());
}

TEST_F(TuningAccess, TeamDocumentPathsReadNothingOnceTheGameManagerIsGone)
{
    const JSONPath path(std::vector<std::string>{"teamdoc", "Currencies"});
    EXPECT_TRUE(path.Get().IsValid());
    // The path outlives the manager it reads the team document through, so Get has to look the
    // manager up each time and give an invalid node once there is none.
    DestroyGameManager();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_FALSE(path.Get().IsValid());
}

TEST_F(TuningAccess, TypeNameDescriptionTakesOverridesOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        const char* json;
        bool useOverrides;
        const char* nameId;
        const char* descriptionId;
    };
    // The key that overrides a description must match the fourth row letter for letter; under the
    // other spelling in the last row it is ignored and "D" stays. An override that is absent falls
    // back to the plain id.
    const std::vector<Case> cases = {
        {"plain ids", R"({"Type": "T", "Name": "N", "Description": "D", "OverrideName": "ON"})", false, "N",
         "D"},
        {"override name", R"({"Type": "T", "Name": "N", "Description": "D", "OverrideName": "ON"})", true,
         "ON", "D"},
        {"no override present", R"({"Type": "T", "Name": "N", "Description": "D"})", true, "N", "D"},
        {"description key as tuning spells it",
         R"({"Type": "T", "Name": "N", "Description": "D", "OverrideDesciption": "OD"})", true, "N", "OD"},
        {"correctly spelled key is not an override",
         R"({"Type": "T", "Name": "N", "Description": "D", "OverrideDescription": "OD"})", true, "N", "D"},
    };
    for (const Case& c : cases)
    {
        const TypeNameDescription description(Parse(c.json), c.useOverrides);
        EXPECT_EQ(description.Type(), "T") << c.name;
        EXPECT_EQ(description.NameID(), c.nameId) << c.name;
        EXPECT_EQ(description.DescriptionID(), c.descriptionId) << c.name;
        // Ids without a localized text read as themselves.
        EXPECT_EQ(description.Name(), c.nameId) << c.name;
        EXPECT_EQ(description.Description(), c.descriptionId) << c.name;
    }
}

TEST_F(TuningAccess, RaritiesDressTheirIdWithColoursAndLocalizedName)
{
    auto* red = Engine::DataAsset::Create<ColorObject>();
    red->SetColor(Engine::Color(1, 0, 0, 1));
    // A tuning path alone does not take over while the tuning does not ask for tuning colours.
    red->SetTuningColor({"game", "Colors", "Legendary"});
    // With the boot complete and a path of three entries set, the switch in the "game" root is the
    // one condition left that keeps the stored red in use.
    GameManager::Instance()->BootflowComplete = true;

    auto* legendary = Engine::DataAsset::Create<Rarity>();
    legendary->SetRarityID("Legendary");
    legendary->SetTextID("RARITY_LEGENDARY");
    legendary->SetColors(red, nullptr, nullptr);
    EXPECT_EQ(legendary->ToString(), "<color=#FF0000>RARITY_LEGENDARY</color>");
    EXPECT_EQ(legendary->ToStringNoColor(), "RARITY_LEGENDARY");
    // Colour assets that are not set, or destroyed, read as opaque white.
    EXPECT_EQ(legendary->GradientColor1(), Engine::Color::White());
    // The rarity still refers to the asset destroyed here, so it must notice the destruction and
    // fall back to white instead of reading a dead object.
    Engine::DestroyImmediate(red);
    EXPECT_EQ(legendary->Color(), Engine::Color::White());
    EXPECT_EQ(legendary->PromoteArrow(), nullptr);

    auto* lookup = Engine::DataAsset::Create<RarityLookup>();
    // Keys and values are parallel lists. The key appears twice, and Get finds the first entry,
    // not the null stored second.
    lookup->SetLookupTable(RarityDictionary({"Legendary", "Legendary"}, {legendary, nullptr}));
    EXPECT_EQ(lookup->Count(), 2u) << "every stored entry counts, a duplicate key too";
    EXPECT_EQ(lookup->Get("Legendary").Get(), legendary);
    Engine::WeakRef<Rarity> found;
    // TryGetValue reports a missing key by returning false, whereas Get throws, so callers that
    // are unsure of a key need the former.
    EXPECT_FALSE(lookup->TryGetValue("Common", found));
    EXPECT_THROW(lookup->Get("Common"), std::out_of_range);
}

// Tuning colours are switched on by the "game" root, so the SDK of these tests reads its tuning from a
// folder of the test's own, which each case rewrites.
class TuningColors : public MarqueeTest::ClientTest
{
protected:
    // The base fixture must not start the SDK, because the tuning folder has to be set before
    // Initialize runs; SetUp therefore starts it itself.
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.StartSdk = false;
        return options;
    }

    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marquee-tuning-colors-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
        // string, and creates a folder of a unique name, so test processes running side by side do
        // not share one.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        MarqueeTest::ClientTest::SetUp();
        QSDKTest_SetTuningFolder(m_Folder.c_str());
        QSDK::Plugin::Initialize("bramblecove", QSDK::Plugin::BuildVersionNumber(2, 0, 3),
                                 MarqueeTest::TestCallbacks::GetHostClass(), false, 0x10000);
        m_GameManager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }

    void TearDown() override
    {
        // The session ends first, while its folder still exists; then the folder setting is reset
        // for later tests, and only then are the files deleted.
        MarqueeTest::ClientTest::TearDown();
        QSDKTest_SetTuningFolder(nullptr);
        std::filesystem::remove_all(m_Folder);
    }

    // Writes the "game" root and has the SDK read tuning again.
    void SetGameTuning(const std::string& json)
    {
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete when the SDK reads it on the next line.
        std::ofstream(std::filesystem::path(m_Folder) / "game.json") << json;
        QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
    }

    GameManager* m_GameManager = nullptr;

private:
    std::string m_Folder;
};

TEST_F(TuningColors, TuningTakesOverOnlyWhenSwitchedOnAfterBootWithAFullPath)
{
    const Engine::Color stored(0.2f, 0.4f, 0.6f, 1.0f);
    const std::vector<std::string> path = {"game", "Colors", "Rare"};
    struct Case
    {
        const char* name;
        const char* game;
        std::vector<std::string> path;
        bool bootflowComplete;
        Engine::Color expected;
    };
    // Three things must hold together: a path of at least three entries, the switch set to true,
    // and a completed boot flow. In the row with two entries the node is a readable red, so it is
    // the path's length that keeps the stored colour. Once all three hold, a missing node gives
    // white, not the stored colour.
    const std::vector<Case> cases = {
        {"three components",
         R"({"UseTuningColors": true, "Colors": {"Rare": [1, 0.5, 0]}})",
         path,
         true,
         {1, 0.5f, 0, 1}},
        {"four components",
         R"({"UseTuningColors": true, "Colors": {"Rare": [1, 0.5, 0, 0.25]}})",
         path,
         true,
         {1, 0.5f, 0, 0.25f}},
        {"html text",
         R"({"UseTuningColors": true, "Colors": {"Rare": "#0000FF"}})",
         path,
         true,
         {0, 0, 1, 1}},
        {"two entries are no tuning path",
         R"({"UseTuningColors": true, "Colors": [1, 0, 0]})",
         {"game", "Colors"},
         true,
         stored},
        {"switch off", R"({"UseTuningColors": false, "Colors": {"Rare": [1, 0.5, 0]}})", path, true, stored},
        {"switch absent", R"({"Colors": {"Rare": [1, 0.5, 0]}})", path, true, stored},
        {"boot flow not complete", R"({"UseTuningColors": true, "Colors": {"Rare": [1, 0.5, 0]}})", path,
         false, stored},
        // A path to nothing reads as an unsupported node.
        {"missing node", R"({"UseTuningColors": true, "Colors": {}})", path, true, Engine::Color::White()},
    };
    for (const Case& c : cases)
    {
        SetGameTuning(c.game);
        m_GameManager->BootflowComplete = c.bootflowComplete;
        auto* asset = Engine::DataAsset::Create<ColorObject>();
        asset->SetColor(stored);
        asset->SetTuningColor(c.path);
        EXPECT_EQ(asset->GetColor(), c.expected) << c.name;
        EXPECT_EQ(ColorObject::ToColor(asset), c.expected) << c.name;
        Engine::DestroyImmediate(asset);
    }
    EXPECT_EQ(ColorObject::ToColor(nullptr), Engine::Color::White());
}
} // namespace
