#pragma once

// StoreManagerPopup: the purchase popup of a manager product (pushed with [product, ...] as every
// store popup): the portrait and title of the current map's manager the product's item names first,
// and its description, or for a manager sold as a collectible the collectible's description with the
// power's multiplier ("1.50x"). Buy goes straight to the purchase for real money and through a
// confirmation otherwise; whatever the answer, the currencies and the production rate are refreshed
// and the popup closes.

#include "store/StorePopup.h"

#include "qsdk/JSONNode.h"

#include <memory>
#include <string>

namespace Engine::UI
{
class Image;
}
class SpriteLookup;

class StoreManagerPopup final : public StorePopup
{
public:
    // Bound to the purchase button's purchase event.
    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt) override;

    const std::string& ManagerItemID() const { return m_ManagerID; }

    // Registers the component type "StoreManagerPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_ManagerIconLookup;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    // The manager's id on the current map (looked up at use: a map reload frees its records).
    std::string m_ManagerKey;
    std::string m_ManagerID;
    QSDK::JSONNode m_CollectibleTuning;
};
