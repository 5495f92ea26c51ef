#pragma once

// DailyRewards: the daily reward calendar as the script keeps it (a scene component, published in its
// DailyRewardsReference while enabled). It mirrors the current reward list, the index of the next
// reward and the script timer (tuning "daily_rewards" -> "TimerName") that gates the next claim, and
// claims the current reward.
//
// States: waiting (a timer runs, Claimable false) and claimable (no timer). Initialize enters either
// from the script; the per-frame check moves waiting to claimable once the timer's end has passed
// (runs OnTimerElapsed, raises GameEvents::DailyRewardsTimerRefreshed); a claim initialises again.
// Nothing is claimable while the current list has no reward at the index (logged). A timer the
// script does not keep (a team that never claimed) reads as elapsed.
//
//   if (DailyRewards* daily = reference->Reference(); daily != nullptr && daily->Claimable())
//       daily->Claim([&] { /* present: only runs when the script granted the reward */ });

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CatalogItem;
class DailyRewardsReference;
class ITimer;
class ServerTimer;
template <class T> class BaseReference;

class DailyRewards final : public Engine::Behaviour
{
public:
    static constexpr const char* GET_DAILY_REWARD_MANAGER = "get_daily_reward_manager";
    static constexpr const char* DAILY_REWARDS_TUNING = "daily_rewards";
    static constexpr const char* TIMER_NAME = "TimerName";
    static constexpr const char* GET_CURRENT_REWARD_LIST = "get_current_reward_list";
    static constexpr const char* GET_CURRENT_INDEX = "get_current_index";
    static constexpr const char* COMMAND_CLAIM_DAILY_REWARD = "CommandClaimDailyReward";
    static constexpr const char* GET_DAILY_REWARD = "get_daily_reward";

    DailyRewards();
    ~DailyRewards() override;

    // Run when the claim timer elapses; a panel adds itself by a key and removes itself by it.
    void AddTimerElapsedHandler(const void* key, std::function<void()> handler);
    void RemoveTimerElapsedHandler(const void* key);

    // Timer, claimability, list and index from the script; raises GameEvents::DailyRewardsTimerRefreshed.
    void Initialize();
    std::int64_t GetCurrentIndex() const { return m_CurrentRewardIndex; }
    const std::string& GetCurrentRewardsList() const { return m_CurrentRewardsList; }
    // The current list's items in order (empty, with a warning, when the list is missing).
    std::vector<std::shared_ptr<CatalogItem>> GetRewardsList() const;
    // The catalog item id at the current index of the current list; "" when there is none.
    std::string GetCurrentReward() const;
    // "CommandClaimDailyReward" first. When the script granted it: onGranted (the presentation), the
    // currency refresh, the analytics report of the claimed list, index and reward, then Initialize;
    // true. When it refused (the command raised): nothing is presented, the refusal is logged and
    // Initialize reads the timer again; false.
    bool Claim(const std::function<void()>& onGranted = {});

    bool Claimable() const { return m_Claimable; }
    // The claim timer while it runs; null once it has elapsed.
    const ITimer* Timer() const;

    static void RegisterType();

    Engine::WeakRef<DailyRewardsReference> m_ReferenceHolder;
    // The developer overlay of the timer (the headless engine draws nothing).
    bool m_DrawTimer = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnBootComplete();

    std::vector<std::pair<const void*, std::function<void()>>> m_OnTimerElapsed;
    std::string m_TimerName;
    std::string m_CurrentRewardsList;
    std::int64_t m_CurrentRewardIndex = 0;
    std::unique_ptr<BaseReference<DailyRewards>> m_DailyRewardsReference;
    std::unique_ptr<ServerTimer> m_Timer;
    bool m_Claimable = false;
    bool m_Initialized = false;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
