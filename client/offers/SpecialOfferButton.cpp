/*
 * Runs the HUD button as a cycle of turns in which a non-null m_OfferCycleTimer means that a turn
 * is running. CheckForSpecialOffers and CheckForAssistants look for something to show and, on
 * success, end in StartTurn. Update drops the timer once it has elapsed and starts NextTurn, which
 * waits, hides the icons and asks for the other kind of turn. Layout and catalog data are read
 * again at each check, while the turn length is read only in Start. The press handlers use the
 * offer id or assistant that the last check left behind.
 */
#include "offers/SpecialOfferButton.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/TutorialEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/ITimer.h"
#include "core/ServerTimer.h"
#include "economy/AssistantsManager.h"
#include "events/EventsManager.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "tutorials/TutorialManager.h"
#include "ui/DynamicListItem.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIEvent.h"

#include <limits>

// One list for all instances, overwritten by whichever button checked last. CheckForAssistants
// therefore copies the picked id out and keeps no index or reference into it.
std::vector<std::string> SpecialOfferButton::s_PurchaseableAssistants;

namespace
{
constexpr const char* STORE_LAYOUT = "store_layout";
constexpr const char* SAO = "SAO";
constexpr const char* ASSISTANTS = "Assistants";
constexpr const char* STORE_CONTEXT = "Store";
// These three are names of functions called through QSDK::Plugin. They are plain strings to the
// compiler, so a misspelt one still builds.
constexpr const char* HAS_ASSISTANT = "HasAssistant";
constexpr const char* CAN_UPGRADE_ASSISTANT = "CanUpgradeAssistant";
constexpr const char* INVENTORY_CAN_PURCHASE_ITEM = "inventory_can_purchase_item";
// Joined to the assistant key as it stands, without a separator.
constexpr const char* NON_EVENT = "Non_Event";

bool BootflowComplete()
{
    // A missing manager counts as a boot that is not complete, which makes Start leave before it
    // touches tuning or events.
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}

// An icon reference that is unset or whose object is gone is skipped, so a layout without one of
// the icons still works.
void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}

// The strings of a tuning array; a missing or malformed node is empty, with a warning naming it.
std::vector<std::string> StringList(const QSDK::JSONNode& node, const char* key)
{
    std::vector<std::string> list;
    if (node == nullptr || !node.IsValid() || !node.IsArray())
    {
        GameDebug::LogWarning(std::string("SpecialOfferButton: tuning \"store_layout\".\"") + key +
                              "\" is not a list of ids; the button shows none of them");
        return list;
    }
    // Entries that are not strings are dropped without a warning. The order of the rest is kept,
    // and SoonestOffer relies on it to settle equal times.
    for (std::int64_t i = 0; i < node.GetChildCount(); ++i)
        if (const QSDK::JSONNode entry = node.Get(i); entry.IsString())
            list.push_back(entry.GetString());
    return list;
}

bool AskBool(const char* function, const std::string& argument)
{
    // Both values are wrapped in Param, and the answer is read as a bool whatever the function
    // returned.
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(argument)).GetBool();
}
} // namespace

// Defined here and not in the header because m_OfferCycleTimer is a unique_ptr to ITimer, which
// the header only forward-declares. Its deleter needs the complete type.
SpecialOfferButton::SpecialOfferButton() = default;
SpecialOfferButton::~SpecialOfferButton() = default;

bool SpecialOfferButton::CanShowButton()
{
    // Read from the team document: asking the manager itself would make it, and a manager made by a
    // HUD button starts the first tutorial on the next boot completion wherever the HUD is shown.
    return TutorialManager::IsTutorialMarkedComplete(TUTORIAL_COMPLETE_KEY);
}

