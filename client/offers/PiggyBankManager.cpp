/*
 * Stands between the game and the script that owns the banks. Initialize fetches the script's
 * manager object, and each later question is a fresh call to it, so no bank state is cached here.
 * PurchaseBank takes a snapshot of the purchase before calling the catalog, and OnPurchaseComplete
 * shows the reward from that snapshot; there is one snapshot, hence one pending purchase at a
 * time. Developer read-outs wait in a queue that a per-frame module counts down.
 */
#include "offers/PiggyBankManager.h"

#include "audio/UIAudioLookup.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/ServerTime.h"
#include "core/TimerUtils.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "tuning/detail/Documents.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegistry.h"

#include "Engine/Debug.h"
#include "Engine/Resources.h"
#include "Engine/RuntimeModule.h"
#include "Engine/Time.h"

#include <algorithm>

namespace
{
// The per-frame pass of the developer read-out's delay. The manager outlives runtimes (tests make one
// per case): the pass is added again by each request.
class PiggyBankDebugPass final : public Engine::RuntimeModule
{
public:
    void OnUpdate() override { PiggyBankManager::Instance().TickDebugInfo(Engine::Time::GetDeltaTime()); }
};

// A node may be null or invalid, and both are ruled out before a field is read.
bool IsNode(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// The fallback covers a missing node, a missing key and a value that is not a number, so callers
// need no checks of their own.
std::int64_t LongAt(const QSDK::JSONNode& node, const char* key, std::int64_t fallback)
{
    if (!IsNode(node) || !node.HasKey(key) || !node.Get(key).IsNumber())
        return fallback;
    return node.Get(key).GetLong();
}

std::string StringAt(const QSDK::JSONNode& node, const char* key)
{
    if (!IsNode(node) || !node.HasKey(key) || !node.Get(key).IsString())
        return "";
    return node.Get(key).GetString();
}
} // namespace

PiggyBankManager::PiggyBankManager() = default;
PiggyBankManager::~PiggyBankManager() = default;

PiggyBankManager& PiggyBankManager::Instance()
{
    // Built on the first call and kept until the process ends, which lets callbacks reach the
    // manager through Instance() and hold no pointer to it.
    static PiggyBankManager s_Instance;
    return s_Instance;
}

void PiggyBankManager::Initialize()
{
    QSDK::JSONNode game = TuningDetail::Tuning("game");
    m_Enabled = game.HasKey("PiggyBankActive") && game.Get("PiggyBankActive").GetBool();
    if (!m_Enabled)
        return;
    m_ScriptManager = TuningDetail::CallScript(GET_PIGGY_BANK_MANAGER).GetQSDKObject();
    UpdateBanks();
}

void PiggyBankManager::UpdateBanks()
{
    if (!m_Enabled)
        return;
    TuningDetail::CallScript(COMMAND_UPDATE_BANKS);
}

// The answer is an object keyed by bank id; no script manager, an answer of another type or a node
// that is not an object all become a null node. m_Enabled is not tested here, so GetBankState can
// still answer from a kept manager while GetActiveBanks returns an empty list.
QSDK::JSONNode PiggyBankManager::ActiveBanks() const
{
    if (!m_ScriptManager)
        return QSDK::JSONNode();
    const QSDK::Param answer =
        QSDK::Plugin::CallQSDKMethod(QSDK::Param(m_ScriptManager), QSDK::Param(METHOD_GET_ACTIVE_BANKS));
    if (answer.GetParamType() != QSDK::ParamType::JSONNode)
        return QSDK::JSONNode();
    QSDK::JSONNode banks = answer.GetJSONNode();
    return IsNode(banks) && banks.IsObject() ? banks : QSDK::JSONNode();
}

std::vector<std::string> PiggyBankManager::GetActiveBanks() const
{
    if (!m_Enabled)
        return {};
    const QSDK::JSONNode banks = ActiveBanks();
    return IsNode(banks) ? banks.GetKeys() : std::vector<std::string>{};
}

QSDK::JSONNode PiggyBankManager::GetBankState(const std::string& bankId) const
{
    const QSDK::JSONNode banks = ActiveBanks();
    if (!IsNode(banks) || !banks.HasKey(bankId))
        return QSDK::JSONNode();
    return banks.Get(bankId);
}

QSDK::JSONNode PiggyBankManager::GetBankTuning(const std::string& bankId) const
{
    if (!m_ScriptManager)
        return QSDK::JSONNode();
    const QSDK::Param answer = QSDK::Plugin::CallQSDKMethod(
        QSDK::Param(m_ScriptManager), QSDK::Param(METHOD_GET_BANK_TUNING), QSDK::Param(bankId));
    return answer.GetParamType() == QSDK::ParamType::JSONNode ? answer.GetJSONNode() : QSDK::JSONNode();
}

bool PiggyBankManager::IsBankPurchasable(const std::string& bankId) const
{
    const QSDK::JSONNode state = GetBankState(bankId);
    if (!IsNode(state))
        return false;
    // Missing fields count as 0. With MinPurchasable 250, an Amount of 300 passes and 200 does
    // not; without MinPurchasable, any Amount from 0 up passes.
    return LongAt(state, "Amount", 0) >= LongAt(GetBankTuning(bankId), "MinPurchasable", 0);
}

void PiggyBankManager::PurchaseBank(const std::string& bankId, const std::string& context)
{
    // The list is empty while the feature is disabled, so this test also refuses purchases then,
    // which IsBankPurchasable alone would not do with a kept manager.
    const std::vector<std::string> active = GetActiveBanks();
    if (std::find(active.begin(), active.end(), bankId) == active.end() || !IsBankPurchasable(bankId))
        return;
    // A second purchase would overwrite the snapshot that the first completion has yet to read.
    if (m_PurchasePending)
    {
        Engine::Debug::Log("PiggyBankManager: the purchase of bank " + bankId + " from " + context +
                           " is refused while the purchase of bank " + m_CurrentPurchaseData.bankId +
                           " is pending");
        return;
    }
    const QSDK::JSONNode state = GetBankState(bankId);
    const QSDK::JSONNode tuning = GetBankTuning(bankId);
    const std::string productId = StringAt(tuning, "ProductID");
    std::shared_ptr<CatalogProduct> product = productId.empty() ? nullptr : Catalog::GetProduct(ProductID(productId));
    if (product == nullptr)
    {
        Engine::Debug::LogWarning("PiggyBankManager: bank " + bankId + " names no catalog product (\"ProductID\" " +
                                  (productId.empty() ? std::string("missing") : "\"" + productId + "\"") +
                                  "); it cannot be bought");
        return;
    }
    m_CurrentPurchaseData.context = context;
    m_CurrentPurchaseData.bankId = bankId;
    m_CurrentPurchaseData.product = product;
    // One entry, the bank's currency with its amount as of now; the completion does not ask the
    // script again.
    m_CurrentPurchaseData.rewards = {
        {StringAt(tuning, "Currency"), static_cast<double>(LongAt(state, "Amount", 0))}};
    // Set before the catalog is called, so that a completion arriving within the call clears the
    // flag for good and is not overwritten afterwards.
    m_PurchasePending = true;
    Catalog::Purchase(product, [](bool success, const QSDK::JSONNode& receipt)
                      { PiggyBankManager::Instance().OnPurchaseComplete(success, receipt); });
}

void PiggyBankManager::OnPurchaseComplete(bool success, const QSDK::JSONNode&)
{
    // Cleared on failure as well, or no bank could be bought again. The snapshot stays, so
    // CurrentPurchaseData still describes the last purchase.
    m_PurchasePending = false;
    if (!success)
        return;
    // A missing registry or audio lookup costs only the sound; the toast and the refresh still
    // follow.
    if (auto* registry = Engine::Resources::Load<UIRegistry>("ui/UIRegistry"))
        if (UIAudioLookup* audio = registry->GetUIAudioLookup())
            audio->PlayEvent(AnimationKey(ON_PURCHASE_COMPLETE_AUDIO_EVENT),
                             {AnimationKey(ON_PURCHASE_COMPLETE_AUDIO_EVENT_PATH)});
    EventManager::Raise(GameEvents::ShowRewardsEvent(m_CurrentPurchaseData.rewards, false));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

void PiggyBankManager::OnBankUnlocked(const std::string& bankId)
{
    EventManager::Raise(GameEvents::PiggyBankUnlockedEvent(bankId));
    if (!m_Enabled)
        return;
    AnalyticsManager::OnPiggyBankUnlocked(static_cast<int>(LongAt(GetBankTuning(bankId), "Max", 0)),
                                          static_cast<int>(LongAt(GetBankState(bankId), "Amount", 0)));
}

void PiggyBankManager::OnBankValueChanged(const std::string& bankId, std::int64_t increment)
{
    EventManager::Raise(GameEvents::PiggyBankIncrementedEvent(bankId, increment));
}

void PiggyBankManager::DebugResetBanks()
{
    TuningDetail::CallScript(DEBUG_COMMAND_RESET_BANKS);
}

void PiggyBankManager::DebugClaimBank(const std::string& bankId)
{
    TuningDetail::CallScript(DEBUG_COMMAND_CLAIM_BANK, {QSDK::Param(bankId)});
}

std::int64_t PiggyBankManager::WholeField(const QSDK::JSONNode& node, const char* key)
{
    return LongAt(node, key, 0);
}

std::string PiggyBankManager::WholeAmount(std::int64_t amount)
{
    return BigNumber(static_cast<double>(amount)).ToString(false, false, false);
}

// Whole-number division drops the remainder. With Min 100, Max 500 and Levels 4 the step is 100,
// so an amount of 250 gives 150 / 100 + 1 = level 2.
std::int64_t PiggyBankManager::BankLevel(const QSDK::JSONNode& tuning, std::int64_t amount)
{
    const std::int64_t min = LongAt(tuning, "Min", 0);
    // Raised to at least 1, because the next line divides by it.
    const std::int64_t levels = std::max<std::int64_t>(1, LongAt(tuning, "Levels", 1));
    const std::int64_t step = (LongAt(tuning, "Max", 0) - min) / levels;
    // The step is 0 when Max equals Min or the range is smaller than the number of levels; level 1
    // is returned then, avoiding a division by zero.
    return step == 0 ? 1 : (amount - min) / step + 1;
}

// The amount at which a level begins, the reverse of BankLevel with the same step: in its example
// level 2 gives 100 + 1 * 100 = 200.
std::int64_t PiggyBankManager::BankLevelReward(const QSDK::JSONNode& tuning, std::int64_t level)
{
    const std::int64_t min = LongAt(tuning, "Min", 0);
    const std::int64_t levels = std::max<std::int64_t>(1, LongAt(tuning, "Levels", 1));
    const std::int64_t step = (LongAt(tuning, "Max", 0) - min) / levels;
    return min + (level - 1) * step;
}

std::string PiggyBankManager::DebugBankInfoText(const std::string& bankId) const
{
    const QSDK::JSONNode state = GetBankState(bankId);
    const QSDK::JSONNode tuning = GetBankTuning(bankId);
    const std::int64_t amount = LongAt(state, "Amount", 0);
    std::string text = "ID: " + bankId + "\n";
    text += "Reward: [" + std::to_string(amount) + " / " + std::to_string(LongAt(tuning, "Max", 0)) + "] " +
            StringAt(tuning, "Currency") + "\n";
    const std::int64_t end = LongAt(state, "StartedAt", 0) + LongAt(tuning, "Timeout", 0);
    // Clamped at 0 for a bank past its end: StartedAt 1000 and Timeout 3600 end at 4600, so at
    // 5000 the difference of -400 prints as no time left.
    text += "Time left: " + TimerUtils::TimeSpanToString(TimeSpan::FromWholeSeconds(std::max<std::int64_t>(0, end - ServerTime::GetCurrentTime()))) + "\n";
    if (LongAt(tuning, "Levels", 1) > 1)
    {
        const std::int64_t level = BankLevel(tuning, amount);
        text += "Current Level: " + std::to_string(level) + ", Reward: " +
                std::to_string(BankLevelReward(tuning, level)) + "\n";
    }
    text += "Claim?";
    return text;
}

void PiggyBankManager::DebugShowBankInfo(const std::string& bankId, const std::string& reason, float delay)
{
    Engine::RuntimeModule::Get<PiggyBankDebugPass>();
    m_DebugInfoRequests.push_back({bankId, reason, delay});
}

// Works in two passes: due requests are first moved out of the queue, then shown. Opening a popup
// inside the first loop could lead to a new DebugShowBankInfo, whose push_back may invalidate the
// iterator.
void PiggyBankManager::TickDebugInfo(float deltaTime)
{
    std::vector<DebugInfoRequest> due;
    for (auto it = m_DebugInfoRequests.begin(); it != m_DebugInfoRequests.end();)
    {
        // A delay of 0 comes due on the next pass, not within the request. With frames of 0.02
        // seconds, a delay of 0.05 comes due on the third.
        it->remaining -= deltaTime;
        if (it->remaining <= 0.0f)
        {
            due.push_back(*it);
            it = m_DebugInfoRequests.erase(it);
        }
        else
            ++it;
    }
    for (const DebugInfoRequest& request : due)
    {
        ScreenManager* screens = ScreenManager::Instance();
        // The request has already left the queue, so without a screen manager it is dropped and
        // not tried again.
        if (screens == nullptr)
            continue;
        // The id and the currency are captured by value, since the request is gone by the time the
        // popup is answered.
        const std::string bankId = request.bankId;
        const std::string currency = StringAt(GetBankTuning(bankId), "Currency");
        screens->ShowConfirmPopup(
            request.reason, DebugBankInfoText(bankId),
            [bankId, currency]
            {
                // The claim goes first, so that listeners of the event are told after the script
                // has been called.
                PiggyBankManager::Instance().DebugClaimBank(bankId);
                EventManager::Raise(GameEvents::PremiumUpdated(Currency::GetCurrency(currency)));
            },
            [] {}, false);
    }
}
