/*
 * Draws one collectible cell from its tuning entry and team data, redraws it when its stat goes
 * up, and turns a click into a popup. Initialize wraps Draw, which first clears the cell and then
 * picks one case: locked by acts, coming soon, purchasable, or earned through progress. While Draw
 * runs, part visibility is collected in a list shared through s_Staged, and Initialize applies it
 * afterwards. Draw also leaves state for later calls: OnClick reads the id, category, level and
 * catalog item, and OnEnable reads m_HasListeners. A cell therefore has to be initialized before
 * its clicks mean anything.
 */
#include "collectibles/CollectibleItem.h"

#include "collectibles/CollectibleJSON.h"
#include "collectibles/CollectiblesManager.h"
#include "core/Cost.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/StringExtension.h"
#include "goals/ActsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "tuning/MapsTuning.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/Map.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace
{
using namespace CollectibleJSON;

// The visibility a drawing decides, applied once at its end: a part hidden and shown again within one
// drawing is not switched off and on (each switch runs the part's enable and disable work).
std::vector<std::pair<Engine::GameObject*, bool>>* s_Staged = nullptr;

// Records the wanted visibility of an object, keeping one entry per object so that the last call
// wins. The rarity border of an owned item, for example, is staged false during the reset and true
// later, and ends as a single SetActive(true). The pointer is a plain static shared by all cells,
// so drawings must stay on one thread.
void Stage(Engine::GameObject* object, bool shown)
{
    if (object == nullptr)
        return;
    // With no drawing in progress there is no list to collect into, so the switch happens at once.
    if (s_Staged == nullptr)
    {
        object->SetActive(shown);
        return;
    }
    // An object keeps the position of its first mention, so objects are switched in the order in
    // which the drawing first touched them. The list holds one cell's parts, which keeps a linear
    // search cheap.
    for (auto& entry : *s_Staged)
        if (entry.first == object)
        {
            entry.second = shown;
            return;
        }
    s_Staged->emplace_back(object, shown);
}

void Show(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    Stage(object.Get(), shown);
}

// Switches the whole game object that carries the component, not just the component. Two parts on
// the same object therefore share one staged entry, and the later call decides for both.
template <class T> void ShowPart(const Engine::WeakRef<T>& part, bool shown)
{
    if (T* p = part.Get())
        Stage(p->GetGameObject(), shown);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* t = label.Get())
        t->SetText(text);
}

void Fill(const Engine::WeakRef<Engine::UI::Image>& image, double amount)
{
    if (Engine::UI::Image* i = image.Get())
        i->SetFillAmount(static_cast<float>(amount));
}

void Tint(const Engine::WeakRef<Engine::UI::Image>& image, Engine::Color color)
{
    if (Engine::UI::Image* i = image.Get())
        i->SetColor(color);
}

// Formats with two decimals whatever the value: 1.5 becomes "1.50" and 2 becomes "2.00".
std::string Fixed2(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Maps a stat name to the sprite name used in the stat text. Only "Value" and "Duration" have a
// fixed sprite; for other stats the caller supplies the fallback, which differs between posters
// and managers.
std::string StatSprite(const std::string& stat, const char* otherwise)
{
    if (stat == "Value")
        return "Regular";
    if (stat == "Duration")
        return "Clock";
    return otherwise;
}

// Looks up the manager on the current map, taking the first entry of the catalog item's list as
// the manager id. The result is null when there is no current map, no catalog item or an empty
// list, so callers have to check it.
const MapsTuning::Manager* ManagerOf(const std::shared_ptr<CatalogItem>& item)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr || item == nullptr || item->Items().empty())
        return nullptr;
    return map->GetManager(item->Items().front());
}

// Picks the key for the icon lookup. The purchasable test comes first, so a purchasable manager
// takes the icon of the item its product sells. Coming-soon entries and other managers name their
// icon directly in the tuning.
std::string IconKey(const QSDK::JSONNode& tuning, const std::string& type, const std::string& category)
{
    if (type == "Purchasable")
    {
        const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(Text(tuning, "product_id")));
        if (product != nullptr)
            return Catalog::GetItem(product->ItemID())->Icon();
    }
    else if (type != "ComingSoon" && category != "Managers")
        return Catalog::GetItem(Text(tuning, "item_id"))->Icon();
    // Also reached by a purchasable entry whose product is not in the catalog.
    return Text(tuning, "icon_render");
}
} // namespace

