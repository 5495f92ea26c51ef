/*
 * Runs support-item checks one at a time, each as a chain of asynchronous steps: Start sends the
 * request, OnCheckAnswer posts the command queue, OnPosted goes on to Claim, and OnClaimAnswer
 * adds up the premium. Wherever the chain stops, Finish ends it: it frees the clock, answers the
 * caller and starts the next queued request. The two busy flags and the number in m_Check decide
 * whether an answer still counts. Update times the chain and, while no check runs, turns earned
 * premium into a popup.
 */
#include "store/SupportItemsManager.h"

#include "boot/GameManager.h"
#include "core/GameClockHold.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKStrataRequest.h"
#include "ui/LoadingPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"

#include "Engine/Debug.h"
#include "Engine/Time.h"

#include <unordered_map>

namespace
{
void Log(const std::string& line)
{
    Engine::Debug::Log("SupportItemsManager: " + line);
}
} // namespace

// With the mode off the callback runs before this returns; otherwise Finish runs it later. Callers
// must cope with both.
void SupportItemsManager::CheckForRewards(bool isBlocking, ClaimCallback onClaimCallback)
{
    SupportItemsManager* manager = Instance();
    if (manager == nullptr)
        return;
    if (!manager->m_ServerToServer)
    {
        if (onClaimCallback)
            onClaimCallback(false);
        return;
    }
    Request request{isBlocking, std::move(onClaimCallback)};
    if (manager->IsBusy())
    {
        // Runs after the check under way.
        manager->m_Queued.push_back(std::move(request));
        return;
    }
    manager->Start(std::move(request));
}

bool SupportItemsManager::ServerToServer()
{
    const SupportItemsManager* manager = Instance();
    return manager != nullptr && manager->m_ServerToServer;
}

bool SupportItemsManager::AreRewardsAvailable()
{
    const SupportItemsManager* manager = ExistingInstance();
    return manager != nullptr && manager->m_AreRewardsAvailable;
}

void SupportItemsManager::Awake()
{
    ReadTuning();
    // Both listeners read the tuning again, since its value may differ from one boot to the next.
    m_Handles.push_back(
        EventManager::AddListener<GameEvents::ColdBootCompleteEvent>(this, &SupportItemsManager::OnBoot));
    m_Handles.push_back(
        EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(this, &SupportItemsManager::OnWarmBoot));
}

void SupportItemsManager::OnDestroy()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    // A check under way never reaches Finish once the manager is gone, so its hold on the clock is
    // given back here.
    GameClockHold::Release(CLOCK_HOLDER);
}

void SupportItemsManager::ReadTuning()
{
    const QSDK::JSONNode value = GameManager::GetTuning("ads").Get("ServerToServer");
    // Only a real boolean turns the mode on: a number such as 1 leaves it off.
    m_ServerToServer = value.IsBool() && value.GetBool();
}

void SupportItemsManager::OnBoot(const GameEvents::ColdBootCompleteEvent&)
{
    // Has to come before the check, which returns at once while m_ServerToServer is false.
    ReadTuning();
    CheckForRewards(false, nullptr);
}

void SupportItemsManager::OnWarmBoot(const GameEvents::WarmBootCompleteEvent&)
{
    ReadTuning();
    CheckForRewards(false, nullptr);
}

// Expects that no check is running, because it overwrites the callback, the blocking flag and the
// time left of the previous one.
void SupportItemsManager::Start(Request request)
{
    m_IsBlocking = request.blocking;
    if (m_IsBlocking)
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowLoadingPopup({std::string("WaitForSignal"), std::string(LOADING_SIGNAL_KEY)});
    m_OnClaimCallback = std::move(request.callback);
    m_IsWaitingForResponse = true;
    m_IsCheckingForRewards = true;
    // One budget for the whole chain: neither the post nor the claim resets it, so a check
    // answered after 15 seconds leaves 5 for the rest.
    m_TimeLeft = CHECK_TIMEOUT;
    GameClockHold::Hold(CLOCK_HOLDER);
    // The answer carries this number and is dropped unless it is still the current one. The claim
    // request reuses it, as it belongs to the same check.
    const std::uint64_t check = ++m_Check;
    const Engine::WeakRef<SupportItemsManager> self = this;
    QSDKStrataRequest::Call("CheckForSupportItems",
                            [self, check](bool success, QSDK::JSONNode response, const std::string&)
                            {
                                SupportItemsManager* manager = self.Get();
                                if (manager != nullptr && manager->m_Check == check &&
                                    manager->m_IsCheckingForRewards)
                                    manager->OnCheckAnswer(success, response);
                            });
}

