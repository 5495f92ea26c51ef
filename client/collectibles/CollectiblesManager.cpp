/*
 * Turns the "collectibles" tuning, the catalog and the scripts' answers into class-wide flags,
 * model lists and lookups. Initialize fixes the feature switch, then IsCollectiblesActive arms the
 * unlock sets, whose callbacks set the flags and raise the events. The instance listens on the bus
 * and calls the same static methods again, so state changes take one path whether boot, a map
 * switch or an event starts them. Lookups read the tuning afresh, while the model lists are kept
 * until the next rebuild. Bad data gives a fallback value rather than stopping the caller.
 */
#include "collectibles/CollectiblesManager.h"

#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "tuning/UnlockConditions.h"
#include "tuning/detail/Documents.h"

#include "Engine/Runtime.h"

#include <set>

bool CollectiblesManager::m_FeatureEnabled = false;
bool CollectiblesManager::m_Enabled = false;
bool CollectiblesManager::m_LevelUpEnabled = false;
// Meaningful only after Initialize: the starting 0 is also the threshold that 100 percent gives.
float CollectiblesManager::m_PoolPercentage = 0.0f;
bool CollectiblesManager::m_PostersEnabled = false;
// Null means never built, which Entries takes as a request to build; an empty list means the last
// answer held no such models.
std::unique_ptr<std::vector<CollectiblesManager::CollectibleVisual>> CollectiblesManager::m_CollectibleCars;
std::unique_ptr<std::vector<CollectiblesManager::CollectibleVisual>> CollectiblesManager::m_CollectibleCustomers;
std::unique_ptr<CollectiblesManager::Rules> CollectiblesManager::m_DisplayConditions;
std::unique_ptr<CollectiblesManager::Rules> CollectiblesManager::m_PosterDisplayConditions;

namespace
{
// Nothing is kept here, so each caller asks for the tuning again and an activation check works
// from the current document.
QSDK::JSONNode Root()
{
    return TuningDetail::Tuning(CollectiblesManager::TUNING_ROOT);
}

// A missing key or a value that is not a boolean reads as false, so a switch has to be turned on
// explicitly.
bool FlagOf(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode flag = node.Get(key);
    return flag != nullptr && flag.IsBool() && flag.GetBool();
}

// One line per distinct problem in a process: the same bad tuning is read at every redraw.
void WarnOnce(const std::string& text)
{
    static std::set<std::string> said;
    // The whole text is the key: the same problem in two collectibles gives two lines, and in one
    // collectible a single line.
    if (said.insert(text).second)
        GameDebug::LogWarning("CollectiblesManager: " + text);
}

// A missing key, a value of another kind and a stored empty text all read as empty. Callers that
// must tell them apart test HasKey first.
std::string TextOf(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode value = node.Get(key);
    return value != nullptr && value.IsString() ? value.GetString() : std::string();
}

// The first entry of the array form of a catalog item's "Items"; empty, logged, when it has none.
std::string FirstEntry(const std::shared_ptr<CatalogItem>& item, const std::string& what)
{
    // A null item is not logged here; only an item that exists but holds nothing is.
    if (item == nullptr)
        return {};
    const std::vector<std::string> entries = item->Items();
    if (entries.empty())
    {
        WarnOnce("the catalog item \"" + item->ItemID() + "\" of " + what + " holds no \"Items\"");
        return {};
    }
    return entries.front();
}

QSDK::Param Call(const char* function, const std::string& argument)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(argument));
}
} // namespace

// ---- set-up and activation ---------------------------------------------------------------------------

void CollectiblesManager::Initialize()
{
    // Once the switch has read true this block is skipped, so later tuning changes neither the
    // switch nor the percentage.
    if (!m_FeatureEnabled)
    {
        const QSDK::JSONNode upgrades = Root().Get(GLOBAL_UPGRADES);
        m_FeatureEnabled = FlagOf(upgrades, ENABLED);
        const QSDK::JSONNode percentage = upgrades.Get(POOL_PERCENTAGE);
        double p = percentage != nullptr && percentage.IsNumber() ? percentage.GetDouble() : 0.0;
        if (percentage == nullptr || !percentage.IsNumber())
            WarnOnce("\"global_upgrades\".\"PoolPercentage\" is not a number; no spawn wears a collectible");
        else if (!(p >= 0.0 && p <= 100.0))
        {
            WarnOnce("\"global_upgrades\".\"PoolPercentage\" " + std::to_string(p) +
                     " is not a percent; it is taken as the nearest of 0 and 100");
            p = p > 100.0 ? 100.0 : 0.0;
        }
        // 25 percent gives (100 - 25) / 10 = 7.5 and 100 percent gives 0. A tuned 150 is first cut
        // to 100 and gives 0; a tuned -5 becomes 0 and gives 10, as does a missing percentage.
        m_PoolPercentage = (100.0f - static_cast<float>(p)) / 10.0f;
    }
    if (Engine::Runtime::GetCurrent() != nullptr)
        Instance();
    IsCollectiblesActive();
    // Called directly because a feature unlocked without condition sets raises no event that would
    // start the rebuild.
    CheckForVisualUpgrades();
}

