/*
 * Gives a walking person a random appearance and reacts when the person is selected in the world.
 * Movement is left to Locomotor, to which the MoveTo overrides pass their arguments. ShowOneLook
 * picks the one object that is visible, and InitVisuals sets colour and texture on the renderers
 * through a property block that all persons share.
 */
#include "simulation/Person.h"

#include "boot/GameManager.h"
#include "simulation/HelicopterVIP.h"
#include "simulation/VIP.h"
#include "world/CameraFocus.h"
#include "world/TextureLookup.h"

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Random.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/Shader.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
bool IsBlank(const std::string& text)
{
    // Empty text counts as blank, since all_of is true for an empty range. The unsigned char
    // matters: std::isspace is undefined for most negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

Person::Person() : m_ColourOffset(Engine::World::Shader::PropertyToID("_uvOffset")) {}

Engine::World::MaterialPropertyBlock& Person::SharedPropertyBlock()
{
    static Engine::World::MaterialPropertyBlock block;
    return block;
}

void Person::MoveTo(Waypoint* target, ArrivalCallback onArrive)
{
    Locomotor::MoveTo(target, std::move(onArrive));
}

void Person::MoveTo(Engine::Vector3 target, ArrivalCallback onArrive)
{
    Locomotor::MoveTo(target, std::move(onArrive));
}

Engine::GameObject* Person::ShowOneLook(const std::vector<Engine::WeakRef<Engine::GameObject>>& looks)
{
    std::vector<Engine::GameObject*> live;
    for (const auto& look : looks)
        if (Engine::GameObject* object = look.Get())
            live.push_back(object);
    // All are hidden before one is shown, so a look from an earlier use cannot stay visible beside
    // the new one.
    for (Engine::GameObject* object : live)
        object->SetActive(false);
    if (live.empty())
        return nullptr;
    // With three live looks the index is 0, 1 or 2; dead references were dropped above and take no
    // share of the draw.
    Engine::GameObject* shown =
        live[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(live.size())))];
    shown->SetActive(true);
    return shown;
}

void Person::InitVisuals()
{
    Engine::World::MaterialPropertyBlock& block = SharedPropertyBlock();
    // Drawn once, so that all renderers of this person get the same offset.
    const float row = Engine::Random::Value();

    if (TextureLookup* lookup = m_PegPersonTextureLookup.Get())
    {
        const std::string overrideName =
            GameManager::GetTuning("gameplay").Get("PegPersonTextureOverride").GetString();
        if (!IsBlank(overrideName))
        {
            // A draw of 0.7 takes the override and one of 0.3 takes "Default", so a set override
            // reaches only some of the people.
            const std::string name = Engine::Random::Value() > 0.5f ? overrideName : std::string("Default");
            Engine::WeakRef<Engine::World::Texture2D> texture;
            if (lookup->TryGetValue(name, texture) && texture.Get() != nullptr)
                block.SetTexture("_TextureSample0", texture.Get());
        }
    }

    for (Engine::World::MeshRenderer* renderer :
         GetGameObject()->GetComponentsInChildren<Engine::World::MeshRenderer>(true))
    {
        block.SetFloat(m_ColourOffset, row);
        renderer->SetPropertyBlock(block);
    }
}

void Person::SetNavAgentEnabled(bool enabled)
{
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetEnabled(enabled);
}

void Person::OnWorldSelect()
{
    // A VIP parent is tried before a helicopter one; a person under neither returns before the
    // camera is moved.
    if (VIP* vip = GetComponentInParent<VIP>(true))
        vip->SelectScreen();
    else if (HelicopterVIP* helicopter = GetComponentInParent<HelicopterVIP>(true))
        helicopter->SelectScreen();
    else
        return;
    if (CameraFocus* focus = m_CameraFocus.Get())
        focus->Focus(0.0f);
}
