/*
 * Shows one sales offer as a popup and sells its catalog product. A push unpacks the init info
 * into members such as the offer id and the product, then fills the labels, rewards, header, deal
 * tag and medallion from the "catalog" and "sales_offers" tunings, later steps overwriting labels
 * set by earlier ones. Update keeps a countdown in the header while a timer exists. OnBuy either
 * starts a purchase, whose callback ends in OnPurchaseComplete, or sends the player to the premium
 * store section. OnPopOut clears the rows and timer and may push a follow-up popup, unless the
 * player left for the store.
 */
#include "store/IAPScreen.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/ServerTimer.h"
#include "core/StringExtension.h"
#include "events/EventOfferDisplay.h"
#include "events/EventsManager.h"
#include "goals/ChallengesManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "store/SaleMedallion.h"
#include "store/StoreRewardItem.h"
#include "tuning/MapsTuning.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <any>
#include <sstream>

namespace
{
// Sent with both the display and the purchase of an offer, so analytics can match the two.
constexpr const char* SCREEN_NAME = "IAPScreen";
// A purchase of one of these alone is an assistant, announced by the assistants' own screens.
constexpr const char* ASSISTANT_MARKS[] = {"Banker", "Ad_Pass", "Market_Guru", "Franchise_"};

// The reference is resolved at each call, and a label that is not set or already gone is skipped
// without a log.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

// A format argument as written: a text as itself, a number or anything else as its JSON.
std::string ValueText(const QSDK::JSONNode& value)
{
    // A string comes back without quotes, while the number 5 becomes "5" through its JSON. Null
    // gives an empty text, not "null".
    return value == nullptr ? std::string() : value.IsString() ? value.GetString() : value.WriteJson(false);
}

// A null or non-object offer counts as lacking the key, so an offer id without tuning takes the
// same path as an offer that leaves the key out. After true the caller can read the key directly.
bool IsOfferKey(const QSDK::JSONNode& offer, const char* key)
{
    return offer != nullptr && offer.IsObject() && offer.HasKey(key);
}
} // namespace

// A value the header format can't turn into text comes back empty. ShowHeader relies on that to
// log a malformed "HeaderText".
std::string IAPScreen::FormattedText(const QSDK::JSONNode& value)
{
    // The same texts as the event offer screen's header.
    return EventOfferDisplay::HeaderText(value).value_or(std::string());
}

// The reward ids to present after a purchase. An item with "Items" ["a", "b"] gives both ids; one
// with an empty or absent "Items" gives its own id. The result is empty only when there are
// neither listed items nor an item id. The size matters: OnPurchaseComplete looks for an assistant
// only in a list of one.
std::vector<std::string> IAPScreen::RewardList(const CatalogProduct& product)
{
    const std::string itemID = product.ItemID();
    const QSDK::JSONNode item = GameDocuments::GetTuning("catalog").Get({"Items", itemID.c_str()});
    std::vector<std::string> list;
    bool hasList = false;
    if (item != nullptr && item.IsObject() && item.HasKey("Items") && item.Get("Items").IsArray())
    {
        hasList = true;
        const QSDK::JSONNode items = item.Get("Items");
        for (std::int64_t i = 0; i < items.GetChildCount(); ++i)
            list.push_back(ValueText(items.Get(i)));
    }
    const QSDK::JSONNode type = item != nullptr && item.IsObject() ? item.Get("Type") : QSDK::JSONNode();
    const std::string itemType = type != nullptr && type.IsString() ? type.GetString() : std::string();
    // Tested before the list is used, so a manager or collectible is presented as itself even when
    // its "Items" has entries. For a collectible those entries serve the boost query in ShowItem.
    if (itemType == "Manager" || itemType == CatalogItem::TYPE_COLLECTIBLE)
        return {itemID};
    if ((!hasList || list.empty()) && !itemID.empty())
        return {itemID};
    return list;
}

