// The event system: what a pointer hits (draw order, raycast targets, groups, masks, sorting), the
// order of pointer events through a press, drag and release, drag hand-over, and bad pointer input.

#include "UITestSupport.h"

#include "Engine/LogCapture.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystemHandlers.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/PointerInput.h"

#include <functional>
#include <gmock/gmock.h>

using namespace UITests;
using Engine::Vector2;
using Engine::UI::HitTest;
using Engine::UI::PointerEventData;
using Engine::UI::PointerInput;
using Engine::UI::PointerScript;
using Engine::UI::RectTransform;
using ::testing::ElementsAre;

namespace
{
// Shared sink for the pointer events of one test. The recorder behaviours append
// "<object>.<event>" strings here, and the fixture points it at its own list in SetUp and back to
// null in TearDown. The event tests build a small scene, queue pointer input through PointerInput
// or PointerScript, let frames run and then compare the recorded order. The hit tests bypass the
// events: they ask HitTest::At for the target's path after arranging two overlapping images.
std::vector<std::string>* g_Events = nullptr;

// Records every pointer event it gets as "<object>.<event>".
class EventRecorder : public Engine::Behaviour,
                      public Engine::UI::IPointerEnterHandler,
                      public Engine::UI::IPointerExitHandler,
                      public Engine::UI::IPointerDownHandler,
                      public Engine::UI::IPointerUpHandler,
                      public Engine::UI::IPointerClickHandler,
                      public Engine::UI::IInitializePotentialDragHandler,
                      public Engine::UI::IBeginDragHandler,
                      public Engine::UI::IDragHandler,
                      public Engine::UI::IEndDragHandler,
                      public Engine::UI::IScrollHandler
{
public:
    // Optional hooks that let a test act from inside a handler. An empty one is skipped, so a
    // plain recorder only records.
    std::function<void(PointerEventData&)> DownAction;
    std::function<void(PointerEventData&)> DragAction;
    // Copy of the data from the latest event, whatever its kind, so a test can read positions
    // after the script has finished.
    PointerEventData Last;

    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnPointerDown(PointerEventData& e) override
    {
        // Recorded before the hook runs: the hook may destroy this object or send further events,
        // and the list must show Down ahead of whatever that causes.
        Note("Down", e);
        if (DownAction)
        {
            DownAction(e);
        }
    }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Note("InitDrag", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override
    {
        // The same order matters here: a hook that sends BeginDrag to another object yields
        // "Row.Drag" first, then "List.BeginDrag".
        Note("Drag", e);
        if (DragAction)
        {
            DragAction(e);
        }
    }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
    void OnScroll(PointerEventData& e) override { Note("Scroll", e); }

private:
    // Last is updated even while no list is set; only the string is dropped then.
    void Note(const char* event, PointerEventData& e)
    {
        Last = e;
        if (g_Events != nullptr)
        {
            g_Events->push_back(GetName() + "." + event);
        }
    }
};

// Only a press and a click (like a plain button).
class ClickOnly : public Engine::Behaviour,
                  public Engine::UI::IPointerDownHandler,
                  public Engine::UI::IPointerUpHandler,
                  public Engine::UI::IPointerClickHandler
{
public:
    // These handlers need g_Events to point at a list, which holds from SetUp to TearDown. With no
    // enter, exit or drag interface here, those events can go to an ancestor that has them.
    void OnPointerDown(PointerEventData&) override { g_Events->push_back(GetName() + ".Down"); }
    void OnPointerUp(PointerEventData&) override { g_Events->push_back(GetName() + ".Up"); }
    void OnPointerClick(PointerEventData&) override { g_Events->push_back(GetName() + ".Click"); }
};

class EventSystemTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // Set before the canvas and the event system exist, so nothing they cause can come too
        // early to be recorded.
        g_Events = &m_Events;
        m_Canvas = MakeCanvas();
        m_System = MakeEventSystem();
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so an EventRecorder that still gets an event
        // during the tear-down does not add to the list.
        g_Events = nullptr;
        UITest::TearDown();
    }

