/*
 * Fills and runs the store screen. A push resets the state, reads its arguments, orders the
 * sections by tuning, then has one fill method per section create its entries and hide the section
 * when there is nothing to show. Refresh, purchase and offer events repeat the same clean, fill
 * and reposition steps, and the order matters because filling adds entries without removing old
 * ones. Two maps keyed by section tie this together: the node that stands for a section, and the
 * tuned count that switches it on. Scrolling comes after filling because it needs the final
 * layout, and popping removes the listeners and entries again.
 */
#include "store/NewStore.h"

#include "boot/GameManager.h"
#include "collectibles/CollectiblesManager.h"
#include "collectibles/PosterBoxItem.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "economy/AssistantItem.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "economy/DropCardActivePanel.h"
#include "economy/GoldDropManager.h"
#include "events/EventsManager.h"
#include "goals/ActsManager.h"
#include "offers/DailyRewardPanel.h"
#include "offers/DailyRewards.h"
#include "offers/DailyRewardsReference.h"
#include "offers/PiggyBankItem.h"
#include "offers/PiggyBankManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/BundleHeader.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "store/StoreCollectibleItem.h"
#include "store/StoreItem.h"
#include "store/StoreOfferItems.h"
#include "store/StoreSection.h"
#include "store/TapjoyButton.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace
{
using Store::EStoreSection;

// The first five names are handed to QSDK::Plugin::CallQSDKFunction as its first parameter, so
// their spelling is a contract with the script side. The tuning names further down are roots or
// keys passed to the JSON lookups.
constexpr const char* INVENTORY_CAN_PURCHASE_ITEM = "inventory_can_purchase_item";
constexpr const char* ARE_HOURLY_EARNINGS_OFFERS_ACTIVE = "are_hourly_earnings_offers_active";
constexpr const char* GET_HOURLY_EARNINGS_OFFERS_TUNING = "get_hourly_earnings_offers_tuning";
constexpr const char* GET_GLOBAL_UPGRADES_DATA = "GetGlobalUpgradesData";
constexpr const char* GET_ACTIVE_MAP_DATA_KEY = "GetActiveMapDataKey";
constexpr const char* STORE_CONTEXT = "Store";
constexpr const char* BUNDLE = "Bundle";
constexpr const char* BUNDLE_TOOLTIP = "EventOfferBundle";
constexpr const char* PURCHASABLE = "Purchasable";
constexpr const char* COLLECTIBLES_TUNING = "collectibles";
constexpr const char* BOOSTS_TUNING = "boosts";
constexpr const char* GAME_TUNING = "game";
constexpr const char* AD_PASS_TOKENS_ACTIVE = "AdPassTokensActive";
constexpr const char* ASSISTANTS_TUNING = "assistants";

// Gives the "store_layout" key whose list names the assistant types to open for this offer. None,
// or a value outside the enumerators, gives null, and FillAssistants then keeps its list of types
// empty and picks no tile.
const char* AssistantOfferKey(Store::EStoreAssistant offer)
{
    switch (offer)
    {
    case Store::EStoreAssistant::AdExec: return "AdExec";
    case Store::EStoreAssistant::MarketingGuru: return "MarketingGuru";
    case Store::EStoreAssistant::Banker: return "Banker";
    case Store::EStoreAssistant::Franchise: return "Franchise";
    case Store::EStoreAssistant::None: break;
    }
    return nullptr;
}

// Reads a tuning list leniently: a missing node or one that is not an array gives an empty list,
// and entries that are not strings are dropped, so ["a", 3, "b"] yields "a" and "b". The fill
// methods rely on this to treat absent tuning as an empty section.
std::vector<std::string> StringList(const QSDK::JSONNode& node)
{
    std::vector<std::string> out;
    if (node == nullptr || !node.IsArray())
        return out;
    for (std::int64_t i = 0; i < node.GetChildCount(); ++i)
    {
        const QSDK::JSONNode entry = node.Get(i);
        if (entry.IsString())
            out.push_back(entry.GetString());
    }
    return out;
}

// One entry per listed product, bound with StoreItem::InitializeProductID.
int MakeProductItems(const std::vector<std::string>& ids, const std::function<Engine::GameObject*()>& make)
{
    // Counts the entries that were really bound, not the ids, because the caller uses the result
    // to lay out the section and to decide whether it shows. With three ids and one failed
    // creation the result is 2.
    int count = 0;
    for (const std::string& id : ids)
    {
        Engine::GameObject* entry = make();
        StoreItem* item = entry != nullptr ? entry->GetComponent<StoreItem>() : nullptr;
        if (item == nullptr)
            continue;
        item->InitializeProductID(ProductID(id));
        ++count;
    }
    return count;
}

// A reference that resolves to nothing is passed over, so callers can toggle optional scene
// objects without testing each one first.
void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void InitializePanel(const Engine::WeakRef<DailyRewardPanel>& panel)
{
    if (DailyRewardPanel* target = panel.Get())
        target->Initialize();
}

// The expanded view is held as a game object because it is mostly switched on and off; its panel
// component is looked up here when the content has to be brought up to date.
void InitializeExpanded(const Engine::WeakRef<Engine::GameObject>& expanded)
{
    if (const Engine::GameObject* object = expanded.Get())
        if (DailyRewardPanel* panel = object->GetComponent<DailyRewardPanel>())
            panel->Initialize();
}
} // namespace

// Prepares what outlives a single push: the section nodes, the zero counts, the feature switches,
// the view height and the store link listener. The steps are ordered so that the maps exist even
// when one of the early returns is taken.
void NewStore::Awake()
{
    // SAO starts on the same node as SpecialOffers. FillSpecialOffers later points it at a bundle,
    // so a link to SAO can scroll to that bundle while SpecialOffers keeps meaning the section
    // itself.
    m_SectionLayout = {
        {EStoreSection::Assistants, m_AssistantsSection},   {EStoreSection::SAO, m_SpecialOffersSection},
        {EStoreSection::SpecialOffers, m_SpecialOffersSection}, {EStoreSection::PosterChests, m_PosterBoxesSection},
        {EStoreSection::Collectibles, m_CollectiblesSection}, {EStoreSection::Consumables, m_ConsumablesSection},
        {EStoreSection::Premium, m_GemPacksSection},        {EStoreSection::DailyReward, m_DailyRewardsSection},
        {EStoreSection::CashAdvancePacks, m_CashAdvanceSection}, {EStoreSection::AdPassTokens, m_AdTokenSection},
    };
    // Zero means switched off, so a section stays hidden until ApplySectionLayout gives it another
    // count. SAO gets no count of its own because SectionCount answers for it with the one of
    // SpecialOffers.
    for (const auto& [section, node] : m_SectionLayout)
        if (section != EStoreSection::SAO)
            m_SectionCount[section] = 0;

    // Before the boot flow is complete, neither tuning nor plugin functions are consulted: the
    // switches keep their initial values and no link listener is added.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    const QSDK::JSONNode tokens = QSDK::JSONNode::GetJSONTuningRoot(GAME_TUNING).Get(AD_PASS_TOKENS_ACTIVE);
    // Only an explicit false turns the tokens off. A missing key, or a value that is not a bool,
    // leaves them enabled.
    m_AdPassTokensEnabled = tokens == nullptr || !tokens.IsBool() || tokens.GetBool();
    m_HourlyEarningsEnabled =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(ARE_HOURLY_EARNINGS_OFFERS_ACTIVE)).GetBool();
    // The visible height is taken once here and used by ScrollToPanel to place a section that ends
    // the content.
    if (const Engine::UI::ScrollRect* scroll = m_StoreScroll.Get())
        if (const Engine::UI::RectTransform* view = scroll->GetViewport())
            m_ScrollHeight = view->GetRect().height;
    if (!GameManager::ShowNewUI())
        return;
    // This handle is kept apart from m_Handles because it must survive a pop: a link has to reach
    // the store while it is closed in order to open it. OnDestroy removes it, which matters since
    // the delegate captures this.
    m_LinkHandle = EventManager::AddListener<GameEvents::GoToStoreLink>(
        EventManager::EventDelegate<GameEvents::GoToStoreLink>([this](const GameEvents::GoToStoreLink& e)
                                                               { OnStoreLink(e.storeSection); }));
}

