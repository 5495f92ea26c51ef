/*
 * Brings asset bundles into memory and hands out the assets in them by key. Initialize clears the
 * manager, reads the manifest from tuning, waits for the mandatory bundles and then builds the
 * asset library that key lookups need. A bundle request starts its downloads first and waits for
 * them afterwards. Requests share m_LoadedBundles, whose entry holds a bundle's download and later
 * the bundle, so two requests for one bundle use one download. Code that resumes after a wait must
 * look its entry up again, because the map may have changed. UnloadAll stops the routines and ends
 * the requests they leave open.
 */
#include "world/AssetManager.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "vantor/TypeName.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/Bundles/Caching.h"
#include "Engine/Bundles/Hash128.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace
{
const GameDebug::CustomLogger& Logger()
{
    static const GameDebug::CustomLogger logger("Assets");
    return logger;
}

// Empty text counts as blank, since all_of holds for an empty range.
// BundleRequestInternal::IsError relies on that: an empty error means success. The lambda takes
// unsigned char because std::isspace is undefined for negative values.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The platform's name as the manifest root is named after it; empty for a platform without bundles.
std::string PlatformName()
{
    switch (Engine::Application::GetPlatform())
    {
    case Engine::RuntimePlatform::Android:
        return "Android";
    case Engine::RuntimePlatform::IPhonePlayer:
        return "iOS";
    case Engine::RuntimePlatform::WindowsPlayer:
    case Engine::RuntimePlatform::WindowsEditor:
        return "Windows64";
    case Engine::RuntimePlatform::OSXPlayer:
    case Engine::RuntimePlatform::OSXEditor:
        return "Mac";
    // The empty name makes ReadManifest refuse to initialise before it looks for a tuning root.
    case Engine::RuntimePlatform::LinuxPlayer:
    case Engine::RuntimePlatform::LinuxEditor:
        return "";
    }
    return "";
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The texts of a JSON array; nothing when it is not an array of texts. An array of more than `limit`
// refuses the manifest, the limit named.
std::optional<std::vector<std::string>> ReadNames(const QSDK::JSONNode& list, std::size_t limit,
                                                  const std::string& what)
{
    if (!list.IsArray())
        return std::nullopt;
    const std::int64_t count = list.GetChildCount();
    // Tested before any name is copied. The exception ends in ReadManifest's catch and refuses the
    // whole manifest, whereas the nullopt results leave the decision to the caller.
    if (count > static_cast<std::int64_t>(limit))
        throw std::length_error("The bundle manifest's " + what + " names " + std::to_string(count) +
                                " bundles, more than the " + std::to_string(limit) + " it may name");
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < count; ++i)
    {
        QSDK::JSONNode item = list.Get(i);
        if (!item.IsString())
            return std::nullopt;
        names.push_back(item.GetString());
    }
    return names;
}

// A name that is a bundle's name and can never be read as a path: 1 to MAX_BUNDLE_NAME_LENGTH bytes,
// not "." or "..", without a separator, a blank or a control character.
bool IsBundleName(const std::string& name)
{
    if (name.empty() || name.size() > AssetManager::MAX_BUNDLE_NAME_LENGTH || name == "." || name == "..")
        return false;
    // The test c <= ' ' covers the control characters and the blank in one comparison. Bytes above
    // 0x7F pass, so a name in UTF-8 is accepted, and the length limit counts its bytes, not its
    // letters.
    return std::none_of(name.begin(), name.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7F || c == '/' || c == '\\'; });
}

// A failure's reason followed by the address it came from, unless the reason names it already (a
// file that cannot be read).
std::string WithAddress(const std::string& reason, const std::string& url)
{
    const std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    return reason.find(path) != std::string::npos ? reason : reason + " (" + url + ")";
}

// The result of Parse is not looked at, because the hash texts that ReadManifest stores come from
// Hash128::ToString and so have been parsed once already.
Engine::Hash128 ParseHash(const std::string& text)
{
    Engine::Hash128 hash;
    Engine::Hash128::Parse(text, hash);
    return hash;
}
} // namespace

// The manager's own side of a request: callers get it as a BundleRequest and read from it, while
// the download routines add downloads, record the error and finish it.
class AssetManager::BundleRequestInternal final : public AssetManager::BundleRequest
{
public:
    // Serves Progress alone. The shared pointers keep a download readable here even after its
    // entry in m_LoadedBundles was replaced or removed.
    std::vector<std::shared_ptr<Engine::AssetBundleDownload>> LoadingBundles;
    bool m_Complete = false;
    std::string m_Error;
    CompletionCallback m_OnComplete;
    // A request of the background download: what it starts is a background download.
    bool m_Background = false;

    bool IsError() const override { return !IsBlank(m_Error); }
    const std::string& Error() const override { return m_Error; }
    float Progress() const override
    {
        // A request with nothing to download reports full progress; the return also keeps the
        // division below from dividing by zero.
        if (LoadingBundles.empty())
            return 1.0f;
        // Downloads weigh the same whatever their size: one at 1.0 and one at 0.5 give 0.75. A
        // download added later, such as the server's copy of a failed local bundle, can make the
        // value fall.
        float sum = 0.0f;
        for (const auto& download : LoadingBundles)
            sum += download->GetDownloadProgress();
        return std::clamp(sum / static_cast<float>(LoadingBundles.size()), 0.0f, 1.0f);
    }

