#pragma once

// SpecialOfferBundleItem: the store's banner entry of a sales offer whose product is a bundle. The
// store binds it to its offer (InitializeSaleOfferID), so that its click (the base StoreItem::OnClick)
// opens the bundle's buy screen with [product, "sale_offer", offer id, "template", template]. It shows
// the product's name, icon, price, offer art (the event picture or the plain one, by the catalog item's
// "UpdatedIcon"), short banner, the frame tinted with the banner colour unless black, and the reward
// strip; the background stays hidden until the store gives the event's theme (SetEventBackground).
//
//   item->InitializeSaleOfferID("sao_weekend_bundle");
//   item->SetEventBackground(product->CatalogItem()->BackgroundTheme());

#include "store/StoreItem.h"

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
class AnimatedButton;
class PriceTag;
class SpriteLookup;

class SpecialOfferBundleItem final : public StoreItem
{
public:
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;
    // Shows the background with the event-background lookup's sprite of that name; a name the lookup
    // lacks leaves it hidden.
    void SetEventBackground(const std::string& name);
    void Show(bool show);
    // The reward strip, rebuilt from the product's rewards.
    void SetUpRewards();

    // Registers the component type "SpecialOfferBundleItem", its fields and OnClick.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_BannerIconLookUp;
    Engine::WeakRef<PriceTag> m_PriceTag;
    Engine::WeakRef<AnimatedButton> m_PanelButton;
    // A row with the children "Icon" (image) and "Container"/"Quantity" (text).
    Engine::WeakRef<Engine::GameObject> m_RewardPrefab;
    Engine::WeakRef<Engine::Transform> m_RewardList;
    Engine::WeakRef<SpriteAssetLookup> m_SAOAssetLookup;
    Engine::WeakRef<SpriteLookup> m_StoreBundleBGLookup;
    Engine::WeakRef<Engine::UI::Image> m_Background;
    Engine::WeakRef<Engine::UI::Image> m_Frame;
    Engine::WeakRef<Engine::GameObject> m_SAOImageContainer;
    Engine::WeakRef<Engine::GameObject> m_NonEventSAOImageContainer;
    Engine::WeakRef<Engine::UI::Image> m_SAOImage;
    Engine::WeakRef<Engine::UI::Image> m_NonEventSAOImage;
    Engine::WeakRef<Engine::UI::Image> m_BannerImage;
};
