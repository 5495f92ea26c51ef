// Stored dictionaries, asset dictionaries, lookups and reference holders: the rules of their run-time
// tables, read from asset files too.

#include "core/AssetDictionary.h"
#include "core/BaseReference.h"
#include "core/LookupObject.h"
#include "core/ReferenceHolderObject.h"
#include "core/UDictionary.h"

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace
{
using IntTable = UDictionary<std::string, int>;

// A lookup asset over a plain table. The base class reaches the table through Dictionary(), so
// Get, Count and iteration on the asset work on m_LookupTable.
class IntLookup : public LookupObject<std::string, int>
{
public:
    UDictionary<std::string, int>& Dictionary() override { return m_LookupTable; }
    IntTable m_LookupTable;
};

// The asset table is handed out as a reference to its plain base type, so its own answer to a
// missing key must survive a call through that base. The lookup test checks this with the key
// Event.
class NameLookup : public LookupObject<std::string, std::string>
{
public:
    UDictionary<std::string, std::string>& Dictionary() override { return m_LookupTable; }
    AssetDictionary<std::string, Engine::GameObject> m_LookupTable;
};

class Camera;
class Camera : public Engine::Behaviour, public IReference<Camera>
{
public:
    // The method is const but the interface returns a mutable pointer, hence the cast. It is
    // harmless here because the cameras are created as non-const components.
    Camera* Reference() const override { return const_cast<Camera*>(this); }
};
class CameraReference : public ReferenceHolderObject<Camera>
{
};

// Gives each test its own temporary package directory and a Runtime reading from it, so assets
// written by one test cannot be loaded by another.
class DictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marquee-dictionaries-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so pattern must be
        // writable, and it holds the real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Package = pattern;
        Engine::RuntimeOptions options;
        options.PackagePath = m_Package.string();
        m_Runtime = std::make_unique<Engine::Runtime>(options);
        // The names given here are the ones the JSON uses: IntLookup under type, m_LookupTable
        // under fields. Renaming one side alone stops the assets from loading.
        Engine::ComponentRegistry::RegisterAsset<IntLookup>("IntLookup")
            .Field("m_LookupTable", &IntLookup::m_LookupTable);
        Engine::ComponentRegistry::RegisterAsset<NameLookup>("NameLookup")
            .Field("m_LookupTable", &NameLookup::m_LookupTable);
    }
    void TearDown() override
    {
        // The runtime goes first, so its package directory still exists for as long as it lives.
        m_Runtime.reset();
        std::filesystem::remove_all(m_Package);
    }
    void WriteResource(const std::string& name, const std::string& json)
    {
        // Creating an existing directory is no error, so a test may write several resources. The
        // temporary stream closes at the end of its statement, so the file is complete before a
        // test loads it.
        std::filesystem::create_directories(m_Package / "resources");
        std::ofstream(m_Package / "resources" / (name + ".json")) << json;
    }

    std::filesystem::path m_Package;
    std::unique_ptr<Engine::Runtime> m_Runtime;
};

TEST_F(DictionaryTest, TheFirstEntryOfAKeyWinsAndNullKeysAreSkipped)
{
    IntTable table;
    // Two views result from these four pairs. The stored lists keep all four, while the run-time
    // dictionary takes a=1, skips the null key, ignores the second a and takes b=4.
    table.SetEntries({"a", std::nullopt, "a", "b"}, {1, 2, 3, 4});
    EXPECT_THAT(table.Dictionary(), ElementsAre(Pair("a", 1), Pair("b", 4)));
    EXPECT_EQ(table.Count(), 4u) << "every stored entry counts";
    EXPECT_EQ(table.Keys().size(), 4u);
    EXPECT_EQ(table.Values().size(), 4u);
    EXPECT_TRUE(table.IsReadOnly());
    EXPECT_FALSE(table.ContainsKey(std::nullopt));
    EXPECT_EQ(table.Get("b"), 4);
    EXPECT_THROW(table.Get("z"), std::out_of_range);
    int value = -1;
    EXPECT_FALSE(table.TryGetValue("z", value));
    EXPECT_EQ(value, -1);
    // Asking for a key and value pair throws even though a=1 is present, so callers have to use
    // ContainsKey or TryGetValue.
    EXPECT_THROW(table.Contains({"a", 1}), std::logic_error);

    table.Add("a", 99);
    EXPECT_EQ(table.Get("a"), 1) << "adding an existing key changes nothing";
    EXPECT_EQ(table.Count(), 4u);
    table.Add("c", 5);
    EXPECT_EQ(table.Count(), 5u);
    EXPECT_EQ(*table.Keys().back(), "c");

    // Index 0 leaves the lists, so the keys are now null, a, b, c with values 2, 3, 4, 5. The
    // second stored a does not come back into the dictionary, which is why ContainsKey is false
    // while the list still has one.
    EXPECT_TRUE(table.Remove("a"));
    EXPECT_FALSE(table.ContainsKey("a"))
        << "only the first index leaves the lists; the dictionary drops the key";
    EXPECT_THAT(table.Values(), ElementsAre(2, 3, 4, 5))
        << "the entry at the key's first index leaves both lists";
    EXPECT_FALSE(table.Remove("zz"));
    EXPECT_EQ(table.Count(), 4u) << "removing a missing key leaves the lists alone";

    table.Set("b", 40);
    EXPECT_EQ(table.Get("b"), 40);
    // Index 2 is the stored value of b after the removal above.
    EXPECT_EQ(table.Values()[2], 4) << "the indexer sets the run-time dictionary only";

    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_TRUE(table.Dictionary().empty()) << "the next access rebuilds an empty dictionary";
}