    std::vector<std::string> m_Events;
    RectTransform* m_Canvas = nullptr;
    Engine::UI::EventSystem* m_System = nullptr;
};

// An image whose hit-location filter catches pointers only right of x = 100.
class RightHalfImage : public Engine::UI::Image
{
public:
    // The comparison is strict, so x = 100 itself is refused. The cases use 120 (caught) and 80
    // (let through), both within the image's own 50..150.
    bool IsRaycastLocationValid(Vector2 screenPoint) const override { return screenPoint.x > 100.0f; }
};

// Turns B by 45 degrees about its centre (still centred on (100, 100)).
void RotateAboutCentre(RectTransform*, Engine::UI::Image*, Engine::UI::Image* b)
{
    RectTransform* rect = RectTransform::Of(b);
    // The rotation is about the pivot, so the pivot goes to the middle and is placed at (100,
    // 100). The result is a diamond reaching about 70.7 from the centre along each axis. The point
    // (55, 55) is 45 + 45 = 90 away by that measure: outside the diamond, but inside its bounding
    // box of about 29..171.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({100.0f, 100.0f});
    b->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
}

// One scene change and the hit expected after it. Arrange gets the canvas and the two images,
// Point is in screen pixels, and Expected is the path of the object hit, empty when nothing is.
struct HitCase
{
    const char* Name;
    std::function<void(RectTransform* canvas, Engine::UI::Image* a, Engine::UI::Image* b)> Arrange;
    Vector2 Point;
    const char* Expected;
};
} // namespace

