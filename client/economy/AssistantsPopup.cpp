/*
 * Fills a store popup from the product it was pushed with and carries a buy through to its result.
 * OnPush writes the texts and the icon. OnBuy leads to ConfirmPurchase, directly or through a
 * confirm popup, and the catalog's answer ends in OnPurchaseComplete. Each of these steps tests
 * m_Product again, and the callbacks hold the popup by weak reference because it can be gone by
 * the time they run.
 */
#include "economy/AssistantsPopup.h"

#include "core/EventManager.h"
#include "core/GameEvents/StoreEvents.h"
#include "economy/AssistantItem.h"
#include "economy/AssistantPanel.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/Debug.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// Puts value in place of the first "{0}" of the localized text; the 3 is the length of that mark.
// "Works on {0}" with "Moon" gives "Works on Moon". A text without the mark comes back unchanged,
// so the value is then not shown.
std::string Formatted(const std::string& id, const std::string& value)
{
    std::string text = LocalizationManager::Get(id);
    if (const std::size_t slot = text.find("{0}"); slot != std::string::npos)
        text.replace(slot, 3, value);
    return text;
}
} // namespace

void AssistantsPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The base runs first: m_Product is tested right after it, and nothing in this class assigns
    // that member.
    StorePopup::OnPush(screenInitInfo);
    if (m_Product == nullptr)
    {
        Engine::Debug::LogWarning("AssistantsPopup: pushed without a product; it shows nothing");
        return;
    }
    const std::string itemID = m_Product->ItemID();
    if (Engine::UI::Image* icon = m_Icon.Get())
        icon->SetSprite(AssistantItem::StoreIcon(m_CatalogAssetLookup.Get(), itemID));
    SetText(m_TitleLabel, m_Product->Name());
    // The quote has no field on the product: its text key is built from the item id, so "Banker"
    // looks up "Banker_QUOTE".
    SetText(m_QuoteLabel, LocalizationManager::Get(itemID + "_QUOTE"));
    // Two lookups: the product's status effect is itself a text key, and its translation then
    // fills the mark in "STATUS_EFFECT". The location below works the same way.
    SetText(m_StatusLabel, Formatted("STATUS_EFFECT", LocalizationManager::Get(m_Product->StatusEffect())));
    SetText(m_MapLabel, Formatted("STATUS_LOCATION", LocalizationManager::Get(m_Product->StatusLocation())));
    const auto& item = m_Product->CatalogItem();
    // The catalog item's dynamic text wins when there is one; a missing item or an empty text
    // falls back to the product's own description.
    SetText(m_DescLabel, item != nullptr && !item->DynamicDescText().empty() ? item->DynamicDescText()
                                                                             : m_Product->Description());
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
}

void AssistantsPopup::OnBuy()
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
    // Unlike the panel, the popup asks even when the price cannot be paid: the purchase then fails.
    const Engine::WeakRef<AssistantsPopup> self = this;
    // The price is put into the question here, so it shows the cost at the moment of the press. If
    // the popup is destroyed before the answer, self.Get() gives null and confirming buys nothing.
    screens->ShowConfirmPopup(
        LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_TITLE"),
        Formatted("ADPASS_TOKEN_PURCHASE_CONFIRM_DESC", m_Product->CurrentCost().ToString()),
        [self]
        {
            if (AssistantsPopup* popup = self.Get())
                popup->ConfirmPurchase();
        },
        nullptr, false);
}

void AssistantsPopup::ConfirmPurchase()
{
    if (m_Product == nullptr)
        return;
    const Engine::WeakRef<AssistantsPopup> self = this;
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& receipt)
                      {
                          if (AssistantsPopup* popup = self.Get())
                              popup->OnPurchaseComplete(success, receipt);
                      });
}

void AssistantsPopup::OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt)
{
    if (m_Product == nullptr)
        return;
    // A failed purchase leaves m_Product set and the popup open, so the player can press buy
    // again.
    if (!success)
    {
        Engine::Debug::LogWarning("AssistantsPopup: the purchase of " + m_Product->ItemID() +
                                  " did not succeed; nothing is announced and the popup stays");
        return;
    }
    // Closing comes last: the announcement still reads *m_Product, and the refresh is raised
    // before it.
    EventManager::Raise(GameEvents::StoreRefreshEvent());
    AssistantPanel::AnnouncePurchase(*m_Product, receipt);
    Close();
}

void AssistantsPopup::RegisterType()
{
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<AssistantsPopup>("AssistantsPopup"))
        .Field("m_TitleLabel", &AssistantsPopup::m_TitleLabel)
        .Field("m_DescLabel", &AssistantsPopup::m_DescLabel)
        .Field("m_StatusLabel", &AssistantsPopup::m_StatusLabel)
        .Field("m_MapLabel", &AssistantsPopup::m_MapLabel)
        .Field("m_QuoteLabel", &AssistantsPopup::m_QuoteLabel)
        .Field("m_Icon", &AssistantsPopup::m_Icon)
        .Field("m_CatalogAssetLookup", &AssistantsPopup::m_CatalogAssetLookup);
    Engine::UI::EventMethodRegistry::Register<AssistantsPopup>("OnBuy", &AssistantsPopup::OnBuy);
    Engine::UI::EventMethodRegistry::Register<AssistantsPopup>("Close", &AssistantsPopup::Close);
}
