// The asset manager against bundles of the test's own, from the package and from a content server:
// start-up, the manifest's bad inputs, shared and failing requests, the local-then-server fallback,
// re-initialisation, and loads by key.

#include "support/AssetTestWorld.h"

#include "world/AssetManager.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/Bundles/Caching.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <fstream>

using namespace AssetTestWorld;
using BundleTests::MakePng;
using ::testing::ElementsAre;

namespace
{
class WorldProbe : public Engine::Behaviour
{
public:
    // The default differs from the 3 that ProbePrefab sets, so reading 3 proves that the value
    // came from the bundle.
    int m_Size = 0;
};

// A routine of another object that waits on a request, as the map loader and the screens wait.
class RequestWaiter : public Engine::Behaviour
{
public:
    void Wait(std::shared_ptr<Engine::AsyncOperation> request) { StartCoroutine(Run(std::move(request))); }
    // Counts the routines that went on after their wait. A request that ended without waking its
    // waiter leaves the count short.
    int m_Resumed = 0;

private:
    // The routine holds its own shared_ptr, so the request stays alive while it is suspended even
    // if the caller drops it.
    Engine::Coroutine Run(std::shared_ptr<Engine::AsyncOperation> request)
    {
        co_await request;
        ++m_Resumed;
    }
};

const char* ProbePrefab =
    R"({"prefab": {"name": "Probe", "components": [{"type": "WorldProbe", "fields": {"m_Size": 3}}]}})";

class AssetManagerTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Prefabs name their components and fields as text, so the type and m_Size have to be
        // registered under these names before a bundle with a probe is loaded.
        Engine::ComponentRegistry::RegisterComponent<WorldProbe>("WorldProbe")
            .Field("m_Size", &WorldProbe::m_Size);
    }

    // library and common in the package, map on the server; map needs common.
    void MakeStandardSet()
    {
        AddBundle(
            "common",
            {{"Assets/Common/Probe.prefab", ProbePrefab}, {"Assets/Common/Icon.png", MakePng(256, 128)}},
            Where::Local);
        AddBundle("map", {{"Assets/Map/Map.prefab", ProbePrefab}}, Where::Server);
        AddBundle("extra", {{"Assets/Extra/Extra.png", MakePng(8, 8)}}, Where::Server);
        m_Members["common"].push_back(
            {"Assets/Common/Phantom.prefab", ""}); // in the library, not in the bundle
        // The library is made from m_Members, so it has to follow every change to them, the
        // phantom entry included. The manifest comes last because it lists the bundles, the
        // library among them.
        AddLibrary();
        WriteManifest(Manifest().Mandatory({"common"}).Depends("map", {"common"}));
    }

    std::shared_ptr<BundleRequest> Load(const std::vector<std::string>& names)
    {
        // A failed request counts as done too, and a wait that runs out is not reported here, so
        // callers check the request's error or whether the bundle is loaded.
        std::shared_ptr<BundleRequest> request = m_Assets->LoadAssetBundles(names);
        PumpUntil([&] { return request->IsDone(); });
        return request;
    }
};

TEST_F(AssetManagerTest, StartUpLoadsTheMandatoryBundlesThenTheLibrary)
{
    MakeStandardSet();
    Engine::LogCapture log;
    // The manifest above makes common mandatory; map becomes mandatory through this argument,
    // which is why it is fetched from the server during start-up while extra is not.
    InitResult& init = InitializeAndWait({"map"});
    ASSERT_TRUE(init.Done);
    EXPECT_TRUE(init.Success) << init.Error;
    EXPECT_EQ(init.Error, "");
    ASSERT_NE(init.Download, nullptr) << "the download-start callback receives the mandatory request";
    EXPECT_TRUE(init.Download->IsDone());
    EXPECT_THAT(m_Assets->MandatoryList(), ElementsAre("common", "library", "map"));
    EXPECT_EQ(m_Assets->BundleVersion(), 7u);
    for (const char* name : {"common", "library", "map"})
        EXPECT_TRUE(m_Assets->IsBundleLoaded(name)) << name;
    EXPECT_FALSE(m_Assets->IsBundleLoaded("extra"));
    EXPECT_EQ(m_Server.RequestCount(ServerPath("map")), 1);
    EXPECT_EQ(m_Server.RequestCount(ServerPath("common")), 0) << "local bundles come from the package";
    EXPECT_TRUE(m_Assets->IsBundleDownloaded("map")) << "the fetched bundle is in the engine's cache";
    EXPECT_EQ(m_Assets->AllLoadedBundles(), "common;\nlibrary;\nmap");

    // The library finds a record by its path or by its GUID. Each lookup is checked through a
    // field its own key does not give away: the bundle for the path, the path for the GUID.
    const auto byPath = m_Assets->GetAssetRecord("Assets/Map/Map.prefab");
    const auto byGuid = m_Assets->GetAssetRecord(GuidOf("Assets/Map/Map.prefab"));
    ASSERT_TRUE(byPath && byGuid);
    EXPECT_EQ(byPath->Bundle(), "map");
    EXPECT_EQ(byGuid->Path(), "Assets/Map/Map.prefab");
    EXPECT_EQ(log.CountErrors(), 0u);

    // On Wi-Fi the whole set follows 30 s of real time later.
    Session().GetRuntime().AdvanceSeconds(29.0f);
    EXPECT_EQ(m_Server.RequestCount(ServerPath("extra")), 0);
    // 29 s and 1.5 s make 30.5 s, just past the delay, while the check before this line shows that
    // nothing was requested early.
    Session().GetRuntime().AdvanceSeconds(1.5f);
    EXPECT_TRUE(PumpUntil([&] { return m_Assets->IsBundleLoaded("extra"); }));
}

