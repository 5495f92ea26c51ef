// Layout: horizontal, vertical and grid groups, layout elements and their priorities, content-size
// fitters, and when rebuilds run (at once, or at the canvas update after a change).

#include "UITestSupport.h"

#include "Engine/LogCapture.h"
#include "Engine/Transform.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"

#include <functional>
#include <vector>

using namespace UITests;
using Engine::Rect;
using Engine::Vector2;
using Engine::UI::ContentSizeFitter;
using Engine::UI::GridLayoutGroup;
using Engine::UI::LayoutElement;
using Engine::UI::LayoutRebuilder;
using Engine::UI::RectTransform;
using Engine::UI::VerticalLayoutGroup;

namespace
{
// A fresh canvas per test is the parent of the rectangles built here. Tests build a group under
// it, trigger a layout, then read the children back as boxes measured from the group's top-left
// corner, so expected numbers don't depend on where the group sits on the screen.
class LayoutTest : public UITest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since MakeCanvas builds on what it prepares.
        UITest::SetUp();
        m_Canvas = MakeCanvas();
    }

    // A group's rectangle: fixed size, centred, and its child rectangles (each with a LayoutElement).
    RectTransform* MakeGroup(float width, float height)
    {
        RectTransform* rect = RectTransform::Create("Group", m_Canvas);
        rect->SetSizeDelta({width, height});
        return rect;
    }

    // The same three sizes are set for width and height, so a child can be used in a row or a
    // column. The element is returned rather than the rectangle because tests go on to change its
    // sizes, its priority or its active state.
    static LayoutElement* AddChild(RectTransform* parent, const std::string& name, float minSize,
                                   float preferred, float flexible)
    {
        RectTransform* child = RectTransform::Create(name, parent);
        auto* element = child->GetGameObject()->AddComponent<LayoutElement>();
        element->SetMinHeight(minSize);
        element->SetPreferredHeight(preferred);
        element->SetFlexibleHeight(flexible);
        element->SetMinWidth(minSize);
        element->SetPreferredWidth(preferred);
        element->SetFlexibleWidth(flexible);
        return element;
    }

    // Each child's rectangle relative to the group's top-left corner, y growing downwards.
    static std::vector<Rect> ChildBoxes(RectTransform* group)
    {
        // World y grows upwards, so the distance from the top is the group's upper edge minus the
        // child's. With a group top at 100 and a child top at 70, the box has y 30.
        const Rect g = group->GetWorldRect();
        std::vector<Rect> boxes;
        for (Engine::Transform* child : group->GetTransform()->GetChildren())
        {
            // Inactive children are left out, so box indices count active children and shift when
            // an earlier one is switched off. A child that merely ignores the layout still gets a
            // box.
            if (!child->GetGameObject()->GetActiveSelf())
            {
                continue;
            }
            const Rect r = RectTransform::Of(child->GetGameObject())->GetWorldRect();
            boxes.push_back({r.XMin() - g.XMin(), g.YMax() - r.YMax(), r.width, r.height});
        }
        return boxes;
    }

    static void ExpectBoxes(const std::vector<Rect>& actual, const std::vector<Rect>& expected,
                            const char* name)
    {
        // A size mismatch ends this helper before the loop can index past the shorter list. It
        // returns from the helper alone; the calling test carries on with its next step.
        ASSERT_EQ(actual.size(), expected.size()) << name;
        for (std::size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << name << " child " << i << " x";
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << name << " child " << i << " y";
            EXPECT_NEAR(actual[i].width, expected[i].width, 1e-3f) << name << " child " << i << " width";
            EXPECT_NEAR(actual[i].height, expected[i].height, 1e-3f) << name << " child " << i << " height";
        }
    }

    RectTransform* m_Canvas = nullptr;
};

// One column layout: the group's settings, the flexible sizes of its three children and the boxes
// they should end up with.
struct VerticalCase
{
    const char* Name;
    float GroupHeight;
    // When false, the group positions the children but leaves their heights alone, so they keep
    // the 40 given by their size delta.
    bool ControlHeight;
    bool ExpandHeight;
    float Spacing;
    // The order is left, right, top, bottom. In the padded case {2, 3, 4, 6} puts the first child
    // at x 2 and y 4, and leaves 100 - 2 - 3 = 95 of width.
    Engine::UI::RectOffset Padding;
    Engine::UI::TextAnchor Alignment;
    // Three children: min 10, preferred 30, flexible as given.
    float Flexible[3];
    // Boxes as ChildBoxes returns them: x, y from the group's top-left corner, then width and
    // height.
    std::vector<Rect> Expected;
};
} // namespace

