/*
 * Turns the pointer callbacks of one UI element into entries of a weakly held InputHandler. The
 * press, drag, release and exit callbacks choose a touch phase and hand it to HandleEvent, which
 * writes one touch; OnScroll goes to the handler directly. A coroutine that runs from OnEnable to
 * OnDisable calls TransferTouches once each frame has ended, after that frame's callbacks have
 * written their touches.
 */
#include "world/InputUIToWorld.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/PointerEventData.h"

namespace
{
constexpr int kRightButtonFinger = 1;
} // namespace

void InputUIToWorld::OnPointerDown(Engine::UI::PointerEventData& eventData)
{
    HandleEvent(eventData, InputHandler::TouchPhase::Began);
}

void InputUIToWorld::OnBeginDrag(Engine::UI::PointerEventData& eventData)
{
    HandleEvent(eventData, InputHandler::TouchPhase::Moved);
    // Set after the touch is stored, and for every button, so a drag begun with another button
    // clears a flag left from earlier.
    m_RightDragJustBegan = IsRightButton(eventData);
}

void InputUIToWorld::OnDrag(Engine::UI::PointerEventData& eventData)
{
    // The move that begins a drag also brings its first drag step; for the right button, whose
    // finger moves by the delta, that move counts once.
    if (m_RightDragJustBegan && IsRightButton(eventData))
    {
        m_RightDragJustBegan = false;
        return;
    }
    m_RightDragJustBegan = false;
    const Engine::Vector2 delta = eventData.GetDelta();
    // The comparison is exact: a delta of (0, 0) is Stationary, while (0, 0.5) already counts as
    // Moved.
    const bool still = delta.x == 0.0f && delta.y == 0.0f;
    HandleEvent(eventData, still ? InputHandler::TouchPhase::Stationary : InputHandler::TouchPhase::Moved);
}

void InputUIToWorld::OnPointerUp(Engine::UI::PointerEventData& eventData)
{
    HandleEvent(eventData, InputHandler::TouchPhase::Ended);
}

void InputUIToWorld::OnPointerExit(Engine::UI::PointerEventData& eventData)
{
    HandleEvent(eventData, InputHandler::TouchPhase::Canceled);
}

void InputUIToWorld::OnScroll(Engine::UI::PointerEventData& eventData)
{
    // Only the vertical part of the scroll delta is used.
    if (InputHandler* input = m_InputHandler.Get())
        input->AddScrollWheel(eventData.GetScrollDelta().y);
}

void InputUIToWorld::HandleEvent(const Engine::UI::PointerEventData& eventData,
                                 InputHandler::TouchPhase phase)
{
    InputHandler* input = m_InputHandler.Get();
    if (input == nullptr)
        return;
    if (IsRightButton(eventData))
    {
        // Finger 1 moves against the mouse, starting where the button went down.
        const InputHandler::Touch stored = input->GetTouchFromID(kRightButtonFinger);
        const Engine::Vector2 delta = eventData.GetDelta();
        // With finger 1 stored at (100, 100) and a mouse delta of (5, 0), the new touch lies at
        // (95, 100) with delta (-5, 0). Without a stored finger there is nothing to move from, so
        // the pointer's own position starts it.
        const Engine::Vector2 position = stored.fingerId == InputHandler::Touch::INVALID_FINGER
                                             ? eventData.GetPosition()
                                             : stored.position - delta;
        input->SetTouch(InputHandler::Touch(kRightButtonFinger, position, -delta, phase));
        return;
    }
    input->SetTouch(InputHandler::Touch(eventData, phase));
}

bool InputUIToWorld::IsRightButton(const Engine::UI::PointerEventData& eventData)
{
    // The id test keeps pointers numbered 0 or above on the ordinary path, whatever button they
    // report.
    return eventData.GetButton() == Engine::UI::PointerButton::Right && eventData.GetPointerId() < 0;
}

void InputUIToWorld::OnEnable()
{
    if (m_InputHandler.Get() == nullptr)
        Engine::Debug::LogWarning("InputUIToWorld on '" + GetGameObject()->GetName() +
                                  "' has no input handler; world touches are dropped");
    if (!m_TransferRoutine.IsRunning())
        m_TransferRoutine = StartCoroutine(TransferTouchesAtEndOfFrame());
}

void InputUIToWorld::OnDisable()
{
    StopCoroutine(m_TransferRoutine);
    // The emptied handle lets the next OnEnable start a new routine.
    m_TransferRoutine = {};
}

Engine::Coroutine InputUIToWorld::TransferTouchesAtEndOfFrame()
{
    // The loop has no exit of its own; StopCoroutine in OnDisable ends it.
    for (;;)
    {
        co_await Engine::WaitForEndOfFrame{};
        if (InputHandler* input = m_InputHandler.Get())
            input->TransferTouches();
    }
}

void InputUIToWorld::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<InputUIToWorld>("InputUIToWorld")
        .Field("m_InputHandler", &InputUIToWorld::m_InputHandler);
}
