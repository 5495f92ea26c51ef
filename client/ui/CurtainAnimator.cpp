/*
 * Plays a curtain trigger and reports its end by time, through one stored callback that all
 * running routines share.
 */
#include "ui/CurtainAnimator.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"

#include <cstdint>
#include <utility>

void CurtainAnimator::Trigger(std::function<void()> onComplete, bool isOpen)
{
    // A callback still waiting from an earlier Trigger is replaced here and never called.
    m_OnAnimComplete = std::move(onComplete);
    StartCoroutine(WaitForCurtain(isOpen ? OPEN : CLOSE));
}

void CurtainAnimator::TriggerClosed()
{
    StartCoroutine(WaitForCurtain(CLOSED));
}

Engine::Coroutine CurtainAnimator::WaitForCurtain(AnimationKey trigger)
{
    // Without an animator only the trigger is skipped; the waits and the callback still follow.
    if (Engine::Animator* animator = m_CurtainAnimator.Get())
        animator->SetTrigger(static_cast<std::int32_t>(trigger));
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    const Engine::AnimationClip* clip = trigger == CLOSED ? m_CurtainClosedAnim.Get() : m_CurtainAnim.Get();
    co_await Engine::WaitForSeconds{clip != nullptr ? clip->GetLength() : 0.0F};
    if (m_OnAnimComplete)
    {
        // The exchange leaves the member empty, so HasPendingCallback is already false inside the
        // callback, and the local copy stays alive even if the callback calls Trigger again.
        const std::function<void()> onComplete = std::exchange(m_OnAnimComplete, nullptr);
        onComplete();
    }
}

void CurtainAnimator::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CurtainAnimator>("CurtainAnimator")
        .Field("m_CurtainAnimator", &CurtainAnimator::m_CurtainAnimator)
        .Field("m_CurtainAnim", &CurtainAnimator::m_CurtainAnim)
        .Field("m_CurtainClosedAnim", &CurtainAnimator::m_CurtainClosedAnim);
}