TEST_F(LayoutTest, AVerticalGroupSharesItsHeightByMinPreferredAndFlexibleSizes)
{
    using Engine::UI::TextAnchor;
    // The children need 3 * 10 = 30 at least and prefer 3 * 30 = 90. A height of 150 leaves 60
    // over: flexible sizes 1, 2, 0 split it 20, 40, 0, while force expand gives 20 each. A height
    // of 60 lies halfway between 30 and 90, so each child gets 10 + 0.5 * 20 = 20. At 15 they stay
    // at 10 and run past the bottom edge. Bottom alignment starts at 200 - 90 = 110.
    const VerticalCase cases[] = {
        {"preferred sizes, room to spare, aligned top",
         200,
         true,
         false,
         0,
         {},
         TextAnchor::UpperLeft,
         {0, 0, 0},
         {{0, 0, 100, 30}, {0, 30, 100, 30}, {0, 60, 100, 30}}},
        {"aligned to the bottom",
         200,
         true,
         false,
         0,
         {},
         TextAnchor::LowerLeft,
         {0, 0, 0},
         {{0, 110, 100, 30}, {0, 140, 100, 30}, {0, 170, 100, 30}}},
        {"spacing and padding",
         200,
         true,
         false,
         5,
         {2, 3, 4, 6},
         TextAnchor::UpperLeft,
         {0, 0, 0},
         {{2, 4, 95, 30}, {2, 39, 95, 30}, {2, 74, 95, 30}}},
        {"surplus shared by flexible size",
         150,
         true,
         false,
         0,
         {},
         TextAnchor::UpperLeft,
         {1, 2, 0},
         {{0, 0, 100, 50}, {0, 50, 100, 70}, {0, 120, 100, 30}}},
        {"force expand gives everyone a share",
         150,
         true,
         true,
         0,
         {},
         TextAnchor::UpperLeft,
         {0, 0, 0},
         {{0, 0, 100, 50}, {0, 50, 100, 50}, {0, 100, 100, 50}}},
        {"between min and preferred",
         60,
         true,
         false,
         0,
         {},
         TextAnchor::UpperLeft,
         {0, 0, 0},
         {{0, 0, 100, 20}, {0, 20, 100, 20}, {0, 40, 100, 20}}},
        {"below the min sizes the children overflow",
         15,
         true,
         false,
         0,
         {},
         TextAnchor::UpperLeft,
         {0, 0, 0},
         {{0, 0, 100, 10}, {0, 10, 100, 10}, {0, 20, 100, 10}}},
        {"children keep their own height",
         200,
         false,
         false,
         0,
         {},
         TextAnchor::UpperCenter,
         {0, 0, 0},
         {{0, 0, 100, 40}, {0, 40, 100, 40}, {0, 80, 100, 40}}},
    };
    for (const VerticalCase& c : cases)
    {
        RectTransform* group = MakeGroup(100.0f, c.GroupHeight);
        // Width settings are left at their defaults, which stretch the children over the inner
        // width although their elements prefer 30; the expected widths of 100 and 95 rest on that.
        auto* layout = group->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        layout->SetChildControlHeight(c.ControlHeight);
        layout->SetChildForceExpandHeight(c.ExpandHeight);
        layout->SetSpacing(c.Spacing);
        layout->SetPadding(c.Padding);
        layout->SetChildAlignment(c.Alignment);
        for (int i = 0; i < 3; ++i)
        {
            LayoutElement* e = AddChild(group, "Item" + std::to_string(i), 10, 30, c.Flexible[i]);
            // The 40 shows up in the case without height control, which stacks the children at 0,
            // 40 and 80. In the others the group overwrites it.
            RectTransform::Of(e)->SetSizeDelta({100.0f, 40.0f});
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        ExpectBoxes(ChildBoxes(group), c.Expected, c.Name);
        // No frame runs inside this loop, so the group is destroyed at once rather than left for a
        // later clean-up, and the next case starts with an empty canvas.
        Engine::DestroyImmediate(group->GetGameObject());
    }
}

TEST_F(LayoutTest, AHorizontalGroupLaysOutARowAndReportsItsSizes)
{
    RectTransform* group = MakeGroup(300.0f, 50.0f);
    auto* layout = group->GetGameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout->SetSpacing(10.0f);
    layout->SetPadding({5, 5, 0, 0});
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    AddChild(group, "A", 20, 40, 0);
    AddChild(group, "B", 20, 60, 0);
    LayoutElement* hidden = AddChild(group, "Hidden", 20, 60, 0);
    // Two ways out of a layout: an inactive child, and an active one that asks to be ignored.
    // Neither may add to the sizes below; counting one would raise the preferred width by 60 and
    // another 10 of spacing.
    hidden->GetGameObject()->SetActive(false);
    LayoutElement* ignored = AddChild(group, "Ignored", 20, 60, 0);
    ignored->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // Preferred width 5 + 40 + 10 + 60 + 5 = 120; 180 to spare, centred: start at 5 + 90.
    const std::vector<Rect> boxes = ChildBoxes(group);
    EXPECT_NEAR(boxes[0].x, 95.0f, 1e-3f);
    EXPECT_NEAR(boxes[0].width, 40.0f, 1e-3f);
    // The second child follows the first and the spacing: 95 + 40 + 10 = 145.
    EXPECT_NEAR(boxes[1].x, 145.0f, 1e-3f);
    // Across the row a child without flexible height gets the inner height clamped to [min, preferred].
    EXPECT_NEAR(boxes[1].height, 50.0f, 1e-3f);
    // The child fills the inner height of 50, so middle alignment has nothing left to distribute
    // and y stays 0.
    EXPECT_NEAR(boxes[1].y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(layout->GetPreferredWidth(), 120.0f);
    EXPECT_FLOAT_EQ(layout->GetMinWidth(), 5.0f + 20.0f + 10.0f + 20.0f + 5.0f);
    // Across the row sizes are not summed: the tallest preferred height of 40 and 60 counts. It is
    // reported in full even though the group is just 50 high.
    EXPECT_FLOAT_EQ(layout->GetPreferredHeight(), 60.0f);
    // The hidden and the ignored child are not among the group's layout children, though the
    // ignored one still has a box at index 2.
    EXPECT_EQ(layout->GetRectChildren().size(), 2u);
}

TEST_F(LayoutTest, AGridFillsCellsFromItsStartCorner)
{
    struct GridCase
    {
        const char* Name;
        GridLayoutGroup::Constraint Constraint;
        int Count;
        GridLayoutGroup::Corner Corner;
        GridLayoutGroup::StartAxis Axis;
        std::vector<Vector2> Expected; // top-left of each child from the grid's top-left
        // Rows times the cell height plus the gaps between them: three rows give 3 * 50 + 2 * 10 =
        // 170, two rows give 110. The grid's own height of 400 plays no part.
        float PreferredHeight;
    };
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::StartAxis;
    // Neighbouring cells are 110 apart across and 60 down. A fixed count is kept even when it
    // doesn't fit: three columns take 320 of the 230 available, and the third starts at 220.
    // Starting from the upper right reverses the order within the two columns, but the block stays
    // at the left edge, so the first cell is at 110 and not at 130. Down the columns, the fifth
    // cell opens a third column.
    const GridCase cases[] = {
        // 230 wide holds two 100-wide cells with spacing 10 (and 20 more).
        {"flexible: as many columns as fit",
         C::Flexible,
         2,
         K::UpperLeft,
         A::Horizontal,
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}},
         170},
        {"fixed columns",
         C::FixedColumnCount,
         3,
         K::UpperLeft,
         A::Horizontal,
         {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}},
         110},
        {"from the upper right",
         C::FixedColumnCount,
         2,
         K::UpperRight,
         A::Horizontal,
         {{110, 0}, {0, 0}, {110, 60}, {0, 60}, {110, 120}},
         170},
        {"down the columns first",
         C::FixedRowCount,
         2,
         K::UpperLeft,
         A::Vertical,
         {{0, 0}, {0, 60}, {110, 0}, {110, 60}, {220, 0}},
         110},
    };
    for (const GridCase& c : cases)
    {
        RectTransform* group = MakeGroup(230.0f, 400.0f);
        auto* grid = group->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100.0f, 50.0f});
        grid->SetSpacing({10.0f, 10.0f});
        grid->SetConstraint(c.Constraint);
        grid->SetConstraintCount(c.Count);
        grid->SetStartCorner(c.Corner);
        grid->SetStartAxis(c.Axis);
        for (int i = 0; i < 5; ++i)
        {
            // The cells carry no LayoutElement: a grid sizes its children from its own cell size,
            // not from their preferences.
            RectTransform::Create("Cell" + std::to_string(i), group);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        const std::vector<Rect> boxes = ChildBoxes(group);
        // Stops the test before the loop can index past the expected positions.
        ASSERT_EQ(boxes.size(), c.Expected.size()) << c.Name;
        for (std::size_t i = 0; i < boxes.size(); ++i)
        {
            EXPECT_NEAR(boxes[i].x, c.Expected[i].x, 1e-3f) << c.Name << " cell " << i;
            EXPECT_NEAR(boxes[i].y, c.Expected[i].y, 1e-3f) << c.Name << " cell " << i;
            EXPECT_NEAR(boxes[i].width, 100.0f, 1e-3f) << c.Name << " cell " << i;
        }
        EXPECT_FLOAT_EQ(grid->GetPreferredHeight(), c.PreferredHeight) << c.Name;
        Engine::DestroyImmediate(group->GetGameObject());
    }
}

