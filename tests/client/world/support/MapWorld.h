#pragma once

// MarqueeTest::MapWorld: the bundled game booted on a fresh device as the app boots it, with its
// content server: a copy of the package whose bundle manifest names a test server on 127.0.0.1
// ("ProdURL"), the server serving every bundle of the build's content-server folder, and the map
// loader's popups and reports recorded instead of shown.
//
//   MarqueeTest::MapWorld world;                       // SetUp edits the package copy first if asked
//   ASSERT_TRUE(world.BootToMap());                    // the boot, then the map loader's boot load
//   ASSERT_TRUE(world.SwitchToMap("Map_002"));         // a switch, run to its end
//   world.Server().Fail(world.ServerPath("map_002"), 404);
//   EXPECT_EQ(world.Recorded().OkPopups.size(), 1u);
//
// Frames run with a fixed delta of 1/60 s; between frames the session blocks on the bundle download
// worker while it has work (never a timed sleep).

#include "support/BootTestSession.h"
#include "support/TestBundleServer.h"

#include "world/MapLoader.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MarqueeTest
{
class MapWorld
{
public:
    // What the map loader handed to its popups and reports.
    struct Recording
    {
        std::vector<std::pair<std::string, std::string>> ConfirmPopups; // title, body
        std::vector<std::pair<std::string, std::string>> OkPopups;
        int NewMapRewards = 0;
        int OfflineEarningsScreens = 0;
        std::vector<std::string> ReinitialisedManagers;
        std::vector<std::pair<std::string, std::string>> SwitchReports; // from, to ("event:" + key)
        std::vector<std::string> UnlockedMaps;
    };

    // Edits the package copy (its tuning, its local bundles) before the first start.
    using PackageEdit = std::function<void(const std::filesystem::path& package)>;
    explicit MapWorld(const PackageEdit& edit = {});
    ~MapWorld();
    MapWorld(const MapWorld&) = delete;
    MapWorld& operator=(const MapWorld&) = delete;

    BootTestSession& Session() { return *m_Session; }
    BundleTests::TestBundleServer& Server() { return m_Server; }
    const std::filesystem::path& Package() const { return m_Package; }
    // The bundle's content hash in the manifest, its path on the server and its file in the package.
    std::string Hash(const std::string& bundle) const;
    std::string ServerPath(const std::string& bundle) const { return "/bundles/" + Hash(bundle); }
    std::filesystem::path LocalFile(const std::string& bundle) const;
    // The bytes of a bundle as the build packed it.
    std::string BundleBytes(const std::string& bundle) const;

    // Boots to completion (accepting the consent), then waits for the map loader's boot load.
    bool BootToMap(int maxFrames = 1200);
    // Asks for a switch and runs frames until no load runs any more (at once when it was refused or
    // waits for the player's answer).
    bool SwitchToMap(const std::string& mapKey, int maxFrames = 1200);
    bool RunSwitch(const std::function<void(MapLoader&)>& request, int maxFrames = 1200);
    MapLoader& Loader();

    // The answer the recorded download question gives (true: continue); none leaves it open.
    void AnswerDownloadQuestion(std::optional<bool> answer) { m_Answer = answer; }
    // The callback of the last download question left open.
    std::function<void(bool)> PendingQuestion() const { return m_Pending; }
    Recording& Recorded() { return m_Recorded; }
    // Runs Python source in the SDK (its functions replace the script's).
    static void RunScript(const std::string& source) { BootTestSession::RunScript(source); }

private:
    void RecordServices();

    std::filesystem::path m_Package;
    BundleTests::TestBundleServer m_Server;
    std::unique_ptr<BootTestSession> m_Session;
    Recording m_Recorded;
    std::optional<bool> m_Answer = true;
    std::function<void(bool)> m_Pending;
};
} // namespace MarqueeTest
