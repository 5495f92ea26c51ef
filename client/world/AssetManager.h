#pragma once

#include "core/GameDebug.h"
#include "core/Singleton.h"
#include "world/AssetLibrary.h"
#include "world/BundleRequest.h"

#include "Engine/AsyncOperation.h"
#include "Engine/Coroutine.h"
#include "Engine/GameObject.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/Texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{
class AssetBundle;
class AssetBundleDownload;
class AssetBundleRequest;
} // namespace Engine

namespace QSDK
{
class JSONNode;
}

// AssetManager: the one component that touches asset bundles. It reads the bundle manifest from the
// tuning root "dlc_" + the platform's name in lower case ("dlc_android"), fetches each bundle by its
// content hash from the package's "AssetBundles" folder or from the content server ("ProdURL" + hash)
// through the engine's bundle cache, loads a bundle's dependencies before it, keeps the table of loaded
// bundles, and loads assets by key through the asset library.
//
//   AssetManager* assets = AssetManager::EnsureInstance();                  // persistent
//   assets->Initialize({"map_001"}, [](bool ok, const std::string& error) { ... }, onDownloadStart);
//   auto request = assets->LoadAssetBundles({"map_002"}, onDone);            // co_await request;
//   auto* icon = assets->Load<Engine::World::Sprite>("Assets/Icons/Bar.png");      // bundle loaded already
//   auto pending = assets->LoadAsync<Customer>("Assets/SimResources/People/Man.prefab");
//
// The manifest is not taken at its word: an entry whose name could be read as a path (see
// MAX_BUNDLE_NAME_LENGTH below; a separator, a blank or a control character, "." or ".."), whose hash
// is not 32 hexadecimal digits or is zero (which would check nothing), or whose dependency list is no
// list of names is left out with an error line; a hash is kept in lower case, the spelling the
// package's files and the cache are named by; a manifest past one of the limits below is refused
// whole with the limit named.
//
// Every request ends, complete or failed: UnloadAll (run by every initialisation and when the
// manager is destroyed) fails the requests it stops and calls their callbacks with (false,
// LOADING_STOPPED). The completion callback of an initialisation that UnloadAll stops is not called:
// the initialisation that replaces it reports instead. A bundle fetch that fails (network, HTTP
// status, content that does not match its hash, a corrupt archive) is a failed bundle; a local
// bundle that cannot be read is fetched from the server instead. Each failed fetch is said once in
// the log (a warning line with the bundle's name, its address and the reason, besides the counted
// error of the telemetry), and a request's Error names the address after the reason. The downloads
// of the background download are background downloads (Engine::AssetBundleDownload::SetBackground)
// until a request that is not in the background waits on one. Main thread only.
class AssetManager final : public Singleton<AssetManager>
{
public:
    using CompletionCallback = std::function<void(bool success, const std::string& error)>;

    // The awaitable result of every bundle load (declared at namespace scope for the event records).
    using BundleRequest = ::BundleRequest;
    class BundleRequestInternal;
    using DownloadStartCallback = std::function<void(std::shared_ptr<BundleRequest>)>;

    // The awaitable result of an asynchronous load by key.
    template <class T> class AssetRequest : public Engine::AsyncOperation
    {
    public:
        virtual T* Asset() const = 0;
        virtual std::vector<T*> AllAssets() const = 0;
        virtual bool Failed() const = 0;
    };

    // What an asynchronous load routine fills in (the non-template side of AssetRequestFromBundle).
    class AssetRequestTarget
    {
    public:
        virtual ~AssetRequestTarget() = default;
        virtual void Set(std::shared_ptr<Engine::AssetBundleRequest> request) = 0;
        virtual void Fail() = 0;
        virtual Engine::AsyncOperation& Operation() = 0;
    };

