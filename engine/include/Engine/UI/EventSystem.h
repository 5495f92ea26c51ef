#pragma once
// EventSystem: turns pointer input into UI events. Put one in the scene (the one enabled last is
// current); the platform side queues pointer input with PointerInput, and the current event system
// dispatches it at the start of the next frame (before behaviours update), one queued input after the
// other. Without an enabled event system queued input is dropped with a warning.
//
// Per pointer:
//   press: the topmost raycast target under the pointer gets enter (with its ancestors), then the
//     first object upwards with a down handler gets down (its click handler when it has none: that is
//     the pressed object); the first object upwards with a drag handler is the drag target and gets
//     initialize-potential-drag.
//   move: exit to the objects left, enter to the objects entered; then, once the pointer is farther
//     than the drag threshold from where it went down, begin-drag to the drag target, and a drag step
//     with each move after. When the drag target is not the pressed object (it has no drag handler of
//     its own, or it handed the drag on), the pressed object gets up at the drag's start and no click.
//   release: up to the pressed object; click when the object under the pointer has that same click
//     handler and nothing cancelled the click; end-drag to the drag target when dragging; touches then
//     leave every object (exit). A mouse pointer keeps hovering.
//   scroll: the first object upwards with a scroll handler.
// A press of a pointer that is down already, or a move or release of a touch that is not down, is
// ignored with a warning.
//
// Raycasts: the graphics of enabled overlay canvases and of canvases seen through a camera, topmost
// first in draw order (see Canvas.h); a graphic counts when it is enabled and active, a raycast target,
// inside its rectangle (through a camera: where the camera's ray through the point meets the graphic's
// plane, within the camera's viewport and clip planes), inside the masks above it (tested on the
// screen, with the masks' projected bounds), and every canvas group above it blocks raycasts (up to and
// including one that ignores parent groups; a nested canvas with override sorting ends the search for
// masks and groups). The alpha of a graphic or group does not matter.

#include "Engine/Behaviour.h"
#include "Engine/UI/PointerEventData.h"

#include <vector>

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class EventSystem final : public Behaviour
{
public:
    // The enabled event system that was enabled last, or null.
    static EventSystem* GetCurrent();

    int GetPixelDragThreshold() const { return m_DragThreshold; }
    // Negative values are taken as 0.
    void SetPixelDragThreshold(int pixels);

    // Every raycast target under the screen point, topmost first (canvas rectangles brought up to date
    // first).
    static void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results);
    // Whether the pointer (down or hovering) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId) const;
    // The event data of a pointer the system knows (down, or a hovering mouse), or null.
    const PointerEventData* GetPointerEventData(int pointerId) const;

    // Dispatches the queued pointer input now (the runtime does it at the start of each frame).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::Registration;

    int m_DragThreshold = 10;
};
} // namespace Engine::UI
