#include "Engine/SceneManager.h"

#include "Engine/Application.h"
#include "Engine/AsyncOperation.h"
#include "Engine/Debug.h"
#include "Engine/Transform.h"
#include "Lifecycle.h"
#include "ObjectAccess.h"
#include "ObjectFileReader.h"
#include "RuntimeState.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace Engine
{
namespace
{
std::map<std::string, SceneManager::SceneBuilder>& Builders()
{
    static std::map<std::string, SceneManager::SceneBuilder> builders;
    return builders;
}

std::string SceneFileLabel(const std::string& name)
{
    return "scenes/" + name + ".json";
}

std::filesystem::path SceneFilePath(const std::string& name)
{
    return std::filesystem::path(Application::GetPackagePath()) / SceneFileLabel(name);
}

void SetActive(detail::RuntimeState& state, int handle)
{
    if (state.ActiveScene == handle)
    {
        return;
    }
    const Scene previous(state.ActiveScene);
    state.ActiveScene = handle;
    state.ActiveSceneChanged.Raise(previous, Scene(handle));
}

int CountLoaded(detail::RuntimeState& state)
{
    int count = 0;
    for (const auto& scene : state.Scenes)
    {
        count += scene->Loaded && scene->Handle != detail::PersistentSceneHandle ? 1 : 0;
    }
    return count;
}

void UnloadNow(detail::RuntimeState& state, detail::SceneData& scene)
{
    const std::vector<GameObject*> roots = scene.Roots;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    {
        Lifecycle::DestroyNow(**it);
    }
    scene.Roots.clear();
    scene.Loaded = false;
    if (state.ActiveScene == scene.Handle)
    {
        int next = 0;
        for (const auto& other : state.Scenes)
        {
            if (other->Loaded && other->Handle != detail::PersistentSceneHandle)
            {
                next = other->Handle;
                break;
            }
        }
        SetActive(state, next);
    }
    state.SceneUnloaded.Raise(Scene(scene.Handle));
}

Scene LoadNow(detail::RuntimeState& state, const std::string& name, LoadSceneMode mode)
{
    auto builder = Builders().find(name);
    const bool fromCode = builder != Builders().end();
    const std::string label = SceneFileLabel(name);
    FieldValue document;
    if (!fromCode)
    {
        // Read through the package, which refuses a name that climbs out of it.
        std::string text;
        if (!Application::ReadPackageFile(label, text))
        {
            Debug::LogError("Scene '" + name + "' couldn't be loaded: no builder and no file " + label);
            return {};
        }
        std::string error;
        if (!FieldValue::Parse(text, document, error))
        {
            Debug::LogError("Scene '" + name + "' couldn't be loaded: " + label +
                            ": malformed JSON: " + error);
            return {};
        }
    }

    auto data = std::make_unique<detail::SceneData>();
    data->Handle = state.NextSceneHandle++;
    data->Name = name;
    data->Path = fromCode ? std::string() : label;
    detail::SceneData& scene = *data;
    state.Scenes.push_back(std::move(data));

    bool ok = true;
    std::string error;
    ++state.SuspendActivation;
    const int previousOverride = state.CreationSceneOverride;
    state.CreationSceneOverride = scene.Handle;
    if (fromCode)
    {
        try
        {
            builder->second(Scene(scene.Handle));
        }
        catch (const std::exception& e)
        {
            ok = false;
            error = std::string("the scene builder failed: ") + e.what();
        }
        catch (...)
        {
            ok = false;
            error = "the scene builder failed";
        }
    }
    else
    {
        ObjectFileReader reader(label);
        std::vector<GameObject*> roots;
        const FieldValue* objects = document.Find("objects");
        if (document.GetKind() != FieldValue::Kind::Object || objects == nullptr)
        {
            ok = false;
            error = label + ": objects: a scene file is an object with an \"objects\" array";
        }
        else if (document.AsObject().size() != 1)
        {
            ok = false;
            for (const auto& [key, value] : document.AsObject())
            {
                if (key != "objects")
                {
                    error = label + ": " + key + ": unknown key";
                    break;
                }
            }
        }
        else if (!reader.BuildObjects(*objects, "objects", scene.Handle, roots))
        {
            ok = false;
            error = reader.GetError();
        }
    }
    state.CreationSceneOverride = previousOverride;
    --state.SuspendActivation;

    if (!ok)
    {
        const std::vector<GameObject*> built = scene.Roots;
        for (GameObject* root : built)
        {
            Lifecycle::DestroyNow(*root);
        }
        state.Scenes.erase(std::find_if(state.Scenes.begin(), state.Scenes.end(),
                                        [&](const auto& s) { return s.get() == &scene; }));
        Debug::LogError("Scene '" + name + "' couldn't be loaded: " + error);
        return {};
    }

    const int handle = scene.Handle;
    if (mode == LoadSceneMode::Single)
    {
        // The new scene becomes active before the others go, so the active scene changes once.
        scene.Loaded = true;
        SetActive(state, handle);
        std::vector<int> others;
        for (const auto& other : state.Scenes)
        {
            if (other->Loaded && other->Handle != detail::PersistentSceneHandle && other->Handle != handle)
            {
                others.push_back(other->Handle);
            }
        }
        for (int other : others)
        {
            if (detail::SceneData* otherData = state.FindScene(other);
                otherData != nullptr && otherData->Loaded)
            {
                UnloadNow(state, *otherData);
            }
        }
    }
    detail::SceneData* loaded = state.FindScene(handle);
    loaded->Loaded = true;
    if (state.ActiveScene == 0)
    {
        SetActive(state, handle);
    }
    const std::vector<GameObject*> roots = loaded->Roots;
    for (GameObject* root : roots)
    {
        Lifecycle::RefreshHierarchy(*root);
    }
    state.SceneLoaded.Raise(Scene(handle), mode);
    return Scene(handle);
}
} // namespace

Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    return LoadNow(detail::CurrentState(), name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    detail::RuntimeState& state = detail::CurrentState();
    if (!SceneExists(name))
    {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: no builder and no file " +
                        SceneFileLabel(name));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    const int requestFrame = state.Time.FrameCount;
    std::weak_ptr<AsyncOperation> weak = operation;
    state.Operations.push_back({operation, [name, mode, requestFrame, weak]()
                                {
                                    detail::RuntimeState& current = detail::CurrentState();
                                    std::shared_ptr<AsyncOperation> op = weak.lock();
                                    if (current.Time.FrameCount <= requestFrame)
                                    {
                                        return false;
                                    }
                                    if (op != nullptr && !op->GetAllowSceneActivation())
                                    {
                                        op->SetProgress(0.9f);
                                        return false;
                                    }
                                    LoadNow(current, name, mode);
                                    return true;
                                }});
    return operation;
}

bool SceneManager::UnloadScene(Scene scene)
{
    detail::RuntimeState& state = detail::CurrentState();
    detail::SceneData* data = state.FindScene(scene.GetHandle());
    if (data == nullptr || !data->Loaded || data->Handle == detail::PersistentSceneHandle)
    {
        return false;
    }
    if (CountLoaded(state) <= 1)
    {
        Debug::LogWarning("Unloading the last loaded scene '" + data->Name + "' is not supported");
        return false;
    }
    UnloadNow(state, *data);
    return true;
}

bool SceneManager::UnloadScene(const std::string& name)
{
    return UnloadScene(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene)
{
    detail::RuntimeState& state = detail::CurrentState();
    detail::SceneData* data = state.FindScene(scene.GetHandle());
    if (data == nullptr || !data->Loaded || data->Handle == detail::PersistentSceneHandle)
    {
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    const int requestFrame = state.Time.FrameCount;
    const int handle = scene.GetHandle();
    state.Operations.push_back({operation, [handle, requestFrame]()
                                {
                                    if (detail::CurrentState().Time.FrameCount <= requestFrame)
                                    {
                                        return false;
                                    }
                                    UnloadScene(Scene(handle));
                                    return true;
                                }});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name)
{
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::CreateScene(const std::string& name)
{
    detail::RuntimeState& state = detail::CurrentState();
    if (state.FindSceneByName(name) != nullptr)
    {
        Debug::LogError("A scene named '" + name + "' is already loaded");
        return {};
    }
    auto data = std::make_unique<detail::SceneData>();
    data->Handle = state.NextSceneHandle++;
    data->Name = name;
    data->Loaded = true;
    const int handle = data->Handle;
    state.Scenes.push_back(std::move(data));
    if (state.ActiveScene == 0)
    {
        SetActive(state, handle);
    }
    return Scene(handle);
}

Scene SceneManager::GetActiveScene()
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr ? Scene(state->ActiveScene) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene)
{
    detail::RuntimeState& state = detail::CurrentState();
    detail::SceneData* data = state.FindScene(scene.GetHandle());
    if (data == nullptr || !data->Loaded || data->Handle == detail::PersistentSceneHandle)
    {
        return false;
    }
    SetActive(state, data->Handle);
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return {};
    }
    detail::SceneData* data = state->FindSceneByName(name);
    return data != nullptr ? Scene(data->Handle) : Scene();
}

int SceneManager::GetSceneCount()
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr ? CountLoaded(*state) : 0;
}

Scene SceneManager::GetSceneAt(int index)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return {};
    }
    int i = 0;
    for (const auto& scene : state->Scenes)
    {
        if (scene->Loaded && scene->Handle != detail::PersistentSceneHandle && i++ == index)
        {
            return Scene(scene->Handle);
        }
    }
    return {};
}

