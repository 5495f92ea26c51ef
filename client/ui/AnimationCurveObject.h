#pragma once

// AnimationCurveObject: an asset holding one float keyframe curve (times in seconds). The time of its
// last key is the length of the motion it drives, for every user: UI animation clips, the fade, screen
// transitions and list items.
//
//   {"type": "AnimationCurveObject", "fields": {"m_AnimationCurve": [[0, 0, 0, 3], [0.25, 1, 0, 0]]}}
//   float length = curve->keys()[curve->length() - 1].Time;
//   float alpha = curve->Evaluate(0.1f);
//
// A curve asset without keys is not supported: it evaluates to 0 and has length 0.

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/DataAsset.h"

#include <vector>

class AnimationCurveObject : public Engine::DataAsset
{
public:
    AnimationCurveObject() = default;
    explicit AnimationCurveObject(Engine::AnimationCurve curve) : m_AnimationCurve(std::move(curve)) {}

    // Number of keys.
    int length() const { return m_AnimationCurve.GetLength(); }
    const std::vector<Engine::Keyframe>& keys() const { return m_AnimationCurve.GetKeys(); }
    float Evaluate(float time) const { return m_AnimationCurve.Evaluate(time); }
    // The time of the last key (0 without keys).
    float Length() const { return m_AnimationCurve.GetEndTime(); }

    const Engine::AnimationCurve& GetCurve() const { return m_AnimationCurve; }
    void SetCurve(Engine::AnimationCurve curve) { m_AnimationCurve = std::move(curve); }

    // A new asset over a curve (owned by the runtime).
    static AnimationCurveObject* Create(Engine::AnimationCurve curve);

    // Registers the asset type "AnimationCurveObject" and its field for asset files.
    static void RegisterType();

private:
    Engine::AnimationCurve m_AnimationCurve;
};
