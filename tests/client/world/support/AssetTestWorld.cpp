/*
 * Gives each test a temporary package folder, runs the client session and the SDK on it, and fills
 * it with bundles, an asset library and a manifest. AddBundle records names, bytes, members and
 * hashes in the fixture's maps, and AddLibrary and WriteManifest build their JSON from those maps,
 * so both have to come after the bundles they should cover. Bundles are stored and served under
 * their hash, and the manifest ties names to hashes. InitializeAndWait then starts the asset
 * manager and pumps frames until it answers.
 */
#include "support/AssetTestWorld.h"

#include "qsdk/Plugin.h"
#include "qsdkplugin/TestControl.h"
#include "support/TestCallbacks.h"
#include "world/WorldTypes.h"

#include "core/GameDebug.h"

#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/Runtime.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace AssetTestWorld
{
namespace
{
// Adds quotes without escaping anything, so the text must not contain a quote or a backslash.
std::string Quote(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string List(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : ", ") + Quote(items[i]);
    return out + "]";
}
} // namespace

// The SDK and the team are left out here because SetUp starts them itself, after it has pointed
// the SDK at the test's tuning folder.
MarqueeTest::ClientTestSession::Options AssetTest::GetSessionOptions() const
{
    MarqueeTest::ClientTestSession::Options options;
    options.StartSdk = false;
    options.CreateTeam = false;
    options.PackageFolder = m_Package.string();
    return options;
}

void AssetTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marquee-assets-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    m_Package = pattern;
    const std::filesystem::path source(MARQUEE_PACKAGE_DIR);
    std::filesystem::copy_file(source / "code.vta", m_Package / "code.vta");
    std::filesystem::create_directories(m_Package / "tuning");
    std::filesystem::create_directories(m_Package / "AssetBundles");
    // The bundled manifest is left out, so a test starts without one until it writes its own.
    for (const auto& file : std::filesystem::directory_iterator(source / "tuning"))
        if (file.path().filename() != "dlc_android.json")
            std::filesystem::copy_file(file.path(), m_Package / "tuning" / file.path().filename());
    // The package's own resources, which bundled scenes name (the screens a station's tap opens, the
    // camera rig's reference assets).
    std::filesystem::copy(source / "resources", m_Package / "resources",
                          std::filesystem::copy_options::recursive);

    // The session's options name m_Package, so the folder is made and filled before the base class
    // sets up.
    MarqueeTest::ClientTest::SetUp();
    QSDKTest_SetTuningFolder((m_Package / "tuning").string().c_str());
    QSDK::Plugin::Initialize("bramblecove", QSDK::Plugin::BuildVersionNumber(2, 0, 3),
                             MarqueeTest::TestCallbacks::GetHostClass(), false, 0x10000);
    Session().CreateInstallationAndTeam();
    ForgetReports();
    RegisterWorldTypes();
    m_Assets = AssetManager::EnsureInstance();
}

// The session ends before its package folder is deleted. Passing an error code keeps a failed
// removal from throwing.
void AssetTest::TearDown()
{
    MarqueeTest::ClientTest::TearDown();
    QSDKTest_SetTuningFolder(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_Package, ignored);
}

std::string AssetTest::LocalFile(const std::string& name) const
{
    return (m_Package / "AssetBundles" / m_Hashes.at(name)).string();
}

// Adding a name again replaces its entries. The name is first taken off the local list, so it is
// neither listed twice nor still listed as local after moving to the server. Both placements are
// served.
std::string AssetTest::AddBundle(const std::string& name, const Members& members, Where where)
{
    const std::string bytes = BundleTests::MakeBundle(members);
    const std::string hash = BundleTests::HashText(bytes);
    m_Bytes[name] = bytes;
    m_Members[name] = members;
    m_Hashes[name] = hash;
    m_Server.Serve("/bundles/" + hash, bytes);
    std::erase(m_Local, name);
    if (where == Where::Local)
    {
        m_Local.push_back(name);
        std::ofstream(m_Package / "AssetBundles" / hash, std::ios::binary) << bytes;
    }
    return hash;
}

// Writes one record per asset: "Assets/Bar.png" in bundle "icons" gets g "guid:Assets/Bar.png", p
// the path and b "icons". Bundles added later are not in it.
std::string AssetTest::AddLibrary(Where where)
{
    std::string records;
    for (const auto& [name, members] : m_Members)
    {
        // On a second call the earlier library is itself in m_Members and must not be listed as an
        // asset.
        if (name == AssetManager::LIBRARY_BUNDLE)
            continue;
        for (const auto& [path, bytes] : members)
        {
            (void)bytes;
            // Scenes get no record. The length test comes first because size() - 6 would wrap
            // around for a shorter path.
            if (path.size() > 6 && path.compare(path.size() - 6, 6, ".scene") == 0)
                continue;
            records += std::string(records.empty() ? "" : ", ") + "{\"g\": " + Quote(GuidOf(path)) +
                       ", \"p\": " + Quote(path) + ", \"b\": " + Quote(name) + "}";
        }
    }
    return AddBundle(AssetManager::LIBRARY_BUNDLE,
                     {{AssetManager::LIBRARY_ASSET,
                       R"({"type": "AssetLibrary", "fields": {"m_AssetRecords": [)" + records + "]}}"}},
                     where);
}