// The background download's fetches are background downloads: a frame driver that waits only for
// transfers the game waits on does not wait for them, until a request of the game waits on one.
TEST_F(AssetManagerTest, TheBackgroundDownloadIsWaitedForOnlyOnceARequestWaitsOnIt)
{
    MakeStandardSet();
    ASSERT_TRUE(InitializeAndWait({"map"}).Success);
    // The held answer keeps the fetch in flight until Release below, so that the counts can be
    // read while it runs.
    m_Server.Hold(ServerPath("extra"), m_Bytes["extra"], 10);
    Session().GetRuntime().AdvanceSeconds(30.5f);
    ASSERT_TRUE(PumpUntil([&] { return m_Server.RequestCount(ServerPath("extra")) == 1; }));
    EXPECT_EQ(Engine::AssetBundleDownload::GetRunningCount(), 1);
    // Passing false leaves background downloads out of the count, so 1 against 0 marks the one
    // running fetch as a background one.
    EXPECT_EQ(Engine::AssetBundleDownload::GetRunningCount(false), 0) << "only the prefetch is in flight";

    auto wanted = m_Assets->LoadAssetBundle("extra");
    // One frame is enough for the new request to join the running fetch and turn it into one the
    // game waits on: the count without background downloads goes from 0 to 1, and no second fetch
    // starts.
    Session().PumpFrames(1);
    EXPECT_EQ(Engine::AssetBundleDownload::GetRunningCount(false), 1) << "the game waits on it now";
    m_Server.Release(ServerPath("extra"));
    ASSERT_TRUE(PumpUntil([&] { return wanted->IsDone(); }));
    EXPECT_FALSE(wanted->IsError()) << wanted->Error();
    EXPECT_TRUE(m_Assets->IsBundleLoaded("extra"));
    EXPECT_EQ(m_Server.RequestCount(ServerPath("extra")), 1) << "one fetch for both";
}

TEST_F(AssetManagerTest, ReinitialisingStopsTheBackgroundDownloadAndUnloadsEverything)
{
    MakeStandardSet();
    ASSERT_TRUE(InitializeAndWait({}).Success);
    // A weak reference reads as null once the object is destroyed, where a raw pointer would be
    // left dangling and could not be checked.
    Engine::WeakRef<WorldProbe> loaded = m_Assets->Load<WorldProbe>("Assets/Common/Probe.prefab");
    ASSERT_NE(loaded.Get(), nullptr);
    // Set between the two start-ups: the first one began on Wi-Fi and has its background download
    // pending, while the second one must not start any. After 40 s, well past the 30 s delay, a
    // request for extra could only come from a download that should have been stopped.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(InitializeAndWait({}).Success);
    EXPECT_EQ(loaded.Get(), nullptr) << "a re-initialisation unloads bundles with their objects";
    Session().GetRuntime().AdvanceSeconds(40.0f);
    EXPECT_EQ(m_Server.RequestCount(ServerPath("extra")), 0)
        << "the first background download was stopped, the second never started off Wi-Fi";
}

TEST_F(AssetManagerTest, AManifestThatCannotBeReadEndsTheStartUpWithItsError)
{
    AddBundle("common", {{"Assets/A.prefab", ProbePrefab}}, Where::Local);
    AddLibrary();
    // The text in error is searched for in the start-up's own error, and line in the reports. A
    // null line means that the reports are not checked for that case.
    struct Case
    {
        const char* name;
        Manifest manifest;
        const char* error;
        const char* line;
    };
    // The largest unsigned 32-bit number is 4294967295, so 4294967296 is the first value refused
    // for its size. A missing "Ver" reads as empty text and therefore fails as a number, while a
    // missing list or address fails as a tuning error.
    const std::vector<Case> cases = {
        {"version not a number", Manifest().Version("seven"), "is not an unsigned 32-bit number: 'seven'",
         "seven"},
        {"version beyond 32 bits", Manifest().Version("4294967296"), "is not an unsigned 32-bit number",
         "4294967296"},
        {"no version", Manifest().Omit("Ver"), "is not an unsigned 32-bit number: ''", "Ver"},
        {"no local list", Manifest().Omit("Local"), "Error reading DLC tuning.", "has no valid \"Local\""},
        {"no base URL", Manifest().Omit("ProdURL"), "Error reading DLC tuning.", "has no valid \"ProdURL\""},
        {"blank base URL", Manifest().Replace("ProdURL", "\"  \""), "Error reading DLC tuning.", nullptr},
        {"no hashes", Manifest().Omit("Hashes"), "Error reading DLC tuning.", "has no valid \"Hashes\""},
        {"no dependencies", Manifest().Omit("Dependencies"), "Error reading DLC tuning.",
         "has no valid \"Dependencies\""},
        {"no mandatory list", Manifest().Omit("Mandatory"), "Error reading DLC tuning.",
         "has no valid \"Mandatory\""},
    };
    for (const Case& c : cases)
    {
        // The same manager goes through every case, so the checks at the end of the loop also
        // prove that no refused manifest leaves a bundle, a list or itself behind for the next
        // one.
        WriteManifest(c.manifest);
        ForgetReports();
        InitResult& init = InitializeAndWait({});
        ASSERT_TRUE(init.Done) << c.name;
        EXPECT_FALSE(init.Success) << c.name;
        EXPECT_NE(init.Error.find(c.error), std::string::npos) << c.name << ": " << init.Error;
        if (c.line != nullptr)
        {
            EXPECT_TRUE(Reported(c.line)) << c.name;
        }
        EXPECT_TRUE(m_Assets->LoadedBundles().empty()) << c.name;
        EXPECT_FALSE(m_Assets->Manifest()) << c.name << ": a refused manifest is kept";
        EXPECT_TRUE(m_Assets->MandatoryList().empty()) << c.name;
    }

    std::filesystem::remove(m_Package / "tuning" / "dlc_android.json");
    WriteTuning("unrelated", "{}"); // reads tuning again, now without the manifest
    InitResult& missing = InitializeAndWait({});
    EXPECT_FALSE(missing.Success);
    EXPECT_EQ(missing.Error, "The tuning root dlc_android is missing");
}

