// Float curves (Hermite and weighted segments, wrap modes, steps, bad input) and stepped object
// curves, evaluated directly and read from asset files.

#include "../EngineTestSupport.h"
#include "CaseNames.h"

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/ObjectCurve.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/DataAsset.h"
#include "Engine/Resources.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace EngineTests;

namespace
{
// Checks float curves against values worked out by hand, then checks the same curve types once
// they are read from JSON assets. The first part builds curves in memory: a table of cases drives
// one parameterised test, and separate tests cover weights, random keys and key edits. The second
// part goes through a fixture that registers the asset types, writes a file into the test package
// and loads it back through the resource system, so parsing, error logging and evaluation are
// tested together. Object curves get their own checks at the end, both from a file and built
// directly.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Takes the curve by value and returns the changed copy, so a shared curve such as kRamp keeps its
// own wrap modes while cases derive variants from it.
Engine::AnimationCurve Looped(Engine::AnimationCurve curve, Engine::WrapMode pre, Engine::WrapMode post)
{
    curve.SetPreWrapMode(pre);
    curve.SetPostWrapMode(post);
    return curve;
}

// The four-number constructor leaves the weights out, so they are set afterwards together with the
// mode. The tangents come before the weights, each pair in the order in, out.
Engine::Keyframe Weighted(float time, float value, float in, float out, float inWeight, float outWeight)
{
    Engine::Keyframe key(time, value, in, out);
    key.InWeight = inWeight;
    key.OutWeight = outWeight;
    key.Mode = Engine::WeightedMode::Both;
    return key;
}

struct EvaluateCase
{
    // Serves twice: as the failure message and, through CaseName, as the test's name. It has to
    // stay unique even after punctuation and spaces have become underscores.
    const char* Name;
    Engine::AnimationCurve Curve;
    float Time;
    float Expected;
};

// Within its keys the value is ten times the time, so a wrap case can be checked by mapping its
// time back into 0 to 1 and multiplying by ten. It must stay above the table, because objects in
// one source file are initialised in order and the table copies it.
const Engine::AnimationCurve kRamp = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);

// Wrap example: looping maps 1.25 to 0.25, which gives 2.5, while ping-pong maps it to 0.75, which
// gives 7.5. Hermite example: halfway through a unit segment from 0 to 1, an out tangent of 2 adds
// 0.125 * 2 to the midpoint 0.5 and gives 0.75; the same in tangent subtracts it and gives 0.25.
// With zero weights and flat tangents, time and value follow the same easing, which cancels out
// and leaves a straight line.
const EvaluateCase kEvaluateCases[] = {
    {"no keys give 0", Engine::AnimationCurve(), 0.5f, 0.0f},
    {"one key holds before it", Engine::AnimationCurve({{2.0f, 7.0f}}), -5.0f, 7.0f},
    {"one key holds after it", Engine::AnimationCurve({{2.0f, 7.0f}}), 100.0f, 7.0f},
    {"linear at its start", kRamp, 0.0f, 0.0f},
    {"linear halfway", kRamp, 0.5f, 5.0f},
    {"linear at its last key", kRamp, 1.0f, 10.0f},
    {"ease in-out halfway", Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 0.5f},
    {"ease in-out at a quarter (flat tangents)", Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f),
     0.25f, 0.15625f},
    {"hermite uses the out tangent",
     Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}), 0.5f, 0.75f},
    {"hermite uses the in tangent",
     Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 0.0f}}), 0.5f, 0.25f},
    {"hermite over a longer segment scales tangents by its span",
     Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 1.0f, 0.0f}}), 1.0f, 0.0f},
    {"constant", Engine::AnimationCurve::Constant(0.0f, 3.0f, 4.0f), 1.7f, 4.0f},
    {"three keys pick the right segment",
     Engine::AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}}),
     1.5f, 1.5f},
    {"clamp before the first key", kRamp, -1.0f, 0.0f},
    {"clamp after the last key", kRamp, 2.0f, 10.0f},
    {"loop after", Looped(kRamp, Engine::WrapMode::Clamp, Engine::WrapMode::Loop), 1.25f, 2.5f},
    {"loop many times after", Looped(kRamp, Engine::WrapMode::Clamp, Engine::WrapMode::Loop), 3.5f, 5.0f},
    {"loop at a whole period starts over", Looped(kRamp, Engine::WrapMode::Clamp, Engine::WrapMode::Loop),
     2.0f, 0.0f},
    {"loop before", Looped(kRamp, Engine::WrapMode::Loop, Engine::WrapMode::Clamp), -0.25f, 7.5f},
    {"ping-pong comes back", Looped(kRamp, Engine::WrapMode::Clamp, Engine::WrapMode::PingPong), 1.25f, 7.5f},
    {"ping-pong goes forth again", Looped(kRamp, Engine::WrapMode::Clamp, Engine::WrapMode::PingPong), 2.25f,
     2.5f},
    {"ping-pong before", Looped(kRamp, Engine::WrapMode::PingPong, Engine::WrapMode::Clamp), -0.25f, 2.5f},
    {"infinite out tangent steps", Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f}}), 0.99f,
     1.0f},
    {"infinite in tangent steps", Engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 5.0f, kInf, 0.0f}}), 0.5f,
     1.0f},
    {"a step changes at the next key", Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f}}), 1.0f,
     5.0f},
    {"NaN tangent steps instead of spreading NaN",
     Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, kNaN}, {1.0f, 5.0f}}), 0.5f, 1.0f},
    {"weights 0 with flat tangents make a straight line",
     Engine::AnimationCurve(
         {Weighted(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f), Weighted(1.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f)}),
     0.3f, 3.0f},
    {"NaN time reads the first key", kRamp, kNaN, 0.0f},
    {"infinite time reads the last key", Looped(kRamp, Engine::WrapMode::Loop, Engine::WrapMode::Loop), kInf,
     10.0f},
    {"minus infinite time reads the first key", kRamp, -kInf, 0.0f},
    {"keys given out of order are sorted",
     Engine::AnimationCurve({{1.0f, 10.0f, 10.0f, 10.0f}, {0.0f, 0.0f, 10.0f, 10.0f}}), 0.5f, 5.0f},
};

