/*
 * Turns a resources path into a live data asset or prefab root, reading and building it on the
 * first request and answering from a cache afterwards. The public loads go through LoadReported,
 * which wraps LoadAnyResource and handles its error text, and then cast the result to the wanted
 * type. LoadAsync queues the same load as an operation that the frame loop steps on the main flow,
 * so the file is still read in one go.
 */
#include "Engine/Resources.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Lifecycle.h"
#include "LoadReport.h"
#include "ObjectAccess.h"
#include "ObjectFileReader.h"
#include "RuntimeState.h"

#include <filesystem>

namespace Engine
{
namespace detail
{
namespace
{
// "ui/hero" becomes "resources/ui/hero.json". The result serves as the file to read, as the prefix
// of error texts and as the key under which errors are reported.
std::string ResourceFile(std::string_view path)
{
    return "resources/" + std::string(path) + ".json";
}

// Removes an asset whose file failed to read; its hooks never ran, so none run now.
void Discard(RuntimeState& state, DataAsset* asset)
{
    // Marked dying and destroyed before it leaves the lists. The memory goes to the graveyard
    // instead of being freed here, so it lasts until ReleaseDestroyed empties that list.
    ObjectAccess::SetDying(*asset);
    ObjectAccess::SetDestroyed(*asset);
    state.Live.erase(asset->GetInstanceID().Value);
    for (auto it = state.Assets.begin(); it != state.Assets.end(); ++it)
    {
        if (it->get() == asset)
        {
            state.Graveyard.push_back(std::move(*it));
            state.Assets.erase(it);
            break;
        }
    }
}
} // namespace

// The asset or prefab at a resources path. Null with an empty error when there is no such file;
// null with an error naming the file and field when it is malformed.
Object* LoadAnyResource(std::string_view path, std::string& error)
{
    RuntimeState& state = CurrentState();
    const std::string key(path);
    if (auto it = state.AssetCache.find(key); it != state.AssetCache.end())
    {
        // The cache holds an instance id, not a pointer. An id that no longer resolves means the
        // asset is gone, so the entry is dropped and the file is read again.
        if (Object* cached = Object::FindObjectFromInstanceID(it->second))
        {
            return cached;
        }
        state.AssetCache.erase(it);
    }
    if (auto it = state.PrefabCache.find(key); it != state.PrefabCache.end())
    {
        if (!it->second->IsDestroyed())
        {
            return it->second;
        }
        state.PrefabCache.erase(it);
    }
    const std::string label = ResourceFile(path);
    std::string text;
    // Read through the package, which refuses a path that climbs out of it.
    if (!Application::ReadPackageFile(label, text))
    {
        return nullptr;
    }
    // Comes after both cache lookups, so a resource that is already loaded is returned at any
    // depth.
    NestedLoad nested(state);
    if (nested.TooDeep())
    {
        error = NestedLoad::TooDeepError(label);
        return nullptr;
    }
    FieldValue document;
    std::string parseError;
    if (!FieldValue::Parse(text, document, parseError))
    {
        error = label + ": malformed JSON: " + parseError;
        return nullptr;
    }
    if (document.GetKind() != FieldValue::Kind::Object)
    {
        error = label + ": expected a JSON object at the top";
        return nullptr;
    }
    ObjectFileReader reader(label);
    // A document with "prefab" is built as a prefab even if it also has "type", and the check for
    // unknown keys further down does not apply to it.
    if (const FieldValue* prefab = document.Find("prefab"))
    {
        // A counter, so builds inside builds stack up. It is lowered before ok is looked at, so a
        // failed build does not leave activation suspended.
        ++state.SuspendActivation;
        GameObject* root = nullptr;
        const bool ok = reader.BuildOne(*prefab, "prefab", PrefabScene, root);
        --state.SuspendActivation;
        if (!ok)
        {
            error = reader.GetError();
            return nullptr;
        }
        // Entered only once the build has succeeded. Unlike an asset, a prefab can't be found in
        // the cache while it is still being read.
        state.PrefabCache[key] = root;
        nested.Keep(root->GetInstanceID());
        return root;
    }
    const FieldValue* type = document.Find("type");
    if (type == nullptr || type->GetKind() != FieldValue::Kind::String)
    {
        error = label + ": type: a resource needs \"type\" (a registered asset type) or \"prefab\"";
        return nullptr;
    }
    const TypeInfo* info = ComponentRegistry::Find(type->AsString());
    if (info == nullptr || info->Kind != TypeInfo::Category::Asset)
    {
        error = label + ": type: unknown asset type '" + type->AsString() + "'";
        return nullptr;
    }
    // Runs before the asset is created, so a misspelt key fails with nothing to undo.
    for (const auto& [name, value] : document.AsObject())
    {
        if (name != "type" && name != "fields")
        {
            error = label + ": " + name + ": unknown key";
            return nullptr;
        }
    }
    std::string createError;
    std::unique_ptr<Object> made = info->TryCreate(createError);
    // The cast works on the borrowed pointer while made still owns the object, so an object of the
    // wrong type is freed on return.
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (asset == nullptr)
    {
        error = label + ": type: " +
                (createError.empty() ? "'" + type->AsString() + "' does not make a data asset" : createError);
        return nullptr;
    }
    // Ownership passes from the Object pointer to the typed one in Assets, which keeps the asset
    // from here on.
    made.release();
    // The name is the last part of the path: "enemies/slime" is named "slime". There is no
    // extension to strip, as the key has none added.
    asset->SetName(std::filesystem::path(key).filename().string());
    ObjectAccess::SetResourcePath(*asset, key);
    state.Assets.push_back(std::unique_ptr<DataAsset>(asset));
    // Cached before its fields are read, so that assets referring to each other resolve.
    state.AssetCache[key] = asset->GetInstanceID();
    if (const FieldValue* fields = document.Find("fields"))
    {
        if (!reader.ReadFields(*asset, *info, *fields, "fields"))
        {
            // The early cache entry must go too, or the next load would look up an asset that was
            // discarded.
            state.AssetCache.erase(key);
            Discard(state, asset);
            error = reader.GetError();
            return nullptr;
        }
    }
    // The hooks wait until every field is read, so they see the finished asset, and a failed read
    // returns before either is called.
    Lifecycle::CallAssetAfterLoad(*asset);
    Lifecycle::CallAssetEnable(*asset);
    nested.Keep(asset->GetInstanceID());
    return asset;
}
} // namespace detail

namespace
{
// Loads through LoadAnyResource; its error line is logged once per file however often it comes
// (a caller may ask every frame).
Object* LoadReported(std::string_view path)
{
    std::string error;
    Object* found = detail::LoadAnyResource(path, error);
    const std::string key = detail::ResourceFile(path);
    // A missing file leaves the error empty, so it counts as no error and clears the record just
    // as a successful load does.
    if (!error.empty())
    {
        detail::ReportLoadError(key, error);
    }
    else
    {
        detail::ClearLoadError(key);
    }
    return found;
}
} // namespace

// Null also when the path holds a prefab. Nothing is logged in that case, and the prefab has still
// been loaded and cached.
DataAsset* Resources::LoadAsset(std::string_view path)
{
    return dynamic_cast<DataAsset*>(LoadReported(path));
}

GameObject* Resources::LoadPrefab(std::string_view path)
{
    return dynamic_cast<GameObject*>(LoadReported(path));
}

// Looks only at the file system: true does not mean that the file parses or loads. The error_code
// overload answers false on a file system error instead of throwing.
bool Resources::Exists(std::string_view path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(
        std::filesystem::path(Application::GetPackagePath()) / detail::ResourceFile(path), ec);
}
GameObject* ResourceRequest::GetPrefab() const
{
    return dynamic_cast<GameObject*>(m_Asset.Get());
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path)
{
    detail::RuntimeState& state = detail::CurrentState();
    auto request = std::make_shared<ResourceRequest>(std::string(path));
    const int requestFrame = state.Time.FrameCount;
    std::weak_ptr<ResourceRequest> weak = request;
    // The step holds the request weakly, so the closure does not itself keep the request alive.
    state.Operations.push_back({request, [weak, requestFrame]()
                                {
                                    // Holds the load back to a later frame than the request. Asked
                                    // for in frame 10, it is refused in that frame's operation
                                    // step and loads in frame 11.
                                    if (detail::CurrentState().Time.FrameCount <= requestFrame)
                                        return false;
                                    if (std::shared_ptr<ResourceRequest> op = weak.lock())
                                        op->SetAsset(LoadReported(op->GetPath()));
                                    // Done even when the load gave null, so a failed request
                                    // completes too and is not tried again.
                                    return true;
                                }});
    return request;
}
} // namespace Engine