TEST_F(LayoutTest, ABadGridSettingIsTakenAsOneWithAWarning)
{
    RectTransform* group = MakeGroup(230.0f, 400.0f);
    auto* grid = group->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(0);
    for (int i = 0; i < 3; ++i)
    {
        RectTransform::Create("Cell" + std::to_string(i), group);
    }
    // The capture starts after the count of 0 was set, so the warning found below has to come from
    // the rebuild, not from the setter.
    Engine::LogCapture log;
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // The third cell sits below two others, 2 * 100 = 200, which also relies on the default
    // spacing being 0.
    EXPECT_EQ(ChildBoxes(group)[2].y, 200.0f); // one column of 100-high cells
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "constraint count 0 taken as 1"));

    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    // A flexible grid fits columns by width, and a cell of size 0 with no spacing gives it no step
    // to divide by. The rebuild has to come through that without logging an error. The same
    // capture is still open, so the count covers the first rebuild too.
    grid->SetCellSize({0.0f, 0.0f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(LayoutTest, LayoutElementsOfHigherPriorityWin)
{
    RectTransform* rect = RectTransform::Create("Item", m_Canvas);
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    // An image with a sprite prefers the sprite's size, which gives the element added below
    // something to override.
    image->SetSprite(Engine::UI::Sprite::Create("Icon", {64.0f, 32.0f}));
    EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect), 64.0f);
    auto* element = rect->GetGameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(20.0f);
    EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect), 20.0f);
    // Unset values fall through to the lower priority; min above preferred raises the preferred size.
    EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredHeight(rect), 32.0f);
    element->SetMinWidth(50.0f);
    // The larger of minimum and preferred is reported: max(50, 20) = 50.
    EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect), 50.0f);
    // A disabled element drops out entirely, its minimum of 50 included, so the image's 64 is
    // back.
    element->SetEnabled(false);
    EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect), 64.0f);
    // With no component left that sets a flexible width, the answer is 0.
    EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetFlexibleWidth(rect), 0.0f);
}

