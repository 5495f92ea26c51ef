/*
 * Builds the store screen as a scrolling column of sections and keeps its quick links in step with
 * the panel in view. Awake reads the switches; OnPush fills the sections with copies of templates,
 * lays them out, subscribes to events and scrolls to the requested section. Later events empty
 * some lists and refill them through Repopulate, and OnPopOut empties the lists and unsubscribes.
 * The Fill methods only append, so a list must be emptied before it is filled again. Scrolling,
 * focus and highlight share m_ActivePanels, m_FocusedPanel and m_ScrollTarget.
 */
#include "store/Store.h"

#include "boot/GameManager.h"
#include "collectibles/PosterGachaPanel.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "economy/AssistantPanel.h"
#include "economy/AssistantsManager.h"
#include "economy/DropCardActivePanel.h"
#include "economy/DropCardPanel.h"
#include "economy/GoldDropManager.h"
#include "events/EventsManager.h"
#include "goals/ActsManager.h"
#include "offers/DailyRewardPanel.h"
#include "offers/FranchiseManager.h"
#include "offers/PiggyBankManager.h"
#include "offers/PiggyBankPanel.h"
#include "offers/SalesOffersManager.h"
#include "offers/SpecialOfferPanel.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/AdPassTokenPack.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/CurrencyStoreItem.h"
#include "store/GoldPack.h"
#include "store/ProductID.h"
#include "store/StoreSection.h"
#include "store/TapjoyButton.h"
#include "ui/LayoutSize.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cmath>

namespace Store
{
namespace
{
// The QSDK function names used by this screen. This one takes the item id as a further parameter;
// the next two are called without any.
constexpr const char* INVENTORY_CAN_PURCHASE_ITEM = "inventory_can_purchase_item";
constexpr const char* ARE_HOURLY_EARNINGS_OFFERS_ACTIVE = "are_hourly_earnings_offers_active";
constexpr const char* GET_HOURLY_EARNINGS_OFFERS_TUNING = "get_hourly_earnings_offers_tuning";
constexpr const char* STORE_CONTEXT = "Store";
// The panel's height before the event timer and the list are added. Each fill starts from it
// again, so refills do not add up.
constexpr float SPECIAL_OFFERS_HEIGHT = 170.0f;
// The list's anchored y without an event timer; a timer 40 high moves the list down to -200.
constexpr float SPECIAL_OFFERS_LIST_TOP = -160.0f;

// Reads an id list tolerantly: a missing node or one that is not an array gives an empty list, and
// entries that are not strings are dropped, so the result can be shorter than the array.
std::vector<std::string> StringList(const QSDK::JSONNode& node)
{
    std::vector<std::string> out;
    if (node == nullptr || !node.IsArray())
        return out;
    for (std::int64_t i = 0; i < node.GetChildCount(); ++i)
        if (const QSDK::JSONNode entry = node.Get(i); entry.IsString())
            out.push_back(entry.GetString());
    return out;
}

Engine::UI::RectTransform* RectOf(const Engine::WeakRef<Engine::GameObject>& object)
{
    Engine::GameObject* o = object.Get();
    return o != nullptr ? Engine::UI::RectTransform::Of(o) : nullptr;
}

template <class T> Engine::UI::RectTransform* RectOfComponent(const Engine::WeakRef<T>& component)
{
    T* c = component.Get();
    return c != nullptr ? Engine::UI::RectTransform::Of(c->GetGameObject()) : nullptr;
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

// The amount may be negative: the fills use that to take a grid's old height out before the new
// one goes in.
void GrowHeight(Engine::UI::RectTransform* rect, float by)
{
    if (rect != nullptr)
        LayoutSize::SetHeight(rect, rect->GetHeight() + by);
}

// A copy of the template under the parent, shown (templates are kept hidden in the design data). The
// copy registers under its template's key followed by its place in the parent, so that the entries of
// one list, and the buttons inside them, each have a path of their own.
template <class T>
T* Make(const Engine::WeakRef<Engine::GameObject>& prefab, Engine::Transform* parent, UIRegistry* registry)
{
    const Engine::GameObject* original = prefab.Get();
    if (original == nullptr || parent == nullptr)
        return nullptr;
    // Counted before the copy joins the parent, so a template with the key "Pack" gives "Pack0"
    // first and "Pack1" next.
    const int place = parent->GetChildCount();
    Engine::GameObject* copy = Engine::Instantiate(original, parent);
    // Kept inactive until registry and keys are set, so that the copy does not become active under
    // its template's own key.
    copy->SetActive(false);
    UIRegister* entry = copy->GetComponent<UIRegister>();
    if (entry == nullptr)
    {
        entry = copy->AddComponent<UIRegister>();
        // Only a register component added here gets the registry; one that came with the template
        // keeps its own.
        entry->SetRegistry(registry);
    }
    std::vector<AnimationKey> keys = entry->GetRegisterKeys();
    // The last key is the one extended with the place; a template without keys lends its object
    // name instead.
    const std::string name = keys.empty() ? original->GetName() : keys.back().ToString();
    if (keys.empty())
        keys.emplace_back(name + std::to_string(place));
    else
        keys.back() = AnimationKey(name + std::to_string(place));
    entry->SetRegisterKeys(std::move(keys));
    copy->SetActive(true);
    return copy->GetComponent<T>();
}

Engine::Transform* TransformOf(Engine::Component* component)
{
    return component != nullptr ? component->GetGameObject()->GetTransform() : nullptr;
}
} // namespace

UIRegistry* Store::Registry() const
{
    // The leading "::" is needed because inside the class the plain name means the method called
    // on the right, not the type.
    const ::UIRegister* entry = UIRegister();
    return entry != nullptr ? entry->GetRegistry() : nullptr;
}

// About a third of the width that two cells leave free, kept between 0 and 50. With cells 300
// wide, a grid of 700 gives 100 * 0.33 = 33, one of 1000 gives 132 and is capped at 50, and one of
// 500 would be negative and gives 0.
float Store::GridSpacing(float gridWidth, float cellWidth)
{
    return std::min(std::max((gridWidth - 2.0f * cellWidth) * 0.33f, 0.0f), 50.0f);
}

void Store::Awake()
{
    // Without a finished boot flow nothing is read or subscribed here, which is why OnDestroy
    // tests m_LinkSubscribed and m_ScrollListener before it removes anything.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    const QSDK::JSONNode assistants = QSDK::JSONNode::GetJSONTuningRoot("assistants");
    // The key inside "assistants" wins; the one at the root is read only when that is missing or
    // invalid.
    QSDK::JSONNode disabled = assistants.Get({"assistants", "RegularAssistantsDisabledInEvents"});
    if (disabled == nullptr || !disabled.IsValid())
        disabled = assistants.Get("RegularAssistantsDisabledInEvents");
    m_RegularAssistantsDisabled = disabled != nullptr && disabled.IsValid() && disabled.GetBool();
    const QSDK::JSONNode tokens = QSDK::JSONNode::GetJSONTuningRoot("game").Get("AdPassTokensActive");
    // The default is the opposite of the switch above: a missing key leaves the tokens on.
    m_AdPassTokensEnabled = tokens == nullptr || !tokens.IsValid() || tokens.GetBool();
    m_HourlyEarningsEnabled = QSDK::Plugin::CallQSDKFunction(ARE_HOURLY_EARNINGS_OFFERS_ACTIVE).GetBool();
    if (Engine::UI::ScrollRect* scroll = m_StoreScroll.Get())
    {
        // The view's height is measured here, and ScrolllToPanel bases its positions on it.
        if (const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(scroll->GetGameObject()))
            m_ScrollHeight = rect->GetHeight();
        m_ScrollListener =
            scroll->GetOnValueChanged().AddListener([this](Engine::Vector2) { OnScrollChanged(); });
    }
    if (!GameManager::ShowNewUI())
    {
        // This subscription lasts as long as the component and not just while the screen is
        // pushed, so a link can also open a closed store. The flag tells OnDestroy that there is a
        // handle to remove.
        m_LinkSubscribed = true;
        m_LinkHandle = EventManager::AddListener<GameEvents::GoToStoreLink>(
            EventManager::EventDelegate<GameEvents::GoToStoreLink>([this](const GameEvents::GoToStoreLink& e)
                                                                   { OnStoreLink(e.storeSection); }));
    }
}

void Store::OnDestroy()
{
    // Removed also while the application quits: the bus outlives this screen when a new runtime starts
    // in the same process, and a link raised then must not reach a destroyed screen.
    if (m_LinkSubscribed)
        m_LinkHandle.Remove();
    // Zero means that Awake added no scroll listener.
    if (Engine::UI::ScrollRect* scroll = m_StoreScroll.Get(); scroll != nullptr && m_ScrollListener != 0)
        scroll->GetOnValueChanged().RemoveListener(m_ScrollListener);
    // Covers a screen that is destroyed while still pushed, before OnPopOut could remove these.
    RemovePushedListeners();
    ScreenBase::OnDestroy();
}

void Store::OnStoreLink(EStoreSection section)
{
    // A store already on display only scrolls. Otherwise it is shown with the section as its first
    // push argument, which ReadPushArguments picks up.
    if (IsPushed() || GetGameObject()->GetActiveSelf())
    {
        ScrolllToPanel(section);
        return;
    }
    if (ScreenIDObject* id = ScreenID())
        id->ShowNew(true, {section});
}

void Store::ReadPushArguments(const ScreenInitInfo& screenInitInfo)
{
    // Reset first, so a push without arguments does not reuse the section of the push before.
    m_Section = EStoreSection::Default;
    if (!screenInitInfo.empty())
    {
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // argument ends in the warning and the Default section.
        if (const auto* section = std::any_cast<EStoreSection>(&screenInitInfo[0]))
            m_Section = *section;
        else
            Engine::Debug::LogWarning("Store: the first push argument is not a store section; the store "
                                      "opens at Default");
    }
    // Without a second argument m_ReturnScreenID is left alone, so a screen given earlier through
    // SetReturnScreenID survives the push. A second argument of another type clears it.
    if (screenInitInfo.size() > 1)
    {
        const auto* id = std::any_cast<ScreenIDObject*>(&screenInitInfo[1]);
        m_ReturnScreenID = id != nullptr ? *id : nullptr;
    }
}

void Store::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Each fill below adds the highlight of its own section again through ShowQuickLink.
    m_QuickLinkHighlightButtons.clear();
    m_CanReturnToScreen = true;
    ReadPushArguments(screenInitInfo);
    // Off while the content is built and moved; OnPushIn switches it on.
    SetScrolling(false);

