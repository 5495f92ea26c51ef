#pragma once
// AssetBundle: a loaded archive of assets, addressed by the paths its members have in the archive
// ("Assets/Maps/Map_001/Icons/Bar.png"). Get one from a finished AssetBundleDownload, or load it at
// once from a file or from bytes:
//
//   std::shared_ptr<Engine::AssetBundle> bundle = download->GetAssetBundle();
//   auto* prefab = bundle->LoadAsset<Engine::GameObject>("Assets/SimResources/People/Man.prefab");
//   auto* man = bundle->LoadAsset<Customer>("Assets/SimResources/People/Man.prefab"); // its component
//   auto request = bundle->LoadAssetAsync("Assets/Lookups/Icons.asset");   // done in the next frame
//   co_await request;  request->GetAsset();
//   Engine::SceneManager::LoadSceneAsync("Map_001", Engine::LoadSceneMode::Additive); // a bundle scene
//   bundle->Unload(true);   // and every object loaded from it
//
// Members, by extension (the same readers as the package's files, through ComponentRegistry):
//   .prefab  {"prefab": <object>}                       a template game object (in no scene)
//   .asset   {"type": "<asset type>", "fields": {...}}  a data asset
//   .png     a PNG image                                a World::Texture2D of its size, with one
//                                                       World::Sprite over the whole image (pivot at
//                                                       the centre, 100 pixels per unit) as its
//                                                       sub-asset
//   .scene   {"objects": [...]}                         a scene named by the file's stem, loadable
//                                                       by SceneManager while the bundle is loaded
// Inside a bundle's files {"asset": "<path>"} names the main object of another member (of the same
// bundle, else of any loaded bundle), {"asset": "<path>", "sub": "<name>"} one of its sub-assets by
// name; {"resource": ...} and {"object": ...} work as in the package's files.
//
// Loading a path again answers the same object. A missing path answers null without a log line; a
// malformed member answers null with an error line naming the bundle, the member and the field (asked
// for again, it is not logged again but counted, as Resources does). Two
// bundles with the same content cannot be loaded at once. Main thread only; the handle stays safe to
// hold after Unload (it then reads IsLoaded() == false and loads nothing).

#include "Engine/Bundles/AssetBundleRequest.h"
#include "Engine/Bundles/Hash128.h"
#include "Engine/GameObject.h"
#include "Engine/InstanceID.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{
class AssetBundleDownload;
class FieldValue;
class Object;

namespace detail
{
struct BundleArchive;
class BundleContent;
} // namespace detail

class AssetBundle : public std::enable_shared_from_this<AssetBundle>
{
public:
    // How much one bundle may unpack to in memory: each member at most MemberBytes, all of them
    // together at most TotalBytes. The sizes an archive declares are checked before anything is
    // unpacked, and an archive past either limit is refused whole as a damaged one is (a few
    // megabytes of packed zeros can unpack to gigabytes). Per runtime: each starts with these values;
    // a download keeps the limits in force when it was asked for.
    struct UnpackLimits
    {
        std::uint64_t MemberBytes = 64ull * 1024 * 1024;
        std::uint64_t TotalBytes = 256ull * 1024 * 1024;
    };
    static void SetUnpackLimits(UnpackLimits limits);
    static UnpackLimits GetUnpackLimits();

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Loads an archive file at once; null with an error line when it is missing or not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name = "memory");
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    const std::string& GetName() const { return m_Name; }
    Hash128 GetHash() const { return m_Hash; }
    bool IsLoaded() const { return m_Loaded; }
    bool Contains(std::string_view path) const;
    // Member paths of assets (scenes not included), in archive order.
    std::vector<std::string> GetAllAssetNames() const;
    // Member paths of scenes.
    std::vector<std::string> GetAllScenePaths() const;
    bool IsStreamedSceneAssetBundle() const { return !GetAllScenePaths().empty(); }

    // The main object at the path, or null.
    Object* LoadAsset(std::string_view path);
    // As a T; for a component type, that component of the template game object at the path.
    template <class T> T* LoadAsset(std::string_view path)
    {
        Object* found = LoadAsset(path);
        if constexpr (std::is_base_of_v<Component, T>)
        {
            if (auto* go = dynamic_cast<GameObject*>(found))
            {
                return go->GetComponent<T>();
            }
        }
        return dynamic_cast<T*>(found);
    }
    // The main object followed by its sub-assets (a texture's sprite; a template's game objects
    // below its root, in hierarchy order); empty when the path holds nothing.
    std::vector<Object*> LoadAssetWithSubAssets(std::string_view path);
    // The same, completed in the next frame's operation pass.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view path);
    std::shared_ptr<AssetBundleRequest> LoadAssetWithSubAssetsAsync(std::string_view path);

    // Unloads the bundle; with unloadAllLoadedObjects every object loaded from it is destroyed now
    // (objects of scenes built from it stay). Repeated calls do nothing.
    void Unload(bool unloadAllLoadedObjects);

private:
    friend class AssetBundleDownload;

    AssetBundle();
    // Made from a checked archive; null (with an error line) when the same content is loaded already.
    static std::shared_ptr<AssetBundle> FromArchive(std::shared_ptr<const detail::BundleArchive> archive,
                                                    std::string name);
    static std::shared_ptr<AssetBundleRequest> LoadLater(std::shared_ptr<AssetBundle> bundle,
                                                         std::string path, bool withSubAssets);
    // Resolves {"asset": "<path>"[, "sub": "<name>"]} while a member of this bundle is read.
    bool ResolveReference(const FieldValue& value, Object*& out, std::string& error);

    std::string m_Name;
    Hash128 m_Hash;
    bool m_Loaded = false;
    std::unique_ptr<detail::BundleContent> m_Content;
};
} // namespace Engine
