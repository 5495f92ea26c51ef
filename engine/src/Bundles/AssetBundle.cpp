/*
 * Loads asset bundles and turns their members into live objects on demand. LoadFromFile and
 * LoadFromMemory unpack an archive, and FromArchive registers the bundle with the BundleModule and
 * offers its scenes to the SceneManager. LoadAsset then builds one member, remembers its instance
 * IDs in m_Content and follows references to other assets through ResolveReference, which calls
 * LoadAsset again, possibly on another bundle. Async requests run the same code on a later frame.
 * Unload cuts the bundle off from its archive, after which lookups find nothing.
 */
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/PngHeader.h"

#include "BundleContent.h"
#include "BundleModule.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Transform.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/Texture.h"
#include "Lifecycle.h"
#include "LoadReport.h"
#include "ObjectAccess.h"
#include "ObjectFileReader.h"
#include "RuntimeState.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine
{
namespace
{
enum class MemberKind
{
    Prefab,
    Asset,
    Texture,
    Scene,
    Unknown,
};

// Decides by the last extension, case included: props/crate.png is a texture, but crate.PNG is
// Unknown and LoadAsset will refuse it.
MemberKind KindOf(std::string_view path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".prefab")
        return MemberKind::Prefab;
    if (extension == ".asset")
        return MemberKind::Asset;
    if (extension == ".png")
        return MemberKind::Texture;
    if (extension == ".scene")
        return MemberKind::Scene;
    return MemberKind::Unknown;
}

// Gives the file name without folder and last extension, so levels/Town.scene becomes Town.
// Members in different folders can therefore end up with the same name.
std::string StemOf(std::string_view path)
{
    return std::filesystem::path(path).stem().string();
}

// Removes an asset whose member failed to read; its hooks never ran, so none run now.
void Discard(detail::RuntimeState& state, DataAsset* asset)
{
    // Marked first, so that code still holding a pointer can tell that the asset is gone.
    ObjectAccess::SetDying(*asset);
    ObjectAccess::SetDestroyed(*asset);
    state.Live.erase(asset->GetInstanceID().Value);
    for (auto it = state.Assets.begin(); it != state.Assets.end(); ++it)
    {
        if (it->get() == asset)
        {
            // Ownership moves to the graveyard instead of the asset being freed here, because
            // another asset read in the meantime may already point to it.
            state.Graveyard.push_back(std::move(*it));
            state.Assets.erase(it);
            // The erase has invalidated the iterator, so the loop has to end here.
            break;
        }
    }
}

// Adds each child ahead of its own children: a root with children B and D, where B holds C, gives
// B, C, D. The root itself is left to the caller.
void CollectBelow(GameObject& root, std::vector<Object*>& out)
{
    for (Transform* child : root.GetTransform()->GetChildren())
    {
        out.push_back(child->GetGameObject());
        CollectBelow(*child->GetGameObject(), out);
    }
}
} // namespace

