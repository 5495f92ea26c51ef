#pragma once
// Scene: a value handle to a scene of the SceneManager. A handle stays comparable after the scene
// is unloaded; it then reads IsLoaded() == false and has no root objects.

#include <string>
#include <vector>

namespace Engine
{
class GameObject;

class Scene
{
public:
    Scene() = default;
    explicit Scene(int handle) : m_Handle(handle) {}

    int GetHandle() const { return m_Handle; }
    // Whether the handle names a scene that is loaded (or loading).
    bool IsValid() const;
    bool IsLoaded() const;
    // Empty for an invalid handle.
    std::string GetName() const;
    // The scene file it was built from ("scenes/<name>.json" under the package), or empty.
    std::string GetPath() const;
    int GetRootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(Scene, Scene) = default;

private:
    int m_Handle = 0;
};
} // namespace Engine