TEST_F(EventSystemTest, APointerHitsTheTopmostRaycastTargetThatMayCatchIt)
{
    using Engine::UI::Image;
    // A filtered image over B, spanning B's rectangle.
    const auto coverWithRightHalf = [](RectTransform* canvas, Image*, Image*)
    { MakeRect("Filter", canvas, 50, 50, 100, 100)->GetGameObject()->AddComponent<RightHalfImage>(); };
    // A covers 0..300 in both axes and B, the later sibling, covers 50..150 on top of it.
    // "Canvas/A" therefore means that B was passed over and the pointer went on to what lies
    // behind. The left and bottom edges belong to a rectangle and the right edge does not: (50,
    // 50) hits B, while x = 150 falls through to A.
    const HitCase cases[] = {
        {"the later sibling is on top", [](RectTransform*, Image*, Image*) {}, {100, 100}, "Canvas/B"},
        {"outside every rectangle", [](RectTransform*, Image*, Image*) {}, {500, 500}, ""},
        {"the bottom edges are inside", [](RectTransform*, Image*, Image*) {}, {50, 50}, "Canvas/B"},
        {"the right edge is outside", [](RectTransform*, Image*, Image*) {}, {150, 120}, "Canvas/A"},
        {"not a raycast target",
         [](RectTransform*, Image*, Image* b) { b->SetRaycastTarget(false); },
         {100, 100},
         "Canvas/A"},
        {"a disabled graphic",
         [](RectTransform*, Image*, Image* b) { b->SetEnabled(false); },
         {100, 100},
         "Canvas/A"},
        {"an inactive object",
         [](RectTransform*, Image*, Image* b) { b->GetGameObject()->SetActive(false); },
         {100, 100},
         "Canvas/A"},
        {"an invisible colour still catches",
         [](RectTransform*, Image*, Image* b) {
             // Alpha 0 makes B invisible but leaves its raycast target flag on, and the flag is
             // what counts here.
             b->SetColor({1, 1, 1, 0});
         },
         {100, 100},
         "Canvas/B"},
        {"a group that does not block raycasts",
         [](RectTransform*, Image*, Image* b)
         { b->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetBlocksRaycasts(false); },
         {100, 100},
         "Canvas/A"},
        {"a group at alpha 0 still blocks",
         [](RectTransform*, Image*, Image* b)
         { b->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0); },
         {100, 100},
         "Canvas/B"},
        {"a group ignoring a parent that does not block",
         [](RectTransform* canvas, Image*, Image* b)
         {
             // The canvas group would let pointers through for both images. B's own group ignores
             // its parents, so B is judged by that group alone and still blocks.
             canvas->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetBlocksRaycasts(false);
             b->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         {100, 100},
         "Canvas/B"},
        {"a mask clips what lies below it",
         [](RectTransform* canvas, Image*, Image* b)
         {
             // The window covers 0..80 from the canvas corner. B is attached with its local
             // placement kept, so it still spans 50..150 on screen. At (100, 100) the pointer is
             // inside B but outside the window, so B is clipped away and A is hit.
             Image* window = MakeImage("Window", canvas, 0, 0, 80, 80);
             window->GetGameObject()->AddComponent<Engine::UI::Mask>();
             b->GetTransform()->SetParent(window->GetTransform(), false);
         },
         {100, 100},
         "Canvas/A"},
        {"a rect mask clips too",
         [](RectTransform* canvas, Image*, Image* b)
         {
             // This window has no graphic, so it cannot be the target itself; it only clips.
             RectTransform* window = MakeRect("Window", canvas, 0, 0, 80, 80);
             window->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
             b->GetTransform()->SetParent(window->GetTransform(), false);
         },
         {100, 100},
         "Canvas/A"},
        {"inside the mask it is hit",
         [](RectTransform* canvas, Image*, Image* b)
         {
             // The same arrangement with a point inside both B (50..150) and the window (0..80).
             RectTransform* window = MakeRect("Window", canvas, 0, 0, 80, 80);
             window->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
             b->GetTransform()->SetParent(window->GetTransform(), false);
         },
         {60, 60},
         "Canvas/Window/B"},
        {"a canvas of higher sorting order is on top",
         [](RectTransform*, Image* a, Image*)
         {
             // Front is a second root canvas. A and B both contain the point, and the sorting
             // order of 5 puts A ahead although B was drawn over it before the move.
             RectTransform* front = RectTransform::Create("Front");
             front->GetGameObject()->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(5);
             a->GetTransform()->SetParent(front->GetTransform(), false);
         },
         {100, 100},
         "Front/A"},
        {"a nested canvas with its own sorting",
         [](RectTransform* canvas, Image* a, Image*)
         {
             RectTransform* popup = RectTransform::Create("Popup", canvas);
             auto* nested = popup->GetGameObject()->AddComponent<Engine::UI::Canvas>();
             // The sorting order counts for a nested canvas once it overrides its parent's
             // sorting.
             nested->SetOverrideSorting(true);
             nested->SetSortingOrder(10);
             // Stretched over the whole parent with no extra size, so A keeps its place on screen
             // when it moves below the popup.
             popup->SetAnchorMin({0, 0});
             popup->SetAnchorMax({1, 1});
             popup->SetSizeDelta({0, 0});
             // As first sibling the popup would lie under B by hierarchy order, so a hit on A can
             // only come from the popup's own sorting.
             popup->GetTransform()->SetAsFirstSibling();
             a->GetTransform()->SetParent(popup->GetTransform(), false);
         },
         {100, 100},
         "Canvas/Popup/A"},
        {"a rotated rectangle is hit inside its own shape", &RotateAboutCentre, {100, 100}, "Canvas/B"},
        {"a rotated rectangle misses its bounding box corners", &RotateAboutCentre, {55, 55}, "Canvas/A"},
        {"a world-space canvas is not hit by screen pointers",
         [](RectTransform* canvas, Image*, Image*)
         {
             // A and B still contain the point, so the empty result comes from the render mode and
             // not from a miss.
             canvas->GetGameObject()->GetComponent<Engine::UI::Canvas>()->SetRenderMode(
                 Engine::UI::RenderMode::WorldSpace);
         },
         {100, 100},
         ""},
        {"a hit-location filter catches where it accepts", coverWithRightHalf, {120, 100}, "Canvas/Filter"},
        {"a hit-location filter lets through where it refuses", coverWithRightHalf, {80, 100}, "Canvas/B"},
        {"a rectangle of no size is never hit",
         [](RectTransform*, Image*, Image* b) {
             // The point is exactly B's corner, the one place where an inclusive edge could still
             // let an empty rectangle catch the pointer.
             RectTransform::Of(b)->SetSizeDelta({0, 0});
         },
         {50, 50},
         "Canvas/A"},
    };
    for (const HitCase& c : cases)
    {
        // A new runtime for each case, so canvases, groups and masks added by one case cannot
        // affect the next.
        MakeRuntime();
        Engine::Screen::SetResolution(1080, 1920);
        RectTransform* canvas = MakeCanvas();
        Image* a = MakeImage("A", canvas, 0, 0, 300, 300);
        // B spans 50..150 x 50..150, centred on (100, 100).
        Image* b = MakeImage("B", canvas, 50, 50, 100, 100);
        c.Arrange(canvas, a, b);
        EXPECT_EQ(HitTest::At(c.Point).Target, c.Expected) << c.Name;
    }
}