AssetBundle::AssetBundle() : m_Content(std::make_unique<detail::BundleContent>()) {}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::FromArchive(std::shared_ptr<const detail::BundleArchive> archive,
                                                      std::string name)
{
    detail::BundleModule& module = detail::BundleModule::Get();
    if (archive == nullptr)
        return nullptr;
    // Bundles are compared by content hash, not by name, so a renamed copy of a loaded bundle is
    // refused too.
    if (module.IsContentLoaded(archive->Hash))
    {
        Debug::LogError(
            "The asset bundle '" + name +
            "' can't be loaded because another asset bundle with the same content is already loaded");
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_Name = std::move(name);
    // The hash must be copied before the archive pointer is moved into m_Content below.
    bundle->m_Hash = archive->Hash;
    // Must be set before GetAllScenePaths is called, which lists nothing for a bundle that is not
    // loaded.
    bundle->m_Loaded = true;
    bundle->m_Content->Archive = std::move(archive);
    module.AddLoaded(bundle);

    // The scene builders outlive this call and hold the bundle weakly, so offering a scene doesn't
    // keep its bundle in memory.
    std::weak_ptr<AssetBundle> weak = bundle;
    for (const std::string& scenePath : bundle->GetAllScenePaths())
    {
        const std::string sceneName = StemOf(scenePath);
        // A scene name belongs to the bundle that claimed it first. A refused scene is skipped
        // with a warning, and the rest of the bundle stays usable.
        if (!module.ClaimScene(sceneName, *bundle))
        {
            Debug::LogWarning("Scene '" + sceneName + "' of asset bundle '" + bundle->m_Name +
                              "' is already offered by another loaded bundle; this one is not used");
            continue;
        }
        // The scene is parsed each time the builder runs and not while the bundle loads, so a
        // malformed scene shows up only then. Errors leave the builder as exceptions.
        SceneManager::RegisterSceneBuilder(
            sceneName,
            [weak, scenePath](Scene scene)
            {
                // Holding the owner for the whole build keeps the raw self pointer below valid
                // while references are resolved.
                std::shared_ptr<AssetBundle> owner = weak.lock();
                if (owner == nullptr || !owner->IsLoaded())
                    throw std::runtime_error("its asset bundle is unloaded");
                // The path was listed from this same archive, which stays in place while the
                // bundle is loaded, so the member is found.
                const detail::BundleArchive::Member* member = owner->m_Content->Archive->Find(scenePath);
                const std::string label = owner->m_Name + ":" + scenePath;
                FieldValue document;
                std::string error;
                if (!FieldValue::Parse(member->Bytes, document, error))
                    throw std::runtime_error(label + ": malformed JSON: " + error);
                const FieldValue* objects = document.Find("objects");
                // With "objects" present, a size of exactly 1 means that no other key exists, so
                // stray or misspelt keys are reported.
                if (document.GetKind() != FieldValue::Kind::Object || objects == nullptr ||
                    document.AsObject().size() != 1)
                {
                    throw std::runtime_error(
                        label + ": objects: a scene file is an object with only an \"objects\" array");
                }
                ObjectFileReader reader(label);
                AssetBundle* self = owner.get();
                reader.SetExternalReferences("asset",
                                             [self](const FieldValue& value, Object*& out, std::string& why)
                                             { return self->ResolveReference(value, out, why); });
                std::vector<GameObject*> roots;
                if (!reader.BuildObjects(*objects, "objects", scene.GetHandle(), roots))
                    throw std::runtime_error(reader.GetError());
            });
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path)
{
    // Binary mode matters: text mode on Windows would translate line endings and damage the
    // archive bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Debug::LogError("Unable to open asset bundle file " + path);
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // The bundle is named after the file with its extension but without the folder:
    // mods/town.bundle becomes town.bundle.
    return LoadFromMemory(buffer.str(), std::filesystem::path(path).filename().string());
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string name)
{
    auto archive = std::make_shared<detail::BundleArchive>();
    std::string error;
    // The archive is read in full, within the current unpack limits, before anything is
    // registered, so a failure leaves no trace of the bundle in the module.
    if (!detail::ReadBundleArchive(bytes, GetUnpackLimits(), *archive, error))
    {
        Debug::LogError("The asset bundle '" + name + "' cannot be loaded: " + error);
        return nullptr;
    }
    return FromArchive(std::move(archive), std::move(name));
}

// LoadFromMemory looks the limits up on each load, so a change applies to later loads and leaves
// loaded bundles as they are.
void AssetBundle::SetUnpackLimits(UnpackLimits limits)
{
    detail::BundleModule::Get().SetUnpackLimits(limits);
}

AssetBundle::UnpackLimits AssetBundle::GetUnpackLimits()
{
    return detail::BundleModule::Get().UnpackLimits();
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles()
{
    // Find may return null, in which case the list is simply empty.
    detail::BundleModule* module = detail::BundleModule::Find();
    return module != nullptr ? module->Loaded() : std::vector<std::shared_ptr<AssetBundle>>{};
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects)
{
    // The loop runs over a returned copy of the list, because Unload removes each bundle from the
    // module's own list. The copy also keeps the bundles alive meanwhile.
    for (const std::shared_ptr<AssetBundle>& bundle : GetAllLoadedAssetBundles())
        bundle->Unload(unloadAllObjects);
}

bool AssetBundle::Contains(std::string_view path) const
{
    // The loaded flag has to be tested first, since Unload drops the archive pointer.
    return m_Loaded && m_Content->Archive->Find(path) != nullptr;
}

// Lists every member that isn't a scene, including kinds that LoadAsset refuses, so a listed name
// is no promise that it loads.
std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    if (m_Loaded)
        for (const detail::BundleArchive::Member& member : m_Content->Archive->Members)
            if (KindOf(member.Path) != MemberKind::Scene)
                names.push_back(member.Path);
    return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const
{
    std::vector<std::string> names;
    if (m_Loaded)
        for (const detail::BundleArchive::Member& member : m_Content->Archive->Members)
            if (KindOf(member.Path) == MemberKind::Scene)
                names.push_back(member.Path);
    return names;
}

// Turns a reference such as {"asset": path, "sub": name} into an object, loading the asset if
// needed. On failure it returns false, with out null and the reason in error.
bool AssetBundle::ResolveReference(const FieldValue& value, Object*& out, std::string& error)
{
    out = nullptr;
    const FieldValue* path = value.Find("asset");
    if (path == nullptr || path->GetKind() != FieldValue::Kind::String)
    {
        error = "\"asset\" must be a string";
        return false;
    }
    const FieldValue* sub = value.Find("sub");
    if (sub != nullptr && sub->GetKind() != FieldValue::Kind::String)
    {
        error = "\"sub\" must be a string";
        return false;
    }
    // A prefab is recorded only once it is built, so a reference back to one still being read
    // would start reading it again without end. Data assets are let through because LoadAsset
    // records them before it reads their fields, which lets them refer to each other.
    if (m_Content->Reading.count(path->AsString()) != 0 && KindOf(path->AsString()) != MemberKind::Asset)
    {
        error = "asset '" + path->AsString() + "' refers back to itself";
        return false;
    }
    // This bundle's own member wins over one with the same path elsewhere. Other bundles are tried
    // in list order and the first match is taken.
    AssetBundle* holder = Contains(path->AsString()) ? this : nullptr;
    if (holder == nullptr)
    {
        for (const std::shared_ptr<AssetBundle>& other : GetAllLoadedAssetBundles())
        {
            if (other->Contains(path->AsString()))
            {
                holder = other.get();
                break;
            }
        }
    }
    if (holder == nullptr)
    {
        error = "asset '" + path->AsString() + "' is in no loaded asset bundle";
        return false;
    }
    if (sub == nullptr)
    {
        out = holder->LoadAsset(path->AsString());
    }
    else
    {
        // Sub-assets first: a texture and its sprite share the file's name.
        const std::vector<Object*> all = holder->LoadAssetWithSubAssets(path->AsString());
        // Walks from the back so that the main object comes last. A texture crate.png gives
        // {texture, sprite}, both named crate, and the sprite at index 1 matches first. The test
        // lowers i before the body uses it, so the unsigned counter ends cleanly at 0 and an empty
        // list is skipped.
        for (std::size_t i = all.size(); i-- > 0;)
        {
            if (all[i]->GetName() == sub->AsString())
            {
                out = all[i];
                break;
            }
        }
    }
    if (out == nullptr)
    {
        error = sub == nullptr
                    ? "asset '" + path->AsString() + "' could not be loaded"
                    : "asset '" + path->AsString() + "' has no sub-asset '" + sub->AsString() + "'";
        return false;
    }
    return true;
}

// Returns the object already made for the path while it is alive, and otherwise builds it from the
// archive. An unloaded bundle or unknown path gives null silently; a member that can't be read
// gives null through the error report.
Object* AssetBundle::LoadAsset(std::string_view path)
{
    if (!m_Loaded)
        return nullptr;
    // Only instance IDs are remembered, so an object destroyed since then is noticed here. Its
    // entry is dropped and the asset is built afresh.
    if (auto found = m_Content->Objects.find(path); found != m_Content->Objects.end())
    {
        if (Object* alive = Object::FindObjectFromInstanceID(found->second.Main))
            return alive;
        m_Content->Objects.erase(found);
    }
    const detail::BundleArchive::Member* member = m_Content->Archive->Find(path);
    if (member == nullptr)
        return nullptr;
    const std::string label = m_Name + ":" + member->Path;
    // Logged once per member however often it is asked for; the bundle's content never changes.
    const std::string reportKey = "bundle " + m_Hash.ToString() + ":" + member->Path;
    // Lets each failing branch report and return null in one statement. The key holds the content
    // hash, so it stays the same if the bundle is loaded again under another name.
    const auto fail = [&reportKey](const std::string& text) -> Object*
    {
        detail::ReportLoadError(reportKey, text);
        return nullptr;
    };
    const MemberKind kind = KindOf(member->Path);
    if (kind == MemberKind::Scene)
    {
        return fail(label + ": a scene is loaded through SceneManager by its name '" + StemOf(member->Path) +
                    "'");
    }
    if (kind == MemberKind::Unknown)
    {
        return fail(label + ": not an asset kind that bundles hold (.prefab, .asset, .png, .scene)");
    }
    if (kind == MemberKind::Texture)
    {
        int width = 0;
        int height = 0;
        // Only the image size is taken from the bytes here; it sets the texture's size and the
        // sprite's area. A 64 by 32 image gives a sprite rectangle of 0, 0, 64, 32.
        if (!ReadPngSize(member->Bytes, width, height))
        {
            return fail(label + ": not a PNG image");
        }
        const std::string name = StemOf(member->Path);
        World::Texture2D* texture = World::Texture2D::Create(width, height, name);
        World::Sprite* sprite = World::Sprite::Create(
            texture, Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
            Vector2(0.5f, 0.5f), 100.0f, name);
        // The texture is the main object and the sprite its sub-asset, so LoadAsset returns the
        // texture, and the sprite is reached through LoadAssetWithSubAssets or a "sub" reference.
        m_Content->Objects[member->Path] = {texture->GetInstanceID(), {sprite->GetInstanceID()}};
        return texture;
    }

    detail::RuntimeState& state = detail::CurrentState();
    // References make LoadAsset call itself through ResolveReference, so each level is tracked and
    // a chain that is too long fails before its file is parsed. Textures have already returned, as
    // they refer to nothing.
    detail::NestedLoad nested(state);
    if (nested.TooDeep())
        return fail(detail::NestedLoad::TooDeepError(label));
    FieldValue document;
    std::string error;
    if (!FieldValue::Parse(member->Bytes, document, error))
    {
        return fail(label + ": malformed JSON: " + error);
    }
    if (document.GetKind() != FieldValue::Kind::Object)
    {
        return fail(label + ": expected a JSON object at the top");
    }
    ObjectFileReader reader(label);
    reader.SetExternalReferences("asset", [this](const FieldValue& value, Object*& out, std::string& why)
                                 { return ResolveReference(value, out, why); });
    // The guard below keeps a reference to this string, so it must be declared first and outlive
    // the guard.
    const std::string key = member->Path;
    m_Content->Reading.insert(key);
    struct ReadingGuard
    {
        detail::BundleContent& Content;
        const std::string& Key;
        // Takes the path off the reading set on every way out, including the many failure returns.
        // A path left behind would make later references to that prefab fail as circular.
        ~ReadingGuard() { Content.Reading.erase(Key); }
    } guard{*m_Content, key};

    if (kind == MemberKind::Prefab)
    {
        const FieldValue* prefab = document.Find("prefab");
        if (prefab == nullptr || document.AsObject().size() != 1)
        {
            return fail(label + ": prefab: a prefab file is an object with only a \"prefab\" object");
        }
        // A counter and not a flag, because building this prefab can load others. It is lowered
        // before the result is checked, so a failed build doesn't leave activation suspended.
        ++state.SuspendActivation;
        GameObject* root = nullptr;
        const bool ok = reader.BuildOne(*prefab, "prefab", detail::PrefabScene, root);
        --state.SuspendActivation;
        if (!ok)
        {
            return fail(reader.GetError());
        }
        // No sub-assets are stored for a prefab; LoadAssetWithSubAssets walks its children at the
        // time of the call.
        m_Content->Objects[key] = {root->GetInstanceID(), {}};
        nested.Keep(root->GetInstanceID());
        detail::ClearLoadError(reportKey);
        return root;
    }

    const FieldValue* type = document.Find("type");
    if (type == nullptr || type->GetKind() != FieldValue::Kind::String)
    {
        return fail(label + ": type: an asset file needs \"type\" (a registered asset type)");
    }
    const TypeInfo* info = ComponentRegistry::Find(type->AsString());
    // The name must be registered as an asset type; a component or struct name is refused just
    // like an unknown one.
    if (info == nullptr || info->Kind != TypeInfo::Category::Asset)
    {
        return fail(label + ": type: unknown asset type '" + type->AsString() + "'");
    }
    // Refuses any other top-level key, so a misspelt "fields" is reported instead of leaving the
    // asset with its defaults.
    for (const auto& [name, value] : document.AsObject())
    {
        if (name != "type" && name != "fields")
        {
            return fail(label + ": " + name + ": unknown key");
        }
    }
    std::string createError;
    std::unique_ptr<Object> made = info->TryCreate(createError);
    // The new object still belongs to made during the cast, so if it isn't a data asset it is
    // freed on return.
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (asset == nullptr)
    {
        return fail(
            label + ": type: " +
            (createError.empty() ? "'" + type->AsString() + "' does not make a data asset" : createError));
    }
    // Ownership is let go only after the cast has succeeded and passes to state.Assets below;
    // between the two, asset is the only pointer to the object.
    made.release();
    asset->SetName(StemOf(key));
    state.Assets.push_back(std::unique_ptr<DataAsset>(asset));
    // Known before its fields are read, so that assets referring to each other resolve.
    m_Content->Objects[key] = {asset->GetInstanceID(), {}};
    if (const FieldValue* fields = document.Find("fields"))
    {
        if (!reader.ReadFields(*asset, *info, *fields, "fields"))
        {
            // The entry was made before the fields were read, so it has to go again, or later
            // lookups would start from a discarded asset.
            m_Content->Objects.erase(key);
            Discard(state, asset);
            return fail(reader.GetError());
        }
    }
    // The hooks run after this asset's fields are read, after-load before enable. In a cycle where
    // A refers to B and B back to A, B finishes first, so its hooks run while A is still being
    // read and must not rely on A's fields.
    Lifecycle::CallAssetAfterLoad(*asset);
    Lifecycle::CallAssetEnable(*asset);
    nested.Keep(asset->GetInstanceID());
    detail::ClearLoadError(reportKey);
    return asset;
}

// The main object comes first, followed by the objects below a prefab root or the recorded
// sub-assets. The list is empty if the asset can't be loaded.
std::vector<Object*> AssetBundle::LoadAssetWithSubAssets(std::string_view path)
{
    std::vector<Object*> objects;
    Object* main = LoadAsset(path);
    if (main == nullptr)
        return objects;
    objects.push_back(main);
    if (auto* root = dynamic_cast<GameObject*>(main))
    {
        CollectBelow(*root, objects);
        return objects;
    }
    // The lookup must follow LoadAsset, which may have just made the entry or replaced an old one.
    // Sub-assets destroyed since are left out.
    if (auto found = m_Content->Objects.find(path); found != m_Content->Objects.end())
        for (InstanceID id : found->second.Subs)
            if (Object* sub = Object::FindObjectFromInstanceID(id))
                objects.push_back(sub);
    return objects;
}

// Queues the load as an operation that is asked again until it returns true. The step holds the
// bundle strongly, so the bundle can't be freed while a request waits.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadLater(std::shared_ptr<AssetBundle> bundle,
                                                           std::string path, bool withSubAssets)
{
    detail::RuntimeState& state = detail::CurrentState();
    auto request = std::make_shared<AssetBundleRequest>();
    const int requestFrame = state.Time.FrameCount;
    std::weak_ptr<AssetBundleRequest> weak = request;
    state.Operations.push_back({request, [bundle, path, withSubAssets, requestFrame, weak]()
                                {
                                    // The load never happens in the frame of the request: one made
                                    // in frame 10 runs in frame 11 at the earliest, which leaves
                                    // the caller time to start waiting on it.
                                    if (detail::CurrentState().Time.FrameCount <= requestFrame)
                                        return false;
                                    std::shared_ptr<AssetBundleRequest> self = weak.lock();
                                    if (self == nullptr)
                                        return true;
                                    std::vector<InstanceID> ids;
                                    // If the bundle was unloaded in the meantime, these calls
                                    // yield nothing and the request still completes, with no
                                    // assets.
                                    const std::vector<Object*> loaded =
                                        withSubAssets ? bundle->LoadAssetWithSubAssets(path)
                                                      : std::vector<Object*>{bundle->LoadAsset(path)};
                                    for (Object* object : loaded)
                                        if (object != nullptr)
                                            ids.push_back(object->GetInstanceID());
                                    self->SetAssets(std::move(ids));
                                    return true;
                                }});
    return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view path)
{
    // shared_from_this needs the bundle to be owned by a shared_ptr, as the ones made by
    // FromArchive are.
    return LoadLater(shared_from_this(), std::string(path), false);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetWithSubAssetsAsync(std::string_view path)
{
    return LoadLater(shared_from_this(), std::string(path), true);
}

// Without the flag, loaded objects stay alive but the bundle forgets them, so loading the same
// file again makes new copies beside the old ones. A second call does nothing.
void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    if (!m_Loaded)
        return;
    // RemoveLoaded below may drop the last other owner, so this reference keeps the bundle alive
    // until the function ends.
    std::shared_ptr<AssetBundle> keep = shared_from_this();
    // Cleared before anything is destroyed, so a LoadAsset call made during destruction returns
    // null instead of changing the map that the loop is walking.
    m_Loaded = false;
    if (unloadAllLoadedObjects && detail::CurrentStatePtr() != nullptr)
    {
        for (const auto& [path, loaded] : m_Content->Objects)
        {
            // Sub-assets go before their main object, so a sprite is destroyed while its texture
            // still exists.
            for (InstanceID id : loaded.Subs)
                DestroyImmediate(Object::FindObjectFromInstanceID(id));
            DestroyImmediate(Object::FindObjectFromInstanceID(loaded.Main));
        }
    }
    m_Content->Objects.clear();
    m_Content->Archive.reset();
    if (detail::BundleModule* module = detail::BundleModule::Find())
    {
        // Gives the scene names back, and the bundle then leaves the module's list. The module may
        // be absent, which is why Find is used and checked.
        module->ReleaseScenes(*this);
        module->RemoveLoaded(*this);
    }
}

Object* AssetBundleRequest::GetAsset() const
{
    // Null while no assets are set, when the load failed, or when the first object has been
    // destroyed since, because the request stores IDs and not pointers.
    return m_Assets.empty() ? nullptr : Object::FindObjectFromInstanceID(m_Assets.front());
}

// Returns only the objects still alive at the moment of the call, so the list can shrink between
// calls.
std::vector<Object*> AssetBundleRequest::GetAllAssets() const
{
    std::vector<Object*> objects;
    for (InstanceID id : m_Assets)
        if (Object* object = Object::FindObjectFromInstanceID(id))
            objects.push_back(object);
    return objects;
}
} // namespace Engine
