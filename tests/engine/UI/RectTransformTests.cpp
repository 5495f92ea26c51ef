// Rect transforms: the rectangle and the Transform position from anchors, pivot, anchored position and
// size delta; size setters; world corners through the canvas scale; screen points; direct Transform
// moves and reparenting.

#include "UITestSupport.h"

#include "Engine/Transform.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransformUtility.h"

#include <gmock/gmock.h>

using namespace UITests;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

namespace
{
// A test gets its own canvas and parent. In the parent's own space, whose origin is its pivot, the
// rectangle runs from (-200, -100) to (200, 100), and the expected numbers below are worked out
// from those edges.
class RectTransformTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        m_Canvas = MakeCanvas();
        // A 400 x 200 parent, centred pivot, at the canvas centre.
        m_Parent = RectTransform::Create("Parent", m_Canvas);
        m_Parent->SetSizeDelta({400.0f, 200.0f});
    }

    RectTransform* m_Canvas = nullptr;
    RectTransform* m_Parent = nullptr;
};

struct RectCase
{
    const char* Name;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    Vector2 Pivot;
    Vector2 AnchoredPosition;
    Vector2 SizeDelta;
    // Measured from the child's own pivot: size = anchor span x parent size + size delta, and x, y
    // = -pivot x size. With anchors 0.25 to 0.75 and a size delta of 10, the width is 0.5 x 400 +
    // 10 = 210.
    Rect ExpectedRect;
    // The child's pivot measured from the parent's: the parent's low corner, plus the point that
    // the pivot picks between the two anchors, plus the anchored position. For the top-left row
    // that is x -200 + 0 + 10 = -190 and y -100 + 200 - 5 = 95.
    Vector2 ExpectedLocalPosition;
};

// Compares with gtest's tolerance of a few units in the last place, since the sides come out of
// float arithmetic. A failure does not stop the test, so a bad row is reported by name and the
// rows after it still run.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& name)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << name;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << name;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << name;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << name;
}
} // namespace

TEST_F(RectTransformTest, RectAndPositionFollowTheLayoutFormulas)
{
    // The last row takes off more than the parent has: 400 - 500 = -100 wide. The size is kept
    // negative instead of being clamped to zero, and the low corner changes sign with it, -0.5 x
    // -100 = 50.
    const RectCase cases[] = {
        {"fixed, centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-200, -100, 400, 200},
         {0, 0}},
        {"stretched with an inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {50, 20}, {0, -20, 50, 20}, {-190, 95}},
        {"band along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, -40, 400, 40}, {0, 100}},
        {"partial anchors, pivot at the corner",
         {0.25f, 0},
         {0.75f, 0.5f},
         {0, 0},
         {5, 5},
         {10, 0},
         {0, 0, 210, 100},
         {-95, -95}},
        {"shrunk past zero",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-500, -300},
         {50, 50, -100, -100},
         {0, 0}},
    };
    for (const RectCase& c : cases)
    {
        RectTransform* child = RectTransform::Create(c.Name, m_Parent);
        child->SetAnchorMin(c.AnchorMin);
        child->SetAnchorMax(c.AnchorMax);
        child->SetPivot(c.Pivot);
        child->SetSizeDelta(c.SizeDelta);
        child->SetAnchoredPosition(c.AnchoredPosition);
        ExpectRect(child->GetRect(), c.ExpectedRect, c.Name);
        const Vector3 local = child->GetTransform()->GetLocalPosition();
        EXPECT_FLOAT_EQ(local.x, c.ExpectedLocalPosition.x) << c.Name;
        EXPECT_FLOAT_EQ(local.y, c.ExpectedLocalPosition.y) << c.Name;
    }
}

// A size setter solves the width formula for the size delta: wanted width minus anchor span x
// parent width. For 120 units that gives 120 at fixed anchors, -280 fully stretched and -80 half
// stretched.
TEST_F(RectTransformTest, SizeSettersKeepTheAnchors)
{
    struct SizeCase
    {
        const char* Name;
        float AnchorMinX;
        float AnchorMaxX;
        float ExpectedSizeDeltaX;
    };
    const SizeCase cases[] = {
        {"fixed anchors", 0.5f, 0.5f, 120.0f},
        {"stretched anchors", 0.0f, 1.0f, 120.0f - 400.0f},
        {"half stretched", 0.25f, 0.75f, 120.0f - 200.0f},
    };
    for (const SizeCase& c : cases)
    {
        RectTransform* child = RectTransform::Create(c.Name, m_Parent);
        child->SetAnchorMin({c.AnchorMinX, 0.5f});
        child->SetAnchorMax({c.AnchorMaxX, 0.5f});
        child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120.0f);
        EXPECT_FLOAT_EQ(child->GetSizeDelta().x, c.ExpectedSizeDeltaX) << c.Name;
        EXPECT_FLOAT_EQ(child->GetWidth(), 120.0f) << c.Name;
        EXPECT_FLOAT_EQ(child->GetAnchorMin().x, c.AnchorMinX) << c.Name;
    }

    // Moving an anchor keeps the size delta; the rectangle grows with the anchor span.
    RectTransform* bar = RectTransform::Create("Bar", m_Parent);
    bar->SetSizeDelta({100.0f, 40.0f});
    // The minimum anchor is still at its starting 0.5, so the span becomes 0.5 and the width 200 +
    // 100 = 300.
    bar->SetAnchorMax({1.0f, 0.5f});
    EXPECT_EQ(bar->GetSizeDelta(), Vector2(100.0f, 40.0f));
    EXPECT_FLOAT_EQ(bar->GetWidth(), 0.5f * 400.0f + 100.0f);
}

