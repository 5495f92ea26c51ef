#pragma once

// GameEvents records: Sales offers, piggy banks, daily and franchise rewards, the inbox and cross promotion.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace GameEvents
{
// Asks the cross-promotion content handler to prepare an ad of a type.
struct CacheCrossPromoAd final : EventManager::BaseEvent
{
    CacheCrossPromoAd() = default;
    CacheCrossPromoAd(bool interstitial, std::string type, std::function<void()> onPrepareComplete,
                      std::function<void(const std::string&)> onErrorReceived)
        : m_Type(std::move(type)), m_OnPrepareComplete(std::move(onPrepareComplete)),
          m_OnErrorReceived(std::move(onErrorReceived)), m_Interstitial(interstitial)
    {
    }

    std::string m_Type;
    std::function<void()> m_OnPrepareComplete;
    std::function<void(const std::string&)> m_OnErrorReceived;
    bool m_Interstitial = false;
};

// Asks the inbox to count unread messages.
struct CheckUnreadMessageEvent final : EventManager::BaseEvent
{
};

// A cross-promotion was shown.
struct CrossPromotionShown final : EventManager::BaseEvent
{
};

// The daily-reward timer was refreshed.
struct DailyRewardsTimerRefreshed final : EventManager::BaseEvent
{
};

// Expand or collapse the daily-rewards panel of the store.
struct DailyRewardsToggled final : EventManager::BaseEvent
{
    DailyRewardsToggled() = default;
    explicit DailyRewardsToggled(bool shouldExpand) : m_shouldExpand(shouldExpand) {}

    bool m_shouldExpand = false;
};

// The availability of the franchise reward changed.
struct FranchiseRewardAvailabilityChanged final : EventManager::BaseEvent
{
};

// A franchise reward was claimed.
struct FranchiseRewardClaimedEvent final : EventManager::BaseEvent
{
};

// An inbox message was claimed.
struct MessageClaimed final : EventManager::BaseEvent
{
    MessageClaimed() = default;
    explicit MessageClaimed(std::string messageInstanceId) : message_instance_id(std::move(messageInstanceId))
    {
    }

    std::string message_instance_id;
};

// A piggy bank grew.
struct PiggyBankIncrementedEvent final : EventManager::BaseEvent
{
    PiggyBankIncrementedEvent() = default;
    PiggyBankIncrementedEvent(std::string piggyId, std::int64_t increment)
        : m_piggyId(std::move(piggyId)), m_increment(increment)
    {
    }

    std::string m_piggyId;
    std::int64_t m_increment = 0;
};

// A piggy bank was unlocked.
struct PiggyBankUnlockedEvent final : EventManager::BaseEvent
{
    PiggyBankUnlockedEvent() = default;
    explicit PiggyBankUnlockedEvent(std::string piggyId) : m_piggyId(std::move(piggyId)) {}

    std::string m_piggyId;
};

// A sales offer was triggered, shown or bought.
struct SalesOfferRefreshed final : EventManager::BaseEvent
{
    SalesOfferRefreshed() = default;
    SalesOfferRefreshed(std::string offerID, bool forceNewOffer)
        : m_OfferID(std::move(offerID)), m_ForceNewOffer(forceNewOffer)
    {
    }

    std::string m_OfferID;
    bool m_ForceNewOffer = false;
};

// Asks the cross-promotion content handler to show an ad of a type.
struct ShowCrossPromoAd final : EventManager::BaseEvent
{
    ShowCrossPromoAd() = default;
    ShowCrossPromoAd(bool interstitial, std::string type, std::function<void(bool)> onAccept,
                     QSDK::JSONNode promotionData)
        : m_Type(std::move(type)), m_OnAccept(std::move(onAccept)), m_PromotionData(std::move(promotionData)),
          m_Interstitial(interstitial)
    {
    }

    std::string m_Type;
    std::function<void(bool)> m_OnAccept;
    QSDK::JSONNode m_PromotionData;
    bool m_Interstitial = false;
};

// The number of unread inbox messages.
struct UnreadMessageEvent final : EventManager::BaseEvent
{
    UnreadMessageEvent() = default;
    explicit UnreadMessageEvent(int messageCount) : message_count(messageCount) {}

    int message_count = 0;
};
} // namespace GameEvents
