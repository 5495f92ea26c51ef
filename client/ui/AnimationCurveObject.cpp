/*
 * Builds curve assets in code and registers the field through which asset files fill the same
 * curve.
 */
#include "ui/AnimationCurveObject.h"

#include "Engine/ComponentRegistry.h"

AnimationCurveObject* AnimationCurveObject::Create(Engine::AnimationCurve curve)
{
    AnimationCurveObject* asset = Engine::DataAsset::Create<AnimationCurveObject>();
    // Taken by value, the curve is moved here instead of being copied again.
    asset->m_AnimationCurve = std::move(curve);
    return asset;
}

void AnimationCurveObject::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<AnimationCurveObject>("AnimationCurveObject")
        .Field("m_AnimationCurve", &AnimationCurveObject::m_AnimationCurve);
}
