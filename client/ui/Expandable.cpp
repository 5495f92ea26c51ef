/*
 * Animates a panel's height between closed and open by running a countdown along a curve. Begin
 * picks the curve and loads the timer, UpdateExpandable runs it down and SetHeight turns the
 * curve's value into a size. A nonzero m_OpenTimer marks a running transition, and a request made
 * meanwhile waits in m_Pending.
 */
#include "ui/Expandable.h"

#include "ui/AnimationCurveObject.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

float Expandable::Fraction(float normalizedTime) const
{
    if (const AnimationCurveObject* curve = m_CurrentCurve.Get())
    {
        return curve->Evaluate(normalizedTime);
    }
    // Without a curve, any time gives the end value of the current state, so m_Open must be set
    // before this is called.
    return m_Open ? 1.0f : 0.0f;
}

void Expandable::Begin(bool open)
{
    m_Open = open;
    m_CurrentCurve = open ? m_OpenCurve.Get() : m_CloseCurve.Get();
    // Until this is first set, SetOpen with the state already held leaves the height untouched.
    m_HasCurrent = true;
    const AnimationCurveObject* curve = m_CurrentCurve.Get();
    m_OpenTime = curve != nullptr ? curve->Length() : 0.0f;
    m_OpenTimer = m_OpenTime;
    if (!(m_OpenTimer > 0.0f))
    {
        m_OpenTimer = 0.0f;
        SetHeight(Fraction(1.0f));
    }
}

void Expandable::Open(bool open)
{
    if (m_OpenTimer != 0.0f)
    {
        // Started when the running transition ends (or forgotten when it is written back).
        m_Pending = open;
        return;
    }
    if (open != m_Open)
    {
        Begin(open);
    }
}

void Expandable::SetOpen(bool open)
{
    // Drops a queued request, which would otherwise undo this state later.
    m_Pending.reset();
    if (open != m_Open)
    {
        m_OpenTimer = 0.0f;
        Begin(open);
    }
    if (m_HasCurrent)
    {
        m_OpenTimer = 0.0f;
        SetHeight(Fraction(1.0f));
    }
}

bool Expandable::UpdateExpandable()
{
    if (!(m_OpenTimer > 0.0f))
    {
        return false;
    }
    const float dt = m_UnscaledTime ? Engine::Time::GetUnscaledDeltaTime() : Engine::Time::GetDeltaTime();
    m_OpenTimer = std::max(m_OpenTimer - dt, 0.0f);
    // With a 0.5 s curve, a first step of 0.1 s leaves 0.4 and evaluates at 0.2; the clamp above
    // makes the last step evaluate at exactly 1.
    SetHeight(Fraction(1.0f - m_OpenTimer / m_OpenTime));
    if (m_OpenTimer == 0.0f && m_Pending.has_value())
    {
        const bool next = *m_Pending;
        m_Pending.reset();
        if (next != m_Open)
        {
            Begin(next);
        }
    }
    return true;
}

void Expandable::SetHeight(float fraction)
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (rect == nullptr)
    {
        return;
    }
    const Engine::UI::RectTransform* content = m_Content.Get();
    const float contentHeight = content != nullptr ? content->GetHeight() : 0.0f;
    const Engine::Vector2 size = rect->GetSizeDelta();
    // With top buffer 40, content 100, content buffer 10 and fraction 0.5, the height is 95.
    rect->SetSizeDelta({size.x, m_TopBuffer + (contentHeight + m_ContentBuffer) * fraction});
}

void Expandable::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Expandable>("Expandable")
        .Field("m_Open", &Expandable::m_Open)
        .Field("m_Content", &Expandable::m_Content)
        .Field("m_OpenCurve", &Expandable::m_OpenCurve)
        .Field("m_CloseCurve", &Expandable::m_CloseCurve)
        .Field("m_UnscaledTime", &Expandable::m_UnscaledTime)
        .Field("m_TopBuffer", &Expandable::m_TopBuffer)
        .Field("m_ContentBuffer", &Expandable::m_ContentBuffer);
}