// The entries are positional: offer id, product, context, screen to push afterwards, and that
// screen's string arguments. The list may be short, and an entry of another type counts as absent.
// The members are reset first or assigned in any case, so nothing from an earlier push survives a
// shorter list.
void IAPScreen::ReadInitInfo(const ScreenInitInfo& info)
{
    m_Context.clear();
    m_ToStore = false;
    m_ScreenObjectID = nullptr;
    m_ScreenTrigger.clear();
    m_SAOID = !info.empty() && ScreenInitInfoReader::As<std::string>(info[0]) != nullptr
                  ? *ScreenInitInfoReader::As<std::string>(info[0])
                  : std::string();
    const auto* product = info.size() > 1 ? ScreenInitInfoReader::As<std::shared_ptr<CatalogProduct>>(info[1])
                                          : nullptr;
    m_Product = product != nullptr ? *product : nullptr;
    if (info.size() > 2)
        if (const auto* context = ScreenInitInfoReader::As<std::string>(info[2]))
            m_Context = *context;
    if (info.size() > 3)
        if (ScreenIDObject* const* screen = ScreenInitInfoReader::As<ScreenIDObject*>(info[3]))
            m_ScreenObjectID = *screen;
    if (info.size() > 4)
        if (const auto* trigger = ScreenInitInfoReader::As<std::vector<std::string>>(info[4]))
            m_ScreenTrigger = *trigger;
}

void IAPScreen::OnPush(const ScreenInitInfo& screenInitInfo)
{
    ReadInitInfo(screenInitInfo);
    m_Timer.reset();
    m_TimerTextString.clear();
    m_TimerShown.clear();
    m_Purchasing = false;
    DestroyRows();
    if (m_Product == nullptr)
    {
        GameDebug::LogError("IAPScreen: pushed without a catalog product for the offer \"" + m_SAOID +
                            "\"; it shows nothing to buy");
        return;
    }
    // The order from here on matters because labels are shared. ShowItem may replace this
    // description, and it writes the item's name into the header, which ShowHeader may then
    // replace with a countdown or the offer's own text.
    SetText(m_NameLabel, m_Product->Name());
    SetText(m_DescriptionLabel, m_Product->Description());
    SetText(m_PriceLabel, m_Product->ToString());

    const QSDK::JSONNode item = GameDocuments::GetTuning("catalog").Get({"Items", m_Product->ItemID().c_str()});
    ShowItem(item);

    const QSDK::JSONNode offer = GameDocuments::GetTuning("sales_offers").Get({"Offers", m_SAOID.c_str()});
    ShowHeader(offer);
    ShowDealTag(offer);
    ShowSaleMedallion(offer);

    AnalyticsManager::OnSAODisplay(m_SAOID, EventsManager::IsInEvents() ? EventsManager::GetActiveMapDataKey() : "",
                                   SCREEN_NAME);
}

// Picks the layout by item type: an inventory item shows one large icon, everything else hides the
// icon and lists reward rows. An item missing from the tuning has an empty type, so it gets a
// blank header and the rows.
void IAPScreen::ShowItem(const QSDK::JSONNode& item)
{
    const bool known = item != nullptr && item.IsObject();
    const QSDK::JSONNode type = known ? item.Get("Type") : QSDK::JSONNode();
    const std::string itemType = type != nullptr && type.IsString() ? type.GetString() : std::string();
    const QSDK::JSONNode name = known ? item.Get("Name") : QSDK::JSONNode();
    SetText(m_HeaderLabel, name != nullptr && name.IsString() ? LocalizationManager::Get(name.GetString())
                                                              : std::string());
    const QSDK::JSONNode alternative = known ? item.Get("DescriptionAlt") : QSDK::JSONNode();
    if (alternative != nullptr && alternative.IsString() && !alternative.GetString().empty())
        SetText(m_DescriptionLabel, LocalizationManager::Get(alternative.GetString()));

    Engine::UI::Image* icon = m_Icon.Get();
    // Returns before ShowRewards, so the list stays empty after the DestroyRows in OnPush. Without
    // a matching sprite the image stays visible with the sprite it already had.
    if (itemType == CatalogItem::TYPE_INVENTORY)
    {
        if (icon != nullptr)
        {
            icon->GetGameObject()->SetActive(true);
            Engine::World::Sprite* sprite = nullptr;
            SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get();
            if (lookup != nullptr && lookup->TryGetValue(m_Product->ItemID(), sprite))
                icon->SetSprite(sprite);
            else
                GameDebug::LogWarning("IAPScreen: no icon for the item \"" + m_Product->ItemID() + "\"");
        }
        return;
    }
    if (itemType == CatalogItem::TYPE_COLLECTIBLE)
    {
        const std::shared_ptr<CatalogItem> catalogItem = m_Product->CatalogItem();
        const std::vector<std::string> items = catalogItem != nullptr ? catalogItem->Items() : std::vector<std::string>();
        // Asks the script for the collectible's boost, passing the item id and the first of its
        // items, or an empty text when it has none. Anything but a JSON answer is treated as no
        // answer.
        const QSDK::Param boost = QSDK::Plugin::CallQSDKFunction(
            QSDK::Param("GetCollectibleBoost"), QSDK::Param(m_Product->ItemID()),
            QSDK::Param(items.empty() ? std::string() : items.front()), QSDK::Param(true));
        const QSDK::JSONNode answer = boost.IsValid() && boost.GetParamType() == QSDK::ParamType::JSONNode
                                          ? boost.GetJSONNode()
                                          : QSDK::JSONNode();
        const QSDK::JSONNode next =
            answer != nullptr && answer.IsObject() ? answer.Get("next_mult") : QSDK::JSONNode();
        if (next != nullptr && (next.IsDouble() || next.IsLong()))
        {
            std::ostringstream percent;
            // Turns a multiplier into the percentage gained: 1.25 gives 125 - 100, shown as "25",
            // and 2 gives "100". It is formatted into the product's own description, which
            // replaces a "DescriptionAlt" set above.
            percent << static_cast<float>(next.GetDouble()) * 100.0f - 100.0f;
            SetText(m_DescriptionLabel, StringExtension::FormatSafe(m_Product->Description(), percent.str()));
        }
        else
            GameDebug::LogWarning("IAPScreen: \"GetCollectibleBoost\" gave no \"next_mult\" for \"" +
                                  m_Product->ItemID() + "\"; the description shows without its percentage");
    }
    if (icon != nullptr)
        icon->GetGameObject()->SetActive(false);
    ShowRewards(itemType);
}

