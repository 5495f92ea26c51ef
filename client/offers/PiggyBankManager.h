#pragma once

// PiggyBankManager: the piggy banks (one manager for the process). Here: the boot flow's start-up
// and the two script notifications; the banks' screens and purchase arrive with the offers
// subsystem.

#include "qsdk/JSONNode.h"
#include "qsdk/QSDKObject.h"

#include <cstdint>
#include <string>

class PiggyBankManager
{
public:
    static PiggyBankManager& Instance();

    // Enabled = tuning "game" -> "PiggyBankActive"; when enabled, the script manager from
    // "get_piggy_bank_manager".
    void Initialize();
    // Raises GameEvents::PiggyBankUnlockedEvent(bank id).
    void OnBankUnlocked(const std::string& bankId);
    // Raises GameEvents::PiggyBankIncrementedEvent(bank id, increment).
    void OnBankValueChanged(const std::string& bankId, std::int64_t increment);

    bool IsEnabled() const { return m_Enabled; }
    // The bank's tuning: the script manager's "get_bank_tuning"(bank id); a null node while the piggy
    // banks are disabled.
    QSDK::JSONNode GetBankTuning(const std::string& bankId) const;

private:
    PiggyBankManager() = default;

    bool m_Enabled = false;
    QSDK::QSDKObject m_ScriptManager;
};