// More than a question: while the feature is locked, each call drops the armed sets and arms new
// ones. Callers that only want the state use IsEnabled.
bool CollectiblesManager::IsCollectiblesActive()
{
    if (!m_FeatureEnabled)
        return false;
    if (m_Enabled)
    {
        if (!m_PostersEnabled)
            CheckPosterConditions();
        return true;
    }
    // The old sets are cleared while their map still exists, as the assignment below destroys it
    // with its rules.
    if (m_DisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_DisplayConditions);
    m_DisplayConditions = std::make_unique<Rules>();
    const QSDK::JSONNode root = Root();
    // m_FeatureEnabled remembers an earlier reading, so the current tuning is asked as well, and
    // either group being on is enough. With both off the check ends with an empty map and the
    // poster sets untouched.
    if (!FlagOf(root.Get(GLOBAL_UPGRADES), ENABLED) && !FlagOf(root.Get(POSTERS), ENABLED))
        return false;
    const QSDK::JSONNode sets = root.Get(UNLOCK_CONDITIONS);
    UnlockConditions<std::string>::ArmNumbered(*m_DisplayConditions, sets, COLLECTIBLES_UNLOCK,
                                                &CollectiblesManager::OnShowConditionsMet);
    CheckPosterConditions();
    // A missing node, a node that is not an array and an empty array all count as having no sets.
    // No event is raised here, so the caller learns of the unlock from the returned value.
    if (sets == nullptr || !sets.IsArray() || sets.GetChildCount() == 0)
        m_Enabled = true;
    // Read only on this path: once m_Enabled is true the early return above keeps the value of the
    // last arming.
    m_LevelUpEnabled = FlagOf(root.Get(GLOBAL_UPGRADES), LEVEL_UP_ENABLED);
    return m_Enabled;
}

// Does not look at m_PostersEnabled itself; IsCollectiblesActive decides when to call it. The
// poster flag is independent of m_Enabled, so posters can unlock while the feature is still
// locked.
void CollectiblesManager::CheckPosterConditions()
{
    if (m_PosterDisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_PosterDisplayConditions);
    m_PosterDisplayConditions = std::make_unique<Rules>();
    const QSDK::JSONNode sets = Root().Get(POSTERS).Get(UNLOCK_CONDITIONS);
    UnlockConditions<std::string>::ArmNumbered(*m_PosterDisplayConditions, sets, POSTERS_UNLOCK,
                                                &CollectiblesManager::OnShowPostersConditionsMet);
    if (sets == nullptr || !sets.IsArray() || sets.GetChildCount() == 0)
        m_PostersEnabled = true;
}

void CollectiblesManager::OnShowConditionsMet(const std::string& id)
{
    // The callback is static and the map exists only between the first activation check and a
    // reset, hence the test.
    if (m_DisplayConditions == nullptr)
        return;
    // Only the met set is dropped; its alternatives stay armed and can call this method again.
    UnlockConditions<std::string>::Drop(*m_DisplayConditions, id);
    m_Enabled = true;
    // Raised after the flag is set, because listeners such as the collectibles button read
    // IsEnabled inside their handlers.
    EventManager::Raise(GameEvents::CollectiblesStateChanged());
}

void CollectiblesManager::OnShowPostersConditionsMet(const std::string& id)
{
    if (m_PosterDisplayConditions == nullptr)
        return;
    UnlockConditions<std::string>::Drop(*m_PosterDisplayConditions, id);
    m_PostersEnabled = true;
    // This class does not listen to this event, so unlocking posters does not rebuild the model
    // lists.
    EventManager::Raise(GameEvents::PosterUnlockStateChanged());
}

