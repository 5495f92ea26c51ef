// Dynamic lists: items open their space along the in curve before their entrance and close it after
// their exit; the only item and items at the open end come and go at once; the layout counts a moving
// item's gap at its fraction.

#include "WidgetTest.h"

#include "ui/AnimationCurveObject.h"
#include "ui/DynamicHorizontalList.h"
#include "ui/DynamicListItem.h"
#include "ui/DynamicVerticalList.h"

#include "Engine/Debug.h"
#include "Engine/Time.h"

#include <gtest/gtest.h>

namespace WidgetTests
{
namespace
{
using Engine::Vector2;
using Engine::UI::RectTransform;

// A widget that notes when the list has opened or closed its space.
class RecordingItem : public Engine::Behaviour, public IDynamicListItem
{
public:
    // The method has the same name as the type, so the return type is written in full. In
    // RectTransform::Of the name stands before "::", where lookup skips functions, so it still
    // finds the type.
    Engine::UI::RectTransform* RectTransform() const override { return RectTransform::Of(this); }
    void OnIn() override { ++m_Ins; }
    void OnOut() override { ++m_Outs; }

    // Counts rather than flags, so a test can tell one call from two.
    int m_Ins = 0;
    int m_Outs = 0;
};

// A vertical list with spacing 10 and three items, A 30, B 40 and C 50 high, none of them enabled
// at the start. Tests drive it either through the items (Enable, SetInList) or directly through
// the list (EnableItem, DisableItem), then read the fraction, the animator state and the list's
// height.
class DynamicListTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_ListRect = Rect("List", Root(), {200, 0});
        m_List = m_ListRect->GetGameObject()->AddComponent<DynamicVerticalList>();
        m_List->m_Spacing = 10;
        // Both curves are linear over 0.5 s, 0 to 1 for opening and 1 to 0 for closing. At 60
        // frames a second a fraction therefore moves by about 0.033 a frame, and the frame limits
        // and tolerances in the tests rest on that.
        m_List->m_InCurve = AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
        m_List->m_OutCurve = AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 1, 0.5f, 0));
        for (const auto& [name, height] :
             {std::pair{"A", 30.0f}, std::pair{"B", 40.0f}, std::pair{"C", 50.0f}})
        {
            m_Items.push_back(MakeItem(name, height));
            m_List->m_Items.emplace_back(m_Items.back());
        }
    }

    // Creates the item under the list's rectangle and points it at the list, but does not add it
    // to the list's m_Items. The caller does that, or leaves it out to get an item the list does
    // not know. With withOut false, m_OutAnim still names "Out" although the animator has no such
    // state.
    DynamicListItem* MakeItem(const char* name, float height, bool withOut = true)
    {
        RectTransform* rect = Rect(name, m_ListRect, {100, height});
        auto* item = rect->GetGameObject()->AddComponent<DynamicListItem>();
        item->m_Animator = Animator(rect->GetGameObject(), withOut ? std::vector<std::string>{"In", "Out"}
                                                                   : std::vector<std::string>{"In"});
        item->m_InAnim = "In";
        item->m_OutAnim = "Out";
        item->m_List = m_List;
        return item;
    }
    DynamicListItem* Item(int i) const { return m_Items[static_cast<std::size_t>(i)]; }
    float Fraction(int i) const { return m_List->GetHeightPercent(Item(i)); }
    std::string ItemState(int i) const { return State(Item(i)->m_Animator.Get()); }

    RectTransform* m_ListRect = nullptr;
    DynamicVerticalList* m_List = nullptr;
    std::vector<DynamicListItem*> m_Items;
};

