#pragma once
// ExecuteEvents: sends a pointer event to the handlers of an object, or of the first object up the
// hierarchy that has one. Only components of active objects that are enabled (when behaviours) take
// part. An exception escaping a handler is logged; the other handlers still run.
//
//   GameObject* scroller = Engine::UI::ExecuteEvents::GetEventHandler<Engine::UI::IBeginDragHandler>(parent);
//   Engine::UI::ExecuteEvents::Execute(scroller, data, &Engine::UI::IBeginDragHandler::OnBeginDrag);

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/EventSystemHandlers.h"

#include <vector>

namespace Engine::UI
{
namespace detail
{
using HandlerTest = bool (*)(const Component*);
template <class Handler> bool IsHandler(const Component* component)
{
    return dynamic_cast<const Handler*>(component) != nullptr;
}
// The live, active and enabled components of the object that pass the test, in component order.
void CollectHandlers(const GameObject* target, HandlerTest test, std::vector<Component*>& out);
bool HasHandler(const GameObject* target, HandlerTest test);
// Runs one call, logging an exception that escapes it.
void GuardedCall(void (*call)(Component*, PointerEventData&, const void*), Component* component,
                 PointerEventData& data, const void* method);
} // namespace detail

namespace ExecuteEvents
{
// Whether the object has an active, enabled handler of this kind.
template <class Handler> bool CanHandleEvent(const GameObject* target)
{
    return detail::HasHandler(target, &detail::IsHandler<Handler>);
}

// Calls method on every handler of the object; false when it has none.
template <class Handler>
bool Execute(GameObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&))
{
    std::vector<Component*> handlers;
    detail::CollectHandlers(target, &detail::IsHandler<Handler>, handlers);
    using Method = void (Handler::*)(PointerEventData&);
    for (Component* component : handlers)
    {
        detail::GuardedCall(
            [](Component* c, PointerEventData& d, const void* m)
            {
                if (auto* handler = dynamic_cast<Handler*>(c))
                {
                    (handler->*(*static_cast<const Method*>(m)))(d);
                }
            },
            component, data, &method);
    }
    return !handlers.empty();
}

// The first object from root upwards that can handle the event, or null.
template <class Handler> GameObject* GetEventHandler(GameObject* root)
{
    for (GameObject* go = root; go != nullptr;)
    {
        if (CanHandleEvent<Handler>(go))
        {
            return go;
        }
        Transform* parent = go->GetTransform()->GetParent();
        go = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Sends the event to the first object from root upwards that handles it; answers that object.
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                             void (Handler::*method)(PointerEventData&))
{
    GameObject* target = GetEventHandler<Handler>(root);
    if (target != nullptr)
    {
        Execute(target, data, method);
    }
    return target;
}
} // namespace ExecuteEvents
} // namespace Engine::UI