// These bundles bypass m_Hashes and m_Members, so LocalFile and ServerPath throw for their names
// unless AddBundle was also called.
void AssetTest::UseBundledGame()
{
    const std::filesystem::path package(MARQUEE_PACKAGE_DIR);
    for (const auto& file : std::filesystem::directory_iterator(package / "AssetBundles"))
        std::filesystem::copy_file(file.path(), m_Package / "AssetBundles" / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(MARQUEE_BINARY_DIR) / "content-server"))
    {
        std::ifstream in(file.path(), std::ios::binary);
        m_Server.Serve("/bundles/" + file.path().filename().string(),
                       std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    // The bundled maps' baked navigation meshes, which their loads put in place.
    if (std::filesystem::is_directory(package / "navmesh"))
        std::filesystem::copy(package / "navmesh", m_Package / "navmesh",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(package / "tuning" / "dlc_android.json");
    std::string manifest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Swaps only the text between the value's quotes: start is just past the opening quote and the
    // next quote ends the range. The key has to appear in the manifest with this exact spacing.
    const std::string key = "\"ProdURL\": \"";
    const std::size_t start = manifest.find(key) + key.size();
    manifest.replace(start, manifest.find('"', start) - start, m_Server.URL("/bundles/"));
    WriteTuning("dlc_android", manifest);
}

void AssetTest::WriteTuning(const std::string& root, const std::string& json)
{
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the SDK reads it.
    std::ofstream(m_Package / "tuning" / (root + ".json")) << json;
    QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
}

void AssetTest::WriteManifest(const Manifest& manifest)
{
    std::map<std::string, std::string> keys;
    keys["Local"] = List(m_Local);
    keys["ProdURL"] = Quote(m_Server.URL("/bundles/"));
    keys["Ver"] = Quote(manifest.m_Version);
    std::string hashes = "{";
    std::string dependencies = "{";
    bool first = true;
    // Both objects cover the same names: a bundle without declared dependencies gets an empty
    // list.
    for (const auto& [name, hash] : m_Hashes)
    {
        hashes += (first ? "" : ", ") + Quote(name) + ": " + Quote(hash);
        const auto found = manifest.m_Dependencies.find(name);
        dependencies +=
            (first ? "" : ", ") + Quote(name) + ": " +
            List(found != manifest.m_Dependencies.end() ? found->second : std::vector<std::string>{});
        first = false;
    }
    keys["Hashes"] = hashes + "}";
    keys["Dependencies"] = dependencies + "}";
    keys["Mandatory"] = List(manifest.m_Mandatory);
    // Replacements come after the defaults and may add new keys. Omissions come last, so a key
    // that is both replaced and omitted is absent.
    for (const auto& [key, text] : manifest.m_Replace)
        keys[key] = text;
    for (const std::string& key : manifest.m_Omit)
        keys.erase(key);
    std::string json = "{";
    first = true;
    for (const auto& [key, text] : keys)
    {
        json += (first ? "" : ", ") + Quote(key) + ": " + text;
        first = false;
    }
    WriteTuning("dlc_android", json + "}");
}

// The records hold JSON text, so the search text is escaped the same way first: a line break
// becomes a backslash and an n.
bool AssetTest::Reported(const std::string& text)
{
    std::string escaped;
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    const auto count = [&](const std::string& records)
    {
        int found = 0;
        for (std::size_t at = records.find(escaped); at != std::string::npos;
             at = records.find(escaped, at + 1))
            ++found;
        return found;
    };
    // Compares counts because older records stay in the text: with two matches before and three
    // now, one is new.
    return count(MarqueeTest::ClientTestSession::GetRecords("commands")) > count(s_ReportsBefore);
}

void AssetTest::ForgetReports()
{
    // Counters are per process: a flush makes every location new again.
    GameDebug::ClearLogs();
    // Taken after the flush, so anything the flush itself reports counts as old.
    s_ReportsBefore = MarqueeTest::ClientTestSession::GetRecords("commands");
}

// The condition is checked before each frame, so no frame runs if it already holds, and once more
// after the last one.
bool AssetTest::PumpUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
            return true;
        Engine::AssetBundleDownload::WaitForWorker(5.0);
        Session().PumpFrames(1);
    }
    return condition();
}

InitResult& AssetTest::InitializeAndWait(std::vector<std::string> additional, int maxFrames)
{
    // The callbacks write to the fixture's member, so one that arrives after this call has timed
    // out still has a valid target. On a timeout Done stays false. The next call resets the same
    // object that earlier references point to.
    m_Init = {};
    InitResult* result = &m_Init;
    m_Assets->Initialize(
        std::move(additional),
        [result](bool success, const std::string& error)
        {
            result->Done = true;
            result->Success = success;
            result->Error = error;
        },
        [result](std::shared_ptr<BundleRequest> request) { result->Download = std::move(request); });
    PumpUntil([result] { return result->Done; }, maxFrames);
    return m_Init;
}
} // namespace AssetTestWorld
