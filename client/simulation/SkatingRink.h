#pragma once

// SkatingRink: its skaters circle out of step: skater i of n starts "Skate" on layer 0 at normalised
// time i / n.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Animator;
}

class SkatingRink : public Engine::Behaviour
{
public:
    static void RegisterType();

    std::vector<Engine::WeakRef<Engine::Animator>> m_animators;

protected:
    void Start() override;

private:
    static const std::int32_t SKATE_HASH;
};
