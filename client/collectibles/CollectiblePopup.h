#pragma once

// CollectiblePopup: the store's purchase popup of a collectible product (a car, customer, poster or
// mythic manager sold in the store). Pushed as every store popup is, with [product, "sale_offer", id,
// "template", name]; the store's collectible entry pushes [collectible id] instead, which is taken as
// that collectible's "product_id" product. It shows the product's name and icon, the boost the
// collectible's next level gives ("<desc id>_WITH_PCT"), its rarity and the station it works at, and
// buys it: a real-money product at once, any other after a confirmation. A purchase that succeeded
// reports the offer, presents what it granted on the reward-opening screen (exactly the product's item
// for a manager or collectible item) and refreshes the store; one that failed changes nothing.
//
//   ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/CollectiblePopup");
//   id->Show({product});            // or {std::string("Car_CometCar_Purchase")}

#include "store/StorePopup.h"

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
class CatalogItem;
class LeftRightInfoBarScript;
class SpriteAssetLookup;
class SpriteLookup;

class CollectiblePopup final : public StorePopup
{
public:
    static constexpr const char* AUDIO_CUE = "AudioCue";

    // Bound to the purchase button's purchase event.
    void OnBuy();
    void ConfirmIAPPurchase();
    void ConfirmPurchase();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& answer);
    void OnPurchaseCompletePremium(bool success, const QSDK::JSONNode& answer);

    const std::string& CollectibleID() const { return m_CollectibleID; }
    const std::string& AudioCue() const { return m_AudioCue; }

    // Registers the component type "CollectiblePopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CollectibleIconAssetLookup;
    Engine::WeakRef<SpriteLookup> m_SimpleIconLookup;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    Engine::WeakRef<Engine::UI::Image> m_DescIcon;
    Engine::WeakRef<LeftRightInfoBarScript> m_RarityBar;
    Engine::WeakRef<Engine::UI::Text> m_QuoteLabel;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    // What a purchase that succeeded does in every case: the offer reported and the store refreshed,
    // around the presentation of the rewards.
    void ReportPurchase(const QSDK::JSONNode& answer);

    std::shared_ptr<CatalogItem> m_CatalogItem;
    std::string m_CollectibleID;
    std::string m_CollectibleType;
    std::string m_CollectibleCatagory;
    std::string m_AudioCue;
};