    // The first failure's text: the bundle name, "\n", the error, "\n"; later failures change nothing.
    void SetError(const std::string& name, const std::string& error)
    {
        if (m_Error.empty())
            m_Error = name + "\n" + error + "\n";
    }

    void AddLoading(const std::shared_ptr<Engine::AssetBundleDownload>& download)
    {
        // A download reached twice, for instance as a dependency of two requested bundles, is
        // counted once; otherwise it would weigh double in the average.
        if (download != nullptr &&
            std::find(LoadingBundles.begin(), LoadingBundles.end(), download) == LoadingBundles.end())
            LoadingBundles.push_back(download);
    }

    // Marks the request complete, then calls its callback once.
    void Finish()
    {
        // Both the download routine and FailRunningRequests may end a request; the first to come
        // wins and the other changes nothing.
        if (m_Complete)
            return;
        m_Complete = true;
        Complete();
        // The callback is taken out of the request before it runs, so what it captured is released
        // when this method returns instead of living as long as the request. m_Complete is set by
        // then, so a callback that looks at the request sees it finished.
        CompletionCallback callback = std::move(m_OnComplete);
        m_OnComplete = nullptr;
        if (callback)
            callback(!IsError(), m_Error);
    }
};

// ---- MainManifest ----

std::optional<std::string> AssetManager::MainManifest::GetAssetBundleHash(const std::string& name) const
{
    // An unknown name raises an assertion and still returns nothing, so callers have to test the
    // result. GetBundleCacheInfo passes the miss on as false.
    const auto found = m_BundleHashes.find(name);
    Logger().Assert(found != m_BundleHashes.end(), "GetAssetBundleHash Failure: " + name);
    if (found == m_BundleHashes.end())
        return std::nullopt;
    return found->second;
}

const std::vector<std::string>& AssetManager::MainManifest::GetAllDependencies(const std::string& name) const
{
    // The return type is a reference, so a name without an entry needs an empty list that outlives
    // the call.
    static const std::vector<std::string> none;
    const auto found = m_BundleDependencies.find(name);
    return found != m_BundleDependencies.end() ? found->second : none;
}

std::vector<std::string> AssetManager::MainManifest::GetAllAssetBundles() const
{
    std::vector<std::string> names;
    for (const auto& [name, hash] : m_BundleHashes)
        names.push_back(name);
    return names;
}

// ---- Life ----

AssetManager* AssetManager::EnsureInstance()
{
    // One manager is shared: a second is created only when Instance() finds none, and its holder
    // is exempted from destruction on loading so that held bundles outlast a scene change.
    if (AssetManager* existing = Instance())
        return existing;
    Engine::GameObject* holder = Engine::GameObject::Create("AssetManager");
    Engine::DontDestroyOnLoad(holder);
    return holder->AddComponent<AssetManager>();
}

void AssetManager::OnAwake() {}

void AssetManager::OnDestroy()
{
    // Requests still open when the component goes are ended here too, so nobody is left waiting
    // for a manager that no longer exists.
    UnloadAll();
}

AssetLibrary* AssetManager::Library() const
{
    return m_AssetLibrary.Get();
}

const std::vector<std::string>& AssetManager::LocalList() const
{
    static const std::vector<std::string> none;
    return m_LocalList ? *m_LocalList : none;
}