TEST_F(DynamicListTest, TheOnlyItemAndItemsAtTheOpenEndAppearAtOnce)
{
    Item(1)->Enable(true);
    EXPECT_FLOAT_EQ(Fraction(1), 1.0f) << "the only enabled item";
    EXPECT_EQ(ItemState(1), "In") << "its entrance plays in the same frame";

    // The open end is the last end: nothing enabled after C.
    Item(2)->Enable(true);
    EXPECT_FLOAT_EQ(Fraction(2), 1.0f);
    EXPECT_EQ(ItemState(2), "In");
    EXPECT_FLOAT_EQ(m_ListRect->GetHeight(), 40 + 10 + 50);

    // A has B after it: it opens along the curve.
    Item(0)->Enable(true);
    // The opening starts at 0. The margin of 0.1 is 0.05 s of the curve, about three frames, while
    // a jump to 1 would fail.
    EXPECT_LT(Fraction(0), 0.1f);
    EXPECT_TRUE(m_List->IsItemMoving(Item(0)));
    EXPECT_NE(ItemState(0), "In");

    Item(0)->SetInList(true);
    EXPECT_FALSE(m_List->IsItemMoving(Item(0))) << "SetInList stops a running routine";
    EXPECT_FLOAT_EQ(Fraction(0), 1.0f);
    // Flowing up moves the open end to the first item. C now has enabled items on its open side,
    // so it must open along the curve, where before it appeared at once. It is taken out first
    // because enabling an item that is already in does nothing.
    m_List->m_FlowUp = true;
    Item(2)->SetInList(false);
    Item(2)->Enable(true);
    EXPECT_TRUE(m_List->IsItemMoving(Item(2))) << "flowing up, A before C is enabled";
}

TEST_F(DynamicListTest, AnOpeningItemsGapCountsAtItsFractionUntilItsEntrancePlays)
{
    m_List->m_FlowUp = true; // open end at the top: B, below A, opens along the curve
    Item(0)->SetInList(true);
    Item(1)->Enable(true);
    bool sawHalfway = false;
    // Sixty frames are one second, twice the length of the curve, so the loop ends even if the
    // item never stops moving.
    for (int frame = 0; frame < 60 && m_List->IsItemMoving(Item(1)); ++frame)
    {
        const float p = Fraction(1);
        if (p > 0.0f && p < 1.0f)
        {
            // |top - 30 - p (spacing + 40)| + bottom
            EXPECT_NEAR(m_ListRect->GetHeight(), 30 + p * 50, 1e-3f) << "fraction " << p;
            // The strict bounds on p leave out both ends of the movement: the entrance may play
            // once the fraction is 1, but not at any value between. For example, at p = 0.5 the
            // list is 30 + 25 = 55 high and B has not entered yet.
            EXPECT_NE(ItemState(1), "In") << "the entrance waits for the space";
            sawHalfway = sawHalfway || (p > 0.4f && p < 0.6f);
        }
        Frames(1);
    }
    // Without this the test would also pass for a list that jumps straight to 1, since the checks
    // in the loop would never run. About six frames fall between 0.4 and 0.6.
    EXPECT_TRUE(sawHalfway);
    EXPECT_FLOAT_EQ(Fraction(1), 1.0f);
    EXPECT_FLOAT_EQ(m_ListRect->GetHeight(), 30 + 10 + 40);
    EXPECT_EQ(RectTransform::Of(Item(1))->GetAnchoredPosition().y, -40) << "below A and one spacing";
    EXPECT_EQ(ItemState(1), "In");

    Item(1)->Enable(true);
    Item(0)->Enable(true);
    EXPECT_FALSE(m_List->IsItemMoving(Item(0))) << "enabling an item that is in does nothing";
}