    SetShown(m_MultiPanel, false);
    SetShown(m_TripplePanel, false);
    if (DropCardActivePanel* expanded = m_DropCardExpanded.Get())
        expanded->GetGameObject()->SetActive(false);
    // Set back to the plain panels before InitializeDropCardPanels, which begins by hiding
    // whatever collapsed panel is current.
    m_ActiveDailyRewardPanel = m_DailyRewardPanel.Get();
    m_ActiveDailyRewardCollapsed = m_DailyRewardCollapsed.Get();
    InitializeDropCardPanels();
    if (DailyRewardPanel* panel = m_ActiveDailyRewardPanel.Get())
        panel->Initialize();
    if (Engine::GameObject* expanded = m_DailyRewardExpanded.Get())
        if (DailyRewardPanel* panel = expanded->GetComponent<DailyRewardPanel>())
            panel->Initialize();

    // The fill that follows only appends, so entries still in this list would show twice.
    EmptyChildren(m_SpecialOfferList.Get() != nullptr ? m_SpecialOfferList.Get()->GetGameObject() : nullptr);
    FillSpecialOffers();
    FillAssistants();
    FillPremium();
    FillCashAdvance();
    FillAdTokens();
    if (PosterGachaPanel* posters = m_PosterGachaInfo.Get())
        posters->Initialize();
    // Comes after all fills, whose heights and visibility shape the column, and before the
    // scrolling below, which reads the panels' positions.
    RepositionContent();

    // Clears handles of an earlier push first, so that a second push without a pop between does
    // not subscribe twice.
    RemovePushedListeners();
    m_Handles.push_back(EventManager::AddListener(this, &Store::OnAssistantPurchased));
    m_Handles.push_back(EventManager::AddListener(this, &Store::OnStoreRefresh));
    m_Handles.push_back(EventManager::AddListener(this, &Store::OnDailyRewardsToggled));
    m_Handles.push_back(EventManager::AddListener(this, &Store::OnDropCardToggled));
    m_Handles.push_back(EventManager::AddListener(this, &Store::OnCloseStore));
    m_Handles.push_back(EventManager::AddListener(this, &Store::OnSalesOfferRefreshed));
    // Raised after subscribing, so that this screen's own handler answers too: for false it
    // collapses the card panel and raises StoreRefreshEvent, which refills assistants and special
    // offers.
    EventManager::Raise(GameEvents::DropCardToggled("", false));
    EventManager::Raise(GameEvents::DailyRewardsToggled(false));

    // FillAssistants makes no entries during events, so a link to that section opens at Default.
    // The scrolling stands after the raises above because a refresh they set off scrolls to the
    // special offers and would undo the requested section.
    const bool linkToAssistants = m_Section == EStoreSection::Assistants && EventsManager::IsInEvents();
    ScrolllToPanel(linkToAssistants ? EStoreSection::Default : m_Section);
    // Must run before the swap below, which looks for its two panels in m_ActivePanels.
    UpdateActivePanels();

    const QSDK::JSONNode swap =
        QSDK::JSONNode::GetJSONTuningRoot("game").Get("SwapGemAndCashAdvanceStoreLayout");
    // The flag allows one swap per screen object. The new order stays in the hierarchy between
    // pushes, so a second swap would put the old order back.
    if (swap != nullptr && swap.IsValid() && swap.GetBool() && !m_gemsAndCashPacksSwapped)
        SwapPremiumAndCashAdvance();
    AnalyticsManager::OnOpenStore();
}

void Store::OnPushIn()
{
    SetScrolling(true);
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(true));
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(true));
}

