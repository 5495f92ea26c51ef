#pragma once

// BobUpDown: bobs an object up and down between its height at enabling and 2 x delta above it:
// y = start y + delta x (1 - cos(game time x speed)), speed in radians per second. x and z stay those
// of the enabling time; disabling puts the object back at its start (when enabling found it).

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}

class BobUpDown final : public Engine::Behaviour
{
public:
    // Registers the component type "BobUpDown".
    static void RegisterType();

    // Half of the bob height.
    float delta = 0.0F;
    // Radians per second.
    float speed = 0.0F;
    Engine::WeakRef<Engine::GameObject> BobMe;
    Engine::Vector3 startPos;
    Engine::Vector3 currentPos;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // startPos was taken from BobMe at the last enable.
    bool m_HasStart = false;
};