TEST_F(EventSystemTest, ChangesMadeAfterAHitAreHitWhereTheyNowAre)
{
    using Engine::UI::Image;
    // Each change is made after a first hit built the draw list, so nothing of that list may be kept
    // for what moved.
    const HitCase cases[] = {
        {"no longer a raycast target",
         [](RectTransform*, Image*, Image* b) { b->SetRaycastTarget(false); },
         {100, 100},
         "Canvas/A"},
        {"a colour faded out still catches",
         [](RectTransform*, Image*, Image* b) { b->CrossFadeAlpha(0.0f, 0.0f, true); },
         {100, 100},
         "Canvas/B"},
        {"the parent moved through its Transform",
         [](RectTransform*, Image* a, Image* b)
         {
             // World placement is kept here, so B stays at 50..150 while becoming A's child.
             // Moving A by 400 then carries B to 450..550 without touching B itself, and (500,
             // 500) must find it there.
             b->GetTransform()->SetParent(a->GetTransform(), true);
             const Engine::Vector3 at = a->GetTransform()->GetLocalPosition();
             a->GetTransform()->SetLocalPosition({at.x + 400.0f, at.y + 400.0f, at.z});
         },
         {500, 500},
         "Canvas/A/B"},
        {"moved under a parent placed elsewhere",
         [](RectTransform* canvas, Image*, Image* b)
         {
             Image* window = MakeImage("Window", canvas, 600, 600, 300, 300);
             // A second hit test, so that the window is already known at its place before B moves
             // under it. B keeps its local offset of 50 and lands at 650..750.
             HitTest::At({700, 700});
             b->GetTransform()->SetParent(window->GetTransform(), false);
         },
         {700, 700},
         "Canvas/Window/B"},
        {"turned after the hit", &RotateAboutCentre, {55, 55}, "Canvas/A"},
        {"the parent scaled",
         [](RectTransform*, Image* a, Image* b)
         {
             b->GetTransform()->SetParent(a->GetTransform(), true);
             // A scales from its lower left corner, so its child B grows from 50..150 to 100..300.
             // The point (250, 250) is outside B's old area and inside the new one.
             a->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
         },
         {250, 250},
         "Canvas/A/B"},
    };
    for (const HitCase& c : cases)
    {
        MakeRuntime();
        Engine::Screen::SetResolution(1080, 1920);
        RectTransform* canvas = MakeCanvas();
        Image* a = MakeImage("A", canvas, 0, 0, 300, 300);
        Image* b = MakeImage("B", canvas, 50, 50, 100, 100);
        // An assertion that stops the test: if B were not hit at the start, the check after the
        // change would say nothing about stale data.
        ASSERT_EQ(HitTest::At({100, 100}).Target, "Canvas/B") << c.Name;
        c.Arrange(canvas, a, b);
        EXPECT_EQ(HitTest::At(c.Point).Target, c.Expected) << c.Name;
    }
}

