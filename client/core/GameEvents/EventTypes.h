#pragma once

// Registers every GameEvents record with EventManager under its full name
// ("GameEvents.CurrencyUpdated"), for EventManager::AddListenerByName and RemoveListenerByName.
// Calling it again changes nothing.

namespace GameEvents
{
void RegisterEventTypes();
}
