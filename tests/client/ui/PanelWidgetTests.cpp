// Bars, panels and layout fixers: fills clamped into their range with a least fill, interval bars
// with their divider marks and minute labels (a bar without time shows nothing), expandable panels
// stepped by their owner along curves (a quick double tap ends in the state its toggle shows), and
// the one-shot width limit of an area.

#include "WidgetTest.h"

#include "ui/AnimationCurveObject.h"
#include "ui/AreaResizer.h"
#include "ui/DynamicProgressBar.h"
#include "ui/Expandable.h"
#include "ui/ScaleToRect.h"
#include "ui/UIProgressBar.h"

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WidgetTests
{
namespace
{
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::RectTransform;

// Adds nothing to WidgetTest but a suite name of its own and a common base for the two fixtures
// further down.
class PanelWidgetTest : public WidgetTest
{
};

struct FillCase
{
    const char* Name;
    // True for an image drawn by fill amount, false for one whose width is stretched. It also
    // decides the unit of the two fields MinFilling and Expected.
    bool Filled;
    // A share where 1 is full, so half is 0.5 and not 50.
    float Percent;
    // A share such as 0.05 for a filled image, but a width such as 10 for a stretched one.
    float MinFilling;
    float Expected; // fill amount, or width in units of a 400-wide bar
};

TEST_F(PanelWidgetTest, AProgressBarClampsItsFillAndNeverShowsLessThanItsLeast)
{
    // The value is first held to 0..1, then raised to the least. Stretched: 0.25 of 400 is 100,
    // 1.5 becomes 1 and gives 400, and -1 becomes 0 and is raised to 10. Filled: 0.02 is raised to
    // 0.05.
    const FillCase cases[] = {
        {"filled, half", true, 0.5f, 0.0f, 0.5f},
        {"filled, over full", true, 1.5f, 0.0f, 1.0f},
        {"filled, below the least", true, 0.02f, 0.05f, 0.05f},
        {"filled, negative", true, -1.0f, 0.05f, 0.05f},
        {"stretched, quarter", false, 0.25f, 10.0f, 100.0f},
        {"stretched, over full", false, 1.5f, 10.0f, 400.0f},
        {"stretched, negative", false, -1.0f, 10.0f, 10.0f},
    };
    for (const FillCase& c : cases)
    {
        RectTransform* bar = Rect("Bar", Root(), {400, 40});
        RectTransform* fillRect = Rect("Fill", bar, {0, 40});
        // Both anchors sit at x 0, so the size delta's x is the fill's whole width and can be
        // compared with Expected directly.
        fillRect->SetAnchorMin({0, 0});
        fillRect->SetAnchorMax({0, 1});
        fillRect->SetPivot({0, 0.5f});
        auto* fill = fillRect->GetGameObject()->AddComponent<Image>();
        if (c.Filled)
        {
            // Without this the image keeps its default type, and the bar shows progress by
            // changing the width instead.
            fill->SetImageType(Image::Type::Filled);
        }
        auto* progress = bar->GetGameObject()->AddComponent<UIProgressBar>();
        progress->m_Filling = fill;
        progress->m_MinFilling = c.MinFilling;
        progress->SetPercent(static_cast<double>(c.Percent));
        // Progress shows in one of two places, so the value is read from where this kind of image
        // carries it.
        const float shown = c.Filled ? fill->GetFillAmount() : fillRect->GetSizeDelta().x;
        EXPECT_FLOAT_EQ(shown, c.Expected) << c.Name;
        EXPECT_FLOAT_EQ(fillRect->GetSizeDelta().y, 40.0f) << c.Name << ": height kept";
        // A fresh bar is built for each row, so no fill or width carries over from the row before.
        Engine::DestroyImmediate(bar->GetGameObject());
    }
}

// A 500-wide bar with three dividers and three labels, filled in while its object is inactive. The
// tests pass times in seconds and read back anchors, which are shares of the bar's width.
class IntervalBarTest : public PanelWidgetTest
{
protected:
    void SetUp() override
    {
        PanelWidgetTest::SetUp();
        RectTransform* bar = Rect("TimerBar", Root(), {500, 40});
        bar->GetGameObject()->SetActive(false); // scene data first, then it wakes
        // The object is inactive, so the component does not wake yet and cannot run with empty
        // divider and label lists.
        m_Bar = bar->GetGameObject()->AddComponent<DynamicProgressBar>();
        for (int i = 0; i < 3; ++i)
        {
            RectTransform* divider = Rect("Divider" + std::to_string(i), bar, {10, 40});
            m_Bar->m_dividers.emplace_back(divider);
            auto* label = Rect("Label" + std::to_string(i), bar, {10, 40})
                              ->GetGameObject()
                              ->AddComponent<Engine::UI::Text>();
            m_Bar->m_timeIntervalTextFields.emplace_back(label);
        }
        bar->GetGameObject()->SetActive(true);
    }

    // The index is not checked; it must be 0 to 2, the marks SetUp makes.
    RectTransform* Divider(int i) const { return m_Bar->m_dividers[static_cast<std::size_t>(i)].Get(); }
    Engine::UI::Text* Label(int i) const
    {
        return m_Bar->m_timeIntervalTextFields[static_cast<std::size_t>(i)].Get();
    }
    // Reads the object's own active flag, so the answer does not depend on whether its parents are
    // active.
    bool Shown(const Engine::Component* c) const { return c->GetGameObject()->GetActiveSelf(); }

    DynamicProgressBar* m_Bar = nullptr;
};

TEST_F(IntervalBarTest, IntervalsGetADividerAtEachEndButTheLastAndALabelInWholeMinutes)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(Shown(Divider(i))) << "no marks until initialised";
        EXPECT_FALSE(Shown(Label(i)));
    }

    // The second argument holds where each interval ends, counted from the start of the bar; the
    // third holds the length each label reads. The ends give 60 / 300 = 0.2 and 180 / 300 = 0.6.
    // The last end is the end of the bar, so it gets no divider. The last length is 119 and not
    // 120 to show the rounding.
    m_Bar->InitalizeProgressBar(300.0f, {60, 180, 300}, {60, 120, 119});
    EXPECT_TRUE(Shown(Divider(0)));
    EXPECT_TRUE(Shown(Divider(1)));
    EXPECT_FALSE(Shown(Divider(2))) << "no divider after the last interval";
    EXPECT_FLOAT_EQ(Divider(0)->GetAnchorMin().x, 0.2f);
    EXPECT_FLOAT_EQ(Divider(1)->GetAnchorMax().x, 0.6f);
    // SetUp made the dividers 10 wide, so the 4 comes from the bar itself.
    EXPECT_FLOAT_EQ(Divider(1)->GetWidth(), 4.0f);
    // Each label spans from the previous interval's end to its own, the first from 0.
    const float spans[3][2] = {{0.0f, 0.2f}, {0.2f, 0.6f}, {0.6f, 1.0f}};
    // Whole minutes, rounded down: 60 s is 1, 120 s is 2, and 119 s, just under 2, is 1.
    const char* texts[3] = {"+1", "+2", "+1"};
    for (int i = 0; i < 3; ++i)
    {
        const RectTransform* rect = Label(i)->GetRectTransform();
        EXPECT_FLOAT_EQ(rect->GetAnchorMin().x, spans[i][0]) << "label " << i;
        EXPECT_FLOAT_EQ(rect->GetAnchorMax().x, spans[i][1]) << "label " << i;
        EXPECT_EQ(rect->GetAnchoredPosition(), Vector2{}) << "label " << i;
        EXPECT_EQ(Label(i)->GetText(), texts[i]) << "label " << i << ": 119 s is 1 whole minute";
    }

    m_Bar->Disable();
    EXPECT_FALSE(Shown(Divider(0)));
    EXPECT_FALSE(Shown(Label(2)));
}

