#pragma once

// ManagerWorld: the figure of the manager who stands at a station, on the station's manager
// container. Here: which manager is shown; the figure's model (from tuning "managers") and its tap
// handling arrive with the managers subsystem.

#include "Engine/Behaviour.h"

#include <string>

class ManagerWorld : public Engine::Behaviour
{
public:
    // Replaces the figure by the one of that manager.
    void SetManager(const std::string& managerID);
    // Removes the figure.
    void RemoveManager();
    // The manager shown; "" when none.
    const std::string& GetManagerID() const { return m_ManagerID; }

    // Registers the component type "ManagerWorld" for scene and prefab files.
    static void RegisterType();

private:
    std::string m_ManagerID;
};