// Chooses which group stands for the collapsed daily reward: the plain one without active drop
// cards, m_MultiPanel for exactly one id, m_TripplePanel for two or more. The rest of the class
// works through the m_ActiveDailyReward references set here and need not know which was chosen.
void Store::InitializeDropCardPanels()
{
    // The group in use is hidden before the reference moves on; afterwards nothing would point to
    // it and it would stay visible.
    if (Engine::GameObject* collapsed = m_ActiveDailyRewardCollapsed.Get())
        collapsed->SetActive(false);
    m_DropCardActive = false;
    // With drop cards switched off the list is empty, which leads to the plain panel.
    const std::vector<std::string> owned =
        GoldDropManager::IsEnabled() ? GoldDropManager::GetUniqueActiveGoldIDs() : std::vector<std::string>();
    m_ActiveDailyRewardPanel = m_DailyRewardPanel.Get();
    m_ActiveDailyRewardCollapsed = m_DailyRewardCollapsed.Get();
    // Without the drop-card groups in the design data the daily reward panel stays the one in use.
    Engine::GameObject* group = owned.size() == 1 ? m_MultiPanel.Get() : m_TripplePanel.Get();
    if (!owned.empty() && group != nullptr)
    {
        m_DropCardActive = true;
        SetShown(m_DailyRewardCollapsed, false);
        m_ActiveDailyRewardCollapsed = group;
        if (owned.size() == 1)
        {
            m_ActiveDailyRewardPanel = m_DailyRewardMulti.Get();
            if (DropCardActivePanel* panel = m_DropCardActivePanel.Get())
                panel->Initialize(owned[0], false);
        }
        else
        {
            m_ActiveDailyRewardPanel = m_DailyRewardTripple.Get();
            // Bounded by both sizes: with three ids and two slots the third id is not shown, and
            // with two ids and three slots the third slot is left as it is.
            for (std::size_t i = 0; i < std::min(owned.size(), m_MultiDropCardActivePanel.size()); ++i)
                if (DropCardActivePanel* panel = m_MultiDropCardActivePanel[i].Get())
                    panel->Initialize(owned[i], false);
        }
    }
    if (Engine::GameObject* collapsed = m_ActiveDailyRewardCollapsed.Get())
        collapsed->SetActive(true);
}

void Store::FillSpecialOffers()
{
    // Counted before the checks for a missing panel, so FillCount tells how often a fill was asked
    // for, not how often it made entries.
    ++m_FillCounts[EStoreSection::SAO];
    Engine::GameObject* panel = m_SpecialOfferTransform.Get();
    VerticalList* list = m_SpecialOfferList.Get();
    if (panel == nullptr || list == nullptr)
        return;
    // Active while it is filled and measured; the number of entries decides at the end whether it
    // stays so.
    panel->SetActive(true);
    const bool inEvent = EventsManager::IsInEvent();
    if (Engine::UI::Text* title = m_SAOTitle.Get())
        title->SetText(LocalizationManager::Get(inEvent ? "EVENT_BUNDLE_CAMEL" : "SPECIAL_OFFERS_CAMEL"));
    SetShown(m_EventTimerCtrl, inEvent);
    Engine::UI::RectTransform* panelRect = Engine::UI::RectTransform::Of(panel);
    LayoutSize::SetHeight(panelRect, SPECIAL_OFFERS_HEIGHT);

    Engine::Transform* parent = list->GetGameObject()->GetTransform();
    int entries = 0;
    // Drop cards are added first and offers after them; the banks, made last, are then moved to
    // the front.
    if (GoldDropManager::IsEnabled())
        for (const std::string& id : GoldDropManager::GetAvailabelGoldIDs())
            if (DropCardPanel* card = Make<DropCardPanel>(m_DropCardPanelPrefab, parent, Registry()))
            {
                card->Initialize(id);
                ++entries;
            }
    const std::string eventKey = inEvent ? EventsManager::GetActiveMapDataKey() : std::string();
    const QSDK::JSONNode layout = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING);
    for (const std::string& offer : StringList(layout.Get(inEvent ? EVENT_OFFERS : SPECIAL_OFFERS)))
    {
        if (!SalesOffersManager::CanDisplayOffer(offer, STORE_CONTEXT))
            continue;
        if (SpecialOfferPanel* entry = Make<SpecialOfferPanel>(m_SpecialOfferPanelPrefab, parent, Registry()))
        {
            entry->Initialize(offer);
            // Reported only for an offer that really got an entry, with an empty event key outside
            // events.
            AnalyticsManager::OnSAODisplay(offer, eventKey, STORE_CONTEXT);
            ++entries;
        }
    }
    PiggyBankManager& banks = PiggyBankManager::Instance();
    if (banks.IsEnabled())
    {
        banks.UpdateBanks();
        // Banks that can be bought now stand first, in their order; the others follow.
        std::vector<std::string> purchasable;
        std::vector<std::string> later;
        for (const std::string& bank : banks.GetActiveBanks())
            (banks.IsBankPurchasable(bank) ? purchasable : later).push_back(bank);
        // From here on the list holds all active banks, the ones for sale now first.
        purchasable.insert(purchasable.end(), later.begin(), later.end());
        int place = 0;
        for (const std::string& bank : purchasable)
            if (PiggyBankPanel* entry = Make<PiggyBankPanel>(m_PiggyBankPanelPrefab, parent, Registry()))
            {
                entry->Initialize(bank);
                // Each bank is moved from the end to the next front place. With a card and an
                // offer in the list, banks A and B go to 0 and 1, and the order becomes A, B,
                // card, offer.
                entry->GetGameObject()->GetTransform()->SetSiblingIndex(place++);
                ++entries;
            }
    }
    // Laid out before the list's height is read below.
    list->Reposition();
    float timer = 0.0f;
    if (inEvent)
        if (const Engine::UI::RectTransform* timerRect = RectOf(m_EventTimerCtrl))
            timer = timerRect->GetHeight();
    if (Engine::UI::RectTransform* listRect = Engine::UI::RectTransform::Of(list->GetGameObject()))
    {
        // The list starts below the timer, and the panel grows by both. With a timer of 40 and a
        // list of 300, the list stands at -200 and the panel becomes 170 + 340 = 510 high.
        listRect->SetAnchoredPosition({0.0f, SPECIAL_OFFERS_LIST_TOP - timer});
        GrowHeight(panelRect, timer + listRect->GetHeight());
    }
    const bool any = entries > 0;
    // A section without entries disappears together with its quick link.
    panel->SetActive(any);
    ShowQuickLink(m_SAOButton, m_SAOHighlightContainer, m_SAOHighlightButton, any);
}

