#pragma once

// GameEvents records: Production boosts, assistants and drop cards.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"

#include <functional>
#include <string>
#include <utility>

namespace GameEvents
{
// The set of active production boosts changed.
struct ActiveBoostRefreshEvent final : EventManager::BaseEvent
{
};

// An assistant was bought.
struct AssistantPurchasedEvent final : EventManager::BaseEvent
{
};

// An assistant purchase signal.
struct AssistantPurchaseEvent final : EventManager::BaseEvent
{
};

// A production boost was bought.
struct BoostPurchasedEvent final : EventManager::BaseEvent
{
    BoostPurchasedEvent() = default;
    explicit BoostPurchasedEvent(std::string boostID) : m_BoostID(std::move(boostID)) {}

    std::string m_BoostID;
};

// The drop cards were refreshed.
struct DropCardRefreshed final : EventManager::BaseEvent
{
};

// Expand or collapse a drop-card panel of the store.
struct DropCardToggled final : EventManager::BaseEvent
{
    DropCardToggled() = default;
    DropCardToggled(std::string dropCardID, bool shouldExpand)
        : m_DropCardID(std::move(dropCardID)), m_shouldExpand(shouldExpand)
    {
    }

    std::string m_DropCardID;
    bool m_shouldExpand = false;
};

// The drop-card interval timer was refreshed.
struct GoldDropTimerRefreshed final : EventManager::BaseEvent
{
};

// A production boost was activated.
struct ProdBoostActivatedEvent final : EventManager::BaseEvent
{
    ProdBoostActivatedEvent() = default;
    explicit ProdBoostActivatedEvent(std::string boostID) : m_BoostID(std::move(boostID)) {}

    std::string m_BoostID;
};

// Asks the reward info popup to show a boost.
struct ProdBoostInfoEvent final : EventManager::BaseEvent
{
    ProdBoostInfoEvent() = default;
    ProdBoostInfoEvent(std::string boostID, EventRewardInfoType infoType, std::function<void()> closeCallback)
        : m_BoostID(std::move(boostID)), m_CloseCallback(std::move(closeCallback)), m_BoostInfoType(infoType)
    {
    }

    std::string m_BoostID;
    std::function<void()> m_CloseCallback;
    EventRewardInfoType m_BoostInfoType{};
};

// Asks the player to confirm replacing an active boost (action to run on accept).
struct ReplaceBoostConfirmEvent final : EventManager::BaseEvent
{
    ReplaceBoostConfirmEvent() = default;
    explicit ReplaceBoostConfirmEvent(std::function<void()> replaceAction)
        : m_replaceAction(std::move(replaceAction))
    {
    }

    std::function<void()> m_replaceAction;
};
} // namespace GameEvents
