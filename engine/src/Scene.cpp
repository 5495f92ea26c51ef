#include "Engine/Scene.h"

#include "RuntimeState.h"

namespace Engine
{
namespace
{
detail::SceneData* Find(int handle)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr && handle != 0 ? state->FindScene(handle) : nullptr;
}
} // namespace

bool Scene::IsValid() const
{
    const detail::SceneData* scene = Find(m_Handle);
    return scene != nullptr && scene->Loaded;
}

bool Scene::IsLoaded() const
{
    return IsValid();
}

std::string Scene::GetName() const
{
    const detail::SceneData* scene = Find(m_Handle);
    return scene != nullptr ? scene->Name : std::string();
}

std::string Scene::GetPath() const
{
    const detail::SceneData* scene = Find(m_Handle);
    return scene != nullptr ? scene->Path : std::string();
}

int Scene::GetRootCount() const
{
    const detail::SceneData* scene = Find(m_Handle);
    return scene != nullptr && scene->Loaded ? static_cast<int>(scene->Roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    const detail::SceneData* scene = Find(m_Handle);
    return scene != nullptr && scene->Loaded ? scene->Roots : std::vector<GameObject*>{};
}
} // namespace Engine
