#pragma once
// PointerEventData: what the event system knows about one pointer (a finger, or a mouse button) while
// it dispatches an event. Handlers get it by reference; they may mark it used, and may hand the drag
// to another object with SetPointerDrag (later drag steps and the drag end go to that object).
// Positions are screen pixels, y up from the bottom edge, also for canvases seen through a camera.
// Objects it names are kept as weak references: a destroyed object reads null.
//
// Pointer ids: touches are 0, 1, 2...; the mouse uses -1 (left button), -2 (right), -3 (middle).

#include "Engine/GameObject.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine::UI
{
enum class PointerButton
{
    Left,
    Right,
    Middle,
};

// One graphic found under a screen point.
struct RaycastResult
{
    WeakRef<GameObject> Object;
    // The draw index over all canvases (higher is drawn later, on top).
    int Depth = -1;
    int SortingLayer = 0;
    int SortingOrder = 0;
    Vector2 ScreenPosition;

    GameObject* GetGameObject() const { return Object.Get(); }
    bool IsValid() const { return Object.Get() != nullptr; }
};

class PointerEventData
{
public:
    int GetPointerId() const { return m_PointerId; }
    PointerButton GetButton() const { return m_Button; }
    Vector2 GetPosition() const { return m_Position; }
    // The pointer's movement since the previous event of this pointer.
    Vector2 GetDelta() const { return m_Delta; }
    Vector2 GetPressPosition() const { return m_PressPosition; }
    Vector2 GetScrollDelta() const { return m_ScrollDelta; }
    bool IsDragging() const { return m_Dragging; }
    bool IsPointerMoving() const { return m_Delta.SqrMagnitude() > 0.0f; }
    bool GetUseDragThreshold() const { return m_UseDragThreshold; }
    void SetUseDragThreshold(bool use) { m_UseDragThreshold = use; }
    bool GetEligibleForClick() const { return m_EligibleForClick; }
    int GetClickCount() const { return m_ClickCount; }

    // The topmost object under the pointer that got the enter event.
    GameObject* GetPointerEnter() const { return m_PointerEnter.Get(); }
    // The object that took the press (its down handler, or its click handler when it has no down one).
    GameObject* GetPointerPress() const { return m_PointerPress.Get(); }
    // The object the pointer went down on.
    GameObject* GetRawPointerPress() const { return m_RawPointerPress.Get(); }
    // The object that receives the drag steps and the drag end.
    GameObject* GetPointerDrag() const { return m_PointerDrag.Get(); }
    void SetPointerDrag(GameObject* target) { m_PointerDrag = target; }
    const RaycastResult& GetPointerCurrentRaycast() const { return m_CurrentRaycast; }
    const RaycastResult& GetPointerPressRaycast() const { return m_PressRaycast; }
    // The objects the pointer is over (that got enter and not yet exit), innermost first.
    std::vector<GameObject*> GetHovered() const;

    void Use() { m_Used = true; }
    bool IsUsed() const { return m_Used; }

private:
    friend class EventSystem;
    friend class CanvasModule;
    friend class PointerProcessor;

    int m_PointerId = 0;
    PointerButton m_Button = PointerButton::Left;
    Vector2 m_Position;
    Vector2 m_Delta;
    Vector2 m_PressPosition;
    Vector2 m_ScrollDelta;
    bool m_Dragging = false;
    bool m_UseDragThreshold = true;
    bool m_EligibleForClick = false;
    bool m_Pressed = false;
    bool m_Used = false;
    int m_ClickCount = 0;
    float m_ClickTime = -1000.0f;
    WeakRef<GameObject> m_PointerEnter;
    WeakRef<GameObject> m_PointerPress;
    WeakRef<GameObject> m_RawPointerPress;
    WeakRef<GameObject> m_PointerDrag;
    WeakRef<GameObject> m_LastPress;
    RaycastResult m_CurrentRaycast;
    RaycastResult m_PressRaycast;
    std::vector<WeakRef<GameObject>> m_Hovered;
};
} // namespace Engine::UI
