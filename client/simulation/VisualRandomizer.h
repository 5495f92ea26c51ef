#pragma once

// VisualRandomizer: a random colour row for a template object, written at creation through one
// property block shared by every randomizer: a person gets one row on all its parts, a vehicle a
// row per part.

#include "Engine/Behaviour.h"

namespace Engine::World
{
class MaterialPropertyBlock;
}

class VisualRandomizer : public Engine::Behaviour
{
public:
    enum class EPrefabType : int
    {
        Vehicle = 0,
        Person = 1,
    };

    // The shader property "_uvOffset".
    static int m_ColourOffset();
    // The block every randomizer shares; made on first use.
    static Engine::World::MaterialPropertyBlock& ms_Prop();

    // Registers the component type "VisualRandomizer" and its fields for prefab files.
    static void RegisterType();

    EPrefabType m_PrefabType = EPrefabType::Person;

protected:
    void Awake() override;
};
