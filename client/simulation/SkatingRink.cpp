/*
 * Starts the same looping state on each skater's animator with a different phase, so they do not
 * move in unison.
 */
#include "simulation/SkatingRink.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"

const std::int32_t SkatingRink::SKATE_HASH = Engine::Animator::StringToHash("Skate");

void SkatingRink::Start()
{
    const std::size_t count = m_animators.size();
    // An empty slot still counts, so the others keep their phase: four slots start at 0, 0.25, 0.5
    // and 0.75. An empty list never reaches the division.
    for (std::size_t i = 0; i < count; ++i)
        if (Engine::Animator* animator = m_animators[i].Get())
            animator->Play(SKATE_HASH, 0, static_cast<float>(i) / static_cast<float>(count));
}

void SkatingRink::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SkatingRink>("SkatingRink")
        .Field("m_animators", &SkatingRink::m_animators);
}
