// The older screen transitions: ScreenAnimator scales a screen's object and ScreenSlider slides it
// along their push-in and pop-out curves, ignore a new start while a curve plays, and call the
// screen's OnPushIn or OnPopOut when their curve ends.

#include "ScreenTestHarness.h"

#include "ui/AnimationCurveObject.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenCurveAnimator.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenSlider.h"

#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using UITestSupport::ScreenTest;
using UITestSupport::TestScreen;
using UITestSupport::Transitions;
using Layer = ScreenManager::Layer;

// One kind of older transition: how it is added, and the transform values it gives for a curve value.
struct TransitionKind
{
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* Name;
    // Adds the component to the given object and returns it as the common base, through which the
    // tests drive both kinds.
    std::function<ScreenCurveAnimator*(Engine::GameObject*)> Add;
    std::function<Engine::Vector3(float)> Expected;
    std::function<Engine::Vector3(const Engine::Transform*)> Read;
};

// googletest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const TransitionKind& kind, std::ostream* os)
{
    *os << kind.Name;
}

std::string KindName(const ::testing::TestParamInfo<TransitionKind>& info)
{
    return info.param.Name;
}

const TransitionKind kKinds[] = {
    {"ScreenAnimator",
     [](Engine::GameObject* object) -> ScreenCurveAnimator*
     { return object->AddComponent<ScreenAnimator>(); },
     [](float v) {
         // The curve value goes to x and y while z is set to 1, so 0.75 gives a scale of (0.75,
         // 0.75, 1).
         return Engine::Vector3{v, v, 1.0f};
     },
     [](const Engine::Transform* transform) { return transform->GetLocalScale(); }},
    {"ScreenSlider",
     [](Engine::GameObject* object) -> ScreenCurveAnimator* { return object->AddComponent<ScreenSlider>(); },
     [](float v) {
         // Only y follows the curve and the other two are set to 0, so 0.75 gives a position of
         // (0, 0.75, 0).
         return Engine::Vector3{0.0f, v, 0.0f};
     },
     [](const Engine::Transform* transform) { return transform->GetLocalPosition(); }},
};

// Runs the same checks on both kinds: a shown screen without transitions of its own gets the
// component under test, and GetParam supplies the matching way to read the result.
class ScreenAnimatorTest : public ScreenTest, public ::testing::WithParamInterface<TransitionKind>
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LayerParts main = MakeLayer(Layer::MainScreen, "Main");
        m_Screen = MakeScreen(main, "Poster", Transitions::None());
        WakeLayer(main);
        // With no transitions the screen is shown at once. Its hooks fill the journal, which is
        // then cleared so that the tests see only what the curves cause.
        m_Screen->ScreenID()->Show();
        m_Journal.clear();

        // Values the curves do not give, so that every component written is seen.
        Engine::Transform* transform = m_Screen->GetTransform();
        transform->SetLocalScale({2.0f, 2.0f, 2.0f});
        transform->SetLocalPosition({7.0f, 3.0f, 2.0f});
        m_Animator = GetParam().Add(m_Screen->GetGameObject());
        // Push-in 0.5 s from 0.5 to 1; pop-out 0.25 s from 0.9 to 0.2.
        m_Animator->SetCurves(
            m_Screen, AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 0.5f, 0.5f, 1)),
            AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 0.9f, 0.25f, 0.2f)));
    }
    void TearDown() override
    {
        // The time scale is static and would carry over into later tests, so it is reset even for
        // tests that never changed it.
        Engine::Time::SetTimeScale(1.0f);
        ScreenTest::TearDown();
    }

    // Compares all three components, so an axis the transition failed to write shows up as its
    // starting value from SetUp.
    void ExpectValue(float v, const char* what)
    {
        const Engine::Vector3 expected = GetParam().Expected(v);
        const Engine::Vector3 actual = GetParam().Read(m_Screen->GetTransform());
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }

    TestScreen* m_Screen = nullptr;
    ScreenCurveAnimator* m_Animator = nullptr;
};

TEST_P(ScreenAnimatorTest, EachCurveStartsAtItsFirstKeyIgnoresNewStartsAndEndsInTheScreensHook)
{
    m_Animator->PushIn();
    EXPECT_TRUE(m_Animator->IsAnimating());
    ExpectValue(0.5f, "the push-in's first key at once");

    Frames(15); // 0.25 s of 0.5
    ExpectValue(0.75f, "halfway");
    // Had this restarted the curve, the value would fall back to 0.5 and the end would move from
    // frame 30 to frame 45.
    m_Animator->PushIn();
    ExpectValue(0.75f, "a second push-in while the curve plays is ignored");
    m_Animator->PopOut();
    ExpectValue(0.75f, "so is a pop-out");
    // 29 frames are 0.483 s, just short of the push-in's 0.5 s.
    Frames(14);
    EXPECT_TRUE(m_Journal.empty()) << "nothing is heard before the curve ends";

    ASSERT_TRUE(FramesUntil([&] { return !m_Animator->IsAnimating(); }, 5))
        << "the push-in ends when it would have without the ignored starts";
    ExpectValue(1.0f, "the push-in's last key");
    EXPECT_EQ(m_Journal, std::vector<std::string>{"Poster.OnPushIn"});

    m_Journal.clear();
    m_Animator->PopOut();
    ExpectValue(0.9f, "the pop-out's first key at once");
    Frames(6); // 0.1 s of 0.25
    m_Animator->PushIn();
    // 0.1 s is 0.4 of the pop-out, so the value is 0.9 - 0.4 * 0.7 = 0.62.
    ExpectValue(0.62f, "a push-in while the pop-out plays is ignored");
    ASSERT_TRUE(FramesUntil([&] { return !m_Animator->IsAnimating(); }, 30));
    ExpectValue(0.2f, "the pop-out's last key");
    EXPECT_EQ(m_Journal, std::vector<std::string>{"Poster.OnPopOut"});

    m_Animator->PushIn();
    ExpectValue(0.5f, "once still, a push-in starts again");
}

TEST_P(ScreenAnimatorTest, GameTimeStopsWhilePausedAndRealTimeRunsOn)
{
    Engine::Time::SetTimeScale(0.0f);
    m_Animator->PushIn();
    Frames(60);
    EXPECT_TRUE(m_Animator->IsAnimating()) << "on game time nothing moves while paused";
    ExpectValue(0.5f, "paused on game time");
    EXPECT_TRUE(m_Journal.empty());

    // The switch is made in the middle of the curve. The next 15 frames bring it exactly to
    // halfway, which shows that the 60 paused frames are not made up for.
    m_Animator->SetUnscaledTime(true);
    Frames(15);
    ExpectValue(0.75f, "real time runs on");
    ASSERT_TRUE(FramesUntil([&] { return !m_Animator->IsAnimating(); }, 30));
    EXPECT_EQ(m_Journal, std::vector<std::string>{"Poster.OnPushIn"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScreenAnimatorTest, ::testing::ValuesIn(kKinds), KindName);
} // namespace
