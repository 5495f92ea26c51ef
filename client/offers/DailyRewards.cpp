/*
 * Holds the client's view of the daily reward: current list, index, wait timer and whether a claim
 * is possible. Nothing is read until a boot has completed; OnBootComplete then takes the timer's
 * name from the tuning, and Initialize reads the rest from the script. Initialize runs again after
 * every claim attempt, so the script stays the source of the state and the index is never advanced
 * locally. Between those reads, Update turns the end of the wait into a claimable reward and tells
 * the keyed handlers.
 */
#include "offers/DailyRewards.h"

#include "boot/GameManager.h"
#include "core/BaseReference.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "offers/DailyRewardsReference.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/detail/Documents.h"

#include "Engine/ComponentRegistry.h"

#include <algorithm>

namespace
{
// Asked of the script on each call and not cached, so no object from an earlier script state is
// kept.
QSDK::QSDKObject Manager()
{
    return TuningDetail::CallScript(DailyRewards::GET_DAILY_REWARD_MANAGER).GetQSDKObject();
}

// The tuning's list of that name, or null.
QSDK::JSONNode RewardList(const std::string& name)
{
    const QSDK::JSONNode tuning = TuningDetail::Tuning(DailyRewards::DAILY_REWARDS_TUNING);
    if (tuning == nullptr || !tuning.IsObject() || name.empty() || !tuning.HasKey(name))
        return {};
    const QSDK::JSONNode list = tuning.Get(name);
    return list.IsArray() ? list : QSDK::JSONNode();
}
} // namespace

DailyRewards::DailyRewards() = default;
DailyRewards::~DailyRewards() = default;

void DailyRewards::AddTimerElapsedHandler(const void* key, std::function<void()> handler)
{
    // Removing first allows one handler per key: adding again with the same key replaces the old
    // handler and moves it to the end of the order.
    RemoveTimerElapsedHandler(key);
    m_OnTimerElapsed.emplace_back(key, std::move(handler));
}

void DailyRewards::RemoveTimerElapsedHandler(const void* key)
{
    std::erase_if(m_OnTimerElapsed, [key](const auto& entry) { return entry.first == key; });
}

void DailyRewards::OnEnable()
{
    m_DailyRewardsReference = std::make_unique<BaseReference<DailyRewards>>(this);
    if (DailyRewardsReference* holder = m_ReferenceHolder.Get())
        holder->SetReference(m_DailyRewardsReference.get());
    // The listeners outlast a disable and go only in OnDestroy, so a boot that completes while the
    // component is disabled is still noticed. The test for empty keeps a second enable from adding
    // them twice.
    if (m_Handles.empty())
    {
        m_Handles.push_back(EventManager::AddListener<GameEvents::ColdBootCompleteEvent>(
            EventManager::EventDelegate<GameEvents::ColdBootCompleteEvent>(
                [this](const GameEvents::ColdBootCompleteEvent&) { OnBootComplete(); })));
        m_Handles.push_back(EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(
            EventManager::EventDelegate<GameEvents::WarmBootCompleteEvent>(
                [this](const GameEvents::WarmBootCompleteEvent&) { OnBootComplete(); })));
    }
    // Made after the boot: the script's state is there to read at once.
    const GameManager* game = GameManager::Instance();
    // The boot events have already passed in this case, so waiting for them would leave the state
    // unread. Later enables skip this through m_Initialized.
    if (!m_Initialized && game != nullptr && game->BootflowComplete)
        OnBootComplete();
}

void DailyRewards::OnDisable()
{
    // The holder was given a raw pointer, so it must let go of it before the reset below destroys
    // the object.
    if (DailyRewardsReference* holder = m_ReferenceHolder.Get(); holder != nullptr && m_DailyRewardsReference)
        holder->UnsetReference(m_DailyRewardsReference.get());
    m_DailyRewardsReference.reset();
}

void DailyRewards::OnDestroy()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void DailyRewards::OnBootComplete()
{
    const QSDK::JSONNode tuning = TuningDetail::Tuning(DAILY_REWARDS_TUNING);
    // Cleared first, so that a later boot whose tuning lacks the name does not go on using the old
    // one.
    m_TimerName.clear();
    if (tuning != nullptr && tuning.IsObject() && tuning.HasKey(TIMER_NAME) &&
        tuning.Get(TIMER_NAME).IsString())
        m_TimerName = tuning.Get(TIMER_NAME).GetString();
    else
        GameDebug::LogWarning(
            "DailyRewards: tuning \"daily_rewards\" has no \"TimerName\"; no daily reward is "
            "claimable");
    m_Initialized = true;
    Initialize();
}

