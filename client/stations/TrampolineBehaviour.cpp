#include "stations/TrampolineBehaviour.h"

#include "Engine/ComponentRegistry.h"

void TrampolineBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TrampolineBehaviour>("TrampolineBehaviour");
}