TEST_F(LayoutTest, AContentSizeFitterSizesTextToItsPreferredSize)
{
    RectTransform* rect = RectTransform::Create("Label", m_Canvas);
    rect->SetSizeDelta({100.0f, 10.0f});
    auto* text = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    text->SetFontSize(2048.0f);
    text->SetText("HHH HHH");
    auto* fitter = rect->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Six letters of 1540 and one space of 651 make 9891 on a single line. The rectangle began 100
    // wide, where the text would have wrapped, so the single line height below also shows that the
    // width is fitted before the height is measured.
    EXPECT_FLOAT_EQ(rect->GetWidth(), 6 * 1540.0f + 651.0f);
    EXPECT_FLOAT_EQ(rect->GetHeight(), 2384.0f);

    // Fixed width, fitted height: the text wraps and the height follows, at once on request.
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    // One word is 3 * 1540 = 4620 wide and fits into 5000, but both need 9891, so the text breaks
    // into two lines. The horizontal fit has to be off first, or the fitter would still govern
    // this width.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 5000.0f);
    fitter->SetLayoutVertical();
    EXPECT_FLOAT_EQ(rect->GetHeight(), 2 * 2384.0f);

    fitter->SetVerticalFit(ContentSizeFitter::FitMode::MinSize);
    fitter->SetLayoutVertical();
    // Text reports no minimum height, so fitting to the minimum collapses the rectangle to 0.
    EXPECT_FLOAT_EQ(rect->GetHeight(), 0.0f);
}

