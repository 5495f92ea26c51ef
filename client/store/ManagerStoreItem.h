#pragma once

// ManagerStoreItem: a list entry that sells one manager product directly (not a store item kind): the
// portrait of the current map's manager the product's catalog item names first, the product's name and
// its price. Buy purchases it when it is real money or affordable; a premium cost the player lacks
// offers the premium store, any other does nothing. A purchase that succeeded pushes the "manager
// purchased" popup with [manager id] and announces the manager as new on the current map.
//
//   item->Initialize(ProductID("Manager_mgr_ava"));     // a list binds the entry to a product first

#include "store/ProductID.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>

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
class ScreenIDObject;
class SpriteLookup;

class ManagerStoreItem final : public Engine::Behaviour
{
public:
    void Initialize(const ProductID& id);
    // Bound to the entry's buy button.
    void OnBuy();
    void OnGoToStore();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt);

    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }
    // The manager the product sells: the first id of its catalog item's "Items" ("" when none).
    std::string ManagerID() const;

    // Registers the component type "ManagerStoreItem", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_ManagerPurchasedScreenId;
    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<PriceTag> m_PriceTag;

private:
    std::shared_ptr<CatalogProduct> m_Product;
};
