/*
 * Plays one curve at a time against a countdown timer: Start sets it, and Update runs it down,
 * tells the screen at the end and writes the curve's value through ApplyValue.
 */
#include "ui/ScreenCurveAnimator.h"

#include "ui/AnimationCurveObject.h"
#include "ui/ScreenBase.h"

#include "Engine/Time.h"
#include "Engine/Transform.h"

void ScreenCurveAnimator::SetCurves(ScreenBase* screen, AnimationCurveObject* pushIn,
                                    AnimationCurveObject* popOut)
{
    m_ScreenBase = screen;
    m_PushInCurve = pushIn;
    m_PopOutCurve = popOut;
}

void ScreenCurveAnimator::PushIn()
{
    Start(m_PushInCurve.Get());
}

void ScreenCurveAnimator::PopOut()
{
    Start(m_PopOutCurve.Get());
}

void ScreenCurveAnimator::Start(AnimationCurveObject* curve)
{
    // An empty curve is refused too, since front() below needs a key.
    if (m_Timer != 0.0f || curve == nullptr || curve->length() == 0)
    {
        return;
    }
    m_CurrentCurve = curve;
    m_TimeLength = curve->Length();
    m_Timer = m_TimeLength;
    ApplyValue(curve->keys().front().Value);
}

void ScreenCurveAnimator::Update()
{
    if (m_Timer <= 0.0f)
    {
        return;
    }
    const AnimationCurveObject* curve = m_CurrentCurve.Get();
    m_Timer -= m_UnscaledTime ? Engine::Time::GetUnscaledDeltaTime() : Engine::Time::GetDeltaTime();
    if (m_Timer <= 0.0f)
    {
        // Clamped so that the last value is taken at the end: length 0.5, timer 0.01 and step
        // 0.016 give -0.006, then 0 and time 0.5. Start tests for exactly 0, so a negative rest
        // would block later starts.
        m_Timer = 0.0f;
        if (ScreenBase* screen = m_ScreenBase.Get())
        {
            if (curve != nullptr && curve == m_PushInCurve.Get())
            {
                screen->OnPushIn();
            }
            else if (curve != nullptr && curve == m_PopOutCurve.Get())
            {
                screen->OnPopOut();
            }
        }
    }
    if (curve != nullptr)
    {
        ApplyValue(curve->Evaluate(m_TimeLength - m_Timer));
    }
}
