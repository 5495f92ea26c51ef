// The scripted player's watches on the periodic rewards, played between the other watches when none
// of them is under way:
// - the daily reward: when a day's reward is due, the player opens the HUD's menu, taps the daily
//   reward ("daily reward claimed ITEM (day N)"), watches the reward screen present it, closes it and
//   closes the menu; the summary counts the claims ("daily rewards claimed");
// - the franchise gold: when the HUD menu's reel pip shows, the player opens the menu's map selection,
//   collects the gold of the first map whose collect button takes a tap, sees the reward toaster
//   ("franchise gold collected AMOUNT from MAP") and closes the map selection; counted as "franchise
//   rewards collected".

#include "ScriptedPlayer.h"

#include "offers/DailyRewards.h"
#include "offers/DailyRewardsReference.h"
#include "offers/FranchiseManager.h"
#include "offers/ReelHudButton.h"
#include "ui/AnimatedButtonIconPip.h"
#include "ui/TheaterSelect.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* HAMBURGER = "HUD/Hamburger";                  // registry path
constexpr const char* DAILY_CLAIM = "HUD/Menu/DailyReward/Claim";   // registry path
constexpr const char* MAP_SELECTION = "HUD/Menu/Theatres";          // registry path
constexpr const char* MAP_SELECTION_CLOSE = "TheaterSelect/Close";  // registry path
constexpr const char* MAP_SELECTION_VIEW = "Screens/TheaterSelect"; // view path
constexpr const char* COLLECT_PREFIX = "TheaterSelect/Collect/";    // registry path prefix
constexpr const char* REWARD_TOASTER = "RewardToaster/Quantity";    // view path

const DailyRewards* LiveDailyRewards()
{
    auto* reference = Engine::Resources::Load<DailyRewardsReference>("offers/DailyRewardsReference");
    return reference != nullptr ? reference->Reference() : nullptr;
}

// The reel pip as the HUD shows it.
bool ReelPipShown()
{
    for (const ReelHudButton* button : Engine::FindObjectsOfType<ReelHudButton>())
        if (const AnimatedButtonIconPip* pip = button->m_Pip.Get(); pip != nullptr && pip->IsPipEnabled())
            return true;
    return false;
}
} // namespace

bool ScriptedPlayer::PeriodicRewardsMayStart() const
{
    return m_GoalsState == GoalsState::Watching && m_MapsState == MapsState::Idle &&
           (m_ChallengeState == ChallengeState::Idle || m_ChallengeState == ChallengeState::Done) &&
           m_VIPState == VIPState::Watching && m_ServiceClaim == ServiceClaim::None &&
           m_GoalBuyState == GoalBuyState::Idle;
}

bool ScriptedPlayer::WatchPeriodicRewards()
{
    // The goals-only player plays the goals alone.
    if (!m_BuysForGoals)
        return false;
    if (m_FranchiseState == FranchiseState::Idle && m_DailyState != DailyState::Idle)
        return WatchDaily();
    if (m_DailyState == DailyState::Idle && m_FranchiseState != FranchiseState::Idle)
        return WatchFranchise();
    if (!PeriodicRewardsMayStart())
        return false;
    return WatchDaily() || WatchFranchise();
}

