/*
 * Implements enabling and coroutine control for behaviours. A change of the enabled flag is handed
 * to Lifecycle, and coroutines go to the RoutineScheduler of the current runtime state, filed
 * under the behaviour's instance ID. The caller keeps a RoutineHandle holding only an ID, so it
 * owns nothing.
 */
#include "Engine/Behaviour.h"

#include "Engine/Debug.h"
#include "Lifecycle.h"
#include "ObjectAccess.h"
#include "RoutineScheduler.h"
#include "RuntimeState.h"

namespace Engine
{
Behaviour::Behaviour() = default;

void Behaviour::SetEnabled(bool enabled)
{
    // Setting the same value again does nothing, so Lifecycle sees real changes only.
    if (m_Enabled == enabled)
    {
        return;
    }
    m_Enabled = enabled;
    Lifecycle::Refresh(*this);
}

RoutineHandle Behaviour::StartCoroutine(Coroutine routine)
{
    // An empty coroutine gives an empty handle without an error; the refusals below are logged.
    if (!routine.IsValid())
    {
        return {};
    }
    if (IsDestroyed() || ObjectAccess::IsDying(*this))
    {
        Debug::LogError("Coroutine couldn't be started because the behaviour is destroyed");
        return {};
    }
    // Only the game object's activity matters here. A disabled behaviour on an active object can
    // still start coroutines.
    if (GetGameObject() == nullptr || !GetGameObject()->GetActiveInHierarchy())
    {
        Debug::LogError("Coroutine couldn't be started because the game object '" + GetName() +
                        "' is inactive!");
        return {};
    }
    detail::RuntimeState& state = detail::CurrentState();
    // Release passes the routine to the scheduler, and only after all the checks, so a refused
    // routine is never handed over.
    return RoutineHandle(detail::RoutineScheduler::Launch(state, GetInstanceID(), routine.Release()));
}

void Behaviour::StopCoroutine(RoutineHandle routine)
{
    // Without a runtime state there is nothing to stop, so the call is ignored, as it is for an
    // empty handle.
    if (detail::RuntimeState* state = detail::CurrentStatePtr(); state != nullptr && routine.IsValid())
    {
        detail::RoutineScheduler::Stop(*state, routine.GetID());
    }
}

void Behaviour::StopAllCoroutines()
{
    if (detail::RuntimeState* state = detail::CurrentStatePtr())
    {
        detail::RoutineScheduler::StopAllOf(*state, GetInstanceID());
    }
}

bool RoutineHandle::IsRunning() const
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr && m_ID != 0 && detail::RoutineScheduler::IsRunning(*state, m_ID);
}
} // namespace Engine
