/*
 * Shows one toast whose life is a chain of coroutines and fade callbacks. Refresh cancels the
 * running coroutines, hides the toast and starts a delayed show; from there a static toast rotates
 * through its shuffled list until stopped, and a dynamic toast shows one tip, waits and fades out.
 * Two animators split the work: one fades the whole toast, the other only the content between
 * static tips. Each display timer is started by the callback handed to a fade-in.
 */
#include "tutorials/TipsToaster.h"

#include "ui/AnimatedButton.h"
#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIGradient.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <utility>

const AnimationKey TipsToaster::FADE_IN{"Fade In"};
const AnimationKey TipsToaster::FADE_OUT{"Fade Out"};

void TipsToaster::Refresh(const std::string& context, std::int64_t index, bool skipDelay)
{
    // Otherwise a delayed show or rotation from the last context could still bring its tip up
    // after Hide.
    StopAllCoroutines();
    m_Context = context;
    m_Index = index;
    // Hidden before the checks, so a toast whose tips are now switched off does not stay on
    // screen.
    Hide();
    if (!TipsManager::IsEnabled() || !IsActiveAndEnabled())
        return;
    if (m_IsStatic)
    {
        TipsManager* tips = TipsManager::Instance();
        m_StaticTips = tips != nullptr ? tips->GetStaticTips(context) : std::vector<TipsManager::TipInfo>{};
        m_StaticIndex = 0;
    }
    StartCoroutine(DelayedShow(skipDelay ? 0.0f : SHOW_DELAY));
}

void TipsToaster::OnClick()
{
    // Stops the pending HideTimer, which would otherwise fade the toast out a second time.
    StopAllCoroutines();
    Fade(false, true, {});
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
    if (m_IsStatic)
    {
        if (m_StaticTips.empty() || !ShowTip(m_StaticTips[static_cast<std::size_t>(m_StaticIndex)]))
            co_return;
        Fade(true, true,
             [this]
             {
                 if (IsActiveAndEnabled())
                     StartCoroutine(Rotation());
             });
        co_return;
    }
    TipsManager* tips = TipsManager::Instance();
    if (tips == nullptr)
        co_return;
    // Picked after the delay, since picking counts the tip: a Refresh or click that cancels the
    // wait uses up no cap and starts no cool-down.
    if (!ShowTip(tips->GetNextDynamicTip(m_Context, m_Index, false)))
        co_return;
    Fade(true, true,
         [this]
         {
             if (IsActiveAndEnabled())
                 StartCoroutine(HideTimer());
         });
}

Engine::Coroutine TipsToaster::Rotation()
{
    const int count = static_cast<int>(m_StaticTips.size());
    if (count == 0)
        co_return;
    // Advanced before the wait so that the callback finds the next index ready: with three tips, 0
    // goes to 1, then 2, then back to 0.
    m_StaticIndex = (m_StaticIndex + 1) % count;
    co_await Engine::WaitForSeconds{static_cast<float>(TipsManager::DisplayTime())};
    // One tip keeps showing.
    if (count <= 1)
        co_return;
    Fade(false, false,
         [this]
         {
             // A Refresh may have replaced the list during the fade; it resets the index to 0 with
             // it, so an empty list is the one case to catch.
             if (m_StaticTips.empty())
                 return;
             ShowTip(m_StaticTips[static_cast<std::size_t>(m_StaticIndex)]);
             Fade(true, false,
                  [this]
                  {
                      if (IsActiveAndEnabled())
                          StartCoroutine(Rotation());
                  });
         });
}

Engine::Coroutine TipsToaster::HideTimer()
{
    co_await Engine::WaitForSeconds{static_cast<float>(TipsManager::DisplayTime())};
    Fade(false, true, {});
}

bool TipsToaster::ShowTip(const TipsManager::TipInfo& tip)
{
    if (tip.locKey.empty())
        return false;
    if (Engine::UI::Image* icon = m_Icon.Get())
        if (Engine::Sprite* sprite = tip.icon.Get())
            icon->SetSprite(sprite);
    if (Engine::UI::Text* info = m_Info.Get())
    {
        info->SetText(LocalizationManager::Get(tip.locKey));
        if (const ColorObject* color = tip.colorText.Get())
            info->SetColor(color->GetColor());
    }
    if (UIGradient* background = m_Background.Get())
        if (const ColorObject* color = tip.colorBackground.Get())
        {
            // Both ends take the tip's red, green and blue and keep their own alpha.
            const Engine::Color tint = color->GetColor();
            const auto withAlpha = [&](Engine::Color kept) {
                return Engine::Color{tint.r, tint.g, tint.b, kept.a};
            };
            background->SetColors(withAlpha(background->Color1()), withAlpha(background->Color2()),
                                  withAlpha(background->Color3()), withAlpha(background->Color4()));
        }
    return true;
}

void TipsToaster::Fade(bool fadeIn, bool wholeToast, std::function<void()> done)
{
    UIAnimator* animator = wholeToast ? m_ButtonAnimator.Get() : m_ContentAnimator.Get();
    if (wholeToast)
    {
        // Only a dynamic toast fading in takes clicks; a static one lets touches through to what
        // lies below it.
        const bool clickable = fadeIn && !m_IsStatic;
        if (AnimatedButton* button = m_Button.Get())
            button->SetInteractive(clickable, true);
        if (animator != nullptr)
            if (auto* group = animator->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>())
                group->SetBlocksRaycasts(clickable);
    }
    // With nothing to play, the callback still runs, so rotation and the hide timer go on.
    if (animator == nullptr)
    {
        if (done)
            done();
        return;
    }
    // Kept as a copy because done is moved into PlayAnim and cannot be relied on afterwards; the
    // fallback below still has to call it.
    const std::function<void()> then = done;
    if (animator->PlayAnim(fadeIn ? FADE_IN : FADE_OUT, std::move(done)))
        return;
    // Without the state the whole toast stays hidden; the content switches at once.
    if (wholeToast)
        Hide();
    else if (then)
        then();
}

void TipsToaster::RegisterType()
{
    RegisterToasterFields<TipsToaster>(
        Engine::ComponentRegistry::RegisterComponent<TipsToaster>("TipsToaster"));
    Engine::UI::EventMethodRegistry::Register<TipsToaster>("OnClick", &TipsToaster::OnClick);
}
