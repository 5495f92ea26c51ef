// The engine's object files: scene files, prefab files and data asset files, read through FieldValue and
// the component registry with the game's own types (and the fuzz types, whose fields take every kind
// of value) registered. Each input is a file's bytes, written as scenes/Fuzz.json and
// resources/Fuzz.json of a package that holds the bundled resources and files referring back to
// "Fuzz", then loaded as the game loads them: SceneManager::LoadScene (added to the runtime's first
// scene) and Resources::Load, and once more through the files referring back to it first. A fresh
// runtime each time, so no cache carries over.
// What must hold: a text that parses writes out and parses back to the same value; a refused file
// leaves no object of it in a scene, in the caches or as a template, and no loaded object refers to
// one of its objects; a loaded file nests no deeper than the reader's limit and every reference it
// holds names a live object.
#include "support/EngineFuzzSupport.h"

#include "RuntimeState.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/FieldValue.h"
#include "Engine/Resources.h"
#include "Engine/Runtime.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace
{
std::filesystem::path g_Package;

// Files of the package that refer to the fuzzed one, so that a file can be read while another
// holds a reference to it.
void WriteBackReferences()
{
    EngineFuzz::WriteFile(g_Package / "resources/FuzzBack.json",
                          R"({"type": "FuzzAsset", "fields": {"m_Next": {"resource": "Fuzz"},
                              "m_Rows": [{"Key": "back", "Link": {"resource": "Fuzz"}}]}})");
    EngineFuzz::WriteFile(g_Package / "resources/FuzzBackPrefab.json",
                          R"({"prefab": {"name": "Back", "components": [{"type": "FuzzBehaviour",
                              "fields": {"m_Asset": {"resource": "Fuzz"}}}]}})");
    EngineFuzz::WriteFile(g_Package / "resources/FuzzBackTemplate.json",
                          R"({"prefab": {"name": "BackTemplate", "components": [{"type": "FuzzBehaviour",
                              "fields": {"m_Prefab": {"resource": "Fuzz"}}}]}})");
    EngineFuzz::WriteFile(g_Package / "resources/FuzzPlain.json",
                          R"({"type": "FuzzAsset", "fields": {"m_Int": 7, "m_Text": "plain"}})");
}

