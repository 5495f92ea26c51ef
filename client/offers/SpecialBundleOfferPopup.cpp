/*
 * Fills a store popup for one bundle product and carries its purchase through to the reward
 * presentation. OnPush drives the set-up: it clears what the last push left, then fills picture,
 * labels, reward rows, countdown, title and info card from the product and its catalog item.
 * Update steps the countdown, and OnBuy picks one of two purchase routes, whose answers come back
 * through a weak reference. The product, offer id and template are shared by the steps but are not
 * set in this code, so the base class's OnPush has to run first.
 */
#include "offers/SpecialBundleOfferPopup.h"

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/ServerTimer.h"
#include "events/EventsManager.h"
#include "offers/SalesOffersManager.h"
#include "offers/SpecialBundleOfferPopupItem.h"
#include "offers/SpecialOfferPopupItem.h"
#include "offers/SpecialOfferPurchase.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/LocalizationManager.h"
#include "ui/ToolTipButton.h"
#include "ui/VerticalList.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// The template value that turns on the countdown and the event prefix on station names; other
// templates get neither.
constexpr const char* EVENT_BUNDLE = "event_bundle";

// Skips a reference that no longer resolves, so a scene object that is missing costs only its own
// part of the popup.
void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* target = label.Get())
        target->SetText(text);
}

// An inventory row shows its amount unless the item's "Global" is false. A row of a catalog item that
// grants an inventory item reads the granted item's entry.
bool ShowsAmount(const std::string& rewardID, const RewardInfo& row)
{
    // Rows of other item types never consult the inventory tuning.
    if (row.m_ItemType != "Inventory")
        return true;
    // The reward id is tried as an inventory key first. Only when the tuning lacks it is it read
    // as a catalog item id, and then the first entry of that item's amounts gives the key to look
    // up.
    const QSDK::JSONNode items = GameDocuments::GetTuning("inventory").Get("Items");
    std::string inventoryID = rewardID;
    if (items == nullptr || !items.IsObject() || !items.HasKey(inventoryID))
        if (const std::shared_ptr<CatalogItem> item = Catalog::GetItem(rewardID); item != nullptr && !item->Amounts().empty())
            inventoryID = item->Amounts().front().first;
    const QSDK::JSONNode global =
        items != nullptr && items.IsObject() ? items.Get({inventoryID.c_str(), "Global"}) : QSDK::JSONNode();
    // Only an explicit boolean false hides the amount; a missing entry or a value of another type
    // counts as true.
    return global == nullptr || !global.IsBool() || global.GetBool();
}
} // namespace

// Constructor and destructor are defined here because the header only forward-declares ITimer, and
// the unique_ptr member needs the complete type to delete it.
SpecialBundleOfferPopup::SpecialBundleOfferPopup() = default;
SpecialBundleOfferPopup::~SpecialBundleOfferPopup() = default;

void SpecialBundleOfferPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The base goes first because everything below works on m_Product, m_SaleOfferID and
    // m_Template, which this class only reads.
    StorePopup::OnPush(screenInitInfo);
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
    // Rows and timer of an earlier push are dropped before the product check, so a push without a
    // product does not keep showing the previous bundle's rewards or count down its time.
    DestroyRows();
    m_OfferTimer.reset();
    if (m_Product == nullptr)
        return;
    ShowPicture();
    const std::shared_ptr<CatalogItem> item = m_Product->CatalogItem();
    // The catalog item's benefit text wins; the product description stands in when there is no
    // item or the benefit is empty.
    SetText(m_EventLabel,
            item != nullptr && !item->Benefit().empty() ? item->Benefit() : m_Product->Description());
    BuildRows();
    StartTimer();
    ShowTitle();
    PlaceInfoContent();
    // An empty info id hides the tooltip, and its button is then left uninitialized.
    const std::string infoID = item != nullptr ? item->InfoID() : std::string();
    SetActive(m_ToolTip, !infoID.empty());
    if (!infoID.empty())
        if (ToolTipButton* button = m_ToolTipButton.Get())
            button->Initialize("info", infoID);
}

