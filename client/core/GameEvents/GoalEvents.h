#pragma once

// GameEvents records: Map goals: quests, acts, challenges and map completion.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"
#include "qsdk/JSONNode.h"

#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GameEvents
{
// An act became complete.
struct ActCompletedEvent final : EventManager::BaseEvent
{
    ActCompletedEvent() = default;
    explicit ActCompletedEvent(std::string actID) : m_actID(std::move(actID)) {}

    std::string m_actID;
};

// The reward presentation of a claimed act has closed.
struct ActCompletePresentationEndedEvent final : EventManager::BaseEvent
{
};

// Asks the goals screen to present a claimed act.
struct ActCompletePresentationEvent final : EventManager::BaseEvent
{
    ActCompletePresentationEvent() = default;
    ActCompletePresentationEvent(std::vector<std::string> rewardsList, std::string descString,
                                 bool isOptional)
        : rewards_list(std::move(rewardsList)), m_DescString(std::move(descString)), m_IsOptional(isOptional)
    {
    }

    std::vector<std::string> rewards_list;
    std::string m_DescString;
    bool m_IsOptional = false;
};

// Asks act records to check their quests again.
struct ActDataChangedEvent final : EventManager::BaseEvent
{
};

// The act lists were refreshed.
struct ActsRefreshedEvent final : EventManager::BaseEvent
{
};

// Cancels the pending presentation of the next act.
struct ActStartedCancelPresentationEvent final : EventManager::BaseEvent
{
};

// Asks the act presentation screen to show the next act.
struct ActStartedViewPresentationEvent final : EventManager::BaseEvent
{
    ActStartedViewPresentationEvent() = default;
    explicit ActStartedViewPresentationEvent(std::string desc) : m_desc(std::move(desc)) {}

    std::string m_desc;
};

// An act panel was expanded or collapsed.
struct ActToggledEvent final : EventManager::BaseEvent
{
    ActToggledEvent() = default;
    ActToggledEvent(Engine::WeakRef<ActPanel> panel, bool visible,
                    Engine::WeakRef<Engine::Transform> transform)
        : m_Panel(panel), m_Claimable(transform), m_Active(visible)
    {
    }

    Engine::WeakRef<ActPanel> m_Panel;
    Engine::WeakRef<Engine::Transform> m_Claimable;
    bool m_Active = false;
};

// A challenge was started, switched, completed, claimed or exited.
struct ChallengeActionTakenEvent final : EventManager::BaseEvent
{
};

// The rewards of a completed challenge were claimed.
struct ChallengeClaimedEvent final : EventManager::BaseEvent
{
};

// Asks the challenge reward summary to show.
struct ChallengeRewardPresentationEvent final : EventManager::BaseEvent
{
    ChallengeRewardPresentationEvent() = default;
    ChallengeRewardPresentationEvent(QSDK::JSONNode rewards, QSDK::JSONNode goldProduction,
                                     std::int64_t starCount, std::int64_t starDelta)
        : m_rewards(std::move(rewards)), m_goldProduction(std::move(goldProduction)), m_starCount(starCount),
          m_starDelta(starDelta)
    {
    }

    QSDK::JSONNode m_rewards;
    QSDK::JSONNode m_goldProduction;
    std::int64_t m_starCount = 0;
    std::int64_t m_starDelta = 0;
};

// A challenge panel was expanded or collapsed.
struct ChallengeToggledEvent final : EventManager::BaseEvent
{
    ChallengeToggledEvent() = default;
    // The transform is accepted for symmetry with ActToggledEvent and not kept.
    ChallengeToggledEvent(Engine::WeakRef<ChallengePanel> panel, bool visible,
                          Engine::WeakRef<Engine::Transform>)
        : m_Panel(panel), m_Active(visible)
    {
    }

    Engine::WeakRef<ChallengePanel> m_Panel;
    bool m_Active = false;
};

// Asks the goals screen to close.
struct CloseGoalsDisplay final : EventManager::BaseEvent
{
    CloseGoalsDisplay() = default;
    CloseGoalsDisplay(std::string mapID, std::string challengeID, QSDK::JSONNode data)
        : mapID(std::move(mapID)), challengeID(std::move(challengeID)), data(std::move(data))
    {
    }

    std::string mapID;
    std::string challengeID;
    QSDK::JSONNode data;
};

// The map was completed (its last main quest claimed).
struct MapCompleteEvent final : EventManager::BaseEvent
{
};

// The next map was unlocked.
struct MapUnlockedEvent final : EventManager::BaseEvent
{
};

// A quest became complete.
struct QuestCompletedEvent final : EventManager::BaseEvent
{
    QuestCompletedEvent() = default;
    explicit QuestCompletedEvent(std::string questID) : m_questID(std::move(questID)) {}

    std::string m_questID;
};

// The quest lists were refreshed.
struct QuestsRefreshedEvent final : EventManager::BaseEvent
{
};

// Act claim refresh signal.
struct RefreshActClaimEvent final : EventManager::BaseEvent
{
};

// Asks the quest toaster to refresh (when the goals screen closes).
struct RefreshQuestClaimEvent final : EventManager::BaseEvent
{
};

// Show the claim of an act record.
struct ShowActClaimEvent final : EventManager::BaseEvent
{
    ShowActClaimEvent() = default;
    explicit ShowActClaimEvent(std::shared_ptr<ActData> actData) : m_actData(std::move(actData)) {}

    std::shared_ptr<ActData> m_actData;
};

// Asks the quest toaster to show a claimable quest.
struct ShowQuestClaimEvent final : EventManager::BaseEvent
{
    ShowQuestClaimEvent() = default;
    explicit ShowQuestClaimEvent(std::shared_ptr<QuestData> questData) : m_questData(std::move(questData)) {}

    std::shared_ptr<QuestData> m_questData;
};
} // namespace GameEvents
