#pragma once
// HitTest: "what does a tap at (x, y) reach", as plain data, for tests and tools. It brings the
// canvases up to date and raycasts as the event system does.
//
//   Engine::UI::HitTestResult hit = Engine::UI::HitTest::At({540, 960});
//   EXPECT_EQ(hit.Target, "HUD/Canvas/Fade");          // the topmost raycast target
//   EXPECT_EQ(hit.ClickHandler, "HUD/Canvas/Fade");     // what a tap would click
//
// Paths are object names from the hierarchy root joined by '/'; empty when nothing.
//
// CheckTap tells whether a tap at the centre of a view-tree element would press it now, and why not:
//
//   const Engine::UI::ViewNode* buy = Engine::UI::ViewTree::Capture().FindRegistered("Menu/Store/Buy");
//   Engine::UI::TapCheck check = Engine::UI::HitTest::CheckTap(*buy);
//   ASSERT_TRUE(check.Pressable) << check.Reason;
//   Engine::UI::PointerInput::Tap(check.Point);

#include "Engine/Vector2.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
struct ViewNode;

struct HitTestResult
{
    // Every raycast target under the point, topmost first.
    std::vector<std::string> Hits;
    // The topmost raycast target.
    std::string Target;
    // The first object upwards with a down handler: what takes the press.
    std::string DownHandler;
    // What a tap there clicks: the first object upwards with a click handler, when the press goes to it.
    std::string ClickHandler;
    // What a drag from there moves, and what a scroll there reaches.
    std::string DragHandler;
    std::string ScrollHandler;

    bool Hit() const { return !Target.empty(); }
};

struct TapCheck
{
    bool Pressable = false;
    // The element's centre on screen: where the tap goes.
    Vector2 Point;
    // Why a tap there would not press the element (for failure messages); empty when it would.
    std::string Reason;
};

class HitTest
{
public:
    static HitTestResult At(Vector2 screenPoint);
    // Pressable when the element is active and visible, carries a control that takes presses now inside
    // canvas groups that allow interaction (ViewNode::Control and Interactable), its centre lies on the
    // screen, and a tap there reaches it: the press goes to the element itself, not to something drawn
    // over it.
    static TapCheck CheckTap(const ViewNode& node);
    // Whether a finger can touch the point: inside the screen (pixels from the bottom-left).
    static bool OnScreen(Vector2 screenPoint);
    // The path of an object as the results give it.
    static std::string PathOf(const GameObject* gameObject);
};
} // namespace Engine::UI
