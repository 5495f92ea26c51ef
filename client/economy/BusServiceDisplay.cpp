/*
 * Offers the player a bus of customers and settles the offer once, by a token claim, a premium
 * claim, another claim or a cancel. OnPush asks the script how many customers are coming and
 * closes the popup if there are none. OnClaim and OnPremiumClaim both go through Claim, which
 * sends the script command and returns the number granted, and then announce the result on the
 * event bus. m_Answered is the shared state: it is cleared at each push, and once set it stops a
 * further OnClaim and keeps OnCancel from scheduling another bus.
 */
#include "economy/BusServiceDisplay.h"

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
#include "tuning/MapsTuning.h"
#include "ui/LocalizationManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>
#include <sstream>

namespace
{
// Ownership comes back through the second argument; the returned product id is not needed.
// Starting at false means an argument left unwritten counts as not owned.
bool OwnsAdPass()
{
    bool owned = false;
    AssistantsManager::GetAssistantProductID(AssistantsManager::AD_PASS, owned);
    return owned;
}

// Used only for the analytics report of a token claim. A missing or non-numeric price is reported
// as 0, and a fraction is cut off.
int TokenPrice()
{
    const QSDK::JSONNode tokens =
        GameManager::GetTuning("game").Get({"vid_mult_token_cost", VideoAdPopupBase::AD_TOKEN});
    return tokens.IsNumber() ? static_cast<int>(tokens.GetDouble()) : 0;
}
} // namespace

// Leaves {0} in place for the amount to be filled in later. Without a customer prefix the format
// is just " +{0}".
std::string BusServiceDisplay::RewardTextFormat() const
{
    const auto& prefixes = Currency::PREFIXES();
    const auto found = prefixes.find(Currency::CUSTOMERS);
    return (found != prefixes.end() ? found->second : std::string()) + " +{0}";
}

void BusServiceDisplay::SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text) const
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void BusServiceDisplay::OnInitialize()
{
    const QSDK::JSONNode factor = GameManager::GetTuning("maps").Get(
        {MapsTuning::CurrentMapTuningID(), MapTuningKey(), "customer_earnings_multiplier"});
    // Stream output drops trailing zeros, so a factor of 2 reads "2" and 1.5 reads "1.5", where
    // std::to_string would give "2.000000". A missing factor shows as 1.
    std::ostringstream number;
    number << (factor.IsNumber() ? static_cast<float>(factor.GetDouble()) : 1.0f);
    std::string banner = LocalizationManager::Get("BUS_SERVICE_POPUP_BANNER");
    for (std::size_t at = banner.find("{0}"); at != std::string::npos; at = banner.find("{0}", at))
    {
        banner.replace(at, 3, number.str());
        // Moves past the inserted number, so the search never rescans its own output. With factor
        // 2, "x{0}" is matched at position 1, becomes "x2", and the search goes on from position
        // 2.
        at += number.str().size();
    }
    SetText(m_BannerText, banner);
    SetText(m_CollectText, LocalizationManager::Get(CollectStringKey()));
}

void BusServiceDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_Answered = false;
    const QSDK::Param amount = QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_NEXT_BUS_CUSTOMER_AMOUNT));
    const bool number = amount.GetParamType() == QSDK::ParamType::Long ||
                        amount.GetParamType() == QSDK::ParamType::Double;
    // Only whole customers count: 12.7 becomes 12, while 0.6 becomes 0 and closes the popup. The
    // negated test below also catches NaN, which a plain "<= 0" would let through.
    const double customers = number ? std::floor(amount.GetDouble()) : 0.0;
    if (!(customers > 0.0))
    {
        Engine::Debug::LogWarning("BusServiceDisplay: \"GetNextBusCustomerAmount\" answered " + amount.ToString() +
                                  "; the bus brings no one and the popup closes");
        // Marks the visit as settled, so a cancel before the delayed close neither raises the
        // availability event nor asks the script to schedule a bus.
        m_Answered = true;
        StartCoroutine(CloseWhenPushed());
        return;
    }
    // Set ahead of the base class's push and the reward text, so that anything they read from it
    // belongs to this bus and not to the previous one.
    m_BaseRewardAmount = customers;
    VideoAdPopupBase::OnPush(screenInitInfo);
    SetText(m_RewardText, GetRewardText());
    if (Engine::GameObject* box = m_PremiumBox.Get())
        box->SetActive(HasPremiumReward());
    if (m_PremiumCost.has_value())
        SetText(m_PremiumPrice, Currency::PREFIXES().at(Currency::PREMIUM) +
                                    std::to_string(static_cast<long long>(m_PremiumCost->GetValue(Currency::PREMIUM))));
}

