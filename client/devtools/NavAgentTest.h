#pragma once

// NavAgentTest: a test component that sends the navigation agent on its object to a position.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"

class NavAgentTest final : public Engine::Behaviour
{
public:
    // Answers whether the agent took the destination (false without an agent on the object).
    bool SetDestination(Engine::Vector3 position);

    static void RegisterType();
};
