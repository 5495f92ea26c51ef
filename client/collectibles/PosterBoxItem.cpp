/*
 * Fills a store entry from its product and decides which product the entry's button sells.
 * Initialize stores the tutorial flag and hands the id to the base class; SetUpProductInfo takes
 * title and icon from the product and consults the flag for the button.
 */
#include "collectibles/PosterBoxItem.h"

#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cctype>

void PosterBoxItem::Initialize(const ProductID& productID, bool tutorialBox)
{
    // Set before the id is handed on, since SetUpProductInfo reads the flag to choose the button's
    // product.
    m_IsTutorialBox = tutorialBox;
    InitializeProductID(productID);
}

void PosterBoxItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    if (product == nullptr)
        return;
    const std::string id = product->ProductID().Bare();
    // Only the text id is upper-cased: "Gacha_Posters_Basic" asks for "GACHA_POSTERS_BASIC_NAME",
    // while the icon and catalog lookups use the id as spelled.
    std::string upper = id;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(LocalizationManager::Get(upper + "_NAME"));
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        Engine::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_IconAssetLookup.Get(); lookup != nullptr && !lookup->TryGetValue(id, sprite))
        {
            const QSDK::JSONNode key = GameDocuments::GetTuning("catalog").Get("Items").Get(id).Get("Icon");
            if (key.IsValid() && key.IsString())
                lookup->TryGetValue(key.GetString(), sprite);
        }
        icon->SetSprite(sprite);
    }
    NewPurchaseButton* button = m_PurchaseButton.Get();
    if (button == nullptr)
        return;
    // Title and icon stay those of the box even when the button sells the tutorial product. If the
    // catalog lacks that product, the button falls through to the normal price.
    if (m_IsTutorialBox && TutorialManager::Instance().IsInTutorial(COLLECTIBLE_TUTORIAL))
        if (std::shared_ptr<CatalogProduct> free = Catalog::GetProduct(ProductID(GACHA_POSTER_TUTORIAL_ITEMS)))
        {
            button->Initialize(free, LocalizationManager::Get(m_FreeLocID));
            return;
        }
    button->Initialize(product, "");
}

void PosterBoxItem::RegisterType()
{
    RegisterItemFields(Engine::ComponentRegistry::RegisterComponent<PosterBoxItem>("PosterBoxItem"))
        .Field("m_FreeLocID", &PosterBoxItem::m_FreeLocID);
}
