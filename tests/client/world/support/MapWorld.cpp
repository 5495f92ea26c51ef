/*
 * Boots the bundled game from a private copy of its package against a local bundle server, so a
 * test can edit tuning and replay map switches without touching the build's own folder. The
 * constructor settles everything on disk first, then swaps the map loader's services for
 * recorders, and creates the session last. BootToMap comes before any switch, since Loader throws
 * while no map loader exists. Popups and reports end up in m_Recorded, and the destructor takes
 * the pieces down again.
 */
#include "support/MapWorld.h"

#include "qsdkplugin/TestControl.h"
#include "tuning/MapsTuning.h"

#include "Engine/SceneManager.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace MarqueeTest
{
namespace
{
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path MakePackageCopy()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marquee-maps-XXXXXX").string();
    // mkdtemp writes the real name over the six X characters, so the pattern has to be a mutable
    // string; afterwards it holds the path of the new folder.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    const std::filesystem::path copy(pattern);
    std::filesystem::copy(MARQUEE_PACKAGE_DIR, copy, std::filesystem::copy_options::recursive);
    return copy;
}
} // namespace

MapWorld::MapWorld(const PackageEdit& edit) : m_Package(MakePackageCopy())
{
    // The manifest names the test server, which serves every bundle of the build.
    const std::filesystem::path manifest = m_Package / "tuning" / "dlc_android.json";
    std::string text = ReadFile(manifest);
    const std::string key = "\"ProdURL\": \"";
    const std::size_t start = text.find(key) + key.size();
    // The replaced span runs from behind the opening quote up to the next quote, so only the value
    // changes and the rest of the manifest keeps its bytes.
    text.replace(start, text.find('"', start) - start, m_Server.URL("/bundles/"));
    std::ofstream(manifest, std::ios::trunc) << text;
    // These files are named by bundle hash, which is why ServerPath and BundleBytes can find them
    // from Hash alone.
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(MARQUEE_BINARY_DIR) / "content-server"))
        m_Server.Serve("/bundles/" + file.path().filename().string(), ReadFile(file.path()));
    BootTestSession::WithoutTutorials((m_Package / "tuning").string());
    // The edit runs last on the folder, so it sees the manifest already pointing at the server and
    // may override it.
    if (edit)
        edit(m_Package);

    // Recorders go in before the session exists, so popups and reports raised during the boot are
    // caught too.
    RecordServices();
    BootTestSession::Options options;
    options.PackageFolder = m_Package.string();
    const std::string tuning = (m_Package / "tuning").string();
    options.BeforeStart = [tuning] { QSDKTest_SetTuningFolder(tuning.c_str()); };
    m_Session = std::make_unique<BootTestSession>(options);
}

MapWorld::~MapWorld()
{
    // The session ends first, while the recorders and the server it may call are still alive. The
    // services are reset next because their lambdas hold this object. The error code keeps a
    // failed removal from throwing out of the destructor.
    m_Session.reset();
    MapLoader::ResetServices();
    std::error_code ignored;
    std::filesystem::remove_all(m_Package, ignored);
}

std::string MapWorld::Hash(const std::string& bundle) const
{
    const std::string text = ReadFile(m_Package / "tuning" / "dlc_android.json");
    const std::string key = "\"" + bundle + "\": \"";
    const std::size_t hashes = text.find("\"Hashes\"");
    // Searching from "Hashes" skips earlier mentions of the bundle. Without that section the
    // search starts at npos, finds nothing, and the check below throws.
    const std::size_t at = text.find(key, hashes);
    if (hashes == std::string::npos || at == std::string::npos)
        throw std::runtime_error("the manifest lists no bundle " + bundle);
    return text.substr(at + key.size(), 32);
}

std::filesystem::path MapWorld::LocalFile(const std::string& bundle) const
{
    return m_Package / "AssetBundles" / Hash(bundle);
}

std::string MapWorld::BundleBytes(const std::string& bundle) const
{
    return ReadFile(std::filesystem::path(MARQUEE_BINARY_DIR) / "content-server" / Hash(bundle));
}

void MapWorld::RecordServices()
{
    MapLoader::Services& services = MapLoader::GetServices();
    services.ShowConfirmPopup = [this](const std::string& title, const std::string& body, const std::string&,
                                       const std::string&, std::function<void(bool)> onChoice)
    {
        m_Recorded.ConfirmPopups.emplace_back(title, body);
        // The answer starts as true, so a question is accepted within the call itself. With no
        // answer set the callback is kept, and a later open question replaces it.
        if (m_Answer)
            onChoice(*m_Answer);
        else
            m_Pending = std::move(onChoice);
    };
    services.ShowOkPopup = [this](const std::string& title, const std::string& body)
    { m_Recorded.OkPopups.emplace_back(title, body); };
    services.ShowNewMapReward = [this](std::function<void()>)
    {
        ++m_Recorded.NewMapRewards;
        return true;
    };
    services.PushOfflineEarnings = [this] { ++m_Recorded.OfflineEarningsScreens; };
    services.OnManagerReinitialised = [this](std::string_view manager)
    { m_Recorded.ReinitialisedManagers.emplace_back(manager); };
    services.OnSwitchMap = [this](const std::string& from, const std::string& to)
    { m_Recorded.SwitchReports.emplace_back(from, to); };
    services.OnSwitchToEventMap = [this](const std::string& from, const std::string& eventKey)
    { m_Recorded.SwitchReports.emplace_back(from, "event:" + eventKey); };
    services.MapUnlocked = [this](const std::string& map) { m_Recorded.UnlockedMaps.push_back(map); };
}

MapLoader& MapWorld::Loader()
{
    MapLoader* loader = MapLoader::Instance();
    if (loader == nullptr)
        throw std::runtime_error("no map loader");
    return *loader;
}

bool MapWorld::BootToMap(int maxFrames)
{
    // Both waits are given the full maxFrames, so the whole boot may take up to twice that many.
    if (!m_Session->BootToCompletion(maxFrames))
        return false;
    return m_Session->PumpUntil(
        []
        {
            const MapLoader* loader = MapLoader::Instance();
            return loader != nullptr && !loader->IsBusy() && !loader->IsLoading() &&
                   Engine::SceneManager::GetSceneByName(MapsTuning::CurrentMapSceneID()).IsLoaded();
        },
        maxFrames);
}

bool MapWorld::RunSwitch(const std::function<void(MapLoader&)>& request, int maxFrames)
{
    // The request runs before the first check. True only says that the loader is idle again, so a
    // refused switch returns true as well.
    request(Loader());
    return m_Session->PumpUntil(
        [] { return MapLoader::Instance() != nullptr && !MapLoader::Instance()->IsBusy(); }, maxFrames);
}

bool MapWorld::SwitchToMap(const std::string& mapKey, int maxFrames)
{
    return RunSwitch([&mapKey](MapLoader& loader) { loader.SwitchToMap(mapKey); }, maxFrames);
}
} // namespace MarqueeTest