class CurveEvaluation : public ::testing::TestWithParam<EvaluateCase>
{
};

TEST_P(CurveEvaluation, GivesTheValueAtTheTime)
{
    const EvaluateCase& c = GetParam();
    EXPECT_NEAR(c.Curve.Evaluate(c.Time), c.Expected, 1e-4f) << c.Name;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, and rejects
// duplicates. "ease in-out halfway" becomes "ease_in_out_halfway".
INSTANTIATE_TEST_SUITE_P(Cases, CurveEvaluation, ::testing::ValuesIn(kEvaluateCases),
                         [](const ::testing::TestParamInfo<EvaluateCase>& param)
                         { return CaseName(param.param.Name); });

// With a weight of one third the Bezier control points are evenly spaced in time, so the weighted
// segment reduces to the plain Hermite cubic. The segment is 2 long, so tangents must also be
// scaled by the span: at time 1 both curves give 0.5 + 0.75 + 0.25 = 1.5.
TEST(AnimationCurve, DefaultWeightsGiveTheHermiteCurve)
{
    const Engine::AnimationCurve hermite({{0.0f, 0.0f, 0.0f, 3.0f}, {2.0f, 1.0f, -1.0f, 0.0f}});
    const float third = Engine::Keyframe::DefaultWeight;
    const Engine::AnimationCurve weighted(
        {Weighted(0.0f, 0.0f, 0.0f, 3.0f, third, third), Weighted(2.0f, 1.0f, -1.0f, 0.0f, third, third)});
    // The step 0.125 is exact in binary, so the loop lands exactly on 2.0 and the last key is
    // compared as well.
    for (float t = 0.0f; t <= 2.0f; t += 0.125f)
    {
        EXPECT_NEAR(weighted.Evaluate(t), hermite.Evaluate(t), 1e-4f) << "at " << t;
    }
}

TEST(AnimationCurve, FiniteKeysNeverGiveNaNOrInfinity)
{
    // The fixed seed repeats the same sequence on each run with a given standard library, so a
    // reported round can be reproduced.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> time(-100.0f, 100.0f);
    // Values this large still fit in a float, but a tangent near 1e38 times a span of up to 200
    // does not, so a plain float product would overflow to infinity.
    std::uniform_real_distribution<float> big(-1.0e38f, 1.0e38f);
    // The range reaches below 0 and above 1, so weights outside the usual interval must also give
    // finite results.
    std::uniform_real_distribution<float> weight(-1.0f, 2.0f);
    const float probes[] = {-1e30f, -1.0f, 0.0f, 1e-30f, 0.5f, 1e30f, std::numeric_limits<float>::max()};
    for (int round = 0; round < 200; ++round)
    {
        std::vector<Engine::Keyframe> keys;
        for (int k = 0; k < 4; ++k)
        {
            Engine::Keyframe key =
                Weighted(time(random), big(random), big(random), big(random), weight(random), weight(random));
            // Overrides the mode Weighted has set, so that rounds cycle through the enum values 0
            // to 3.
            key.Mode = static_cast<Engine::WeightedMode>(round % 4);
            keys.push_back(key);
        }
        Engine::AnimationCurve curve(keys);
        curve.SetPreWrapMode(static_cast<Engine::WrapMode>(round % 3));
        // Dividing by 3 first makes this mode change once per full cycle of the other, so nine
        // successive rounds cover all nine pairs of the values 0 to 2.
        curve.SetPostWrapMode(static_cast<Engine::WrapMode>((round / 3) % 3));
        for (float probe : probes)
        {
            // Each probe is tried with both signs, plus a fresh time from the range the keys were
            // drawn from, where real segments are likely to be hit.
            for (float t : {probe, -probe, time(random)})
            {
                const float value = curve.Evaluate(t);
                ASSERT_TRUE(std::isfinite(value)) << "round " << round << " at " << t;
            }
        }
    }
}

// Add and move return the key's index after sorting, or -1 when refused. The times go from {1} to
// {0, 1} to {0, 0.5, 1}; moving index 1 to time 2 gives {0, 1, 2} and returns 2; removing index 0
// leaves {1, 2}.
TEST(AnimationCurve, KeyEditsKeepTimeOrderAndRefuseTakenTimes)
{
    Engine::AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 9.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), -1) << "a time that has a key already";
    EXPECT_EQ(curve.AddKey(kNaN, 3.0f), -1);
    // Still 9, not 3: a refused add must not overwrite the key already at that time.
    EXPECT_FLOAT_EQ(curve.GetKeys()[1].Value, 9.0f);
    EXPECT_EQ(curve.MoveKey(1, {2.0f, 2.0f}), 2);
    EXPECT_EQ(curve.MoveKey(0, {1.0f, 5.0f}), -1) << "moving onto another key's time";
    EXPECT_EQ(curve.MoveKey(7, {3.0f, 5.0f}), -1);
    EXPECT_FLOAT_EQ(curve.GetEndTime(), 2.0f);
    EXPECT_TRUE(curve.RemoveKey(0));
    EXPECT_FALSE(curve.RemoveKey(5));
    EXPECT_EQ(curve.GetLength(), 2);
    EXPECT_FLOAT_EQ(curve.GetStartTime(), 1.0f);
}

