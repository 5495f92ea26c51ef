#pragma once

// NewPurchaseButton: the purchase button of store entries, offer panels and product popups. It shows
// the price of a product or a cost, takes the face of the currency ("Button_IAP", "Button_Premium",
// "Button_Franchise", "Button_Cash", or the keys set in its design data) or the can't-afford face, and
// lets the click through (m_OnPurchase) only when the purchase can go ahead: always for a real-money
// product (the store decides), for a cost only when it is affordable. Otherwise the click fires
// m_OnCanNotAfford when the design data binds it, else shows the insufficient-currency popup for
// "Premium", whose OK opens the premium section of the store. It buys nothing itself: the screen that
// owns it buys when m_OnPurchase fires.
//
//   m_PurchaseButton->Initialize(product, "");      // waits for the store when it must
//   m_PurchaseButton->Initialize(cost, "");
//
// While enabled it redraws on every balance change (CurrencyUpdated, PremiumUpdated, FranchiseUpdated).

#include "core/Cost.h"
#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct CurrencyUpdated;
struct FranchiseUpdated;
struct IAPSystemInitialized;
struct PremiumUpdated;
} // namespace GameEvents
class AnimatedButton;
class CatalogProduct;
class SpriteLookup;

class NewPurchaseButton final : public Engine::Behaviour
{
public:
    static constexpr const char* BUTTON_IAP = "Button_IAP";
    static constexpr const char* BUTTON_PREMIUM = "Button_Premium";
    static constexpr const char* BUTTON_FRANCHISE = "Button_Franchise";
    static constexpr const char* BUTTON_CASH = "Button_Cash";
    static constexpr const char* BUTTON_CAN_NOT_AFFORD = "Button_CanNotAfford";

    // Without an override text, a real-money product before the store is ready shows the IAP face and
    // the loading indicator until GameEvents::IAPSystemInitialized; otherwise the product's current
    // cost is shown.
    void Initialize(const std::shared_ptr<CatalogProduct>& product, const std::string& overrideCostString);
    // The product is left as it was.
    void Initialize(const Cost& cost, const std::string& overrideCostString);
    // Redraws the price and the face.
    void InternalInit();
    // The currency's face sprite key for the cost.
    std::string ButtonImageKey() const;
    Engine::Sprite* ButtonImage() const;
    // Bound to the button's click.
    void OnPurchase();
    // Raises GameEvents::GoToStoreLink with the premium section.
    void OnGoToStore();

    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }
    const std::optional<Cost>& GetCost() const { return m_Cost; }

    // Registers the component type "NewPurchaseButton", its fields and its event methods.
    static void RegisterType();

    bool m_ShowCanNotAfford = true;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<Engine::UI::Image> m_Filling;
    Engine::WeakRef<Engine::UI::Text> m_PriceLabel;
    Engine::WeakRef<Engine::GameObject> m_Loading;
    Engine::UI::ClickEvent m_OnPurchase;
    Engine::UI::ClickEvent m_OnCanNotAfford;
    Engine::WeakRef<SpriteLookup> m_ButtonLookup;
    std::string m_IAPButton;
    std::string m_PremiumButton;
    std::string m_FranchiseButton;
    std::string m_CashButton;
    std::string m_CanNotAffordButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnIAPSystemInitialized(const GameEvents::IAPSystemInitialized& e);
    void OnCurrency(const GameEvents::CurrencyUpdated& e);
    void OnPremium(const GameEvents::PremiumUpdated& e);
    void OnFranchise(const GameEvents::FranchiseUpdated& e);
    void SetFace(const std::string& key);
    static std::string KeyOr(const std::string& key, const char* builtIn);

    std::shared_ptr<CatalogProduct> m_Product;
    std::optional<std::string> m_OverrideCostString;
    std::optional<Cost> m_Cost;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    EventManager::EventListenerHandle m_StoreHandle;
};