TEST_F(LayoutTest, ChangesAreLaidOutAtTheNextCanvasUpdate)
{
    RectTransform* group = MakeGroup(100.0f, 300.0f);
    auto* layout = group->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetChildForceExpandHeight(false);
    LayoutElement* a = AddChild(group, "A", 0, 30, 0);
    LayoutElement* b = AddChild(group, "B", 0, 30, 0);
    Frame();
    EXPECT_FLOAT_EQ(ChildBoxes(group)[1].y, 30.0f);

    // A size change and an activation are picked up after LateUpdate of the frame.
    a->SetPreferredHeight(50.0f);
    // The setter doesn't move anything by itself: the boxes are still those of the last layout
    // until the frame runs.
    EXPECT_FLOAT_EQ(ChildBoxes(group)[1].y, 30.0f);
    Frame();
    EXPECT_FLOAT_EQ(ChildBoxes(group)[1].y, 50.0f);
    a->GetGameObject()->SetActive(false);
    Frame();
    // With A inactive, index 0 is now B, which has moved up to the top.
    EXPECT_FLOAT_EQ(ChildBoxes(group)[0].y, 0.0f);
    EXPECT_EQ(ChildBoxes(group).size(), 1u);
    (void)b;

    // A fitter on the group: the group itself takes the height of its children, in the same rebuild.
    auto* fitter = group->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    a->GetGameObject()->SetActive(true);
    // Runs the waiting rebuild without a whole frame. The group shrinks from 300 to the preferred
    // heights of its two children, 50 + 30 = 80.
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(group->GetHeight(), 80.0f);
}

