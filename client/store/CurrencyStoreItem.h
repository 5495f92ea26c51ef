#pragma once

// CurrencyStoreItem: a cash pack of the older store: its name, the cash of its hours at the current
// production rate, the hours ("4hr"), its icon and its price tag. Buying asks for confirmation when
// tuning "game"."ShowCurrencyPurchaseConfirm" says so; a premium price the player cannot pay shows the
// insufficient-currency popup. A granted pack presents the cash the purchase answer granted.
//
//   item->Initialize(ProductID("cash_small"));         // the scene binds the button to OnBuy

#include "core/Cost.h"
#include "store/ProductID.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QSDK
{
class JSONNode;
}
class CatalogProduct;
class PriceTag;
class SpriteAssetLookup;

class CurrencyStoreItem final : public Engine::Behaviour
{
public:
    void Initialize(const ProductID& id);
    void OnBuy();
    void OnPurchaseConfirmed(bool choice);
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& answer);
    // Raises GameEvents::GoToStoreLink with the premium section.
    void OnGoToStore();
    double GetCurrencyRateByHour(float totalHours) const;
    std::int64_t Hours() const { return m_Hours; }

    // Registers the component type "CurrencyStoreItem", its fields and OnBuy as an event method.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_AmountLabel;
    Engine::WeakRef<Engine::UI::Text> m_HoursLabel;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<SpriteAssetLookup> m_CurrencyIcons;
    Engine::WeakRef<PriceTag> m_PriceTag;

private:
    void Buy();

    std::shared_ptr<CatalogProduct> m_Product;
    std::int64_t m_Hours = 1;
    std::optional<Cost> m_Cost;
};
