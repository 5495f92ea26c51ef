/*
 * Replays one animation state at random intervals: Awake finds the animator and hashes the state
 * name, then Update counts a timer down and restarts the state whenever it runs out.
 */
#include "simulation/DecorationAnimationPlayer.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"
#include "Engine/Time.h"

void DecorationAnimationPlayer::Awake()
{
    if (m_animator.Get() == nullptr)
        m_animator = GetComponentInChildren<Engine::Animator>(true);
    // Hashed once, so a later change of m_stateName does not change what plays.
    m_stateHash = Engine::Animator::StringToHash(m_stateName);
}

void DecorationAnimationPlayer::SetToggle(bool on)
{
    if (m_hasToggle)
        m_toggleOn = on;
}

void DecorationAnimationPlayer::Update()
{
    // Returning before the countdown freezes the timer, so a player switched on again finishes its
    // remaining wait.
    if (m_stateName.empty() || (m_hasToggle && !m_toggleOn))
        return;
    timer -= Engine::Time::GetDeltaTime();
    if (timer > 0.0f)
        return;
    if (Engine::Animator* animator = m_animator.Get())
        animator->Play(m_stateHash, -1, 0.0f);
    timer = Engine::Random::Range(minTime, maxTime);
}

void DecorationAnimationPlayer::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DecorationAnimationPlayer>("DecorationAnimationPlayer")
        .Field("m_stateName", &DecorationAnimationPlayer::m_stateName)
        .Field("minTime", &DecorationAnimationPlayer::minTime)
        .Field("maxTime", &DecorationAnimationPlayer::maxTime)
        .Field("m_hasToggle", &DecorationAnimationPlayer::m_hasToggle)
        .Field("m_toggleOn", &DecorationAnimationPlayer::m_toggleOn)
        .Field("m_animator", &DecorationAnimationPlayer::m_animator);
}
