// Touch controls driven by pointer sequences through the event system: buttons press, release and
// click once per lift, survive a drag inside the dead zone and hand a longer one to the scroll view
// they sit in; toggles flip on release or on a sideways swipe off them; tabs keep exactly one page
// shown; the page-snapping scroll views settle on whole pages after the finger lifts.

#include "WidgetTest.h"

#include "ui/AnimatedButton.h"
#include "ui/ClickableArea.h"
#include "ui/CyclicStickyScroll.h"
#include "ui/ScrollItemClamp.h"
#include "ui/Tab.h"
#include "ui/Tabs.h"
#include "ui/Toggle.h"

#include "Engine/GameObject.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WidgetTests
{
namespace
{
using Engine::Vector2;
using Engine::UI::PointerScript;
using Engine::UI::RectTransform;
using Engine::UI::ScrollRect;

// The state names the button's animator has to offer. The tests compare them as text through Look,
// so they must match what the button plays.
const std::vector<std::string> kButtonKeys{"Press", "Release", "Cancel", "Enable", "Disable"};
const std::vector<std::string> kToggleKeys{"PressOn",    "PressOff", "ReleaseOn",
                                           "ReleaseOff", "ToggleOn", "ToggleOff"};

// Shared ground for the control tests: builders for a button and a scroll view, and a click
// counter. m_Content stays null until MakeScrollView is called, which MakeButton relies on.
class ControlTest : public WidgetTest
{
protected:
    // "played:<state>" while the animator plays a state from its start, "ended:<state>" when it
    // jumped to (or reached) the state's end.
    static std::string Look(const UIAnimator* animator)
    {
        // Tells a played change from an instant one, but only if read soon after it: a state that
        // has played to its end also reads \"ended\".
        return std::string(animator->IsAnimating() ? "played:" : "ended:") + State(animator);
    }

    // A vertical scroll view 600 x 600 at the screen centre whose content (2000 high) holds the
    // controls; no inertia, so the content stays where the finger leaves it.
    void MakeScrollView()
    {
        m_ScrollRectTransform = Rect("Scroll", Root(), {600, 600});
        Tappable(m_ScrollRectTransform);
        m_Content = TopRect("Content", m_ScrollRectTransform, {600, 2000});
        m_Scroll = m_ScrollRectTransform->GetGameObject()->AddComponent<ScrollRect>();
        m_Scroll->SetContent(m_Content);
        m_Scroll->SetHorizontal(false);
        m_Scroll->SetInertia(false);
        // Without limits the content is not pulled back at its ends, so its offset equals the
        // distance the finger dragged it.
        m_Scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    }

    // A 200 x 100 button; inside the scroll view's content (at its top centre, on screen at the
    // view's centre) when there is one.
    AnimatedButton* MakeButton(RectTransform* parent)
    {
        RectTransform* rect = Rect("Button", parent, {200, 100});
        // Without a scroll view m_Content is null and the parent is not, so the button keeps the
        // default centre placement.
        if (parent == m_Content)
        {
            rect->SetAnchorMin({0.5f, 1.0f});
            rect->SetAnchorMax({0.5f, 1.0f});
            // 300 below the top of the content is the middle of the 600 high view, so the button
            // is visible and can be hit without scrolling first.
            rect->SetAnchoredPosition({0, -300});
        }
        Tappable(rect);
        auto* button = rect->GetGameObject()->AddComponent<AnimatedButton>();
        button->SetAnimator(Animator(rect->GetGameObject(), kButtonKeys));
        // Counts the calls the button makes, so a test sees both a missing click and a double one.
        button->AddListener([this] { ++m_Clicks; });
        return button;
    }

    RectTransform* m_ScrollRectTransform = nullptr;
    RectTransform* m_Content = nullptr;
    ScrollRect* m_Scroll = nullptr;
    int m_Clicks = 0;
};

TEST_F(ControlTest, AButtonStartsInItsInteractiveLookAndClicksOncePerLift)
{
    AnimatedButton* button = MakeButton(Root());
    Frames(1);
    EXPECT_EQ(Look(button->Animator()), "ended:Enable") << "the start step jumps, it does not play";

    const Vector2 centre = ScreenPoint(RectTransform::Of(button));
    // The pointer stays down after Run returns. That lets the state be checked in mid press, and
    // the next script carries on with the same finger.
    PointerScript().Press(centre).Run(Runtime());
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(Look(button->Animator()), "played:Press");
    EXPECT_EQ(m_Clicks, 0) << "the click waits for the lift";

    PointerScript().Release().Run(Runtime());
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(Look(button->Animator()), "played:Release");
    EXPECT_EQ(m_Clicks, 1);

    // Two quick taps in one script must give two clicks, 1 + 2 = 3; none may be swallowed or
    // merged.
    PointerScript().Tap(centre).Tap(centre).Run(Runtime());
    EXPECT_EQ(m_Clicks, 3);
}

TEST_F(ControlTest, ADragWithinTheDeadZoneKeepsThePressAndALongerOneScrollsTheList)
{
    MakeScrollView();
    AnimatedButton* button = MakeButton(m_Content);
    Frames(1);
    const Vector2 centre = ScreenPoint(RectTransform::Of(button));

    // Exactly 40 units (squared 1600) keeps the press.
    PointerScript().Press(centre).MoveTo(centre + Vector2{0, 40}, 4).Run(Runtime());
    EXPECT_TRUE(button->Pressed());
    // Checks that the button keeps measuring the distance while the press holds; this is the value
    // the dead zone is judged by.
    EXPECT_FLOAT_EQ(button->DragDisplacement().y, 40.0f);
    EXPECT_FLOAT_EQ(m_Content->GetAnchoredPosition().y, 0.0f) << "the list has not moved";

    // One step farther: the scroll view takes the drag from this pointer and the press is cancelled.
    PointerScript().MoveTo(centre + Vector2{0, 45}).Run(Runtime());
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(Look(button->Animator()), "played:Cancel");
    // The finger goes on from 45 to 245. Just these 200 units move the list, since the first 45
    // were spent before the scroll view had the drag.
    PointerScript().MoveTo(centre + Vector2{0, 245}, 5).Release().Run(Runtime());
    EXPECT_NEAR(m_Content->GetAnchoredPosition().y, 200.0f, 0.01f) << "the list follows the finger";
    EXPECT_EQ(m_Clicks, 0) << "lifting after a cancel clicks nothing";
    // The last state is still Cancel after the lift, so the button did not go on to play Release.
    EXPECT_EQ(State(button->Animator()), "Cancel") << "no release is played";
}

TEST_F(ControlTest, WithoutAScrollingParentThePressSurvivesAnyDistanceUntilThePointerLeaves)
{
    AnimatedButton* button = MakeButton(Root());
    Frames(1);
    const Vector2 centre = ScreenPoint(RectTransform::Of(button));

    // The squared distance is 90 * 90 + 45 * 45 = 10125, far over 1600, yet the point lies inside
    // the button's half size of 100 x 50. Distance alone must not end the press here.
    PointerScript().Press(centre).MoveTo(centre + Vector2{90, 45}, 6).Run(Runtime());
    EXPECT_TRUE(button->Pressed()) << "far past the dead zone, still on the button";
    // 150 is beyond the half width of 100, so the pointer has left the button.
    PointerScript().MoveTo(centre + Vector2{150, 45}).Run(Runtime());
    EXPECT_FALSE(button->Pressed()) << "sliding off ends the press";
    EXPECT_EQ(Look(button->Animator()), "played:Cancel");
    // Coming back before the lift must not revive the press, so no click follows.
    PointerScript().MoveTo(centre).Release().Run(Runtime());
    EXPECT_EQ(m_Clicks, 0);
}

TEST_F(ControlTest, SlidingOffHandsTheDragToTheScrollViewUnlessDragsAreHeldBack)
{
    MakeScrollView();
    AnimatedButton* button = MakeButton(m_Content);
    Frames(1);
    const Vector2 centre = ScreenPoint(RectTransform::Of(button));

    // Sideways: a vertical list scrolls nothing sideways, but the drag is its own from then on.
    PointerScript().Press(centre).MoveTo(centre + Vector2{120, 0}).Run(Runtime());
    // 120 sideways is past the edge at 100, so this press ends by leaving the button and not just
    // by its distance.
    EXPECT_FALSE(button->Pressed());
    EXPECT_TRUE(m_Scroll->IsDragging()) << "the slide off handed the drag over";
    // The same finger now moves 100 upward, which the list follows although the drag began
    // sideways on the button.
    PointerScript().MoveTo(centre + Vector2{120, 100}, 2).Release().Run(Runtime());
    EXPECT_NEAR(m_Content->GetAnchoredPosition().y, 100.0f, 0.01f);
    EXPECT_EQ(m_Clicks, 0);

    // AllowDrag cleared: the press survives the dead zone and leaving only cancels.
    m_Content->SetAnchoredPosition({});
    // The content was put back to its start by hand; one frame lets the layout settle before the
    // button is pressed again at the same point.
    Frames(1);
    button->AllowDrag(false);
    // 48 is past the dead zone of 40 but still inside the half height of 50, so this shows the
    // held back drag and not the leaving.
    PointerScript().Press(centre).MoveTo(centre + Vector2{0, 48}, 4).Run(Runtime());
    EXPECT_TRUE(button->Pressed());
    // At 80 the finger is off the button, which ends the press. It goes on to 200 so that a drag
    // wrongly handed over would visibly move the list.
    PointerScript()
        .MoveTo(centre + Vector2{0, 80}, 2)
        .MoveTo(centre + Vector2{0, 200}, 2)
        .Release()
        .Run(Runtime());
    EXPECT_FALSE(button->Pressed());
    EXPECT_FALSE(m_Scroll->IsDragging());
    EXPECT_FLOAT_EQ(m_Content->GetAnchoredPosition().y, 0.0f) << "the list kept still";

    // Every enable allows drags again.
    button->GetGameObject()->SetActive(false);
    // The flag was cleared above; switching the object off and on must bring it back, so a holder
    // that forgets to restore it does not block scrolling for good.
    button->GetGameObject()->SetActive(true);
    EXPECT_TRUE(button->AllowDrag());
}

TEST_F(ControlTest, ANonInteractiveButtonRecordsPressesButHandsItsFirstDragStepOn)
{
    MakeScrollView();
    AnimatedButton* button = MakeButton(m_Content);
    Frames(1);
    // The second argument asks for the change without animation, which is why the look reads
    // \"ended\" and not \"played\".
    button->SetInteractive(false, true);
    EXPECT_EQ(Look(button->Animator()), "ended:Disable");
    const Vector2 centre = ScreenPoint(RectTransform::Of(button));

    PointerScript().Tap(centre).Run(Runtime());
    EXPECT_EQ(m_Clicks, 0);
    EXPECT_EQ(Look(button->Animator()), "ended:Disable") << "no press or release is played";

    PointerScript().Press(centre).Run(Runtime());
    EXPECT_TRUE(button->Pressed()) << "the press is recorded";
    // 12 units are well inside the dead zone of 40, so the hand-over here cannot come from the
    // distance.
    PointerScript().MoveTo(centre + Vector2{0, 12}).Run(Runtime());
    EXPECT_FALSE(button->Pressed()) << "the first drag step goes to the scroll view, dead zone or not";
    EXPECT_TRUE(m_Scroll->IsDragging());
    // The list has the drag from 12 on and the finger ends at 62, so it moves 62 - 12 = 50.
    PointerScript().MoveTo(centre + Vector2{0, 62}).Release().Run(Runtime());
    EXPECT_NEAR(m_Content->GetAnchoredPosition().y, 50.0f, 0.01f);
}

TEST_F(ControlTest, SettingTheInteractiveStateWhilePressedEndsThePressSilently)
{
    AnimatedButton* button = MakeButton(Root());
    Frames(1);
    const Vector2 centre = ScreenPoint(RectTransform::Of(button));
    PointerScript().Press(centre).Run(Runtime());
    ASSERT_TRUE(button->Pressed());

    // The value does not change, so the running press has to survive even with the instant flag
    // set.
    button->SetInteractive(true, true);
    EXPECT_TRUE(button->Pressed()) << "the current value changes nothing, forced or not";
    EXPECT_EQ(Look(button->Animator()), "played:Press");

    button->SetInteractive(false, false);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(Look(button->Animator()), "played:Disable") << "no cancel, the new look is played";
    // The lift after the change must find no press to finish, or a disabled button would still
    // click.
    PointerScript().Release().Run(Runtime());
    EXPECT_EQ(m_Clicks, 0);
}

TEST_F(ControlTest, TheSecondMouseButtonNeverPressesButASecondFingerDoes)
{
    AnimatedButton* button = MakeButton(Root());
    Frames(1);
    const Vector2 centre = ScreenPoint(RectTransform::Of(button));

    // Pointer -2 stands for the right button in this script. Its release below has to name the
    // same id, or the pointer would stay down.
    PointerScript().Press(centre, -2, Engine::UI::PointerButton::Right).Run(Runtime());
    EXPECT_FALSE(button->Pressed());
    PointerScript().Release(-2).Run(Runtime());
    EXPECT_EQ(m_Clicks, 0);

    // A finger with another id counts as a press of its own, and so does the primary mouse button
    // as pointer -1. Each adds one click.
    PointerScript().Tap(centre, 1).Run(Runtime());
    EXPECT_EQ(m_Clicks, 1) << "a second finger";
    PointerScript().Tap(centre, -1).Run(Runtime());
    EXPECT_EQ(m_Clicks, 2) << "the primary mouse button";
}

TEST_F(ControlTest, AClickableAreaClicksWithoutPlayingAnything)
{
    RectTransform* rect = Rect("Area", Root(), {300, 300});
    Tappable(rect);
    auto* area = rect->GetGameObject()->AddComponent<ClickableArea>();
    area->m_OnClick.AddListener([this] { ++m_Clicks; });
    Frames(1);
    const Vector2 centre = ScreenPoint(rect);
    // The second press slides 200 to the side, past the half width of 150, before lifting. It must
    // add nothing to the one click of the tap.
    PointerScript().Tap(centre).Press(centre).MoveTo(centre + Vector2{200, 0}, 2).Release().Run(Runtime());
    EXPECT_EQ(m_Clicks, 1) << "the tap clicks, the slide off does not";
}

// Toggles.

class ToggleTest : public ControlTest
{
protected:
    // Same placement as MakeButton. The state is written to m_On before the first frame, so the
    // start step shows it and no listener is called.
    Toggle* MakeToggle(RectTransform* parent, bool on)
    {
        RectTransform* rect = Rect("Toggle", parent, {200, 100});
        if (parent == m_Content)
        {
            rect->SetAnchorMin({0.5f, 1.0f});
            rect->SetAnchorMax({0.5f, 1.0f});
            rect->SetAnchoredPosition({0, -300});
        }
        Tappable(rect);
        auto* toggle = rect->GetGameObject()->AddComponent<Toggle>();
        toggle->m_Animator = Animator(rect->GetGameObject(), kToggleKeys);
        toggle->m_On = on;
        // Keeps each reported value in order, so a test can check both how often the toggle called
        // and with which state.
        toggle->OnToggle().AddListener([this](bool value) { m_Toggled.push_back(value); });
        return toggle;
    }

    // Collects the values of all toggles made in a test; tests with several cases clear it in
    // between.
    std::vector<bool> m_Toggled;
};

TEST_F(ToggleTest, ATapFlipsTheSwitchAndWritingTheStateCallsNobody)
{
    Toggle* toggle = MakeToggle(Root(), false);
    Frames(1);
    EXPECT_EQ(Look(toggle->Animator()), "ended:ToggleOff") << "the scene state, without animation";
    const Vector2 centre = ScreenPoint(RectTransform::Of(toggle));

    PointerScript().Press(centre).Run(Runtime());
    EXPECT_EQ(Look(toggle->Animator()), "played:PressOff");
    PointerScript().Release().Run(Runtime());
    EXPECT_EQ(Look(toggle->Animator()), "played:ToggleOn");
    EXPECT_TRUE(toggle->On());
    EXPECT_EQ(m_Toggled, std::vector<bool>{true});

    // On with an argument sets the state and jumps to its look. The list still holds the single
    // entry from the tap.
    toggle->On(false);
    EXPECT_EQ(Look(toggle->Animator()), "ended:ToggleOff");
    EXPECT_EQ(m_Toggled.size(), 1u) << "writing On never calls OnToggle";

    // The tap that follows must neither flip the switch nor add to the list.
    toggle->SetInteractive(false, true);
    PointerScript().Tap(centre).Run(Runtime());
    EXPECT_FALSE(toggle->On()) << "a toggle that is not interactive never flips";
    EXPECT_EQ(m_Toggled.size(), 1u);
}

// One swipe: Dx is the finger's way from the centre, Flips says whether the state changes, and
// Look is the animator's text after the lift.
struct SwipeCase
{
    const char* Name;
    bool On;
    float Dx;
    bool Flips;
    const char* Look;
};

TEST_F(ToggleTest, ASwipeOffTheSwitchTowardItsOtherSideFlipsItOtherwiseItCancels)
{
    // 150 is beyond the half width of 100, so all four swipes leave the switch. An \"on\" switch
    // flips to the left and an \"off\" one to the right; in the other direction it returns to the
    // look of its unchanged state.
    const SwipeCase cases[] = {
        {"on, leftward", true, -150, true, "played:ToggleOff"},
        {"off, rightward", false, 150, true, "played:ToggleOn"},
        {"on, rightward", true, 150, false, "played:ReleaseOn"},
        {"off, leftward", false, -150, false, "played:ReleaseOff"},
    };
    for (const SwipeCase& c : cases)
    {
        // The list outlives the single case, so what an earlier toggle reported must go first.
        m_Toggled.clear();
        Toggle* toggle = MakeToggle(Root(), c.On);
        Frames(1);
        const Vector2 centre = ScreenPoint(RectTransform::Of(toggle));
        PointerScript().Press(centre).MoveTo(centre + Vector2{c.Dx, 0}, 5).Release().Run(Runtime());
        EXPECT_EQ(toggle->On(), c.Flips ? !c.On : c.On) << c.Name;
        // For the first case the state goes from true to false, so the list has to be exactly one
        // false. Without a flip it has to be empty.
        EXPECT_EQ(m_Toggled, c.Flips ? std::vector<bool>{!c.On} : std::vector<bool>{}) << c.Name;
        EXPECT_EQ(Look(toggle->Animator()), c.Look) << c.Name;
        // Removed at once, because the next toggle is placed at the same spot and the old one
        // could take its touches.
        Engine::DestroyImmediate(toggle->GetGameObject());
    }
}

TEST_F(ToggleTest, InAScrollViewSidewaysDragsStayWithTheSwitchAndVerticalOnesScroll)
{
    MakeScrollView();
    Toggle* toggle = MakeToggle(m_Content, false);
    Frames(1);
    const Vector2 centre = ScreenPoint(RectTransform::Of(toggle));

    // Past the dead zone, since 90 * 90 + 5 * 5 = 8125 is over 1600, but mostly sideways and still
    // within the half width of 100. The lift therefore counts as a normal tap and flips the
    // switch.
    PointerScript().Press(centre).MoveTo(centre + Vector2{90, 5}, 6).Run(Runtime());
    EXPECT_TRUE(toggle->Pressed()) << "sideways, past the dead zone: kept";
    PointerScript().Release().Run(Runtime());
    EXPECT_TRUE(toggle->On());

    // 45 is past the dead zone and inside the half height of 50, so the direction decides here and
    // not the edge.
    PointerScript().Press(centre).MoveTo(centre + Vector2{0, 45}, 3).Run(Runtime());
    EXPECT_FALSE(toggle->Pressed()) << "mostly vertical, past the dead zone: the list takes it";
    // The list takes over at 45, so going on to 145 moves it by 100.
    PointerScript().MoveTo(centre + Vector2{0, 145}, 2).Release().Run(Runtime());
    EXPECT_NEAR(m_Content->GetAnchoredPosition().y, 100.0f, 0.01f);
    EXPECT_TRUE(toggle->On()) << "unchanged";
    EXPECT_EQ(Look(toggle->Animator()), "played:ReleaseOn");
    // One entry, from the first gesture; the scroll must not have reported anything.
    EXPECT_EQ(m_Toggled, std::vector<bool>{true});
}

// Tabs.

class TabsTest : public ControlTest
{
protected:
    // Lays out three tab buttons in a row, each with a page of its own. The pages share one spot,
    // so showing more than one would overlap them.
    void SetUp() override
    {
        ControlTest::SetUp();
        Engine::GameObject* holder = Rect("Tabs", Root(), {900, 1200})->GetGameObject();
        m_Tabs = holder->AddComponent<Tabs>();
        for (int i = 0; i < 3; ++i)
        {
            const std::string name = "Tab" + std::to_string(i);
            RectTransform* rect =
                Rect(name, RectTransform::Of(holder), {200, 100}, {-300.0f + 300.0f * i, 500});
            Tappable(rect);
            auto* button = rect->GetGameObject()->AddComponent<AnimatedButton>();
            button->SetAnimator(Animator(rect->GetGameObject(), kButtonKeys));
            RectTransform* page = Rect("Page" + std::to_string(i), RectTransform::Of(holder), {900, 1000});
            auto* tab = rect->GetGameObject()->AddComponent<Tab>();
            tab->m_AnimatedButton = button;
            tab->m_Content = page->GetGameObject();
            // TabOut lasts 0.2 s. The page being left stays active for that time, so tests have to
            // wait longer before checking that it is hidden.
            tab->m_ContentUIAnimator = Animator(page->GetGameObject(), {"TabIn", "TabOut"}, 0.2f);
            tab->m_Tabs = m_Tabs;
            // The scene binds the button's click to the tab.
            button->AddListener([tab] { tab->OnPress(); });
            // The order in which tabs are added here is the order that At, IndexOf and the
            // iteration report.
            m_Tabs->m_Tabs.emplace_back(tab);
            m_Buttons.push_back(button);
            m_Pages.push_back(page->GetGameObject());
        }
        // Lets the buttons and animators start first; each test then calls Initialize itself.
        Frames(1);
    }

    Tab* TabAt(int i) const { return m_Tabs->At(i); }
    UIAnimator* PageAnimator(int i) const { return TabAt(i)->m_ContentUIAnimator.Get(); }

    // Exactly the page of tab i is shown and its button alone is not interactive.
    void ExpectOnly(int selected) const
    {
        // Passing -1 matches no index, so it checks that no page is shown and that all buttons can
        // be pressed.
        for (int i = 0; i < m_Tabs->Count(); ++i)
        {
            EXPECT_EQ(m_Pages[i]->GetActiveSelf(), i == selected) << "page " << i;
            EXPECT_EQ(m_Buttons[i]->Interactive(), i != selected) << "button " << i;
        }
    }

    Tabs* m_Tabs = nullptr;
    std::vector<AnimatedButton*> m_Buttons;
    std::vector<Engine::GameObject*> m_Pages;
};

TEST_F(TabsTest, InitializeShowsOnlyTheDefaultPageWithoutAnimation)
{
    // Before Initialize no tab is current, even though the list is already filled.
    EXPECT_EQ(m_Tabs->CurrentTab(), nullptr);
    m_Tabs->Initialize(TabAt(1));
    EXPECT_EQ(m_Tabs->CurrentTab(), TabAt(1));
    ExpectOnly(1);
    EXPECT_EQ(Look(m_Buttons[1]->Animator()), "ended:Disable") << "the selected look";
    EXPECT_EQ(Look(PageAnimator(1)), "ended:TabIn");
    EXPECT_EQ(Look(PageAnimator(0)), "ended:TabOut");

    // The current tab again still resets every tab instantly.
    m_Pages[2]->SetActive(true);
    // Page 2 was switched on behind the tabs' back. A shortcut for \"already current\" would leave
    // it showing, so this call must go through all of them.
    m_Tabs->Initialize(TabAt(1));
    ExpectOnly(1);

    // A tab that is not in the list leaves every listed tab unselected.
    m_Tabs->Initialize(nullptr);
    // With no match in the list every page is hidden and every button is free to be tapped.
    ExpectOnly(-1);
}

TEST_F(TabsTest, TappingAnotherTabAnimatesTheOldPageOutWhileTheNewOneComesIn)
{
    m_Tabs->Initialize(TabAt(0));
    // The tap runs the whole chain: the button clicks, its listener calls the tab's OnPress, and
    // Tabs changes the current tab.
    PointerScript().Tap(ScreenPoint(RectTransform::Of(m_Buttons[2]))).Run(Runtime());

    EXPECT_EQ(m_Tabs->CurrentTab(), TabAt(2));
    EXPECT_EQ(Look(m_Buttons[0]->Animator()), "played:Enable");
    EXPECT_EQ(Look(m_Buttons[2]->Animator()), "played:Disable");
    EXPECT_EQ(Look(PageAnimator(0)), "played:TabOut");
    EXPECT_EQ(Look(PageAnimator(2)), "played:TabIn");
    EXPECT_TRUE(m_Pages[0]->GetActiveSelf()) << "both pages show until the old one's TabOut ends";
    EXPECT_TRUE(m_Pages[2]->GetActiveSelf());

    // 0.25 s is just over the 0.2 s of TabOut, after which the old page must have been switched
    // off.
    Seconds(0.25f);
    ExpectOnly(2);

    // The selected tab's button is not interactive: tapping it again changes nothing.
    PointerScript().Tap(ScreenPoint(RectTransform::Of(m_Buttons[2]))).Run(Runtime());
    // A second tap reaching the tab would start the page animations anew; the disabled button
    // stops it before that.
    EXPECT_EQ(m_Tabs->CurrentTab(), TabAt(2));
    ExpectOnly(2);
}

TEST_F(TabsTest, TheTabListReadsInSceneOrder)
{
    EXPECT_EQ(m_Tabs->Count(), 3);
    EXPECT_TRUE(m_Tabs->IsReadOnly());
    EXPECT_EQ(m_Tabs->IndexOf(TabAt(2)), 2);
    EXPECT_FALSE(m_Tabs->Contains(nullptr));
    // One past the last index gives null instead of reading outside the list.
    EXPECT_EQ((*m_Tabs)[3], nullptr);
    int seen = 0;
    for (const Engine::WeakRef<Tab>& tab : *m_Tabs)
    {
        // The counter moves on within the check, so both the order and, below, the number of
        // entries are verified.
        EXPECT_EQ(tab.Get(), TabAt(seen++));
    }
    EXPECT_EQ(seen, 3);
}

// Page-snapping scroll views.

class SnapTest : public ControlTest
{
protected:
    // A horizontal scroll view 300 wide; its content holds `pages` pages of 300 side by side from
    // its left edge.
    void MakePager(int pages)
    {
        // The view is exactly one page wide, so a settled position shows one whole page.
        m_ScrollRectTransform = Rect("Pager", Root(), {300, 400});
        Tappable(m_ScrollRectTransform);
        m_Content = Rect("Content", m_ScrollRectTransform, {300.0f * pages, 400});
        m_Content->SetAnchorMin({0, 0.5f});
        m_Content->SetAnchorMax({0, 0.5f});
        // With anchor and pivot at the left edge the content's x is the scroll offset itself: 0
        // shows page 0, -300 page 1 and -600 page 2.
        m_Content->SetPivot({0, 0.5f});
        m_Content->SetAnchoredPosition({});
        for (int i = 0; i < pages; ++i)
        {
            RectTransform* page = Rect("Page" + std::to_string(i), m_Content, {300, 400});
            page->SetAnchorMin({0, 0.5f});
            page->SetAnchorMax({0, 0.5f});
            page->SetPivot({0, 0.5f});
            page->SetAnchoredPosition({300.0f * i, 0});
        }
        m_Scroll = m_ScrollRectTransform->GetGameObject()->AddComponent<ScrollRect>();
        m_Scroll->SetContent(m_Content);
        m_Scroll->SetVertical(false);
        // Inertia is not switched off as in MakeScrollView, so the snapping components have to
        // deal with the velocity left by the swipe.
        m_Scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    }

    float X() const { return m_Content->GetAnchoredPosition().x; }
};

// One swipe: SwipeX is the finger's way, Settled the index expected afterwards, and Clamped
// whether OnClamp is to report it.
struct CarouselCase
{
    const char* Name;
    int Index;
    int MaxIndex;
    float SwipeX;
    int Settled;
    bool Clamped;
};

TEST_F(SnapTest, ACarouselSwipeSettlesOnTheNeighbourPageAndWrapsItsIndex)
{
    // Wrapping by the numbers: from 0 one back is -1, which becomes 4 of 5; from 4 one on is 5,
    // which becomes 0. With a MaxIndex of 0 there is nothing to wrap to, so -1 stays.
    const CarouselCase cases[] = {
        {"left from 0", 0, 5, -140, 1, true},
        {"right from 0 wraps", 0, 5, 140, 4, true},
        {"left from 4 wraps", 4, 5, -140, 0, true},
        {"within a third snaps back", 2, 5, -90, 2, false},
        {"no entries keeps the raw index", 0, 0, 140, -1, true},
    };
    for (const CarouselCase& c : cases)
    {
        MakePager(3);
        auto* carousel = m_ScrollRectTransform->GetGameObject()->AddComponent<CyclicStickyScroll>();
        carousel->m_ScrollRect = m_Scroll;
        // 3000 units a second are 50 a frame, so a page of 300 is covered well within the 60
        // frames allowed below.
        carousel->m_SnapSpeed = 3000;
        carousel->Index = c.Index;
        carousel->MaxIndex = c.MaxIndex;
        std::vector<int> clamps;
        carousel->OnClamp.AddListener([&clamps](int index) { clamps.push_back(index); });
        Frames(1);
        // The carousel begins on the middle of its three pages whatever the index is, so there is
        // a neighbour on both sides to swipe to.
        ASSERT_FLOAT_EQ(X(), -300.0f) << c.Name << ": the middle page shows";

        const Vector2 centre = ScreenPoint(m_ScrollRectTransform);
        // The first of the five steps starts the drag and moves nothing. 140 thus shifts the
        // content by 112, past a third of the page at 100, while 90 shifts it by 72 and falls
        // short.
        PointerScript().Press(centre).MoveTo(centre + Vector2{c.SwipeX, 0}, 5).Release().Run(Runtime());
        EXPECT_TRUE(carousel->IsMoving()) << c.Name;
        EXPECT_TRUE(FramesUntil([&] { return !carousel->IsMoving(); }, 60)) << c.Name;

        // A swipe to a neighbour also ends at -300: the index carries the change and the content
        // goes back to the middle for the next swipe.
        EXPECT_FLOAT_EQ(X(), -300.0f) << c.Name << ": back on the middle page";
        EXPECT_EQ(carousel->Index, c.Settled) << c.Name;
        // The listener must be called exactly once with the settled index, and not at all when the
        // content snaps back.
        EXPECT_EQ(clamps, c.Clamped ? std::vector<int>{c.Settled} : std::vector<int>{}) << c.Name;
        EXPECT_EQ(m_Scroll->GetVelocity(), Vector2{}) << c.Name << ": no coasting while it snaps";
        // The next case builds a new pager in the same place, so this one must be gone before its
        // touches begin.
        Engine::DestroyImmediate(m_ScrollRectTransform->GetGameObject());
    }
}

TEST_F(SnapTest, ACarouselPressedAgainMidSnapAndDraggedBackSettlesWithoutAChange)
{
    MakePager(3);
    auto* carousel = m_ScrollRectTransform->GetGameObject()->AddComponent<CyclicStickyScroll>();
    carousel->m_ScrollRect = m_Scroll;
    carousel->m_SnapSpeed = 600; // 10 units a frame
    carousel->Index = 1;
    carousel->MaxIndex = 3;
    int clamps = 0;
    carousel->OnClamp.AddListener([&clamps](int) { ++clamps; });
    Frames(1);

    // The scroll view takes the drag from the first step on, so a swipe of five steps moves the
    // content by four of them.
    const Vector2 centre = ScreenPoint(m_ScrollRectTransform);
    // The swipe leaves the content near -300 - 112 = -412, and three frames at 10 units bring it
    // to about -442, on its way to -600.
    PointerScript().Press(centre).MoveTo(centre + Vector2{-140, 0}, 5).Release().Wait(3).Run(Runtime());
    EXPECT_TRUE(carousel->IndexChanged()) << "heading for the next page";
    EXPECT_LT(X(), -430.0f);

    // A new press before the snap ends; the finger drags the content back to the middle.
    const float back = (-300.0f - X()) * 5.0f / 4.0f;
    // The finger goes down left of the centre so that it stays on the carousel all the way.
    const Vector2 down = centre - Vector2{100, 0};
    // From about -442 the way back is 142, and 142 * 5 / 4 = 177.5 makes up for the step that
    // moves nothing. Starting 100 left of the centre, the finger ends about 78 right of it, within
    // the half width of 150.
    PointerScript().Press(down).MoveTo(down + Vector2{back, 0}, 5).Release().Run(Runtime());
    EXPECT_TRUE(FramesUntil([&] { return !carousel->IsMoving(); }, 60));
    EXPECT_NEAR(X(), -300.0f, 0.05f);
    // IndexChanged was already true during the snap, but the index itself must not move until the
    // snap has finished; the drag back withdraws the change without a call.
    EXPECT_EQ(carousel->Index, 1);
    EXPECT_EQ(clamps, 0);
}

// ReleaseX is where the content stands when let go, SettledX where it must come to rest, and Tab1
// whether the first marker is the one shown then.
struct ClampCase
{
    const char* Name;
    float ReleaseX;
    float SettledX;
    bool Tab1;
};

TEST_F(SnapTest, ATwoPagePagerSnapsToTheNearerPageAndShowsItsMarker)
{
    // C = 600 (twice the view): -C/4 = -150 is the halfway point, -C/2 = -300 the second page.
    const ClampCase cases[] = {
        {"near the first page", -100, 0, true},
        {"past halfway", -200, -300, false},
        {"exactly halfway goes back", -150, 0, true},
    };
    for (const ClampCase& c : cases)
    {
        MakePager(2);
        m_Content->SetSizeDelta({10, 400}); // the start step makes it two views wide
        Engine::GameObject* tab1 = Rect("Tab1", Root(), {10, 10})->GetGameObject();
        Engine::GameObject* tab2 = Rect("Tab2", Root(), {10, 10})->GetGameObject();
        auto* pager = m_ScrollRectTransform->GetGameObject()->AddComponent<ScrollItemClamp>();
        pager->m_ScrollRect = m_Scroll;
        // 20 units a frame: the longest way here, 150 from halfway, takes 8 frames, so the 30
        // given after the release are plenty.
        pager->m_SnapSpeed = 1200;
        pager->m_Tab1 = tab1;
        pager->m_Tab2 = tab2;
        Frames(1);
        ASSERT_FLOAT_EQ(m_Content->GetWidth(), 600.0f) << c.Name;
        EXPECT_TRUE(tab1->GetActiveSelf()) << c.Name;
        EXPECT_FALSE(tab2->GetActiveSelf()) << c.Name;

        // Press and Release are called directly and the content is placed by hand, so the release
        // position is exact, with no drag step lost. That matters for the case at exactly -150.
        pager->Press();
        m_Content->SetAnchoredPosition({c.ReleaseX, 0});
        Frames(2);
        EXPECT_FLOAT_EQ(X(), c.ReleaseX) << c.Name << ": nothing moves while pressed";
        pager->Release();
        Frames(30);
        EXPECT_FLOAT_EQ(X(), c.SettledX) << c.Name;
        EXPECT_EQ(tab1->GetActiveSelf(), c.Tab1) << c.Name;
        EXPECT_EQ(tab2->GetActiveSelf(), !c.Tab1) << c.Name;

        // At or beyond either end nothing happens: the markers keep their state.
        m_Content->SetAnchoredPosition({c.Tab1 ? -350.0f : 40.0f, 0});
        // The content was put beyond the end that belongs to the other marker: -350 while the
        // first is shown, 40 while the second is. Any reaction would therefore move it or switch
        // the markers.
        Frames(2);
        EXPECT_FLOAT_EQ(X(), c.Tab1 ? -350.0f : 40.0f) << c.Name;
        EXPECT_EQ(tab1->GetActiveSelf(), c.Tab1) << c.Name;
        // The content and its pages hang under the pager and go with it; the two markers sit under
        // the root and have to be removed on their own.
        for (Engine::GameObject* object : {m_ScrollRectTransform->GetGameObject(), tab1, tab2})
        {
            Engine::DestroyImmediate(object);
        }
    }
}
} // namespace
} // namespace WidgetTests
