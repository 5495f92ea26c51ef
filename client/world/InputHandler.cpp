/*
 * Keeps at most one stored touch per finger and merges incoming events into it. SetTouch writes,
 * the getters return copies, and TransferTouches clears finished touches between frames.
 */
#include "world/InputHandler.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/PointerEventData.h"

// Its phase is the default Began, so callers must recognise it by finger -1 and not by phase.
const InputHandler::Touch InputHandler::Touch::Invalid{};

// Pointer id -1 has to be remapped because -1 marks an invalid touch.
InputHandler::Touch::Touch(const Engine::UI::PointerEventData& eventData, TouchPhase touchPhase)
    : fingerId(eventData.GetPointerId() == -1 ? 0 : eventData.GetPointerId()),
      position(eventData.GetPosition()), deltaPosition(eventData.GetDelta()), phase(touchPhase)
{
}

InputHandler::Touch InputHandler::GetTouch(int index) const
{
    if (index < 0 || index >= touchCount())
        return Touch::Invalid;
    return m_Touches[static_cast<std::size_t>(index)];
}

InputHandler::Touch InputHandler::GetTouchFromID(int fingerId) const
{
    for (const Touch& touch : m_Touches)
    {
        if (touch.fingerId == fingerId)
            return touch;
    }
    return Touch::Invalid;
}

void InputHandler::SetTouch(Touch touch)
{
    for (Touch& stored : m_Touches)
    {
        if (stored.fingerId != touch.fingerId)
            continue;
        if (touch.phase == TouchPhase::Canceled && stored.phase == TouchPhase::Ended)
            return;
        if (touch.phase == TouchPhase::Began && stored.phase == TouchPhase::Began)
            touch.phase = TouchPhase::Stationary;
        // Replacing in place keeps the finger's index in the list.
        stored = touch;
        return;
    }
    m_Touches.push_back(touch);
}

void InputHandler::TransferTouches()
{
    // Walking backwards means an erase shifts only entries already visited. Ended, Moved, Canceled
    // leaves just Moved, now at index 0.
    for (std::size_t i = m_Touches.size(); i-- > 0;)
    {
        const TouchPhase phase = m_Touches[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            m_Touches.erase(m_Touches.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_ScrollWheel = 0.0f;
}

void InputHandler::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<InputHandler>("InputHandler");
}
