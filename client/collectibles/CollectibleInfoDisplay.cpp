/*
 * Runs the popup around one collectible's card: it unpacks the pushed values, then handles buying,
 * claiming and moving to a linked collectible or manager. OnPush resets the state of the last
 * showing and fills in the members that the button handlers read later, so it has to run before
 * them. Purchases finish in a callback, while claims are answered within the call; both then
 * refresh the card and raise events for the rest of the game. Handlers that need another popup
 * close this one first or leave a flag for OnPopOut.
 */
#include "collectibles/CollectibleInfoDisplay.h"

#include "collectibles/CollectibleData.h"
#include "collectibles/CollectibleItem.h"
#include "collectibles/CollectibleManagerInfo.h"
#include "collectibles/CollectibleJSON.h"
#include "collectibles/CollectiblesManager.h"
#include "core/Cost.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tutorials/TutorialManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

namespace
{
using namespace CollectibleJSON;

// Gives null both for an index past the end and for a value of another type, so the caller keeps
// its default in either case. The type must match exactly: a text pushed as a char pointer is not
// found as std::string.
template <class T> const T* Element(const ScreenInitInfo& info, std::size_t index)
{
    return index < info.size() ? std::any_cast<T>(&info[index]) : nullptr;
}
} // namespace

// Elements by position: 0 the collectible's ID, 1 its list item, 2 the claim-info text, 3 poster,
// 4 event reward, 5 a callback for closing. The members are reset first because the screen can be
// pushed again, and a shorter list would otherwise keep values from the previous showing.
void CollectibleInfoDisplay::OnPush(const ScreenInitInfo& info)
{
    if (Engine::GameObject* debug = m_DebugButton.Get())
        debug->SetActive(false);
    m_NotEnoughCurrencyInfo = false;
    m_IsPoster = false;
    m_IsEventReward = false;
    m_RewardGlobalUpgradeID.clear();
    m_RewardInfoPosterID.clear();
    m_ScrollItem = nullptr;
    m_EventCallback = nullptr;
    m_CollectibleID.clear();
    if (const std::string* id = Element<std::string>(info, 0))
        m_CollectibleID = *id;
    if (CollectibleItem* const* item = const_cast<CollectibleItem* const*>(Element<CollectibleItem*>(info, 1)))
        m_ScrollItem = *item;
    const std::string* claimInfo = Element<std::string>(info, 2);
    // Only the text "0" or a missing element hides the claim info; "1", or any other text, shows
    // it.
    m_ShowClaimInfo = claimInfo != nullptr && *claimInfo != "0";
    if (const bool* poster = Element<bool>(info, 3))
        m_IsPoster = *poster;
    if (const bool* eventReward = Element<bool>(info, 4))
        m_IsEventReward = *eventReward;
    if (const auto* callback = Element<std::function<void()>>(info, 5))
        m_EventCallback = *callback;
    if (m_CollectibleID.empty())
        GameDebug::LogWarning("CollectibleInfoDisplay: pushed without a collectible id");
    // Posters and global upgrades have separate tuning tables, so m_IsPoster must be read from the
    // list before this lookup.
    const QSDK::JSONNode tuning = m_IsPoster ? CollectiblesManager::GetPosterTuning(m_CollectibleID)
                                             : CollectiblesManager::GetGlobalUpgradeTuning(m_CollectibleID);
    m_CollectibleCatagory = Text(tuning, "catagory");
    m_CatalogItem = CollectiblesManager::GetCatalogItem(m_CollectibleID, m_IsPoster);
    if (CollectibleData* card = m_CollectibleData.Get())
        card->Initialize(m_CollectibleID, m_ScrollItem.Get(), m_ShowClaimInfo, m_IsPoster, m_IsEventReward, this,
                         false);
    // Comes after m_CatalogItem is set, since that item decides whether the manager panel appears
    // at all.
    InitializeManagerInfo(tuning);
}

// Shows the panel only for a catalog item of type "Manager" that lists at least one item; the
// first one is taken as the manager's ID. The record comes from the current map, so a manager that
// map does not have hides the panel again and logs a warning.
void CollectibleInfoDisplay::InitializeManagerInfo(const QSDK::JSONNode& tuning)
{
    CollectibleManagerInfo* panel = m_ManagerInfoPanel.Get();
    if (panel == nullptr)
        return;
    const bool manager = m_CatalogItem != nullptr && m_CatalogItem->Type() == "Manager" && !m_CatalogItem->Items().empty();
    panel->GetGameObject()->SetActive(manager);
    if (!manager)
        return;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Manager* record = map != nullptr ? map->GetManager(m_CatalogItem->Items().front()) : nullptr;
    if (record == nullptr)
    {
        GameDebug::LogWarning("CollectibleInfoDisplay: the current map has no manager \"" +
                              m_CatalogItem->Items().front() + "\" for " + m_CollectibleID +
                              "; its power is not shown");
        panel->GetGameObject()->SetActive(false);
        return;
    }
    panel->Initialize(record, Whole(CollectiblesManager::GetInventoryData(m_CollectibleID), "level"),
                      Text(tuning, "desc_id"));
}