TEST_F(IntervalBarTest, EqualSegmentsReadTheirMinutesAsANumberAndABarWithoutTimeShowsNothing)
{
    // This overload takes a number of segments and the seconds in each. Four segments need
    // dividers at 0.25, 0.5 and 0.75, which uses up the three there are. 90 s reads as 1.5 here,
    // where the list overload would cut it to whole minutes.
    m_Bar->InitalizeProgressBar(4, 90.0f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Shown(Divider(i))) << "a divider wherever the scene has one";
        EXPECT_FLOAT_EQ(Divider(i)->GetAnchorMin().x, 0.25f * static_cast<float>(i + 1));
        EXPECT_EQ(Label(i)->GetText(), "+1.5");
    }

    // Hides the marks of the previous call first, so the check below shows that zero segments
    // bring none back.
    m_Bar->Disable();
    m_Bar->InitalizeProgressBar(0, 90.0f);
    EXPECT_FALSE(Shown(Label(0))) << "no segments";

    // Emptied here so that the warning looked for below can come only from the next call.
    m_Log->Clear();
    m_Bar->InitalizeProgressBar(0.0f, {60, 120}, {60, 60});
    EXPECT_FALSE(Shown(Divider(0))) << "a bar time of 0 divides nothing";
    EXPECT_FALSE(Shown(Label(0)));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning, "a bar time of 0")) << "and is reported";
}

