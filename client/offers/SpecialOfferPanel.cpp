/*
 * Shows one sales offer as a store panel and sells its product. Initialize loads the offer's
 * tuning, time and product, then calls the Show methods and BuildRows; the m_OfferID and m_Product
 * it sets are what the buttons work with later. OnBuyPressed chooses between a store purchase, a
 * confirmed in-game purchase and the popup for missing currency. Both kinds of purchase return
 * through a callback that reports the sale, raises the reward presentation and refreshes the
 * store.
 */
#include "offers/SpecialOfferPanel.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/ServerTimer.h"
#include "core/StringExtension.h"
#include "events/EventsManager.h"
#include "offers/SalesOffersManager.h"
#include "offers/SpecialOfferPurchase.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/PriceTag.h"
#include "store/ProductID.h"
#include "store/SaleMedallion.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIGradient.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <sstream>

namespace
{
// The key looked up in m_CatalogAssetLookup when an offer names no "CustomSprite".
constexpr const char* DEFAULT_SPRITE = "Rays";

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* target = label.Get())
        target->SetText(text);
}

// Follows the button to its animator and on to its register entry, and does nothing if a link is
// missing. The entry receives the offer id as its single dynamic key.
void SetKey(const Engine::WeakRef<AnimatedButton>& button, const std::string& key)
{
    AnimatedButton* target = button.Get();
    UIAnimator* animator = target != nullptr ? target->Animator() : nullptr;
    if (UIRegister* entry = animator != nullptr ? animator->UIRegister() : nullptr)
        entry->SetDynamicKeys({key});
}

// "R G B", three numbers 0-255 separated by single spaces; white, with a warning, for anything else.
Engine::Color GradientColor(const QSDK::JSONNode& offer, const char* key, const std::string& offerID)
{
    const QSDK::JSONNode value = offer != nullptr && offer.IsObject() ? offer.Get(key) : QSDK::JSONNode();
    if (value != nullptr && value.IsString())
    {
        std::istringstream in(value.GetString());
        float r = 0, g = 0, b = 0;
        std::string rest;
        // The second extraction must fail, so "255 128 0" passes and "255 128 0 9" does not. The
        // accepted text becomes about (1, 0.502, 0) with full opacity. Reading with >> skips any
        // amount of whitespace and takes fractions too.
        if (in >> r >> g >> b && !(in >> rest) && r >= 0 && g >= 0 && b >= 0 && r <= 255 && g <= 255 &&
            b <= 255)
            return Engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    }
    GameDebug::LogWarning("SpecialOfferPanel: the offer \"" + offerID + "\" has no colour \"R G B\" at \"" + key +
                          "\"; the gradient shows white there");
    return Engine::Color(1, 1, 1, 1);
}
} // namespace

SpecialOfferPanel::SpecialOfferPanel() = default;
SpecialOfferPanel::~SpecialOfferPanel() = default;

void SpecialOfferPanel::Initialize(const std::string& saoID)
{
    // Hidden first and shown again only for an offer with time left, so a panel reused for an
    // untimed offer does not keep the old banner.
    if (Engine::GameObject* banner = m_TimerBanner.Get())
        banner->SetActive(false);
    SetKey(m_PanelButton, saoID);
    SetKey(m_InfoButton, saoID);
    // Set before the product is looked up because ShowBackground names the offer in its colour
    // warnings.
    m_OfferID = saoID;
    const QSDK::JSONNode offer = GameDocuments::GetTuning("sales_offers").Get({"Offers", saoID.c_str()});

    // Drops the countdown of an earlier offer. With 0 seconds or less no new one is made and
    // m_OfferTimer stays null.
    m_OfferTimer.reset();
    const std::int64_t seconds = SalesOffersManager::GetOfferTimeRemaining(saoID);
    if (seconds > 0)
    {
        m_OfferTimer = std::make_unique<ServerTimer>(seconds);
        if (Engine::GameObject* banner = m_TimerBanner.Get())
            banner->SetActive(true);
        // Writes the label at once, so it does not show old text until the next Update.
        SetText(m_TimerLabel, m_OfferTimer->ToStringModified(false));
    }

    m_Product = Catalog::GetProduct(ProductID(SalesOffersManager::GetOfferProductId(saoID)));
    // ShowDescription and BuildRows dereference m_Product without a test, so they may run only
    // after this one. The button handlers test it for themselves and ignore presses when it is
    // null.
    if (m_Product == nullptr)
    {
        GameDebug::LogWarning("SpecialOfferPanel: the offer \"" + saoID + "\" names no catalog product; it sells nothing");
        return;
    }
    SetText(m_NameLabel, m_Product->Name());
    ShowDescription();
    if (PriceTag* tag = m_PriceTag.Get())
        tag->SetProduct(m_Product);
    ShowBadge(offer);
    ShowBackground(offer);
    BuildRows();
}