std::vector<std::string> CollectiblesManager::ArmedConditionIDs()
{
    // The ids come in the map's text order, not by number: "CollectiblesUnlock10" stands before
    // "CollectiblesUnlock2".
    std::vector<std::string> ids;
    if (m_DisplayConditions != nullptr)
        for (const auto& [id, rule] : *m_DisplayConditions)
            ids.push_back(id);
    return ids;
}

std::vector<std::string> CollectiblesManager::ArmedPosterConditionIDs()
{
    std::vector<std::string> ids;
    if (m_PosterDisplayConditions != nullptr)
        for (const auto& [id, rule] : *m_PosterDisplayConditions)
            ids.push_back(id);
    return ids;
}

void CollectiblesManager::ResetForTests()
{
    // The rules are cleared before their maps are released. The instance keeps its subscriptions,
    // and warnings already logged stay remembered in WarnOnce.
    if (m_DisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_DisplayConditions);
    if (m_PosterDisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_PosterDisplayConditions);
    m_DisplayConditions.reset();
    m_PosterDisplayConditions.reset();
    m_CollectibleCars.reset();
    m_CollectibleCustomers.reset();
    m_FeatureEnabled = m_Enabled = m_LevelUpEnabled = m_PostersEnabled = false;
    m_PoolPercentage = 0.0f;
}

// ---- visual lists ----------------------------------------------------------------------------------

void CollectiblesManager::CheckForVisualUpgrades()
{
    if (m_CollectibleCars == nullptr)
        m_CollectibleCars = std::make_unique<std::vector<CollectibleVisual>>();
    if (m_CollectibleCustomers == nullptr)
        m_CollectibleCustomers = std::make_unique<std::vector<CollectibleVisual>>();
    // Emptied before the script is asked, so a failed answer leaves no models rather than outdated
    // ones. The vectors themselves are reused, not replaced.
    m_CollectibleCars->clear();
    m_CollectibleCustomers->clear();
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleVisuals")).GetJSONNode();
    if (answer == nullptr || !answer.IsObject())
    {
        WarnOnce("\"GetCollectibleVisuals\" answered no object; the park shows no collectible models");
        return;
    }
    auto fill = [&answer](const char* group, std::vector<CollectibleVisual>& into)
    {
        const QSDK::JSONNode models = answer.Get(group);
        // A missing group leaves just its own list empty, without a warning; the other group is
        // still read.
        if (models == nullptr || !models.IsObject())
            return;
        for (const std::string& name : models.GetKeys())
        {
            const QSDK::JSONNode model = models.Get(name);
            // A model "A" under "Cars" with neither "path" nor "active" becomes {"Cars", "A", "",
            // false}: it is in the full list, but not when only active models are asked for.
            into.push_back({group, name, TextOf(model, "path"), FlagOf(model, "active")});
        }
    };
    fill(CARS, *m_CollectibleCars);
    fill(CUSTOMERS, *m_CollectibleCustomers);
}

std::vector<std::string> CollectiblesManager::Entries(const std::vector<CollectibleVisual>* visuals, bool usePath,
                                                      bool onlyActive, bool cars)
{
    // A null pointer does not say which list was meant, so cars picks it again after the build.
    // CheckForVisualUpgrades makes both vectors before it can return early, so the new pointer is
    // not null.
    if (visuals == nullptr)
    {
        CheckForVisualUpgrades();
        visuals = cars ? m_CollectibleCars.get() : m_CollectibleCustomers.get();
    }
    std::vector<std::string> entries;
    for (const CollectibleVisual& visual : *visuals)
        if (!onlyActive || visual.active)
            entries.push_back(usePath ? visual.prefab_path : visual.prefab_name);
    return entries;
}

std::vector<std::string> CollectiblesManager::GetCollectibleCustomersList(bool usePath, bool onlyActive)
{
    return Entries(m_CollectibleCustomers.get(), usePath, onlyActive, false);
}

std::vector<std::string> CollectiblesManager::GetCollectibleCustomers(bool usePath, bool onlyActive)
{
    return GetCollectibleCustomersList(usePath, onlyActive);
}

std::vector<std::string> CollectiblesManager::GetCollectibleVehiclesList(bool usePath, bool onlyActive)
{
    return Entries(m_CollectibleCars.get(), usePath, onlyActive, true);
}

std::vector<std::string> CollectiblesManager::GetCollectibleVehicles(bool usePath, bool onlyActive)
{
    return GetCollectibleVehiclesList(usePath, onlyActive);
}

