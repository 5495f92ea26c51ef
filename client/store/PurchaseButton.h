#pragma once

// PurchaseButton: the older cost button of station and upgrade bars, the hire screen and collectible
// cards. It tints its face by currency (premium or regular colour), shows the cost, and is dead for a
// cash cost the player cannot afford, unless tuning "game"."ConvertPremiumToRegular" ("IsActive")
// lets premium pay the missing cash: then a conversion button shows in its place, the direct one
// ("IsDirect": both prices) or the indirect one (the cash amount). The click fires m_OnPurchase when
// affordable; otherwise m_OnCanNotAfford when the design data binds it, else the insufficient-currency
// popup for "Premium", whose OK opens the premium section of the store.
//
//   m_UpgradeButton->Initialize(upgrade->GetCost(index), upgrade->GetConversionCost(index), "", "");
//   m_UpgradeButton->DisableButton("MAX");

#include "core/Cost.h"
#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/WeakRef.h"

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
namespace GameEvents
{
struct CurrencyUpdated;
struct PremiumUpdated;
} // namespace GameEvents
class AnimatedButton;
class ColorObject;

class PurchaseButton final : public Engine::Behaviour
{
public:
    // Reads the conversion switches of tuning; an empty description keeps the label.
    void Initialize(const Cost& cost, const std::optional<Cost>& conversionCost,
                    const std::string& overrideCostString, const std::string& overrideDescriptionLabel);
    // As above, with CanAfford of the cost already answered (a list asks Cost::CanAffordEach once).
    void Initialize(const Cost& cost, const std::optional<Cost>& conversionCost,
                    const std::string& overrideCostString, const std::string& overrideDescriptionLabel,
                    bool affordable);
    // The conversion switches as the last Initialize read them.
    bool ConversionTuningActive() const { return m_ConversionTuningActive; }
    bool ConversionTuningDirect() const { return m_ConversionTuningDirect; }
    // Shows the text as the price and makes the button dead.
    void DisableButton(const std::string& overrideString);
    Engine::Color Color() const;
    void OnPurchase();
    void OnGoToStore();
    void SetupButton();
    void SetupDirectButton(bool show);
    void SetupIndirectButton(bool show);
    void InternalInit();
    // While held, balance events only note that the button must look again; the last release looks
    // once, unless an Initialize in between has already done so. A caller that re-initialises the
    // button after raising a purchase's balances holds it around the raise: the balances of one
    // purchase are then asked about once.
    void HoldBalanceRefresh();
    void ReleaseBalanceRefresh();

    // Registers the component type "PurchaseButton", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<ColorObject> m_RegularColor;
    Engine::WeakRef<ColorObject> m_PremiumColor;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<Engine::UI::Image> m_Filling;
    Engine::WeakRef<Engine::UI::Text> m_PriceLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescriptionLabel;
    Engine::UI::ClickEvent m_OnPurchase;
    Engine::UI::ClickEvent m_OnCanNotAfford;
    Engine::WeakRef<Engine::GameObject> m_DirectConversionButton;
    Engine::WeakRef<Engine::UI::Text> m_DirectConversionRegularLabel;
    Engine::WeakRef<Engine::UI::Text> m_DirectConversionPremiumLabel;
    Engine::WeakRef<Engine::GameObject> m_IndirectConversionButton;
    Engine::WeakRef<Engine::UI::Text> m_IndirectConversionRegularLabel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Take(const Cost& cost, const std::optional<Cost>& conversionCost,
              const std::string& overrideCostString, const std::string& overrideDescriptionLabel,
              std::optional<bool> affordable);
    // InternalInit and SetupButton with CanAfford of the cost known, or asked when needed.
    void InternalInit(std::optional<bool> affordable);
    void SetupButton(std::optional<bool> affordable);
    bool Affordable(std::optional<bool>& affordable) const;
    void OnCurrency(const GameEvents::CurrencyUpdated& e);
    void OnPremium(const GameEvents::PremiumUpdated& e);

    std::optional<Cost> m_ConversionCost;
    bool m_ConversionTuningActive = false;
    bool m_ConversionTuningDirect = false;
    std::optional<std::string> m_OverrideCostString;
    bool m_OverrideDisabledState = false;
    int m_BalanceHolds = 0;
    bool m_BalanceRefreshPending = false;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    std::optional<Cost> m_Cost;
};
