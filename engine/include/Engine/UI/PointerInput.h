#pragma once
// PointerInput: the platform side of touches and the mouse (tests, the app). Input is queued and the
// event system dispatches it at the start of the next frame, in order. PointerScript plays a sequence
// over frames, so that drags move across frames as a finger does.
//
//   Engine::UI::PointerInput::Tap({540, 960});                  // press and release in the next frame
//   Engine::UI::PointerScript()
//       .Press({540, 960}).MoveTo({540, 600}, 10).Release()      // a drag of ten frames
//       .Run(runtime);
//
// Pointer ids: touches 0, 1, 2...; the mouse -1 (left), -2 (right), -3 (middle). Positions are screen
// pixels, y up from the bottom edge.

#include "Engine/UI/PointerEventData.h"
#include "Engine/Vector2.h"

#include <cstddef>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace Engine::UI
{
class PointerInput
{
public:
    static void Press(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    static void Move(int pointerId, Vector2 position);
    // Releases where the pointer last was, or at the position given.
    static void Release(int pointerId);
    static void Release(int pointerId, Vector2 position);
    static void Scroll(Vector2 position, Vector2 delta, int pointerId = -1);
    // Press and release of a touch at one place, dispatched in the same frame.
    static void Tap(Vector2 position, int pointerId = 0);
    static std::size_t GetPendingCount();
};

class PointerScript
{
public:
    // Each step below is one frame (MoveTo and Wait: as many frames as they say).
    PointerScript& Press(Vector2 position, int pointerId = 0, PointerButton button = PointerButton::Left);
    // Moves in equal steps, one per frame, ending at the position.
    PointerScript& MoveTo(Vector2 position, int frames = 1, int pointerId = 0);
    PointerScript& Release(int pointerId = 0);
    PointerScript& Tap(Vector2 position, int pointerId = 0);
    PointerScript& Scroll(Vector2 position, Vector2 delta);
    PointerScript& Wait(int frames = 1);

    // Queues each step's input and runs its frame with the given delta.
    void Run(Runtime& runtime, float frameSeconds = 1.0f / 60.0f) const;

private:
    enum class Kind
    {
        Press,
        Move,
        Release,
        Tap,
        Scroll,
        Wait,
    };
    struct Step
    {
        Kind Type;
        int PointerId;
        PointerButton Button;
        Vector2 Position;
        Vector2 Delta;
        int Frames;
    };
    std::vector<Step> m_Steps;
};
} // namespace Engine::UI
