#include "tutorials/TipsToaster.h"

#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <utility>

const AnimationKey TipsToaster::FADE_IN{"Fade In"};
const AnimationKey TipsToaster::FADE_OUT{"Fade Out"};

void TipsToaster::Refresh(const std::string& context, std::int64_t index, bool skipDelay)
{
    StopAllCoroutines();
    m_Context = context;
    m_Index = index;
    Hide();
    if (!TipsManager::IsEnabled() || !IsActiveAndEnabled())
        return;
    StartCoroutine(DelayedShow(skipDelay ? 0.0f : SHOW_DELAY));
}

void TipsToaster::OnClick()
{
    StopAllCoroutines();
    Fade(false, {});
}

void TipsToaster::Hide()
{
    if (UIAnimator* animator = m_ButtonAnimator.Get())
        if (auto* group = animator->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>())
        {
            group->SetAlpha(0.0f);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(false, true);
}

Engine::Coroutine TipsToaster::DelayedShow(float delay)
{
    co_await Engine::WaitForSeconds{delay};
    TipsManager* tips = TipsManager::Instance();
    if (tips == nullptr)
        co_return;
    if (!ShowTip(tips->GetNextDynamicTip(m_Context, m_Index, false)))
        co_return;
    Fade(true,
         [this]
         {
             if (IsActiveAndEnabled())
                 StartCoroutine(HideTimer());
         });
}

Engine::Coroutine TipsToaster::HideTimer()
{
    co_await Engine::WaitForSeconds{static_cast<float>(TipsManager::DisplayTime())};
    Fade(false, {});
}

bool TipsToaster::ShowTip(const TipsManager::TipInfo& tip)
{
    if (tip.locKey.empty())
        return false;
    if (Engine::UI::Text* info = m_Info.Get())
        info->SetText(LocalizationManager::Get(tip.locKey));
    return true;
}

void TipsToaster::Fade(bool fadeIn, std::function<void()> done)
{
    const bool clickable = fadeIn && !m_IsStatic;
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(clickable, true);
    UIAnimator* animator = m_ButtonAnimator.Get();
    if (animator == nullptr)
    {
        if (done)
            done();
        return;
    }
    if (auto* group = animator->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>())
        group->SetBlocksRaycasts(clickable);
    if (!animator->PlayAnim(fadeIn ? FADE_IN : FADE_OUT, std::move(done)))
        Hide();
}

void TipsToaster::RegisterType()
{
    RegisterToasterFields<TipsToaster>(
        Engine::ComponentRegistry::RegisterComponent<TipsToaster>("TipsToaster"));
    Engine::UI::EventMethodRegistry::Register<TipsToaster>("OnClick", &TipsToaster::OnClick);
}