TEST(AnimationCurve, KeysWithoutAFiniteTimeAreLeftOutWithAWarning)
{
    // Must exist before the curve, since the warning is logged while the curve is being
    // constructed.
    Engine::LogCapture log;
    const Engine::AnimationCurve curve({{0.0f, 1.0f}, {kNaN, 50.0f}, {kInf, 50.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(curve.GetLength(), 2);
    // Both remaining keys hold 1, so a dropped key's value of 50 leaking in would show here.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "2 key(s) without a finite time"));
}

// An asset type of the test with one curve of each kind, read from the package.
class CurveHolder : public Engine::DataAsset
{
public:
    Engine::AnimationCurve m_Curve;
    Engine::ObjectCurve m_Frames;
};

// Has no fields: the object curve test compares pointers, so two separate instances are enough.
class Marker : public Engine::DataAsset
{
};

class CurveFileTest : public EngineTest
{
protected:
    // The base set-up comes first because the package is used here. The registered type names must
    // match the "type" strings in the JSON, and the field names its keys.
    void SetUp() override
    {
        EngineTest::SetUp();
        Engine::Animation::RegisterTypes();
        Engine::ComponentRegistry::RegisterAsset<CurveHolder>("Test.CurveHolder")
            .Field("curve", &CurveHolder::m_Curve)
            .Field("frames", &CurveHolder::m_Frames);
        Engine::ComponentRegistry::RegisterAsset<Marker>("Test.Marker");
        m_Package.Write("resources/Sprites/A.json", R"({"type": "Test.Marker"})");
        m_Package.Write("resources/Sprites/B.json", R"({"type": "Test.Marker"})");
    }

    // Wraps the given JSON object as the asset's fields, writes it under a new number and loads
    // it. The first call writes resources/Curves/C1.json and loads "Curves/C1", without folder
    // prefix or extension. A new number per call means no path is reused within a test. Returns
    // null when the fields are malformed.
    CurveHolder* Load(const std::string& fields)
    {
        m_Package.Write("resources/Curves/C" + std::to_string(++m_Files) + ".json",
                        R"({"type": "Test.CurveHolder", "fields": )" + fields + "}");
        return Engine::Resources::Load<CurveHolder>("Curves/C" + std::to_string(m_Files));
    }

    int m_Files = 0;
};

// Covers arrays of two, four and six numbers and the object form in one curve. The infinite
// tangent is written as a string because JSON has no number for it, and the absent pre-wrap mode
// must come out as Clamp.
TEST_F(CurveFileTest, ReadsEveryKeyForm)
{
    CurveHolder* holder = Load(R"({"curve": {"keys": [[0, 0], [1, 10, 0, "Infinity"],
                                                       {"time": 2, "value": 20, "inTangent": 0, "outTangent": 0,
                                                        "inWeight": 0.5, "outWeight": 0.5, "weightedMode": "Both"},
                                                       [3, 30, 0, 0, 0.3, 0.3]],
                                              "postWrapMode": "PingPong"}})");
    ASSERT_NE(holder, nullptr);
    const Engine::AnimationCurve& curve = holder->m_Curve;
    ASSERT_EQ(curve.GetLength(), 4);
    EXPECT_EQ(curve.GetPostWrapMode(), Engine::WrapMode::PingPong);
    EXPECT_EQ(curve.GetPreWrapMode(), Engine::WrapMode::Clamp);
    EXPECT_TRUE(std::isinf(curve.GetKeys()[1].OutTangent));
    EXPECT_EQ(curve.GetKeys()[2].Mode, Engine::WeightedMode::Both);
    EXPECT_FLOAT_EQ(curve.GetKeys()[3].InWeight, 0.3f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 10.0f) << "the step after the second key";
    // The keys span 0 to 3, so time 4 is 1 past the end and folds back to 2, where the key holds
    // 20.
    EXPECT_FLOAT_EQ(curve.Evaluate(4.0f), 20.0f) << "ping-pong back from the end";
}