// A panel 50 high when closed and 50 + 300 + 20 = 370 when open: top buffer, content and content
// buffer. It moves when UpdateExpandable is called, so each test plays the owner and does the
// stepping.
class ExpandableTest : public PanelWidgetTest
{
protected:
    void SetUp() override
    {
        PanelWidgetTest::SetUp();
        m_PanelRect = Rect("Panel", Root(), {400, 50});
        m_Content = Rect("Content", m_PanelRect, {400, 300});
        m_Panel = m_PanelRect->GetGameObject()->AddComponent<Expandable>();
        m_Panel->m_Content = m_Content;
        m_Panel->m_TopBuffer = 50;
        m_Panel->m_ContentBuffer = 20;
        // One second each way, over normalized time.
        m_Panel->m_OpenCurve = AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 0, 1, 1));
        // The close curve falls from 1 to 0, so both curves give the share of the content that is
        // revealed and not the progress of the move.
        m_Panel->m_CloseCurve = AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 1, 1, 0));
    }

    float Height() const { return m_PanelRect->GetSizeDelta().y; }

    // The owner's per-frame step: frames until UpdateExpandable answers false.
    int StepUntilIdle()
    {
        // Counts the steps that answered true; the final false is left out, so 0 means nothing was
        // running.
        int steps = 0;
        // The cap stops a transition that never ends from hanging the test. At 60 frames a second
        // it is ten seconds, far more than an opening and a closing need.
        while (steps < 600)
        {
            Frames(1);
            if (!m_Panel->UpdateExpandable())
            {
                break;
            }
            ++steps;
        }
        return steps;
    }

    RectTransform* m_PanelRect = nullptr;
    RectTransform* m_Content = nullptr;
    Expandable* m_Panel = nullptr;
};

TEST_F(ExpandableTest, OpeningRevealsTheContentAlongItsCurveAndTheOwnerStepsIt)
{
    m_Panel->SetOpen(false);
    EXPECT_FALSE(m_Panel->UpdateExpandable()) << "nothing runs";

    // Open with an argument starts a transition; without one it tells the state. The state is
    // already true here, before the height has moved.
    m_Panel->Open(true);
    EXPECT_TRUE(m_Panel->Open());
    Frames(30);
    for (int i = 0; i < 30; ++i)
    {
        ASSERT_TRUE(m_Panel->UpdateExpandable());
    }
    // Halfway is 50 + 320 * 0.5 = 210, where 320 is the content's 300 plus its buffer of 20.
    EXPECT_NEAR(Height(), 50.0f + 320.0f * 0.5f, 0.5f) << "half way after half a second";
    const int more = StepUntilIdle();
    // The tolerance of 1 lets the end fall one step early or late.
    EXPECT_NEAR(more, 30, 1) << "the step that reaches the end still answers true";
    EXPECT_FLOAT_EQ(Height(), 370.0f);

    m_Panel->SetOpen(false);
    EXPECT_FLOAT_EQ(Height(), 50.0f) << "SetOpen finishes at once";
    EXPECT_FALSE(m_Panel->UpdateExpandable());
}

