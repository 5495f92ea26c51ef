#pragma once

// SpecialOfferPurchase: what the offer panel and the bundle offer popup share when they sell one
// sales offer: the premium-currency confirmation, the report of a completed purchase (the offer
// manager, analytics, the reward-opening screen, the store refresh), the reward list of a premium
// purchase built from the catalog, and the per-frame step of an offer countdown.
//
//   SpecialOfferPurchase::Confirm(product, [self](bool ok, const QSDK::JSONNode& grants) { ... });
//   SpecialOfferPurchase::Report(offerID, product, grants);          // on success
//   SpecialOfferPurchase::StepTimer(m_OfferTimer, m_TimerLabel.Get(), "SpecialOfferPanel");

#include <functional>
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
class Text;
}
namespace QSDK
{
class JSONNode;
}
class CatalogProduct;
class ITimer;

class SpecialOfferPurchase
{
public:
    using Callback = std::function<void(bool success, const QSDK::JSONNode& grants)>;

    // The confirm popup "ADPASS_TOKEN_PURCHASE_CONFIRM_TITLE" with the cost's text in its body; a yes
    // buys the product through the catalog, a no buys nothing and calls nothing.
    static void Confirm(const std::shared_ptr<CatalogProduct>& product, Callback onDone);

    // Reports a completed purchase of the offer to the offer manager and analytics (screen "Store",
    // the active event's key while in an event). A purchase without an offer id is told in a warning
    // and reported to neither, so that no other offer is marked bought.
    static void Report(const std::string& offerID, const std::shared_ptr<CatalogProduct>& product,
                       const QSDK::JSONNode& grants);

    // The item ids a premium purchase presents: the catalog item's list when "Items" is an array;
    // exactly [item id] for a "Manager" or "Collectible" item; [item id] when the list is empty.
    static std::vector<std::string> PremiumRewardList(const CatalogProduct& product);

    // The item ids a real-money purchase presents: the receipt's grants, each an item id or a grant
    // record with its "ItemID". Grants that name no item are told in a warning and the catalog's list
    // of the product (as for a premium purchase) is presented instead, so the reward screen still opens.
    static std::vector<std::string> GrantedRewardList(const QSDK::JSONNode& grants,
                                                      const CatalogProduct& product);

    // The product's reward rows under the list, one copy of the row template each (named by the reward
    // id): the child "Icon" shows the row's icon and "Container"/"Quantity" "+" and the amount, the
    // container as wide as its text. Rows already under the list stay.
    static void BuildRewardRows(Engine::Transform* list, Engine::GameObject* rowTemplate,
                                const CatalogProduct& product);

    // One frame of an offer countdown: an elapsed timer is dropped and the store asked to rebuild
    // (once); a running one writes its text to the label when that text changed.
    static void StepTimer(std::unique_ptr<ITimer>& timer, Engine::UI::Text* label);
};
