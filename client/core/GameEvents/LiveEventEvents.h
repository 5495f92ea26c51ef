#pragma once

// GameEvents records: Live events: schedule, milestones, rewards and the leaderboard.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace QSDK
{
class Param;
}

namespace GameEvents
{
// Asks the event start popup to look for a live event to present.
struct CheckForEventStarted final : EventManager::BaseEvent
{
};

// Asks the event header and milestones popup to check milestone progress again.
struct CheckMilestoneProgressEvent final : EventManager::BaseEvent
{
};

// The live-event leaderboard became available.
struct EventLeaderboardUnlockedEvent final : EventManager::BaseEvent
{
};

// Asks the event reward info popup to show a reward.
struct EventRewardInfoEvent final : EventManager::BaseEvent
{
    EventRewardInfoEvent() = default;
    EventRewardInfoEvent(std::string rewardID, std::shared_ptr<CatalogItem> rewardItem,
                         std::int64_t threshold, EventRewardInfoType infoType, std::string thresholdType,
                         std::function<void()> closeCallback)
        : m_RewardID(std::move(rewardID)), m_thresholdType(std::move(thresholdType)), m_Threshold(threshold),
          m_RewardItem(std::move(rewardItem)), m_CloseCallback(std::move(closeCallback)),
          m_RewardInfoType(infoType)
    {
    }

    std::string m_RewardID;
    std::string m_thresholdType;
    std::int64_t m_Threshold = 0;
    std::shared_ptr<CatalogItem> m_RewardItem;
    std::function<void()> m_CloseCallback;
    EventRewardInfoType m_RewardInfoType{};
};

// The live-event schedule was reloaded.
struct EventsDataRefreshed final : EventManager::BaseEvent
{
};

// Live events or the event leaderboard became shown.
struct EventStateChanged final : EventManager::BaseEvent
{
};

// The live-event timer shown on the events button ran out.
struct EventTimerUp final : EventManager::BaseEvent
{
};

// The player's live-event leaderboard rank changed.
struct LeaderboardRankUpdated final : EventManager::BaseEvent
{
    LeaderboardRankUpdated() = default;
    LeaderboardRankUpdated(std::int64_t prevRank, std::int64_t curRank)
        : m_PrevRank(prevRank), m_CurRank(curRank)
    {
    }

    std::int64_t m_PrevRank = 0;
    std::int64_t m_CurRank = 0;
};

// Leaderboard data arrived from the backend.
struct LeaderboardRefreshed final : EventManager::BaseEvent
{
    static constexpr std::string_view SUCCESS = "success";
    static constexpr std::string_view ENTRIES = "entries";

    LeaderboardRefreshed() = default;
    // From the param handed to the leaderboard callback: Success is the boolean under "success" of
    // its node and Entries the node under "entries" (false and null when the param holds no node).
    explicit LeaderboardRefreshed(const QSDK::Param& param);

    bool Success = false;
    QSDK::JSONNode Entries;
};

// A milestone reward presentation closed.
struct MilestoneRewardPresentationEndedEvent final : EventManager::BaseEvent
{
};

// Asks for the presentation of an ended live event.
struct ShowEventEndedPresentation final : EventManager::BaseEvent
{
    ShowEventEndedPresentation() = default;
    ShowEventEndedPresentation(std::string eventKey, std::function<void()> closeCallback)
        : m_eventKey(std::move(eventKey)), m_closeCallback(std::move(closeCallback))
    {
    }

    std::string m_eventKey;
    std::function<void()> m_closeCallback;
};

// Asks the milestones popup to scroll to an index.
struct ShowEventMilestoneEvent final : EventManager::BaseEvent
{
    ShowEventMilestoneEvent() = default;
    explicit ShowEventMilestoneEvent(int scrollToIndex) : m_ScrollToIndex(scrollToIndex) {}

    int m_ScrollToIndex = 0;
};

// Asks for the presentation of a started live event.
struct ShowEventStartedPresentation final : EventManager::BaseEvent
{
    ShowEventStartedPresentation() = default;
    ShowEventStartedPresentation(std::string eventKey, std::function<void()> closeCallback)
        : m_eventKey(std::move(eventKey)), m_closeCallback(std::move(closeCallback))
    {
    }

    std::string m_eventKey;
    std::function<void()> m_closeCallback;
};

// Asks the leaderboard screen to open.
struct ShowLeaderboardEvent final : EventManager::BaseEvent
{
};
} // namespace GameEvents
