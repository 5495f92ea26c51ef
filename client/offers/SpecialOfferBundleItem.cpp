/*
 * Dresses a store entry for a bundle product and fills its strip of rewards. SetUpProductInfo does
 * the main pass from the product and its catalog item, hides the background and ends by rebuilding
 * the strip through SetUpRewards. SetEventBackground has to come after that pass, because the pass
 * would hide the background again. Sprites come from lookups, and a lookup that fails leaves the
 * scene's current picture in place.
 */
#include "offers/SpecialOfferBundleItem.h"

#include "offers/SpecialOfferPurchase.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/PriceTag.h"
#include "store/SaleMedallion.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace
{
void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}

// An image is shown or hidden through its game object, so anything below it in the hierarchy goes
// with it.
void SetImageShown(const Engine::WeakRef<Engine::UI::Image>& image, bool shown)
{
    if (Engine::UI::Image* target = image.Get())
        target->GetGameObject()->SetActive(shown);
}
} // namespace

void SpecialOfferBundleItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    // Without a product the entry keeps whatever it showed before.
    if (product == nullptr)
        return;
    // The panel animation's register entry gets a key made from this product's bare id. Every link
    // on the way to it is optional, and a missing one only skips the key.
    if (AnimatedButton* button = m_PanelButton.Get())
        if (UIAnimator* animator = button->Animator())
            if (::UIRegister* entry = animator->UIRegister())
                entry->SetDynamicKeys({AnimationKey(product->ProductID().Bare())});
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(product->Name());
    const std::string itemID = product->ItemID();
    Engine::World::Sprite* sprite = nullptr;
    if (SpriteAssetLookup* icons = m_IconAssetLookup.Get();
        icons != nullptr && icons->TryGetValue(itemID, sprite))
        if (Engine::UI::Image* icon = m_Icon.Get())
            icon->SetSprite(sprite);
    if (PriceTag* tag = m_PriceTag.Get())
        tag->SetProduct(product);

    // The catalog item may be null; the art is then treated as non-event art, and banner and frame
    // keep their scene look.
    const std::shared_ptr<CatalogItem> item = product->CatalogItem();
    Engine::World::Sprite* art = nullptr;
    if (SpriteAssetLookup* lookup = m_SAOAssetLookup.Get();
        lookup != nullptr && lookup->TryGetValue(itemID, art))
    {
        // Once art is found, exactly one of the two containers is shown and only that one's image
        // gets the sprite. Without art neither container is touched.
        const bool eventArt = item != nullptr && item->UpdatedIcon();
        SetActive(m_SAOImageContainer, eventArt);
        SetActive(m_NonEventSAOImageContainer, !eventArt);
        if (Engine::UI::Image* image = eventArt ? m_SAOImage.Get() : m_NonEventSAOImage.Get())
            image->SetSprite(art);
    }
    if (item != nullptr)
    {
        Engine::WeakRef<Engine::World::Sprite> banner;
        // The store entry uses the short form of the banner: a banner named "spring" is looked up
        // as "spring_SHORT", where the popup asks for the "_LONG" one.
        if (SpriteLookup* banners = m_BannerIconLookUp.Get();
            banners != nullptr && banners->TryGetValue(item->Banner() + "_SHORT", banner))
            if (Engine::UI::Image* image = m_BannerImage.Get())
                image->SetSprite(banner.Get());
        // Pure black means no tint, and alpha plays no part in the test: (0, 0, 0) leaves the
        // frame's colour alone, while (0.2, 0, 0) is applied.
        const Engine::Color tint = item->BannerColor();
        if (tint.r != 0.0f || tint.g != 0.0f || tint.b != 0.0f)
            if (Engine::UI::Image* frame = m_Frame.Get())
                frame->SetColor(tint);
    }
    // Hidden on each set-up, so an entry given another product does not keep the previous event's
    // background.
    SetImageShown(m_Background, false);
    // The strip reads m_Product and not the argument, so the member must already hold this product
    // when set-up runs.
    SetUpRewards();
}

// Safe to repeat, as the old rows are removed before new ones are built. Without a list or a
// product the strip is left untouched.
void SpecialOfferBundleItem::SetUpRewards()
{
    Engine::Transform* list = m_RewardList.Get();
    if (list == nullptr || m_Product == nullptr)
        return;
    // Immediate destruction takes the old rows out before BuildRewardRows adds to the same list,
    // so old and new never stand side by side. Going from the last index down keeps the lower
    // indices valid as children disappear.
    for (int i = list->GetChildCount() - 1; i >= 0; --i)
        Engine::DestroyImmediate(list->GetChild(i)->GetGameObject());
    SpecialOfferPurchase::BuildRewardRows(list, m_RewardPrefab.Get(), *m_Product);
}

// Everything is checked before anything changes: an empty name, a missing lookup or image, or an
// unknown name returns with the background as it was, which is hidden right after set-up.
void SpecialOfferBundleItem::SetEventBackground(const std::string& name)
{
    Engine::WeakRef<Engine::World::Sprite> sprite;
    SpriteLookup* lookup = m_StoreBundleBGLookup.Get();
    Engine::UI::Image* background = m_Background.Get();
    if (lookup == nullptr || background == nullptr || name.empty() || !lookup->TryGetValue(name, sprite))
        return;
    // The sprite is in place before the object is activated, so the background does not appear
    // with an old picture.
    background->SetSprite(sprite.Get());
    background->GetGameObject()->SetActive(true);
}

// Switches the whole entry, not just its pictures.
void SpecialOfferBundleItem::Show(bool show)
{
    GetGameObject()->SetActive(show);
}

void SpecialOfferBundleItem::RegisterType()
{
    // The fields common to store items are registered by the base helper, and this class's own are
    // chained onto the same registration under their scene-data names.
    RegisterItemFields(
        Engine::ComponentRegistry::RegisterComponent<SpecialOfferBundleItem>("SpecialOfferBundleItem"))
        .Field("m_BannerIconLookUp", &SpecialOfferBundleItem::m_BannerIconLookUp)
        .Field("m_PriceTag", &SpecialOfferBundleItem::m_PriceTag)
        .Field("m_PanelButton", &SpecialOfferBundleItem::m_PanelButton)
        .Field("m_RewardPrefab", &SpecialOfferBundleItem::m_RewardPrefab)
        .Field("m_RewardList", &SpecialOfferBundleItem::m_RewardList)
        .Field("m_SAOAssetLookup", &SpecialOfferBundleItem::m_SAOAssetLookup)
        .Field("m_StoreBundleBGLookup", &SpecialOfferBundleItem::m_StoreBundleBGLookup)
        .Field("m_Background", &SpecialOfferBundleItem::m_Background)
        .Field("m_Frame", &SpecialOfferBundleItem::m_Frame)
        .Field("m_SAOImageContainer", &SpecialOfferBundleItem::m_SAOImageContainer)
        .Field("m_NonEventSAOImageContainer", &SpecialOfferBundleItem::m_NonEventSAOImageContainer)
        .Field("m_SAOImage", &SpecialOfferBundleItem::m_SAOImage)
        .Field("m_NonEventSAOImage", &SpecialOfferBundleItem::m_NonEventSAOImage)
        .Field("m_BannerImage", &SpecialOfferBundleItem::m_BannerImage);
}