void SupportItemsManager::OnCheckAnswer(bool success, const QSDK::JSONNode& response)
{
    m_IsWaitingForResponse = false;
    const QSDK::JSONNode has = success && response.IsObject() && response.HasKey("HasRewards")
                                   ? response.Get("HasRewards")
                                   : QSDK::JSONNode();
    // Sets the flag but never clears it here. After a failed post it is still true, so the next
    // check goes on to post and claim even if its own request fails or reports no rewards.
    if (has.IsBool() && has.GetBool())
        m_AreRewardsAvailable = true;
    if (!m_AreRewardsAvailable)
    {
        Finish(false);
        return;
    }
    m_IsWaitingForResponse = true;
    QSDK::Plugin::StrataBulkCommandQueue_PostCommands("SupportItemsManager", "",
                                                      &SupportItemsManager::OnPostComplete);
}

// A plain function pointer cannot capture the manager, so it is looked up again here. A post that
// ends after its check was finished, with no other check begun, is ignored through
// m_IsCheckingForRewards.
void SupportItemsManager::OnPostComplete(std::int32_t isSuccess, const char*)
{
    if (SupportItemsManager* manager = ExistingInstance();
        manager != nullptr && manager->m_IsCheckingForRewards)
        manager->OnPosted(isSuccess != 0);
}

void SupportItemsManager::OnPosted(bool success)
{
    m_IsWaitingForResponse = false;
    if (!success)
    {
        Log("the command queue could not be posted; the support items wait for the next check");
        // m_AreRewardsAvailable stays true, which is what makes the next check try the post again.
        Finish(false);
        return;
    }
    // Claim raises the claiming flag or finishes before it returns, so the switch from one busy
    // flag to the other leaves no gap in which another request could start.
    m_IsCheckingForRewards = false;
    Claim();
}

void SupportItemsManager::Claim()
{
    if (!m_AreRewardsAvailable)
    {
        Finish(false);
        return;
    }
    m_IsClaimingRewards = true;
    m_IsWaitingForResponse = true;
    const std::uint64_t check = m_Check;
    const Engine::WeakRef<SupportItemsManager> self = this;
    QSDKStrataRequest::Call("ClaimSupportItems",
                            [self, check](bool success, QSDK::JSONNode response, const std::string&)
                            {
                                SupportItemsManager* manager = self.Get();
                                if (manager != nullptr && manager->m_Check == check &&
                                    manager->m_IsClaimingRewards)
                                    manager->OnClaimAnswer(success, response);
                            });
}

void SupportItemsManager::OnClaimAnswer(bool success, const QSDK::JSONNode& response)
{
    m_IsWaitingForResponse = false;
    // Cleared on failure too: after a failed claim, the next check must be told "HasRewards" again
    // before it claims.
    m_AreRewardsAvailable = false;
    if (success && response.IsObject() && response.HasKey("ClaimedRewards"))
    {
        const QSDK::JSONNode claimed = response.Get("ClaimedRewards");
        // The array test sits in the loop condition, so a node of another type simply gives no
        // rounds.
        for (std::int64_t i = 0; claimed.IsArray() && i < claimed.GetChildCount(); ++i)
        {
            const QSDK::JSONNode item = claimed.Get(i);
            // Other item types are passed over here without a log line; they only matter to the
            // result given to the callback.
            if (!item.IsObject() || !item.HasKey("type") || !item.Get("type").IsString() ||
                item.Get("type").GetString() != "TapJoyReward")
                continue;
            const QSDK::JSONNode premium = item.Get("reward").Get("Currency").Get("Premium");
            // Amounts add up across items and claims, with fractions cut off: items of 10 and 15.5
            // raise the total by 25.
            if (premium.IsNumber())
                m_TapjoyPremiumEarned += static_cast<std::int64_t>(premium.GetDouble());
            else
                Log("a TapJoyReward support item without a premium amount is skipped");
        }
    }
    // The result follows the request alone, so a successful answer without any TapJoyReward item
    // still calls back true.
    Finish(success);
}

