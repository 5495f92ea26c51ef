/*
 * Registers the fuzz types with the engine, gives the targets a scratch folder, and checks the
 * object graph after objects were loaded or destroyed. Both checks go through LiveFuzzObjects next
 * to the engine's own runtime state: CheckReferences looks for pointers to objects that are gone,
 * and CheckNothingHalfBuilt for objects that no scene, cache or caller accounts for. The caller
 * supplies the last part as predicates, since only it knows which templates and assets it holds.
 */
#include "EngineFuzzSupport.h"

#include "RuntimeState.h"
#include "boot/ClientEntry.h"

#include "Engine/Debug.h"
#include "Engine/Scene.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <unordered_set>

namespace EngineFuzz
{
namespace
{
// A folder named by process id, so fuzzers running side by side do not share one. It lives as a
// static in ScratchFolder and is removed at a normal exit; an abort leaves it behind, and a later
// process with the same id clears it first.
struct Scratch
{
    Scratch()
    {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error))
            base = std::filesystem::temp_directory_path();
        Path = base / ("marquee-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Path, error);
        std::filesystem::create_directories(Path);
    }
    ~Scratch()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
    std::filesystem::path Path;
};

// Registering a reference field here does not get it checked: CheckReferences names the fields it
// follows by hand.
void AddFuzzTypes()
{
    Engine::ComponentRegistry::RegisterStruct<FuzzRow>("FuzzRow")
        .Field("Key", &FuzzRow::Key)
        .Field("Value", &FuzzRow::Value)
        .Field("Link", &FuzzRow::Link);
    Engine::ComponentRegistry::RegisterAsset<FuzzAsset>("FuzzAsset")
        .Field("m_Int", &FuzzAsset::m_Int)
        .Field("m_Long", &FuzzAsset::m_Long)
        .Field("m_Byte", &FuzzAsset::m_Byte)
        .Field("m_Float", &FuzzAsset::m_Float)
        .Field("m_Double", &FuzzAsset::m_Double)
        .Field("m_Flag", &FuzzAsset::m_Flag)
        .Field("m_Text", &FuzzAsset::m_Text)
        .Field("m_Vector", &FuzzAsset::m_Vector)
        .Field("m_Color", &FuzzAsset::m_Color)
        .Field("m_Rect", &FuzzAsset::m_Rect)
        .Field("m_Kind", &FuzzAsset::m_Kind)
        .Field("m_Ints", &FuzzAsset::m_Ints)
        .Field("m_Grid", &FuzzAsset::m_Grid)
        .Field("m_Rows", &FuzzAsset::m_Rows)
        .Field("m_Next", &FuzzAsset::m_Next)
        .Field("m_Weak", &FuzzAsset::m_Weak)
        .Field("m_Prefab", &FuzzAsset::m_Prefab)
        .Field("m_Assets", &FuzzAsset::m_Assets);
    Engine::ComponentRegistry::RegisterComponent<FuzzBehaviour>("FuzzBehaviour")
        .Field("m_Count", &FuzzBehaviour::m_Count)
        .Field("m_Speed", &FuzzBehaviour::m_Speed)
        .Field("m_Label", &FuzzBehaviour::m_Label)
        .Field("m_Turn", &FuzzBehaviour::m_Turn)
        .Field("m_Names", &FuzzBehaviour::m_Names)
        .Field("m_Asset", &FuzzBehaviour::m_Asset)
        .Field("m_Peer", &FuzzBehaviour::m_Peer)
        .Field("m_Parent", &FuzzBehaviour::m_Parent)
        .Field("m_Target", &FuzzBehaviour::m_Target)
        .Field("m_Prefab", &FuzzBehaviour::m_Prefab);
}

using LiveSet = std::unordered_set<const Engine::Object*>;

// Addresses of the objects that are registered and not destroyed; empty when there is no runtime
// state.
LiveSet LiveObjects()
{
    LiveSet live;
    if (const Engine::detail::RuntimeState* state = Engine::detail::CurrentStatePtr())
        for (const auto& [id, object] : state->Live)
            if (!object->IsDestroyed())
                live.insert(object);
    return live;
}

// The held pointer is only looked up by address, never dereferenced, because it may point to freed
// memory. The holder is read for its name, so it must be live. Null passes.
void CheckHeld(const LiveSet& live, const Engine::Object* holder, const Engine::Object* held,
               const char* field)
{
    if (held != nullptr && live.count(held) == 0)
        Fail("'" + holder->GetName() + "' holds in " + field + " an object that is gone");
}
} // namespace

const std::filesystem::path& ScratchFolder()
{
    static Scratch scratch;
    return scratch.Path;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        Fail("cannot write " + path.string());
}