void SpecialOfferPanel::ShowDescription()
{
    // The plain description is set first and stays if the product is no collectible or its boost
    // cannot be read.
    SetText(m_DescLabel, m_Product->Description());
    const std::shared_ptr<CatalogItem> item = m_Product->CatalogItem();
    if (item == nullptr || item->Type() != CatalogItem::TYPE_COLLECTIBLE)
        return;
    const std::vector<std::string> items = item->Items();
    // Asks about the first entry in the collectible's item list, or passes an empty string when
    // the list is empty.
    const QSDK::Param boost = QSDK::Plugin::CallQSDKFunction(
        QSDK::Param("GetCollectibleBoost"), QSDK::Param(m_Product->ItemID()),
        QSDK::Param(items.empty() ? std::string() : items.front()), QSDK::Param(true));
    const QSDK::JSONNode answer = boost.IsValid() && boost.GetParamType() == QSDK::ParamType::JSONNode
                                      ? boost.GetJSONNode()
                                      : QSDK::JSONNode();
    const QSDK::JSONNode next = answer != nullptr && answer.IsObject() ? answer.Get("next_mult") : QSDK::JSONNode();
    // A whole number such as 2 may be held as a long and 1.5 as a double, so both kinds are
    // accepted and read through GetDouble.
    if (next == nullptr || !(next.IsDouble() || next.IsLong()))
    {
        GameDebug::LogWarning("SpecialOfferPanel: \"GetCollectibleBoost\" gave no \"next_mult\" for \"" +
                              m_Product->ItemID() + "\"; the description shows without its percentage");
        return;
    }
    // Turns a multiplier into the gain it brings: 1.25 * 100 - 100 = 25, and a multiplier of 1
    // gives 0.
    const float percent = static_cast<float>(next.GetDouble()) * 100.0f - 100.0f;
    // A stream prints up to six significant digits without trailing zeros, so 25 becomes "25",
    // where std::to_string would give "25.000000".
    std::ostringstream text;
    text << percent;
    SetText(m_DescLabel, StringExtension::FormatSafe(m_Product->Description(), text.str()));
}