    template <class T> class AssetRequestFromBundle final : public AssetRequest<T>, public AssetRequestTarget
    {
    public:
        T* Asset() const override
        {
            Engine::Object* loaded = Loaded(false).empty() ? nullptr : Loaded(false).front();
            return loaded != nullptr ? Adapt<T>(loaded, loaded->GetName()) : nullptr;
        }
        std::vector<T*> AllAssets() const override
        {
            std::vector<T*> all;
            for (Engine::Object* loaded : Loaded(true))
                all.push_back(Adapt<T>(loaded, loaded->GetName(), false));
            return all;
        }
        bool Failed() const override { return m_Failed; }

        void Set(std::shared_ptr<Engine::AssetBundleRequest> request) override
        {
            m_AssetRequest = std::move(request);
        }
        void Fail() override { m_Failed = true; }
        Engine::AsyncOperation& Operation() override { return *this; }

    private:
        std::vector<Engine::Object*> Loaded(bool all) const
        {
            return m_Failed ? std::vector<Engine::Object*>{} : LoadedObjects(m_AssetRequest, all);
        }

        std::shared_ptr<Engine::AssetBundleRequest> m_AssetRequest;
        bool m_Failed = false;
    };

    // Bundle name -> hash and bundle name -> every bundle it needs, from the manifest.
    class MainManifest
    {
    public:
        MainManifest() = default;
        MainManifest(std::map<std::string, std::string> hashes,
                     std::map<std::string, std::vector<std::string>> dependencies)
            : m_BundleHashes(std::move(hashes)), m_BundleDependencies(std::move(dependencies))
        {
        }
        // Asserts "GetAssetBundleHash Failure: " + name for a bundle that is not listed.
        std::optional<std::string> GetAssetBundleHash(const std::string& name) const;
        // The dependency list as given (empty for an unlisted bundle).
        const std::vector<std::string>& GetAllDependencies(const std::string& name) const;
        std::vector<std::string> GetAllAssetBundles() const;

    private:
        std::map<std::string, std::string> m_BundleHashes;
        std::map<std::string, std::vector<std::string>> m_BundleDependencies;
    };

    struct AssetBundleLoadData
    {
        std::shared_ptr<Engine::AssetBundleDownload> m_WebRequest;
        std::shared_ptr<Engine::AssetBundle> m_AssetBundle;
        // Whether the failure of m_WebRequest has been printed: once, however many requests wait on it.
        bool m_FailureLogged = false;
    };

    static constexpr const char* LIBRARY_BUNDLE = "library";
    static constexpr const char* LIBRARY_ASSET = "AssetLibrary.asset";
    static constexpr const char* ASSET_KEY = "Asset";
    // What a manifest may hold: bundles in "Hashes" (and names in "Local" and "Mandatory"), names in
    // one bundle's dependency list, characters in a bundle's name.
    static constexpr std::size_t MAX_MANIFEST_BUNDLES = 4096;
    static constexpr std::size_t MAX_BUNDLE_DEPENDENCIES = 256;
    static constexpr std::size_t MAX_BUNDLE_NAME_LENGTH = 128;
    // The error of a bundle request that UnloadAll stopped.
    static constexpr const char* LOADING_STOPPED =
        "Asset loading was stopped: the asset manager unloaded everything";

    // The instance, or a new one on a persistent object "AssetManager" when there is none.
    static AssetManager* EnsureInstance();

    void Initialize(std::vector<std::string> additionalMandatory, CompletionCallback onComplete = {},
                    DownloadStartCallback onDownloadStart = {});
    std::shared_ptr<BundleRequest> LoadAssetBundle(const std::string& name,
                                                   CompletionCallback onComplete = {});
    std::shared_ptr<BundleRequest> LoadAssetBundles(const std::vector<std::string>& names,
                                                    CompletionCallback onComplete = {});
    void UnloadAssetBundle(const std::string& name);
    void UnloadAssetBundle(const std::vector<std::string>& names);
    void UnloadAll();

    bool IsBundleDownloaded(const std::string& name) const;
    bool IsBundleLoaded(const std::string& name) const;
    static bool OnWifi();
    static bool AssetBundlesEnabled() { return true; }
    static bool DebugFlag() { return false; }
    static void DebugFlag(bool) {}

