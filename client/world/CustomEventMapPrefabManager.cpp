#include "world/CustomEventMapPrefabManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <exception>
#include <utility>

void CustomEventMapPrefabManager::RegisterOnNavmeshComplete(std::function<void()> callback)
{
    if (!callback)
        return;
    if (m_NavmeshLoaded)
    {
        callback();
        return;
    }
    m_OnNavmeshComplete.push_back(std::move(callback));
}

void CustomEventMapPrefabManager::OnNavmeshBuildComplete()
{
    m_NavmeshLoaded = true;
    // Taken out first: a callback may register another, which then runs at once.
    std::vector<std::function<void()>> waiting = std::move(m_OnNavmeshComplete);
    m_OnNavmeshComplete.clear();
    for (const auto& callback : waiting)
    {
        try
        {
            callback();
        }
        catch (...)
        {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

void CustomEventMapPrefabManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CustomEventMapPrefabManager>("CustomEventMapPrefabManager");
}
