/*
 * Evaluates float curves made of keyframes and reads them from field data. Each editing method
 * ends in RebuildSegments, which turns neighbouring key pairs into polynomial coefficients, so
 * Evaluate only has to bring the time into the key range, pick a segment and hand it to
 * EvaluateSegment. Segments with default weights are cubics in normalised time; the others also
 * carry a small table that turns time into a Bezier parameter. The segments, tables, and cached
 * end times and values hold only for the current m_Keys, so code that edits the keys must rebuild
 * before the next evaluation.
 */
#include "Engine/Animation/AnimationCurve.h"

#include "Engine/Debug.h"

#include "EnumNames.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
constexpr std::string_view kWrapNames[] = {"Clamp", "Loop", "PingPong"};
constexpr std::string_view kWeightedNames[] = {"None", "In", "Out", "Both"};

// Compares times alone, so a stable sort keeps keys of equal time in their given order. A NaN time
// would break the ordering that the sort and the binary search rely on, so SetKeys and AddKey drop
// non-finite times before using it.
bool ByTime(const Keyframe& a, const Keyframe& b)
{
    return a.Time < b.Time;
}

// Values beyond the float range are clamped to it (a NaN, possible only from non-finite keys, stays).
float ToFloat(double value)
{
    // The range check comes before the cast because converting an out-of-range double to float is
    // undefined. A NaN fails both comparisons and reaches the cast.
    if (value > static_cast<double>(FLT_MAX))
    {
        return FLT_MAX;
    }
    if (value < -static_cast<double>(FLT_MAX))
    {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

// A weight in [0, 1]; a side that is not weighted (or a NaN weight) acts as 1/3.
double SideWeight(const Keyframe& key, WeightedMode side, float weight)
{
    // The mode is tested as a set of bits, so Both has to contain the bits of In and of Out.
    const bool weighted =
        (static_cast<std::uint8_t>(key.Mode) & static_cast<std::uint8_t>(side)) != 0 && !std::isnan(weight);
    // The clamp keeps the time polynomial monotonic, which the bracketing in SolveParameter needs.
    // RebuildSegments compares the unweighted result with == against the same expression, so the
    // two must stay written alike.
    return weighted ? std::clamp(static_cast<double>(weight), 0.0, 1.0) : 1.0 / 3.0;
}

// The parameter u in [low, high] at which the polynomial ((x[0] u + x[1]) u + x[2]) u equals s, by
// Newton steps kept inside the bracket (bisecting when a step would leave it).
double SolveParameter(const double* x, double s, double low, double high, double u)
{
    // Reaching the limit of 32 rounds is no failure: the last u is returned as the best found.
    for (int i = 0; i < 32; ++i)
    {
        // The polynomial rises with u, so a positive error makes u the new upper bound and any
        // other error the new lower bound. The root stays between the two.
        const double error = ((x[0] * u + x[1]) * u + x[2]) * u - s;
        if (std::abs(error) < 1e-6)
        {
            break;
        }
        (error > 0.0 ? high : low) = u;
        const double slope = (3.0 * x[0] * u + 2.0 * x[1]) * u + x[2];
        // On a nearly flat slope the division would throw the step far away, so the middle of the
        // bracket is used.
        double next = slope > 1e-12 ? u - error / slope : 0.5 * (low + high);
        // Example: with the bracket [0, 1], u = 0.5, error 0.2 and slope 0.25, high becomes 0.5
        // and the step gives 0.5 - 0.8 = -0.3. That is outside, so the next u is 0.25.
        if (next <= low || next >= high)
        {
            next = 0.5 * (low + high);
        }
        u = next;
    }
    return u;
}

// The offset of a time into a repeating span, in [0, span).
double Repeat(double offset, double span)
{
    // The two nearest cases are handled without a division: an offset already inside, and one less
    // than a full span beyond, such as 2.5 with span 2, which gives 0.5.
    if (offset >= 0.0 && offset < span)
    {
        return offset;
    }
    if (offset >= span && offset < 2.0 * span)
    {
        return offset - span;
    }
    // Flooring rounds towards minus infinity, so negative offsets wrap forwards: -0.5 with span 2
    // gives -0.5 + 2 = 1.5.
    const double wrapped = offset - std::floor(offset / span) * span;
    // Rounding can land exactly on the span, as a tiny negative offset plus the span does.
    // Returning 0 there keeps the result half-open.
    return wrapped < 0.0 ? 0.0 : (wrapped >= span ? 0.0 : wrapped);
}

// Maps a time outside [start, end] back into it by the wrap mode; false for Clamp.
bool Wrap(WrapMode mode, double start, double end, double& time)
{
    const double span = end - start;
    // An empty span is turned away here because Repeat divides by it.
    if (mode == WrapMode::Clamp || span <= 0.0)
    {
        return false;
    }
    if (mode == WrapMode::Loop)
    {
        time = start + Repeat(time - start, span);
        return true;
    }
    // A ping-pong cycle is twice the span, and its second half runs backwards. With keys from 1 to
    // 3, time 4 has offset 3 in a cycle of 4, which mirrors to 4 - 3 = 1 and so to time 2.
    const double offset = Repeat(time - start, 2.0 * span);
    time = start + (offset > span ? 2.0 * span - offset : offset);
    return true;
}

// Infinity is accepted as text because an infinite tangent marks a step: RebuildSegments then
// holds the first key's value over the segment. On failure out is left alone.
bool ReadTangent(const FieldValue& value, float& out, std::string& error)
{
    if (value.IsNumber())
    {
        out = static_cast<float>(value.AsDouble());
        return true;
    }
    if (value.GetKind() == FieldValue::Kind::String)
    {
        if (value.AsString() == "Infinity")
        {
            out = std::numeric_limits<float>::infinity();
            return true;
        }
        if (value.AsString() == "-Infinity")
        {
            out = -std::numeric_limits<float>::infinity();
            return true;
        }
    }
    error = "expected a number or \"Infinity\"";
    return false;
}

// Times, values and weights use this stricter reader, so the infinity strings that tangents accept
// are errors for them.
bool ReadNumber(const FieldValue& value, float& out, std::string& error)
{
    if (!value.IsNumber())
    {
        error = std::string("expected number, found ") + value.GetKindName();
        return false;
    }
    out = static_cast<float>(value.AsDouble());
    return true;
}

// Reads a key from an array by position (time, value, in and out tangent, in and out weight) or
// from an object by name. Fields that are not given keep what the caller's key already holds. A
// failed read can leave the key half filled, so the caller must discard it.
bool ReadKey(const FieldValue& value, Keyframe& key, std::string& error)
{
    if (value.GetKind() == FieldValue::Kind::Array)
    {
        const auto& items = value.AsArray();
        // Tangents and weights come in pairs, so a count of 3 or 5 would leave one side undefined.
        if (items.size() != 2 && items.size() != 4 && items.size() != 6)
        {
            error = "a key array holds 2, 4 or 6 numbers";
            return false;
        }
        if (!ReadNumber(items[0], key.Time, error) || !ReadNumber(items[1], key.Value, error))
        {
            return false;
        }
        if (items.size() >= 4 &&
            (!ReadTangent(items[2], key.InTangent, error) || !ReadTangent(items[3], key.OutTangent, error)))
        {
            return false;
        }
        if (items.size() == 6)
        {
            if (!ReadNumber(items[4], key.InWeight, error) || !ReadNumber(items[5], key.OutWeight, error))
            {
                return false;
            }
            // Giving weights by position switches both sides on. Weighting a single side takes the
            // object form with its weightedMode.
            key.Mode = WeightedMode::Both;
        }
        return true;
    }
    if (value.GetKind() != FieldValue::Kind::Object)
    {
        error = std::string("expected a key array or object, found ") + value.GetKindName();
        return false;
    }
    // Presence is tracked apart from the values, since a time or value of 0 is valid and can't
    // stand for a missing one.
    bool hasTime = false;
    bool hasValue = false;
    for (const auto& [name, member] : value.AsObject())
    {
        bool ok = true;
        if (name == "time")
        {
            ok = ReadNumber(member, key.Time, error);
            hasTime = true;
        }
        else if (name == "value")
        {
            ok = ReadNumber(member, key.Value, error);
            hasValue = true;
        }
        else if (name == "inTangent")
        {
            ok = ReadTangent(member, key.InTangent, error);
        }
        else if (name == "outTangent")
        {
            ok = ReadTangent(member, key.OutTangent, error);
        }
        else if (name == "inWeight")
        {
            ok = ReadNumber(member, key.InWeight, error);
        }
        else if (name == "outWeight")
        {
            ok = ReadNumber(member, key.OutWeight, error);
        }
        else if (name == "weightedMode")
        {
            // A weight counts only when the mode includes its side; reading inWeight or outWeight
            // does not change the mode.
            ok = AnimationDetail::ReadEnum(member, key.Mode, kWeightedNames, error);
        }
        else
        {
            // An unknown name fails the read, so a misspelt field is reported rather than leaving
            // a default in place.
            error = "unknown key field '" + name + "'";
            return false;
        }
        if (!ok)
        {
            // Each level puts its own place in front, so the final message reads like "keys[2]:
            // inTangent: expected a number".
            error = name + ": " + error;
            return false;
        }
    }
    if (!hasTime || !hasValue)
    {
        error = "a key needs \"time\" and \"value\"";
        return false;
    }
    return true;
}
} // namespace

// Goes through SetKeys, so keys passed in any order get the same filtering and sorting as a later
// replacement.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    const float span = timeEnd - timeStart;
    // Two equal times get slope 0 instead of a division by zero. Otherwise the slope goes on the
    // inner side of both keys, which cancels the curved terms: from (0, 0) to (2, 4) the slope is
    // 2, both scaled tangents are 4, and the unweighted coefficients come to 0, 0, 4, 0, a
    // straight line.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({{timeStart, value}, {timeEnd, value}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // The shape rests on the tangents a Keyframe starts with: flat ones give the smooth start and
    // stop.
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

float AnimationCurve::Evaluate(float time) const
{
    // Without segments the keys span no time, so there is nothing to repeat and the wrap modes are
    // not consulted.
    if (m_Segments.empty())
    {
        // No keys (0), one key, or keys all at one time (the last one's value from that time on).
        return m_Keys.size() > 1 && static_cast<double>(time) >= m_EndTime ? m_LastValue : m_FirstValue;
    }
    double t = time;
    // Written as a negated test so that a NaN, which fails each comparison, also enters this
    // block.
    if (!(t >= m_StartTime && t < m_EndTime))
    {
        // Outside the keys, at the last key, or NaN.
        if (std::isnan(t))
        {
            t = m_StartTime;
        }
        else if (t >= m_EndTime)
        {
            // The end time itself gives the last value even when looping. With keys from 0 to 2
            // and Loop, time 2 gives the last key's value while time 4 wraps to 0 and gives the
            // first key's. Infinity has no place in a cycle and would become NaN in Repeat, so it
            // is treated as clamped.
            if (t == m_EndTime || std::isinf(t) || !Wrap(m_PostWrapMode, m_StartTime, m_EndTime, t))
            {
                return m_LastValue;
            }
        }
        else if (std::isinf(t) || !Wrap(m_PreWrapMode, m_StartTime, m_EndTime, t))
        {
            return m_FirstValue;
        }
        // A ping-pong turn, or rounding, can bring the wrapped time exactly to the end, which the
        // half-open segments do not cover.
        if (t >= m_EndTime)
        {
            return m_LastValue;
        }
    }
    // The last segment that starts at or before t. Curves have few keys, so a forward scan beats a
    // binary search until they have many.
    const std::size_t count = m_Segments.size();
    std::size_t index = 0;
    if (count <= 8)
    {
        // Using <= passes over zero spans: for keys at 0, 1, 1, 2 the time 1 moves on to the third
        // segment, which starts at the second of the two equal keys.
        while (index + 1 < count && m_Segments[index + 1].Start <= t)
        {
            ++index;
        }
    }
    else
    {
        const auto after =
            std::upper_bound(m_Segments.begin(), m_Segments.end(), t,
                             [](double value, const Segment& segment) { return value < segment.Start; });
        // The search finds the first segment starting after t. Since t is at least the first
        // segment's start, that is never the first one, and stepping back by one stays in range.
        index = static_cast<std::size_t>(after - m_Segments.begin()) - 1;
    }
    return ToFloat(EvaluateSegment(m_Segments[index], t));
}

double AnimationCurve::EvaluateSegment(const Segment& segment, double time) const
{
    const double s = (time - segment.Start) * segment.InverseSpan;
    const double* v = segment.V;
    // A negative index means that normalised time is itself the polynomial's parameter, as in
    // plain cubics and steps.
    if (segment.Bezier < 0)
    {
        return ((v[0] * s + v[1]) * s + v[2]) * s + v[3];
    }
    // The Bezier parameter whose time is s: a cubic Hermite between the neighbouring sixteenths,
    // then Newton steps inside their bracket while it is not exact enough (the time polynomial is
    // monotonic for weights in [0, 1]).
    const BezierTime& bezier = m_Beziers[static_cast<std::size_t>(segment.Bezier)];
    const double scaled = std::clamp(s, 0.0, 1.0) * 16.0;
    // Limiting the cell to 15 lets s = 1 use the last cell with f = 1 instead of reading past the
    // table. For s = 0.3, scaled is 4.8, so the cell is 4 and f is 0.8.
    const auto cell = static_cast<std::size_t>(std::min(scaled, 15.0));
    const double f = scaled - static_cast<double>(cell);
    const double f2 = f * f;
    const double f3 = f2 * f;
    // The stored parameters are rounded to floats: widen their bracket by more than that rounding.
    const double low = std::max(0.0, bezier.U[cell] - 1e-6);
    const double high = std::min(1.0, bezier.U[cell + 1] + 1e-6);
    // D already holds the change of u per sixteenth, so the Hermite terms need no further scaling.
    const double interpolated = (2.0 * f3 - 3.0 * f2 + 1.0) * bezier.U[cell] +
                                (f3 - 2.0 * f2 + f) * bezier.D[cell] +
                                (-2.0 * f3 + 3.0 * f2) * bezier.U[cell + 1] + (f3 - f2) * bezier.D[cell + 1];
    // The interpolation may overshoot, and SolveParameter needs a start inside its bracket. A
    // guess whose time error is below 1e-6 comes back without a Newton step.
    const double guess = std::clamp(interpolated, low, high);
    const double u = SolveParameter(bezier.X, s, low, high, guess);
    return ((v[0] * u + v[1]) * u + v[2]) * u + v[3];
}

// Expects m_Keys sorted by time with finite times. The cached ends are set even when no segment is
// built, because Evaluate answers from them in that case.
void AnimationCurve::RebuildSegments()
{
    m_Segments.clear();
    m_Beziers.clear();
    m_StartTime = m_Keys.empty() ? 0.0 : m_Keys.front().Time;
    m_EndTime = m_Keys.empty() ? 0.0 : m_Keys.back().Time;
    m_FirstValue = m_Keys.empty() ? 0.0f : m_Keys.front().Value;
    m_LastValue = m_Keys.empty() ? 0.0f : m_Keys.back().Value;
    if (m_Keys.size() < 2 || !(m_EndTime > m_StartTime))
    {
        return;
    }
    for (std::size_t i = 1; i < m_Keys.size(); ++i)
    {
        const Keyframe& a = m_Keys[i - 1];
        const Keyframe& b = m_Keys[i];
        // The step and plain cubic paths below leave fields untouched, so they count on a new
        // Segment having zero coefficients and a negative Bezier index.
        Segment segment;
        segment.Start = a.Time;
        // Subtracting in double keeps the span finite even for two float times at opposite ends of
        // the float range.
        const double span = static_cast<double>(b.Time) - a.Time;
        // A zero span (two keys at one time) is never evaluated: the scan passes it.
        segment.InverseSpan = span > 0.0 ? 1.0 / span : 0.0;
        const double v0 = a.Value;
        const double v1 = b.Value;
        segment.V[3] = v0;
        // One non-finite tangent facing the segment, on either key, is enough to make it a step.
        // NaN counts too.
        if (!std::isfinite(a.OutTangent) || !std::isfinite(b.InTangent))
        {
            m_Segments.push_back(segment); // a step: the first key's value over the segment
            continue;
        }
        // Tangents are slopes per unit of time, while the polynomial runs over [0, 1], so they are
        // scaled by the span: slope 2 over a span of 0.5 becomes 1.
        const double m0 = span * a.OutTangent;
        const double m1 = span * b.InTangent;
        const double outWeight = SideWeight(a, WeightedMode::Out, a.OutWeight);
        const double inWeight = SideWeight(b, WeightedMode::In, b.InWeight);
        // The exact comparison works because SideWeight returns this very expression for an
        // unweighted side. A float weight close to one third does not equal it and takes the
        // Bezier path.
        if (outWeight == 1.0 / 3.0 && inWeight == 1.0 / 3.0)
        {
            segment.V[0] = 2.0 * v0 + m0 - 2.0 * v1 + m1;
            segment.V[1] = -3.0 * v0 - 2.0 * m0 + 3.0 * v1 - m1;
            segment.V[2] = m0;
            m_Segments.push_back(segment);
            continue;
        }
        // Bezier control points (0, v0), (w0, v0 + w0 m0), (1 - w1, v1 - w1 m1), (1, v1) in the
        // segment's normalised time, written as polynomials in the Bezier parameter.
        const double y1 = v0 + outWeight * m0;
        const double y2 = v1 - inWeight * m1;
        segment.V[0] = v1 - v0 + 3.0 * (y1 - y2);
        segment.V[1] = 3.0 * (v0 - 2.0 * y1 + y2);
        segment.V[2] = 3.0 * (y1 - v0);
        BezierTime bezier;
        const double x1 = outWeight;
        const double x2 = 1.0 - inWeight;
        // Example: weights of 0.5 on both sides put x1 and x2 at 0.5 and give 1, -1.5 and 1.5. At
        // u = 0.5 that is ((0.5 - 1.5) * 0.5 + 1.5) * 0.5 = 0.5, the middle of the segment.
        bezier.X[0] = 1.0 + 3.0 * (x1 - x2);
        bezier.X[1] = 3.0 * (x2 - 2.0 * x1);
        bezier.X[2] = 3.0 * x1;
        // Seventeen samples bound the sixteen cells. The two ends are set exactly, so no solver
        // tolerance creeps in there.
        for (int k = 0; k <= 16; ++k)
        {
            const double at = k / 16.0;
            const double u = k == 0 ? 0.0 : (k == 16 ? 1.0 : SolveParameter(bezier.X, at, 0.0, 1.0, at));
            const double slope = (3.0 * bezier.X[0] * u + 2.0 * bezier.X[1]) * u + bezier.X[2];
            bezier.U[k] = static_cast<float>(u);
            // du per sixteenth of the time; a flat time curve (an extreme weight) gets none, and the
            // search finishes the job there.
            bezier.D[k] = slope > 1e-6 ? static_cast<float>(1.0 / (16.0 * slope)) : 0.0f;
        }
        // An index is kept rather than a pointer because m_Beziers may move as it grows. It must
        // be read before the push.
        segment.Bezier = static_cast<int>(m_Beziers.size());
        m_Beziers.push_back(bezier);
        m_Segments.push_back(segment);
    }
}

// Returns the index where the key landed, or -1 with the curve unchanged when its time is not
// finite or is already taken. SetKeys is more lenient and keeps keys that share a time.
int AnimationCurve::AddKey(const Keyframe& key)
{
    if (!std::isfinite(key.Time))
    {
        return -1;
    }
    const auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key, ByTime);
    if (at != m_Keys.end() && at->Time == key.Time)
    {
        return -1;
    }
    const auto inserted = m_Keys.insert(at, key);
    const int index = static_cast<int>(inserted - m_Keys.begin());
    RebuildSegments();
    return index;
}