void SpecialOfferButton::Start()
{
    if (!BootflowComplete())
        return;
    // Only a number above zero replaces the default of 300 seconds. With 0 or a negative value the
    // warning prints the length that stays in force.
    const QSDK::JSONNode cycle = GameManager::GetTuning("game").Get(CYCLE_TIMER_KEY);
    if (cycle != nullptr && cycle.IsValid() && cycle.IsNumber() && cycle.GetLong() > 0)
        m_NumberOfSecondsPerCycle = cycle.GetLong();
    else
        GameDebug::LogWarning(std::string("SpecialOfferButton: tuning \"game\".\"") + CYCLE_TIMER_KEY +
                              "\" is not a positive number of seconds; a turn lasts " +
                              std::to_string(m_NumberOfSecondsPerCycle) + " s");
    // The offer icon has to be off before the first check, because CheckForAssistants refuses to
    // run while that object is active.
    HideAllIcons();
    if (DynamicListItem* item = m_DynamicListItem.Get())
        item->SetInList(false);
    // This only warns. The check below still runs, and SoonestOffer then finds nothing and lets
    // the assistants take the turn.
    const QSDK::JSONNode layout = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT);
    if (layout == nullptr || !layout.IsValid() || !layout.IsObject() || !layout.HasKey(SAO))
        GameDebug::LogWarning("SpecialOfferButton: tuning \"store_layout\" has no \"SAO\"; the button shows "
                              "assistants only");
    if (!m_Subscribed)
    {
        // The flag keeps a second Start from adding the same listeners again, which would run each
        // handler twice per event.
        m_Subscribed = true;
        // The tutorial listener is needed only while the tutorial is open. Once it is complete,
        // CheckForSpecialOffers below can start the first turn by itself.
        if (!CanShowButton())
            m_Handles.push_back(EventManager::AddListener(this, &SpecialOfferButton::OnTutorialCompleted));
        m_Handles.push_back(EventManager::AddListener(this, &SpecialOfferButton::OnAssistantPurchased));
        m_Handles.push_back(EventManager::AddListener(this, &SpecialOfferButton::OnSalesOfferRefreshed));
    }
    CheckForSpecialOffers("", true);
}

void SpecialOfferButton::OnDestroy()
{
    // The listeners are bound to this object, so they must be gone before it is; otherwise a later
    // event would call into a destroyed button.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}

// Leaves m_AssistantToOpen alone. CheckForAssistants resets it separately, right after calling
// this.
void SpecialOfferButton::HideAssistantIcons()
{
    SetActive(m_OfflineAssistantButton, false);
    SetActive(m_VideoAdAssistantButton, false);
    SetActive(m_MarketGuruButton, false);
    SetActive(m_FranchiseAssistantButton, false);
}

void SpecialOfferButton::HideAllIcons()
{
    SetActive(m_SpecialOfferButton, false);
    HideAssistantIcons();
}

void SpecialOfferButton::EnableListItem()
{
    if (DynamicListItem* item = m_DynamicListItem.Get())
        item->Enable();
}

void SpecialOfferButton::StartTurn(bool assistants)
{
    // Replacing the timer restarts the count. An assistant chosen again in the middle of a turn
    // thus gets a full cycle, not the rest of the old one.
    m_OfferCycleTimer = std::make_unique<ServerTimer>(m_NumberOfSecondsPerCycle);
    m_CurrentOfferIsAssistants = assistants;
}

// Walks the layout once and keeps the displayable offer with the least time left. With times of
// 600, 120 and 120 seconds the second offer wins. Returns an empty string when nothing can be
// displayed, which the caller takes as "no offer".
std::string SpecialOfferButton::SoonestOffer() const
{
    const QSDK::JSONNode layout = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT);
    const QSDK::JSONNode offers =
        layout != nullptr && layout.IsValid() && layout.IsObject() && layout.HasKey(SAO) ? layout.Get(SAO)
                                                                                         : QSDK::JSONNode();
    // A missing list returns without a warning, since Start has already given one and this runs
    // again on later turns.
    if (offers == nullptr || !offers.IsValid())
        return {};
    std::string soonest;
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    for (const std::string& id : StringList(offers, SAO))
    {
        if (!SalesOffersManager::CanDisplayOffer(id, STORE_CONTEXT))
            continue;
        // Strictly less: on equal times the offer first in the layout stays.
        const std::int64_t left = SalesOffersManager::GetOfferTimeRemaining(id);
        // The empty test accepts the first displayable offer whatever its time, even one equal to
        // the starting maximum.
        if (soonest.empty() || left < least)
        {
            soonest = id;
            least = left;
        }
    }
    return soonest;
}