// Entries the manager must not take at their word are left out, each with its error reported, and
// the rest of the manifest stands: a name that could be read as a path, a hash that checks nothing, a
// dependency list that is no list of names. A hash in capitals is the same hash: it names the
// package's own file.
TEST_F(AssetManagerTest, ManifestEntriesThatAreNoBundleNameOrCheckNothingAreLeftOut)
{
    const std::string common =
        AddBundle("common", {{"Assets/Common/Probe.prefab", ProbePrefab}}, Where::Local);
    const std::string map = AddBundle("map", {{"Assets/Map/Map.prefab", ProbePrefab}}, Where::Local);
    const std::string library = AddLibrary();
    std::string upper = common;
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold. Digits in the hash pass through unchanged.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // One character past the limit, and made of plain letters, so that its length is the only
    // reason to refuse it.
    const std::string tooLong(AssetManager::MAX_BUNDLE_NAME_LENGTH + 1, 'm');
    const std::vector<std::string> notNames = {"../map", "maps/map", "..", tooLong};
    // Each bad entry has a single fault: "zero" has a proper dependency list, and "tangled" and
    // the refused names carry the valid hash of map. The object is left open here; the loop below
    // adds the refused names, and the closing brace follows where "Hashes" is replaced.
    std::string hashes = R"({"common": ")" + upper + R"(", "library": ")" + library + R"(", "map": ")" + map +
                         R"(", "zero": "00000000000000000000000000000000", "tangled": ")" + map + "\"";
    for (const std::string& name : notNames)
        hashes += ", \"" + name + "\": \"" + map + "\"";
    WriteManifest(Manifest()
                      .Mandatory({"common"})
                      .Replace("Hashes", hashes + "}")
                      .Replace("Dependencies", R"({"common": [], "library": [], "map": ["common"], "zero": [],
                                                   "tangled": {"common": 1}})"));
    ForgetReports();
    ASSERT_TRUE(InitializeAndWait({}).Success) << m_Init.Error;
    ASSERT_TRUE(m_Assets->Manifest());
    // Nine hashes go in: the three real bundles, "zero", "tangled" and the four refused names.
    // Only the three real ones may come out.
    EXPECT_THAT(m_Assets->Manifest()->GetAllAssetBundles(), ElementsAre("common", "library", "map"));
    // Compared with the lower-case original, which shows that the capitals are gone once the
    // manifest has been read.
    EXPECT_EQ(m_Assets->Manifest()->GetAssetBundleHash("common"), common);
    EXPECT_TRUE(m_Assets->IsBundleLoaded("common"));
    EXPECT_EQ(m_Server.RequestCount(ServerPath("common")), 0) << "the capitals name the package's file";
    // The telemetry reports a line once, then counts it.
    EXPECT_TRUE(Reported("The bundle manifest names a bundle '../map', which is not a bundle name"));
    EXPECT_TRUE(Reported("The bundle manifest's hash of zero is zero, which checks nothing"));
    EXPECT_TRUE(Reported("The bundle manifest's dependencies of tangled are not a list of names"));

    // Neither bundle is listed any more, but the request keeps only its first failure, so the
    // error speaks of ../map and not of zero.
    auto request = Load({"../map", "zero"});
    EXPECT_EQ(request->Error(), "../map\nThe bundle is not listed in the manifest\n");
    EXPECT_FALSE(m_Assets->IsBundleLoaded("../map"));
}