void Store::FillAssistants()
{
    ++m_FillCounts[EStoreSection::Assistants];
    Engine::GameObject* panel = m_AssistantsTransform.Get();
    VerticalList* grid = m_AssistantsGrid.Get();
    if (panel == nullptr || grid == nullptr)
        return;
    Engine::UI::RectTransform* panelRect = Engine::UI::RectTransform::Of(panel);
    Engine::UI::RectTransform* gridRect = Engine::UI::RectTransform::Of(grid->GetGameObject());
    // Takes the grid's present height out of the panel; the last line of the method adds the new
    // one. A panel of 500 with a grid of 300 goes to 200, and to 650 when the refilled grid is 450
    // high.
    GrowHeight(panelRect, -(gridRect != nullptr ? gridRect->GetHeight() : 0.0f));
    int entries = 0;
    // During events no entries are made, so the section and its link are hidden below.
    if (!EventsManager::IsInEvents())
    {
        const QSDK::JSONNode products = Catalog::ProductsData();
        const QSDK::JSONNode types = QSDK::JSONNode::GetJSONTuningRoot("assistants").Get("assistants");
        for (const std::string& id :
             StringList(QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING).Get(ASSISTANTS)))
        {
            std::string productId;
            // An entry of the layout list can be a product id or an assistant type, and the
            // product is tried first. An id known to neither leaves productId empty and is
            // skipped.
            if (products != nullptr && products.HasKey(id))
                productId = id;
            else if (types != nullptr && types.IsValid() && types.HasKey(id))
            {
                bool owned = false;
                // The call also reports through its second argument whether the assistant is
                // owned; an owned one is offered again only while assistants can be upgraded.
                productId = AssistantsManager::GetAssistantProductID(id, owned);
                if (owned && !AssistantsManager::Upgradeable())
                    productId.clear();
            }
            if (productId.empty())
                continue;
            const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productId));
            if (product == nullptr || !product->Active())
                continue;
            const std::string item = product->ItemID();
            // The two franchise assistants stay out until the franchise system is unlocked.
            if ((item == FRANCHISE_ASSISTANT || item == FRANCHISE_GOLD_ASSISTANT) &&
                !FranchiseManager::Instance().IsFranchiseSystemUnlocked())
                continue;
            // The last test, so QSDK is asked only about items that passed the local ones.
            if (!QSDK::Plugin::CallQSDKFunction(QSDK::Param(INVENTORY_CAN_PURCHASE_ITEM), QSDK::Param(item))
                     .GetBool())
                continue;
            if (AssistantPanel* entry = Make<AssistantPanel>(
                    m_AssistantPanelPrefab, grid->GetGameObject()->GetTransform(), Registry()))
            {
                entry->Initialize(product);
                ++entries;
            }
        }
    }
    const bool any = entries > 0;
    panel->SetActive(any);
    ShowQuickLink(m_AssistantButton, m_AssistantHighlightContainer, m_AssistantHighlight, any);
    // Must come before the height is added back, so that the new grid height is measured and not
    // the old one.
    grid->Reposition();
    GrowHeight(panelRect, gridRect != nullptr ? gridRect->GetHeight() : 0.0f);
}

// Sets the grid's spacing and height for its present children and returns that height for the
// caller to add to its panel. Without a grid or entries it returns 0 and leaves both the grid and
// spacingOut untouched.
float Store::LayoutGrid(Engine::UI::GridLayoutGroup* grid, int entries, float* spacingOut)
{
    if (grid == nullptr || entries <= 0)
        return 0.0f;
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(grid->GetGameObject());
    const float s = GridSpacing(rect->GetWidth(), grid->GetCellSize().x);
    grid->SetSpacing({s, s});
    // Forced now, because the children's positions are read in the next lines.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    const std::vector<Engine::UI::RectTransform*>& children = rect->GetChildRects();
    const Engine::UI::RectTransform* last = nullptr;
    // Ends at the last active child, taken as the one that marks the lower edge; hidden children
    // do not count.
    for (const Engine::UI::RectTransform* child : children)
        if (child->GetGameObject()->GetActiveSelf())
            last = child;
    // The lower edge of the last child plus one spacing. A child 200 high at local y -430 with a
    // spacing of 33 gives 33 + (100 + 430) = 563.
    const float height =
        last != nullptr
            ? s + (last->GetHeight() / 2.0f - last->GetGameObject()->GetTransform()->GetLocalPosition().y)
            : s;
    LayoutSize::SetHeight(rect, height);
    if (spacingOut != nullptr)
        *spacingOut = s;
    return height;
}

void Store::FillPremium()
{
    ++m_FillCounts[EStoreSection::Premium];
    Engine::UI::RectTransform* panelRect = RectOf(m_GoldPacksTransform);
    Engine::UI::GridLayoutGroup* grid = m_GoldPacksGrid.Get();
    if (panelRect == nullptr || grid == nullptr)
        return;
    // NaN means that the size has not been taken yet. It is stored once, before the first growth,
    // so later fills can return to it.
    if (std::isnan(m_GoldPacksBaseSizeDelta.y))
        m_GoldPacksBaseSizeDelta = panelRect->GetSizeDelta();
    // Each fill starts from the stored height; the growth below would otherwise add up from push
    // to push.
    panelRect->SetSizeDelta({0.0f, m_GoldPacksBaseSizeDelta.y});
    int entries = 0;
    for (const std::string& id :
         StringList(QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING).Get(GOLD_PACKS)))
        if (GoldPack* pack = Make<GoldPack>(m_GoldPackPrefab, TransformOf(grid), Registry()))
        {
            pack->Initialize(ProductID(id));
            ++entries;
        }
    float spacing = 0.0f;
    const float gridHeight = LayoutGrid(grid, entries, &spacing);
    GrowHeight(panelRect, gridHeight);
    // Made once and then kept: its parent is the panel and not the grid, so emptying the grid in
    // OnPopOut leaves it in place.
    if (m_TapjoyButton.Get() == nullptr)
        if (Engine::GameObject* prefab = m_TapjoyButtonPrefab.Get())
        {
            Engine::GameObject* copy =
                Engine::Instantiate(prefab, m_GoldPacksTransform.Get()->GetTransform());
            copy->SetActive(true);
            m_TapjoyButton = copy->GetComponent<TapjoyButton>();
        }
    if (TapjoyButton* offerwall = m_TapjoyButton.Get())
    {
        // Refreshed before IsShown is asked, so the layout follows the present state.
        offerwall->RefreshState();
        if (offerwall->IsShown())
        {
            Engine::UI::RectTransform* buttonRect = Engine::UI::RectTransform::Of(offerwall->GetGameObject());
            const Engine::UI::RectTransform* gridRect = Engine::UI::RectTransform::Of(grid->GetGameObject());
            GrowHeight(panelRect, spacing + buttonRect->GetHeight());
            // Placed under the grid. With a grid height of 563 and the grid at local y -60, the
            // button goes to -(563 + 60) = -623.
            buttonRect->SetAnchoredPosition(
                {0.0f, -(gridHeight - gridRect->GetGameObject()->GetTransform()->GetLocalPosition().y)});
        }
    }
    // Shown whatever the number of packs, unlike the links of the offers and the assistants.
    ShowQuickLink(m_PremiumPackButton, m_PremiumPackHighlightContainer, m_PremiumPackHighlight, true);
}

