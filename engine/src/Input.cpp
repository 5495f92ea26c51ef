/*
 * Answers key queries from the lists in the current RuntimeState and records presses and releases
 * there. Held changes at once, while the edges go into PendingDown and PendingUp, separate from
 * the Down and Up lists that GetKeyDown and GetKeyUp read. Without a state the queries answer
 * false.
 */
#include "Engine/Input.h"

#include "RuntimeState.h"

#include <algorithm>

namespace Engine
{
namespace
{
bool Has(const std::vector<int>& keys, KeyCode key)
{
    return std::find(keys.begin(), keys.end(), static_cast<int>(key)) != keys.end();
}

void Remove(std::vector<int>& keys, KeyCode key)
{
    keys.erase(std::remove(keys.begin(), keys.end(), static_cast<int>(key)), keys.end());
}
} // namespace

bool Input::GetKey(KeyCode key)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr && Has(state->Input.Held, key);
}

bool Input::GetKeyDown(KeyCode key)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr && Has(state->Input.Down, key);
}

bool Input::GetKeyUp(KeyCode key)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr && Has(state->Input.Up, key);
}

void Input::PressKey(KeyCode key)
{
    detail::RuntimeState& state = detail::CurrentState();
    // A repeated press of a held key is dropped, so one hold gives one PendingDown entry and Held
    // lists the key once.
    if (key == KeyCode::None || Has(state.Input.Held, key))
    {
        return;
    }
    state.Input.Held.push_back(static_cast<int>(key));
    state.Input.PendingDown.push_back(static_cast<int>(key));
}

void Input::ReleaseKey(KeyCode key)
{
    detail::RuntimeState& state = detail::CurrentState();
    // Only a held key can be released, so PendingUp gets no entry without an earlier press.
    if (!Has(state.Input.Held, key))
    {
        return;
    }
    Remove(state.Input.Held, key);
    state.Input.PendingUp.push_back(static_cast<int>(key));
}
} // namespace Engine
