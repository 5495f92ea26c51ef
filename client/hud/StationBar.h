#pragma once

// StationBar: one station of the build office's list. It shows the station's title, description, icon
// (the current map's station icons), tag icons and owned and maximum count, and one state: under
// construction (its newest instance), complete, store only (a free station of an event map, bought in
// the store), locked behind acts (the script's "IsStationLockedWithActsForPurchase") or for sale with
// its next price. Header and frame take the tint of the state.
// The price button buys the next instance: "CanPurchaseStation" must allow it, then
// "CommandPurchaseStation" spends the price and starts the construction; the bar raises the station,
// purchase, currency and production-rate events and tells the office the new instance's index. The
// price button and the construction button take the station id as their register's dynamic key, so each
// bar's buttons are found at paths of their own ("ManagersOffice/Buy/<id>",
// "ManagersOffice/Construction/<id>").
//
//   bar->Initialize(stationID, [this](const std::string& id, std::int32_t index) { OnBuyStation(id, index);
//   });
//   StationBar::InitializeEach(bars, stationIDs, onBought);   // a whole list: one question per kind

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ColorObject;
class MapStationIconsLookup;
class PurchaseButton;
class SpriteAssetLookup;
class SpriteLookup;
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

    static constexpr const char* IS_STATION_LOCKED_WITH_ACTS_EACH = "IsStationLockedWithActsForPurchaseEach";

    void Initialize(const std::string& stationID, BoughtCallback onStationBought);
    // Initialize of each bar with the station id at its position (the shorter list decides), showing
    // what Initialize shows, with one script question for all the act locks and one for all the prices
    // ("IsStationLockedWithActsForPurchaseEach", "has_currency_each").
    static void InitializeEach(const std::vector<StationBar*>& bars,
                               const std::vector<std::string>& stationIDs,
                               const BoughtCallback& onStationBought);
    const std::string& StationID() const { return m_StationID; }

    // Button actions bound in scene data.
    void OnUnlockPressed();
    void OnConstructionPressed();
    void OnLockedWithActsPressed();
    void OnStoreLinkPressed();

    // Registers the component type "StationBar", its fields and its button methods.
    static void RegisterType();

    // Per-map station icons; without them, the map loader's.
    Engine::WeakRef<MapStationIconsLookup> m_MapStationIcons;
    // Icon per station tag.
    Engine::WeakRef<SpriteLookup> m_PreferenceIcons;
    Engine::WeakRef<Engine::UI::Image> m_HeaderBacking;
    Engine::WeakRef<Engine::UI::Image> m_Frame;
    Engine::WeakRef<ColorObject> m_HeaderColor;
    Engine::WeakRef<ColorObject> m_StoreColor;
    Engine::WeakRef<ColorObject> m_HeaderConstructionColor;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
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
    Engine::WeakRef<Engine::GameObject> m_StoreLinkButton;
    // Tag icons, in order.
    std::vector<Engine::WeakRef<Engine::UI::Image>> m_Icons;
    Engine::WeakRef<ScreenIDObject> m_StationConstructionScreen;

protected:
    void Update() override;

private:
    // A refresh between its two halves: the state is chosen except for the act lock, whose question
    // the refreshes of a list ask together.
    struct Refresh;

    void InitInternal();
    // The bars' refreshes; with more than one bar the script questions are asked once for all.
    static void RefreshEach(const std::vector<StationBar*>& bars);
    // Shows everything up to the act lock; false (nothing more to do) without the station's record.
    bool BeginRefresh(Refresh& refresh);
    // Shows the act lock or the price (affordable: the known answer of its CanAfford), then the tags.
    void FinishRefresh(const Refresh& refresh, std::optional<bool> affordable);
    bool UnderConstruction() const;
    void Tint(const Engine::WeakRef<ColorObject>& colour);
    void ShowIcons(const std::vector<std::string>& tags);

    std::string m_StationID;
    BoughtCallback m_OnStationBought;
    std::int64_t m_CurrentAmount = 0;
    std::int64_t m_MaxAmount = 0;
    // Acts still to complete, while the bar shows the act lock.
    std::int64_t m_ActsToUnlock = 0;
    // The current map's icons, taken at every Initialize.
    SpriteAssetLookup* m_StationIcons = nullptr;
    // The owned instance with the highest index, none when nothing is owned.
    Engine::WeakRef<Station> m_CurrentStation;
};
