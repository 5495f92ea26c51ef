/*
 * Tells what a tap at a screen point would reach, and explains in words why a view node can't be
 * pressed. At raycasts through the CanvasModule and reports the objects and handlers as hierarchy
 * paths. CheckTap tests the node's own state first, then calls At on its centre and compares the
 * resulting path with the node's.
 */
#include "Engine/UI/HitTest.h"

#include "CanvasModule.h"
#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/ViewTree.h"

#include <cstdio>

#include <vector>

namespace Engine::UI
{
std::string HitTest::PathOf(const GameObject* gameObject)
{
    if (gameObject == nullptr)
    {
        return {};
    }
    // Gathered from the object up to its root, then read backwards so that the path starts at the
    // root, as in "Root/Panel/Button".
    std::vector<const GameObject*> chain;
    for (const Transform* t = gameObject->GetTransform(); t != nullptr; t = t->GetParent())
    {
        chain.push_back(t->GetGameObject());
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (!path.empty())
        {
            path += '/';
        }
        path += (*it)->GetName();
    }
    return path;
}

HitTestResult HitTest::At(Vector2 screenPoint)
{
    // Brings layout and meshes up to date before the raycast, which would otherwise test the state
    // of an earlier update.
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    CanvasModule::Get().Raycast(screenPoint, hits);
    HitTestResult result;
    for (const RaycastResult& hit : hits)
    {
        result.Hits.push_back(PathOf(hit.GetGameObject()));
    }
    if (hits.empty())
    {
        return result;
    }
    GameObject* top = hits.front().GetGameObject();
    result.Target = PathOf(top);
    GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(top);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(top);
    // A tap clicks what took the press (its down handler, or its click handler without one).
    GameObject* pressed = down != nullptr ? down : click;
    result.DownHandler = PathOf(down);
    // Left empty when press and click resolve to different objects: if a child takes the down
    // event and its parent the click, no click is reported.
    result.ClickHandler = pressed != nullptr && pressed == click ? PathOf(click) : std::string{};
    result.DragHandler = PathOf(ExecuteEvents::GetEventHandler<IDragHandler>(top));
    result.ScrollHandler = PathOf(ExecuteEvents::GetEventHandler<IScrollHandler>(top));
    return result;
}

bool HitTest::OnScreen(Vector2 screenPoint)
{
    // The upper edges are exclusive: on a screen 1920 wide, x = 1919.9 is inside and 1920 is not.
    // A NaN coordinate fails the comparisons and counts as off screen.
    return screenPoint.x >= 0.0f && screenPoint.y >= 0.0f &&
           screenPoint.x < static_cast<float>(Screen::GetWidth()) &&
           screenPoint.y < static_cast<float>(Screen::GetHeight());
}

// The first test that fails supplies the reason. The state tests come before At, which forces a
// canvas update and a raycast.
TapCheck HitTest::CheckTap(const ViewNode& node)
{
    TapCheck check;
    check.Point = node.ScreenRect.Center();
    if (!node.Active)
    {
        check.Reason = node.Path + " is inactive";
        return check;
    }
    if (!node.Visible)
    {
        check.Reason = node.Path + " is not visible";
        return check;
    }
    if (!node.Control)
    {
        check.Reason = node.Path + " carries no control";
        return check;
    }
    if (!node.Interactable)
    {
        check.Reason = node.Path + " is not interactable";
        return check;
    }
    if (!OnScreen(check.Point))
    {
        // No finger reaches there: an element sliding in or out, or laid out beyond the edge.
        char point[64];
        // snprintf cuts the text to the buffer and still terminates it, so huge coordinates can't
        // overrun it.
        std::snprintf(point, sizeof point, "(%.1f, %.1f)", check.Point.x, check.Point.y);
        check.Reason = "the centre " + std::string(point) + " of " + node.Path + " is off the screen";
        return check;
    }
    const HitTestResult hit = At(check.Point);
    // What takes the press: the down handler, or the click handler when there is none.
    const std::string& pressed = hit.DownHandler.empty() ? hit.ClickHandler : hit.DownHandler;
    // Compared as text, so node.Path has to be in the form PathOf produces.
    if (pressed != node.Path)
    {
        char point[64];
        std::snprintf(point, sizeof point, "(%.1f, %.1f)", check.Point.x, check.Point.y);
        check.Reason = "a tap at " + std::string(point) + " on " + node.Path + " reaches " +
                       (hit.Target.empty() ? std::string("nothing") : hit.Target) + " and presses " +
                       (pressed.empty() ? std::string("nothing") : pressed);
        return check;
    }
    check.Pressable = true;
    return check;
}
} // namespace Engine::UI