void NewStore::OnDestroy()
{
    m_LinkHandle.Remove();
    RemovePushedListeners();
    ScreenBase::OnDestroy();
}

// An open store just scrolls. A closed one is shown through its screen id, with the section as the
// first push argument, which is where ReadPushArguments looks for it; the scroll then happens at
// the end of OnPush.
void NewStore::OnStoreLink(Store::EStoreSection section)
{
    if (IsPushed() || GetGameObject()->GetActiveSelf())
    {
        ScrollToPanel(section);
        return;
    }
    if (ScreenIDObject* id = ScreenID())
        id->ShowNew(true, {section});
}

// The first argument is the section, and the rest are key and value pairs. For {Premium,
// RETURN_SCREEN, screen} the loop starts at 1, takes the value at 2, and the extra increment moves
// it on to 3. Fields that are not mentioned keep the defaults OnPush has just set.
void NewStore::ReadPushArguments(const ScreenInitInfo& screenInitInfo)
{
    std::size_t next = 0;
    if (!screenInitInfo.empty())
    {
        // The first slot is used up even when it holds something else, so a wrong first argument
        // is reported and never tried as a key.
        next = 1;
        if (const auto* section = std::any_cast<EStoreSection>(&screenInitInfo[0]))
            m_Section = *section;
        else
            Engine::Debug::LogWarning("NewStore: the first push argument is not a store section; the store "
                                      "opens at Default");
    }
    for (std::size_t i = next; i < screenInitInfo.size(); ++i)
    {
        // The pointer form of any_cast gives null unless the held type matches exactly. A key
        // therefore has to be passed as std::string; a bare literal is held as const char* and is
        // skipped.
        const auto* key = std::any_cast<std::string>(&screenInitInfo[i]);
        // A key in the last place has no value to read and is ignored. An unknown key moves the
        // loop on by one slot only, so the value behind it is examined as a possible key.
        if (key == nullptr || i + 1 >= screenInitInfo.size())
            continue;
        const std::any& value = screenInitInfo[i + 1];
        if (*key == ASSISTANT_OFFER_TO_OPEN)
        {
            if (const auto* offer = std::any_cast<Store::EStoreAssistant>(&value))
                m_AssistantOffer = *offer;
            // The value is stepped over even if its type did not match, so it is not mistaken for
            // the next key.
            ++i;
        }
        else if (*key == SPECIAL_OFFER_TO_OPEN)
        {
            if (const auto* offer = std::any_cast<std::string>(&value))
                m_SpecialOfferIdToOpen = *offer;
            ++i;
        }
        else if (*key == RETURN_SCREEN)
        {
            if (const auto* id = std::any_cast<ScreenIDObject*>(&value))
                m_ReturnScreen = *id;
            ++i;
        }
    }
}

// Applies the tuned [name, count] pairs. Moving each named node to the end in turn leaves the
// named sections in list order, after any that the list does not mention. For [["Premium", 1],
// ["Collectibles", 0]] Premium comes before Collectibles, and the zero switches Collectibles off.
// Without a layout array, order and counts stay as they were.
void NewStore::ApplySectionLayout()
{
    const QSDK::JSONNode layout = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING).Get(SECTION_LAYOUT);
    if (layout == nullptr || !layout.IsArray())
        return;
    for (std::int64_t i = 0; i < layout.GetChildCount(); ++i)
    {
        const QSDK::JSONNode pair = layout.Get(i);
        // The typed index selects the lookup by position instead of by key.
        const QSDK::JSONNode name = pair.Get(std::int64_t{0});
        const std::optional<EStoreSection> section =
            name.IsString() ? Store::ParseStoreSection(name.GetString()) : std::nullopt;
        // An unparsed name and a section without a node both end up as end(), so one check covers
        // the two cases.
        const auto node = section.has_value() ? m_SectionLayout.find(*section) : m_SectionLayout.end();
        if (node == m_SectionLayout.end())
        {
            Engine::Debug::LogWarning("NewStore: \"store_layout\".\"SectionLayout\" entry " + pair.WriteJson(false) +
                                      " names no store section; it is skipped");
            continue;
        }
        const QSDK::JSONNode count = pair.Get(std::int64_t{1});
        if (!count.IsNumber())
        {
            Engine::Debug::LogWarning("NewStore: \"store_layout\".\"SectionLayout\" entry " + pair.WriteJson(false) +
                                      " has no count; it is skipped");
            continue;
        }
        // The count is cut to a whole number, so 0.5 becomes 0 and switches the section off. It is
        // not a limit on entries: the fill methods only test it against zero.
        m_SectionCount[*section] = static_cast<int>(count.GetDouble());
        if (Engine::GameObject* object = node->second.Get())
            object->GetTransform()->SetAsLastSibling();
    }
}

