/*
 * Presents a drop-card product for sale, with its amounts worked out from the card's tuning.
 * Initialize looks the product up, chooses between the first-purchase and the repeat-purchase
 * presentation, and writes the texts; OnBuyPressed then hands the same product to the offer popup.
 * m_Product links the two, so the popup opens only after an Initialize that found its product.
 */
#include "economy/DropCardPanel.h"

#include "core/Currency.h"
#include "economy/DropCardActivePanel.h"
#include "economy/GoldDropManager.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/PriceTag.h"
#include "store/ProductID.h"
#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIGradient.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// An amount that is missing or no number counts as 0, so a tuning without a repeat boost simply
// adds nothing.
double Premium(const QSDK::JSONNode& tuning, const char* key)
{
    const QSDK::JSONNode amount = tuning.Get({key, Currency::PREMIUM});
    return amount.IsNumber() ? amount.GetDouble() : 0.0;
}

std::string Formatted(const std::string& id, const BigNumber& amount)
{
    std::string text = LocalizationManager::Get(id);
    // Only the first "{0}" is replaced, and 3 is its length: "{0} per day" with 50 becomes "50 per
    // day". A text without the slot comes back unchanged.
    if (const std::size_t slot = text.find("{0}"); slot != std::string::npos)
        text.replace(slot, 3, amount.ToString(false, false, false));
    return text;
}

// The tuning's localization id when it names one, else the default id.
std::string Header(const QSDK::JSONNode& tuning, const char* key, const char* fallback)
{
    // An empty text counts as no name, so it falls back to the default id too.
    const QSDK::JSONNode named = tuning.Get(key);
    return LocalizationManager::Get(named.IsString() && !named.GetString().empty() ? named.GetString()
                                                                                   : std::string(fallback));
}
} // namespace

void DropCardPanel::Initialize(const std::string& productID)
{
    m_ProductID = productID;
    m_Product = Catalog::GetProduct(ProductID(productID));
    // The keys are set before the product is checked, so both registers carry this id even when
    // the catalog does not know it.
    if (UIRegister* reg = m_UIRegister.Get())
        reg->SetDynamicKeys({AnimationKey(productID)});
    if (UIRegister* reg = m_InfoUIRegister.Get())
        reg->SetDynamicKeys({AnimationKey(productID)});
    // Everything below reads the product. m_Product stays null here, which also keeps OnBuyPressed
    // from opening the popup.
    if (m_Product == nullptr)
    {
        Engine::Debug::LogWarning("DropCardPanel: no product \"" + productID +
                                  "\" in the catalog; the panel is empty");
        return;
    }
    const QSDK::JSONNode tuning = GoldDropManager::GetGoldDropTuning(m_Product->ItemID());
    SetText(m_NameLabel, m_Product->Name());
    if (PriceTag* tag = m_PriceTag.Get())
        tag->SetProduct(m_Product);
    double instant = Premium(tuning, "InstantCurrency");
    const double perDay = Premium(tuning, "IntervalCurrency");
    const QSDK::JSONNode dropsNode = tuning.Get("Drops");
    const double drops = dropsNode.IsNumber() ? dropsNode.GetDouble() : 0.0;
    // Hidden by default and shown again only for a repeat purchase, so a panel that is initialized
    // twice does not keep an old struck amount.
    if (Engine::GameObject* struck = m_DiscountedAmount.Get())
        struck->SetActive(false);
    std::string header;
    // Owning any active card selects the repeat offer. With 500 at once, a boost of 250 and 50 a
    // day for 30 drops, the struck amount is 500, the actual one 750 and the total 2250; without
    // an active card they are 500 and 2000, with nothing struck.
    if (!GoldDropManager::GetActiveGoldIds().empty())
    {
        header = Header(tuning, PANEL_HEADER_2, DROP_CARD_PANEL_HEADER);
        if (Engine::GameObject* struck = m_DiscountedAmount.Get())
            struck->SetActive(true);
        // Has to be written before the boost is added, as it shows the amount without it.
        SetText(m_DiscountedAmountText, BigNumber(instant).ToString(false, false, false));
        instant += Premium(tuning, "RepeatInstantBoost");
    }
    else
        header = Header(tuning, PANEL_HEADER_1, GREAT_DEAL);
    SetText(m_TimerText, header);
    instantReward = BigNumber(instant);
    instantIntervalReward = BigNumber(perDay);
    SetText(m_CalenderDayText, Formatted("PER_DAY", BigNumber(perDay)));
    SetText(m_ActualAmountText, Formatted("DROP_CARD_BONUS", instantReward));
    SetText(m_TotalText, Formatted("DROP_CARD_TOTAL", BigNumber(instant + perDay * drops)));
    // Uses the same colour rules as the owned card's panel, so a card looks alike before and after
    // purchase when both have the same defaults.
    DropCardActivePanel::ApplyBackingColours(m_BackingGradient.Get(), tuning, m_DefaultBackingColors);
}

void DropCardPanel::OnBuyPressed()
{
    // Shown on the layer its id belongs to: the store is a full screen, so its popups sit on the
    // layer above it, as the store entries' popups do.
    if (ScreenIDObject* popup = m_OfferPopup.Get(); popup != nullptr && m_Product != nullptr)
        popup->Show({m_Product});
}

void DropCardPanel::RegisterType()
{
    // The field texts are matched to the members by hand, so a renamed member needs its text
    // looked at as well.
    Engine::ComponentRegistry::RegisterComponent<DropCardPanel>("DropCardPanel")
        .Field("m_OfferPopup", &DropCardPanel::m_OfferPopup)
        .Field("m_UIRegister", &DropCardPanel::m_UIRegister)
        .Field("m_InfoUIRegister", &DropCardPanel::m_InfoUIRegister)
        .Field("m_NameLabel", &DropCardPanel::m_NameLabel)
        .Field("m_PriceTag", &DropCardPanel::m_PriceTag)
        .Field("m_TimerText", &DropCardPanel::m_TimerText)
        .Field("m_DiscountedAmount", &DropCardPanel::m_DiscountedAmount)
        .Field("m_DiscountedAmountText", &DropCardPanel::m_DiscountedAmountText)
        .Field("m_ActualAmountText", &DropCardPanel::m_ActualAmountText)
        .Field("m_CalenderDayText", &DropCardPanel::m_CalenderDayText)
        .Field("m_TotalText", &DropCardPanel::m_TotalText)
        .Field("m_BackingGradient", &DropCardPanel::m_BackingGradient)
        .Field("m_DefaultBackingColors", &DropCardPanel::m_DefaultBackingColors);
    // The button's method is registered by name apart from the fields, so renaming OnBuyPressed
    // touches both the text and the pointer.
    Engine::UI::EventMethodRegistry::Register<DropCardPanel>("OnBuyPressed", &DropCardPanel::OnBuyPressed);
}
