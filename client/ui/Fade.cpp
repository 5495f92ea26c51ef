#include "ui/Fade.h"

#include "ui/AnimationCurveObject.h"
#include "ui/ScreenBase.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

#include <string>

const AnimationKey Fade::DISMISS{"Dismiss"};

float Fade::Length() const
{
    const AnimationCurveObject* curve = m_FadeCurve.Get();
    return curve != nullptr ? curve->Length() : 0.0f;
}

bool Fade::RaycastTarget() const
{
    if (const Engine::UI::Image* image = m_FadeImage.Get())
    {
        return image->GetRaycastTarget();
    }
    if (const Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
    {
        return group->GetInteractable();
    }
    Engine::Debug::LogError("Fade::RaycastTarget_get: No Image or CanvasGroup");
    return false;
}

void Fade::RaycastTarget(bool value)
{
    if (Engine::UI::Image* image = m_FadeImage.Get())
    {
        image->SetRaycastTarget(value);
        return;
    }
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
    {
        group->SetInteractable(value);
        group->SetBlocksRaycasts(value);
        return;
    }
    Engine::Debug::LogError("Fade::RaycastTarget_set: No Image or CanvasGroup");
}

ScreenBase* Fade::CurrentScreen() const
{
    return m_CurrentScreen.Get();
}

Engine::UI::Image* Fade::FadeImage() const
{
    return m_FadeImage.Get();
}

void Fade::FadeImage(Engine::UI::Image* image)
{
    m_FadeImage = image;
}

void Fade::SetCanvasGroup(Engine::UI::CanvasGroup* group)
{
    m_CanvasGroup = group;
}

void Fade::SetFadeCurve(AnimationCurveObject* curve)
{
    m_FadeCurve = curve;
}

void Fade::SetUIRegister(UIRegister* entry)
{
    m_UIRegister = entry;
}

void Fade::Toggle(ScreenBase* screen)
{
    if (screen == nullptr)
    {
        return;
    }
    bool started = false;
    if (screen != m_CurrentScreen.Get())
    {
        // A new screen becomes active; a fade that was on stays on for it.
        m_CurrentScreen = screen;
        m_ScreenDecidesTouches = true;
        if (!m_OnFlag && screen->ShowFade())
        {
            m_OnFlag = true;
            m_Timer = Length() - m_Timer;
            started = true;
        }
        RaycastTarget(!screen->DisableFadeTouchBlock());
    }
    else
    {
        // The screen is leaving: a fade that is on fades out and goes on catching touches until then.
        if (m_OnFlag)
        {
            m_Timer = Length() - m_Timer;
            started = true;
        }
        else
        {
            RaycastTarget(false);
        }
        m_OnFlag = false;
        m_CurrentScreen = nullptr;
    }
    if (started && m_Timer <= 0.0f)
    {
        Finish();
    }
}

void Fade::Toggle(bool on)
{
    if (on == m_OnFlag)
    {
        return;
    }
    m_OnFlag = on;
    m_Timer = Length() - m_Timer;
    m_ScreenDecidesTouches = false;
    RaycastTarget(false);
    if (m_Timer <= 0.0f)
    {
        Finish();
    }
}

void Fade::Update()
{
    Step(m_UnscaledTime ? Engine::Time::GetUnscaledDeltaTime() : Engine::Time::GetDeltaTime());
}

void Fade::Step(float dt)
{
    if (m_Timer <= 0.0f)
    {
        return;
    }
    m_Timer -= dt;
    if (m_Timer <= 0.0f)
    {
        Finish();
        return;
    }
    SetAlpha(m_FadeValue * CurveValue(m_OnFlag ? Length() - m_Timer : m_Timer));
}

void Fade::Finish()
{
    m_Timer = 0.0f;
    // A fade that is on catches touches unless its screen lets them through. One that ends off
    // catches none, unless the last toggle was a screen's: a screen without a fade that arrived while
    // the fade ran out still wants the touches outside it caught, as it would on a still fade. A fade
    // turned off by Toggle(false) stays clear of touches even with a screen current.
    const ScreenBase* screen = m_CurrentScreen.Get();
    const bool screenCatches = screen == nullptr || !screen->DisableFadeTouchBlock();
    RaycastTarget(m_OnFlag ? screenCatches : screen != nullptr && m_ScreenDecidesTouches && screenCatches);
    SetAlpha(m_FadeValue * CurveValue(m_OnFlag ? Length() : 0.0f));
}

float Fade::CurveValue(float time) const
{
    if (const AnimationCurveObject* curve = m_FadeCurve.Get(); curve != nullptr && curve->length() > 0)
    {
        return curve->Evaluate(time);
    }
    return m_OnFlag ? 1.0f : 0.0f;
}

void Fade::SetAlpha(float alpha)
{
    if (Engine::UI::Image* image = m_FadeImage.Get())
    {
        Engine::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
        return;
    }
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
    {
        group->SetAlpha(alpha);
        return;
    }
    Engine::Debug::LogError("Fade::SetAlpha: No Image or CanvasGroup");
}

void Fade::OnRelease()
{
    ScreenBase* screen = m_CurrentScreen.Get();
    if (screen == nullptr || !screen->FadeDismiss())
    {
        return;
    }
    screen->Close();
    if (UIRegister* entry = m_UIRegister.Get())
    {
        entry->PlayEvent(DISMISS);
    }
}

void Fade::DescribeView(std::map<std::string, std::string>& extra) const
{
    extra["Fade.On"] = m_OnFlag ? "true" : "false";
    extra["Fade.Timer"] = std::to_string(m_Timer);
}

void Fade::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Fade>("Fade")
        .Field("m_CanvasGroup", &Fade::m_CanvasGroup)
        .Field("m_FadeImage", &Fade::m_FadeImage)
        .Field("m_FadeValue", &Fade::m_FadeValue)
        .Field("m_FadeCurve", &Fade::m_FadeCurve)
        .Field("m_UnscaledTime", &Fade::m_UnscaledTime)
        .Field("m_UIRegister", &Fade::m_UIRegister);
}