// The badge is optional in the tuning. The medallion is switched on or off on each call, so
// nothing stays visible from an earlier offer.
void SpecialOfferPanel::ShowBadge(const QSDK::JSONNode& offer)
{
    SaleMedallion* medallion = m_SaleMedallion.Get();
    if (medallion == nullptr)
        return;
    const QSDK::JSONNode badge =
        offer != nullptr && offer.IsObject() ? offer.Get("SaleMedallion") : QSDK::JSONNode();
    if (badge == nullptr || !badge.IsObject())
    {
        medallion->GetGameObject()->SetActive(false);
        return;
    }
    medallion->GetGameObject()->SetActive(true);
    const QSDK::JSONNode header = badge.Get("Header");
    const QSDK::JSONNode subHeader = badge.Get("SubHeader");
    // The header is a localization key, while the sub-header is shown exactly as the tuning has
    // it. Either one becomes empty text when it is not a string.
    medallion->SetHeaderText(header != nullptr && header.IsString() ? LocalizationManager::Get(header.GetString())
                                                                    : std::string());
    medallion->SetSubHeaderText(subHeader != nullptr && subHeader.IsString() ? subHeader.GetString()
                                                                             : std::string());
    const QSDK::JSONNode color = badge.Get("Color");
    // The first three numbers are passed on unscaled, unlike the gradient colours, which are
    // divided by 255. A shorter array leaves the medallion's colour as it was.
    if (color != nullptr && color.IsArray() && color.GetChildCount() >= 3)
        medallion->SetMedallionColor(Engine::Vector3(static_cast<float>(color.Get(0).GetDouble()),
                                                     static_cast<float>(color.Get(1).GetDouble()),
                                                     static_cast<float>(color.Get(2).GetDouble())));
}

void SpecialOfferPanel::ShowBackground(const QSDK::JSONNode& offer)
{
    const QSDK::JSONNode custom = offer != nullptr && offer.IsObject() ? offer.Get("CustomSprite") : QSDK::JSONNode();
    const std::string sprite = custom != nullptr && custom.IsString() ? custom.GetString() : DEFAULT_SPRITE;
    if (UIGradient* gradient = m_UIGradient.Get())
    {
        const Engine::Color left = GradientColor(offer, "GradientLeft", m_OfferID);
        const Engine::Color right = GradientColor(offer, "GradientRight", m_OfferID);
        // Two colours fill four slots, with the left one first and last and the right one in
        // between.
        gradient->SetColors(left, right, right, left);
    }
    Engine::UI::Image* background = m_CustomBGImage.Get();
    SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get();
    Engine::World::Sprite* art = nullptr;
    // If the lookup lacks the name, the image keeps its present sprite. DEFAULT_SPRITE replaces
    // only a missing name, not a missing picture.
    if (background != nullptr && lookup != nullptr && lookup->TryGetValue(sprite, art))
        background->SetSprite(art);
}

void SpecialOfferPanel::BuildRows()
{
    // Needs a non-null m_Product, which Initialize has checked before it calls this.
    SpecialOfferPurchase::BuildRewardRows(m_RewardList.Get(), m_RewardPrefab.Get(), *m_Product);
}

void SpecialOfferPanel::Update()
{
    // Runs every frame, also for offers without a time limit, for which m_OfferTimer is null.
    SpecialOfferPurchase::StepTimer(m_OfferTimer, m_TimerLabel.Get());
}

void SpecialOfferPanel::OnInfoButtonPressed()
{
    // The event map has its own offer screen. The choice is made at the press, so it follows where
    // the player is now and not where the panel was filled.
    ScreenIDObject* screen = EventsManager::IsInEvent() ? m_EventOfferScreen.Get() : m_OfferScreen.Get();
    if (screen == nullptr || m_Product == nullptr)
        return;
    // On the layer the screen id belongs to: the offer screens are not all on the popup layer.
    screen->Show({m_OfferID, m_Product});
}

void SpecialOfferPanel::OnBuyPressed()
{
    if (m_Product == nullptr)
        return;
    // The callbacks hold a weak reference because a purchase can finish after the panel is
    // destroyed. In that case the result is ignored here.
    const Engine::WeakRef<SpecialOfferPanel> self(this);
    // Tested ahead of CanAfford, so a product of this kind goes straight to Catalog::Purchase
    // without a check of the player's balance.
    if (m_Product->IsIAP())
    {
        Catalog::Purchase(m_Product,
                          [self](bool success, const QSDK::JSONNode& grants)
                          {
                              if (SpecialOfferPanel* panel = self.Get())
                                  panel->OnPurchaseComplete(success, grants);
                          });
        return;
    }
    if (m_Product->CanAfford())
    {
        SpecialOfferPurchase::Confirm(m_Product,
                                      [self](bool success, const QSDK::JSONNode& grants)
                                      {
                                          if (SpecialOfferPanel* panel = self.Get())
                                              panel->OnPurchaseCompletePremium(success, grants);
                                      });
        return;
    }
    // A shortage of any other currency ends here and the press has no effect; only the premium
    // currency has a popup that leads to a place to get more.
    if (!m_Product->CurrentCost().IsPremium())
        return;
    // The action only raises an event that links to the premium section. It captures nothing, so
    // it does not depend on this panel still existing.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowInsufficientCurrencyPopup(
            Currency::PREMIUM,
            [] { EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium)); }, true, nullptr);
}