// Adds one row per parsed reward and expects the list to be empty already. The item type is not
// used: the same rows are built for every type that gets here.
void IAPScreen::ShowRewards(const std::string&)
{
    StoreRewardItem* prefab = m_RewardPrefab.Get();
    Engine::Transform* list = m_RewardList.Get();
    if (prefab == nullptr || list == nullptr)
        return;
    for (const auto& [rewardID, reward] : SalesOffersManager::ParseRewards(*m_Product))
    {
        StoreRewardItem* row = Engine::Instantiate(prefab, list);
        row->GetGameObject()->SetName(rewardID);
        // Activated explicitly, so a template kept inactive still gives visible rows.
        row->GetGameObject()->SetActive(true);
        // The size is tested before the two texts are read. Both must be filled for a boost row;
        // otherwise the row shows the reward's catalog name, or its id when the catalog doesn't
        // know it, and loses the icon gradient.
        const bool boost = reward.boostStrings.size() >= 2 && !reward.boostStrings[0].empty() &&
                           !reward.boostStrings[1].empty();
        if (boost)
            row->SetData(reward.m_icon, reward.boostStrings[0], reward.boostStrings[1], "", "");
        else
        {
            const std::shared_ptr<CatalogItem> granted = Catalog::GetItem(rewardID);
            row->SetData(reward.m_icon, "", granted != nullptr ? granted->Name() : rewardID, "", "");
            row->DisableIconGradient(true);
        }
        row->SetQuantityText(std::to_string(reward.m_quantity));
    }
}

// Chooses the header by priority: time left on the offer, then its "HeaderText", then the item
// name that ShowItem has already written. A malformed "HeaderText" is logged and blanks the label,
// so the item name does not come back.
void IAPScreen::ShowHeader(const QSDK::JSONNode& offer)
{
    const std::int64_t seconds = SalesOffersManager::GetOfferTimeRemaining(m_SAOID);
    if (seconds > 0)
    {
        m_Timer = std::make_unique<ServerTimer>(seconds);
        m_TimerTextString = LocalizationManager::Get("AVAILABLE_FOR");
        // Called directly so the countdown is there at once and not a frame later. It needs both
        // the timer and its format text, so they are set first.
        Update();
        return;
    }
    if (IsOfferKey(offer, "HeaderText"))
    {
        const std::string text = FormattedText(offer.Get("HeaderText"));
        if (text.empty())
            GameDebug::LogWarning("IAPScreen: tuning \"sales_offers\" Offers " + m_SAOID + " HeaderText is " +
                                  offer.Get("HeaderText").WriteJson(false) +
                                  ", neither a text id nor [format id, argument, ...]");
        SetText(m_HeaderLabel, text);
    }
}

