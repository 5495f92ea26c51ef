#pragma once

// AssetTestWorld::AssetTest: a fresh engine runtime and the stand-in SDK over a package folder of the
// test's own: the bundled game's tuning, a bundle manifest ("dlc_android") that the test writes, the
// package's "AssetBundles" folder, and a content server on 127.0.0.1 (BundleTests::TestBundleServer)
// whose base URL the manifest names. The world's types are registered and an AssetManager exists.
//
//   class MyTest : public AssetTestWorld::AssetTest {};
//   TEST_F(MyTest, Loads) {
//       AddBundle("icons", {{"Assets/Bar.png", BundleTests::MakePng(64, 64)}}, Where::Server);
//       WriteManifest(Manifest().Mandatory({}));                 // every bundle added so far
//       ASSERT_TRUE(InitializeAndWait({"icons"}).Success);
//   }
//
// Frames advance with a fixed delta; between frames the test blocks on the download worker (never a
// timed sleep).

#include "support/ClientTestSession.h"
#include "support/TestBundleServer.h"

#include "world/AssetManager.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace AssetTestWorld
{
enum class Where
{
    // In the package's AssetBundles folder, listed as local, and on the server.
    Local,
    // Only on the server.
    Server,
};

// What WriteManifest writes besides the bundles added so far: set with the chained setters.
struct Manifest
{
    std::vector<std::string> m_Mandatory;
    std::map<std::string, std::vector<std::string>> m_Dependencies;
    std::string m_Version = "7";
    std::vector<std::string> m_Omit;
    std::map<std::string, std::string> m_Replace;

    Manifest& Mandatory(std::vector<std::string> names)
    {
        m_Mandatory = std::move(names);
        return *this;
    }
    Manifest& Depends(const std::string& name, std::vector<std::string> needed)
    {
        m_Dependencies[name] = std::move(needed);
        return *this;
    }
    Manifest& Version(std::string text)
    {
        m_Version = std::move(text);
        return *this;
    }
    // Leaves a key out, or writes raw JSON text for it.
    Manifest& Omit(std::string key)
    {
        m_Omit.push_back(std::move(key));
        return *this;
    }
    Manifest& Replace(const std::string& key, std::string json)
    {
        m_Replace[key] = std::move(json);
        return *this;
    }
};

struct InitResult
{
    bool Done = false;
    bool Success = false;
    std::string Error;
    std::shared_ptr<BundleRequest> Download;
};

class AssetTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override;
    void SetUp() override;
    void TearDown() override;

    using Members = std::vector<std::pair<std::string, std::string>>;
    // Packs a bundle and places it; answers its hash text. A bundle named "library" is the asset
    // library; AddLibrary makes one from every bundle added so far.
    std::string AddBundle(const std::string& name, const Members& members, Where where);
    std::string AddLibrary(Where where = Where::Local);
    // The GUID AddLibrary gives the asset at a path.
    static std::string GuidOf(const std::string& path) { return "guid:" + path; }
    // Writes tuning "dlc_android" for every bundle added so far and has the SDK read tuning again.
    void WriteManifest(const Manifest& manifest);
    // The bundled game's bundles instead: its manifest (with the test server as "ProdURL"), its local
    // bundles in the package, and every bundle of the build's content server folder on the server.
    void UseBundledGame();
    // Writes a tuning root of the package (JSON text) and has the SDK read tuning again.
    void WriteTuning(const std::string& root, const std::string& json);

    // Errors, assertions and exceptions of the game are not printed but reported to the backend
    // ("CommandStrataWarning"): whether one containing the text was reported since ForgetReports.
    static bool Reported(const std::string& text);
    static void ForgetReports();

    InitResult& InitializeAndWait(std::vector<std::string> additional, int maxFrames = 300);
    // Frames until the condition holds, blocking on the download worker between frames.
    bool PumpUntil(const std::function<bool()>& condition, int maxFrames = 300);

    std::string ServerPath(const std::string& name) const { return "/bundles/" + m_Hashes.at(name); }
    std::string LocalFile(const std::string& name) const;
    std::map<std::string, std::string> m_Bytes;
    std::map<std::string, Members> m_Members;
    std::map<std::string, std::string> m_Hashes;
    std::vector<std::string> m_Local;
    BundleTests::TestBundleServer m_Server;
    AssetManager* m_Assets = nullptr;
    InitResult m_Init;
    std::filesystem::path m_Package;
    static inline std::string s_ReportsBefore;
};
} // namespace AssetTestWorld
