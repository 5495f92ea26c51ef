#include "collectibles/CollectiblesManager.h"

#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "tuning/detail/Documents.h"

namespace
{
std::string Text(const QSDK::JSONNode& node, const char* key)
{
    return node != nullptr && node.IsObject() && node.HasKey(key) && node.Get(key).IsString()
               ? node.Get(key).GetString()
               : std::string();
}

std::shared_ptr<CatalogItem> FirstInner(const std::shared_ptr<CatalogItem>& item)
{
    if (item == nullptr || item->Items().empty())
        return nullptr;
    return Catalog::GetItem(item->Items().front());
}
} // namespace

bool CollectiblesManager::m_Enabled = false;
bool CollectiblesManager::m_PostersEnabled = false;

bool CollectiblesManager::IsEnabled()
{
    return m_Enabled;
}

bool CollectiblesManager::IsPostersEnabled()
{
    return m_PostersEnabled;
}

void CollectiblesManager::Initialize()
{
    const QSDK::JSONNode root = TuningDetail::Tuning("collectibles");
    if (!s_GlobalUpgradesRead)
    {
        s_GlobalUpgradesRead = true;
        QSDK::JSONNode upgrades = root.Get("global_upgrades");
        s_GlobalUpgradesEnabled = upgrades.HasKey("Enabled") && upgrades.Get("Enabled").GetBool();
        s_PoolPercentage = upgrades.HasKey("PoolPercentage") ? upgrades.Get("PoolPercentage").GetDouble() : 0.0;
    }
    const auto emptyList = [](const QSDK::JSONNode& node, const char* key)
    { return node.IsValid() && node.HasKey(key) && node.Get(key).IsArray() && node.Get(key).GetChildCount() == 0; };
    if (s_GlobalUpgradesEnabled && emptyList(root, "UnlockConditions"))
        m_Enabled = true;
    const QSDK::JSONNode posters = root.Get("posters");
    if (m_Enabled && posters.IsValid() && posters.HasKey("Enabled") && posters.Get("Enabled").GetBool() &&
        emptyList(posters, "UnlockConditions"))
        m_PostersEnabled = true;
}

void CollectiblesManager::ResetForTests()
{
    m_Enabled = m_PostersEnabled = false;
    s_GlobalUpgradesRead = s_GlobalUpgradesEnabled = false;
    s_PoolPercentage = 0.0;
}

QSDK::JSONNode CollectiblesManager::GetGlobalUpgradeItems()
{
    return TuningDetail::Tuning("collectibles").Get("global_upgrades").Get("Items");
}

QSDK::JSONNode CollectiblesManager::GetGlobalUpgradeTuning(const std::string& collectibleID)
{
    return GetGlobalUpgradeItems().Get(collectibleID);
}

QSDK::JSONNode CollectiblesManager::GetPosterItems()
{
    return TuningDetail::Tuning("collectibles").Get("posters").Get("Items");
}

QSDK::JSONNode CollectiblesManager::GetPosterTuning(const std::string& collectibleID)
{
    return GetPosterItems().Get(collectibleID);
}

std::shared_ptr<CatalogItem> CollectiblesManager::GetCatalogItem(const std::string& collectibleID, bool isPoster)
{
    const QSDK::JSONNode tuning = isPoster ? GetPosterTuning(collectibleID) : GetGlobalUpgradeTuning(collectibleID);
    if (Text(tuning, "type") == "Purchasable")
    {
        const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(Text(tuning, "product_id")));
        return product != nullptr ? FirstInner(Catalog::GetItem(product->ItemID())) : nullptr;
    }
    if (Text(tuning, "catagory") == "Managers")
        return Catalog::GetItem(Text(tuning, "item_id"));
    return FirstInner(Catalog::GetItem(Text(tuning, "item_id")));
}

std::string CollectiblesManager::GetCollectibleRarity(const std::string& collectibleID)
{
    const std::shared_ptr<CatalogItem> item = GetCatalogItem(collectibleID, false);
    if (item != nullptr && item->Type() == CatalogItem::TYPE_INVENTORY)
    {
        const std::string rarity = Text(TuningDetail::Tuning("inventory").Get("Items").Get(item->ItemID()), "Catagory");
        if (!rarity.empty())
            return rarity;
    }
    else if (item != nullptr && item->Type() == "Manager" && !item->Items().empty())
    {
        const std::string rarity =
            Text(TuningDetail::Tuning("managers").Get("Managers").Get(item->Items().front()), "Rarity");
        if (!rarity.empty())
            return rarity;
    }
    return "Common";
}

bool CollectiblesManager::CanPurchaseCollectible(const std::string& collectibleID, bool isPoster)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(isPoster ? "CanClaimPoster" : "CanClaim"),
                                          QSDK::Param(collectibleID))
        .GetBool();
}

QSDK::JSONNode CollectiblesManager::GetInventoryData(const std::string& collectibleID)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleData"), QSDK::Param(collectibleID))
        .GetJSONNode();
}