// Runs the whole opening sequence: reset, arguments, layout, filling, listeners, scroll, then the
// offer to open. The later steps read state left by the earlier ones, so the order has to be kept.
void NewStore::OnPush(const ScreenInitInfo& screenInitInfo)
{
    EventManager::Raise(GameEvents::UIInteractionEvent(VIEW_STORE));
    // Everything a push may set is reset first, because ReadPushArguments writes only what it is
    // given. Otherwise an offer or return screen from the previous opening would take effect
    // again.
    m_CanReturnToScreen = true;
    m_ReturnScreen = nullptr;
    m_Section = EStoreSection::Default;
    m_AssistantOffer = Store::EStoreAssistant::None;
    m_AssistantToOpenItem = nullptr;
    m_SpecialOfferIdToOpen.clear();
    SetCloseButtonShown(true);
    ReadPushArguments(screenInitInfo);
    // Scrolling stays disabled until OnPushIn, so the player cannot drag the list while
    // ScrollToPanel is positioning it.
    if (Engine::UI::ScrollRect* scroll = m_StoreScroll.Get())
        scroll->SetEnabled(false);
    ApplySectionLayout();
    SetShown(m_MultiPanel, false);
    SetShown(m_TripplePanel, false);
    m_ActiveDailyRewardPanel = m_DailyRewardPanel;
    m_ActiveDailyRewardCollapsed = m_DailyRewardCollapsed;
    InitializePanel(m_DailyRewardPanel);
    InitializeExpanded(m_DailyRewardExpanded);
    if (DropCardActivePanel* expanded = m_DropCardExpanded.Get())
        expanded->GetGameObject()->SetActive(false);
    SetShown(m_DailyRewardExpanded, false);
    if (Engine::UI::Text* label = m_SectionLabel.Get())
        label->SetText(std::string(Store::ToString(m_Section)));
    // Cleaning goes before filling because the fill methods add new copies, and laying out the
    // lists goes last because filling decides which sections are active.
    CleanSections();
    PopulateAll();
    RepositionLists();

    // Dropping the old handles first keeps a push that was not preceded by a pop from subscribing
    // the handlers twice, which would refill the store twice per event.
    RemovePushedListeners();
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnAssistantPurchased));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnStoreRefresh));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnDailyRewardsToggled));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnDropCardToggled));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnCloseStore));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnSalesOfferRefreshed));

    // Both flags have to be set before ScrollToPanel, which reads them to decide whether the
    // Default section should lead to the daily reward.
    if (!GoldDropManager::GetActiveGoldIdsInOrder().empty())
        m_DropCardFlag = DropCardReady();
    m_DailyRewardsFlag = DailyRewardClaimable();
    ScrollToPanel(m_Section);

    // The requested offer is looked up among the bundles only, and it has to be active because
    // bundles of offers that are no longer displayable are kept but hidden. An offer shown as an
    // ordinary tile is not found here and leads to the assistant tile instead.
    Engine::GameObject* bundle = m_SpecialOfferIdToOpen.empty() ? nullptr : BundleItem(m_SpecialOfferIdToOpen);
    if (bundle != nullptr && bundle->GetActiveSelf())
        StoreOfferItems::Click(*bundle);
    else
    {
        if (!m_SpecialOfferIdToOpen.empty())
            Engine::Debug::Log("NewStore: no special-offer bundle " + m_SpecialOfferIdToOpen +
                               " stands in the store; the assistant offer is tried");
        // FillAssistants chose this tile while the store was being populated. It is null when no
        // assistant offer was requested or no listed tile sells it.
        if (AssistantItem* tile = m_AssistantToOpenItem.Get())
            tile->OnClick();
    }
    AnalyticsManager::OnOpenStore();
}

// Ends the scroll lock set by OnPush and turns on the two token displays, which OnPopOut turns off
// again.
void NewStore::OnPushIn()
{
    if (Engine::UI::ScrollRect* scroll = m_StoreScroll.Get())
        scroll->SetEnabled(true);
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(true));
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(true));
}

// Fills all sections from the current state. Callers clean the item sections first and reposition
// the lists afterwards.
void NewStore::PopulateAll()
{
    FillAssistants();
    FillSpecialOffers();
    FillPosterBoxes();
    FillCollectibles();
    FillConsumables();
    FillGemPacks();
    FillDailyReward();
    FillAdTokens();
    FillCashAdvance();
}

// The daily reward is left out because its panels are scene objects that FillDailyReward switches,
// not created entries. Bundles and their headers stand directly under the store content instead of
// in a section, so FillSpecialOffers hides and reuses them itself.
void NewStore::CleanSections()
{
    for (const EStoreSection section :
         {EStoreSection::Assistants, EStoreSection::SpecialOffers, EStoreSection::PosterChests,
          EStoreSection::Collectibles, EStoreSection::Consumables, EStoreSection::Premium,
          EStoreSection::CashAdvancePacks, EStoreSection::AdPassTokens})
        if (StoreSection* items = ItemSection(section))
            items->Clean();
}

void NewStore::RepositionLists()
{
    if (VerticalList* main = m_StoreMainContent.Get())
        main->Reposition();
    if (VerticalList* content = m_StoreContent.Get())
        content->Reposition();
}

// SAO is looked up as SpecialOffers because its own node may currently be a bundle, which is not
// the section that holds the entries.
StoreSection* NewStore::ItemSection(Store::EStoreSection section) const
{
    const auto node = m_SectionLayout.find(section == EStoreSection::SAO ? EStoreSection::SpecialOffers : section);
    const Engine::GameObject* object = node != m_SectionLayout.end() ? node->second.Get() : nullptr;
    return object != nullptr ? object->GetComponent<StoreSection>() : nullptr;
}

// Copies a template into the section's grid. The result is null when the section, its grid or the
// template is missing, and the fill methods skip the entry in that case.
Engine::GameObject* NewStore::MakeItem(Store::EStoreSection section, const Engine::WeakRef<Engine::GameObject>& prefab)
{
    StoreSection* items = ItemSection(section);
    Engine::Transform* grid = items != nullptr ? items->GetGridTransform() : nullptr;
    const Engine::GameObject* original = prefab.Get();
    if (grid == nullptr || original == nullptr)
        return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(original, grid);
    // The copy takes the template's plain name and is switched on explicitly, so it shows whatever
    // the template's own state is.
    copy->SetName(original->GetName());
    copy->SetActive(true);
    return copy;
}

// Called at the end of a fill with the number of entries made. Zero hides the section, which is
// also how a switched-off section disappears, since its fill method makes nothing.
void NewStore::RepositionSection(Store::EStoreSection section, int itemCount)
{
    if (StoreSection* items = ItemSection(section))
        items->Reposition(itemCount);
    ShowSection(section, itemCount > 0);
}

// A section shows when it has content and its tuned count is not zero. The content flag is
// recorded even for a section that has no node.
void NewStore::ShowSection(Store::EStoreSection section, bool hasContent)
{
    m_SectionHasContent[section] = hasContent;
    const auto node = m_SectionLayout.find(section);
    if (node == m_SectionLayout.end())
        return;
    if (Engine::GameObject* object = node->second.Get())
        object->SetActive(hasContent && SectionCount(section) != 0);
}

