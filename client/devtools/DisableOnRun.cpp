/*
 * Switches its own object off from Start, so the object disappears once the scene runs.
 */
#include "devtools/DisableOnRun.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void DisableOnRun::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DisableOnRun>("DisableOnRun");
}

void DisableOnRun::Start()
{
    GetGameObject()->SetActive(false);
}
