#pragma once

// AssistantItem: the assistant tile of the store grid: the assistant's store icon, its name and the
// price on its purchase button; a click opens its purchase popup (StoreItem's OnClick, the popup
// AssistantsPopup). A tile whose registry element waits for its dynamic keys registers under the
// assistant type it sells ("Store/Assistant/Banker").

#include "store/StoreItem.h"

namespace Engine
{
class Sprite;
}

class AssistantItem final : public StoreItem
{
public:
    static constexpr const char* STORE_ICON_SUFFIX = "_StoreIcon";

    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;

    // The sprite the lookup holds for the item id followed by "_StoreIcon", else for the item id; null
    // when it holds neither (or there is no lookup).
    static Engine::Sprite* StoreIcon(SpriteAssetLookup* lookup, const std::string& itemID);

    // Registers the component type "AssistantItem" and the fields of its base.
    static void RegisterType();
};