// Creates a tile for each assistant that can be bought now and picks the one that the requested
// offer should open. During events the section stays empty, and ScrollToPanel treats a link to it
// as Default for that reason.
void NewStore::FillAssistants()
{
    // The tile remembered from the last fill belongs to entries that have been cleaned, so the
    // choice is made anew each time.
    m_AssistantToOpenItem = nullptr;
    int count = 0;
    if (SectionCount(EStoreSection::Assistants) != 0 && !EventsManager::IsInEvents())
    {
        const QSDK::JSONNode tuning = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING);
        std::vector<std::string> openTypes;
        if (const char* key = AssistantOfferKey(m_AssistantOffer))
            openTypes = StringList(tuning.Get(key));
        const QSDK::JSONNode products = Catalog::ProductsData();
        const QSDK::JSONNode types =
            QSDK::JSONNode::GetJSONTuningRoot(ASSISTANTS_TUNING).Get(ASSISTANTS_TUNING);
        // An entry in the list may be a product id or an assistant type. A product id is used as
        // it stands; a type has to be unlocked and is turned into the product that
        // AssistantsManager currently names for it.
        for (const std::string& id : StringList(tuning.Get(ASSISTANTS)))
        {
            std::string productId;
            if (products != nullptr && products.HasKey(id))
                productId = id;
            else if (types != nullptr && types.IsObject() && types.HasKey(id) &&
                     AssistantsManager::IsAssistantUnlocked(id))
            {
                bool owned = false;
                productId = AssistantsManager::GetAssistantProductID(id, owned);
                // An assistant that is already owned is offered again only while upgrades are
                // possible; clearing the id makes the check below skip it.
                if (owned && !AssistantsManager::Upgradeable())
                    productId.clear();
            }
            if (productId.empty() || products == nullptr || !products.HasKey(productId))
                continue;
            const QSDK::JSONNode product = products.Get(productId);
            // The catalogue flag and the inventory's own answer must both allow the sale, so a
            // product that is active but cannot be bought now gets no tile.
            if (!product.Get("Active").GetBool())
                continue;
            const std::string item = product.Get("Item").GetString();
            if (!QSDK::Plugin::CallQSDKFunction(QSDK::Param(INVENTORY_CAN_PURCHASE_ITEM), QSDK::Param(item))
                     .GetBool())
                continue;
            Engine::GameObject* entry = MakeItem(EStoreSection::Assistants, m_AssistantItemPrefab);
            AssistantItem* tile = entry != nullptr ? entry->GetComponent<AssistantItem>() : nullptr;
            if (tile == nullptr)
                continue;
            // Named after the assistant it sells, so that the list reads as the store shows it.
            entry->SetName(item.empty() ? productId : item);
            tile->InitializeProductID(ProductID(productId));
            ++count;
            for (const std::string& openType : openTypes)
            {
                // The first tile that sells one of the wanted types wins, so the order of tiles in
                // the store decides, not the order of the wanted types. With wanted types A and B,
                // and B's tile created first, B is opened.
                if (m_AssistantToOpenItem.Get() != nullptr)
                    break;
                bool owned = false;
                if (AssistantsManager::GetAssistantProductID(openType, owned) == productId)
                    m_AssistantToOpenItem = tile;
            }
        }
    }
    // This stands outside the condition so that a switched-off section, or one closed by an event,
    // is still laid out with zero entries and hidden.
    RepositionSection(EStoreSection::Assistants, count);
}

// Drop cards share the special offers section, so their number is returned to FillSpecialOffers
// and added to its count instead of being laid out here.
int NewStore::FillDropCards()
{
    if (!GoldDropManager::IsEnabled() || SectionCount(EStoreSection::SpecialOffers) == 0)
        return 0;
    return MakeProductItems(GoldDropManager::GetAvailabelGoldIDs(),
                            [this] { return MakeItem(EStoreSection::SpecialOffers, m_DropCardItemPrefab); });
}

// Puts three kinds of content together: drop cards, offers and piggy banks. Offers whose catalogue
// item is a bundle stand directly in the store content and are not counted; the section itself
// shows only if it holds cards, tiles or banks.
void NewStore::FillSpecialOffers()
{
    int count = FillDropCards();
    // Bundles are kept per offer id and reused. All are hidden first, and the loop below shows
    // those that may still be displayed, so an expired offer disappears without being destroyed.
    for (auto& [offer, item] : m_SpecialOfferBundleItems)
        if (Engine::GameObject* object = item.Get())
            StoreOfferItems::Show(*object, false);
    for (auto& [caption, header] : m_BundleHeaders)
        if (BundleHeader* shown = header.Get())
            shown->Show(false);
    // The bundle SAO pointed to may have just been hidden. It falls back to the section here and
    // moves to a bundle again only if the loop places one.
    m_SectionLayout[EStoreSection::SAO] = m_SpecialOffersSection;
    // The count is zero in this branch because FillDropCards applies the same switch, so the
    // section is hidden.
    if (SectionCount(EStoreSection::SpecialOffers) == 0)
    {
        RepositionSection(EStoreSection::SpecialOffers, count);
        return;
    }
    const bool inEvent = EventsManager::IsInEvent();
    const std::string eventKey = inEvent ? EventsManager::GetActiveMapDataKey() : std::string();
    const QSDK::JSONNode tuning = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING);
    VerticalList* content = m_StoreContent.Get();
    for (const std::string& offer : StringList(tuning.Get(inEvent ? EVENT_OFFERS : SPECIAL_OFFERS)))
    {
        if (!SalesOffersManager::CanDisplayOffer(offer, STORE_CONTEXT))
            continue;
        const std::string productId = SalesOffersManager::GetOfferProductId(offer);
        const std::string templateName = SalesOffersManager::GetOfferTemplate(offer);
        const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productId));
        const std::shared_ptr<CatalogItem> item = product != nullptr ? product->CatalogItem() : nullptr;
        if (item != nullptr && item->Type() == BUNDLE)
        {
            // The lookup adds an empty reference for an offer seen for the first time; it is
            // filled in below once the new bundle has been bound.
            Engine::GameObject* bundle = m_SpecialOfferBundleItems[offer].Get();
            if (bundle != nullptr)
                StoreOfferItems::Show(*bundle, true);
            else if (const Engine::GameObject* original = m_SpecialOfferBundleItemPrefab.Get();
                     original != nullptr && content != nullptr)
            {
                bundle = Engine::Instantiate(original, content->GetTransform());
                bundle->SetName(original->GetName());
                bundle->SetActive(true);
                // A copy that cannot be bound is destroyed before it is stored, so a later fill
                // tries again and no display is reported for it.
                if (!StoreOfferItems::Bind(*bundle, offer, productId, templateName))
                {
                    Engine::Debug::LogWarning("NewStore: the bundle template holds no offer entry; offer " + offer +
                                              " is not shown");
                    Engine::Destroy(bundle);
                    continue;
                }
                m_SpecialOfferBundleItems[offer] = bundle;
            }
            if (bundle == nullptr)
                continue;
            if (!item->BackgroundTheme().empty())
                StoreOfferItems::SetEventBackground(*bundle, item->BackgroundTheme());
            // Each bundle goes to the top in turn, so the last one listed ends up highest: offers
            // A then B are shown as B, A. SAO is overwritten at the same time and therefore points
            // at the topmost bundle.
            bundle->GetTransform()->SetAsFirstSibling();
            m_SectionLayout[EStoreSection::SAO] = bundle;
        }
        else
        {
            Engine::GameObject* entry = MakeItem(EStoreSection::SpecialOffers, m_SpecialOfferItemPrefab);
            if (entry == nullptr)
                continue;
            if (!StoreOfferItems::Bind(*entry, offer, productId, templateName))
            {
                Engine::Debug::LogWarning("NewStore: the offer template holds no offer entry; offer " + offer +
                                          " is not shown");
                Engine::Destroy(entry);
                continue;
            }
            ++count;
        }
        // Reached only for offers that were really placed. It runs on every fill, so a refresh
        // reports the offers again.
        AnalyticsManager::OnSAODisplay(offer, eventKey, STORE_CONTEXT);
    }
    // Called after the loop because the header also moves itself to the top; any earlier and the
    // bundles would be placed above it.
    FillBundleHeader();

    PiggyBankManager& piggy = PiggyBankManager::Instance();
    if (piggy.IsEnabled())
    {
        // The banks are updated before the active ones are listed, so the purchasable check works
        // on their current state.
        piggy.UpdateBanks();
        for (const std::string& bank : piggy.GetActiveBanks())
        {
            if (!piggy.IsBankPurchasable(bank))
                continue;
            Engine::GameObject* entry = MakeItem(EStoreSection::SpecialOffers, m_PiggyBankItemPrefab);
            PiggyBankItem* item = entry != nullptr ? entry->GetComponent<PiggyBankItem>() : nullptr;
            if (item == nullptr)
                continue;
            item->Initialize(bank);
            // Banks are moved ahead of the drop cards and offer tiles already in the grid. Several
            // banks end up in reverse order, as the bundles do.
            entry->GetTransform()->SetAsFirstSibling();
            ++count;
        }
    }
    RepositionSection(EStoreSection::SpecialOffers, count);
}