void CopyPackage()
{
    g_Package = EngineFuzz::ScratchFolder() / "package";
    const std::filesystem::path bundled(MARQUEE_PACKAGE_DIR);
    for (const char* folder : {"resources", "scenes"})
    {
        std::filesystem::create_directories(g_Package / folder);
        if (std::filesystem::is_directory(bundled / folder))
            std::filesystem::copy(bundled / folder, g_Package / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
    WriteBackReferences();
}

void LoadBackReferences()
{
    const auto none = [](const Engine::Object&) { return false; };
    for (const char* back : {"FuzzBack", "FuzzBackPrefab", "FuzzBackTemplate"})
    {
        (void)Engine::Resources::LoadAsset(back);
        (void)Engine::Resources::LoadPrefab(back);
        EngineFuzz::CheckNothingHalfBuilt(none, none);
        EngineFuzz::CheckReferences();
    }
}

void CheckLoadedPrefab(Engine::GameObject* prefab)
{
    if (prefab == nullptr)
        return;
    if (prefab->GetScene().IsValid())
        EngineFuzz::Fail("a prefab template lies in a scene");
    if (EngineFuzz::HierarchyDepth(*prefab) > Engine::ComponentRegistry::MaxObjectDepth)
        EngineFuzz::Fail("a prefab nests deeper than the limit");
}

void CheckLoadedScene(const Engine::Scene& scene)
{
    if (!scene.IsLoaded())
        EngineFuzz::Fail("LoadScene answered a scene that is not loaded");
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (EngineFuzz::HierarchyDepth(*root) > Engine::ComponentRegistry::MaxObjectDepth)
            EngineFuzz::Fail("a scene's objects nest deeper than the limit");
}

bool Same(const Engine::FieldValue& a, const Engine::FieldValue& b)
{
    if (a.GetKind() != b.GetKind())
        return false;
    switch (a.GetKind())
    {
    case Engine::FieldValue::Kind::Null:
        return true;
    case Engine::FieldValue::Kind::Bool:
        return a.AsBool() == b.AsBool();
    case Engine::FieldValue::Kind::Int:
        return a.AsInt() == b.AsInt();
    case Engine::FieldValue::Kind::Float:
        return a.AsDouble() == b.AsDouble();
    case Engine::FieldValue::Kind::String:
        return a.AsString() == b.AsString();
    case Engine::FieldValue::Kind::Array:
        if (a.AsArray().size() != b.AsArray().size())
            return false;
        for (std::size_t i = 0; i < a.AsArray().size(); ++i)
            if (!Same(a.AsArray()[i], b.AsArray()[i]))
                return false;
        return true;
    case Engine::FieldValue::Kind::Object:
        if (a.AsObject().size() != b.AsObject().size())
            return false;
        for (std::size_t i = 0; i < a.AsObject().size(); ++i)
            if (a.AsObject()[i].first != b.AsObject()[i].first ||
                !Same(a.AsObject()[i].second, b.AsObject()[i].second))
                return false;
        return true;
    }
    return false;
}

// A text that parses writes out and parses back to the same value.
void CheckRoundTrip(std::string_view bytes)
{
    Engine::FieldValue value;
    std::string error;
    if (!Engine::FieldValue::Parse(bytes, value, error))
        return;
    Engine::FieldValue again;
    const std::string written = value.ToJson();
    if (!Engine::FieldValue::Parse(written, again, error))
        EngineFuzz::Fail("a parsed value writes a text that does not parse: " + error);
    if (!Same(value, again))
        EngineFuzz::Fail("a parsed value writes a text that parses to another value");
}

void CheckNotCached(const Engine::detail::RuntimeState& state)
{
    if (auto it = state.AssetCache.find("Fuzz");
        it != state.AssetCache.end() && Engine::Object::FindObjectFromInstanceID(it->second) != nullptr)
        EngineFuzz::Fail("a refused asset file is cached");
    if (auto it = state.PrefabCache.find("Fuzz"); it != state.PrefabCache.end())
        EngineFuzz::Fail("a refused prefab file is cached");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineFuzz::QuietLog();
    EngineFuzz::RegisterTypes();
    CopyPackage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(bytes);
    EngineFuzz::WriteFile(g_Package / "scenes/Fuzz.json", bytes);
    EngineFuzz::WriteFile(g_Package / "resources/Fuzz.json", bytes);
    const auto none = [](const Engine::Object&) { return false; };
    Engine::RuntimeOptions options;
    options.PackagePath = g_Package.string();
    options.DataPath = (EngineFuzz::ScratchFolder() / "data").string();
    {
        Engine::Runtime runtime(options);
        const Engine::Scene first = Engine::SceneManager::GetActiveScene();

        // As a scene, added to the runtime's first scene.
        const Engine::Scene scene = Engine::SceneManager::LoadScene("Fuzz", Engine::LoadSceneMode::Additive);
        if (scene.IsValid())
            CheckLoadedScene(scene);
        else if (Engine::SceneManager::GetSceneCount() != 1 ||
                 Engine::SceneManager::GetActiveScene() != first)
            EngineFuzz::Fail("a refused scene file changed the loaded scenes");
        EngineFuzz::CheckNothingHalfBuilt(none, none);
        EngineFuzz::CheckReferences();
        if (scene.IsValid() && !Engine::SceneManager::UnloadScene(scene))
            EngineFuzz::Fail("a loaded scene file does not unload");

        // As a resource (a prefab or a data asset), then through the files that refer back to it.
        Engine::DataAsset* asset = Engine::Resources::LoadAsset("Fuzz");
        Engine::GameObject* prefab = Engine::Resources::LoadPrefab("Fuzz");
        if (asset == nullptr && prefab == nullptr)
            CheckNotCached(runtime.GetState());
        CheckLoadedPrefab(prefab);
        EngineFuzz::CheckNothingHalfBuilt(none, none);
        EngineFuzz::CheckReferences();
        LoadBackReferences();
        runtime.AdvanceFrames(1);
        EngineFuzz::CheckReferences();
    }
    {
        // The files referring to it first, so that it is read while they are.
        Engine::Runtime runtime(options);
        LoadBackReferences();
        runtime.AdvanceFrames(1);
        EngineFuzz::CheckReferences();
    }
    return 0;
}
