/*
 * Runs the popup that offers a waiting VIP's reward, to be claimed by video, token or premium
 * currency, or declined. OnPush asks the QSDK plugin for the amount and lets the base set up the
 * screen; a claim then sends its command, shows the reward if granted and ends the visit through
 * SimManager. m_HasClaimed marks the visit as settled: after that the claim buttons only close the
 * popup, and cancelling sends no command.
 */
#include "ui/VIPScreen.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "store/AdManager.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

// With a prefix of "$" for "Regular" the result is "${0}"; with no entry it is "{0}", the bare
// amount.
std::string VIPScreen::RewardTextFormat() const
{
    const auto& prefixes = Currency::PREFIXES();
    const auto found = prefixes.find("Regular");
    return (found != prefixes.end() ? found->second : std::string()) + "{0}";
}

void VIPScreen::OnPush(const ScreenInitInfo& screenInitInfo)
{
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr || !sim->IsVipReady())
    {
        // The visit this popup was opened for has ended (or none was waiting): nothing to offer or
        // to decline.
        Engine::Debug::Log("The VIP popup opened with no VIP waiting; it closes");
        // Nothing is on offer, so the visit counts as settled: a claim press during the wait only
        // closes the popup, and OnCancel neither sends its command nor ends a visit.
        m_HasClaimed = true;
        // The layer takes a pop only once the push has ended.
        StartCoroutine(CloseWhenPushed());
        return;
    }
    m_HasClaimed = false;
    const QSDK::Param reward = QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_SET_VIP_REWARD_AMOUNT));
    // Set before the base OnPush, so that the base already runs with this visit's amount.
    m_BaseRewardAmount = reward.GetDouble();
    VideoAdPopupBase::OnPush(screenInitInfo);
}

Engine::Coroutine VIPScreen::CloseWhenPushed()
{
    // The screen can be destroyed while the routine waits. The lambda therefore holds a weak
    // reference, and a vanished screen ends the wait instead of being read.
    const Engine::WeakRef<VIPScreen> self = this;
    co_await Engine::WaitUntil{[self] { return self.Get() == nullptr || self->IsPushed(); }};
    if (self.Get() != nullptr)
        Close();
}

bool VIPScreen::ClaimGranted(const QSDK::JSONNode& answer)
{
    // Only a boolean true under "Claimed" grants the reward. A null answer, an absent field or a
    // value of another type counts as a refusal, logged with "Reason" when that is a string and
    // "no answer" otherwise.
    if (answer != nullptr && answer.Get("Claimed").IsBool() && answer.Get("Claimed").GetBool())
        return true;
    const std::string reason = answer != nullptr && answer.Get("Reason").IsString()
                                   ? answer.Get("Reason").GetString()
                                   : std::string("no answer");
    Engine::Debug::LogWarning(std::string("The VIP claim was refused (") + reason + "); no reward is shown");
    return false;
}

void VIPScreen::ShowReward(double amount)
{
    const QSDK::JSONNode rewards =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_CURRENCY_DATA_JSON),
                                       QSDK::Param(std::string("Regular")), QSDK::Param(amount))
            .GetJSONNode();
    EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, true));
}

void VIPScreen::EndVisit()
{
    if (SimManager* sim = SimManager::Instance())
        sim->OnVIPComplete();
}

void VIPScreen::OnClaim(bool use_tokens)
{
    if (m_HasClaimed)
    {
        Close();
        return;
    }
    VideoAdPopupBase::OnClaim(false);
    // Stays true when neither branch below runs, that is for a video claim with
    // m_UseServerCallback set: no claim command is sent from here and the reward is shown
    // directly.
    bool granted = true;
    if (use_tokens)
    {
        const QSDK::Param answer =
            QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_CLAIM_VIP), QSDK::Param(true));
        granted = ClaimGranted(answer.GetJSONNode());
        // Raised after a refusal as well, with the balance read after the command.
        EventManager::Raise(GameEvents::AdPassTokenUpdated(Currency::GetCurrency(AD_TOKEN)));
    }
    else if (!AdManager::m_UseServerCallback)
    {
        const QSDK::Param answer =
            QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_CLAIM_VIP), QSDK::Param(false));
        granted = ClaimGranted(answer.GetJSONNode());
    }
    if (granted)
        ShowReward(m_FinalRewardAmount);
    // A refused claim ends the visit too; only the reward display depends on the grant.
    EndVisit();
    m_HasClaimed = true;
}

void VIPScreen::OnPremiumClaim()
{
    if (m_HasClaimed)
    {
        Close();
        return;
    }
    // Read before the base call, so that it describes the balance at the press, whatever the base
    // does with it.
    const bool affordable = CanAffordPremium();
    VideoAdPopupBase::OnPremiumClaim();
    // The visit stays open and m_HasClaimed stays false, so the VIP can still be claimed another
    // way or declined.
    if (!affordable)
        return;
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(
        QSDK::Param(COMMAND_CLAIM_VIP), QSDK::Param(false), QSDK::Param(m_PremiumRewardMultiplier));
    EventManager::Raise(GameEvents::PremiumUpdated(Currency::GetCurrency("Premium")));
    // With a final amount of 500 and a multiplier of 3, the reward shown is 1500.
    if (ClaimGranted(answer.GetJSONNode()))
        ShowReward(m_FinalRewardAmount * m_PremiumRewardMultiplier);
    EndVisit();
    m_HasClaimed = true;
}

void VIPScreen::OnCancel()
{
    VideoAdPopupBase::OnCancel();
    if (m_HasClaimed)
        return;
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_CANCEL_VIP));
    EndVisit();
    m_HasClaimed = true;
}

void VIPScreen::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<VIPScreen>("VIPScreen");
    ScreenBase::RegisterScreenFields(builder);
    RegisterVideoAdFields(builder);
    // These names are how a UI event set in a scene finds its method, so they have to match the
    // scene files.
    Engine::UI::EventMethodRegistry::Register<VIPScreen>("OnWatchAd", &VIPScreen::OnWatchAd);
    Engine::UI::EventMethodRegistry::Register<VIPScreen>("OnPremiumClaim", &VIPScreen::OnPremiumClaim);
    Engine::UI::EventMethodRegistry::Register<VIPScreen>("OnCancel", &VIPScreen::OnCancel);
}
