#pragma once

// StationPopup: the purchase popup of a product whose gift the reward-opening screen presents (pushed
// with [product, ...] as every store popup): the product's name, description and icon (by catalog item
// id). Buy goes straight to the purchase for real money and through a confirmation otherwise. Every
// answer refreshes the currencies and the production rate; a success presents the product's items (a
// manager or collectible item exactly itself) and the popup stays open.

#include "store/StorePopup.h"

#include <string>
#include <vector>

namespace Engine::UI
{
class Image;
}
namespace QSDK
{
class JSONNode;
}
class SpriteLookup;

class StationPopup final : public StorePopup
{
public:
    // Bound to the purchase button's purchase event.
    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt) override;

    // What a bought product presents: the catalog item's "Items" list; a "Manager" or "Collectible"
    // item exactly itself; otherwise, for no list or an empty one, the item itself (none without an id).
    static std::vector<std::string> RewardList(const CatalogProduct& product);
    // The currency events (every amount fetched) and the production rate, after any answer.
    static void RefreshCurrencyAndRate();

    // Registers the component type "StationPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_StationIconLookup;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
};
