#pragma once

// GameEvents records: Collectibles, posters and gacha boxes.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include <string>
#include <utility>
#include <vector>

namespace GameEvents
{
// A collectible changed level.
struct CollectibleLevelChanged final : EventManager::BaseEvent
{
};

// The collectibles feature became shown (its show conditions were met).
struct CollectiblesStateChanged final : EventManager::BaseEvent
{
};

// A stat of a collectible was incremented.
struct CollectibleStatIncremented final : EventManager::BaseEvent
{
    CollectibleStatIncremented() = default;
    explicit CollectibleStatIncremented(std::string collectibleID) : m_CollectibleID(std::move(collectibleID))
    {
    }

    std::string m_CollectibleID;
};

// A gacha box was opened on the reward-opening screen.
struct GachaBoxOpenedEvent final : EventManager::BaseEvent
{
};

// Info about a gacha item was asked for.
struct GachaInfoEvent final : EventManager::BaseEvent
{
    GachaInfoEvent() = default;
    explicit GachaInfoEvent(std::string itemID) : m_itemID(std::move(itemID)) {}

    std::string m_itemID;
};

// Asks the reward-opening screen to present rewards.
struct GachaPresentationEvent final : EventManager::BaseEvent
{
    GachaPresentationEvent() = default;
    GachaPresentationEvent(QSDK::JSONNode rewards, bool isDailyReward, bool hasDelay,
                           std::string catalogProductId, std::string actID)
        : m_rewards(std::move(rewards)), m_isDailyReward(isDailyReward), m_hasDelay(hasDelay),
          m_catalogProductId(std::move(catalogProductId)), m_actID(std::move(actID))
    {
    }
    GachaPresentationEvent(std::vector<std::string> rewardsList, bool isDailyReward, bool hasDelay,
                           std::string catalogProductId, std::string actID)
        : m_rewardsList(std::move(rewardsList)), m_isDailyReward(isDailyReward), m_hasDelay(hasDelay),
          m_catalogProductId(std::move(catalogProductId)), m_actID(std::move(actID))
    {
    }

    QSDK::JSONNode m_rewards;
    std::vector<std::string> m_rewardsList;
    bool m_isDailyReward = false;
    bool m_hasDelay = false;
    std::string m_catalogProductId;
    std::string m_actID;
};

// A gacha box was bought or granted.
struct GachaPurchasedEvent final : EventManager::BaseEvent
{
    GachaPurchasedEvent() = default;
    GachaPurchasedEvent(std::string gachaID, QSDK::JSONNode rewardData, std::string type, bool hasDelay)
        : m_GachaID(std::move(gachaID)), m_rewardData(std::move(rewardData)), type(std::move(type)),
          m_hasDelay(hasDelay)
    {
    }

    std::string m_GachaID;
    QSDK::JSONNode m_rewardData;
    std::string type;
    bool m_hasDelay = false;
};

// Whether a poster chest was bought, for the collectible buttons.
struct PosterChestPurchasedFlag final : EventManager::BaseEvent
{
    PosterChestPurchasedFlag() = default;
    explicit PosterChestPurchasedFlag(bool enabled) : m_Enabled(enabled) {}

    bool m_Enabled = false;
};

// A poster was unlocked.
struct PosterUnlocked final : EventManager::BaseEvent
{
};

// The posters became shown (their show conditions were met).
struct PosterUnlockStateChanged final : EventManager::BaseEvent
{
};
} // namespace GameEvents
