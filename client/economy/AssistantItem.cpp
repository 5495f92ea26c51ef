/*
 * Fills one assistant tile of the store from a catalog product, choosing its icon, title, purchase
 * button and registry key. A null product empties the icon and title but leaves the dynamic keys
 * alone.
 */
#include "economy/AssistantItem.h"

#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

// For the id "Banker" it tries "Banker_StoreIcon" first and then "Banker". An entry that exists
// but holds a null sprite counts as missing, so the plain id is still tried.
Engine::Sprite* AssistantItem::StoreIcon(SpriteAssetLookup* lookup, const std::string& itemID)
{
    Engine::World::Sprite* sprite = nullptr;
    if (lookup == nullptr)
        return nullptr;
    if (lookup->TryGetValue(itemID + STORE_ICON_SUFFIX, sprite) && sprite != nullptr)
        return sprite;
    sprite = nullptr;
    lookup->TryGetValue(itemID, sprite);
    return sprite;
}

void AssistantItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    if (Engine::UI::Image* icon = m_Icon.Get())
        icon->SetSprite(product != nullptr ? StoreIcon(m_IconAssetLookup.Get(), product->ItemID()) : nullptr);
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(product != nullptr ? product->Name() : std::string());
    // The button is initialized with a null product too, so it does not keep the previous tile's
    // product.
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
    // A tile made from the store's template registers under the assistant it sells.
    if (::UIRegister* entry = GetGameObject()->GetComponent<::UIRegister>();
        entry != nullptr && entry->GetUseDynamic() && product != nullptr)
        entry->SetDynamicKeys({AnimationKey(product->ItemID())});
}

void AssistantItem::RegisterType()
{
    RegisterItemFields(Engine::ComponentRegistry::RegisterComponent<AssistantItem>("AssistantItem"));
}