// Hides no icons itself: Start and NextTurn call HideAllIcons before they come here. The
// checkForAssistants flag also ends the fallback. CheckForAssistants passes false when it calls
// back, so two empty checks stop instead of calling each other without end.
void SpecialOfferButton::CheckForSpecialOffers(const std::string& offerId, bool checkForAssistants)
{
    if (!CanShowButton() || TurnRunning())
        return;
    // An id passed in is used as given. Only the search in SoonestOffer asks CanDisplayOffer.
    m_CurrentSpecialOfferId = offerId.empty() ? SoonestOffer() : offerId;
    if (m_CurrentSpecialOfferId.empty())
    {
        if (checkForAssistants)
            CheckForAssistants(false);
        return;
    }
    if (Engine::UI::Image* icon = m_SAOIcon.Get())
    {
        // The default icon covers three cases: no lookup, no entry for this offer, and an entry
        // whose sprite is gone.
        Engine::WeakRef<Engine::World::Sprite> sprite;
        SpriteLookup* icons = m_SAOIcons.Get();
        if (icons == nullptr || !icons->TryGetValue(m_CurrentSpecialOfferId, sprite) ||
            sprite.Get() == nullptr)
            sprite = m_DefaultSAOIcon;
        icon->SetSprite(sprite.Get());
    }
    SetActive(m_SpecialOfferButton, true);
    EnableListItem();
    StartTurn(false);
}

// Turns the layout entries into item ids the player can buy now. It can be const because the list
// it fills is static.
void SpecialOfferButton::BuildPurchaseableAssistants() const
{
    // Cleared before the layout is tested, so that a missing layout gives an empty list and not
    // the result of an earlier check.
    s_PurchaseableAssistants.clear();
    const QSDK::JSONNode layout = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT);
    if (layout == nullptr || !layout.IsValid() || !layout.IsObject() || !layout.HasKey(ASSISTANTS))
        return;
    const QSDK::JSONNode products = Catalog::ProductsData();
    const QSDK::JSONNode assistants = GameManager::GetTuning("assistants").Get("assistants");
    // An entry is either a catalog product id, used as it stands, or an assistant key that must be
    // resolved to a product. A key found in the catalog counts as a product id.
    for (const std::string& entry : StringList(layout.Get(ASSISTANTS), ASSISTANTS))
    {
        std::string productID = entry;
        if (products == nullptr || !products.IsValid() || !products.IsObject() || !products.HasKey(entry))
        {
            // An assistant key: its own product, or its upgrade once it is held.
            if (assistants == nullptr || !assistants.IsValid() || !assistants.IsObject() ||
                !assistants.HasKey(entry) || !AssistantsManager::IsAssistantUnlocked(entry))
                continue;
            const QSDK::JSONNode assistant = assistants.Get(entry);
            const char* key = "product_id";
            // An assistant already held is offered through its upgrade, or left out when it cannot
            // be upgraded. For a key "Banker" the upgrade question is asked with
            // "Non_EventBanker", while HasAssistant gets the bare key.
            if (AskBool(HAS_ASSISTANT, entry))
            {
                if (!AskBool(CAN_UPGRADE_ASSISTANT, NON_EVENT + entry))
                    continue;
                key = "upgrade_product_id";
            }
            const QSDK::JSONNode id =
                assistant.IsObject() && assistant.HasKey(key) ? assistant.Get(key) : QSDK::JSONNode();
            if (id == nullptr || !id.IsString())
                continue;
            productID = id.GetString();
        }
        const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productID));
        if (product == nullptr || !product->Active())
            continue;
        // The item id is stored, not the product id, and CheckForAssistants searches that text for
        // the assistant's name. Two entries that lead to the same item stay in the list twice and
        // so have two chances in the draw.
        if (AskBool(INVENTORY_CAN_PURCHASE_ITEM, product->ItemID()))
            s_PurchaseableAssistants.push_back(product->ItemID());
    }
}