    // The record of a key, or nothing with the error "Cannot find asset: " + key.
    std::optional<AssetLibrary::Record> GetAssetRecord(const std::string& key) const;
    static std::string GetAssetPath(const QSDK::JSONNode& node);
    std::string AllLoadedBundles() const;

    // Synchronous loads from a bundle that is already loaded.
    template <class T> T* Load(const std::string& key)
    {
        Engine::Object* loaded = LoadObject(key);
        return loaded != nullptr ? Adapt<T>(loaded, key) : nullptr;
    }
    template <class T> std::vector<T*> LoadAll(const std::string& key)
    {
        std::vector<T*> all;
        for (Engine::Object* loaded : LoadAllObjects(key))
            all.push_back(Adapt<T>(loaded, key, false));
        return all;
    }

    // Asynchronous loads: the request comes back at once; the bundle is fetched and loaded first when
    // needed (always for the plain forms; for the try forms, off Wi-Fi only when it is downloaded).
    template <class T> std::shared_ptr<AssetRequest<T>> LoadAsync(const std::string& key)
    {
        return StartAsync<T>(key, true, false);
    }
    template <class T> std::shared_ptr<AssetRequest<T>> TryLoadAsync(const std::string& key)
    {
        return StartAsync<T>(key, false, false);
    }
    template <class T> std::shared_ptr<AssetRequest<T>> LoadAllAsync(const std::string& key)
    {
        return StartAsync<T>(key, true, true);
    }
    template <class T> std::shared_ptr<AssetRequest<T>> TryLoadAsyncAll(const std::string& key)
    {
        return StartAsync<T>(key, false, true);
    }
    // The callback receives Asset (null on failure) when the forced load ends.
    template <class T> void LoadAsync(const std::string& key, std::function<void(T*)> callback)
    {
        OnEnd<T>(StartAsync<T>(key, true, false, false), std::move(callback));
    }
    template <class T> void LoadAllAsync(const std::string& key, std::function<void(T*)> callback)
    {
        OnEnd<T>(StartAsync<T>(key, true, true, false), std::move(callback));
    }

    // Adapts a loaded object to T: a template's component for a component type, a new sprite over
    // the whole texture for a sprite asked of a texture, else the object itself when it is a T.
    template <class T>
    static T* Adapt(Engine::Object* loaded, const std::string& what, bool assertType = true)
    {
        if (loaded == nullptr)
            return nullptr;
        if constexpr (std::is_base_of_v<Engine::Component, T>)
        {
            if (auto* go = dynamic_cast<Engine::GameObject*>(loaded))
            {
                T* component = go->GetComponent<T>();
                if (component == nullptr && assertType)
                    NotOfType(what, loaded, typeid(T));
                return component;
            }
        }
        if constexpr (std::is_same_v<T, Engine::World::Sprite>)
        {
            if (auto* texture = dynamic_cast<Engine::World::Texture2D*>(loaded))
                return SpriteOf(texture);
        }
        T* typed = dynamic_cast<T*>(loaded);
        if (typed == nullptr && assertType)
            NotOfType(what, loaded, typeid(T));
        return typed;
    }