// ---- tuning accessors --------------------------------------------------------------------------------

QSDK::JSONNode CollectiblesManager::GetGlobalUpgradeItems()
{
    return Root().Get(GLOBAL_UPGRADES).Get(ITEMS);
}

QSDK::JSONNode CollectiblesManager::GetGlobalUpgradeTuning(const std::string& collectibleID)
{
    return GetGlobalUpgradeItems().Get(collectibleID);
}

QSDK::JSONNode CollectiblesManager::GetPosterItems()
{
    return Root().Get(POSTERS).Get(ITEMS);
}

QSDK::JSONNode CollectiblesManager::GetPosterTuning(const std::string& collectibleID)
{
    return GetPosterItems().Get(collectibleID);
}

QSDK::JSONNode CollectiblesManager::GetGlobalUpgradeTuningWithItemID(const std::string& itemID)
{
    const QSDK::JSONNode upgrades = Root().Get(GLOBAL_UPGRADES);
    const QSDK::JSONNode active = upgrades.Get(ACTIVE_LIST);
    const QSDK::JSONNode items = upgrades.Get(ITEMS);
    // A missing or malformed "ActiveList" counts as empty, and the search ends with the null node.
    const std::int64_t count = active != nullptr && active.IsArray() ? active.GetChildCount() : 0;
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode id = active.Get(i);
        if (id == nullptr || !id.IsString())
            continue;
        const QSDK::JSONNode item = items.Get(id.GetString());
        // Without the HasKey test, an item lacking "item_id" would read as empty text and match an
        // empty itemID. Items outside "ActiveList" are not found even when their id matches.
        if (item != nullptr && item.HasKey(ITEM_ID) && TextOf(item, ITEM_ID) == itemID)
            return item;
    }
    return QSDK::JSONNode();
}

// ---- catalog items and rarity ------------------------------------------------------------------------

std::shared_ptr<CatalogItem> CollectiblesManager::GetCatalogItem(const std::string& collectibleID, bool isPoster)
{
    const QSDK::JSONNode tuning = isPoster ? GetPosterTuning(collectibleID) : GetGlobalUpgradeTuning(collectibleID);
    const std::string what = "the collectible \"" + collectibleID + "\"";
    if (tuning == nullptr || !tuning.IsObject())
    {
        WarnOnce(what + " has no tuning; it has no catalog item");
        return nullptr;
    }
    // The two warnings do not end the lookup: without "type" and "catagory" the collectible takes
    // the last path below, through its "item_id" item.
    if (!tuning.HasKey(TYPE))
        WarnOnce(what + " has no \"type\"; it counts as levelled by copies");
    if (!tuning.HasKey(CATAGORY))
        WarnOnce(what + " has no \"catagory\"");
    // Tested before the category, so a manager that is sold for purchase is found through its
    // product and not its "item_id".
    if (TextOf(tuning, TYPE) == PURCHASABLE)
    {
        const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(TextOf(tuning, PRODUCT_ID)));
        if (product == nullptr || product->CatalogItem() == nullptr)
        {
            WarnOnce(what + " names the product \"" + TextOf(tuning, PRODUCT_ID) + "\", which the catalog lacks");
            return nullptr;
        }
        // Two steps: the product's catalog item is a container, and its first entry names the item
        // the player gets.
        const std::string inner = FirstEntry(product->CatalogItem(), what);
        return inner.empty() ? nullptr : Catalog::GetItem(inner);
    }
    // Returned without opening it, because the entries of a manager's item are manager ids and
    // would not be found as catalog items.
    if (TextOf(tuning, CATAGORY) == MANAGERS)
        return Catalog::GetItem(TextOf(tuning, ITEM_ID));
    const std::string inner = FirstEntry(Catalog::GetItem(TextOf(tuning, ITEM_ID)), what);
    return inner.empty() ? nullptr : Catalog::GetItem(inner);
}

