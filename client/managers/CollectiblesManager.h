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

private:
    static bool m_Enabled;
    static bool m_PostersEnabled;
};