TEST_F(DynamicListTest, HiddenItemsPlayTheirExitFirstAndTheLastOneLeavesAtOnce)
{
    m_List->m_FlowUp = true;
    Item(0)->SetInList(true);
    Item(1)->SetInList(true);
    // Hiding has two stages: the exit animation plays while the item keeps its full space, then
    // the list closes the gap along the out curve. The item reports itself disabled from the first
    // stage on, while the list counts it as enabled until the exit has ended.
    Item(1)->Enable(false);
    EXPECT_EQ(ItemState(1), "Out");
    EXPECT_FALSE(Item(1)->IsEnabled());
    EXPECT_TRUE(m_List->IsItemEnabled(Item(1))) << "still in the list during its exit";
    Item(1)->Enable(true);
    EXPECT_FALSE(m_List->IsItemMoving(Item(1))) << "an Enable during the exit does nothing";
    // Movement begins only when the exit is over, so this waits for the second stage to start and
    // the next wait for it to finish. Waiting only for "not moving" would succeed at once, during
    // the exit.
    ASSERT_TRUE(FramesUntil([&] { return m_List->IsItemMoving(Item(1)); }, 30))
        << "the exit ends, the gap closes";
    ASSERT_TRUE(FramesUntil([&] { return !m_List->IsItemMoving(Item(1)); }, 60));
    EXPECT_FLOAT_EQ(Fraction(1), 0.0f);
    EXPECT_FLOAT_EQ(m_ListRect->GetHeight(), 30);

    m_List->DisableItem(Item(1));
    EXPECT_FALSE(m_List->IsItemMoving(Item(1))) << "disabling an item that is out does nothing";
    // This goes to the list directly, so no exit is played first. With B already out, A is the
    // only enabled item, so its space goes without a curve and the height drops from 30 to 0 in
    // the same call.
    m_List->DisableItem(Item(0));
    EXPECT_FLOAT_EQ(Fraction(0), 0.0f) << "the last enabled item leaves at once";
    EXPECT_FLOAT_EQ(m_ListRect->GetHeight(), 0);

    // An item without an exit state does not wait for an exit that never ends.
    DynamicListItem* bare = MakeItem("Bare", 20, false);
    m_List->m_Items.emplace_back(bare);
    // All other items are out by now, so the bare item is the only enabled one and can leave in
    // the same call. If the list waited for an exit, it would still count the item as enabled in
    // the check below, as it did for B.
    bare->SetInList(true);
    bare->Enable(false);
    EXPECT_FALSE(m_List->IsItemEnabled(bare));
}

TEST_F(DynamicListTest, AnItemShownAgainWhileItsSpaceClosesOpensAfreshWithoutHearingItClosed)
{
    m_List->m_FlowUp = true; // the item below A closes and opens along the curves
    auto* item = Rect("Toaster", m_ListRect, {100, 40})->GetGameObject()->AddComponent<RecordingItem>();
    m_List->m_Items.emplace_back(item);
    Item(0)->SetInList(true);
    m_List->SetInList(item, true);

    m_List->DisableItem(item);
    Frames(12); // 0.2 s of the 0.5 s out curve
    const float closing = m_List->GetHeightPercent(item);
    // After 0.2 s of 0.5 s the closing stands near 1 - 0.4 = 0.6. Being well above 0.1, it lets
    // the check after EnableItem tell a fresh start from an opening that carries on from the
    // current fraction.
    ASSERT_GT(closing, 0.5f);
    ASSERT_TRUE(m_List->IsItemMoving(item));

    m_List->EnableItem(item);
    EXPECT_TRUE(m_List->IsItemEnabled(item));
    EXPECT_LT(m_List->GetHeightPercent(item), 0.1f) << "the opening starts again from nothing";
    float last = m_List->GetHeightPercent(item);
    while (m_List->IsItemMoving(item))
    {
        Frames(1);
        const float now = m_List->GetHeightPercent(item);
        // A closing routine still running beside the opening would write its own falling values,
        // and the fraction would jump back in some frame.
        EXPECT_GE(now, last) << "only the opening moves the item";
        last = now;
        if (now < 1.0f)
        {
            EXPECT_TRUE(m_List->IsItemMoving(item)) << "the item is still opening at " << now;
        }
    }
    EXPECT_FLOAT_EQ(m_List->GetHeightPercent(item), 1.0f);
    // The count covers the SetInList at the start as well as the opening, so the two together make
    // just one OnIn call.
    EXPECT_EQ(item->m_Ins, 1);
    // Thirty frames are 0.5 s, more than the 0.3 s the stopped closing had left. Had it survived,
    // it would have ended by now, called OnOut and pulled the fraction down.
    Frames(30);
    EXPECT_EQ(item->m_Outs, 0) << "the stopped closing never tells the item it closed";
    EXPECT_FLOAT_EQ(m_List->GetHeightPercent(item), 1.0f);
}