// OnPush clears both IDs before it initializes the card, so IDs set during that initialization
// survive, while those set before a push are lost.
void CollectibleInfoDisplay::SetDependants(const std::string& globalUpgradeID, const std::string& posterID)
{
    m_RewardGlobalUpgradeID = globalUpgradeID;
    m_RewardInfoPosterID = posterID;
}

// Picks the product, then either buys it, closes for lack of premium currency, or does nothing. A
// shortage that involves no premium currency leaves the popup open without a purchase.
void CollectibleInfoDisplay::OnPurchase()
{
    if (!CollectiblesManager::CanPurchaseCollectible(m_CollectibleID, m_IsPoster))
        return;
    const TutorialManager& tutorials = TutorialManager::Instance();
    std::string freeProduct;
    // The free product needs both the matching collectible and its running tutorial; the same
    // collectible outside the tutorial uses the product from its tuning.
    if (m_CollectibleID == GLOBALUPGRADE_TUTORIAL_ITEM_ID && tutorials.IsInTutorial(GLOBALUPGRADE_TUTORIAL))
        freeProduct = GLOBALUPGRADE_TUTORIAL_PURCHASE_ID;
    else if (m_CollectibleID == FRANCHISE_TUTORIAL_ITEM_ID && tutorials.IsInTutorial(FRANCHISE_TUTORIAL))
        freeProduct = FRANCHISE_TUTORIAL_PURCHASE_ID;
    const QSDK::JSONNode tuning = m_IsPoster ? CollectiblesManager::GetPosterTuning(m_CollectibleID)
                                             : CollectiblesManager::GetGlobalUpgradeTuning(m_CollectibleID);
    const std::string productID = freeProduct.empty() ? Text(tuning, "product_id") : freeProduct;
    const std::shared_ptr<CatalogProduct> product = productID.empty() ? nullptr : Catalog::GetProduct(ProductID(productID));
    if (product == nullptr)
    {
        GameDebug::LogWarning("CollectibleInfoDisplay: " + m_CollectibleID + " has no product to buy");
        return;
    }
    // Kept in a member because OnProductPurchased reports this cost to analytics once the purchase
    // has gone through.
    m_Cost = std::make_shared<Cost>(product->CurrentCost());
    auto onPurchased = [this](bool success, const QSDK::JSONNode& answer) { OnProductPurchased(success, answer); };
    // A tutorial's product skips the affordability test, so an empty wallet cannot block the
    // tutorial.
    if (!freeProduct.empty() || m_Cost->CanAfford())
    {
        m_LastProductID = productID;
        Catalog::Purchase(product, onPurchased);
        return;
    }
    if (m_Cost->Has(Currency::PREMIUM))
    {
        // The shortage popup is not opened here: the flag makes OnPopOut show it once this popup
        // has left.
        m_NotEnoughCurrencyInfo = true;
        Close();
    }
}

// Closes in every case, even without a product; the flag for the shortage popup is set only when
// the price includes premium currency.
void CollectibleInfoDisplay::OnCannotAfford()
{
    const QSDK::JSONNode tuning = m_IsPoster ? CollectiblesManager::GetPosterTuning(m_CollectibleID)
                                             : CollectiblesManager::GetGlobalUpgradeTuning(m_CollectibleID);
    const std::string productID = Text(tuning, "product_id");
    if (const std::shared_ptr<CatalogProduct> product =
            productID.empty() ? nullptr : Catalog::GetProduct(ProductID(productID)))
    {
        m_Cost = std::make_shared<Cost>(product->CurrentCost());
        if (m_Cost->Has(Currency::PREMIUM))
            m_NotEnoughCurrencyInfo = true;
    }
    Close();
}

// Does nothing for collectibles that are not managers, so callers need not check the type first.
void CollectibleInfoDisplay::RaiseManagerAvailability()
{
    if (m_CatalogItem == nullptr || m_CatalogItem->Type() != "Manager" || m_CatalogItem->Items().empty())
        return;
    EventManager::Raise(GameEvents::ManagerAvailabilityChanged(MapsTuning::CurrentMapTuningID(),
                                                               m_CatalogItem->Items().front(), "", -1, true));
}

