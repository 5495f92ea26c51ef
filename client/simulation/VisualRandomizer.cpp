/*
 * Writes a random value into one shader property of an object's mesh renderers as the object
 * awakes. The renderers are served in turn through one shared block, which is refilled before each
 * is given it.
 */
#include "simulation/VisualRandomizer.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/Shader.h"

int VisualRandomizer::m_ColourOffset()
{
    // The name is looked up on the first call only; later calls return the stored id.
    static const int id = Engine::World::Shader::PropertyToID("_uvOffset");
    return id;
}

Engine::World::MaterialPropertyBlock& VisualRandomizer::ms_Prop()
{
    static Engine::World::MaterialPropertyBlock block;
    return block;
}

void VisualRandomizer::Awake()
{
    Engine::World::MaterialPropertyBlock& block = ms_Prop();
    // Drawn once, ahead of the loop, so that a person's parts match.
    const float row = Engine::Random::Value();
    for (Engine::World::MeshRenderer* renderer :
         GetGameObject()->GetComponentsInChildren<Engine::World::MeshRenderer>(true))
    {
        block.SetFloat(m_ColourOffset(), m_PrefabType == EPrefabType::Person ? row : Engine::Random::Value());
        renderer->SetPropertyBlock(block);
    }
}

void VisualRandomizer::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<VisualRandomizer>("VisualRandomizer")
        .Field("m_PrefabType", &VisualRandomizer::m_PrefabType);
}