void IAPScreen::ShowDealTag(const QSDK::JSONNode& offer)
{
    const bool shown = IsOfferKey(offer, "DealTag");
    // Set both ways, so a tag left visible by an earlier offer is hidden for one without
    // "DealTag".
    SetActive(m_DealTag.Get(), shown);
    if (shown)
        SetText(m_DealText, FormattedText(offer.Get("DealTag")));
}

void IAPScreen::ShowSaleMedallion(const QSDK::JSONNode& offer)
{
    SaleMedallion* medallion = m_SaleMedallion.Get();
    if (medallion == nullptr)
        return;
    const QSDK::JSONNode badge = IsOfferKey(offer, "SaleMedallion") ? offer.Get("SaleMedallion") : QSDK::JSONNode();
    if (badge == nullptr || !badge.IsObject())
    {
        medallion->GetGameObject()->SetActive(false);
        return;
    }
    medallion->GetGameObject()->SetActive(true);
    const QSDK::JSONNode header = badge.Get("Header");
    const QSDK::JSONNode subHeader = badge.Get("SubHeader");
    // "Header" is a text id and is localized, while "SubHeader" is shown exactly as the tuning has
    // it. Either one missing blanks its text, so nothing remains from an earlier offer.
    medallion->SetHeaderText(header != nullptr && header.IsString() ? LocalizationManager::Get(header.GetString())
                                                                    : std::string());
    medallion->SetSubHeaderText(subHeader != nullptr && subHeader.IsString() ? subHeader.GetString()
                                                                             : std::string());
    const QSDK::JSONNode color = badge.Get("Color");
    // Components are passed on unscaled, and entries after the third are ignored. With fewer than
    // three the colour is left alone.
    if (color != nullptr && color.IsArray() && color.GetChildCount() >= 3)
        medallion->SetMedallionColor(Engine::Vector3(static_cast<float>(color.Get(0).GetDouble()),
                                                     static_cast<float>(color.Get(1).GetDouble()),
                                                     static_cast<float>(color.Get(2).GetDouble())));
    else
        GameDebug::LogWarning("IAPScreen: tuning \"sales_offers\" Offers " + m_SAOID +
                              " SaleMedallion Color is not three numbers; the badge keeps its own colour");
}

// Without a timer this leaves the header alone, so a static header or item name stays. The label
// is written only when the text changes. OnPush clears m_TimerShown for that reason: a new push
// whose first text equals the last one shown would otherwise keep the item name in the header.
void IAPScreen::Update()
{
    if (m_Timer == nullptr)
        return;
    const std::string text = StringExtension::FormatSafe(m_TimerTextString, m_Timer->ToString());
    if (text != m_TimerShown)
    {
        m_TimerShown = text;
        SetText(m_HeaderLabel, text);
    }
}

// Takes one of three ways: a real-money purchase, a purchase with currency the player has, or a
// trip to the store when premium currency falls short. Any other unaffordable cost leaves the
// screen as it is. While a purchase is unanswered, further presses are ignored.
void IAPScreen::OnBuy()
{
    if (m_Product == nullptr || m_Purchasing)
        return;
    // The answer can arrive frames later, when the screen may be gone, so the callback holds a
    // weak reference and does nothing once it no longer resolves.
    const Engine::WeakRef<IAPScreen> self = this;
    const auto onDone = [self](bool success, const QSDK::JSONNode& answer)
    {
        if (IAPScreen* screen = self.Get())
            screen->OnPurchaseComplete(success, answer);
    };
    if (m_Product->IsIAP())
    {
        // The store's waiting popup covers the screen until the platform store answers.
        m_Purchasing = true;
        // The flag is raised before this call because the callback clears it. If the answer came
        // during the call, raising it afterwards would leave the button blocked.
        Catalog::Purchase(m_Product, onDone);
        return;
    }
    if (m_Product->CanAfford())
    {
        m_Purchasing = true;
        Catalog::Purchase(m_Product, onDone);
        Currency::RaiseCurrencyEvents(QSDK::JSONNode());
        Close();
        return;
    }
    if (m_Product->CurrentCost().IsPremium())
    {
        // Records the offer with its context and follow-up screen before leaving. m_ToStore must
        // be set before Close, since OnPopOut reads it to hold back the follow-up popup, which
        // would otherwise open on the way to the store.
        SalesOffersManager::SetLastDisplayedOffer(m_SAOID, m_Context, m_ScreenObjectID.Get(), &m_ScreenTrigger);
        m_ToStore = true;
        Close();
        EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
    }
}

