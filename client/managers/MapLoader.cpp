/*
 * Keeps the loading locks as distinct names without counting holders, so one Release undoes any
 * number of Lock calls for that name.
 */
#include "managers/MapLoader.h"

#include <algorithm>

void MapLoader::Lock(const std::string& lockName)
{
    if (std::find(m_LoadingLocks.begin(), m_LoadingLocks.end(), lockName) == m_LoadingLocks.end())
        m_LoadingLocks.push_back(lockName);
}

void MapLoader::Release(const std::string& lockName)
{
    std::erase(m_LoadingLocks, lockName);
}

void MapLoader::CheckForMapPopups(bool, bool, bool)
{
    ++m_MapPopupChecks;
}
