// Asset lookups: loading on demand through the asset manager, the two error texts, retrying a load
// that failed, loading across frames and the bundles a set of keys needs; the map station icon lookup.

#include "support/AssetTestWorld.h"

#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"

#include <gmock/gmock.h>

using namespace AssetTestWorld;
using BundleTests::MakePng;
using ::testing::ElementsAre;

namespace
{
// Builds the JSON of a lookup asset as two parallel arrays, where key i belongs to value i: the
// entry {"a", "Assets/Icons/A.png"} puts "a" in m_Keys and the path at the same index in m_Values.
// Nothing is escaped, so entries must not contain quotes or backslashes.
std::string Lookup(const std::string& type, const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string keys;
    std::string values;
    for (const auto& entry : entries)
    {
        // Read before either list grows: keys is empty only for the first entry, so one separator
        // serves both lists and neither starts with a comma.
        const std::string separator = keys.empty() ? "" : ", ";
        keys += separator + "\"" + entry.first + "\"";
        values += separator + "\"" + entry.second + "\"";
    }
    return "{\"type\": \"" + type + "\", \"fields\": {\"m_LookupTable\": {\"m_Keys\": [" + keys +
           "], \"m_Values\": [" + values + "]}}}";
}

// The keys are taken by value because a reference could dangle once the coroutine suspends. The
// icons and done pointers must outlive the routine, and done is set only after Load has finished.
Engine::Coroutine LoadKeys(SpriteAssetLookup* icons, std::vector<std::string> keys, bool* done)
{
    co_await icons->Load(std::move(keys));
    *done = true;
}

class AssetLookupTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // This bundle is on the server and not mandatory, so a test starts with a lookup whose
        // sprites cannot be loaded yet.
        AddBundle("icons",
                  {{"Assets/Icons/A.png", MakePng(16, 16)},
                   {"Assets/Icons/B.png", MakePng(32, 16)},
                   {"Assets/Icons/C.png", MakePng(8, 8)}},
                  Where::Server);
        // The key "lost" names a path that no bundle holds, and both map entries name the same
        // icon lookup.
        AddBundle(
            "lookups",
            {{"Assets/Lookups/Icons.asset", Lookup("SpriteAssetLookup", {{"a", "Assets/Icons/A.png"},
                                                                         {"b", "Assets/Icons/B.png"},
                                                                         {"c", "Assets/Icons/C.png"},
                                                                         {"lost", "Assets/Icons/Lost.png"}})},
             {"Assets/Lookups/MapIcons.asset",
              Lookup("MapStationIconsLookup", {{"Default", "Assets/Lookups/Icons.asset"},
                                               {"Map_009", "Assets/Lookups/Icons.asset"}})}},
            Where::Local);
        AddLibrary();
        WriteManifest(Manifest().Mandatory({"lookups"}));
        EXPECT_TRUE(InitializeAndWait({}).Success);
        m_Icons = m_Assets->Load<SpriteAssetLookup>("Assets/Lookups/Icons.asset");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_Icons
        // without checking it.
        ASSERT_NE(m_Icons, nullptr);
    }

    SpriteAssetLookup* m_Icons = nullptr;
};

TEST_F(AssetLookupTest, AFailedLoadIsReportedAndTriedAgainOnceItsBundleIsLoaded)
{
    // Reports left by start-up or an earlier step could satisfy Reported for the wrong reason, so
    // they are dropped before each step.
    ForgetReports();
    EXPECT_EQ(m_Icons->Get("zzz"), nullptr);
    EXPECT_TRUE(Reported("Key not found in Lookup: Icons zzz"));

    ForgetReports();
    EXPECT_EQ(m_Icons->Get("a"), nullptr) << "its bundle is not loaded";
    EXPECT_TRUE(Reported("Key failed to load in Lookup: Icons a"));
    Engine::World::Sprite* found = nullptr;
    EXPECT_FALSE(m_Icons->TryGetValue("a", found));

    EXPECT_THAT(m_Icons->GetBundlesNeeded({"a", "zzz", "b", "c"}), ElementsAre("icons"))
        << "a bundle shared by the keys is listed once; a key the table lacks adds nothing";
    ForgetReports();
    EXPECT_TRUE(m_Icons->GetBundlesNeeded({"lost"}).empty());
    EXPECT_TRUE(Reported("Cannot find asset: Assets/Icons/Lost.png"));

    std::shared_ptr<BundleRequest> request = m_Assets->LoadAssetBundles(m_Icons->GetBundlesNeeded({"a"}));
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    Engine::World::Sprite* a = m_Icons->Get("a");
    ASSERT_NE(a, nullptr) << "the earlier failure was not kept as the answer";
    // A.png is 16 pixels wide, B.png 32 and C.png 8, so the width tells which icon the key led to.
    EXPECT_EQ(a->GetRect().width, 16.0f);
    EXPECT_EQ(m_Icons->Get("a"), a) << "a loaded asset is kept";
}

TEST_F(AssetLookupTest, LoadAllLoadsOneKeyPerFrameAfterAFramesWait)
{
    // The bundle is loaded beforehand so that the counts per frame show only the pacing of the
    // lookup, not that of a download.
    std::shared_ptr<BundleRequest> request = m_Assets->LoadAssetBundle("icons");
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    auto loaded = [&]
    {
        std::vector<std::string> keys;
        // IsLoaded only asks. Get would load the key itself and spoil the count.
        for (const char* key : {"a", "b", "c"})
            if (m_Icons->IsLoaded(key))
                keys.push_back(key);
        return keys;
    };
    bool ended = false;
    const std::vector<std::string> keys = {"a", "b", "c"};
    m_Assets->StartCoroutine(LoadKeys(m_Icons, keys, &ended));
    // The first sample is taken before any frame is pumped and must be 0. The four frames then
    // give 1, 2, 3 and again 3, as the last one has nothing left to load.
    std::vector<std::size_t> perFrame{loaded().size()};
    for (int i = 0; i < 4; ++i)
    {
        Session().PumpFrames(1);
        perFrame.push_back(loaded().size());
    }
    EXPECT_THAT(perFrame, ElementsAre(0, 1, 2, 3, 3));
    EXPECT_TRUE(ended);
}

TEST_F(AssetLookupTest, AMapWithoutStationIconsOfItsOwnUsesTheDefaultEntry)
{
    auto* maps = m_Assets->Load<MapStationIconsLookup>("Assets/Lookups/MapIcons.asset");
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->GetLookupID("Map_009"), "Map_009");
    EXPECT_EQ(maps->GetLookupID("Map_404"), "Default");
    // Map_009 names the same asset, so this pointer alone would not tell the two entries apart;
    // the ID checks above do that.
    EXPECT_EQ(maps->GetLookup("Map_404"), m_Icons) << "the default entry's lookup";
    EXPECT_EQ(maps->GetLookup(), m_Icons) << "the current map has no entry of its own";
}
} // namespace
