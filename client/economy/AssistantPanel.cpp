/*
 * Shows one assistant product and carries its purchase from the button to the announcement.
 * Initialize stores the product and its texts, then SetIAPPurchaseState asks the script how long
 * the item is still held and chooses between price and countdown. That choice is made again after
 * a successful purchase and when the countdown ends. OnBuy leads to ConfirmPurchase, directly or
 * through a popup, and the catalog answers in OnPurchaseComplete. Callbacks hold weak references,
 * since the panel may be gone when they run.
 */
#include "economy/AssistantPanel.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "economy/ProductionRateData.h"
#include "events/EventsManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/PriceTag.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cstdint>

void AssistantPanel::SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// The button is touched only when its state differs, so repeated refreshes do not set the same
// state again.
void AssistantPanel::SetPanelInteractive(bool interactive)
{
    if (AnimatedButton* button = m_PanelButton.Get(); button != nullptr && button->Interactive() != interactive)
        button->SetInteractive(interactive, false);
}

// Writes over the tag's own price label; a missing tag or label is skipped.
void AssistantPanel::SetPriceText(const std::string& text)
{
    if (PriceTag* tag = m_PriceTag.Get())
        if (Engine::UI::Text* label = tag->PriceText())
            label->SetText(text);
}

void AssistantPanel::Initialize(const std::shared_ptr<CatalogProduct>& product)
{
    // The product is stored before the null test, so after a null one the old texts stay visible
    // but buying does nothing, because OnBuy and ConfirmPurchase both check m_Product.
    m_Product = product;
    if (m_Product == nullptr)
    {
        Engine::Debug::LogWarning("AssistantPanel: no product to show; the panel stays as it is");
        return;
    }
    const std::string itemID = m_Product->ItemID();
    SetText(m_NameLabel, m_Product->Name());
    const auto& item = m_Product->CatalogItem();
    // The catalog item's dynamic text wins over the product's description, but only when it is not
    // empty.
    SetText(m_DescLabel, item != nullptr && !item->DynamicDescText().empty() ? item->DynamicDescText()
                                                                               : m_Product->Description());
    // All three backgrounds go off before one goes on, so a panel given a second product does not
    // show two at once.
    for (const auto& background : {m_MarketGuruBG, m_AdPassBG, m_BankerBG})
        if (Engine::GameObject* shown = background.Get())
            shown->SetActive(false);
    // The look is picked by a part of the item id: one containing "Market_Guru" gets that
    // background, otherwise one containing "Ad_Pass" gets its own, and every other id falls back
    // to the Banker look.
    const Engine::WeakRef<Engine::GameObject>& look = itemID.find("Market_Guru") != std::string::npos ? m_MarketGuruBG
                                                      : itemID.find("Ad_Pass") != std::string::npos  ? m_AdPassBG
                                                                                                      : m_BankerBG;
    if (Engine::GameObject* shown = look.Get())
        shown->SetActive(true);
    // The countdown template is read before the state is set, since OnFrame fills its "{0}" as
    // soon as a timer exists.
    m_limitedTimeStr = LocalizationManager::Get("ASSISTANT_TIME");
    SetIAPPurchaseState();
}

