// Scroll views: dragging the content within the viewport (clamped and elastic edges), inertia and the
// spring back after release, the normalised position both ways, the value-changed event, the wheel,
// and taps beside a clipped view reaching what lies under its scrolled-out rows.

#include "UITestSupport.h"

#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/ScrollRect.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace UITests;
using Engine::Vector2;
using Engine::UI::PointerScript;
using Engine::UI::RectTransform;
using Engine::UI::ScrollRect;

namespace
{
class ScrollRectTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        MakeEventSystem();
        RectTransform* canvas = MakeCanvas();
        // A 200 x 200 view at the bottom-left of the screen, scrolling a 200 x 1000 column.
        m_View = MakeImage("View", canvas, 0, 0, 200, 200)->GetGameObject()->AddComponent<ScrollRect>();
        m_Content = RectTransform::Create("Content", RectTransform::Of(m_View));
        m_Content->SetAnchorMin({0, 1});
        m_Content->SetAnchorMax({0, 1});
        m_Content->SetPivot({0, 1});
        m_Content->SetSizeDelta({200, 1000});
        m_View->SetContent(m_Content);
        m_View->SetHorizontal(false);
        m_View->SetInertia(false);
    }

    // Presses, moves past the drag threshold (the drag starts there), then drags by dy and releases.
    void DragBy(float dy, int frames = 1)
    {
        PointerScript()
            .Press({100, 50})
            .MoveTo({100, 61})
            .MoveTo({100, 61 + dy}, frames)
            .Release()
            .Run(*m_Runtime);
    }

    float ContentY() const { return m_Content->GetAnchoredPosition().y; }

    ScrollRect* m_View = nullptr;
    RectTransform* m_Content = nullptr;
};
} // namespace

TEST_F(ScrollRectTest, DraggingMovesTheContentAndStopsAtClampedEdges)
{
    m_View->SetMovementType(ScrollRect::MovementType::Clamped);
    struct DragCase
    {
        const char* Name;
        float StartY;
        float Drag;
        float ExpectedY;
    };
    const DragCase cases[] = {
        {"up within the content", 0, 300, 300},
        {"up past the bottom end", 0, 900, 800},
        {"down past the top", 0, -100, 0},
        {"down from the middle", 500, -200, 300},
    };
    for (const DragCase& c : cases)
    {
        m_Content->SetAnchoredPosition({0, c.StartY});
        DragBy(c.Drag);
        EXPECT_NEAR(ContentY(), c.ExpectedY, 1e-3f) << c.Name;
        EXPECT_FALSE(m_View->IsDragging()) << c.Name;
    }
    // Only the scrolling axis moves.
    m_Content->SetAnchoredPosition({0, 0});
    PointerScript().Press({100, 50}).MoveTo({111, 61}).MoveTo({150, 161}).Release().Run(*m_Runtime);
    EXPECT_EQ(m_Content->GetAnchoredPosition(), Vector2(0, 100));
}

TEST_F(ScrollRectTest, ElasticEdgesGiveWayAndSpringBack)
{
    struct RubberCase
    {
        float Over;
        float View;
        float Expected;
    };
    const RubberCase cases[] = {
        {100, 200, (1 - 1 / (100 * 0.55f / 200 + 1)) * 200},
        {-100, 200, -(1 - 1 / (100 * 0.55f / 200 + 1)) * 200},
        {0, 200, 0},
        {100, 0, 0},
        {100, -5, 0},
    };
    for (const RubberCase& c : cases)
    {
        EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(c.Over, c.View), c.Expected) << c.Over << " over " << c.View;
    }

    m_View->SetMovementType(ScrollRect::MovementType::Elastic);
    PointerScript().Press({100, 50}).MoveTo({100, 39}).MoveTo({100, -61}).Run(*m_Runtime);
    // Pulled 100 down past the top: the content gives way by the rubber amount only.
    EXPECT_NEAR(ContentY(), -ScrollRect::RubberDelta(100, 200), 1e-3f);
    PointerScript().Release().Run(*m_Runtime);
    float previous = ContentY();
    for (int frame = 0; frame < 60; ++frame)
    {
        Frame();
        EXPECT_LE(ContentY(), 0.0f) << "no overshoot, frame " << frame;
        EXPECT_GE(ContentY(), previous) << "always back towards the edge, frame " << frame;
        previous = ContentY();
    }
    EXPECT_NEAR(ContentY(), 0.0f, 1.0f);
}

