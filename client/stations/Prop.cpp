/*
 * Exposes the prop's object reference and its two arm rotations to scene and prefab files by name.
 */
#include "stations/Prop.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void Prop::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Prop>("Prop")
        .Field("m_Prop", &Prop::m_Prop)
        .Field("m_LeftArmRotation", &Prop::m_LeftArmRotation)
        .Field("m_RightArmRotation", &Prop::m_RightArmRotation);
}
