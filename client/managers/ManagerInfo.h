#pragma once

// ManagerInfo: the manager info popup. Three ManagerReward pages on a carousel show the manager and its
// neighbours in the list the opener gave ("ManagerList"); the player pages through them, puts the
// centre manager on the opener's station instance ("StationID", "StationIndex"), or promotes it.
// Init info keys: "ManagerID", "StationID", "StationIndex", "ManagerChanged" (ManagerChangeCallback:
// told which manager now stands at the instance), "ManagerList" (ManagerList), "EventReward",
// "RewardReceived", "MilestoneLimitation", "RewardCloseCallback" (a callback run once the screen has
// left). Unknown keys, and keys that are not texts, are skipped.
//
// An assignment or a swap the SDK refuses runs no change callbacks; a promotion it refuses plays no
// presentation.

#include "tuning/MapsTuning.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI
{
class ScrollRect;
}
class CyclicStickyScroll;
class ManagerReward;
class RarityLookup;

class ManagerInfo final : public ScreenBase
{
public:
    static constexpr const char* MANAGER_ID = "ManagerID";
    static constexpr const char* STATION_ID = "StationID";
    static constexpr const char* STATION_INDEX = "StationIndex";
    static constexpr const char* ON_MANAGER_CHANGE = "ManagerChanged";
    static constexpr const char* EVENT_REWARD = "EventReward";
    static constexpr const char* EVENT_REWARD_RECEIVED = "RewardReceived";
    static constexpr const char* EVENT_REWARD_LIMIT = "MilestoneLimitation";
    static constexpr const char* EVENT_REWARD_CLBK = "RewardCloseCallback";
    static constexpr const char* FOREGROUND = "Foreground";
    static constexpr const char* MANAGER_LIST = "ManagerList";

    using ManagerChangeCallback = std::function<void(MapsTuning::Manager*)>;
    using ManagerList = std::vector<MapsTuning::Manager*>;

    // Bound to the centre card's assign button.
    void OnAssignManager();
    // Bound to the centre card's promote button.
    void OnLevelUp();
    // The carousel settled on the entry at the index.
    void RefreshPanels(int index);
    std::int32_t GetManagerIndex(std::int32_t index) const;
    void Close() override;
    // Shows one manager by id on the centre card.
    void Initialize(const std::string& managerID, bool unlocked);

    ManagerReward* ManagerInfoPanel() const;
    ManagerReward* NextManagerInfoPanel() const;
    ManagerReward* PrevManagerInfoPanel() const;
    MapsTuning::Manager* Manager() const { return m_Manager; }
    std::size_t ManagerChangeCount() const { return m_OnManagerChange.size(); }
    // The event-reward pairs of the last push.
    bool EventRewardReceived() const { return m_EventRewardReceived; }
    const std::optional<std::string>& EventMilestoneLimitation() const { return m_EventMilestoneLimitation; }

    // Registers the component type "ManagerInfo", its fields and the two actions.
    static void RegisterType();

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<ManagerReward> m_ManagerInfoPanel;
    Engine::WeakRef<ManagerReward> m_NextManagerInfoPanel;
    Engine::WeakRef<ManagerReward> m_PrevManagerInfoPanel;
    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::WeakRef<CyclicStickyScroll> m_CyclicStickyScroll;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void InitializeCard(ManagerReward* card, MapsTuning::Manager* manager) const;
    void RaiseManagerChange(MapsTuning::Manager* manager) const;

    std::vector<ManagerChangeCallback> m_OnManagerChange;
    MapsTuning::Manager* m_Manager = nullptr;
    bool m_EventRewardInfo = false;
    bool m_EventRewardReceived = false;
    std::optional<std::string> m_EventMilestoneLimitation;
    std::function<void()> m_EventCallback;
    std::string m_StationID;
    std::int32_t m_StationIndex = 0;
    const MapsTuning::Station* m_Station = nullptr;
    std::optional<ManagerList> m_Managers;
    std::int32_t m_ManagerIndex = 0;
    bool m_ClampListened = false;
};