bool AssetManager::OnWifi()
{
    return Engine::Application::GetInternetReachability() ==
           Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string AssetManager::GetAssetPath(const QSDK::JSONNode& node)
{
    return node.Get(ASSET_KEY).GetString();
}

std::string AssetManager::AllLoadedBundles() const
{
    std::string text;
    // Entries are listed whatever their state, so a bundle that is still downloading or has failed
    // appears as well. Use IsBundleLoaded to ask whether one can serve assets.
    for (const auto& [name, entry] : m_LoadedBundles)
    {
        (void)entry;
        text += (text.empty() ? "" : ";\n") + name;
    }
    return text;
}

// ---- Initialisation ----

void AssetManager::Initialize(std::vector<std::string> additionalMandatory, CompletionCallback onComplete,
                              DownloadStartCallback onDownloadStart)
{
    // Stops an initialisation that is still running and drops its tables and bundles, so the new
    // manifest is read into an empty manager.
    UnloadAll();
    // onComplete is passed as a copy because the branch for an inactive manager below still calls
    // it; onDownloadStart is not needed again and is moved.
    const Engine::RoutineHandle routine = StartCoroutine(
        DownloadMandatoryBundles(std::move(additionalMandatory), onComplete, std::move(onDownloadStart)));
    if (!routine.IsValid() && onComplete)
        onComplete(false, "The asset manager is not active");
}

// Fills the manifest tables and the lists of local and mandatory bundles. A result of false means
// that onComplete, if set, has already been called with the reason, so the caller must stop
// without calling it again.
bool AssetManager::ReadManifest(CompletionCallback& onComplete, const std::vector<std::string>& additional)
{
    // Android gives "dlc_android" and Windows gives "dlc_windows64".
    const std::string rootName = "dlc_" + Lower(PlatformName());
    try
    {
        // Thrown inside the try block so that an unsupported platform is logged and reported
        // through the same catch as a broken manifest.
        if (PlatformName().empty())
            throw std::runtime_error("No asset bundles are built for the platform " +
                                     std::string(Engine::ToString(Engine::Application::GetPlatform())));
        QSDK::JSONNode root = GameManager::GetTuning(rootName);
        if (!root.IsValid() || !root.IsObject())
            throw std::runtime_error("The tuning root " + rootName + " is missing");

        // A manifest without a base URL must not reuse the one of an earlier initialisation.
        m_BundlesURL.clear();
        bool complete = true;
        // Logs a bad key and lets reading go on, so one attempt can report several of them. The
        // refusal follows after the try block, where the tables or the base address are found
        // wanting.
        auto missing = [&](const char* key)
        {
            Logger().LogError("The bundle manifest " + rootName + " has no valid \"" + key + "\"");
            complete = false;
        };
        std::optional<std::vector<std::string>> local;
        if (root.HasKey("Local"))
            local = ReadNames(root.Get("Local"), MAX_MANIFEST_BUNDLES, "\"Local\"");
        if (!local)
            missing("Local");
        if (root.HasKey("ProdURL") && root.Get("ProdURL").IsString())
            m_BundlesURL = root.Get("ProdURL").GetString();
        else
            missing("ProdURL");

        // The version may be written as text or as a number, so "12" and 12 both give 12. Anything
        // else becomes empty text and is refused below.
        QSDK::JSONNode version = root.Get("Ver");
        const std::string versionText = version.IsString() ? version.GetString()
                                        : version.IsLong() ? std::to_string(version.GetLong())
                                                           : std::string();
        std::uint32_t parsed = 0;
        const auto [end, error] =
            std::from_chars(versionText.data(), versionText.data() + versionText.size(), parsed);
        // from_chars may stop early without an error, so the end position is compared too: "12a"
        // stops at the letter, "-1" does not parse as unsigned, and "4294967296" is out of range.
        // Each of them refuses the manifest.
        if (versionText.empty() || error != std::errc() || end != versionText.data() + versionText.size())
            throw std::invalid_argument("The bundle manifest's \"Ver\" is not an unsigned 32-bit number: '" +
                                        versionText + "'");
        m_BundleVersion = parsed;

        QSDK::JSONNode hashes = root.Get("Hashes");
        QSDK::JSONNode dependencies = root.Get("Dependencies");
        const std::optional<std::vector<std::string>> mandatory =
            ReadNames(root.Get("Mandatory"), MAX_MANIFEST_BUNDLES, "\"Mandatory\"");
        if (!hashes.IsObject())
            missing("Hashes");
        if (!dependencies.IsObject())
            missing("Dependencies");
        if (!mandatory)
            missing("Mandatory");
        // The members are replaced only when the four parts are all well formed; a half-read
        // manifest never takes the place of the tables.
        if (hashes.IsObject() && dependencies.IsObject() && mandatory && local)
        {
            if (hashes.GetChildCount() > static_cast<std::int64_t>(MAX_MANIFEST_BUNDLES))
                throw std::length_error("The bundle manifest's \"Hashes\" lists " +
                                        std::to_string(hashes.GetChildCount()) + " bundles, more than the " +
                                        std::to_string(MAX_MANIFEST_BUNDLES) + " it may list");
            // Filled locally and moved into the manifest at the end, so an exception halfway
            // through the bundles leaves the manager's members as they were.
            std::map<std::string, std::string> hashTable;
            std::map<std::string, std::vector<std::string>> dependencyTable;
            // Keys come split at blanks: a part of a key that holds one is no key, and no bundle name.
            for (const std::string& name : hashes.GetKeys())
            {
                if (!IsBundleName(name) || !hashes.HasKey(name))
                {
                    Logger().LogError("The bundle manifest names a bundle '" + name +
                                      "', which is not a bundle name (empty, \".\" or \"..\", a separator, "
                                      "a blank or a control character in it, or longer than " +
                                      std::to_string(MAX_BUNDLE_NAME_LENGTH) + " bytes); it is left out");
                    continue;
                }
                QSDK::JSONNode value = hashes.Get(name);
                const std::string text = value.GetString();
                Engine::Hash128 hash;
                if (!value.IsString() || !Engine::Hash128::Parse(text, hash))
                {
                    Logger().LogError("The bundle manifest's hash of " + name +
                                      " is not 32 hexadecimal digits: '" + text +
                                      "'; the bundle is left out");
                    continue;
                }
                if (!hash.IsValid())
                {
                    Logger().LogError("The bundle manifest's hash of " + name +
                                      " is zero, which checks nothing; the bundle is left out");
                    continue;
                }
                // A list that is absent counts as empty, and one that is not made of names costs
                // just this bundle. A list longer than MAX_BUNDLE_DEPENDENCIES is stricter:
                // ReadNames throws, and the whole manifest is refused.
                std::optional<std::vector<std::string>> needed = std::vector<std::string>{};
                if (!dependencies.HasKey(name))
                    Logger().LogWarning("The bundle manifest lists no dependencies for " + name +
                                        "; it needs none");
                else
                    needed = ReadNames(dependencies.Get(name), MAX_BUNDLE_DEPENDENCIES,
                                       "dependency list of " + name);
                if (!needed)
                {
                    Logger().LogError("The bundle manifest's dependencies of " + name +
                                      " are not a list of names; the bundle is left out");
                    continue;
                }
                // One spelling of a hash: the one local files and cache entries are named by.
                hashTable[name] = hash.ToString();
                // Dependency names are not compared with the hash table. If a bundle that was left
                // out above is needed by this one, the request for this one reports it later as
                // not listed in the manifest.
                dependencyTable[name] = std::move(*needed);
            }
            m_MainManifest = MainManifest(std::move(hashTable), std::move(dependencyTable));
            m_LocalList = std::move(local);
            m_MandatoryList = *mandatory;
            // The library's bundle is added whether or not the manifest names it, since
            // initialisation cannot end without it. Duplicates do no harm: a bundle with an entry
            // gets no second download, and a loaded one is passed over in the wait.
            m_MandatoryList.push_back(LIBRARY_BUNDLE);
            m_MandatoryList.insert(m_MandatoryList.end(), additional.begin(), additional.end());
        }
        (void)complete;
    }
    catch (const std::exception& failure)
    {
        Logger().LogException(failure);
        if (onComplete)
            onComplete(false, failure.what());
        return false;
    }
    if (!m_MainManifest || !m_LocalList || IsBlank(m_BundlesURL))
    {
        // Refused whole: nothing of it may serve a later request (a manifest without a base address
        // has read its tables already).
        m_MainManifest.reset();
        m_LocalList.reset();
        m_MandatoryList.clear();
        if (onComplete)
            onComplete(false, "Error reading DLC tuning.");
        return false;
    }
    return true;
}

// Runs the initialisation in order: manifest, mandatory bundles, library asset, library index.
// Each way out after the manifest reports through onComplete. The parameters are taken by value
// because the routine outlives the call that started it.
Engine::Coroutine AssetManager::DownloadMandatoryBundles(std::vector<std::string> additional,
                                                         CompletionCallback onComplete,
                                                         DownloadStartCallback onDownloadStart)
{
    if (!ReadManifest(onComplete, additional))
        co_return;
    std::shared_ptr<BundleRequest> request = LoadAssetBundles(m_MandatoryList);
    // Called before the wait, so the receiver can follow Progress() while the bundles load.
    if (onDownloadStart)
        onDownloadStart(request);
    co_await request;
    if (request->IsError())
    {
        if (onComplete)
            onComplete(false, request->Error());
        co_return;
    }
    // Decided once, at this moment.
    if (OnWifi())
        StartCoroutine(DownloadInBackgroundBundles());

    std::shared_ptr<Engine::AssetBundle> libraryBundle = FindBundle(LIBRARY_BUNDLE);
    AssetLibrary* library = nullptr;
    if (libraryBundle != nullptr)
    {
        std::shared_ptr<Engine::AssetBundleRequest> load = libraryBundle->LoadAssetAsync(LIBRARY_ASSET);
        co_await load;
        // The cast gives null for a missing asset as well as for one of another type, so both end
        // in the error below, as does a bundle that was not found.
        library = dynamic_cast<AssetLibrary*>(load->GetAsset());
    }
    if (library == nullptr)
    {
        const std::string error =
            std::string("The bundle ") + LIBRARY_BUNDLE + " holds no asset library " + LIBRARY_ASSET;
        Logger().LogError(error);
        if (onComplete)
            onComplete(false, error);
        co_return;
    }
    // Set before the index is built. Until Initialize ends, Records() is null and lookups by key
    // fail as if the asset did not exist, which is why success is reported only after the wait.
    m_AssetLibrary = library;
    co_await library->Initialize();
    if (onComplete)
        onComplete(true, "");
}

Engine::Coroutine AssetManager::DownloadInBackgroundBundles()
{
    co_await Engine::WaitForSecondsRealtime{30.0f};
    // Tested again because the manifest may be gone after the wait. The request below names all
    // bundles of the manifest; those that have an entry in m_LoadedBundles are not fetched a
    // second time.
    if (!m_MainManifest)
        co_return;
    // Failures are ignored here: whoever needs a bundle asks for it again. Nothing waits for these
    // downloads, so no frame is held for them.
    std::shared_ptr<BundleRequest> request =
        StartBundleRequest(m_MainManifest->GetAllAssetBundles(), {}, true);
    co_await request;
}

// ---- Loading and unloading bundles ----

std::shared_ptr<AssetManager::BundleRequest> AssetManager::LoadAssetBundle(const std::string& name,
                                                                           CompletionCallback onComplete)
{
    return LoadAssetBundles(std::vector<std::string>{name}, std::move(onComplete));
}

std::shared_ptr<AssetManager::BundleRequest>
AssetManager::LoadAssetBundles(const std::vector<std::string>& names, CompletionCallback onComplete)
{
    return StartBundleRequest(names, std::move(onComplete), false);
}

// Common start of foreground and background requests. The returned request is completed in each
// case: by its routine, by the check below when the routine could not start, or by
// FailRunningRequests when everything is unloaded.
std::shared_ptr<AssetManager::BundleRequestInternal>
AssetManager::StartBundleRequest(const std::vector<std::string>& names, CompletionCallback onComplete,
                                 bool background)
{
    auto request = std::make_shared<BundleRequestInternal>();
    request->m_OnComplete = std::move(onComplete);
    request->m_Background = background;
    // The list holds weak pointers and exists for FailRunningRequests alone. Dropping finished and
    // released requests at each new start keeps it from growing for as long as the manager lives.
    std::erase_if(m_RunningBundleRequests,
                  [](const auto& weak)
                  {
                      auto held = weak.lock();
                      return held == nullptr || held->m_Complete;
                  });
    m_RunningBundleRequests.push_back(request);
    const Engine::RoutineHandle routine = StartCoroutine(DownloadAssetBundles(request, names, nullptr));
    // An invalid handle is not taken as failure by itself: a request that is complete already
    // keeps its result. An empty name list must not reach front(), hence the empty name in the
    // error.
    if (!routine.IsValid() && !request->m_Complete)
    {
        request->SetError(names.empty() ? std::string() : names.front(), "The asset manager is not active");
        request->Finish();
    }
    return request;
}

// Starts the downloads of all names before it waits for the first, so they run side by side. The
// routine holds the request by shared pointer, which keeps it alive even when the caller drops the
// returned one.
Engine::Coroutine AssetManager::DownloadAssetBundles(std::shared_ptr<BundleRequestInternal> request,
                                                     std::vector<std::string> names, CompletionCallback)
{
    std::vector<std::string> requested;
    for (const std::string& name : names)
        GenerateBundleRequests(name, requested, request->m_Background);
    co_await WaitForBundles(request, std::move(requested));
    request->Finish();
}

// Appends the dependencies before the bundle itself: if a needs b and c, the list becomes b, c, a.
// Only the manifest's list for this name is used; the lists of b and c are not followed, so a's
// list has to name everything a needs.
void AssetManager::GenerateBundleRequests(const std::string& name, std::vector<std::string>& requested,
                                          bool background)
{
    if (m_MainManifest)
    {
        for (const std::string& dependency : m_MainManifest->GetAllDependencies(name))
        {
            if (m_LoadedBundles.count(dependency) == 0)
                GenerateBundleRequest(dependency, background);
            // Added even when the bundle has an entry already, since that entry may still be
            // downloading for another request. WaitForBundles passes over the ones that are
            // loaded.
            requested.push_back(dependency);
        }
    }
    if (m_LoadedBundles.count(name) == 0)
        GenerateBundleRequest(name, background);
    requested.push_back(name);
}

void AssetManager::GenerateBundleRequest(const std::string& name, bool background)
{
    std::string url;
    std::string hash;
    // Returns without creating an entry. WaitForBundles takes the missing entry as the sign that
    // the manifest does not list the bundle.
    if (!GetBundleCacheInfo(name, url, hash))
        return;
    // Creates the entry or reuses the present one. In the second case the new download replaces
    // the old, and other requests waiting on the old one notice because they compare the pointers
    // after their wait.
    AssetBundleLoadData& entry = m_LoadedBundles[name];
    // No checksum is passed: the content hash is checked by the engine instead.
    entry.m_WebRequest = Engine::AssetBundleDownload::Get(url, ParseHash(hash), 0);
    entry.m_WebRequest->SetBackground(background);
    entry.m_FailureLogged = false;
}

void AssetManager::LogFailureOnce(AssetBundleLoadData& entry, const std::string& name,
                                  const std::string& reason)
{
    if (entry.m_FailureLogged)
        return;
    // Several requests can wait on one failed download, and the entry stays after the failure, so
    // this is reached repeatedly. GenerateBundleRequest clears the flag, so a new download may log
    // its own failure.
    entry.m_FailureLogged = true;
    const std::string address = entry.m_WebRequest != nullptr ? entry.m_WebRequest->GetURL() : std::string();
    Logger().LogWarning("Asset bundle failed: " + name + " from " + address + ": " + reason);
}

bool AssetManager::GetBundleCacheInfo(const std::string& name, std::string& url, std::string& hash) const
{
    if (!m_MainManifest)
        return false;
    const std::optional<std::string> found = m_MainManifest->GetAssetBundleHash(name);
    if (!found)
        return false;
    // The file is named by its hash, so changed content has a different address and cache entry.
    // No separator is put between m_BundlesURL and the hash; the base address has to end with its
    // own. The answer for a bundle changes from package to server once WaitForBundles takes it off
    // the local list.
    hash = *found;
    url = (IsLocalBundle(name) ? Engine::Application::GetPackagePath() + "/AssetBundles/" : m_BundlesURL) +
          hash;
    return true;
}

bool AssetManager::IsLocalBundle(const std::string& name) const
{
    return m_LocalList && std::find(m_LocalList->begin(), m_LocalList->end(), name) != m_LocalList->end();
}

// Waits for the bundles one after another and stores each in its entry. A bundle that fails sets
// the request's error but does not end the loop, so the remaining ones are still loaded. The
// caller finishes the request.
Engine::Coroutine AssetManager::WaitForBundles(std::shared_ptr<BundleRequestInternal> request,
                                               std::vector<std::string> names)
{
    // This pass runs before the first wait, so that Progress covers the whole request from the
    // start and does not meet its downloads one at a time.
    for (const std::string& name : names)
    {
        const auto found = m_LoadedBundles.find(name);
        if (found == m_LoadedBundles.end())
            continue;
        // A prefetch that a request not in the background now waits on is no longer in the background.
        if (!request->m_Background && found->second.m_WebRequest != nullptr)
            found->second.m_WebRequest->SetBackground(false);
        // Bundles that need no transfer are kept out of the progress: those already loaded, and
        // those that are local or cached together with their dependencies.
        if (!IsBundleLoaded(name) && !IsBundleDownloaded(name))
            request->AddLoading(found->second.m_WebRequest);
    }
    // The list grows while it is walked: a local bundle that fails is taken up again from the server.
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // A copy, not a reference: names.push_back further down may move the vector's storage and
        // leave a reference dangling.
        const std::string name = names[i];
        if (IsBundleLoaded(name))
            continue;
        auto found = m_LoadedBundles.find(name);
        if (found == m_LoadedBundles.end() || found->second.m_WebRequest == nullptr)
        {
            const std::string reason = m_MainManifest ? "The bundle is not listed in the manifest"
                                                      : "The bundle manifest is not loaded";
            Logger().LogWarning("Asset bundle failed: " + name + ": " + reason);
            request->SetError(name, reason);
            continue;
        }
        // Held by its own pointer across the wait, because the entry may be removed or given
        // another download in the meantime. The same pointer later tells whether the entry still
        // belongs to this download.
        std::shared_ptr<Engine::AssetBundleDownload> web = found->second.m_WebRequest;
        if (!request->m_Background)
            web->SetBackground(false);
        if (!web->IsDone())
            co_await web;
        // Another request waiting on the same download may have resumed first and stored the
        // bundle. Going on would take the bundle out of the download a second time.
        if (IsBundleLoaded(name))
            continue;
        // The iterator from before the wait may be invalid by now, so the entry is looked up
        // again. From here to the end of the pass nothing waits, and the new iterator stays
        // usable.
        found = m_LoadedBundles.find(name);
        if (found == m_LoadedBundles.end())
        {
            request->SetError(name, "The bundle was unloaded while it loaded");
            continue;
        }
        if (found->second.m_WebRequest != web)
        {
            // Another request replaced the fetch meanwhile: wait for that one.
            names.push_back(name);
            continue;
        }
        if (web->GetResult() != Engine::AssetBundleDownload::Result::Success)
        {
            if (IsLocalBundle(name))
            {
                // Said with the copy's address and what is wrong with it, since the server's copy
                // may fail next for a reason of its own.
                Logger().LogWarning("Failed to download local bundle, try server: " + name + " (" +
                                    web->GetURL() + ": " + web->GetError() + ")");
                // Must come before GenerateBundleRequest, which chooses the address by this list.
                // It also limits the fallback to one try: when the server's copy fails,
                // IsLocalBundle is false and the failure is final. The bundle stays off the list
                // until the manifest is read again.
                std::erase(*m_LocalList, name);
                GenerateBundleRequest(name, request->m_Background);
                request->AddLoading(m_LoadedBundles[name].m_WebRequest);
                // Puts the name back at the end, so the new download is waited for by a later pass
                // of this same loop with all its checks.
                names.push_back(name);
                continue;
            }
            // The counted error of the telemetry, which prints nothing; the line a user reads once.
            Logger().LogError("Asset bundle failed: " + name + "\n" + web->GetURL() + "\n" + web->GetError());
            LogFailureOnce(found->second, name, web->GetError());
            // Only the first failure of a request is kept as its error, while the log lines above
            // are written for each one.
            request->SetError(name, WithAddress(web->GetError(), web->GetURL()));
            continue;
        }
        std::shared_ptr<Engine::AssetBundle> bundle = web->GetAssetBundle();
        // A transfer can succeed and still yield no bundle, so this case is reported as a failure
        // of its own and not stored as an empty entry.
        if (bundle == nullptr)
        {
            const std::string error = "The downloaded bundle could not be loaded";
            Logger().LogError("Asset bundle failed: " + name + "\n" + web->GetURL() + "\n" + error);
            LogFailureOnce(found->second, name, error);
            request->SetError(name, WithAddress(error, web->GetURL()));
            continue;
        }
        // A transfer over the network is said, whoever asked for it; files and the cache are not.
        if (web->GetURL().rfind("http", 0) == 0 && !web->IsFromCache())
            Logger().Log("Asset bundle fetched: " + name + " from " + web->GetURL() + " (" +
                         std::to_string(web->GetDownloadedBytes()) + " bytes)");
        // From this point IsBundleLoaded and FindBundle can see the bundle; the entry alone
        // existed since the download began.
        found->second.m_AssetBundle = std::move(bundle);
    }
}

