#pragma once

// LeaderboardRewards: one tier block of the leaderboard rewards: the header art chosen from the scene's
// table for the tier's range, "RANK_LABEL n" or "RANK_LABEL n-m", and one LeaderboardReward tile per
// reward id.

#include "events/LeaderboardRewardsDisplay.h"

#include "Engine/Behaviour.h"
#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class HorizontalList;
class LeaderboardRewardList;

class LeaderboardRewards final : public Engine::Behaviour
{
public:
    static constexpr int MIN_RANGE_INDEX = 0;
    static constexpr int MAX_RANGE_INDEX = 1;
    static constexpr int REWARDS_INDEX = 2;

    struct HeaderImages
    {
        std::int32_t m_MinRank = 0;
        std::int32_t m_MaxRank = 0;
        Engine::WeakRef<Engine::Sprite> m_Left;
        Engine::WeakRef<Engine::Sprite> m_Middle;
        Engine::WeakRef<Engine::Sprite> m_Right;
        bool m_ShowOverlay = false;
    };

    void Initialize(const LeaderboardRewardsDisplay::LeaderboardRewardTier& tier, int rewardRank);
    void SetHeaderImages(const LeaderboardRewardsDisplay::LeaderboardRewardTier& tier);
    LeaderboardRewardList* Rewards() const;

    // Registers "LeaderboardRewards.HeaderImages" and the component type "LeaderboardRewards".
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_HeaderLeft;
    Engine::WeakRef<Engine::UI::Image> m_HeaderMid;
    Engine::WeakRef<Engine::UI::Image> m_HeaderRight;
    Engine::WeakRef<Engine::GameObject> m_HeaderOverlay;
    std::vector<HeaderImages> m_HeaderImages;
    Engine::WeakRef<Engine::UI::Text> m_RankRange;
    Engine::WeakRef<LeaderboardRewardList> m_Rewards;
    Engine::WeakRef<HorizontalList> m_RewardsList;
};

ENGINE_STRUCT_FIELDS(LeaderboardRewards::HeaderImages)
