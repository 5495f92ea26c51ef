#pragma once

// CustomEventMapPrefabManager: on an event map built from placed templates, the owner of the map's
// navigation mesh rebuild. Here: the completion callbacks that people and the simulation wait on;
// placing the templates and starting the rebuild arrive with the event maps.
//
//   manager->RegisterOnNavmeshComplete([this] { Updater::Instance()->RegisterForUpdate(this); });

#include "Engine/Behaviour.h"

#include <functional>
#include <vector>

class CustomEventMapPrefabManager : public Engine::Behaviour
{
public:
    // Runs the callback once the rebuild is done: at once when it already is, else when it ends.
    void RegisterOnNavmeshComplete(std::function<void()> callback);
    // The rebuild exists and is done.
    bool IsDynamicNavmeshLoaded() const { return m_NavmeshLoaded; }
    // The rebuild has ended: the waiting callbacks run in the order they were registered.
    void OnNavmeshBuildComplete();

    // Registers the component type "CustomEventMapPrefabManager" for scene files.
    static void RegisterType();

private:
    std::vector<std::function<void()>> m_OnNavmeshComplete;
    bool m_NavmeshLoaded = false;
};
