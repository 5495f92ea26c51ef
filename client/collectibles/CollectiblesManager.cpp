#include "collectibles/CollectiblesManager.h"

#include "tuning/detail/Documents.h"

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

void CollectiblesManager::Initialize()
{
    if (s_GlobalUpgradesRead)
        return;
    s_GlobalUpgradesRead = true;
    QSDK::JSONNode upgrades = TuningDetail::Tuning("collectibles").Get("global_upgrades");
    s_GlobalUpgradesEnabled = upgrades.HasKey("Enabled") && upgrades.Get("Enabled").GetBool();
    s_PoolPercentage = upgrades.HasKey("PoolPercentage") ? upgrades.Get("PoolPercentage").GetDouble() : 0.0;
}
