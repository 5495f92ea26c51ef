#include "simulation/SimResources.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

Engine::GameObject* SimResources::Load(std::string_view path)
{
    return Engine::Resources::Load<Engine::GameObject>(path);
}