// One bad field makes the whole load return null, and the logged error must contain the given
// text.
TEST_F(CurveFileTest, RefusesMalformedCurvesWithTheFieldNamed)
{
    struct Bad
    {
        const char* Fields;
        const char* Error;
    };
    const Bad cases[] = {
        {R"({"curve": [[0, 1], [0, 2]]})", "a key already has time"},
        {R"({"curve": [[0, 1, 2]]})", "a key array holds 2, 4 or 6 numbers"},
        {R"({"curve": [{"time": 0}]})", "needs \"time\" and \"value\""},
        {R"({"curve": [{"time": 0, "value": 1, "speed": 2}]})", "unknown key field 'speed'"},
        {R"({"curve": {"keys": [], "postWrapMode": "Bounce"}})", "unknown name 'Bounce'"},
        {R"({"curve": [[0, "one"]]})", "expected number"},
        {R"({"curve": 3})", "expected an array of keys"},
        {R"({"frames": [[0]]})", "a key is [time, reference]"},
    };
    for (const Bad& bad : cases)
    {
        // A new capture for each case, so an earlier case's error cannot satisfy a later check.
        Engine::LogCapture log;
        EXPECT_EQ(Load(bad.Fields), nullptr) << bad.Fields;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, bad.Error)) << bad.Fields;
    }
}

// The keys are out of time order in the file, and must be sorted on load. Times before the first
// key give the first object, a key takes effect exactly at its own time, and the last key's null
// holds from time 1 onwards.
TEST_F(CurveFileTest, ObjectCurveStepsBetweenReferencedObjects)
{
    CurveHolder* holder =
        Load(R"({"frames": [[0.5, {"resource": "Sprites/B"}], [0, {"resource": "Sprites/A"}],
                                              [1, null]]})");
    ASSERT_NE(holder, nullptr);
    // Loading by path again has to return the same instance the curve refers to, as the checks
    // below compare pointers.
    auto* a = Engine::Resources::Load<Marker>("Sprites/A");
    auto* b = Engine::Resources::Load<Marker>("Sprites/B");
    const Engine::ObjectCurve& frames = holder->m_Frames;
    struct Case
    {
        float Time;
        Engine::Object* Expected;
    };
    const Case cases[] = {{-0.1f, a}, {0.0f, a},       {0.25f, a},     {0.5f, b},
                          {0.99f, b}, {1.0f, nullptr}, {7.0f, nullptr}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(frames.Evaluate(c.Time), c.Expected) << "at " << c.Time;
    }
    EXPECT_EQ(frames.EvaluateAs<Marker>(0.6f), b);
    // Comes last because the checks above still need the object. The curve keeps its key but must
    // then read null for it.
    Engine::DestroyImmediate(b);
    EXPECT_EQ(frames.Evaluate(0.6f), nullptr) << "a destroyed object reads null";
}

// Null is a valid key value, so a null result from Evaluate does not show whether a curve is
// empty; FindKeyIndex does, with -1. With a single key the index is 0 for times before it, after
// it and even for NaN, while a key at infinite time is refused.
TEST(ObjectCurve, WithoutKeysOrWithOneKey)
{
    Engine::ObjectCurve empty;
    EXPECT_EQ(empty.Evaluate(0.0f), nullptr);
    EXPECT_EQ(empty.FindKeyIndex(0.0f), -1);
    Engine::ObjectCurve single;
    EXPECT_EQ(single.AddKey(0.3f, nullptr), 0);
    EXPECT_EQ(single.AddKey(kInf, nullptr), -1);
    for (float t : {-1.0f, 0.3f, 50.0f, kNaN})
    {
        EXPECT_EQ(single.FindKeyIndex(t), 0) << "at " << t;
    }
}
} // namespace
