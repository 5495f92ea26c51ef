/*
 * Turns a cost and the player's balance into the plain price button, the direct conversion button
 * or the indirect one. Both Initialize overloads go through Take, which stores the inputs and
 * calls InternalInit; while the component is enabled, balance events call InternalInit again on
 * the stored values. A caller can hold those refreshes: they then collapse into one pending flag,
 * settled by the last release or by the next Take. The answer of CanAfford travels as an optional,
 * so that one pass need not ask twice.
 */
#include "store/PurchaseButton.h"

#include "core/Currency.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/EStoreSection.h"
#include "store/PriceText.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorObject.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace
{
// A section that is not an object, or one without the key, reads as off, so tuning without the
// conversion block leaves the feature off.
bool Switch(const QSDK::JSONNode& settings, const char* key)
{
    return settings.IsObject() && settings.HasKey(key) && settings.Get(key).GetBool();
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}
} // namespace

void PurchaseButton::Initialize(const Cost& cost, const std::optional<Cost>& conversionCost,
                                const std::string& overrideCostString,
                                const std::string& overrideDescriptionLabel)
{
    Take(cost, conversionCost, overrideCostString, overrideDescriptionLabel, std::nullopt);
}

void PurchaseButton::Initialize(const Cost& cost, const std::optional<Cost>& conversionCost,
                                const std::string& overrideCostString,
                                const std::string& overrideDescriptionLabel, bool affordable)
{
    Take(cost, conversionCost, overrideCostString, overrideDescriptionLabel, affordable);
}

void PurchaseButton::Take(const Cost& cost, const std::optional<Cost>& conversionCost,
                          const std::string& overrideCostString, const std::string& overrideDescriptionLabel,
                          std::optional<bool> affordable)
{
    if (m_BalanceRefreshPending)
    {
        // Cleared because the look taken below replaces the one the balance events asked for; left
        // set, it would make the last release look a second time.
        m_BalanceRefreshPending = false;
        // A look in the conversion form leaves the conversion labels' texts behind, which the new
        // look may not write again: that look is taken as the balance event would have taken it.
        if (m_Cost && m_ConversionTuningActive && m_ConversionCost && !m_OverrideCostString &&
            !m_OverrideDisabledState)
            InternalInit();
    }
    // Read at each Initialize, so changed switches take effect there and not at a balance event.
    const QSDK::JSONNode conversion = GameDocuments::GetTuning("game").Get("ConvertPremiumToRegular");
    m_ConversionTuningActive = Switch(conversion, "IsActive");
    m_ConversionTuningDirect = Switch(conversion, "IsDirect");
    m_Cost = cost;
    m_ConversionCost = conversionCost;
    // An empty text is stored as no value, because InternalInit and SetupButton test for presence,
    // not for content.
    m_OverrideCostString =
        overrideCostString.empty() ? std::nullopt : std::optional<std::string>(overrideCostString);
    if (!overrideDescriptionLabel.empty())
        SetText(m_DescriptionLabel, overrideDescriptionLabel);
    InternalInit(affordable);
}

void PurchaseButton::DisableButton(const std::string& overrideString)
{
    // Text and flag are stored as well as shown, so that a SetupButton run by a later balance
    // event still uses the override and stays non-interactive.
    m_OverrideCostString = overrideString;
    m_OverrideDisabledState = true;
    SetText(m_PriceLabel, overrideString);
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(false, false);
}

Engine::Color PurchaseButton::Color() const
{
    return ColorObject::ToColor(m_Cost && m_Cost->IsPremium() ? m_PremiumColor.Get() : m_RegularColor.Get());
}

// Asks CanAfford only when no answer is there yet and writes it into the caller's optional, so
// InternalInit and the SetupButton it calls share one answer. Without a cost the answer is no.
bool PurchaseButton::Affordable(std::optional<bool>& affordable) const
{
    if (!affordable)
        affordable = m_Cost && m_Cost->CanAfford();
    return *affordable;
}

void PurchaseButton::InternalInit()
{
    InternalInit(std::nullopt);
}

void PurchaseButton::InternalInit(std::optional<bool> affordable)
{
    // One true condition is enough for the plain button. Affordable stands after the tests of the
    // switch and the two costs, so CanAfford is not asked here when conversion is impossible
    // anyway. With the switch on, a conversion cost given, no override and a cash cost that
    // CanAfford denies, no condition holds and a conversion button shows.
    if (!m_ConversionTuningActive || !m_ConversionCost || !m_Cost || Affordable(affordable) ||
        m_OverrideCostString || m_OverrideDisabledState)
    {
        // Both conversion buttons are hidden first: a player who has since earned enough must not
        // keep seeing one of them.
        SetupDirectButton(false);
        SetupIndirectButton(false);
        SetupButton(affordable);
        return;
    }
    // The two calls get opposite values, so showing one form hides the other.
    SetupDirectButton(m_ConversionTuningDirect);
    SetupIndirectButton(!m_ConversionTuningDirect);
}

void PurchaseButton::SetupDirectButton(bool show)
{
    Engine::GameObject* button = m_DirectConversionButton.Get();
    if (button == nullptr)
        return;
    button->SetActive(show);
    if (!show)
        return;
    if (m_ConversionCost)
        SetText(m_DirectConversionPremiumLabel, PriceText::OfCost(*m_ConversionCost));
    if (m_Cost)
        SetText(m_DirectConversionRegularLabel, PriceText::OfCost(*m_Cost));
}

