// Canvases: the scaler's factor for a screen, bad scaler settings, the root rectangle it gives, and
// canvas groups combined down the hierarchy.

#include "UITestSupport.h"

#include "Engine/LogCapture.h"
#include "Engine/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"

#include <cmath>

using namespace UITests;
using Engine::Vector2;
using Engine::UI::CanvasGroup;
using Engine::UI::CanvasScaler;
using Engine::UI::RectTransform;

namespace
{
class CanvasTest : public UITest
{
};

// One screen size and match setting with the scale factor they must give, against a reference
// resolution of 1080 x 1920.
struct ScalerCase
{
    const char* Name;
    int ScreenWidth;
    int ScreenHeight;
    CanvasScaler::ScreenMatchMode Mode;
    float Match;
    float ExpectedFactor;
};
} // namespace

// The factor comes from two ratios, screen width and height over the reference. Between them, the
// match value blends by powers: width ratio^(1 - match) * height ratio^match. At 2160 x 1920 the
// ratios are 2 and 1, so halfway gives the square root of 2, not the average of 1.5.
TEST_F(CanvasTest, TheScalerFactorFollowsTheScreenByItsMatchMode)
{
    using Mode = CanvasScaler::ScreenMatchMode;
    const ScalerCase cases[] = {
        {"reference screen", 1080, 1920, Mode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"half width, width decides", 540, 960, Mode::MatchWidthOrHeight, 0.0f, 0.5f},
        {"taller phone, height decides", 1080, 2340, Mode::MatchWidthOrHeight, 1.0f, 2340.0f / 1920.0f},
        {"taller phone, halfway", 1080, 2340, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2340.0f / 1920.0f)},
        {"twice as wide, halfway", 2160, 1920, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {"match above 1 counts as 1", 2160, 1920, Mode::MatchWidthOrHeight, 2.0f, 1.0f},
        {"match below 0 counts as 0", 2160, 1920, Mode::MatchWidthOrHeight, -1.0f, 2.0f},
        {"expand takes the smaller ratio", 2160, 1920, Mode::Expand, 0.0f, 1.0f},
        {"shrink takes the larger ratio", 2160, 1920, Mode::Shrink, 0.0f, 2.0f},
    };
    RectTransform* canvas = MakeCanvas();
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    for (const ScalerCase& c : cases)
    {
        // The canvas and scaler are reused, so every case sets all of its inputs and nothing
        // carries over from the case before.
        Engine::Screen::SetResolution(c.ScreenWidth, c.ScreenHeight);
        scaler->SetScreenMatchMode(c.Mode);
        scaler->SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(), c.ExpectedFactor, 1e-5f) << c.Name;
        // The canvas is laid out in scaled units: 540 pixels at a factor of 0.5 make it 1080 units
        // wide. Width times scale therefore gives the screen width again.
        EXPECT_NEAR(canvas->GetWidth(), static_cast<float>(c.ScreenWidth) / c.ExpectedFactor, 1e-2f)
            << c.Name;
        EXPECT_NEAR(canvas->GetTransform()->GetLossyScale().x, c.ExpectedFactor, 1e-5f) << c.Name;
    }

    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.5f);
    // The scaler's factor has reached the Canvas component without a frame in between.
    EXPECT_FLOAT_EQ(canvas->GetGameObject()->GetComponent<Engine::UI::Canvas>()->GetScaleFactor(), 1.5f);
}

