/*
 * Registers the test component and forwards a destination to the navigation agent on the same
 * object.
 */
#include "devtools/NavAgentTest.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"

void NavAgentTest::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<NavAgentTest>("NavAgentTest");
}

bool NavAgentTest::SetDestination(Engine::Vector3 position)
{
    auto* agent = GetGameObject()->GetComponent<Engine::Navigation::NavMeshAgent>();
    // The null test short-circuits, so a missing agent is never called.
    return agent != nullptr && agent->SetDestination(position);
}
