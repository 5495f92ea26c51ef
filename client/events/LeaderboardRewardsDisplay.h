#pragma once

// LeaderboardRewardsDisplay: the reward tiers of the event leaderboard, one LeaderboardRewards block per
// range of 1-based places. The tiers are read once per screen object from
// EventsManager::GetEventLeaderboardRewardsData(); a tier that is not [min, max, [ids]] is skipped with a
// warning. Each push makes the blocks anew; the pop-out destroys them.

#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LeaderboardRewards;
class VerticalList;

class LeaderboardRewardsDisplay final : public ScreenBase
{
public:
    class LeaderboardRewardTier
    {
    public:
        // Reads [min, max, [ids]]; Valid tells whether the node had that form.
        explicit LeaderboardRewardTier(const QSDK::JSONNode& tierData);
        LeaderboardRewardTier(std::int64_t minRange, std::int64_t maxRange, std::vector<std::string> rewardIDs);

        // Both ends included.
        bool InRange(std::int64_t rank) const { return MinRange <= rank && rank <= MaxRange; }
        bool Valid() const { return m_Valid; }
        const std::vector<std::string>& RewardIDs() const { return m_RewardIDs; }

        std::int64_t MinRange = 0;
        std::int64_t MaxRange = 0;

    private:
        std::vector<std::string> m_RewardIDs;
        bool m_Valid = false;
    };

    // The tiers of the node, skipping (with a warning) each element that is not a tier.
    static std::vector<LeaderboardRewardTier> ReadTiers(const QSDK::JSONNode& tiers);

    const std::vector<LeaderboardRewardTier>& RewardTiers() const { return *m_RewardTiers; }
    const std::vector<LeaderboardRewards*>& Blocks() const { return m_Blocks; }

    // Registers the component type "LeaderboardRewardsDisplay", its fields and Close.
    static void RegisterType();

    Engine::WeakRef<LeaderboardRewards> m_TierPrefab;
    Engine::WeakRef<VerticalList> m_RewardList;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void DestroyBlocks();

    std::string m_LeaderboardID;
    std::optional<std::vector<LeaderboardRewardTier>> m_RewardTiers;
    std::vector<LeaderboardRewards*> m_Blocks;
};
