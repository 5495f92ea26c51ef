#pragma once

// AssistantPanel: the product panel that sells an assistant inside another screen (the offline
// earnings screen's Banker panel). It shows the product's name, description and price, or, while the
// product's item is held for a limited time ("inventory_has_item_data" "item_time_remaining" above 0),
// that countdown with its button off. Its buy control asks for confirmation of a premium price it can
// pay, offers the store's premium section for one it cannot, and buys through Catalog::Purchase.
//
// Only a purchase that succeeded is announced (GameEvents::AssistantPurchasedEvent, the currencies, the
// production rate and the analytics of a premium purchase); a failed one logs and changes nothing, so
// no screen refreshes as if the assistant were owned.
//
// The owning screen writes its own countdown with SetTimer and its owned look with SetOwned.

#include "core/ServerTimer.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
namespace QSDK
{
class JSONNode;
}
class AnimatedButton;
class CatalogProduct;
class PriceTag;

class AssistantPanel final : public Engine::Behaviour
{
public:
    static constexpr const char* INVENTORY_HAS_ITEM_DATA = "inventory_has_item_data";

    void Initialize(const std::shared_ptr<CatalogProduct>& product);
    void SetIAPPurchaseState();
    void OnBuy();
    void ConfirmPurchase();
    void OnGoToStore();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt);
    // What every seller of an assistant announces after a purchase that succeeded: the purchase, the
    // balances fetched again, the production rate, and a premium purchase to analytics.
    static void AnnouncePurchase(const CatalogProduct& product, const QSDK::JSONNode& receipt);
    void SetOwned(bool owned, bool has_expiry);
    void SetTimer(const std::string& timer_str);
    void OnIAPSystemInitialized();

    const std::shared_ptr<CatalogProduct>& GetProduct() const { return m_Product; }
    bool HasLimitedTimer() const { return m_limitedTimer.has_value(); }
    // The per-frame step: the timed ownership's countdown; once it ends, the price again.
    void OnFrame();

    // Registers the component type "AssistantPanel", its fields and its button methods.
    static void RegisterType();

protected:
    void Update() override { OnFrame(); }

private:
    static void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text);
    void SetPanelInteractive(bool interactive);
    void SetPriceText(const std::string& text);

    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    Engine::WeakRef<PriceTag> m_PriceTag;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<Engine::UI::Text> m_LimitedTimerLabel;
    Engine::WeakRef<Engine::GameObject> m_Banner;
    Engine::WeakRef<Engine::UI::Text> m_BannerText;
    Engine::WeakRef<Engine::GameObject> m_MarketGuruBG;
    Engine::WeakRef<Engine::GameObject> m_AdPassBG;
    Engine::WeakRef<Engine::GameObject> m_BankerBG;
    Engine::WeakRef<AnimatedButton> m_PanelButton;
    std::shared_ptr<CatalogProduct> m_Product;
    std::optional<ServerTimer> m_limitedTimer;
    std::string m_limitedTimeStr;
};
