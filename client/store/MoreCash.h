#pragma once

// MoreCash: the popup shown when the player cannot pay a station upgrade's cash price
// (ScreenManager::ShowInsufficientCurrencyForStationUpgrade, init info [upgrade, station index]). It
// offers the missing cash for premium in two sizes: just enough (the upgrade's price at the station's
// level, for its conversion price) and the great deal (that cash times "GreatDealMultiplier", for the
// premium times both multipliers of tuning "game"."ConvertPremiumToRegular"). Choosing an offer the
// player cannot pay closes the popup and then shows the insufficient-currency popup for "Premium",
// whose OK opens the premium section of the store; otherwise the backend converts
// ("CanConvertPremiumToRegularForStationUpgrade", then "CommandConvertPremiumToRegularForStationUpgrade")
// and the rewards are shown only when its answer holds the currencies. The popup closes in every case.

#include "core/Cost.h"
#include "ui/ScreenBase.h"

#include <optional>
#include <string>

namespace Engine::UI
{
class Text;
}

class MoreCash final : public ScreenBase
{
public:
    static constexpr const char* CAN_CONVERT = "CanConvertPremiumToRegularForStationUpgrade";
    static constexpr const char* CONVERT = "CommandConvertPremiumToRegularForStationUpgrade";

    void OnJustEnoughClicked();
    void OnGreatDealClicked();
    // Closes the active screen when there is one, then raises GameEvents::GoToStoreLink with the premium
    // section.
    static void OnGoToStore();

    const std::optional<Cost>& JustEnoughCash() const { return m_JustEnoughCash; }
    const std::optional<Cost>& GreatDealCash() const { return m_GreatDealCash; }
    const std::optional<Cost>& JustEnoughPremium() const { return m_JustEnoughPremium; }
    const std::optional<Cost>& GreatDealPremium() const { return m_GreatDealPremium; }

    // Registers the component type "MoreCash", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_justEnoughCashLabel;
    Engine::WeakRef<Engine::UI::Text> m_greatDealCashLabel;
    Engine::WeakRef<Engine::UI::Text> m_justEnoughCostLabel;
    Engine::WeakRef<Engine::UI::Text> m_greatDealCostLabel;
    Engine::WeakRef<Engine::UI::Text> m_greatDealCostWithDiscountLabel;
    Engine::WeakRef<Engine::UI::Text> m_greatDealMultiplierLabel;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void Choose(bool greatDeal);

    std::optional<Cost> m_JustEnoughCash;
    std::optional<Cost> m_GreatDealCash;
    std::optional<Cost> m_JustEnoughPremium;
    std::optional<Cost> m_GreatDealPremium;
    double m_DiscountMultiplier = 0.0;
    double m_GreatDealMultiplier = 0.0;
    bool m_GoToPremiumStore = false;
    // The upgrade by its ids: the record itself belongs to the map's tuning, which a map switch replaces.
    std::string m_StationID;
    std::string m_UpgradeID;
    int m_StationIndex = 0;
};
