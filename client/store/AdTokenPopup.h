#pragma once

// AdTokenPopup: the purchase popup of an ad-token pack (pushed with [product, ...] as every store
// popup): its name, icon and token count, and the price on its purchase button, whose purchase event
// buys the pack (after the confirm popup when "game"."ShowAdPassTokenPurchaseConfirm" is true; the
// catalog's answer decides whether it was affordable). A bought pack is told in the OK popup
// "ITEM_ADDED_TITLE"; the popup closes once the purchase has answered.

#include "store/StorePopup.h"

#include "core/Cost.h"

#include <optional>

namespace Engine::UI
{
class Image;
}
namespace QSDK
{
class JSONNode;
}
class SpriteAssetLookup;

class AdTokenPopup final : public StorePopup
{
public:
    static constexpr double THRESHOLD = 999999;

    // Bound to the purchase button's purchase event.
    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt);

    // Registers the component type "AdTokenPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::UI::Text> m_Quantity;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    std::optional<Cost> m_ProductCost;
};
