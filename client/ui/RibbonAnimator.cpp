/*
 * Plays a ribbon cut and reports when it is over. Trigger stores the callback and plays the UI
 * animator's state, whose completion leads through RibbonIn to the WaitForRibbon coroutine; that
 * one fires the ribbon's trigger, waits and calls back.
 */
#include "ui/RibbonAnimator.h"

#include "core/SceneObjectExtension.h"
#include "ui/UIAnimator.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <cstdint>
#include <utility>

void RibbonAnimator::Start()
{
    if (UIAnimator* animator = m_UIAnimator.Get())
        animator->BeginAnim(CUT);
}

void RibbonAnimator::Trigger(std::function<void()> onComplete)
{
    // Stored before anything plays, as WaitForRibbon reads it at the end; a new Trigger replaces a
    // callback still pending.
    m_OnAnimComplete = std::move(onComplete);
    UIAnimator* animator = m_UIAnimator.Get();
    if (animator != nullptr && animator->PlayAnim(CUT, [this] { RibbonIn(); }))
        return;
    Engine::Debug::LogWarning("RibbonAnimator " + SceneObjectExtension::GetPath(GetTransform()) +
                              " has no UI state \"Cut\": the ribbon is cut at once");
    RibbonIn();
}

void RibbonAnimator::RibbonIn()
{
    StartCoroutine(WaitForRibbon());
}

Engine::Coroutine RibbonAnimator::WaitForRibbon()
{
    if (Engine::Animator* ribbon = m_RibbonAnimator.Get())
        ribbon->SetTrigger(static_cast<std::int32_t>(CUT));
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    const Engine::AnimationClip* clip = m_CutClip.Get();
    // Without a clip the wait is 0 seconds, after the two frames above.
    co_await Engine::WaitForSeconds{clip != nullptr ? clip->GetLength() : 0.0F};
    if (m_OnAnimComplete)
    {
        // The member is emptied before the call, so a callback that calls Trigger again keeps the
        // new one it stores.
        const std::function<void()> onComplete = std::exchange(m_OnAnimComplete, nullptr);
        onComplete();
    }
}

void RibbonAnimator::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<RibbonAnimator>("RibbonAnimator")
        .Field("m_UIAnimator", &RibbonAnimator::m_UIAnimator)
        .Field("m_RibbonAnimator", &RibbonAnimator::m_RibbonAnimator)
        .Field("m_CutClip", &RibbonAnimator::m_CutClip);
}