// Runs Draw with a fresh visibility list and applies the list once the drawing is complete. The
// previous pointer is kept in a local, so a drawing started inside another one gets its own list
// and hands the outer one back.
void CollectibleItem::Initialize(const std::string& itemID, const QSDK::JSONNode& itemTuning,
                                 const QSDK::JSONNode& teamData, bool isPoster, bool removeListener)
{
    std::vector<std::pair<Engine::GameObject*, bool>> staged;
    std::vector<std::pair<Engine::GameObject*, bool>>* outer = s_Staged;
    s_Staged = &staged;
    try
    {
        Draw(itemID, itemTuning, teamData, isPoster, removeListener);
    }
    catch (...)
    {
        // Without this reset s_Staged would keep pointing at a local vector that is about to be
        // destroyed. The staged visibility is dropped, so staged parts stay as they were, although
        // texts, fills and tints already set remain changed.
        s_Staged = outer;
        throw;
    }
    // The outer list goes back before any object is switched, because SetActive can run enable and
    // disable code. If that code staged something into the list being walked here, the vector
    // could grow and invalidate the loop.
    s_Staged = outer;
    for (const auto& [object, shown] : staged)
        object->SetActive(shown);
}

void CollectibleItem::Draw(const std::string& itemID, const QSDK::JSONNode& itemTuning,
                           const QSDK::JSONNode& teamData, bool isPoster, bool removeListener)
{
    // Only records whether the cell may listen; the subscription itself is made in OnEnable. With
    // removeListener set, a current subscription is dropped at once and later enables do not bring
    // it back.
    m_HasListeners = !removeListener;
    if (removeListener)
        m_listener.Remove(), m_listener = {};
    // On a redraw from the stat event itemID refers to m_CollectibleID itself, so this assigns the
    // string to itself and leaves it unchanged.
    m_CollectibleID = itemID;
    m_IsPoster = isPoster;
    // Cleared up front because only some of the cases below set it again. A cell reused for
    // another collectible would otherwise keep the previous manager for OnClick.
    m_CatalogItem = nullptr;
    // Named after its collectible, so that a view path names one cell.
    if (GetGameObject()->GetName() != itemID)
        GetGameObject()->SetName(itemID);
    ShowPart(m_PosterIcon, isPoster);
    Show(m_GUIcon, !isPoster);
    if (UIRegister* reg = m_UIRegister.Get())
    {
        // The keys are replaced only when they are not already exactly this one id, so redrawing
        // the same collectible leaves the registration alone.
        const std::vector<AnimationKey>* keys = reg->GetDynamicKeys();
        if (keys == nullptr || keys->size() != 1 || keys->front().ToString() != itemID)
            reg->SetDynamicKeys({AnimationKey(itemID)});
    }

    // A cell can be redrawn for a different collectible or level, so each optional part starts
    // hidden and the cases below show just what they need. The early returns rely on this: they
    // leave the remaining parts hidden without naming them.
    ShowPart(m_RarityBorder, false);
    Show(m_LockedBacking, false);
    Show(m_ProgressBar, false);
    Show(m_LevelContainer, false);
    Show(m_MaxIcon, false);
    ShowPart(m_CardGroup, false);
    Show(m_ClaimContainer, false);
    Show(m_PurchaseInfo, false);
    Show(m_StatContainer, false);
    Show(m_Locked, false);
    Show(m_EventsTag, false);
    Show(m_ComingSoonContainer, false);
    AnimatedButton* button = m_Button.Get();
    // The act lock and coming-soon cases turn the button off, so a cell that has left those states
    // needs it turned on again.
    if (button != nullptr)
        button->SetInteractive(true, true);

    // Missing tuning is logged and the drawing goes on. Such an entry also triggers the second
    // warning below, so two lines in the log belong to one cause.
    if (!IsObject(itemTuning))
        GameDebug::LogWarning("CollectibleItem: " + itemID + " has no tuning entry; it is drawn as a plain cell");
    const std::int64_t needed = Whole(teamData, "all_acts_completed");
    m_Level = Whole(teamData, "level");
    const std::string type = Text(itemTuning, "type");
    m_Catagory = Text(itemTuning, "catagory");
    if (!IsObject(itemTuning) || !Has(itemTuning, "type") || !Has(itemTuning, "catagory"))
        GameDebug::LogWarning("CollectibleItem: the tuning of " + itemID + " lacks \"type\" or \"catagory\"");
    const std::string key = IconKey(itemTuning, type, m_Catagory);
    // Stays null when there is no lookup or the key is empty; the drawing then continues without a
    // picture.
    Engine::World::Sprite* sprite = nullptr;
    if (SpriteAssetLookup* icons = m_CollectibleIconAssetsLookup.Get(); icons != nullptr && !key.empty())
        icons->TryGetValue(key, sprite);

    // Owning the collectible outweighs the act requirement, so an owned one never locks again.
    // With 3 acts needed and 2 completed, level 0 is locked but level 1 is unlocked.
    m_ItemUnlocked = ActsManager::AllCompletedActsCount() >= needed || m_Level > 0;
    ShowPart(m_ItemLockedText, !m_ItemUnlocked);
    Show(m_EventsTag, Text(teamData, "game_type") == "events");

    // The act lock hides the other cases: the cell shows how many acts are needed, ignores clicks
    // and gets a greyscale icon through level 0. It returns before the rarity colours are set, and
    // the border they would tint is hidden here.
    if (!m_ItemUnlocked)
    {
        SetText(m_ItemLockedText, StringExtension::FormatSafe(LocalizationManager::Get("COMPLETE_ACT"), needed));
        Show(m_LockedBacking, true);
        Show(m_Locked, true);
        if (button != nullptr)
            button->SetInteractive(false, true);
        SetIcon(sprite, 0);
        return;
    }

    const bool owned = m_Level > 0;
    Show(m_LevelContainer, owned);
    ShowPart(m_LevelText, owned);
    SetText(m_LevelText, StringExtension::FormatSafe("{0}", m_Level));
    ShowPart(m_RarityBorder, owned);

    // The picture goes to the coming-soon image instead of the normal icon, so SetIcon is skipped
    // and no greyscale material or rarity is applied.
    if (type == "ComingSoon")
    {
        Show(m_ComingSoonContainer, true);
        if (Engine::UI::Image* image = m_ComingSoonImg.Get())
            image->SetSprite(sprite);
        if (button != nullptr)
            button->SetInteractive(false, true);
        return;
    }
    if (type == "Purchasable")
    {
        // The act requirement is already met at this point, so here the lock means that the
        // collectible is not owned yet.
        Show(m_Locked, m_Level == 0);
        if (CollectiblesManager::CanPurchaseCollectible(itemID, isPoster))
        {
            if (m_Level == 0)
            {
                const std::shared_ptr<CatalogProduct> product =
                    Catalog::GetProduct(ProductID(Text(itemTuning, "product_id")));
                Show(m_PurchaseInfo, true);
                if (product != nullptr)
                {
                    const Cost& cost = product->CurrentCost();
                    // The order sets the priority: a cost with both Premium and Franchise gets the
                    // premium backing, and a cost with neither falls back to the regular one.
                    Engine::Object* backing = cost.Has("Premium")     ? m_PremiumSprite.Get()
                                              : cost.Has("Franchise") ? m_GoldSprite.Get()
                                                                      : m_RegularSprite.Get();
                    if (Engine::UI::Image* image = m_CostBacking.Get())
                        image->SetSprite(dynamic_cast<Engine::Sprite*>(backing));
                    SetText(m_CostText, cost.ToString());
                }
            }
            else
            {
                // Owned and still purchasable: the empty bar with "0/1" stands for the next
                // purchase, and the price is left to the popup.
                Show(m_ProgressBar, true);
                Fill(m_ProgressFG, 0.0);
                SetText(m_TallyText, "0/1");
            }
        }
        else
        {
            // No further purchase is possible, which is shown as a full bar with the MAX label.
            Show(m_ProgressBar, true);
            Fill(m_ProgressFG, 1.0);
            SetText(m_TallyText, LocalizationManager::Get("MAX_LABEL"));
            Show(m_MaxIcon, true);
        }
    }
    else
    {
        Show(m_Locked, m_Level == 0);
        if (Has(itemTuning, "poster_id"))
            ShowPart(m_CardGroup, m_Level == 0);
        const bool carOrCustomer = m_Catagory == "Cars" || m_Catagory == "Customers";
        // Cars and customers show progress even before they are owned, while other categories show
        // it from level 1 on.
        if (m_Level > 0 || carOrCustomer)
        {
            const double cur = Number(teamData, "cur_progress");
            const double req = Number(teamData, "required_progress");
            // A requirement below 1 gives ratio 0, which also keeps a zero out of the division.
            // Three outcomes follow: 3 of 10 gives 0.3 and a progress bar, 10 of 10 gives 1.0 and
            // the claim container, and a requirement of 0 means the maximum level.
            const double ratio = req < 1.0 ? 0.0 : cur / req;
            if (req != 0.0 && ratio < 1.0)
            {
                Show(m_ProgressBar, true);
                Fill(m_ProgressFG, ratio);
                // The casts cut off fractions in the text but not in the bar: 3.7 of 10 fills the
                // bar to 0.37 and reads "3/10".
                const std::string progress = StringExtension::FormatSafe("{0}/{1}", static_cast<std::int64_t>(cur),
                                                                         static_cast<std::int64_t>(req));
                // When a text id is configured, the whole "3/10" string becomes the argument of
                // that localized sentence; otherwise it is shown as it is.
                SetText(m_TallyText, m_LevelUpTextID.empty()
                                         ? progress
                                         : StringExtension::FormatSafe(LocalizationManager::Get(m_LevelUpTextID),
                                                                       progress));
            }
            else if (req != 0.0)
                Show(m_ClaimContainer, true);
            else
            {
                Show(m_ProgressBar, true);
                SetText(m_TallyText, LocalizationManager::Get("MAX_LABEL"));
                Show(m_MaxIcon, true);
                // Overrides the level label that was staged as shown for owned items; the MAX icon
                // takes its place.
                ShowPart(m_LevelText, false);
                Fill(m_ProgressFG, 1.0);
            }
            // Kept for OnClick, which needs the catalog item to open the manager's info.
            if (m_Catagory == "Managers")
                m_CatalogItem = CollectiblesManager::GetCatalogItem(itemID, false);
        }
        // Before the first level, posters and managers preview what they would give. A poster's
        // boost comes from the script, while a manager's comes from the map tuning.
        if (m_Level == 0 && (isPoster || m_Catagory == "Managers"))
        {
            Show(m_StatContainer, true);
            if (isPoster)
            {
                m_CatalogItem = CollectiblesManager::GetCatalogItem(itemID, true);
                const QSDK::JSONNode boost =
                    QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleBoost"), QSDK::Param(itemID),
                                                   QSDK::Param(m_CatalogItem != nullptr ? m_CatalogItem->ItemID()
                                                                                        : std::string()),
                                                   QSDK::Param(true))
                        .GetJSONNode();
                SetText(m_StatText,
                        StringExtension::FormatSafe(STAT_SPRITE_FORMAT,
                                                    StatSprite(Text(boost, "stat"), "CustomerServed")) +
                            "+" + Percent(Number(boost, "next_mult", 1.0)) + "%");
            }
            else
            {
                m_CatalogItem = CollectiblesManager::GetCatalogItem(itemID, false);
                const MapsTuning::Manager* manager = ManagerOf(m_CatalogItem);
                const MapsTuning::ManagerPower* power = manager != nullptr ? manager->Power() : nullptr;
                if (power == nullptr)
                    GameDebug::LogWarning("CollectibleItem: the manager of " + itemID +
                                          " is not on this map; its stat is left out");
                else
                {
                    // Index 0 is the first entry of the power's stats. A strength multiplier of
                    // 1.5 reads "+1.50x", and a missing entry reads "+0.00x".
                    const auto first = power->GetPowerStats(0);
                    SetText(m_StatText,
                            StringExtension::FormatSafe(STAT_SPRITE_FORMAT, StatSprite(power->Stat(), "CustomersDark")) +
                                "+" + Fixed2(first ? first->StrengthMultiplier : 0.0) + "x");
                }
            }
        }
    }
    // The manager test comes first, so managers are Mythic whatever else applies. For posters the
    // category itself is the rarity name; the rest are looked up by id.
    const std::string rarity = m_Catagory == "Managers" ? std::string("Mythic")
                               : isPoster               ? m_Catagory
                                                        : CollectiblesManager::GetCollectibleRarity(itemID);
    SetRarityItems(rarity);
    SetIcon(sprite, m_Level);
}

