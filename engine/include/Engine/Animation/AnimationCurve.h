#pragma once
// AnimationCurve: a float curve over time made of keyframes, each with a time, a value, in and out
// tangents (slopes, value per second) and optional in and out weights. Between two keys the value is
// a cubic Hermite of the two values and tangents; a weighted side makes that segment a cubic Bezier
// whose control point sits at weight x the segment's length (the default weight 1/3 gives the same
// curve as the Hermite). An infinite (or NaN) out tangent of a key, or in tangent of the next, holds
// the first key's value over the segment: a step. Outside the keys' range the pre- and post-wrap
// modes apply: Clamp holds the end value, Loop repeats the curve, PingPong repeats it back and forth.
//
//   Engine::AnimationCurve fade = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, 1.0f);
//   float alpha = fade.Evaluate(0.15f);          // 0.5
//   float length = fade.GetEndTime();             // 0.3: callers take the last key's time as length
//   Engine::AnimationCurve bob({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
//   bob.SetPostWrapMode(Engine::WrapMode::Loop);
//
// Rules for bad input: a curve without keys evaluates to 0; a single key gives its value everywhere;
// keys are kept sorted by time (a key at a time that already has one replaces nothing: AddKey answers
// -1); a NaN time evaluates as the first key's time and an infinite one as the nearer end. Given
// finite keys the result is always finite (values beyond the float range are clamped to it).
//
// In files (a field of type AnimationCurve) a curve is either an array of keys or an object
//   {"keys": [...], "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// and a key is [time, value], [time, value, inTangent, outTangent],
// [time, value, inTangent, outTangent, inWeight, outWeight] (both sides weighted) or an object with
// "time", "value", "inTangent", "outTangent", "inWeight", "outWeight", "weightedMode" ("None", "In",
// "Out", "Both"). A tangent may be written "Infinity" or "-Infinity" for a step.

#include "Engine/FieldTraits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
enum class WrapMode
{
    Clamp,
    Loop,
    PingPong,
};

// Which sides of a key use their weight; unweighted sides act as weight 1/3.
enum class WeightedMode : std::uint8_t
{
    None = 0,
    In = 1,
    Out = 2,
    Both = 3,
};

struct Keyframe
{
    static constexpr float DefaultWeight = 1.0f / 3.0f;

    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
    float InWeight = DefaultWeight;
    float OutWeight = DefaultWeight;
    WeightedMode Mode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : Time(time), Value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent)
    {
    }
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    // The keys sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From (t0, v0) to (t1, v1) in a straight line (tangents set to the slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends (smooth start and stop).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Inserts the key in time order; answers its index, or -1 when a key already has that time or the
    // time is not finite (nothing changes then).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at index and re-sorts; answers its new index, or -1 for a bad index or a time
    // taken by another key.
    int MoveKey(int index, const Keyframe& key);
    // False for a bad index.
    bool RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& GetKeys() const { return m_Keys; }
    // Number of keys.
    int GetLength() const { return static_cast<int>(m_Keys.size()); }
    // Time of the first and of the last key; 0 without keys.
    float GetStartTime() const;
    float GetEndTime() const;

    WrapMode GetPreWrapMode() const { return m_PreWrapMode; }
    void SetPreWrapMode(WrapMode mode) { m_PreWrapMode = mode; }
    WrapMode GetPostWrapMode() const { return m_PostWrapMode; }
    void SetPostWrapMode(WrapMode mode) { m_PostWrapMode = mode; }

private:
    // Each segment between two keys as a polynomial in its normalised time s (0 at its start, 1 at its
    // end), made when the keys change, so that an evaluation touches only the curve and its segments.
    struct Segment
    {
        double Start = 0.0;
        double InverseSpan = 0.0;
        // ((V[0] s + V[1]) s + V[2]) s + V[3]: the Hermite, or a step's constant; for a weighted
        // segment the Bezier value in its parameter u.
        double V[4] = {};
        // Index into m_Beziers for a weighted segment, else -1.
        int Bezier = -1;
    };
    // A weighted segment's Bezier time in its parameter u, ((X[0] u + X[1]) u + X[2]) u from 0 to 1,
    // and at each sixteenth of the time the parameter and its slope per sixteenth, from which the
    // parameter between them is interpolated (and, where that is not close enough, searched).
    struct BezierTime
    {
        double X[3] = {};
        float U[17] = {};
        float D[17] = {};
    };
    void RebuildSegments();
    double EvaluateSegment(const Segment& segment, double time) const;

    std::vector<Keyframe> m_Keys;
    std::vector<Segment> m_Segments;
    std::vector<BezierTime> m_Beziers;
    double m_StartTime = 0.0;
    double m_EndTime = 0.0;
    float m_FirstValue = 0.0f;
    float m_LastValue = 0.0f;
    WrapMode m_PreWrapMode = WrapMode::Clamp;
    WrapMode m_PostWrapMode = WrapMode::Clamp;
};

template <> struct FieldTraits<AnimationCurve>
{
    static bool Read(const FieldValue& value, AnimationCurve& out, FieldReadContext& context,
                     std::string& error);
    static void Remap(AnimationCurve&, const ObjectRemap&) {}
};

// "Clamp", "Loop", "PingPong" (or 0, 1, 2).
template <> struct FieldTraits<WrapMode>
{
    static bool Read(const FieldValue& value, WrapMode& out, FieldReadContext& context, std::string& error);
    static void Remap(WrapMode&, const ObjectRemap&) {}
};
} // namespace Engine
