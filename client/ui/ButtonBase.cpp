/*
 * Filters pointer events and turns them into Press, Release and Cancel, which share one pressed
 * flag and call the hooks of derived types. A drag can leave the control through PassDrag, which
 * redirects the pointer to an ancestor. OnPointerDown must come first: exit and drag do nothing
 * while the flag is false.
 */
#include "ui/ButtonBase.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

#include <cmath>

void ButtonBase::SetInteractive(bool interactive, bool force)
{
    if (interactive == m_Interactive)
    {
        return;
    }
    // Cleared directly rather than through Cancel, so no callback runs, and before the hook, which
    // then sees a released control.
    m_PressedFlag = false;
    m_Interactive = interactive;
    OnInteractive(interactive, force);
}

void ButtonBase::Press()
{
    // The old value is kept and the flag written before the callback, so a hook that calls back
    // into these methods meets the new state. The flag is set even on a non-interactive control,
    // which lets OnDrag pass its drags on.
    const bool was = m_PressedFlag;
    m_PressedFlag = true;
    if (!was && m_Interactive)
    {
        OnPress();
    }
}

void ButtonBase::Release()
{
    const bool was = m_PressedFlag;
    m_PressedFlag = false;
    if (was && m_Interactive)
    {
        OnRelease();
    }
}

void ButtonBase::Cancel()
{
    const bool was = m_PressedFlag;
    m_PressedFlag = false;
    if (was && m_Interactive)
    {
        OnCancel();
    }
}

void ButtonBase::Start()
{
    // Calls the hook directly because SetInteractive would return early for an unchanged value.
    OnInteractive(m_Interactive, true);
}

void ButtonBase::OnEnable()
{
    m_AllowDrag = true;
}

void ButtonBase::OnInteractive(bool, bool) {}

bool ButtonBase::Ignored(const Engine::UI::PointerEventData& eventData)
{
    return eventData.GetPointerId() != 0 && eventData.GetButton() != Engine::UI::PointerButton::Left;
}

bool ButtonBase::LocalPoint(const Engine::UI::PointerEventData& eventData, Engine::Vector2& local) const
{
    return Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        Engine::UI::RectTransform::Of(this), eventData.GetPosition(), local);
}

Engine::UI::IBeginDragHandler* ButtonBase::GetDragableParent(Engine::GameObject*& parent) const
{
    parent = nullptr;
    // Starts at the parent because this control is itself a drag-start handler and would otherwise
    // find itself.
    for (Engine::Transform* t = GetTransform()->GetParent(); t != nullptr; t = t->GetParent())
    {
        Engine::GameObject* candidate = t->GetGameObject();
        if (!Engine::UI::ExecuteEvents::CanHandleEvent<Engine::UI::IBeginDragHandler>(candidate))
        {
            continue;
        }
        for (Engine::Component* component : candidate->GetAllComponents())
        {
            auto* behaviour = dynamic_cast<Engine::Behaviour*>(component);
            auto* handler = dynamic_cast<Engine::UI::IBeginDragHandler*>(component);
            // A handler that is not a Behaviour has no enabled state to test and is accepted as it
            // is.
            if (handler != nullptr && (behaviour == nullptr || behaviour->IsActiveAndEnabled()))
            {
                parent = candidate;
                return handler;
            }
        }
    }
    return nullptr;
}

bool ButtonBase::PassDrag(Engine::UI::PointerEventData& eventData)
{
    Engine::GameObject* parent = nullptr;
    if (GetDragableParent(parent) == nullptr)
    {
        return false;
    }
    eventData.SetPointerDrag(parent);
    Engine::UI::ExecuteEvents::Execute(parent, eventData, &Engine::UI::IBeginDragHandler::OnBeginDrag);
    return true;
}

void ButtonBase::OnPointerDown(Engine::UI::PointerEventData& eventData)
{
    if (Ignored(eventData))
    {
        return;
    }
    // Zeroed first because the conversion's result is not checked; the press goes ahead either
    // way.
    m_DownPosition = {};
    LocalPoint(eventData, m_DownPosition);
    Press();
    eventData.Use();
}

void ButtonBase::OnPointerUp(Engine::UI::PointerEventData& eventData)
{
    if (Ignored(eventData))
    {
        return;
    }
    Release();
    eventData.Use();
}

void ButtonBase::OnPointerExit(Engine::UI::PointerEventData& eventData)
{
    if (Ignored(eventData))
    {
        return;
    }
    PointerExit(eventData);
    eventData.Use();
}

void ButtonBase::PointerExit(Engine::UI::PointerEventData& eventData)
{
    if (!m_PressedFlag)
    {
        return;
    }
    if (m_AllowDrag)
    {
        // The result is ignored: leaving the rectangle cancels the press whether or not a parent
        // took the drag.
        PassDrag(eventData);
    }
    Cancel();
}

void ButtonBase::OnPointerClick(Engine::UI::PointerEventData&) {}

void ButtonBase::OnBeginDrag(Engine::UI::PointerEventData&)
{
    if (m_PressedFlag)
    {
        m_DragDisplacement = {};
    }
}

void ButtonBase::OnDrag(Engine::UI::PointerEventData& eventData)
{
    if (!m_PressedFlag)
    {
        return;
    }
    if (!m_Interactive)
    {
        // No dead zone applies here. If no parent takes the drag, the flag stays set and the next
        // step tries again.
        if (PassDrag(eventData))
        {
            m_PressedFlag = false;
        }
        return;
    }
    Engine::Vector2 local;
    if (!LocalPoint(eventData, local))
    {
        return;
    }
    m_DragDisplacement = local - m_DownPosition;
    const Engine::Vector2 step = eventData.GetDelta();
    // A step of (3, -8) counts as vertical; equal parts count as neither direction, so neither
    // test keeps the step.
    if (DragVertical() && std::fabs(step.y) > std::fabs(step.x))
    {
        return;
    }
    if (DragHorizontal() && std::fabs(step.x) > std::fabs(step.y))
    {
        return;
    }
    // PassDrag stands last because it has side effects and may run only once the other tests hold.
    // A displacement of (40, 0) gives exactly 1600 and stays; (30, 30) gives 1800 and may leave.
    if (m_AllowDrag && m_DragDisplacement.SqrMagnitude() > DEADZONE && PassDrag(eventData))
    {
        Cancel();
    }
}
