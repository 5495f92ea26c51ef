#pragma once

// InputUIToWorld: the full-screen UI element under every screen and popup. The pointer events that
// reach it (those no screen above took) become touches in the shared InputHandler:
//
//   pointer down -> Began       drag begins -> Moved       drag -> Moved (Stationary for a zero delta)
//   pointer up   -> Ended       pointer leaves the element -> Canceled
//
// The left mouse button is finger 0; the right button stands for finger 1 moving against the mouse,
// so holding both and moving reads as a pinch. Scroll events add to the handler's wheel turn. While
// the component is enabled, a routine drops ended and cancelled touches at the end of every frame.
//
// The element needs a raycast target graphic (an Image) covering the screen, placed first under the
// UI's root so that every screen draws above it.

#include "world/InputHandler.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/UI/EventSystemHandlers.h"
#include "Engine/WeakRef.h"

class InputUIToWorld final : public Engine::Behaviour,
                             public Engine::UI::IPointerDownHandler,
                             public Engine::UI::IBeginDragHandler,
                             public Engine::UI::IDragHandler,
                             public Engine::UI::IPointerUpHandler,
                             public Engine::UI::IPointerExitHandler,
                             public Engine::UI::IScrollHandler
{
public:
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
    void OnScroll(Engine::UI::PointerEventData& eventData) override;

    // Stores one pointer event with its phase (see above).
    void HandleEvent(const Engine::UI::PointerEventData& eventData, InputHandler::TouchPhase phase);

    // Registers the component type "InputUIToWorld" and its field for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<InputHandler> m_InputHandler;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsRightButton(const Engine::UI::PointerEventData& eventData);
    Engine::Coroutine TransferTouchesAtEndOfFrame();

    bool m_RightDragJustBegan = false;
    Engine::RoutineHandle m_TransferRoutine;
};
