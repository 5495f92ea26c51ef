#include "offers/PiggyBankManager.h"

#include "core/GameEvents/OfferEvents.h"
#include "tuning/detail/Documents.h"

PiggyBankManager& PiggyBankManager::Instance()
{
    static PiggyBankManager s_Instance;
    return s_Instance;
}

void PiggyBankManager::Initialize()
{
    QSDK::JSONNode game = TuningDetail::Tuning("game");
    m_Enabled = game.HasKey("PiggyBankActive") && game.Get("PiggyBankActive").GetBool();
    m_ScriptManager =
        m_Enabled ? TuningDetail::CallScript("get_piggy_bank_manager").GetQSDKObject() : QSDK::QSDKObject();
}

void PiggyBankManager::OnBankUnlocked(const std::string& bankId)
{
    EventManager::Raise(GameEvents::PiggyBankUnlockedEvent(bankId));
}

void PiggyBankManager::OnBankValueChanged(const std::string& bankId, std::int64_t increment)
{
    EventManager::Raise(GameEvents::PiggyBankIncrementedEvent(bankId, increment));
}
