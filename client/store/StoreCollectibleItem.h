#pragma once

// StoreCollectibleItem: the store entry of a purchasable collectible. It shows the collectible's
// catalog product and opens the collectible's own purchase popup with [collectible id].
//
//   item->Initialize("ufo_customer", collectibleTuning);     // its "product_id" names the product

#include "store/StoreItem.h"

#include <string>

namespace QSDK
{
class JSONNode;
}

class StoreCollectibleItem final : public StoreItem
{
public:
    void Initialize(const std::string& itemId, const QSDK::JSONNode& itemTuning);
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;
    void OnClick() override;

    const std::string& CollectibleID() const { return m_CollectibleID; }

    // Registers the component type "StoreCollectibleItem" and its fields.
    static void RegisterType();

private:
    std::string m_CollectibleID;
};
