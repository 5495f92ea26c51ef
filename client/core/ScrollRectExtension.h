#pragma once

// ScrollRectExtension::ScrollTo: an eased scroll of a scroll view's content to an anchored position,
// run across frames on the scroll view itself (for views laid out in screen space).
//
//   ScrollRectExtension::ScrollTo(scroll, {0, rowHeight * 12}, 2000.0f);   // units per second
//
// Speed 0 or less puts the content there at once. Otherwise the target is clamped per axis into
// [0, content size - view size] and the content moves from where it is along sin((1 - left / total)
// x pi / 2) of the way (fast at first), over |distance| / speed seconds of real time (the game's time
// scale does not slow it); it ends exactly on the clamped target. Scrolling to where the content is
// takes one frame and moves nothing. The routine ends early when the content is destroyed.
// Answers the routine (invalid when nothing runs: at-once scrolls, or a view that cannot run one).

#include "Engine/Coroutine.h"
#include "Engine/Vector2.h"

namespace Engine::UI
{
class ScrollRect;
}

class ScrollRectExtension
{
public:
    ScrollRectExtension() = delete;

    static Engine::RoutineHandle ScrollTo(Engine::UI::ScrollRect* scrollRect, Engine::Vector2 target,
                                          float speed);
};