// Tints the border, card, level badge and progress bar from one rarity entry. If the lookup has no
// such entry, the function returns before touching any colour, so the parts keep the colours they
// had.
void CollectibleItem::SetRarityItems(const std::string& type)
{
    RarityLookup* lookup = m_RarityLookup.Get();
    Engine::WeakRef<Rarity> found;
    if (lookup == nullptr || !lookup->TryGetValue(type, found) || found.Get() == nullptr)
    {
        GameDebug::LogWarning("CollectibleItem: no rarity \"" + type + "\" in the lookup; " + m_CollectibleID +
                              " is drawn without its rarity colours");
        return;
    }
    const Rarity* rarity = found.Get();
    Tint(m_RarityBorder, rarity->Color());
    Tint(m_CardGroup, rarity->Color());
    Tint(m_LevelBadge, rarity->Color());
    Tint(m_ProgressBacking, rarity->GradientColor1());
    Tint(m_ProgressFG, rarity->GradientColor2());
}

// Chooses between the two icon images by m_IsPoster, matching the visibility set at the start of
// Draw. Of the level only zero or non-zero counts: zero gives the greyscale material. An object
// that is not an Engine::Sprite becomes null through the cast and is passed on as such.
void CollectibleItem::SetIcon(Engine::Object* tex, std::int64_t level)
{
    Engine::UI::Image* image = m_IsPoster ? m_PosterIcon.Get() : m_IconRender.Get();
    if (image == nullptr)
        return;
    image->SetSprite(dynamic_cast<Engine::Sprite*>(tex));
    image->SetMaterial(level != 0 ? m_SpriteDefaultMat.Get() : m_SpriteGreyscaleMat.Get());
}