// The layout components of an object are those it has at each pass: one attached or destroyed after a
// layout was built takes part in the next one or leaves it, which then lays out and measures as a
// group made with that change from the start.
TEST_F(LayoutTest, LayoutComponentsAttachedOrDestroyedAfterALayoutAreThoseOfTheNext)
{
    // The child's rectangle is kept apart from its element because one case destroys the element,
    // after which A must not be used while ARect still can be.
    struct Group
    {
        RectTransform* Root = nullptr;
        LayoutElement* A = nullptr;
        RectTransform* ARect = nullptr;
    };
    struct Case
    {
        const char* Name;
        // Applied twice per case, to a group that was already laid out and to a new one, so it may
        // touch nothing beyond the group it is given.
        std::function<void(Group&)> Change;
    };
    const Case cases[] = {
        {"an element of higher priority attached",
         [](Group& g)
         {
             auto* wider = g.A->GetGameObject()->AddComponent<LayoutElement>();
             wider->SetLayoutPriority(2);
             wider->SetPreferredHeight(60.0f);
         }},
        {"an element destroyed", [](Group& g) { Engine::DestroyImmediate(g.A); }},
        {"the group replaced by a row",
         [](Group& g)
         {
             // The column goes away at once, before the row is added, so the two groups don't
             // share the object.
             Engine::DestroyImmediate(g.Root->GetGameObject()->GetComponent<VerticalLayoutGroup>());
             g.Root->GetGameObject()
                 ->AddComponent<Engine::UI::HorizontalLayoutGroup>()
                 ->SetChildForceExpandWidth(false);
         }},
        {"a fitter attached to the group",
         [](Group& g)
         {
             g.Root->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
                 ContentSizeFitter::FitMode::PreferredSize);
         }},
    };
    // Both groups of a case come from here, so they differ solely in whether a layout ran before
    // the change.
    const auto make = [this]()
    {
        Group g;
        g.Root = MakeGroup(100.0f, 300.0f);
        g.Root->GetGameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
        g.A = AddChild(g.Root, "A", 0, 30, 0);
        g.ARect = RectTransform::Of(g.A->GetGameObject());
        AddChild(g.Root, "B", 0, 30, 0);
        return g;
    };
    for (const Case& c : cases)
    {
        Group built = make();
        LayoutRebuilder::ForceRebuildLayoutImmediate(built.Root);
        // Measuring before the change makes sure that a size kept from this layout would be out of
        // date afterwards, for instance 30 where the added element asks for 60.
        EXPECT_FLOAT_EQ(Engine::UI::LayoutUtility::GetPreferredSize(built.ARect, 1), 30.0f) << c.Name;
        c.Change(built);
        Group fresh = make();
        c.Change(fresh);
        // Compared before either group is rebuilt after the change: a measurement on request must
        // already see the current components, without waiting for a layout pass.
        EXPECT_EQ(Engine::UI::LayoutUtility::GetPreferredSize(built.ARect, 1),
                  Engine::UI::LayoutUtility::GetPreferredSize(fresh.ARect, 1))
            << c.Name << ": measured outside a layout";
        LayoutRebuilder::ForceRebuildLayoutImmediate(built.Root);
        LayoutRebuilder::ForceRebuildLayoutImmediate(fresh.Root);
        // The new group supplies the expected boxes, so no case needs its own numbers. Both groups
        // exist side by side on the canvas, which is harmless as boxes are relative to their own
        // group.
        ExpectBoxes(ChildBoxes(built.Root), ChildBoxes(fresh.Root), c.Name);
        EXPECT_EQ(built.Root->GetHeight(), fresh.Root->GetHeight()) << c.Name;
        // Axis 0 is the width. This tells a row from a column: the row adds up its children to 30
        // + 30 = 60, while a column would report the widest, 30.
        EXPECT_EQ(Engine::UI::LayoutUtility::GetPreferredSize(built.Root, 0),
                  Engine::UI::LayoutUtility::GetPreferredSize(fresh.Root, 0))
            << c.Name;
        Engine::DestroyImmediate(built.Root->GetGameObject());
        Engine::DestroyImmediate(fresh.Root->GetGameObject());
    }
}

TEST_F(LayoutTest, ARebuildOfADestroyedRootDoesNothing)
{
    RectTransform* group = MakeGroup(100.0f, 100.0f);
    group->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    AddChild(group, "A", 0, 30, 0);
    // The order is the point of the test: the rebuild is queued while the group is alive, and the
    // group is destroyed before the frame that would carry it out.
    LayoutRebuilder::MarkLayoutForRebuild(group);
    Engine::Destroy(group->GetGameObject());
    Frame();
    // A null root is accepted as well, and neither call may leave the rebuilder believing that it
    // is still at work.
    LayoutRebuilder::ForceRebuildLayoutImmediate(nullptr);
    EXPECT_FALSE(LayoutRebuilder::IsRebuildingLayout());
}

TEST_F(LayoutTest, AScreenResizeLaysOutAgainAtTheNextCanvasUpdate)
{
    RectTransform* group = RectTransform::Create("Bar", m_Canvas);
    group->SetAnchorMin({0, 1});
    group->SetAnchorMax({1, 1});
    // With anchors at both upper corners, a width delta of 0 means exactly as wide as the canvas,
    // so the bar follows the screen.
    group->SetSizeDelta({0, 100});
    auto* row = group->GetGameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(true);
    AddChild(group, "A", 0, 10, 0);
    AddChild(group, "B", 0, 10, 0);
    Frame();
    // Both children prefer 10 and share the rest equally: 10 + (1080 - 20) / 2 = 540, which is
    // where the second one starts.
    EXPECT_FLOAT_EQ(ChildBoxes(group)[1].x, 540.0f);
    // No layout component is touched here, so the resize alone has to cause the rebuild. Half of
    // the new width of 720 is 360.
    Engine::Screen::SetResolution(720, 1280);
    Frame();
    EXPECT_FLOAT_EQ(ChildBoxes(group)[1].x, 360.0f);
    EXPECT_FLOAT_EQ(ChildBoxes(group)[1].width, 360.0f);
}
