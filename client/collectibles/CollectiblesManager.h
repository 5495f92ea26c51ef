#pragma once

// CollectiblesManager: the collectibles feature's state, class-wide. Here: the two unlock flags the
// conditions read. They change only inside the manager (its initialisation and unlock rules arrive
// with the collectibles subsystem); until then both are false.

class CollectiblesManager
{
public:
    CollectiblesManager() = delete;

    static bool IsEnabled();
    static bool IsPostersEnabled();
    // The boot flow's step: on the first call reads "collectibles" -> "global_upgrades" ->
    // "Enabled" and "PoolPercentage"; every call would re-check the active collectibles (they
    // arrive with the collectibles subsystem).
    static void Initialize();
    static bool GlobalUpgradesEnabled() { return s_GlobalUpgradesEnabled; }
    static double PoolPercentage() { return s_PoolPercentage; }

private:
    static bool m_Enabled;
    static bool m_PostersEnabled;
    static inline bool s_GlobalUpgradesRead = false;
    static inline bool s_GlobalUpgradesEnabled = false;
    static inline double s_PoolPercentage = 0.0;
};
