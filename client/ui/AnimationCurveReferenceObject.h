#pragma once

// AnimationCurveReferenceObject: an asset holding a stepped curve of object references (in the game,
// sprites): each keyframe's object is shown from its time until the next keyframe's time; there is no
// blending. A time at or after the last key, before the first key, or on a single keyframe gives the
// last keyframe's object.
//
//   {"type": "AnimationCurveReferenceObject",
//    "fields": {"m_Keyframes": [{"m_Time": 0, "m_Reference": {"resource": "ui/sprites/A"}},
//                               {"m_Time": 0.5, "m_Reference": {"resource": "ui/sprites/B"}}]}}

#include "Engine/DataAsset.h"
#include "Engine/WeakRef.h"

#include <vector>

class AnimationCurveReferenceObject : public Engine::DataAsset
{
public:
    struct ReferenceKeyframe
    {
        float m_Time = 0.0f;
        Engine::WeakRef<Engine::Object> m_Reference;
    };

    int length() const { return static_cast<int>(m_Keyframes.size()); }
    const std::vector<ReferenceKeyframe>& keys() const { return m_Keyframes; }
    // The step lookup above; null without keyframes (an unsupported asset) or for a destroyed object.
    Engine::Object* Evaluate(float time) const;

    void SetKeyframes(std::vector<ReferenceKeyframe> keyframes) { m_Keyframes = std::move(keyframes); }

    // Registers the asset type "AnimationCurveReferenceObject", its field and the keyframe struct.
    static void RegisterType();

private:
    std::vector<ReferenceKeyframe> m_Keyframes;
};