void Store::FillCashAdvance()
{
    ++m_FillCounts[EStoreSection::CashAdvancePacks];
    Engine::UI::RectTransform* panelRect = RectOf(m_HourlyEarningsTransform);
    Engine::UI::GridLayoutGroup* grid = m_HourlyEarningsGrid.Get();
    if (panelRect == nullptr || grid == nullptr)
        return;
    // The switch was read in Awake, so a change after that does not reach this screen object.
    if (!m_HourlyEarningsEnabled)
    {
        SetShown(m_HourlyEarningsTransform, false);
        ShowQuickLink(m_HourlyEarningsButton, m_HourlyEarningsHighlightContainer, m_HourlyEarningsHighlight,
                      false);
        return;
    }
    GrowHeight(panelRect, -Engine::UI::RectTransform::Of(grid->GetGameObject())->GetHeight());
    int entries = 0;
    // These ids come from a QSDK call, not from the store layout tuning that lists the gold packs.
    for (const std::string& id :
         StringList(QSDK::Plugin::CallQSDKFunction(GET_HOURLY_EARNINGS_OFFERS_TUNING).GetJSONNode()))
        if (CurrencyStoreItem* pack =
                Make<CurrencyStoreItem>(m_CurrencyStoreItem, TransformOf(grid), Registry()))
        {
            pack->Initialize(ProductID(id));
            ++entries;
        }
    // LayoutGrid gives back the new grid height, which takes the place of the one removed above.
    GrowHeight(panelRect, LayoutGrid(grid, entries));
    SetShown(m_HourlyEarningsTransform, true);
    ShowQuickLink(m_HourlyEarningsButton, m_HourlyEarningsHighlightContainer, m_HourlyEarningsHighlight,
                  true);
}

void Store::FillAdTokens()
{
    ++m_FillCounts[EStoreSection::AdPassTokens];
    Engine::UI::RectTransform* panelRect = RectOf(m_AdPassTokenPacksTransform);
    Engine::UI::GridLayoutGroup* grid = m_AdPassTokenPacksGrid.Get();
    if (panelRect == nullptr || grid == nullptr)
        return;
    // Read at every fill and not kept from Awake, so buying that assistant hides the token section
    // when OnAssistantPurchased refills it.
    m_AdPassAssistantOwned =
        AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS).Get("has_item").GetBool();
    GrowHeight(panelRect, -Engine::UI::RectTransform::Of(grid->GetGameObject())->GetHeight());
    // Any one of the three reasons hides the section: tokens off in tuning, the assistant already
    // owned, or the acts system on with tokens not yet unlocked.
    if (!m_AdPassTokensEnabled || m_AdPassAssistantOwned ||
        (ActsManager::IsEnabled() && !ActsManager::AdPassTokensUnlocked()))
    {
        SetShown(m_AdPassTokenPacksTransform, false);
        ShowQuickLink(m_AdPassTokenPackButton, m_AdPassTokenPackHighlightContainer,
                      m_AdPassTokenPackHighlight, false);
        return;
    }
    SetShown(m_AdPassTokenPacksTransform, true);
    const std::vector<std::string> packs =
        StringList(QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING).Get(AD_PASS_TOKEN_PACKS));
    int entries = 0;
    // The information entry comes from the same template as the packs and stands first. It counts
    // for the layout, so three packs make four entries; without packs it is left out.
    if (!packs.empty())
        if (AdPassTokenPack* info =
                Make<AdPassTokenPack>(m_AdPassTokenPackPrefab, TransformOf(grid), Registry()))
        {
            info->InitializeInfo();
            ++entries;
        }
    for (const std::string& id : packs)
        if (AdPassTokenPack* pack =
                Make<AdPassTokenPack>(m_AdPassTokenPackPrefab, TransformOf(grid), Registry()))
        {
            pack->Initialize(ProductID(id));
            ++entries;
        }
    GrowHeight(panelRect, LayoutGrid(grid, entries));
    ShowQuickLink(m_AdPassTokenPackButton, m_AdPassTokenPackHighlightContainer, m_AdPassTokenPackHighlight,
                  true);
}

void Store::ShowQuickLink(const Engine::WeakRef<Engine::GameObject>& button,
                          const Engine::WeakRef<Engine::GameObject>& container,
                          const Engine::WeakRef<Engine::GameObject>& highlight, bool shown)
{
    SetShown(button, shown);
    SetShown(container, shown);
    auto& list = m_QuickLinkHighlightButtons;
    // Removed before it may be added again, so repeated fills leave one entry for each highlight.
    // The comparison is by object, because the list holds weak references.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Engine::WeakRef<Engine::GameObject>& h)
                              { return h.Get() == highlight.Get(); }),
               list.end());
    // Only links that are shown enter the list, which is the one SetQuickLinkHighlight walks
    // through.
    if (shown && highlight.Get() != nullptr)
        list.push_back(highlight.Get());
}

// Refills the given sections and brings layout, scrolling and focus up to date. The callers switch
// scrolling off and empty the lists beforehand; a section without a case here, such as Premium, is
// passed over.
void Store::Repopulate(const std::vector<EStoreSection>& sections)
{
    for (const EStoreSection section : sections)
        switch (section)
        {
        case EStoreSection::SAO:
            FillSpecialOffers();
            break;
        case EStoreSection::Assistants:
            FillAssistants();
            break;
        case EStoreSection::AdPassTokens:
            FillAdTokens();
            break;
        case EStoreSection::CashAdvancePacks:
            FillCashAdvance();
            break;
        default:
            break;
        }
    // Section heights have just changed, and the scrolling below reads the positions this sets.
    RepositionContent();
    SetScrolling(true);
    ScrolllToPanel(EStoreSection::SAO);
    // Comes after the scrolling, because it takes the focused panel from the m_ScrollTarget set
    // there.
    UpdateActivePanels();
}

void Store::RepositionContent()
{
    if (VerticalList* content = m_StoreContent.Get())
        content->Reposition();
}

void Store::SetQuickLinkHighlight(EStoreSection section)
{
    Engine::GameObject* target = nullptr;
    switch (section)
    {
    case EStoreSection::Assistants:
        target = m_AssistantHighlight.Get();
        break;
    case EStoreSection::Premium:
        target = m_PremiumPackHighlight.Get();
        break;
    case EStoreSection::AdPassTokens:
        target = m_AdPassTokenPackHighlight.Get();
        break;
    case EStoreSection::CashAdvancePacks:
        target = m_HourlyEarningsHighlight.Get();
        break;
    // Sections without a link of their own here, PosterChests and DailyReward among them, light
    // the special-offers link.
    default:
        target = m_SAOHighlightButton.Get();
        break;
    }
    m_HighlightedSection = section;
    // One pass lights the target and darkens the others. A target that is not in the list, because
    // its link is hidden, leaves all of them dark.
    for (const Engine::WeakRef<Engine::GameObject>& highlight : m_QuickLinkHighlightButtons)
        if (Engine::GameObject* h = highlight.Get())
            h->SetActive(h == target);
}

