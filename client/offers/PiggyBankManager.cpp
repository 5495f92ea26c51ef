#include "offers/PiggyBankManager.h"

#include "core/GameEvents/OfferEvents.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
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

QSDK::JSONNode PiggyBankManager::GetBankTuning(const std::string& bankId) const
{
    if (!m_ScriptManager)
        return QSDK::JSONNode();
    const QSDK::Param answer = QSDK::Plugin::CallQSDKMethod(
        QSDK::Param(m_ScriptManager), QSDK::Param("get_bank_tuning"), QSDK::Param(bankId));
    return answer.GetParamType() == QSDK::ParamType::JSONNode ? answer.GetJSONNode() : QSDK::JSONNode();
}