// Removes the named bundle alone; its dependencies stay loaded. A name without an entry is
// ignored, so unloading twice does nothing.
void AssetManager::UnloadAssetBundle(const std::string& name)
{
    const auto found = m_LoadedBundles.find(name);
    if (found == m_LoadedBundles.end())
        return;
    // The entry leaves the map before Unload and Abort are called, so code that runs because of
    // them finds no half-closed bundle. A request waiting on the aborted download then reports
    // that the bundle was unloaded while it loaded.
    AssetBundleLoadData entry = std::move(found->second);
    m_LoadedBundles.erase(found);
    if (entry.m_AssetBundle != nullptr)
        entry.m_AssetBundle->Unload(true);
    if (entry.m_WebRequest != nullptr && !entry.m_WebRequest->IsDone())
        entry.m_WebRequest->Abort();
}

void AssetManager::UnloadAssetBundle(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        UnloadAssetBundle(name);
}

void AssetManager::UnloadAll()
{
    // Comes first, so that no routine goes on working with the tables cleared below. A stopped
    // routine can no longer finish its request, which is what makes FailRunningRequests necessary.
    StopAllCoroutines();
    std::map<std::string, AssetBundleLoadData> loaded;
    // The map is emptied in one step before any bundle is closed; a lookup made during the loop
    // finds nothing instead of an entry about to go.
    loaded.swap(m_LoadedBundles);
    for (auto& [name, entry] : loaded)
    {
        (void)name;
        if (entry.m_AssetBundle != nullptr)
            entry.m_AssetBundle->Unload(true);
        if (entry.m_WebRequest != nullptr && !entry.m_WebRequest->IsDone())
            entry.m_WebRequest->Abort();
    }
    m_MainManifest.reset();
    m_MandatoryList.clear();
    m_LocalList.reset();
    m_AssetLibrary = nullptr;
    // After the clean-up, so that a waiter that resumes finds the manager as it is now.
    FailRunningRequests();
}

