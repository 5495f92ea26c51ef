#pragma once

// PiggyBankManager: the piggy banks (one manager for the process). The script owns the banks, their
// amounts, growth and expiry; the manager holds the script's bank manager, answers the views' and the
// store's questions about the active banks (asked anew every time), starts a bank's purchase and shows
// its result, turns the script's two bank notifications into bus records, and offers the developer
// menu its operations.

#include "qsdk/JSONNode.h"
#include "qsdk/QSDKObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CatalogProduct;

class PiggyBankManager
{
public:
    static constexpr const char* GET_PIGGY_BANK_MANAGER = "get_piggy_bank_manager";
    static constexpr const char* METHOD_GET_ACTIVE_BANKS = "get_active_banks";
    static constexpr const char* METHOD_GET_BANK_TUNING = "get_bank_tuning";
    static constexpr const char* COMMAND_UPDATE_BANKS = "CommandUpdatePiggyBanks";
    static constexpr const char* DEBUG_COMMAND_RESET_BANKS = "DebugCommandResetPiggyBanks";
    static constexpr const char* DEBUG_COMMAND_CLAIM_BANK = "DebugCommandClaimPiggyBank";
    static constexpr const char* ON_PURCHASE_COMPLETE_AUDIO_EVENT_PATH = "PiggyBank";
    static constexpr const char* ON_PURCHASE_COMPLETE_AUDIO_EVENT = "Open";

    // The purchase in progress.
    struct PurchaseData
    {
        std::string context;
        std::string bankId;
        std::shared_ptr<CatalogProduct> product;
        std::unordered_map<std::string, double> rewards;
    };

    static PiggyBankManager& Instance();

    // Enabled = tuning "game" -> "PiggyBankActive"; when enabled, the script manager from
    // "get_piggy_bank_manager", then UpdateBanks. A manager fetched earlier is kept when the flag
    // turns off.
    void Initialize();
    bool IsEnabled() const { return m_Enabled; }
    // "CommandUpdatePiggyBanks" when enabled (its answer is not read); nothing while disabled.
    void UpdateBanks();
    // The ids of the active banks in the script's order; empty while disabled or when none.
    std::vector<std::string> GetActiveBanks() const;
    // The active bank's state {"Amount", "StartedAt"}; a null node for a bank that is not active.
    QSDK::JSONNode GetBankState(const std::string& bankId) const;
    // The bank's tuning: the script manager's "get_bank_tuning"(bank id); a null node while no script
    // manager is held.
    QSDK::JSONNode GetBankTuning(const std::string& bankId) const;
    // "Amount" >= "MinPurchasable" for an active bank; false for any other id.
    bool IsBankPurchasable(const std::string& bankId) const;
    // Buys an active, purchasable bank through the catalog; `context` names the screen that asked.
    // Ignored for any other bank, for a bank whose "ProductID" names no product (with a warning), and
    // while another purchase is pending (with a log line), so the first completion toasts its own bank.
    void PurchaseBank(const std::string& bankId, const std::string& context);
    // The purchase's completion: on success the "Open" sound of "PiggyBank", the toast of the amount
    // held when the purchase started (GameEvents::ShowRewardsEvent, not simple) and
    // GameEvents::StoreRefreshEvent; nothing on failure.
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt);
    bool IsPurchasePending() const { return m_PurchasePending; }
    const PurchaseData& CurrentPurchaseData() const { return m_CurrentPurchaseData; }

    // Raises GameEvents::PiggyBankUnlockedEvent(bank id), then, when enabled, the analytics report.
    void OnBankUnlocked(const std::string& bankId);
    // Raises GameEvents::PiggyBankIncrementedEvent(bank id, increment); the bank's "Amount" read
    // while the record is handled is the one from before the increment.
    void OnBankValueChanged(const std::string& bankId, std::int64_t increment);

    // Developer operations.
    void DebugResetBanks();
    void DebugClaimBank(const std::string& bankId);
    // After `delay` seconds of game time, a confirm popup titled `reason` listing the bank; its yes
    // claims the bank (DebugClaimBank) and raises GameEvents::PremiumUpdated.
    void DebugShowBankInfo(const std::string& bankId, const std::string& reason, float delay);
    // The body of that popup (the bank's id, reward, time left, level when it has levels).
    std::string DebugBankInfoText(const std::string& bankId) const;
    // The per-frame pass of the developer read-out's delay.
    void TickDebugInfo(float deltaTime);

    // The bank's level from its tuning "Min", "Max", "Levels" (1 when absent) and an amount:
    // step = (Max - Min) / Levels; level = (amount - Min) / step + 1 (1 when step is 0).
    // A whole-number field of a bank's node ("Amount", "Max", ...): 0 when absent or not a number.
    static std::int64_t WholeField(const QSDK::JSONNode& node, const char* key);
    // An amount as the bank's views write it, without decimals.
    static std::string WholeAmount(std::int64_t amount);
    static std::int64_t BankLevel(const QSDK::JSONNode& tuning, std::int64_t amount);
    static std::int64_t BankLevelReward(const QSDK::JSONNode& tuning, std::int64_t level);

private:
    PiggyBankManager();
    ~PiggyBankManager();

    QSDK::JSONNode ActiveBanks() const;

    bool m_Enabled = false;
    QSDK::QSDKObject m_ScriptManager;
    PurchaseData m_CurrentPurchaseData;
    bool m_PurchasePending = false;

    struct DebugInfoRequest
    {
        std::string bankId;
        std::string reason;
        float remaining = 0.0f;
    };
    std::vector<DebugInfoRequest> m_DebugInfoRequests;
};