TEST_F(RectTransformTest, InsetFromAParentEdgePlacesTheRectangleAgainstIt)
{
    RectTransform* child = RectTransform::Create("Child", m_Parent);
    // Left settles x and width, Top settles y and height. The second call must leave the first
    // one's axis alone, or the checks on x below fail.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10.0f, 50.0f);
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5.0f, 20.0f);
    EXPECT_EQ(child->GetAnchorMin(), Vector2(0.0f, 1.0f));
    EXPECT_EQ(child->GetAnchorMax(), Vector2(0.0f, 1.0f));
    // In the parent's space the child spans x -190..-140 (10 in from -200) and y 75..95 (5 below 100).
    const Rect world = child->GetWorldRect();
    const Rect parent = m_Parent->GetWorldRect();
    // The canvas has no scaler, so one world unit is one canvas unit. Comparing edges as
    // differences leaves out where the parent lies on the screen: 350 - 340 = 10 and 1060 - 1055 =
    // 5.
    EXPECT_FLOAT_EQ(world.XMin() - parent.XMin(), 10.0f);
    EXPECT_FLOAT_EQ(parent.YMax() - world.YMax(), 5.0f);
    EXPECT_FLOAT_EQ(world.width, 50.0f);
    EXPECT_FLOAT_EQ(world.height, 20.0f);
}