void AssetManager::FailRunningRequests()
{
    // Taken first: a callback may start new requests, which belong to the manager as it is now.
    std::vector<std::weak_ptr<BundleRequestInternal>> bundleRequests;
    std::vector<std::weak_ptr<AssetRequestTarget>> assetRequests;
    bundleRequests.swap(m_RunningBundleRequests);
    assetRequests.swap(m_RunningAssetRequests);
    for (const auto& weak : bundleRequests)
    {
        // A request that nobody holds any more cannot be locked and is skipped. The completion
        // test is made per request at its turn, since an earlier callback in this loop may have
        // ended it.
        if (auto request = weak.lock(); request != nullptr && !request->m_Complete)
        {
            // Written directly because the stop concerns no single bundle, while SetError would
            // put a name in front. A failure recorded before the stop is kept as the more exact
            // reason.
            if (request->m_Error.empty())
                request->m_Error = LOADING_STOPPED;
            request->Finish();
        }
    }
    for (const auto& weak : assetRequests)
    {
        if (auto target = weak.lock(); target != nullptr && !target->Operation().IsDone())
        {
            // Fail comes before Complete, so that whoever is woken by the completion already finds
            // the failed result.
            target->Fail();
            target->Operation().Complete();
        }
    }
}

// Tells whether a bundle can be had without the network, not whether it is in memory. Its
// dependencies must be available too: a cached bundle with one uncached dependency gives false. So
// does a missing manifest.
bool AssetManager::IsBundleDownloaded(const std::string& name) const
{
    auto downloaded = [this](const std::string& bundle)
    {
        std::string url;
        std::string hash;
        if (!GetBundleCacheInfo(bundle, url, hash))
            return false;
        // A bundle on the local list counts as downloaded without a look at its file. If the file
        // turns out to be unreadable, WaitForBundles takes the name off the list, and from then on
        // the cache decides.
        return IsLocalBundle(bundle) || Engine::Caching::IsVersionCached(url, ParseHash(hash));
    };
    if (!m_MainManifest || !downloaded(name))
        return false;
    for (const std::string& dependency : m_MainManifest->GetAllDependencies(name))
        if (!downloaded(dependency))
            return false;
    return true;
}

