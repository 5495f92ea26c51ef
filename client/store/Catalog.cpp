/*
 * Gives access to the catalog tuning and is the entry point for purchases. Products are built on
 * first request and kept in a cache shared by the whole runtime, so one id yields one shared
 * object; items are built anew for each request. Purchase sends real-money products to IAPManager
 * and settles the others with a script call, and both routes report through the same callback.
 */
#include "store/Catalog.h"

#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/IAPManager.h"

#include "Engine/Debug.h"
#include "Engine/RuntimeModule.h"

#include <set>
#include <unordered_map>

namespace
{
// The product cache and the tuning problems already said; both live as long as the runtime.
struct CatalogState final : Engine::RuntimeModule
{
    // Keyed by the bare id, the same form that is used to look up the product's tuning.
    std::unordered_map<std::string, std::shared_ptr<CatalogProduct>> Products;
    std::set<std::string> Reported;
};

CatalogState& State()
{
    return Engine::RuntimeModule::Get<CatalogState>();
}
} // namespace

QSDK::JSONNode Catalog::ProductsData()
{
    return GameDocuments::GetTuning(CATALOG).Get(PRODUCTS);
}

QSDK::JSONNode Catalog::ItemsData()
{
    return GameDocuments::GetTuning(CATALOG).Get(ITEMS);
}

QSDK::QSDKObject Catalog::CatalogManager()
{
    return QSDK::Plugin::CallQSDKFunction(GET_CATALOG_MANAGER).GetQSDKObject();
}

std::shared_ptr<CatalogProduct> Catalog::GetProduct(const ProductID& id)
{
    CatalogState& state = State();
    if (const auto found = state.Products.find(id.Bare()); found != state.Products.end())
        return found->second;
    // The product is created even if the tuning has no entry for the id, and is then cached like
    // the others, so callers get an object and not null.
    auto product = std::make_shared<CatalogProduct>(id, ProductsData().Get(id.Bare()));
    state.Products.emplace(id.Bare(), product);
    return product;
}

std::vector<std::shared_ptr<CatalogProduct>> Catalog::GetProducts()
{
    std::vector<std::shared_ptr<CatalogProduct>> products;
    for (const std::string& key : ProductsData().GetKeys())
        products.push_back(GetProduct(ProductID(key)));
    return products;
}

std::shared_ptr<CatalogProduct> Catalog::GetCrossOutProduct(const ProductID& id)
{
    // The temporary pointer ends with this statement, but the cache still holds the product, so a
    // reference into it stays valid.
    const std::string& crossOut = GetProduct(id)->CrossOutID();
    return crossOut.empty() ? nullptr : GetProduct(ProductID(crossOut));
}

std::shared_ptr<CatalogProduct> Catalog::GetProductWithNameID(const std::string& nameID)
{
    // A linear search in key order: the first match wins, and products passed on the way are added
    // to the cache.
    for (const std::string& key : ProductsData().GetKeys())
    {
        std::shared_ptr<CatalogProduct> product = GetProduct(ProductID(key));
        if (product->NameID() == nameID)
            return product;
    }
    return nullptr;
}

std::shared_ptr<CatalogItem> Catalog::GetItem(const std::string& itemID)
{
    // Not cached, so two calls with one id give separate objects; compare items by id and not by
    // pointer.
    return std::make_shared<CatalogItem>(itemID, ItemsData().Get(itemID));
}

void Catalog::Purchase(const ProductID& id, PurchaseCallback callback)
{
    Purchase(GetProduct(id), std::move(callback));
}

void Catalog::Purchase(const std::shared_ptr<ICatalogProduct>& product, PurchaseCallback callback)
{
    if (product == nullptr)
        return;
    // Neither a null nor an inactive product starts a purchase, and the callback is not run for
    // them.
    if (!product->Active())
    {
        Engine::Debug::LogError("Cannot purchase product, not active: " + product->ProductID().Bare());
        return;
    }
    if (product->IsIAP())
    {
        if (IAPManager* manager = IAPManager::Instance())
            manager->InitiatePurchase(product->ProductID(), std::move(callback));
        else
        {
            // A scene without the store's manager cannot sell for real money.
            Engine::Debug::LogError("Purchase failed: " + product->ProductID().Bare() +
                                    " PurchasingUnavailable");
            if (callback)
                callback(false, QSDK::JSONNode());
        }
        return;
    }
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(PURCHASE_PRODUCT, product->ProductID().Bare());
    // The script has already carried out the command here; without a callback only the reading of
    // its answer is skipped.
    if (!callback)
        return;
    if (answer.GetParamType() != QSDK::ParamType::JSONNode)
    {
        Engine::Debug::LogError("CommandPurchaseProduct of " + product->ProductID().Bare() +
                                " gave no answer; the purchase failed");
        callback(false, QSDK::JSONNode());
        return;
    }
    const QSDK::JSONNode node = answer.GetJSONNode();
    // An answer without "success" counts as a success; only an explicit false turns it into a
    // failure.
    const bool success = !node.HasKey("success") || node.Get("success").GetBool();
    // On this route the callback runs before Purchase returns, so a caller must have its own state
    // ready before calling.
    callback(success, node);
}

void Catalog::ReportOnce(const std::string& problem)
{
    // insert reports true in second only for a text not yet in the set, so a repeated problem is
    // logged once per runtime.
    if (State().Reported.insert(problem).second)
        Engine::Debug::LogError(problem);
}