TEST_F(EventSystemTest, ATapPressesEntersClicksAndLeaves)
{
    Engine::UI::Image* back = MakeImage("Back", m_Canvas, 0, 0, 1080, 1920);
    back->GetGameObject()->AddComponent<EventRecorder>();
    Engine::UI::Image* button = MakeImage("Button", m_Canvas, 100, 100, 200, 100);
    button->GetGameObject()->AddComponent<EventRecorder>();
    PointerInput::Tap({150, 150});
    // Tap only queues the input; this one frame delivers the whole press and release. Exit comes
    // last because a touch stops pointing at anything once it is lifted.
    Frame();
    // The back image is a sibling, not an ancestor: it gets nothing.
    EXPECT_THAT(m_Events, ElementsAre("Button.Enter", "Button.Down", "Button.InitDrag", "Button.Up",
                                      "Button.Click", "Button.Exit"));
}

TEST_F(EventSystemTest, TheDragThresholdDecidesWhenADragBegins)
{
    struct ThresholdCase
    {
        const char* Name;
        Vector2 To;
        bool Drags;
    };
    // The threshold is 10 pixels of straight-line distance, and reaching it is enough: 9 does not
    // drag, 10 does, and the diagonal (6, 8) has length 10 and does too.
    const ThresholdCase cases[] = {
        {"just under the threshold", {109, 100}, false},
        {"at the threshold", {110, 100}, true},
        {"diagonally at the threshold", {106, 108}, true},
    };
    auto* recorder =
        MakeImage("Pad", m_Canvas, 0, 0, 500, 500)->GetGameObject()->AddComponent<EventRecorder>();
    for (const ThresholdCase& c : cases)
    {
        // The pad and its recorder are shared by the cases, so events of the previous case must go
        // before the search for BeginDrag.
        m_Events.clear();
        PointerScript().Press({100, 100}).MoveTo(c.To).Release().Run(*m_Runtime);
        const bool began = std::find(m_Events.begin(), m_Events.end(), "Pad.BeginDrag") != m_Events.end();
        EXPECT_EQ(began, c.Drags) << c.Name;
    }
    // Without the threshold any movement drags.
    m_Events.clear();
    // Set in the down handler because the threshold is looked at on later moves of the same press.
    // A move of 1 pixel then begins a drag.
    recorder->DownAction = [](PointerEventData& e) { e.SetUseDragThreshold(false); };
    PointerScript().Press({100, 100}).MoveTo({101, 100}).Release().Run(*m_Runtime);
    EXPECT_NE(std::find(m_Events.begin(), m_Events.end(), "Pad.BeginDrag"), m_Events.end());
}

TEST_F(EventSystemTest, ADragOfTheParentEndsTheChildsPressWithoutAClick)
{
    RectTransform* list = MakeRect("List", m_Canvas, 0, 0, 500, 500);
    auto* scroll = list->GetGameObject()->AddComponent<EventRecorder>();
    MakeImage("Row", list, 0, 0, 500, 100)->GetGameObject()->AddComponent<ClickOnly>();
    // List has no graphic and is reached through Row. Row takes the press, List takes the drag.
    // The move runs in two steps, hence two Drag events, and the drag begins at the first. As the
    // dragged object is not the pressed one, Row gets its Up right then, before the first Drag,
    // and no Click follows at the release.
    PointerScript().Press({50, 50}).MoveTo({50, 90}, 2).Release().Run(*m_Runtime);
    EXPECT_THAT(m_Events, ElementsAre("List.Enter", "Row.Down", "List.InitDrag", "List.BeginDrag", "Row.Up",
                                      "List.Drag", "List.Drag", "List.EndDrag", "List.Exit"));
    // The press position stays where the press began while the current position follows the
    // pointer.
    EXPECT_EQ(scroll->Last.GetPressPosition(), Vector2(50, 50));
    EXPECT_EQ(scroll->Last.GetPosition(), Vector2(50, 90));
}

