#pragma once
// SceneManager: loads, unloads and lists scenes.
//
//   Engine::SceneManager::LoadScene("BootflowScene");                       // single: unloads the rest
//   auto op = Engine::SceneManager::LoadSceneAsync("Map", Engine::LoadSceneMode::Additive);
//   co_await op;                                                             // in a routine
//   Engine::SceneManager::UnloadSceneAsync("BootflowScene");
//   Engine::SceneManager::SceneLoaded().Subscribe([](Engine::Scene s, Engine::LoadSceneMode m) {});
//
// A scene by name is built from a registered builder (code) or else from the package file
// "scenes/<name>.json". A bad file is refused whole (error line naming the file and the field) and
// nothing of it is built. The persistent scene "DontDestroyOnLoad" holds objects kept across loads;
// it is never unloaded and is not counted by GetSceneCount.
// Load order: the scene's objects are built, then Awake/OnEnable run for them, then SceneLoaded is
// raised; Start runs in the next frame. Async loads build the scene in the next frame's operation
// pass and complete there (or wait at 0.9 while scene activation is not allowed).

#include "Engine/Event.h"
#include "Engine/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine
{
class AsyncOperation;
class GameObject;

enum class LoadSceneMode
{
    Single,
    Additive,
};

class SceneManager
{
public:
    using SceneBuilder = std::function<void(Scene)>;

    // An invalid scene (and an error line) when the scene is unknown or its file is bad.
    static Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error line) when the scene is unknown; a bad file completes the operation without
    // a scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads at once: OnDisable/OnDestroy for its objects, then SceneUnloaded. False when the scene
    // is not loaded or is the only loaded scene.
    static bool UnloadScene(Scene scene);
    static bool UnloadScene(const std::string& name);
    // The unload happens in the next frame's operation pass. Null when the scene is not loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    // An empty loaded scene made from code.
    static Scene CreateScene(const std::string& name);
    static Scene GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(Scene scene);
    // The first loaded scene of this name, or an invalid scene.
    static Scene GetSceneByName(const std::string& name);
    static int GetSceneCount();
    static Scene GetSceneAt(int index);
    // Moves a root game object (with its children) into another loaded scene.
    static void MoveGameObjectToScene(GameObject* gameObject, Scene scene);

    // Process-wide: the builder fills the new scene (it is active while the builder runs). A builder
    // replaces any earlier one of that name and takes precedence over a scene file.
    static void RegisterSceneBuilder(const std::string& name, SceneBuilder builder);
    static void UnregisterSceneBuilder(const std::string& name);
    // Whether a builder or a package scene file of this name exists.
    static bool SceneExists(const std::string& name);

    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();
    // (previous active scene, new active scene)
    static Event<Scene, Scene>& ActiveSceneChanged();
};
} // namespace Engine