TEST_F(ScrollRectTest, ReleasedContentCoastsWithDecayingVelocity)
{
    m_View->SetMovementType(ScrollRect::MovementType::Unrestricted);
    m_View->SetInertia(true);
    m_View->SetVelocity({0, 1000});
    Frame(60);
    // Each frame the speed is multiplied by 0.135 ^ dt and then moves the content: after one second the
    // speed is 135 and the content has moved by the sum of the per-frame steps.
    const double r = std::pow(0.135, 1.0 / 60.0);
    const double moved = 1000.0 / 60.0 * r * (1.0 - std::pow(r, 60.0)) / (1.0 - r);
    EXPECT_NEAR(m_View->GetVelocity().y, 135.0f, 0.05f);
    EXPECT_NEAR(ContentY(), moved, 0.05);
    // Under one unit per second it stops.
    Frame(600);
    EXPECT_EQ(m_View->GetVelocity(), Vector2(0, 0));
    const float stopped = ContentY();
    Frame();
    EXPECT_EQ(ContentY(), stopped);

    // Clamped content coasts to the edge and stays there.
    m_View->SetMovementType(ScrollRect::MovementType::Clamped);
    m_View->SetVelocity({0, 50000});
    Frame(30);
    EXPECT_FLOAT_EQ(ContentY(), 800.0f);
}

TEST_F(ScrollRectTest, AFlickLeavesTheVelocityOfTheLastFrames)
{
    m_View->SetMovementType(ScrollRect::MovementType::Unrestricted);
    m_View->SetInertia(true);
    // 30 units per frame for ten frames, then the finger lifts.
    PointerScript().Press({100, 50}).MoveTo({100, 61}).MoveTo({100, 361}, 10).Release().Run(*m_Runtime);
    EXPECT_GT(m_View->GetVelocity().y, 0.0f);
    EXPECT_LT(m_View->GetVelocity().y, 30.0f * 60.0f);
    const float released = ContentY();
    Frame(10);
    EXPECT_GT(ContentY(), released);
}