void SpecialOfferButton::CheckForAssistants(bool force)
{
    const Engine::GameObject* offer = m_SpecialOfferButton.Get();
    // Testing the icon and not m_CurrentOfferIsAssistants also covers the pause after an offer
    // turn: the timer is gone by then, but the icon stays active until NextTurn hides it. Even a
    // forced check leaves a shown offer alone.
    if (!CanShowButton() || (TurnRunning() && !force) || (offer != nullptr && offer->GetActiveSelf()))
        return;
    if (EventsManager::IsInEvents())
    {
        CheckForSpecialOffers("", false);
        return;
    }
    BuildPurchaseableAssistants();
    HideAssistantIcons();
    // Reset before the match below, so a pick that fits no row leaves None and a press opens the
    // assistants section without naming one.
    m_AssistantToOpen = Store::EStoreAssistant::None;
    if (s_PurchaseableAssistants.empty())
    {
        CheckForSpecialOffers("", false);
        return;
    }
    const int count = static_cast<int>(s_PurchaseableAssistants.size());
    // The result is used directly as an index, so Range must stay below count.
    std::string pick = s_PurchaseableAssistants[static_cast<std::size_t>(Engine::Random::Range(0, count))];
    // Draws again to avoid showing the same assistant twice running. The limit is needed because
    // count can exceed 1 while all ids are equal: with the same id listed twice, no draw would
    // ever differ.
    for (int repick = 0; count > 1 && pick == m_LastAssistantOffered && repick < MAX_REPICKS; ++repick)
        pick = s_PurchaseableAssistants[static_cast<std::size_t>(Engine::Random::Range(0, count))];

    // Icon is a pointer to member, so the static table holds no button and each instance applies
    // it to itself with this->*.
    struct Match
    {
        const char* Part;
        Engine::WeakRef<Engine::GameObject> SpecialOfferButton::*Icon;
        Store::EStoreAssistant Assistant;
    };
    static const Match matches[] = {
        {"Ad_Pass", &SpecialOfferButton::m_VideoAdAssistantButton, Store::EStoreAssistant::AdExec},
        {"Market_Guru", &SpecialOfferButton::m_MarketGuruButton, Store::EStoreAssistant::MarketingGuru},
        {"Banker", &SpecialOfferButton::m_OfflineAssistantButton, Store::EStoreAssistant::Banker},
        {"Franchise", &SpecialOfferButton::m_FranchiseAssistantButton, Store::EStoreAssistant::Franchise},
    };
    // The first row whose part occurs anywhere in the item id wins. The search is case-sensitive,
    // so the order of the rows matters only for an id that contains two parts.
    for (const Match& match : matches)
        if (pick.find(match.Part) != std::string::npos)
        {
            SetActive(this->*match.Icon, true);
            m_AssistantToOpen = match.Assistant;
            break;
        }
    EnableListItem();
    m_LastAssistantOffered = pick;
    StartTurn(true);
}

void SpecialOfferButton::Update()
{
    // Without a timer only m_ForceNewOffer gets past this test. When both checks found nothing,
    // the button therefore rests until an event wakes it.
    if (!m_ForceNewOffer && (m_OfferCycleTimer == nullptr || !m_OfferCycleTimer->Elapsed()))
        return;
    m_ForceNewOffer = false;
    // A change forced during the pause waits for the turn the pause brings: a second routine would
    // start two turns.
    if (m_NextTurnPending)
        return;
    // Must happen before NextTurn resumes: while the timer exists TurnRunning is true, and both
    // checks would return at once.
    m_OfferCycleTimer.reset();
    m_CurrentSpecialOfferId.clear();
    if (DynamicListItem* item = m_DynamicListItem.Get())
        item->Disable();
    m_NextTurnPending = true;
    // The kind of turn that ended is passed by value, so what happens to the member during the
    // pause does not change which kind comes next.
    StartCoroutine(NextTurn(m_CurrentOfferIsAssistants));
}