// The picture needs both the catalog item's ShowImage flag and a sprite under the product's item
// id. If either fails, icon container and glow are hidden together and the old sprite is left in
// place unseen.
void SpecialBundleOfferPopup::ShowPicture()
{
    const std::shared_ptr<CatalogItem> item = m_Product->CatalogItem();
    Engine::World::Sprite* art = nullptr;
    bool shown = false;
    if (item != nullptr && item->ShowImage())
        if (SpriteAssetLookup* lookup = m_SAOAssetLookup.Get())
            shown = lookup->TryGetValue(m_Product->ItemID(), art);
    SetActive(m_IconContainer, shown);
    SetActive(m_Glow, shown);
    if (shown)
        if (Engine::UI::Image* icon = m_Icon.Get())
            icon->SetSprite(art);
}

void SpecialBundleOfferPopup::BuildRows()
{
    // Without the prefab or the list there is nothing to build from or into, so the popup simply
    // has no rows.
    SpecialBundleOfferPopupItem* prefab = m_BundleRewardPrefab.Get();
    VerticalList* grid = m_VerticalGrid.Get();
    if (prefab == nullptr || grid == nullptr)
        return;
    for (const auto& [rewardID, row] : SalesOffersManager::ParseRewards(*m_Product))
    {
        // The text stays empty for a quantity of 1 or less, or for an item whose amount is not
        // shown, and the row hides its amount container on an empty text. A quantity of 5 is
        // formatted through BigNumber, a quantity of 1 gives no label.
        std::string amount;
        if (ShowsAmount(rewardID, row) && row.m_quantity > 1)
            amount = BigNumber(static_cast<double>(row.m_quantity)).ToString(false, true, false);
        // Tooltip and name each fall back to the reward id by themselves, so a row without texts
        // still gets something to show.
        const std::string toolTip = row.m_ToolTip.empty() ? rewardID : row.m_ToolTip;
        std::string name = row.m_name.empty() ? rewardID : row.m_name;
        if (m_Template == EVENT_BUNDLE && row.m_ItemType == "Station")
            name = LocalizationManager::Get("EVENT_TEXT") + " " + name;
        // Rows are parented to the list's own transform, which is where DestroyRows looks for
        // them. Each is activated explicitly, so a prefab stored inactive still gives a visible
        // row.
        SpecialBundleOfferPopupItem* item = Engine::Instantiate(prefab, grid->GetTransform());
        item->GetGameObject()->SetName(rewardID);
        item->GetGameObject()->SetActive(true);
        item->Initialize(rewardID, name, toolTip, amount, row.m_icon);
    }
    // The layout is done once, after the last row is in.
    grid->Reposition();
}

// The banner is hidden before any check, so each early return leaves it hidden.
void SpecialBundleOfferPopup::StartTimer()
{
    SetActive(m_TimerBanner, false);
    if (m_Template != EVENT_BUNDLE)
        return;
    // The offer's own time has priority. If it is 0 and the active event has 3600 seconds left,
    // the timer gets 3600; if both are 0 or less, no timer is made.
    std::int64_t seconds = SalesOffersManager::GetOfferTimeRemaining(m_SaleOfferID);
    if (seconds <= 0)
        seconds = EventsManager::TimeUntilEnd(EventsManager::GetActiveMapDataKey());
    if (seconds <= 0)
        return;
    // The label is written here as well, so it does not show old text until the first Update.
    m_OfferTimer = std::make_unique<ServerTimer>(seconds);
    SetActive(m_TimerBanner, true);
    SetText(m_TimerLabel, m_OfferTimer->ToStringModified(false));
}