void DailyRewards::Initialize()
{
    // After this block a timer is held only while a wait is running. Without a timer name, elapsed
    // stays false and nothing becomes claimable; an elapsed timer is dropped at once, which leaves
    // Update nothing to announce.
    m_Timer.reset();
    bool elapsed = false;
    if (!m_TimerName.empty())
    {
        // A team that never claimed has no timer: its first reward waits for nothing.
        if (!ServerTime::HasTimer(m_TimerName))
            elapsed = true;
        else
        {
            m_Timer = std::make_unique<ServerTimer>(ServerTime::CreateTimerFromTuning(m_TimerName));
            elapsed = m_Timer->Elapsed();
            if (elapsed)
                m_Timer.reset();
        }
    }
    m_CurrentRewardsList = TuningDetail::CallMethod(Manager(), GET_CURRENT_REWARD_LIST).GetString();
    m_CurrentRewardIndex = TuningDetail::CallMethod(Manager(), GET_CURRENT_INDEX).GetLong();
    // Must follow the two reads above, as GetCurrentReward looks up the list and index they store.
    // While the wait runs it is not called, so its warning is logged only when a claim would
    // otherwise be due.
    m_Claimable = elapsed && !GetCurrentReward().empty();
    EventManager::Raise(GameEvents::DailyRewardsTimerRefreshed());
}

std::vector<std::shared_ptr<CatalogItem>> DailyRewards::GetRewardsList() const
{
    std::vector<std::shared_ptr<CatalogItem>> items;
    const QSDK::JSONNode list = RewardList(m_CurrentRewardsList);
    if (list == nullptr)
    {
        GameDebug::LogWarning("DailyRewards: tuning \"daily_rewards\" has no reward list \"" +
                              m_CurrentRewardsList + "\"");
        return items;
    }
    // Adds one entry per child, whatever the catalog returns, so positions keep matching the
    // current index. Skipping a null item would move every later day forward by one; the screens
    // test for null instead.
    for (int i = 0; i < list.GetChildCount(); ++i)
        items.push_back(Catalog::GetItem(list.Get(std::int64_t{i}).GetString()));
    return items;
}

std::string DailyRewards::GetCurrentReward() const
{
    const QSDK::JSONNode list = RewardList(m_CurrentRewardsList);
    // A list of 7 rewards accepts indexes 0 to 6. An index of 7 or -1 gives an empty string, which
    // Initialize and Update take as not claimable.
    if (list == nullptr || m_CurrentRewardIndex < 0 || m_CurrentRewardIndex >= list.GetChildCount())
    {
        GameDebug::LogWarning("DailyRewards: the reward list \"" + m_CurrentRewardsList +
                              "\" has no reward at " + std::to_string(m_CurrentRewardIndex) +
                              "; nothing is claimable");
        return {};
    }
    return list.Get(m_CurrentRewardIndex).GetString();
}

bool DailyRewards::Claim(const std::function<void()>& onGranted)
{
    // Copied before the command, because the callback or the currency events may lead to another
    // Initialize, which overwrites these members. The analytics call must name the reward that was
    // claimed, not the next one.
    const std::string list = m_CurrentRewardsList;
    const std::int64_t index = m_CurrentRewardIndex;
    const std::string reward = GetCurrentReward();
    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction(COMMAND_CLAIM_DAILY_REWARD).GetJSONNode();
    // Only an object counts as a grant. Any other answer skips the callback, currency events and
    // analytics, but still reads the state again, as the client's copy may have been out of date.
    if (answer == nullptr || !answer.IsValid() || !answer.IsObject())
    {
        GameDebug::LogWarning("DailyRewards: the daily reward " + reward + " (" + list + " " +
                              std::to_string(index) + ") was not claimed; nothing is presented");
        Initialize();
        return false;
    }
    if (onGranted)
        onGranted();
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    AnalyticsManager::OnDailyRewardClaimed(list, index, reward);
    // Comes last, so the presentation and currency events go out before the refreshed calendar is
    // announced.
    Initialize();
    return true;
}

const ITimer* DailyRewards::Timer() const
{
    return m_Timer.get();
}

void DailyRewards::Update()
{
    if (m_Timer == nullptr || !m_Timer->Elapsed())
        return;
    // Dropping the timer makes this branch run once per wait. It also comes before the handlers,
    // so they find no timer and the new claimable state when they read this object.
    m_Timer.reset();
    // Uses the list and index from the last Initialize; the script is not asked again here.
    m_Claimable = !GetCurrentReward().empty();
    // Copied: a handler may add or remove handlers.
    const auto handlers = m_OnTimerElapsed;
    for (const auto& [key, handler] : handlers)
        if (handler)
            handler();
    EventManager::Raise(GameEvents::DailyRewardsTimerRefreshed());
}

void DailyRewards::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DailyRewards>("DailyRewards")
        .Field("m_ReferenceHolder", &DailyRewards::m_ReferenceHolder)
        .Field("m_DrawTimer", &DailyRewards::m_DrawTimer);
}
