/*
 * Registers the store's component types with the engine by calling each one's own RegisterType.
 */
#include "store/StoreTypes.h"

#include "store/AdPassButton.h"
#include "store/AdPassIAPWidget.h"
#include "store/AdPassTokenPack.h"
#include "store/AdTokenPopup.h"
#include "store/AdTokenStoreItem.h"
#include "store/Apology.h"
#include "store/BundleHeader.h"
#include "store/CashAdvancePopup.h"
#include "store/CashAdvanceStoreItem.h"
#include "store/CurrencyStoreItem.h"
#include "store/ConsumableBoostButton.h"
#include "store/ConsumableBoostDisplay.h"
#include "store/ConsumableBoostPanel.h"
#include "store/ConsumableItem.h"
#include "store/ConsumablesPopup.h"
#include "store/IAPScreen.h"
#include "store/StoreHudButton.h"
#include "store/GemPackItem.h"
#include "store/ManagerStoreItem.h"
#include "store/StationPopup.h"
#include "store/StoreManagerPopup.h"
#include "store/GemPackPopup.h"
#include "store/GoldPack.h"
#include "store/IAPManager.h"
#include "store/InsufficientCurrency.h"
#include "store/MoreCash.h"
#include "store/NewPurchaseButton.h"
#include "store/PriceTag.h"
#include "store/PurchaseButton.h"
#include "store/SaleMedallion.h"
#include "store/StoreCollectibleItem.h"
#include "store/StoreRewardItem.h"
#include "store/StoreSection.h"
#include "store/TapjoyButton.h"
#include "store/TrackingRequestPopup.h"
#include "store/VideoAdLoadingPopup.h"

#include "Engine/UI/Text.h"

// A new store component needs its include above and a line here; otherwise this function leaves
// its type name, fields and event methods unregistered.
void RegisterStoreTypes()
{
    IAPManager::RegisterType();
    PriceTag::RegisterType();
    NewPurchaseButton::RegisterType();
    PurchaseButton::RegisterType();
    SaleMedallion::RegisterType();
    // StoreSection, StoreRewardItem and StoreManagerPopup each register only their own name,
    // fields and methods, so these three do not depend on their order among themselves.
    StoreSection::RegisterType();
    BundleHeader::RegisterType();
    StoreRewardItem::RegisterType();
    StoreCollectibleItem::RegisterType();
    GemPackItem::RegisterType();
    CashAdvanceStoreItem::RegisterType();
    GemPackPopup::RegisterType();
    CashAdvancePopup::RegisterType();
    GoldPack::RegisterType();
    CurrencyStoreItem::RegisterType();
    MoreCash::RegisterType();
    InsufficientCurrency::RegisterType();
    VideoAdLoadingPopup::RegisterType();
    Apology::RegisterType();
    AdPassIAPWidget::RegisterType();
    AdPassButton::RegisterType();
    AdPassTokenPack::RegisterType();
    AdTokenStoreItem::RegisterType();
    AdTokenPopup::RegisterType();
    TapjoyButton::RegisterType();
    TrackingRequestPopup::RegisterType();
    ConsumableItem::RegisterType();
    ConsumablesPopup::RegisterType();
    IAPScreen::RegisterType();
    StoreHudButton::RegisterType();
    ConsumableBoostPanel::RegisterType();
    ConsumableBoostDisplay::RegisterType();
    ConsumableBoostButton::RegisterType();
    ManagerStoreItem::RegisterType();
    StationPopup::RegisterType();
    // The base StorePopup has no line of its own: it is not created by itself, and its shared
    // fields are registered for each derived popup through RegisterPopupFields. StoreOfferItems
    // has none either, being a set of static functions and not a component.
    StoreManagerPopup::RegisterType();
}