// Switches the whole panel between two states, price with the button on or countdown with the
// button off. It asks the script anew on each call, so it can be repeated whenever ownership may
// have changed.
void AssistantPanel::SetIAPPurchaseState()
{
    if (m_Product == nullptr)
        return;
    const auto& item = m_Product->CatalogItem();
    const bool banner = item != nullptr && !item->BannerText().empty();
    if (Engine::GameObject* shown = m_Banner.Get())
        shown->SetActive(banner);
    const QSDK::JSONNode data =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(INVENTORY_HAS_ITEM_DATA), QSDK::Param(m_Product->ItemID()))
            .GetJSONNode();
    const QSDK::JSONNode left = data != nullptr ? data.Get("item_time_remaining") : QSDK::JSONNode();
    // No data or a value that is not a number counts as 0 and shows the price. The fraction is cut
    // off, so 90.7 becomes 90 and 0.5 already counts as ended.
    const std::int32_t seconds = left.IsNumber() ? static_cast<std::int32_t>(left.GetDouble()) : 0;
    SetPanelInteractive(seconds <= 0);
    Engine::GameObject* limitedLabel =
        m_LimitedTimerLabel.Get() != nullptr ? m_LimitedTimerLabel->GetGameObject() : nullptr;
    Engine::GameObject* priceTag = m_PriceTag.Get() != nullptr ? m_PriceTag->GetGameObject() : nullptr;
    if (seconds <= 0)
    {
        // Without a timer OnFrame returns at once, so the countdown label is no longer written
        // while the price is shown.
        m_limitedTimer.reset();
        if (limitedLabel != nullptr)
            limitedLabel->SetActive(false);
        if (priceTag != nullptr)
            priceTag->SetActive(true);
        if (PriceTag* tag = m_PriceTag.Get())
        {
            const Engine::WeakRef<AssistantPanel> self = this;
            // The action is set before the product is handed over, so it is in place whenever the
            // tag comes to run it. It captures a weak reference because the tag may keep it longer
            // than the panel lives.
            tag->SetPostInitializedAction(
                [self]
                {
                    if (AssistantPanel* panel = self.Get())
                        panel->OnIAPSystemInitialized();
                });
            tag->SetProduct(m_Product);
        }
        // A true banner implies that item is not null, so it can be used here without another
        // check.
        if (banner)
            SetText(m_BannerText, item->BannerText());
        return;
    }
    if (limitedLabel != nullptr)
        limitedLabel->SetActive(true);
    if (priceTag != nullptr)
        priceTag->SetActive(false);
    // Replaces any timer still running, so a repeated call restarts the countdown from the
    // script's latest figure.
    m_limitedTimer.emplace(seconds);
    if (banner)
        SetText(m_BannerText, LocalizationManager::Get("ACTIVE_CAMEL"));
}

void AssistantPanel::OnIAPSystemInitialized()
{
    if (EventsManager::IsInEvent())
        SetPriceText(LocalizationManager::Get("VIEW_STORE"));
}

// Takes one of three ways: a product sold for real money goes straight to the purchase, an
// affordable one asks for confirmation first, and one that is too expensive offers the premium
// store. If the unaffordable cost has no premium part, the press does nothing.
void AssistantPanel::OnBuy()
{
    if (m_Product == nullptr)
        return;
    if (m_Product->IsIAP())
    {
        ConfirmPurchase();
        return;
    }
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    const Engine::WeakRef<AssistantPanel> self = this;
    if (m_Product->CanAfford())
    {
        std::string body = LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_DESC");
        // Only the first "{0}" is replaced by the cost, three characters at its position; a
        // translation without it is shown unchanged.
        if (const std::size_t slot = body.find("{0}"); slot != std::string::npos)
            body.replace(slot, 3, m_Product->CurrentCost().ToString());
        screens->ShowConfirmPopup(
            LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_TITLE"), body,
            [self]
            {
                if (AssistantPanel* panel = self.Get())
                    panel->ConfirmPurchase();
            },
            nullptr, false);
        return;
    }
    if (m_Product->CurrentCost().Has(Currency::PREMIUM))
        screens->ShowInsufficientCurrencyPopup(
            Currency::PREMIUM,
            [self]
            {
                if (AssistantPanel* panel = self.Get())
                    panel->OnGoToStore();
            },
            false, nullptr);
}

void AssistantPanel::ConfirmPurchase()
{
    // Checked again because the popup's answer comes later than the press, and Initialize may have
    // cleared the product in between.
    if (m_Product == nullptr)
        return;
    const Engine::WeakRef<AssistantPanel> self = this;
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& receipt)
                      {
                          if (AssistantPanel* panel = self.Get())
                              panel->OnPurchaseComplete(success, receipt);
                      });
}