void Store::ScrolllToPanel(EStoreSection section)
{
    SetQuickLinkHighlight(section);
    Engine::GameObject* target = nullptr;
    switch (section)
    {
    case EStoreSection::PosterChests:
        target = m_posterGachaTransform.Get();
        break;
    case EStoreSection::Assistants:
        target = m_AssistantsTransform.Get();
        break;
    case EStoreSection::Premium:
        target = m_GoldPacksTransform.Get();
        break;
    case EStoreSection::AdPassTokens:
        target = m_AdPassTokenPacksTransform.Get();
        break;
    case EStoreSection::CashAdvancePacks:
        target = m_HourlyEarningsTransform.Get();
        break;
    // Default, SAO and DailyReward all lead to the special-offers panel.
    default:
        target = m_SpecialOfferTransform.Get();
        break;
    }
    // Stored before the early return, so a missing panel also clears the target of the scroll
    // before.
    m_ScrollTarget = target;
    VerticalList* content = m_StoreContent.Get();
    if (target == nullptr || content == nullptr)
        return;
    // In the scroll view's local coordinates (its pivot at its centre): c is the content's place, n the
    // panel's. The content hangs from the view's top edge, so its anchored y is its local y less half
    // the view.
    Engine::UI::RectTransform* contentRect = Engine::UI::RectTransform::Of(content->GetGameObject());
    const Engine::UI::RectTransform* panelRect = Engine::UI::RectTransform::Of(target);
    const Engine::Vector2 anchored = contentRect->GetAnchoredPosition();
    const Engine::Vector2 c{anchored.x, anchored.y + m_ScrollHeight / 2.0f};
    const Engine::Vector2 n{c.x + panelRect->GetAnchoredPosition().x,
                            c.y + panelRect->GetAnchoredPosition().y};
    const float h = panelRect->GetHeight();
    const float dy = c.y - n.y;
    // The half view heights cancel out in the end. With a view of 1000, the content at 0 and a
    // panel at -600: c.y is 500, n.y is -100, dy is 600 and y is 1100, so the content goes to 1100
    // - 500 = 600 and the panel's top meets the top of the view.
    float y = dy + m_ScrollHeight / 2.0f;
    // A panel that ends the content stands at the bottom of the view instead.
    if (std::floor(dy + h) == std::floor(contentRect->GetHeight()))
        y -= std::max(0.0f, m_ScrollHeight - h);
    // For a last panel 400 high at -1600 in content 2000 high, y was 2100 and lost 1000 - 400 =
    // 600; the content then stands at 1000, its lower edge at the bottom of the view. The x part
    // moves the panel to the view's own x.
    contentRect->SetAnchoredPosition({c.x - n.x, y - m_ScrollHeight / 2.0f});
    // Called directly, so that focus and highlight match the new position at once.
    OnScrollChanged();
}

// Finds the active panel whose top lies nearest to the scroll position and lights its link.
void Store::OnScrollChanged()
{
    const VerticalList* content = m_StoreContent.Get();
    if (content == nullptr)
        return;
    const float y = Engine::UI::RectTransform::Of(content->GetGameObject())->GetAnchoredPosition().y;
    Engine::GameObject* focused = nullptr;
    float best = 0.0f;
    for (const Engine::WeakRef<Engine::GameObject>& panel : m_ActivePanels)
        if (Engine::GameObject* p = panel.Get())
        {
            // Panels have negative y and the scrolled content positive y, hence the inner fabs.
            // With the content at 620 and panels at 0, -600 and -1400, the distances are 620, 20
            // and 780, and the second panel wins.
            const float d =
                std::fabs(y - std::fabs(Engine::UI::RectTransform::Of(p)->GetAnchoredPosition().y));
            // The strict comparison keeps the earlier panel when two are equally near.
            if (focused == nullptr || d < best)
            {
                focused = p;
                best = d;
            }
        }
    // An unchanged focus does nothing, so a link lit by ScrolllToPanel is not replaced by small
    // movements within the same panel.
    if (focused == nullptr || focused == m_FocusedPanel.Get())
        return;
    m_FocusedPanel = focused;
    // A panel without a StoreSection takes the focus but leaves the lit link as it was.
    if (const StoreSection* section = focused->GetComponent<StoreSection>())
        SetQuickLinkHighlight(section->GetStoreSection());
}

void Store::UpdateActivePanels()
{
    m_ActivePanels.clear();
    const VerticalList* content = m_StoreContent.Get();
    if (content == nullptr)
        return;
    // Takes the content's direct children that are active, so hidden sections cannot gain the
    // focus.
    for (Engine::UI::RectTransform* child :
         Engine::UI::RectTransform::Of(content->GetGameObject())->GetChildRects())
        if (child->GetGameObject()->GetActiveSelf())
            m_ActivePanels.push_back(child->GetGameObject());
    // The panel in view is taken again from the new list; the link the last scroll chose stays lit.
    m_FocusedPanel = m_ScrollTarget.Get();
}

void Store::SwapPremiumAndCashAdvance()
{
    Engine::GameObject* premium = nullptr;
    Engine::GameObject* cash = nullptr;
    for (const Engine::WeakRef<Engine::GameObject>& panel : m_ActivePanels)
        if (Engine::GameObject* p = panel.Get())
            if (const StoreSection* section = p->GetComponent<StoreSection>())
            {
                if (section->GetStoreSection() == EStoreSection::Premium)
                    premium = p;
                else if (section->GetStoreSection() == EStoreSection::CashAdvancePacks)
                    cash = p;
            }
    // Both panels must be active. If one is hidden, the flag stays false and a later push tries
    // again.
    if (premium == nullptr || cash == nullptr)
        return;
    const auto swap = [](Engine::GameObject* a, Engine::GameObject* b)
    {
        if (a == nullptr || b == nullptr)
            return;
        // Both places are read before either object moves, because the first move can shift the
        // other one. Objects at 3 and 5 end at 5 and 3.
        const int ia = a->GetTransform()->GetSiblingIndex();
        const int ib = b->GetTransform()->GetSiblingIndex();
        a->GetTransform()->SetSiblingIndex(ib);
        b->GetTransform()->SetSiblingIndex(ia);
    };
    swap(premium, cash);
    // The links and their highlight containers change places too, so that their order keeps
    // matching that of the panels.
    swap(m_PremiumPackButton.Get(), m_HourlyEarningsButton.Get());
    swap(m_PremiumPackHighlightContainer.Get(), m_HourlyEarningsHighlightContainer.Get());
    m_gemsAndCashPacksSwapped = true;
    // The new sibling order shows only after the column is laid out again.
    RepositionContent();
}

void Store::SetScrolling(bool enabled)
{
    if (Engine::UI::ScrollRect* scroll = m_StoreScroll.Get())
        scroll->SetEnabled(enabled);
}

void Store::EmptyChildren(const Engine::WeakRef<Engine::GameObject>& parent)
{
    Engine::GameObject* object = parent.Get();
    if (object == nullptr)
        return;
    Engine::Transform* transform = object->GetTransform();
    // Children are detached before they go, so the refill that follows in the same frame lays out
    // only the new entries.
    while (transform->GetChildCount() > 0)
    {
        Engine::GameObject* child = transform->GetChild(transform->GetChildCount() - 1)->GetGameObject();
        // Detaching is also what lowers the child count and so ends the loop.
        child->GetTransform()->SetParent(nullptr, false);
        child->SetActive(false);
        Engine::Destroy(child);
    }
}

void Store::RemovePushedListeners()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void Store::OnAssistantPurchased(const GameEvents::AssistantPurchasedEvent&)
{
    SetScrolling(false);
    EmptyChildren(m_AssistantsGrid.Get() != nullptr ? m_AssistantsGrid.Get()->GetGameObject() : nullptr);
    EmptyChildren(m_AdPassTokenPacksGrid.Get() != nullptr ? m_AdPassTokenPacksGrid.Get()->GetGameObject()
                                                          : nullptr);
    // In an event with regular assistants switched off, the purchase refills the special offers
    // instead of the assistants section.
    const bool offers = EventsManager::IsInEvent() && m_RegularAssistantsDisabled;
    if (offers)
        EmptyChildren(m_SpecialOfferList.Get() != nullptr ? m_SpecialOfferList.Get()->GetGameObject()
                                                          : nullptr);
    Repopulate({offers ? EStoreSection::SAO : EStoreSection::Assistants, EStoreSection::AdPassTokens});
}