bool AssetManager::IsBundleLoaded(const std::string& name) const
{
    const auto found = m_LoadedBundles.find(name);
    // An entry is not enough, as it is created when the download starts; the bundle in it must
    // exist and not have been unloaded.
    return found != m_LoadedBundles.end() && found->second.m_AssetBundle != nullptr &&
           found->second.m_AssetBundle->IsLoaded();
}

std::shared_ptr<Engine::AssetBundle> AssetManager::FindBundle(const std::string& name) const
{
    const auto found = m_LoadedBundles.find(name);
    if (found == m_LoadedBundles.end() || found->second.m_AssetBundle == nullptr ||
        !found->second.m_AssetBundle->IsLoaded())
        return nullptr;
    return found->second.m_AssetBundle;
}

// ---- Assets by key ----

std::optional<AssetLibrary::Record> AssetManager::GetAssetRecord(const std::string& key) const
{
    // No library, an index that is still being built and an unknown key all end in the same error.
    // The record is returned as a copy, so it stays valid when the library's map is rebuilt or
    // released.
    if (const AssetLibrary* library = Library())
        if (const AssetLibrary::RecordMap* records = library->Records())
            if (const auto found = records->find(key); found != records->end())
                return found->second;
    Logger().LogError("Cannot find asset: " + key);
    return std::nullopt;
}

