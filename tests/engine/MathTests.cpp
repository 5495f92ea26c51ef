// Math types, colour texts and the seeded random source.

#include "Engine/Bounds.h"
#include "Engine/ColorUtility.h"
#include "Engine/Matrix4x4.h"
#include "Engine/Quaternion.h"
#include "Engine/Random.h"
#include "Engine/Rect.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(MathTest, EulerAnglesRoundTrip)
{
    const Engine::Vector3 cases[] = {{0, 0, 0},  {30, 0, 0},   {0, 45, 0},
                                     {0, 0, 60}, {10, 20, 30}, {350, 100, 5}};
    for (const Engine::Vector3& euler : cases)
    {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        const Engine::Quaternion q = Engine::Quaternion::Euler(euler);
        const Engine::Quaternion back = Engine::Quaternion::Euler(q.EulerAngles());
        EXPECT_TRUE(q == back) << "angle " << Engine::Quaternion::Angle(q, back);
    }
    // Y applied last: a yaw of 90 turns forward into right.
    ExpectNear(Engine::Quaternion::Euler(0, 90, 0) * Engine::Vector3::Forward(), {1, 0, 0});
    ExpectNear(Engine::Quaternion::AngleAxis(90, {1, 0, 0}) * Engine::Vector3::Up(), {0, 0, 1});
}

TEST(MathTest, LookRotationAndInverse)
{
    const Engine::Quaternion look = Engine::Quaternion::LookRotation({1, 0, 1});
    ExpectNear(look * Engine::Vector3::Forward(), Engine::Vector3{1, 0, 1}.Normalized());
    const Engine::Quaternion q = Engine::Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(q * Engine::Quaternion::Inverse(q) == Engine::Quaternion::Identity());
    EXPECT_NEAR(
        Engine::Quaternion::Angle(Engine::Quaternion::Identity(), Engine::Quaternion::Euler(0, 90, 0)), 90.0f,
        1e-3f);
}

TEST(MathTest, MatrixInverseUndoesTRS)
{
    const Engine::Matrix4x4 m =
        Engine::Matrix4x4::TRS({1, 2, 3}, Engine::Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const Engine::Vector3 p{5, -6, 7};
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    ExpectNear(Engine::Matrix4x4::TRS({1, 2, 3}, {}, {1, 1, 1}).MultiplyVector({1, 0, 0}), {1, 0, 0});
}

TEST(MathTest, RectAndBoundsEdges)
{
    const Engine::Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 5})) << "maximum edges are outside";
    Engine::Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Engine::Vector3{3, 0, 0});
    ExpectNear(b.Min(), {-1, -1, -1});
    ExpectNear(b.Max(), {3, 1, 1});
}

TEST(MathTest, HtmlColourTexts)
{
    struct Case
    {
        const char* Text;
        bool Ok;
        Engine::Color32 Expected;
    };
    const Case cases[] = {
        {"#FF8000", true, {255, 128, 0, 255}},
        {"#ff800080", true, {255, 128, 0, 128}},
        {"#F80", true, {255, 136, 0, 255}},
        {"red", true, {255, 0, 0, 255}},
        {"#GG0000", false, {}},
        {"FF0000", false, {}},
        {"#12345", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        Engine::Color color;
        ASSERT_EQ(Engine::ColorUtility::TryParseHtmlString(c.Text, color), c.Ok);
        if (c.Ok)
        {
            EXPECT_EQ(Engine::Color32::FromColor(color), c.Expected);
        }
    }
    EXPECT_EQ(Engine::ColorUtility::ToHtmlStringRGB({1.0f, 0.5f, 0.0f}), "FF8000");
    EXPECT_EQ(Engine::ColorUtility::ToHtmlStringRGBA({0, 0, 1, 0}), "0000FF00");
}

TEST(MathTest, SeededRandomRepeatsAndStaysInRange)
{
    auto roll = [](int seed)
    {
        Engine::Random::InitState(seed);
        std::vector<int> values;
        for (int i = 0; i < 50; ++i)
        {
            values.push_back(Engine::Random::Range(0, 6));
        }
        return values;
    };
    EXPECT_EQ(roll(7), roll(7));
    EXPECT_NE(roll(7), roll(8));
    for (int v : roll(3))
    {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 6);
    }
    Engine::Random::InitState(1);
    const Engine::Random::State saved = Engine::Random::GetState();
    const float first = Engine::Random::Value();
    Engine::Random::SetState(saved);
    EXPECT_EQ(Engine::Random::Value(), first);
    EXPECT_EQ(Engine::Random::Range(5, 5), 5) << "an empty range gives its minimum";
    for (int i = 0; i < 100; ++i)
    {
        const float f = Engine::Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}
