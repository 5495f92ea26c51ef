#pragma once

// LogViewerInitializer: when its object is created, initialises the in-game log viewer on the same
// object with the team id and the build's change list; without a viewer there it logs an error naming
// the object and does nothing.

#include "Engine/Behaviour.h"

class LogViewerInitializer final : public Engine::Behaviour
{
public:
    static void RegisterType();

protected:
    void Awake() override;
};