// A failed purchase changes nothing here and leaves the popup open. On success the events for the
// manager and the level go out before the card starts its presentation.
void CollectibleInfoDisplay::OnProductPurchased(bool success, const QSDK::JSONNode&)
{
    if (!success)
    {
        GameDebug::LogWarning("CollectibleInfoDisplay: the purchase of " + m_CollectibleID + " failed");
        return;
    }
    RaiseManagerAvailability();
    EventManager::Raise(GameEvents::CollectibleLevelChanged());
    if (CollectibleData* card = m_CollectibleData.Get())
        card->OnPurchase();
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    EventManager::Raise(GameEvents::CollectibleStatIncremented(m_CollectibleID));
    AnalyticsManager::PurchaseGlobalUpgrade(m_CollectibleID, m_CollectibleCatagory,
                                            m_Cost != nullptr ? *m_Cost : Cost(QSDK::JSONNode()), QSDK::JSONNode());
}

// Sends a claim command and tells whether it was accepted; callers raise their events only on
// true. A JSON answer must also hold a valid node, while an answer of another type counts as soon
// as it is valid.
bool CollectibleInfoDisplay::Claimed(const char* command, const std::string& id)
{
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param(command), QSDK::Param(id));
    // A command the script refuses raises: its call answers nothing. An answer of any kind is a claim.
    bool claimed = answer.IsValid();
    if (claimed && answer.GetParamType() == QSDK::ParamType::JSONNode)
    {
        const QSDK::JSONNode node = answer.GetJSONNode();
        claimed = node != nullptr && node.IsValid();
    }
    if (!claimed)
    {
        GameDebug::LogWarning(std::string("CollectibleInfoDisplay: \"") + command + "\" for " + id +
                              " was refused; nothing is claimed");
        return false;
    }
    return true;
}

// A poster is claimed under its own ID. A global upgrade is claimed through the poster that
// rewards it, so the command takes m_RewardInfoPosterID, although the event afterwards names the
// upgrade itself.
void CollectibleInfoDisplay::OnClaim()
{
    CollectibleData* card = m_CollectibleData.Get();
    if (m_IsPoster)
    {
        if (!Claimed("CommandClaimCollectible", m_CollectibleID))
            return;
        RaiseManagerAvailability();
        EventManager::Raise(GameEvents::CollectibleLevelChanged());
        EventManager::Raise(GameEvents::CollectibleStatIncremented(m_CollectibleID));
        if (card != nullptr)
            card->OnPurchase();
        return;
    }
    if (!Claimed("CommandClaimGlobalUpgrade", m_RewardInfoPosterID))
        return;
    if (card != nullptr)
        card->OnPurchase();
    EventManager::Raise(GameEvents::CollectibleStatIncremented(m_CollectibleID));
}

// Claims the upgrade linked to the poster on show. The popup closes before the link is checked and
// the command sent, so it goes away even when there is nothing to claim or the claim is refused.
void CollectibleInfoDisplay::OnCollectibleClaim()
{
    if (!m_IsPoster)
        return;
    Close();
    if (m_RewardGlobalUpgradeID.empty())
        return;
    if (!Claimed("CommandClaimGlobalUpgrade", m_CollectibleID))
        return;
    EventManager::Raise(GameEvents::GachaPresentationEvent(std::vector<std::string>{m_RewardGlobalUpgradeID}, false,
                                                           true, "", ""));
    EventManager::Raise(GameEvents::CollectibleStatIncremented(m_RewardGlobalUpgradeID));
}

// Swaps between a poster and its linked upgrade by closing and pushing this same screen with the
// other ID and the opposite poster flag. The "0" hides the claim info there, and with no sixth
// element the new showing has no closing callback.
void CollectibleInfoDisplay::OnCollectibleInfo()
{
    ScreenManager* screens = ScreenManager::Instance();
    ScreenIDObject* id = ScreenID();
    if (screens == nullptr || id == nullptr)
        return;
    if (m_IsPoster && !m_RewardGlobalUpgradeID.empty())
    {
        // Copied before Close, so the push does not depend on what closing does to the member.
        const std::string target = m_RewardGlobalUpgradeID;
        Close();
        screens->PushEventRewardPopupWithWait(
            id, {target, static_cast<CollectibleItem*>(nullptr), std::string("0"), false, m_IsEventReward});
    }
    else if (!m_IsPoster && !m_RewardInfoPosterID.empty())
    {
        const std::string target = m_RewardInfoPosterID;
        Close();
        screens->PushEventRewardPopupWithWait(
            id, {target, static_cast<CollectibleItem*>(nullptr), std::string("0"), true, m_IsEventReward});
    }
}

