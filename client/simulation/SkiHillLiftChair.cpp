/*
 * Plays the chair's loop, reports how far round it is, and switches its riders on or off as one
 * group. The cached m_enabled makes repeated requests cheap, which matters because the hill
 * repeats them on each tick.
 */
#include "simulation/SkiHillLiftChair.h"

#include "simulation/Person.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <algorithm>
#include <cmath>

const std::int32_t SkiHillLiftChair::LOOP_HASH = Engine::Animator::StringToHash("Loop");

void SkiHillLiftChair::Awake()
{
    if (m_animator.Get() == nullptr)
        m_animator = GetComponentInChildren<Engine::Animator>(true);
    // One active rider is enough for the chair to count as showing its riders.
    m_enabled = std::any_of(m_skiers.begin(), m_skiers.end(),
                            [](const Engine::WeakRef<Person>& ref)
                            { return ref.Get() != nullptr && ref.Get()->GetGameObject()->GetActiveSelf(); });
}

void SkiHillLiftChair::PlayAnim(float offset)
{
    if (Engine::Animator* animator = m_animator.Get())
        animator->Play(LOOP_HASH, 0, offset);
}

float SkiHillLiftChair::GetAnimProgrss() const
{
    const Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr)
        return 0.0f;
    const float time = animator->GetCurrentAnimatorStateInfo(0).NormalizedTime;
    // Whole loops are cut off, so 3.25 becomes 0.25. Using floor keeps the result from going
    // negative: -0.25 gives 0.75.
    return time - std::floor(time);
}

void SkiHillLiftChair::EnableSkiers(bool enabled)
{
    // Without this exit the riders would get new looks on each tick near the bottom of the loop,
    // instead of once per appearance.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    for (const Engine::WeakRef<Person>& ref : m_skiers)
    {
        Person* rider = ref.Get();
        if (rider == nullptr)
            continue;
        // The rider is made active first, and its visuals are set up only when it is being shown.
        rider->GetGameObject()->SetActive(enabled);
        if (enabled)
            rider->InitVisuals();
    }
}

void SkiHillLiftChair::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SkiHillLiftChair>("SkiHillLiftChair")
        .Field("m_skiers", &SkiHillLiftChair::m_skiers)
        .Field("m_animator", &SkiHillLiftChair::m_animator);
}