TEST_F(ScrollRectTest, TheNormalisedPositionRunsFromTheBottomToTheTop)
{
    struct NormalCase
    {
        float ContentY;
        float Normalised;
    };
    const NormalCase cases[] = {{0, 1}, {800, 0}, {400, 0.5f}, {-100, 1.125f}};
    for (const NormalCase& c : cases)
    {
        m_Content->SetAnchoredPosition({0, c.ContentY});
        EXPECT_NEAR(m_View->GetVerticalNormalizedPosition(), c.Normalised, 1e-5f) << c.ContentY;
    }
    m_View->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);
    m_View->SetNormalizedPosition({0.0f, 1.0f});
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);

    // Content no larger than the view: 0 or 1 by which side it starts on.
    m_Content->SetSizeDelta({200, 100});
    m_Content->SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(m_View->GetVerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(m_View->GetHorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, MovingTheContentRaisesValueChangedOncePerFrame)
{
    std::vector<Vector2> values;
    m_View->GetOnValueChanged().AddListener([&values](Vector2 v) { values.push_back(v); });
    Frame(3);
    EXPECT_TRUE(values.empty());
    m_Content->SetAnchoredPosition({0, 400});
    Frame();
    Frame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].y, 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, TheWheelScrollsClampedContent)
{
    m_View->SetMovementType(ScrollRect::MovementType::Clamped);
    m_View->SetScrollSensitivity(10.0f);
    m_Content->SetAnchoredPosition({0, 400});
    PointerScript().Scroll({100, 100}, {0, 3}).Run(*m_Runtime);
    EXPECT_NEAR(ContentY(), 370.0f, 1e-3f);
    PointerScript().Scroll({100, 100}, {0, 100}).Run(*m_Runtime);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, RowsScrolledOutOfAClippedViewDoNotCatchTapsOverTheButtonBelowThem)
{
    using Engine::UI::HitTest;
    // A close button above a list, drawn under it as a screen's close button lies under its list; the
    // list's top row is dragged up over the button, out of the view.
    struct ClipCase
    {
        const char* Name;
        std::function<void(Engine::GameObject* frame, Engine::GameObject* view)> Clip;
        bool Clipped;
    };
    const ClipCase cases[] = {
        {"a rect mask on the view",
         [](Engine::GameObject*, Engine::GameObject* view) { view->AddComponent<Engine::UI::RectMask2D>(); },
         true},
        {"a mask on the view's graphic, the graphic hidden",
         [](Engine::GameObject*, Engine::GameObject* view)
         { view->AddComponent<Engine::UI::Mask>()->SetShowMaskGraphic(false); },
         true},
        {"a rect mask on a frame around the view",
         [](Engine::GameObject* frame, Engine::GameObject*) { frame->AddComponent<Engine::UI::RectMask2D>(); },
         true},
        {"no clipping", [](Engine::GameObject*, Engine::GameObject*) {}, false},
    };
    const std::string row = "Canvas/Frame/View/Content/Row0";
    for (const ClipCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        MakeRuntime();
        Engine::Screen::SetResolution(1080, 1920);
        MakeEventSystem();
        RectTransform* canvas = MakeCanvas();
        int closeTaps = 0;
        MakeImage("Close", canvas, 50, 220, 100, 60)
            ->GetGameObject()
            ->AddComponent<Engine::UI::Button>()
            ->GetOnClick()
            .AddListener([&closeTaps] { ++closeTaps; });
        RectTransform* frame = MakeRect("Frame", canvas, 0, 0, 200, 200);
        Engine::GameObject* view = MakeImage("View", frame, 0, 0, 200, 200)->GetGameObject();
        m_View = view->AddComponent<ScrollRect>();
        m_Content = RectTransform::Create("Content", RectTransform::Of(view));
        m_Content->SetAnchorMin({0, 1});
        m_Content->SetAnchorMax({0, 1});
        m_Content->SetPivot({0, 1});
        m_Content->SetSizeDelta({200, 1000});
        m_View->SetContent(m_Content);
        m_View->SetHorizontal(false);
        m_View->SetInertia(false);
        m_View->SetMovementType(ScrollRect::MovementType::Clamped);
        int rowTaps = 0;
        MakeImage("Row0", m_Content, 0, 900, 200, 100)
            ->GetGameObject()
            ->AddComponent<Engine::UI::Button>()
            ->GetOnClick()
            .AddListener([&rowTaps] { ++rowTaps; });
        c.Clip(frame->GetGameObject(), view);

        // Dragged up by 80, the top row spans 180..280: over the button (220..280), mostly above the view.
        DragBy(80);
        ASSERT_NEAR(ContentY(), 80.0f, 1e-3f);
        EXPECT_EQ(HitTest::At({100, 250}).ClickHandler, c.Clipped ? "Canvas/Close" : row);
        PointerScript().Tap({100, 250}).Run(*m_Runtime);
        EXPECT_EQ(closeTaps, c.Clipped ? 1 : 0);
        EXPECT_EQ(rowTaps, c.Clipped ? 0 : 1);
        // Inside the view the row still takes its taps.
        EXPECT_EQ(HitTest::At({100, 190}).ClickHandler, row);
        PointerScript().Tap({100, 190}).Run(*m_Runtime);
        EXPECT_EQ(rowTaps, c.Clipped ? 1 : 2);
    }
}
