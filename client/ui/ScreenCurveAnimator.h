#pragma once

// ScreenCurveAnimator: the shared motion of the older screen transitions. PushIn and PopOut start
// their curve (ignored while a curve plays): the timer and the length become the time of the curve's
// last key and the first key's value is applied at once. Each frame the timer runs down (real or game
// time); at 0 the screen hears OnPushIn (push-in curve) or OnPopOut (pop-out curve), then the value at
// (length - timer) is applied. The screen framework itself animates screens with their UIAnimator and
// does not drive these components.

#include "ui/IScreenAnimator.h"

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/WeakRef.h"

class AnimationCurveObject;
class ScreenBase;

class ScreenCurveAnimator : public Engine::Behaviour, public IScreenAnimator
{
public:
    bool IsAnimating() const override { return m_Timer > 0.0f; }
    void PushIn() override;
    void PopOut() override;

    void SetCurves(ScreenBase* screen, AnimationCurveObject* pushIn, AnimationCurveObject* popOut);
    void SetUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }

protected:
    ScreenCurveAnimator() = default;
    void Update() override;
    // Writes a curve value to the object.
    virtual void ApplyValue(float value) = 0;

    template <class T> static Engine::TypeBuilder<T>& RegisterCurveFields(Engine::TypeBuilder<T>&& builder)
    {
        return builder.Field("m_ScreenBase", &ScreenCurveAnimator::m_ScreenBase)
            .Field("m_PushInCurve", &ScreenCurveAnimator::m_PushInCurve)
            .Field("m_PopOutCurve", &ScreenCurveAnimator::m_PopOutCurve)
            .Field("m_UnscaledTime", &ScreenCurveAnimator::m_UnscaledTime);
    }

private:
    void Start(AnimationCurveObject* curve);

    Engine::WeakRef<ScreenBase> m_ScreenBase;
    Engine::WeakRef<AnimationCurveObject> m_PushInCurve;
    Engine::WeakRef<AnimationCurveObject> m_PopOutCurve;
    bool m_UnscaledTime = false;
    Engine::WeakRef<AnimationCurveObject> m_CurrentCurve;
    float m_TimeLength = 0.0f;
    float m_Timer = 0.0f;
};