// The event-name label has two roles. With an image it holds the event's title while m_Title holds
// the product name; without one the banner is hidden and the event-name label holds the product
// name itself.
void SpecialBundleOfferPopup::ShowTitle()
{
    const std::shared_ptr<CatalogItem> item = m_Product->CatalogItem();
    if (item != nullptr && item->ShowImage())
    {
        SetActive(m_TitleBanner, true);
        // A title that is missing or not a string sets an empty text, which also clears the one
        // from an earlier push.
        const QSDK::JSONNode title =
            EventsManager::GetEventTuningNode(EventsManager::GetActiveMapDataKey()).Get("title");
        SetText(m_EventName, title != nullptr && title.IsString() ? LocalizationManager::Get(title.GetString())
                                                                  : std::string());
        SetText(m_Title, m_Product->Name());
        Engine::WeakRef<Engine::World::Sprite> banner;
        // The long banner is looked up by the item's banner name plus a suffix, so "spring" asks
        // for "spring_LONG". A failed lookup leaves the image's sprite unchanged.
        if (SpriteLookup* lookup = m_BannerIconLookup.Get())
            if (lookup->TryGetValue(item->Banner() + "_LONG", banner))
                if (Engine::UI::Image* image = m_LeadBannerImage.Get())
                    image->SetSprite(banner.Get());
    }
    else
    {
        SetActive(m_TitleBanner, false);
        SetText(m_EventName, m_Product->Name());
    }
}

// Both card layouts share a single content object, which is moved under whichever card is shown.
void SpecialBundleOfferPopup::PlaceInfoContent()
{
    const std::shared_ptr<CatalogItem> item = m_Product->CatalogItem();
    const bool image = item != nullptr && item->ShowImage();
    Engine::GameObject* card = image ? m_InfoCard.Get() : m_InfoCardNoImage.Get();
    SetActive(m_InfoCard, image);
    SetActive(m_InfoCardNoImage, !image);
    Engine::GameObject* content = m_InfoContent.Get();
    if (card == nullptr || content == nullptr)
        return;
    // The position is zeroed after the change of parent, so the content sits at its anchor in the
    // new card and no offset from the other card remains.
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(content);
    rect->SetParent(Engine::UI::RectTransform::Of(card), false);
    rect->SetAnchoredPosition({0, 0});
}

// The timer is null unless an event bundle had time left at the push, so StepTimer is also called
// without one.
void SpecialBundleOfferPopup::Update()
{
    StorePopup::Update();
    SpecialOfferPurchase::StepTimer(m_OfferTimer, m_TimerLabel.Get());
}

void SpecialBundleOfferPopup::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // The purchase can be answered after this popup is gone; the callbacks resolve the weak
    // reference and do nothing if it no longer points to the popup.
    const Engine::WeakRef<SpecialBundleOfferPopup> self(this);
    if (m_Product->IsIAP())
    {
        Catalog::Purchase(m_Product,
                          [self](bool success, const QSDK::JSONNode& grants)
                          {
                              if (SpecialBundleOfferPopup* popup = self.Get())
                                  popup->OnPurchaseComplete(success, grants);
                          });
        return;
    }
    SpecialOfferPurchase::Confirm(m_Product,
                                  [self](bool success, const QSDK::JSONNode& grants)
                                  {
                                      if (SpecialBundleOfferPopup* popup = self.Get())
                                          popup->OnPurchaseCompletePremium(success, grants);
                                  });
}