TEST_F(DictionaryTest, AnAssetDictionaryAnswersAMissingKeyWithItsOwnText)
{
    // The fallback belongs to Get alone: a missing key comes back as its own text, which lets a
    // caller pass a path directly, while TryGetValue still reports a miss.
    AssetDictionary<std::string, Engine::GameObject> table(std::vector<std::string>{"Bar"},
                                                           {"Assets/Bar.prefab"});
    EXPECT_EQ(table.Get("Bar"), "Assets/Bar.prefab");
    EXPECT_EQ(table.Get("Assets/Other.prefab"), "Assets/Other.prefab");
    std::string found;
    EXPECT_FALSE(table.TryGetValue("Assets/Other.prefab", found));
}

TEST_F(DictionaryTest, LookupsForwardToTheirTableAndReadFromAssetFiles)
{
    WriteResource("Ints", R"({"type": "IntLookup", "fields": {"m_LookupTable":
        {"m_Keys": ["a", null, "a", "b"], "m_Values": [1, 2, 3, 4], "m_AreKeysSorted": true}}})");
    WriteResource("Names", R"({"type": "NameLookup", "fields": {"m_LookupTable":
        {"m_Keys": ["Default"], "m_Values": ["Assets/Screens/Loading.prefab"]}}})");
    // Two keys against one value: loading succeeds with a warning and b, which has no partner, is
    // not found.
    WriteResource(
        "Short",
        R"({"type": "IntLookup", "fields": {"m_LookupTable": {"m_Keys": ["a", "b"], "m_Values": [1]}}})");
    // A numeric key in a string table is a type error rather than a mismatch in length, so the
    // whole asset fails to load and Load returns null.
    WriteResource("Bad",
                  R"({"type": "IntLookup", "fields": {"m_LookupTable": {"m_Keys": [1], "m_Values": [1]}}})");

    auto* ints = Engine::Resources::Load<IntLookup>("Ints");
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(ints->Count(), 4u);
    EXPECT_EQ(ints->Get("a"), 1);
    EXPECT_TRUE(ints->m_LookupTable.AreKeysSorted());
    std::vector<std::string> keys;
    // Iteration walks the run-time dictionary, not the stored lists, so it yields two entries
    // although Count is 4.
    for (const auto& [key, value] : *ints)
        keys.push_back(key + "=" + std::to_string(value));
    EXPECT_THAT(keys, ElementsAre("a=1", "b=4"));
    EXPECT_THROW(ints->Get("z"), std::out_of_range) << "a plain table fails on a missing key";

    auto* names = Engine::Resources::Load<NameLookup>("Names");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->Get("Default"), "Assets/Screens/Loading.prefab");
    EXPECT_EQ(names->Get("Event"), "Event") << "an asset table answers with the key";

    // Capture starts before the two faulty assets are loaded, because the messages are written
    // during the load.
    Engine::LogCapture log;
    auto* shorter = Engine::Resources::Load<IntLookup>("Short");
    ASSERT_NE(shorter, nullptr);
    EXPECT_FALSE(shorter->ContainsKey("b"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "2 keys but 1 values"));
    EXPECT_EQ(Engine::Resources::Load<IntLookup>("Bad"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "fields.m_LookupTable: m_Keys[0]: expected string"));
}

TEST_F(DictionaryTest, AReferenceHolderKeepsTheFirstServiceUntilThatOneLetsGo)
{
    auto* holder = Engine::DataAsset::Create<CameraReference>();
    EXPECT_EQ(holder->Reference(), nullptr);
    EXPECT_EQ(holder->BaseReference(), nullptr) << "no holder before the first SetReference";
    // Unsetting before anything was set must be harmless.
    holder->UnsetReference(nullptr);

    auto* first = Engine::GameObject::Create("First")->AddComponent<Camera>();
    auto* second = Engine::GameObject::Create("Second")->AddComponent<Camera>();
    holder->SetReference(first);
    holder->SetReference(second);
    EXPECT_EQ(holder->Reference(), first) << "the first one wins";
    holder->UnsetReference(second);
    EXPECT_EQ(holder->Reference(), first) << "unsetting another leaves the first";
    holder->UnsetReference(first);
    EXPECT_EQ(holder->Reference(), nullptr);

    holder->SetReference(second);
    // The second camera is destroyed while still registered, without UnsetReference. The holder
    // must then read null and accept another service; otherwise a destroyed object would block the
    // slot.
    Engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(holder->Reference(), nullptr) << "a destroyed service reads null";
    holder->SetReference(first);
    EXPECT_EQ(holder->Reference(), first) << "and no longer blocks a new one";

    // The bare holder is given the address of this reference, not of the camera. Declared first,
    // the reference is destroyed last and outlives the holder.
    BaseReference<Camera> plain = first;
    BaseReferenceHolder<Camera> bare;
    bare.SetReference(&plain);
    EXPECT_EQ(bare.Reference(), first);
    Engine::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(bare.Reference(), nullptr) << "a plain reference reads null once its object is gone";
}
} // namespace