// A manifest past one of its limits is refused whole with the limit named, and nothing of it is
// kept.
TEST_F(AssetManagerTest, AManifestPastItsLimitsIsRefusedWithTheLimitNamed)
{
    const std::string common =
        AddBundle("common", {{"Assets/Common/Probe.prefab", ProbePrefab}}, Where::Local);
    AddLibrary();
    // Writes count numbered names separated by commas. With a value such as ": \"hash\"" the
    // result is the inside of an object, \"b0\": \"hash\", \"b1\": \"hash\"; with an empty value
    // it is the inside of an array, \"b0\", \"b1\".
    auto names = [](std::size_t count, const std::string& value)
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += (i == 0 ? "" : ", ") + ("\"b" + std::to_string(i) + "\"") + value;
        return text;
    };
    const std::size_t bundles = AssetManager::MAX_MANIFEST_BUNDLES;
    const std::size_t dependencies = AssetManager::MAX_BUNDLE_DEPENDENCIES;
    struct Case
    {
        const char* key;
        std::string json;
        std::string error;
    };
    // Each list is one entry too long: 4096 + 1 = 4097 bundles or 256 + 1 = 257 dependencies. The
    // expected texts spell these numbers out, so a change to either constant has to be made here
    // as well.
    const std::vector<Case> cases = {
        {"Hashes", "{" + names(bundles + 1, ": \"" + common + "\"") + "}",
         "\"Hashes\" lists 4097 bundles, more than the 4096 it may list"},
        {"Dependencies", "{\"common\": [" + names(dependencies + 1, "") + "]}",
         "dependency list of common names 257 bundles, more than the 256 it may name"},
        {"Local", "[" + names(bundles + 1, "") + "]", "\"Local\" names 4097 bundles, more than the 4096"},
        {"Mandatory", "[" + names(bundles + 1, "") + "]",
         "\"Mandatory\" names 4097 bundles, more than the 4096"},
    };
    for (const Case& c : cases)
    {
        WriteManifest(Manifest().Replace(c.key, c.json));
        InitResult& init = InitializeAndWait({});
        ASSERT_TRUE(init.Done) << c.key;
        EXPECT_FALSE(init.Success) << c.key;
        EXPECT_NE(init.Error.find(c.error), std::string::npos) << c.key << ": " << init.Error;
        EXPECT_FALSE(m_Assets->Manifest()) << c.key;
        EXPECT_TRUE(m_Assets->LocalList().empty()) << c.key;
        EXPECT_TRUE(m_Assets->MandatoryList().empty()) << c.key;
        EXPECT_TRUE(m_Assets->LoadedBundles().empty()) << c.key;
    }
    // Exactly 256 names must pass. The names b0 to b255 are not bundles this test adds, so the
    // start-up is only required to end, not to succeed; what counts is that the list is kept in
    // full.
    WriteManifest(Manifest().Replace("Dependencies", "{\"common\": [" + names(dependencies, "") + "]}"));
    EXPECT_TRUE(m_Assets->LoadedBundles().empty());
    EXPECT_TRUE(InitializeAndWait({}).Done);
    EXPECT_EQ(m_Assets->Manifest()->GetAllDependencies("common").size(), dependencies)
        << "the limit itself is kept";
}

TEST_F(AssetManagerTest, ABundleFetchedForTwoRequestsIsFetchedOnceAndADependencyLoadedOnce)
{
    AddBundle("shared", {{"Assets/Shared.png", MakePng(4, 4)}}, Where::Server);
    AddBundle("a", {{"Assets/A.png", MakePng(4, 4)}}, Where::Server);
    AddBundle("b", {{"Assets/B.png", MakePng(4, 4)}}, Where::Server);
    AddLibrary();
    // A cycle of dependencies is harmless: lists are used as given, never expanded.
    WriteManifest(Manifest().Depends("a", {"shared", "b"}).Depends("b", {"shared", "a"}));
    ASSERT_TRUE(InitializeAndWait({}).Success);
    // Both a and b depend on shared, so holding its answer keeps both requests open on the same
    // fetch. That is the moment when a second fetch of it could be started by mistake.
    m_Server.Hold(ServerPath("shared"), m_Bytes["shared"], 10);

    std::vector<std::string> calls;
    auto first = m_Assets->LoadAssetBundle("a", [&](bool ok, const std::string&)
                                           { calls.push_back(ok ? "a ok" : "a failed"); });
    auto second = m_Assets->LoadAssetBundle("b", [&](bool ok, const std::string&)
                                            { calls.push_back(ok ? "b ok" : "b failed"); });
    EXPECT_FALSE(first->IsDone());
    EXPECT_LT(first->Progress(), 1.0f);
    m_Server.Release(ServerPath("shared"));
    ASSERT_TRUE(PumpUntil([&] { return first->IsDone() && second->IsDone(); }));
    EXPECT_FALSE(first->IsError()) << first->Error();
    EXPECT_FALSE(second->IsError()) << second->Error();
    // The order in which the two requests finish is not fixed, but each callback has to come
    // exactly once.
    EXPECT_THAT(calls, ::testing::UnorderedElementsAre("a ok", "b ok"));
    for (const char* name : {"shared", "a", "b"})
        EXPECT_EQ(m_Server.RequestCount(ServerPath(name)), 1) << name;

    // Everything cached now: a request needs no network and reports full progress from the start.
    m_Assets->UnloadAssetBundle(std::vector<std::string>{"a", "b", "shared"});
    EXPECT_FALSE(m_Assets->IsBundleLoaded("a"));
    // With no network a fetch would fail, so the success of a, together with its dependencies
    // shared and b, can only come from the cache.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto cached = m_Assets->LoadAssetBundle("a");
    EXPECT_EQ(cached->Progress(), 1.0f);
    ASSERT_TRUE(PumpUntil([&] { return cached->IsDone(); }));
    EXPECT_FALSE(cached->IsError()) << cached->Error();
    EXPECT_EQ(m_Server.RequestCount(ServerPath("a")), 1);
}