bool ScriptedPlayer::WatchDaily()
{
    const auto wait = [this](const std::string& what)
    {
        if (++m_DailyWaited > m_WaitFrames)
            Fail(what);
        return true;
    };
    const auto next = [this](DailyState state)
    {
        m_DailyState = state;
        m_DailyWaited = 0;
        return true;
    };
    switch (m_DailyState)
    {
    case DailyState::Idle:
    {
        const DailyRewards* daily = LiveDailyRewards();
        if (daily == nullptr || !daily->Claimable())
            return false;
        m_DailyMenuOpened = false;
        if (!TapDriver::CheckRegistered(DAILY_CLAIM).Pressable)
        {
            if (!TapDriver::CheckRegistered(HAMBURGER).Pressable || !m_Driver.TapRegistered(HAMBURGER))
                return false;
            m_DailyMenuOpened = true;
            Print("opened the HUD's menu for the daily reward");
        }
        return next(DailyState::Claiming);
    }
    case DailyState::Claiming:
    {
        if (!TapDriver::CheckRegistered(DAILY_CLAIM).Pressable)
            return wait("the menu's daily reward to take a tap");
        const DailyRewards* daily = LiveDailyRewards();
        const std::string reward = daily != nullptr ? daily->GetCurrentReward() : std::string();
        const std::int64_t day = daily != nullptr ? daily->GetCurrentIndex() + 1 : 0;
        if (const TapOutcome tap = m_Driver.TapRegistered(DAILY_CLAIM); !tap)
            return wait("the menu's daily reward to take a tap: " + tap.Reason);
        ++m_Counts[DAILY_REWARDS_CLAIMED];
        Print("daily reward claimed " + reward + " (day " + std::to_string(day) + ")");
        m_RewardsLooked = 0;
        return next(DailyState::Presenting);
    }
    case DailyState::Presenting:
        if (TapDriver::Shown(REWARDS_SCREEN) && !RewardsTap().empty() &&
            (TapDriver::Shown(REWARDS_FIRST_CARD) || ++m_RewardsLooked > REWARDS_LOOK_FRAMES))
        {
            m_RewardsLooked = 0;
            const std::string title = PlainText(TapDriver::TextAt(REWARDS_TITLE));
            Print("the reward screen presents the daily reward" +
                  (title.empty() ? std::string() : " \"" + title + "\""));
            if (const TapOutcome tap = m_Driver.TapRegistered(RewardsTap()); !tap)
                return wait("the daily reward's reward screen to take a tap: " + tap.Reason);
            return next(DailyState::RewardsClosing);
        }
        return wait("the reward screen of the daily reward");
    case DailyState::RewardsClosing:
        if (!TapDriver::Shown(REWARDS_SCREEN))
        {
            Print("closed the reward screen");
            return next(DailyState::MenuClosing);
        }
        // One tap a card, and a screen still moving refuses to close: the player taps again.
        if (m_DailyWaited % 30 == 29 && !RewardsTap().empty())
            (void)m_Driver.TapRegistered(RewardsTap());
        return wait("the daily reward's reward screen to close");
    case DailyState::MenuClosing:
        // The menu is left as the player found it.
        if (!m_DailyMenuOpened || !TapDriver::Shown(std::string("Menu/Panel/DailyReward/Claim")))
        {
            m_DailyState = DailyState::Idle;
            return false;
        }
        if (!TapDriver::CheckRegistered(HAMBURGER).Pressable)
            return wait("the HUD's menu button to take a tap");
        (void)m_Driver.TapRegistered(HAMBURGER);
        m_DailyState = DailyState::Idle;
        return true;
    }
    return false;
}

bool ScriptedPlayer::WatchFranchise()
{
    const auto wait = [this](const std::string& what)
    {
        if (++m_FranchiseWaited > m_WaitFrames)
            Fail(what);
        return true;
    };
    const auto next = [this](FranchiseState state)
    {
        m_FranchiseState = state;
        m_FranchiseWaited = 0;
        return true;
    };
    switch (m_FranchiseState)
    {
    case FranchiseState::Idle:
        if (!ReelPipShown())
            return false;
        if (!TapDriver::CheckRegistered(MAP_SELECTION).Pressable)
        {
            if (!TapDriver::CheckRegistered(HAMBURGER).Pressable || !m_Driver.TapRegistered(HAMBURGER))
                return false;
            Print("saw the reel pip and opened the HUD's menu");
        }
        return next(FranchiseState::Opening);
    case FranchiseState::Opening:
        if (!TapDriver::CheckRegistered(MAP_SELECTION).Pressable)
            return wait("the menu's map selection button to take a tap");
        if (const TapOutcome tap = m_Driver.TapRegistered(MAP_SELECTION); !tap)
            return wait("the menu's map selection button to take a tap: " + tap.Reason);
        return next(FranchiseState::Collecting);
    case FranchiseState::Collecting:
    {
        for (const std::string& map : TheaterSelect::MapsList())
        {
            const std::string collect = COLLECT_PREFIX + map;
            if (!TapDriver::CheckRegistered(collect).Pressable)
                continue;
            m_FranchiseMap = map;
            m_FranchiseAmount = FranchiseManager::Instance().GetReward(map).Get("Franchise").GetDouble();
            if (const TapOutcome tap = m_Driver.TapRegistered(collect); !tap)
                return wait("the franchise collect button to take a tap: " + tap.Reason);
            return next(FranchiseState::Toasting);
        }
        return wait("a franchised map's collect button to take a tap");
    }
    case FranchiseState::Toasting:
        if (!TapDriver::Shown(REWARD_TOASTER))
            return wait("the reward toaster to show the franchise gold");
        ++m_Counts[FRANCHISE_COLLECTED];
        Print("franchise gold collected " + std::to_string(static_cast<long long>(m_FranchiseAmount)) +
              " from " + m_FranchiseMap + "; the reward toaster reads \"" +
              PlainText(TapDriver::TextAt(REWARD_TOASTER)) + "\"");
        return next(FranchiseState::Closing);
    case FranchiseState::Closing:
        if (!TapDriver::Shown(MAP_SELECTION_VIEW))
        {
            m_FranchiseState = FranchiseState::Idle;
            return false;
        }
        if (TapDriver::CheckRegistered(MAP_SELECTION_CLOSE).Pressable && m_FranchiseWaited % 30 == 0)
            (void)m_Driver.TapRegistered(MAP_SELECTION_CLOSE);
        return wait("the map selection to close");
    }
    return false;
}
} // namespace Marquee::Player