TEST_F(DynamicListTest, ACurveEndingAtZeroFinishesInOneStepAndUnscaledListsMoveWhilePaused)
{
    m_List->m_FlowUp = true;
    // A single key at time 0 gives a curve that has no length. The opening takes the value 0.75
    // immediately and has nothing further to run through, yet the entrance still comes a frame
    // later, not in the same call.
    m_List->m_InCurve = AnimationCurveObject::Create(
        Engine::AnimationCurve(std::vector<Engine::Keyframe>{Engine::Keyframe(0.0f, 0.75f)}));
    Item(0)->SetInList(true);
    Item(1)->Enable(true);
    EXPECT_FLOAT_EQ(Fraction(1), 0.75f) << "the curve's value at 0 at once";
    EXPECT_NE(ItemState(1), "In");
    Frames(1);
    EXPECT_EQ(ItemState(1), "In") << "the entrance one frame later";

    // With the time scale at 0, scaled time stands still and an opening driven by it would stay at
    // 0. Only the list's m_UnscaledTime lets C reach 1 within the 60 frames.
    Engine::Time::SetTimeScale(0.0f);
    m_List->m_UnscaledTime = true;
    m_List->m_InCurve = AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
    Item(2)->Enable(true);
    ASSERT_TRUE(FramesUntil([&] { return !m_List->IsItemMoving(Item(2)); }, 60)) << "real time runs on";
    EXPECT_FLOAT_EQ(Fraction(2), 1.0f);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(DynamicListTest, AnItemOutsideTheListIsReportedWhenNothingEnabledDecides)
{
    DynamicListItem* first = MakeItem("Stranger1", 20);
    DynamicListItem* second = MakeItem("Stranger2", 20);
    // Neither stranger is added to the list's items. The first is the only enabled item, so it
    // appears at once and the list has no need to look for its place.
    m_List->EnableItem(first);
    EXPECT_FALSE(m_Log->Contains(Engine::LogType::Error, "Item not in list"))
        << "the only item needs no walk";
    // The first stranger now counts as enabled, so the list has to walk its own items to see
    // whether this one is at the open end. A, B and C are all disabled and none of them is the
    // stranger, so the walk settles nothing and logs the error.
    m_List->EnableItem(second);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Item not in list: Stranger2"));
    EXPECT_TRUE(m_List->IsItemMoving(second)) << "it animates, without effect on the layout";
    EXPECT_FLOAT_EQ(m_ListRect->GetHeight(), 0);
}

TEST_F(DynamicListTest, AHorizontalListRunsLeftwardFromItsLeftBuffer)
{
    RectTransform* rowRect = Rect("Row", Root(), {0, 60});
    auto* row = rowRect->GetGameObject()->AddComponent<DynamicHorizontalList>();
    row->m_LeftBuffer = 5;
    row->m_RightBuffer = 3;
    row->m_Spacing = 10;
    std::vector<RectTransform*> rects;
    for (const char* name : {"P", "Q"})
    {
        rects.push_back(Rect(name, rowRect, {40, 20}, {0, 12}));
        auto* item = rects.back()->GetGameObject()->AddComponent<DynamicListItem>();
        // These items get no animator and no animation names, since SetInList puts them in place
        // without playing an entrance.
        item->m_List = row;
        row->m_ListItems.emplace_back(item);
        item->SetInList(true);
    }
    EXPECT_EQ(rects[0]->GetAnchoredPosition(), (Vector2{5, 12})) << "items keep their y";
    // Each item starts one width and one spacing to the left of the one before: 5 - 40 - 10 = -45.
    // The left buffer is the x of the first item.
    EXPECT_EQ(rects[1]->GetAnchoredPosition(), (Vector2{-45, 12}));
    EXPECT_FLOAT_EQ(rowRect->GetWidth(), 85 + 3); // |5 - 40 - 10 - 40| + right buffer
}
} // namespace
} // namespace WidgetTests