// Every way a server fetch fails ends the request with that bundle's failure, the reason and the
// address named in its Error, and says it once in the log a user reads (the telemetry counts it
// besides), however many requests wait on the failed fetch.
TEST_F(AssetManagerTest, EveryServerFailureFailsTheRequestWithItsReasonAndAddressSaidOnce)
{
    // Each bundle is first added as a good one; the server is told how to fail it further down,
    // after start-up, so that the start-up itself is not disturbed.
    for (const char* name : {"missing", "broken", "forged", "cut", "reset", "stuck"})
        AddBundle(name, {{std::string("Assets/") + name + ".png", MakePng(4, 4)}}, Where::Server);
    AddLibrary();
    WriteManifest(Manifest());
    ASSERT_TRUE(InitializeAndWait({}).Success);
    // Short, so that the hanging fetch ends before the SDK's queue posts (which takes the reports away).
    Engine::AssetBundleDownload::SetDefaultTimeout(2.0f);
    m_Server.Fail(ServerPath("missing"), 404);
    m_Server.Fail(ServerPath("broken"), 500);
    // The address of forged answers with the bytes of another bundle. The transfer itself
    // succeeds, and only the comparison with the hash in the manifest can refuse it.
    m_Server.Serve(ServerPath("forged"), m_Bytes["cut"]);
    // The transfer ends after 20 bytes, the number that the expected reason "20 of " repeats.
    m_Server.Drop(ServerPath("cut"), m_Bytes["cut"], 20);
    m_Server.Reset(ServerPath("reset"), m_Bytes["reset"], 20);
    m_Server.Hang(ServerPath("stuck"));
    struct Case
    {
        const char* name;
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{{"missing", "HTTP/1.1 404 Not Found"},
                                           {"broken", "HTTP/1.1 500"},
                                           {"forged", "The asset bundle does not match its content hash"},
                                           {"cut", "The body was cut short: 20 of "},
                                           {"reset", "The connection was reset"},
                                           {"stuck", "Request timeout"},
                                           {"unlisted", "The bundle is not listed in the manifest"}})
    {
        ForgetReports();
        Engine::LogCapture log;
        // The name "unlisted" was never added, so it has no hash from which a server address could
        // be made.
        const std::string address = m_Hashes.count(c.name) != 0 ? m_Server.URL(ServerPath(c.name)) : "";
        // Two requests wait on the one fetch.
        auto request = m_Assets->LoadAssetBundle(c.name);
        auto second = m_Assets->LoadAssetBundle(c.name);
        // Only the hanging fetch depends on the clock: 3 s takes it past the 2 s timeout set
        // above. The others end through what the server does.
        if (std::string(c.name) == "stuck")
            Session().GetRuntime().AdvanceSeconds(3.0f);
        ASSERT_TRUE(PumpUntil([&] { return request->IsDone() && second->IsDone(); })) << c.name;
        EXPECT_TRUE(request->IsError()) << c.name;
        // A search with rfind from position 0 can match only at the very start, so this checks
        // that the error begins with the bundle's name on a line of its own.
        EXPECT_EQ(request->Error().rfind(std::string(c.name) + "\n", 0), 0u)
            << c.name << ": " << request->Error();
        EXPECT_NE(request->Error().find(c.reason), std::string::npos) << c.name << ": " << request->Error();
        EXPECT_NE(request->Error().find(address), std::string::npos) << c.name << ": " << request->Error();
        EXPECT_EQ(second->Error(), request->Error()) << c.name;
        EXPECT_FALSE(m_Assets->IsBundleLoaded(c.name)) << c.name;

        const std::string said = std::string("Asset bundle failed: ") + c.name;
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : log.GetLines())
            if (line.Text.find(said) != std::string::npos)
                lines.push_back(line.Text);
        if (std::string(c.name) == "unlisted")
            continue; // asked twice, said twice: no fetch to say once
        // This has to be an ASSERT because lines[0] is read next, which is out of bounds when
        // nothing was logged.
        ASSERT_EQ(lines.size(), 1u) << c.name << ": said once, for two requests";
        EXPECT_NE(lines[0].find(said + " from " + address + ": " + c.reason), std::string::npos)
            << c.name << ": " << lines[0];
        EXPECT_TRUE(Reported(said)) << c.name << ": counted by the telemetry too";
    }

    auto both = m_Assets->LoadAssetBundles({"missing", "forged"});
    ASSERT_TRUE(PumpUntil([&] { return both->IsDone(); }));
    EXPECT_EQ(both->Error(),
              "missing\nHTTP/1.1 404 Not Found (" + m_Server.URL(ServerPath("missing")) + ")\n")
        << "only the first failure is kept";

    // A failed bundle stays failed until it is unloaded; then it is fetched again.
    m_Server.Serve(ServerPath("missing"), m_Bytes["missing"]);
    // The server would now answer properly, but the remembered failure is returned without asking
    // it, so the request count stays at 1. Unloading clears the failure, and the next load raises
    // the count to 2.
    EXPECT_TRUE(Load({"missing"})->IsError());
    EXPECT_EQ(m_Server.RequestCount(ServerPath("missing")), 1);
    m_Assets->UnloadAssetBundle("missing");
    EXPECT_FALSE(Load({"missing"})->IsError());
    EXPECT_EQ(m_Server.RequestCount(ServerPath("missing")), 2);
}

