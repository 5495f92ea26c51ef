#pragma once

// ConsumablesPopup: the purchase popup of one production boost (pushed with [product, ...] as every
// store popup): "BOOST_NAME" with the multiplier, the boost type's description and icon, and the price.
// Buy, when affordable, buys one unit through the boost service and tells "ITEM_ADDED_TITLE" only once
// the purchase answered success ("PURCHASE_FAILED_TITLE" otherwise); when the player lacks the cost,
// the insufficient-premium popup offers the store's premium section.

#include "store/StorePopup.h"

namespace Engine::UI
{
class Image;
}

class ConsumablesPopup final : public StorePopup
{
public:
    // Bound to the purchase button's purchase event.
    void OnBuy();
    void OnGoToStore();
    void OnInfoPressed();

    // Registers the component type "ConsumablesPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::UI::Text> m_Desc;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    std::string BoostID() const;
};