void SceneManager::MoveGameObjectToScene(GameObject* gameObject, Scene scene)
{
    detail::RuntimeState& state = detail::CurrentState();
    if (gameObject == nullptr || gameObject->IsDestroyed())
    {
        return;
    }
    if (gameObject->GetTransform()->GetParent() != nullptr)
    {
        Debug::LogError("MoveGameObjectToScene: '" + gameObject->GetName() + "' is not a root object");
        return;
    }
    detail::SceneData* target = state.FindScene(scene.GetHandle());
    if (target == nullptr || !target->Loaded)
    {
        Debug::LogError("MoveGameObjectToScene: the target scene is not loaded");
        return;
    }
    const int from = ObjectAccess::SceneHandle(*gameObject);
    if (from == target->Handle)
    {
        return;
    }
    if (detail::SceneData* source = state.FindScene(from))
    {
        source->Roots.erase(std::remove(source->Roots.begin(), source->Roots.end(), gameObject),
                            source->Roots.end());
    }
    target->Roots.push_back(gameObject);
    ObjectAccess::HierarchyChanged();
    std::vector<GameObject*> nodes;
    Lifecycle::CollectHierarchy(*gameObject, nodes);
    for (GameObject* node : nodes)
    {
        ObjectAccess::SetSceneHandle(*node, target->Handle);
    }
}

void SceneManager::RegisterSceneBuilder(const std::string& name, SceneBuilder builder)
{
    Builders()[name] = std::move(builder);
}

void SceneManager::UnregisterSceneBuilder(const std::string& name)
{
    Builders().erase(name);
}

bool SceneManager::SceneExists(const std::string& name)
{
    if (Builders().count(name) != 0)
    {
        return true;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(SceneFilePath(name), error);
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded()
{
    return detail::CurrentState().SceneLoaded;
}

Event<Scene>& SceneManager::SceneUnloaded()
{
    return detail::CurrentState().SceneUnloaded;
}

Event<Scene, Scene>& SceneManager::ActiveSceneChanged()
{
    return detail::CurrentState().ActiveSceneChanged;
}
} // namespace Engine