std::string CollectiblesManager::RarityOf(const std::shared_ptr<CatalogItem>& item, const std::string& what)
{
    if (item == nullptr)
        return COMMON;
    std::string rarity;
    if (item->Type() == CatalogItem::TYPE_INVENTORY)
    {
        const QSDK::JSONNode record = TuningDetail::Tuning("inventory").Get("Items").Get(item->ItemID());
        // An inventory item without a record or category is "Common" with no warning; a manager
        // without a rarity reads as empty text and is logged below.
        if (record != nullptr && record.HasKey("Catagory"))
            rarity = TextOf(record, "Catagory");
        else
            return COMMON;
    }
    else if (item->Type() == "Manager")
    {
        const std::string manager = FirstEntry(item, what);
        rarity = TextOf(TuningDetail::Tuning("managers").Get("Managers").Get(manager), "Rarity");
    }
    else
        return COMMON;
    static const std::set<std::string> known = {"Common", "Rare", "Legendary", "Mythic"};
    // The match is exact, letter case included: "Legendary" passes, while "legendary" is logged
    // and counts as "Common".
    if (known.count(rarity) == 0)
    {
        WarnOnce(what + " has the rarity \"" + rarity + "\", which is none of the four; it counts as \"Common\"");
        return COMMON;
    }
    return rarity;
}

std::string CollectiblesManager::GetCollectibleRarity(const std::string& collectibleID)
{
    return RarityOf(GetCatalogItem(collectibleID, false), "the collectible \"" + collectibleID + "\"");
}

std::string CollectiblesManager::GetCollectibleItemRarity(const std::string& itemID)
{
    const std::string what = "the catalog item \"" + itemID + "\"";
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(itemID);
    // A manager's item holds the manager's id, not another item: its rarity is the manager's.
    if (item != nullptr && item->Type() == "Manager")
        return RarityOf(item, what);
    // An unknown itemID gives an empty entry, hence a null item, which RarityOf answers with
    // "Common".
    const std::string inner = FirstEntry(item, what);
    return RarityOf(inner.empty() ? nullptr : Catalog::GetItem(inner), what);
}

// ---- script questions --------------------------------------------------------------------------------

bool CollectiblesManager::CanPurchaseCollectible(const std::string& collectibleID, bool isPoster)
{
    return Call(isPoster ? "CanClaimPoster" : "CanClaim", collectibleID).GetBool();
}

std::string CollectiblesManager::GetCollectibleType(const std::string& collectibleID)
{
    const QSDK::Param answer = Call("GetCollectibleType", collectibleID);
    // An answer that is not valid becomes empty text, so callers have to expect an empty type.
    return answer.IsValid() ? answer.GetString() : std::string();
}

std::string CollectiblesManager::GetRewardCollectibleID(const std::string& collectibleID)
{
    const QSDK::Param answer = Call("GetPosterGU", collectibleID);
    return answer.IsValid() ? answer.GetString() : std::string();
}

QSDK::JSONNode CollectiblesManager::GetInventoryData(const std::string& collectibleID)
{
    return Call("GetCollectibleData", collectibleID).GetJSONNode();
}

// ---- the instance: bus reactions ---------------------------------------------------------------------

void CollectiblesManager::Awake()
{
    Subscribe();
}

void CollectiblesManager::Subscribe()
{
    // Earlier handles are removed first, so a second call does not leave an event handled twice.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    // Each event type is taken from the parameter of the handler, so changing that parameter
    // changes the subscription.
    m_Handles.push_back(EventManager::AddListener(this, &CollectiblesManager::OnWarmBootComplete));
    m_Handles.push_back(EventManager::AddListener(this, &CollectiblesManager::OnMapChanged));
    m_Handles.push_back(EventManager::AddListener(this, &CollectiblesManager::OnCollectiblesStateChanged));
    m_Handles.push_back(EventManager::AddListener(this, &CollectiblesManager::OnCollectibleLevelChanged));
}

void CollectiblesManager::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    IsCollectiblesActive();
}

void CollectiblesManager::OnMapChanged(const GameEvents::MapChangedEvent&)
{
    IsCollectiblesActive();
}

void CollectiblesManager::OnCollectiblesStateChanged(const GameEvents::CollectiblesStateChanged&)
{
    // OnShowConditionsMet raises this event itself, so a met unlock set leads straight to a
    // rebuild of the lists.
    CheckForVisualUpgrades();
}

void CollectiblesManager::OnCollectibleLevelChanged(const GameEvents::CollectibleLevelChanged&)
{
    CheckForVisualUpgrades();
}

void CollectiblesManager::OnDestroy()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    // The rules are cleared but the maps, flags and lists are static and outlive the instance. If
    // the feature is still locked, its sets are armed again only by the next activation check.
    if (m_DisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_DisplayConditions);
    if (m_PosterDisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_PosterDisplayConditions);
}