// Asks for the opposite of the last turn, with the fallback to the same kind inside the check
// itself. If there are no offers, an assistant turn is followed by another assistant turn.
Engine::Coroutine SpecialOfferButton::NextTurn(bool lastWasAssistants)
{
    co_await Engine::WaitForSeconds{NEXT_TURN_PAUSE};
    m_NextTurnPending = false;
    HideAllIcons();
    if (lastWasAssistants)
        CheckForSpecialOffers("", true);
    else
        CheckForAssistants(false);
}

void SpecialOfferButton::OnSalesOfferRefreshed(const GameEvents::SalesOfferRefreshed& e)
{
    // Only stores the flag; Update ends the turn. An event that arrives after this one and before
    // that Update overwrites the value.
    m_ForceNewOffer = e.m_ForceNewOffer;
}

void SpecialOfferButton::OnAssistantPurchased(const GameEvents::AssistantPurchasedEvent&)
{
    // Forced, because the assistant on show may be the one just bought. The rebuilt list reflects
    // the purchase, so that assistant can drop out or come back as its upgrade.
    CheckForAssistants(true);
}

void SpecialOfferButton::OnTutorialCompleted(const GameEvents::TutorialCompleted& e)
{
    // The check asks CanShowButton again, so the first turn starts only if the tutorial is already
    // marked complete when this event arrives.
    if (e.m_TutorialID == TUTORIAL_COMPLETE_KEY)
        CheckForSpecialOffers("", true);
}

void SpecialOfferButton::OnSpecialOfferButtonPressed()
{
    if (ScreenIDObject* store = m_StoreID.Get())
        store->Show({Store::EStoreSection::SAO, std::string(SPECIAL_OFFER_TO_OPEN), m_CurrentSpecialOfferId});
    // Raised even when no store screen is set. OnAssistantButtonPressed raises the same id, so the
    // event does not tell offers from assistants.
    EventManager::Raise(GameEvents::UIInteractionEvent(CLICK_SPECIAL_OFFER));
}

void SpecialOfferButton::OnAssistantButtonPressed()
{
    if (ScreenIDObject* store = m_StoreID.Get())
    {
        if (m_AssistantToOpen == Store::EStoreAssistant::None)
            store->Show({Store::EStoreSection::Assistants});
        else
            store->Show(
                {Store::EStoreSection::Assistants, std::string(ASSISTANT_OFFER_TO_OPEN), m_AssistantToOpen});
    }
    EventManager::Raise(GameEvents::UIInteractionEvent(CLICK_SPECIAL_OFFER));
}

void SpecialOfferButton::RegisterType()
{
    // The registered names are strings apart from the C++ members, so renaming a member leaves its
    // registered name as it was.
    Engine::ComponentRegistry::RegisterComponent<SpecialOfferButton>("SpecialOfferButton")
        .Field("m_StoreID", &SpecialOfferButton::m_StoreID)
        .Field("m_SpecialOfferButton", &SpecialOfferButton::m_SpecialOfferButton)
        .Field("m_OfflineAssistantButton", &SpecialOfferButton::m_OfflineAssistantButton)
        .Field("m_VideoAdAssistantButton", &SpecialOfferButton::m_VideoAdAssistantButton)
        .Field("m_MarketGuruButton", &SpecialOfferButton::m_MarketGuruButton)
        .Field("m_FranchiseAssistantButton", &SpecialOfferButton::m_FranchiseAssistantButton)
        .Field("m_DynamicListItem", &SpecialOfferButton::m_DynamicListItem)
        .Field("m_SAOIcon", &SpecialOfferButton::m_SAOIcon)
        .Field("m_SAOIcons", &SpecialOfferButton::m_SAOIcons)
        .Field("m_DefaultSAOIcon", &SpecialOfferButton::m_DefaultSAOIcon);
    Engine::UI::EventMethodRegistry::Register<SpecialOfferButton>(
        "OnSpecialOfferButtonPressed", &SpecialOfferButton::OnSpecialOfferButtonPressed);
    Engine::UI::EventMethodRegistry::Register<SpecialOfferButton>(
        "OnAssistantButtonPressed", &SpecialOfferButton::OnAssistantButtonPressed);
}
