/*
 * Prices two premium-for-cash offers when pushed, then settles the chosen one. Both buttons meet
 * in Choose, which reads the amounts and the upgrade's ids that OnPush stored. An offer the player
 * can't pay only sets a flag and closes; the popping-out step sees the flag and shows the next
 * popup. A payable offer goes through a backend check and a backend command, and the answer
 * decides whether rewards and analytics follow.
 */
#include "store/MoreCash.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "core/Currency.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/EStoreSection.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>
#include <cstdint>

namespace
{
// A whole number, rounded down, with grouped thousands ("N0").
std::string Whole(double value)
{
    // Floored before formatting, so a label doesn't promise more than the amount holds: 1999.9
    // reads as 1999, with its thousands grouped.
    return NumberFormat::ToFixed(std::floor(value), 0, true);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// Missing settings or a missing key give 0, not 1, so the great deal's amounts then come out as 0.
double Multiplier(const QSDK::JSONNode& settings, const char* key)
{
    return settings.IsObject() && settings.HasKey(key) ? settings.Get(key).GetDouble() : 0.0;
}

std::int64_t Floor(double value)
{
    return static_cast<std::int64_t>(std::floor(value));
}
} // namespace

void MoreCash::OnPush(const ScreenInitInfo& screenInitInfo)
{
    if (screenInitInfo.size() < 2)
        return;
    // The reader returns a pointer to the stored value, so the upgrade arrives as a pointer to a
    // pointer. The outer one is null when the value is of another kind, the inner one when the
    // upgrade itself is null; both are checked before use.
    const auto* upgradeValue = ScreenInitInfoReader::As<MapsTuning::Upgrade*>(screenInitInfo[0]);
    const auto* indexValue = ScreenInitInfoReader::As<int>(screenInitInfo[1]);
    if (upgradeValue == nullptr || *upgradeValue == nullptr || indexValue == nullptr)
    {
        Engine::Debug::LogError("MoreCash: pushed without a station upgrade and a station index; no offer");
        return;
    }
    const MapsTuning::Upgrade& upgrade = **upgradeValue;
    m_StationID = upgrade.GetStation().StationID();
    m_UpgradeID = upgrade.UpgradeID();
    m_StationIndex = *indexValue;

    const Cost cash = upgrade.GetCost(m_StationIndex);
    // An upgrade without a conversion price counts as costing 0 premium.
    const Cost premium = upgrade.GetConversionCost(m_StationIndex).value_or(Cost(Currency::PREMIUM, 0.0));
    const QSDK::JSONNode settings = GameDocuments::GetTuning("game").Get("ConvertPremiumToRegular");
    m_DiscountMultiplier = Multiplier(settings, "DiscountMultiplier");
    m_GreatDealMultiplier = Multiplier(settings, "GreatDealMultiplier");
    // With a price of 1000 cash, a conversion price of 20, a deal multiplier of 5 and a discount
    // multiplier of 0.8, just enough gives 1000 cash for 20 premium. The great deal gives 1000 * 5
    // = 5000 cash for 20 * 5 * 0.8 = 80 premium. The discount multiplier is the share still paid,
    // not the share taken off.
    const double R = cash.GetTotalValue();
    const double P = premium.GetTotalValue();
    const double G = m_GreatDealMultiplier;
    const double D = m_DiscountMultiplier;
    m_JustEnoughCash = cash;
    m_JustEnoughPremium = premium;
    m_GreatDealCash = Cost(Currency::REGULAR, R * G);
    m_GreatDealPremium = Cost(Currency::PREMIUM, P * G * D);

    const auto& prefixes = Currency::PREFIXES();
    const auto found = prefixes.find(Currency::PREMIUM);
    const std::string prefix = found != prefixes.end()
                                   ? StringExtension::FormatSafe(found->second, Currency::PREMIUM)
                                   : std::string();
    SetText(m_justEnoughCashLabel, Whole(R));
    SetText(m_greatDealCashLabel, Whole(R * G));
    SetText(m_justEnoughCostLabel, Whole(P) + " " + prefix);
    // The premium before the discount, 100 in the example above, shown beside the discounted 80;
    // only the latter carries the currency prefix.
    SetText(m_greatDealCostLabel, Whole(P * G));
    SetText(m_greatDealCostWithDiscountLabel, Whole(P * G * D) + " " + prefix);
    SetText(m_greatDealMultiplierLabel, "x" + StringExtension::ToText(G));
    AnalyticsManager::OnShowMoreCashScreen(Floor(R), Floor(P), Floor(R * G), Floor(P * G * D));
}

void MoreCash::OnJustEnoughClicked()
{
    Choose(false);
}

void MoreCash::OnGreatDealClicked()
{
    Choose(true);
}

void MoreCash::Choose(bool greatDeal)
{
    const std::optional<Cost>& cash = greatDeal ? m_GreatDealCash : m_JustEnoughCash;
    const std::optional<Cost>& premium = greatDeal ? m_GreatDealPremium : m_JustEnoughPremium;
    // The offers stay empty until a push with valid init info, so a click before that just closes
    // the popup.
    if (!cash || !premium)
    {
        Close();
        return;
    }
    if (!premium->CanAfford())
    {
        // Set before closing, because OnPopOut reads it to decide whether the
        // insufficient-currency popup follows.
        m_GoToPremiumStore = true;
        Close();
        return;
    }
    // The backend is told which upgrade and which offer, not the amounts shown here. A refusal
    // skips the conversion and falls through to closing.
    if (QSDK::Plugin::CallQSDKFunction(CAN_CONVERT, m_StationID, m_StationIndex, m_UpgradeID, greatDeal)
            .GetBool())
    {
        const QSDK::JSONNode answer =
            QSDK::Plugin::CallQSDKFunction(CONVERT, m_StationID, m_StationIndex, m_UpgradeID, greatDeal)
                .GetJSONNode();
        // Each level is tested before it is read, so a null answer, a non-object or one without
        // "CurrencyData" all become a null node and take the warning branch.
        const QSDK::JSONNode currencies =
            answer != nullptr && answer.IsObject() && answer.HasKey("CurrencyData")
                ? answer.Get({"CurrencyData", "Currencies"})
                : QSDK::JSONNode();
        if (currencies != nullptr && currencies.IsObject())
        {
            Currency::RaiseCurrencyEvents(currencies);
            EventManager::Raise(GameEvents::ShowRewardsEvent(
                std::unordered_map<std::string, double>{{Currency::REGULAR, cash->GetTotalValue()}}, true));
            // The first argument is true for the just-enough offer, hence the negation.
            AnalyticsManager::OnBuyMoreCash(!greatDeal, *cash, *premium);
        }
        else
        {
            Engine::Debug::LogWarning("MoreCash: the conversion of " + m_StationID + " " + m_UpgradeID +
                                      " answered no currencies; nothing is shown");
        }
    }
    Close();
}

void MoreCash::OnPopOut()
{
    ScreenBase::OnPopOut();
    if (!m_GoToPremiumStore)
        return;
    // Reset before the popup is shown, so a later pop of this screen doesn't show it again.
    m_GoToPremiumStore = false;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowInsufficientCurrencyPopup(Currency::PREMIUM, &MoreCash::OnGoToStore, false, nullptr);
}

void MoreCash::OnGoToStore()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        if (ScreenBase* active = screens->ActiveScreen())
            active->Close();
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void MoreCash::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<MoreCash>("MoreCash"))
        .Field("m_justEnoughCashLabel", &MoreCash::m_justEnoughCashLabel)
        .Field("m_greatDealCashLabel", &MoreCash::m_greatDealCashLabel)
        .Field("m_justEnoughCostLabel", &MoreCash::m_justEnoughCostLabel)
        .Field("m_greatDealCostLabel", &MoreCash::m_greatDealCostLabel)
        .Field("m_greatDealCostWithDiscountLabel", &MoreCash::m_greatDealCostWithDiscountLabel)
        .Field("m_greatDealMultiplierLabel", &MoreCash::m_greatDealMultiplierLabel);
    Engine::UI::EventMethodRegistry::Register<MoreCash>("OnJustEnoughClicked",
                                                        &MoreCash::OnJustEnoughClicked);
    Engine::UI::EventMethodRegistry::Register<MoreCash>("OnGreatDealClicked", &MoreCash::OnGreatDealClicked);
    Engine::UI::EventMethodRegistry::Register<MoreCash>("Close", &MoreCash::Close);
}