TEST_F(RectTransformTest, WorldCornersAndScreenPointsGoThroughTheCanvasScale)
{
    auto* scaler = m_Canvas->GetGameObject()->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetScaleFactor(2.0f);
    // The screen's 1080 x 1920 pixels divided by the scale. The size is right straight after the
    // setter, with no frame run in between.
    EXPECT_EQ(m_Canvas->GetSize(), Vector2(540.0f, 960.0f));
    RectTransform* child = RectTransform::Create("Child", m_Canvas);
    child->SetSizeDelta({100.0f, 50.0f});

    // The child's pivot is at the canvas centre, pixel (540, 960). Half its size, 50 x 25 units,
    // is 100 x 50 pixels at scale 2, hence 440 to 640 and 910 to 1010.
    const std::array<Vector3, 4> corners = child->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(440.0f, 910.0f, 0.0f));  // bottom-left
    EXPECT_EQ(corners[2], Vector3(640.0f, 1010.0f, 0.0f)); // top-right
    EXPECT_EQ(m_Canvas->GetTransform()->GetLossyScale(), Vector3(2.0f, 2.0f, 2.0f));

    Vector2 local;
    ASSERT_TRUE(
        Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {560.0f, 970.0f}, local));
    // The point is (20, 10) pixels from the pivot, which the scale of 2 turns into (10, 5) canvas
    // units.
    EXPECT_EQ(local, Vector2(10.0f, 5.0f));
    EXPECT_TRUE(Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(child, {635.0f, 1005.0f}));
    EXPECT_FALSE(Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(child, {641.0f, 1005.0f}));

    // A rectangle squashed to zero width converts nothing.
    child->GetTransform()->SetLocalScale({0.0f, 1.0f, 1.0f});
    // A marker value: a zero scale has no inverse to apply, so the call returns false and must
    // leave the output untouched.
    local = {-1.0f, -1.0f};
    EXPECT_FALSE(
        Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {560.0f, 970.0f}, local));
    EXPECT_EQ(local, Vector2(-1.0f, -1.0f));
}

TEST_F(RectTransformTest, ARootCanvasFollowsTheScreen)
{
    EXPECT_EQ(m_Canvas->GetSize(), Vector2(1080.0f, 1920.0f));
    RectTransform* stretched = RectTransform::Create("Full", m_Canvas);
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetSizeDelta({0, 0});
    EXPECT_FLOAT_EQ(stretched->GetWidth(), 1080.0f);

    // No frame runs after the change, so the width and the position have to follow the new
    // resolution when they are read: the centre moves to (720 / 2, 1280 / 2).
    Engine::Screen::SetResolution(720, 1280);
    EXPECT_FLOAT_EQ(stretched->GetWidth(), 720.0f);
    EXPECT_EQ(stretched->GetPosition(), Vector3(360.0f, 640.0f, 0.0f));
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAtOnce)
{
    RectTransform* child = RectTransform::Create("Child", m_Parent);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 0});
    child->SetPivot({0, 0});
    child->SetSizeDelta({0, 30});
    // Reading here makes sure the position under the 400 wide parent has been worked out, so the
    // read at the end would expose a stale value. The left edge then moves from -200 to -300,
    // because the parent grows by 100 on both sides of its centred pivot.
    EXPECT_FLOAT_EQ(child->GetTransform()->GetLocalPosition().x, -200.0f);
    m_Parent->SetSizeDelta({600.0f, 200.0f});
    EXPECT_FLOAT_EQ(child->GetWidth(), 600.0f);
    // Read straight from the Transform, without a RectTransform call on the child.
    EXPECT_FLOAT_EQ(child->GetTransform()->GetLocalPosition().x, -300.0f);
}

