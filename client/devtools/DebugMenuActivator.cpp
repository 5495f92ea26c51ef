/*
 * Decides once, in Awake, whether the object it sits on stays.
 */
#include "devtools/DebugMenuActivator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void DebugMenuActivator::Awake()
{
    Engine::GameObject* go = GetGameObject();
    if (go == nullptr)
        return;
    Engine::DontDestroyOnLoad(go);
    // The flag is read only here, so SetKeepMenu must run before the object awakes.
    if (!s_KeepMenu)
        Engine::Destroy(go);
}

void DebugMenuActivator::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DebugMenuActivator>("DebugMenuActivator");
}