Engine::Coroutine BusServiceDisplay::CloseWhenPushed()
{
    // The popup may be destroyed while this waits. The weak reference lets the wait end in that
    // case as well, and the check after it keeps Close from running on a dead object.
    const Engine::WeakRef<BusServiceDisplay> self = this;
    co_await Engine::WaitUntil{[self] { return self.Get() == nullptr || self->IsPushed(); }};
    if (self.Get() != nullptr)
        Close();
}

// Returns the customers granted, or 0 with a logged reason when the claim is refused. An answer is
// refused if it is null, has "success" set to false or carries no numeric "CustomerAmount". A
// missing "success" is accepted, so an answer holding only a "CustomerAmount" of 30 gives 30.
int BusServiceDisplay::Claim(bool use_tokens, bool use_premium)
{
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_CLAIM_BUS_SERVICE), QSDK::Param(use_tokens),
                                       QSDK::Param(use_premium))
            .GetJSONNode();
    const QSDK::JSONNode amount = answer != nullptr ? answer.Get("CustomerAmount") : QSDK::JSONNode();
    const bool refused = answer == nullptr || (answer.Get("success").IsBool() && !answer.Get("success").GetBool());
    if (refused || !amount.IsNumber())
    {
        const std::string why = answer != nullptr && answer.Get("Reason").IsString()
                                    ? answer.Get("Reason").GetString()
                                    : std::string("no customer amount in the answer");
        Engine::Debug::LogWarning("BusServiceDisplay: the bus claim was refused (" + why +
                                  "); the bus leaves empty");
        return 0;
    }
    return static_cast<int>(amount.GetDouble());
}

void BusServiceDisplay::OnClaim(bool use_tokens)
{
    VideoAdPopupBase::OnClaim(false);
    if (m_Answered)
        return;
    // Set before the command and the events, so a handler that leads back here cannot claim twice,
    // and a later cancel does not schedule another bus.
    m_Answered = true;
    const int customers = Claim(use_tokens, false);
    if (customers > 0)
        EventManager::Raise(GameEvents::BusServiceClaimedEvent(customers));
    if (use_tokens)
    {
        EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
        // Read after the claim command, so the event carries the balance as it stands once the
        // script has answered.
        EventManager::Raise(GameEvents::AdPassTokenUpdated(Currency::GetCurrency(AD_TOKEN)));
        ProductionRateData::RefreshAndBroadcast();
        AnalyticsManager::ClaimBusServiceAdTokens(AdPlacement(), 1.0, static_cast<int>(m_FinalRewardAmount),
                                                  TokenPrice());
        return;
    }
    ProductionRateData::RefreshAndBroadcast();
    AnalyticsManager::NonCurrencyRewardedVideoComplete(AdPlacement(), "customers",
                                                       static_cast<int>(m_FinalRewardAmount), OwnsAdPass());
    AnalyticsManager::OnAdvertisementAttempt(AdPlacement());
    EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
}

void BusServiceDisplay::OnPremiumClaim()
{
    if (!TakePremiumClaim(m_Answered))
        return;
    const int customers = Claim(false, true);
    ProductionRateData::RefreshAndBroadcast();
    if (customers > 0)
        EventManager::Raise(GameEvents::BusServiceClaimedEvent(customers));
    EventManager::Raise(GameEvents::PremiumUpdated(Currency::GetCurrency(Currency::PREMIUM)));
    EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
    AnalyticsManager::ClaimBusServicePremium(m_PremiumRewardMultiplier, static_cast<int>(m_FinalRewardAmount),
                                             static_cast<int>(m_PremiumCost->GetValue(Currency::PREMIUM)));
}

void BusServiceDisplay::OnCancel()
{
    // Only an unanswered offer is declined here; after a claim, closing just runs the base class's
    // cancel.
    if (!m_Answered)
    {
        m_Answered = true;
        EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_SCHEDULE_NEXT_BUS));
    }
    VideoAdPopupBase::OnCancel();
}

void BusServiceDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<BusServiceDisplay>("BusServiceDisplay"))
        .Field("m_StoreID", &BusServiceDisplay::m_StoreID)
        .Field("m_AdPassIAP", &BusServiceDisplay::m_AdPassIAP)
        .Field("m_BannerText", &BusServiceDisplay::m_BannerText)
        .Field("m_RewardText", &BusServiceDisplay::m_RewardText)
        .Field("m_CollectText", &BusServiceDisplay::m_CollectText)
        .Field("m_PremiumPrice", &BusServiceDisplay::m_PremiumPrice)
        .Field("m_PremiumBox", &BusServiceDisplay::m_PremiumBox);
    Engine::UI::EventMethodRegistry::Register<BusServiceDisplay>("OnWatchAd", &BusServiceDisplay::OnWatchAd);
    Engine::UI::EventMethodRegistry::Register<BusServiceDisplay>("OnPremiumClaim",
                                                                 &BusServiceDisplay::OnPremiumClaim);
    Engine::UI::EventMethodRegistry::Register<BusServiceDisplay>("OnCancel", &BusServiceDisplay::OnCancel);
}
