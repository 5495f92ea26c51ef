// The tap driver that screen tests, the played game and the scripted player share: a tap reaches its
// target through the hit test and the event system, and a target that a finger could not press is not
// tapped, with the reason.

#include "support/ScreenTestHarness.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using UITestSupport::ScreenTest;

// Holds one 200 x 100 button on the screen canvas and counts its clicks, so a test can tell a tap
// that was reported from one that arrived.
class TapDriverTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        m_Rect = Engine::UI::RectTransform::Create("Target", CanvasRect());
        m_Rect->SetSizeDelta({200.0f, 100.0f});
        m_Rect->GetGameObject()->AddComponent<Engine::UI::Image>();
        m_Button = m_Rect->GetGameObject()->AddComponent<Engine::UI::Button>();
        m_Button->GetOnClick().AddListener([this] { ++m_Clicks; });
    }

    Engine::UI::RectTransform* m_Rect = nullptr;
    Engine::UI::Button* m_Button = nullptr;
    // SetUp does not reset this count. The spoiled-target test calls SetUp repeatedly, so a stray
    // click in one case also fails the later ones.
    int m_Clicks = 0;
};

TEST_F(TapDriverTest, ATapPressesAReachableTargetOnceThroughTheEventSystem)
{
    const Marquee::Player::TapOutcome tap = Driver().Tap("ScreenCanvas/Target");
    EXPECT_TRUE(tap.Tapped) << tap.Reason;
    EXPECT_EQ(m_Clicks, 1);
    // The button sits on the tapped object itself, so the click target has the same path.
    EXPECT_EQ(Marquee::Player::TapDriver::ClickTarget("ScreenCanvas/Target"), "ScreenCanvas/Target");
}

TEST_F(TapDriverTest, ATargetAFingerCouldNotPressIsNotTappedAndTheReasonSaysSo)
{
    for (const std::string spoil : {"covered", "hidden", "transparent", "not interactable", "missing"})
    {
        SCOPED_TRACE(spoil);
        // Each case needs an unspoiled scene. Tearing down first keeps the calls paired: the
        // framework has already run SetUp once and runs the last TearDown itself.
        TearDown();
        SetUp();
        std::string path = "ScreenCanvas/Target";
        if (spoil == "covered")
        {
            // Created after the target under the same canvas, so it lies on top, and its 400 x 400
            // area covers the whole button.
            Engine::UI::RectTransform* cover = Engine::UI::RectTransform::Create("Cover", CanvasRect());
            cover->SetSizeDelta({400.0f, 400.0f});
            cover->GetGameObject()->AddComponent<Engine::UI::Image>();
        }
        else if (spoil == "hidden")
            m_Rect->GetGameObject()->SetActive(false);
        else if (spoil == "transparent")
            m_Rect->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
        else if (spoil == "not interactable")
            m_Button->SetInteractable(false);
        else
            path = "ScreenCanvas/Nothing";

        const Marquee::Player::TapOutcome tap = Driver().Tap(path);
        EXPECT_FALSE(tap.Tapped);
        // The reason names the requested path, so the missing case reads "cannot tap
        // ScreenCanvas/Nothing".
        EXPECT_NE(tap.Reason.find("cannot tap " + path), std::string::npos) << tap.Reason;
        EXPECT_EQ(m_Clicks, 0);
        // The fixture's own Tap turns a refusal into a test failure. The macro captures that
        // failure and passes only if exactly one occurs with this text.
        EXPECT_NONFATAL_FAILURE(Tap(path), "cannot tap");
        EXPECT_EQ(m_Clicks, 0);
    }
}
} // namespace
