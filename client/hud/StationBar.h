#pragma once

// StationBar: one station of the build office's list. It shows the station's title, description and
// owned and maximum count, and one state: under construction (its newest instance), complete, locked
// behind acts (the script's "IsStationLockedWithActsForPurchase") or for sale with its next price.
// The price button buys the next instance: "CanPurchaseStation" must allow it, then
// "CommandPurchaseStation" spends the price and starts the construction; the bar raises the station,
// purchase, currency and production-rate events and tells the office the new instance's index.
//
//   bar->Initialize(stationID, [this](const std::string& id, std::int32_t index) { OnBuyStation(id, index);
//   });

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class PurchaseButton;
class ScreenIDObject;
class Station;
class UIRegister;

class StationBar final : public Engine::Behaviour
{
public:
    static constexpr const char* COMAND_PURCHASE_STATION = "CommandPurchaseStation";
    static constexpr const char* CAN_PURCHASE_STATION = "CanPurchaseStation";
    static constexpr const char* IS_STATION_LOCKED_WITH_ACTS = "IsStationLockedWithActsForPurchase";

    using BoughtCallback = std::function<void(const std::string& stationID, std::int32_t stationIndex)>;

    void Initialize(const std::string& stationID, BoughtCallback onStationBought);
    const std::string& StationID() const { return m_StationID; }

    // Button actions bound in scene data.
    void OnUnlockPressed();
    void OnConstructionPressed();
    void OnLockedWithActsPressed();

    // Registers the component type "StationBar", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescriptionLabel;
    Engine::WeakRef<Engine::UI::Text> m_UnlockProgress;
    Engine::WeakRef<PurchaseButton> m_UnlockButton;
    Engine::WeakRef<UIRegister> m_UnlockRegister;
    Engine::WeakRef<Engine::GameObject> m_IconConstructionOverlay;
    Engine::WeakRef<Engine::GameObject> m_ConstructionButton;
    Engine::WeakRef<Engine::UI::Text> m_ConstructionProgress;
    Engine::WeakRef<Engine::GameObject> m_CompleteCheck;
    Engine::WeakRef<Engine::GameObject> m_StationLockedButton;
    Engine::WeakRef<Engine::UI::Text> m_StationLockedText;
    Engine::WeakRef<ScreenIDObject> m_StationConstructionScreen;

protected:
    void Update() override;

private:
    void InitInternal();
    bool UnderConstruction() const;

    std::string m_StationID;
    BoughtCallback m_OnStationBought;
    std::int64_t m_CurrentAmount = 0;
    std::int64_t m_MaxAmount = 0;
    // The owned instance with the highest index, none when nothing is owned.
    Engine::WeakRef<Station> m_CurrentStation;
};
