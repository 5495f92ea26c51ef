/*
 * Finds the object shown at a given time by scanning neighbouring keyframes, and registers the
 * keyframe struct and its asset.
 */
#include "ui/AnimationCurveReferenceObject.h"

#include "Engine/ComponentRegistry.h"

ENGINE_STRUCT_FIELDS(AnimationCurveReferenceObject::ReferenceKeyframe)

Engine::Object* AnimationCurveReferenceObject::Evaluate(float time) const
{
    if (m_Keyframes.empty())
    {
        return nullptr;
    }
    // Each pair covers a half-open span. With keys at 0, 0.5 and 1, time 0.5 fails the first pair
    // and matches the second. The scan relies on keys in ascending time.
    for (std::size_t i = 1; i < m_Keyframes.size(); ++i)
    {
        if (m_Keyframes[i - 1].m_Time <= time && time < m_Keyframes[i].m_Time)
        {
            return m_Keyframes[i - 1].m_Reference.Get();
        }
    }
    return m_Keyframes.back().m_Reference.Get();
}

void AnimationCurveReferenceObject::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<ReferenceKeyframe>(
        "AnimationCurveReferenceObject.ReferenceKeyframe")
        .Field("m_Time", &ReferenceKeyframe::m_Time)
        .Field("m_Reference", &ReferenceKeyframe::m_Reference);
    Engine::ComponentRegistry::RegisterAsset<AnimationCurveReferenceObject>("AnimationCurveReferenceObject")
        .Field("m_Keyframes", &AnimationCurveReferenceObject::m_Keyframes);
}