// Shows the caption above the bundles, using the running event's title, or the active map's key
// when there is no usable title. Headers are kept by localised caption, so returning to the same
// event or map reuses its header.
void NewStore::FillBundleHeader()
{
    VerticalList* content = m_StoreContent.Get();
    std::string title;
    bool isEvent = true;
    if (const QSDK::JSONNode event = EventsManager::GetEventTuningNode(EventsManager::GetActiveMapDataKey());
        event != nullptr && event.IsObject() && event.Get("title").IsString())
        title = event.Get("title").GetString();
    if (title.empty())
    {
        title = QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_ACTIVE_MAP_DATA_KEY)).GetString();
        // Localisation keys are matched in capitals here, so a map key such as "earth" leads to
        // "EARTH_BUNDLE". Taking unsigned char matters because std::toupper is undefined for
        // negative values.
        std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
        isEvent = false;
    }
    const std::string caption = LocalizationManager::Get(title + "_BUNDLE");
    BundleHeader* header = m_BundleHeaders[caption].Get();
    if (header != nullptr)
        header->Show(true);
    else if (const Engine::GameObject* original = m_BundleHeaderPrefab.Get(); original != nullptr && content != nullptr)
    {
        Engine::GameObject* copy = Engine::Instantiate(original, content->GetTransform());
        copy->SetName(original->GetName());
        copy->SetActive(true);
        header = copy->GetComponent<BundleHeader>();
        if (header == nullptr)
        {
            Engine::Debug::LogWarning("NewStore: the bundle header template holds no BundleHeader");
            Engine::Destroy(copy);
            return;
        }
        m_BundleHeaders[caption] = header;
        // The event flag is passed when the header is created; a reused header keeps what it was
        // initialised with.
        header->initialize(caption, BUNDLE_TOOLTIP, isEvent);
    }
    if (header != nullptr)
        header->GetTransform()->SetAsFirstSibling();
}

// Offers the poster boxes once the collectibles tutorial is complete and tuning enables them. The
// three names are looked up in a fixed order, which is also the order they are created in.
void NewStore::FillPosterBoxes()
{
    int count = 0;
    const QSDK::JSONNode posters = QSDK::JSONNode::GetJSONTuningRoot(COLLECTIBLES_TUNING).Get("posters");
    if (SectionCount(EStoreSection::PosterChests) != 0 && posters.Get("Enabled").GetBool() &&
        TutorialManager::Instance().IsCollectiblesTutorialComplete())
    {
        const std::int64_t acts = ActsManager::AllCompletedActsCount();
        const bool actsOn = ActsManager::IsEnabled();
        const QSDK::JSONNode boxes = posters.Get("GachaBoxes");
        for (const char* box : {"Rookie", "Basic", "Expert"})
        {
            const QSDK::JSONNode tuning = boxes.Get(box);
            if (tuning == nullptr || !tuning.IsObject() || !tuning.Get("id").IsString())
                continue;
            // The requirement applies only while acts are enabled. With a tuned value of 5, four
            // completed acts skip the box and five let it through.
            if (actsOn && acts < tuning.Get("AllMapsActsCompleted").GetLong())
                continue;
            Engine::GameObject* entry = MakeItem(EStoreSection::PosterChests, m_PosterBoxeItemPrefab);
            PosterBoxItem* item = entry != nullptr ? entry->GetComponent<PosterBoxItem>() : nullptr;
            if (item == nullptr)
                continue;
            // Wrapping the name in string_view compares the characters; comparing the two char
            // pointers directly would compare addresses.
            item->Initialize(ProductID(tuning.Get("id").GetString()), std::string_view(box) == "Basic");
            ++count;
        }
    }
    RepositionSection(EStoreSection::PosterChests, count);
}

// Takes the ids from the plugin's "Listed" groups and their details from the global upgrade items.
// An id has to appear in both, be of the purchasable type and be open to purchase, and customers
// are created before cars.
void NewStore::FillCollectibles()
{
    int count = 0;
    if (SectionCount(EStoreSection::Collectibles) != 0)
    {
        const QSDK::JSONNode data = QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_GLOBAL_UPGRADES_DATA)).GetJSONNode();
        const QSDK::JSONNode listed = data != nullptr && data.IsObject() ? data.Get("Listed") : QSDK::JSONNode();
        const QSDK::JSONNode items = CollectiblesManager::GetGlobalUpgradeItems();
        for (const char* group : {"Customers", "Cars"})
        {
            const QSDK::JSONNode ids = listed != nullptr ? listed.Get(group) : QSDK::JSONNode();
            if (ids == nullptr || !ids.IsObject())
                continue;
            for (const std::string& id : ids.GetKeys())
            {
                const QSDK::JSONNode tuning = items != nullptr ? items.Get(id) : QSDK::JSONNode();
                if (tuning == nullptr || !tuning.IsObject() || tuning.Get("type").GetString() != PURCHASABLE ||
                    !CollectiblesManager::CanPurchaseCollectible(id, false))
                    continue;
                Engine::GameObject* entry = MakeItem(EStoreSection::Collectibles, m_CollectibleItemPrefab);
                StoreCollectibleItem* item = entry != nullptr ? entry->GetComponent<StoreCollectibleItem>() : nullptr;
                if (item == nullptr)
                    continue;
                item->Initialize(id, tuning);
                ++count;
            }
        }
    }
    RepositionSection(EStoreSection::Collectibles, count);
}

// The boost tuning decides which ids are considered and in what order, while the product data
// decides whether each one is sold: a boost without an active product gets no entry.
void NewStore::FillConsumables()
{
    int count = 0;
    if (SectionCount(EStoreSection::Consumables) != 0)
    {
        const QSDK::JSONNode boosts = QSDK::JSONNode::GetJSONTuningRoot(BOOSTS_TUNING).Get(BoostManager::ProdBoostType());
        const QSDK::JSONNode products = Catalog::ProductsData();
        if (boosts != nullptr && boosts.IsObject())
            for (const std::string& id : boosts.GetKeys())
            {
                if (products == nullptr || !products.HasKey(id) || !products.Get(id).Get("Active").GetBool())
                    continue;
                Engine::GameObject* entry = MakeItem(EStoreSection::Consumables, m_ConsumableItemPrefab);
                StoreItem* item = entry != nullptr ? entry->GetComponent<StoreItem>() : nullptr;
                if (item == nullptr)
                    continue;
                item->InitializeProductID(ProductID(id));
                ++count;
            }
    }
    RepositionSection(EStoreSection::Consumables, count);
}