TEST_F(AssetManagerTest, ALocalBundleThatCannotBeReadIsFetchedFromTheServer)
{
    AddBundle("common", {{"Assets/Common/Probe.prefab", ProbePrefab}}, Where::Local);
    AddBundle("corrupt", {{"Assets/Corrupt.png", MakePng(4, 4)}}, Where::Local);
    AddBundle("gone", {{"Assets/Gone.png", MakePng(4, 4)}}, Where::Local);
    AddLibrary();
    WriteManifest(Manifest().Mandatory({"common"}));
    // The two local copies fail in different ways: corrupt can be read but no longer matches its
    // hash, while gone cannot be read at all. The server then has a good copy of the first and
    // answers 404 for the second, so one recovers and the other fails for good.
    std::ofstream(LocalFile("corrupt"), std::ios::binary | std::ios::trunc) << "damaged on the device";
    std::filesystem::remove(LocalFile("gone"));
    m_Server.Fail(ServerPath("gone"), 404);
    ASSERT_TRUE(InitializeAndWait({}).Success);
    // Start-up asked only for common, so the damage has not been noticed and corrupt is still
    // listed as local. It leaves the list when its load falls back to the server.
    EXPECT_THAT(m_Assets->LocalList(), ::testing::Contains("corrupt"));

    Engine::LogCapture log;
    auto request = Load({"corrupt", "gone"});
    EXPECT_TRUE(m_Assets->IsBundleLoaded("corrupt")) << "the server's copy replaced the damaged one";
    EXPECT_EQ(m_Server.RequestCount(ServerPath("corrupt")), 1);
    // Each local failure is said with the copy's address and what is wrong with it.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Failed to download local bundle, try server: corrupt (" + LocalFile("corrupt") +
                                 ": The asset bundle does not match its content hash"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Failed to download local bundle, try server: gone (" +
                                                           LocalFile("gone") + ": Cannot read file"));
    // The error gives the server's failure, not the local one, which was only a warning. A bundle
    // that recovered through the server adds nothing to it.
    EXPECT_EQ(request->Error(), "gone\nHTTP/1.1 404 Not Found (" + m_Server.URL(ServerPath("gone")) + ")\n");
    EXPECT_THAT(m_Assets->LocalList(), ::testing::Not(::testing::Contains("corrupt")))
        << "off the local list until the next initialisation";
}

TEST_F(AssetManagerTest, StoppedRequestsEndAsFailedSoThatNoWaiterHangs)
{
    MakeStandardSet();
    ASSERT_TRUE(InitializeAndWait({"map"}).Success);
    m_Server.Hold(ServerPath("extra"), m_Bytes["extra"], 10);
    std::string reported = "none";
    auto pending = m_Assets->LoadAssetBundle("extra", [&](bool ok, const std::string& error)
                                             { reported = (ok ? "ok: " : "failed: ") + error; });
    auto asset = m_Assets->LoadAsync<Engine::World::Texture2D>("Assets/Extra/Extra.png");
    // Starts as a non-null marker that is never dereferenced, so a null afterwards proves that the
    // callback ran and was given no asset.
    Engine::World::Texture2D* delivered = reinterpret_cast<Engine::World::Texture2D*>(1);
    m_Assets->LoadAsync<Engine::World::Texture2D>("Assets/Extra/Extra.png",
                                                  [&](Engine::World::Texture2D* t) { delivered = t; });
    Session().PumpFrames(2);
    EXPECT_FALSE(pending->IsDone());

    bool firstAnswered = false;
    // Initialising again is what stops the running requests: by the time it has finished, each of
    // them must have ended as failed, although the server still holds the answer.
    InitResult& again = InitializeAndWait({});
    (void)firstAnswered;
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(pending->IsDone());
    EXPECT_TRUE(pending->IsError());
    EXPECT_EQ(reported, std::string("failed: ") + AssetManager::LOADING_STOPPED);
    EXPECT_TRUE(asset->IsDone());
    EXPECT_TRUE(asset->Failed());
    EXPECT_EQ(asset->Asset(), nullptr);
    EXPECT_EQ(delivered, nullptr) << "a callback load is told it ended without an asset";
    // Released only after the checks. Any earlier, the fetch could have completed and the pending
    // request might have succeeded instead of being stopped.
    m_Server.Release(ServerPath("extra"));
}

