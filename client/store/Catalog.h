#pragma once

// Catalog: every priced thing of the game, from tuning "catalog" ("Products": product id -> product,
// "Items": item id -> item), and the one way to buy it. A product paid with real money goes to the
// platform store through IAPManager; any other is bought with the script command
// "CommandPurchaseProduct". The catalog checks neither affordability nor confirmation: callers ask
// CanAfford (or leave it to the purchase buttons), confirm where they want to, and after a successful
// answer raise the currency events and present the rewards themselves.
//
//   Catalog::Purchase(ProductID("cash_pack_1"),
//                     [](bool success, const QSDK::JSONNode& answer) { if (success) ... });
//
// Products are built on first request and kept for as long as the engine runtime lives (the app's
// whole run), so a record keeps the tuning and the language of its first use; an id that tuning lacks
// still gives (and keeps) a record, built from nothing, with an error line. Items are built anew on
// every GetItem. Main thread only.

#include "store/ProductID.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QSDK
{
class JSONNode;
class QSDKObject;
} // namespace QSDK
class CatalogItem;
class CatalogProduct;
class ICatalogProduct;

class Catalog
{
public:
    // (success, answer): the script's answer to "CommandPurchaseProduct", or the backend's grant list
    // of a real-money purchase.
    using PurchaseCallback = std::function<void(bool success, const QSDK::JSONNode& answer)>;

    static constexpr const char* GET_CATALOG_MANAGER = "get_catalog_manager";
    static constexpr const char* PURCHASE_PRODUCT = "CommandPurchaseProduct";
    static constexpr const char* CATALOG = "catalog";
    static constexpr const char* PRODUCTS = "Products";
    static constexpr const char* ITEMS = "Items";
    static constexpr const char* CURRENCY = "Currency";
    static constexpr const char* INVENTORY = "Inventory";
    static constexpr const char* BUNDLE = "Bundle";

    Catalog() = delete;

    // An empty step of the boot order: records are built on demand.
    static void Initialise() {}

    static QSDK::JSONNode ProductsData();
    static QSDK::JSONNode ItemsData();
    static QSDK::QSDKObject CatalogManager();

    // The kept record of the bare id, built on the first request.
    static std::shared_ptr<CatalogProduct> GetProduct(const ProductID& id);
    // One record per key of "Products", in key order.
    static std::vector<std::shared_ptr<CatalogProduct>> GetProducts();
    // The product named by the product's "CrossOutProductID", or null when that is empty.
    static std::shared_ptr<CatalogProduct> GetCrossOutProduct(const ProductID& id);
    // The first product, in key order, whose item's name id is nameID; null when none.
    static std::shared_ptr<CatalogProduct> GetProductWithNameID(const std::string& nameID);
    // A new record of "Items".<itemID> (built from nothing when tuning lacks it).
    static std::shared_ptr<CatalogItem> GetItem(const std::string& itemID);

    // Buys the product: an inactive one is refused with the error "Cannot purchase product, not
    // active: <id>" and the callback is not called; a real-money one goes to
    // IAPManager::InitiatePurchase, which answers later; any other is bought at once with
    // "CommandPurchaseProduct"(bare id): success is the answer's "success" (true when absent), and an
    // answer that is not a node (the script failed) is a failure.
    static void Purchase(const ProductID& id, PurchaseCallback callback);
    static void Purchase(const std::shared_ptr<ICatalogProduct>& product, PurchaseCallback callback);

    // Logs a problem of the catalog's tuning as an error, once per runtime for the same text.
    static void ReportOnce(const std::string& problem);
};