void NewStore::FillGemPacks()
{
    int count = 0;
    if (SectionCount(EStoreSection::Premium) != 0)
        count = MakeProductItems(StringList(QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING).Get(GOLD_PACKS)),
                                 [this] { return MakeItem(EStoreSection::Premium, m_GemPackItemPrefab); });
    // The offerwall button is refreshed even when the gem section is switched off, since it is a
    // separate object and not one of the created entries.
    if (TapjoyButton* offerwall = m_TapjoyButton.Get())
        offerwall->RefreshState();
    RepositionSection(EStoreSection::Premium, count);
}

// Tokens are sold only to players without the ad pass, and only if the switch read in Awake is on
// and acts, when enabled, have unlocked them. Ownership is read on each fill, so buying the pass
// empties the section at the next one.
void NewStore::FillAdTokens()
{
    int count = 0;
    const QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
    const bool owned = pass != nullptr && pass.IsObject() && pass.Get("has_item").GetBool();
    if (SectionCount(EStoreSection::AdPassTokens) != 0 && !owned && m_AdPassTokensEnabled &&
        (!ActsManager::IsEnabled() || ActsManager::AdPassTokensUnlocked()))
        count = MakeProductItems(
            StringList(QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING).Get(AD_PASS_TOKEN_PACKS)),
            [this] { return MakeItem(EStoreSection::AdPassTokens, m_AdTokenStoreItemPrefab); });
    RepositionSection(EStoreSection::AdPassTokens, count);
}

void NewStore::FillCashAdvance()
{
    int count = 0;
    // The switch was read once in Awake, but the list is fetched from the plugin on every fill.
    // Unlike the gem and token packs, it does not come from "store_layout".
    if (SectionCount(EStoreSection::CashAdvancePacks) != 0 && m_HourlyEarningsEnabled)
        count = MakeProductItems(
            StringList(QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_HOURLY_EARNINGS_OFFERS_TUNING)).GetJSONNode()),
            [this] { return MakeItem(EStoreSection::CashAdvancePacks, m_CashAdvanceStoreItemPrefab); });
    RepositionSection(EStoreSection::CashAdvancePacks, count);
}

// Chooses among three layouts by the number of owned drop cards: none uses the plain daily reward,
// one the multi panel, and two or more the triple panel. Each layout has its own copy of the daily
// reward panel, so the active panel and the active collapsed view are always switched together.
void NewStore::FillDailyReward()
{
    // The view used until now is hidden before the members are pointed elsewhere; afterwards it
    // could no longer be found through them.
    SetShown(m_ActiveDailyRewardCollapsed, false);
    m_DropCardActive = false;
    const std::vector<std::string> owned =
        GoldDropManager::IsEnabled() ? GoldDropManager::GetUniqueActiveGoldIDs() : std::vector<std::string>();
    m_ActiveDailyRewardPanel = m_DailyRewardPanel;
    m_ActiveDailyRewardCollapsed = m_DailyRewardCollapsed;
    if (!owned.empty())
    {
        m_DropCardActive = true;
        SetShown(m_DailyRewardCollapsed, false);
        if (owned.size() == 1)
        {
            m_ActiveDailyRewardCollapsed = m_MultiPanel;
            m_ActiveDailyRewardPanel = m_DailyRewardMulti;
            if (DropCardActivePanel* panel = m_DropCardActivePanel.Get())
                panel->Initialize(owned[0], false);
        }
        else
        {
            m_ActiveDailyRewardCollapsed = m_TripplePanel;
            m_ActiveDailyRewardPanel = m_DailyRewardTripple;
            // Panels beyond the owned cards stay hidden.
            for (std::size_t i = 0; i < m_MultiDropCardActivePanel.size(); ++i)
                if (DropCardActivePanel* panel = m_MultiDropCardActivePanel[i].Get())
                {
                    // With two owned cards and three panels, panels 0 and 1 show and panel 2 is
                    // hidden. The same test keeps the index below within the owned list.
                    panel->GetGameObject()->SetActive(i < owned.size());
                    if (i < owned.size())
                        panel->Initialize(owned[i], false);
                }
        }
    }
    // The group not chosen is hidden, whichever was in use before.
    SetShown(m_MultiPanel,
             m_ActiveDailyRewardCollapsed.Get() == m_MultiPanel.Get() && m_MultiPanel.Get() != nullptr);
    SetShown(m_TripplePanel,
             m_ActiveDailyRewardCollapsed.Get() == m_TripplePanel.Get() && m_TripplePanel.Get() != nullptr);
    // The copy in a drop-card group shows the daily reward as it stands now.
    if (m_ActiveDailyRewardPanel.Get() != m_DailyRewardPanel.Get())
        InitializePanel(m_ActiveDailyRewardPanel);
    if (DropCardActivePanel* expanded = m_DropCardExpanded.Get())
    {
        // An expanded card that is no longer owned (retired, or the cards went off) closes.
        const bool stillOwned = std::find(owned.begin(), owned.end(), expanded->GoldDropID()) != owned.end();
        if (expanded->GetGameObject()->GetActiveSelf() && stillOwned)
            expanded->Initialize(expanded->GoldDropID(), false);
        else
            expanded->GetGameObject()->SetActive(false);
    }
    // Shown last, so the chosen view appears with its panels already initialised and the list
    // below is laid out with it in place.
    SetShown(m_ActiveDailyRewardCollapsed, true);
    const auto node = m_SectionLayout.find(EStoreSection::DailyReward);
    if (const Engine::GameObject* object = node != m_SectionLayout.end() ? node->second.Get() : nullptr)
        if (VerticalList* list = object->GetComponent<VerticalList>())
            list->Reposition();
    // The daily reward panel is the section's content: it shows whenever the section is switched on.
    ShowSection(EStoreSection::DailyReward, true);
}

// Brings a section into view by moving the content directly. When there is nothing to scroll to,
// the method returns early and leaves the content where it is.
void NewStore::ScrollToPanel(Store::EStoreSection section)
{
    // Started before any early return, so listeners are told that the link has been handled even
    // if nothing moved.
    StartCoroutine(RaiseLinkAdjusted());
    const bool tutorial = TutorialManager::Instance().IsInTutorial();
    if (section == EStoreSection::Assistants && EventsManager::IsInEvents())
        section = EStoreSection::Default;
    // During a tutorial the player is kept on the daily reward by hiding the close button.
    // OnDailyRewardsToggled shows it again on collapse, and so does the next push.
    if (section == EStoreSection::DailyReward && tutorial)
        SetCloseButtonShown(false);
    if (section == EStoreSection::Default)
    {
        // Default normally means no scrolling. Outside a tutorial, though, a claimable reward or a
        // ready drop card turns it into a scroll to the daily reward.
        if (tutorial || (!m_DailyRewardsFlag && !m_DropCardFlag))
        {
            m_ScrolledTo = EStoreSection::Default;
            return;
        }
        section = EStoreSection::DailyReward;
    }
    m_ScrolledTo = section;
    const auto node = m_SectionLayout.find(section);
    Engine::GameObject* target = node != m_SectionLayout.end() ? node->second.Get() : nullptr;
    VerticalList* list = m_StoreContent.Get();
    Engine::UI::RectTransform* content =
        list != nullptr ? list->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    Engine::UI::RectTransform* rect = target != nullptr ? target->GetComponent<Engine::UI::RectTransform>() : nullptr;
    // The anchored position is relative to the parent, so the calculation below holds only for
    // direct children of the content. Any other node is not scrolled to.
    if (content == nullptr || rect == nullptr || rect->GetTransform()->GetParent() != content->GetTransform())
        return;
    m_ScrollTarget = target;
    // The lists have just been filled and repositioned; the pending layout has to be applied
    // before the rectangles are read, or the old sizes would be used.
    Engine::UI::Canvas::ForceUpdateCanvases();
    // The list stacks its children downwards from its top: the node's top lies dy below the content's.
    const Engine::Rect bounds = rect->GetRect();
    const float h = bounds.height;
    // Adding the top edge makes the result independent of the pivot. A node 300 high with a
    // central pivot at -650 has YMax 150, which gives dy = 500; with its pivot at the top, at
    // -500, YMax is 0 and dy is again 500.
    const float dy = -(rect->GetAnchoredPosition().y + bounds.YMax());
    // Take a view of 1000 and a node 300 high at 1500 in content 1800 high. The node ends the
    // content, so y = 1500 - 700 = 800 and the view covers 800 to 1800. Rounding down keeps small
    // fractions from hiding the match. A node taller than the view is not shifted.
    float y = dy;
    // A node that ends the content is shown ending at the view's bottom, not above empty space.
    if (std::floor(dy + h) == std::floor(content->GetRect().height))
        y -= std::max(0.0f, m_ScrollHeight - h);
    // The lower bound matters for short content: a last node at 200, 300 high, in the same view of
    // 1000 gives -500, which becomes 0 and leaves the content at its top.
    content->SetAnchoredPosition({content->GetAnchoredPosition().x, std::max(0.0f, y)});
}

