/*
 * Binds one catalog product to the widget, starts its purchase and turns the finished purchase
 * into events. Initialize has to come first: it sets m_Product, and the buy and info handlers do
 * nothing while that is null. OnBuy hands the product to the catalog, whose callback leads back
 * into OnPurchaseComplete; there the QSDK plugin is asked for the box id and the drawn rewards,
 * and both travel on in a single event.
 */
#include "collectibles/GachaBox.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}
} // namespace

void GachaBox::Initialize(const std::string& productID)
{
    // Assigned before the test, so a failed lookup also drops a product bound earlier; the icon
    // and labels then keep what they last showed.
    m_Product = Catalog::GetProduct(ProductID(productID));
    if (m_Product == nullptr)
    {
        GameDebug::LogWarning("GachaBox: no catalog product \"" + productID + "\"; the box shows and buys nothing");
        return;
    }
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        Engine::WeakRef<Engine::World::Sprite> sprite;
        const std::shared_ptr<CatalogItem>& item = m_Product->CatalogItem();
        if (SpriteLookup* lookup = m_GachaIcons.Get(); lookup != nullptr && item != nullptr)
            lookup->TryGetValue(item->Icon(), sprite);
        // Written even when there is no lookup or no catalog item: the empty reference gives null,
        // which replaces the icon of an earlier product.
        icon->SetSprite(sprite.Get());
    }
    SetText(m_NameLabel, m_Product->Name());
    SetText(m_DescLabel, m_Product->Description());
    SetText(m_PriceLabel, m_Product->ToString());
}

void GachaBox::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // Held weakly because the answer can arrive after the widget is gone; a captured raw pointer
    // would dangle by then.
    const Engine::WeakRef<GachaBox> self = this;
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& answer)
                      {
                          if (GachaBox* box = self.Get())
                              box->OnPurchaseComplete(success, answer);
                      });
}

void GachaBox::OnPurchaseComplete(bool success, const QSDK::JSONNode& /*answer*/)
{
    if (!success || m_Product == nullptr)
        return;
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    const QSDK::Param id = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetGachaID"), QSDK::Param(m_Product->ProductID().ID()));
    // An answer that is invalid or of another type becomes an empty id, and the rewards below an
    // empty node, so the event still goes out after a successful purchase.
    const std::string gachaID = id.IsValid() && id.GetParamType() == QSDK::ParamType::String ? id.GetString() : std::string();
    const QSDK::Param rewards = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetGachaRewards"));
    const QSDK::JSONNode rewardData =
        rewards.IsValid() && rewards.GetParamType() == QSDK::ParamType::JSONNode ? rewards.GetJSONNode() : QSDK::JSONNode();
    EventManager::Raise(GameEvents::GachaPurchasedEvent(gachaID, rewardData, "", false));
}

void GachaBox::OnInfoTapped()
{
    if (m_Product != nullptr)
        EventManager::Raise(GameEvents::GachaInfoEvent(m_Product->ItemID()));
}

void GachaBox::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GachaBox>("GachaBox")
        .Field("m_GachaIcons", &GachaBox::m_GachaIcons)
        .Field("m_Icon", &GachaBox::m_Icon)
        .Field("m_NameLabel", &GachaBox::m_NameLabel)
        .Field("m_DescLabel", &GachaBox::m_DescLabel)
        .Field("m_PriceLabel", &GachaBox::m_PriceLabel);
    Engine::UI::EventMethodRegistry::Register<GachaBox>("OnBuy", &GachaBox::OnBuy);
    Engine::UI::EventMethodRegistry::Register<GachaBox>("OnInfoTapped", &GachaBox::OnInfoTapped);
}
