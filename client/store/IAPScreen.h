#pragma once

// IAPScreen: the real-money offer screen. It shows one sales offer: the product's name, description
// and price, a header (the offer's countdown while it has time left, else its "HeaderText"), a deal
// tag, a sale badge, and either the item's icon (an inventory product) or one row per reward.
//
// Pushed with the init info [offer id, CatalogProduct] and optionally [context, triggering screen id,
// trigger list (std::vector<std::string>)]; items of another kind read as none.
//
// Buying goes through the catalog. A real-money product waits for the platform store with the screen
// open; an affordable in-game product is bought and the screen closes; a product short of premium
// remembers the offer, closes the screen and opens the store at the premium section. A successful
// purchase marks the offer bought, reports it and presents what it gave (a single assistant is
// announced by the assistants' own screens instead). On closing, the screen that triggered the offer
// is shown again unless the player left for the store.
//
// Tuning: "catalog"."Items".<item id> ("Type", "Name", "DescriptionAlt", "Items") and
// "sales_offers"."Offers".<offer id> ("HeaderText", "DealTag", "SaleMedallion").

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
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
class ITimer;
class SaleMedallion;
class ScreenIDObject;
class SpriteAssetLookup;
class StoreRewardItem;

class IAPScreen : public ScreenBase
{
public:
    // The text of a "HeaderText" or "DealTag": a text id's localized text, or [format id, argument, ...]
    // with the format localized and each argument filling {0} in turn; "" for anything else.
    static std::string FormattedText(const QSDK::JSONNode& value);
    // What a purchase of the product presents: the item's "Items" list; for a manager or collectible
    // the item id alone; the item id alone when the list is missing or empty.
    static std::vector<std::string> RewardList(const CatalogProduct& product);

    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& answer);

    const std::string& OfferID() const { return m_SAOID; }
    bool LeftForStore() const { return m_ToStore; }

    // Registers the component type "IAPScreen", its fields, and OnBuy and Close as event methods.
    static void RegisterType();

protected:
    void Update() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void ReadInitInfo(const ScreenInitInfo& info);
    void ShowItem(const QSDK::JSONNode& item);
    void ShowRewards(const std::string& itemType);
    void ShowHeader(const QSDK::JSONNode& offer);
    void ShowDealTag(const QSDK::JSONNode& offer);
    void ShowSaleMedallion(const QSDK::JSONNode& offer);
    void DestroyRows();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_HeaderLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescriptionLabel;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::Transform> m_RewardList;
    Engine::WeakRef<Engine::UI::Text> m_PriceLabel;
    Engine::WeakRef<Engine::GameObject> m_DealTag;
    Engine::WeakRef<Engine::UI::Text> m_DealText;
    Engine::WeakRef<StoreRewardItem> m_RewardPrefab;
    Engine::WeakRef<SaleMedallion> m_SaleMedallion;

    std::shared_ptr<CatalogProduct> m_Product;
    std::unique_ptr<ITimer> m_Timer;
    std::string m_TimerTextString;
    std::string m_TimerShown;
    std::string m_SAOID;
    std::string m_Context;
    Engine::WeakRef<ScreenIDObject> m_ScreenObjectID;
    std::vector<std::string> m_ScreenTrigger;
    bool m_ToStore = false;
    bool m_Purchasing = false;
};