TEST_F(EventSystemTest, AHandlerCanHandTheDragToAnAncestor)
{
    RectTransform* list = MakeRect("List", m_Canvas, 0, 0, 500, 500);
    list->GetGameObject()->AddComponent<EventRecorder>();
    auto* row = MakeImage("Row", list, 0, 0, 500, 100)->GetGameObject()->AddComponent<EventRecorder>();
    row->DragAction = [list](PointerEventData& e)
    {
        Engine::GameObject* target =
            Engine::UI::ExecuteEvents::GetEventHandler<Engine::UI::IBeginDragHandler>(list->GetGameObject());
        // From here on the drag events go to List. Changing the target sends no BeginDrag by
        // itself, so the handler sends it on the next line; it appears once in the expected order.
        // Row is no longer the dragged object, so on the next move it gets Up, and it receives
        // neither Click nor EndDrag.
        e.SetPointerDrag(target);
        Engine::UI::ExecuteEvents::Execute(target, e, &Engine::UI::IBeginDragHandler::OnBeginDrag);
    };
    PointerScript().Press({50, 50}).MoveTo({50, 80}).MoveTo({50, 95}).Release().Run(*m_Runtime);
    EXPECT_THAT(m_Events, ElementsAre("Row.Enter", "List.Enter", "Row.Down", "Row.InitDrag", "Row.BeginDrag",
                                      "Row.Drag", "List.BeginDrag", "Row.Up", "List.Drag", "List.EndDrag",
                                      "Row.Exit", "List.Exit"));
}

TEST_F(EventSystemTest, LeavingAPressedObjectSendsExitAndReleasingElsewhereDoesNotClick)
{
    MakeImage("Back", m_Canvas, 0, 0, 1080, 1920)->GetGameObject()->AddComponent<ClickOnly>();
    MakeImage("Button", m_Canvas, 100, 100, 100, 100)->GetGameObject()->AddComponent<EventRecorder>();
    // The pointer ends over Back, which has press and click handlers yet records nothing: Up goes
    // to the object that was pressed, and a click needs press and release to find the same
    // handler. Leaving is reported before the drag begins, though both come from the same move.
    PointerScript().Press({150, 150}).MoveTo({400, 400}, 1).Release().Run(*m_Runtime);
    EXPECT_THAT(m_Events, ElementsAre("Button.Enter", "Button.Down", "Button.InitDrag", "Button.Exit",
                                      "Button.BeginDrag", "Button.Drag", "Button.Up", "Button.EndDrag"));
}

TEST_F(EventSystemTest, HandlersAreFoundOnAncestorsAndOnlyOnEnabledBehaviours)
{
    Engine::UI::Image* button = MakeImage("Button", m_Canvas, 100, 100, 200, 100);
    auto* handler = button->GetGameObject()->AddComponent<ClickOnly>();
    // The icon covers 110..130 on screen and has no handlers. The tap at (115, 115) hits it, and
    // the search for a handler climbs to Button.
    MakeImage("Icon", RectTransform::Of(button), 10, 10, 20, 20);
    PointerInput::Tap({115, 115});
    Frame();
    EXPECT_THAT(m_Events, ElementsAre("Button.Down", "Button.Up", "Button.Click"));
    EXPECT_EQ(HitTest::At({115, 115}).ClickHandler, "Canvas/Button");

    m_Events.clear();
    // The icon is still hit, but a disabled behaviour does not count as a handler, so the climb
    // finds none and the reported click handler is empty.
    handler->SetEnabled(false);
    PointerInput::Tap({115, 115});
    Frame();
    EXPECT_TRUE(m_Events.empty());
    EXPECT_EQ(HitTest::At({115, 115}).ClickHandler, "");
}

