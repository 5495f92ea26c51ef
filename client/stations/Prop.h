#pragma once

// Prop: authored data of a hand-held prop (the object and the arm poses it wants); nothing reads it
// at run time.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}

class Prop : public Engine::Behaviour
{
public:
    // Registers the component type "Prop" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_Prop;
    float m_LeftArmRotation = 0.0f;
    float m_RightArmRotation = 0.0f;
};
