/*
 * Shows the toast and hands its lifetime to a coroutine that destroys the object; m_Playing is
 * never reset, so one instance plays once.
 */
#include "ui/TextPopToaster.h"

#include "ui/UIAnimator.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

const AnimationKey TextPopToaster::POP{"StationCompleteTextPop"};

void TextPopToaster::Play()
{
    if (m_Playing)
        return;
    m_Playing = true;
    if (Engine::UI::Text* text = m_Text.Get())
        text->GetGameObject()->SetActive(true);
    // m_PopTime is only the fallback: an animator's clip length replaces it.
    float seconds = m_PopTime;
    if (UIAnimator* animator = m_UIAnimator.Get())
    {
        animator->PlayAnim(POP);
        seconds = animator->GetAnimTime(POP);
    }
    StartCoroutine(PopAndDestroy(seconds));
}

Engine::Coroutine TextPopToaster::PopAndDestroy(float seconds)
{
    co_await Engine::WaitForSeconds{seconds};
    Engine::Destroy(GetGameObject());
}
