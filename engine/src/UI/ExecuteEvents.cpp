/*
 * Finds the components on a game object that may receive a UI event and calls them, logging
 * whatever a handler throws. CollectHandlers and HasHandler apply the same filter: the object must
 * be active in the hierarchy, and the component must pass the caller's type test and Eligible.
 * GuardedCall tests Eligible again right before the call.
 */
#include "Engine/UI/ExecuteEvents.h"

#include "Engine/Behaviour.h"
#include "Engine/Debug.h"

#include <exception>

namespace Engine::UI::detail
{
namespace
{
bool Eligible(const Component* component)
{
    if (component == nullptr || component->IsDestroyed())
    {
        return false;
    }
    // A component that is not a Behaviour has no enabled state to test, so it is eligible as long
    // as it is not destroyed.
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return behaviour == nullptr || behaviour->IsActiveAndEnabled();
}
} // namespace

void CollectHandlers(const GameObject* target, HandlerTest test, std::vector<Component*>& out)
{
    // Emptied before the checks, so an unusable target leaves no handlers from an earlier call.
    out.clear();
    if (target == nullptr || target->IsDestroyed() || !target->GetActiveInHierarchy())
    {
        return;
    }
    for (Component* component : target->GetAllComponents())
    {
        if (test(component) && Eligible(component))
        {
            out.push_back(component);
        }
    }
}

bool HasHandler(const GameObject* target, HandlerTest test)
{
    if (target == nullptr || target->IsDestroyed() || !target->GetActiveInHierarchy())
    {
        return false;
    }
    for (Component* component : target->GetAllComponents())
    {
        if (test(component) && Eligible(component))
        {
            return true;
        }
    }
    return false;
}

void GuardedCall(void (*call)(Component*, PointerEventData&, const void*), Component* component,
                 PointerEventData& data, const void* method)
{
    // A handler earlier in the same dispatch may have destroyed or disabled this one.
    if (!Eligible(component))
    {
        return;
    }
    try
    {
        call(component, data, method);
    }
    catch (...)
    {
        Debug::LogException(std::current_exception());
    }
}
} // namespace Engine::UI::detail