TEST_F(ExpandableTest, AQuickDoubleTapEndsInTheStateItsToggleShows)
{
    m_Panel->SetOpen(false);
    m_Panel->Open(true);
    Frames(1);
    m_Panel->UpdateExpandable();
    m_Panel->Open(false); // the second tap, while opening
    EXPECT_TRUE(m_Panel->Open()) << "the running transition is finished first";
    // One run covers both moves: the rest of the opening and then the waiting close.
    // UpdateExpandable therefore has to keep answering true across the change, since the loop
    // stops at the first false.
    StepUntilIdle();
    EXPECT_FALSE(m_Panel->Open());
    EXPECT_FLOAT_EQ(Height(), 50.0f) << "closed, as the toggle shows";

    // Three taps: the last one matches the running transition, so nothing follows it.
    m_Panel->Open(true);
    m_Panel->Open(false);
    // The latest tap replaces the waiting one, so the close asked for just before is forgotten.
    m_Panel->Open(true);
    StepUntilIdle();
    EXPECT_TRUE(m_Panel->Open());
    EXPECT_FLOAT_EQ(Height(), 370.0f);

    // SetOpen during a transition ends it at once at the target height and drops a pending tap.
    m_Panel->Open(false);
    Frames(1);
    m_Panel->UpdateExpandable();
    m_Panel->Open(true);
    m_Panel->SetOpen(false);
    EXPECT_FLOAT_EQ(Height(), 50.0f);
    // No step runs after SetOpen. A pending open that was kept would start here and give a count
    // above 0.
    EXPECT_EQ(StepUntilIdle(), 0);
    EXPECT_FALSE(m_Panel->Open());
}

TEST_F(PanelWidgetTest, AnAreaWiderThanItsMaximumShrinksToItAndAScaledTransformFollowsItsRect)
{
    struct Case
    {
        const char* Name;
        float MaxWidth;
        float Width;
    };
    // The parent is 800 wide. A maximum of 600 shrinks the area to 600, a maximum of 900 leaves it
    // at 800, and 0 means no limit rather than no width.
    const Case cases[] = {{"wider", 600, 600}, {"narrower", 900, 800}, {"no limit", 0, 800}};
    RectTransform* parent = Rect("Parent", Root(), {800, 200});
    for (const Case& c : cases)
    {
        RectTransform* area = Rect("Area", parent, {0, 0});
        // Anchors at opposite corners with a zero size make the area as wide as its parent, 800,
        // before the resizer acts.
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        auto* resizer = area->GetGameObject()->AddComponent<AreaResizer>();
        resizer->m_MaxWidth = c.MaxWidth;
        // The limit is assigned after the component is added, so it has to be in place before this
        // first frame, in which the resizer applies it.
        Frames(1);
        EXPECT_FLOAT_EQ(area->GetWidth(), c.Width) << c.Name;
        Engine::DestroyImmediate(area->GetGameObject());
    }

    RectTransform* rect = Rect("Scaled", Root(), {300, 100});
    Engine::Transform* model = Engine::GameObject::Create("Model")->GetTransform();
    model->SetLocalScale({2, 2, 2});
    auto* scaler = rect->GetGameObject()->AddComponent<ScaleToRect>();
    scaler->m_ScaledTransform = model;
    scaler->m_BaseWidth = 200;
    // Leaves the model's depth out: 300 / 200 = 1.5 turns x and y from 2 into 3, while z stays 2.
    scaler->m_KeepZ = true;
    Frames(1);
    EXPECT_EQ(model->GetLocalScale(), (Engine::Vector3{3, 3, 2}));

    // A base width of 0 scales nothing and is reported.
    m_Log->Clear();
    // The base width is never assigned on this one, so it keeps its 0. The scale must stay as the
    // first scaler left it, not become infinite.
    auto* unset = Rect("Unset", Root(), {300, 100})->GetGameObject()->AddComponent<ScaleToRect>();
    unset->m_ScaledTransform = model;
    Frames(1);
    // The first scaler lives through this frame as well, so the same 3, 3, 2 also shows that it
    // does not multiply its own result again.
    EXPECT_EQ(model->GetLocalScale(), (Engine::Vector3{3, 3, 2}));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning, "base width of 0"));
}
} // namespace
} // namespace WidgetTests