TEST_F(RectTransformTest, DirectTransformMovesBecomeAnchoredPositionChanges)
{
    m_Canvas->GetGameObject()->AddComponent<Engine::UI::CanvasScaler>()->SetScaleFactor(2.0f);
    RectTransform* child = RectTransform::Create("Child", m_Parent);
    child->SetAnchoredPosition({10.0f, 20.0f});
    const Vector3 local = child->GetTransform()->GetLocalPosition();
    // Local positions are in canvas units, so the scale plays no part: (10, 20) + (7, 3) = (17,
    // 23).
    child->GetTransform()->SetLocalPosition(local + Vector3{7.0f, 3.0f, 0.0f});
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(17.0f, 23.0f));
    // Ten pixels of world movement under a canvas scaled by 2 is five canvas units.
    child->GetTransform()->Translate({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(22.0f, 23.0f));
    // A later size change of the parent does not undo the move.
    m_Parent->SetSizeDelta({300.0f, 200.0f});
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(22.0f, 23.0f));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionOrTheAnchoredPosition)
{
    RectTransform* other = RectTransform::Create("Other", m_Canvas);
    other->SetSizeDelta({100.0f, 100.0f});
    // This puts the new parent at world (240, 1360), 300 left of and 400 above m_Parent; the same
    // offsets return in the expectations below.
    other->SetAnchoredPosition({-300.0f, 400.0f});

    RectTransform* kept = RectTransform::Create("Kept", m_Parent);
    kept->SetSizeDelta({40.0f, 40.0f});
    kept->SetAnchoredPosition({50.0f, 20.0f});
    const Rect before = kept->GetWorldRect();
    kept->SetParent(other, true);
    ExpectRect(kept->GetWorldRect(), before, "kept world position");
    EXPECT_EQ(kept->GetAnchoredPosition(), Vector2(50.0f + 300.0f, 20.0f - 400.0f));

    RectTransform* anchored = RectTransform::Create("Anchored", m_Parent);
    anchored->SetAnchoredPosition({5.0f, 6.0f});
    // With false the anchored position is carried over and the world position gives way, here to
    // (245, 1366).
    anchored->SetParent(other, false);
    EXPECT_EQ(anchored->GetAnchoredPosition(), Vector2(5.0f, 6.0f));
    EXPECT_EQ(anchored->GetPosition(), Vector3(540.0f - 300.0f + 5.0f, 960.0f + 400.0f + 6.0f, 0.0f));

    // The core SetParent: keeping the world pose keeps the world position here too.
    RectTransform* core = RectTransform::Create("Core", m_Parent);
    core->SetAnchoredPosition({-20.0f, 0.0f});
    const Vector3 world = core->GetPosition();
    // This goes through the Transform and not the RectTransform, so the anchored position has to
    // be worked out again from the kept world position: (520, 960) becomes (280, -400) under the
    // new parent.
    core->GetTransform()->SetParent(other->GetTransform(), true);
    EXPECT_EQ(core->GetPosition(), world);
    EXPECT_EQ(core->GetAnchoredPosition(), Vector2(-20.0f + 300.0f, -400.0f));
}

// Which object has which RectTransform is remembered between look-ups: the answer follows a
// RectTransform that is added or destroyed, and a disabled one is still its object's (and still one of
// its parent's child rectangles).
TEST_F(RectTransformTest, TheRectTransformOfAnObjectFollowsItsAdditionDisablingAndDestruction)
{
    // Made before the sibling and thus ahead of it in the hierarchy. Its RectTransform comes
    // later, yet is expected first in the list: child rectangles follow the hierarchy, not the
    // order in which the components were added.
    Engine::GameObject* plain = Engine::GameObject::Create("Plain", m_Parent->GetTransform());
    RectTransform* sibling = RectTransform::Create("Sibling", m_Parent);
    auto children = [this] { return m_Parent->GetChildRects(); };
    // This look-up answers none before the component exists; if that none were remembered, the
    // check after AddComponent would fail.
    EXPECT_EQ(RectTransform::Of(plain), nullptr);
    EXPECT_THAT(children(), ::testing::ElementsAre(sibling));

    RectTransform* added = plain->AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(plain), added) << "added after a look-up answered none";
    EXPECT_THAT(children(), ::testing::ElementsAre(added, sibling));

    plain->SetActive(false);
    EXPECT_EQ(RectTransform::Of(plain), added) << "on an inactive object";
    EXPECT_THAT(children(), ::testing::ElementsAre(added, sibling));
    added->SetEnabled(false);
    EXPECT_EQ(RectTransform::Of(plain), added) << "disabled";
    added->SetEnabled(true);
    plain->SetActive(true);
    EXPECT_EQ(RectTransform::Of(plain), added) << "enabled again";

    // The component goes away during this call, so added must not be dereferenced afterwards, and
    // a remembered pointer to it would dangle.
    Engine::DestroyImmediate(added);
    EXPECT_EQ(RectTransform::Of(plain), nullptr) << "destroyed";
    EXPECT_THAT(children(), ::testing::ElementsAre(sibling));
    RectTransform* again = plain->AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(plain), again) << "added again";
    EXPECT_EQ(again->GetParentRectTransform(), m_Parent);
}
