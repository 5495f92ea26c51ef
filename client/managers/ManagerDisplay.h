#pragma once

// ManagerDisplay: the manager screen of one station slot ("StationID", "StationIndex"), opened from the
// station screen's manager row and by a tap on a manager's figure ("ManagerID" too). The panel
// (ManagerPanel) shows the manager on the slot, read from the SDK at every push; the grid
// (ManagerWidgetNew) lists the player's other managers sorted for the slot's station. A card's info
// button opens manager info, whose assign puts the chosen manager on the slot (ChangeManager); a hire
// from the grid's end card fills an empty slot with the hired manager.
//
// The opener's callbacks: "ManagerChange" (StationDisplay::ManagerChangeCallback) is told the manager
// the SDK holds on the slot after a change, and the slot's manager when its power is used from the
// panel; "BoostChange" is kept for the push-back info only. A change the SDK does not hold (a refused
// assignment) runs no callback; the panel and grid show what the SDK holds. While the screen is up the
// currency header shows the manager-token counter.

#include "core/EventManager.h"
#include "hud/StationDisplay.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ManagerPanel;
class ManagerWidgetNew;
class SpriteLookup;

class ManagerDisplay final : public ScreenBase
{
public:
    static constexpr const char* MANAGER_ID_KEY = "ManagerID";

    const std::string& StationID() const { return m_StationID; }
    std::int32_t StationIndex() const { return m_StationIndex; }
    // The manager the opener named ("" when it named none).
    const std::string& ManagerID() const { return m_ManagerID; }
    MapsTuning::Manager* CurrentManager() const { return m_CurrentManager; }
    bool HasManagerChange() const { return static_cast<bool>(m_ManagerChange); }
    bool HasBoostChange() const { return static_cast<bool>(m_BoostChange); }
    ManagerWidgetNew* Widget() const;
    ManagerPanel* Panel() const;

    // The grid's select callback (manager info's assign, a hire's auto-assignment).
    void ChangeManager(MapsTuning::Manager* manager);
    // The panel's power-button callback.
    void OnBoostManager();
    // Information about the slot's manager, paging through the grid's managers; nothing on an empty slot.
    void OnInfoPressed();
    // Refills the grid, leaving out the slot's manager.
    void PopulateManagers();
    void Close() override;

    // Registers the component type "ManagerDisplay", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_PreferenceLookup;
    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<Engine::UI::Image> m_StationPreference;
    Engine::WeakRef<ManagerPanel> m_ManagerPanel;
    Engine::WeakRef<ManagerWidgetNew> m_ManagerWidget;
    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    void ShowManager();

    std::string m_StationID;
    const MapsTuning::Station* m_Station = nullptr;
    std::int32_t m_StationIndex = StationDisplay::INVALID;
    std::string m_ManagerID;
    MapsTuning::Manager* m_CurrentManager = nullptr;
    StationDisplay::ManagerChangeCallback m_ManagerChange;
    StationDisplay::BoostChangeCallback m_BoostChange;
    std::vector<MapsTuning::Manager*> m_ManagerList;
    EventManager::EventListenerHandle m_PromotedHandle;
};
