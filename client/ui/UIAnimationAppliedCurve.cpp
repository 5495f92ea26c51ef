/*
 * Binds a property and one curve to the object that the property finds on a transform, then writes
 * the curve's value to it on request. The lookup happens once, in the constructor, so Interpolate
 * does not search the hierarchy again.
 */
#include "ui/UIAnimationAppliedCurve.h"

#include "ui/AnimationCurveObject.h"
#include "ui/AnimationCurveReferenceObject.h"
#include "ui/UIAnimationProperty.h"

#include "Engine/Transform.h"

UIAnimationAppliedCurve::UIAnimationAppliedCurve(UIAnimationProperty* property, AnimationCurveObject* curve,
                                                 Engine::Transform* target)
    : m_Property(property), m_Curve(curve),
      m_Object(property != nullptr && target != nullptr ? property->GetObject(target) : nullptr)
{
}

UIAnimationAppliedCurve::UIAnimationAppliedCurve(UIAnimationProperty* property,
                                                 AnimationCurveReferenceObject* curveReference,
                                                 Engine::Transform* target)
    : m_Property(property), m_CurveReference(curveReference),
      m_Object(property != nullptr && target != nullptr ? property->GetObject(target) : nullptr)
{
}

bool UIAnimationAppliedCurve::Valid() const
{
    return m_Property.Get() != nullptr && m_Object.Get() != nullptr &&
           (m_Curve.Get() != nullptr || m_CurveReference.Get() != nullptr);
}

void UIAnimationAppliedCurve::Interpolate(float t) const
{
    const UIAnimationProperty* property = m_Property.Get();
    Engine::Object* target = m_Object.Get();
    // Checked on each call because the references are weak and may have expired since
    // construction.
    if (property == nullptr || target == nullptr)
    {
        return;
    }
    if (const AnimationCurveObject* curve = m_Curve.Get())
    {
        property->Apply(target, curve->Evaluate(t));
    }
    else if (const AnimationCurveReferenceObject* reference = m_CurveReference.Get())
    {
        // Each constructor sets just one kind of curve, so this branch serves objects built from a
        // curve reference.
        property->Apply(target, reference->Evaluate(t));
    }
}