TEST_F(AssetManagerTest, RequestsRunningWhenTheManagerUnloadsOrIsDestroyedEndFailedAndTheirWaitersResume)
{
    MakeStandardSet();
    // The server never answers for extra, so only the manager can end the requests below.
    m_Server.Hang(ServerPath("extra"));
    // The waiter sits on an object of its own, so its routines survive the destruction of the
    // manager and can show whether they were resumed.
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<RequestWaiter>();
    for (const bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "the manager is destroyed" : "the manager unloads everything");
        ASSERT_TRUE(InitializeAndWait({}).Success);
        waiter->m_Resumed = 0;
        std::vector<std::string> reported;
        std::shared_ptr<BundleRequest> bundle =
            m_Assets->LoadAssetBundle("extra", [&](bool ok, const std::string& error)
                                      { reported.push_back((ok ? "ok: " : "failed: ") + error); });
        // This load needs the same bundle, so a bundle request and an asset request are both open
        // when the manager stops.
        auto asset = m_Assets->LoadAsync<Engine::World::Texture2D>("Assets/Extra/Extra.png");
        waiter->Wait(bundle);
        waiter->Wait(asset);
        Session().PumpFrames(3);
        ASSERT_FALSE(bundle->IsDone()) << "the server never answers";
        ASSERT_EQ(waiter->m_Resumed, 0);

        // Both ways out act at once, so the checks that follow need no frame in between. The
        // requests can still be read after the manager is gone because the test shares their
        // ownership.
        if (destroy)
            Engine::DestroyImmediate(m_Assets->GetGameObject());
        else
            m_Assets->UnloadAll();
        EXPECT_TRUE(bundle->IsDone());
        EXPECT_TRUE(bundle->IsError());
        EXPECT_EQ(bundle->Error(), AssetManager::LOADING_STOPPED);
        EXPECT_EQ(reported, std::vector<std::string>{std::string("failed: ") + AssetManager::LOADING_STOPPED})
            << "the completion callback is told once";
        EXPECT_TRUE(asset->IsDone());
        EXPECT_TRUE(asset->Failed());
        EXPECT_EQ(asset->Asset(), nullptr);
        // The requests have ended already, but the routines waiting on them go on only when a
        // frame runs.
        Session().PumpFrames(1);
        EXPECT_EQ(waiter->m_Resumed, 2) << "both waiting routines went on";
        if (destroy)
            EXPECT_EQ(AssetManager::Instance(), nullptr);
        else
            EXPECT_TRUE(m_Assets->LoadedBundles().empty());
        // After the destroying round m_Assets points to a dead object and has to be replaced
        // before the fixture uses it again.
        m_Assets = AssetManager::EnsureInstance();
    }
}

TEST_F(AssetManagerTest, LoadsByKeyAdaptTheLoadedObjectToTheTypeAskedFor)
{
    MakeStandardSet();
    ASSERT_TRUE(InitializeAndWait({}).Success);
    auto* probe = m_Assets->Load<WorldProbe>("Assets/Common/Probe.prefab");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_Size, 3);
    EXPECT_EQ(probe->GetGameObject(),
              m_Assets->Load<Engine::GameObject>(GuidOf("Assets/Common/Probe.prefab")))
        << "the template's component, not a copy; by GUID or by path";

    auto* sprite = m_Assets->Load<Engine::World::Sprite>("Assets/Common/Icon.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect().width, 256.0f);
    EXPECT_EQ(sprite->GetRect().height, 128.0f);
    // The bundle holds a plain image without sprite settings, so the sprite gets the defaults: its
    // pivot at the centre and 100 pixels per unit.
    EXPECT_EQ(sprite->GetPivot().x, 0.5f);
    EXPECT_EQ(sprite->GetPivot().y, 0.5f);
    EXPECT_EQ(sprite->GetPixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->GetTexture(), m_Assets->Load<Engine::World::Texture2D>("Assets/Common/Icon.png"));
    const std::vector<Engine::World::Texture2D*> all =
        m_Assets->LoadAll<Engine::World::Texture2D>("Assets/Common/Icon.png");
    // The image gives two assets, the texture and its sprite. LoadAll keeps a place for each, so
    // callers must expect null entries where the type does not fit.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], nullptr);
    EXPECT_EQ(all[1], nullptr) << "a sub-asset of another type reads as nothing";

    // Each load is wrapped in a function so that it runs after ForgetReports in the loop and not
    // while the table is built. It returns true when the load gave nothing, as it should.
    struct Case
    {
        const char* name;
        std::function<bool()> load;
        const char* line;
    };
    // The cases stop at different stages: a blank key before any search, an unknown key in the
    // library, Map.prefab at its unloaded bundle, Phantom.prefab inside a loaded bundle, and
    // Probe.prefab only at the requested type.
    const std::vector<Case> cases = {
        {"unknown key", [&] { return m_Assets->Load<Engine::GameObject>("Assets/Nope.prefab") == nullptr; },
         "Cannot find asset: Assets/Nope.prefab"},
        {"bundle not loaded",
         [&] { return m_Assets->Load<Engine::GameObject>("Assets/Map/Map.prefab") == nullptr; },
         "Assets bundle is not loaded, load first or use async: Assets/Map/Map.prefab map"},
        {"blank key", [&] { return m_Assets->Load<Engine::GameObject>("  ") == nullptr; },
         "Asset path is empty."},
        {"other type",
         [&] { return m_Assets->Load<Engine::World::Texture2D>("Assets/Common/Probe.prefab") == nullptr; },
         "Asset loaded not of type: Assets/Common/Probe.prefab"},
        {"path not in the bundle",
         [&] { return m_Assets->Load<Engine::GameObject>("Assets/Common/Phantom.prefab") == nullptr; },
         "Asset Assets/Common/Phantom.prefab is not in bundle common at Assets/Common/Phantom.prefab"},
        {"empty list", [&] { return m_Assets->LoadAll<Engine::GameObject>("Assets/Map/Map.prefab").empty(); },
         "Assets bundle is not loaded"},
    };
    for (const Case& c : cases)
    {
        ForgetReports();
        EXPECT_TRUE(c.load()) << c.name;
        EXPECT_TRUE(Reported(c.line)) << c.name;
    }
}