void Store::OnStoreRefresh(const GameEvents::StoreRefreshEvent&)
{
    SetScrolling(false);
    // Both card groups are hidden first; InitializeDropCardPanels then shows the one that fits the
    // cards active now.
    SetShown(m_MultiPanel, false);
    SetShown(m_TripplePanel, false);
    InitializeDropCardPanels();
    if (DailyRewardPanel* panel = m_ActiveDailyRewardPanel.Get())
        panel->Initialize();
    // The group now shown can differ in height from the one before.
    if (VerticalList* resize = m_DailyRewardResize.Get())
        resize->Reposition();
    EmptyChildren(m_AssistantsGrid.Get() != nullptr ? m_AssistantsGrid.Get()->GetGameObject() : nullptr);
    EmptyChildren(m_SpecialOfferList.Get() != nullptr ? m_SpecialOfferList.Get()->GetGameObject() : nullptr);
    Repopulate({EStoreSection::Assistants, EStoreSection::SAO});
}

void Store::OnSalesOfferRefreshed(const GameEvents::SalesOfferRefreshed&)
{
    // Premium and cash packs are left out: their grids are neither emptied nor refilled here.
    SetScrolling(false);
    EmptyChildren(m_AssistantsGrid.Get() != nullptr ? m_AssistantsGrid.Get()->GetGameObject() : nullptr);
    EmptyChildren(m_SpecialOfferList.Get() != nullptr ? m_SpecialOfferList.Get()->GetGameObject() : nullptr);
    EmptyChildren(m_AdPassTokenPacksGrid.Get() != nullptr ? m_AdPassTokenPacksGrid.Get()->GetGameObject()
                                                          : nullptr);
    Repopulate({EStoreSection::Assistants, EStoreSection::SAO, EStoreSection::AdPassTokens});
}

void Store::OnDailyRewardsToggled(const GameEvents::DailyRewardsToggled& e)
{
    // Expanding leaves the collapsed panel as it is; collapsing shows it again.
    if (e.m_shouldExpand)
        SetShown(m_DailyRewardExpanded, true);
    else if (Engine::GameObject* collapsed = m_ActiveDailyRewardCollapsed.Get())
        collapsed->SetActive(true);
    // Tested separately, because the branch above depends on a collapsed panel being there, while
    // the expanded one must be hidden in either case.
    if (!e.m_shouldExpand)
        SetShown(m_DailyRewardExpanded, false);
    if (VerticalList* resize = m_DailyRewardResize.Get())
        resize->Reposition();
}

void Store::OnDropCardToggled(const GameEvents::DropCardToggled& e)
{
    // Read once at the start, since both the expanded panel and the decision to refresh depend on
    // it.
    const bool anyActive = !GoldDropManager::GetUniqueActiveGoldIDs().empty();
    if (anyActive)
        if (DropCardActivePanel* expanded = m_DropCardExpanded.Get())
        {
            expanded->GetGameObject()->SetActive(e.m_shouldExpand);
            // An event without a card id opens the panel with the contents it already has.
            if (e.m_shouldExpand && !e.m_DropCardID.empty())
                expanded->Initialize(e.m_DropCardID, false);
        }
    // Whether the section showed card panels is read before they are set up again, which forgets it.
    const bool showedCards = m_DropCardActive;
    InitializeDropCardPanels();
    // Must follow InitializeDropCardPanels, which shows the collapsed group and would bring it
    // back under the expanded card.
    if (Engine::GameObject* collapsed = m_ActiveDailyRewardCollapsed.Get())
        collapsed->SetActive(!e.m_shouldExpand);
    if (VerticalList* resize = m_DailyRewardResize.Get())
        resize->Reposition();
    // Collapsing refreshes the store in any case. Expanding does so only when the section still
    // showed cards and none is active any more.
    bool refresh = !e.m_shouldExpand;
    if (!anyActive && showedCards)
    {
        m_DropCardActive = false;
        refresh = true;
    }
    // The last step, because the refresh sets the panels up again. OnStoreRefresh does not raise
    // DropCardToggled in turn, so the two handlers do not call each other in a circle.
    if (refresh)
        EventManager::Raise(GameEvents::StoreRefreshEvent());
}

void Store::OnCloseStore(const GameEvents::CloseStoreEvent&)
{
    // Set before Close, because OnPopOut reads it to decide whether to go back to another screen.
    m_CanReturnToScreen = false;
    Close();
}

void Store::OnPopOut()
{
    ScreenBase::OnPopOut();
    // Unsubscribed before the lists are emptied and another screen is shown, so that an event
    // raised from there does not refill a closing store.
    RemovePushedListeners();
    EmptyChildren(m_SpecialOfferList.Get() != nullptr ? m_SpecialOfferList.Get()->GetGameObject() : nullptr);
    EmptyChildren(m_GoldPacksGrid.Get() != nullptr ? m_GoldPacksGrid.Get()->GetGameObject() : nullptr);
    EmptyChildren(m_AssistantsGrid.Get() != nullptr ? m_AssistantsGrid.Get()->GetGameObject() : nullptr);
    EmptyChildren(m_AdPassTokenPacksGrid.Get() != nullptr ? m_AdPassTokenPacksGrid.Get()->GetGameObject()
                                                          : nullptr);
    EmptyChildren(m_HourlyEarningsGrid.Get() != nullptr ? m_HourlyEarningsGrid.Get()->GetGameObject()
                                                        : nullptr);
    // The return screen comes first; the last displayed offer is shown again only when there is
    // none. After the close event neither happens.
    if (m_CanReturnToScreen && m_ReturnScreenID.Get() != nullptr)
    {
        // Copied and cleared before Show, so whatever Show sets off finds no return screen left to
        // use a second time.
        ScreenIDObject* back = m_ReturnScreenID.Get();
        m_ReturnScreenID = nullptr;
        back->Show();
    }
    else if (m_CanReturnToScreen && !SalesOffersManager::LastDisplayedOfferID().empty())
    {
        // Copied into locals, so the arguments do not depend on the manager's own record while
        // DisplayOffer runs.
        const std::string offer = SalesOffersManager::LastDisplayedOfferID();
        const std::string context = SalesOffersManager::LastDisplayedContext();
        ScreenIDObject* trigger = SalesOffersManager::LastDisplayedScreenObjectIDTrigger();
        const std::vector<std::string> triggers = SalesOffersManager::LastDisplayedScreenTrigger();
        SalesOffersManager::DisplayOffer(offer, context, trigger, &triggers);
    }
    // Forgotten also after a close by the close event, so that it cannot come back at a later close.
    m_ReturnScreenID = nullptr;
    // Undoes the two events raised with true in OnPushIn.
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(false));
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(false));
}

void Store::SetReturnScreenID(ScreenIDObject* screenID)
{
    // Holds until the store closes or a push brings a second argument.
    m_ReturnScreenID = screenID;
}

ScreenIDObject* Store::ReturnScreen() const
{
    return m_ReturnScreenID.Get();
}

Engine::GameObject* Store::ScrollTarget() const
{
    return m_ScrollTarget.Get();
}