// An owned manager opens the manager info; everything else opens the collectible popup. The
// manager case returns even when its data is incomplete, so it logs a warning and does not fall
// back to the popup.
void CollectibleItem::OnClick()
{
    if (m_Catagory == "Managers" && m_Level > 0)
    {
        ScreenIDObject* managerInfo = m_ManagerInfo.Get();
        if (managerInfo == nullptr || m_CatalogItem == nullptr || m_CatalogItem->Items().empty())
        {
            GameDebug::LogWarning("CollectibleItem: the manager of " + m_CollectibleID + " cannot be shown");
            return;
        }
        managerInfo->Show({std::string("ManagerID"), m_CatalogItem->Items().front(), std::string("RewardReceived"),
                           false, std::string("EventReward"), true});
        return;
    }
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || m_InfoScreen.Get() == nullptr)
        return;
    // The values are read by position: id, the opening cell, the claim info switch, where "1"
    // keeps it visible, and the poster flag.
    screens->PushEventRewardPopup(m_InfoScreen.Get(),
                                  {m_CollectibleID, static_cast<CollectibleItem*>(this), std::string("1"), m_IsPoster});
}

// The event reaches every subscribed cell, so each one filters by its own id and skips the work
// while it is not visible in the hierarchy. Tuning and inventory data are fetched anew to pick up
// the new level, and the final false keeps the cell listening after the redraw.
void CollectibleItem::OnCollectibleStatIncremented(const GameEvents::CollectibleStatIncremented& e)
{
    if (e.m_CollectibleID != m_CollectibleID || !GetGameObject()->GetActiveInHierarchy())
        return;
    // A poster redraws from the poster tuning: read as a global upgrade it would find no entry.
    Initialize(m_CollectibleID,
               m_IsPoster ? CollectiblesManager::GetPosterTuning(m_CollectibleID)
                          : CollectiblesManager::GetGlobalUpgradeTuning(m_CollectibleID),
               CollectiblesManager::GetInventoryData(m_CollectibleID), m_IsPoster, false);
}

