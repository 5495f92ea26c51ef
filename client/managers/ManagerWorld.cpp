#include "managers/ManagerWorld.h"

#include "Engine/ComponentRegistry.h"

void ManagerWorld::SetManager(const std::string& managerID)
{
    m_ManagerID = managerID;
}

void ManagerWorld::RemoveManager()
{
    m_ManagerID.clear();
}

void ManagerWorld::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerWorld>("ManagerWorld");
}
