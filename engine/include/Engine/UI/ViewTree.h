#pragma once
// ViewTree: a dump of what the UI shows, as plain data for tests and tools. Capture brings every
// canvas up to date (layout, vertices, rectangles), then lists each UI object under the canvases, in
// draw order (root canvases in sorting order, hierarchy order inside), inactive ones included.
//
//   Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
//   const Engine::UI::ViewNode* title = tree.Find("Popups/ConfirmPopup/Title");
//   EXPECT_EQ(title->Text, "Buy?");
//   EXPECT_TRUE(tree.Find("Popups/ConfirmPopup/Yes")->Interactable);
//
// Paths are the object names from the root of the hierarchy, joined by '/'. Components that implement
// IViewDescriber add entries of their own (a state, a registry path) to Extra.

#include "Engine/Color.h"
#include "Engine/Rect.h"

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
    // Canvas groups allow interaction (and the selectable on the object, when there is one, is
    // interactable).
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
    std::map<std::string, std::string> Extra;
};

// Implemented by components that add entries to their object's view node.
class IViewDescriber
{
public:
    virtual ~IViewDescriber() = default;
    virtual void DescribeView(std::map<std::string, std::string>& extra) const = 0;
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
    // One line per node, indented by depth (for failure messages).
    std::string ToString() const;

private:
    std::vector<ViewNode> m_Nodes;
};
} // namespace Engine::UI