// The flag drops on failure too, so the player can try again. OnPopOut resets neither the offer id
// nor the product, so an answer that comes after Close still finds them.
void IAPScreen::OnPurchaseComplete(bool success, const QSDK::JSONNode& answer)
{
    m_Purchasing = false;
    if (!success || m_Product == nullptr)
        return;
    SalesOffersManager::SetOfferPurchased(m_SAOID);
    // An answer that is not an object, such as a list of grants, reports a null node for the piggy
    // bank data.
    AnalyticsManager::OnSAOPurchase(m_SAOID, m_Product->ProductID().Bare(), "", SCREEN_NAME,
                                    answer != nullptr && answer.IsObject() ? answer.Get("PiggyBankData")
                                                                           : QSDK::JSONNode());
    const std::vector<std::string> rewards = RewardList(*m_Product);
    // Marks match anywhere in the id, so "Franchise_A" would count as an assistant. A bundle of
    // two or more rewards gets the gacha presentation even if one of them is an assistant. The
    // return keeps an id with two marks from raising the events twice.
    if (rewards.size() == 1)
        for (const char* mark : ASSISTANT_MARKS)
            if (rewards.front().find(mark) != std::string::npos)
            {
                EventManager::Raise(GameEvents::AssistantPurchasedEvent());
                EventManager::Raise(GameEvents::StoreRefreshEvent());
                return;
            }
    EventManager::Raise(GameEvents::GachaPresentationEvent(rewards, false, false, m_Product->ProductID().Bare(), ""));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

// Goes from the last child to the first, so the indexes still to visit hold even if a child leaves
// the list at once. Each row is hidden before it is destroyed, so it can't show beside new rows if
// the destruction is deferred.
void IAPScreen::DestroyRows()
{
    Engine::Transform* list = m_RewardList.Get();
    if (list == nullptr)
        return;
    for (int i = list->GetChildCount() - 1; i >= 0; --i)
    {
        Engine::GameObject* row = list->GetChild(i)->GetGameObject();
        row->SetActive(false);
        Engine::Destroy(row);
    }
}

// Also runs when the player closes without buying, so the follow-up popup depends only on
// m_ToStore and on there being arguments for it.
void IAPScreen::OnPopOut()
{
    ScreenBase::OnPopOut();
    DestroyRows();
    m_Timer.reset();
    if (!m_ToStore && !m_ScreenTrigger.empty())
        if (ScreenManager* manager = ScreenManager::Instance())
        {
            ScreenInitInfo info;
            // Each string becomes its own positional entry: {"a", "b"} arrives as entry 0 "a" and
            // entry 1 "b", not as one vector.
            for (const std::string& entry : m_ScreenTrigger)
                info.emplace_back(entry);
            manager->PushPopup(m_ScreenObjectID.Get(), info);
        }
    // Independent of the follow-up popup: in challenge mode it also runs when the player is on the
    // way to the store.
    if (MapsTuning::CurrentMapInChallengeMode())
        ChallengesManager::ShowNewChallengeOfferDelayed();
}

void IAPScreen::RegisterType()
{
    // The strings are the names the fields are registered under, so renaming one also means
    // changing whatever refers to it by name.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<IAPScreen>("IAPScreen"))
        .Field("m_CatalogAssetLookup", &IAPScreen::m_CatalogAssetLookup)
        .Field("m_NameLabel", &IAPScreen::m_NameLabel)
        .Field("m_HeaderLabel", &IAPScreen::m_HeaderLabel)
        .Field("m_DescriptionLabel", &IAPScreen::m_DescriptionLabel)
        .Field("m_Icon", &IAPScreen::m_Icon)
        .Field("m_RewardList", &IAPScreen::m_RewardList)
        .Field("m_PriceLabel", &IAPScreen::m_PriceLabel)
        .Field("m_DealTag", &IAPScreen::m_DealTag)
        .Field("m_DealText", &IAPScreen::m_DealText)
        .Field("m_RewardPrefab", &IAPScreen::m_RewardPrefab)
        .Field("m_SaleMedallion", &IAPScreen::m_SaleMedallion);
    // Makes the two handlers reachable by name for UI events. Nothing in this code calls OnBuy
    // directly.
    Engine::UI::EventMethodRegistry::Register<IAPScreen>("OnBuy", &IAPScreen::OnBuy);
    Engine::UI::EventMethodRegistry::Register<IAPScreen>("Close", &IAPScreen::Close);
}
