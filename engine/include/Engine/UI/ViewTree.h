#pragma once
// ViewTree: a dump of what the UI shows, as plain data for tests and tools. Capture brings every
// canvas up to date (layout, vertices, rectangles), then lists each UI object under the canvases, in
// draw order (root canvases in sorting order, hierarchy order inside), inactive ones included.
//
//   Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
//   const Engine::UI::ViewNode* title = tree.Find("Popups/ConfirmPopup/Title");
//   EXPECT_EQ(title->Text, "Buy?");
//   const Engine::UI::ViewNode* buy = tree.FindRegistered("Menu/Store/Buy");   // by registry path
//   Engine::UI::TapCheck check = Engine::UI::HitTest::CheckTap(*buy);           // HitTest.h
//   ASSERT_TRUE(check.Pressable) << check.Reason;
//   Engine::UI::PointerInput::Tap(check.Point);
//
// Paths are the object names from the root of the hierarchy, joined by '/'. Components describe their
// object through the interfaces of ViewDescriber.h: entries of their own (Extra), a control that is no
// Selectable, and the object's path in the game's element registry (RegistryPath).
//
// On a canvas seen through a camera (Canvas.h), ScreenRect is the bounds of the rectangle's projected
// corners; nothing of a ScreenSpaceCamera canvas is visible while its camera does not render to the
// screen. Without a camera, a world-space canvas's ScreenRect is in world units.

#include "Engine/Color.h"
#include "Engine/Rect.h"
#include "Engine/UI/ViewDescriber.h"

#include <map>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
struct ViewNode
{
    std::string Path;
    std::string Name;
    // Depth below the root canvas (the canvas is 0).
    int Depth = 0;
    // Axis-aligned screen bounds in pixels, y up from the bottom edge.
    Rect ScreenRect;
    bool Active = false;
    // Active, effective alpha above 0, and not wholly clipped by a mask (a mask hiding its own graphic
    // leaves that graphic invisible).
    bool Visible = false;
    bool Clipped = false;
    // Canvas-group alpha x graphic colour alpha x renderer alpha (canvas-group alpha without a graphic).
    float Alpha = 1.0f;
    // Whether the object carries a control a tap presses: a Selectable (Button, Toggle) or a component
    // that is an IViewControl.
    bool Control = false;
    // Canvas groups allow interaction, and the control on the object, when there is one, takes presses
    // now (an enabled Selectable that is interactable; an enabled IViewControl that says so).
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool RaycastTarget = false;
    // "Image", "RawImage", "Text" or the registered name of another graphic; empty without one.
    std::string Graphic;
    Engine::Color Color = Engine::Color::White();
    std::string Text;
    std::string Sprite;
    bool Filled = false;
    float FillAmount = 1.0f;
    // The object's path in the game's element registry while it is registered there (the first
    // IViewRegistryEntry that answers one); empty otherwise.
    std::string RegistryPath;
    std::map<std::string, std::string> Extra;
};

class ViewTree
{
public:
    static ViewTree Capture();
    // The dump of one hierarchy (the object and everything below it), the canvas update run first.
    static ViewTree Capture(const GameObject* root);

    const std::vector<ViewNode>& GetNodes() const { return m_Nodes; }
    // The node with exactly this path, or one whose path ends with "/" + path; null when none.
    const ViewNode* Find(const std::string& path) const;
    // The first node whose registry path is exactly this one; null when none.
    const ViewNode* FindRegistered(const std::string& registryPath) const;
    // One line per node, indented by depth (for failure messages).
    std::string ToString() const;
    // The nodes as a JSON array, one object per node in order, for tools and scripted players:
    // "path", "name", "depth", "rect" ([x, y, width, height]), "active", "visible", "clipped",
    // "alpha", "control", "interactable", "blocksRaycasts", "raycastTarget", and, when set, "graphic",
    // "text", "sprite", "fillAmount" (filled images), "registryPath" and "extra" (an object).
    std::string ToJson() const;

private:
    std::vector<ViewNode> m_Nodes;
};
} // namespace Engine::UI