// Returns the key's new index, which can differ from the old one: with keys at 0, 1 and 2, moving
// index 0 to time 3 returns 2.
int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= GetLength() || !std::isfinite(key.Time))
    {
        return -1;
    }
    // A clash is looked for before the erase. If it were left to AddKey, the refusal would come
    // after the old key was already gone.
    for (int i = 0; i < GetLength(); ++i)
    {
        if (i != index && m_Keys[static_cast<std::size_t>(i)].Time == key.Time)
        {
            return -1;
        }
    }
    m_Keys.erase(m_Keys.begin() + index);
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= GetLength())
    {
        return false;
    }
    m_Keys.erase(m_Keys.begin() + index);
    RebuildSegments();
    return true;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    // Non-finite times must go before the sort, whose comparison cannot order a NaN.
    const auto kept = std::remove_if(keys.begin(), keys.end(),
                                     [](const Keyframe& key) { return !std::isfinite(key.Time); });
    if (kept != keys.end())
    {
        Debug::LogWarning("AnimationCurve: " + std::to_string(keys.end() - kept) +
                          " key(s) without a finite time left out");
        keys.erase(kept, keys.end());
    }
    // Stability matters for keys that share a time: they form a jump, and the one given last
    // supplies the value from that time on.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    m_Keys = std::move(keys);
    RebuildSegments();
}