void QuietLog()
{
    // Setting the variable to any value, even an empty one, keeps the console output.
    if (std::getenv("MARQUEE_FUZZ_LOG") == nullptr)
        Engine::Debug::SetConsoleOutput(false);
}

void RegisterTypes()
{
    Marquee::RegisterClient();
    // Cleared after RegisterClient, so that startup hooks it adds are dropped as well.
    Engine::Runtime::ClearStartupHooks();
    AddFuzzTypes();
}

std::set<const Engine::Object*>& LiveFuzzObjects()
{
    static std::set<const Engine::Object*> live;
    return live;
}

void CheckReferences()
{
    const LiveSet live = LiveObjects();
    for (const Engine::Object* object : LiveFuzzObjects())
    {
        // Has to come before the casts: dynamic_cast reads the object, and this address may no
        // longer hold one.
        if (live.count(object) == 0)
            continue;
        if (const auto* asset = dynamic_cast<const FuzzAsset*>(object))
        {
            CheckHeld(live, asset, asset->m_Next, "m_Next");
            CheckHeld(live, asset, asset->m_Prefab, "m_Prefab");
            for (const FuzzRow& row : asset->m_Rows)
                CheckHeld(live, asset, row.Link, "m_Rows[].Link");
            for (const FuzzAsset* item : asset->m_Assets)
                CheckHeld(live, asset, item, "m_Assets[]");
        }
        else if (const auto* behaviour = dynamic_cast<const FuzzBehaviour*>(object))
        {
            CheckHeld(live, behaviour, behaviour->m_Asset, "m_Asset");
            CheckHeld(live, behaviour, behaviour->m_Peer, "m_Peer");
            CheckHeld(live, behaviour, behaviour->m_Parent, "m_Parent");
            CheckHeld(live, behaviour, behaviour->m_Prefab, "m_Prefab");
        }
    }
}

// Every game object that is not destroyed must hang under a root of a loaded scene, a cached
// prefab, or a root that isTemplate accepts. Every live FuzzAsset must be in the asset cache or
// accepted by isAsset.
void CheckNothingHalfBuilt(const std::function<bool(const Engine::Object&)>& isTemplate,
                           const std::function<bool(const Engine::Object&)>& isAsset)
{
    Engine::detail::RuntimeState& state = Engine::detail::CurrentState();
    for (const auto& [address, owned] : state.GameObjects)
    {
        const Engine::GameObject* go = owned.get();
        if (go->IsDestroyed())
            continue;
        // Only the topmost ancestor is judged. For A > B > C, C climbs to A, so a child of a
        // cached prefab passes through its root.
        const Engine::GameObject* root = go;
        while (const Engine::Transform* parent = root->GetTransform()->GetParent())
            root = parent->GetGameObject();
        const Engine::Scene scene = root->GetScene();
        // A valid scene settles the matter: the root must be listed in it, and neither the prefab
        // cache nor isTemplate is asked.
        if (scene.IsValid())
        {
            const std::vector<Engine::GameObject*> roots = scene.GetRootGameObjects();
            if (!scene.IsLoaded() || std::find(roots.begin(), roots.end(), root) == roots.end())
                Fail("'" + go->GetName() + "' is in no loaded scene's hierarchy");
            continue;
        }
        bool cached = false;
        for (const auto& [key, prefab] : state.PrefabCache)
            cached = cached || prefab == root;
        if (!cached && !isTemplate(*root))
            Fail("'" + go->GetName() + "' is under '" + root->GetName() +
                 "', in no scene and no loaded template");
    }
    for (const Engine::Object* object : LiveFuzzObjects())
    {
        // The cast reads the object before any live test, so each address in the set must still be
        // allocated at this point.
        const auto* asset = dynamic_cast<const FuzzAsset*>(object);
        if (asset == nullptr || asset->IsDestroyed())
            continue;
        bool cached = false;
        // This cache is matched by instance id, where the prefab cache above is matched by the
        // object itself.
        for (const auto& [key, id] : state.AssetCache)
            cached = cached || id == asset->GetInstanceID();
        if (!cached && !isAsset(*asset))
            Fail("the asset '" + asset->GetName() + "' is live but no loaded asset");
    }
}

// Counts levels with the root as 1, so a lone object gives 1 and root > child > grandchild gives
// 3. The explicit stack keeps a very deep hierarchy from exhausting the call stack.
int HierarchyDepth(const Engine::GameObject& root)
{
    int deepest = 0;
    std::vector<std::pair<const Engine::Transform*, int>> open = {{root.GetTransform(), 1}};
    while (!open.empty())
    {
        // Copied, not bound by reference, because pop_back destroys the element.
        const auto [transform, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        for (const Engine::Transform* child : transform->GetChildren())
            open.emplace_back(child, depth + 1);
    }
    return deepest;
}
} // namespace EngineFuzz
