/*
 * Reads a store popup's push arguments, shows the product's comparison price and sale badge, and
 * carries out the purchase. OnPush fills the product, offer and template that derived popups read
 * afterwards. BuyAfterConfirmation leads to ConfirmPurchase, directly or through a confirmation
 * popup, and the catalog's answer ends in the virtual OnPurchaseComplete. Both callbacks hold the
 * popup weakly.
 */
#include "store/StorePopup.h"

#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/SaleMedallion.h"
#include "ui/LocalizationManager.h"
#include "core/StringExtension.h"
#include "ui/ScreenManager.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

void StorePopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Everything is cleared first, so a push without an offer or template does not keep those of
    // the push before.
    m_Product.reset();
    m_CrossOutProduct.reset();
    m_SaleOfferID.clear();
    m_Template.clear();
    if (!screenInitInfo.empty())
    {
        if (const auto* product =
                ScreenInitInfoReader::As<std::shared_ptr<CatalogProduct>>(screenInitInfo.front()))
            m_Product = *product;
    }
    // Only logged: the push goes on with a null product, which hides the crossed-out price.
    if (m_Product == nullptr)
        Engine::Debug::LogError(GetGameObject()->GetName() +
                                ": pushed without a catalog product first; it shows none");
    // Elements that are not one of the two keys are skipped; they are said once, in one line.
    std::string skipped;
    // Starts after the product. With {product, "sale_offer", "a", 7, "template", "b"}, index 1
    // takes 2 as its value, 3 is skipped and reported, and 4 takes 5.
    for (std::size_t i = 1; i < screenInitInfo.size(); ++i)
    {
        const std::optional<std::string_view> key = ScreenInitInfoReader::KeyOf(screenInitInfo[i]);
        if (!key || (*key != TEMPLATE && *key != SALE_OFFER))
        {
            skipped += (skipped.empty() ? "" : ", ") + std::to_string(i);
            continue;
        }
        std::string value;
        // Advancing i consumes the value, so it is not read as a key even if it equals one. A key
        // in last place gets an empty value, and a repeated key keeps its last value.
        if (i + 1 < screenInitInfo.size())
            value = ScreenInitInfoReader::Text(screenInitInfo[++i]);
        (*key == TEMPLATE ? m_Template : m_SaleOfferID) = std::move(value);
    }
    if (!skipped.empty())
        Engine::Debug::LogWarning(GetGameObject()->GetName() + ": skips push arguments " + skipped +
                                  ", not \"template\" or \"sale_offer\" pairs");
    SetUpCrossOutCost();
    if (SaleMedallion* medallion = m_SaleMedallion.Get())
        medallion->Initialize(m_Product);
}

void StorePopup::SetUpCrossOutCost()
{
    m_CrossOutProduct = m_Product != nullptr ? Catalog::GetCrossOutProduct(m_Product->ProductID()) : nullptr;
    Engine::UI::Text* text = m_CrossOutCostText.Get();
    Engine::UI::RectTransform* container = m_CrossOutCostContainer.Get();
    if (m_CrossOutProduct == nullptr)
    {
        if (text != nullptr)
            text->GetGameObject()->SetActive(false);
        if (container != nullptr)
            container->GetGameObject()->SetActive(false);
        return;
    }
    if (text == nullptr)
        return;
    text->GetGameObject()->SetActive(true);
    text->SetText(m_CrossOutProduct->ToString());
    // The fitter has to run between setting the text and reading its width below; otherwise the
    // container would take the width from before this price.
    if (Engine::UI::ContentSizeFitter* fitter = m_CrossOutCostFitter.Get())
        fitter->SetLayoutHorizontal();
    if (container != nullptr)
    {
        container->GetGameObject()->SetActive(true);
        const float width = Engine::UI::RectTransform::Of(text->GetGameObject())->GetRect().width;
        container->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, width);
    }
}

void StorePopup::BuyAfterConfirmation()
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
    // The player may answer after the popup is gone; the weak reference then yields null and
    // nothing is bought.
    const Engine::WeakRef<StorePopup> self(this);
    screens->ShowConfirmPopup(LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_TITLE"),
                              StringExtension::FormatSafe(LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_DESC"),
                                                          m_Product->CurrentCost().ToString()),
                              [self]
                              {
                                  if (StorePopup* popup = self.Get())
                                      popup->ConfirmPurchase();
                              },
                              nullptr, false);
}

void StorePopup::ConfirmPurchase()
{
    // Checked again because the confirmation arrives later, and a new push may have left m_Product
    // null by then.
    if (m_Product == nullptr)
        return;
    const Engine::WeakRef<StorePopup> self(this);
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& receipt)
                      {
                          if (StorePopup* popup = self.Get())
                              popup->OnPurchaseComplete(success, receipt);
                      });
}

// Does nothing by default; a popup that must react to the answer, for example by closing,
// overrides it.
void StorePopup::OnPurchaseComplete(bool, const QSDK::JSONNode&) {}