// A bad setting is reported where it is used, and once per setting rather than once per read. The
// reads below happen before and after a resolution change and still leave a single error line.
TEST_F(CanvasTest, AnUnusableScalerSettingGivesFactorOneWithOneErrorLine)
{
    RectTransform* canvas = MakeCanvas();
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    {
        Engine::LogCapture log;
        // A reference width of zero cannot be used as a divisor. With the factor falling back to
        // 1, the canvas is as wide as the screen in pixels: 1080, then 720.
        scaler->SetReferenceResolution({0.0f, 1920.0f});
        EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 1.0f);
        EXPECT_FLOAT_EQ(canvas->GetWidth(), 1080.0f);
        EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 1.0f);
        Engine::Screen::SetResolution(720, 1280);
        EXPECT_FLOAT_EQ(canvas->GetWidth(), 720.0f);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "unusable reference resolution"));
    }
    // Matching the height only, a zero width in the reference does not matter.
    scaler->SetMatchWidthOrHeight(1.0f);
    // The screen is still 720 x 1280 from the block above, and so it stays for the width check in
    // the next block.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 1280.0f / 1920.0f);
    {
        // A new capture for each block keeps the earlier error lines out of its checks.
        Engine::LogCapture log;
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        // Zero is passed through the scaler's setter, and the canvas then behaves as with a factor
        // of 1: 720 units for 720 pixels.
        scaler->SetScaleFactor(0.0f);
        EXPECT_FLOAT_EQ(canvas->GetWidth(), 720.0f);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "unusable scale factor"));
    }
    {
        Engine::LogCapture log;
        // The canvas's own setter rejects a bad factor in the call itself, so no read is needed
        // before looking for the error.
        canvas->GetGameObject()->GetComponent<Engine::UI::Canvas>()->SetScaleFactor(-2.0f);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "refused"));
    }
}

// The chain is A > B > C > D, with groups on the first three only; D shows what an object without
// a group inherits.
TEST_F(CanvasTest, CanvasGroupsCombineDownTheHierarchy)
{
    RectTransform* canvas = MakeCanvas();
    RectTransform* a = RectTransform::Create("A", canvas);
    RectTransform* b = RectTransform::Create("B", a);
    RectTransform* c = RectTransform::Create("C", b);
    RectTransform* d = RectTransform::Create("D", c);
    auto* groupA = a->GetGameObject()->AddComponent<CanvasGroup>();
    groupA->SetAlpha(0.5f);
    auto* groupB = b->GetGameObject()->AddComponent<CanvasGroup>();
    groupB->SetAlpha(0.5f);
    groupB->SetBlocksRaycasts(false);
    groupB->SetInteractable(false);
    auto* groupC = c->GetGameObject()->AddComponent<CanvasGroup>();
    // Cuts the chain at C: neither the alpha of A and B nor B's two false flags reach C or
    // anything below it.
    groupC->SetIgnoreParentGroups(true);
    groupC->SetAlpha(0.8f);

    struct GroupCase
    {
        const char* Name;
        const RectTransform* Rect;
        float Alpha;
        bool Blocks;
        bool Interactable;
    };
    // B gets 0.5 * 0.5 = 0.25, and its own false flags win over A's true ones. C and D both get
    // C's 0.8 alone.
    const GroupCase cases[] = {
        {"under one group", a, 0.5f, true, true},
        {"two groups multiply and and", b, 0.25f, false, false},
        {"ignoring parent groups", c, 0.8f, true, true},
        {"below an ignoring group", d, 0.8f, true, true},
    };
    for (const GroupCase& gc : cases)
    {
        const Engine::GameObject* go = gc.Rect->GetGameObject();
        EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(go), gc.Alpha) << gc.Name;
        EXPECT_EQ(CanvasGroup::GetEffectiveBlocksRaycasts(go), gc.Blocks) << gc.Name;
        EXPECT_EQ(CanvasGroup::GetEffectiveInteractable(go), gc.Interactable) << gc.Name;
    }
    // A disabled group takes no part.
    groupB->SetEnabled(false);
    // Only A's 0.5 is left for B, and rays are blocked again, although B's component still holds
    // false.
    EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(b->GetGameObject()), 0.5f);
    EXPECT_TRUE(CanvasGroup::GetEffectiveBlocksRaycasts(b->GetGameObject()));
    // Alpha is kept in [0, 1].
    groupA->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(groupA->GetAlpha(), 1.0f);
}
