#pragma once

// InputHandler: the shared list of world touches. InputUIToWorld, the full-screen element under every
// screen, writes the pointer events that no screen took; the camera and the custom-map editor read
// them during their per-frame updates. One asset ("World/InputHandler") is shared by writer and
// readers, so a screen that covers the world keeps touches from it without code of its own.
//
//   if (input->touchCount() == 1) { InputHandler::Touch t = input->GetTouch(0); ... t.phase ... }
//   InputHandler::Touch t = input->GetTouchFromID(1);     // Invalid (finger -1) when finger 1 is absent
//
// A touch that ended or was cancelled stays readable for the rest of its frame; TransferTouches, run
// by InputUIToWorld at the end of each frame, drops it. Main thread only.
//
// The mouse wheel: the engine has no wheel axis of its own here, so the wheel reaches the world as
// the UI's scroll events on the same element (a wheel over a screen stays with that screen).
// GetScrollWheel answers the wheel's turn this frame (the scroll delta's y; forward is positive),
// zero once the frame ended.

#include "Engine/DataAsset.h"
#include "Engine/Vector2.h"

#include <cstddef>
#include <vector>

namespace Engine::UI
{
class PointerEventData;
}

class InputHandler final : public Engine::DataAsset
{
public:
    enum class TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    };

    struct Touch
    {
        static constexpr int INVALID_FINGER = -1;
        // The answer for a finger that has no touch.
        static const Touch Invalid;

        Touch() = default;
        Touch(int finger, Engine::Vector2 pos, Engine::Vector2 delta, TouchPhase touchPhase)
            : fingerId(finger), position(pos), deltaPosition(delta), phase(touchPhase)
        {
        }
        // From a pointer event: finger = the pointer id, except that the left mouse button (-1) is
        // finger 0; position and delta are the event's.
        Touch(const Engine::UI::PointerEventData& eventData, TouchPhase touchPhase);

        int fingerId = INVALID_FINGER;
        // Screen pixels from the bottom-left.
        Engine::Vector2 position;
        // Pixels moved since the previous event of this finger.
        Engine::Vector2 deltaPosition;
        TouchPhase phase = TouchPhase::Began;
    };

    static constexpr std::size_t MAX_TOUCH = 5;

    InputHandler() { m_Touches.reserve(MAX_TOUCH); }

    int touchCount() const { return static_cast<int>(m_Touches.size()); }
    // The touch at index (0 to touchCount - 1); Invalid for an index outside the list.
    Touch GetTouch(int index) const;
    // The first touch of that finger, else Invalid.
    Touch GetTouchFromID(int fingerId) const;
    // Stores a touch event: a new finger is appended; a Canceled after an Ended is ignored (a finger
    // that lifted and then leaves the element stays Ended); a second Began over a Began is stored as
    // Stationary; otherwise the stored touch is replaced in place.
    void SetTouch(Touch touch);
    // Drops every touch whose phase is Ended or Canceled, and the wheel's turn.
    void TransferTouches();

    float GetScrollWheel() const { return m_ScrollWheel; }
    // Adds to this frame's wheel turn.
    void AddScrollWheel(float amount) { m_ScrollWheel += amount; }

    // Registers the asset type "InputHandler" for resource files.
    static void RegisterType();

private:
    std::vector<Touch> m_Touches;
    float m_ScrollWheel = 0.0f;
};