// Waits for the next frame, so the event arrives after the content has been moved and not in the
// middle of ScrollToPanel or OnPush.
Engine::Coroutine NewStore::RaiseLinkAdjusted()
{
    co_await Engine::NextFrame{};
    EventManager::Raise(GameEvents::StoreLinkAdjusted());
}

void NewStore::SetCloseButtonShown(bool shown)
{
    if (Engine::GameObject* close = m_CloseButton.Get())
        close->SetActive(shown);
}

// Covers the listeners that belong to an open store. The list is emptied as well, so calling this
// on push, pop and destruction does not remove a handle twice.
void NewStore::RemovePushedListeners()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

// A missing reference, or one without daily rewards behind it, counts as nothing to claim, so the
// store then opens without scrolling there.
bool NewStore::DailyRewardClaimable() const
{
    const DailyRewardsReference* reference = m_DailyRewardsReference.Get();
    const DailyRewards* daily = reference != nullptr ? reference->Reference() : nullptr;
    return daily != nullptr && daily->Claimable();
}

// True as soon as one active card is ready in its current interval; other intervals are not looked
// at.
bool NewStore::DropCardReady() const
{
    for (const std::string& id : GoldDropManager::GetActiveGoldIdsInOrder())
        if (GoldDropManager::GetGoldDropIntervalState(id, GoldDropManager::GetGoldDropCurrentIntervalIdx(id)) ==
            GoldDropManager::GD_Interval_State::Ready)
            return true;
    return false;
}

// Rebuilds the content in place. The scroll target and the requested section are left alone, so a
// refresh does not make the list jump to a section.
void NewStore::OnStoreRefresh(const GameEvents::StoreRefreshEvent&)
{
    CleanSections();
    PopulateAll();
    InitializeExpanded(m_DailyRewardExpanded);
    RepositionLists();
}

// Refills just the two sections that depend on owned assistants: the assistant tiles, and the
// tokens, which go away once the ad pass is owned.
void NewStore::OnAssistantPurchased(const GameEvents::AssistantPurchasedEvent&)
{
    for (const EStoreSection section : {EStoreSection::Assistants, EStoreSection::AdPassTokens})
        if (StoreSection* items = ItemSection(section))
            items->Clean();
    FillAssistants();
    FillAdTokens();
    RepositionLists();
}

// Special offers are rebuilt together with assistants and tokens; the remaining sections keep
// their entries and are only repositioned.
void NewStore::OnSalesOfferRefreshed(const GameEvents::SalesOfferRefreshed&)
{
    for (const EStoreSection section :
         {EStoreSection::Assistants, EStoreSection::SpecialOffers, EStoreSection::AdPassTokens})
        if (StoreSection* items = ItemSection(section))
            items->Clean();
    FillAssistants();
    FillSpecialOffers();
    FillAdTokens();
    RepositionLists();
}

void NewStore::OnDailyRewardsToggled(const GameEvents::DailyRewardsToggled& e)
{
    SetShown(m_DailyRewardExpanded, e.m_shouldExpand);
    // Collapsing gives back the close button that ScrollToPanel may have hidden during a tutorial.
    // Expanding leaves the button as it is.
    if (!e.m_shouldExpand)
        SetCloseButtonShown(true);
    RepositionLists();
}

void NewStore::OnDropCardToggled(const GameEvents::DropCardToggled& e)
{
    const bool anyOwned = GoldDropManager::IsEnabled() && !GoldDropManager::GetUniqueActiveGoldIDs().empty();
    DropCardActivePanel* expanded = m_DropCardExpanded.Get();
    if (anyOwned && expanded != nullptr)
    {
        // The expanded card is switched and given its id before FillDailyReward runs, because that
        // method keeps it open only if it is active and its id is among the owned cards.
        expanded->GetGameObject()->SetActive(e.m_shouldExpand);
        if (e.m_shouldExpand && !e.m_DropCardID.empty())
            expanded->Initialize(e.m_DropCardID, true);
    }
    // Remembered here because FillDailyReward overwrites the member; the comparison below needs
    // the state from before.
    const bool showedCards = m_DropCardActive;
    FillDailyReward();
    RepositionLists();
    // A collapse refreshes the store; so does the last card going while the section still showed cards.
    if (!e.m_shouldExpand || (showedCards && !m_DropCardActive))
        EventManager::Raise(GameEvents::StoreRefreshEvent());
}

void NewStore::OnCloseStore(const GameEvents::CloseStoreEvent&)
{
    // Cleared before closing, so that OnPopOut neither goes back to the return screen nor displays
    // the last offer again.
    m_CanReturnToScreen = false;
    Close();
}

// Undoes what a push set up, then decides what the player sees next: the return screen if there is
// one, otherwise the last displayed offer, and neither after a CloseStoreEvent.
void NewStore::OnPopOut()
{
    ScreenBase::OnPopOut();
    RemovePushedListeners();
    CleanSections();
    // The node must be the section again before the next push, because a layout entry named SAO
    // would otherwise move the leftover bundle.
    m_SectionLayout[EStoreSection::SAO] = m_SpecialOffersSection;
    m_ScrollTarget = nullptr;
    if (m_CanReturnToScreen && m_ReturnScreen.Get() != nullptr)
    {
        ScreenIDObject* back = m_ReturnScreen.Get();
        // The member is emptied before Show runs, so anything Show sets off already finds no
        // return screen here.
        m_ReturnScreen = nullptr;
        back->Show();
    }
    else if (m_CanReturnToScreen && !SalesOffersManager::LastDisplayedOfferID().empty())
    {
        // The id and context are held in locals, so they stay the same for the whole call even if
        // displaying the offer updates the last displayed values.
        const std::string offer = SalesOffersManager::LastDisplayedOfferID();
        const std::string context = SalesOffersManager::LastDisplayedContext();
        SalesOffersManager::DisplayOffer(offer, context, nullptr, nullptr);
    }
    m_ReturnScreen = nullptr;
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(false));
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(false));
    // Reset for the next opening. This matters most for the drop card flag, which OnPush writes
    // only when there are active cards.
    m_DailyRewardsFlag = false;
    m_DropCardFlag = false;
}