// The single end of a check. All state is reset before the callback runs, because the callback may
// ask for another check, which then starts at once.
void SupportItemsManager::Finish(bool claimed)
{
    // Released before the callback and the queue, either of which may start a check that takes the
    // hold again under the same name.
    GameClockHold::Release(CLOCK_HOLDER);
    // Moved to a local, since a check started inside the callback stores its own in
    // m_OnClaimCallback. A moved-from std::function has no specified content, hence the explicit
    // null.
    ClaimCallback callback = std::move(m_OnClaimCallback);
    m_OnClaimCallback = nullptr;
    if (m_IsBlocking)
    {
        m_IsBlocking = false;
        LoadingPopup::SignalShown(LOADING_SIGNAL_KEY);
    }
    m_IsCheckingForRewards = false;
    m_IsClaimingRewards = false;
    m_IsWaitingForResponse = false;
    if (callback)
    {
        try
        {
            callback(claimed);
        }
        catch (const std::invalid_argument& error)
        {
            Engine::Debug::LogException(error);
        }
    }
    // Tested again because the callback may have started a check; the queue then waits for that
    // one to finish. Requests leave in the order they came.
    if (!IsBusy() && !m_Queued.empty())
    {
        Request next = std::move(m_Queued.front());
        m_Queued.pop_front();
        Start(std::move(next));
    }
}

void SupportItemsManager::Update()
{
    if (IsBusy())
    {
        // Real time: the game clock stands still while the check runs.
        m_TimeLeft -= Engine::Time::GetUnscaledDeltaTime();
        if (m_TimeLeft <= 0.0f)
        {
            Log("the support-items check timed out; nothing was claimed");
            // Clearing the flags is not enough when Finish starts a queued check, which sets them
            // again. If check 3 times out, the number goes to 4 and the queued check runs as 5, so
            // a late answer to 3 no longer matches.
            ++m_Check;
            Finish(false);
        }
        return;
    }
    GameManager* game = GameManager::Instance();
    // One popup at a time, and none before the boot flow is complete. Until then the premium stays
    // in m_TapjoyPremiumEarned.
    if (!m_ServerToServer || m_TapjoyPopupShowing > 0 || m_TapjoyPremiumEarned <= 0 || game == nullptr ||
        !game->BootflowComplete)
        return;
    ShowRewardPopup();
}

void SupportItemsManager::ShowRewardPopup()
{
    const std::int64_t amount = m_TapjoyPremiumEarned;
    AnalyticsManager::TapjoyOfferwallRewardsClaimed("Premium", static_cast<int>(amount));
    // The amount moves from earned to showing, and a value above zero also blocks the next popup.
    // If 20 are claimed while a popup for 50 is open, they collect in m_TapjoyPremiumEarned and
    // get their own popup afterwards.
    m_TapjoyPopupShowing = amount;
    m_TapjoyPremiumEarned = 0;
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    const Engine::WeakRef<SupportItemsManager> self = this;
    screens->ShowOkPopup(
        LocalizationManager::Get(TAPJOY_REWARD_POPUP_TITLE_KEY),
        StringExtension::FormatSafe(LocalizationManager::Get(TAPJOY_REWARD_POPUP_MESSAGE_KEY), amount),
        [self]
        {
            SupportItemsManager* manager = self.Get();
            if (manager == nullptr)
                return;
            // Reads the amount shown, so it must come before the reset that allows the next popup.
            EventManager::Raise(GameEvents::ShowRewardsEvent(
                std::unordered_map<std::string, double>{
                    {"Premium", static_cast<double>(manager->m_TapjoyPopupShowing)}},
                true));
            manager->m_TapjoyPopupShowing = 0;
        },
        true);
}
