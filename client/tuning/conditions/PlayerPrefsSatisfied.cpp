/*
 * Compares a stored integer preference with a wanted one; the preference is read again at each
 * evaluation, never cached.
 */
#include "tuning/conditions/PlayerPrefsSatisfied.h"

#include "core/GameEvents/BootEvents.h"

#include "Engine/PlayerPrefs.h"

#include <utility>

Conditions::PlayerPrefsSatisfied::PlayerPrefsSatisfied(ICondition* parent, std::string preferenceKey,
                                                       int value)
    : ConditionBase(parent), m_PlayerPrefString(std::move(preferenceKey)), m_Value(value)
{
    ListenTo<GameEvents::PlayerPrefsUpdated>();
}

bool Conditions::PlayerPrefsSatisfied::Met() const
{
    // Because of the default 0, a wanted value of 0 is also met before the key is first stored.
    return Engine::PlayerPrefs::GetInt(m_PlayerPrefString, 0) == m_Value;
}

std::string Conditions::PlayerPrefsSatisfied::ToString() const
{
    // The wanted number comes before the slash, the stored one after it.
    return std::string(TUNING_KEY) + ": " + m_PlayerPrefString + " has " + std::to_string(m_Value) + "/" +
           std::to_string(Engine::PlayerPrefs::GetInt(m_PlayerPrefString, 0)) + " " + BoolText(Met());
}