// The synchronous way from a key to its bundle. It starts no download, so the bundle must have
// been loaded beforehand. path is written only on success; on null the caller must not use it.
std::shared_ptr<Engine::AssetBundle> AssetManager::BundleHolding(const std::string& key, std::string& path)
{
    Logger().Assert(!IsBlank(key), "Asset path is empty.");
    const std::optional<AssetLibrary::Record> record = GetAssetRecord(key);
    if (!record)
        return nullptr;
    std::shared_ptr<Engine::AssetBundle> bundle = FindBundle(record->Bundle());
    if (bundle == nullptr)
    {
        Logger().LogError("Assets bundle is not loaded, load first or use async: " + key + " " +
                          record->Bundle());
        return nullptr;
    }
    if (!bundle->Contains(record->Path()))
    {
        LogMissingPath(key, *record);
        return nullptr;
    }
    path = record->Path();
    return bundle;
}

Engine::Object* AssetManager::LoadObject(const std::string& key)
{
    std::string path;
    std::shared_ptr<Engine::AssetBundle> bundle = BundleHolding(key, path);
    return bundle != nullptr ? bundle->LoadAsset(path) : nullptr;
}

std::vector<Engine::Object*> AssetManager::LoadAllObjects(const std::string& key)
{
    std::string path;
    std::shared_ptr<Engine::AssetBundle> bundle = BundleHolding(key, path);
    return bundle != nullptr ? bundle->LoadAssetWithSubAssets(path) : std::vector<Engine::Object*>{};
}

