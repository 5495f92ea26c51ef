#pragma once
// Resources: data assets and prefabs of the package's "resources" folder, by path without extension.
//
//   auto* config = Engine::Resources::Load<CommonConfig>("Vantor.CommonConfig");
//   // reads <package>/resources/Vantor.CommonConfig.json once; later calls answer the same asset
//   Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>("Prefabs/Customer");
//   Engine::GameObject* customer = Engine::Instantiate(prefab);
//
// Asset file:  {"type": "<registered asset type>", "fields": {"m_Name": "x", ...}}
// Prefab file: {"prefab": <object as in scene files>}
// A missing file answers null without a log line (callers may look again); a malformed one answers
// null with an error line naming the file and the field. Asked for again and failing the same way,
// it is not logged again but counted (the count is logged at 10, 100, 1000, ... failures). An asset of
// another type than T answers null. Prefab templates belong to no scene: they are never found by
// FindObjectsOfType and their behaviours never run; instantiate them.
//
// Loading in the background: the request completes in the operation pass of a later frame, holding
// the loaded prefab or asset (null when the path names none, as Load answers).
//   auto request = Engine::Resources::LoadAsync("CrossPromotion/HudButton");
//   co_await request;                     // inside an Engine::Coroutine
//   Engine::GameObject* view = request->GetPrefab();

#include "Engine/AsyncOperation.h"
#include "Engine/DataAsset.h"
#include "Engine/WeakRef.h"

#include <memory>

#include <string>
#include <string_view>
#include <type_traits>

namespace Engine
{
class GameObject;
class Object;

class ResourceRequest final : public AsyncOperation
{
public:
    explicit ResourceRequest(std::string path) : m_Path(std::move(path)) {}
    const std::string& GetPath() const { return m_Path; }
    // After completion: what the path names (null when nothing, or once it is destroyed).
    Object* GetAsset() const { return m_Asset.Get(); }
    GameObject* GetPrefab() const;

    // Called by the loader when the request is served.
    void SetAsset(Object* asset) { m_Asset = asset; }

private:
    std::string m_Path;
    WeakRef<Object> m_Asset;
};

class Resources
{
public:
    template <class T> static T* Load(std::string_view path)
    {
        if constexpr (std::is_same_v<T, GameObject>)
        {
            return LoadPrefab(path);
        }
        else
        {
            return dynamic_cast<T*>(LoadAsset(path));
        }
    }

    static DataAsset* LoadAsset(std::string_view path);
    static GameObject* LoadPrefab(std::string_view path);
    // A request that loads the path (prefab or asset) in a later frame; never null.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    // Whether "<package>/resources/<path>.json" exists.
    static bool Exists(std::string_view path);
};
} // namespace Engine