void CollectibleInfoDisplay::OnManagerInfo()
{
    ScreenIDObject* info = m_ManagerInfo.Get();
    if (info == nullptr || m_CatalogItem == nullptr || m_CatalogItem->Type() != "Manager" ||
        m_CatalogItem->Items().empty())
        return;
    // The list alternates names and values, unlike the positional list OnPush reads. The closing
    // callback brings this popup back through BackToScreen.
    info->Show({std::string("ManagerID"), m_CatalogItem->Items().front(), std::string("RewardReceived"), false,
                std::string("EventReward"), true, std::string("RewardCloseCallback"),
                std::function<void()>([this] { BackToScreen(); })});
}

void CollectibleInfoDisplay::OnPopOut()
{
    if (m_NotEnoughCurrencyInfo)
    {
        // Cleared before the popup is shown, so one shortage leads to one popup.
        m_NotEnoughCurrencyInfo = false;
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowInsufficientCurrencyPopup(Currency::PREMIUM, [] { EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium)); },
                                                   false, [entry = EntryInfo(), id = ScreenID()]
                                                   {
                                                       if (ScreenManager* s = ScreenManager::Instance(); s != nullptr && id != nullptr)
                                                           s->PushEventRewardPopup(id, entry);
                                                   });
    }
    ScreenBase::OnPopOut();
    if (m_EventCallback)
    {
        // Moved out and cleared before the call, so it runs at most once, and a callback that
        // pushes this screen again can set a new one without it being wiped afterwards.
        const std::function<void()> callback = std::move(m_EventCallback);
        m_EventCallback = nullptr;
        callback();
    }
}

void CollectibleInfoDisplay::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

// Must keep the order and exact types that OnPush expects. The "1" shows the claim info on return,
// and the closing callback is left out because OnPopOut has already used it up.
ScreenInitInfo CollectibleInfoDisplay::EntryInfo() const
{
    return {m_CollectibleID, m_ScrollItem.Get(), std::string("1"), m_IsPoster, m_IsEventReward};
}

void CollectibleInfoDisplay::BackToScreen()
{
    if (ScreenManager* screens = ScreenManager::Instance(); screens != nullptr && ScreenID() != nullptr)
        screens->PushEventRewardPopup(ScreenID(), EntryInfo());
}

void CollectibleInfoDisplay::DEBUG_SetPosterMaxedLevel()
{
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("DebugCommandSetPosterMaxedLevel"), QSDK::Param(m_CollectibleID));
}

void CollectibleInfoDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<CollectibleInfoDisplay>("CollectibleInfoDisplay"))
        .Field("m_ManagerInfo", &CollectibleInfoDisplay::m_ManagerInfo)
        .Field("m_CollectibleData", &CollectibleInfoDisplay::m_CollectibleData)
        .Field("m_DebugButton", &CollectibleInfoDisplay::m_DebugButton)
        .Field("m_ManagerInfoPanel", &CollectibleInfoDisplay::m_ManagerInfoPanel);
    using Registry = Engine::UI::EventMethodRegistry;
    // UI events find their handlers by these texts, so a renamed method still works as long as its
    // text stays the same.
    Registry::Register<CollectibleInfoDisplay>("Close", &CollectibleInfoDisplay::Close);
    Registry::Register<CollectibleInfoDisplay>("OnPurchase", &CollectibleInfoDisplay::OnPurchase);
    Registry::Register<CollectibleInfoDisplay>("OnCannotAfford", &CollectibleInfoDisplay::OnCannotAfford);
    Registry::Register<CollectibleInfoDisplay>("OnClaim", &CollectibleInfoDisplay::OnClaim);
    Registry::Register<CollectibleInfoDisplay>("OnCollectibleInfo", &CollectibleInfoDisplay::OnCollectibleInfo);
    Registry::Register<CollectibleInfoDisplay>("OnCollectibleClaim", &CollectibleInfoDisplay::OnCollectibleClaim);
    Registry::Register<CollectibleInfoDisplay>("OnManagerInfo", &CollectibleInfoDisplay::OnManagerInfo);
    Registry::Register<CollectibleInfoDisplay>("DEBUG_SetPosterMaxedLevel",
                                               &CollectibleInfoDisplay::DEBUG_SetPosterMaxedLevel);
}

// Null when the card's weak reference is unset or its object is gone, so callers must check.
CollectibleData* CollectibleInfoDisplay::Card() const
{
    return m_CollectibleData.Get();
}