// The popup closes on failure too; only a success with a product goes on to the report and the
// presentation. The rewards shown are built from the grants in the answer together with the
// product.
void SpecialBundleOfferPopup::OnPurchaseComplete(bool success, const QSDK::JSONNode& grants)
{
    Close();
    if (!success || m_Product == nullptr)
        return;
    SpecialOfferPurchase::Report(m_SaleOfferID, m_Product, grants);
    EventManager::Raise(
        GameEvents::GachaPresentationEvent(SpecialOfferPurchase::GrantedRewardList(grants, *m_Product), false,
                                           false, m_Product->ProductID().Bare(), ""));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

// Does not close the popup, unlike the platform store's route, and builds the shown rewards from
// the product alone. A failed answer changes nothing here.
void SpecialBundleOfferPopup::OnPurchaseCompletePremium(bool success, const QSDK::JSONNode& grants)
{
    if (!success || m_Product == nullptr)
        return;
    SpecialOfferPurchase::Report(m_SaleOfferID, m_Product, grants);
    EventManager::Raise(GameEvents::GachaPresentationEvent(SpecialOfferPurchase::PremiumRewardList(*m_Product),
                                                           false, false, m_Product->ProductID().Bare(), ""));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

// Removes every child of the list, whether or not BuildRows made it.
void SpecialBundleOfferPopup::DestroyRows()
{
    VerticalList* grid = m_VerticalGrid.Get();
    if (grid == nullptr)
        return;
    Engine::Transform* list = grid->GetTransform();
    // Walking from the last child down keeps the remaining indices valid if a child leaves the
    // list at once.
    for (int i = list->GetChildCount() - 1; i >= 0; --i)
    {
        Engine::GameObject* row = list->GetChild(i)->GetGameObject();
        // Deactivated first, so the row is out of sight whenever the destruction takes effect.
        row->SetActive(false);
        Engine::Destroy(row);
    }
}

// Only the rows go here; the timer object stays until the next push resets it or the popup is
// destroyed.
void SpecialBundleOfferPopup::OnPopOut()
{
    StorePopup::OnPopOut();
    DestroyRows();
}

void SpecialBundleOfferPopup::RegisterType()
{
    // The base popup's fields are registered first and the chain continues on the same
    // registration. The strings are the names the fields are known by in scene data, so a renamed
    // member should keep its string.
    RegisterPopupFields(
        Engine::ComponentRegistry::RegisterComponent<SpecialBundleOfferPopup>("SpecialBundleOfferPopup"))
        .Field("m_BundleRewardPrefab", &SpecialBundleOfferPopup::m_BundleRewardPrefab)
        .Field("m_RewardPrefab", &SpecialBundleOfferPopup::m_RewardPrefab)
        .Field("m_SAOAssetLookup", &SpecialBundleOfferPopup::m_SAOAssetLookup)
        .Field("m_BannerIconLookup", &SpecialBundleOfferPopup::m_BannerIconLookup)
        .Field("m_InfoCard", &SpecialBundleOfferPopup::m_InfoCard)
        .Field("m_InfoCardNoImage", &SpecialBundleOfferPopup::m_InfoCardNoImage)
        .Field("m_InfoContent", &SpecialBundleOfferPopup::m_InfoContent)
        .Field("m_TitleBanner", &SpecialBundleOfferPopup::m_TitleBanner)
        .Field("m_LeadBannerImage", &SpecialBundleOfferPopup::m_LeadBannerImage)
        .Field("m_Title", &SpecialBundleOfferPopup::m_Title)
        .Field("m_IconContainer", &SpecialBundleOfferPopup::m_IconContainer)
        .Field("m_Icon", &SpecialBundleOfferPopup::m_Icon)
        .Field("m_Glow", &SpecialBundleOfferPopup::m_Glow)
        .Field("m_ItemListContainer", &SpecialBundleOfferPopup::m_ItemListContainer)
        .Field("m_VerticalGrid", &SpecialBundleOfferPopup::m_VerticalGrid)
        .Field("m_TimerBanner", &SpecialBundleOfferPopup::m_TimerBanner)
        .Field("m_TimerLabel", &SpecialBundleOfferPopup::m_TimerLabel)
        .Field("m_EventLabel", &SpecialBundleOfferPopup::m_EventLabel)
        .Field("m_EventName", &SpecialBundleOfferPopup::m_EventName)
        .Field("m_ToolTip", &SpecialBundleOfferPopup::m_ToolTip)
        .Field("m_ToolTipButton", &SpecialBundleOfferPopup::m_ToolTipButton);
    // These two are registered by name for UI events, so the strings have to match what the
    // buttons refer to.
    Engine::UI::EventMethodRegistry::Register<SpecialBundleOfferPopup>("OnBuy", &SpecialBundleOfferPopup::OnBuy);
    Engine::UI::EventMethodRegistry::Register<SpecialBundleOfferPopup>("Close", &SpecialBundleOfferPopup::Close);
}