    // State, for tests and developer displays.
    const std::map<std::string, AssetBundleLoadData>& LoadedBundles() const { return m_LoadedBundles; }
    const std::vector<std::string>& MandatoryList() const { return m_MandatoryList; }
    // Empty while no manifest is read.
    const std::vector<std::string>& LocalList() const;
    // Nothing while no manifest is read.
    const std::optional<MainManifest>& Manifest() const { return m_MainManifest; }
    std::uint32_t BundleVersion() const { return m_BundleVersion; }
    const std::string& BundlesURL() const { return m_BundlesURL; }
    AssetLibrary* Library() const;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    Engine::Coroutine DownloadMandatoryBundles(std::vector<std::string> additional,
                                               CompletionCallback onComplete,
                                               DownloadStartCallback onDownloadStart);
    Engine::Coroutine DownloadInBackgroundBundles();
    std::shared_ptr<BundleRequestInternal> StartBundleRequest(const std::vector<std::string>& names,
                                                              CompletionCallback onComplete, bool background);
    Engine::Coroutine DownloadAssetBundles(std::shared_ptr<BundleRequestInternal> request,
                                           std::vector<std::string> names, CompletionCallback onComplete);
    Engine::Coroutine WaitForBundles(std::shared_ptr<BundleRequestInternal> request,
                                     std::vector<std::string> names);
    Engine::Coroutine LoadAsyncRoutine(std::shared_ptr<AssetRequestTarget> target, std::string key,
                                       bool forced, bool subAssets);
    void GenerateBundleRequests(const std::string& name, std::vector<std::string>& requested,
                                bool background);
    void GenerateBundleRequest(const std::string& name, bool background);
    // The printed line of a failed fetch, once per fetch.
    static void LogFailureOnce(AssetBundleLoadData& entry, const std::string& name,
                               const std::string& reason);
    // URL and hash of a bundle; false for a bundle the manifest does not list.
    bool GetBundleCacheInfo(const std::string& name, std::string& url, std::string& hash) const;
    bool IsLocalBundle(const std::string& name) const;
    std::shared_ptr<Engine::AssetBundle> FindBundle(const std::string& name) const;
    bool ReadManifest(CompletionCallback& onComplete, const std::vector<std::string>& additional);
    // Ends every bundle and asset request still running as failed: bundle requests complete with
    // LOADING_STOPPED (unless they failed already) and call their completion callbacks, asset
    // requests complete without an asset. UnloadAll calls it once the routines behind them are
    // stopped, so that whoever waits on one resumes instead of waiting for ever.
    void FailRunningRequests();

    // The loaded bundle that holds the key's asset, and the asset's path; null with an error line.
    std::shared_ptr<Engine::AssetBundle> BundleHolding(const std::string& key, std::string& path);
    Engine::Object* LoadObject(const std::string& key);
    std::vector<Engine::Object*> LoadAllObjects(const std::string& key);
    // Starts the routine for a request; with assertKey, a blank key asserts first.
    void StartAsyncRoutine(std::shared_ptr<AssetRequestTarget> target, const std::string& key, bool forced,
                           bool subAssets, bool assertKey);
    template <class T>
    std::shared_ptr<AssetRequest<T>> StartAsync(const std::string& key, bool forced, bool subAssets,
                                                bool assertKey = true)
    {
        auto request = std::make_shared<AssetRequestFromBundle<T>>();
        StartAsyncRoutine(request, key, forced, subAssets, assertKey);
        return request;
    }
    template <class T>
    static void OnEnd(std::shared_ptr<AssetRequest<T>> request, std::function<void(T*)> callback)
    {
        request->OnCompleted(
            [request, callback](Engine::AsyncOperation&)
            {
                if (callback)
                    callback(request->Asset());
            });
    }
    static std::vector<Engine::Object*>
    LoadedObjects(const std::shared_ptr<Engine::AssetBundleRequest>& request, bool all);
    // The library names a path that its bundle does not hold (content out of step): an error line.
    static void LogMissingPath(const std::string& key, const AssetLibrary::Record& record);
    static Engine::World::Sprite* SpriteOf(Engine::World::Texture2D* texture);
    static void NotOfType(const std::string& what, const Engine::Object* loaded,
                          const std::type_info& wanted);

    std::string m_BundlesURL;
    std::uint32_t m_BundleVersion = 0;
    std::optional<MainManifest> m_MainManifest;
    std::vector<std::string> m_MandatoryList;
    std::optional<std::vector<std::string>> m_LocalList;
    Engine::WeakRef<AssetLibrary> m_AssetLibrary;
    std::map<std::string, AssetBundleLoadData> m_LoadedBundles;
    // Requests and loads in flight: failed when UnloadAll stops them.
    std::vector<std::weak_ptr<BundleRequestInternal>> m_RunningBundleRequests;
    std::vector<std::weak_ptr<AssetRequestTarget>> m_RunningAssetRequests;
};