int Store::FillCount(EStoreSection section) const
{
    // Looked up with find, which works in a const method and adds no entry; a section that was not
    // filled yet gives 0.
    const auto it = m_FillCounts.find(section);
    return it != m_FillCounts.end() ? it->second : 0;
}

// The quick-link handlers take no argument, so each section needs a method of its own that can be
// registered by name.
void Store::OnSpecialOfferQuickLink()
{
    ScrolllToPanel(EStoreSection::SAO);
}
void Store::OnPosterChestsQuickLink()
{
    ScrolllToPanel(EStoreSection::PosterChests);
}
void Store::OnAssistantsQuickLink()
{
    ScrolllToPanel(EStoreSection::Assistants);
}
void Store::OnPremiumQuickLink()
{
    ScrolllToPanel(EStoreSection::Premium);
}
void Store::OnAdPassTokenQuickLink()
{
    ScrolllToPanel(EStoreSection::AdPassTokens);
}
void Store::OnHourlyEarningsQuickLink()
{
    ScrolllToPanel(EStoreSection::CashAdvancePacks);
}
void Store::OnDailyRewardsQuickLink()
{
    // ScrolllToPanel has no case for this section, so the link leads to the special-offers panel.
    ScrolllToPanel(EStoreSection::DailyReward);
}

void Store::RegisterType()
{
    // RegisterScreenFields adds the fields common to screens and returns the registration for the
    // chain. The strings are the registered names and do not follow a renamed member.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<Store>("Store"))
        .Field("m_StoreScroll", &Store::m_StoreScroll)
        .Field("m_StoreContent", &Store::m_StoreContent)
        .Field("m_SpecialOfferPanelPrefab", &Store::m_SpecialOfferPanelPrefab)
        .Field("m_DropCardPanelPrefab", &Store::m_DropCardPanelPrefab)
        .Field("m_PiggyBankPanelPrefab", &Store::m_PiggyBankPanelPrefab)
        .Field("m_GoldPackPrefab", &Store::m_GoldPackPrefab)
        .Field("m_TapjoyButtonPrefab", &Store::m_TapjoyButtonPrefab)
        .Field("m_CurrencyStoreItem", &Store::m_CurrencyStoreItem)
        .Field("m_AssistantPanelPrefab", &Store::m_AssistantPanelPrefab)
        .Field("m_AdPassTokenPackPrefab", &Store::m_AdPassTokenPackPrefab)
        .Field("m_DailyRewardPanel", &Store::m_DailyRewardPanel)
        .Field("m_DailyRewardCollapsed", &Store::m_DailyRewardCollapsed)
        .Field("m_DailyRewardExpanded", &Store::m_DailyRewardExpanded)
        .Field("m_DailyRewardResize", &Store::m_DailyRewardResize)
        .Field("m_MultiPanel", &Store::m_MultiPanel)
        .Field("m_TripplePanel", &Store::m_TripplePanel)
        .Field("m_DailyRewardMulti", &Store::m_DailyRewardMulti)
        .Field("m_DailyRewardTripple", &Store::m_DailyRewardTripple)
        .Field("m_DropCardActivePanel", &Store::m_DropCardActivePanel)
        .Field("m_DropCardExpanded", &Store::m_DropCardExpanded)
        .Field("m_MultiDropCardActivePanel", &Store::m_MultiDropCardActivePanel)
        .Field("m_SpecialOfferTransform", &Store::m_SpecialOfferTransform)
        .Field("m_SAOTitle", &Store::m_SAOTitle)
        .Field("m_EventTimerCtrl", &Store::m_EventTimerCtrl)
        .Field("m_SpecialOfferList", &Store::m_SpecialOfferList)
        .Field("m_PosterGachaInfo", &Store::m_PosterGachaInfo)
        .Field("m_posterGachaTransform", &Store::m_posterGachaTransform)
        .Field("m_GoldPacksTransform", &Store::m_GoldPacksTransform)
        .Field("m_GoldPacksGrid", &Store::m_GoldPacksGrid)
        .Field("m_HourlyEarningsTransform", &Store::m_HourlyEarningsTransform)
        .Field("m_HourlyEarningsGrid", &Store::m_HourlyEarningsGrid)
        .Field("m_AdPassTokenPacksTransform", &Store::m_AdPassTokenPacksTransform)
        .Field("m_AdPassTokenPacksGrid", &Store::m_AdPassTokenPacksGrid)
        .Field("m_AssistantsTransform", &Store::m_AssistantsTransform)
        .Field("m_AssistantsGrid", &Store::m_AssistantsGrid)
        .Field("m_SAOButton", &Store::m_SAOButton)
        .Field("m_SAOHighlightContainer", &Store::m_SAOHighlightContainer)
        .Field("m_SAOHighlightButton", &Store::m_SAOHighlightButton)
        .Field("m_AssistantButton", &Store::m_AssistantButton)
        .Field("m_AssistantHighlightContainer", &Store::m_AssistantHighlightContainer)
        .Field("m_AssistantHighlight", &Store::m_AssistantHighlight)
        .Field("m_PremiumPackButton", &Store::m_PremiumPackButton)
        .Field("m_PremiumPackHighlightContainer", &Store::m_PremiumPackHighlightContainer)
        .Field("m_PremiumPackHighlight", &Store::m_PremiumPackHighlight)
        .Field("m_AdPassTokenPackButton", &Store::m_AdPassTokenPackButton)
        .Field("m_AdPassTokenPackHighlightContainer", &Store::m_AdPassTokenPackHighlightContainer)
        .Field("m_AdPassTokenPackHighlight", &Store::m_AdPassTokenPackHighlight)
        .Field("m_HourlyEarningsButton", &Store::m_HourlyEarningsButton)
        .Field("m_HourlyEarningsHighlightContainer", &Store::m_HourlyEarningsHighlightContainer)
        .Field("m_HourlyEarningsHighlight", &Store::m_HourlyEarningsHighlight);
    // Events find these methods by the registered name, so a handler missing from this list cannot
    // be bound that way.
    Engine::UI::EventMethodRegistry::Register<Store>("Close", &Store::Close);
    Engine::UI::EventMethodRegistry::Register<Store>("OnSpecialOfferQuickLink",
                                                     &Store::OnSpecialOfferQuickLink);
    Engine::UI::EventMethodRegistry::Register<Store>("OnPosterChestsQuickLink",
                                                     &Store::OnPosterChestsQuickLink);
    Engine::UI::EventMethodRegistry::Register<Store>("OnAssistantsQuickLink", &Store::OnAssistantsQuickLink);
    Engine::UI::EventMethodRegistry::Register<Store>("OnPremiumQuickLink", &Store::OnPremiumQuickLink);
    Engine::UI::EventMethodRegistry::Register<Store>("OnAdPassTokenQuickLink",
                                                     &Store::OnAdPassTokenQuickLink);
    Engine::UI::EventMethodRegistry::Register<Store>("OnHourlyEarningsQuickLink",
                                                     &Store::OnHourlyEarningsQuickLink);
    Engine::UI::EventMethodRegistry::Register<Store>("OnDailyRewardsQuickLink",
                                                     &Store::OnDailyRewardsQuickLink);
}
} // namespace Store