TEST_F(AssetManagerTest, AsyncLoadsFetchWhenForcedAndTryLoadsOnlyWhatNeedsNoCarrierData)
{
    MakeStandardSet();
    ASSERT_TRUE(InitializeAndWait({}).Success);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);

    // The try and the forced load use the same key under the same connection, so the only
    // difference is the call: the try fails at once without a request, while LoadAsync fetches the
    // bundle even over carrier data.
    auto tried = m_Assets->TryLoadAsync<WorldProbe>("Assets/Map/Map.prefab");
    EXPECT_TRUE(tried->IsDone()) << "off Wi-Fi a bundle that is not downloaded fails the try at once";
    EXPECT_TRUE(tried->Failed());
    EXPECT_EQ(m_Server.RequestCount(ServerPath("map")), 0);

    auto forced = m_Assets->LoadAsync<WorldProbe>("Assets/Map/Map.prefab");
    ASSERT_TRUE(PumpUntil([&] { return forced->IsDone(); }));
    EXPECT_FALSE(forced->Failed());
    ASSERT_NE(forced->Asset(), nullptr);
    EXPECT_EQ(forced->Asset()->m_Size, 3);

    // Cached but not loaded: a try load loads it without any network.
    m_Assets->UnloadAssetBundle("map");
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto again = m_Assets->TryLoadAsyncAll<Engine::GameObject>("Assets/Map/Map.prefab");
    ASSERT_TRUE(PumpUntil([&] { return again->IsDone(); }));
    EXPECT_FALSE(again->Failed());
    EXPECT_EQ(again->AllAssets().size(), 1u);
    // Still the one fetch made by the forced load, so the bundle came from the cache this time.
    EXPECT_EQ(m_Server.RequestCount(ServerPath("map")), 1);

    ForgetReports();
    auto unknown = m_Assets->LoadAllAsync<Engine::GameObject>("Assets/Unknown.prefab");
    // No frame has been pumped since the call: a key the library does not know fails immediately,
    // so a caller must be ready for a request that is already done.
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_TRUE(unknown->Failed());
    EXPECT_TRUE(Reported("Asset not found: Assets/Unknown.prefab"));
    EXPECT_TRUE(unknown->AllAssets().empty());
}

TEST_F(AssetManagerTest, TheLibraryIsBuiltASlicePerFrame)
{
    // Makes 250 records such as {"g": "g0", "p": "Assets/P0.png", "b": "common"}. No bundle named
    // common is added in this test, which does no harm because the records are only stored and
    // nothing is loaded through them.
    std::string records;
    for (int i = 0; i < 250; ++i)
        records += std::string(i == 0 ? "" : ", ") + R"({"g": "g)" + std::to_string(i) +
                   R"(", "p": "Assets/P)" + std::to_string(i) + R"(.png", "b": "common"})";
    // Added by hand in place of AddLibrary, which would list the members of the test's bundles
    // instead of these records.
    AddBundle("library",
              {{AssetManager::LIBRARY_ASSET,
                R"({"type": "AssetLibrary", "fields": {"m_AssetRecords": [)" + records + "]}}"}},
              Where::Local);
    WriteManifest(Manifest());
    std::ifstream gameFile(m_Package / "tuning" / "game.json");
    std::string game((std::istreambuf_iterator<char>(gameFile)), std::istreambuf_iterator<char>());
    // The 25 is the length of the text being replaced, from the opening quote to the 0. If
    // game.json no longer contains exactly this text, find returns npos and replace throws, so the
    // test fails instead of running with another step size.
    game.replace(game.find("\"AssetLibraryStepSize\": 0"), 25, "\"AssetLibraryStepSize\": 100");
    WriteTuning("game", game);

    bool done = false;
    m_Assets->Initialize({}, [&](bool, const std::string&) { done = true; });
    // Stops as soon as the library object exists, so that the first sample below is taken while
    // its records are still being stored.
    ASSERT_TRUE(PumpUntil([&] { return m_Assets->Library() != nullptr; }));
    std::vector<std::size_t> perFrame{m_Assets->Library()->RecordsStored()};
    // Records stays null until the last slice is stored. The limit of ten samples ends the loop if
    // that never happens.
    while (m_Assets->Library()->Records() == nullptr && perFrame.size() < 10)
    {
        Session().PumpFrames(1);
        perFrame.push_back(m_Assets->Library()->RecordsStored());
    }
    // With a step size of 100, a slice ends with the record that goes past the step, so it holds
    // 101: 101 after the first, 202 after the second, and the last 48 bring the total to 250.
    EXPECT_THAT(perFrame, ElementsAre(101, 202, 250));
    // Each of the 250 records is entered twice, which gives 500 entries; a GUID equal to another
    // record's path would lower the number.
    EXPECT_EQ(m_Assets->Library()->Records()->size(), 500u) << "every record under its GUID and its path";
    EXPECT_TRUE(PumpUntil([&] { return done; }));
}
} // namespace