TEST_F(EventSystemTest, AButtonClicksWithTheLeftButtonOrATouchWhileInteractable)
{
    auto* button =
        MakeImage("Buy", m_Canvas, 0, 0, 200, 100)->GetGameObject()->AddComponent<Engine::UI::Button>();
    int clicks = 0;
    button->GetOnClick().AddListener([&clicks] { ++clicks; });
    // One click from a touch and one from the mouse pointer, id -1, whose button is left by
    // default: two in total.
    PointerScript().Tap({50, 50}).Press({50, 50}, -1).Release(-1).Run(*m_Runtime);
    EXPECT_EQ(clicks, 2);
    // The count must stay at 2: a full press and release with the right button is no click for a
    // Button.
    PointerScript().Press({50, 50}, -2, Engine::UI::PointerButton::Right).Release(-2).Run(*m_Runtime);
    EXPECT_EQ(clicks, 2);
    // A group that is not interactable stops the click even though the tap still lands on the
    // button's image.
    button->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetInteractable(false);
    PointerScript().Tap({50, 50}).Run(*m_Runtime);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AMouseHoversAndScrollsReachTheFirstScrollHandler)
{
    RectTransform* list = MakeRect("List", m_Canvas, 0, 0, 500, 500);
    list->GetGameObject()->AddComponent<EventRecorder>();
    MakeImage("Row", list, 0, 0, 500, 100);
    // A mouse pointer hovers without a press. Row has no handlers, so both the enter and the
    // scroll climb to List, which has.
    PointerInput::Move(-1, {50, 50});
    Frame();
    PointerInput::Scroll({50, 50}, {0, 3});
    Frame();
    // Moving off every graphic is what ends the hover. A mouse has no release that would do it,
    // unlike a tap.
    PointerInput::Move(-1, {900, 900});
    Frame();
    EXPECT_THAT(m_Events, ElementsAre("List.Enter", "List.Scroll", "List.Exit"));
    EXPECT_FALSE(m_System->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, AnObjectDestroyedDuringAPressGetsNothingMore)
{
    auto* button =
        MakeImage("Button", m_Canvas, 0, 0, 200, 100)->GetGameObject()->AddComponent<EventRecorder>();
    // The object goes away inside its own Down handler, while the event system is still working
    // through that press.
    button->DownAction = [button](PointerEventData&) { Engine::DestroyImmediate(button->GetGameObject()); };
    Engine::LogCapture log;
    // The move of 30 pixels is beyond the drag threshold, so a surviving button would also have
    // received InitDrag, BeginDrag, Drag, Up and EndDrag.
    PointerScript().Press({50, 50}).MoveTo({80, 50}).Release().Run(*m_Runtime);
    EXPECT_THAT(m_Events, ElementsAre("Button.Enter", "Button.Down"));
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(EventSystemTest, BadPointerInputIsIgnoredWithAWarning)
{
    MakeImage("Button", m_Canvas, 0, 0, 200, 100)->GetGameObject()->AddComponent<ClickOnly>();
    Engine::LogCapture log;
    // Three inputs are refused with one warning each: a release of pointer 3, which is not down, a
    // move of touch 4, which is not down either, and a second press of pointer 0. The first press
    // of pointer 0 stays valid, so its release still gives a normal click.
    PointerInput::Release(3);
    PointerInput::Move(4, {10, 10});
    PointerInput::Press(0, {50, 50});
    PointerInput::Press(0, {60, 60});
    PointerInput::Release(0);
    Frame();
    EXPECT_THAT(m_Events, ElementsAre("Button.Down", "Button.Up", "Button.Click"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "pointer 0 is down already"));

    // Without an event system queued input is dropped, with one warning.
    Engine::DestroyImmediate(m_System->GetGameObject());
    // Emptied so that the counts below cover just the time without an event system.
    log.Clear();
    m_Events.clear();
    PointerInput::Tap({50, 50});
    PointerInput::Tap({50, 50});
    Frame();
    // A third tap in a later frame: the warning is given once, not per tap or per frame.
    PointerInput::Tap({50, 50});
    Frame();
    EXPECT_TRUE(m_Events.empty());
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    // Dropped input leaves the queue as well, so it cannot pile up or be delivered late.
    EXPECT_EQ(PointerInput::GetPendingCount(), 0u);
}