void SpecialOfferPanel::OnPurchaseComplete(bool success, const QSDK::JSONNode& grants)
{
    if (!success || m_Product == nullptr)
        return;
    // Comes before both events, so their listeners run only after the sale has been reported.
    SpecialOfferPurchase::Report(m_OfferID, m_Product, grants);
    // The rewards presented here are taken from the grants the purchase returned, with the product
    // passed along as well.
    EventManager::Raise(
        GameEvents::GachaPresentationEvent(SpecialOfferPurchase::GrantedRewardList(grants, *m_Product), false,
                                           false, m_Product->ProductID().Bare(), ""));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

void SpecialOfferPanel::OnPurchaseCompletePremium(bool success, const QSDK::JSONNode& grants)
{
    if (!success || m_Product == nullptr)
        return;
    SpecialOfferPurchase::Report(m_OfferID, m_Product, grants);
    // Here the presented rewards are worked out from the product alone. The grants still go to
    // Report, as in OnPurchaseComplete.
    EventManager::Raise(GameEvents::GachaPresentationEvent(SpecialOfferPurchase::PremiumRewardList(*m_Product),
                                                           false, false, m_Product->ProductID().Bare(), ""));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

void SpecialOfferPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SpecialOfferPanel>("SpecialOfferPanel")
        .Field("m_OfferScreen", &SpecialOfferPanel::m_OfferScreen)
        .Field("m_EventOfferScreen", &SpecialOfferPanel::m_EventOfferScreen)
        .Field("m_NameLabel", &SpecialOfferPanel::m_NameLabel)
        .Field("m_DescLabel", &SpecialOfferPanel::m_DescLabel)
        .Field("m_PriceTag", &SpecialOfferPanel::m_PriceTag)
        .Field("m_CustomBGImage", &SpecialOfferPanel::m_CustomBGImage)
        .Field("m_RewardList", &SpecialOfferPanel::m_RewardList)
        .Field("m_RewardPrefab", &SpecialOfferPanel::m_RewardPrefab)
        .Field("m_TimerBanner", &SpecialOfferPanel::m_TimerBanner)
        .Field("m_TimerLabel", &SpecialOfferPanel::m_TimerLabel)
        .Field("m_UIGradient", &SpecialOfferPanel::m_UIGradient)
        .Field("m_PanelButton", &SpecialOfferPanel::m_PanelButton)
        .Field("m_InfoButton", &SpecialOfferPanel::m_InfoButton)
        .Field("m_SaleMedallion", &SpecialOfferPanel::m_SaleMedallion)
        .Field("m_CatalogAssetLookup", &SpecialOfferPanel::m_CatalogAssetLookup);
    // Only these two handlers are registered under names for UI events. The purchase callbacks are
    // reached solely from the lambdas in OnBuyPressed.
    Engine::UI::EventMethodRegistry::Register<SpecialOfferPanel>("OnBuyPressed", &SpecialOfferPanel::OnBuyPressed);
    Engine::UI::EventMethodRegistry::Register<SpecialOfferPanel>("OnInfoButtonPressed",
                                                                 &SpecialOfferPanel::OnInfoButtonPressed);
}