void PurchaseButton::SetupIndirectButton(bool show)
{
    Engine::GameObject* button = m_IndirectConversionButton.Get();
    if (button == nullptr)
        return;
    button->SetActive(show);
    if (show && m_Cost)
        SetText(m_IndirectConversionRegularLabel, PriceText::OfCost(*m_Cost));
}

void PurchaseButton::SetupButton()
{
    SetupButton(std::nullopt);
}

void PurchaseButton::SetupButton(std::optional<bool> affordable)
{
    if (Engine::UI::Image* filling = m_Filling.Get())
        filling->SetColor(Color());
    // The override wins over the cost; with neither, the label keeps its text.
    if (m_OverrideCostString)
        SetText(m_PriceLabel, PriceText::CutOverride(*m_OverrideCostString));
    else if (m_Cost)
        SetText(m_PriceLabel, PriceText::OfCost(*m_Cost));
    bool interactive = false;
    // A premium cost stays clickable even when it cannot be paid, so that the click reaches
    // OnPurchase and its way to the store. With too little of either currency, a premium cost
    // gives true and a cash cost false.
    if (!m_OverrideDisabledState && m_Cost)
        interactive = Affordable(affordable) || m_Cost->IsPremium();
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(interactive, false);
}

void PurchaseButton::OnPurchase()
{
    // Asked afresh at the click, because the balance can have changed since the button was last
    // drawn.
    if (m_Cost && m_Cost->CanAfford())
    {
        m_OnPurchase.Invoke();
        return;
    }
    // Persistent handlers replace the popup altogether; it is the fallback for a count of zero.
    if (m_OnCanNotAfford.GetPersistentEventCount() > 0)
    {
        m_OnCanNotAfford.Invoke();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowInsufficientCurrencyPopup(
            Currency::PREMIUM,
            [] { EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium)); }, false,
            nullptr);
}

void PurchaseButton::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void PurchaseButton::OnEnable()
{
    // The handles are kept because OnDisable removes the listeners through them; a disabled button
    // therefore misses balance events until it is looked at again.
    m_Handles.push_back(EventManager::AddListener(this, &PurchaseButton::OnCurrency));
    m_Handles.push_back(EventManager::AddListener(this, &PurchaseButton::OnPremium));
}

void PurchaseButton::OnDisable()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void PurchaseButton::HoldBalanceRefresh()
{
    // Holds are counted, so nested callers can each hold and release on their own.
    ++m_BalanceHolds;
}

void PurchaseButton::ReleaseBalanceRefresh()
{
    // The order of the tests matters. A release without a hold returns before the count is
    // lowered, so it cannot fall below zero; an inner release lowers it and returns; the last one
    // goes on only if an event came meanwhile. With two holds and one event, the first release
    // leaves 1 and the second reaches 0 and refreshes.
    if (m_BalanceHolds == 0 || --m_BalanceHolds > 0 || !m_BalanceRefreshPending)
        return;
    m_BalanceRefreshPending = false;
    if (m_Cost)
        InternalInit();
}

void PurchaseButton::OnCurrency(const GameEvents::CurrencyUpdated&)
{
    // Before the first Initialize there is no cost to draw.
    if (!m_Cost)
        return;
    if (m_BalanceHolds > 0)
        m_BalanceRefreshPending = true;
    else
        InternalInit();
}

void PurchaseButton::OnPremium(const GameEvents::PremiumUpdated&)
{
    if (!m_Cost)
        return;
    // Both balance events set the same flag, so a purchase that changes both currencies under a
    // hold still leads to one refresh.
    if (m_BalanceHolds > 0)
        m_BalanceRefreshPending = true;
    else
        InternalInit();
}

void PurchaseButton::RegisterType()
{
    // The strings are what the registry knows the fields by; renaming a C++ member does not change
    // them.
    Engine::ComponentRegistry::RegisterComponent<PurchaseButton>("PurchaseButton")
        .Field("m_RegularColor", &PurchaseButton::m_RegularColor)
        .Field("m_PremiumColor", &PurchaseButton::m_PremiumColor)
        .Field("m_Button", &PurchaseButton::m_Button)
        .Field("m_Filling", &PurchaseButton::m_Filling)
        .Field("m_PriceLabel", &PurchaseButton::m_PriceLabel)
        .Field("m_DescriptionLabel", &PurchaseButton::m_DescriptionLabel)
        .Field("m_OnPurchase", &PurchaseButton::m_OnPurchase)
        .Field("m_OnCanNotAfford", &PurchaseButton::m_OnCanNotAfford)
        .Field("m_DirectConversionButton", &PurchaseButton::m_DirectConversionButton)
        .Field("m_DirectConversionRegularLabel", &PurchaseButton::m_DirectConversionRegularLabel)
        .Field("m_DirectConversionPremiumLabel", &PurchaseButton::m_DirectConversionPremiumLabel)
        .Field("m_IndirectConversionButton", &PurchaseButton::m_IndirectConversionButton)
        .Field("m_IndirectConversionRegularLabel", &PurchaseButton::m_IndirectConversionRegularLabel);
    Engine::UI::EventMethodRegistry::Register<PurchaseButton>("OnPurchase", &PurchaseButton::OnPurchase);
    Engine::UI::EventMethodRegistry::Register<PurchaseButton>("OnGoToStore", &PurchaseButton::OnGoToStore);
}