float AnimationCurve::GetStartTime() const
{
    return m_Keys.empty() ? 0.0f : m_Keys.front().Time;
}

float AnimationCurve::GetEndTime() const
{
    return m_Keys.empty() ? 0.0f : m_Keys.back().Time;
}

bool FieldTraits<AnimationCurve>::Read(const FieldValue& value, AnimationCurve& out, FieldReadContext&,
                                       std::string& error)
{
    // Accepts either a bare array of keys or an object that also names the wrap modes. The pointer
    // selects which value holds the array.
    const FieldValue* keys = &value;
    AnimationCurve curve;
    if (value.GetKind() == FieldValue::Kind::Object)
    {
        keys = nullptr;
        for (const auto& [name, member] : value.AsObject())
        {
            WrapMode mode = WrapMode::Clamp;
            if (name == "keys")
            {
                keys = &member;
            }
            else if (name == "preWrapMode" || name == "postWrapMode")
            {
                if (!AnimationDetail::ReadEnum(member, mode, kWrapNames, error))
                {
                    error = name + ": " + error;
                    return false;
                }
                (name == "preWrapMode") ? curve.SetPreWrapMode(mode) : curve.SetPostWrapMode(mode);
            }
            else
            {
                error = "unknown curve field '" + name + "'";
                return false;
            }
        }
        if (keys == nullptr)
        {
            error = "a curve object needs \"keys\"";
            return false;
        }
    }
    if (keys->GetKind() != FieldValue::Kind::Array)
    {
        error = std::string("expected an array of keys, found ") + keys->GetKindName();
        return false;
    }
    std::vector<Keyframe> read;
    read.reserve(keys->AsArray().size());
    for (std::size_t i = 0; i < keys->AsArray().size(); ++i)
    {
        Keyframe key;
        if (!ReadKey(keys->AsArray()[i], key, error))
        {
            error = "keys[" + std::to_string(i) + "]: " + error;
            return false;
        }
        for (const Keyframe& earlier : read)
        {
            // Keys may arrive unsorted, so each is compared with all those read before. A shared
            // time is an error in field data, although SetKeys would keep it.
            if (earlier.Time == key.Time)
            {
                error = "keys[" + std::to_string(i) + "]: a key already has time " + std::to_string(key.Time);
                return false;
            }
        }
        read.push_back(key);
    }
    curve.SetKeys(std::move(read));
    // Assigned only after everything has parsed, so a failed read leaves out as it was.
    out = std::move(curve);
    return true;
}

bool FieldTraits<WrapMode>::Read(const FieldValue& value, WrapMode& out, FieldReadContext&,
                                 std::string& error)
{
    return AnimationDetail::ReadEnum(value, out, kWrapNames, error);
}
} // namespace Engine