void AssistantPanel::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void AssistantPanel::OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt)
{
    // The answer may arrive after Initialize was given a null product; there is then nothing to
    // announce or refresh.
    if (m_Product == nullptr)
        return;
    if (!success)
    {
        Engine::Debug::LogWarning("AssistantPanel: the purchase of " + m_Product->ItemID() +
                                  " did not succeed; nothing is announced");
        return;
    }
    AnnouncePurchase(*m_Product, receipt);
    // Asks the script again after the purchase, so an item that is now held for a limited time
    // switches the panel to its countdown.
    SetIAPPurchaseState();
}

// Static and independent of the panel's fields, so other sellers can call it with their own
// product. It expects a purchase that has already succeeded and does not check that itself.
void AssistantPanel::AnnouncePurchase(const CatalogProduct& product, const QSDK::JSONNode& receipt)
{
    EventManager::Raise(GameEvents::AssistantPurchasedEvent());
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    ProductionRateData::RefreshAndBroadcast();
    // Real-money purchases are left out of this premium report. A null receipt is replaced by an
    // empty node rather than read.
    if (!product.IsIAP())
        AnalyticsManager::PurchaseAssistantPremium(
            product.ItemID(), static_cast<int>(product.CurrentCost().GetValue(Currency::PREMIUM)),
            receipt != nullptr ? receipt.Get("PiggyBankData") : QSDK::JSONNode());
}

// The panel stays open for buying unless the assistant is owned without expiry, in which case the
// button goes off and the price reads "HIRED". It also clears the timer label, so a caller showing
// a countdown must call SetTimer after this.
void AssistantPanel::SetOwned(bool owned, bool has_expiry)
{
    SetText(m_TimerLabel, "");
    const bool open = !owned || has_expiry;
    if (!open || EventsManager::IsInEvents())
        SetPriceText(LocalizationManager::Get(open ? "VIEW_STORE" : "HIRED"));
    SetPanelInteractive(open);
}

void AssistantPanel::SetTimer(const std::string& timer_str)
{
    SetText(m_TimerLabel, timer_str);
}

// Rewrites the label from the stored template each frame, so the "{0}" in m_limitedTimeStr itself
// is never used up.
void AssistantPanel::OnFrame()
{
    if (!m_limitedTimer.has_value())
        return;
    std::string text = m_limitedTimeStr;
    if (const std::size_t slot = text.find("{0}"); slot != std::string::npos)
        text.replace(slot, 3, m_limitedTimer->ToString());
    SetText(m_LimitedTimerLabel, text);
    if (m_limitedTimer->Elapsed())
    {
        // The timer is dropped before the state is read again, because SetIAPPurchaseState may
        // start a new one if the script still reports time left; clearing it afterwards would lose
        // that one.
        m_limitedTimer.reset();
        SetIAPPurchaseState();
    }
}

void AssistantPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AssistantPanel>("AssistantPanel")
        .Field("m_NameLabel", &AssistantPanel::m_NameLabel)
        .Field("m_DescLabel", &AssistantPanel::m_DescLabel)
        .Field("m_PriceTag", &AssistantPanel::m_PriceTag)
        .Field("m_TimerLabel", &AssistantPanel::m_TimerLabel)
        .Field("m_LimitedTimerLabel", &AssistantPanel::m_LimitedTimerLabel)
        .Field("m_Banner", &AssistantPanel::m_Banner)
        .Field("m_BannerText", &AssistantPanel::m_BannerText)
        .Field("m_MarketGuruBG", &AssistantPanel::m_MarketGuruBG)
        .Field("m_AdPassBG", &AssistantPanel::m_AdPassBG)
        .Field("m_BankerBG", &AssistantPanel::m_BankerBG)
        .Field("m_PanelButton", &AssistantPanel::m_PanelButton);
    Engine::UI::EventMethodRegistry::Register<AssistantPanel>("OnBuy", &AssistantPanel::OnBuy);
}
