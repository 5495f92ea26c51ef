#pragma once

// AssistantsPopup: the purchase popup an assistant tile opens (pushed with [product, ...] as every
// store popup): the assistant's store icon, name, quote, status effect and location, description and
// price. Its buy control asks for confirmation (a real-money product goes straight to the purchase);
// a purchase that succeeded refreshes the store, is announced as the assistant panels announce it and
// closes the popup. A purchase that failed announces nothing and keeps the popup, with a log line.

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

class AssistantsPopup final : public StorePopup
{
public:
    // Bound to the purchase button's purchase event.
    void OnBuy();
    void ConfirmPurchase();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt);

    // Registers the component type "AssistantsPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    Engine::WeakRef<Engine::UI::Text> m_StatusLabel;
    Engine::WeakRef<Engine::UI::Text> m_MapLabel;
    Engine::WeakRef<Engine::UI::Text> m_QuoteLabel;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
};
