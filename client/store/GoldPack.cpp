/*
 * Fills the widgets of one premium pack and buys it when its button is pressed. Initialize sets
 * m_Product, which OnBuy and OnPurchaseComplete depend on; before that a press does nothing. The
 * purchase answer returns through a weak reference, and a success raises the event that shows the
 * pack's amounts.
 */
#include "store/GoldPack.h"

#include "core/GameEvents/UIEvents.h"
#include "store/CashPack.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/PriceTag.h"
#include "ui/AnimatedButton.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void GoldPack::Initialize(const ProductID& id)
{
    m_Product = Catalog::GetProduct(id);
    // A product may have no catalog item; the amount is then formatted from 0 and the icon is left
    // without a sprite.
    const std::shared_ptr<CatalogItem> item = m_Product->CatalogItem();
    if (Engine::UI::Text* name = m_NameLabel.Get())
        name->SetText(m_Product->Name());
    if (Engine::UI::Text* amount = m_AmountLabel.Get())
        amount->SetText(
            CashPack::AmountText(item != nullptr ? static_cast<double>(item->AmountOf("Premium")) : 0.0));
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_GoldPackIcons.Get(); lookup != nullptr && item != nullptr)
            lookup->TryGetValue(item->ItemID(), sprite);
        // A null sprite is set on purpose when no icon matches, clearing what the image showed
        // before.
        icon->SetSprite(sprite);
    }
    // Each link from the button to its registry entry can be absent, and the key is then simply
    // not set. The key is the bare product id, so for ProductID("gems_small") it is built from
    // id.Bare() and differs from pack to pack.
    if (AnimatedButton* button = m_Button.Get())
        if (UIAnimator* animator = button->Animator())
            if (::UIRegister* entry = animator->UIRegister())
                entry->SetDynamicKeys({AnimationKey(id.Bare())});
    if (PriceTag* price = m_PriceTag.Get())
        price->SetProduct(m_Product);
}

void GoldPack::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // The store can answer after the pack's object is gone; holding it weakly lets the callback do
    // nothing in that case.
    Engine::WeakRef<GoldPack> self(this);
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& answer)
                      {
                          if (GoldPack* pack = self.Get())
                              pack->OnPurchaseComplete(success, answer);
                      });
}

void GoldPack::OnPurchaseComplete(bool success, const QSDK::JSONNode&)
{
    // The amounts come from the catalog item and the answer itself is not read, so a product
    // without an item shows no rewards.
    if (success && m_Product != nullptr && m_Product->CatalogItem() != nullptr)
        EventManager::Raise(GameEvents::ShowRewardsEvent(m_Product->CatalogItem()->AmountsMap(), true));
}

void GoldPack::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GoldPack>("GoldPack")
        .Field("m_NameLabel", &GoldPack::m_NameLabel)
        .Field("m_AmountLabel", &GoldPack::m_AmountLabel)
        .Field("m_Icon", &GoldPack::m_Icon)
        .Field("m_GoldPackIcons", &GoldPack::m_GoldPackIcons)
        .Field("m_PriceTag", &GoldPack::m_PriceTag)
        .Field("m_Button", &GoldPack::m_Button);
    Engine::UI::EventMethodRegistry::Register<GoldPack>("OnBuy", &GoldPack::OnBuy);
}
