#pragma once

// UIAnimationAppliedCurve: one curve of a clip bound to its target: the property asset, the float or
// object curve, and the target the property found on the driven object when the state was built. The
// float curve wins when both are given. Valid when the property, the target and a curve are all there.

#include "Engine/WeakRef.h"

namespace Engine
{
class Object;
class Transform;
} // namespace Engine
class AnimationCurveObject;
class AnimationCurveReferenceObject;
class UIAnimationProperty;

class UIAnimationAppliedCurve
{
public:
    UIAnimationAppliedCurve(UIAnimationProperty* property, AnimationCurveObject* curve,
                            Engine::Transform* target);
    UIAnimationAppliedCurve(UIAnimationProperty* property, AnimationCurveReferenceObject* curveReference,
                            Engine::Transform* target);

    bool Valid() const;
    // Writes the curve's value at t (seconds) to the target; nothing when a part has gone.
    void Interpolate(float t) const;

    Engine::Object* GetTarget() const { return m_Object.Get(); }

private:
    Engine::WeakRef<UIAnimationProperty> m_Property;
    Engine::WeakRef<AnimationCurveObject> m_Curve;
    Engine::WeakRef<AnimationCurveReferenceObject> m_CurveReference;
    Engine::WeakRef<Engine::Object> m_Object;
};