// A section without an entry counts as zero, which the fill methods and ShowSection read as
// switched off.
int NewStore::SectionCount(Store::EStoreSection section) const
{
    // SAO only moves the special offers section; "SpecialOffers" switches it on.
    if (section == EStoreSection::SAO)
        section = EStoreSection::SpecialOffers;
    const auto it = m_SectionCount.find(section);
    return it != m_SectionCount.end() ? it->second : 0;
}

// Reads the order back from the scene by sorting on sibling index. Hidden sections are included,
// and SAO is left out because its node is either the special offers section again or a bundle.
std::vector<Store::EStoreSection> NewStore::SectionOrder() const
{
    std::vector<std::pair<int, EStoreSection>> placed;
    for (const auto& [section, node] : m_SectionLayout)
        if (section != EStoreSection::SAO)
            if (const Engine::GameObject* object = node.Get())
                placed.emplace_back(object->GetTransform()->GetSiblingIndex(), section);
    std::sort(placed.begin(), placed.end());
    std::vector<EStoreSection> order;
    for (const auto& entry : placed)
        order.push_back(entry.second);
    return order;
}

// Reports the node's own active flag, so it can be true while a parent, such as the closed store,
// is inactive.
bool NewStore::SectionShown(Store::EStoreSection section) const
{
    if (section == EStoreSection::SAO)
        section = EStoreSection::SpecialOffers;
    const auto node = m_SectionLayout.find(section);
    const Engine::GameObject* object = node != m_SectionLayout.end() ? node->second.Get() : nullptr;
    return object != nullptr && object->GetActiveSelf();
}

// Takes effect for the current opening only: OnPush clears the return screen, so a value set
// before the push is lost. To pass it with the push, use the RETURN_SCREEN argument.
void NewStore::SetReturnScreenID(ScreenIDObject* screenID)
{
    m_ReturnScreen = screenID;
}

AssistantItem* NewStore::AssistantToOpenItem() const
{
    return m_AssistantToOpenItem.Get();
}

// The node the content was last moved to. A later call that returns early does not change it;
// popping the store clears it.
Engine::GameObject* NewStore::ScrollTarget() const
{
    return m_ScrollTarget.Get();
}

// Uses find so that asking about an unknown offer adds nothing to the map. The bundle returned may
// be hidden, which is why OnPush also checks that it is active.
Engine::GameObject* NewStore::BundleItem(const std::string& offerId) const
{
    const auto it = m_SpecialOfferBundleItems.find(offerId);
    return it != m_SpecialOfferBundleItems.end() ? it->second.Get() : nullptr;
}

// One of three panels, depending on the owned drop cards; FillDailyReward may switch it on any
// refresh, so the result should not be kept.
DailyRewardPanel* NewStore::ActiveDailyRewardPanel() const
{
    return m_ActiveDailyRewardPanel.Get();
}

ScreenIDObject* NewStore::ReturnScreen() const
{
    return m_ReturnScreen.Get();
}

void NewStore::RegisterType()
{
    // The strings are the names the fields are registered under, so data that refers to them
    // depends on the exact spelling, including "m_TripplePanel" and "m_PosterBoxeItemPrefab".
    // Renaming a member must not change its string on its own.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<NewStore>("NewStore"))
        .Field("m_SectionLabel", &NewStore::m_SectionLabel)
        .Field("m_AssistantsSection", &NewStore::m_AssistantsSection)
        .Field("m_SpecialOffersSection", &NewStore::m_SpecialOffersSection)
        .Field("m_PosterBoxesSection", &NewStore::m_PosterBoxesSection)
        .Field("m_CollectiblesSection", &NewStore::m_CollectiblesSection)
        .Field("m_ConsumablesSection", &NewStore::m_ConsumablesSection)
        .Field("m_GemPacksSection", &NewStore::m_GemPacksSection)
        .Field("m_DailyRewardsSection", &NewStore::m_DailyRewardsSection)
        .Field("m_CashAdvanceSection", &NewStore::m_CashAdvanceSection)
        .Field("m_AdTokenSection", &NewStore::m_AdTokenSection)
        .Field("m_CloseButton", &NewStore::m_CloseButton)
        .Field("m_DailyRewardsReference", &NewStore::m_DailyRewardsReference)
        .Field("m_DailyRewardPanel", &NewStore::m_DailyRewardPanel)
        .Field("m_DailyRewardCollapsed", &NewStore::m_DailyRewardCollapsed)
        .Field("m_DailyRewardMulti", &NewStore::m_DailyRewardMulti)
        .Field("m_DailyRewardTripple", &NewStore::m_DailyRewardTripple)
        .Field("m_DailyRewardExpanded", &NewStore::m_DailyRewardExpanded)
        .Field("m_DropCardExpanded", &NewStore::m_DropCardExpanded)
        .Field("m_StoreScroll", &NewStore::m_StoreScroll)
        .Field("m_StoreContent", &NewStore::m_StoreContent)
        .Field("m_StoreMainContent", &NewStore::m_StoreMainContent)
        .Field("m_TapjoyButton", &NewStore::m_TapjoyButton)
        .Field("m_MultiPanel", &NewStore::m_MultiPanel)
        .Field("m_TripplePanel", &NewStore::m_TripplePanel)
        .Field("m_DropCardActivePanel", &NewStore::m_DropCardActivePanel)
        .Field("m_MultiDropCardActivePanel", &NewStore::m_MultiDropCardActivePanel)
        .Field("m_AssistantItemPrefab", &NewStore::m_AssistantItemPrefab)
        .Field("m_DropCardItemPrefab", &NewStore::m_DropCardItemPrefab)
        .Field("m_BundleHeaderPrefab", &NewStore::m_BundleHeaderPrefab)
        .Field("m_SpecialOfferBundleItemPrefab", &NewStore::m_SpecialOfferBundleItemPrefab)
        .Field("m_SpecialOfferItemPrefab", &NewStore::m_SpecialOfferItemPrefab)
        .Field("m_PiggyBankItemPrefab", &NewStore::m_PiggyBankItemPrefab)
        .Field("m_PosterBoxeItemPrefab", &NewStore::m_PosterBoxeItemPrefab)
        .Field("m_CollectibleItemPrefab", &NewStore::m_CollectibleItemPrefab)
        .Field("m_ConsumableItemPrefab", &NewStore::m_ConsumableItemPrefab)
        .Field("m_GemPackItemPrefab", &NewStore::m_GemPackItemPrefab)
        .Field("m_CashAdvanceStoreItemPrefab", &NewStore::m_CashAdvanceStoreItemPrefab)
        .Field("m_AdTokenStoreItemPrefab", &NewStore::m_AdTokenStoreItemPrefab);
    // Makes Close reachable by name, so a UI event can be bound to it in data.
    Engine::UI::EventMethodRegistry::Register<NewStore>("Close", &NewStore::Close);
}
