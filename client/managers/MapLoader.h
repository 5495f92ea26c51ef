#pragma once

// MapLoader: the map-load scene's singleton. Here: the loading state and the named loading locks
// that any loader of the map takes while it works; loading and switching maps arrive with the world
// subsystem, and until then the loader is never loading.

#include "core/Singleton.h"

#include <string>
#include <vector>

class MapLoader final : public Singleton<MapLoader>
{
public:
    // True while the loading overlay is shown.
    bool IsLoading() const { return m_IsLoading; }
    // Adds the lock name unless present; Release removes it (a name never taken is harmless).
    void Lock(const std::string& lockName);
    void Release(const std::string& lockName);
    const std::vector<std::string>& LoadingLocks() const { return m_LoadingLocks; }
    // Shows the map's pending popups (offline earnings, ...); the popups arrive with the world
    // subsystem, until then the call is only counted.
    void CheckForMapPopups(bool fromMapSwitch, bool fromEventMap, bool fromChallenge);
    int MapPopupChecks() const { return m_MapPopupChecks; }

private:
    bool m_IsLoading = false;
    std::vector<std::string> m_LoadingLocks;
    int m_MapPopupChecks = 0;
};
