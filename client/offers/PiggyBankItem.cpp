/*
 * Binds a store entry to a piggy bank: Initialize finds the bank's product and hands it to the
 * StoreItem base, SetUpProductInfo passes a product on to the purchase button, and a click opens
 * the buy screen with the bank's id.
 */
#include "offers/PiggyBankItem.h"

#include "offers/PiggyBankManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void PiggyBankItem::Initialize(const std::string& piggyID)
{
    // Stored before the product is checked, so an entry without a product still opens its screen
    // on a click.
    m_PiggyID = piggyID;
    const QSDK::JSONNode tuning = PiggyBankManager::Instance().GetBankTuning(piggyID);
    const std::string productId = tuning != nullptr && tuning.IsValid() && tuning.Get("ProductID").IsString()
                                      ? tuning.Get("ProductID").GetString()
                                      : std::string();
    if (productId.empty() || Catalog::GetProduct(ProductID(productId)) == nullptr)
    {
        Engine::Debug::LogWarning("PiggyBankItem: bank " + piggyID + " names no catalog product; the entry sells none");
        return;
    }
    InitializeProductID(ProductID(productId));
}

void PiggyBankItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
}

void PiggyBankItem::OnClick()
{
    // Before Initialize has set an id, a click does nothing.
    if (ScreenIDObject* screen = m_BuyScreen.Get(); screen != nullptr && !m_PiggyID.empty())
        screen->Show({m_PiggyID});
}

void PiggyBankItem::RegisterType()
{
    RegisterItemFields(Engine::ComponentRegistry::RegisterComponent<PiggyBankItem>("PiggyBankItem"));
}