// Draws nothing and ignores its other arguments; the caller's type text always comes back empty.
void CollectibleItem::InitializeReward(const std::string&, const std::string&, std::string& typeText, bool)
{
    typeText.clear();
}

// Removes the old listener first, so calling this twice does not leave two handlers that redraw
// the cell twice. The handler captures this, so it must be removed before the component goes away.
void CollectibleItem::Subscribe()
{
    m_listener.Remove();
    m_listener = EventManager::AddListener<GameEvents::CollectibleStatIncremented>(
        EventManager::EventDelegate<GameEvents::CollectibleStatIncremented>(
            [this](const GameEvents::CollectibleStatIncremented& e) { OnCollectibleStatIncremented(e); }));
}

// Runs from both OnDisable and OnDestroy, possibly one after the other; resetting the handle keeps
// the second call from removing the same listener again.
void CollectibleItem::Clean()
{
    m_listener.Remove();
    m_listener = {};
}

// Subscribes only if the last Draw allowed it. Stat increments raised while the cell was disabled
// are not replayed here; showing them takes a new Initialize.
void CollectibleItem::OnEnable()
{
    if (m_HasListeners)
        Subscribe();
}

void CollectibleItem::OnDisable()
{
    Clean();
}

void CollectibleItem::OnDestroy()
{
    Clean();
}