// Registers the target and starts its routine. The target is completed even when the routine
// cannot start, so a caller waiting on it does not hang. Finished targets are dropped from the
// list first, as with bundle requests.
void AssetManager::StartAsyncRoutine(std::shared_ptr<AssetRequestTarget> target, const std::string& key,
                                     bool forced, bool subAssets, bool assertKey)
{
    if (assertKey)
        Logger().Assert(!IsBlank(key), "Asset path is empty.");
    std::erase_if(m_RunningAssetRequests,
                  [](const auto& weak)
                  {
                      auto held = weak.lock();
                      return held == nullptr || held->Operation().IsDone();
                  });
    m_RunningAssetRequests.push_back(target);
    if (!StartCoroutine(LoadAsyncRoutine(target, key, forced, subAssets)).IsValid() &&
        !target->Operation().IsDone())
    {
        target->Fail();
        target->Operation().Complete();
    }
}

// Finds the record, loads its bundle if the rules allow it, then loads the asset. Every early
// return fails the target first and completes it afterwards, so a waiter does not wake to an
// undecided result.
Engine::Coroutine AssetManager::LoadAsyncRoutine(std::shared_ptr<AssetRequestTarget> target, std::string key,
                                                 bool forced, bool subAssets)
{
    const AssetLibrary* library = Library();
    const AssetLibrary::RecordMap* records = library != nullptr ? library->Records() : nullptr;
    // The default iterator only fills the place when there are no records. It must not be compared
    // with anything, which is why the test below asks for the null pointer first.
    const auto found = records != nullptr ? records->find(key) : AssetLibrary::RecordMap::const_iterator();
    if (records == nullptr || found == records->end())
    {
        target->Fail();
        Logger().LogError("Asset not found: " + key);
        target->Operation().Complete();
        co_return;
    }
    // Copied because the waits below hand control to other code, which may replace or unload the
    // library and its map.
    const AssetLibrary::Record record = found->second;
    const bool downloaded = IsBundleDownloaded(record.Bundle());
    bool loaded = IsBundleLoaded(record.Bundle());
    // A forced request loads unless the bundle is both downloaded and loaded. A request that is
    // not forced takes a downloaded bundle from disk at any time but uses the network only on
    // Wi-Fi: not downloaded and off Wi-Fi gives false, and with no bundle in memory the request
    // then fails.
    const bool load =
        forced ? !(downloaded && loaded) : ((downloaded && !loaded) || (!downloaded && OnWifi()));
    bool failed = false;
    if (load)
    {
        std::shared_ptr<BundleRequest> bundleRequest = LoadAssetBundle(record.Bundle());
        co_await bundleRequest;
        if (bundleRequest->IsError())
            failed = true;
        else
            loaded = true;
    }
    // Looked up again even after a successful request, since the bundle may have been unloaded
    // before this routine resumed. A null result covers that case, a failed request and a load
    // that was not allowed.
    std::shared_ptr<Engine::AssetBundle> bundle = loaded && !failed ? FindBundle(record.Bundle()) : nullptr;
    if (bundle == nullptr)
    {
        // A try form off Wi-Fi with a bundle that is not downloaded fetches nothing.
        target->Fail();
        target->Operation().Complete();
        co_return;
    }
    if (!bundle->Contains(record.Path()))
        LogMissingPath(key, record); // the request ends with nothing
    std::shared_ptr<Engine::AssetBundleRequest> assetRequest =
        subAssets ? bundle->LoadAssetWithSubAssetsAsync(record.Path())
                  : bundle->LoadAssetAsync(record.Path());
    // Handed over before the wait, so the target has the running request while the asset loads;
    // Complete follows once the request is done.
    target->Set(assetRequest);
    co_await assetRequest;
    target->Operation().Complete();
}

// A request that is absent or unfinished gives an empty list. A finished single load gives exactly
// one element, taken from GetAsset without a null test, so callers must check the pointer and not
// just the size.
std::vector<Engine::Object*>
AssetManager::LoadedObjects(const std::shared_ptr<Engine::AssetBundleRequest>& request, bool all)
{
    if (request == nullptr || !request->IsDone())
        return {};
    if (all)
        return request->GetAllAssets();
    return {request->GetAsset()};
}

void AssetManager::LogMissingPath(const std::string& key, const AssetLibrary::Record& record)
{
    Logger().LogError("Asset " + key + " is not in bundle " + record.Bundle() + " at " + record.Path());
}

// The rectangle spans the whole texture: one of 256 by 128 gives (0, 0, 256, 128). The texture is
// dereferenced at once, so it must not be null.
Engine::World::Sprite* AssetManager::SpriteOf(Engine::World::Texture2D* texture)
{
    return Engine::World::Sprite::Create(texture,
                                         Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->GetWidth()),
                                                      static_cast<float>(texture->GetHeight())),
                                         Engine::Vector2(0.5f, 0.5f), 100.0f, texture->GetName());
}

// Reports a loaded object whose type does not fit; the message names the actual type first and the
// wanted one second. loaded must not be null, so an asset that failed to load has to be handled
// before this is called.
void AssetManager::NotOfType(const std::string& what, const Engine::Object* loaded,
                             const std::type_info& wanted)
{
    Logger().Assert(false, "Asset loaded not of type: " + what + " " + loaded->GetTypeName() + " " +
                               Vantor::TypeFullName(wanted));
}
