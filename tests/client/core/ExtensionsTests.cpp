#include "core/ListExtension.h"
#include "core/SceneObjectExtension.h"
#include "core/SimpleMathEquationParser.h"
#include "core/StringExtension.h"
#include "core/VectorExtension.h"

#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
TEST(ExtensionsTest, FormatSafeReplacesNumberedPlaceholdersOnly)
{
    EXPECT_EQ(StringExtension::FormatSafe("{0} of {1}", 3, nullptr), "3 of ");
    EXPECT_EQ(StringExtension::FormatSafe("{0} and {2}", "a", "b"), "a and {2}") << "no third argument";
    EXPECT_EQ(StringExtension::FormatSafe("{0}{0} {1:N0}", 1.5, 7), "1.51.5 {1:N0}")
        << "no format specifiers";
    EXPECT_EQ(StringExtension::FormatSafe("{0}", "{1}", "x"), "x")
        << "inserted text is open to later replacements";
    EXPECT_EQ(StringExtension::FormatSafe("{0}", true), "True");
}

TEST(ExtensionsTest, ListOperations)
{
    std::vector<std::string> bundles{"a", "b"};
    ListExtension::AddUnique(bundles, std::string("a"));
    ListExtension::AddUnique(bundles, std::string("c"));
    EXPECT_EQ(bundles, (std::vector<std::string>{"a", "b", "c"}));

    std::vector<int> values(50);
    for (int i = 0; i < 50; ++i)
    {
        values[static_cast<std::size_t>(i)] = i;
    }
    std::vector<int> shuffled = values;
    ListExtension::Shuffle(shuffled);
    EXPECT_NE(shuffled, values) << "50 items left in order has a chance of 1 in 50!";
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values) << "a permutation";

    std::vector<int> one{1};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});

    // A seeded game shuffles the same way every time: the shuffle draws from the engine's source.
    Engine::Random::InitState(27);
    std::vector<int> first = values;
    ListExtension::Shuffle(first);
    const Engine::Random::State after = Engine::Random::GetState();
    Engine::Random::InitState(27);
    std::vector<int> again = values;
    ListExtension::Shuffle(again);
    EXPECT_EQ(first, again);
    EXPECT_EQ(Engine::Random::GetState().s, after.s);

    EXPECT_EQ(VectorExtension::ToList(Engine::Vector4(1, 2, 3, 4)), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(VectorExtension::ToList(Engine::Vector2(5, 6)), (std::vector<float>{5, 6}));
}

struct EquationCase
{
    const char* equation;
    float expected;
};

TEST(ExtensionsTest, EquationParser)
{
    const SimpleMathEquationParser::Values values{{"a", 1.0f}, {"b", 3.0f}, {"level", 4.0f}};
    const EquationCase cases[] = {
        {"round 2.5", 2.0f},           {"round 3.5", 4.0f},
        {"floor -1.5", -2.0f},         {"( 7 % 3 )", 1.0f},
        {"( -7 % 3 )", -1.0f},         {"( ( a + 2 ) * b )", 9.0f},
        {"floor ( level / 3 )", 1.0f}, {"( 10 - round ( level * 0.5 ) )", 8.0f},
        {"( 2 ^ 3 )", 0.0f},           {"42", 42.0f},
    };
    for (const EquationCase& c : cases)
    {
        EXPECT_FLOAT_EQ(SimpleMathEquationParser::ParseEquation(c.equation, values), c.expected)
            << c.equation;
    }
    EXPECT_TRUE(std::isinf(SimpleMathEquationParser::ParseEquation("( 1 / 0 )", values)));
    for (const char* bad : {"( a +", "unknown", "( a + b", ""})
    {
        EXPECT_THROW(SimpleMathEquationParser::ParseEquation(bad, values), std::invalid_argument) << bad;
    }
}

// Operations nest at most MAX_DEPTH deep; a deeper text, however deep, is refused with the limit named
// rather than running the reader past its stack.
TEST(ExtensionsTest, EquationParserRefusesNestingPastItsLimit)
{
    const auto nested = [](int levels, const std::string& operation)
    {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += operation + " ";
        return text + "1";
    };
    const int limit = SimpleMathEquationParser::MAX_DEPTH;
    EXPECT_FLOAT_EQ(SimpleMathEquationParser::ParseEquation(nested(limit, "round"), {}), 1.0f);
    std::string sum = "1";
    for (int i = 0; i < limit; ++i)
        sum = "( " + sum + " + 1 )";
    EXPECT_FLOAT_EQ(SimpleMathEquationParser::ParseEquation(sum, {}), static_cast<float>(limit + 1));
    for (const std::string& deep : {nested(limit + 1, "floor"), "( " + sum + " + 1 )", nested(200000, "(")})
    {
        try
        {
            SimpleMathEquationParser::ParseEquation(deep, {});
            ADD_FAILURE() << "a text nested past the limit was read";
        }
        catch (const std::invalid_argument& failure)
        {
            EXPECT_NE(std::string(failure.what()).find("limit of " + std::to_string(limit)),
                      std::string::npos)
                << failure.what();
        }
    }
}

TEST(ExtensionsTest, SceneTreeOperations)
{
    Engine::Runtime runtime;
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", root->GetTransform());
    Engine::GameObject* button = Engine::GameObject::Create("Button", panel->GetTransform());
    Engine::GameObject* label = Engine::GameObject::Create("Label", button->GetTransform());

    EXPECT_EQ(SceneObjectExtension::GetPath(button->GetTransform()), "Panel/Button")
        << "one level of parent only";
    EXPECT_EQ(SceneObjectExtension::GetPath(root->GetTransform()), "Root");

    SceneObjectExtension::SetLayerRecursively(panel, 5);
    EXPECT_EQ(label->GetLayer(), 5);
    EXPECT_EQ(root->GetLayer(), 0);

    button->GetTransform()->SetLocalPosition({1, 2, 3});
    button->GetTransform()->SetLocalScale({2, 2, 2});
    SceneObjectExtension::Normalize(button->GetTransform());
    EXPECT_EQ(button->GetTransform()->GetLocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(button->GetTransform()->GetLocalScale(), Engine::Vector3::One());

    Engine::GameObject::Create("Second", panel->GetTransform());
    SceneObjectExtension::DestroyChildren(panel);
    EXPECT_FALSE(button->GetActiveSelf()) << "deactivated at once";
    runtime.AdvanceFrames(1);
    EXPECT_EQ(panel->GetTransform()->GetChildCount(), 0);
    EXPECT_FALSE(panel->IsDestroyed());
}
} // namespace