// Registers the component under its name and each field under the string that identifies it, so
// renaming a member does not change its registered name unless the string changes too.
void CollectibleItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CollectibleItem>("CollectibleItem")
        .Field("m_InfoScreen", &CollectibleItem::m_InfoScreen)
        .Field("m_ManagerInfo", &CollectibleItem::m_ManagerInfo)
        .Field("m_CollectibleIconAssetsLookup", &CollectibleItem::m_CollectibleIconAssetsLookup)
        .Field("m_RarityLookup", &CollectibleItem::m_RarityLookup)
        .Field("m_Button", &CollectibleItem::m_Button)
        .Field("m_RarityBorder", &CollectibleItem::m_RarityBorder)
        .Field("m_LockedBacking", &CollectibleItem::m_LockedBacking)
        .Field("m_PosterIcon", &CollectibleItem::m_PosterIcon)
        .Field("m_GUIcon", &CollectibleItem::m_GUIcon)
        .Field("m_IconRender", &CollectibleItem::m_IconRender)
        .Field("m_ProgressBar", &CollectibleItem::m_ProgressBar)
        .Field("m_ProgressBacking", &CollectibleItem::m_ProgressBacking)
        .Field("m_ProgressFG", &CollectibleItem::m_ProgressFG)
        .Field("m_TallyText", &CollectibleItem::m_TallyText)
        .Field("m_CardGroup", &CollectibleItem::m_CardGroup)
        .Field("m_LevelContainer", &CollectibleItem::m_LevelContainer)
        .Field("m_LevelBadge", &CollectibleItem::m_LevelBadge)
        .Field("m_LevelText", &CollectibleItem::m_LevelText)
        .Field("m_MaxIcon", &CollectibleItem::m_MaxIcon)
        .Field("m_Locked", &CollectibleItem::m_Locked)
        .Field("m_EventsTag", &CollectibleItem::m_EventsTag)
        .Field("m_ClaimContainer", &CollectibleItem::m_ClaimContainer)
        .Field("m_PurchaseInfo", &CollectibleItem::m_PurchaseInfo)
        .Field("m_CostBacking", &CollectibleItem::m_CostBacking)
        .Field("m_CostText", &CollectibleItem::m_CostText)
        .Field("m_PremiumSprite", &CollectibleItem::m_PremiumSprite)
        .Field("m_RegularSprite", &CollectibleItem::m_RegularSprite)
        .Field("m_GoldSprite", &CollectibleItem::m_GoldSprite)
        .Field("m_StatContainer", &CollectibleItem::m_StatContainer)
        .Field("m_StatText", &CollectibleItem::m_StatText)
        .Field("m_ComingSoonContainer", &CollectibleItem::m_ComingSoonContainer)
        .Field("m_ComingSoonImg", &CollectibleItem::m_ComingSoonImg)
        .Field("m_ItemLockedText", &CollectibleItem::m_ItemLockedText)
        .Field("m_UIRegister", &CollectibleItem::m_UIRegister)
        .Field("m_SpriteDefaultMat", &CollectibleItem::m_SpriteDefaultMat)
        .Field("m_SpriteGreyscaleMat", &CollectibleItem::m_SpriteGreyscaleMat)
        .Field("m_LevelUpTextID", &CollectibleItem::m_LevelUpTextID);
    // The click handler goes into a separate registry, where UI events find it by the name
    // "OnClick" rather than through a direct call.
    Engine::UI::EventMethodRegistry::Register<CollectibleItem>("OnClick", &CollectibleItem::OnClick);
}
