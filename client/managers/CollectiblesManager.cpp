/*
 * Defines the two class-wide flags, initially false, and their getters.
 */
#include "managers/CollectiblesManager.h"

bool CollectiblesManager::m_Enabled = false;
bool CollectiblesManager::m_PostersEnabled = false;

bool CollectiblesManager::IsEnabled()
{
    return m_Enabled;
}

bool CollectiblesManager::IsPostersEnabled()
{
    return m_PostersEnabled;
}
