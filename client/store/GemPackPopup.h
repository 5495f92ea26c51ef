#pragma once

// GemPackPopup: the purchase popup of a premium pack (pushed with [product, ...] as every store popup):
// its name, its "Premium" amount and icon, and the price on its purchase button, whose purchase event
// buys the pack. A granted pack presents its amounts and, when the popup sells a sales offer (its
// "sale_offer"), marks that offer bought and reports it; the popup then closes whatever the outcome.

#include "store/StorePopup.h"

namespace Engine::UI
{
class Image;
}
namespace QSDK
{
class JSONNode;
}
class SpriteAssetLookup;

class GemPackPopup final : public StorePopup
{
public:
    // Bound to the purchase button's purchase event.
    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& answer);

    // Registers the component type "GemPackPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_AmountLabel;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
};
