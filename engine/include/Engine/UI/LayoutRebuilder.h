#pragma once
// LayoutRebuilder: runs the layout passes over a layout root (see ILayoutElement.h for the order).
//
//   Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);  // now, rooted at panel
//   Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(item);          // at the next canvas update
//
// MarkLayoutForRebuild walks up from the rectangle while the parents carry an enabled layout group
// and queues the topmost of them (or the rectangle itself when it has a layout controller); the
// canvas update rebuilds the queued roots, parents first. Marks made while a rebuild runs are dropped:
// the rebuild in progress sets what it lays out.
// The calculation passes descend only into rectangles that carry a layout element or group; the
// control passes only into rectangles with a layout controller.

namespace Engine::UI
{
class RectTransform;

class LayoutRebuilder
{
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Whether a rebuild is running.
    static bool IsRebuildingLayout();
};
} // namespace Engine::UI
