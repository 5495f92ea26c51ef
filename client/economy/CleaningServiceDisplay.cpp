/*
 * Presents the cleaning offer and turns the player's answer into one SDK command. OnPush resets
 * the answer flag and fills the labels; OnClaim, OnPremiumClaim and OnCancel then share that flag,
 * so one of them acts per presentation. After its command each path raises the refresh event, on
 * which CleaningServiceListener asks the SDK for the time left. The command therefore has to come
 * before the event.
 */
#include "economy/CleaningServiceDisplay.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "economy/AssistantsManager.h"
#include "economy/ProductionRateData.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/AdManager.h"
#include "ui/LocalizationManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>

std::string CleaningServiceDisplay::RewardTextFormat() const
{
    return "{0} " + LocalizationManager::Get("MINUTES");
}

void CleaningServiceDisplay::SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text) const
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// Converts the base amount in place, so it must run once per loaded amount: 600 becomes 10, and a
// second run would make that a sixth of a minute.
void CleaningServiceDisplay::OnInitialize()
{
    // The tuning gives seconds; the popup shows minutes.
    m_BaseRewardAmount /= 60.0;
    SetText(m_CollectText, LocalizationManager::Get(CollectStringKey()));
}

void CleaningServiceDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // A popup pushed again still holds the last answer; left set, the flag would make OnClaim and
    // OnCancel return before sending anything.
    m_Answered = false;
    VideoAdPopupBase::OnPush(screenInitInfo);
    SetText(m_RewardText, GetRewardText());
    if (Engine::GameObject* box = m_PremiumBox.Get())
        box->SetActive(HasPremiumReward());
    // Without a premium cost the price label keeps its text.
    if (m_PremiumCost.has_value())
        SetText(m_PremiumPrice,
                Currency::PREFIXES().at(Currency::PREMIUM) +
                    std::to_string(static_cast<long long>(m_PremiumCost->GetValue(Currency::PREMIUM))));
}

bool CleaningServiceDisplay::Start(bool use_tokens, bool use_premium)
{
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_START_CLEANING_SERVICE), QSDK::Param(use_tokens),
                                       QSDK::Param(use_premium))
            .GetJSONNode();
    // Only a null answer or a boolean "success" of false counts as a refusal; an answer with no
    // "success" field is taken as accepted.
    if (answer != nullptr && !(answer.Get("success").IsBool() && !answer.Get("success").GetBool()))
        return true;
    const std::string why = answer != nullptr && answer.Get("Reason").IsString() ? answer.Get("Reason").GetString()
                                                                                  : std::string("no answer");
    Engine::Debug::LogWarning("CleaningServiceDisplay: the cleaning service was not started (" + why + ")");
    return false;
}

void CleaningServiceDisplay::OnClaim(bool use_tokens)
{
    VideoAdPopupBase::OnClaim(false);
    // The base step above runs on every press, but the command and the analytics go out for the
    // first one only.
    if (m_Answered)
        return;
    m_Answered = true;
    // Whole minutes for the analytics: 7.5 becomes 7, which the video report below sends as 420
    // seconds.
    const int minutes = static_cast<int>(m_FinalRewardAmount);
    if (use_tokens)
    {
        Start(true, false);
        // The balance is read here, after Start, so that listeners get the amount left once the
        // tokens are spent.
        EventManager::Raise(GameEvents::AdPassTokenUpdated(Currency::GetCurrency(AD_TOKEN)));
        EventManager::Raise(GameEvents::RefreshCleaningServiceStateEvent());
        ProductionRateData::RefreshAndBroadcast();
        const QSDK::JSONNode tokens = GameManager::GetTuning("game").Get({"vid_mult_token_cost", AD_TOKEN});
        // A token cost that is missing from the tuning or is not a number is reported as 0.
        AnalyticsManager::ClaimCleaningServiceAdTokens(AdPlacement(), 1.0, minutes,
                                                       tokens.IsNumber() ? static_cast<int>(tokens.GetDouble()) : 0);
        return;
    }
    // In server callback mode no start command is sent from here and the HUD is not refreshed; the
    // video is still reported below.
    if (!AdManager::m_UseServerCallback)
    {
        Start(false, false);
        EventManager::Raise(GameEvents::RefreshCleaningServiceStateEvent());
        ProductionRateData::RefreshAndBroadcast();
    }
    bool ownsAdPass = false;
    // Called for the ownership flag it fills in; the product ID it returns is not needed.
    AssistantsManager::GetAssistantProductID(AssistantsManager::AD_PASS, ownsAdPass);
    AnalyticsManager::NonCurrencyRewardedVideoComplete(AdPlacement(), "duration_seconds", minutes * 60, ownsAdPass);
    AnalyticsManager::OnAdvertisementAttempt(AdPlacement());
}

void CleaningServiceDisplay::OnPremiumClaim()
{
    // A false result ends the press before any command, event or analytics goes out.
    if (!TakePremiumClaim(m_Answered))
        return;
    Start(false, true);
    EventManager::Raise(GameEvents::PremiumUpdated(Currency::GetCurrency(Currency::PREMIUM)));
    EventManager::Raise(GameEvents::RefreshCleaningServiceStateEvent());
    ProductionRateData::RefreshAndBroadcast();
    AnalyticsManager::ClaimCleaningServicePremium(m_PremiumRewardMultiplier, static_cast<int>(m_FinalRewardAmount),
                                                  static_cast<int>(m_PremiumCost->GetValue(Currency::PREMIUM)));
}

void CleaningServiceDisplay::OnCancel()
{
    VideoAdPopupBase::OnCancel();
    // Closing after a claim must not start the cooldown, as the service has just been bought or
    // earned.
    if (m_Answered)
        return;
    m_Answered = true;
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_START_CLEANING_SERVICE_COOLDOWN));
    // Raised after the command, so the listener's refresh already finds the cooldown running.
    EventManager::Raise(GameEvents::RefreshCleaningServiceStateEvent());
}

void CleaningServiceDisplay::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<CleaningServiceDisplay>("CleaningServiceDisplay"))
        .Field("m_StoreID", &CleaningServiceDisplay::m_StoreID)
        .Field("m_AdPassIAP", &CleaningServiceDisplay::m_AdPassIAP)
        .Field("m_RewardText", &CleaningServiceDisplay::m_RewardText)
        .Field("m_CollectText", &CleaningServiceDisplay::m_CollectText)
        .Field("m_PremiumPrice", &CleaningServiceDisplay::m_PremiumPrice)
        .Field("m_PremiumBox", &CleaningServiceDisplay::m_PremiumBox);
    // The button methods are registered by name, OnWatchAd being inherited from the popup base, so
    // renaming one of these strings breaks the buttons that refer to it.
    Engine::UI::EventMethodRegistry::Register<CleaningServiceDisplay>("OnWatchAd",
                                                                      &CleaningServiceDisplay::OnWatchAd);
    Engine::UI::EventMethodRegistry::Register<CleaningServiceDisplay>("OnPremiumClaim",
                                                                      &CleaningServiceDisplay::OnPremiumClaim);
    Engine::UI::EventMethodRegistry::Register<CleaningServiceDisplay>("OnCancel",
                                                                      &CleaningServiceDisplay::OnCancel);
}
