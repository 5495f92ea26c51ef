#pragma once

// GameEvents records: Screens, tool tips, HUD menu buttons, reward toasters, stat displays and UI
// interactions. Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"
#include "qsdk/JSONNode.h"

#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace GameEvents
{
// A tutorial asks the HUD menu buttons whether the menu is open.
struct CheckMenuButtonsStateEvent final : EventManager::BaseEvent
{
};

// A screen being pushed asks the HUD menu buttons to collapse.
struct CollapseMenuButton final : EventManager::BaseEvent
{
};

// Count and total for the commercial stat display (built without arguments; both stay 0).
struct CommercialStatUpdated final : EventManager::BaseEvent
{
    int m_Count = 0;
    int m_Total = 0;
};

// Count for the community stat display (built without arguments; it stays 0).
struct CommunityStatUpdated final : EventManager::BaseEvent
{
    int m_Count = 0;
};

// Hide the tool tip shown.
struct HideToolTip final : EventManager::BaseEvent
{
};

// Count and total for the residential stat display (built without arguments; both stay 0).
struct ResidentialStatUpdated final : EventManager::BaseEvent
{
    int m_Count = 0;
    int m_Total = 0;
};

// The HUD menu buttons answer whether the menu is open.
struct ReturnMenuButtonsStateEvent final : EventManager::BaseEvent
{
    ReturnMenuButtonsStateEvent() = default;
    explicit ReturnMenuButtonsStateEvent(bool isOpen) : m_IsOpen(isOpen) {}

    bool m_IsOpen = false;
};

// A screen finished popping; raised on the name of the screen's id object.
struct ScreenPop final : EventManager::BaseEvent
{
    ScreenPop() = default;
    explicit ScreenPop(Engine::WeakRef<ScreenIDObject> screenID) : m_ScreenID(std::move(screenID)) {}

    Engine::WeakRef<ScreenIDObject> m_ScreenID;
};

// A screen finished pushing; raised on the name of the screen's id object.
struct ScreenPush final : EventManager::BaseEvent
{
    ScreenPush() = default;
    explicit ScreenPush(Engine::WeakRef<ScreenIDObject> screenID) : m_ScreenID(std::move(screenID)) {}

    Engine::WeakRef<ScreenIDObject> m_ScreenID;
};

// Asks the reward toaster to show granted rewards.
struct ShowRewardsEvent final : EventManager::BaseEvent
{
    ShowRewardsEvent() = default;
    ShowRewardsEvent(QSDK::JSONNode rewards, bool isSimple)
        : m_IsSimple(isSimple), m_Rewards(std::move(rewards))
    {
    }
    ShowRewardsEvent(std::unordered_map<std::string, double> rewardAmounts, bool isSimple)
        : m_IsSimple(isSimple), m_RewardAmounts(std::move(rewardAmounts))
    {
    }
    // Whole amounts are copied into a new map of double amounts; the source is not kept.
    ShowRewardsEvent(const std::unordered_map<std::string, std::int64_t>& rewardAmounts, bool isSimple)
        : m_IsSimple(isSimple)
    {
        m_RewardAmounts.reserve(rewardAmounts.size());
        for (const auto& [currency, amount] : rewardAmounts)
        {
            m_RewardAmounts.emplace(currency, static_cast<double>(amount));
        }
    }

    bool m_IsSimple = false;
    QSDK::JSONNode m_Rewards;
    std::unordered_map<std::string, double> m_RewardAmounts;
};

// Show a tool tip at a UI element.
struct ShowToolTip final : EventManager::BaseEvent
{
    ShowToolTip() = default;
    ShowToolTip(std::string toolTipID, Engine::WeakRef<Engine::Transform> toolTipRT)
        : m_ToolTipID(std::move(toolTipID)), m_ToolTipRT(std::move(toolTipRT))
    {
    }

    std::string m_ToolTipID;
    Engine::WeakRef<Engine::Transform> m_ToolTipRT;
};

// Refresh of the map selection.
struct TheaterSelectRefresh final : EventManager::BaseEvent
{
};

// A user-interface interaction to report to analytics (one of the key constants).
struct UIInteractionEvent final : EventManager::BaseEvent
{
    // The keys raisers pass as the event key.
    static constexpr std::string_view VIEW_COLLECTIBLES_CARS = "view-collectibles-cars";
    static constexpr std::string_view VIEW_COLLECTIBLES_MYTHIC = "view-collectibles-mythic";
    static constexpr std::string_view VIEW_COLLECTIBLES_MAIN_POSTERS = "view-collectibles-main-posters";
    static constexpr std::string_view VIEW_COLLECTIBLES_EVENT_POSTERS = "view-collectibles-event-posters:";
    static constexpr std::string_view VIEW_STATS_OVERALL = "view-stats-overall";
    static constexpr std::string_view VIEW_STATS_STATIONS = "view-stats-stations";
    static constexpr std::string_view VIEW_THEATRES = "view-theatres";
    static constexpr std::string_view VIEW_MANAGERS_ASSIGNED = "view-managers-assigned";
    static constexpr std::string_view VIEW_MANAGERS_UNASSIGNED = "view-managers-unassigned";
    static constexpr std::string_view VIEW_OFFICE_BUILD = "view-office-build";
    static constexpr std::string_view VIEW_OPTIONS = "view-options";
    static constexpr std::string_view VIEW_STORE = "view-store";
    static constexpr std::string_view VIEW_ACTS = "view-acts";
    static constexpr std::string_view VIEW_ACHIEVEMENTS = "view-achievements";
    static constexpr std::string_view VIEW_BOOSTS = "view-boosts";
    static constexpr std::string_view CLICK_FRANCHISE_GOLD = "click-franchise-gold";
    static constexpr std::string_view CLICK_SPECIAL_OFFER = "click-special-offer";
    static constexpr std::string_view CLICK_HUD_REEL = "click-hud-reel";
    static constexpr std::string_view CLICK_HUD_REEL_ITEMS = "click-hud-reel-items";
    static constexpr std::string_view CLICK_HUD_REEL_THEATRES = "click-hud-reel-theatres";
    static constexpr std::string_view CLICK_HUD_REEL_COLLECTIBLES = "click-hud-reel-collectibles";
    static constexpr std::string_view CLICK_HUD_REEL_EVENTS = "click-hud-reel-events";
    static constexpr std::string_view CLICK_HUD_MANAGER = "click-hud-manager";
    static constexpr std::string_view CLICK_HUD_BUILD = "click-hud-build";
    static constexpr std::string_view CLICK_HUD_TASKS = "click-hud-tasks";
    static constexpr std::string_view CLICK_HUD_TAPJOY = "click-hud-tapjoy";
    static constexpr std::string_view CLICK_HUD_STATS = "click-hud-stats";
    static constexpr std::string_view CLICK_HUD_EVENT = "click-hud-event";
    static constexpr std::string_view CLICK_INFO = "click-info";

    UIInteractionEvent() = default;
    explicit UIInteractionEvent(std::string_view eventKey) : m_EventKey(eventKey) {}

    std::string m_EventKey;
};
} // namespace GameEvents
